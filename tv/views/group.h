// TGroup, a view made of subviews: Z order (the first subview is the frontmost), the
// current (focused) subview, event dispatch in three phases (pre-process, focused,
// post-process) for keys and commands, by position for the mouse and to all for
// broadcasts, modal execution and the data record of its controls.
#pragma once

#include <functional>
#include <vector>

#include "tv/views/view.h"

namespace tv {

class TGroup : public TView {
 public:
  explicit TGroup(const TRect& bounds);
  // Deletes every subview.
  ~TGroup() override;

  // Inserts `view` in front of all subviews; the group owns it from then on.
  void Insert(TView* view);
  // Inserts `view` just in front of `target` (at the back when target is null).
  void InsertBefore(TView* view, TView* target);
  // Takes `view` out of the group without deleting it; the caller owns it again.
  void Delete(TView* view);

  // The frontmost and the rearmost subview; null when the group is empty.
  TView* First() const;
  TView* Last() const;
  TView* Current() const { return current; }
  // Subviews front to back.
  const std::vector<TView*>& SubViews() const { return subViews_; }
  bool Contains(const TView* view) const;
  // Calls `action` for each subview, front to back; views removed meanwhile are skipped.
  void ForEach(const std::function<void(TView*)>& action);
  // The first subview, front to back, for which `test` holds.
  TView* FirstThat(const std::function<bool(TView*)>& test) const;
  // The frontmost subview with all of `aState` set and all of `aOptions` set.
  TView* FirstMatch(uint16_t aState, uint16_t aOptions) const;

  // Focus.
  void SetCurrent(TView* view, selectMode mode);
  // Selects the next (forwards: the one in front of the current) selectable subview.
  void SelectNext(bool forwards);
  // Moves the focus the way Tab (forwards false) and Shift+Tab (forwards true) do; false when
  // the focused subview refused to give it up.
  bool FocusNext(bool forwards);
  // The next selectable subview from the current one, null when there is none.
  TView* FindNext(bool forwards) const;
  // Selects the frontmost visible selectable subview.
  void ResetCurrent();

  void Draw() override;
  TGroup* AsGroup() override { return this; }
  // Marks the whole group as needing a repaint.
  void Redraw();
  // Lock/Unlock bracket several changes; repaints are coalesced anyway, so they only nest.
  void Lock();
  void Unlock();

  void HandleEvent(TEvent& event) override;
  void ChangeBounds(const TRect& bounds) override;
  void SetState(uint16_t aState, bool enable) override;
  uint16_t Execute() override;
  void EndModal(uint16_t command) override;
  // Runs `view` modally in this group (inserting it for the time it runs when it has no
  // owner) and returns the command that ended it.
  uint16_t ExecView(TView* view);
  bool Valid(uint16_t command) override;

  size_t DataSize() override;
  void GetData(std::span<uint8_t> record) override;
  void SetData(std::span<const uint8_t> record) override;
  uint16_t GetHelpCtx() override;

  TView* current = nullptr;
  phaseType phase = phFocused;
  uint16_t endState = 0;

 protected:
  // Handles an event not handled during a modal loop; does nothing by default.
  virtual void EventError(TEvent& event);

 private:
  void FocusView(TView* view, bool enable);
  void DispatchTo(TView* view, TEvent& event);
  void InsertView(TView* view, TView* target);
  void RemoveView(TView* view);

  std::vector<TView*> subViews_;  // front to back
  int lockCount_ = 0;

  friend class TView;
};

}  // namespace tv
