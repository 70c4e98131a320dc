/*
 * Packs search texts and an options word into flat byte records and unpacks them again. A
 * constructor fills the record, Bytes() lets a dialog's controls overwrite it in place, and the
 * getters decode whatever the bytes hold when called. Constructor and getters must agree on every
 * offset.
 */
#include "tv/editor/editor_dialog.h"

#include <algorithm>

#include "tv/views/commands.h"

namespace tv {

namespace {

constexpr size_t kOptionsSize = 2;

uint16_t ReadWord(std::span<const uint8_t, kOptionsSize> bytes) {
  // Built from single bytes, so host byte order and alignment don't matter: 0x01, 0x02 gives
  // 0x0201.
  return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

void WriteWord(std::span<uint8_t, kOptionsSize> bytes, uint16_t value) {
  bytes[0] = static_cast<uint8_t>(value & 0xFF);
  bytes[1] = static_cast<uint8_t>(value >> 8);
}

}  // namespace

uint16_t DefEditorDialog(int, void*) {
  return cmCancel;
}

std::string TFindTextField::Read(std::span<const uint8_t, kSize> field) {
  // The length byte can be changed through Bytes(), so it is capped: 200 reads as 80, staying
  // inside the 81-byte field.
  const size_t length = std::min<size_t>(field[0], kMaxFindText);
  return std::string(reinterpret_cast<const char*>(field.data() + 1), length);
}

void TFindTextField::Write(std::span<uint8_t, kSize> field, std::string_view text) {
  const size_t length = std::min(text.size(), kMaxFindText);
  std::fill(field.begin(), field.end(), 0);
  // Fits one byte because length is at most 80.
  field[0] = static_cast<uint8_t>(length);
  std::copy_n(text.begin(), length, field.begin() + 1);
}

TFindDialogRec::TFindDialogRec(std::string_view find, uint16_t options) {
  TFindTextField::Write(std::span(bytes_).first<TFindTextField::kSize>(), find);
  WriteWord(std::span(bytes_).last<kOptionsSize>(), options);
}

std::string TFindDialogRec::Find() const {
  return TFindTextField::Read(std::span(bytes_).first<TFindTextField::kSize>());
}

uint16_t TFindDialogRec::Options() const {
  return ReadWord(std::span(bytes_).last<kOptionsSize>());
}

TReplaceDialogRec::TReplaceDialogRec(std::string_view find, std::string_view replace,
                                     uint16_t options) {
  TFindTextField::Write(std::span(bytes_).first<TFindTextField::kSize>(), find);
  // The second text takes bytes 81 to 161, leaving 162 and 163 for the options.
  TFindTextField::Write(std::span(bytes_).subspan<TFindTextField::kSize, TFindTextField::kSize>(),
                        replace);
  WriteWord(std::span(bytes_).last<kOptionsSize>(), options);
}

std::string TReplaceDialogRec::Find() const {
  return TFindTextField::Read(std::span(bytes_).first<TFindTextField::kSize>());
}

std::string TReplaceDialogRec::Replace() const {
  return TFindTextField::Read(
      std::span(bytes_).subspan<TFindTextField::kSize, TFindTextField::kSize>());
}

uint16_t TReplaceDialogRec::Options() const {
  return ReadWord(std::span(bytes_).last<kOptionsSize>());
}

}  // namespace tv
