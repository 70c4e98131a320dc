#include "platform/host_signals.h"

#include <fcntl.h>

#include <atomic>
#include <bit>
#include <cerrno>

namespace platform {

namespace {

constexpr int kCaughtSignals[] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGTSTP, SIGCONT};

// What the handlers share with the loop. Lock-free atomics are safe to touch in a handler.
std::atomic<unsigned> gNoted{0};  // one bit per SignalRequest, by its value
std::atomic<int> gWakeFd{-1};
// Bytes put into the wake-up pipe so far: the loop reads the pipe only while it has taken
// fewer, so that a wait with no signal behind it costs no read.
std::atomic<unsigned long> gWakeBytes{0};
static_assert(std::atomic<unsigned>::is_always_lock_free && std::atomic<int>::is_always_lock_free &&
              std::atomic<unsigned long>::is_always_lock_free);

constexpr unsigned BitOf(SignalRequest request) {
  return 1u << static_cast<unsigned>(request);
}

unsigned BitOfSignal(int number) {
  switch (number) {
    case SIGHUP:
      return BitOf(SignalRequest::HangUp);
    case SIGTERM:
      return BitOf(SignalRequest::Terminate);
    case SIGINT:
      return BitOf(SignalRequest::Interrupt);
    case SIGQUIT:
      return BitOf(SignalRequest::Quit);
    case SIGTSTP:
      return BitOf(SignalRequest::Stop);
    case SIGCONT:
      return BitOf(SignalRequest::Continue);
    default:
      return 0;
  }
}

void Wake(int fd) {
  if (fd < 0) return;
  const char byte = 's';
  // A full pipe already wakes the loop; the byte is not needed then.
  if (write(fd, &byte, 1) == 1) gWakeBytes.fetch_add(1);
}

void OnSignal(int number) {
  const int savedErrno = errno;
  gNoted.fetch_or(BitOfSignal(number));
  Wake(gWakeFd.load());
  errno = savedErrno;
}

}  // namespace

HostSignals::HostSignals(std::vector<int> terminalDescriptors)
    : terminalDescriptors_(std::move(terminalDescriptors)) {
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
    wakeRead_ = fds[0];
    wakeWrite_ = fds[1];
  }
  gNoted.store(0);
  gWakeBytes.store(0);
  gWakeFd.store(wakeWrite_);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int number : kCaughtSignals) {
    struct sigaction previous {};
    if (sigaction(number, &action, &previous) == 0) previousActions_.emplace_back(number, previous);
  }
}

HostSignals::~HostSignals() {
  for (const auto& [number, previous] : previousActions_) sigaction(number, &previous, nullptr);
  gWakeFd.store(-1);
  for (const auto& [fd, flags] : changedFlags_) fcntl(fd, F_SETFL, flags);
  if (wakeRead_ >= 0) close(wakeRead_);
  if (wakeWrite_ >= 0) close(wakeWrite_);
}

std::optional<SignalRequest> HostSignals::Take() {
  // Emptied before the notes are read: a signal arriving in between leaves its byte behind
  // and at worst wakes the loop once for nothing. Only bytes written are read: a look with
  // nothing noted and nothing in the pipe costs no system call.
  while (wakeRead_ >= 0 && bytesTaken_ != gWakeBytes.load()) {
    char drain[64];
    const ssize_t n = read(wakeRead_, drain, sizeof drain);
    if (n <= 0) break;
    bytesTaken_ += static_cast<unsigned long>(n);
  }
  const unsigned noted = gNoted.load();
  if (noted == 0) return std::nullopt;
  const int value = std::countr_zero(noted);  // the lowest bit: the most urgent
  const unsigned bit = 1u << value;
  gNoted.fetch_and(~bit);
  // The others still wait; the loop must wake for them too.
  if ((noted & ~bit) != 0) Wake(wakeWrite_);
  return static_cast<SignalRequest>(value);
}

void HostSignals::StopProcess() {
  // The stop signal's own action, for this once: the process stops inside raise. In an
  // orphaned process group the signal is discarded and raise returns at once.
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &stop, &ours);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
  gNoted.fetch_and(~BitOf(SignalRequest::Continue));
}

void HostSignals::StopWaitingForTerminal() {
  for (const int fd : terminalDescriptors_) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || (flags & O_NONBLOCK) != 0) continue;
    if (fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0) changedFlags_.emplace_back(fd, flags);
  }
}

}  // namespace platform
