// A test aid loaded into QVLMGR with LD_PRELOAD: the first rename to a file named
// QVL_STALL_RENAME_TO (say "CONFIG.SYS") is never carried out. The program stops right
// there, as a machine stopping between two renames would, after writing its process id and
// a line end to the file QVL_STALL_MARK names, so that a test can kill it at that moment.
// Every other rename goes on to the C library's.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

// The last component of the new name, whether it came as a path or relative to a directory.
bool Stalls(const char* newPath) {
  const char* name = std::getenv("QVL_STALL_RENAME_TO");
  if (name == nullptr || newPath == nullptr) return false;
  const char* slash = std::strrchr(newPath, '/');
  return std::strcmp(slash != nullptr ? slash + 1 : newPath, name) == 0;
}

// The process id in decimal and a line end, written without the C library's buffered files.
void WriteMark() {
  const char* mark = std::getenv("QVL_STALL_MARK");
  if (mark == nullptr) return;
  char text[24];
  size_t start = sizeof text;
  text[--start] = '\n';
  for (long pid = getpid(); pid > 0; pid /= 10) text[--start] = static_cast<char>('0' + pid % 10);
  const int fd = open(mark, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  [[maybe_unused]] const ssize_t written = write(fd, text + start, sizeof text - start);
  close(fd);
}

[[noreturn]] void StallForEver() {
  WriteMark();
  for (;;) pause();
}

template <class Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int rename(const char* oldPath, const char* newPath) noexcept {
  if (Stalls(newPath)) StallForEver();
  static const auto next = Next<int (*)(const char*, const char*)>("rename");
  return next(oldPath, newPath);
}

extern "C" int renameat(int oldDirectory, const char* oldPath, int newDirectory,
                        const char* newPath) noexcept {
  if (Stalls(newPath)) StallForEver();
  static const auto next = Next<int (*)(int, const char*, int, const char*)>("renameat");
  return next(oldDirectory, oldPath, newDirectory, newPath);
}

extern "C" int renameat2(int oldDirectory, const char* oldPath, int newDirectory,
                         const char* newPath, unsigned int flags) noexcept {
  if (Stalls(newPath)) StallForEver();
  static const auto next =
      Next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
  return next(oldDirectory, oldPath, newDirectory, newPath, flags);
}
