#include "scale/ticks.h"

#include <algorithm>

TScaleTicks ComputeTicks(const TTickSettings& Given) {
  // Settings no scale passes are brought to the nearest that one does: a MinTicks of thousands would
  // ask a calendar walk for a tick every hundredth of a second over centuries, DecPlaces 100 for
  // labels of a hundred digits that are cut to 14.
  const int MinTicks = Given.MinTicks == 0 ? 0 : std::clamp(Given.MinTicks, 2, MaxDrawnMinTicks);
  const int DecPlaces = std::clamp(Given.DecPlaces, MinDecPlaces, MaxDecPlaces);
  const bool AsGiven = MinTicks == Given.MinTicks && DecPlaces == Given.DecPlaces;
  TTickSettings Brought;
  if (!AsGiven) {
    Brought = Given;
    Brought.MinTicks = MinTicks;
    Brought.DecPlaces = DecPlaces;
  }
  const TTickSettings& Settings = AsGiven ? Given : Brought;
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
