// The window frame as it appears on the screen, cell by cell.
#include "tv/views/frame.h"

#include <gtest/gtest.h>

#include "tv/dialogs/dialog.h"
#include "tv/testing/test_program.h"

namespace tv {
namespace {

class FrameTest : public testing::ProgramTest {
 protected:
  // Characters of a screen row as code page 437 bytes.
  std::string Row(int y, int from, int count) {
    return terminal->RawText(y).substr(static_cast<size_t>(from), static_cast<size_t>(count));
  }
};

TEST_F(FrameTest, AnActiveWindowHasADoubleFrameTitleNumberAndIcons) {
  AddWindow(TRect(0, 0, 30, 10), "Title", 3);
  app->Repaint();
  // "╔═[■]═══════ Title ═════3═[↑]═╗"
  EXPECT_EQ(Row(0, 0, 30),
            "\xC9\xCD[\xFE]\xCD\xCD\xCD\xCD\xCD\xCD Title \xCD\xCD\xCD\xCD\xCD"
            "3\xCD[\x18]\xCD\xBB");
  EXPECT_EQ(terminal->Attr(0, 0), 0x1F);   // active frame
  EXPECT_EQ(terminal->Attr(2, 0), 0x1F);   // bracket in the frame colour
  EXPECT_EQ(terminal->Attr(3, 0), 0x1A);   // icon colour
  EXPECT_EQ(terminal->Attr(12, 0), 0x1F);  // active title
  EXPECT_EQ(terminal->Attr(26, 0), 0x1A);
  EXPECT_EQ(terminal->Char(0, 5), 0xBA);
  EXPECT_EQ(terminal->Char(29, 5), 0xBA);
  EXPECT_EQ(Row(9, 0, 3), "\xC8\xCD\xCD");
  // The resize corner, all in the icon colour.
  EXPECT_EQ(Row(9, 28, 2), "\xC4\xD9");
  EXPECT_EQ(terminal->Attr(28, 9), 0x1A);
  EXPECT_EQ(terminal->Attr(29, 9), 0x1A);
}

TEST_F(FrameTest, APassiveWindowHasASingleFrameWithoutIcons) {
  AddWindow(TRect(0, 0, 30, 10), "Back", 1);
  AddWindow(TRect(40, 0, 60, 10), "Front", 2);
  app->Repaint();
  EXPECT_EQ(Row(0, 0, 30),
            "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4 Back \xC4\xC4\xC4\xC4\xC4"
            "1\xC4\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(terminal->Attr(0, 0), 0x17);
  EXPECT_EQ(terminal->Attr(13, 0), 0x17);  // passive title
  EXPECT_EQ(Row(9, 0, 1), "\xC0");
  EXPECT_EQ(Row(9, 28, 2), "\xC4\xD9");
  EXPECT_EQ(terminal->Attr(28, 9), 0x17);  // no resize corner colour when passive
}

TEST_F(FrameTest, TheZoomIconTurnsIntoTheUnzoomIconWhenZoomed) {
  TWindow* window = AddWindow(TRect(0, 0, 30, 10), "Z", 0);
  window->Zoom();
  app->Repaint();
  EXPECT_EQ(Row(0, 75, 3), "[\x12]");
}

TEST_F(FrameTest, WindowsWithoutIconsOrNumberShowOnlyTheTitle) {
  TWindow* window = AddWindow(TRect(0, 0, 20, 6), "Plain", 0);
  window->flags = 0;
  window->DrawView();
  app->Repaint();
  EXPECT_EQ(Row(0, 0, 20), "\xC9\xCD\xCD\xCD\xCD\xCD Plain \xCD\xCD\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(Row(5, 18, 2), "\xCD\xBC");
}

TEST_F(FrameTest, ALongTitleIsCutAndTheIconsStayWhole) {
  AddWindow(TRect(0, 0, 20, 6), "A very long window title", 0);
  app->Repaint();
  // 20 - 10 characters of the title, centred; the icons are drawn over its blanks.
  EXPECT_EQ(Row(0, 2, 16), "[\xFE]A very lon[\x18]");
}

TEST_F(FrameTest, ADialogIsGrayWithACloseIconAndNoResizeCorner) {
  auto* dialog = new TDialog(TRect(10, 5, 40, 12), "Ask");
  TProgram::deskTop->Insert(dialog);
  app->Repaint();
  EXPECT_EQ(Row(5, 10, 5), "\xC9\xCD[\xFE]");
  EXPECT_EQ(terminal->Attr(10, 5), 0x7F);
  EXPECT_EQ(terminal->Attr(13, 5), 0x7A);
  EXPECT_EQ(Row(5, 22, 5), " Ask ");
  EXPECT_EQ(Row(11, 38, 2), "\xCD\xBC");
  // The interior is blank in the dialog's colour.
  EXPECT_EQ(terminal->Char(20, 8), ' ');
  EXPECT_EQ(terminal->Attr(20, 8) & 0xF0, 0x70);
}

TEST_F(FrameTest, WhileDraggingTheFrameIsSingleInTheIconColour) {
  TWindow* window = AddWindow(TRect(0, 0, 20, 6), "D", 0);
  window->SetState(sfDragging, true);
  app->Repaint();
  EXPECT_EQ(terminal->Char(0, 0), 0xDA);
  EXPECT_EQ(terminal->Attr(0, 0), 0x1A);
}

TEST_F(FrameTest, TinyWindowsDoNotBreakTheFrame) {
  TWindow* window = AddWindow(TRect(0, 0, 20, 6), "Tiny", 5);
  window->SetBounds(TRect(0, 0, 3, 2));  // below the size limits, set directly
  window->frame->SetBounds(TRect(0, 0, 3, 2));
  app->Repaint();
  EXPECT_EQ(Row(0, 0, 3), "\xC9\xCD\xBB");
  EXPECT_EQ(Row(1, 0, 3), "\xC8\xC4\xD9");  // the resize corner
}

}  // namespace
}  // namespace tv
