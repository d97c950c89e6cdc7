#pragma once
// Ticks and labels of one drawing of a scale, computed without a canvas: the walks of the linear,
// logarithmic, time and calendar axes each append the ticks they would draw, in drawing order, and the
// painter draws that list. Everything here is plain data, so the walks are tested without pixels.

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "scale/scaletypes.h"

// What a walk needs of the scale. MinTicks is as the painter passes it (a horizontal scale has
// already brought a MinTicks other than 0 into 2..20).
struct TTickSettings {
  double RangeLow = 0;
  double RangeHigh = 100;
  bool Logarithmic = false;
  int MinTicks = 3;
  int DecPlaces = -2;
  bool ShortTicks = true;
  TFigType LabelType = ftNum;
  std::string UserTickText;   // "|"-separated
  std::string ScaleInscript;
  TScaleType ScaleType = sctXB;
  TDateFormatSettings DateFormat;
  // Where the drawing puts a value along the axis, in pixels. When set, a tick that would fall within
  // one pixel of the previous drawn tick is not drawn and gets no label text: a dense axis (a step
  // of one over 100,000 units) would otherwise draw a line and a text per pixel many times over.
  // Unset, every tick is drawn.
  std::function<int(double)> PixelOf;
};

enum class TTickWalk { Linear, Logarithmic, Time, Calendar };

struct TScaleTick {
  double Value = 0;        // data value: what the tick list records and the pixel is computed from
  bool Long = false;       // long tick (on a logarithmic walk: a labelled candidate)
  bool Labelled = false;   // a label is placed (Label may be empty and still take part in placement)
  std::string Label;
  std::string DateLine;    // calendar time labels: the date line drawn beyond the label; empty: none
  bool Drawn = true;       // false: within a pixel of the previous drawn tick (no line, no texts)
};

struct TScaleTicks {
  TTickWalk Walk = TTickWalk::Linear;
  std::vector<TScaleTick> Ticks;      // in drawing order
  // Calendar scales that cannot draw: the message lines instead of ticks (vertical scales one word
  // group per line, horizontal scales a single line).
  std::vector<std::string> Message;
  // The pixel of the last drawn tick, which the next one is measured against.
  bool AnyDrawn = false;
  int LastDrawnPixel = 0;
};

// MinTicks as a scale keeps it: 0 (a fixed step of one) stays, anything else is brought into 2..10.
inline int ValidMinTicks(int Value) { return Value == 0 ? 0 : Value < 2 ? 2 : Value > 10 ? 10 : Value; }
// The largest MinTicks a drawing passes: a horizontal scale brings its MinTicks (other than 0) into
// 2..20. ComputeTicks brings any other value into 0 or 2..20 too: the walks are short only for those.
inline constexpr int MaxDrawnMinTicks = 20;
// DecPlaces as a scale keeps it (and ComputeTicks takes it): -3..12.
inline constexpr int MinDecPlaces = -3, MaxDecPlaces = 12;

// No walk produces more ticks than this, whatever the range: a range of 1e300 with a fixed step of
// 1 would otherwise never end.
inline constexpr size_t MaxWalkTicks = 100000;
// The tick list of a scale records the first this many ticks of a drawing.
inline constexpr size_t RecordedTicks = 250;

// Whether a walk draws its next tick, at Value (see PixelOf); a drawn tick becomes the previous one.
inline bool DrawsTick(const TTickSettings& Settings, TScaleTicks& Out, long double Value) {
  if (!Settings.PixelOf) return true;
  const int Pixel = Settings.PixelOf(static_cast<double>(Value));
  if (Out.AnyDrawn && std::abs(static_cast<long long>(Pixel) - Out.LastDrawnPixel) <= 1) return false;
  Out.AnyDrawn = true;
  Out.LastDrawnPixel = Pixel;
  return true;
}

// The dispatch of one drawing: calendar walk for ftDateTime, time walk for ftTime (which may decline),
// else the logarithmic walk when Logarithmic, else the linear walk. A MinTicks other than 0 is first
// brought into 2..MaxDrawnMinTicks, DecPlaces into MinDecPlaces..MaxDecPlaces.
TScaleTicks ComputeTicks(const TTickSettings& Settings);

// The walks, each appending to Out.Ticks (and setting Out.Walk). The logarithmic walk hands a range of
// less than one decade to the linear walk. The time walk returns false, and appends nothing, when it
// declines (step outside 0.001 s .. 1 day).
void LinearTickWalk(const TTickSettings& Settings, TScaleTicks& Out);
void LogTickWalk(const TTickSettings& Settings, TScaleTicks& Out);
bool TimeTickWalk(const TTickSettings& Settings, TScaleTicks& Out);
void CalendarTickWalk(const TTickSettings& Settings, TScaleTicks& Out);
