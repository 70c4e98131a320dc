/*
 * Checks the set that holds commands by number, and the program-wide enabled state that is kept in
 * such a set. The first test works on a set alone, while the fixture tests go through the static
 * TView calls and depend on the running program the fixture provides. Disabling or enabling a
 * command takes effect at once, but views in the program hear of it only when Idle runs.
 */
#include "tv/views/command_set.h"

#include <gtest/gtest.h>

#include "tv/testing/test_program.h"

namespace tv {
namespace {

TEST(CommandSetTest, OnlyCommandsUpTo255CanBeHeld) {
  // 256 and 1000 are dropped without an error, so the set really holds only cmOK and 255.
  TCommandSet set{cmOK, 255, 256, 1000};
  EXPECT_TRUE(set.Has(cmOK));
  EXPECT_TRUE(set.Has(255));
  EXPECT_FALSE(set.Has(256));
  EXPECT_FALSE(set.Has(cmCancel));
  set -= cmOK;
  EXPECT_FALSE(set.Has(cmOK));
  EXPECT_EQ(set & TCommandSet({255, 7}), TCommandSet({255}));
}

// A view that counts cmCommandSetChanged broadcasts.
class Listener : public TView {
 public:
  Listener() : TView(TRect(0, 0, 1, 1)) { eventMask |= evBroadcast; }
  void HandleEvent(TEvent& event) override {
    if (event.what == evBroadcast && event.message.command == cmCommandSetChanged) ++heard;
    // The event is counted before the base class sees it, so nothing done to it there can affect
    // the count.
    TView::HandleEvent(event);
  }
  int heard = 0;
};

class CommandSetProgramTest : public testing::ProgramTest {};

TEST_F(CommandSetProgramTest, StartsWithTheWindowCommandsDisabled) {
  for (uint16_t command : {cmZoom, cmClose, cmResize, cmNext, cmPrev}) {
    EXPECT_FALSE(TView::CommandEnabled(command)) << command;
  }
  EXPECT_TRUE(TView::CommandEnabled(cmQuit));
  EXPECT_TRUE(TView::CommandEnabled(cmSave));
}

TEST_F(CommandSetProgramTest, AChangeIsBroadcastOnceAtTheNextIdle) {
  auto* listener = new Listener;
  app->Insert(listener);

  TView::DisableCommands({cmSave, cmSaveAs, 500});
  EXPECT_FALSE(TView::CommandEnabled(cmSave));
  EXPECT_TRUE(TView::CommandEnabled(500));  // above 255: always enabled
  EXPECT_EQ(listener->heard, 0);
  app->Idle();
  EXPECT_EQ(listener->heard, 1);
  app->Idle();
  EXPECT_EQ(listener->heard, 1);

  // Disabling what is already disabled is no change.
  TView::DisableCommand(cmSave);
  app->Idle();
  EXPECT_EQ(listener->heard, 1);

  TView::EnableCommand(cmSave);
  app->Idle();
  EXPECT_EQ(listener->heard, 2);
  EXPECT_TRUE(TView::CommandEnabled(cmSave));
}

TEST_F(CommandSetProgramTest, ANewProgramStartsFromTheInitialSet) {
  TView::DisableCommand(cmSave);
  // The new program does not inherit the change above: cmSave is enabled again.
  MakeApp();
  EXPECT_TRUE(TView::CommandEnabled(cmSave));
  EXPECT_FALSE(TView::CommandEnabled(cmClose));
}

TEST_F(CommandSetProgramTest, SelectingAWindowEnablesTheWindowCommands) {
  TWindow* window = AddWindow(TRect(0, 0, 20, 8));
  for (uint16_t command : {cmZoom, cmClose, cmResize, cmNext, cmPrev}) {
    EXPECT_TRUE(TView::CommandEnabled(command)) << command;
  }
  // With its only window gone, the desktop has nothing left for these commands to act on.
  Destroy(window);
  for (uint16_t command : {cmZoom, cmClose, cmResize, cmNext, cmPrev}) {
    EXPECT_FALSE(TView::CommandEnabled(command)) << command;
  }
}

}  // namespace
}  // namespace tv
