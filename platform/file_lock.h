// An advisory lock on a file, held for as long as the object lives: while one program holds
// it, another one asking for the same file is refused (FileSystem::Lock). It guards nothing
// by itself; programs that agree to ask for it before they change a directory's files keep
// out of each other's way. The lock ends with the object, or with the process that holds it.
#pragma once

namespace platform {

class FileLock {
 public:
  virtual ~FileLock() = default;
};

}  // namespace platform
