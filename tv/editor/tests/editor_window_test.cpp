// The editor window: its parts and their places, its title, the clipboard's window that
// closing only hides, and the bars and indicator shown only while it is active.
#include <gtest/gtest.h>

#include "tv/objects/editor_types.h"
#include "tv/objects/stream_registry.h"
#include "tv/testing/editor_test_fixture.h"

namespace tv::testing {
namespace {

// The editor lies one cell inside the frame on every side, and the bars and indicator lie on the
// frame itself. On the bottom row the indicator ends at column 16 and the horizontal bar starts at
// 18, so they don't overlap.
TEST_F(EditorTest, TheWindowHoldsTheEditorInsideItsFrameWithBarsAndIndicator) {
  TEditWindow* window = OpenWindow();
  EXPECT_EQ(window->GetBounds(), TRect(0, 0, 80, 25));
  EXPECT_EQ(window->editor->GetBounds(), TRect(1, 1, 79, 24));
  EXPECT_EQ(window->editor->hScrollBar->GetBounds(), TRect(18, 24, 78, 25));
  EXPECT_EQ(window->editor->vScrollBar->GetBounds(), TRect(79, 1, 80, 24));
  EXPECT_EQ(window->editor->indicator->GetBounds(), TRect(2, 24, 16, 25));
  EXPECT_NE(window->options & ofTileable, 0);
  EXPECT_EQ(window->number, wnNoNumber);
  // Growing the window grows the editor with it.
  window->Locate(TRect(0, 0, 60, 20));
  // A frame of one cell on each side leaves 58 by 18 of 60 by 20. The indicator keeps its columns
  // and follows the bottom edge to row 19.
  EXPECT_EQ(window->editor->size, (TPoint{58, 18}));
  EXPECT_EQ(window->editor->indicator->GetBounds(), TRect(2, 19, 16, 20));
}

TEST_F(EditorTest, BarsAndIndicatorShowOnlyWhileTheWindowIsActive) {
  TEditWindow* first = OpenWindow();
  TEditor* editor = first->editor;
  EXPECT_TRUE(editor->indicator->GetState(sfVisible));
  EXPECT_TRUE(editor->vScrollBar->GetState(sfVisible));
  // Opening a second window makes it the active one, which is what hides the first one's parts.
  OpenWindow();
  EXPECT_FALSE(editor->indicator->GetState(sfVisible));
  EXPECT_FALSE(editor->hScrollBar->GetState(sfVisible));
  first->Select();
  EXPECT_TRUE(editor->indicator->GetState(sfVisible));
}

TEST_F(EditorTest, TheClipboardWindowIsTitledAndClosingItOnlyHidesIt) {
  TEditWindow* window = MakeClipboard();
  EXPECT_EQ(window->GetTitle(80), "Clipboard");
  ASSERT_TRUE(Clipboard->SetText("kept"));
  // Marked as changed on purpose: another window with changed text asks about saving when closed,
  // so the empty request list means the clipboard is exempt, and not that there was nothing to
  // save.
  Clipboard->buffer().SetModified(true);
  window->Show();
  window->Select();
  Command(cmClose);
  EXPECT_TRUE(TProgram::deskTop->Contains(window));
  EXPECT_FALSE(window->GetState(sfVisible));
  EXPECT_TRUE(dialog.requests.empty());
  // The global must still point to the living editor, since cut and paste go on using it while its
  // window is hidden.
  EXPECT_EQ(Clipboard, window->editor);
  EXPECT_EQ(Clipboard->buffer().Text(), "kept");
  // Nor does quitting ask about the clipboard's text.
  EXPECT_TRUE(TProgram::application->Valid(cmQuit));
  EXPECT_TRUE(dialog.requests.empty());
}

TEST_F(EditorTest, AnEditorWithoutABufferPoolIsNotValid) {
  // Must come before the window opens, as the editor takes its buffer from this pool.
  EditorBufferPool.reset();
  TEditWindow* window = OpenWindow();
  EXPECT_FALSE(window->Valid(cmValid));
  // Keys and commands pass it by.
  Type("x");
  Command(cmFind);
  EXPECT_TRUE(dialog.requests.empty());
}

// Registering a second time must succeed too, so that callers need not know whether it was done
// before. The numbers identify the types in stored streams: changing one would make streams
// written earlier unreadable.
TEST(EditorTypes, KeepTheirStreamNumbers) {
  ASSERT_TRUE(RegisterEditorTypes());
  EXPECT_TRUE(RegisterEditorTypes());
  for (auto [number, name] : {std::pair{70, "TEditor"}, std::pair{72, "TFileEditor"},
                              std::pair{73, "TIndicator"}, std::pair{74, "TEditWindow"}}) {
    const StreamType* type = TStreamRegistry::Global().FindByNumber(static_cast<uint16_t>(number));
    ASSERT_NE(type, nullptr) << number;
    EXPECT_EQ(type->name, name);
  }
}

}  // namespace
}  // namespace tv::testing
