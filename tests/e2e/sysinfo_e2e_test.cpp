// The system reports of the real QVLMGR: on each shipped machine profile the Information and
// CMOS Values dialogs show that machine's texts (the CMOS command greyed on the XT); a
// damaged profile stops the program before its screen with the file and line; on this host
// the dialog shows what the host really has; a disk image named by QVL_DISK_80 shows its
// partitions in HD Partition; Memory Map and Environment open their windows.
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/e2e/qvlmgr_session.h"

namespace e2e {
namespace {

std::string Profile(const std::string& name) {
  return std::string(QVL_SOURCE_DIR) + "/sysinfo/machines/" + name;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class SysInfoTest : public QvlmgrSession {
 protected:
  // Opens the Information dialog and checks each text shows; closes it again.
  void ExpectInformation(TmuxSession& session, const std::vector<std::string>& texts) {
    session.SendKeys({"M-i"});
    ASSERT_TRUE(session.WaitForText("System Information")) << session.Screen();
    for (const std::string& text : texts) {
      EXPECT_TRUE(session.WaitForText(text, std::chrono::seconds(2))) << text << "\n"
                                                                      << session.Screen();
    }
    session.SendKeys({"Enter"});
    EXPECT_TRUE(session.WaitForGone("System Information")) << session.Screen();
  }
  void ExpectCmos(TmuxSession& session, const std::vector<std::string>& texts) {
    session.SendKeys({"M-b"});
    ASSERT_TRUE(session.WaitForText("CMOS Information")) << session.Screen();
    for (const std::string& text : texts) {
      EXPECT_TRUE(session.WaitForText(text, std::chrono::seconds(2))) << text << "\n"
                                                                      << session.Screen();
    }
    session.SendKeys({"Escape"});
    EXPECT_TRUE(session.WaitForGone("CMOS Information")) << session.Screen();
  }
  // A small disk image with a primary and an extended partition.
  std::string TwoPartitionImage() {
    std::string image(4096, '\0');
    const unsigned char entries[32] = {0x80, 0x01, 0x01, 0x00, 0x06, 0x0F, 0x7F, 0x7F,
                                       0x3F, 0x00, 0x00, 0x00, 0xC1, 0x3D, 0x02, 0x00,
                                       0x00, 0x00, 0x41, 0x80, 0x05, 0x0F, 0xFF, 0xFF,
                                       0x00, 0xE8, 0x05, 0x00, 0x10, 0xD4, 0x09, 0x00};
    image.replace(0x1BE, sizeof entries, reinterpret_cast<const char*>(entries), sizeof entries);
    image[0x1FE] = 0x55;
    image[0x1FF] = static_cast<char>(0xAA);
    const std::string path = drive_.programDirectory() + "/../disk.img";
    std::ofstream(path, std::ios::binary) << image;
    return path;
  }
  void Exit(TmuxSession& session) {
    session.SendKeys({"M-x"});
    EXPECT_EQ(session.WaitForExit(), 0);
  }
};

TEST_F(SysInfoTest, Ps2Model80) {
  auto session = Start({{"QVL_MACHINE", Profile("ps2_model80.machine")}});
  ExpectInformation(*session,
                    {"Machine Type: PS/2 Model 80, 20MHz, 386", "BIOS Date: 10/07/87",
                     "Microprocessor: Intel 80386", "Video Adapter: Video Graphics Array (VGA)",
                     "Mouse Type: PS/2 Mouse, 2 Buttons, (Microsoft v8.20)",
                     "Floppy Disks: 1.44MB, None", "Hard Disks: 129MB", "Expanded Memory:  2,048K",
                     "Bus Type: MCA", "Math Coprocessor: 80387", "Operating System: DOS 6.20"});
  ExpectCmos(*session, {"Primary: 3.5\" 1.44MB", "Primary: Type: 30", "Extended:  3,072K",
                        "Video Type: EGA/VGA", "CMOS Battery: Operational", "Checksum: Correct"});
  Exit(*session);
}

// "DR-DOS 6.00" is one character wider than its field: the version wraps out of sight.
TEST_F(SysInfoTest, AtCloneWith486UnderDrDos) {
  auto session = Start({{"QVL_MACHINE", Profile("at_clone_486.machine")}});
  ExpectInformation(*session, {"Machine Type: AT Clone", "Microprocessor: Intel 80486",
                               "Mouse Type: Serial Mouse, 3 Buttons, (Microsoft v7.05)",
                               "Floppy Disks: 1.44MB, 1.2MB", "Hard Disks: 529MB",
                               "Bus Type: SA (PC/AT)", "Math Coprocessor: Built-In",
                               "Game Port: Yes", "Serial Ports: 2", "Operating System: DR-DOS   "});
  ExpectCmos(*session, {"Secondary: 5.25\" 1.2MB", "Primary: Type: 47", "Extended:  7,168K"});
  // The profile's own DOS memory, DR-DOS with an XMS driver.
  session->SendKeys({"M-m"});
  ASSERT_TRUE(session->WaitForText("Viewing DOS Memory Map")) << session->Screen();
  EXPECT_TRUE(session->WaitForText("XMS Block      EMM386")) << session->Screen();
  EXPECT_TRUE(session->WaitForText("XMS-Ctrl         <[DR-DOS] 6.0 (3.31)>")) << session->Screen();
  EXPECT_TRUE(session->WaitForText("Available            [DR-DOS]")) << session->Screen();
  Exit(*session);
}

// No CMOS memory: CMOS Values stays greyed and its key does nothing.
TEST_F(SysInfoTest, XtWithoutCmos) {
  auto session = Start({{"QVL_MACHINE", Profile("xt_8088.machine")}});
  ExpectInformation(*session,
                    {"Microprocessor: Intel 8088", "BIOS Date: 11/08/82",
                     "Video Adapter: Color Graphics Array (CGA)", "Mouse Type: None",
                     "Floppy Disks: Unknown", "Extended Memory:     N/A", "Math Coprocessor: None",
                     "Keyboard Type: 84-key", "Operating System: DOS 3.30"});
  EXPECT_FALSE(std::filesystem::exists(drive_.programDirectory() + "/CMOS.DAT"));
  session->SendKeys({"M-b"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(session->Screen().find("CMOS Information"), std::string::npos) << session->Screen();
  // The greyed item is still listed in the System menu.
  session->SendKeys({"M-y"});
  EXPECT_TRUE(session->WaitForText("CMOS Values")) << session->Screen();
  session->SendKeys({"Escape"});
  Exit(*session);
}

// The program ends at once, so it runs from a script that keeps the pane open after it and
// shows its exit status.
TEST_F(SysInfoTest, ADamagedProfileStopsBeforeTheScreen) {
  const std::string bad = drive_.programDirectory() + "/BAD.machine";
  std::ofstream(bad) << "# a broken machine\nprocessor 80386\ncmos 10 1FF\n";
  const std::string script = drive_.programDirectory() + "/run.sh";
  std::ofstream(script) << "#!/bin/sh\n\"$PROGRAM\"\necho \"exit status $?\"\nsleep 30\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  TmuxSession session(
      script, drive_.programDirectory(),
      {{"PROGRAM", QVLMGR_PATH}, {"QVL_MACHINE", bad}, {"QVL_DRIVE_C", drive_.root()}});
  ASSERT_TRUE(session.WaitForText("exit status 1")) << session.Screen();
  // The message is longer than a row: the rows are joined again.
  std::string screen = session.Screen();
  std::erase(screen, '\n');
  EXPECT_NE(screen.find("QVLMGR: " + bad + ", line 3: "), std::string::npos) << screen;
  EXPECT_NE(screen.find("line 3: \"1FF\" is not a hexadecimal byte (00 to FF)"), std::string::npos)
      << screen;
  EXPECT_EQ(screen.find("Checking System Setup"), std::string::npos) << screen;
  EXPECT_FALSE(std::filesystem::exists(drive_.programDirectory() + "/SYSINFO.DAT"));
}

// The host: the processor probes run on this processor, the memory is /proc/meminfo's as
// the 16-bit service gives it, the ROM date is the firmware's.
TEST_F(SysInfoTest, TheHostShowsWhatItHas) {
  auto session = Start();
  std::vector<std::string> expected = {"Operating System: DOS 5.00", "Bus Type: SA (PC/AT)"};
  utsname machine{};
  uname(&machine);
  const std::string cpuinfo = FileText("/proc/cpuinfo");
  if (std::string(machine.machine) == "x86_64" && cpuinfo.find(" fpu ") != std::string::npos) {
    expected.push_back("Microprocessor: Intel 80486");
    expected.push_back("Math Coprocessor: Built-In");
  }
  const std::string meminfo = FileText("/proc/meminfo");
  const size_t total = meminfo.find("MemTotal:");
  if (total != std::string::npos) {
    const long kb = std::stol(meminfo.substr(total + 9));
    const long extended = std::min(std::max(kb - 1024, 0L), 65535L);
    std::string digits = std::to_string(extended);
    if (digits.size() > 3) digits.insert(digits.size() - 3, ",");
    // The caption, a blank, then the figure right-aligned in six columns.
    expected.push_back("Extended Memory: " + std::string(6 - digits.size(), ' ') + digits + "K");
  }
  std::ifstream mem("/dev/mem");
  if (!mem) {
    const std::string date = FileText("/sys/class/dmi/id/bios_date");
    if (date.size() >= 10 && date[5] == '/') {
      expected.push_back("BIOS Date: " + date.substr(0, 6) + date.substr(8, 2));
    } else if (date.size() >= 8 && date[5] == '/') {
      expected.push_back("BIOS Date: " + date.substr(0, 8));
    } else if (date.empty()) {
      expected.push_back("BIOS Date: Unknown");
    }
  }
  ExpectInformation(*session, expected);
  Exit(*session);
}

// The image takes drive 80h from any host disk: the dialog lists its two entries.
TEST_F(SysInfoTest, HdPartitionShowsTheImageOfQvlDisk80) {
  auto session = Start({{"QVL_DISK_80", TwoPartitionImage()}});
  session->SendKeys({"M-p"});
  ASSERT_TRUE(session->WaitForText("Hard Disk Partition Table")) << session->Screen();
  EXPECT_TRUE(session->WaitForText(
      "Pri DOS Yes    1     0     1     15   383    63         63     146,881"))
      << session->Screen();
  EXPECT_TRUE(session->WaitForText(
      "Ext DOS  No    0   384     1     15  1023    63       387,072     644,112"))
      << session->Screen();
  EXPECT_TRUE(session->WaitForText("Total disk space is ")) << session->Screen();
  session->SendKeys({"Enter"});
  EXPECT_TRUE(session->WaitForGone("Hard Disk Partition Table")) << session->Screen();
  Exit(*session);
}

TEST_F(SysInfoTest, MemoryMapAndEnvironmentOpenTheirWindows) {
  auto session = Start({{"QVL_TEST_MARK", "shown-last"}});
  session->SendKeys({"M-m"});
  ASSERT_TRUE(session->WaitForText("Viewing DOS Memory Map")) << session->Screen();
  EXPECT_TRUE(session->WaitForText("Convential Memory Below 640k bytes")) << session->Screen();
  EXPECT_TRUE(session->WaitForText("Program              QVLMGR")) << session->Screen();
  EXPECT_TRUE(session->WaitForText("Environment          QVLMGR")) << session->Screen();
  EXPECT_TRUE(session->WaitForText("Available            [MS-DOS]")) << session->Screen();
  EXPECT_FALSE(std::filesystem::exists(drive_.programDirectory() + "/TEMP.$$$"));
  session->SendKeys({"M-F6"});
  ASSERT_TRUE(session->WaitForText("Viewing DOS Environment")) << session->Screen();
  // The variables the session added come last.
  session->SendKeys({"C-NPage"});
  EXPECT_TRUE(session->WaitForText("QVL_TEST_MARK=shown-last")) << session->Screen();
  session->SendKeys({"F8"});
  EXPECT_TRUE(session->WaitForText("Viewing DOS Memory Map")) << session->Screen();
  EXPECT_TRUE(session->WaitForText("Viewing DOS Environment")) << session->Screen();
  Exit(*session);
}

}  // namespace
}  // namespace e2e
