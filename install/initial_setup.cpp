/*
 * Prepares the records and configuration files the installed program starts with. Loading takes
 * the first record file that exists and falls back to a default, so a record comes back in either
 * case. Text files are assembled in memory and written by WriteWholeFile; records go through
 * WriteRecordFile. InstallRootConfiguration ties the helpers together: it builds the standard pair
 * from the root files, copies that pair back over them, adds the generic pair and writes the list
 * last. The file steps return an IoResult that tests true on failure, and the first failure ends
 * the sequence.
 */
#include "install/initial_setup.h"

#include <array>
#include <chrono>
#include <initializer_list>
#include <optional>
#include <span>

#include "config/activation_records.h"
#include "config/config_selection.h"
#include "config/text_line_reader.h"
#include "config/user_messages.h"
#include "core/config_list.h"
#include "core/file_helpers.h"
#include "core/record_file.h"
#include "platform/atomic_writer.h"
#include "tv/objects/buf_stream.h"

namespace qvl {

namespace {

using platform::DosError;

constexpr std::string_view kStateRecordOnDisk = "QVLMGR.CF_";
constexpr std::string_view kSetupRecordOnDisk = "QVLMGR.ST_";
constexpr std::string_view kStandardAutoexec = "DEFAULT.A";
constexpr std::string_view kStandardConfig = "DEFAULT.C";
constexpr std::string_view kGenericAutoexec = "GENERIC.A";
constexpr std::string_view kGenericConfig = "GENERIC.C";
constexpr std::string_view kLineEnd = "\r\n";
// Lets the user read the message window between the steps.
constexpr std::chrono::milliseconds kStepPause(1000);

// The first of the two files that exists, read as one record of type T; the default when
// neither exists, or, with a message, when the one found holds no such record.
template <class T, class MakeDefault>
ChosenRecord<T> LoadRecord(platform::FileSystem& files, std::string_view first,
                           std::string_view second, std::string_view kind,
                           MakeDefault makeDefault) {
  ChosenRecord<T> chosen;
  for (const std::string_view name : {first, second}) {
    // A missing file passes the search on, but a bad one ends it: when QVLMGR.CFG exists and
    // cannot be read, QVLMGR.CF_ is not tried.
    if (!files.FileExists(name)) continue;
    tv::TBufStream stream(files, name, tv::stOpenRead, kRecordBufferSize);
    std::unique_ptr<tv::TStreamable> object = stream.Get();
    const DosError failure = ReadFailure(stream);
    if (stream.Ok() && dynamic_cast<T*>(object.get()) != nullptr) {
      // Ownership moves only after the type check; an object of another type stays with its
      // unique_ptr and is destroyed there.
      chosen.record.reset(static_cast<T*>(object.release()));
      return chosen;
    }
    // Without a DOS error the bytes could be read but gave no T, as in "QVLMGR.STP Holds No Setup
    // Record."; with one, the message carries the error's text.
    const std::string problem =
        failure != DosError::None
            ? std::string(name) + " Cannot Be Read: " + std::string(DosErrorText(failure)) + "."
            : std::string(name) + " Holds No " + std::string(kind) + ".";
    chosen.message = CentredText({problem, "The Standard Values Are Used Instead."});
    break;
  }
  chosen.record = std::make_unique<T>(makeDefault());
  chosen.isDefault = true;
  return chosen;
}

IoResult WriteWholeFile(platform::FileSystem& files, std::string_view name,
                        std::string_view bytes) {
  platform::Result<platform::AtomicWriter> writer = platform::AtomicWriter::Begin(files, name);
  if (!writer) return Failed(writer.error(), name);
  platform::Result<size_t> written =
      writer->file().Write(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  if (!written) return Failed(written.error(), name);
  // DOS reports a full disk as a short count and not as an error, so the count must be checked
  // before Commit, or a cut text would replace the old file.
  if (*written < bytes.size()) return Failed(DosError::DiskFull, name);
  return Failed(writer->Commit(), name);
}

IoResult WriteLines(platform::FileSystem& files, std::string_view name,
                    std::initializer_list<std::string_view> lines) {
  std::string text;
  for (const std::string_view line : lines) {
    text += line;
    text += kLineEnd;
  }
  return WriteWholeFile(files, name, text);
}

// The whole file as it is now.
platform::Result<std::string> ReadWholeFile(platform::FileSystem& files, std::string_view name) {
  platform::Result<std::unique_ptr<platform::File>> file =
      files.Open(name, platform::OpenMode::Read);
  if (!file) return file.error();
  std::string bytes;
  std::array<uint8_t, kCopyBlockSize> block{};
  while (true) {
    platform::Result<size_t> got = (*file)->Read(block);
    if (!got) return got.error();
    // A read of zero bytes marks the end; a merely short block is appended and reading goes on.
    if (*got == 0) return bytes;
    bytes.append(reinterpret_cast<const char*>(block.data()), *got);
  }
}

// CopyFile, with the failure named by the file it met: the source when it is gone,
// otherwise the target.
IoResult CopyNamingTheFile(platform::FileSystem& files, std::string_view source,
                           std::string_view target) {
  const DosError copied = CopyFile(files, source, target);
  // The name is chosen after the copy, by whether the source still exists; on success it does not
  // matter.
  return Failed(copied, files.FileExists(source) ? target : source);
}

std::string HeaderLine(std::string_view description, std::string_view rootFile) {
  return "REM " + std::string(description) + " - " + std::string(rootFile);
}

std::unique_ptr<TConfigEntry> NewEntry(std::string_view description, std::string_view fileName) {
  return std::make_unique<TConfigEntry>(description, fileName, 0, TConfigEntry::kBootDrive1, "", "",
                                        "");
}

}  // namespace

ChosenRecord<TConfigState> LoadStateRecord(platform::FileSystem& files) {
  return LoadRecord<TConfigState>(files, kStateRecordFile, kStateRecordOnDisk,
                                  "Configuration State Record", DefaultConfigState);
}

ChosenRecord<TSetupRecord> LoadSetupRecord(platform::FileSystem& files) {
  return LoadRecord<TSetupRecord>(files, kSetupRecordFile, kSetupRecordOnDisk, "Setup Record",
                                  InstallerDefaultSetupRecord);
}

IoResult AppendNonRemarkLines(platform::FileSystem& files, std::string_view source,
                              std::string_view target) {
  platform::Result<std::unique_ptr<platform::File>> input =
      files.Open(source, platform::OpenMode::Read);
  // The source is opened before the target is touched, so a missing source leaves the target as it
  // was.
  if (!input) return Failed(input.error(), source);
  std::string text;
  if (files.FileExists(target)) {
    platform::Result<std::string> existing = ReadWholeFile(files, target);
    if (!existing) return Failed(existing.error(), target);
    text = std::move(*existing);
  }
  TextLineReader reader(**input);
  while (std::optional<std::string_view> line = reader.Next()) {
    // This also drops the header line that an earlier installation put into the root file. The
    // caller has already written a new one to the target, so repeated installations do not pile up
    // headers.
    if (line->starts_with("REM")) continue;
    text += *line;
    text += kLineEnd;
  }
  // Next gives no line both at the end and on a read error. Without this check, a source read only
  // in part would be written out as if it were whole.
  if (reader.error() != DosError::None) return Failed(reader.error(), source);
  // Closes the source before the write. The reader refers to this file and must not be used from
  // here on.
  input->reset();
  return WriteWholeFile(files, target, text);
}

IoResult WriteGenericFiles(platform::FileSystem& files, std::string_view defaultDir) {
  // For a directory of C:\QVL the line is "CD C:\QVL". The string is named, and the header
  // temporaries last until the call returns, because WriteLines receives only views.
  const std::string changeToProgram = "CD " + std::string(defaultDir);
  if (IoResult failed = WriteLines(files, kGenericAutoexec,
                                   {HeaderLine(kGenericDescription, "AUTOEXEC.BAT"), "PROMPT $P$G",
                                    changeToProgram, "QVLMGR", "CD\\"})) {
    return failed;
  }
  return WriteLines(files, kGenericConfig,
                    {HeaderLine(kGenericDescription, "CONFIG.SYS"), "FILES=20", "BUFFERS=20"});
}

IoResult InstallRootConfiguration(platform::FileSystem& files, InstallerUi& ui,
                                  const TSetupRecord& setup, std::string_view rootPrefix) {
  // Held in a local so that the window lasts until the function returns, on the failure paths too.
  const std::unique_ptr<OpenedWindow> window =
      ui.OpenMessageWindow("Installing Root Configuration");
  const std::string rootAutoexec = std::string(rootPrefix) + "AUTOEXEC.BAT";
  const std::string rootConfig = std::string(rootPrefix) + "CONFIG.SYS";
  // Replaces any DEFAULT.A left from before with the header alone. The append below keeps what the
  // target already holds, so without this step old lines would stay in front of the new ones.
  if (IoResult failed = WriteLines(files, kStandardAutoexec,
                                   {HeaderLine(kStandardDescription, "AUTOEXEC.BAT")})) {
    return failed;
  }
  if (IoResult failed =
          WriteLines(files, kStandardConfig, {HeaderLine(kStandardDescription, "CONFIG.SYS")})) {
    return failed;
  }
  if (IoResult failed = AppendNonRemarkLines(files, rootAutoexec, kStandardAutoexec)) {
    return failed;
  }
  ui.Pause(kStepPause);
  if (IoResult failed = AppendNonRemarkLines(files, rootConfig, kStandardConfig)) return failed;
  ui.Pause(kStepPause);
  // The root files are overwritten only after both standard files are complete; a failure while
  // reading either root file therefore leaves both as they were.
  if (IoResult failed = CopyNamingTheFile(files, kStandardAutoexec, rootAutoexec)) return failed;
  if (IoResult failed = CopyNamingTheFile(files, kStandardConfig, rootConfig)) return failed;

  TConfigList list;
  list.Insert(NewEntry(kStandardDescription, "DEFAULT"));
  if (IoResult failed = WriteGenericFiles(files, setup.DefaultDir())) return failed;
  list.Insert(NewEntry(kGenericDescription, "GENERIC"));
  // Written last, so the list names only configurations whose files have already been written.
  return Failed(WriteRecordFile(files, kConfigListFile, list), kConfigListFile);
}

IoResult SaveRecords(platform::FileSystem& files, const TConfigState& state,
                     const TSetupRecord& setup) {
  // A failure here returns before the setup record is written, so that file is left untouched.
  if (IoResult failed = Failed(WriteRecordFile(files, kStateRecordFile, state), kStateRecordFile)) {
    return failed;
  }
  return Failed(WriteRecordFile(files, kSetupRecordFile, setup), kSetupRecordFile);
}

}  // namespace qvl
