// Line store costs: adding 10,000,000 lines of 40-60 characters one after
// another (numbered as they go), replacing every line once, deleting them in
// runs of 1,000; bytes of bookkeeping per line beyond its text; and, for
// comparison, the same records allocated one malloc at a time.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/boundedtext.h"
#include "core/editor.h"
#include "store/filering.h"
#include "store/linenumbers.h"
#include "store/linestore.h"
#include "store/fileblock.h"
#include "store/linerecord.h"

namespace {

using namespace ostrel;

constexpr int kLines = 10'000'000;

// Texts of 40-60 characters, made once; the benchmark picks them in turn.
const std::vector<std::string>& sampletexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> made;
    std::mt19937 random(42);
    for (int i = 0; i < 1024; ++i) {
      std::string text(40 + random() % 21, 'x');
      for (char& c : text) c = static_cast<char>('a' + random() % 26);
      made.push_back(text);
    }
    return made;
  }();
  return texts;
}

long peakkib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BM_AddReplaceDelete(benchmark::State& state) {
  const auto& texts = sampletexts();
  for (auto _ : state) {
    Editor editor;
    FileBlock* current = nullptr;
    newfileblock(editor, current);
    FileBlock& file = *current;
    std::size_t textbytes = 0;
    LineRecord* last = file.topoffile;
    std::string text;
    for (int i = 0; i < kLines; ++i) {
      text = texts[static_cast<std::size_t>(i) & 1023];
      textbytes += text.size();
      last = addline(file, last, text);
    }
    // Bookkeeping: every byte the pool took beyond the texts themselves.
    const double perline =
        (static_cast<double>(editor.linepool->reservedbytes()) - static_cast<double>(textbytes)) / kLines;
    state.counters["bookkeeping_bytes_per_line"] = perline;

    Message message;
    for (LineRecord* line = file.topoffile->next; line != file.endoffile; line = line->next) {
      text = texts[static_cast<std::size_t>(linenumber(file, line) * 7) & 1023];
      replaceline(file, text, line, message);
    }
    // Runs of 1,000 from the end.
    while (file.topoffile->next != file.endoffile) {
      LineRecord* first = file.endoffile;
      for (int i = 0; i < 1000 && first->previous != file.topoffile; ++i) first = first->previous;
      deletelines(file, first, file.endoffile);
    }
    state.counters["peak_rss_bytes_per_line"] = static_cast<double>(peakkib()) * 1024.0 / kLines;
  }
}
BENCHMARK(BM_AddReplaceDelete)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Add(benchmark::State& state) {
  const auto& texts = sampletexts();
  for (auto _ : state) {
    {
      Editor editor;
      FileBlock* current = nullptr;
      newfileblock(editor, current);
      FileBlock& file = *current;
      LineRecord* last = file.topoffile;
      std::string text;
      for (int i = 0; i < kLines; ++i) {
        text = texts[static_cast<std::size_t>(i) & 1023];
        last = addline(file, last, text);
      }
      benchmark::DoNotOptimize(linenumber(file, file.endoffile));
      state.PauseTiming();  // freeing is not what is compared
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Add)->Unit(benchmark::kMillisecond)->Iterations(1);

// The baseline: the same records, one malloc each, linked and numbered.
struct PlainRecord {
  PlainRecord* next;
  PlainRecord* previous;
  int32_t number;
  uint32_t length;
};

void BM_OneMallocPerLine(benchmark::State& state) {
  const auto& texts = sampletexts();
  for (auto _ : state) {
    PlainRecord head{nullptr, nullptr, 0, 0};
    PlainRecord* last = &head;
    for (int i = 0; i < kLines; ++i) {
      const std::string& text = texts[static_cast<std::size_t>(i) & 1023];
      auto* record = static_cast<PlainRecord*>(std::malloc(sizeof(PlainRecord) + text.size() + 1));
      record->length = static_cast<uint32_t>(text.size());
      std::memcpy(record + 1, text.c_str(), text.size() + 1);
      record->previous = last;
      record->next = nullptr;
      record->number = last->number + 1;
      last->next = record;
      last = record;
    }
    benchmark::DoNotOptimize(last->number);
    state.PauseTiming();
    for (PlainRecord* r = head.next; r != nullptr;) {
      PlainRecord* following = r->next;
      std::free(r);
      r = following;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OneMallocPerLine)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
