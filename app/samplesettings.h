#pragma once
// The sample window's choices, remembered per user beside the teaching view's: the speed, a seed fixed
// for the next Start, and where the window stood. "Restore defaults" clears them with the rest.

#include <QPoint>
#include <QSettings>
#include <QString>
#include <cstdint>
#include <optional>

#include "app/samplescene.h"

struct TSampleChoices {
  TSampleSpeed Speed = TSampleSpeed::Full;
  std::optional<uint32_t> Seed;    // none: every Start seeds from the clock
  std::optional<QPoint> Position;  // none: beside the main window
  bool operator==(const TSampleChoices&) const = default;
};

// A damaged or hand-edited value leaves that choice at its default.
TSampleChoices LoadSampleChoices(const QSettings& Settings);
void SaveSampleChoices(QSettings& Settings, const TSampleChoices& Choices);
void ClearSampleChoices(QSettings& Settings);

// A seed as a user types it: decimal digits for 0..4294967295, spaces around them allowed.
std::optional<uint32_t> ParseSeed(const QString& Text);
