// String targets that fail over a large file: every line's zone text is
// scanned. Reported as bytes of line text scanned per second.
#include <benchmark/benchmark.h>

#include <string>

#include "core/boundedtext.h"
#include "targets/targets.h"
#include "core/editor.h"
#include "store/filering.h"
#include "store/linestore.h"
#include "store/fileblock.h"

namespace {

using namespace ostrel;

constexpr int kLines = 1000000;

// A file of varied 60- to 90-character lines, each ending in a ".".
struct LargeFile {
  Editor editor;
  FileBlock* file = nullptr;
  int64_t bytes = 0;

  LargeFile() {
    FileBlock* current = nullptr;
    newfileblock(editor, current);
    file = current;
    const std::string words[] = {"alpha ", "beta ", "gamma ", "delta ", "epsilon ", "zeta ", "eta ", "theta "};
    LineRecord* last = file->topoffile;
    std::string text;
    for (int i = 0; i < kLines; ++i) {
      text.clear();
      const std::size_t length = 60 + static_cast<std::size_t>(i % 31);
      for (int w = i; text.size() < length; w = w * 7 + 3) text += words[static_cast<unsigned>(w) % 8];
      text.resize(length - 1);
      text += ".";
      last = addline(*file, last, text);
      bytes += static_cast<int64_t>(last->length);
    }
    file->currentline = file->topoffile;
  }
};

LargeFile& largefile() {
  static LargeFile instance;
  return instance;
}

void run(benchmark::State& state, const std::string& operand, bool caseignore) {
  LargeFile& large = largefile();
  large.file->caseignore = caseignore;
  for (auto _ : state) {
    int position = 0;
    LineRecord* result = nullptr;
    Message message;
    const int code = gettarget(operand, position, *large.file, large.file->topoffile, result, true, message);
    if (code != 2) state.SkipWithError("the target was found");
    benchmark::DoNotOptimize(result);
  }
  large.file->caseignore = false;
  state.SetBytesProcessed(state.iterations() * large.bytes);
}

void FailingStringTarget(benchmark::State& state) { run(state, "/no such text/", false); }
// Every line holds "." (at its end), so the negated target fails everywhere.
void FailingNegatedTarget(benchmark::State& state) { run(state, "~/./", false); }
void FailingStringTargetCaseIgnore(benchmark::State& state) { run(state, "/no such text/", true); }

BENCHMARK(FailingStringTarget)->Unit(benchmark::kMillisecond);
BENCHMARK(FailingNegatedTarget)->Unit(benchmark::kMillisecond);
BENCHMARK(FailingStringTargetCaseIgnore)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
