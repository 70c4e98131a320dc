/*
 * Checks the text buffer against expected texts and positions, and against a plain string model
 * under random edits. The tests look at the text both as a whole and as the two parts around the
 * gap, and many place the gap on purpose first, because edits, saves and word scans take different
 * paths on either side of it. Memory comes from a pool the buffers share, so failed loads and
 * edits are also judged by the bytes the pool counts as used. The last tests cover marks and the
 * single undo step.
 */
#include "tv/editor/edit_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>

#include "platform/fake_file_system.h"

namespace tv {
namespace {

using platform::DosError;
using platform::OpenMode;

// Moves the buffer's gap to `pos` by an edit there that leaves the text as it was.
void PlaceGapAt(TEditBuffer& buffer, size_t pos) {
  // The inserted character brings the gap to `pos` and deleting it leaves the gap starting there.
  // Forgetting the undo step keeps this detour out of later CanUndo and pool checks.
  ASSERT_EQ(buffer.Insert(pos, "#"), TEditResult::ok);
  buffer.Delete(pos, pos + 1);
  buffer.ForgetUndo();
  ASSERT_EQ(buffer.FirstPart().size(), pos);
}

// Joins the stored parts in order, so a misplaced gap shows up even where Text() would give the
// right answer.
std::string PartsOf(const TEditBuffer& buffer) {
  std::string text;
  for (auto part : {buffer.FirstPart(), buffer.SecondPart()}) {
    text.append(reinterpret_cast<const char*>(part.data()), part.size());
  }
  return text;
}

class EditBufferTest : public ::testing::Test {
 protected:
  // Declared before the buffer, which is built on it and must be destroyed first.
  TEditBufferPool pool_{1 << 20};
  TEditBuffer buffer_{pool_};
};

// Inserts and deletes at the start, middle and end, on either side of the gap and across it.
struct EditCase {
  const char* name;
  // Where the gap is put before the edit, which decides whether the edit falls before it, after it
  // or across it.
  size_t gap;
  bool insert;
  size_t start;
  size_t end;  // deletes only
  const char* text;
  const char* expected;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const EditCase& c, std::ostream* out) {
  *out << c.name;
}

class EditCaseTest : public EditBufferTest, public ::testing::WithParamInterface<EditCase> {};

// The loaded text has 15 bytes: "one" at 0, "two" at 5, "three" at 10, with line ends at 3 and 8.
// DeleteBeforeGap removes 2 to 7, which leaves "on" and "o\r\nthree".
TEST_P(EditCaseTest, GivesTheEditedText) {
  const EditCase& c = GetParam();
  ASSERT_EQ(buffer_.Load("one\r\ntwo\r\nthree"), TEditResult::ok);
  PlaceGapAt(buffer_, c.gap);
  if (c.insert) {
    ASSERT_EQ(buffer_.Insert(c.start, c.text), TEditResult::ok);
  } else {
    buffer_.Delete(c.start, c.end);
  }
  const std::string expected = c.expected;
  EXPECT_EQ(buffer_.Text(), expected);
  EXPECT_EQ(PartsOf(buffer_), expected);
  EXPECT_EQ(buffer_.Length(), expected.size());
  // There is one line more than there are '\n' bytes, so an emptied text still counts one line.
  EXPECT_EQ(buffer_.LineCount(), 1 + std::count(expected.begin(), expected.end(), '\n'));
  EXPECT_TRUE(buffer_.Modified());
}

// Positions past the end are clamped to it: an insert at 99 appends and a delete from 0 to 99
// empties the text. A range given backwards, 10 to 3, deletes the same bytes as 3 to 10.
INSTANTIATE_TEST_SUITE_P(
    Edits, EditCaseTest,
    ::testing::Values(
        EditCase{"InsertAtStartGapAtEnd", 15, true, 0, 0, "X", "Xone\r\ntwo\r\nthree"},
        EditCase{"InsertAtEndGapAtStart", 0, true, 15, 0, "\r\nfour",
                 "one\r\ntwo\r\nthree\r\nfour"},
        EditCase{"InsertMiddleGapThere", 5, true, 5, 0, "new\r\n", "one\r\nnew\r\ntwo\r\nthree"},
        EditCase{"InsertPastEndAppends", 3, true, 99, 0, "!", "one\r\ntwo\r\nthree!"},
        EditCase{"DeleteAtStart", 15, false, 0, 5, "", "two\r\nthree"},
        EditCase{"DeleteAtEnd", 0, false, 8, 15, "", "one\r\ntwo"},
        EditCase{"DeleteBeforeGap", 12, false, 2, 7, "", "ono\r\nthree"},
        EditCase{"DeleteAfterGap", 2, false, 7, 12, "", "one\r\ntwree"},
        EditCase{"DeleteAcrossGap", 6, false, 3, 10, "", "onethree"},
        EditCase{"DeleteReversedRange", 6, false, 10, 3, "", "onethree"},
        EditCase{"DeleteEverything", 8, false, 0, 99, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditBufferTest, LoadAndSaveKeepEveryByte) {
  const char raw[] = "line 1\r\nlone\rcr\n\0\x1A\xFF\x80 last line";
  // The size is given explicitly because the data holds a zero byte, where a string built from the
  // pointer alone would stop; the 1 drops the literal's terminator.
  const std::string bytes(raw, sizeof raw - 1);
  platform::FakeFileSystem files;
  ASSERT_EQ(files.PutFile("C:\\IN.TXT", bytes), DosError::None);
  auto in = files.Open("C:\\IN.TXT", OpenMode::Read);
  ASSERT_TRUE(in.ok());
  ASSERT_EQ(buffer_.Load(**in), TEditResult::ok);
  EXPECT_EQ(buffer_.Text(), bytes);
  EXPECT_FALSE(buffer_.Modified());

  PlaceGapAt(buffer_, 10);  // the text is written in two parts around the gap
  auto out = files.Open("C:\\OUT.TXT", OpenMode::Create);
  ASSERT_TRUE(out.ok());
  ASSERT_EQ(buffer_.Save(**out), TEditResult::ok);
  // Destroys the open file before its contents are compared.
  out->reset();
  EXPECT_EQ(files.Contents("C:\\OUT.TXT"), bytes);
}

TEST_F(EditBufferTest, SaveOnAFullDiskIsAWriteError) {
  platform::FakeFileSystem files;
  // The text is 20 bytes long, so the limit is met during the save and not while the file is
  // created.
  files.SetDiskSpaceLimit(4);
  ASSERT_EQ(buffer_.Load("more than four bytes"), TEditResult::ok);
  auto out = files.Open("C:\\OUT.TXT", OpenMode::Create);
  ASSERT_TRUE(out.ok());
  EXPECT_EQ(buffer_.Save(**out), TEditResult::writeError);
}

// A file whose reads fail, for the read error of a load.
class FailingFile : public platform::File {
 public:
  platform::Result<size_t> Read(std::span<uint8_t>) override { return DosError::ReadFault; }
  platform::Result<size_t> Write(std::span<const uint8_t>) override { return DosError::WriteFault; }
  DosError Seek(uint64_t) override { return DosError::None; }
  // Reports ten bytes, so a load that asks for the size first still goes on to a read and meets
  // the failure there.
  platform::Result<uint64_t> Size() override { return uint64_t{10}; }
  DosError Flush() override { return DosError::None; }
};

TEST_F(EditBufferTest, ReadErrorKeepsTheTextAndGivesBackTheMemory) {
  ASSERT_EQ(buffer_.Load("kept"), TEditResult::ok);
  // Measured after the good load, so equality at the end shows that the failed one gave back
  // whatever it had taken.
  const size_t used = pool_.UsedBytes();
  FailingFile file;
  EXPECT_EQ(buffer_.Load(file), TEditResult::readError);
  EXPECT_EQ(buffer_.Text(), "kept");
  EXPECT_EQ(pool_.UsedBytes(), used);
}

TEST(EditBufferPoolTest, LoadAndInsertBeyondThePoolChangeNothing) {
  TEditBufferPool pool(10000);
  TEditBuffer other(pool);
  ASSERT_EQ(other.Load(std::string(5000, 'o')), TEditResult::ok);  // takes its share
  TEditBuffer buffer(pool);
  ASSERT_EQ(buffer.Load("small\r\ntext"), TEditResult::ok);
  buffer.SetCursor(5);
  const size_t used = pool.UsedBytes();
  // Checks the setup: the requests below ask for 3000 bytes, and must not find that much free in
  // the pool.
  ASSERT_LE(pool.AvailableBytes(), 2000u);

  EXPECT_EQ(buffer.Load(std::string(3000, 'x')), TEditResult::outOfMemory);
  EXPECT_EQ(buffer.Insert(5, std::string(3000, 'x')), TEditResult::outOfMemory);
  // Replace has to find out that the new text does not fit before it removes the old; otherwise
  // "small" would be missing from the text checked below.
  EXPECT_EQ(buffer.Replace(0, 5, std::string(3000, 'x')), TEditResult::outOfMemory);
  platform::FakeFileSystem files;
  ASSERT_EQ(files.PutFile("C:\\BIG.TXT", std::string(3000, 'x')), DosError::None);
  auto big = files.Open("C:\\BIG.TXT", OpenMode::Read);
  ASSERT_TRUE(big.ok());
  EXPECT_EQ(buffer.Load(**big), TEditResult::outOfMemory);

  EXPECT_EQ(buffer.Text(), "small\r\ntext");
  EXPECT_EQ(buffer.Cursor(), 5u);
  EXPECT_EQ(buffer.LineCount(), 2u);
  EXPECT_FALSE(buffer.Modified());
  // A refused edit must not leave an undo step behind either.
  EXPECT_FALSE(buffer.CanUndo());
  EXPECT_EQ(pool.UsedBytes(), used);
}

// All 100 bytes go to the text, so even one more character is refused. Deleting ten opens a gap of
// ten, which the last insert fills exactly.
TEST(EditBufferPoolTest, TextThatJustFitsLoadsWithoutAGapAndMemoryComesBack) {
  TEditBufferPool pool(100);
  {
    TEditBuffer buffer(pool);
    ASSERT_EQ(buffer.Load(std::string(100, 'x')), TEditResult::ok);
    EXPECT_EQ(pool.AvailableBytes(), 0u);
    EXPECT_EQ(buffer.Insert(50, "y"), TEditResult::outOfMemory);
    EXPECT_EQ(buffer.Length(), 100u);
    buffer.Delete(0, 10);  // no room to keep the deleted text: the delete still happens
    EXPECT_EQ(buffer.Length(), 90u);
    EXPECT_FALSE(buffer.CanUndo());
    EXPECT_EQ(buffer.Insert(0, "0123456789"), TEditResult::ok);
    EXPECT_EQ(buffer.Text(), "0123456789" + std::string(90, 'x'));
  }
  // The inner block has destroyed the buffer by now, so nothing may still be charged to the pool.
  EXPECT_EQ(pool.UsedBytes(), 0u);
}

TEST_F(EditBufferTest, CrLfLineEndsAndALastLineWithoutOne) {
  ASSERT_EQ(buffer_.Load("ab\r\ncd\r\nlast"), TEditResult::ok);
  EXPECT_EQ(buffer_.LineCount(), 3u);
  EXPECT_EQ(buffer_.LineEnd(0), 2u);
  EXPECT_EQ(buffer_.NextLineStart(1), 4u);
  EXPECT_EQ(buffer_.LineStart(6), 4u);
  EXPECT_EQ(buffer_.LineEnd(9), 12u);
  EXPECT_EQ(buffer_.NextLineStart(9), 12u);
  EXPECT_EQ(buffer_.PrevLineStart(9), 4u);
  EXPECT_EQ(buffer_.PrevLineStart(1), 0u);
  // The two bytes of a line end are one step for the cursor in either direction.
  EXPECT_EQ(buffer_.NextChar(2), 4u);
  EXPECT_EQ(buffer_.PrevChar(4), 2u);
  EXPECT_EQ(buffer_.PositionOf(1, 99), 6u);
  EXPECT_EQ(buffer_.PositionOf(2, 99), 12u);
  EXPECT_EQ(buffer_.PositionOf(99, 1), 9u);
  EXPECT_EQ(buffer_.LineColumnOf(10), (TLineColumn{2, 2}));

  ASSERT_EQ(buffer_.Load("ab\r\n"), TEditResult::ok);
  EXPECT_EQ(buffer_.LineCount(), 2u);  // the empty line after the last line end
  EXPECT_EQ(buffer_.PositionOf(1, 0), 4u);
  EXPECT_EQ(buffer_.LineOf(4), 1u);

  ASSERT_EQ(buffer_.Load(""), TEditResult::ok);
  EXPECT_EQ(buffer_.LineCount(), 1u);
  EXPECT_EQ(buffer_.LineEnd(0), 0u);
  EXPECT_EQ(buffer_.NextChar(0), 0u);
}

// The line queries of a plain string, the model the buffer is checked against.
struct NaiveLines {
  // A reference, so the string must outlive this object and its later edits are seen through it.
  const std::string& text;
  size_t LineStart(size_t pos) const {
    // The search starts before `pos` because a '\n' at `pos` still belongs to the line it ends: in
    // "a\nb", position 1 gives 0 and position 2 gives 2. Position 0 is handled apart, since 0 - 1
    // would wrap round and search the whole text.
    const size_t hit = pos == 0 ? std::string::npos : text.rfind('\n', pos - 1);
    return hit == std::string::npos ? 0 : hit + 1;
  }
  size_t LineEnd(size_t pos) const {
    const size_t hit = text.find('\n', pos);
    if (hit == std::string::npos) return text.size();
    // Only a '\r' directly before the '\n' is part of the line end; a lone one is ordinary text.
    // From between the two, the result lies before `pos`: in "ab\r\n", position 3 gives 2.
    return hit > 0 && text[hit - 1] == '\r' ? hit - 1 : hit;
  }
  size_t LineOf(size_t pos) const {
    return static_cast<size_t>(std::count(text.begin(), text.begin() + pos, '\n'));
  }
  size_t PositionOf(size_t line, size_t column) const {
    size_t start = 0;
    for (size_t l = 0; l < line; ++l) {
      const size_t hit = text.find('\n', start);
      // With no further line end, `start` stays on the last line, which is how lines past the end
      // are answered.
      if (hit == std::string::npos) break;
      start = hit + 1;
    }
    return std::min(start + column, LineEnd(start));
  }
};

TEST_F(EditBufferTest, LineQueriesFollowRandomEdits) {
  // A fixed seed repeats the same edits on each run with the same library, so a reported step can
  // be reached again.
  std::mt19937 random(20240611);
  // The limit is included: pick(1) is a coin toss, and pick(4) == 0 comes up one time in five.
  auto pick = [&random](size_t limit) {
    return std::uniform_int_distribution<size_t>(0, limit)(random);
  };
  // Long enough for the chunked scans, with lines of every length, some of them empty.
  std::string model;
  while (model.size() < 30000) {
    model += std::string(pick(pick(1) == 0 ? 5 : 200), 'a' + static_cast<char>(pick(25)));
    model += pick(4) == 0 ? "\n" : "\r\n";
  }
  ASSERT_EQ(buffer_.Load(model), TEditResult::ok);
  const char* pieces[] = {"x", "\r\n", "\n", "word\r\nmore\r\n", "\n\n\n"};
  for (int step = 0; step < 600; ++step) {
    if (pick(1) == 0) {
      const size_t pos = pick(model.size());
      // About one insert in eleven adds 2000 lines at once, a jump in the line count that the
      // short pieces never cause.
      const std::string piece = pick(10) == 0 ? std::string(2000, '\n') : pieces[pick(4)];
      ASSERT_EQ(buffer_.Insert(pos, piece), TEditResult::ok);
      model.insert(pos, piece);
    } else {
      const size_t start = pick(model.size());
      // Cut to the text's length so that buffer and model remove the same bytes. About one delete
      // in 21 may take up to 8000 bytes, the others at most 30.
      const size_t end = std::min(model.size(), start + pick(pick(20) == 0 ? 8000 : 30));
      buffer_.Delete(start, end);
      model.erase(start, end - start);
    }
    const NaiveLines naive{model};
    ASSERT_EQ(buffer_.LineCount(), naive.LineOf(model.size()) + 1) << "step " << step;
    for (int query = 0; query < 3; ++query) {
      const size_t pos = pick(model.size());
      ASSERT_EQ(buffer_.LineOf(pos), naive.LineOf(pos)) << "step " << step << " pos " << pos;
      ASSERT_EQ(buffer_.LineStart(pos), naive.LineStart(pos)) << "step " << step;
      ASSERT_EQ(buffer_.LineEnd(pos), naive.LineEnd(pos)) << "step " << step;
      // Reaches up to two lines past the last one, so the clamping is compared as well.
      const size_t line = pick(buffer_.LineCount() + 1);
      const size_t column = pick(60);
      ASSERT_EQ(buffer_.PositionOf(line, column), naive.PositionOf(line, column))
          << "step " << step << " line " << line;
      // Gives a line from three before to three after. Near the top the subtraction can wrap to a
      // huge number, which both sides must then treat as the last line.
      const size_t near = buffer_.LineOf(pos) + pick(6) - 3;  // a page move near the last place
      ASSERT_EQ(buffer_.PositionOf(near, 0), naive.PositionOf(near, 0)) << "step " << step;
    }
  }
  EXPECT_EQ(buffer_.Text(), model);
}

struct WordCase {
  const char* text;
  size_t pos;
  size_t next;
  size_t prev;
};

TEST_F(EditBufferTest, WordBoundaries) {
  // `next` and `prev` are the answers from `pos`. Words take in letters, digits, underscores and
  // the high bytes used here as letters; punctuation, blanks and line ends are skipped, and
  // without a further word the answer is the text's end or start. One literal is split in two
  // because "cd" would otherwise be read as more digits of the hex escape.
  const WordCase cases[] = {
      {"one two", 0, 4, 0},
      {"one two", 1, 4, 0},
      {"one two", 4, 7, 0},
      {"one two", 5, 7, 4},
      {"one two", 7, 7, 4},
      {"a_b1, c", 0, 6, 0},
      {"x := y;", 2, 5, 0},
      {"(a)", 2, 3, 1},
      {"  lead", 0, 2, 0},
      {"\x82t\x82 x", 0, 4, 0},
      {"ab \x8E"
       "cd",
       5, 6, 3},
      {"line\r\nnext", 2, 6, 0},
      {"line\r\nnext", 6, 10, 0},
      {"\xB3\xB3 box \xB3", 0, 3, 0},
  };
  for (const WordCase& c : cases) {
    ASSERT_EQ(buffer_.Load(c.text), TEditResult::ok);
    // With the gap in the middle, scans in both directions have to cross it.
    PlaceGapAt(buffer_, buffer_.Length() / 2);
    EXPECT_EQ(buffer_.NextWord(c.pos), c.next) << c.text << " at " << c.pos;
    EXPECT_EQ(buffer_.PrevWord(c.pos), c.prev) << c.text << " at " << c.pos;
  }
}

TEST_F(EditBufferTest, MarksMoveWithTheText) {
  ASSERT_EQ(buffer_.Load("0123456789abcdef"), TEditResult::ok);
  // Given backwards on purpose: the selection must come out as 5 to 9.
  buffer_.SetSelection(9, 5);
  buffer_.SetCursor(9);
  EXPECT_EQ(buffer_.SelStart(), 5u);

  ASSERT_EQ(buffer_.Insert(2, "xx"), TEditResult::ok);  // before everything
  EXPECT_EQ(buffer_.SelStart(), 7u);
  EXPECT_EQ(buffer_.SelEnd(), 11u);
  EXPECT_EQ(buffer_.Cursor(), 11u);

  // An insert exactly at a mark pushes it along, so the cursor and the selection's end both go
  // from 11 to 12.
  ASSERT_EQ(buffer_.Insert(11, "t"), TEditResult::ok);  // typed at the cursor
  EXPECT_EQ(buffer_.SelEnd(), 12u);
  EXPECT_EQ(buffer_.Cursor(), 12u);

  ASSERT_EQ(buffer_.Insert(13, "after"), TEditResult::ok);  // after the cursor
  EXPECT_EQ(buffer_.Cursor(), 12u);

  // The start at 7 lies inside the deleted range and falls back to 5; the end and the cursor at 12
  // lie behind it and move back by four to 8.
  buffer_.Delete(5, 9);  // across the selection start
  EXPECT_EQ(buffer_.SelStart(), 5u);
  EXPECT_EQ(buffer_.SelEnd(), 8u);
  EXPECT_EQ(buffer_.Cursor(), 8u);

  buffer_.SetCursor(999);
  EXPECT_EQ(buffer_.Cursor(), buffer_.Length());
}

TEST_F(EditBufferTest, UndoOfARunOfTyping) {
  ASSERT_EQ(buffer_.Load("start\r\nend"), TEditResult::ok);
  buffer_.SetCursor(5);
  buffer_.SetSelection(1, 3);
  // Each insert begins where the last one ended, which lets five single characters, the backspace
  // and the line end join into one undo step.
  for (char ch : std::string("typed")) {
    ASSERT_EQ(buffer_.Insert(buffer_.Cursor(), std::string(1, ch)), TEditResult::ok);
  }
  buffer_.Delete(buffer_.Cursor() - 1, buffer_.Cursor());  // a backspace over own typing
  ASSERT_EQ(buffer_.Insert(buffer_.Cursor(), "\r\n"), TEditResult::ok);
  ASSERT_EQ(buffer_.Text(), "starttype\r\n\r\nend");
  buffer_.SetCursor(0);  // moving away keeps the change to undo
  ASSERT_TRUE(buffer_.CanUndo());

  ASSERT_EQ(buffer_.Undo(), TEditResult::ok);
  EXPECT_EQ(buffer_.Text(), "start\r\nend");
  EXPECT_EQ(buffer_.LineCount(), 2u);
  EXPECT_EQ(buffer_.Cursor(), 5u);
  EXPECT_EQ(buffer_.SelStart(), 1u);
  EXPECT_EQ(buffer_.SelEnd(), 3u);
  EXPECT_FALSE(buffer_.CanUndo());
  // Only the buffer's own storage is still charged, so the spent undo step holds no memory.
  EXPECT_EQ(pool_.UsedBytes(), buffer_.Capacity());
}

TEST_F(EditBufferTest, UndoOfDeletionsBackAndForward) {
  ASSERT_EQ(buffer_.Load("abcdef\r\nghi"), TEditResult::ok);
  buffer_.SetCursor(4);
  ASSERT_EQ(buffer_.Insert(4, "XY"), TEditResult::ok);  // typing, then backspacing past it
  // The first two backspaces take "YX", text the run itself added, and the next two take "dc" from
  // the original. Undo must bring back only the original bytes, with the cursor at 4 again.
  for (int i = 0; i < 4; ++i) {
    buffer_.Delete(buffer_.Cursor() - 1, buffer_.Cursor());
  }
  for (int i = 0; i < 4; ++i) {  // then deleting forward over the line end
    buffer_.Delete(buffer_.Cursor(), buffer_.Cursor() + 1);
  }
  ASSERT_EQ(buffer_.Text(), "abghi");
  ASSERT_EQ(buffer_.Undo(), TEditResult::ok);
  EXPECT_EQ(buffer_.Text(), "abcdef\r\nghi");
  EXPECT_EQ(buffer_.Cursor(), 4u);
  EXPECT_EQ(buffer_.LineCount(), 2u);
}

TEST_F(EditBufferTest, AnEndedRunCanBeUndoneButIsNotContinued) {
  ASSERT_EQ(buffer_.Load("ab"), TEditResult::ok);
  ASSERT_EQ(buffer_.Insert(2, "cd"), TEditResult::ok);
  // Without this the "e" typed at the run's end would join it, and the undo would take away "cd"
  // too.
  buffer_.EndUndoRun();
  EXPECT_TRUE(buffer_.CanUndo());
  ASSERT_EQ(buffer_.Insert(4, "e"), TEditResult::ok);  // where the run ended
  ASSERT_EQ(buffer_.Undo(), TEditResult::ok);
  EXPECT_EQ(buffer_.Text(), "abcd");

  buffer_.SetCursor(4);
  ASSERT_EQ(buffer_.Insert(4, "XY"), TEditResult::ok);
  buffer_.EndUndoRun();
  // Had the run gone on, this would merely shorten it and the undo would remove "X" as well. As a
  // change of its own, its undo brings "Y" back.
  buffer_.Delete(5, 6);  // a backspace over the run's own text
  ASSERT_EQ(buffer_.Undo(), TEditResult::ok);
  EXPECT_EQ(buffer_.Text(), "abcdXY");
}

TEST_F(EditBufferTest, UndoCoversOnlyTheLastChange) {
  ASSERT_EQ(buffer_.Load("one two three"), TEditResult::ok);
  buffer_.Delete(0, 4);
  buffer_.SetCursor(4);
  // Starts a new undo step, so the earlier delete of "one " can no longer be undone.
  ASSERT_EQ(buffer_.Replace(4, 9, "3"), TEditResult::ok);  // a replace is one change
  ASSERT_EQ(buffer_.Text(), "two 3");
  ASSERT_EQ(buffer_.Undo(), TEditResult::ok);
  EXPECT_EQ(buffer_.Text(), "two three");
  EXPECT_FALSE(buffer_.CanUndo());
  // Undo with nothing to undo reports ok and leaves the text alone.
  EXPECT_EQ(buffer_.Undo(), TEditResult::ok);
  EXPECT_EQ(buffer_.Text(), "two three");
}

TEST_F(EditBufferTest, WithoutUndoNothingIsKept) {
  buffer_.SetUndoEnabled(false);
  ASSERT_EQ(buffer_.Load("clipboard text"), TEditResult::ok);
  buffer_.Delete(0, 10);
  ASSERT_EQ(buffer_.Insert(0, "new "), TEditResult::ok);
  EXPECT_FALSE(buffer_.CanUndo());
  // The deleted text was not put aside, so the pool holds the buffer's storage and nothing more.
  EXPECT_EQ(pool_.UsedBytes(), buffer_.Capacity());
}

}  // namespace
}  // namespace tv
