// The editor's repaint after an edit: typing within a line marks only the cursor's row, and
// every other edit, scroll or selection the whole view; either way the screen shows what a
// full repaint shows.
#include <gtest/gtest.h>

#include <string>

#include "tv/testing/editor_test_fixture.h"

namespace tv::testing {
namespace {

std::string Lines(int count, size_t width = 20) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    std::string line = "line " + std::to_string(i) + " ";
    line.resize(width, static_cast<char>('a' + i % 26));
    text += line + "\n";
  }
  return text;
}

struct EditCase {
  const char* name;
  std::string text;
  size_t cursor;
  // Keys pressed with Shift once the cursor is placed: a selection.
  std::vector<KeyCode> selectKeys;
  std::string typed;
};

class EditorRepaintTest : public EditorTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditorRepaintTest, ShowsWhatAFullRepaintShows) {
  const EditCase& edit = GetParam();
  // Modified once already, as while typing on: the first change of a text changes the
  // commands, and with them more than the editor.
  TFileEditor* editor = OpenText(edit.text);
  Type(".");
  editor->SetCurPtr(edit.cursor + 1, false);
  for (KeyCode key : edit.selectKeys) terminal->PushKey(key, kbLeftShift);
  Pump();
  app->Repaint();
  Type(edit.typed);
  ExpectSameAsFullRepaint();
}

const std::string kLong = std::string(76, 'w') + "\n" + Lines(5);

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorRepaintTest,
    ::testing::Values(
        // The cursor's row alone changes.
        EditCase{"TypedInALine", Lines(10), 3 * 21 + 4, {}, "xyz"},
        EditCase{"TabTypedInALine", Lines(10), 2 * 21 + 1, {}, "\t"},
        EditCase{"TypedOnTheLastRowShown", Lines(40), 22 * 21 + 2, {}, "q"},
        // The view scrolls sideways: all of it changes.
        EditCase{"TypedPastTheRightEdge", kLong, 76, {}, "abcdef"},
        // Text over a selection of two lines, and a new line: the rows below move.
        EditCase{"TypedOverASelection", Lines(10), 21 + 3, {kbDown}, "s"},
        EditCase{"NewLineTyped", Lines(10), 4 * 21 + 5, {}, "ab\r"}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tv::testing
