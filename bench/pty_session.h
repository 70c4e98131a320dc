// A program run on a pseudo-terminal of its own, with the benchmark as its terminal: it starts
// the program, types into it, resizes it, and times what the program writes back, which it
// also decodes into the screen a terminal would show, to wait for a text on it. An update
// is over when the output has been quiet for a while; its time runs to the last byte before
// that quiet spell, which is when the user sees the finished screen. The program's write
// calls are counted by the kernel (/proc/<pid>/io, syscw), so nothing is traced or slowed.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tv/terminal/tests/vt_screen.h"

namespace bench {

using Clock = std::chrono::steady_clock;

struct PtyProgram {
  std::vector<std::string> argv;                                 // argv[0] is the program's path
  std::string directory;                                         // started there
  std::vector<std::pair<std::string, std::string>> environment;  // added to ours
  std::vector<std::string> unset;                                // taken out of ours
  int width = 80;
  int height = 25;
};

// What one update cost: the time from the cause (start, key, resize) to the last byte, the
// bytes written, the program's write calls and the processor time it ran for meanwhile
// (/proc/<pid>/schedstat, which the waits of the machine do not blur).
struct Update {
  double ms = 0;
  size_t bytes = 0;
  long writes = 0;
  double cpuMs = 0;
};

class PtySession {
 public:
  // Starts the program; nullptr when the pseudo-terminal or the process cannot be made.
  static std::unique_ptr<PtySession> Start(const PtyProgram& program);
  // Ends the program (SIGKILL when it has not ended by itself) and reaps it.
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // The first full screen: from the start until `marker` is on the screen and the output has
  // been quiet for `quiet` since; ms is 0 when the marker never came.
  Update FirstFrame(std::string_view marker, std::chrono::milliseconds quiet);
  // Types `bytes` and waits for the screen to settle. ms is 0 when nothing came back.
  Update Type(std::string_view bytes, std::chrono::milliseconds quiet);
  // Gives the terminal a new size (the kernel sends SIGWINCH) and waits for the redraw.
  Update Resize(int width, int height, std::chrono::milliseconds quiet);
  // Types `bytes` without waiting (setting up a measurement: opening a file, moving to its end).
  void Send(std::string_view bytes);
  // Waits until `marker` is on the screen; false after `timeout`.
  bool WaitFor(std::string_view marker, std::chrono::milliseconds timeout);
  // Reads what is still coming until the output has been quiet for `quiet`.
  void Drain(std::chrono::milliseconds quiet);

  // The screen as decoded, row by row, and the sequences the decoder did not know (for a
  // report of what went wrong).
  std::string ScreenText() const;
  const std::vector<std::string>& UnknownSequences() const { return screen_.errors(); }

  // The program's peak resident memory in kilobytes and its CPU time so far in seconds.
  long PeakKilobytes() const;
  double CpuSeconds() const;

 private:
  PtySession(int master, pid_t pid, Clock::time_point started, int width, int height);
  long WriteCalls() const;
  double RunMs() const;
  // Reads until `quiet` passes without output, after at least one byte when `needOutput`;
  // the time of the last byte read, or none when the wait for the first byte timed out.
  bool ReadUntilQuiet(std::chrono::milliseconds quiet, bool needOutput, Clock::time_point& last);
  // Reads what the program wrote, when it comes within `timeoutMs`; `arrived_` is then the
  // moment the read returned, before the bytes are parsed, so that the parser's own time is
  // never counted as the program's.
  bool ReadSome(int timeoutMs);

  int master_;
  pid_t pid_;
  Clock::time_point started_;
  tv::testing::VtScreen screen_;
  size_t bytes_ = 0;  // all bytes read so far
  Clock::time_point arrived_;
};

// The median of the samples (0 for none); sorts them.
double Median(std::vector<double>& samples);

}  // namespace bench
