#include "tv/terminal/ncurses_terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tv/terminal/codepage437.h"
#include "tv/terminal/terminal_mouse.h"

namespace tv {

namespace {

// The resize signal reaches the started terminal through its self-pipe. Only one terminal
// owns the real screen at a time, so one slot is enough.
std::atomic<int> gResizeWakeFd{-1};
struct sigaction gPreviousResizeAction {};

void OnResizeSignal(int) {
  const int savedErrno = errno;
  const int fd = gResizeWakeFd.load();
  if (fd >= 0) {
    const char byte = 'r';
    [[maybe_unused]] const ssize_t written = write(fd, &byte, 1);
  }
  errno = savedErrno;
}

// PC colour order (black, blue, green, cyan, red, magenta, brown, light grey) in curses'.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

constexpr const char kMouseOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr const char kMouseOff[] = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

bool CodesetIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Wide characters need a UTF-8 character type: the user's own, else C.UTF-8.
void UseUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (!CodesetIsUtf8()) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// Terminals that speak the xterm mouse protocol: the terminfo entry says so (kmous), or the
// type is one of the families known to.
bool LooksMouseCapable(const std::string& type) {
  const char* kmous = tigetstr(const_cast<char*>("kmous"));
  if (kmous != nullptr && kmous != reinterpret_cast<char*>(-1) && kmous[0] != '\0') return true;
  return MouseCapableFamily(type);
}

// A terminfo string capability of the current terminal; empty when it has none.
std::string StringCapability(const char* name) {
  const char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

// Families that take the cursor style sequence even where their terminfo entry does not say.
bool TakesCursorStyles(const std::string& type) {
  for (const char* family : {"xterm", "tmux", "rxvt"}) {
    if (type.find(family) != std::string::npos) return true;
  }
  return false;
}

// DECSCUSR styles: a blinking block and a blinking underline, as a PC's text cursor blinks.
constexpr int kBlockStyle = 1;
constexpr int kUnderlineStyle = 3;

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<size_t>(n));
  }
}

int MillisecondsUntil(std::chrono::steady_clock::time_point when) {
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(when - std::chrono::steady_clock::now());
  return static_cast<int>(std::clamp<long long>(left.count(), 0, 1'000'000'000));
}

FILE* OpenDuplicate(int fd, const char* mode) {
  const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return nullptr;
  FILE* file = fdopen(copy, mode);
  if (file == nullptr) close(copy);
  return file;
}

}  // namespace

NcursesTerminal::NcursesTerminal(int inputFd, int outputFd, std::string terminalType)
    : inputFd_(inputFd), outputFd_(outputFd), terminalType_(std::move(terminalType)) {
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
    wakeRead_ = fds[0];
    wakeWrite_ = fds[1];
  }
  int width = 0;
  int height = 0;
  if (QuerySize(width, height)) {
    width_ = width;
    height_ = height;
  }
}

NcursesTerminal::~NcursesTerminal() {
  Stop();
  if (screen_ != nullptr) delscreen(screen_);
  if (outputFile_ != nullptr) fclose(outputFile_);
  if (inputFile_ != nullptr) fclose(inputFile_);
  if (wakeRead_ >= 0) close(wakeRead_);
  if (wakeWrite_ >= 0) close(wakeWrite_);
}

bool NcursesTerminal::Open() {
  UseUtf8Locale();
  if (termios modes{}; tcgetattr(inputFd_, &modes) == 0) startModes_ = modes;
  inputFile_ = OpenDuplicate(inputFd_, "r");
  outputFile_ = OpenDuplicate(outputFd_, "w");
  if (inputFile_ != nullptr && outputFile_ != nullptr) {
    // The size comes from the terminal itself, not from LINES and COLUMNS left in the
    // environment, which go stale with the first resize.
    use_env(FALSE);
    use_tioctl(TRUE);
    screen_ =
        newterm(terminalType_.empty() ? nullptr : terminalType_.c_str(), outputFile_, inputFile_);
  }
  if (screen_ == nullptr) {
    if (outputFile_ != nullptr) fclose(outputFile_);
    if (inputFile_ != nullptr) fclose(inputFile_);
    outputFile_ = inputFile_ = nullptr;
    return false;
  }
  set_term(screen_);
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);  // the decoder reads the raw bytes
  scrollok(stdscr, FALSE);
  ChooseColours();

  const char* type = terminalType_.empty() ? std::getenv("TERM") : terminalType_.c_str();
  mouse_ = LooksMouseCapable(type != nullptr ? type : "");
  ChooseCursorStyles(type != nullptr ? type : "");
  return true;
}

void NcursesTerminal::ChooseCursorStyles(const std::string& type) {
  const std::string set = StringCapability("Ss");
  if (!set.empty()) {
    blockStyle_ = tiparm(set.c_str(), kBlockStyle);
    underlineStyle_ = tiparm(set.c_str(), kUnderlineStyle);
    resetStyle_ = StringCapability("Se");
  } else if (TakesCursorStyles(type)) {
    blockStyle_ = "\x1b[" + std::to_string(kBlockStyle) + " q";
    underlineStyle_ = "\x1b[" + std::to_string(kUnderlineStyle) + " q";
  }
  // Style 0 is the terminal's own.
  if (!blockStyle_.empty() && resetStyle_.empty()) resetStyle_ = "\x1b[0 q";
}

void NcursesTerminal::ChooseColours() {
  if (!has_colors() || start_color() == ERR) {
    mode_ = ScreenMode::Monochrome;
    return;
  }
  mode_ = ScreenMode::Color;
  brightColours_ = COLORS >= 16;
  pairLimit_ = static_cast<short>(std::min(COLOR_PAIRS, 0x7FFF) - 1);
  pairs_.clear();
  nextPair_ = 1;
  const int combinations = brightColours_ ? 256 : 64;
  if (pairLimit_ >= combinations) {
    // Room for every combination: pair 0 keeps the terminal's own colours, which then
    // show wherever the screen is larger than the image.
    use_default_colors();
    pairZeroKey_ = -1;
  } else {
    // Too few pairs (an 8-colour xterm has 64): pair 0 must carry one combination too.
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    pairZeroKey_ = COLOR_WHITE << 8 | COLOR_BLACK;
  }
}

void NcursesTerminal::Start() {
  if (started_ || disconnected_) return;
  if (screen_ == nullptr) {
    if (!Open()) return;
  } else {
    set_term(screen_);
  }
  started_ = true;
  InstallResizeHandler();

  int width = 0;
  int height = 0;
  if (!QuerySize(width, height)) getmaxyx(stdscr, height, width);
  int shownHeight = 0;
  int shownWidth = 0;
  getmaxyx(stdscr, shownHeight, shownWidth);
  if (width != shownWidth || height != shownHeight) {
    ApplySize(width, height);
  } else {
    width_ = width;
    height_ = height;
  }
  // Whatever ran while we were stopped left its own text on the screen.
  clearok(curscr, TRUE);
  cursorShape_ = -1;
  PlaceCursor();
  wnoutrefresh(stdscr);
  doupdate();
  if (mouse_) WriteAll(outputFd_, kMouseOn);
}

void NcursesTerminal::Stop() {
  if (!started_) return;
  started_ = false;
  if (disconnected_) {
    if (mouse_) WriteAll(outputFd_, kMouseOff);
    for (const char* name : {"rmcup", "cnorm"}) {
      const char* sequence = tigetstr(const_cast<char*>(name));
      if (sequence != nullptr && sequence != reinterpret_cast<char*>(-1)) {
        WriteAll(outputFd_, sequence);
      }
    }
    if (startModes_) tcsetattr(inputFd_, TCSANOW, &*startModes_);
    RemoveResizeHandler();
    return;
  }
  if (mouse_) WriteAll(outputFd_, kMouseOff);
  if (!resetStyle_.empty()) WriteAll(outputFd_, resetStyle_);
  curs_set(1);
  endwin();
  RemoveResizeHandler();
}

void NcursesTerminal::InstallResizeHandler() {
  if (wakeWrite_ < 0) return;
  gResizeWakeFd.store(wakeWrite_);
  struct sigaction action {};
  action.sa_handler = OnResizeSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &action, &gPreviousResizeAction);
}

void NcursesTerminal::RemoveResizeHandler() {
  if (wakeWrite_ < 0) return;
  sigaction(SIGWINCH, &gPreviousResizeAction, nullptr);
  gResizeWakeFd.store(-1);
}

bool NcursesTerminal::QuerySize(int& width, int& height) const {
  winsize size{};
  if (ioctl(outputFd_, TIOCGWINSZ, &size) != 0 && ioctl(inputFd_, TIOCGWINSZ, &size) != 0) {
    return false;
  }
  if (size.ws_col == 0 || size.ws_row == 0) return false;
  width = size.ws_col;
  height = size.ws_row;
  return true;
}

void NcursesTerminal::ApplySize(int width, int height) {
  resizeterm(height, width);
  getmaxyx(stdscr, height_, width_);
  shownValid_ = false;
  clearok(curscr, TRUE);
}

TerminalInput NcursesTerminal::ResizeReport() {
  int width = 0;
  int height = 0;
  if (QuerySize(width, height)) {
    ApplySize(width, height);
  } else {
    // The size is unknown, but a resize signal may still mean the screen was disturbed.
    shownValid_ = false;
    clearok(curscr, TRUE);
  }
  TerminalInput report;
  report.kind = TerminalInput::Kind::Resize;
  return report;
}

short NcursesTerminal::PairFor(int foreground, int background) {
  const int key = foreground << 8 | background;
  if (key == pairZeroKey_) return 0;
  if (const auto it = pairs_.find(key); it != pairs_.end()) return it->second;
  if (nextPair_ > pairLimit_) return 0;  // all pairs taken: the terminal's default colours
  const short pair = nextPair_++;
  init_pair(pair, static_cast<short>(foreground), static_cast<short>(background));
  pairs_.emplace(key, pair);
  return pair;
}

void NcursesTerminal::WriteCells(const ScreenImage& image, int y, int from, int to) {
  std::vector<cchar_t> run(static_cast<size_t>(to - from));
  for (int x = from; x < to; ++x) {
    const Cell& cell = image.At(x, y);
    const int foreground = cell.attr & 0x0F;
    const int background = cell.attr >> 4;
    attr_t attrs = A_NORMAL;
    short pair = 0;
    if (mode_ == ScreenMode::Monochrome) {
      // The monochrome adapter's meanings: a lit background is inverse, a bright foreground
      // intense, blue on black underlined.
      if ((background & 0x07) != 0) attrs |= A_REVERSE;
      if (foreground & 0x08) attrs |= A_BOLD;
      if (background == 0 && (foreground & 0x07) == 1) attrs |= A_UNDERLINE;
    } else if (brightColours_) {
      pair = PairFor(kCursesColour[foreground & 7] + (foreground & 8),
                     kCursesColour[background & 7] + (background & 8));
    } else {
      if (foreground & 0x08) attrs |= A_BOLD;
      pair = PairFor(kCursesColour[foreground & 7], kCursesColour[background & 7]);
    }
    const wchar_t glyph[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), L'\0'};
    cchar_t& out = run[static_cast<size_t>(x - from)];
    if (setcchar(&out, glyph, attrs, pair, nullptr) == ERR) {
      setcchar(&out, L"?", attrs, pair, nullptr);
    }
  }
  mvadd_wchnstr(y, from, run.data(), to - from);
}

void NcursesTerminal::Show(const ScreenImage& image) {
  if (!started_ || disconnected_ || image.width <= 0 || image.height <= 0) return;
  // An image whose cells fall short of its size shows only its complete rows.
  const int rowsHeld = static_cast<int>(image.cells.size() / static_cast<size_t>(image.width));
  const int rows = std::min({image.height, height_, rowsHeld});
  const int columns = std::min(image.width, width_);
  const bool full = !shownValid_ || shown_.width != image.width || shown_.height != image.height ||
                    shown_.cells.size() != image.cells.size();
  if (full) werase(stdscr);

  for (int y = 0; y < rows; ++y) {
    int x = 0;
    while (x < columns) {
      if (!full && image.At(x, y) == shown_.At(x, y)) {
        ++x;
        continue;
      }
      const int from = x;
      while (x < columns && (full || !(image.At(x, y) == shown_.At(x, y)))) ++x;
      WriteCells(image, y, from, x);
    }
  }
  shown_ = image;
  shownValid_ = true;
  PlaceCursor();
  wnoutrefresh(stdscr);
  doupdate();
}

void NcursesTerminal::SetCursor(int x, int y, bool visible, bool block) {
  cursorX_ = x;
  cursorY_ = y;
  cursorVisible_ = visible;
  cursorBlock_ = block;
  if (!started_ || disconnected_) return;
  PlaceCursor();
  wnoutrefresh(stdscr);
  doupdate();
}

void NcursesTerminal::PlaceCursor() {
  const bool onScreen = cursorX_ >= 0 && cursorY_ >= 0 && cursorX_ < width_ && cursorY_ < height_;
  const int shape = cursorVisible_ && onScreen ? (cursorBlock_ ? 2 : 1) : 0;
  if (onScreen) wmove(stdscr, cursorY_, cursorX_);
  if (shape != cursorShape_) {
    if (blockStyle_.empty()) {
      // A terminal without a block cursor shows the ordinary one.
      if (curs_set(shape) == ERR && shape == 2) curs_set(1);
    } else {
      // Written past curses, as the mouse modes are: curses holds no output between updates.
      curs_set(shape == 0 ? 0 : 1);
      if (shape != 0) WriteAll(outputFd_, shape == 2 ? blockStyle_ : underlineStyle_);
    }
    cursorShape_ = shape;
  }
}

void NcursesTerminal::ReadInput() {
  char buffer[256];
  const ssize_t n = read(inputFd_, buffer, sizeof buffer);
  if (n > 0) {
    lastByte_ = std::chrono::steady_clock::now();
    decoder_.Feed(std::string_view(buffer, static_cast<size_t>(n)));
    return;
  }
  if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    // The terminal hung up: stop watching it, or poll would report it ready forever.
    inputClosed_ = true;
  }
}

std::optional<TerminalInput> NcursesTerminal::Wait(std::optional<std::chrono::milliseconds> limit) {
  if (auto report = decoder_.Next()) return report;
  std::optional<std::chrono::steady_clock::time_point> deadline;
  if (limit) deadline = std::chrono::steady_clock::now() + *limit;

  for (;;) {
    int waitMs = deadline ? MillisecondsUntil(*deadline) : -1;
    if (decoder_.HasPendingEscape()) {
      const auto escapeDue = lastByte_ + kEscapeDelay;
      if (std::chrono::steady_clock::now() >= escapeDue) {
        decoder_.Flush();
        if (auto report = decoder_.Next()) return report;
        continue;
      }
      const int escapeMs = MillisecondsUntil(escapeDue);
      waitMs = waitMs < 0 ? escapeMs : std::min(waitMs, escapeMs);
    }

    pollfd fds[3] = {
        {wakeRead_, POLLIN, 0}, {inputClosed_ ? -1 : inputFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    const int ready = poll(fds, 3, waitMs);
    if (ready < 0 && errno != EINTR) return std::nullopt;
    if (ready > 0) {
      if (fds[2].revents & POLLIN) {
        TerminalInput report;
        report.kind = TerminalInput::Kind::Wake;
        return report;
      }
      if (fds[0].revents & POLLIN) {
        char drain[64];
        while (read(wakeRead_, drain, sizeof drain) > 0) {
        }
        if (started_) return ResizeReport();
      }
      if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
        ReadInput();
        if (auto report = decoder_.Next()) return report;
      }
    }
    if (deadline && std::chrono::steady_clock::now() >= *deadline) {
      // A pending ESC stays pending: the next wait settles it.
      return std::nullopt;
    }
  }
}

}  // namespace tv
