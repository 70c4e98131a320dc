// What only the host file system shows: host names, permission bits standing for
// attributes, modification times, and a current directory outside every drive.
#include "platform/host_file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/atomic_writer.h"
#include "platform/dos_stamp.h"
#include "platform/errno_to_dos.h"
#include "platform/temporary_name.h"
#include "platform/tests/file_system_fixtures.h"
#include "platform/tests/host_file_bytes.h"

namespace platform::testing {
namespace {

namespace fsys = std::filesystem;

// Goes straight to the host, so the name keeps the letter case given here and no DOS rule touches
// it. An existing file is truncated. The stream is a temporary that closes when the statement
// ends, so the bytes can be read back on the next line.
void MakeHostFile(const std::string& path, const std::string& contents) {
  std::ofstream(path, std::ios::binary) << contents;
}

// The mask drops the file type, so a regular file's 0100644 comes back as 0644. When stat fails
// the expectation is recorded, the test goes on, and the zeroed struct gives mode 0.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// The current directory starts in QVLMGR, so a bare name lands there and not in the drive's root.
// The drive is mapped as a lower-case c, while the tests expect names that begin with C:.
class HostFileSystemTest : public ::testing::Test {
 protected:
  HostFileSystemTest() : root_(MakeDrive(temp_)), fs_({{'c', root_}}, root_ + "/QVLMGR") {}

  // Drive C's root, holding an empty QVLMGR directory.
  static std::string MakeDrive(const TempDir& temp) {
    // One call makes both levels. The root is put together by hand because the drive has to be
    // mapped at C, not at the directory inside it.
    temp.MakeSubdirectory("C/QVLMGR");
    return temp.path() + "/C";
  }

  // The order of these three matters: members are built as declared, root_ from temp_ and fs_ from
  // root_.
  TempDir temp_;
  std::string root_;
  HostFileSystem fs_;
};

TEST_F(HostFileSystemTest, HostNamesAreMatchedInAnyCaseAndNewNamesKeptAsWritten) {
  MakeHostFile(root_ + "/autoexec.bat", "@echo off");
  EXPECT_TRUE(fs_.FileExists("C:\\AUTOEXEC.BAT"));
  // A leading backslash without a drive letter means the root of the current drive, not the
  // current directory QVLMGR.
  EXPECT_EQ(ReadWholeFile(fs_, "\\Autoexec.Bat"), "@echo off");
  EXPECT_EQ(fs_.HostPath("C:\\AUTOEXEC.BAT").value(), root_ + "/autoexec.bat");

  ASSERT_EQ(WriteWholeFile(fs_, "C:\\NewFile.Txt", "x"), DosError::None);
  EXPECT_TRUE(fsys::exists(root_ + "/NewFile.Txt"));
  // Must find NewFile.Txt and overwrite it under its old spelling. A lookup by exact case would
  // leave two files that DOS names cannot tell apart.
  ASSERT_EQ(WriteWholeFile(fs_, "C:\\NEWFILE.TXT", "y"), DosError::None);
  EXPECT_FALSE(fsys::exists(root_ + "/NEWFILE.TXT"));
  EXPECT_EQ(ReadWholeFile(fs_, "c:\\newfile.txt"), "y");
}

TEST_F(HostFileSystemTest, StartingDirectoryInsideADriveIsShownInDosForm) {
  EXPECT_EQ(fs_.CurrentDirectory(), "C:\\QVLMGR");
  ASSERT_EQ(WriteWholeFile(fs_, "QVLMGR.CFG", "cfg"), DosError::None);
  EXPECT_TRUE(fsys::exists(root_ + "/QVLMGR/QVLMGR.CFG"));
  EXPECT_EQ(fs_.DosNameOfHostPath(root_ + "/QVLMGR/QVLMGR.CFG").value(), "C:\\QVLMGR\\QVLMGR.CFG");
  // The parent of the drive's root is on the host but beneath no drive, so it has no DOS name.
  EXPECT_EQ(fs_.DosNameOfHostPath(temp_.path()).error(), DosError::PathNotFound);
}

// The program's own files may lie outside every drive; they are opened by host path.
TEST_F(HostFileSystemTest, OpensAHostFileForReadingWhetherOrNotADriveMapsIt) {
  const std::string outside = temp_.MakeSubdirectory("disk");
  MakeHostFile(outside + "/QVLHELP.HLP", "help");
  MakeHostFile(root_ + "/QVLMGR/QVLHELP.HLP", "mapped");
  for (auto [path, contents] : {std::pair{outside + "/QVLHELP.HLP", "help"},
                                std::pair{root_ + "/QVLMGR/QVLHELP.HLP", "mapped"}}) {
    Result<std::unique_ptr<File>> file = fs_.OpenHostFile(path);
    ASSERT_TRUE(file.ok()) << path;
    uint8_t buffer[16] = {};
    // The buffer is longer than either file, so the count read is the file's whole length: 4 for
    // "help", 6 for "mapped".
    EXPECT_EQ((*file)->Read(buffer).value(), std::string_view(contents).size());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), std::string(contents, 4));
    EXPECT_EQ((*file)->Write(std::span<const uint8_t>(buffer, 1)).ok(), false) << path;
  }
  EXPECT_EQ(fs_.OpenHostFile(outside).error(), DosError::AccessDenied);
  EXPECT_EQ(fs_.OpenHostFile(outside + "/MISSING.HLP").error(), DosError::FileNotFound);
}

TEST_F(HostFileSystemTest, StartingDirectoryOutsideEveryDriveWorksOnHostPaths) {
  // Two levels deep, so that the later ".." still ends outside the drive.
  const std::string outside = temp_.MakeSubdirectory("elsewhere/deeper");
  HostFileSystem fs({{'C', root_}}, outside);
  // The current directory is reported with its links resolved, and the temporary directory may
  // itself be reached through a link, so the expectation has to be canonical too.
  const std::string canonical = fsys::canonical(outside).string();
  EXPECT_EQ(fs.CurrentDirectory(), canonical);
  ASSERT_EQ(WriteWholeFile(fs, "X.TXT", "here"), DosError::None);
  EXPECT_TRUE(fsys::exists(outside + "/X.TXT"));
  // Backslashes, ".." and matching in any case hold for host paths as well: up to elsewhere, down
  // to deeper, then X.TXT by its lower-case name.
  EXPECT_EQ(ReadWholeFile(fs, "..\\deeper\\x.txt"), "here");
  EXPECT_EQ(ReadWholeFile(fs, canonical + "/X.TXT"), "here");
  std::string temporary;
  ASSERT_TRUE(fs.CreateTemporaryBeside("X.TXT", temporary));
  EXPECT_EQ(fsys::path(temporary).parent_path().string(), canonical);

  ASSERT_EQ(fs.ChangeDirectory(".."), DosError::None);
  EXPECT_EQ(fs.CurrentDirectory(), fsys::path(canonical).parent_path().string());
  ASSERT_EQ(fs.ChangeDirectory("C:\\QVLMGR"), DosError::None);
  EXPECT_EQ(fs.CurrentDirectory(), "C:\\QVLMGR");
}

TEST_F(HostFileSystemTest, ReadOnlyIsAFileWithoutWriteBits) {
  const std::string path = root_ + "/CONFIG.SYS";
  MakeHostFile(path, "files=30");
  // Sets a known starting mode, because the one a new file gets depends on the umask. Taking the
  // write bits from 0644 leaves 0444.
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  ASSERT_EQ(fs_.SetAttribute("C:\\CONFIG.SYS", kAttrReadOnly), DosError::None);
  EXPECT_EQ(ModeOf(path), 0444u);
  // Root may write any file on the host; the attribute still keeps it out.
  EXPECT_EQ(fs_.Open("C:\\CONFIG.SYS", OpenMode::Write).error(), DosError::AccessDenied);

  ASSERT_EQ(fs_.SetAttribute("C:\\CONFIG.SYS", kAttrArchive), DosError::None);
  // The umask can only be read by setting it, so it is put back at once.
  const mode_t mask = umask(022);
  umask(mask);
  // The owner's write bit comes back whatever the umask; the others only where it allows them. A
  // umask of 022 gives 0644, and 002 gives 0664.
  EXPECT_EQ(ModeOf(path), (0444u | S_IWUSR | (0222u & ~mask)));
  EXPECT_EQ(fs_.GetAttribute("C:\\CONFIG.SYS").value(), kAttrArchive);

  // Execute bits do not count: 0555 has no write bit and is read-only, though the attribute set
  // last was archive.
  ASSERT_EQ(chmod(path.c_str(), 0555), 0);
  EXPECT_EQ(fs_.GetAttribute("C:\\CONFIG.SYS").value(), kAttrReadOnly);
}

TEST_F(HostFileSystemTest, SetStampSetsTheModificationTime) {
  const std::string path = root_ + "/A.TXT";
  MakeHostFile(path, "a");
  // The seconds are even because a DOS time counts them in steps of two; an odd value would not
  // come back the same.
  const DosStamp stamp = PackDosStamp({2001, 9, 8, 0, 7, 6, 4, 0});
  ASSERT_EQ(fs_.SetStamp("C:\\A.TXT", stamp), DosError::None);
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mtime, TimeFromDosStamp(stamp));
  // Checks the stamp against the host's own local time, independently of TimeFromDosStamp.
  std::tm local{};
  localtime_r(&info.st_mtime, &local);
  EXPECT_EQ(local.tm_year + 1900, 2001);
  EXPECT_EQ(local.tm_hour, 7);
  EXPECT_EQ(local.tm_sec, 4);
}

TEST_F(HostFileSystemTest, AProgramsCopyCanBeRunAndADocumentsCannot) {
  MakeHostFile(root_ + "/QVLMGR.EXE", "program");
  MakeHostFile(root_ + "/README.DOC", "document");
  MakeHostFile(root_ + "/QVLMGR/QVLMGR.EXE", "copy");
  MakeHostFile(root_ + "/QVLMGR/README.DOC", "copy");
  // The copies start with the opposite execute bits of their originals, so the mark must be both
  // given (0640 to 0750) and taken away (0751 to 0640).
  ASSERT_EQ(chmod((root_ + "/QVLMGR.EXE").c_str(), 0750), 0);
  ASSERT_EQ(chmod((root_ + "/README.DOC").c_str(), 0640), 0);
  ASSERT_EQ(chmod((root_ + "/QVLMGR/QVLMGR.EXE").c_str(), 0640), 0);
  ASSERT_EQ(chmod((root_ + "/QVLMGR/README.DOC").c_str(), 0751), 0);
  EXPECT_EQ(fs_.CopyProgramMark("C:\\QVLMGR.EXE", "C:\\QVLMGR\\QVLMGR.EXE"), DosError::None);
  EXPECT_EQ(fs_.CopyProgramMark("C:\\README.DOC", "C:\\QVLMGR\\README.DOC"), DosError::None);
  EXPECT_EQ(ModeOf(root_ + "/QVLMGR/QVLMGR.EXE"), 0750u);
  EXPECT_EQ(ModeOf(root_ + "/QVLMGR/README.DOC"), 0640u);
  EXPECT_EQ(fs_.CopyProgramMark("C:\\NONE.EXE", "C:\\QVLMGR\\QVLMGR.EXE"), DosError::FileNotFound);
}

TEST_F(HostFileSystemTest, TimesBefore1980ClampToTheFirstDosDay) {
  const std::string path = root_ + "/OLD.TXT";
  MakeHostFile(path, "old");
  // UTIME_OMIT leaves the access time alone; only the modification time is set.
  struct timespec times[2] = {{0, UTIME_OMIT}, {86400 * 365, 0}};  // early 1971
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  EXPECT_EQ(fs_.GetStamp("C:\\OLD.TXT").value(), PackDosStamp(LocalDateTime{}));
  EXPECT_EQ(UnpackDosStamp(fs_.GetStamp("C:\\OLD.TXT").value()).year, 1980);
}

TEST_F(HostFileSystemTest, LinkGivesTheSameFileASecondName) {
  MakeHostFile(root_ + "/EDIT.TXT", "old");
  ASSERT_EQ(fs_.Link("C:\\EDIT.TXT", "C:\\EDIT.BAK"), DosError::None);
  struct stat original {};
  struct stat second {};
  ASSERT_EQ(stat((root_ + "/EDIT.TXT").c_str(), &original), 0);
  ASSERT_EQ(stat((root_ + "/EDIT.BAK").c_str(), &second), 0);
  // Equal inode numbers show one file under two names, where a copy would have its own.
  EXPECT_EQ(original.st_ino, second.st_ino);
  EXPECT_EQ(fs_.Link("C:\\EDIT.TXT", "C:\\EDIT.BAK"), DosError::FileExists);
  EXPECT_EQ(fs_.Link("C:\\MISSING.TXT", "C:\\X.BAK"), DosError::FileNotFound);
  EXPECT_EQ(fs_.Link("C:\\QVLMGR", "C:\\DIR.BAK"), DosError::AccessDenied);
}

TEST_F(HostFileSystemTest, DotDotNeverLeavesTheDrive) {
  MakeHostFile(temp_.path() + "/SECRET.TXT", "outside");
  // From C:\QVLMGR the first ".." reaches the root and the rest stay there. The path is answered
  // although no such file exists on the drive.
  EXPECT_EQ(fs_.HostPath("..\\..\\..\\SECRET.TXT").value(), root_ + "/SECRET.TXT");
  // ReadWholeFile returns a failure as text; 2 is the DOS number for file not found. Climbing past
  // the root would have read "outside".
  EXPECT_EQ(ReadWholeFile(fs_, "..\\..\\SECRET.TXT"), "<error 2>");
}

// A replacement put in place looks for its target again where its temporary file was made:
// what another program did meanwhile to the target, or to the link that led to it, counts.
TEST_F(HostFileSystemTest, AReplacementLooksForItsTargetAgainWhenPutInPlace) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, as the lambdas capture nothing and are handed the
    // directory.
    void (*meanwhile)(const std::string& directory);
    DosError expected;
    const char* hostName;  // the file that holds the outcome
    const char* contents;
  };
  const Case cases[] = {
      {"target made in another letter case",
       [](const std::string& d) { MakeHostFile(d + "/report.txt", "theirs"); }, DosError::None,
       "report.txt", "ours"},
      {"target made read-only",
       [](const std::string& d) {
         MakeHostFile(d + "/REPORT.TXT", "theirs");
         // Comes after the writing, since a file already at 0444 could refuse it.
         chmod((d + "/REPORT.TXT").c_str(), 0444);
       },
       DosError::AccessDenied, "REPORT.TXT", "theirs"},
      {"target made a directory",
       [](const std::string& d) { fsys::create_directory(d + "/Report.Txt"); },
       DosError::AccessDenied, nullptr, nullptr},
      {"target made a link",
       [](const std::string& d) {
         MakeHostFile(d + "/REAL.TXT", "theirs");
         fsys::create_symlink("REAL.TXT", d + "/REPORT.TXT");
       },
       DosError::None, "REAL.TXT", "ours"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string directory = root_ + "/QVLMGR";
    // Each case starts from an empty directory. It is also the current directory of fs_, so the
    // bare name REPORT.TXT has to resolve in the directory made anew.
    fsys::remove_all(directory);
    fsys::create_directory(directory);
    {
      // The inner block ends the writer's life before the entries are counted, so Commit and the
      // destructor have both run when leftover temporaries are looked for.
      Result<AtomicWriter> writer = AtomicWriter::Begin(fs_, "REPORT.TXT");
      ASSERT_TRUE(writer);
      const std::string_view ours = "ours";
      ASSERT_TRUE(writer->file().Write({reinterpret_cast<const uint8_t*>(ours.data()), 4}));
      // Must fall between Begin and Commit: the target did not exist when the writer began, and
      // Commit has to act on what it finds now.
      c.meanwhile(directory);
      EXPECT_EQ(writer->Commit(), c.expected);
    }
    size_t entries = 0;
    for (const auto& entry : fsys::directory_iterator(directory)) {
      EXPECT_FALSE(IsTemporaryFileName(entry.path().filename().string()));
      ++entries;
    }
    // Two entries only for the link case, REPORT.TXT and REAL.TXT; the others leave one.
    EXPECT_LE(entries, 2u);
    if (c.hostName != nullptr) {
      EXPECT_EQ(ReadHostFile(directory + "/" + c.hostName), c.contents);
    }
  }
}

TEST(ErrnoToDos, HostErrorsBecomeDosNumbers) {
  const std::pair<int, DosError> cases[] = {
      {ENOENT, DosError::FileNotFound},     {ENOTDIR, DosError::PathNotFound},
      {EACCES, DosError::AccessDenied},     {EPERM, DosError::AccessDenied},
      {EROFS, DosError::AccessDenied},      {ENOSPC, DosError::DiskFull},
      {EMFILE, DosError::TooManyOpenFiles}, {EXDEV, DosError::NotSameDevice},
      {EEXIST, DosError::FileExists},       {EBADF, DosError::InvalidHandle},
  };
  // A missing name and a path through something that is no directory stay apart, while three
  // different refusals become the one AccessDenied.
  for (const auto& [error, expected] : cases) {
    EXPECT_EQ(DosErrorFromErrno(error), expected) << error;
  }
}

}  // namespace
}  // namespace platform::testing
