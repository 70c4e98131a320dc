// The build's product list and the INSTALL.CFG made from it: the list's lines, its
// mistakes named by file and line, the sizes and the total, and the file that comes out,
// read back as the installer reads it.
#include "install/list_tool/product_list.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/tests/test_support.h"
#include "install/install_config_file.h"
#include "platform/fake_file_system.h"

namespace qvl {
namespace {

// Comparing whole texts checks file, line and message together and gives readable output when a
// test fails.
std::vector<std::string> Texts(const std::vector<ListError>& errors) {
  std::vector<std::string> texts;
  for (const ListError& error : errors) texts.push_back(error.Text());
  return texts;
}

// The returned lookup owns the map, so callers can pass a temporary. A name left out of the map
// plays the part of a missing file; the match is case-sensitive.
FileSizeLookup Sizes(std::map<std::string, uint64_t> sizes) {
  return [sizes = std::move(sizes)](std::string_view name) -> platform::Result<uint64_t> {
    auto found = sizes.find(std::string(name));
    if (found == sizes.end()) return platform::DosError::FileNotFound;
    return found->second;
  };
}

TEST(ProductListTest, ReadsOneFileALineWithAnOptionalTargetName) {
  const ProductList list = ParseProductList(
      "# the product\nQVLMGR\n\n  README.DOC   READ.ME  \r\nQVLHELP.HLP\n", "p.txt");
  EXPECT_TRUE(list.errors.empty()) << ::testing::PrintToString(Texts(list.errors));
  // An assertion, because the lines below index the files and must not run on a shorter list.
  ASSERT_EQ(list.files.size(), 3u);
  EXPECT_EQ(list.files[1].sourceName, "README.DOC");
  EXPECT_EQ(list.files[1].targetName, "READ.ME");
  EXPECT_EQ(list.files[1].line, 4);
  EXPECT_EQ(list.files[2].targetName, "QVLHELP.HLP");
}

TEST(ProductListTest, NamesEveryMistakeByFileAndLine) {
  const ProductList list = ParseProductList(
      "QVLMGR\nREADME.DOCUMENT\nA B C\nSUB\\X.TXT\nqvlmgr\nOK.TXT ..\n", "product_files.txt");
  EXPECT_EQ(
      Texts(list.errors),
      (std::vector<std::string>{
          "product_files.txt:2: \"README.DOCUMENT\" is not a plain DOS file name (8.3, no path)",
          "product_files.txt:3: expected a file name and at most one target name",
          "product_files.txt:4: \"SUB\\X.TXT\" is not a plain DOS file name (8.3, no path)",
          "product_files.txt:5: qvlmgr is installed twice",
          "product_files.txt:6: \"..\" is not a plain DOS file name (8.3, no path)"}));
}

TEST(ProductListTest, AnEmptyListIsAMistake) {
  EXPECT_EQ(Texts(ParseProductList("# nothing\n", "p.txt").errors),
            (std::vector<std::string>{"p.txt:1: no files are listed"}));
}

// README.DOC has no entry in the sizes, and 1 << 31 is 2,147,483,648, one more than a signed
// 32-bit field holds. Both are reported in list order, and the good QVLMGR line does not rescue
// the config.
TEST(ProductListTest, AMissingOrOversizedFileIsNamedAtItsLine) {
  const ProductList list = ParseProductList("QVLMGR\nREADME.DOC\nHUGE.BIN\n", "p.txt");
  const BuiltInstallConfig built =
      BuildInstallConfig(list, "p.txt", Sizes({{"QVLMGR", 10}, {"HUGE.BIN", 1ull << 31}}));
  EXPECT_EQ(built.config, nullptr);
  EXPECT_EQ(
      Texts(built.errors),
      (std::vector<std::string>{"p.txt:2: README.DOC: File not found",
                                "p.txt:3: HUGE.BIN: too large for INSTALL.CFG's 32-bit sizes"}));
}

TEST(ProductListTest, TheFileMadeIsReadBackAsTheInstallerReadsIt) {
  // The stream needs the types registered before it can store the config or read it back.
  ASSERT_TRUE(RegisterInstallTypes());
  const ProductList list = ParseProductList("QVLMGR\nREADME.DOC READ.ME\n", "p.txt");
  const BuiltInstallConfig built =
      BuildInstallConfig(list, "p.txt", Sizes({{"QVLMGR", 1000000}, {"README.DOC", 2345}}));
  ASSERT_NE(built.config, nullptr) << ::testing::PrintToString(Texts(built.errors));

  platform::FakeFileSystem files;
  files.PutFile("C:\\INSTALL.CFG", testing::Stored(*built.config));
  // 128 bytes in all. Checking the length separately catches a changed layout that the writer and
  // the reader would still agree on.
  EXPECT_EQ(files.Contents("C:\\INSTALL.CFG")->size(), 64u + 2 * 32u);
  InstallConfigFileRead read = ReadInstallConfigFile(files);
  ASSERT_NE(read.config, nullptr) << read.message;
  EXPECT_EQ(read.config->FileCount(), 2);
  // 1,000,000 + 2,345, the sum made while building and carried through the file.
  EXPECT_EQ(read.config->TotalBytes(), 1002345);
  const TInstallFileList& entries = read.config->Files();
  ASSERT_EQ(entries.Count(), 2);
  EXPECT_EQ(entries.EntryAt(0)->SourceName(), "QVLMGR");
  EXPECT_EQ(entries.EntryAt(0)->Size(), 1000000);
  EXPECT_EQ(entries.EntryAt(1)->SourceName(), "README.DOC");
  EXPECT_EQ(entries.EntryAt(1)->TargetName(), "READ.ME");
  EXPECT_EQ(entries.EntryAt(1)->Size(), 2345);
}

}  // namespace
}  // namespace qvl
