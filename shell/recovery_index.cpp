/*
 * Builds recovery names for an edited file and keeps the index as plain text on disk, with nothing
 * cached between calls. Reading drops pairs whose recovery file is gone, and forgetting a text is
 * a read, a filter and a whole rewrite, so it clears such leftovers too. Names are compared with
 * SameDosName rather than as raw strings.
 */
#include "shell/recovery_index.h"

#include <algorithm>
#include <memory>

#include "config/text_line_reader.h"
#include "platform/atomic_writer.h"
#include "platform/dos_path.h"

namespace qvl {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr size_t kKeptExtensionLetters = 2;

// Where the file part of a DOS name begins: after its last backslash or drive colon.
size_t FilePartStart(std::string_view name) {
  const size_t separator = name.find_last_of("\\/:");
  return separator == std::string_view::npos ? 0 : separator + 1;
}

bool Listed(const std::vector<std::string>& names, std::string_view name) {
  return std::any_of(names.begin(), names.end(), [&](const std::string& listed) {
    return platform::SameDosName(listed, name);
  });
}

}  // namespace

std::vector<std::string> RecoveryNameCandidates(std::string_view editedFile) {
  const size_t filePart = FilePartStart(editedFile);
  // The search starts at the file part, so a dot in a directory name is not taken for the
  // extension: C:\SRC.OLD\MAKEFILE has no dot here, keeps its whole name as the stem and gets
  // MAKEFILE.$ as its first candidate.
  const size_t dot = editedFile.find('.', filePart);
  const std::string stem(editedFile.substr(0, dot));
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : editedFile.substr(dot + 1);
  std::vector<std::string> candidates{stem + ".$" +
                                      std::string(extension.substr(0, kKeptExtensionLetters))};
  // An extension such as "1" makes .$1 appear twice in the list, which merely tests that name
  // again.
  for (char digit = '1'; digit <= '9'; ++digit) candidates.push_back(stem + ".$" + digit);
  return candidates;
}

std::string FreeRecoveryName(platform::FileSystem& files, std::string_view editedFile,
                             const std::vector<std::string>& taken) {
  // Names in `taken` count as used even if nothing is on disk under them: DEFAULT.CPP and
  // DEFAULT.CPX both ask first for DEFAULT.$CP, and with that name taken the second gets
  // DEFAULT.$1.
  for (const std::string& candidate : RecoveryNameCandidates(editedFile)) {
    // A directory or any other entry under the name keeps it from being used.
    if (Listed(taken, candidate) || files.Stat(candidate).ok()) continue;
    return candidate;
  }
  return {};
}

std::vector<RecoveryEntry> ReadRecoveryIndex(platform::FileSystem& files) {
  std::vector<RecoveryEntry> entries;
  auto file = files.Open(kRecoveryIndexFile, platform::OpenMode::Read);
  if (!file) return entries;
  TextLineReader reader(**file);
  for (;;) {
    const std::optional<std::string_view> recovery = reader.Next();
    if (!recovery) break;
    RecoveryEntry entry{std::string(*recovery), {}};
    const std::optional<std::string_view> edited = reader.Next();
    if (!edited) break;
    entry.editedFile = *edited;
    if (files.FileExists(entry.recoveryFile)) entries.push_back(std::move(entry));
  }
  return entries;
}

platform::DosError WriteRecoveryIndex(platform::FileSystem& files,
                                      const std::vector<RecoveryEntry>& entries) {
  // An index that is already absent counts as success, so clearing twice is no error.
  if (entries.empty()) {
    return files.FileExists(kRecoveryIndexFile) ? files.Delete(kRecoveryIndexFile)
                                                : platform::DosError::None;
  }
  std::string text;
  for (const RecoveryEntry& entry : entries) {
    text.append(entry.recoveryFile).append(kLineEnd);
    text.append(entry.editedFile).append(kLineEnd);
  }
  auto writer = platform::AtomicWriter::Begin(files, kRecoveryIndexFile);
  if (!writer) return writer.error();
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  [[maybe_unused]] auto written = writer->file().Write({bytes, text.size()});
  // A failed or short write is reported here.
  return writer->Commit();
}

void ForgetRecovery(platform::FileSystem& files, std::string_view recoveryFile) {
  // The file goes before its entry. A stop between the two leaves an entry without a file, which
  // the next read drops; the other order could leave a text that nothing lists.
  if (files.FileExists(recoveryFile) && files.Delete(recoveryFile) != platform::DosError::None) {
    return;
  }
  std::vector<RecoveryEntry> entries = ReadRecoveryIndex(files);
  std::erase_if(entries, [&](const RecoveryEntry& entry) {
    return platform::SameDosName(entry.recoveryFile, recoveryFile);
  });
  WriteRecoveryIndex(files, entries);
}

}  // namespace qvl
