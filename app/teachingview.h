#pragma once
// The teaching view: what the histogram means, drawn into the histogram chart beside the bars. Each
// part is a choice of the user, all off by default (then the chart is exactly the plain histogram):
// a boxed summary of the r values, a dashed line at the population's correlation, axis titles, and
// the normal-theory density of r.

#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/rsummary.h"

class TRChart;

struct TTeachingLook {
  bool Summary = false;
  bool RhoLine = false;
  bool Titles = false;
  bool Theory = false;
  bool operator==(const TTeachingLook&) const = default;
};

// The figures of the summary, taken from the state the histogram shows.
struct TTeachingFigures {
  int64_t Samples = 0;
  double Mean = 0, Spread = 0, Low = 0, High = 0;  // Spread is NaN for one sample
};
TTeachingFigures FiguresOf(const TRSummary& Summary);

// What the view is about: n pairs per sample from a population with correlation Rho.
struct TTeachingScene {
  int N = 0;
  double Rho = 0;
  TTeachingFigures Figures;
};

// A text of the program by its key with "<%1%>", ... replaced by Params (the translator's rule).
using TTextOf = std::function<QString(const std::string& Key, const std::vector<std::string>& Params)>;
// The keys themselves, for pictures made without a translation.
QString UntranslatedText(const std::string& Key, const std::vector<std::string>& Params);

// The lines of the summary box.
QString SummaryText(const TTeachingScene& Scene, const TTextOf& TextOf);

// Adds the chosen parts to Chart after the bars, whose y range ends at Top, while its painting is
// deferred; parts not chosen are taken away (labels off, titles empty). Text labels 1 and 2 are the
// view's.
void AddTeachingView(TRChart& Chart, const TTeachingLook& Look, const TTeachingScene& Scene, double Top,
                     const TTextOf& TextOf);
