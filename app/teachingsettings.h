#pragma once
// The choices of the teaching view, remembered per user between starts (on a shared classroom
// computer each account keeps its own, and "Restore defaults" clears them). Everything is off by
// default, so that a first start shows the plain window.

#include <QSettings>

#include "app/teachingview.h"

struct TTeachingChoices {
  TTeachingLook Look;
  bool NormalPopulation = false;  // pairs from a bivariate normal population instead of the program's own
  bool operator==(const TTeachingChoices&) const = default;
};

TTeachingChoices LoadTeachingChoices(const QSettings& Settings);
void SaveTeachingChoices(QSettings& Settings, const TTeachingChoices& Choices);
// Forgets every remembered choice.
void ClearTeachingChoices(QSettings& Settings);

// Where a user's choices are kept: an INI file in the user's configuration folder.
QSettings UserTeachingSettings();
