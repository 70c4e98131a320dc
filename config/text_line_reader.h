// Reading a DOS text file line by line, the way the viewer and the printing see it: the text
// ends at the file's physical end or at a Ctrl-Z, whichever comes first; CR LF, LF and a
// lone CR each end a line; a last line without a line end still counts; every line is cut
// to 255 characters and the rest of it skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_error.h"
#include "platform/file_system.h"

namespace qvl {

// The longest line kept; the rest of a longer line is dropped.
inline constexpr size_t kMaxViewLine = 255;

class TextLineReader {
 public:
  // Bytes asked of the file per read.
  static constexpr size_t kBlockSize = 64 * 1024;

  explicit TextLineReader(platform::File& file);

  // The next line, valid until the next call; nothing at the end of the text or once a read
  // failed (error() then tells why).
  std::optional<std::string_view> Next();
  platform::DosError error() const { return error_; }

 private:
  // Reads the next block; false at the end of the text or on a failure.
  bool Fill();
  void Append(const char* text, size_t length);

  platform::File& file_;
  std::vector<char> block_;
  size_t position_ = 0;
  size_t end_ = 0;
  // The file's text has ended (physical end, Ctrl-Z or a failed read).
  bool finished_ = false;
  // The last line ended with a CR: an LF right after it belongs to that line end.
  bool afterCarriageReturn_ = false;
  // A line that runs on past the end of a block is gathered here.
  std::string pieces_;
  platform::DosError error_ = platform::DosError::None;
};

}  // namespace qvl
