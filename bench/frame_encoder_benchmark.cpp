// The terminal's frame encoder on its own: the bytes for a full frame of the desktop at
// 80 x 25 and 200 x 60, for the editor's text scrolled by a line and moved by a page, and the
// updates one key makes in the editor: a line scrolled with the status line's position
// changing, a few digits changed in every row, one character typed, and a cursor-only move; on
// xterm-256color. The bytes per frame are reported as a counter.
#include <benchmark/benchmark.h>

#include <string>

#include "tv/terminal/frame_encoder.h"

namespace {

// A desktop with an editor window over most of it: frame, lines of text, a scroll bar.
tv::ScreenImage EditorScreen(int width, int height, int firstLine) {
  tv::ScreenImage image;
  image.Resize(width, height);
  for (auto& cell : image.cells) cell = tv::Cell{0xB0, 0x17};
  for (int x = 0; x < width; ++x) {
    image.At(x, 0) = tv::Cell{' ', 0x70};
    image.At(x, height - 1) = tv::Cell{' ', 0x70};
  }
  for (int y = 2; y < height - 2; ++y) {
    image.At(1, y) = tv::Cell{0xBA, 0x1F};
    image.At(width - 2, y) = tv::Cell{0xB1, 0x31};
    const std::string text = "Line " + std::to_string(firstLine + y) + " of the text in the editor";
    for (int x = 2; x < width - 2; ++x) {
      const size_t i = static_cast<size_t>(x - 2);
      image.At(x, y) = tv::Cell{static_cast<uint8_t>(i < text.size() ? text[i] : ' '), 0x1E};
    }
  }
  return image;
}

// The editor screen with its status line showing the cursor's place.
tv::ScreenImage EditorWithStatus(int firstLine, int line, int column) {
  tv::ScreenImage image = EditorScreen(80, 25, firstLine);
  const std::string status = " " + std::to_string(line) + ":" + std::to_string(column) + " ";
  for (size_t i = 0; i < status.size(); ++i) {
    image.At(static_cast<int>(i) + 3, 23) = tv::Cell{static_cast<uint8_t>(status[i]), 0x1F};
  }
  return image;
}

tv::FrameEncoder Encoder(int width, int height) {
  const tv::TerminalCapabilities caps = tv::TerminalCapabilities::OfType("xterm-256color").value();
  tv::FrameEncoder encoder(caps, tv::ColourModelOf(caps));
  encoder.Reset(width, height);
  return encoder;
}

void BM_FullFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  tv::FrameEncoder encoder = Encoder(width, height);
  const tv::ScreenImage image = EditorScreen(width, height, 0);
  std::string out;
  for (auto _ : state) {
    encoder.Reset(width, height);
    out.clear();
    encoder.Frame(image, out);
    encoder.MoveCursor(10, 5, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_FullFrame)->Args({80, 25})->Args({200, 60});

// The text moving by `state.range(0)` lines, back and forth.
void BM_TextMoved(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  tv::FrameEncoder encoder = Encoder(80, 25);
  const tv::ScreenImage images[2] = {EditorScreen(80, 25, 100), EditorScreen(80, 25, 100 + lines)};
  std::string out;
  encoder.Frame(images[0], out);
  size_t bytes = 0;
  int next = 1;
  for (auto _ : state) {
    out.clear();
    encoder.Frame(images[next], out);
    encoder.MoveCursor(10, 5, out);
    bytes = out.size();
    next = 1 - next;
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TextMoved)->Arg(1)->Arg(20);

// Alternates between two images, the encoder's work and bytes for each change.
void AlternateFrames(benchmark::State& state, const tv::ScreenImage& first,
                     const tv::ScreenImage& second) {
  tv::FrameEncoder encoder = Encoder(first.width, first.height);
  const tv::ScreenImage* images[2] = {&first, &second};
  std::string out;
  encoder.Frame(first, out);
  size_t bytes = 0;
  int next = 1;
  for (auto _ : state) {
    out.clear();
    encoder.Frame(*images[next], out);
    encoder.MoveCursor(10, 5 + next, out);
    bytes = out.size();
    next = 1 - next;
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// Down at the window's last line: the text moves up a line, the status line's place changes.
void BM_KeyDownScrolls(benchmark::State& state) {
  AlternateFrames(state, EditorWithStatus(100, 122, 1), EditorWithStatus(101, 123, 1));
}
BENCHMARK(BM_KeyDownScrolls);

// A number changing in every row, no row seen before: nothing to scroll.
void BM_KeyDigitsInEveryRow(benchmark::State& state) {
  AlternateFrames(state, EditorWithStatus(100, 100, 1), EditorWithStatus(900, 900, 1));
}
BENCHMARK(BM_KeyDigitsInEveryRow);

// One character typed at the end of a line, and the column in the status line.
void BM_KeyTyped(benchmark::State& state) {
  tv::ScreenImage before = EditorWithStatus(100, 110, 40);
  tv::ScreenImage after = EditorWithStatus(100, 110, 41);
  after.At(40, 10) = tv::Cell{'x', 0x1E};
  AlternateFrames(state, before, after);
}
BENCHMARK(BM_KeyTyped);

void BM_CursorOnlyMove(benchmark::State& state) {
  tv::FrameEncoder encoder = Encoder(80, 25);
  const tv::ScreenImage image = EditorScreen(80, 25, 0);
  std::string out;
  encoder.Frame(image, out);
  int x = 10;
  size_t bytes = 0;
  for (auto _ : state) {
    out.clear();
    encoder.Frame(image, out);
    x = x == 10 ? 40 : 10;
    encoder.MoveCursor(x, 12, out);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CursorOnlyMove);

}  // namespace

BENCHMARK_MAIN();
