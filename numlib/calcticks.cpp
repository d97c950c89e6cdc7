#include "numlib/calcticks.h"

#include <cmath>

#include "numlib/constants.h"

namespace {

// Within a thousandth of a step of RangeLow a multiple counts as reached, so that a range end that
// carries a rounding error still gets its tick.
constexpr long double ReachTolerance = 0.001L;
// A ratio within 1e-10 decades of a power of ten counts as that power.
constexpr long double DecadeSnap = 1e-10L;
constexpr long double DecadeSnapHigh = 0.9999999999L;

// Moves First forward by whole steps until it is no more than the tolerance short of RangeLow. From
// the start values used here that takes two steps at most; the bound only guards against a step that
// is lost against a huge First.
void AdvanceToRangeLow(long double& First, long double Step, long double Dir, long double RangeLow) {
  constexpr int MaxAdvance = 64;
  for (int I = 0; I < MaxAdvance && Dir * (RangeLow - First) > ReachTolerance * std::fabs(Step); ++I) {
    const long double Next = First + Step;
    if (Next == First) break;
    First = Next;
  }
}

}  // namespace

void CalcTicks(int MinTicks, long double& First, long double& Step, uint16_t& NumSub, long double RangeHigh,
               long double RangeLow) {
  const long double Dir = RangeLow < RangeHigh ? 1 : -1;
  const long double R = std::fabs(RangeHigh - RangeLow);

  if (RangeHigh == RangeLow) {
    First = RangeLow;
    Step = 0;
    NumSub = 1;
    return;
  }

  if (MinTicks == 0) {
    Step = 1;
    First = std::trunc(RangeLow) - 1;
    AdvanceToRangeLow(First, Step, Dir, RangeLow);
    NumSub = R <= 10 ? 5 : 1;
    return;
  }

  long double G = std::log(R / MinTicks) / cLn10;
  long double H = G - std::trunc(G);
  if (std::fabs(H) < DecadeSnap || std::fabs(H) > DecadeSnapHigh) {
    H = 0;
    G = std::nearbyint(G);
  }
  // Afterwards Int(G) is the decade and H in [0, 1) the position within it.
  if (G < 0 && H != 0) G = G - 1;
  if (H < 0) H = H + 1;

  if (H < cLog10of2 + DecadeSnap) {
    G = std::trunc(G);
    NumSub = 5;
  } else if (H < cLog10of5 + DecadeSnap) {
    G = std::trunc(G) + cLog10of2;
    NumSub = 4;
  } else {
    G = std::trunc(G) + cLog10of5;
    NumSub = 5;
  }
  Step = Dir * std::exp(G * cLn10);

  First = (std::trunc(RangeLow / Step) - 1) * Step;
  AdvanceToRangeLow(First, Step, Dir, RangeLow);
}
