// The translator's two hot paths beside a bare std::unordered_map holding the same pairs: loading a
// 10,000-entry translation file, and a million look-ups. The ratio is what the file format, the
// decoding and the letter-case folding cost. The long-text runs show that loading stays linear in
// the file's size, with and without a terminator, and for a file of nothing but empty entries.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/streams.h"
#include "translate/translator.h"

namespace {

constexpr int cEntries = 10000;
constexpr int cLookUps = 1000000;

struct TPairs {
  std::vector<std::pair<std::string, std::string>> Pairs;  // normalised key, text
  std::vector<std::string> Captions;                       // keys as a form holds them
  std::string File;
};

const TPairs& Pairs() {
  static const TPairs Data = [] {
    TPairs D;
    for (int I = 0; I < cEntries; ++I) {
      const std::string N = std::to_string(I);
      D.Captions.push_back("Caption Number " + N);
      D.Pairs.emplace_back("caption number " + N, "The translated text of caption " + N);
      D.File += "[" + D.Captions.back() + "]=" + D.Pairs.back().second + "|$$\r\n";
    }
    return D;
  }();
  return Data;
}

void Fill(TMemoryStream& Stream, const std::string& Bytes) {
  Stream.Clear();
  Stream.WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
}

void BM_LoadItlFile(benchmark::State& State) {
  TMemoryStream Stream;
  Fill(Stream, Pairs().File);
  TQuillfern2000 T("");
  for (auto _ : State) {
    T.LoadFromStream(Stream);
    benchmark::DoNotOptimize(T.Count());
  }
  State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(Pairs().File.size()));
}
BENCHMARK(BM_LoadItlFile)->Unit(benchmark::kMillisecond);

void BM_LoadBaselineMap(benchmark::State& State) {
  for (auto _ : State) {
    std::unordered_map<std::string, std::string> Map;
    for (const auto& [Key, Text] : Pairs().Pairs) Map.emplace(Key, Text);
    benchmark::DoNotOptimize(Map.size());
  }
  State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(Pairs().File.size()));
}
BENCHMARK(BM_LoadBaselineMap)->Unit(benchmark::kMillisecond);

void BM_TranslateKey(benchmark::State& State) {
  TMemoryStream Stream;
  Fill(Stream, Pairs().File);
  TQuillfern2000 T("");
  T.LoadFromStream(Stream);
  const std::vector<std::string>& Captions = Pairs().Captions;
  const std::vector<std::string> NoParams;
  std::string Text;
  for (auto _ : State) {
    for (int I = 0; I < cLookUps; ++I) {
      T.TranslateKey(Captions[static_cast<size_t>(I % cEntries)], NoParams, Text);
      benchmark::DoNotOptimize(Text.data());
    }
  }
  State.SetItemsProcessed(State.iterations() * cLookUps);
}
BENCHMARK(BM_TranslateKey)->Unit(benchmark::kMillisecond);

void BM_LookUpBaselineMap(benchmark::State& State) {
  const std::unordered_map<std::string, std::string> Map(Pairs().Pairs.begin(), Pairs().Pairs.end());
  const auto& P = Pairs().Pairs;
  std::string Text;
  for (auto _ : State) {
    for (int I = 0; I < cLookUps; ++I) {
      const auto It = Map.find(P[static_cast<size_t>(I % cEntries)].first);
      Text = It->second;
      benchmark::DoNotOptimize(Text.data());
    }
  }
  State.SetItemsProcessed(State.iterations() * cLookUps);
}
BENCHMARK(BM_LookUpBaselineMap)->Unit(benchmark::kMillisecond);

// Argument: file size in MiB. Kind 0: one text, terminated; 1: the same without a terminator;
// 2: nothing but terminators (the most entries a file of that size can hold).
void BM_LoadLargeFile(benchmark::State& State) {
  const auto Size = static_cast<size_t>(State.range(0)) << 20;
  std::string Bytes;
  switch (State.range(1)) {
    case 0: Bytes = "[long]=" + std::string(Size, 'x') + "|$$"; break;
    case 1: Bytes = "[long]=" + std::string(Size, 'x'); break;
    default:
      Bytes.reserve(Size);
      while (Bytes.size() + 3 <= Size) Bytes += "|$$";
  }
  TMemoryStream Stream;
  Fill(Stream, Bytes);
  TQuillfern2000 T("");
  for (auto _ : State) {
    T.LoadFromStream(Stream);
    benchmark::DoNotOptimize(T.Count());
  }
  State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(Bytes.size()));
}
BENCHMARK(BM_LoadLargeFile)
    ->ArgsProduct({{1, 5, 50}, {0, 1, 2}})
    ->ArgNames({"MiB", "kind"})
    ->Unit(benchmark::kMillisecond);

// The program's own loading path: the translation file beside the program, read from disk.
// Argument: file size in MiB; kind 0: short entries as a real file holds them; 1: nothing but
// terminators.
void BM_LoadFromDisk(benchmark::State& State) {
  const auto Size = static_cast<size_t>(State.range(0)) << 20;
  const std::string Entry = State.range(1) == 0 ? "[Caption 12345]=Ein \xC3\xBC" "bersetzter Text|$$\r\n" : "|$$";
  std::string Bytes;
  Bytes.reserve(Size);
  while (Bytes.size() + Entry.size() <= Size) Bytes += Entry;
  const std::string FileName = "/tmp/bench_translate_" + std::to_string(getpid()) + ".itl";
  {
    TFileStream File(FileName, fmCreate);
    File.WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
  }
  TQuillfern2000 T("");
  for (auto _ : State) {
    T.LoadFromFile(FileName);
    benchmark::DoNotOptimize(T.Count());
  }
  std::remove(FileName.c_str());
  State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(Bytes.size()));
  State.counters["entries"] = T.Count();
}
BENCHMARK(BM_LoadFromDisk)
    ->ArgsProduct({{1, 5, 50}, {0, 1}})
    ->ArgNames({"MiB", "kind"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
