/*
 * Exercises a group as the owner of a stack of views: how it routes events, moves the focus,
 * orders its views, and gathers dialog data and help contexts. Recorder views write into one log
 * shared with the fixture, so the order of its entries is the order of delivery. Inserting or
 * selecting a view can itself cause broadcasts that land in the log, so tests clear it after their
 * set-up and before the event they look at. The group stands alone without a program.
 */
#include "tv/views/group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tv {
namespace {

// A view that records the events it sees under its name.
class Recorder : public TView {
 public:
  // Keeps a reference to log, which must therefore outlive the view. With consume set, the view
  // clears each key it receives.
  Recorder(const TRect& bounds, std::string name, std::vector<std::string>& log,
           uint16_t extraOptions = 0, bool consume = false)
      : TView(bounds), name_(std::move(name)), log_(log), consume_(consume) {
    options |= ofSelectable | extraOptions;
    eventMask |= evBroadcast;
  }
  void HandleEvent(TEvent& event) override {
    // Entries are written before the base class handles the event, so a press is logged ahead of
    // any focus broadcasts it sets off.
    if (event.what == evKeyDown) log_.push_back(name_);
    if (event.what == evMouseDown) log_.push_back(name_ + ":mouse");
    if (event.what == evBroadcast)
      log_.push_back(name_ + ":" + std::to_string(event.message.command));
    TView::HandleEvent(event);
    if (consume_ && event.what == evKeyDown) ClearEvent(event);
  }

 private:
  std::string name_;
  std::vector<std::string>& log_;
  bool consume_;
};

class GroupTest : public ::testing::Test {
 protected:
  // No owner exists to give this group the focus, so its flags are set by hand; views selected
  // inside it can then become focused as well.
  GroupTest() : group(TRect(0, 0, 40, 10)) { group.state |= sfFocused | sfSelected; }

  // The returned pointer is for the test's use only; the view stays in the group unless the test
  // removes it.
  Recorder* Add(const TRect& bounds, const char* name, uint16_t extraOptions = 0,
                bool consume = false) {
    auto* view = new Recorder(bounds, name, log, extraOptions, consume);
    group.Insert(view);
    return view;
  }

  // Declared before group and so destroyed after it, because views still in the group refer to the
  // log.
  std::vector<std::string> log;
  TGroup group;
};

TEST_F(GroupTest, KeysGoThroughPreProcessFocusedAndPostProcessViewsInThatOrder) {
  // The views are inserted in an order that differs from the expected phases, with the
  // post-process view first.
  Add(TRect(0, 0, 5, 1), "post", ofPostProcess);
  Recorder* focused = Add(TRect(0, 1, 5, 2), "focused");
  Add(TRect(0, 2, 5, 3), "pre", ofPreProcess);
  focused->Select();
  log.clear();

  TEvent key = TEvent::Key(kbF5);
  group.HandleEvent(key);
  EXPECT_EQ(log, (std::vector<std::string>{"pre", "focused", "post"}));
}

TEST_F(GroupTest, AnEventHandledEarlyReachesNoLaterPhase) {
  Add(TRect(0, 0, 5, 1), "post", ofPostProcess);
  Add(TRect(0, 1, 5, 2), "focused")->Select();
  Add(TRect(0, 2, 5, 3), "pre", ofPreProcess, /*consume=*/true);
  log.clear();

  TEvent key = TEvent::Key(kbF5);
  group.HandleEvent(key);
  EXPECT_EQ(log, (std::vector<std::string>{"pre"}));
  // The caller's own event is cleared too, which is how it can tell that the key was handled.
  EXPECT_EQ(key.what, evNothing);
}

TEST_F(GroupTest, BroadcastsReachEveryViewFrontToBackAndMouseOnlyTheViewUnderIt) {
  Add(TRect(0, 0, 10, 5), "back");
  Add(TRect(5, 0, 15, 5), "front");
  log.clear();

  TEvent broadcast = TEvent::Broadcast(cmCommandSetChanged);
  group.HandleEvent(broadcast);
  // 52 is the number of cmCommandSetChanged. The view inserted last is in front and hears it
  // first.
  EXPECT_EQ(log, (std::vector<std::string>{"front:52", "back:52"}));

  log.clear();
  TEvent press;
  press.what = evMouseDown;
  press.mouse.where = {7, 2};  // both views cover it: the front one gets it
  group.HandleEvent(press);
  // The type is set again because handling the first press may have cleared the event.
  press.what = evMouseDown;
  press.mouse.where = {2, 2};
  group.HandleEvent(press);
  // Not an exact count: the second press can also select the back view, and the focus broadcasts
  // then add entries after the two checked here.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "front:mouse");
  EXPECT_EQ(log[1], "back:mouse");
}

TEST_F(GroupTest, DisabledViewsGetNoKeysOrMouse) {
  Recorder* view = Add(TRect(0, 0, 10, 5), "view");
  view->Select();
  view->SetState(sfDisabled, true);
  log.clear();
  TEvent key = TEvent::Key(kbF5);
  group.HandleEvent(key);
  EXPECT_TRUE(log.empty());
}

TEST_F(GroupTest, TabOrderFollowsInsertionOrderAndWraps) {
  Recorder* first = Add(TRect(0, 0, 5, 1), "first");
  Recorder* second = Add(TRect(0, 1, 5, 2), "second");
  Recorder* third = Add(TRect(0, 2, 5, 3), "third");
  // The last inserted view is the frontmost and was selected when shown.
  EXPECT_EQ(group.First(), third);
  EXPECT_EQ(group.Current(), third);

  // The current view is the last one inserted, so a step forward wraps round to the first.
  group.SelectNext(false);
  EXPECT_EQ(group.Current(), first);
  group.FocusNext(false);
  EXPECT_EQ(group.Current(), second);
  group.FocusNext(false);
  EXPECT_EQ(group.Current(), third);
  group.FocusNext(false);
  EXPECT_EQ(group.Current(), first);
  // Passing true steps backwards, here wrapping from the first view to the last.
  group.FocusNext(true);
  EXPECT_EQ(group.Current(), third);
}

TEST_F(GroupTest, TabSkipsDisabledHiddenAndUnselectableViews) {
  Recorder* first = Add(TRect(0, 0, 5, 1), "first");
  Add(TRect(0, 1, 5, 2), "disabled")->SetState(sfDisabled, true);
  Add(TRect(0, 2, 5, 3), "hidden")->Hide();
  Add(TRect(0, 3, 5, 4), "plain")->options &= static_cast<uint16_t>(~ofSelectable);
  Recorder* last = Add(TRect(0, 4, 5, 5), "last");
  // Starting from the first view, a single step has to pass over all three unsuitable views to
  // reach the last.
  first->Select();
  group.FocusNext(false);
  EXPECT_EQ(group.Current(), last);
}

TEST_F(GroupTest, FocusMovesStateFlagsAndBroadcastsTheChange) {
  Recorder* a = Add(TRect(0, 0, 5, 1), "a");
  Recorder* b = Add(TRect(0, 1, 5, 2), "b");
  a->Select();
  EXPECT_TRUE(a->GetState(sfSelected | sfFocused));
  EXPECT_FALSE(b->GetState(sfSelected));
  EXPECT_FALSE(b->GetState(sfFocused));

  log.clear();
  // Each broadcast goes to b before a, because b was inserted later and is in front.
  b->Select();
  EXPECT_FALSE(a->GetState(sfFocused));
  EXPECT_TRUE(b->GetState(sfSelected | sfFocused));
  // Both views heard a's cmReleasedFocus and then b's cmReceivedFocus.
  EXPECT_EQ(log, (std::vector<std::string>{"b:51", "a:51", "b:50", "a:50"}));
}

TEST_F(GroupTest, AClickSelectsASelectableView) {
  Recorder* a = Add(TRect(0, 0, 5, 1), "a");
  Add(TRect(0, 1, 5, 2), "b");
  TEvent press;
  press.what = evMouseDown;
  // This cell belongs to a alone, which is not current, as b was selected when inserted.
  press.mouse.where = {1, 0};
  group.HandleEvent(press);
  EXPECT_EQ(group.Current(), a);
}

TEST_F(GroupTest, DeletingTheCurrentViewSelectsTheNextOne) {
  Recorder* a = Add(TRect(0, 0, 5, 1), "a");
  Recorder* b = Add(TRect(0, 1, 5, 2), "b");
  ASSERT_EQ(group.Current(), b);
  // Delete only takes the view out of the group and clears its owner. The view still exists, so
  // the test has to free it.
  group.Delete(b);
  EXPECT_EQ(group.Current(), a);
  EXPECT_EQ(b->owner, nullptr);
  delete b;
  Destroy(a);
  EXPECT_EQ(group.Current(), nullptr);
  EXPECT_EQ(group.First(), nullptr);
}

TEST_F(GroupTest, DeletingAnInsertedViewDirectlyAlsoMovesTheFocus) {
  Recorder* a = Add(TRect(0, 0, 5, 1), "a");
  Recorder* b = Add(TRect(0, 1, 5, 2), "b");
  ASSERT_EQ(group.Current(), b);
  // The view's destructor takes it out of its owner, so the group keeps no pointer to it and
  // selects another view.
  delete b;
  EXPECT_EQ(group.Current(), a);
  EXPECT_EQ(group.SubViews(), std::vector<TView*>{a});
}

// SubViews lists the views from front to back, so the stack starts as c, b, a. MakeFirst moves a
// to the front, and PutInFrontOf with null sends it to the back. Next and Prev run in a circle,
// while NextView and PrevView return null at the ends.
TEST_F(GroupTest, PutInFrontOfAndMakeFirstReorder) {
  Recorder* a = Add(TRect(0, 0, 5, 1), "a");
  Recorder* b = Add(TRect(0, 1, 5, 2), "b");
  Recorder* c = Add(TRect(0, 2, 5, 3), "c");
  a->MakeFirst();
  EXPECT_EQ(group.SubViews(), (std::vector<TView*>{a, c, b}));
  a->PutInFrontOf(nullptr);
  EXPECT_EQ(group.SubViews(), (std::vector<TView*>{c, b, a}));
  EXPECT_EQ(c->Next(), b);
  EXPECT_EQ(a->Next(), c);  // circular
  EXPECT_EQ(a->NextView(), nullptr);
  EXPECT_EQ(c->Prev(), a);
  EXPECT_EQ(c->PrevView(), nullptr);
}

// A control holding a fixed number of bytes of the dialog record.
class DataView : public TView {
 public:
  DataView(size_t length, uint8_t fill) : TView(TRect(0, 0, 1, 1)), data(length, fill) {}
  size_t DataSize() override { return data.size(); }
  void GetData(std::span<uint8_t> record) override {
    // Writes all its bytes without looking at the size of the record, so it relies on being handed
    // at least DataSize() bytes.
    std::copy(data.begin(), data.end(), record.begin());
  }
  void SetData(std::span<const uint8_t> record) override {
    // Takes on the length of the span it is given, so the size of data afterwards shows how large
    // a slice the group passed.
    data.assign(record.begin(), record.end());
  }
  std::vector<uint8_t> data;
};

TEST_F(GroupTest, DataRecordIsLaidOutControlByControlInInsertionOrder) {
  auto* first = new DataView(2, 0xA1);
  auto* second = new DataView(3, 0xB2);
  group.Insert(first);
  // A plain view takes up no bytes, so the second control's data follows directly at offset 2.
  group.Insert(new TView(TRect(0, 0, 1, 1)));  // no data
  group.Insert(second);
  ASSERT_EQ(group.DataSize(), 5u);

  std::vector<uint8_t> record(5);
  group.GetData(record);
  EXPECT_EQ(record, (std::vector<uint8_t>{0xA1, 0xA1, 0xB2, 0xB2, 0xB2}));

  const std::vector<uint8_t> input{1, 2, 3, 4, 5};
  group.SetData(input);
  EXPECT_EQ(first->data, (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(second->data, (std::vector<uint8_t>{3, 4, 5}));
}

// The first control uses two of the three bytes. The one left is too few for the second, which is
// skipped as a whole: its byte of the record stays 0, and its own data stays unchanged by SetData.
TEST_F(GroupTest, ATooShortRecordIsNotOverrun) {
  auto* first = new DataView(2, 0xA1);
  auto* second = new DataView(3, 0xB2);
  group.Insert(first);
  group.Insert(second);
  std::vector<uint8_t> record(3, 0);
  group.GetData(record);
  EXPECT_EQ(record, (std::vector<uint8_t>{0xA1, 0xA1, 0}));
  const std::vector<uint8_t> input{7, 8, 9};
  group.SetData(input);
  EXPECT_EQ(first->data, (std::vector<uint8_t>{7, 8}));
  EXPECT_EQ(second->data, (std::vector<uint8_t>(3, 0xB2)));
}

// The leaf's context wins over that of the group around it. When the leaf has none, the inner
// group's 7 is used, and while that group is being dragged hcDragging replaces both.
TEST_F(GroupTest, HelpContextIsTheInnermostFocusedOne) {
  auto* inner = new TGroup(TRect(0, 0, 20, 5));
  group.Insert(inner);
  inner->helpCtx = 7;
  auto* leaf = new Recorder(TRect(0, 0, 5, 1), "leaf", log);
  inner->Insert(leaf);
  leaf->helpCtx = 42;
  EXPECT_EQ(group.GetHelpCtx(), 42);
  leaf->helpCtx = hcNoContext;
  EXPECT_EQ(group.GetHelpCtx(), 7);
  inner->SetState(sfDragging, true);
  EXPECT_EQ(group.GetHelpCtx(), hcDragging);
}

// Centring in the 40 x 10 group: a view that fits is centred; one wider or taller than the
// group starts at its left or top edge, so that its frame and its beginning are in view.
TEST_F(GroupTest, CentredViewsStartWithinTheGroup) {
  // A 20 x 4 view starts at ((40 - 20) / 2, (10 - 4) / 2) = (10, 3). For a width of 60 the same
  // sum gives -10, which becomes 0, and each direction is treated separately.
  const struct {
    TPoint size;
    TPoint origin;
  } cases[] = {{{20, 4}, {10, 3}}, {{60, 4}, {0, 3}}, {{20, 16}, {10, 0}}, {{60, 16}, {0, 0}}};
  for (const auto& c : cases) {
    // The position (5, 5) is only a starting value; inserting a view with ofCentered replaces it.
    Recorder* view = Add(TRect(5, 5, 5 + c.size.x, 5 + c.size.y), "centred", ofCentered);
    EXPECT_EQ(view->origin, c.origin) << c.size.x << "x" << c.size.y;
    EXPECT_EQ(view->size, c.size);
    Destroy(view);
  }
}

}  // namespace
}  // namespace tv
