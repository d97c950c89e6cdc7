/*
 * Keeps the five teaching choices as booleans under the "teaching" group of a QSettings store.
 * Load reads full "teaching/name" keys because a const QSettings cannot enter a group. Save and
 * Clear each call sync at the end.
 */
#include "app/teachingsettings.h"

#include <QString>

namespace {

const QString Group = QStringLiteral("teaching");

// Only "true" counts as on: a hand-edited or damaged value leaves the choice at its default.
bool Choice(const QSettings& Settings, const char* Name) {
  // A missing key reads as an empty string, so an absent choice stays off; Save's bools read back
  // as "true" or "false".
  return Settings.value(Group + QLatin1Char('/') + QLatin1String(Name)).toString() == QLatin1String("true");
}

}  // namespace

TTeachingChoices LoadTeachingChoices(const QSettings& Settings) {
  TTeachingChoices C;
  C.Look.Summary = Choice(Settings, "summary");
  C.Look.RhoLine = Choice(Settings, "rho-line");
  C.Look.Titles = Choice(Settings, "axis-titles");
  C.Look.Theory = Choice(Settings, "normal-theory");
  C.NormalPopulation = Choice(Settings, "normal-population");
  return C;
}

void SaveTeachingChoices(QSettings& Settings, const TTeachingChoices& C) {
  Settings.beginGroup(Group);
  Settings.setValue(QStringLiteral("summary"), C.Look.Summary);
  Settings.setValue(QStringLiteral("rho-line"), C.Look.RhoLine);
  Settings.setValue(QStringLiteral("axis-titles"), C.Look.Titles);
  Settings.setValue(QStringLiteral("normal-theory"), C.Look.Theory);
  Settings.setValue(QStringLiteral("normal-population"), C.NormalPopulation);
  Settings.endGroup();
  Settings.sync();
}

void ClearTeachingChoices(QSettings& Settings) {
  // Dropping the whole group means the next Load returns every choice off.
  Settings.remove(Group);
  Settings.sync();
}

QSettings UserTeachingSettings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("zorbat"), QStringLiteral("zorbat"));
}
