// StrFixed, the fixed-point text behind number labels and numeric displays, beside std::to_chars
// writing the same digits: the ratio is what the exact rounding of ties and the sign handling cost.
#include <benchmark/benchmark.h>

#include <charconv>
#include <string>
#include <vector>

#include "numlib/mathfuncs.h"

namespace {

struct TCase {
  long double Value;
  int Decimals;
};

// Argument 0: the labels of axes (short values, 0 to 4 decimals, few of them ties); 1: exact ties
// only, small and large, as a numeric display shows them with many decimals.
std::vector<TCase> Cases(int Kind) {
  std::vector<TCase> Result;
  for (int I = -500; I <= 500; ++I) {
    if (Kind == 0)
      Result.push_back({I * 0.002L, 1 + (I & 3)});
    else
      Result.push_back({17592186044416.0078125L + I, 6});
  }
  return Result;
}

void BM_StrFixed(benchmark::State& State) {
  const std::vector<TCase> Values = Cases(static_cast<int>(State.range(0)));
  for (auto _ : State)
    for (const TCase& C : Values) benchmark::DoNotOptimize(StrFixed(C.Value, C.Decimals));
  State.SetItemsProcessed(State.iterations() * static_cast<int64_t>(Values.size()));
}
BENCHMARK(BM_StrFixed)->Arg(0)->Arg(1);

void BM_ToChars(benchmark::State& State) {
  const std::vector<TCase> Values = Cases(static_cast<int>(State.range(0)));
  char Buffer[64];
  for (auto _ : State) {
    for (const TCase& C : Values) {
      const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, C.Value, std::chars_format::fixed, C.Decimals);
      benchmark::DoNotOptimize(std::string(Buffer, Result.ptr));
    }
  }
  State.SetItemsProcessed(State.iterations() * static_cast<int64_t>(Values.size()));
}
BENCHMARK(BM_ToChars)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
