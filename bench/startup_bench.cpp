// Measures the real QVLMGR on a pseudo-terminal: time from process start to the first full
// frame, peak resident memory, and CPU used while idle; and, in the same run, the first frame
// with the host examined at start-up against one on an empty machine profile, which has
// nothing to read, so that the difference is what examining the host costs; and the first
// frame with two disk images (QVL_DISK_80, QVL_DISK_81) against one without, so that the
// difference is what scanning their partition tables costs. Prints the figures.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Reads what the program writes until `marker` appears or `timeout` passes.
bool ReadUntil(int master, std::string& output, const std::string& marker,
               std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  char buffer[8192];
  while (output.find(marker) == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
    ssize_t count = read(master, buffer, sizeof buffer);
    if (count <= 0) return false;
    output.append(buffer, static_cast<size_t>(count));
  }
  return true;
}

void Drain(int master) {
  char buffer[8192];
  pollfd fd{master, POLLIN, 0};
  while (poll(&fd, 1, 0) > 0 && read(master, buffer, sizeof buffer) > 0) {
  }
}

long StatusField(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
  }
  return -1;
}

// User plus system CPU time of the process, in clock ticks.
long CpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  size_t end = text.rfind(')');
  if (end == std::string::npos) return -1;
  std::vector<std::string> fields;
  size_t position = end + 2;
  while (position < text.size()) {
    size_t next = text.find(' ', position);
    fields.push_back(text.substr(position, next - position));
    if (next == std::string::npos) break;
    position = next + 1;
  }
  // Fields after the command name: state is 0, utime is 11, stime is 12.
  return fields.size() > 12 ? std::atol(fields[11].c_str()) + std::atol(fields[12].c_str()) : -1;
}

struct Run {
  double firstFrameMs = 0;
  long peakKb = 0;
  double idleCpuPercent = 0;
};

// `machine` is QVL_MACHINE's value; empty leaves it unset (the host). `disks` are the images
// named by QVL_DISK_80 on.
bool RunOnce(const std::string& program, const std::string& directory, const std::string& drive,
             const std::string& machine, bool measureIdle, Run& run,
             const std::vector<std::string>& disks = {}) {
  int master = -1;
  winsize size{25, 80, 0, 0};
  auto start = Clock::now();
  pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return false;
  if (pid == 0) {
    if (chdir(directory.c_str()) != 0) _exit(127);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("QVL_DRIVE_C", drive.c_str(), 1);
    setenv("QVL_CLOCK", "virtual", 1);
    if (machine.empty()) {
      unsetenv("QVL_MACHINE");
    } else {
      setenv("QVL_MACHINE", machine.c_str(), 1);
    }
    for (size_t i = 0; i < disks.size(); ++i) {
      setenv(("QVL_DISK_8" + std::to_string(i)).c_str(), disks[i].c_str(), 1);
    }
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string output;
  // The status line is the last row drawn; its last item ends the first frame.
  bool framed = ReadUntil(master, output, "Exit", std::chrono::seconds(10));
  run.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (framed && measureIdle) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Drain(master);
    long before = CpuTicks(pid);
    auto idleStart = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    long after = CpuTicks(pid);
    double seconds = std::chrono::duration<double>(Clock::now() - idleStart).count();
    run.idleCpuPercent = 100.0 * static_cast<double>(after - before) /
                         static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds;
    run.peakKb = StatusField(pid, "VmHWM");
  }
  if (write(master, "\x1bx", 2) != 2) kill(pid, SIGTERM);
  std::string rest;
  ReadUntil(master, rest, "\x01never", std::chrono::milliseconds(2000));
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  close(master);
  return framed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <QVLMGR> <program directory> <drive C: root>\n", argv[0]);
    return 2;
  }
  // The program is started from its own directory, so a relative path would miss it.
  char program[PATH_MAX];
  if (realpath(argv[1], program) == nullptr) {
    std::fprintf(stderr, "%s not found\n", argv[1]);
    return 2;
  }
  // A profile that describes nothing: no memory, no CMOS, no service answers.
  char emptyProfile[] = "/tmp/qvl-empty-XXXXXX";
  const int profileFd = mkstemp(emptyProfile);
  if (profileFd < 0) return 2;
  close(profileFd);

  // Two small disk images, each with a primary DOS partition.
  std::vector<std::string> disks;
  for (int i = 0; i < 2; ++i) {
    char name[] = "/tmp/qvl-disk-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) return 2;
    std::string sector(512, '\0');
    const char entry[16] = {'\x80', 1, 1, 0, 6,      15,     '\x7F', '\x7F',
                            63,     0, 0, 0, '\xC1', '\x3D', 2,      0};
    sector.replace(0x1BE, sizeof entry, entry, sizeof entry);
    sector[0x1FE] = 0x55;
    sector[0x1FF] = static_cast<char>(0xAA);
    const bool written = write(fd, sector.data(), sector.size()) == 512;
    close(fd);
    disks.push_back(name);
    if (!written) return 2;
  }
  auto removeFiles = [&] {
    unlink(emptyProfile);
    for (const std::string& disk : disks) unlink(disk.c_str());
  };

  std::vector<double> frames;
  std::vector<double> unexamined;
  std::vector<double> withDisks;
  Run measured;
  // Alternating, so that both series see the same state of the machine.
  for (int i = 0; i < 20; ++i) {
    Run run;
    Run plain;
    Run disked;
    if (!RunOnce(program, argv[2], argv[3], "", i == 0, run) ||
        !RunOnce(program, argv[2], argv[3], emptyProfile, false, plain) ||
        !RunOnce(program, argv[2], argv[3], "", false, disked, disks)) {
      std::fprintf(stderr, "QVLMGR did not show its first frame\n");
      removeFiles();
      return 1;
    }
    if (i == 0) measured = run;
    frames.push_back(run.firstFrameMs);
    unexamined.push_back(plain.firstFrameMs);
    withDisks.push_back(disked.firstFrameMs);
  }
  removeFiles();
  std::sort(frames.begin(), frames.end());
  std::sort(unexamined.begin(), unexamined.end());
  std::sort(withDisks.begin(), withDisks.end());
  const double median = frames[frames.size() / 2];
  const double plainMedian = unexamined[unexamined.size() / 2];
  std::printf("first frame after process start: median %.1f ms, best %.1f ms (target 10 ms)\n",
              median, frames.front());
  std::printf(
      "first frame on an empty machine profile: median %.1f ms; examining the host adds "
      "%.1f %% (target at most 10 %%)\n",
      plainMedian, 100.0 * (median - plainMedian) / plainMedian);
  const double disksMedian = withDisks[withDisks.size() / 2];
  std::printf(
      "first frame with two disk images: median %.1f ms; scanning them adds %.1f %% (target at "
      "most 5 %%)\n",
      disksMedian, 100.0 * (disksMedian - median) / median);
  std::printf("peak resident memory: %.1f MB (target under 6 MB)\n", measured.peakKb / 1024.0);
  std::printf("idle CPU over 3 s: %.2f %% (target under 1 %%)\n", measured.idleCpuPercent);
  return 0;
}
