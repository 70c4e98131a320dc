// The consistency check: CanLoad's cases, the "Configuration Error" dialog of each kind with
// its texts at their places, each of its choices carried out, cancelling, missing files, and
// read-only configuration files rewritten from the root files.
#include "config/consistency_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/activation.h"
#include "config/configuration_error_dialog.h"
#include "config/tests/activation_fixture.h"
#include "config/tests/file_notice_recorder.h"
#include "tv/controls/button.h"
#include "tv/controls/radio_buttons.h"
#include "tv/terminal/keys.h"

namespace qvl {
namespace {

using platform::DosError;
using platform::DosStamp;
using platform::kAttrReadOnly;
using testing::kRootAutoexec;
using testing::kRootConfigSys;

// Put on files changed behind the program's back. The TouchedWithoutChange case gives it to a file
// with unchanged bytes and expects a load, so the stamp counts as well as the contents.
constexpr DosStamp kEditStamp{0x2C21, 0x1000};
// The header line is the one WORK.A has too; the difference is in the second line. This lets the
// tests tell a replaced header from a carried over line.
constexpr std::string_view kEditedAutoexec = "REM  Work - AUTOEXEC.BAT\r\nSET CONFIG=EDITED\r\n";
constexpr std::string_view kEditedConfigSys = "REM  Work - CONFIG.SYS\r\nFILES=99\r\n";

// Starts from a consistent state, in which Check passes silently and CanLoad says no. Each test
// then disturbs one part of it and looks at the reaction.
class ConsistencyTest : public testing::ActivationFixture {
 protected:
  // Standard and Work in the list, Work's files in the root and recorded as copied.
  void SetUp() override {
    // Has to come first, as the steps after it write to the drives the base fixture prepares.
    // MakeCopied comes last because it needs the entry made before it.
    ActivationFixture::SetUp();
    PutSetup("C:\\");
    MakeConfig("Standard Configuration", "DEFAULT");
    work = &MakeConfig("Work", "WORK");
    MakeCopied(*work);
  }
  void EditRootAutoexec() { Put(kRootAutoexec, kEditedAutoexec, kEditStamp); }
  void EditRootConfigSys() { Put(kRootConfigSys, kEditedConfigSys, kEditStamp); }

  // Reads the setup record from its file at each call, so a PutSetup made by a derived fixture or
  // a test takes effect.
  bool Check() {
    TSetupRecord setup = ReadSetup();
    return CheckRootFiles(services(), setup, list);
  }
  // Once the "Configuration Error" dialog waits: `look`, then the item `item` chosen with
  // the arrow keys and confirmed.
  void ChooseWhenAsked(
      int item, std::function<void()> look = [] {}) {
    // Only registers the answer, so it must be called before Check. The callback runs later, from
    // inside the dialog, which is why it owns `look` instead of referring to it.
    terminal->WhenIdle([this, item, look = std::move(look)] {
      look();
      // The dialog opens on item 0, so the item's number is also the number of Down keys: item 2
      // takes two, then Enter confirms.
      for (int i = 0; i < item; ++i) terminal->PushKey(tv::kbDown);
      terminal->PushKey(tv::kbEnter);
    });
  }

  // Points at the entry in the list, which must stay there for as long as this is used.
  TConfigEntry* work = nullptr;
};

// CanLoad.

enum class Arrangement {
  Untouched,
  NoStateRecord,
  AnotherConfigurationCopied,
  ConfigSysEdited,
  TouchedWithoutChange,
  RootAutoexecMissing,
  BothEmpty,
};

// `expected` is CanLoad's answer: true when loading the entry has something to do, false when it
// is already in place.
struct CanLoadCase {
  const char* name;
  Arrangement arrangement;
  bool expected;
};

class CanLoadTest : public ConsistencyTest, public ::testing::WithParamInterface<CanLoadCase> {
 protected:
  // Runs after SetUp has put Work in place. Changes made through setupFiles do not show in the log
  // that the tests check.
  void Arrange(Arrangement arrangement) {
    switch (arrangement) {
      case Arrangement::Untouched:
        break;
      case Arrangement::NoStateRecord:
        setupFiles->Delete("QVLMGR.CFG");
        break;
      case Arrangement::AnotherConfigurationCopied:
        // Names another configuration but keeps Work's file names, so the description alone has to
        // tell CanLoad that Work is not the one copied.
        PutState("Standard Configuration", "WORK.A", "WORK.C");
        break;
      case Arrangement::ConfigSysEdited:
        EditRootConfigSys();
        break;
      case Arrangement::TouchedWithoutChange:
        // Same bytes as WORK.A under a different stamp.
        Put(kRootAutoexec, *Contents("WORK.A"), kEditStamp);
        break;
      case Arrangement::RootAutoexecMissing:
        setupFiles->Delete(kRootAutoexec);
        break;
      case Arrangement::BothEmpty:
        // Both files get the same empty contents and the same stamp. They match in every respect,
        // yet the expected answer is true: empty files do not count as a configuration in place.
        Put("WORK.A", "", kEditStamp);
        Put(kRootAutoexec, "", kEditStamp);
        break;
    }
  }
};

TEST_P(CanLoadTest, TellsWhetherTheEntryIsAlreadyInPlace) {
  Arrange(GetParam().arrangement);
  EXPECT_EQ(CanLoad(services(), *work), GetParam().expected);
  // The files are not protected here, so asking must leave no trace such as a changed attribute.
  EXPECT_TRUE(files().log().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CanLoadTest,
    ::testing::Values(CanLoadCase{"CopiedAndUntouched", Arrangement::Untouched, false},
                      CanLoadCase{"NoStateRecord", Arrangement::NoStateRecord, true},
                      CanLoadCase{"AnotherConfigurationCopied",
                                  Arrangement::AnotherConfigurationCopied, true},
                      CanLoadCase{"ConfigSysEdited", Arrangement::ConfigSysEdited, true},
                      CanLoadCase{"TouchedWithoutChange", Arrangement::TouchedWithoutChange, true},
                      CanLoadCase{"RootAutoexecMissing", Arrangement::RootAutoexecMissing, true},
                      CanLoadCase{"BothEmpty", Arrangement::BothEmpty, true}),
    [](const ::testing::TestParamInfo<CanLoadCase>& info) { return info.param.name; });

// Protection comes from two places: the setup record for the root files, the entry for its copies.
// The log shows the order: the four files are opened up (20), compared, and made read-only again
// (01) in the same sequence, even though the answer is no.
TEST_F(ConsistencyTest, CanLoadComparesProtectedFilesAndProtectsThemAgain) {
  PutSetup("C:\\", "", kRootFilesProtected);
  work->SetAttribute(kConfigFilesProtected);
  for (const char* name : {"C:\\AUTOEXEC.BAT", "C:\\CONFIG.SYS", "WORK.A", "WORK.C"}) {
    setupFiles->SetAttribute(name, kAttrReadOnly);
  }
  EXPECT_FALSE(CanLoad(services(), *work));
  const std::vector<std::string> expected = {
      "attr C:\\AUTOEXEC.BAT 20", "attr C:\\CONFIG.SYS 20", "attr WORK.A 20", "attr WORK.C 20",
      "attr C:\\AUTOEXEC.BAT 01", "attr C:\\CONFIG.SYS 01", "attr WORK.A 01", "attr WORK.C 01"};
  EXPECT_EQ(files().log(), expected);
}

// The "Configuration Error" dialog.

struct KindCase {
  const char* name;
  bool editAutoexec;
  bool editConfigSys;
  std::string first;
  std::string second;
};

class ConfigurationErrorTest : public ConsistencyTest,
                               public ::testing::WithParamInterface<KindCase> {};

TEST_P(ConfigurationErrorTest, ShowsTheKindsMessageAndCancelStopsLoading) {
  const KindCase& c = GetParam();
  if (c.editAutoexec) EditRootAutoexec();
  if (c.editConfigSys) EditRootConfigSys();
  // Taken after the edits, so the comparison at the end shows that cancelling keeps the edited
  // root file as well as the old copy.
  const std::optional<std::string> rootAutoexec = Contents(kRootAutoexec);
  const std::optional<std::string> workAutoexec = Contents("WORK.A");
  WhenIdle(
      [&] {
        EXPECT_EQ(fake.console.output(), "\a");
        tv::TDialog* dialog = Modal();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->title, "Configuration Error");
        EXPECT_EQ(dialog->helpCtx, hcConfigurationError);
        EXPECT_EQ(dialog->origin, (tv::TPoint{10, 2}));
        EXPECT_EQ(dialog->size, (tv::TPoint{60, 12}));
        // Turns the dialog's corner into screen coordinates, which Row works in. The text columns
        // then add 1 for the frame and half of the unused width, rounded down: a line of 41
        // characters starts at 1 + (58 - 41) / 2 = 9.
        const tv::TPoint at = dialog->MakeGlobal({0, 0});
        // Both lines centred in the 58 columns of their static texts.
        EXPECT_EQ(Row(at.y + 2).substr(at.x + 1 + (58 - c.first.size()) / 2, c.first.size()),
                  c.first);
        EXPECT_EQ(Row(at.y + 3).substr(at.x + 1 + (58 - c.second.size()) / 2, c.second.size()),
                  c.second);
        const std::vector<std::string> items = {"Replace Active Files With Root Files",
                                                "Add New Configuration Using Root Files",
                                                "Continue Loading Selected Configuration"};
        for (size_t i = 0; i < items.size(); ++i) {
          const int row = at.y + 5 + static_cast<int>(i);
          EXPECT_EQ(Row(row).substr(at.x + 5 + tv::TCluster::kMarkerWidth, items[i].size()),
                    items[i]);
        }
        // The radio buttons must hold the focus from the start, or the Down keys of
        // ChooseWhenAsked would not reach them.
        auto* choices = dynamic_cast<tv::TRadioButtons*>(dialog->current);
        ASSERT_NE(choices, nullptr);
        EXPECT_EQ(choices->value(), 0);
        std::vector<std::pair<std::string, tv::TPoint>> buttons;
        for (tv::TView* view : dialog->SubViews()) {
          if (auto* button = dynamic_cast<tv::TButton*>(view)) {
            buttons.emplace_back(button->title, button->origin);
          }
        }
        EXPECT_EQ(buttons.size(), 2u);
        for (const auto& [title, origin] : buttons) {
          // Buttons are told apart by title, so the order of the sub-views does not matter. Any
          // title but "~O~k" is expected at the second place.
          EXPECT_EQ(origin, title == "~O~k" ? (tv::TPoint{33, 9}) : (tv::TPoint{45, 9})) << title;
        }
      },
      "\x1b");
  // False tells the caller to stop loading.
  EXPECT_FALSE(Check());
  EXPECT_EQ(Contents(kRootAutoexec), rootAutoexec);
  EXPECT_EQ(Contents("WORK.A"), workAutoexec);
  ExpectAllAnswered();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ConfigurationErrorTest,
    ::testing::Values(KindCase{"AutoexecOnly", true, false,
                               "The Root AUTOEXEC.BAT File Does Not Match",
                               "The Current Active Configuration File."},
                      KindCase{"ConfigSysOnly", false, true,
                               "The Root CONFIG.SYS File Does Not Match",
                               "The Current Active Configuration File."},
                      KindCase{"Both", true, true, "Both Root AUTOEXEC.BAT & CONFIG.SYS Files Do",
                               "Not Match the Current Active Configuration Files."}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return info.param.name; });

TEST_F(ConsistencyTest, MatchingRootFilesPassWithoutADialog) {
  EXPECT_TRUE(Check());
  EXPECT_EQ(fake.console.output(), "");
}

// The edited root file would bring up the dialog if there were a record. Without one it is unknown
// which configuration was copied, so the check passes.
TEST_F(ConsistencyTest, WithoutStateRecordNothingIsCompared) {
  setupFiles->Delete("QVLMGR.CFG");
  EditRootAutoexec();
  EXPECT_TRUE(Check());
  EXPECT_EQ(fake.console.output(), "");
}

// The choices, on protected root files, which are protected again afterwards.

class ChoiceTest : public ConsistencyTest {
 protected:
  // Only AUTOEXEC.BAT is edited, so the dialog reports one file while the choices still work on
  // both. The read-only attribute is set after the edit, so the check meets protected files.
  void SetUp() override {
    ConsistencyTest::SetUp();
    PutSetup("C:\\", "", kRootFilesProtected);
    EditRootAutoexec();
    setupFiles->SetAttribute(kRootAutoexec, kAttrReadOnly);
    setupFiles->SetAttribute(kRootConfigSys, kAttrReadOnly);
  }
  // Checks after each test that the root files were protected again, whatever choice was made. A
  // file the test deleted is passed over, and the base fixture is torn down last because the files
  // are still needed here.
  void TearDown() override {
    for (std::string_view name : {kRootAutoexec, kRootConfigSys}) {
      if (Exists(name)) {
        EXPECT_EQ(Attribute(name), kAttrReadOnly) << name;
      }
    }
    ExpectAllAnswered();
    ConsistencyTest::TearDown();
  }
};

TEST_F(ChoiceTest, ReplaceWritesTheRootLinesUnderAFreshHeader) {
  ChooseWhenAsked(0);
  EXPECT_TRUE(Check());
  EXPECT_EQ(Contents("WORK.A"), "REM  Work - AUTOEXEC.BAT\r\nSET CONFIG=EDITED\r\n");
  // CONFIG.SYS matched, but its copy is rewritten as well. The old header is exchanged for a new
  // one, not left below it.
  EXPECT_EQ(Contents("WORK.C"), "REM  Work - CONFIG.SYS\r\nFILES=30\r\nBUFFERS=WORK\r\n");
}

// Editor windows on the copies hear of each one rewritten, and only of those.
TEST_F(ChoiceTest, ReplaceTellsTheEditorsOfEachRewrittenCopy) {
  testing::FileNoticeRecorder& recorder = testing::FileNoticeRecorder::OnDesktop();
  ChooseWhenAsked(0);
  EXPECT_TRUE(Check());
  // AUTOEXEC.BAT's copy is written before CONFIG.SYS's, and the notices keep that order.
  EXPECT_EQ(recorder.notices, (std::vector<std::string>{"rewritten WORK.A", "rewritten WORK.C"}));
}

TEST_F(ChoiceTest, AFailedReplaceTellsOnlyOfTheCopyWritten) {
  // A read-only file cannot be deleted under DOS rules, so the protection from SetUp is lifted
  // first.
  setupFiles->SetAttribute(kRootConfigSys, platform::kAttrArchive);
  setupFiles->Delete(kRootConfigSys);
  testing::FileNoticeRecorder& recorder = testing::FileNoticeRecorder::OnDesktop();
  ChooseWhenAsked(0);
  AnswerBoxes(1);
  EXPECT_FALSE(Check());
  // The first copy was already written when the second source turned out to be missing. It is not
  // taken back, so an editor showing it still has to be told.
  EXPECT_EQ(recorder.notices, std::vector<std::string>{"rewritten WORK.A"});
}

TEST_F(ChoiceTest, ReplaceUnprotectsReadOnlyCopiesForTheWrite) {
  setupFiles->SetAttribute("WORK.A", kAttrReadOnly);
  setupFiles->SetAttribute("WORK.C", kAttrReadOnly);
  ChooseWhenAsked(0);
  EXPECT_TRUE(Check());
  EXPECT_EQ(Contents("WORK.A"), "REM  Work - AUTOEXEC.BAT\r\nSET CONFIG=EDITED\r\n");
  EXPECT_EQ(Attribute("WORK.A"), kAttrReadOnly);
  EXPECT_EQ(Attribute("WORK.C"), kAttrReadOnly);
  const std::vector<std::string>& log = files().log();
  // std::search looks for these as an unbroken run, so nothing else may be logged between lifting
  // the protection, writing and restoring it.
  const std::vector<std::string> aroundTheWrite = {"attr WORK.A 20", "write WORK.A",
                                                   "attr WORK.A 01"};
  EXPECT_NE(std::search(log.begin(), log.end(), aroundTheWrite.begin(), aroundTheWrite.end()),
            log.end());
}

TEST_F(ChoiceTest, ReplaceFromAMissingRootFileStopsLoadingAndSaysWhy) {
  setupFiles->SetAttribute(kRootConfigSys, platform::kAttrArchive);
  setupFiles->Delete(kRootConfigSys);
  ChooseWhenAsked(0);
  AnswerBoxes(1);
  EXPECT_FALSE(Check());
  ASSERT_EQ(boxes.size(), 1u);
  // The literal is split after each \x03 because C and F are hexadecimal digits: written together,
  // "\x03C" would be read as one longer escape.
  EXPECT_EQ(boxes[0].text,
            "\x03"
            "Cannot Read\r\x03"
            "C:\\CONFIG.SYS\r\x03"
            "File not found.\r");
}

TEST_F(ChoiceTest, AddNewMakesAConfigurationOfTheRootFiles) {
  std::string title;
  ChooseWhenAsked(1);
  // The second dialog takes the description, Tab, the file name and Enter. Its title is kept and
  // compared later, once Check has returned.
  WhenIdle([&] { title = Modal()->title; }, "Kept\tKEPT\r");
  EXPECT_TRUE(Check());
  EXPECT_EQ(title, "Adding New Configuration");
  ASSERT_EQ(list.Count(), 3);
  // The new entry goes to the end of the list, behind Standard at 0 and Work at 1.
  const TConfigEntry* added = list.EntryAt(2);
  EXPECT_EQ(added->Description(), "Kept");
  EXPECT_EQ(added->FileName(), "KEPT");
  EXPECT_EQ(added->Attribute(), 0);
  EXPECT_EQ(added->Destination(), TConfigEntry::kBootDrive1);
  // The line edited in the root is kept, while the header now names the new configuration instead
  // of Work.
  EXPECT_EQ(Contents("KEPT.A"), "REM  Kept - AUTOEXEC.BAT\r\nSET CONFIG=EDITED\r\n");
  EXPECT_EQ(Contents("KEPT.C"), "REM  Kept - CONFIG.SYS\r\nFILES=30\r\nBUFFERS=WORK\r\n");
  EXPECT_EQ(Contents("WORK.A"), "REM  Work - AUTOEXEC.BAT\r\nSET CONFIG=WORK\r\n");
}

TEST_F(ChoiceTest, AddNewCancelledAddsNothingAndLoadingGoesOn) {
  ChooseWhenAsked(1);
  WhenIdle([] {}, "\x1b");
  // Unlike Esc in the first dialog, cancelling here does not stop the loading; it just adds
  // nothing.
  EXPECT_TRUE(Check());
  EXPECT_EQ(list.Count(), 2);
  EXPECT_FALSE(Exists("KEPT.A"));
}

TEST_F(ChoiceTest, AddNewThatCannotMakeItsFilesIsTakenOutAndStopsLoading) {
  setupFiles->SetAttribute(kRootConfigSys, platform::kAttrArchive);
  setupFiles->Delete(kRootConfigSys);
  ChooseWhenAsked(1);
  WhenIdle([] {}, "Kept\tKEPT\r");
  AnswerBoxes(1);
  EXPECT_FALSE(Check());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("C:\\CONFIG.SYS"), std::string::npos);
  EXPECT_EQ(list.Count(), 2);
  // AUTOEXEC.BAT could be read, but its copy must not stay behind without the other one. Files and
  // entry are added together or not at all.
  EXPECT_FALSE(Exists("KEPT.A"));
  EXPECT_FALSE(Exists("KEPT.C"));
}

// The difference is left as it is: neither the copy nor the root file is brought in line with the
// other, and loading goes on.
TEST_F(ChoiceTest, ContinueChangesNothing) {
  ChooseWhenAsked(2);
  EXPECT_TRUE(Check());
  EXPECT_EQ(Contents("WORK.A"), "REM  Work - AUTOEXEC.BAT\r\nSET CONFIG=WORK\r\n");
  EXPECT_EQ(Contents(kRootAutoexec), kEditedAutoexec);
  EXPECT_EQ(list.Count(), 2);
}

}  // namespace
}  // namespace qvl
