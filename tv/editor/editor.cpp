/*
 * Turns keys, mouse events and commands into calls on a TEditBuffer and brings the view back in
 * line after each one. The buffer owns text, cursor and selection as byte positions; curPos, limit
 * and delta are screen-side values derived from it. Edits and cursor moves therefore end in
 * Changed, which recomputes those values, scrolls, paints and updates the commands. Scrolling
 * alone goes through ScrollTo and leaves the buffer untouched. The clipboard is another editor,
 * and its selection is what gets pasted. Without a pool there is no buffer, so entry points test
 * for one first.
 */
#include "tv/editor/editor.h"

#include <algorithm>
#include <climits>

#include "tv/controls/scroll_bar.h"
#include "tv/editor/indicator.h"
#include "tv/editor/text_chars.h"
#include "tv/editor/text_search.h"

namespace tv {

namespace {

constexpr uint16_t kSearchOptions = efCaseSensitive | efWholeWordsOnly;
// efDoReplace is left out because it is no choice made in the dialog: Find clears it and Replace
// sets it.
constexpr uint16_t kReplaceOptions = kSearchOptions | efPromptOnReplace | efReplaceAll;
// The byte a Backspace with Ctrl gives; it is no character to type.
constexpr uint8_t kDeleteChar = 0x7F;

int ToInt(size_t value) {
  // Saturates at INT_MAX, so a huge line number cannot turn negative.
  return value > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

// The columns a byte takes when it starts at `column`.
int WidthAt(uint8_t ch, int column) {
  // A tab runs to the next tab stop, so its width depends on where it starts: with a tab width of
  // 8, one at column 3 takes 5 columns and one at column 8 takes all 8.
  return ch == '\t' ? TEditor::kTabWidth - column % TEditor::kTabWidth : 1;
}

}  // namespace

TEditor::TEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                 TIndicator* aIndicator)
    : TView(bounds),
      hScrollBar(aHScrollBar),
      vScrollBar(aVScrollBar),
      indicator(aIndicator),
      pool_(EditorBufferPool) {
  growMode = gfGrowHiX | gfGrowHiY;
  options |= ofSelectable;
  eventMask |= evBroadcast | evMouseWheel;
  limit = {kMinLineWidth, 1};
  ShowCursor();
  if (pool_ != nullptr) {
    buffer_ = std::make_unique<TEditBuffer>(*pool_);
    isValid = true;
  }
  SyncBars();
}

TEditor::~TEditor() {
  // The pointer is shared by all editors and would dangle once this one is gone.
  if (Clipboard == this) Clipboard = nullptr;
  // An editor normally loses its window's activity before it goes; one destroyed with the
  // whole view tree takes its commands with it.
  if (GetState(sfActive | sfSelected)) DisableEditorCommands();
}

void TEditor::DisableEditorCommands() {
  DisableCommands({cmUndo, cmCut, cmCopy, cmPaste, cmClear, cmFind, cmReplace, cmSearchAgain,
                   cmSave, cmSaveAs});
}

TPalette TEditor::GetPalette() const {
  return TPalette(kPalette);
}

bool TEditor::Valid(uint16_t command) {
  return command != cmValid || isValid;
}

void TEditor::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  // The old offset is clamped to the new size first, then moved if the cursor fell outside.
  // ScrollTo paints only when the offset changes, so the explicit DrawView is still needed.
  ScrollTo(delta.x, delta.y);
  TrackCursor(false);
  DrawView();
}

void TEditor::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  // Other state bits have no bearing on the bars or the commands.
  if ((aState & (sfActive | sfSelected)) == 0) return;
  const bool shown = GetState(sfActive | sfSelected);
  for (TView* view : {static_cast<TView*>(hScrollBar), static_cast<TView*>(vScrollBar),
                      static_cast<TView*>(indicator)}) {
    if (view == nullptr) continue;
    if (shown) {
      view->Show();
    } else {
      view->Hide();
    }
  }
  if (shown) {
    UpdateCommands();
  } else {
    DisableEditorCommands();
  }
}

void TEditor::SetCanUndo(bool enable) {
  canUndo_ = enable;
  if (buffer_ != nullptr) buffer_->SetUndoEnabled(enable);
  UpdateCommands();
}

// Commands.

void TEditor::SetCmdState(uint16_t command, bool enable) {
  if (enable) {
    EnableCommand(command);
  } else {
    DisableCommand(command);
  }
}

void TEditor::UpdateCommands() {
  // Editors share one set of commands, so only the one in use may set them. This matters when
  // copying: the clipboard editor runs Changed while in the background and must not impose its own
  // state.
  if (!GetState(sfActive | sfSelected)) return;
  const bool usable = buffer_ != nullptr;
  const bool selection = HasSelection();
  // Cut, copy and paste need a clipboard other than this editor; the clipboard cannot exchange
  // text with itself.
  const bool transfers = usable && Clipboard != nullptr && !IsClipboard();
  SetCmdState(cmUndo, usable && canUndo_ && buffer_->CanUndo());
  SetCmdState(cmCut, transfers && selection);
  SetCmdState(cmCopy, transfers && selection);
  SetCmdState(cmPaste, transfers && Clipboard->HasSelection());
  SetCmdState(cmClear, selection);
  SetCmdState(cmFind, usable);
  SetCmdState(cmReplace, usable);
  SetCmdState(cmSearchAgain, usable);
}

// Returns false so that a failing edit can report and return in one statement.
bool TEditor::OutOfMemory() {
  EditorDialog(edOutOfMemory, nullptr);
  return false;
}

// Positions and columns.

int TEditor::ColumnOf(size_t lineStart, size_t pos) const {
  int column = 0;
  // The walk has to start at the line's beginning because each tab's width depends on the columns
  // before it. For "a", tab, "b" with a tab width of 8, the "b" is at column 8.
  for (size_t p = lineStart; p < pos; ++p) column += WidthAt(buffer_->At(p), column);
  return column;
}

size_t TEditor::PositionAtColumn(size_t lineStart, int column) const {
  const size_t end = buffer_->LineEnd(lineStart);
  int at = 0;
  size_t p = lineStart;
  while (p < end) {
    const int width = WidthAt(buffer_->At(p), at);
    // A column inside a tab gives the tab itself, and one past the text gives the line end. For
    // "a", tab, "b" with a tab width of 8, column 5 stops at offset 1, since 1 + 7 is more than 5.
    if (at + width > column) break;
    at += width;
    ++p;
  }
  return p;
}

size_t TEditor::LineMove(size_t pos, long long lines) const {
  // The column is taken afresh from `pos` on each move, so passing through a short line loses the
  // wider column held before it.
  const int column = ColumnOf(buffer_->LineStart(pos), pos);
  const long long last = static_cast<long long>(buffer_->LineCount()) - 1;
  // Signed arithmetic lets a move above the first line go negative and be clamped to 0 instead of
  // wrapping.
  const long long line =
      std::clamp(static_cast<long long>(buffer_->LineOf(pos)) + lines, 0LL, last);
  return PositionAtColumn(buffer_->PositionOf(static_cast<size_t>(line), 0), column);
}

size_t TEditor::MousePosition(TPoint global) const {
  const TPoint local = MakeLocal(global);
  const long long last = static_cast<long long>(buffer_->LineCount()) - 1;
  // A point above or below the text counts as the first or last line, which lets a drag continue
  // outside the view.
  const long long line = std::clamp(static_cast<long long>(delta.y) + local.y, 0LL, last);
  const int column = std::max(0, delta.x + local.x);
  return PositionAtColumn(buffer_->PositionOf(static_cast<size_t>(line), 0), column);
}

bool TEditor::CursorInSight() const {
  return curPos.x >= delta.x && curPos.x < delta.x + size.x && curPos.y >= delta.y &&
         curPos.y < delta.y + size.y;
}

// Scrolling and the views that follow the text.

void TEditor::SyncBars() {
  // The flag makes HandleEvent ignore broadcasts raised while the bars are being set. Otherwise
  // one from the first bar would scroll to the second bar's old value.
  syncingBars_ = true;
  if (hScrollBar != nullptr) {
    hScrollBar->SetParams(delta.x, 0, std::max(limit.x - size.x, 0), std::max(size.x / 2, 1), 1);
  }
  if (vScrollBar != nullptr) {
    // The range ends where the last line reaches the bottom row: 100 lines in 20 rows give offsets
    // 0 to 80, and a page step of 19 keeps one line in common.
    vScrollBar->SetParams(delta.y, 0, std::max(limit.y - size.y, 0), std::max(size.y - 1, 1), 1);
  }
  syncingBars_ = false;
}

void TEditor::ScrollTo(int x, int y) {
  x = std::clamp(x, 0, std::max(limit.x - size.x, 0));
  y = std::clamp(y, 0, std::max(limit.y - size.y, 0));
  if (x != delta.x || y != delta.y) {
    delta = {x, y};
    DrawView();
  }
  // Runs even when the offset stays put, because the limits or the view size may have changed.
  SyncBars();
  SetCursor(curPos.x - delta.x, curPos.y - delta.y);
}

void TEditor::TrackCursor(bool center) {
  if (center) {
    // Puts the cursor in the last column and the middle row, as far as ScrollTo's clamping allows.
    ScrollTo(curPos.x - size.x + 1, curPos.y - size.y / 2);
  } else {
    ScrollTo(std::max(curPos.x - size.x + 1, std::min(delta.x, curPos.x)),
             std::max(curPos.y - size.y + 1, std::min(delta.y, curPos.y)));
  }
}

// Must follow every change to the buffer's text, cursor or selection. Passing onlyCursorLine
// promises that no other line looks different.
void TEditor::Changed(bool centerWhenOutOfSight, bool onlyCursorLine) {
  if (buffer_ == nullptr) return;
  const size_t cursorPos = buffer_->Cursor();
  curPos = {ColumnOf(buffer_->LineStart(cursorPos), cursorPos), ToInt(buffer_->LineOf(cursorPos))};
  // Set before tracking, since ScrollTo clamps to it. The width follows the cursor's column, not
  // the longest line, with kMinLineWidth as its floor.
  limit = {std::max(kMinLineWidth, curPos.x + 1), ToInt(buffer_->LineCount())};
  const TPoint oldDelta = delta;
  TrackCursor(centerWhenOutOfSight && !CursorInSight());
  if (indicator != nullptr) indicator->SetValue(curPos, buffer_->Modified());
  // After a scroll every row shows other text, so painting a single row is right only if the
  // offset held.
  if (onlyCursorLine && delta == oldDelta) {
    const int row = curPos.y - delta.y;
    DrawPart(TRect(0, row, size.x, row + 1));
  } else {
    DrawView();
  }
  UpdateCommands();
}

// Drawing.

void TEditor::DrawLine(TDrawBuffer& line, size_t lineStart, uint8_t normal,
                       uint8_t selected) const {
  const size_t end = buffer_->LineEnd(lineStart);
  const size_t selStart = buffer_->SelStart();
  const size_t selEnd = buffer_->SelEnd();
  const int first = delta.x;
  const int last = delta.x + size.x;
  const std::span<Cell> cells = line.Cells(0, static_cast<size_t>(std::max(size.x, 0)));
  int column = 0;
  // The line's bytes lie before the gap, after it, or on both sides.
  const std::span<const uint8_t> before = buffer_->FirstPart();
  const std::span<const uint8_t> after = buffer_->SecondPart();
  for (size_t p = lineStart; p < end && column < last;) {
    const bool inFirst = p < before.size();
    const std::span<const uint8_t> part = inFirst ? before : after;
    const size_t offset = inFirst ? 0 : before.size();
    // Each pass covers one side of the gap. With the gap at 10 and a line from 8 to 14, the first
    // pass reads bytes 8 and 9 of the first part, the second reads bytes 0 to 3 of the other.
    const size_t stop = std::min(end, offset + part.size());
    for (; p < stop && column < last; ++p) {
      const uint8_t ch = part[p - offset];
      const uint8_t attr = p >= selStart && p < selEnd ? selected : normal;
      if (ch != '\t') {
        // Columns scrolled off to the left are still counted, as later tabs depend on them, but
        // get no cell.
        if (column >= first) cells[static_cast<size_t>(column - first)] = Cell{ch, attr};
        ++column;
        continue;
      }
      // Goes cell by cell because a tab may be cut by either edge of the view.
      for (int width = WidthAt(ch, column); width > 0 && column < last; --width, ++column) {
        if (column >= first) cells[static_cast<size_t>(column - first)] = Cell{' ', attr};
      }
    }
  }
  // A selected line end runs on to the edge of the view, so the selection reads as whole lines.
  if (end >= selStart && end < selEnd) {
    // Starting at the larger of the two keeps the index valid when the whole line is scrolled off
    // to the left. A selection ending exactly at the line end does not get here.
    for (int at = std::max(column, first); at < last; ++at) {
      cells[static_cast<size_t>(at - first)].attr = selected;
    }
  }
}

void TEditor::Draw() {
  const uint8_t normal = MapColor(1);
  const uint8_t selected = MapColor(2);
  const size_t lines = buffer_ != nullptr ? buffer_->LineCount() : 0;
  const size_t top = static_cast<size_t>(std::max(delta.y, 0));
  // Only the top row needs a look-up by number; each further row steps on from the one before.
  size_t pos = top < lines ? buffer_->PositionOf(top, 0) : 0;
  TDrawBuffer line;
  for (int row = 0; row < size.y; ++row) {
    // On the last line NextLineStart gives the end of the text, so without this test the rows
    // below would draw from there again.
    const bool shown = top + static_cast<size_t>(row) < lines;
    // Rows outside the areas being painted are passed over (the cursor's row while typing).
    if (Painted(TRect(0, row, size.x, row + 1))) {
      // The buffer is reused for each row, so blanking it removes what the previous row left.
      line.MoveChar(0, ' ', normal, static_cast<size_t>(std::max(size.x, 0)));
      if (shown) DrawLine(line, pos, normal, selected);
      WriteLine(0, row, size.x, 1, line);
    }
    // Advances for skipped rows too, or the next painted row would show the wrong line.
    if (shown) pos = buffer_->NextLineStart(pos);
  }
}

// Editing.

bool TEditor::SetText(std::string_view text) {
  if (buffer_ == nullptr) return false;
  if (buffer_->Load(text) != TEditResult::ok) return OutOfMemory();
  // Loading puts the cursor at 0, so the view goes back to the top left with it; after a failed
  // load both text and offset are kept.
  delta = {};
  Changed();
  return true;
}

bool TEditor::InsertText(std::string_view text, bool selectText) {
  if (buffer_ == nullptr) return false;
  const bool selection = buffer_->HasSelection();
  const size_t start = selection ? buffer_->SelStart() : buffer_->Cursor();
  const size_t end = selection ? buffer_->SelEnd() : buffer_->Cursor();
  // Removing the selection and inserting are a single call, so running out of memory leaves the
  // selected text in place.
  if (buffer_->Replace(start, end, text) != TEditResult::ok) return OutOfMemory();
  // With 5..8 selected, inserting two bytes gives 7; selectText then selects 5..7.
  const size_t after = start + text.size();
  buffer_->SetCursor(after);
  buffer_->SetSelection(selectText ? start : after, after);
  // Text typed into a line, with no selection before or after, changes that line alone.
  Changed(false, !selection && !selectText && text.find_first_of("\r\n") == std::string_view::npos);
  return true;
}

bool TEditor::InsertFrom(TEditor& editor, bool selectText) {
  if (editor.buffer_ == nullptr) return false;
  const TEditBuffer& source = *editor.buffer_;
  // Copy makes a separate string, so the source editor is left unchanged.
  return InsertText(source.Copy(source.SelStart(), source.SelEnd()), selectText);
}

void TEditor::DeleteSelect() {
  if (!HasSelection()) return;
  buffer_->Delete(buffer_->SelStart(), buffer_->SelEnd());
  Changed();
}

void TEditor::DeleteRange(size_t start, size_t end) {
  // A selection takes the place of the given range, so Backspace and Del remove just the
  // selection.
  if (HasSelection()) {
    DeleteSelect();
    return;
  }
  buffer_->Delete(start, end);
  Changed();
}

void TEditor::DeleteLine() {
  const size_t cursorPos = buffer_->Cursor();
  buffer_->SetSelection(cursorPos, cursorPos);
  // The range takes in the line end, so the following line moves up. On the last line it stops at
  // the end of the text and the line end before it stays.
  buffer_->Delete(buffer_->LineStart(cursorPos), buffer_->NextLineStart(cursorPos));
  Changed();
}

void TEditor::NewLine() {
  const size_t at = HasSelection() ? buffer_->SelStart() : buffer_->Cursor();
  const size_t lineStart = buffer_->LineStart(at);
  size_t indentEnd = lineStart;
  // Stops at the insertion point, so splitting inside the indentation copies only the part before
  // it: with four leading spaces and the cursor at column 2, the new line gets two.
  while (indentEnd < at && (buffer_->At(indentEnd) == ' ' || buffer_->At(indentEnd) == '\t')) {
    ++indentEnd;
  }
  std::string text = "\r\n";
  if (autoIndent) text += buffer_->Copy(lineStart, indentEnd);
  InsertText(text, false);
}

void TEditor::SetSelect(size_t start, size_t end, bool cursorAtStart) {
  if (buffer_ == nullptr) return;
  const size_t before = buffer_->Cursor();
  buffer_->SetSelection(start, end);
  // Read back from the buffer because SetSelection has sorted and clamped the ends.
  buffer_->SetCursor(cursorAtStart ? buffer_->SelStart() : buffer_->SelEnd());
  // A cursor that moved ends the change being typed; what comes next is undone on its own.
  if (buffer_->Cursor() != before) buffer_->EndUndoRun();
  Changed();
}

void TEditor::SetCurPtr(size_t pos, bool extend) {
  if (buffer_ == nullptr) return;
  size_t anchor = pos;
  if (extend) {
    const size_t cursorPos = buffer_->Cursor();
    if (!buffer_->HasSelection()) {
      anchor = cursorPos;
    } else {
      // The end opposite the cursor stays fixed. With 5..9 selected and the cursor at 9, extending
      // to 3 keeps 5 and selects 3..5 with the cursor at 3.
      anchor = cursorPos == buffer_->SelStart() ? buffer_->SelEnd() : buffer_->SelStart();
    }
  }
  if (pos < anchor) {
    SetSelect(pos, anchor, true);
  } else {
    SetSelect(anchor, pos, false);
  }
}

// Clipboard and undo.

bool TEditor::ClipCopy() {
  if (Clipboard == nullptr || IsClipboard() || !HasSelection()) return false;
  // The copied text is left selected in the clipboard, which makes it what the next paste takes
  // and what the next copy replaces.
  return Clipboard->InsertFrom(*this, true);
}

void TEditor::ClipCut() {
  // Deletes only once the copy has succeeded, so a full pool does not lose the text.
  if (ClipCopy()) DeleteSelect();
}

void TEditor::ClipPaste() {
  if (Clipboard == nullptr || IsClipboard() || !Clipboard->HasSelection()) return;
  InsertFrom(*Clipboard, false);
}

void TEditor::Undo() {
  if (buffer_ == nullptr || !canUndo_ || !buffer_->CanUndo()) return;
  if (buffer_->Undo() != TEditResult::ok) OutOfMemory();
  Changed();
}

// Find and replace.

bool TEditor::Search(std::string_view text, uint16_t options) {
  if (buffer_ == nullptr) return false;
  const auto match = FindText(*buffer_, text, options & kSearchOptions, buffer_->Cursor());
  if (!match) return false;
  buffer_->SetSelection(match->start, match->end);
  // The cursor goes behind the match, so repeating the search moves on to the next one.
  buffer_->SetCursor(match->end);
  buffer_->EndUndoRun();
  Changed(true);
  return true;
}

void TEditor::Find() {
  TFindDialogRec record(FindStr, EditorFlags & kSearchOptions);
  if (EditorDialog(edFind, &record) == cmCancel) return;
  FindStr = record.Find();
  // Clearing efDoReplace makes a later cmSearchAgain repeat a find, while the prompt and
  // replace-all choices survive for the next Replace dialog.
  EditorFlags = static_cast<uint16_t>((EditorFlags & ~(kSearchOptions | efDoReplace)) |
                                      (record.Options() & kSearchOptions));
  DoSearchReplace();
}

void TEditor::Replace() {
  TReplaceDialogRec record(FindStr, ReplaceStr, EditorFlags & kReplaceOptions);
  if (EditorDialog(edReplace, &record) == cmCancel) return;
  FindStr = record.Find();
  ReplaceStr = record.Replace();
  EditorFlags = static_cast<uint16_t>((EditorFlags & ~kReplaceOptions) |
                                      (record.Options() & kReplaceOptions) | efDoReplace);
  DoSearchReplace();
}

void TEditor::DoSearchReplace() {
  if (buffer_ == nullptr) return;
  const uint16_t flags = EditorFlags;
  const bool replacing = (flags & efDoReplace) != 0;
  const bool all = (flags & efReplaceAll) != 0;
  const bool prompt = (flags & efPromptOnReplace) != 0;
  if (replacing && all && !prompt) {
    const TReplaceAllResult outcome =
        ReplaceAll(*buffer_, FindStr, ReplaceStr, flags & kSearchOptions, buffer_->Cursor());
    // Refreshed before the result is looked at, so any message appears over the buffer's current
    // text.
    Changed();
    if (outcome.result != TEditResult::ok) {
      OutOfMemory();
    } else if (outcome.count == 0) {
      EditorDialog(edSearchFailed, nullptr);
    }
    return;
  }
  // Replacing all with a question for each: the loop ends at Cancel or after the last match;
  // a search that found nothing at all says so.
  bool foundAny = false;
  uint16_t answer = cmCancel;
  do {
    // A plain find leaves this value standing, so the loop runs once even if efReplaceAll remains
    // set from an earlier replace.
    answer = cmCancel;
    if (!Search(FindStr, flags)) {
      // Silent only when a prompted replace-all has simply run out of matches.
      if (!(replacing && all && foundAny)) EditorDialog(edSearchFailed, nullptr);
    } else if (replacing) {
      foundAny = true;
      answer = cmYes;
      if (prompt) {
        TPoint where = MakeGlobal(cursor);
        answer = EditorDialog(edReplacePrompt, &where);
      }
      // Search left the match selected, so inserting replaces it and puts the cursor after the new
      // text, which is therefore not searched again. A failed insertion ends the loop; a refusal
      // leaves the cursor behind the match and goes on.
      if (answer == cmYes && !InsertText(ReplaceStr, false)) answer = cmCancel;
    }
  } while (answer != cmCancel && all);
}

// Events.

bool TEditor::HandleCommand(uint16_t command) {
  switch (command) {
    case cmFind:
      Find();
      break;
    case cmReplace:
      Replace();
      break;
    case cmSearchAgain:
      DoSearchReplace();
      break;
    case cmCut:
      ClipCut();
      break;
    case cmCopy:
      ClipCopy();
      break;
    case cmPaste:
      ClipPaste();
      break;
    case cmUndo:
      Undo();
      break;
    case cmClear:
      DeleteSelect();
      break;
    default:
      return false;
  }
  // A recognised command counts as handled even when it had nothing to act on.
  return true;
}

bool TEditor::HandleKey(const TEvent& event) {
  const bool extend = (event.keyDown.controlKeyState & kbShift) != 0;
  const size_t at = buffer_->Cursor();
  // One row less than the view keeps a line of context, but a one-row view must still move.
  const long long page = std::max(size.y - 1, 1);
  switch (event.keyDown.keyCode) {
    case kbLeft:
      SetCurPtr(buffer_->PrevChar(at), extend);
      return true;
    case kbRight:
      SetCurPtr(buffer_->NextChar(at), extend);
      return true;
    case kbCtrlLeft:
      SetCurPtr(buffer_->PrevWord(at), extend);
      return true;
    case kbCtrlRight:
      SetCurPtr(buffer_->NextWord(at), extend);
      return true;
    case kbHome:
      SetCurPtr(buffer_->LineStart(at), extend);
      return true;
    case kbEnd:
      SetCurPtr(buffer_->LineEnd(at), extend);
      return true;
    case kbUp:
      SetCurPtr(LineMove(at, -1), extend);
      return true;
    case kbDown:
      SetCurPtr(LineMove(at, 1), extend);
      return true;
    case kbPgUp:
      ScrollTo(delta.x, delta.y - static_cast<int>(page));
      SetCurPtr(LineMove(at, -page), extend);
      return true;
    case kbPgDn:
      ScrollTo(delta.x, delta.y + static_cast<int>(page));
      SetCurPtr(LineMove(at, page), extend);
      return true;
    case kbCtrlPgUp:
      SetCurPtr(0, extend);
      return true;
    case kbCtrlPgDn:
      SetCurPtr(buffer_->Length(), extend);
      return true;
    case kbCtrlHome:
      // The difference is the number of lines from the cursor to the top row, negative when the
      // cursor is below it.
      SetCurPtr(LineMove(at, delta.y - curPos.y), extend);
      return true;
    case kbCtrlEnd:
      SetCurPtr(LineMove(at, delta.y + size.y - 1 - curPos.y), extend);
      return true;
    case kbIns:
      overwrite = !overwrite;
      SetState(sfCursorIns, overwrite);
      return true;
    case kbEnter:
      NewLine();
      return true;
    case kbBack:
      // A CR LF counts as one character, so Backspace at the start of a line removes both bytes
      // and joins the lines.
      DeleteRange(buffer_->PrevChar(at), at);
      return true;
    case kbDel:
      DeleteRange(at, buffer_->NextChar(at));
      return true;
    case CtrlKey('Y'):
      DeleteLine();
      return true;
    case CtrlKey('O'):
      autoIndent = !autoIndent;
      return true;
    case kbShiftDel:
      return HandleCommand(cmCut);
    case kbCtrlIns:
      return HandleCommand(cmCopy);
    case kbShiftIns:
      return HandleCommand(cmPaste);
    case kbCtrlDel:
      return HandleCommand(cmClear);
    default:
      break;
  }
  const uint8_t ch = event.keyDown.charCode;
  // Bytes from 0x80 up are typed as text. Other control bytes return false, which leaves the event
  // unhandled.
  if (ch != '\t' && (ch < ' ' || ch == kDeleteChar)) return false;
  // Selecting the next character makes InsertText replace it. At a line end nothing is selected,
  // so the line grows instead of swallowing its CR LF.
  if (overwrite && !buffer_->HasSelection() && at != buffer_->LineEnd(at)) {
    buffer_->SetSelection(at, buffer_->NextChar(at));
  }
  InsertText(std::string(1, static_cast<char>(ch)), false);
  return true;
}

void TEditor::HandleMouse(TEvent& event) {
  if (event.mouse.doubleClick) {
    const size_t at = MousePosition(event.mouse.where);
    size_t start = at;
    size_t end = at;
    while (start > 0 && IsWordChar(buffer_->At(start - 1))) --start;
    while (end < buffer_->Length() && IsWordChar(buffer_->At(end))) ++end;
    // With no word character on either side of the click, start and end are equal and this only
    // places the cursor.
    SetSelect(start, end, false);
    // The word stays selected however the mouse moves until the button is released.
    while (MouseEvent(event, evMouseMove | evMouseAuto)) continue;
    return;
  }
  bool extend = (event.mouse.controlKeyState & kbShift) != 0;
  do {
    if (event.what == evMouseAuto) {
      // Held outside the text: scroll towards the mouse.
      const TPoint local = MakeLocal(event.mouse.where);
      TPoint to = delta;
      if (local.x < 0) --to.x;
      if (local.x >= size.x) ++to.x;
      if (local.y < 0) --to.y;
      if (local.y >= size.y) ++to.y;
      // Comes before MousePosition, which uses the new offset, so the selection reaches the text
      // just scrolled into view.
      ScrollTo(to.x, to.y);
    }
    SetCurPtr(MousePosition(event.mouse.where), extend);
    // Without Shift the press itself drops the old selection and sets the fixed end; every later
    // position extends from there.
    extend = true;
  } while (MouseEvent(event, evMouseMove | evMouseAuto));
}

void TEditor::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (buffer_ == nullptr) return;
  switch (event.what) {
    case evMouseDown:
      HandleMouse(event);
      ClearEvent(event);
      break;
    case evMouseWheel: {
      const bool sideways = (event.mouse.controlKeyState & kbShift) != 0;
      TScrollBar* bar = sideways ? hScrollBar : vScrollBar;
      if (bar != nullptr) {
        // The bar moves first and the view follows through the cmScrollBarChanged case below;
        // without a bar the view is scrolled directly.
        bar->WheelScroll(event.mouse.wheel);
      } else if (sideways) {
        ScrollTo(delta.x + event.mouse.wheel * kWheelLines, delta.y);
      } else {
        ScrollTo(delta.x, delta.y + event.mouse.wheel * kWheelLines);
      }
      ClearEvent(event);
      break;
    }
    case evKeyDown:
      if (HandleKey(event)) {
        UpdateCommands();
        ClearEvent(event);
      }
      break;
    case evCommand:
      if (HandleCommand(event.message.command)) {
        // Needed although edits already update the commands: a copy changes only the clipboard
        // editor, so this is where cmPaste becomes enabled.
        UpdateCommands();
        ClearEvent(event);
      }
      break;
    case evBroadcast:
      // Broadcasts about other views' bars are ignored. The null test matters because an editor
      // without one of its bars would otherwise match a broadcast carrying no sender.
      if (event.message.command == cmScrollBarChanged && !syncingBars_ &&
          event.message.infoPtr != nullptr &&
          (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
        // Only the offset changes, so the cursor may be out of sight until the next Changed brings
        // it back.
        ScrollTo(hScrollBar != nullptr ? hScrollBar->value : delta.x,
                 vScrollBar != nullptr ? vScrollBar->value : delta.y);
      }
      break;
    default:
      break;
  }
}

}  // namespace tv
