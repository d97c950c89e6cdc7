/*
 * Keeps one process-wide registry reader and answers every read through it.
 */
#include "platform/registry.h"

#include <utility>

namespace {
TRegistryReader& InstalledReader() {
  // Constructed on first use, so a read made while another static is being initialised still finds
  // a valid, empty reader.
  static TRegistryReader Reader;
  return Reader;
}
}  // namespace

void SetRegistryReader(TRegistryReader Reader) { InstalledReader() = std::move(Reader); }

bool RegistryReadString(HKEY RootKey, const std::string& KeyPath, const std::string& ValueName,
                        std::string& Value) {
  Value.clear();
  const TRegistryReader& Reader = InstalledReader();
  if (Reader && Reader(RootKey, KeyPath, ValueName, Value)) return true;
  // Cleared again because a failing reader may already have written part of a value.
  Value.clear();
  return false;
}
