#include "tv/terminal/ncurses_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <utility>

#include "tv/terminal/rendition.h"
#include "tv/terminal/terminal_mouse.h"
#include "tv/terminal/terminfo_entry.h"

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

constexpr const char kMouseOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr const char kMouseOff[] = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

// Terminals that speak the xterm mouse protocol: the terminfo entry says so (kmous), or the
// type is one of the families known to.
bool LooksMouseCapable(const std::string& type, const TerminalCapabilities& caps) {
  if (!caps.keyMouse.empty()) return true;
  return MouseCapableFamily(type);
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

// The line modes while the program runs: every byte as it comes (no line editing, no signal
// keys, no flow control, CR left as it is), nothing echoed, line feeds sent as they are.
termios RawModesOf(termios modes) {
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ISIG | IEXTEN | ECHO | ECHONL);
  modes.c_lflag |= NOFLSH;
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | BRKINT | PARMRK | ICRNL);
  modes.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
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
  if (wakeRead_ >= 0) close(wakeRead_);
  if (wakeWrite_ >= 0) close(wakeWrite_);
}

bool NcursesTerminal::TypeKnown() {
  return entry_ != nullptr || Open();
}

std::string NcursesTerminal::TypeName() const {
  if (!terminalType_.empty()) return terminalType_;
  const char* type = std::getenv("TERM");
  return type != nullptr ? type : "";
}

std::string NcursesTerminal::UnknownTypeText() const {
  const std::string type = TypeName();
  if (type.empty()) return "TERM is not set, so the terminal type is unknown";
  return "the terminal type \"" + type + "\" is not known here (it has no terminfo entry)";
}

bool NcursesTerminal::Open() {
  entry_ = TerminfoEntry::Load(terminalType_, outputFd_);
  if (entry_ == nullptr) return false;
  if (termios modes{}; tcgetattr(inputFd_, &modes) == 0) {
    startModes_ = modes;
    rawModes_ = RawModesOf(modes);
  }
  caps_ = entry_->Capabilities();
  const ColourModel model = ColourModelOf(caps_);
  mode_ = model == ColourModel::Monochrome ? ScreenMode::Monochrome : ScreenMode::Color;
  encoder_.emplace(caps_, model);
  const std::string type = TypeName();
  mouse_ = LooksMouseCapable(type, caps_);
  ChooseCursorStyles(type);
  return true;
}

void NcursesTerminal::ChooseCursorStyles(const std::string& type) {
  if (!caps_.setCursorStyle.empty()) {
    blockStyle_ = Expand(caps_.setCursorStyle, kBlockStyle);
    underlineStyle_ = Expand(caps_.setCursorStyle, kUnderlineStyle);
    resetStyle_ = caps_.resetCursorStyle;
  } else if (TakesCursorStyles(type)) {
    blockStyle_ = "\x1b[" + std::to_string(kBlockStyle) + " q";
    underlineStyle_ = "\x1b[" + std::to_string(kUnderlineStyle) + " q";
  }
  // Style 0 is the terminal's own.
  if (!blockStyle_.empty() && resetStyle_.empty()) resetStyle_ = "\x1b[0 q";
}

void NcursesTerminal::Start() {
  if (started_ || disconnected_) return;
  if (entry_ == nullptr && !Open()) return;
  if (rawModes_) tcsetattr(inputFd_, TCSADRAIN, &*rawModes_);
  started_ = true;
  InstallResizeHandler();

  int width = 0;
  int height = 0;
  if (!QuerySize(width, height)) {
    // The entry's own size, else the last one known.
    const int columns = entry_->Number("cols");
    const int lines = entry_->Number("lines");
    width = columns > 0 ? columns : width_;
    height = lines > 0 ? lines : height_;
  }
  width_ = width;
  height_ = height;
  // The alternate screen with the cursor hidden. Whatever ran while we were stopped left its
  // own text on the screen: the first frame draws everything.
  pending_ += caps_.enterCaMode;
  pending_ += caps_.cursorInvisible;
  encoder_->Reset(width_, height_);
  cursorShape_ = 0;
  visibility_ = 0;
  if (mouse_) pending_ += kMouseOn;
  Flush();
}

void NcursesTerminal::Stop() {
  if (!started_) return;
  started_ = false;
  if (disconnected_) {
    // Written once each, past anything still collected for a line that may take nothing.
    pending_.clear();
    if (mouse_) WriteAll(outputFd_, kMouseOff);
    WriteAll(outputFd_, caps_.exitCaMode);
    WriteAll(outputFd_, caps_.cursorNormal);
    if (startModes_) tcsetattr(inputFd_, TCSANOW, &*startModes_);
    RemoveResizeHandler();
    return;
  }
  if (mouse_) pending_ += kMouseOff;
  pending_ += resetStyle_;
  encoder_->Plain(pending_);
  // The cursor waits at the start of the last row, addressed outright, where what runs next
  // goes on (on terminals without an alternate screen too), and shows as the terminal's own.
  if (caps_.cursorAddress.empty()) {
    encoder_->MoveCursor(0, height_ - 1, pending_);
  } else {
    pending_ += Expand(caps_.cursorAddress, height_ - 1, 0);
  }
  pending_ += caps_.exitCaMode;
  pending_ += caps_.cursorNormal;
  visibility_ = 1;
  Flush();
  if (startModes_) tcsetattr(inputFd_, TCSADRAIN, &*startModes_);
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

// ncurses learns the size only when it needs it, at Stop (it leaves the cursor on the last
// row): its resize rebuilds windows this terminal never draws in, which took longer than the
// whole redraw at 200 x 60.
void NcursesTerminal::ApplySize(int width, int height) {
  width_ = width;
  height_ = height;
  encoder_->Reset(width_, height_);
}

TerminalInput NcursesTerminal::ResizeReport() {
  int width = 0;
  int height = 0;
  if (QuerySize(width, height)) {
    ApplySize(width, height);
  } else {
    // The size is unknown, but a resize signal may still mean the screen was disturbed.
    encoder_->Reset(width_, height_);
  }
  TerminalInput report;
  report.kind = TerminalInput::Kind::Resize;
  return report;
}

void NcursesTerminal::Show(const ScreenImage& image) {
  if (!started_ || disconnected_) return;
  encoder_->Frame(image, pending_);
}

void NcursesTerminal::SetCursor(int x, int y, bool visible, bool block) {
  cursorX_ = x;
  cursorY_ = y;
  cursorVisible_ = visible;
  cursorBlock_ = block;
  if (!started_ || disconnected_) return;
  PlaceCursor();
  Flush();
}

void NcursesTerminal::PlaceCursor() {
  const bool onScreen = cursorX_ >= 0 && cursorY_ >= 0 && cursorX_ < width_ && cursorY_ < height_;
  const int shape = cursorVisible_ && onScreen ? (cursorBlock_ ? 2 : 1) : 0;
  // A hidden cursor stays where the frame left it; it is moved when it shows again.
  if (shape != 0) encoder_->MoveCursor(cursorX_, cursorY_, pending_);
  if (shape != cursorShape_) ShowCursorShape(shape);
}

// The visibility as curs_set would set it (civis, cnorm, cvvis), and the style sequence where
// the terminal has one.
void NcursesTerminal::ShowCursorShape(int shape) {
  int visibility = shape;
  if (!blockStyle_.empty()) {
    visibility = shape == 0 ? 0 : 1;
  } else if (shape == 2 && caps_.cursorVisible.empty()) {
    // A terminal without a block cursor shows the ordinary one.
    visibility = 1;
  }
  if (visibility != visibility_) {
    const std::string& sequence = visibility == 0   ? caps_.cursorInvisible
                                  : visibility == 1 ? caps_.cursorNormal
                                                    : caps_.cursorVisible;
    pending_ += sequence;
    visibility_ = visibility;
  }
  if (shape != 0 && !blockStyle_.empty()) pending_ += shape == 2 ? blockStyle_ : underlineStyle_;
  cursorShape_ = shape;
}

void NcursesTerminal::Flush() {
  if (disconnected_) pending_.clear();  // a line that may take nothing gets nothing more
  if (pending_.empty()) return;
  WriteAll(outputFd_, pending_);
  pending_.clear();
}

void NcursesTerminal::ReadInput() {
  char buffer[256];
  const ssize_t n = read(inputFd_, buffer, sizeof buffer);
  if (n > 0) {
    inputDrained_ = static_cast<size_t>(n) < sizeof buffer;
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
  Flush();  // a frame shown without a cursor placed after it
  if (auto report = decoder_.Next()) return report;
  // Once only: input typed meanwhile is found by the next look, which asks the system.
  if (std::exchange(inputDrained_, false) && limit && limit->count() == 0 &&
      !decoder_.HasPendingEscape()) {
    return std::nullopt;
  }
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
