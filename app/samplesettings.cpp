/*
 * Reads and writes the sample window's choices under the "samples" settings group. The speed is
 * stored by its name in SpeedNames rather than by its number, the seed as decimal text that
 * ParseSeed reads back, and the position as a point; each save and clear ends with sync.
 */
#include "app/samplesettings.h"

namespace {

const QString Group = QStringLiteral("samples");

QString Key(const char* Name) { return Group + QLatin1Char('/') + QLatin1String(Name); }

struct TSpeedName {
  TSampleSpeed Speed;
  const char* Name;
};
constexpr TSpeedName SpeedNames[] = {{TSampleSpeed::Full, "full"},
                                     {TSampleSpeed::TwentyPerSecond, "20-per-second"},
                                     {TSampleSpeed::TwoPerSecond, "2-per-second"},
                                     {TSampleSpeed::Step, "step"}};

}  // namespace

std::optional<uint32_t> ParseSeed(const QString& Text) {
  const QString Digits = Text.trimmed();
  if (Digits.isEmpty()) return std::nullopt;
  uint64_t Value = 0;
  for (const QChar C : Digits) {
    if (C < QLatin1Char('0') || C > QLatin1Char('9')) return std::nullopt;
    Value = Value * 10 + uint64_t(C.unicode() - '0');
    if (Value > UINT32_MAX) return std::nullopt;  // before it could wrap, however long the text
  }
  return uint32_t(Value);
}

TSampleChoices LoadSampleChoices(const QSettings& Settings) {
  TSampleChoices C;
  const QString Speed = Settings.value(Key("speed")).toString();
  for (const TSpeedName& S : SpeedNames)
    if (Speed == QLatin1String(S.Name)) C.Speed = S.Speed;
  C.Seed = ParseSeed(Settings.value(Key("seed")).toString());
  const QVariant Position = Settings.value(Key("position"));
  // Only a stored point counts; a value of any other type leaves the position unset.
  if (Position.typeId() == QMetaType::QPoint) C.Position = Position.toPoint();
  return C;
}

void SaveSampleChoices(QSettings& Settings, const TSampleChoices& C) {
  Settings.beginGroup(Group);
  for (const TSpeedName& S : SpeedNames)
    if (C.Speed == S.Speed) Settings.setValue(QStringLiteral("speed"), QLatin1String(S.Name));
  if (C.Seed)
    Settings.setValue(QStringLiteral("seed"), QString::number(*C.Seed));
  else
    Settings.remove(QStringLiteral("seed"));
  if (C.Position)
    Settings.setValue(QStringLiteral("position"), *C.Position);
  else
    Settings.remove(QStringLiteral("position"));
  Settings.endGroup();
  Settings.sync();
}

void ClearSampleChoices(QSettings& Settings) {
  // Removing the group takes the speed, seed and position keys at once.
  Settings.remove(Group);
  Settings.sync();
}
