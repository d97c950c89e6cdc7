#pragma once
// Which files the stand-in host hands out for CmdGetFile: regular files that really lie inside its
// files directory. The name a client asks for is filtered first (nothing absolute, no ".."), and the
// file it names is then followed to its real path, so that a symbolic link among the files cannot
// lead out of the directory either.

#include <cstdint>
#include <string>
#include <vector>

// The file under FilesDir that a requested name means, or "" when the name would leave FilesDir
// (absolute, or with a ".." part) or is empty. Backslashes count as separators.
std::string ResolveServedFile(const std::string& FilesDir, const std::string& Name);

// The whole of the file at Path, or false: when its real path is not inside RealFilesDir (itself a
// real path), when it is not a regular file, or when it would not fit in one reply.
bool ReadServedFile(const std::string& RealFilesDir, const std::string& Path, std::vector<uint8_t>& Bytes);

// The real path of Dir (symbolic links resolved), or Dir itself when it cannot be resolved.
std::string RealDirectory(const std::string& Dir);
