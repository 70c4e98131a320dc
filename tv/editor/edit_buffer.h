// TEditBuffer: the text under an editor window, free of any screen or keyboard handling.
//
// The text is a run of code page 437 bytes kept exactly as loaded (CR LF line ends, a last
// line without one, any control byte), held in a gap buffer: the bytes before the gap, a
// free gap, the bytes after it. An edit moves the gap to where it happens, so typing and
// deleting anywhere cost only the distance from the previous edit; looking at the text never
// moves the gap. The buffer's memory is drawn from a TEditBufferPool, and a load or an edit
// that the pool cannot hold fails with outOfMemory and leaves the buffer as it was.
//
// A line ends at LF; a CR just before the LF belongs to the line end. Line numbers and
// columns count from 0, columns in bytes. The line count is kept up to date on every edit,
// and line look-ups start from the nearest of a few recently used places, so moving by
// lines or pages near the cursor stays cheap in a large file.
//
// The buffer keeps the cursor and the selection as positions and moves them with every edit,
// and it keeps the classic single-level undo: a run of edits that each continue where the
// previous one ended (typing, backspacing, deleting forward) is undone as one change, until
// the editor ends the run (the cursor moved away and back, say).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "tv/editor/edit_buffer_pool.h"

namespace tv {

enum class TEditResult {
  ok,
  outOfMemory,  // the pool (or the host) cannot hold the text
  readError,
  writeError,
};

struct TLineColumn {
  size_t line = 0;
  size_t column = 0;
  bool operator==(const TLineColumn&) const = default;
};

class TEditBuffer {
 public:
  // The buffer draws its memory from `pool`, which must outlive it.
  explicit TEditBuffer(TEditBufferPool& pool);
  ~TEditBuffer();
  TEditBuffer(const TEditBuffer&) = delete;
  TEditBuffer& operator=(const TEditBuffer&) = delete;

  // Loading replaces the whole text and starts afresh: cursor and selection at 0, nothing to
  // undo, not modified. The new text needs room in the pool in place of the current one; on
  // failure nothing changes.
  TEditResult Load(std::span<const uint8_t> bytes);
  TEditResult Load(std::string_view bytes);
  // Reads the file from its start to its end with one read.
  TEditResult Load(platform::File& file);
  // Writes the text at the file's current position; a short write is a writeError. The
  // caller flushes and closes the file.
  TEditResult Save(platform::File& file) const;

  size_t Length() const { return capacity_ - GapLength(); }
  // The text is FirstPart() followed by SecondPart() (the bytes before and after the gap).
  std::span<const uint8_t> FirstPart() const { return {data_.get(), gapStart_}; }
  std::span<const uint8_t> SecondPart() const {
    return {data_.get() + gapEnd_, capacity_ - gapEnd_};
  }
  // The byte at `pos`; 0 past the end.
  uint8_t At(size_t pos) const;
  // The bytes from `start` to `end` (clamped to the text).
  std::string Copy(size_t start, size_t end) const;
  std::string Text() const { return Copy(0, Length()); }
  // Bytes of memory the buffer holds (text and gap), all of it drawn from the pool.
  size_t Capacity() const { return capacity_; }

  // Edits. Positions past the end count as the end. Marks (cursor, selection ends) after an
  // insertion point move with the text; inserting at the cursor also moves the marks lying
  // at the cursor past the new text, as typing does. Marks inside a deleted range go to its
  // start.
  TEditResult Insert(size_t pos, std::string_view bytes);
  // Always succeeds; when the pool cannot keep the deleted text for undo, the change cannot
  // be undone.
  void Delete(size_t start, size_t end);
  // Deletes start..end and inserts `bytes` there, or, when the result does not fit, does
  // nothing and reports outOfMemory.
  TEditResult Replace(size_t start, size_t end, std::string_view bytes);

  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }

  // Cursor and selection (start <= end; empty when equal).
  size_t Cursor() const { return cursor_; }
  void SetCursor(size_t pos);
  size_t SelStart() const { return selStart_; }
  size_t SelEnd() const { return selEnd_; }
  bool HasSelection() const { return selStart_ != selEnd_; }
  // Either order; the ends are sorted and clamped.
  void SetSelection(size_t start, size_t end);

  // Undo of the last change: removes what it inserted, puts back what it deleted and sets
  // the cursor and selection as they were before it. It cannot itself be undone.
  bool CanUndo() const;
  TEditResult Undo();
  // Off for a buffer whose changes are never undone (the clipboard): it then keeps no undo
  // text at all. Turning it off forgets the last change.
  void SetUndoEnabled(bool enabled);
  bool UndoEnabled() const { return undoEnabled_; }
  // Leaves nothing to undo, giving the undo text's memory back to the pool.
  void ForgetUndo();
  // The next edit starts a change of its own even where it continues the last one; the last
  // change can still be undone.
  void EndUndoRun() { undo_.open = false; }

  // Lines.
  size_t LineCount() const { return newlines_ + 1; }
  size_t LineStart(size_t pos) const;
  // Where the line holding `pos` ends: its CR of a CR LF, its LF, or the end of the text.
  size_t LineEnd(size_t pos) const;
  // The start of the following line; the end of the text on the last line.
  size_t NextLineStart(size_t pos) const;
  // The start of the line before; 0 on the first line.
  size_t PrevLineStart(size_t pos) const;
  size_t LineOf(size_t pos) const;
  TLineColumn LineColumnOf(size_t pos) const;
  // The position at `column` of `line`, kept within the line (before its line end); a line
  // past the last gives the last line.
  size_t PositionOf(size_t line, size_t column) const;

  // Character and word steps. A CR LF pair is one step.
  size_t NextChar(size_t pos) const;
  size_t PrevChar(size_t pos) const;
  // The start of the next word: past the rest of this word and the non-word bytes after it.
  size_t NextWord(size_t pos) const;
  // The start of this word, or of the previous one when `pos` is at a word's start or
  // between words.
  size_t PrevWord(size_t pos) const;

 private:
  static constexpr size_t npos = static_cast<size_t>(-1);

  struct LineAnchor {
    size_t pos = npos;  // npos: unused
    size_t line = 0;    // the number of line ends before pos
  };

  struct UndoRun {
    bool active = false;
    bool open = true;     // later edits that continue it join it
    size_t anchor = 0;    // where the changed text begins
    size_t inserted = 0;  // the length of the text standing there now
    std::string deleted;  // the text it replaced
    size_t cursor = 0;    // cursor and selection before the run
    size_t selStart = 0;
    size_t selEnd = 0;
  };

  size_t GapLength() const { return gapEnd_ - gapStart_; }
  size_t Clamp(size_t pos) const { return pos < Length() ? pos : Length(); }

  // Memory. The pool is charged for the storage in use, changed with Recharge; Allocate
  // makes new storage of the first of `sizes` that both the pool and the host can give,
  // charging the pool for it in place of the current storage.
  bool Recharge(size_t from, size_t to);
  static bool NewStorage(size_t size, std::unique_ptr<uint8_t[]>& storage);
  bool Allocate(std::initializer_list<size_t> sizes, std::unique_ptr<uint8_t[]>& storage,
                size_t& capacity);
  // Takes loaded storage holding `length` bytes of text as the whole new state.
  void Adopt(std::unique_ptr<uint8_t[]> storage, size_t capacity, size_t length);
  bool EnsureCapacity(size_t length);
  void MoveGap(size_t pos);

  // Raw edits: text, line count and line anchors; no marks, no undo.
  void RawInsert(size_t pos, std::string_view bytes);
  void RawDelete(size_t start, size_t end);
  void MoveMarksForInsert(size_t pos, size_t count, bool atCursor);
  void MoveMarksForDelete(size_t start, size_t end);

  void RecordInsert(size_t pos, size_t count);
  void RecordDelete(size_t start, size_t end);
  void StartUndoRun(size_t pos);
  bool KeepDeleted(size_t start, size_t end, bool atFront);

  // Line-end scanning across the gap. The n-th LF (n >= 1) at or after `from`, or before
  // `to`; npos when there are fewer.
  size_t CountNewlines(size_t from, size_t to) const;
  size_t FindNewlineForward(size_t from, size_t n) const;
  size_t FindNewlineBackward(size_t to, size_t n) const;
  void RememberAnchor(size_t pos, size_t line) const;

  TEditBufferPool& pool_;
  std::unique_ptr<uint8_t[]> data_;
  size_t capacity_ = 0;
  size_t gapStart_ = 0;
  size_t gapEnd_ = 0;
  size_t newlines_ = 0;

  size_t cursor_ = 0;
  size_t selStart_ = 0;
  size_t selEnd_ = 0;
  bool modified_ = false;

  bool undoEnabled_ = true;
  UndoRun undo_;
  size_t undoCharge_ = 0;  // pool bytes held for undo_.deleted

  static constexpr size_t kAnchorCount = 4;
  mutable std::array<LineAnchor, kAnchorCount> anchors_{};
  mutable size_t nextAnchor_ = 0;
};

}  // namespace tv
