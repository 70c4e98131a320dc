/*
 * Passes tests and attribute changes on to the file system, and copies text files through a small
 * pipeline. CopyWithHeader reads the source in blocks, LineSplitter cuts them into lines, and
 * TextSink joins the lines with CR LF and writes them to the AtomicWriter's file; Commit comes
 * last. Both stages hold unfinished data between blocks, so each needs its Finish, the splitter's
 * before the sink's. A write error stays in the sink until its Finish reports it.
 */
#include "core/file_helpers.h"

#include <array>
#include <memory>
#include <span>
#include <string>

#include "platform/atomic_writer.h"
#include "platform/file_copy.h"

namespace qvl {

namespace {

using platform::DosError;

constexpr uint8_t kCtrlZ = 26;

// Writes the whole span; a short write means the disk is full.
DosError WriteAll(platform::File& file, std::span<const uint8_t> bytes) {
  platform::Result<size_t> written = file.Write(bytes);
  if (!written) return written.error();
  return *written < bytes.size() ? DosError::DiskFull : DosError::None;
}

// Collects the target's text and hands it to the file in blocks.
class TextSink {
 public:
  explicit TextSink(platform::File& file) : file_(file) {}

  void Line(std::string_view text) {
    pending_.append(text);
    pending_.append("\r\n");
    // A line is not split between writes, so a write can exceed kCopyBlockSize: 2047 pending bytes
    // plus a 255-character line and its CR LF make 2304.
    if (pending_.size() >= kCopyBlockSize) Drain();
  }

  DosError Finish() {
    Drain();
    return error_;
  }

 private:
  // Keeps the first error and writes nothing after it. The text is cleared even then, so pending_
  // does not grow while the rest of the source is read.
  void Drain() {
    if (error_ == DosError::None && !pending_.empty()) {
      error_ = WriteAll(
          file_, std::span(reinterpret_cast<const uint8_t*>(pending_.data()), pending_.size()));
    }
    pending_.clear();
  }

  platform::File& file_;
  std::string pending_;
  DosError error_ = DosError::None;
};

// Splits the source's bytes into lines and passes them on, dropping a first "REM" line.
class LineSplitter {
 public:
  explicit LineSplitter(TextSink& sink) : sink_(sink) {}

  // False once the end-of-text mark has been seen.
  bool Feed(std::span<const uint8_t> bytes) {
    for (const uint8_t byte : bytes) {
      if (byte == kCtrlZ) return false;
      // The flag outlives the call, so a CR closing one block and an LF opening the next count as
      // one line end. In CR LF LF the first LF is skipped and clears the flag, so the second one
      // ends an empty line.
      if (byte == '\n' && afterCarriageReturn_) {
        afterCarriageReturn_ = false;
        continue;
      }
      afterCarriageReturn_ = byte == '\r';
      if (byte == '\r' || byte == '\n') {
        EndLine();
      } else {
        lineOpen_ = true;
        if (line_.size() < kMaxTextLine) line_ += static_cast<char>(byte);
      }
    }
    return true;
  }

  void Finish() {
    // No line is open right after a line end, so a source ending in CR LF gets no extra empty
    // line.
    if (lineOpen_) EndLine();
  }

 private:
  void EndLine() {
    // A case-sensitive prefix test on the first line alone: "REMARK" is dropped too, "rem" is
    // kept.
    const bool dropped = firstLine_ && line_.starts_with("REM");
    if (!dropped) sink_.Line(line_);
    firstLine_ = false;
    lineOpen_ = false;
    line_.clear();
  }

  TextSink& sink_;
  std::string line_;
  bool lineOpen_ = false;
  bool firstLine_ = true;
  bool afterCarriageReturn_ = false;
};

}  // namespace

bool FileExists(platform::FileSystem& files, std::string_view name) {
  return files.FileExists(name);
}

// A file with no attribute bits set also gives 0, so the result cannot tell it from a missing one.
uint16_t GetAttribute(platform::FileSystem& files, std::string_view name) {
  platform::Result<uint16_t> attribute = files.GetAttribute(name);
  return attribute ? *attribute : 0;
}

DosError SetAttribute(platform::FileSystem& files, std::string_view name, uint16_t attribute) {
  return files.SetAttribute(name, attribute);
}

DosError CopyFile(platform::FileSystem& files, std::string_view source, std::string_view target) {
  return platform::CopyFileWithStamp(files, source, target);
}

DosError CopyWithHeader(platform::FileSystem& files, std::string_view source,
                        std::string_view target, std::string_view header) {
  platform::Result<std::unique_ptr<platform::File>> input =
      files.Open(source, platform::OpenMode::Read);
  if (!input) return input.error();
  platform::Result<platform::AtomicWriter> writer = platform::AtomicWriter::Begin(files, target);
  if (!writer) return writer.error();
  TextSink sink(writer->file());
  sink.Line(header);
  LineSplitter splitter(sink);
  std::array<uint8_t, kCopyBlockSize> block{};
  while (true) {
    platform::Result<size_t> got = (*input)->Read(block);
    if (!got) return got.error();
    if (*got == 0 || !splitter.Feed(std::span(block.data(), *got))) break;
  }
  splitter.Finish();
  // Releases the source before Commit, so a target naming the same file is not replaced while this
  // function still holds it open.
  input->reset();
  const DosError written = sink.Finish();
  if (written != DosError::None) return written;
  return writer->Commit();
}

bool FilesMatch(platform::FileSystem& files, std::string_view first, std::string_view second) {
  struct Facts {
    uint64_t size = 0;
    platform::DosStamp stamp;
  };
  const auto facts = [&files](std::string_view name) {
    Facts result;
    platform::Result<std::unique_ptr<platform::File>> file =
        files.Open(name, platform::OpenMode::Read);
    if (!file) return result;
    platform::Result<uint64_t> size = (*file)->Size();
    platform::Result<platform::DosStamp> stamp = files.GetStamp(name);
    if (size) result.size = *size;
    if (stamp) result.stamp = *stamp;
    return result;
  };
  const Facts a = facts(first);
  const Facts b = facts(second);
  // A file that cannot be opened keeps size 0, so without this test two missing files could count
  // as a match.
  if (a.size == 0 && b.size == 0) return false;
  return a.size == b.size && a.stamp == b.stamp;
}

}  // namespace qvl
