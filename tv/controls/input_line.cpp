/*
 * Keeps the edited text in data_ and the view onto it in curPos, firstPos, selStart and selEnd,
 * which are all indexes into that text. Once the line is selected, HandleEvent hands presses to
 * HandleMouse and keys to HandleKey, which move the indexes and redraw. Draw keeps the first and
 * last columns for the scroll arrows, so size.x - 2 characters show, and CanScroll, SelectAll and
 * HandleKey count on that width. Code that replaces the text must bring the indexes back within
 * it, as SetText and SetData do through SelectAll.
 */
#include "tv/controls/input_line.h"

#include <algorithm>

#include "tv/terminal/draw_buffer.h"

namespace tv {

namespace {

// Shift extends the selection with these keys alone; Shift with a letter is plain typing.
bool IsSelectionKey(KeyCode code) {
  switch (code) {
    case kbLeft:
    case kbRight:
    case kbHome:
    case kbEnd:
    case kbCtrlLeft:
    case kbCtrlRight:
      return true;
    default:
      return false;
  }
}

// The start of the word before `pos` (words are separated by blanks).
int PreviousWord(const std::string& text, int pos) {
  while (pos > 0 && text[static_cast<size_t>(pos - 1)] == ' ') --pos;
  while (pos > 0 && text[static_cast<size_t>(pos - 1)] != ' ') --pos;
  // In "ab  cd" position 4 goes back over the two blanks to 2, then over the word to 0.
  return pos;
}

// The start of the word after the one at `pos`.
int NextWord(const std::string& text, int pos) {
  const int length = static_cast<int>(text.size());
  while (pos < length && text[static_cast<size_t>(pos)] != ' ') ++pos;
  while (pos < length && text[static_cast<size_t>(pos)] == ' ') ++pos;
  return pos;
}

}  // namespace

// The clamp keeps the text short enough for the single length byte that GetData writes: 300
// becomes 255 and -5 becomes 0.
TInputLine::TInputLine(const TRect& bounds, int aMaxLen)
    : TView(bounds), maxLen(std::clamp(aMaxLen, 0, kLongestText)) {
  state |= sfCursorVis;
  options |= ofSelectable | ofFirstClick;
}

TPalette TInputLine::GetPalette() const {
  return TPalette(kPalette);
}

std::optional<uint8_t> TInputLine::FilterChar(uint8_t ch) {
  return ch;
}

// Draw applies firstPos and the selection columns to this string, so an override of another length
// would show them in the wrong place.
std::string TInputLine::DisplayText() const {
  return data_;
}

// The 2 stands for the arrow columns: with size.x 10 and firstPos 0, eight characters fit and a
// ninth allows scrolling right.
bool TInputLine::CanScroll(int delta) const {
  if (delta < 0) return firstPos > 0;
  if (delta > 0) return Length() - firstPos + 2 > size.x;
  return false;
}

void TInputLine::Draw() {
  const bool focused = (state & sfFocused) != 0;
  const uint8_t color = MapColor(focused ? 2 : 1);
  const int width = std::max(size.x, 0);
  TDrawBuffer buffer;
  buffer.MoveChar(0, ' ', color, static_cast<size_t>(width));
  const std::string shown = DisplayText();
  if (firstPos < static_cast<int>(shown.size()) && width > 2) {
    buffer.MoveStr(1,
                   std::string_view(shown).substr(static_cast<size_t>(firstPos),
                                                  static_cast<size_t>(width - 2)),
                   color);
  }
  if (CanScroll(1) && width > 0) {
    buffer.MoveChar(static_cast<size_t>(width - 1), kRightArrow, MapColor(4), 1);
  }
  if (focused) {
    if (CanScroll(-1)) buffer.MoveChar(0, kLeftArrow, MapColor(4), 1);
    const int left = std::max(selStart - firstPos, 0);
    const int right = std::min(selEnd - firstPos, width - 2);
    if (left < right) {
      // Character 0 recolours the cells and leaves their text. With firstPos 3, width 10 and a
      // selection from 2 to 7, left is 0 and right is 4, so columns 1 to 4 change.
      buffer.MoveChar(static_cast<size_t>(left + 1), 0, MapColor(3),
                      static_cast<size_t>(right - left));
    }
  }
  WriteLine(0, 0, width, size.y, buffer);
  cursor = {curPos - firstPos + 1, 0};
}

void TInputLine::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState == sfSelected || (aState == sfActive && (state & sfSelected) != 0)) {
    SelectAll(enable);
  }
}

void TInputLine::SelectAll(bool enable) {
  selStart = 0;
  curPos = selEnd = enable ? Length() : 0;
  // A text too long for the line ends with the cursor in the last column: 20 characters with
  // size.x 10 give firstPos 12 and cursor column 9.
  firstPos = std::max(0, curPos - size.x + 2);
  cursor = {curPos - firstPos + 1, 0};
  DrawView();
}

void TInputLine::SetText(std::string_view newText) {
  data_ = std::string(newText.substr(0, static_cast<size_t>(maxLen)));
  SelectAll(true);
}

size_t TInputLine::DataSize() {
  return static_cast<size_t>(maxLen) + 1;
}

void TInputLine::GetData(std::span<uint8_t> record) {
  if (record.empty()) return;
  std::fill(record.begin(), record.end(), 0);
  const size_t length = std::min(data_.size(), record.size() - 1);
  record[0] = static_cast<uint8_t>(length);
  std::copy_n(data_.begin(), length, record.begin() + 1);
}

void TInputLine::SetData(std::span<const uint8_t> record) {
  if (record.empty()) return;
  // The shortest of the three wins: a length byte of 40 in an 11-byte record with maxLen 20 yields
  // 10 characters.
  const size_t length =
      std::min({static_cast<size_t>(record[0]), static_cast<size_t>(maxLen), record.size() - 1});
  data_.assign(record.begin() + 1, record.begin() + 1 + static_cast<std::ptrdiff_t>(length));
  SelectAll(true);
}

void TInputLine::DeleteSelection() {
  if (selStart >= selEnd) return;
  data_.erase(static_cast<size_t>(selStart), static_cast<size_t>(selEnd - selStart));
  curPos = selStart;
  selEnd = selStart;
}

void TInputLine::AdjustSelection(int anchor) {
  selStart = std::min(curPos, anchor);
  selEnd = std::max(curPos, anchor);
}

void TInputLine::InsertChar(uint8_t ch) {
  if (selStart < selEnd) {
    DeleteSelection();
  } else if ((state & sfCursorIns) != 0 && curPos < Length()) {
    // Overwriting removes the character under the cursor first, so typing still works in a full
    // line; at the end of a full line the new character is dropped.
    data_.erase(static_cast<size_t>(curPos), 1);
  }
  if (Length() < maxLen) {
    if (firstPos > curPos) firstPos = curPos;
    data_.insert(data_.begin() + curPos, static_cast<char>(ch));
    ++curPos;
  }
}

int TInputLine::MouseDelta(const TEvent& event) const {
  const TPoint mouse = MakeLocal(event.mouse.where);
  if (mouse.x <= 0) return -1;
  if (mouse.x >= size.x - 1) return 1;
  return 0;
}

int TInputLine::MousePos(const TEvent& event) const {
  const TPoint mouse = MakeLocal(event.mouse.where);
  return std::clamp(std::max(mouse.x, 1) + firstPos - 1, 0, Length());
}

void TInputLine::HandleMouse(TEvent& event) {
  int delta = MouseDelta(event);
  // A press on an edge column that hides text scrolls for as long as the button is held, without
  // moving the cursor. Any other press selects everything or starts a drag.
  if (CanScroll(delta)) {
    do {
      if (CanScroll(delta)) {
        firstPos += delta;
        DrawView();
      }
    } while (MouseEvent(event, evMouseAuto));
  } else if (event.mouse.doubleClick) {
    SelectAll(true);
  } else {
    const int anchor = MousePos(event);
    do {
      if (event.what == evMouseAuto) {
        delta = MouseDelta(event);
        if (CanScroll(delta)) firstPos += delta;
      }
      curPos = MousePos(event);
      AdjustSelection(anchor);
      DrawView();
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
  }
  ClearEvent(event);
}

bool TInputLine::HandleKey(TEvent& event) {
  const KeyCode code = event.keyDown.keyCode;
  const bool extend = IsSelectionKey(code) && (event.keyDown.controlKeyState & kbShift) != 0;
  int anchor = curPos;
  // The anchor is the end of the selection opposite the cursor: with 2 to 5 selected and the
  // cursor at 5, Shift+Left keeps 2 and leaves 2 to 4.
  if (extend && selStart < selEnd) anchor = curPos == selEnd ? selStart : selEnd;

  switch (code) {
    case kbLeft:
      if (curPos > 0) --curPos;
      break;
    case kbRight:
      if (curPos < Length()) ++curPos;
      break;
    case kbCtrlLeft:
      curPos = PreviousWord(data_, curPos);
      break;
    case kbCtrlRight:
      curPos = NextWord(data_, curPos);
      break;
    case kbHome:
      curPos = 0;
      break;
    case kbEnd:
      curPos = Length();
      break;
    case kbBack:
      if (selStart < selEnd) {
        DeleteSelection();
      } else if (curPos > 0) {
        data_.erase(static_cast<size_t>(curPos - 1), 1);
        --curPos;
        // Scrolling back along with the cursor keeps it in the same screen column.
        if (firstPos > 0) --firstPos;
      }
      break;
    case kbDel:
      if (selStart == selEnd && curPos < Length()) {
        // With nothing selected, the character under the cursor becomes the selection, so one call
        // deletes either.
        selStart = curPos;
        selEnd = curPos + 1;
      }
      DeleteSelection();
      break;
    case kbIns:
      SetState(sfCursorIns, (state & sfCursorIns) == 0);
      break;
    case kbCtrlBack:
      // Its character (0x7F) is no text.
      return false;
    default:
      if (event.keyDown.charCode >= ' ') {
        const std::optional<uint8_t> accepted = FilterChar(event.keyDown.charCode);
        // A refused character changes nothing, not even the selection.
        if (!accepted) return true;
        InsertChar(*accepted);
      } else if (code == CtrlKey('Y')) {
        data_.clear();
        curPos = 0;
      } else {
        // The key stays uncleared, so that other views can still act on it.
        return false;
      }
      break;
  }
  if (extend) {
    AdjustSelection(anchor);
  } else {
    selStart = selEnd = 0;
  }
  if (firstPos > curPos) firstPos = curPos;
  // Scrolls just far enough to bring the cursor back into sight on the right, and never below 0.
  firstPos = std::max({firstPos, curPos - size.x + 2, 0});
  DrawView();
  return true;
}

void TInputLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if ((state & sfSelected) == 0) return;
  if (event.what == evMouseDown) {
    HandleMouse(event);
  } else if (event.what == evKeyDown && HandleKey(event)) {
    ClearEvent(event);
  }
}

}  // namespace tv
