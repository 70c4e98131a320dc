// The DOS rules both file systems share, run against the host one on temporary directories
// and against the in-memory fake.
#include <gtest/gtest.h>

#include "platform/dos_stamp.h"
#include "platform/temporary_name.h"
#include "platform/tests/file_system_fixtures.h"

namespace platform::testing {
namespace {

// Holds one set of tests that runs twice, so a rule asserted here binds both implementations at
// once. GoogleTest builds a new fixture for each test, which gives it empty drives C and D and
// starts it in C:\. The bodies set up files with Write, act through the FileSystem interface that
// fs() returns, and check the outcome as a DosError or through Read. Bodies reach fixture members
// through this-> because the base class depends on the type parameter.
template <class Drives>
class FileSystemSemantics : public ::testing::Test {
 protected:
  FileSystem& fs() { return drives_.files(); }
  // ASSERT_EQ returns from this helper alone: after a failed write the test is marked failed but
  // its body runs on.
  void Write(std::string_view name, std::string_view contents) {
    ASSERT_EQ(WriteWholeFile(fs(), name, contents), DosError::None) << name;
  }
  // A failure comes back as text such as "<error 2>", so contents and expected errors can be
  // compared in the same way.
  std::string Read(std::string_view name) { return ReadWholeFile(fs(), name); }

  // The fixture owns the drives, so no files and no current directory carry over from one test to
  // the next.
  Drives drives_;
};

using Implementations = ::testing::Types<HostDrives, FakeDrives>;
// The drives type is a parameter, so a test that holds for one implementation and not the other
// fails under that type's name.
TYPED_TEST_SUITE(FileSystemSemantics, Implementations);

TYPED_TEST(FileSystemSemantics, NamesAreFoundWithoutRegardToCaseAndKeepTheirSpelling) {
  ASSERT_EQ(this->fs().MakeDirectory("C:\\QvlMgr"), DosError::None);
  // The directory was made as QvlMgr, so this write succeeds only if parent directories are
  // matched without regard to case too.
  this->Write("C:\\QVLMGR\\Default.A", "hello");
  // Forward slashes and a lower-case drive letter must name the same file.
  EXPECT_EQ(this->Read("c:/qvlmgr/DEFAULT.a"), "hello");
  EXPECT_EQ(this->Read("C:\\QVLMGR\\default.a"), "hello");
  Result<FileInfo> info = this->fs().Stat("C:\\QVLMGR\\DEFAULT.A");
  ASSERT_TRUE(info);
  // The name comes from the stored entry, not from the spelling in the request.
  EXPECT_EQ(info->name, "Default.A");
  EXPECT_EQ(info->size, 5u);
  EXPECT_EQ(EntryNames(this->fs(), "C:\\"), std::vector<std::string>{"QvlMgr"});
}

TYPED_TEST(FileSystemSemantics, NamesResolveAgainstDrivesAndTheCurrentDirectory) {
  ASSERT_EQ(this->fs().MakeDirectory("C:\\QVLMGR"), DosError::None);
  this->Write("C:\\AUTOEXEC.BAT", "root");
  this->Write("C:\\QVLMGR\\QVLMGR.CFG", "cfg");
  this->Write("D:\\X.TXT", "on d");
  ASSERT_EQ(this->fs().ChangeDirectory("C:\\QVLMGR"), DosError::None);

  // One row is one name read while C:\QVLMGR is the current directory and D is still at its root.
  struct Case {
    const char* name;
    const char* expected;  // contents, or the error as ReadWholeFile shows it
  };
  // The error numbers tell how far a name resolved: 15 for an unmapped drive, 3 when a directory
  // on the way is missing or is really a file, 2 when only the last part is missing. An empty name
  // counts as a bad path, not as a missing file.
  const Case cases[] = {
      {"\\AUTOEXEC.BAT", "root"},
      {"/autoexec.bat", "root"},
      {"QVLMGR.CFG", "cfg"},
      {".\\QVLMGR.CFG", "cfg"},
      {"..\\AUTOEXEC.BAT", "root"},
      {"..\\..\\..\\AUTOEXEC.BAT", "root"},  // ".." stops at the drive's root
      {"C:QVLMGR.CFG", "cfg"},               // relative on drive C
      {"C:\\QVLMGR\\..\\QVLMGR\\QVLMGR.CFG", "cfg"},
      {"D:X.TXT", "on d"},
      {"d:\\x.txt", "on d"},
      {"E:\\X.TXT", "<error 15>"},
      {"Q:X.TXT", "<error 15>"},
      {"C:\\NODIR\\X.TXT", "<error 3>"},
      {"C:\\AUTOEXEC.BAT\\X.TXT", "<error 3>"},
      {"C:\\QVLMGR\\NOFILE.TXT", "<error 2>"},
      {"", "<error 3>"},
  };
  // EXPECT rather than ASSERT, so one bad row does not hide the rows after it.
  for (const Case& c : cases) EXPECT_EQ(this->Read(c.name), c.expected) << c.name;

  // Each drive keeps its own current directory while another drive is current.
  ASSERT_EQ(this->fs().ChangeDirectory("D:\\"), DosError::None);
  // C: without a backslash still starts from C:\QVLMGR, although D is now the current drive.
  EXPECT_EQ(this->Read("C:QVLMGR.CFG"), "cfg");
  // ChangeDirectory to a path on D also made D the current drive, so a bare name is looked up
  // there.
  EXPECT_EQ(this->Read("X.TXT"), "on d");
}

TYPED_TEST(FileSystemSemantics, UnmappedDrivesAndMissingPathsFailEveryOperation) {
  FileSystem& fs = this->fs();
  // The drive is judged before the rest of the name: E:\X gives InvalidDrive, not FileNotFound.
  EXPECT_EQ(fs.Stat("E:\\X").error(), DosError::InvalidDrive);
  EXPECT_EQ(fs.GetAttribute("E:\\X").error(), DosError::InvalidDrive);
  EXPECT_EQ(fs.MakeDirectory("E:\\X"), DosError::InvalidDrive);
  EXPECT_EQ(fs.ChangeDirectory("E:\\"), DosError::InvalidDrive);
  EXPECT_EQ(fs.Open("E:\\X", OpenMode::Create).error(), DosError::InvalidDrive);
  // Create makes a missing file but not a missing directory above it.
  EXPECT_EQ(fs.Open("C:\\NODIR\\X", OpenMode::Create).error(), DosError::PathNotFound);
  EXPECT_EQ(fs.MakeDirectory("C:\\NODIR\\SUB"), DosError::PathNotFound);
  EXPECT_EQ(fs.ListDirectory("C:\\NODIR").error(), DosError::PathNotFound);
  EXPECT_EQ(fs.Stat("C:\\NOFILE").error(), DosError::FileNotFound);
  EXPECT_EQ(fs.Delete("C:\\NOFILE"), DosError::FileNotFound);
  EXPECT_EQ(fs.GetStamp("C:\\NOFILE").error(), DosError::FileNotFound);
  // The two yes-or-no queries have no way to report an error, so a bad drive or path reads as
  // false.
  EXPECT_FALSE(fs.FileExists("E:\\X"));
  EXPECT_FALSE(fs.DirectoryExists("C:\\NODIR"));
}

TYPED_TEST(FileSystemSemantics, CurrentDirectoryIsShownInDosForm) {
  FileSystem& fs = this->fs();
  ASSERT_EQ(fs.MakeDirectory("C:\\QvlMgr"), DosError::None);
  EXPECT_EQ(fs.CurrentDirectory(), "C:\\");
  // The name is relative and in another case; the next line shows that the stored spelling is what
  // gets reported.
  EXPECT_EQ(fs.ChangeDirectory("qvlmgr"), DosError::None);
  EXPECT_EQ(fs.CurrentDirectory(), "C:\\QvlMgr");
  EXPECT_EQ(fs.ChangeDirectory("NOWHERE"), DosError::PathNotFound);
  // A failed change must leave the current directory as it was.
  EXPECT_EQ(fs.CurrentDirectory(), "C:\\QvlMgr");
  EXPECT_EQ(fs.ChangeDirectory(".."), DosError::None);
  EXPECT_EQ(fs.CurrentDirectory(), "C:\\");
  // At the root ".." succeeds and stays there, as it does inside a longer name.
  EXPECT_EQ(fs.ChangeDirectory(".."), DosError::None);
  EXPECT_EQ(fs.CurrentDirectory(), "C:\\");
  EXPECT_EQ(fs.ChangeDirectory("D:\\"), DosError::None);
  EXPECT_EQ(fs.CurrentDirectory(), "D:\\");
  EXPECT_EQ(fs.Drives(), (std::vector<char>{'C', 'D'}));
}

TYPED_TEST(FileSystemSemantics, ReadOnlyFilesRefuseEveryChange) {
  FileSystem& fs = this->fs();
  this->Write("C:\\CONFIG.SYS", "files=30");
  this->Write("C:\\NEW.SYS", "new");
  ASSERT_EQ(fs.SetAttribute("C:\\CONFIG.SYS", kAttrReadOnly), DosError::None);
  EXPECT_EQ(fs.GetAttribute("C:\\CONFIG.SYS").value(), kAttrReadOnly);
  EXPECT_TRUE(fs.FileExists("C:\\CONFIG.SYS"));

  // Read is left out because a read-only file may still be opened for it. Create belongs here
  // since it would empty the file.
  for (OpenMode mode : {OpenMode::Write, OpenMode::ReadWrite, OpenMode::Create}) {
    EXPECT_EQ(fs.Open("C:\\CONFIG.SYS", mode).error(), DosError::AccessDenied);
  }
  EXPECT_EQ(fs.Delete("C:\\CONFIG.SYS"), DosError::AccessDenied);
  // The refusal comes from the target's attribute; NEW.SYS itself is writable.
  EXPECT_EQ(fs.Replace("C:\\NEW.SYS", "C:\\CONFIG.SYS"), DosError::AccessDenied);
  // Shows that the refused Create had not already truncated the file.
  EXPECT_EQ(this->Read("C:\\CONFIG.SYS"), "files=30");

  // SetAttribute replaces the whole attribute value, so setting archive alone also clears
  // read-only and makes the file writable again.
  ASSERT_EQ(fs.SetAttribute("C:\\CONFIG.SYS", kAttrArchive), DosError::None);
  EXPECT_EQ(fs.GetAttribute("C:\\CONFIG.SYS").value(), kAttrArchive);
  EXPECT_TRUE(fs.Open("C:\\CONFIG.SYS", OpenMode::Write));
}

TYPED_TEST(FileSystemSemantics, AttributeOfMissingFileCannotBeReadOrSet) {
  FileSystem& fs = this->fs();
  EXPECT_EQ(fs.GetAttribute("C:\\MISSING.TXT").error(), DosError::FileNotFound);
  // Which error is given is left open; that the call fails is what both implementations share.
  EXPECT_NE(fs.SetAttribute("C:\\MISSING.TXT", kAttrArchive), DosError::None);
  // A failed SetAttribute must not create the file as a side effect.
  EXPECT_FALSE(fs.FileExists("C:\\MISSING.TXT"));
  EXPECT_TRUE(EntryNames(fs, "C:\\").empty());
}

TYPED_TEST(FileSystemSemantics, DirectoriesReportTheDirectoryAttribute) {
  FileSystem& fs = this->fs();
  ASSERT_EQ(fs.MakeDirectory("C:\\SUB"), DosError::None);
  // The bit is masked out because a directory may carry other attributes as well.
  EXPECT_NE(fs.GetAttribute("C:\\SUB").value() & kAttrDirectory, 0);
  EXPECT_TRUE(fs.DirectoryExists("C:\\SUB"));
  EXPECT_TRUE(fs.DirectoryExists("C:\\"));
  EXPECT_FALSE(fs.FileExists("C:\\SUB"));
  // DOS reports an existing directory as AccessDenied here, not as FileExists.
  EXPECT_EQ(fs.MakeDirectory("C:\\SUB"), DosError::AccessDenied);
  EXPECT_EQ(fs.Open("C:\\SUB", OpenMode::Read).error(), DosError::AccessDenied);
  EXPECT_EQ(fs.Delete("C:\\SUB"), DosError::AccessDenied);
}

TYPED_TEST(FileSystemSemantics, StampsRoundTripAtTwoSecondResolution) {
  FileSystem& fs = this->fs();
  this->Write("C:\\A.TXT", "a");
  // The DOS time format stores seconds halved, so 31 is packed as 15 and unpacks as 30. The loss
  // happens here, before SetStamp, which is why the stamps below can be compared exactly.
  const DosStamp stamp = PackDosStamp({2024, 2, 29, 0, 13, 45, 31, 0});
  ASSERT_EQ(fs.SetStamp("C:\\A.TXT", stamp), DosError::None);
  EXPECT_EQ(fs.GetStamp("C:\\A.TXT").value(), stamp);
  EXPECT_EQ(fs.Stat("C:\\A.TXT")->stamp, stamp);
  LocalDateTime back = UnpackDosStamp(fs.GetStamp("C:\\A.TXT").value());
  EXPECT_EQ(back.second, 30);
  EXPECT_EQ(fs.SetStamp("C:\\MISSING.TXT", stamp), DosError::FileNotFound);
}

TYPED_TEST(FileSystemSemantics, OpenModesReadWriteAndTruncateAsDosDoes) {
  FileSystem& fs = this->fs();
  this->Write("C:\\F.TXT", "abcdef");
  {
    // Write mode opens the file without emptying it: two bytes written at offset 2 turn "abcdef"
    // into "abXYef" and the size stays 6. The inner scope closes the file before it is read back
    // by name.
    Result<std::unique_ptr<File>> file = fs.Open("C:\\F.TXT", OpenMode::Write);
    ASSERT_TRUE(file);
    ASSERT_EQ((*file)->Seek(2), DosError::None);
    const uint8_t xy[] = {'X', 'Y'};
    EXPECT_EQ((*file)->Write(xy).value(), 2u);
    uint8_t buffer[4];
    EXPECT_EQ((*file)->Read(buffer).error(), DosError::AccessDenied);
    EXPECT_EQ((*file)->Size().value(), 6u);
  }
  EXPECT_EQ(this->Read("C:\\F.TXT"), "abXYef");
  {
    Result<std::unique_ptr<File>> file = fs.Open("C:\\F.TXT", OpenMode::Read);
    ASSERT_TRUE(file);
    const uint8_t z[] = {'Z'};
    EXPECT_EQ((*file)->Write(z).error(), DosError::AccessDenied);
  }
  // Write uses Create mode, which empties the file first; otherwise "1bXYef" would be left.
  this->Write("C:\\F.TXT", "1");
  EXPECT_EQ(this->Read("C:\\F.TXT"), "1");
  // Of the modes that can write, Create is the one used to make files; ReadWrite needs an existing
  // one.
  EXPECT_EQ(fs.Open("C:\\NONE.TXT", OpenMode::ReadWrite).error(), DosError::FileNotFound);
}

TYPED_TEST(FileSystemSemantics, RenameRefusesAnExistingTarget) {
  FileSystem& fs = this->fs();
  this->Write("C:\\OLD.A", "old");
  this->Write("C:\\TAKEN.A", "taken");
  EXPECT_EQ(fs.Rename("C:\\OLD.A", "C:\\TAKEN.A"), DosError::FileExists);
  // The refusal must leave both files whole, source as well as target.
  EXPECT_EQ(this->Read("C:\\OLD.A"), "old");
  EXPECT_EQ(this->Read("C:\\TAKEN.A"), "taken");

  EXPECT_EQ(fs.Rename("C:\\OLD.A", "C:\\NEW.A"), DosError::None);
  EXPECT_FALSE(fs.FileExists("C:\\OLD.A"));
  EXPECT_EQ(this->Read("C:\\NEW.A"), "old");

  // Source and target are the same entry once case is ignored, so the check for an existing target
  // has to let this through.
  EXPECT_EQ(fs.Rename("C:\\NEW.A", "c:\\New.a"), DosError::None);  // only the spelling
  EXPECT_EQ(EntryNames(fs, "C:\\"), (std::vector<std::string>{"New.a", "TAKEN.A"}));

  EXPECT_EQ(fs.Rename("C:\\MISSING.A", "C:\\OTHER.A"), DosError::FileNotFound);
  // D:\TAKEN.A is free, so the refusal is due to the drive change alone.
  EXPECT_EQ(fs.Rename("C:\\TAKEN.A", "D:\\TAKEN.A"), DosError::NotSameDevice);
}

TYPED_TEST(FileSystemSemantics, ReplacePutsTheSourceInTheTargetsPlace) {
  FileSystem& fs = this->fs();
  this->Write("C:\\NEW.TMP", "new");
  this->Write("C:\\Target.Txt", "old");
  EXPECT_EQ(fs.Replace("C:\\NEW.TMP", "C:\\TARGET.TXT"), DosError::None);
  EXPECT_EQ(this->Read("C:\\TARGET.TXT"), "new");
  // The target keeps its own spelling although the call wrote it in capitals, and the source name
  // is gone.
  EXPECT_EQ(EntryNames(fs, "C:\\"), std::vector<std::string>{"Target.Txt"});
  // The first call used up the source, so repeating it finds nothing to move.
  EXPECT_EQ(fs.Replace("C:\\NEW.TMP", "C:\\TARGET.TXT"), DosError::FileNotFound);
}

TYPED_TEST(FileSystemSemantics, ListingShowsEntriesWithTheirKinds) {
  FileSystem& fs = this->fs();
  ASSERT_EQ(fs.MakeDirectory("C:\\SUB"), DosError::None);
  this->Write("C:\\SUB\\ONE.TXT", "1");
  this->Write("C:\\SUB\\TWO.TXT", "22");
  ASSERT_EQ(fs.MakeDirectory("C:\\SUB\\INNER"), DosError::None);
  Result<std::vector<FileInfo>> entries = fs.ListDirectory("c:\\sub");
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 3u);
  // INNER was made last yet comes first: the listing is ordered by name, not by creation.
  EXPECT_EQ((*entries)[0].name, "INNER");
  EXPECT_TRUE((*entries)[0].isDirectory);
  EXPECT_EQ((*entries)[2].name, "TWO.TXT");
  EXPECT_EQ((*entries)[2].size, 2u);
  EXPECT_FALSE((*entries)[2].isDirectory);
  // A file is no directory to list, so its name counts as a bad path.
  EXPECT_EQ(fs.ListDirectory("C:\\SUB\\ONE.TXT").error(), DosError::PathNotFound);
}

TYPED_TEST(FileSystemSemantics, TemporaryFilesAreNewAndBesideTheirTarget) {
  FileSystem& fs = this->fs();
  ASSERT_EQ(fs.MakeDirectory("C:\\QVLMGR"), DosError::None);
  ASSERT_EQ(fs.ChangeDirectory("C:\\QVLMGR"), DosError::None);
  std::string first;
  std::string second;
  Result<std::unique_ptr<File>> a = fs.CreateTemporaryBeside("QVLMGR.CFG", first);
  // The first temporary file still exists, so a second call for the same target has to find
  // another name.
  Result<std::unique_ptr<File>> b = fs.CreateTemporaryBeside("QVLMGR.CFG", second);
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_NE(first, second);
  // The target was given as a relative name, but the result is a full path. Searching with rfind
  // from position 0 tests for a prefix.
  EXPECT_EQ(first.rfind("C:\\QVLMGR\\", 0), 0u) << first;
  EXPECT_TRUE(IsTemporaryFileName(first.substr(first.rfind('\\') + 1))) << first;
  EXPECT_TRUE(fs.FileExists(first));
  // Two entries, not three: the target itself is not created.
  EXPECT_EQ(EntryNames(fs, "C:\\QVLMGR").size(), 2u);
  std::string ignored;
  EXPECT_EQ(fs.CreateTemporaryBeside("C:\\NODIR\\X", ignored).error(), DosError::PathNotFound);
}

TYPED_TEST(FileSystemSemantics, ALockIsRefusedToASecondHolderUntilReleased) {
  FileSystem& fs = this->fs();
  Result<std::unique_ptr<FileLock>> first = fs.Lock("C:\\QVLMGR.LCK");
  ASSERT_TRUE(first);
  EXPECT_TRUE(fs.FileExists("C:\\QVLMGR.LCK"));  // made for the lock
  // The lock belongs to the file, not to the spelling used to take it.
  EXPECT_EQ(fs.Lock("c:\\qvlmgr.lck").error(), DosError::SharingViolation);
  // This lock is a temporary and is released at the end of the statement.
  EXPECT_TRUE(fs.Lock("C:\\OTHER.LCK"));
  // Destroying the FileLock is what releases it; the Result around it stays alive, holding null.
  first->reset();
  EXPECT_TRUE(fs.Lock("C:\\QVLMGR.LCK"));
  EXPECT_EQ(fs.Lock("E:\\QVLMGR.LCK").error(), DosError::InvalidDrive);
}

TYPED_TEST(FileSystemSemantics, HostPathsAndDosNamesCorrespond) {
  FileSystem& fs = this->fs();
  ASSERT_EQ(fs.MakeDirectory("C:\\QVLMGR"), DosError::None);
  // QVLMGR.EXE was not created: a name can be mapped to the host before its file exists.
  Result<std::string> host = fs.HostPath("c:\\qvlmgr\\QVLMGR.EXE");
  ASSERT_TRUE(host);
  EXPECT_EQ(fs.DosNameOfHostPath(*host).value(), "C:\\QVLMGR\\QVLMGR.EXE");
}

}  // namespace
}  // namespace platform::testing
