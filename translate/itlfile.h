#pragma once
// Reading a translation file from disk into memory, in one piece. Only a regular file of at most
// MaxItlFileSize bytes is read: a link to a device, a pipe or a directory would otherwise hang the
// start or fill the memory, and a real translation is a few kilobytes.

#include <string>

#include "translate/itldictionary.h"

enum class TItlFileStatus {
  Read,     // Bytes holds the whole file
  Missing,  // no such file: not a fault, the program shows its bare keys
  Refused,  // not a regular file, too large, or unreadable: Problem says which
};

struct TItlFile {
  TItlFileStatus Status = TItlFileStatus::Missing;
  std::string Bytes;
  std::string Problem;  // one line without its line break, naming the file
};

TItlFile ReadItlFile(const std::string& FileName);
