#include "tv/terminal/ncurses_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>

#include <atomic>
#include <cctype>
#include <csignal>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "tv/terminal/codepage437.h"

namespace tv {
namespace {

using namespace std::chrono_literals;

// Collects what the terminal writes to the pseudo-terminal, on a thread of its own so that
// a large screen update can never fill the pty and block the writer.
class PtyOutput {
 public:
  explicit PtyOutput(int master) : master_(master), thread_([this] { Run(); }) {}
  ~PtyOutput() {
    stop_ = true;
    thread_.join();
  }

  // Everything written since the last call, once the writer has gone quiet.
  std::string Take() {
    size_t last = SIZE_MAX;
    for (int quiet = 0, rounds = 0; quiet < 6 && rounds < 300; ++rounds) {
      std::this_thread::sleep_for(10ms);
      const size_t now = Size();
      quiet = now == last ? quiet + 1 : 0;
      last = now;
    }
    std::lock_guard lock(mutex_);
    return std::exchange(data_, {});
  }

 private:
  size_t Size() {
    std::lock_guard lock(mutex_);
    return data_.size();
  }

  void Run() {
    char buffer[4096];
    while (!stop_) {
      pollfd fd{master_, POLLIN, 0};
      if (poll(&fd, 1, 20) <= 0) continue;
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n > 0) {
        std::lock_guard lock(mutex_);
        data_.append(buffer, static_cast<size_t>(n));
      } else {
        std::this_thread::sleep_for(10ms);
      }
    }
  }

  int master_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::string data_;
  std::thread thread_;
};

ScreenImage Blank(int width, int height) {
  ScreenImage image;
  image.width = width;
  image.height = height;
  image.cells.assign(static_cast<size_t>(width * height), Cell{});
  return image;
}

void Put(ScreenImage& image, int x, int y, std::string_view cp437, uint8_t attr = 0x07) {
  for (char ch : cp437) image.At(x++, y) = Cell{static_cast<uint8_t>(ch), attr};
}

class NcursesTerminalTest : public testing::Test {
 protected:
  void Open(const char* type = "xterm-256color", int width = 80, int height = 25) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(width);
    size.ws_row = static_cast<unsigned short>(height);
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
    output_ = std::make_unique<PtyOutput>(master_);
    terminal_ = std::make_unique<NcursesTerminal>(slave_, slave_, type);
    terminal_->Start();
    ASSERT_TRUE(terminal_->Started());
  }

  void TearDown() override {
    terminal_.reset();
    output_.reset();
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
  }

  void Type(std::string_view bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  std::string Take() { return output_->Take(); }

  // One screen update as the program makes it: the image, then the cursor placed after it,
  // which sends the update.
  void Update(const ScreenImage& image) {
    terminal_->Show(image);
    terminal_->SetCursor(0, 0, false, false);
  }

  int master_ = -1;
  int slave_ = -1;
  std::unique_ptr<PtyOutput> output_;
  std::unique_ptr<NcursesTerminal> terminal_;
};

TEST_F(NcursesTerminalTest, StartTakesTheScreenAndEnablesTheMouse) {
  Open();
  EXPECT_EQ(terminal_->Width(), 80);
  EXPECT_EQ(terminal_->Height(), 25);
  EXPECT_EQ(terminal_->Mode(), ScreenMode::Color);
  EXPECT_TRUE(terminal_->HasMouse());
  const std::string out = Take();
  EXPECT_NE(out.find("\x1b[?1049h"), std::string::npos);  // the alternate screen
  EXPECT_NE(out.find("\x1b[?1000h\x1b[?1002h\x1b[?1006h"), std::string::npos);
  EXPECT_NE(out.find("\x1b[?25l"), std::string::npos);  // the cursor hidden
}

TEST_F(NcursesTerminalTest, ShowWritesCodePageGlyphsAsUtf8) {
  Open();
  Take();
  ScreenImage image = Blank(80, 25);
  Put(image, 0, 0, "\xC9\xCD\xBB");
  Put(image, 10, 5, "\xB0\xB1\xB2\xDB\x01\x10\x1E\xFB");
  Put(image, 79, 24, "\x1F");  // the last cell, which a careless write would scroll
  Update(image);
  const std::string out = Take();
  EXPECT_NE(out.find("╔═╗"), std::string::npos);
  EXPECT_NE(out.find("░▒▓█☺►▲√"), std::string::npos);
  EXPECT_NE(out.find("▼"), std::string::npos);
}

TEST_F(NcursesTerminalTest, OnlyChangedCellsAreWritten) {
  Open();
  Take();
  ScreenImage image = Blank(80, 25);
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 80; ++x) {
      image.At(x, y) =
          Cell{static_cast<uint8_t>('A' + (x + y) % 26), static_cast<uint8_t>(0x10 + y % 7)};
    }
  }
  Update(image);
  const size_t first = Take().size();

  image.At(40, 12).ch = 0xDB;
  Update(image);
  const std::string second = Take();
  EXPECT_NE(second.find("█"), std::string::npos);
  EXPECT_LT(second.size() * 20, first) << "first " << first << ", second " << second.size();

  Update(image);
  EXPECT_EQ(Take(), "");
}

// The write calls this process has made (all its threads; only the terminal writes here).
long WriteCalls() {
  std::ifstream io("/proc/self/io");
  for (std::string line; std::getline(io, line);) {
    if (line.rfind("syscw:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// A screen update, however scattered its changes, goes out in one write; an update that
// changes nothing sends nothing, and a cursor-only move costs one cursor address at most.
TEST_F(NcursesTerminalTest, EachUpdateIsOneWrite) {
  Open();
  Take();
  ScreenImage image = Blank(80, 25);
  for (int y = 0; y < 25; y += 3)
    Put(image, (y * 7) % 60, y, "scattered text", static_cast<uint8_t>(0x17 + y));
  long before = WriteCalls();
  Update(image);
  terminal_->SetCursor(10, 5, true, false);
  EXPECT_EQ(WriteCalls() - before, 2);  // the update, then the cursor shown

  for (int y = 1; y < 25; y += 4) Put(image, (y * 11) % 70, y, "and more", 0x4E);
  before = WriteCalls();
  terminal_->Show(image);
  terminal_->SetCursor(20, 7, true, false);
  EXPECT_EQ(WriteCalls() - before, 1);
  EXPECT_NE(Take().find("and more"), std::string::npos);

  before = WriteCalls();
  terminal_->Show(image);
  terminal_->SetCursor(20, 7, true, false);
  EXPECT_EQ(WriteCalls() - before, 0);

  terminal_->Show(image);
  terminal_->SetCursor(33, 11, true, false);
  EXPECT_EQ(WriteCalls() - before, 1);
  EXPECT_LE(Take().size(), std::string("\x1b[12;34H").size());
}

// A frame shown without a cursor placed after it goes out before the terminal waits.
TEST_F(NcursesTerminalTest, AFrameGoesOutBeforeTheWait) {
  Open();
  Take();
  ScreenImage image = Blank(80, 25);
  Put(image, 5, 5, "\x03 waiting");
  terminal_->Show(image);
  EXPECT_FALSE(terminal_->Wait(std::chrono::milliseconds(0)).has_value());
  EXPECT_NE(Take().find("♥ waiting"), std::string::npos);
}

TEST_F(NcursesTerminalTest, ClipsImagesToTheScreen) {
  Open();
  Take();
  ScreenImage large = Blank(100, 30);
  Put(large, 79, 24, "\x02");
  Put(large, 90, 5, "\x03");
  Put(large, 5, 27, "\x04");
  Update(large);
  std::string out = Take();
  EXPECT_NE(out.find("☻"), std::string::npos);
  EXPECT_EQ(out.find("♥"), std::string::npos);
  EXPECT_EQ(out.find("♦"), std::string::npos);

  ScreenImage small = Blank(40, 10);
  Put(small, 39, 9, "\x05");
  Update(small);
  out = Take();
  EXPECT_NE(out.find("♣"), std::string::npos);

  ScreenImage shortOfCells = Blank(80, 25);
  shortOfCells.cells.resize(100);
  Update(shortOfCells);  // must not read past the cells it has
}

struct ColourCase {
  const char* terminalType;
  ScreenMode mode;
  uint8_t attr;
  std::vector<std::string> sequences;
};

class NcursesTerminalColourTest : public NcursesTerminalTest,
                                  public testing::WithParamInterface<ColourCase> {};

TEST_P(NcursesTerminalColourTest, PcAttributesBecomeTerminalColours) {
  const ColourCase& c = GetParam();
  Open(c.terminalType);
  EXPECT_EQ(terminal_->Mode(), c.mode);
  Take();
  ScreenImage image = Blank(80, 25);
  Put(image, 3, 3, "Qv", c.attr);
  Update(image);
  const std::string out = Take();
  for (const std::string& sequence : c.sequences) {
    EXPECT_NE(out.find(sequence), std::string::npos)
        << testing::PrintToString(sequence) << " not in " << testing::PrintToString(out);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, NcursesTerminalColourTest,
    testing::Values(
        // 16 colours of the terminal's own: PC yellow (14) is bright yellow, PC blue (1)
        // is curses blue (4), a bright background stays bright.
        ColourCase{"xterm-256color", ScreenMode::Color, 0x1E, {"\x1b[93m", "\x1b[44m"}},
        ColourCase{"xterm-256color", ScreenMode::Color, 0xC0, {"\x1b[30m", "\x1b[101m"}},
        ColourCase{"xterm-256color", ScreenMode::Color, 0x2D, {"\x1b[95m", "\x1b[42m"}},
        ColourCase{"xterm-256color", ScreenMode::Color, 0x63, {"\x1b[36m", "\x1b[43m"}},
        // 8 colours: bright foregrounds are bold, bright backgrounds lose their brightness.
        ColourCase{"xterm", ScreenMode::Color, 0x1E, {"\x1b[33m", "1m", "\x1b[44m"}},
        ColourCase{"xterm", ScreenMode::Color, 0xC4, {"\x1b[31m", "\x1b[41m"}},
        ColourCase{"xterm-mono", ScreenMode::Monochrome, 0x70, {"7m"}}));

TEST_F(NcursesTerminalTest, EightColoursServeEveryCombination) {
  // An 8-colour xterm has 64 pairs, one of them fixed: all 64 combinations still get their
  // own colours, the last one met (light grey on light grey) too.
  Open("xterm");
  Take();
  ScreenImage image = Blank(80, 25);
  for (int attr = 0; attr < 0x80; ++attr) {
    Put(image, attr % 64, attr / 64, "x", static_cast<uint8_t>(attr));
  }
  Update(image);
  Take();
  ScreenImage next = image;
  Put(next, 0, 10, "y", 0x17);
  Put(next, 1, 10, "z", 0x77);
  Update(next);
  const std::string out = Take();
  const size_t y = out.find('y');
  const size_t z = out.find('z');
  ASSERT_NE(y, std::string::npos);
  ASSERT_NE(z, std::string::npos);
  const std::string between = out.substr(y, z - y);
  EXPECT_NE(between.find("\x1b[47m"), std::string::npos) << testing::PrintToString(out);
}

// The overwrite cursor is a block and the insert cursor an underline: set by the terminfo
// entry's style sequence (xterm), by the sequence its family takes (rxvt-unicode, whose entry
// lacks it), or by the very visible and normal cursor (the Linux console). The terminal's own
// style comes back at Stop.
struct CursorCase {
  const char* type;
  std::string block;
  std::string underline;
  std::string reset;  // empty: none is sent
};

void PrintTo(const CursorCase& c, std::ostream* out) {
  *out << c.type;
}

class NcursesCursorTest : public NcursesTerminalTest,
                          public testing::WithParamInterface<CursorCase> {};

TEST_P(NcursesCursorTest, BlockForOverwriteAndUnderlineForInsert) {
  const CursorCase& c = GetParam();
  Open(c.type);
  Take();
  terminal_->SetCursor(5, 3, true, true);
  std::string out = Take();
  EXPECT_NE(out.find(c.block), std::string::npos) << testing::PrintToString(out);
  terminal_->SetCursor(5, 3, true, false);
  out = Take();
  EXPECT_NE(out.find(c.underline), std::string::npos) << testing::PrintToString(out);
  terminal_->SetCursor(5, 3, false, false);
  out = Take();
  EXPECT_NE(out.find("\x1b[?25l"), std::string::npos) << testing::PrintToString(out);
  terminal_->Stop();
  out = Take();
  if (c.reset.empty()) {
    EXPECT_EQ(out.find(" q"), std::string::npos) << testing::PrintToString(out);
  } else {
    EXPECT_NE(out.find(c.reset), std::string::npos) << testing::PrintToString(out);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Types, NcursesCursorTest,
    testing::Values(CursorCase{"xterm-256color", "\x1b[1 q", "\x1b[3 q", "\x1b[2 q"},
                    CursorCase{"rxvt-unicode", "\x1b[1 q", "\x1b[3 q", "\x1b[0 q"},
                    CursorCase{"linux", "\x1b[?25h\x1b[?8c", "\x1b[?25h\x1b[?0c", ""}),
    [](const testing::TestParamInfo<CursorCase>& info) {
      std::string name = info.param.type;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST_F(NcursesTerminalTest, WaitReturnsDecodedInput) {
  Open();
  Type("a\x1b[A\x1b[1;5D\x1b[<0;3;4M");
  std::optional<TerminalInput> report = terminal_->Wait(2s);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->keyCode, 0x1E61);
  report = terminal_->Wait(2s);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->keyCode, kbUp);
  report = terminal_->Wait(2s);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->keyCode, kbCtrlLeft);
  EXPECT_EQ(report->shiftState, kbCtrlShift);
  report = terminal_->Wait(2s);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->kind, TerminalInput::Kind::Mouse);
  EXPECT_EQ(report->x, 2);
  EXPECT_EQ(report->y, 3);
  EXPECT_EQ(report->buttons, mbLeftButton);
}

// After a read that emptied the terminal's queue, the one look without waiting that comes
// before a screen update asks nothing of the system; a key typed meanwhile is the next look's.
// A read that filled the buffer leaves more to take, which the looks go on taking.
TEST_F(NcursesTerminalTest, TheLookAfterADrainingReadIsFreeAndLosesNothing) {
  Open();
  const auto typedAndQueued = [this](std::string_view bytes) {
    Type(bytes);
    pollfd queued{slave_, POLLIN, 0};
    ASSERT_EQ(poll(&queued, 1, 2000), 1);
  };
  typedAndQueued("a");
  ASSERT_TRUE(terminal_->Wait(2s));
  typedAndQueued("b");
  EXPECT_FALSE(terminal_->Wait(0ms).has_value());
  std::optional<TerminalInput> report = terminal_->Wait(0ms);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->keyCode & 0xFF, 'b');

  typedAndQueued(std::string(300, 'c'));
  ASSERT_TRUE(terminal_->Wait(2s));
  int keys = 1;
  while (terminal_->Wait(0ms)) ++keys;
  EXPECT_EQ(keys, 300);
}

TEST_F(NcursesTerminalTest, LoneEscapeIsTheEscKeyAfterAShortWait) {
  Open();
  const auto start = std::chrono::steady_clock::now();
  Type("\x1b");
  const std::optional<TerminalInput> report = terminal_->Wait(2s);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->keyCode, kbEsc);
  EXPECT_GE(std::chrono::steady_clock::now() - start, NcursesTerminal::kEscapeDelay);
}

double ThreadCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

TEST_F(NcursesTerminalTest, WaitWithoutInputTimesOutAsleep) {
  Open();
  const double cpuBefore = ThreadCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(terminal_->Wait(200ms).has_value());
  EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
  EXPECT_LT(ThreadCpuSeconds() - cpuBefore, 0.05);
}

TEST_F(NcursesTerminalTest, ResizeIsReportedWithTheNewSize) {
  Open();
  winsize size{};
  size.ws_col = 100;
  size.ws_row = 30;
  ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &size), 0);
  raise(SIGWINCH);
  const std::optional<TerminalInput> report = terminal_->Wait(2s);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->kind, TerminalInput::Kind::Resize);
  EXPECT_EQ(terminal_->Width(), 100);
  EXPECT_EQ(terminal_->Height(), 30);

  Take();
  ScreenImage image = Blank(100, 30);
  Put(image, 99, 29, "\x10");
  Update(image);
  EXPECT_NE(Take().find("►"), std::string::npos);
  // Given back, the cursor waits on the last row of the new size.
  terminal_->Stop();
  EXPECT_NE(Take().find("\x1b[30;1H"), std::string::npos);
}

// The watched descriptor wakes the wait at once and is left for its owner to empty.
TEST_F(NcursesTerminalTest, AReadableWakeDescriptorEndsTheWaitUnread) {
  Open();
  int wake[2];
  ASSERT_EQ(pipe(wake), 0);
  terminal_->WatchWakeDescriptor(wake[0]);
  EXPECT_FALSE(terminal_->Wait(50ms).has_value());
  ASSERT_EQ(write(wake[1], "s", 1), 1);
  const auto start = std::chrono::steady_clock::now();
  std::optional<TerminalInput> report = terminal_->Wait(std::nullopt);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->kind, TerminalInput::Kind::Wake);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  report = terminal_->Wait(0ms);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->kind, TerminalInput::Kind::Wake);

  char byte = 0;
  ASSERT_EQ(read(wake[0], &byte, 1), 1);
  EXPECT_FALSE(terminal_->Wait(50ms).has_value());
  terminal_->WatchWakeDescriptor(-1);
  close(wake[0]);
  close(wake[1]);
}

// A hung-up line: the screen is given back with single writes and the line modes of the start,
// and nothing more is shown or started.
TEST_F(NcursesTerminalTest, AfterADisconnectStopWritesOnlyWhatGivesTheScreenBack) {
  Open();
  Take();
  termios modes{};
  ASSERT_EQ(tcgetattr(slave_, &modes), 0);
  ASSERT_EQ(modes.c_lflag & (ICANON | ECHO), 0u);  // raw while the terminal runs
  // A frame collected before the disconnect, not sent yet, is never sent.
  ScreenImage collected = Blank(80, 25);
  Put(collected, 3, 3, "collected");
  terminal_->Show(collected);
  terminal_->Disconnect();
  terminal_->Show(Blank(80, 25));
  EXPECT_EQ(Take(), "");
  terminal_->Stop();
  const std::string out = Take();
  EXPECT_EQ(out.find("collected"), std::string::npos);
  EXPECT_NE(out.find("\x1b[?1006l\x1b[?1002l\x1b[?1000l"), std::string::npos);
  EXPECT_NE(out.find("\x1b[?1049l"), std::string::npos);
  EXPECT_NE(out.find("\x1b[?25h"), std::string::npos);
  // A new pseudo-terminal's modes: line editing and echo.
  ASSERT_EQ(tcgetattr(slave_, &modes), 0);
  EXPECT_EQ(modes.c_lflag & (ICANON | ECHO), static_cast<tcflag_t>(ICANON | ECHO));
  terminal_->Start();
  EXPECT_FALSE(terminal_->Started());
}

// Nobody reads the line and it is full: with its descriptor non-blocking, Stop returns at once.
TEST(NcursesTerminalLineTest, AfterADisconnectStopDoesNotWaitForALineThatTakesNothing) {
  int master = -1;
  int slave = -1;
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
  {
    NcursesTerminal terminal(slave, slave, "xterm-256color");
    terminal.Start();
    ASSERT_TRUE(terminal.Started());
    ASSERT_EQ(fcntl(slave, F_SETFL, fcntl(slave, F_GETFL) | O_NONBLOCK), 0);
    const std::string block(4096, 'x');
    while (write(slave, block.data(), block.size()) > 0) {
    }
    terminal.Disconnect();
    const auto start = std::chrono::steady_clock::now();
    terminal.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  }
  close(master);
  close(slave);
}

// While started the line hands every byte over as it comes: Enter as a carriage return,
// Ctrl-C as a key rather than a signal, nothing echoed; line feeds go out untranslated. Stop
// gives the line its own modes back.
TEST_F(NcursesTerminalTest, TheLineIsRawWhileStartedAndItsOwnAfterwards) {
  termios before{};
  ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(tcgetattr(slave_, &before), 0);
  output_ = std::make_unique<PtyOutput>(master_);
  terminal_ = std::make_unique<NcursesTerminal>(slave_, slave_, "xterm-256color");
  terminal_->Start();
  ASSERT_TRUE(terminal_->Started());
  termios modes{};
  ASSERT_EQ(tcgetattr(slave_, &modes), 0);
  EXPECT_EQ(modes.c_lflag & (ICANON | ISIG | ECHO | IEXTEN), 0u);
  EXPECT_EQ(modes.c_iflag & (ICRNL | IXON), 0u);
  EXPECT_EQ(modes.c_oflag & ONLCR, 0u);
  Type("\r\x03");
  std::optional<TerminalInput> report = terminal_->Wait(2s);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->keyCode, kbEnter);
  report = terminal_->Wait(2s);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->keyCode & 0xFF, 0x03);

  terminal_->Stop();
  ASSERT_EQ(tcgetattr(slave_, &modes), 0);
  EXPECT_EQ(modes.c_lflag, before.c_lflag);
  EXPECT_EQ(modes.c_iflag, before.c_iflag);
  EXPECT_EQ(modes.c_oflag, before.c_oflag);
}

TEST_F(NcursesTerminalTest, StopGivesTheScreenBackAndStartResumes) {
  Open();
  Take();
  terminal_->Stop();
  EXPECT_FALSE(terminal_->Started());
  std::string out = Take();
  EXPECT_NE(out.find("\x1b[?1006l\x1b[?1002l\x1b[?1000l"), std::string::npos);
  EXPECT_NE(out.find("\x1b[?1049l"), std::string::npos);  // back to the ordinary screen
  EXPECT_NE(out.find("\x1b[?25h"), std::string::npos);    // with its cursor
  terminal_->Stop();
  EXPECT_EQ(Take(), "");

  terminal_->Start();
  ASSERT_TRUE(terminal_->Started());
  out = Take();
  EXPECT_NE(out.find("\x1b[?1049h"), std::string::npos);
  EXPECT_NE(out.find("\x1b[?1006h"), std::string::npos);
  ScreenImage image = Blank(80, 25);
  Put(image, 2, 2, "\xFE");
  Update(image);
  EXPECT_NE(Take().find("■"), std::string::npos);
  Type("z");
  const std::optional<TerminalInput> report = terminal_->Wait(2s);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->keyCode, 0x2C7A);
}

// Asked before the start, the type's entry is read without a byte written or a mode changed.
TEST(NcursesTerminalStartTest, TheTypeIsKnownBeforeTheStartWhenItHasAnEntry) {
  int master = -1;
  int slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios before{};
  ASSERT_EQ(tcgetattr(slave, &before), 0);
  {
    NcursesTerminal known(slave, slave, "xterm-256color");
    EXPECT_TRUE(known.TypeKnown());
    EXPECT_FALSE(known.Started());
    NcursesTerminal unknown(slave, slave, "no-such-terminal-type");
    EXPECT_FALSE(unknown.TypeKnown());
    EXPECT_EQ(unknown.TypeName(), "no-such-terminal-type");
    EXPECT_NE(unknown.UnknownTypeText().find("\"no-such-terminal-type\" is not known"),
              std::string::npos);
  }
  termios after{};
  ASSERT_EQ(tcgetattr(slave, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  pollfd written{master, POLLIN, 0};
  EXPECT_EQ(poll(&written, 1, 50), 0);
  close(master);
  close(slave);
}

TEST(NcursesTerminalStartTest, UnknownTerminalTypeLeavesItStopped) {
  int master = -1;
  int slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  {
    NcursesTerminal terminal(slave, slave, "no-such-terminal-type");
    terminal.Start();
    EXPECT_FALSE(terminal.Started());
    terminal.Show(Blank(80, 25));
    terminal.Stop();
  }
  close(master);
  close(slave);
}

}  // namespace
}  // namespace tv
