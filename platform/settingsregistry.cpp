/*
 * Reads one registry value from QSettings' native store. The two supported roots become the user
 * and system scopes. The key path supplies organisation, application and group.
 */
#include "platform/settingsregistry.h"

#include <QSettings>
#include <QString>
#include <QStringList>

bool SettingsRegistryRead(HKEY RootKey, const std::string& KeyPath, const std::string& ValueName,
                          std::string& Value) {
  Value.clear();
  QSettings::Scope Scope;
  if (RootKey == HKEY_CURRENT_USER)
    Scope = QSettings::UserScope;
  else if (RootKey == HKEY_LOCAL_MACHINE)
    Scope = QSettings::SystemScope;
  else
    return false;

  // Example: "\Software\Org\App\Group\Sub" splits into Software, Org, App, Group and Sub, and the
  // empty parts from the backslashes are skipped. The value is read at "Group/Sub/" followed by
  // ValueName in Org/App.
  const QStringList Parts = QString::fromUtf8(KeyPath).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
  if (Parts.size() < 3 || Parts[0].compare(QLatin1String("Software"), Qt::CaseInsensitive) != 0)
    return false;
  if (ValueName.empty()) return false;

  QSettings Settings(QSettings::NativeFormat, Scope, Parts[1], Parts[2]);
  Settings.setFallbacksEnabled(false);
  QString Key = Parts.mid(3).join(QLatin1Char('/'));
  if (!Key.isEmpty()) Key += QLatin1Char('/');
  Key += QString::fromUtf8(ValueName);
  if (!Settings.contains(Key)) return false;
  Value = Settings.value(Key).toString().toStdString();
  return true;
}

void UseSettingsRegistry() { SetRegistryReader(SettingsRegistryRead); }
