// Looking at a dialog built in code: its controls in the order they were inserted, each
// described as a line of text (its kind, texts, value and command) to compare with the
// layout it should have, and its frame where the screen shows it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tv/app/program.h"
#include "tv/controls/button.h"
#include "tv/controls/check_boxes.h"
#include "tv/controls/input_line.h"
#include "tv/controls/label.h"
#include "tv/controls/radio_buttons.h"
#include "tv/controls/scroll_bar.h"
#include "tv/controls/static_text.h"
#include "tv/dialogs/dialog.h"
#include "tv/terminal/memory_terminal.h"
#include "tv/views/desktop.h"
#include "tv/views/frame.h"

namespace qvl::testing {

// The modal dialog in front on the desktop, if any.
inline tv::TDialog* FrontDialog() {
  return tv::TProgram::deskTop != nullptr
             ? dynamic_cast<tv::TDialog*>(tv::TProgram::deskTop->First())
             : nullptr;
}

// The dialog's controls, frame left out, first inserted first.
inline std::vector<tv::TView*> Controls(tv::TDialog* dialog) {
  std::vector<tv::TView*> controls;
  for (tv::TView* view : dialog->SubViews()) {
    if (dynamic_cast<tv::TFrame*>(view) == nullptr) controls.insert(controls.begin(), view);
  }
  return controls;
}

inline std::string Items(const tv::TCluster& cluster) {
  std::string text = std::to_string(cluster.value());
  for (const std::string& item : cluster.strings) text += " " + item;
  return text;
}

// "input 8 12:00:00", "label ~T~ime", "radio 1 ~A~ ~B~", "check 1 ~S~econds",
// "button ~O~k 10 default", "static <text>", "scroll 1..20 page 20 step 1 at 8".
inline std::string Describe(tv::TView* view) {
  if (auto* line = dynamic_cast<tv::TInputLine*>(view)) {
    return "input " + std::to_string(line->maxLen) + " " + line->text();
  }
  if (auto* label = dynamic_cast<tv::TLabel*>(view)) {
    return "label " + label->text + (label->link != nullptr ? "" : " unlinked");
  }
  if (auto* text = dynamic_cast<tv::TStaticText*>(view)) return "static " + text->text;
  if (auto* radio = dynamic_cast<tv::TRadioButtons*>(view)) return "radio " + Items(*radio);
  if (auto* check = dynamic_cast<tv::TCheckBoxes*>(view)) return "check " + Items(*check);
  if (auto* button = dynamic_cast<tv::TButton*>(view)) {
    return "button " + button->title + " " + std::to_string(button->command) +
           ((button->flags & tv::bfDefault) != 0 ? " default" : "");
  }
  if (auto* bar = dynamic_cast<tv::TScrollBar*>(view)) {
    return "scroll " + std::to_string(bar->minVal) + ".." + std::to_string(bar->maxVal) + " page " +
           std::to_string(bar->pgStep) + " step " + std::to_string(bar->arStep) + " at " +
           std::to_string(bar->value) +
           ((bar->options & tv::ofSelectable) != 0 ? " selectable" : "");
  }
  return "other";
}

struct ExpectedControl {
  tv::TRect bounds;
  std::string description;
};

// Every control in place and as described, in this order.
inline void ExpectLayout(tv::TDialog* dialog, const std::vector<ExpectedControl>& expected) {
  const std::vector<tv::TView*> controls = Controls(dialog);
  ASSERT_EQ(controls.size(), expected.size());
  for (size_t i = 0; i < controls.size(); ++i) {
    EXPECT_EQ(controls[i]->GetBounds(), expected[i].bounds) << i;
    EXPECT_EQ(Describe(controls[i]), expected[i].description) << i;
  }
}

// The dialog's double frame where `bounds` (desktop coordinates, the desktop starting at
// row 2) puts it on the screen, with `title` on its top row.
inline void ExpectFrameOnScreen(const tv::MemoryTerminal& terminal, const tv::TRect& bounds,
                                std::string_view title) {
  constexpr int kDeskTopTop = 2;
  const int top = bounds.a.y + kDeskTopTop;
  const int bottom = bounds.b.y - 1 + kDeskTopTop;
  EXPECT_EQ(terminal.Char(bounds.a.x, top), 0xC9);
  EXPECT_EQ(terminal.Char(bounds.b.x - 1, top), 0xBB);
  EXPECT_EQ(terminal.Char(bounds.a.x, bottom), 0xC8);
  EXPECT_EQ(terminal.Char(bounds.b.x - 1, bottom), 0xBC);
  const std::string row = terminal.RawText(top);
  const size_t at = row.find(title);
  EXPECT_NE(at, std::string::npos) << row;
  if (at != std::string::npos) {
    EXPECT_GT(static_cast<int>(at), bounds.a.x) << row;
    EXPECT_LT(static_cast<int>(at + title.size()), bounds.b.x) << row;
  }
}

}  // namespace qvl::testing
