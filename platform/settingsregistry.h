#pragma once
// The registry on Linux: a key path "\Software\<Org>\<App>\<group...>" is the INI file <Org>/<App>.conf
// of the root's settings scope, and the groups below the application name are the group path of the
// value's key. The local-machine root reads the system scope (XDG_CONFIG_DIRS), the current user's
// root the user scope (XDG_CONFIG_HOME); neither falls back to the other.

#include "platform/registry.h"

// The reader itself, for a caller that wants it without installing it.
bool SettingsRegistryRead(HKEY RootKey, const std::string& KeyPath, const std::string& ValueName, std::string& Value);

// Installs SettingsRegistryRead as the registry's reader. Whoever reads the registry in a desktop
// program calls this first; calling it again changes nothing.
void UseSettingsRegistry();
