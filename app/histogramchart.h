#pragma once
// The main window's histogram chart: its stored design, and the rebuild that shows the class counts
// as a probability density. The window and the --png picture use the same two steps, so the picture
// a script saves is the one a user sees.

#include <array>
#include <cstdint>
#include <functional>

#include "engine/simulation.h"
#include "platform/color.h"

class TRChart;

// The chart's design size; the picture that --png saves has this size.
inline constexpr int HistogramChartWidth = 658;
inline constexpr int HistogramChartHeight = 391;

// Applies the stored design of the main window's chart under the loading protocol. The chart's
// initial paint deferral stays on: call CreateWnd() when it has a window (or a picture is wanted).
void ConfigureHistogramChart(TRChart& Chart);
// The stored values alone, for a form that loads the chart together with its other components.
void ApplyHistogramChartDesign(TRChart& Chart);

// The chart draws one bar per class, but the last class (r = 1 exactly) has no width of its own
// beyond x = 1: its count joins class 49 in the last bar, over [0.96, 1], so that the last class is
// closed at 1 as the first one is at -1.
inline constexpr int HistogramBars = NumClasses - 1;
// The count that bar Bar (0..HistogramBars - 1) shows.
int64_t BarCount(const std::array<int32_t, NumClasses>& Counts, int Bar);

// Rebuilds the chart from the class counts of Samples samples with exactly one paint: one yellow bar
// of height 25 * count / Samples per bar, and a y range of 1.1 times the highest bar. With no
// samples (Samples <= 0) there is no density to show: the chart is left as it is.
// Extras, when given, adds more to the chart before that paint; Top is where the y range ends.
void ShowHistogram(TRChart& Chart, const std::array<int32_t, NumClasses>& Counts, int32_t Samples,
                   const std::function<void(TRChart& Chart, double Top)>& Extras = {});

// The colour of a marked bar: where the latest sample's r fell, at the speeds a class can follow.
inline constexpr TColor MarkedBarColor = clRed;
// Draws bar Bar (0..HistogramBars - 1) of that histogram again in MarkedBarColor; for Extras.
// Other bars, or no samples, add nothing.
void MarkBar(TRChart& Chart, const std::array<int32_t, NumClasses>& Counts, int32_t Samples, int Bar);
