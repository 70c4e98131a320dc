// What the build puts into the distribution directory beside the program: QVLHELP.HLP, a help
// file with a topic for every help context the program's menus and dialogs have, whose
// Contents lead to every topic and whose Index names every one; and the three documents,
// DOS text with CR LF line ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "config/boot_drive_dialog.h"
#include "config/config_list_dialog.h"
#include "config/configuration_error_dialog.h"
#include "config/delete_config.h"
#include "config/describe_config.h"
#include "config/edit_files.h"
#include "config/password.h"
#include "platform/host_file_system.h"
#include "shell/display_settings_dialogs.h"
#include "shell/main_menu.h"
#include "shell/mouse_options_dialog.h"
#include "shell/program_help.h"
#include "shell/setup_options_dialog.h"
#include "shell/system_clock_dialogs.h"
#include "shell/view_or_print.h"
#include "sysinfo/cmos_dialog.h"
#include "sysinfo/sys_info_dialog.h"
#include "tv/help/help_file.h"
#include "tv/help/help_layout.h"
#include "tv/help/help_viewer.h"
#include "tv/help/help_window.h"
#include "tv/objects/buf_stream.h"

namespace qvl::testing {
namespace {

// The partition table's dialog, whose unit has no constant to name it by yet.
constexpr uint16_t kPartitionDialog = 69;

// Binary mode hands over the bytes as stored, so CR LF pairs are not turned into bare LF on hosts
// whose text mode translates them. A file that cannot be opened reads as an empty string, which
// the caller has to catch.
std::string ReadDiskFile(std::string_view name) {
  std::ifstream in(std::string(QVL_DISK_DIR) + "/" + std::string(name), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Decodes the built help file once per test into `book_`, so the tests can walk contexts, topics
// and cross-references as plain data.
class DiskTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::HostFileSystem files({}, QVL_DISK_DIR);
    tv::TBufStream stream(files, kHelpFileName, tv::stOpenRead, 4096);
    helpFile = std::make_unique<tv::THelpFile>(stream);
    // A fatal failure in SetUp keeps the test body from running, so no test works on an empty
    // book.
    ASSERT_TRUE(helpFile->Ok());
    // The whole help file, every topic decoded.
    book_.contexts.insert(helpFile->Contexts().begin(), helpFile->Contexts().end());
    // Pushing in index order keeps `book_.topics[i]` equal to `TopicAt(i)`, which lets the numbers
    // held in `contexts` serve as indexes into `topics`.
    for (size_t i = 0; i < helpFile->TopicCount(); ++i)
      book_.topics.push_back(helpFile->TopicAt(i));
  }
  const tv::HelpBook& Book() const { return book_; }
  // The topics the cross-references of `context`'s topic lead to.
  std::set<uint16_t> LinkedTopics(uint16_t context) const {
    std::set<uint16_t> topics;
    for (const tv::HelpBlock& block : helpFile->GetTopic(context).blocks) {
      // A cross-reference names a context, and the map turns it into a topic number, so two
      // contexts of one topic count once. `at` throws for a target without a topic, which fails
      // the test.
      for (const tv::HelpCrossRef& ref : block.refs) topics.insert(Book().contexts.at(ref.target));
    }
    return topics;
  }
  std::unique_ptr<tv::THelpFile> helpFile;
  tv::HelpBook book_;
};

// Gathers the contexts depth first. An item that opens a submenu adds its own context before its
// submenu's items do, and the set drops repeats.
void AddMenuContexts(const tv::TMenu& menu, std::set<uint16_t>& contexts) {
  for (const tv::TMenuItem& item : menu.items) {
    // A separator is left out before its context is read, so it needs no topic.
    if (item.IsSeparator()) continue;
    contexts.insert(item.helpCtx);
    if (item.IsSubMenu()) AddMenuContexts(*item.subMenu, contexts);
  }
}

TEST_F(DiskTextsTest, EveryMenuItemAndDialogHasATopic) {
  std::set<uint16_t> contexts;
  AddMenuContexts(*MainMenu(), contexts);
  // The dialogs' own contexts.
  for (uint16_t context :
       {hcDescribeConfig, hcBootDriveConfiguration, hcEditConfigurationFiles, hcChangeSetupOptions,
        hcAvailableConfigurations, hcCmosInformation, hcDateDisplay, hcSystemInformation,
        kPartitionDialog, hcClockDisplay, hcPasswordEntry, hcConfigurationError,
        hcDeleteConfirmation, hcViewAFile, hcChangeSystemTime, hcChangeSystemDate, hcMouseOptions,
        hcHelpContents, hcHelpIndex}) {
    contexts.insert(context);
  }
  // A failure here does not stop the loop, so one run lists all the contexts that lack a topic.
  for (uint16_t context : contexts) EXPECT_TRUE(helpFile->HasTopic(context)) << context;
  // Keeps the loop above from passing on next to nothing, as it would if the menu walk came back
  // nearly empty.
  EXPECT_GE(contexts.size(), 50u);
}

TEST_F(DiskTextsTest, EveryTopicHasATitleAndTheIndexNamesEveryOne) {
  std::set<uint16_t> indexed = LinkedTopics(hcHelpIndex);
  // The index counts as named without a link to itself.
  indexed.insert(Book().contexts.at(hcHelpIndex));
  for (uint16_t topic = 0; topic < Book().topics.size(); ++topic) {
    EXPECT_FALSE(Book().topics[topic].title.empty()) << topic;
    EXPECT_TRUE(indexed.contains(topic)) << Book().topics[topic].title;
  }
}

// Walks the cross-references from the Contents topic, with `toVisit` as the stack of topics still
// to be read. A topic may lie several links away and still count as reached.
TEST_F(DiskTextsTest, TheContentsLeadToEveryTopic) {
  std::set<uint16_t> reached{Book().contexts.at(hcHelpContents)};
  std::vector<uint16_t> toVisit(reached.begin(), reached.end());
  while (!toVisit.empty()) {
    const uint16_t topic = toVisit.back();
    toVisit.pop_back();
    for (const tv::HelpBlock& block : Book().topics[topic].blocks) {
      for (const tv::HelpCrossRef& ref : block.refs) {
        const uint16_t next = Book().contexts.at(ref.target);
        // `second` is true only the first time a topic is met, so each one is stacked once and
        // topics that link to each other cannot keep the walk going.
        if (reached.insert(next).second) toVisit.push_back(next);
      }
    }
  }
  for (uint16_t topic = 0; topic < Book().topics.size(); ++topic) {
    EXPECT_TRUE(reached.contains(topic)) << Book().topics[topic].title;
  }
}

// Fixed lines are not wrapped: they must fit the help window as it opens.
TEST_F(DiskTextsTest, FixedLinesFitTheHelpWindow) {
  // The text width is the window's width less 2 and less the viewer's margin on both sides.
  const int width = tv::THelpWindow::kSize.x - 2 - 2 * tv::THelpViewer::kMargin;
  for (const tv::HelpTopic& topic : Book().topics) {
    for (const tv::HelpBlock& block : topic.blocks) {
      if (block.kind != tv::HelpBlockKind::Fixed) continue;
      // Each block is laid out alone, in a topic with an empty title, so a line that is too long
      // comes from this block and not from its neighbours.
      for (const std::string& line : tv::LayOutTopic({"", {block}}, width).lines) {
        EXPECT_LE(static_cast<int>(line.size()), width) << topic.title << ": " << line;
      }
    }
  }
}

TEST(DiskDocumentsTest, AreDosTextWithCrLfLineEnds) {
  for (std::string_view name : {kReadmeFileName, kHistoryFileName, kLicenseFileName}) {
    const std::string text = ReadDiskFile(name);
    // Stops at a missing file, which reads as empty, before the line ends are looked at.
    ASSERT_GT(text.size(), 200u) << name;
    EXPECT_TRUE(text.ends_with("\r\n")) << name;
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
      // The test for `at > 0` comes first so that a file starting with LF fails here instead of
      // indexing before the text. ASSERT ends the test at the first bad line end.
      ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << name << " at " << at;
    }
  }
}

}  // namespace
}  // namespace qvl::testing
