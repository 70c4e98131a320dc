// QVLMGR beside `vim -u NONE -n` and `less` on pseudo-terminals of their own (80 x 25,
// xterm-256color), in one run: every measurement alternates between the programs round by
// round, each round in another order, and the ratios are the medians of the rounds' own
// ratios. Measured: the first full frame, the screen settled after a key in a 10 MB file (Down,
// PgDn, typing at its end; QVLMGR's editor beside vim, its file viewer beside less), the full
// redraw after a resize to 200 x 60 and back to 80 x 25, the write calls per update and the bytes
// of a cursor-only move. With --baseline, an earlier QVLMGR build runs in the same rounds, for
// before-and-after ratios. With --answerer, a program that does nothing but answer each key with
// one write (bench/answering_program.cpp) runs beside them: the floor the pseudo-terminal itself
// sets. Without vim or less the comparison with it is skipped with a line saying so.
#include <curses.h>
#include <sched.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/pty_session.h"

namespace {

namespace fs = std::filesystem;
using bench::PtyProgram;
using bench::PtySession;
using bench::Update;
using std::chrono::milliseconds;

constexpr milliseconds kQuiet{30};
constexpr milliseconds kFrameQuiet{60};
constexpr milliseconds kSetUpQuiet{300};
constexpr milliseconds kSetUpTimeout{20000};
constexpr size_t kBigFileBytes = 10 * 1024 * 1024;
constexpr const char* kTerminalType = "xterm-256color";

// Keys as an xterm sends them: QVLMGR leaves the cursor keys in normal mode, vim and less
// switch them to application mode.
constexpr const char* kDownNormal = "\x1b[B";
constexpr const char* kDownApplication = "\x1bOB";
constexpr const char* kPageDown = "\x1b[6~";
constexpr const char* kCtrlPageDown = "\x1b[6;5~";
constexpr const char* kLeft = "\x1b[D";
constexpr const char* kRight = "\x1b[C";
constexpr const char* kF4 = "\x1bOS";

enum class Kind { Qvlmgr, Vim, Less, Answerer };

struct Setting {
  std::string drive;      // the copy of drive C:
  std::string directory;  // QVLMGR's directory in it; the texts lie there too
  std::string smallFile;  // a configuration file of a few lines
  std::string bigFile;    // 10 MB of 60-character lines, CR LF
};

// A program measured, with the drive it works on: each QVLMGR has a copy of its own, since
// only one QVLMGR at a time works on a program directory; vim and less read the first one's.
struct Contender {
  std::string name;
  Kind kind;
  std::string path;
  Setting setting;
};

std::vector<std::pair<std::string, std::string>> Environment(const Setting& setting) {
  return {{"TERM", kTerminalType},        {"LANG", "C.UTF-8"},      {"LC_ALL", "C.UTF-8"},
          {"QVL_DRIVE_C", setting.drive}, {"QVL_CLOCK", "virtual"}, {"LESS", ""},
          {"LESSHISTFILE", "-"}};
}

std::unique_ptr<PtySession> Launch(const Contender& who, const std::string& file) {
  const Setting& setting = who.setting;
  PtyProgram program;
  program.directory = setting.directory;
  program.environment = Environment(setting);
  // The programs start in the file's directory: vim and less show the name as given.
  const std::string name = fs::path(file).filename().string();
  switch (who.kind) {
    case Kind::Qvlmgr:
      program.argv = {who.path};
      break;
    case Kind::Vim:
      program.argv = {who.path, "-u", "NONE", "-n", name};
      break;
    case Kind::Less:
      program.argv = {who.path, name};
      break;
    case Kind::Answerer:
      // Bytes as QVLMGR writes them for its first frame and for a Down in the editor.
      program.argv = {who.path, "4939", "144"};
      break;
  }
  return PtySession::Start(program);
}

std::string FileMarker(const std::string& file) {
  return "\"" + fs::path(file).filename().string() + "\"";
}

// Started and showing its first full frame; nullptr when it never came.
std::unique_ptr<PtySession> StartShowing(const Contender& who, const std::string& file,
                                         Update* frame = nullptr) {
  auto session = Launch(who, file);
  if (!session) return nullptr;
  const std::string marker = who.kind == Kind::Qvlmgr     ? "Available Configurations"
                             : who.kind == Kind::Vim      ? FileMarker(file)
                             : who.kind == Kind::Answerer ? "Answering"
                                                          : "Line 10 ";
  const Update first = session->FirstFrame(marker, kFrameQuiet);
  if (first.ms == 0) {
    std::fprintf(stderr, "%s did not show \"%s\"; the screen shows:\n%s", who.name.c_str(),
                 marker.c_str(), session->ScreenText().c_str());
    return nullptr;
  }
  if (frame != nullptr) *frame = first;
  return session;
}

bool SendAndSettle(PtySession& session, std::string_view keys, std::string_view marker) {
  session.Send(keys);
  if (!marker.empty() && !session.WaitFor(marker, kSetUpTimeout)) {
    std::fprintf(stderr, "\"%.*s\" did not come; the screen shows:\n%s",
                 static_cast<int>(marker.size()), marker.data(), session.ScreenText().c_str());
    for (const std::string& unknown : session.UnknownSequences()) {
      std::fprintf(stderr, "unknown sequence: %s\n", unknown.c_str());
    }
    return false;
  }
  session.Drain(kSetUpQuiet);
  return true;
}

// QVLMGR's editor on the big file (the Standard Configuration's CONFIG.SYS copy), or vim on it.
std::unique_ptr<PtySession> OpenEditor(const Contender& who) {
  auto session = StartShowing(who, who.setting.bigFile);
  if (!session) return nullptr;
  if (who.kind == Kind::Qvlmgr) {
    if (!SendAndSettle(*session,
                       "\x1b"
                       "e",
                       "Edit Configuration Files") ||
        !SendAndSettle(*session, "\r", "Line 0 ")) {
      return nullptr;
    }
  }
  return session;
}

// QVLMGR's file viewer on the big file, or less on it.
std::unique_ptr<PtySession> OpenViewer(const Contender& who) {
  auto session = StartShowing(who, who.setting.bigFile);
  if (!session) return nullptr;
  if (who.kind == Kind::Qvlmgr) {
    const std::string name = fs::path(who.setting.bigFile).filename().string() + "\r";
    if (!SendAndSettle(*session, "\x1b", "") || !SendAndSettle(*session, kF4, "View A File") ||
        !SendAndSettle(*session, name, "File Output Options") ||
        !SendAndSettle(*session, "\r", "Line 0 ")) {
      return nullptr;
    }
  }
  return session;
}

const char* Down(const Contender& who) {
  return who.kind == Kind::Qvlmgr ? kDownNormal : kDownApplication;
}

// The samples of one measurement, per contender.
struct Samples {
  std::vector<double> ms;
  std::vector<double> bytes;
  std::vector<double> writes;
  std::vector<double> cpuMs;
  void Add(const Update& update) {
    ms.push_back(update.ms);
    bytes.push_back(static_cast<double>(update.bytes));
    writes.push_back(static_cast<double>(update.writes));
    cpuMs.push_back(update.cpuMs);
  }
};

using Results = std::map<std::string, Samples>;  // by contender name

// Runs `measure` for each contender in turn, `rounds` times; false when one failed.
bool Interleave(const std::vector<Contender>& contenders, int rounds, Results& results,
                const std::function<std::optional<Update>(const Contender&)>& measure) {
  for (int round = 0; round < rounds; ++round) {
    for (size_t turn = 0; turn < contenders.size(); ++turn) {
      const Contender& who = contenders[(turn + static_cast<size_t>(round)) % contenders.size()];
      const std::optional<Update> update = measure(who);
      if (!update || update->ms == 0) {
        std::fprintf(stderr, "%s: a measurement failed\n", who.name.c_str());
        return false;
      }
      results[who.name].Add(*update);
    }
  }
  return true;
}

struct Target {
  const char* against;  // contender name the ratio is a target against
  double ratio;
};

// The median of the rounds' own ratios: a round measures every program back to back, so a
// slow spell of the machine weighs on both sides of each ratio.
double PairedRatio(const std::vector<double>& subject, const std::vector<double>& other) {
  std::vector<double> ratios;
  for (size_t i = 0; i < std::min(subject.size(), other.size()); ++i) {
    if (other[i] > 0) ratios.push_back(subject[i] / other[i]);
  }
  return bench::Median(ratios);
}

void Report(const char* what, const std::vector<Contender>& contenders, Results& results,
            std::optional<Target> target = std::nullopt) {
  std::printf("%-32s", what);
  const std::vector<double>& subject = results[contenders[0].name].ms;
  std::vector<std::string> ratios;
  for (size_t i = 1; i < contenders.size(); ++i) {
    char text[160];
    std::snprintf(text, sizeof text, "  %s/%s %.2f", contenders[0].name.c_str(),
                  contenders[i].name.c_str(), PairedRatio(subject, results[contenders[i].name].ms));
    ratios.push_back(text);
    if (target && contenders[i].name == target->against) {
      std::snprintf(text, sizeof text, " (target <= %.2f)", target->ratio);
      ratios.back() += text;
    }
  }
  if (target) {
    const auto answerer =
        std::find_if(contenders.begin(), contenders.end(),
                     [](const Contender& who) { return who.kind == Kind::Answerer; });
    if (answerer != contenders.end() && results.count(target->against) != 0) {
      char text[96];
      std::snprintf(text, sizeof text, "  answerer/%s %.2f", target->against,
                    PairedRatio(results[answerer->name].ms, results[target->against].ms));
      ratios.push_back(text);
    }
  }
  for (const Contender& who : contenders) {
    std::printf("  %s %.2f ms", who.name.c_str(), bench::Median(results[who.name].ms));
  }
  for (const std::string& ratio : ratios) std::printf("%s", ratio.c_str());
  std::printf("\n");
}

void ReportCounts(const char* what, const std::vector<Contender>& contenders, Results& results) {
  std::printf("%-32s", what);
  for (const Contender& who : contenders) {
    std::printf("  %s %.0f writes, %.0f bytes, %.0f us CPU", who.name.c_str(),
                bench::Median(results[who.name].writes), bench::Median(results[who.name].bytes),
                1000 * bench::Median(results[who.name].cpuMs));
  }
  std::printf("\n");
}

// The bytes of the longest cursor address on an 80 x 25 screen of this terminal type.
size_t CursorAddressBytes() {
  int error = 0;
  if (setupterm(const_cast<char*>(kTerminalType), -1, &error) != OK) return 0;
  const char* cup = tigetstr(const_cast<char*>("cup"));
  if (cup == nullptr || cup == reinterpret_cast<char*>(-1)) return 0;
  const char* address = tiparm(cup, 24, 79);
  return address != nullptr ? std::strlen(address) : 0;
}

// 10 MB of numbered 60-character lines behind the configuration file's header line, in place
// of the Standard Configuration's CONFIG.SYS copy.
void WriteBigFile(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "REM  Standard Configuration - CONFIG.SYS\r\n";
  std::string line;
  for (size_t written = 0, n = 0; written < kBigFileBytes; written += line.size(), ++n) {
    line = "Line " + std::to_string(n) + " ";
    while (line.size() < 60) line += static_cast<char>('a' + line.size() % 26);
    line += "\r\n";
    out << line;
  }
}

std::optional<Setting> MakeSetting(const std::string& drive, const std::string& directory,
                                   const fs::path& where) {
  std::error_code error;
  const fs::path relative = fs::relative(directory, drive, error);
  if (error) return std::nullopt;
  fs::create_directories(where.parent_path(), error);
  if (!error) fs::copy(drive, where, fs::copy_options::recursive, error);
  if (error) return std::nullopt;
  Setting setting;
  setting.drive = where.string();
  setting.directory = (where / relative).lexically_normal().string();
  setting.smallFile = (fs::path(setting.directory) / "DEFAULT.A").string();
  setting.bigFile = (fs::path(setting.directory) / "DEFAULT.C").string();
  return setting;
}

struct Options {
  std::string qvlmgr, directory, drive, vim, less, baseline, answerer;
  int rounds = 21;
  std::string only;  // "first-frame", "editor" or "viewer": that part alone
};

std::optional<Options> ParseOptions(int argc, char** argv) {
  if (argc < 4) return std::nullopt;
  Options options;
  options.qvlmgr = argv[1];
  options.directory = argv[2];
  options.drive = argv[3];
  for (int i = 4; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--vim") {
      options.vim = argv[i + 1];
    } else if (flag == "--less") {
      options.less = argv[i + 1];
    } else if (flag == "--baseline") {
      options.baseline = argv[i + 1];
    } else if (flag == "--answerer") {
      options.answerer = argv[i + 1];
    } else if (flag == "--only") {
      options.only = argv[i + 1];
      if (options.only != "first-frame" && options.only != "editor" && options.only != "viewer") {
        return std::nullopt;
      }
    } else if (flag == "--rounds") {
      options.rounds = std::max(15, std::atoi(argv[i + 1]));
    } else {
      return std::nullopt;
    }
  }
  return options;
}

std::string Absolute(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) != nullptr ? resolved : "";
}

bool Runnable(const std::string& path) {
  return !path.empty() && access(path.c_str(), X_OK) == 0;
}

// First frames: each round starts every program afresh.
bool FirstFrames(const std::vector<Contender>& contenders, int rounds) {
  Results results;
  const bool done = Interleave(contenders, rounds, results, [&](const Contender& who) {
    Update frame;
    if (!StartShowing(who, who.setting.smallFile, &frame)) return std::optional<Update>();
    return std::optional<Update>(frame);
  });
  if (!done) return false;
  Report("first full frame", contenders, results, Target{"vim", 0.8});
  ReportCounts("  start-up", contenders, results);
  return true;
}

bool EditorKeys(const std::vector<Contender>& contenders, int rounds) {
  std::map<std::string, std::unique_ptr<PtySession>> sessions;
  for (const Contender& who : contenders) {
    sessions[who.name] = OpenEditor(who);
    if (!sessions[who.name]) {
      std::fprintf(stderr, "%s did not open the 10 MB file\n", who.name.c_str());
      return false;
    }
    // Down to the last row of the window, so that every measured Down scrolls.
    for (int i = 0; i < 30; ++i) sessions[who.name]->Type(Down(who), kQuiet);
  }
  auto key = [&](auto keysOf) {
    return [&, keysOf](const Contender& who) {
      return std::optional<Update>(sessions[who.name]->Type(keysOf(who), kQuiet));
    };
  };
  Results down, pageDown, typing, cursorOnly, wide, narrow;
  if (!Interleave(contenders, rounds, down, key([](const Contender& who) { return Down(who); })) ||
      !Interleave(contenders, rounds, pageDown, key([](const Contender&) { return kPageDown; }))) {
    return false;
  }
  for (const Contender& who : contenders) {
    PtySession& session = *sessions[who.name];
    if (who.kind == Kind::Qvlmgr) {
      SendAndSettle(session, kCtrlPageDown, "");
    } else {
      SendAndSettle(session, "G", "");
      SendAndSettle(session, "o", "");
    }
  }
  if (!Interleave(contenders, rounds, typing, key([](const Contender&) { return "x"; }))) {
    return false;
  }
  // The answerer neither redraws on a resize nor moves a cursor.
  std::vector<Contender> drawing;
  std::copy_if(contenders.begin(), contenders.end(), std::back_inserter(drawing),
               [](const Contender& who) { return who.kind != Kind::Answerer; });
  auto resizeTo = [&](int width, int height) {
    return [&, width, height](const Contender& who) {
      return std::optional<Update>(sessions[who.name]->Resize(width, height, kQuiet));
    };
  };
  for (int round = 0; round < rounds; ++round) {
    if (!Interleave(drawing, 1, wide, resizeTo(200, 60)) ||
        !Interleave(drawing, 1, narrow, resizeTo(80, 25))) {
      return false;
    }
  }
  // A cursor-only move: QVLMGR's in the file name line of "View A File", vim's in its text.
  for (const Contender& who : drawing) {
    PtySession& session = *sessions[who.name];
    if (who.kind == Kind::Qvlmgr) {
      SendAndSettle(session, kF4, "View A File");
      SendAndSettle(session, "AB", "");
    } else {
      SendAndSettle(session, "\x1b", "");
    }
  }
  auto left = key([](const Contender& who) { return who.kind == Kind::Qvlmgr ? kLeft : "h"; });
  auto right = key([](const Contender& who) { return who.kind == Kind::Qvlmgr ? kRight : "l"; });
  for (int round = 0; round < rounds; ++round) {
    if (!Interleave(drawing, 1, cursorOnly, left) || !Interleave(drawing, 1, cursorOnly, right)) {
      return false;
    }
  }
  Report("Down in the 10 MB file", contenders, down, Target{"vim", 0.8});
  ReportCounts("  per Down", contenders, down);
  Report("PgDn in the 10 MB file", contenders, pageDown, Target{"vim", 0.8});
  ReportCounts("  per PgDn", contenders, pageDown);
  Report("typing at its end", contenders, typing, Target{"vim", 0.8});
  ReportCounts("  per character", contenders, typing);
  Report("full redraw after a resize, 80x25", drawing, narrow, Target{"before", 0.5});
  ReportCounts("  per redraw", drawing, narrow);
  Report("full redraw after a resize, 200x60", drawing, wide, Target{"before", 0.5});
  ReportCounts("  per redraw", drawing, wide);
  std::printf(
      "  (the write calls of a resize include QVLMGR's signal handler's to its wake-up pipe)\n");
  ReportCounts("cursor-only move", drawing, cursorOnly);
  std::printf("  one cursor address on this terminal: %zu bytes at most\n", CursorAddressBytes());
  return true;
}

// Files a killed QVLMGR keeps its unsaved editor changes in (DEFAULT.$C); the next start
// would ask about them.
void RemoveKeptChanges(const Setting& setting) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(setting.directory, error)) {
    if (entry.path().extension().string().rfind(".$", 0) == 0) fs::remove(entry.path(), error);
  }
}

bool ViewerKeys(const std::vector<Contender>& contenders, int rounds) {
  std::map<std::string, std::unique_ptr<PtySession>> sessions;
  for (const Contender& who : contenders) {
    sessions[who.name] = OpenViewer(who);
    if (!sessions[who.name]) {
      std::fprintf(stderr, "%s did not show the 10 MB file\n", who.name.c_str());
      return false;
    }
  }
  Results down, pageDown;
  if (!Interleave(contenders, rounds, down,
                  [&](const Contender& who) {
                    return std::optional<Update>(sessions[who.name]->Type(Down(who), kQuiet));
                  }) ||
      !Interleave(contenders, rounds, pageDown, [&](const Contender& who) {
        return std::optional<Update>(sessions[who.name]->Type(kPageDown, kQuiet));
      })) {
    return false;
  }
  Report("viewer: Down in the 10 MB file", contenders, down);
  ReportCounts("  per Down", contenders, down);
  Report("viewer: PgDn in the 10 MB file", contenders, pageDown);
  ReportCounts("  per PgDn", contenders, pageDown);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    std::fprintf(
        stderr,
        "usage: %s <QVLMGR> <program directory> <drive C: root> [--vim PATH] "
        "[--less PATH] [--baseline earlier QVLMGR] [--answerer PATH] [--rounds N, at least 15] "
        "[--only first-frame|editor|viewer]\n",
        argv[0]);
    return 2;
  }
  const std::string qvlmgr = Absolute(options->qvlmgr);
  if (!Runnable(qvlmgr)) {
    std::fprintf(stderr, "%s not found\n", options->qvlmgr.c_str());
    return 2;
  }
  const fs::path where = fs::temp_directory_path() / ("terminal_bench_" + std::to_string(getpid()));
  const std::string drive = Absolute(options->drive);
  const std::string directory = Absolute(options->directory);
  const std::optional<Setting> setting = MakeSetting(drive, directory, where / "C");
  if (!setting) {
    std::fprintf(stderr, "cannot copy the drive %s\n", options->drive.c_str());
    return 2;
  }
  std::vector<Contender> qvlmgrs = {{"QVLMGR", Kind::Qvlmgr, qvlmgr, *setting}};
  if (!options->baseline.empty()) {
    const std::string baseline = Absolute(options->baseline);
    const std::optional<Setting> own = MakeSetting(drive, directory, where / "C-before");
    if (Runnable(baseline) && own) qvlmgrs.push_back({"before", Kind::Qvlmgr, baseline, *own});
  }
  std::vector<Contender> withVim = qvlmgrs;
  std::vector<Contender> withLess = qvlmgrs;
  if (Runnable(options->vim)) {
    withVim.push_back({"vim", Kind::Vim, options->vim, *setting});
  } else {
    std::printf("vim not found: QVLMGR is measured without the comparison with vim\n");
  }
  if (Runnable(options->answerer)) {
    withVim.push_back({"answerer", Kind::Answerer, Absolute(options->answerer), *setting});
  }
  if (Runnable(options->less)) {
    withLess.push_back({"less", Kind::Less, options->less, *setting});
  } else {
    std::printf("less not found: the file viewer is measured without the comparison with less\n");
  }
  const int processor = sched_getcpu();
  cpu_set_t only{};
  CPU_ZERO(&only);
  if (processor >= 0) CPU_SET(processor, &only);
  const bool pinned = processor >= 0 && sched_setaffinity(0, sizeof only, &only) == 0;
  std::printf("%d rounds, medians, %s on 80 x 25 pseudo-terminals, %s\n", options->rounds,
              kTerminalType, pinned ? "all on one processor" : "on any processor");
  // The first frames on the demo drive as it is; the keys in the big file put in its place.
  const auto measured = [&](const char* part) {
    return options->only.empty() || options->only == part;
  };
  bool ok = !measured("first-frame") || FirstFrames(withVim, options->rounds);
  for (const Contender& who : qvlmgrs) WriteBigFile(who.setting.bigFile);
  ok = ok && (!measured("editor") || EditorKeys(withVim, options->rounds));
  for (const Contender& who : qvlmgrs) RemoveKeptChanges(who.setting);
  ok = ok && (!measured("viewer") || ViewerKeys(withLess, options->rounds));
  std::error_code error;
  fs::remove_all(where, error);
  return ok ? 0 : 1;
}
