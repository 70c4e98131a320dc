/*
 * Splits a file into lines, reading it block by block and stopping at Ctrl-Z, the end of the file
 * or a read error. Next returns a view straight into the block when a line lies within it, and
 * gathers the line in pieces_ when it crosses blocks. Either view holds only until the following
 * call of Next, which may refill or clear that storage.
 */
#include "config/text_line_reader.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace qvl {

namespace {

constexpr char kCtrlZ = 26;

}  // namespace

TextLineReader::TextLineReader(platform::File& file) : file_(file), block_(kBlockSize) {}

bool TextLineReader::Fill() {
  position_ = 0;
  end_ = 0;
  if (finished_) return false;
  platform::Result<size_t> got =
      file_.Read(std::span(reinterpret_cast<uint8_t*>(block_.data()), block_.size()));
  if (!got) {
    error_ = got.error();
    finished_ = true;
    return false;
  }
  end_ = *got;
  if (end_ == 0) finished_ = true;
  if (const void* mark = std::memchr(block_.data(), kCtrlZ, end_)) {
    end_ = static_cast<size_t>(static_cast<const char*>(mark) - block_.data());
    finished_ = true;
  }
  return end_ > 0;
}

void TextLineReader::Append(const char* text, size_t length) {
  // The inner minimum keeps the subtraction from going below zero; text beyond kMaxViewLine is
  // dropped.
  const size_t room = kMaxViewLine - std::min(pieces_.size(), kMaxViewLine);
  pieces_.append(text, std::min(length, room));
}

std::optional<std::string_view> TextLineReader::Next() {
  pieces_.clear();
  bool runsOn = false;
  while (true) {
    if (position_ == end_ && !Fill()) {
      // A last line without a line end is still returned, but not after a read error.
      if (runsOn && error_ == platform::DosError::None) return std::string_view(pieces_);
      return std::nullopt;
    }
    // The flag outlives the block, so a CR LF pair split between two blocks counts as one line
    // end.
    if (afterCarriageReturn_) {
      afterCarriageReturn_ = false;
      if (block_[position_] == '\n') {
        ++position_;
        continue;
      }
    }
    const char* start = block_.data() + position_;
    const size_t left = end_ - position_;
    size_t length = left;
    bool ended = false;
    if (const void* lineFeed = std::memchr(start, '\n', left)) {
      length = static_cast<size_t>(static_cast<const char*>(lineFeed) - start);
      ended = true;
    }
    if (const void* carriageReturn = std::memchr(start, '\r', length)) {
      length = static_cast<size_t>(static_cast<const char*>(carriageReturn) - start);
      ended = true;
      afterCarriageReturn_ = true;
    }
    if (!ended) {
      Append(start, length);
      position_ = end_;
      runsOn = true;
      continue;
    }
    position_ += length + 1;
    if (!runsOn) return std::string_view(start, std::min(length, kMaxViewLine));
    Append(start, length);
    return std::string_view(pieces_);
  }
}

}  // namespace qvl
