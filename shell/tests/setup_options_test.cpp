// The Change Setup Options dialog and the Setup Options command: the controls as laid out,
// Cancel changing nothing, OK storing QVLMGR.STP and applying the root file attribute at
// once, long directories kept, and a failed write reported.
#include <gtest/gtest.h>

#include "shell/commands.h"
#include "shell/setup_options_dialog.h"
#include "shell/tests/shell_test_support.h"
#include "tv/controls/button.h"
#include "tv/controls/input_line.h"
#include "tv/controls/label.h"
#include "tv/controls/radio_buttons.h"
#include "tv/dialogs/dialog.h"
#include "tv/views/desktop.h"
#include "tv/views/frame.h"

namespace qvl::testing {
namespace {

using namespace tv;
using platform::kAttrArchive;
using platform::kAttrReadOnly;

// The desktop's first view is the front one, so this is the open dialog, or null when something
// else or nothing is in front.
TDialog* ModalDialog() {
  return dynamic_cast<TDialog*>(TProgram::deskTop->First());
}

// SubViews() runs from the front view to the rear, and the last view inserted is in front. Putting
// each view at the start of the vector turns that round into the order of insertion. The frame is
// left out, so index 0 is the first control.
std::vector<TView*> Controls(TDialog* dialog) {
  std::vector<TView*> controls;
  for (TView* view : dialog->SubViews()) {
    if (dynamic_cast<TFrame*>(view) == nullptr) controls.insert(controls.begin(), view);
  }
  return controls;
}

// What a control is and shows, for comparing with the layout.
std::string Describe(TView* view) {
  // An input line is described by its length limit and its text, so "input 10 C:\" accepts 10
  // characters although it is drawn only 7 columns wide.
  if (auto* line = dynamic_cast<TInputLine*>(view)) {
    return "input " + std::to_string(line->maxLen) + " " + line->text();
  }
  if (auto* label = dynamic_cast<TLabel*>(view)) {
    return "label " + label->text + (label->link != nullptr ? "" : " unlinked");
  }
  if (auto* radio = dynamic_cast<TRadioButtons*>(view)) {
    std::string text = "radio " + std::to_string(radio->value());
    for (const std::string& item : radio->strings) text += " " + item;
    return text;
  }
  if (auto* button = dynamic_cast<TButton*>(view)) {
    return "button " + button->title + " " + std::to_string(button->command) +
           ((button->flags & bfDefault) != 0 ? " default" : "");
  }
  // A control of another kind matches no expected description, so a stray one fails the
  // comparison.
  return "other";
}

// SetupWith() gives the second boot drive and the reboot mode values that differ from the default
// record. A test can then tell a stored record that was kept from one rebuilt from defaults.
class SetupOptionsTest : public ShellTest {
 protected:
  TSetupRecord SetupWith(uint16_t rootAttribute) {
    TSetupRecord setup = DefaultSetupRecord();
    setup.SetBootDrive2("D:\\");
    setup.SetRebootMode(1);
    setup.SetRootAttribute(rootAttribute);
    return setup;
  }
  void SetRootAttributes(uint16_t attribute) {
    files().SetAttribute(kRootAutoexec, attribute);
    files().SetAttribute(kRootConfigSys, attribute);
  }
};

TEST_F(SetupOptionsTest, ControlsAreLaidOutAndFilledFromTheRecord) {
  PutRecord(kSetupRecordFile, SetupWith(1));
  MakeApp();
  struct Expected {
    TRect bounds;
    std::string description;
  };
  const Expected expected[] = {
      {TRect(21, 2, 28, 3), "input 10 C:\\"},
      {TRect(7, 2, 20, 3), "label Boot Drive ~1~"},
      {TRect(45, 2, 52, 3), "input 10 D:\\"},
      {TRect(31, 2, 44, 3), "label Boot Drive ~2~"},
      {TRect(21, 3, 52, 4), "input 30 C:\\QVLMGR"},
      {TRect(7, 3, 20, 4), "label ~D~efault Dir"},
      {TRect(9, 6, 21, 8), "radio 1 ~W~arm ~C~old"},
      {TRect(7, 5, 22, 6), "label Reboot ~O~ptions"},
      {TRect(33, 6, 48, 8), "radio 1 ~A~rchive ~R~ead-Only"},
      {TRect(30, 5, 50, 6), "label ~R~oot File Attribute"},
      {TRect(32, 9, 42, 11), "button ~O~k 10 default"},
      {TRect(45, 9, 55, 11), "button Cancel 11"},
  };
  // The checks run inside an idle action, and a failed ASSERT there leaves only the lambda. This
  // flag shows that the action ran at all.
  bool looked = false;
  terminal->PushKey(kbF7);
  WhenIdle(
      [&] {
        looked = true;
        TDialog* dialog = ModalDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetBounds(), TRect(10, 4, 70, 16));
        EXPECT_EQ(dialog->title, "Change Setup Options");
        EXPECT_EQ(dialog->helpCtx, 31);
        const std::vector<TView*> controls = Controls(dialog);
        ASSERT_EQ(controls.size(), std::size(expected));
        for (size_t i = 0; i < controls.size(); ++i) {
          EXPECT_EQ(controls[i]->GetBounds(), expected[i].bounds) << i;
          EXPECT_EQ(Describe(controls[i]), expected[i].description) << i;
        }
        // Each label belongs to the control inserted just before it.
        for (size_t i = 1; i < controls.size() - 2; i += 2) {
          // With 12 controls, i takes 1, 3, 5, 7 and 9: the five labels. The two buttons at 10 and
          // 11 have none.
          EXPECT_EQ(dynamic_cast<TLabel*>(controls[i])->link, controls[i - 1]) << i;
        }
        EXPECT_EQ(dialog->Current(), controls[0]);
      },
      {kbEsc});
  RunScript();
  EXPECT_TRUE(looked);
}

TEST_F(SetupOptionsTest, CancelChangesNothingEvenAfterEditing) {
  PutRecord(kSetupRecordFile, SetupWith(0));
  const std::optional<std::string> before = files().Contents(kSetupRecordFile);
  MakeApp();
  terminal->PushKey(kbF7);
  WhenIdle([&] {
    terminal->PushText("E:\\");
    // Labels are no tab stops, so four Tabs go from the first drive through the second drive, the
    // directory and the reboot options to the root attribute.
    for (int i = 0; i < 4; ++i) terminal->PushKey(kbTab);
    terminal->PushKey(kbDown);  // Read-Only
    terminal->PushKey(kbEsc);
  });
  RunScript();
  EXPECT_EQ(files().Contents(kSetupRecordFile), before);
  EXPECT_EQ(Attribute(kRootAutoexec), kAttrArchive);
  EXPECT_EQ(Attribute(kRootConfigSys), kAttrArchive);
}

// SetUp puts no setup record on the drive, so the dialog opens on the defaults, and looking at
// them must not write a file.
TEST_F(SetupOptionsTest, CancelWithoutAFileCreatesNone) {
  MakeApp();
  terminal->PushKey(kbF7);
  WhenIdle([] {}, {kbEsc});
  RunScript();
  EXPECT_FALSE(FileExists(files(), kSetupRecordFile));
}

// One trip through the dialog: the record and root files before it, the arrow key pressed, and
// both afterwards. In the first case 0 is stored and the files are archive; Down selects 1, and
// both files become read-only.
struct AttributeCase {
  uint16_t storedRootAttribute;
  uint16_t rootFilesBefore;
  KeyCode choice;
  uint16_t newRootAttribute;
  uint16_t rootFilesAfter;
};

class SetupOptionsOkTest : public SetupOptionsTest,
                           public ::testing::WithParamInterface<AttributeCase> {};

TEST_P(SetupOptionsOkTest, StoresTheRecordAndAppliesTheAttributeAtOnce) {
  const AttributeCase& c = GetParam();
  PutRecord(kSetupRecordFile, SetupWith(c.storedRootAttribute));
  SetRootAttributes(c.rootFilesBefore);
  MakeApp();
  uint16_t autoexecAfter = 0;
  uint16_t configAfter = 0;
  terminal->PushKey(kbF7);
  WhenIdle([&] {
    for (int i = 0; i < 4; ++i) terminal->PushKey(kbTab);
    terminal->PushKey(c.choice);
    terminal->PushKey(kbEnter);
  });
  // Read at the next idle, while the program still runs, so the change is due to OK and not to
  // shut-down.
  WhenIdle([&] {
    autoexecAfter = Attribute(kRootAutoexec);
    configAfter = Attribute(kRootConfigSys);
  });
  RunScript();
  EXPECT_EQ(autoexecAfter, c.rootFilesAfter);
  EXPECT_EQ(configAfter, c.rootFilesAfter);
  // Read back from the file itself. The generic AUTOEXEC name has no control in the dialog, so it
  // also shows that fields not on display survive OK.
  std::unique_ptr<TSetupRecord> stored = ReadRecord<TSetupRecord>(kSetupRecordFile);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->RootAttribute(), c.newRootAttribute);
  EXPECT_EQ(stored->BootDrive2(), "D:\\");
  EXPECT_EQ(stored->RebootMode(), 1);
  EXPECT_EQ(stored->GenericAutoexec(), "C:\\QVLMGR\\GENERIC.A00");
}

INSTANTIATE_TEST_SUITE_P(Cases, SetupOptionsOkTest,
                         ::testing::Values(AttributeCase{0, kAttrArchive, kbDown, 1, kAttrReadOnly},
                                           AttributeCase{1, kAttrReadOnly, kbUp, 0, kAttrArchive}));

TEST_F(SetupOptionsTest, OkWithoutAFileCreatesItFromTheDefault) {
  MakeApp();
  terminal->PushKey(kbF7);
  WhenIdle([] {}, {kbEnter});
  RunScript();
  std::unique_ptr<TSetupRecord> stored = ReadRecord<TSetupRecord>(kSetupRecordFile);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->BootDrive1(), "C:\\");
  EXPECT_EQ(stored->DefaultDir(), "C:\\QVLMGR");
  EXPECT_EQ(files().Contents(kSetupRecordFile)->size(), 268u);
}

// Enter is pressed on the radio buttons and still means OK, the default button. The root attribute
// is never visited and keeps its default 0.
TEST_F(SetupOptionsTest, TypedFieldsAreStored) {
  MakeApp();
  terminal->PushKey(kbF7);
  WhenIdle([&] {
    terminal->PushText("D:\\");  // replaces the selected text
    terminal->PushKey(kbTab);
    terminal->PushText("E:\\");
    terminal->PushKey(kbTab);
    terminal->PushText("D:\\TOOLS\\QVL");
    terminal->PushKey(kbTab);
    terminal->PushKey(kbDown);  // Cold
    terminal->PushKey(kbEnter);
  });
  RunScript();
  std::unique_ptr<TSetupRecord> stored = ReadRecord<TSetupRecord>(kSetupRecordFile);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->BootDrive1(), "D:\\");
  EXPECT_EQ(stored->BootDrive2(), "E:\\");
  EXPECT_EQ(stored->DefaultDir(), "D:\\TOOLS\\QVL");
  EXPECT_EQ(stored->RebootMode(), 1);
  EXPECT_EQ(stored->RootAttribute(), 0);
}

// The line holds 30 characters and this path has 42, so storing the line's text without looking
// would cut it. OK with the line untouched has to keep the record's own text.
TEST_F(SetupOptionsTest, ADirectoryLongerThanTheLineIsKeptUnlessEdited) {
  const std::string longDir = "C:\\PROGRAMS\\UTILITIES\\BOOT\\QUORVEL\\MANAGER";  // 42
  TSetupRecord setup = DefaultSetupRecord();
  setup.SetDefaultDir(longDir);
  PutRecord(kSetupRecordFile, setup);
  MakeApp();
  terminal->PushKey(kbF7);
  WhenIdle([] {}, {kbEnter});
  RunScript();
  EXPECT_EQ(ReadRecord<TSetupRecord>(kSetupRecordFile)->DefaultDir(), longDir);

  // The second visit opens on the same application. Two Tabs reach the directory, and typing
  // replaces the long path, so now the line's text is stored.
  terminal->PushKey(kbF7);
  WhenIdle([&] {
    terminal->PushKey(kbTab);
    terminal->PushKey(kbTab);
    terminal->PushText("C:\\QVL");
    terminal->PushKey(kbEnter);
  });
  RunScript();
  EXPECT_EQ(ReadRecord<TSetupRecord>(kSetupRecordFile)->DefaultDir(), "C:\\QVL");
}

// The read-only attribute on the record file makes the write fail. Choosing Read-Only and OK must
// then leave the old record and the root file as they were, since the attribute may follow only a
// stored record.
TEST_F(SetupOptionsTest, AFailedWriteIsReportedAndTheAttributeLeftAsItWas) {
  PutRecord(kSetupRecordFile, SetupWith(0));
  files().SetAttribute(kSetupRecordFile, kAttrReadOnly);
  const std::optional<std::string> before = files().Contents(kSetupRecordFile);
  MakeApp();
  std::string screen;
  terminal->PushKey(kbF7);
  WhenIdle([&] {
    for (int i = 0; i < 4; ++i) terminal->PushKey(kbTab);
    terminal->PushKey(kbDown);
    terminal->PushKey(kbEnter);
  });
  // The screen is copied while the message box waits; Enter then closes it so that the script can
  // go on to its quit.
  WhenIdle([&] { screen = ScreenText(); }, {kbEnter});
  RunScript();
  EXPECT_NE(screen.find("QVLMGR.STP Could Not Be Written:"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Access denied."), std::string::npos) << screen;
  EXPECT_EQ(files().Contents(kSetupRecordFile), before);
  EXPECT_EQ(Attribute(kRootAutoexec), kAttrArchive);
}

}  // namespace
}  // namespace qvl::testing
