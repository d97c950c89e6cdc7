/*
 * Builds the progress text and writes it to standard error in place. ProgressText joins the counts
 * with a rate and a time left from RateText and DurationText; Show rewrites the line, and Erase
 * clears it only if Show wrote one, so a run too short to show anything leaves nothing to erase.
 */
#include "app/progressline.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace {

// Return, then the text, then "erase to the end of the line" for what a longer line left behind.
const char* const LineStart = "\r";
const char* const EraseToEnd = "\x1b[K";

std::string RateText(double PerSecond) {
  char Text[32];
  // For example, 12,345,678 per second prints as "12.3 M" and 950 prints as "950".
  if (PerSecond >= 1e6)
    std::snprintf(Text, sizeof Text, "%.1f M", PerSecond / 1e6);
  else if (PerSecond >= 1e3)
    std::snprintf(Text, sizeof Text, "%.1f k", PerSecond / 1e3);
  else
    std::snprintf(Text, sizeof Text, "%.0f", PerSecond);
  return Text;
}

std::string DurationText(double Seconds) {
  // Rounded up, so 0.2 s left reads "1 s" and 3,661 s reads "1 h 01 min".
  const auto Whole = static_cast<long long>(std::ceil(Seconds));
  char Text[48];
  if (Whole >= 86400)
    std::snprintf(Text, sizeof Text, "%lld d %02lld h", Whole / 86400, Whole / 3600 % 24);
  else if (Whole >= 3600)
    std::snprintf(Text, sizeof Text, "%lld h %02lld min", Whole / 3600, Whole / 60 % 60);
  else if (Whole >= 60)
    std::snprintf(Text, sizeof Text, "%lld min %02lld s", Whole / 60, Whole % 60);
  else
    std::snprintf(Text, sizeof Text, "%lld s", Whole);
  return Text;
}

}  // namespace

std::string ProgressText(int64_t Done, int64_t Total, double ElapsedSeconds) {
  std::string Text = std::to_string(Done) + " of " + std::to_string(Total) + " samples";
  // There is no rate until a sample is done and time has passed; the negated test also turns away
  // a NaN elapsed time.
  if (Done <= 0 || !(ElapsedSeconds > 0)) return Text;
  const double Rate = double(Done) / ElapsedSeconds;
  return Text + ", " + RateText(Rate) + " samples/s, " + DurationText(double(Total - Done) / Rate) + " left";
}

void TProgressLine::Show(int64_t Done, double ElapsedSeconds) {
  if (ElapsedSeconds < DelaySeconds) return;
  fErr << LineStart << ProgressText(Done, fTotal, ElapsedSeconds) << EraseToEnd << std::flush;
  fShown = true;
}

void TProgressLine::Erase() {
  if (!fShown) return;
  fErr << LineStart << EraseToEnd << std::flush;
  fShown = false;
}
