// The least a terminal program can do: it writes one frame of the given size when it starts,
// then answers every read of input with one write of the given size. terminal_bench runs it
// beside QVLMGR and vim to show what the pseudo-terminal's round trip alone costs on the
// machine, the floor under every program's figures.
//   answering_program <first frame bytes> <answer bytes>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// `bytes` of output that leave `marker` on the screen: rows of filler written over the top row
// again and again (nothing scrolls), the marker last.
std::string Frame(size_t bytes, const std::string& marker) {
  std::string frame;
  while (frame.size() + marker.size() < bytes) {
    frame += "\x1b[H";
    frame.append(std::min<size_t>(bytes - marker.size() - frame.size(), 70), '.');
  }
  return frame + marker;
}

bool WriteAll(const std::string& bytes) {
  return write(STDOUT_FILENO, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  termios mode{};
  if (tcgetattr(STDIN_FILENO, &mode) == 0) {
    cfmakeraw(&mode);
    tcsetattr(STDIN_FILENO, TCSANOW, &mode);
  }
  const std::string answer = Frame(std::strtoul(argv[2], nullptr, 10), "");
  if (!WriteAll(Frame(std::strtoul(argv[1], nullptr, 10), "Answering"))) return 1;
  char input[256];
  while (read(STDIN_FILENO, input, sizeof input) > 0) {
    if (!WriteAll(answer)) return 1;
  }
  return 0;
}
