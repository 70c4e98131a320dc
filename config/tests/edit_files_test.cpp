// "~E~dit": the "Edit Configuration Files" dialog, its three choices and Cancel, and the
// protected files made writable for the editor.
#include "config/edit_files.h"

#include <gtest/gtest.h>

#include "config/edit_file_names.h"
#include "config/tests/config_dialog_test.h"
#include "tv/controls/button.h"
#include "tv/controls/label.h"
#include "tv/controls/radio_buttons.h"
#include "tv/views/frame.h"

namespace qvl::testing {
namespace {

using namespace tv;

// Keys and checks are queued first, and the call under test then opens the dialog and works
// through them until a key closes it. The outcome is read from two places: the return value, and
// the shared names EditFileName1 and EditFileName2, which outlive the call. Queueing after the
// call would be too late, because the dialog is closed by then.
class EditFilesTest : public InstalledConfigsTest {};

TEST_F(EditFilesTest, DialogIsBuiltAsLaidOut) {
  // The checks run while the dialog is open, and Esc then ends it. A failed ASSERT leaves the
  // lambda only, not the test.
  WhenIdle(
      [&] {
        TDialog* dialog = TopDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetBounds(), TRect(20, 6, 60, 16));
        EXPECT_EQ(dialog->title, "Edit Configuration Files");
        EXPECT_EQ(dialog->helpCtx, 9);
        std::vector<TView*> controls;
        for (TView* view : dialog->SubViews()) {
          // The frame is dropped, and inserting at the front reverses the order of SubViews:
          // Cancel, OK, label, choice comes out as choice, label, OK, Cancel.
          if (dynamic_cast<TFrame*>(view) == nullptr) controls.insert(controls.begin(), view);
        }
        ASSERT_EQ(controls.size(), 4u);
        auto* choice = dynamic_cast<TRadioButtons*>(controls[0]);
        auto* label = dynamic_cast<TLabel*>(controls[1]);
        auto* ok = dynamic_cast<TButton*>(controls[2]);
        auto* cancel = dynamic_cast<TButton*>(controls[3]);
        ASSERT_TRUE(choice && label && ok && cancel);
        EXPECT_EQ(choice->GetBounds(), TRect(10, 3, 30, 6));
        EXPECT_EQ(choice->strings,
                  (std::vector<std::string>{"~A~utoexec.Bat", "~C~onfig.Sys", "~B~oth Files"}));
        // Values count from 0, so 2 is "Both Files", and Enter alone picks both.
        EXPECT_EQ(choice->value(), 2);
        EXPECT_EQ(dialog->Current(), choice);
        EXPECT_EQ(label->GetBounds(), TRect(8, 2, 34, 3));
        EXPECT_EQ(label->text, "~S~elect File(s) To Edit");
        EXPECT_EQ(label->link, choice);
        EXPECT_EQ(ok->GetBounds(), TRect(13, 7, 23, 9));
        EXPECT_EQ(ok->command, cmOK);
        EXPECT_NE(ok->flags & bfDefault, 0);
        EXPECT_EQ(cancel->GetBounds(), TRect(25, 7, 35, 9));
        EXPECT_EQ(cancel->command, cmCancel);
      },
      {kbEsc});
  ChooseFilesToEdit(services, generic);
}

struct ChoiceCase {
  std::string keys;
  std::string first;
  std::string second;
};

// GoogleTest finds this by the parameter's namespace; the quotes keep an empty second name visible
// in the output.
void PrintTo(const ChoiceCase& c, std::ostream* out) {
  *out << "gives " << c.first << " and \"" << c.second << "\"";
}

class FilesChosenTest : public EditFilesTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(FilesChosenTest, GiveTheFirstFileAndSetTheSecond) {
  // A leftover name is planted so that the cases expecting "" prove the call clears it.
  EditFileName2 = "LEFT.OVR";
  TextWhenIdle(GetParam().keys);
  EXPECT_EQ(ChooseFilesToEdit(services, generic), GetParam().first);
  EXPECT_EQ(EditFileName2, GetParam().second);
}

// In the last case Esc follows a choice already made: "c" is discarded, the result is NONE and the
// second name is still cleared.
INSTANTIATE_TEST_SUITE_P(Choices, FilesChosenTest,
                         ::testing::Values(ChoiceCase{"a\r", "GENERIC.A", ""},
                                           ChoiceCase{"c\r", "GENERIC.C", ""},
                                           ChoiceCase{"\r", "GENERIC.A", "GENERIC.C"},
                                           ChoiceCase{"c\x1b", "NONE", ""}));

TEST_F(EditFilesTest, ProtectedFilesBecomeWritableForTheEditor) {
  generic.SetAttribute(1);
  PutConfigFiles(generic, "PATH C:\\DOS\r\n", "FILES=20\r\n", platform::kAttrReadOnly);
  TextWhenIdle("c\r");
  EXPECT_TRUE(ChooseConfigFilesForEditor(services, generic));
  EXPECT_EQ(EditFileName1, "GENERIC.C");
  // Only GENERIC.C was chosen, yet GENERIC.A loses its read-only attribute too.
  EXPECT_EQ(Attribute("GENERIC.A"), platform::kAttrArchive);
  EXPECT_EQ(Attribute("GENERIC.C"), platform::kAttrArchive);
}

TEST_F(EditFilesTest, CancelChoosesNothing) {
  KeysWhenIdle({kbEsc});
  EXPECT_FALSE(ChooseConfigFilesForEditor(services, generic));
  EXPECT_EQ(EditFileName1, "NONE");
  EXPECT_EQ(Attribute("GENERIC.A"), platform::kAttrArchive);
}

}  // namespace
}  // namespace qvl::testing
