#pragma once
// Reading the registry, as the numerical routines and the host link ask for it. Where the values come
// from is the desktop part's business: it installs a reader (see settingsregistry.h), so that this
// part and whatever reads through it stay plain C++. Without a reader no key opens.

#include <cstdint>
#include <functional>
#include <string>

using HKEY = uint32_t;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;

// True and the value's text when the key opens and holds the value; false and an empty text otherwise.
using TRegistryReader =
    std::function<bool(HKEY RootKey, const std::string& KeyPath, const std::string& ValueName, std::string& Value)>;

// Replaces the reader; an empty one stands for a machine without a registry.
void SetRegistryReader(TRegistryReader Reader);

// Reads through the installed reader (false and an empty text without one).
bool RegistryReadString(HKEY RootKey, const std::string& KeyPath, const std::string& ValueName,
                        std::string& Value);
