// The editor text engine on a 10 MB text of 60-character CR LF lines: loading it from a
// file, typing and moving by pages at its end, and "search again" over all of it. Goals:
// load under 20 ms, a keystroke or page move well under 1 ms, a search under 50 ms, and
// buffer memory close to the file's size (the capacity_per_byte counter).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/host_file.h"
#include "tv/editor/edit_buffer.h"
#include "tv/editor/text_search.h"

namespace {

constexpr size_t kTextBytes = 10 * 1024 * 1024;
constexpr size_t kPoolBytes = 64 * 1024 * 1024;
constexpr size_t kPageLines = 20;

// Lines of 60 characters of words and a CR LF, with "NEEDLE" only in the last line.
const std::string& SampleText() {
  static const std::string text = [] {
    const char* words[] = {"DEVICE", "=C:\\DOS\\", "HIMEM.SYS", "files", "buffers",
                           "rem",    "set",        "path",      "lh",    "mode"};
    std::string out;
    out.reserve(kTextBytes + 64);
    unsigned seed = 1;
    while (out.size() < kTextBytes) {
      std::string line;
      while (line.size() < 60) {
        seed = seed * 1103515245u + 12345u;
        line += words[(seed >> 16) % 10];
        line += ' ';
      }
      line.resize(60);
      out += line;
      out += "\r\n";
    }
    out += "last line with the NEEDLE in it\r\n";
    return out;
  }();
  return text;
}

// The sample in a temporary file that is unlinked at once: the open descriptor keeps it
// readable and nothing is left behind.
int SampleFile() {
  static const int fd = [] {
    char name[] = "/tmp/edit_buffer_benchmark_XXXXXX";
    const int file = mkstemp(name);
    if (file < 0) {
      std::abort();
    }
    unlink(name);
    const std::string& text = SampleText();
    if (write(file, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
      std::abort();
    }
    return file;
  }();
  return fd;
}

void BM_LoadFromFile(benchmark::State& state) {
  tv::TEditBufferPool pool(kPoolBytes);
  const int sample = SampleFile();
  for (auto _ : state) {
    tv::TEditBuffer buffer(pool);
    platform::HostFile file(dup(sample));  // Load reads from the start
    if (buffer.Load(file) != tv::TEditResult::ok) {
      state.SkipWithError("load failed");
      break;
    }
    benchmark::DoNotOptimize(buffer.LineCount());
    state.counters["capacity_per_byte"] =
        static_cast<double>(buffer.Capacity()) / static_cast<double>(buffer.Length());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SampleText().size()));
}
BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMillisecond);

// Typing lines of 60 characters at the end of the text, with the cursor's line and column
// worked out after each keystroke as the editor's display needs them.
void BM_TypeAtEnd(benchmark::State& state) {
  tv::TEditBufferPool pool(kPoolBytes);
  tv::TEditBuffer buffer(pool);
  buffer.Load(SampleText());
  buffer.SetCursor(buffer.Length());
  size_t column = 0;
  for (auto _ : state) {
    buffer.Insert(buffer.Cursor(), column == 60 ? "\r\n" : "x");
    column = column == 60 ? 0 : column + 1;
    benchmark::DoNotOptimize(buffer.LineColumnOf(buffer.Cursor()));
  }
  state.counters["capacity_per_byte"] =
      static_cast<double>(buffer.Capacity()) / static_cast<double>(buffer.Length());
}
BENCHMARK(BM_TypeAtEnd)->Unit(benchmark::kMicrosecond);

// Page up and page down near the end: the cursor keeps its column on a line 20 lines away.
void BM_PageMoveAtEnd(benchmark::State& state) {
  tv::TEditBufferPool pool(kPoolBytes);
  tv::TEditBuffer buffer(pool);
  buffer.Load(SampleText());
  buffer.SetCursor(buffer.PositionOf(buffer.LineCount() - 3, 10));
  bool up = true;
  for (auto _ : state) {
    const tv::TLineColumn at = buffer.LineColumnOf(buffer.Cursor());
    const size_t line = up ? at.line - kPageLines : at.line + kPageLines;
    buffer.SetCursor(buffer.PositionOf(line, at.column));
    up = !up;
  }
}
BENCHMARK(BM_PageMoveAtEnd)->Unit(benchmark::kMicrosecond);

// "Search again" from the start for text found only in the last line, with the gap in the
// middle of the text after an edit there. Argument: the options word.
void BM_SearchAgain(benchmark::State& state) {
  tv::TEditBufferPool pool(kPoolBytes);
  tv::TEditBuffer buffer(pool);
  buffer.Load(SampleText());
  buffer.Insert(buffer.Length() / 2, "edit");
  const auto options = static_cast<uint16_t>(state.range(0));
  for (auto _ : state) {
    const auto match = tv::FindText(buffer, "needle", options, 0);
    if (!match && (options & tv::kSearchCaseSensitive) == 0) {
      state.SkipWithError("not found");
      break;
    }
    benchmark::DoNotOptimize(match);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * buffer.Length()));
}
BENCHMARK(BM_SearchAgain)
    ->Arg(0)
    ->Arg(tv::kSearchCaseSensitive)
    ->Arg(tv::kSearchWholeWords)
    ->Unit(benchmark::kMillisecond);

// Jumps to lines anywhere in the text (a scroll bar dragged), the worst case of line look-up.
void BM_JumpToAnyLine(benchmark::State& state) {
  tv::TEditBufferPool pool(kPoolBytes);
  tv::TEditBuffer buffer(pool);
  buffer.Load(SampleText());
  unsigned seed = 7;
  for (auto _ : state) {
    seed = seed * 1103515245u + 12345u;
    benchmark::DoNotOptimize(buffer.PositionOf((seed >> 8) % buffer.LineCount(), 0));
  }
}
BENCHMARK(BM_JumpToAnyLine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
