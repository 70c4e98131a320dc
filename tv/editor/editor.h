// TEditor, the view of a text in a TEditBuffer: it draws the lines that are in sight (tabs at
// every eighth column, the selection in its own colour), moves the cursor by character, word,
// line, page and to the ends of the screen and of the text, selects with Shift and the mouse
// (a double click takes a word, the wheel scrolls), types in insert or overwrite mode with
// auto-indent, deletes, undoes the last change, moves text to and from the Clipboard editor,
// and finds and replaces through the EditorDialog callback. It keeps its scroll bars and its
// indicator up to date and, while it is active, enables the editing commands that apply.
//
// Every editor's text lives in the shared EditorBufferPool; an editor made while there is
// none, or a text the pool cannot hold, makes the editor unusable (Valid(cmValid) fails).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tv/editor/edit_buffer.h"
#include "tv/editor/edit_buffer_pool.h"
#include "tv/editor/editor_dialog.h"
#include "tv/views/view.h"

namespace tv {

class TIndicator;
class TScrollBar;
class TEditor;

// The buffer area every editor draws its text memory from; the program sets it at start-up.
// Each editor keeps a share of it, so it lasts until the last editor has gone.
inline std::shared_ptr<TEditBufferPool> EditorBufferPool;
// The editor that Cut and Copy put text into and Paste takes it from; none by default.
inline TEditor* Clipboard = nullptr;
// The texts of the last Find or Replace, shared by all editors as "Search again" needs.
inline std::string FindStr;
inline std::string ReplaceStr;

class TEditor : public TView {
 public:
  // Normal text, selected text.
  static constexpr std::string_view kPalette = "\x06\x07";
  // Tabs stop at every this many columns.
  static constexpr int kTabWidth = 8;
  // The columns the horizontal scroll bar covers at least.
  static constexpr int kMinLineWidth = 256;

  // The bars and the indicator belong to the owner and may be null.
  TEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
          TIndicator* aIndicator);
  ~TEditor() override;

  void Draw() override;
  bool Opaque() const override { return true; }
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  void ChangeBounds(const TRect& bounds) override;
  // cmValid: whether the editor has its text buffer.
  bool Valid(uint16_t command) override;

  // The text; only for a valid editor.
  TEditBuffer& buffer() { return *buffer_; }
  const TEditBuffer& buffer() const { return *buffer_; }
  bool IsClipboard() const { return Clipboard == this; }
  bool HasSelection() const { return buffer_ != nullptr && buffer_->HasSelection(); }
  bool Modified() const { return buffer_ != nullptr && buffer_->Modified(); }
  // Undo for this editor; off for the clipboard, which then keeps no undo text.
  void SetCanUndo(bool enable);
  bool CanUndo() const { return canUndo_; }

  // Replaces the text (cursor at the start, nothing to undo, not modified). False, with the
  // out-of-memory message, when the pool cannot hold it.
  bool SetText(std::string_view text);
  // Puts `text` in the place of the selection (or at the cursor), leaving the cursor after it
  // and the new text selected when `selectText`. False, after the out-of-memory message,
  // when it does not fit; nothing changes then.
  bool InsertText(std::string_view text, bool selectText);
  // The same with the text `editor` has selected.
  bool InsertFrom(TEditor& editor, bool selectText);
  void DeleteSelect();
  // Selects start..end with the cursor at the start or the end, and keeps it in sight. A
  // cursor that moves ends the change being typed (the last change can still be undone).
  void SetSelect(size_t start, size_t end, bool cursorAtStart);
  // Moves the cursor to `pos`, extending the selection from its fixed end when `extend`,
  // otherwise leaving nothing selected.
  void SetCurPtr(size_t pos, bool extend);

  // Clipboard transfer; each does nothing without a clipboard, or in the clipboard itself.
  // Copy and Cut need a selection; Paste takes what the clipboard has selected.
  bool ClipCopy();
  void ClipCut();
  void ClipPaste();
  void Undo();

  // Find, Replace and Search again through EditorDialog; Search selects the next match from
  // the cursor on.
  void Find();
  void Replace();
  void DoSearchReplace();
  bool Search(std::string_view text, uint16_t options);

  // Scrolls so that the cursor is in sight, centring it when `center`.
  void TrackCursor(bool center);
  void ScrollTo(int x, int y);

  // While the editor is active (its window is the selected one): enables the editing
  // commands that apply and disables the others. An inactive editor leaves them alone; it
  // disabled them all when it stopped being active.
  virtual void UpdateCommands();

  TScrollBar* hScrollBar;
  TScrollBar* vScrollBar;
  TIndicator* indicator;
  // The first column (x) and line (y) in sight, the size of what can be scrolled to and the
  // cursor's column and line (columns with tabs expanded).
  TPoint delta;
  TPoint limit;
  TPoint curPos;
  bool overwrite = false;
  bool autoIndent = true;

 protected:
  void SetCmdState(uint16_t command, bool enable);
  // The ten editing commands: cut, copy, paste, undo, clear, find, replace, search again,
  // save and save as.
  static void DisableEditorCommands();
  // Shows the out-of-memory message; always false, for use as a result.
  bool OutOfMemory();
  // Brings the cursor position, the limits, the bars, the indicator and the commands up to
  // date after the text or the cursor changed, and keeps the cursor in sight (in the middle
  // of the view when it was out of sight and `centerWhenOutOfSight`).
  // With `onlyCursorLine` the edit changed the cursor's line alone, and unless the view
  // scrolled only that row is marked for a repaint.
  void Changed(bool centerWhenOutOfSight = false, bool onlyCursorLine = false);
  bool isValid = false;

 private:
  // Columns of `pos` within its line (tabs expanded), and the position at a column.
  int ColumnOf(size_t lineStart, size_t pos) const;
  size_t PositionAtColumn(size_t lineStart, int column) const;
  // The position `lines` lines away at the cursor's column.
  size_t LineMove(size_t pos, long long lines) const;
  size_t MousePosition(TPoint global) const;
  bool CursorInSight() const;
  void DrawLine(TDrawBuffer& line, size_t lineStart, uint8_t normal, uint8_t selected) const;
  void SyncBars();

  bool HandleKey(const TEvent& event);
  bool HandleCommand(uint16_t command);
  void HandleMouse(TEvent& event);
  void NewLine();
  void DeleteRange(size_t start, size_t end);
  void DeleteLine();

  // The pool outlives the buffer that draws on it.
  std::shared_ptr<TEditBufferPool> pool_;
  std::unique_ptr<TEditBuffer> buffer_;
  bool canUndo_ = true;
  bool syncingBars_ = false;
};

}  // namespace tv
