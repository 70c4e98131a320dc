#include "tv/views/group.h"

#include <algorithm>
#include <array>
#include <span>

#include "tv/views/screen_owner.h"

namespace tv {

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  options |= ofSelectable | ofBuffered;
  eventMask = 0xFFFF;
}

TGroup::~TGroup() {
  current = nullptr;
  // Front to back, each taken out before it is deleted.
  while (!subViews_.empty()) {
    TView* view = subViews_.front();
    subViews_.erase(subViews_.begin());
    view->owner = nullptr;
    delete view;
  }
}

// Subviews.

void TGroup::Insert(TView* view) {
  InsertBefore(view, First());
}

void TGroup::InsertBefore(TView* view, TView* target) {
  if (view == nullptr || view->owner != nullptr || view == this ||
      (target != nullptr && target->owner != this)) {
    return;
  }
  // Placed anew in this group, whatever owner it had before. A centred view larger than the
  // group starts at its edge, as a resize would leave it, its frame and beginning in view.
  TRect placed = view->GetBounds();
  auto centred = [](int room, int length) { return std::max((room - length) / 2, 0); };
  if ((view->options & ofCenterX) != 0) placed.Move(centred(size.x, view->size.x) - placed.a.x, 0);
  if ((view->options & ofCenterY) != 0) placed.Move(0, centred(size.y, view->size.y) - placed.a.y);
  view->SetBounds(placed);
  const uint16_t saveState = view->state;
  view->Hide();
  InsertView(view, target);
  if ((saveState & sfVisible) != 0) view->Show();
  if ((state & sfActive) != 0) view->SetState(sfActive, true);
}

void TGroup::Delete(TView* view) {
  if (view == nullptr || view->owner != this) return;
  const uint16_t saveState = view->state;
  view->Hide();
  RemoveView(view);
  if ((saveState & sfVisible) != 0) view->state |= sfVisible;
}

void TGroup::InsertView(TView* view, TView* target) {
  view->owner = this;
  auto at = std::find(subViews_.begin(), subViews_.end(), target);
  subViews_.insert(at, view);
}

void TGroup::RemoveView(TView* view) {
  auto it = std::find(subViews_.begin(), subViews_.end(), view);
  if (it == subViews_.end()) return;
  subViews_.erase(it);
  view->owner = nullptr;
  if (current == view) current = nullptr;
  if (TScreenOwner::instance != nullptr) TScreenOwner::instance->Invalidate();
}

TView* TGroup::First() const {
  return subViews_.empty() ? nullptr : subViews_.front();
}

TView* TGroup::Last() const {
  return subViews_.empty() ? nullptr : subViews_.back();
}

bool TGroup::Contains(const TView* view) const {
  return std::find(subViews_.begin(), subViews_.end(), view) != subViews_.end();
}

void TGroup::ForEach(const std::function<void(TView*)>& action) {
  // The views as they were, since an action may insert or remove some; a group of a few views
  // keeps them on the stack (every key goes through several groups twice).
  constexpr size_t kOnStack = 16;
  std::array<TView*, kOnStack> few;
  std::vector<TView*> many;
  std::span<TView* const> snapshot;
  if (subViews_.size() <= kOnStack) {
    std::copy(subViews_.begin(), subViews_.end(), few.begin());
    snapshot = std::span<TView* const>(few.data(), subViews_.size());
  } else {
    many = subViews_;
    snapshot = many;
  }
  for (TView* view : snapshot) {
    if (Contains(view)) action(view);
  }
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& test) const {
  for (TView* view : subViews_) {
    if (test(view)) return view;
  }
  return nullptr;
}

TView* TGroup::FirstMatch(uint16_t aState, uint16_t aOptions) const {
  return FirstThat([=](TView* view) {
    return (view->state & aState) == aState && (view->options & aOptions) == aOptions;
  });
}

// Focus.

void TGroup::FocusView(TView* view, bool enable) {
  if ((state & sfFocused) != 0 && view != nullptr) view->SetState(sfFocused, enable);
}

void TGroup::SetCurrent(TView* view, selectMode mode) {
  if (current == view) return;
  Lock();
  FocusView(current, false);
  if (mode != enterSelect && current != nullptr) current->SetState(sfSelected, false);
  if (mode != leaveSelect && view != nullptr) view->SetState(sfSelected, true);
  FocusView(view, true);
  current = view;
  Unlock();
}

TView* TGroup::FindNext(bool forwards) const {
  if (current == nullptr) return nullptr;
  TView* view = current;
  do {
    view = forwards ? view->Next() : view->Prev();
  } while (view != current && !((view->state & (sfVisible | sfDisabled)) == sfVisible &&
                                (view->options & ofSelectable) != 0));
  return view != current ? view : nullptr;
}

void TGroup::SelectNext(bool forwards) {
  if (TView* view = FindNext(forwards)) view->Select();
}

bool TGroup::FocusNext(bool forwards) {
  TView* view = FindNext(forwards);
  return view == nullptr || view->Focus();
}

void TGroup::ResetCurrent() {
  // A modal view keeps the focus while it runs, whatever is hidden or closed behind it.
  if (current != nullptr && (current->state & sfModal) != 0) return;
  SetCurrent(FirstMatch(sfVisible, ofSelectable), normalSelect);
}

// Drawing: the program paints subviews itself, back to front, after the group's own Draw.

void TGroup::Draw() {}

void TGroup::Redraw() {
  DrawView();
}

void TGroup::Lock() {
  ++lockCount_;
}

void TGroup::Unlock() {
  if (lockCount_ > 0) --lockCount_;
}

// Events.

void TGroup::DispatchTo(TView* view, TEvent& event) {
  if (view == nullptr) return;
  // The flags first: most views take no part in the pre- and post-processing phases.
  if (phase == phPreProcess && (view->options & ofPreProcess) == 0) return;
  if (phase == phPostProcess && (view->options & ofPostProcess) == 0) return;
  if ((event.what & view->eventMask) == 0 || !Contains(view)) return;
  if ((view->state & sfDisabled) != 0 && (event.what & (positionalEvents | focusedEvents)) != 0) {
    return;
  }
  view->HandleEvent(event);
}

void TGroup::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if ((event.what & focusedEvents) != 0) {
    phase = phPreProcess;
    ForEach([&](TView* view) { DispatchTo(view, event); });
    phase = phFocused;
    DispatchTo(current, event);
    phase = phPostProcess;
    ForEach([&](TView* view) { DispatchTo(view, event); });
  } else {
    phase = phFocused;
    if ((event.what & positionalEvents) != 0) {
      DispatchTo(FirstThat([&](TView* view) { return view->ContainsMouse(event); }), event);
    } else {
      ForEach([&](TView* view) { DispatchTo(view, event); });
    }
  }
}

void TGroup::EventError(TEvent& event) {
  if (owner != nullptr) owner->EventError(event);
}

// Geometry and state.

void TGroup::ChangeBounds(const TRect& bounds) {
  const TPoint oldSize = size;
  SetBounds(bounds);
  if (size != oldSize) {
    Lock();
    ForEach([&](TView* view) { view->FollowOwnerResize(oldSize); });
    Unlock();
  }
  DrawView();
}

void TGroup::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if ((aState & (sfActive | sfDragging)) != 0) {
    ForEach([&](TView* view) { view->SetState(aState & (sfActive | sfDragging), enable); });
  }
  if ((aState & sfFocused) != 0 && current != nullptr) current->SetState(sfFocused, enable);
  if ((aState & sfExposed) != 0) {
    ForEach([&](TView* view) {
      if ((view->state & sfVisible) != 0) view->SetState(sfExposed, enable);
    });
  }
}

// Modal execution.

uint16_t TGroup::Execute() {
  do {
    endState = 0;
    do {
      TEvent event;
      GetEvent(event);
      HandleEvent(event);
      if (event.what != evNothing) EventError(event);
    } while (endState == 0);
  } while (!Valid(endState));
  return endState;
}

void TGroup::EndModal(uint16_t command) {
  if ((state & sfModal) != 0) {
    endState = command;
  } else {
    TView::EndModal(command);
  }
}

uint16_t TGroup::ExecView(TView* view) {
  if (view == nullptr) return cmCancel;
  const uint16_t saveOptions = view->options;
  TGroup* saveOwner = view->owner;
  TView* saveTopView = theTopView;
  TView* saveCurrent = current;
  TCommandSet saveCommands;
  GetCommands(saveCommands);
  theTopView = view;
  view->options &= static_cast<uint16_t>(~ofSelectable);
  view->SetState(sfModal, true);
  SetCurrent(view, enterSelect);
  if (saveOwner == nullptr) Insert(view);
  const uint16_t result = view->Execute();
  // The view that had the focus may have been closed while the modal view ran; then the
  // frontmost one left takes it once the modal view is gone.
  const bool saveCurrentClosed = saveCurrent != nullptr && !Contains(saveCurrent);
  if (saveCurrentClosed) saveCurrent = nullptr;
  // Taking the focus back before removing the modal view leaves it, and the control it had
  // focused, unfocused, so it can be run again.
  SetCurrent(saveCurrent, leaveSelect);
  if (saveOwner == nullptr) Delete(view);
  if (saveCurrentClosed) ResetCurrent();
  view->SetState(sfModal, false);
  view->options = saveOptions;
  theTopView = saveTopView;
  SetCommands(saveCommands);
  return result;
}

bool TGroup::Valid(uint16_t command) {
  if (command == cmReleasedFocus) {
    if (current != nullptr && (current->options & ofValidate) != 0) return current->Valid(command);
    return true;
  }
  return FirstThat([command](TView* view) { return !view->Valid(command); }) == nullptr;
}

// Data: one record, control after control from the rearmost (first inserted) to the front.

size_t TGroup::DataSize() {
  size_t total = 0;
  for (TView* view : subViews_) total += view->DataSize();
  return total;
}

void TGroup::GetData(std::span<uint8_t> record) {
  size_t offset = 0;
  for (auto it = subViews_.rbegin(); it != subViews_.rend(); ++it) {
    const size_t length = (*it)->DataSize();
    if (length == 0) continue;
    if (offset + length > record.size()) return;
    (*it)->GetData(record.subspan(offset, length));
    offset += length;
  }
}

void TGroup::SetData(std::span<const uint8_t> record) {
  size_t offset = 0;
  for (auto it = subViews_.rbegin(); it != subViews_.rend(); ++it) {
    const size_t length = (*it)->DataSize();
    if (length == 0) continue;
    if (offset + length > record.size()) return;
    (*it)->SetData(record.subspan(offset, length));
    offset += length;
  }
}

uint16_t TGroup::GetHelpCtx() {
  uint16_t context = hcNoContext;
  if (current != nullptr) context = current->GetHelpCtx();
  if (context == hcNoContext) context = TView::GetHelpCtx();
  return context;
}

}  // namespace tv
