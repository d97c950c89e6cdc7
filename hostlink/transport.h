#pragma once
// Message windows: named, findable endpoints in <runtime>/lernova that take synchronous messages
// (a 32-bit command, the sender's handle and a byte block) and acknowledge each once it has been
// handled. A window is a listening Unix stream socket <handle>.sock with <handle>.win beside it
// (class name and window name, one line each).
//
// Everything runs on the owner's thread: incoming messages are handled only inside ProcessPending,
// WaitAndServe and Send, which is what lets a reply arrive while its request is still being sent.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hostlink/runtimedir.h"
#include "platform/exceptions.h"

class EMessageWindowError : public Exception { using Exception::Exception; };

// A frame must be whole this long after its connection was accepted.
inline constexpr int cFrameTimeoutMs = 5000;
// A receiver that has not acknowledged this long after the send began counts as gone.
inline constexpr int cAckTimeoutMs = 10000;

using TWindowProc = std::function<void(uint32_t Command, uint32_t Sender, const std::vector<uint8_t>& Block)>;

class TMessageWindow {
public:
  // Listens, then publishes the names. Raises ERuntimeDirError for an unusable directory and
  // EMessageWindowError when no endpoint can be made (names with a line break included).
  TMessageWindow(const std::string& ClassName, const std::string& WindowName);
  // Unpublishes and removes both files.
  ~TMessageWindow();
  TMessageWindow(const TMessageWindow&) = delete;
  TMessageWindow& operator=(const TMessageWindow&) = delete;

  // Process id x 16 + a counter 1..15.
  uint32_t Handle() const { return fHandle; }
  // Readable when a connection waits; for the event loop's socket notifier.
  int ListenFd() const { return fListenFd; }
  const std::string& ClassName() const { return fClassName; }
  const std::string& WindowName() const { return fWindowName; }

  // Handles the connections already waiting, without waiting for more. Returns how many were taken.
  // An exception out of WindowProc passes through after its connection has been closed unacknowledged.
  int ProcessPending();
  // Waits up to TimeoutMs for a connection, then handles what is waiting. Returns how many were taken.
  int WaitAndServe(int TimeoutMs);

  // Delivers a block to the window Target and waits for its acknowledgement, handling this window's
  // own incoming messages meanwhile (and nothing else). False when Target does not exist, refuses the
  // frame, closes without acknowledging, or does not acknowledge within the acknowledgement limit.
  // An exception out of this window's own WindowProc meanwhile abandons the send and passes through.
  bool Send(uint32_t Target, uint32_t Command, const uint8_t* Block, size_t Length);
  bool Send(uint32_t Target, uint32_t Command, const std::vector<uint8_t>& Block) {
    return Send(Target, Command, Block.data(), Block.size());
  }

  // Shorter limits, for tests; the defaults are cFrameTimeoutMs and cAckTimeoutMs.
  void SetFrameTimeoutMs(int Value) { fFrameTimeoutMs = Value; }
  void SetAckTimeoutMs(int Value) { fAckTimeoutMs = Value; }
  int FrameTimeoutMs() const { return fFrameTimeoutMs; }
  int AckTimeoutMs() const { return fAckTimeoutMs; }

  // Receives every whole, acceptable frame; its return acknowledges it.
  TWindowProc WindowProc;
  // Told why an incoming connection was dropped without dispatch (a silent connection that closes
  // without sending anything, as a liveness probe does, is not reported).
  std::function<void(const std::string& Reason)> OnDropped;

private:
  void Serve(int Fd);
  void Drop(const std::string& Reason);

  std::string fDir;
  std::string fClassName;
  std::string fWindowName;
  uint32_t fHandle = 0;
  unsigned fCounter = 0;
  int fListenFd = -1;
  long fOwnerPid = 0;
  int fFrameTimeoutMs = cFrameTimeoutMs;
  int fAckTimeoutMs = cAckTimeoutMs;
};

// The handle of a live window with exactly these names, or 0. Removes the files of dead windows it
// comes across and ignores files it does not understand. Raises ERuntimeDirError for an unusable
// directory.
uint32_t FindMessageWindow(const std::string& ClassName, const std::string& WindowName);

// True when the window's socket accepts a connection. An unusable directory holds no live window.
bool IsAlive(uint32_t Handle);

// Where the files of a window are, in the current endpoint directory.
std::string WindowSocketPath(const std::string& Dir, uint32_t Handle);
std::string WindowNamesPath(const std::string& Dir, uint32_t Handle);
