// The host in DOS terms: an image of conventional memory that shows this program as DOS
// would hold it, for the memory map to walk. From the first memory control block up: the
// kernel's system data, the parent shell's PSP and environment, this program's environment
// (its real strings and the path of its file) and PSP (its real command line), and the
// free rest up to the top of memory; below the first block, the kernel's list of lists.
// The strings are the process's own; the sizes of the kernel's and the two programs' blocks
// are those of a typical DOS 5 machine, since the host's memory has no DOS counterpart.
// An environment keeps to the 32 KB that DOS allows: the strings that do not fit are left
// out from the last one back.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/environment.h"

namespace platform {

struct DosProcess {
  // "NAME=value", in the environment's order.
  std::vector<std::string> environment;
  // The program's file; a DOS name where one reaches it.
  std::string programPath;
  // What follows the program's name on its command line.
  std::string commandTail;
  // The parent process: the command shell that started this program.
  std::string shellName;
  std::vector<std::string> shellEnvironment;
  std::string shellPath;
};

struct DosMemoryImage {
  // The image spans the linear addresses from `base` up to `end`, the top of memory. It
  // keeps only the pieces that hold something (the blocks' headers, the PSPs and the
  // environments), in the order of their addresses and apart from one another; every other
  // byte of the span is 00h.
  uint32_t base = 0;
  uint32_t end = 0;
  struct Piece {
    uint32_t start = 0;
    std::vector<uint8_t> bytes;
  };
  std::vector<Piece> pieces;
  // Segment * 65536 + offset.
  uint32_t listOfLists = 0;
  uint16_t programPsp = 0;
  uint16_t shellPsp = 0;

  // The byte at linear `address`; none outside the span.
  std::optional<uint8_t> At(uint32_t address) const;
  // The bytes from linear `address` on, which lie within the span.
  void Copy(uint32_t address, std::span<uint8_t> bytes) const;
};

// The image for `process` below `topSegment` (the top of conventional memory; at least
// 128 KB are laid out).
DosMemoryImage BuildDosMemoryImage(const DosProcess& process, uint16_t topSegment);

// The name DOS gives a file: up to the first dot of the part after the last separator,
// in capitals, at most eight characters ("/usr/bin/bash" and "C:\QVLMGR\QVLMGR.EXE" give
// "BASH" and "QVLMGR").
std::string DosProgramName(const std::string& path);

// A host path as a DOS name would show it: the drive map's name when `dosName` finds one,
// otherwise the host path with DOS separators.
using DosNameOf = std::function<std::optional<std::string>(const std::string& hostPath)>;

// The variables of `environment` as DOS keeps them: "NAME=value", in order.
std::vector<std::string> EnvironmentStrings(Environment& environment);
std::vector<std::string> EnvironmentStrings(
    const std::vector<std::pair<std::string, std::string>>& variables);

// The process as the host reports it: the variables of `environment`, the program's file
// (Environment::ProgramPath), the arguments of <proc>/self/cmdline, and the parent named
// by <proc>/self/stat with its <proc>/<id>/comm, environ and exe. What cannot be read stays
// empty.
DosProcess ReadDosProcess(Environment& environment, const DosNameOf& dosName,
                          const std::string& proc);

}  // namespace platform
