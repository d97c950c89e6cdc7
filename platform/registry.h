#pragma once
// The read-only registry on Linux: a key path "\Software\<Org>\<App>\<group...>" is the INI file
// <Org>/<App>.conf of the root's settings scope, and the groups below the application name are the
// group path of the value's key. The local-machine root reads the system scope (XDG_CONFIG_DIRS), the
// current user's root the user scope (XDG_CONFIG_HOME); neither falls back to the other.

#include <cstdint>
#include <string>

using HKEY = uint32_t;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;

// True and the value's text when the key opens and holds the value; false otherwise (including roots
// that have no stand-in and paths that do not name an organisation and an application).
bool RegistryReadString(HKEY RootKey, const std::string& KeyPath, const std::string& ValueName,
                        std::string& Value);
