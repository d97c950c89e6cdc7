#include "scale/ticks.h"

#include <algorithm>

TScaleTicks ComputeTicks(const TTickSettings& Given) {
  // A MinTicks of thousands would ask a calendar or time walk for a tick every hundredth of a second
  // over centuries; no scale passes one, and none is walked.
  const bool Drawable = Given.MinTicks == 0 || (Given.MinTicks >= 2 && Given.MinTicks <= MaxDrawnMinTicks);
  TTickSettings Clamped;
  if (!Drawable) {
    Clamped = Given;
    Clamped.MinTicks = std::clamp(Given.MinTicks, 2, MaxDrawnMinTicks);
  }
  const TTickSettings& Settings = Drawable ? Given : Clamped;
  TScaleTicks Out;
  if (Settings.LabelType == ftDateTime) {
    CalendarTickWalk(Settings, Out);
    return Out;
  }
  if (Settings.LabelType == ftTime && TimeTickWalk(Settings, Out)) return Out;
  if (Settings.Logarithmic)
    LogTickWalk(Settings, Out);
  else
    LinearTickWalk(Settings, Out);
  return Out;
}
