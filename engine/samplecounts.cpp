#include "engine/samplecounts.h"

#include <cmath>

#include "engine/normalpairs.h"
#include "numlib/constants.h"
#include "numlib/correlationdensity.h"

namespace {

// Samples computed side by side. Each sum is a chain of extended additions rounded to a double
// through memory, so one sample alone waits on its own latencies; four keep the unit busy.
constexpr int GroupSize = 4;
// The normal population's pairs wait on calls of the logarithm and of sine and cosine, across which
// no sums stay in registers: there one sample at a time is the fastest (measured: 1 > 2 > 4).
constexpr int NormalGroupSize = 1;

constexpr TGeneratorJump ToX = JumpOf(1);            // from a pair's start to its x
constexpr TGeneratorJump ToU = JumpOf(DrawsPerPair);  // to its u, which is also the next pair's start

struct TMixing {
  double c;
  Extended k;
};

// r of the program's samples of one group, each from its own state, handed to Take in order.
// Everything is computed in units of 2^-32: x · 2^32 is the state itself, and scaling by a power of
// two changes no rounding (nothing here comes near the double's smallest or largest values), so the
// sums scaled back are exactly those of the accumulator. The sum of x, a sum of integers below 2^52,
// is kept exactly as an integer.
template <int G, typename TTake>
void ClassicGroup(uint32_t (&State)[G], int N, const TMixing& Mix, TTake& Take) {
  uint64_t SumX[G] = {};
  double SumY[G] = {}, SumXX[G] = {}, SumYY[G] = {}, SumXY[G] = {};
  for (int i = 0; i < N; ++i)
    for (int g = 0; g < G; ++g) {
      const uint32_t XState = ToX(State[g]);
      State[g] = ToU(State[g]);
      const Extended x = XState, u = State[g];
      const Extended y = static_cast<double>(u * Mix.k + Mix.c * x);
      SumX[g] += XState;
      SumY[g] = static_cast<double>(SumY[g] + y);
      SumXX[g] = static_cast<double>(SumXX[g] + x * x);
      SumYY[g] = static_cast<double>(SumYY[g] + y * y);
      SumXY[g] = static_cast<double>(SumXY[g] + x * y);
    }
  for (int g = 0; g < G; ++g)
    Take(CorrelationOfSums(N, static_cast<double>(SumX[g]) * 0x1p-32, SumY[g] * 0x1p-32, SumXX[g] * 0x1p-64,
                           SumYY[g] * 0x1p-64, SumXY[g] * 0x1p-64));
}

// The same for the normal population: its values are no multiples of a power of two, so the sums
// are the accumulator's own, an extended addition rounded to a double each.
template <int G, typename TTake>
void NormalGroup(uint32_t (&State)[G], int N, const TNormalMix& Mix, TTake& Take) {
  double SumX[G] = {}, SumY[G] = {}, SumXX[G] = {}, SumYY[G] = {}, SumXY[G] = {};
  for (int i = 0; i < N; ++i)
    for (int g = 0; g < G; ++g) {
      const auto [X, Y] = NextNormalPair(Mix, State[g]);
      const Extended x = X, y = Y;
      SumX[g] = static_cast<double>(SumX[g] + x);
      SumY[g] = static_cast<double>(SumY[g] + y);
      SumXX[g] = static_cast<double>(SumXX[g] + x * x);
      SumYY[g] = static_cast<double>(SumYY[g] + y * y);
      SumXY[g] = static_cast<double>(SumXY[g] + x * y);
    }
  for (int g = 0; g < G; ++g) Take(CorrelationOfSums(N, SumX[g], SumY[g], SumXX[g], SumYY[g], SumXY[g]));
}

// Samples in groups of G, each group's members jumped ahead to their own starts, and the rest one by
// one. Group(States, Take) computes a group.
template <int G, typename TGroup, typename TTake>
uint32_t InGroups(uint32_t Start, uint64_t DrawsPerSample, int64_t Samples, TGroup&& Group, TTake& Take) {
  const TGeneratorJump PerSample = JumpOf(DrawsPerSample);
  uint32_t State = Start;
  for (; Samples >= G; Samples -= G) {
    uint32_t Members[G];
    Members[0] = State;
    for (int g = 1; g < G; ++g) Members[g] = PerSample(Members[g - 1]);
    State = PerSample(Members[G - 1]);
    Group(Members, Take);
  }
  for (; Samples > 0; --Samples) {
    uint32_t One[1] = {State};
    Group(One, Take);
    State = One[0];
  }
  return State;
}

template <typename TTake>
uint32_t Sample(uint32_t Start, const TSampleKind& Kind, int64_t Samples, TTake&& Take) {
  const double c = CouplingOfPosition(Kind.CouplingPosition);
  const int N = Kind.N;
  if (Kind.Population == TPopulation::Normal) {
    const TNormalMix Mix(CoupledCorrelation(c));
    return InGroups<NormalGroupSize>(Start, Kind.DrawsPerSample(), Samples,
                                     [&](auto& States, auto& To) { NormalGroup(States, N, Mix, To); }, Take);
  }
  const TMixing Mix{c, 1 - std::fabs(Extended(c))};
  return InGroups<GroupSize>(Start, Kind.DrawsPerSample(), Samples,
                             [&](auto& States, auto& To) { ClassicGroup(States, N, Mix, To); }, Take);
}

}  // namespace

uint32_t CountSamples(uint32_t Start, const TSampleKind& Kind, int64_t Samples, TWideCounts& Counts,
                      TRSummary* Summary) {
  // Two loops rather than a test per sample: the counts alone are the path that must stay fastest.
  if (Summary)
    return Sample(Start, Kind, Samples, [&Counts, Summary](double R) {
      ++Counts[size_t(ClassOfR(R))];
      Summary->Add(R);
    });
  return Sample(Start, Kind, Samples, [&Counts](double R) { ++Counts[size_t(ClassOfR(R))]; });
}

uint32_t SampleCorrelations(uint32_t Start, const TSampleKind& Kind, int64_t Samples, double* R) {
  return Sample(Start, Kind, Samples, [&R](double Value) { *R++ = Value; });
}
