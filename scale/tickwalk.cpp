#include "scale/ticks.h"

TScaleTicks ComputeTicks(const TTickSettings& Settings) {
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
