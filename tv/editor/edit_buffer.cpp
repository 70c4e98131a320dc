/*
 * Keeps a text in one array with a gap of free bytes in it, so that edits at the same place move
 * few bytes. Positions seen by callers are logical and do not count the gap. An edit clamps its
 * positions, makes room, records undo, changes the bytes and then shifts cursor and selection;
 * making room comes first, so that a failure leaves the text as it was. Storage and text kept for
 * undo are charged to a shared pool. Line queries count line feeds from the nearest known position
 * and remember the result as an anchor, which later edits shift or drop.
 */
#include "tv/editor/edit_buffer.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <new>

#include "tv/editor/text_chars.h"

namespace tv {
namespace {

// The gap a loaded text gets, and the least a growing buffer adds.
constexpr size_t kMinGap = 4096;
// A growing buffer adds a sixteenth of its length, at most this much, so that growth is
// rare while typing into a large text and the memory stays close to the text's size.
constexpr size_t kMaxGrowth = 1024 * 1024;
// Line ends are counted this many bytes at a time before the exact one is looked for.
constexpr size_t kScanChunk = 4096;

// An empty range counts as 0, also with a null p, as in a buffer that has no storage yet.
size_t CountLf(const uint8_t* p, size_t n) {
  return static_cast<size_t>(std::count(p, p + n, static_cast<uint8_t>('\n')));
}

size_t CountLf(std::string_view bytes) {
  return static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

std::string_view AsChars(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

TEditBuffer::TEditBuffer(TEditBufferPool& pool) : pool_(pool) {}

// Gives back both charges, the undo text's and the storage's. The pool is held by reference and
// must outlive the buffer.
TEditBuffer::~TEditBuffer() {
  ForgetUndo();
  pool_.Release(capacity_);
}

// Changes the pool's charge from one size to another. Shrinking succeeds; growing can be refused.
bool TEditBuffer::Recharge(size_t from, size_t to) {
  if (to <= from) {
    pool_.Release(from - to);
    return true;
  }
  return pool_.Reserve(to - from);
}

// Size 0 is a success with null storage. For other sizes nothrow turns a failed allocation into a
// false result instead of an exception.
bool TEditBuffer::NewStorage(size_t size, std::unique_ptr<uint8_t[]>& storage) {
  storage.reset(size == 0 ? nullptr : new (std::nothrow) uint8_t[size]);
  return size == 0 || storage != nullptr;
}

// Tries the sizes in the given order and takes the first that both the pool and the heap grant, so
// callers list the roomiest first and the bare minimum last. On success the pool is already
// charged for the new size while capacity_ still holds the old one: the caller must install the
// storage, or undo the charge with Recharge.
bool TEditBuffer::Allocate(std::initializer_list<size_t> sizes, std::unique_ptr<uint8_t[]>& storage,
                           size_t& capacity) {
  for (size_t size : sizes) {
    if (!Recharge(capacity_, size)) {
      continue;
    }
    if (NewStorage(size, storage)) {
      capacity = size;
      return true;
    }
    // The pool agreed but the heap did not: the charge goes back to what the present storage costs
    // before a smaller size is tried.
    Recharge(size, capacity_);
  }
  return false;
}

// Makes storage the text, with the gap behind its length bytes. The pool must have been charged
// for capacity before. Undo run, marks and anchors hold positions in the old text and are reset.
void TEditBuffer::Adopt(std::unique_ptr<uint8_t[]> storage, size_t capacity, size_t length) {
  ForgetUndo();
  data_ = std::move(storage);
  capacity_ = capacity;
  gapStart_ = length;
  gapEnd_ = capacity;
  newlines_ = CountLf(data_.get(), length);
  cursor_ = selStart_ = selEnd_ = 0;
  modified_ = false;
  anchors_.fill(LineAnchor{});
}

// Makes the storage hold length bytes of text in total, not length more. False leaves the buffer
// untouched. The growth is a sixteenth within limits: a text of 16000 bytes gets 4096 extra, one
// of 1600000 gets 100000.
bool TEditBuffer::EnsureCapacity(size_t length) {
  if (length <= capacity_) {
    return true;
  }
  // The pool is charged only for the growth: the old storage is given back at once.
  const size_t growth = std::clamp(length / 16, kMinGap, kMaxGrowth);
  std::unique_ptr<uint8_t[]> storage;
  size_t capacity = 0;
  if (!Allocate({length + growth, length + kMinGap, length}, storage, capacity)) {
    return false;
  }
  // The part behind the gap moves to the end of the new storage, so the gap takes up the whole
  // growth. gapStart_ and all logical positions stay valid.
  const size_t after = capacity_ - gapEnd_;
  if (gapStart_ > 0) {
    std::memcpy(storage.get(), data_.get(), gapStart_);
  }
  if (after > 0) {
    std::memcpy(storage.get() + capacity - after, data_.get() + gapEnd_, after);
  }
  data_ = std::move(storage);
  gapEnd_ = capacity - after;
  capacity_ = capacity;
  return true;
}

// Brings the gap to logical position pos, which must not exceed Length(). The bytes between the
// old and the new place change to the other side of the gap; no logical position changes. memmove
// is needed, as source and target overlap when the gap is shorter than the distance.
void TEditBuffer::MoveGap(size_t pos) {
  if (pos < gapStart_) {
    const size_t count = gapStart_ - pos;
    std::memmove(data_.get() + gapEnd_ - count, data_.get() + pos, count);
    gapStart_ -= count;
    gapEnd_ -= count;
  } else if (pos > gapStart_) {
    const size_t count = pos - gapStart_;
    std::memmove(data_.get() + gapStart_, data_.get() + gapEnd_, count);
    gapStart_ += count;
    gapEnd_ += count;
  }
}

TEditResult TEditBuffer::Load(std::string_view bytes) {
  return Load(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// The new storage is filled before Adopt replaces the old, so running out of memory keeps the
// present text.
TEditResult TEditBuffer::Load(std::span<const uint8_t> bytes) {
  std::unique_ptr<uint8_t[]> storage;
  size_t capacity = 0;
  if (!Allocate({bytes.size() + kMinGap, bytes.size()}, storage, capacity)) {
    return TEditResult::outOfMemory;
  }
  if (!bytes.empty()) {
    std::memcpy(storage.get(), bytes.data(), bytes.size());
  }
  Adopt(std::move(storage), capacity, bytes.size());
  return TEditResult::ok;
}

TEditResult TEditBuffer::Load(platform::File& file) {
  auto size = file.Size();
  if (!size.ok() || file.Seek(0) != platform::DosError::None) {
    return TEditResult::readError;
  }
  // A file larger than the whole pool can never be charged; refusing it here also keeps the sums
  // below on a bounded length.
  if (*size > pool_.TotalBytes()) {
    return TEditResult::outOfMemory;
  }
  const size_t length = static_cast<size_t>(*size);
  std::unique_ptr<uint8_t[]> storage;
  size_t capacity = 0;
  if (!Allocate({length + kMinGap, length}, storage, capacity)) {
    return TEditResult::outOfMemory;
  }
  size_t done = 0;
  // A read may deliver less than asked for, so it is repeated until the size is reached or nothing
  // more comes.
  while (done < length) {
    auto read = file.Read(std::span<uint8_t>(storage.get() + done, length - done));
    if (!read.ok()) {
      // The old text stays in use, so the charge returns to its capacity.
      Recharge(capacity, capacity_);
      return TEditResult::readError;
    }
    if (*read == 0) {
      break;  // the file became shorter since its size was taken
    }
    done += *read;
  }
  // done instead of length: if the file turned out shorter, the unused bytes become part of the
  // gap.
  Adopt(std::move(storage), capacity, done);
  return TEditResult::ok;
}

// Writes the parts before and behind the gap one after the other, from the file's current
// position. The modified flag is left alone. A short write counts as an error.
TEditResult TEditBuffer::Save(platform::File& file) const {
  for (auto part : {FirstPart(), SecondPart()}) {
    if (part.empty()) {
      continue;
    }
    auto written = file.Write(part);
    if (!written.ok() || *written != part.size()) {
      return TEditResult::writeError;
    }
  }
  return TEditResult::ok;
}

// A position at or past the end gives 0, so callers may look one byte ahead without a check.
uint8_t TEditBuffer::At(size_t pos) const {
  if (pos >= Length()) {
    return 0;
  }
  return pos < gapStart_ ? data_[pos] : data_[pos + GapLength()];
}

// Takes what lies before the gap, then what lies behind it. With the gap at 5, Copy(3, 8) takes 2
// bytes of the first part and the first 3 of the second.
std::string TEditBuffer::Copy(size_t start, size_t end) const {
  start = Clamp(start);
  end = Clamp(end);
  if (start >= end) {
    return {};
  }
  std::string out;
  out.reserve(end - start);
  if (start < gapStart_) {
    out.append(AsChars(FirstPart().subspan(start, std::min(end, gapStart_) - start)));
  }
  if (end > gapStart_) {
    const size_t from = std::max(start, gapStart_) - gapStart_;
    out.append(AsChars(SecondPart().subspan(from, end - gapStart_ - from)));
  }
  return out;
}

// The gap must already have room for the bytes; callers see to that with EnsureCapacity. Neither
// undo nor marks are touched.
void TEditBuffer::RawInsert(size_t pos, std::string_view bytes) {
  MoveGap(pos);
  std::memcpy(data_.get() + gapStart_, bytes.data(), bytes.size());
  gapStart_ += bytes.size();
  const size_t lines = CountLf(bytes);
  newlines_ += lines;
  for (auto& anchor : anchors_) {
    // An anchor exactly at pos stays: the number of line feeds before it has not changed.
    if (anchor.pos != npos && anchor.pos > pos) {
      anchor.pos += bytes.size();
      anchor.line += lines;
    }
  }
}

void TEditBuffer::RawDelete(size_t start, size_t end) {
  // Counted first, while the bytes are still part of the text.
  const size_t lines = CountNewlines(start, end);
  if (end <= gapStart_) {
    MoveGap(end);
    gapStart_ = start;
  } else if (start >= gapStart_) {
    MoveGap(start);
    gapEnd_ += end - start;
  } else {
    // The range lies across the gap, so the gap just widens on both sides and no byte moves. With
    // the gap at 10, deleting 7 to 15 adds 5 to gapEnd_ and sets gapStart_ to 7; gapEnd_ goes
    // first, as it needs the old gapStart_.
    gapEnd_ += end - gapStart_;
    gapStart_ = start;
  }
  newlines_ -= lines;
  for (auto& anchor : anchors_) {
    if (anchor.pos == npos || anchor.pos <= start) {
      continue;
    }
    if (anchor.pos >= end) {
      anchor.pos -= end - start;
      anchor.line -= lines;
    } else {
      // The anchor was inside the deleted text, so its slot is marked unused.
      anchor.pos = npos;
    }
  }
}

// Marks behind pos move along. Marks exactly at pos move if the insertion is at the cursor, so the
// cursor ends up behind typed text and a selection starting there does not grow by it.
void TEditBuffer::MoveMarksForInsert(size_t pos, size_t count, bool atCursor) {
  for (size_t* mark : {&cursor_, &selStart_, &selEnd_}) {
    if (*mark > pos || (atCursor && *mark == pos)) {
      *mark += count;
    }
  }
}

// Deleting 4 to 9 takes a mark at 12 to 7 and one at 6 to 4; one at 3 stays.
void TEditBuffer::MoveMarksForDelete(size_t start, size_t end) {
  for (size_t* mark : {&cursor_, &selStart_, &selEnd_}) {
    if (*mark >= end) {
      *mark -= end - start;
    } else if (*mark > start) {
      *mark = start;
    }
  }
}

TEditResult TEditBuffer::Insert(size_t pos, std::string_view bytes) {
  pos = Clamp(pos);
  if (bytes.empty()) {
    return TEditResult::ok;
  }
  if (!EnsureCapacity(Length() + bytes.size())) {
    return TEditResult::outOfMemory;
  }
  // Must be read before the marks move. The undo record also comes before the change, as a new run
  // saves cursor and selection from before it.
  const bool atCursor = pos == cursor_;
  RecordInsert(pos, bytes.size());
  RawInsert(pos, bytes);
  MoveMarksForInsert(pos, bytes.size(), atCursor);
  modified_ = true;
  return TEditResult::ok;
}

void TEditBuffer::Delete(size_t start, size_t end) {
  start = Clamp(start);
  end = Clamp(end);
  if (start > end) {
    std::swap(start, end);
  }
  if (start == end) {
    return;
  }
  // Before RawDelete, as the record copies the text that is about to go.
  RecordDelete(start, end);
  RawDelete(start, end);
  MoveMarksForDelete(start, end);
  modified_ = true;
}

TEditResult TEditBuffer::Replace(size_t start, size_t end, std::string_view bytes) {
  start = Clamp(start);
  end = Clamp(end);
  if (start > end) {
    std::swap(start, end);
  }
  // Room for the final length is made before anything is deleted. Delete does not shrink the
  // storage, so the Insert below cannot fail halfway and lose the old text.
  if (!EnsureCapacity(Length() - (end - start) + bytes.size())) {
    return TEditResult::outOfMemory;
  }
  Delete(start, end);
  // Starts where the deletion left the undo run's end, so one Undo takes back both, provided the
  // pool had room for the deleted text.
  return Insert(start, bytes);
}

void TEditBuffer::SetCursor(size_t pos) {
  cursor_ = Clamp(pos);
}

void TEditBuffer::SetSelection(size_t start, size_t end) {
  start = Clamp(start);
  end = Clamp(end);
  selStart_ = std::min(start, end);
  selEnd_ = std::max(start, end);
}

// Undo.

bool TEditBuffer::CanUndo() const {
  // A run can be active and still empty, for example after typing a letter and backspacing over
  // it.
  return undo_.active && (undo_.inserted > 0 || !undo_.deleted.empty());
}

void TEditBuffer::ForgetUndo() {
  pool_.Release(undoCharge_);
  undoCharge_ = 0;
  undo_ = UndoRun{};
}

void TEditBuffer::SetUndoEnabled(bool enabled) {
  undoEnabled_ = enabled;
  if (!enabled) {
    ForgetUndo();
  }
}

// A run says that the inserted bytes from anchor on took the place of the text in deleted. Cursor
// and selection are saved as they were before its first edit.
void TEditBuffer::StartUndoRun(size_t pos) {
  ForgetUndo();
  undo_.active = true;
  undo_.anchor = pos;
  undo_.cursor = cursor_;
  undo_.selStart = selStart_;
  undo_.selEnd = selEnd_;
}

// Charges the pool for the text and adds it to the run: at the front when backspacing, since that
// text stood before what is kept already, else at the back. Must be called while the text is still
// in the buffer.
bool TEditBuffer::KeepDeleted(size_t start, size_t end, bool atFront) {
  if (!pool_.Reserve(end - start)) {
    // Without room for the deleted text the change cannot be undone; a later edit must not
    // continue a run that lost part of its text either.
    ForgetUndo();
    return false;
  }
  undoCharge_ += end - start;
  const std::string text = Copy(start, end);
  undo_.deleted.insert(atFront ? 0 : undo_.deleted.size(), text);
  return true;
}

void TEditBuffer::RecordInsert(size_t pos, size_t count) {
  if (!undoEnabled_) {
    return;
  }
  // Typing continues a run if it goes on at its end. After three letters at 10 the end is 13: an
  // insertion there joins the run, one at 5 starts a new one and drops the old.
  if (!undo_.active || !undo_.open || pos != undo_.anchor + undo_.inserted) {
    StartUndoRun(pos);
  }
  undo_.inserted += count;
}

void TEditBuffer::RecordDelete(size_t start, size_t end) {
  if (!undoEnabled_) {
    return;
  }
  const size_t runEnd = undo_.anchor + undo_.inserted;
  if (undo_.active && undo_.open && end == runEnd) {
    // Backspacing: first over the run's own text, then into the text before it.
    if (start >= undo_.anchor) {
      // The run's own text was not there before the run, so nothing is kept: with anchor 10 and 3
      // inserted, deleting 12 to 13 leaves 2 inserted.
      undo_.inserted -= end - start;
    } else if (KeepDeleted(start, undo_.anchor, true)) {
      // Only the text before the anchor was kept. With anchor 10 and 3 inserted, deleting 8 to 13
      // keeps 8 to 10, moves the anchor to 8 and sets inserted to 0.
      undo_.anchor = start;
      undo_.inserted = 0;
    }
    return;
  }
  if (!undo_.active || !undo_.open || start != runEnd) {
    StartUndoRun(start);
  }
  KeepDeleted(start, end, false);  // deleting forward, or a new run
}

TEditResult TEditBuffer::Undo() {
  if (!CanUndo()) {
    return TEditResult::ok;
  }
  // The text goes back to its length before the run, which the storage held then.
  const size_t end = undo_.anchor + undo_.inserted;
  if (!EnsureCapacity(Length() - undo_.inserted + undo_.deleted.size())) {
    return TEditResult::outOfMemory;
  }
  // The raw functions record no undo and do not shift the marks, which are set from the saved
  // values afterwards.
  RawDelete(undo_.anchor, end);
  RawInsert(undo_.anchor, undo_.deleted);
  cursor_ = Clamp(undo_.cursor);
  SetSelection(undo_.selStart, undo_.selEnd);
  modified_ = true;
  // Undoing is not recorded, so a second Undo finds nothing to do.
  ForgetUndo();
  return TEditResult::ok;
}

// Lines.

size_t TEditBuffer::CountNewlines(size_t from, size_t to) const {
  // Counts in [from, to), on both sides of the gap; from must not be greater than to.
  size_t count = 0;
  if (from < gapStart_) {
    const size_t stop = std::min(to, gapStart_);
    count += CountLf(data_.get() + from, stop - from);
  }
  if (to > gapStart_) {
    const size_t begin = std::max(from, gapStart_);
    count += CountLf(data_.get() + begin + GapLength(), to - begin);
  }
  return count;
}

// Returns the position of the n-th line feed at or after from, or npos if there are fewer; n
// starts at 1. The count left over carries on from the part before the gap to the part behind it.
size_t TEditBuffer::FindNewlineForward(size_t from, size_t n) const {
  struct Part {
    size_t begin, end;  // logical
  };
  const Part parts[] = {{from, std::max(from, gapStart_)}, {std::max(from, gapStart_), Length()}};
  for (const Part& part : parts) {
    if (part.begin >= part.end) {
      continue;
    }
    const size_t offset = part.begin < gapStart_ ? 0 : GapLength();
    const uint8_t* p = data_.get() + part.begin + offset;
    const uint8_t* stop = data_.get() + part.end + offset;
    while (static_cast<size_t>(stop - p) >= kScanChunk) {
      const size_t count = CountLf(p, kScanChunk);
      // The wanted line feed is in this chunk, so memchr finds the exact one below.
      if (count >= n) {
        break;
      }
      n -= count;
      p += kScanChunk;
    }
    while (p < stop) {
      const auto* hit = static_cast<const uint8_t*>(std::memchr(p, '\n', stop - p));
      if (hit == nullptr) {
        break;
      }
      if (--n == 0) {
        return static_cast<size_t>(hit - data_.get()) - offset;
      }
      p = hit + 1;
    }
  }
  return npos;
}

// The mirror image: the n-th line feed before to, not including to itself, with the part behind
// the gap searched first.
size_t TEditBuffer::FindNewlineBackward(size_t to, size_t n) const {
  struct Part {
    size_t begin, end;  // logical
  };
  const Part parts[] = {{std::min(to, gapStart_), to}, {0, std::min(to, gapStart_)}};
  for (const Part& part : parts) {
    if (part.begin >= part.end) {
      continue;
    }
    const size_t offset = part.begin < gapStart_ ? 0 : GapLength();
    const uint8_t* start = data_.get() + part.begin + offset;
    const uint8_t* p = data_.get() + part.end + offset;
    while (static_cast<size_t>(p - start) >= kScanChunk) {
      const size_t count = CountLf(p - kScanChunk, kScanChunk);
      if (count >= n) {
        break;
      }
      n -= count;
      p -= kScanChunk;
    }
    while (p > start) {
      const auto* hit = static_cast<const uint8_t*>(memrchr(start, '\n', p - start));
      if (hit == nullptr) {
        break;
      }
      if (--n == 0) {
        return static_cast<size_t>(hit - data_.get()) - offset;
      }
      p = hit;
    }
  }
  return npos;
}

// anchors_ works as a ring, so a new anchor overwrites the oldest slot. A position already known
// is not stored twice.
void TEditBuffer::RememberAnchor(size_t pos, size_t line) const {
  for (auto& anchor : anchors_) {
    if (anchor.pos == pos) {
      return;
    }
  }
  anchors_[nextAnchor_] = {pos, line};
  nextAnchor_ = (nextAnchor_ + 1) % kAnchorCount;
}

// A position on a line feed belongs to the line which that line feed ends, as the search begins
// before pos.
size_t TEditBuffer::LineStart(size_t pos) const {
  const size_t hit = FindNewlineBackward(Clamp(pos), 1);
  return hit == npos ? 0 : hit + 1;
}

size_t TEditBuffer::LineEnd(size_t pos) const {
  const size_t hit = FindNewlineForward(Clamp(pos), 1);
  if (hit == npos) {
    return Length();
  }
  // The '\r' of a "\r\n" pair is not part of the line: in "ab\r\ncd" the first line ends at 2. A
  // '\r' elsewhere counts as text.
  return hit > 0 && At(hit - 1) == '\r' ? hit - 1 : hit;
}

size_t TEditBuffer::NextLineStart(size_t pos) const {
  const size_t hit = FindNewlineForward(Clamp(pos), 1);
  return hit == npos ? Length() : hit + 1;
}

size_t TEditBuffer::PrevLineStart(size_t pos) const {
  const size_t start = LineStart(pos);
  // start - 1 is the line feed that ends the previous line, and so a position in that line.
  return start == 0 ? 0 : LineStart(start - 1);
}

// Lines count from 0. The count begins at the nearest of the text's start, its end and the
// anchors, forwards or backwards, so a query near the last one stays cheap in a large text.
size_t TEditBuffer::LineOf(size_t pos) const {
  pos = Clamp(pos);
  LineAnchor best{0, 0};
  auto distance = [pos](size_t other) { return pos > other ? pos - other : other - pos; };
  const LineAnchor end{Length(), newlines_};
  if (distance(end.pos) < distance(best.pos)) {
    best = end;
  }
  for (const auto& anchor : anchors_) {
    if (anchor.pos != npos && distance(anchor.pos) < distance(best.pos)) {
      best = anchor;
    }
  }
  const size_t line = pos >= best.pos ? best.line + CountNewlines(best.pos, pos)
                                      : best.line - CountNewlines(pos, best.pos);
  RememberAnchor(pos, line);
  return line;
}

TLineColumn TEditBuffer::LineColumnOf(size_t pos) const {
  pos = Clamp(pos);
  return {LineOf(pos), pos - LineStart(pos)};
}

// Both values are limited: a line past the end becomes the last one, and a column past the line's
// end becomes its end.
size_t TEditBuffer::PositionOf(size_t line, size_t column) const {
  line = std::min(line, newlines_);
  LineAnchor best{0, 0};
  auto distance = [line](size_t other) { return line > other ? line - other : other - line; };
  const LineAnchor end{Length(), newlines_};
  if (distance(end.line) < distance(best.line)) {
    best = end;
  }
  for (const auto& anchor : anchors_) {
    if (anchor.pos != npos && distance(anchor.line) < distance(best.line)) {
      best = anchor;
    }
  }
  size_t start = 0;
  if (line > best.line) {
    // Cannot miss, as line is at most newlines_.
    start = FindNewlineForward(best.pos, line - best.line) + 1;
  } else {
    const size_t hit = FindNewlineBackward(best.pos, best.line - line + 1);
    start = hit == npos ? 0 : hit + 1;
  }
  RememberAnchor(start, line);
  return std::min(start + column, LineEnd(start));
}

// Characters and words.

size_t TEditBuffer::NextChar(size_t pos) const {
  if (pos >= Length()) {
    return Length();
  }
  // "\r\n" counts as one character, so the cursor does not stop between the two.
  if (At(pos) == '\r' && At(pos + 1) == '\n') {
    return pos + 2;
  }
  return pos + 1;
}

size_t TEditBuffer::PrevChar(size_t pos) const {
  pos = Clamp(pos);
  if (pos == 0) {
    return 0;
  }
  if (pos >= 2 && At(pos - 1) == '\n' && At(pos - 2) == '\r') {
    return pos - 2;
  }
  return pos - 1;
}

// Skips the rest of the current word, then what separates it from the next, line ends included: in
// "ab  cd" from 1 to 4.
size_t TEditBuffer::NextWord(size_t pos) const {
  pos = Clamp(pos);
  const size_t length = Length();
  while (pos < length && IsWordChar(At(pos))) {
    ++pos;
  }
  while (pos < length && !IsWordChar(At(pos))) {
    ++pos;
  }
  return pos;
}

// Skips separators backwards first, then the word before them: in "ab  cd" from 4 to 0.
size_t TEditBuffer::PrevWord(size_t pos) const {
  pos = Clamp(pos);
  while (pos > 0 && !IsWordChar(At(pos - 1))) {
    --pos;
  }
  while (pos > 0 && IsWordChar(At(pos - 1))) {
    --pos;
  }
  return pos;
}

}  // namespace tv
