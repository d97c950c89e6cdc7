#pragma once
// Readers of outside data: a piece of a stream up to a delimiter, and one registry string.

#include <string>

#include "platform/registry.h"
#include "platform/streams.h"

// Reads Stream from its position up to and including the first Delimiter (letter case ignored,
// ASCII rules). Found: 0 and the stream placed just behind the delimiter; -1 when the stream ends
// first (then neither Piece nor the position is meaningful). An empty Delimiter is never found.
void ReadUpTo(TStream& Stream, const std::string& Delimiter, int& Found, std::string& Piece);

// The string value ValueName of the key KeyPath under RootKey (0: the current user's branch), or
// the empty text when the key cannot be opened or has no such value.
std::string ReadRegString(HKEY RootKey, const std::string& KeyPath, const std::string& ValueName);
