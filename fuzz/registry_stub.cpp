// The file reader's library also reads the registry; the fuzzer has no use for it and no Qt.
#include "platform/registry.h"

bool RegistryReadString(HKEY, const std::string&, const std::string&, std::string&) { return false; }
