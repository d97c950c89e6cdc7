#pragma once
// The command numbers of the host link: the 32-bit number every message carries beside its block.

#include <cstdint>

inline constexpr int32_t CmdQuit = 4096;               // host to client: Boolean ServerDown
inline constexpr int32_t CmdReply = 4097;              // the answer to a request, with the request's stamp
inline constexpr int32_t CmdRegister = 4098;           // client to host: entity record
inline constexpr int32_t CmdUnregister = 4099;         // client to host: entity record
inline constexpr int32_t CmdFindClient = 4100;         // selector byte, then a handle or a title
inline constexpr int32_t CmdParams = 4101;             // parameter list for a running instance
inline constexpr int32_t CmdExecute = 4102;            // program, parameters, wait, option
inline constexpr int32_t CmdGetFile = 4103;            // file name; reply: found, then the bytes
inline constexpr int32_t CmdGetServerFileName = 4104;  // string in, string out
inline constexpr int32_t CmdQuery = 4105;              // string in, string out
inline constexpr int32_t CmdGetEnvironment = 4106;     // name in, value out

// The selector byte that opens a CmdFindClient request.
inline constexpr uint8_t cFindByWindow = 1;
inline constexpr uint8_t cFindByTitle = 2;

// The host's message window: these names, each followed by the same suffix.
inline constexpr const char* cHostWindowClassName = "ThisIsTheLernovaServerComponentWindowClass";
inline constexpr const char* cHostWindowName = "ThisIsTheLernovaServerComponentWindow";
