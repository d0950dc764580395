// The terminal back end's output and input paths: bytes written for a full
// repaint and for small changes (reported as counters), render and decode speed.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/host/terminal/key_decoder.h"
#include "platform/host/terminal/terminal_renderer.h"
#include "platform/machine/video_memory.h"

namespace zent::platform {
namespace {

// A screen like the programs': a coloured background, a menu bar, a framed
// list window with a highlighted line, a help line.
VideoMemory TypicalScreen() {
  VideoMemory v(25);
  v.Fill(Cell{0xB1, 0x17});
  v.PutText(1, 1, std::string(80, ' '), 0x70);
  v.PutText(1, 3, "Select Files  Output  Mask  Options  Tools  Print  Quit", 0x70);
  for (int row = 4; row <= 20; ++row) {
    std::string line = row == 4 || row == 20 ? std::string(48, '\xCD') : "\xBA" + std::string(46, ' ') + "\xBA";
    if (row == 4) line.front() = '\xC9', line.back() = '\xBB';
    if (row == 20) line.front() = '\xC8', line.back() = '\xBC';
    v.PutText(row, 16, line, 0x1F);
    if (row > 4 && row < 20) v.PutText(row, 18, "README.TXT      1,234  12-20-26  10:15a", row == 8 ? 0x71 : 0x1E);
  }
  v.PutText(25, 2, "Space tags, Enter accepts, Esc leaves", 0x30);
  v.cursorShape = kCursorHidden;
  return v;
}

void BM_FullRepaint(benchmark::State& state) {
  TerminalRenderer renderer(TerminalProfile{16, false, false, false});
  VideoMemory v = TypicalScreen();
  std::string out;
  for (auto _ : state) {
    out.clear();
    renderer.Invalidate();
    renderer.Render(v, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_FullRepaint);

// One cell changes (the clock's seconds, a tag mark) with the cursor shown elsewhere.
void BM_OneCellChange(benchmark::State& state) {
  TerminalRenderer renderer(TerminalProfile{16, false, false, false});
  VideoMemory v = TypicalScreen();
  v.cursorShape = kCursorNormal;
  v.cursorRow = 25;
  v.cursorColumn = 40;
  std::string out;
  renderer.Render(v, out);
  size_t worst = 0;
  uint8_t digit = '0';
  for (auto _ : state) {
    digit = digit == '9' ? '0' : static_cast<uint8_t>(digit + 1);
    v.Put(12, 40, Cell{digit, 0x4F});
    out.clear();
    renderer.Render(v, out);
    worst = std::max(worst, out.size());
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
  state.counters["worst_bytes"] = static_cast<double>(worst);
}
BENCHMARK(BM_OneCellChange);

// The highlight bar moves one line down in the list: two lines of 46 cells change.
void BM_HighlightMove(benchmark::State& state) {
  TerminalRenderer renderer(TerminalProfile{16, false, false, false});
  VideoMemory v = TypicalScreen();
  std::string out;
  renderer.Render(v, out);
  int bar = 8;
  for (auto _ : state) {
    v.PutText(bar, 18, "README.TXT      1,234  12-20-26  10:15a", 0x1E);
    bar = bar == 18 ? 5 : bar + 1;
    v.PutText(bar, 18, "README.TXT      1,234  12-20-26  10:15a", 0x71);
    out.clear();
    renderer.Render(v, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_HighlightMove);

void BM_DecodeTypedInput(benchmark::State& state) {
  KeyDecoder decoder({{"\x1bOA", MakeKey(72, 0)}, {"\x1b[3~", MakeKey(83, 0)}});
  std::string bytes;
  for (int i = 0; i < 50; ++i) bytes += "hello\x1bOA\x1b[15~\x1b[<0;10;5M\x1b[<0;10;5m\xc3\xa4\r";
  size_t inputs = 0;
  for (auto _ : state) {
    DecodeResult r = decoder.Decode(bytes, 0);
    inputs += r.inputs.size();
    benchmark::DoNotOptimize(r.inputs.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  state.counters["inputs_per_call"] = static_cast<double>(inputs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DecodeTypedInput);

}  // namespace
}  // namespace zent::platform
