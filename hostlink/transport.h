#pragma once
// Message windows: named, findable endpoints in <runtime>/lernova that take synchronous messages
// (a 32-bit command, the sender's handle and a byte block) and acknowledge each once it has been
// handled. A window is a listening Unix stream socket <handle>.sock with <handle>.win beside it
// (class name and window name, one line each).
//
// Everything runs on the owner's thread. Incoming connections are read without blocking as their
// bytes arrive (see TInbox); whole frames are handed to the window procedure only inside
// ProcessPending, WaitAndServe and Send, one at a time and in their order of arrival. A window never
// dispatches a frame while another one's dispatch is in progress, except inside a Send made from a
// dispatch (which is how a reply reaches a request made by a window procedure), and that nests at
// most cMaxServeDepth deep: deeper frames wait until the sends above them end.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hostlink/inbox.h"
#include "hostlink/runtimedir.h"

// A receiver that has not acknowledged this long after the send began counts as gone.
inline constexpr int cAckTimeoutMs = 10000;
// How many dispatches of one window may be in progress at once, one inside a send of the other.
inline constexpr int cMaxServeDepth = 4;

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
  // Readable when there is something to accept or read: what an event loop watches.
  int EventFd() const { return fInbox->EventFd(); }
  const std::string& ClassName() const { return fClassName; }
  const std::string& WindowName() const { return fWindowName; }

  // Takes in what has arrived, without waiting, and dispatches the frames that were waiting, unless
  // a dispatch of this window is in progress already (then they keep waiting). Returns how many were
  // dispatched. An exception out of WindowProc passes through once its frame has been acknowledged.
  int ProcessPending();
  // Waits up to TimeoutMs for something to arrive (less when a frame runs out of time sooner or
  // frames wait), then ProcessPending.
  int WaitAndServe(int TimeoutMs);
  // For event loops: 0 when frames wait for a ProcessPending, else the milliseconds after which one
  // is due to drop an overdue connection; -1 when only an arrival needs one.
  int NextTimeoutMs() const { return TimeoutFor(1); }

  // Delivers a block to the window Target and waits for its acknowledgement, taking in this window's
  // own incoming frames meanwhile and dispatching them within the nesting bound (and nothing else).
  // False when Target is not a window of this user, refuses the frame, closes without acknowledging,
  // or does not acknowledge within the acknowledgement limit. An exception out of this window's own
  // WindowProc meanwhile abandons the send and passes through.
  bool Send(uint32_t Target, uint32_t Command, const uint8_t* Block, size_t Length);
  bool Send(uint32_t Target, uint32_t Command, const std::vector<uint8_t>& Block) {
    return Send(Target, Command, Block.data(), Block.size());
  }

  // Shorter limits, for tests; the defaults are cFrameTimeoutMs and cAckTimeoutMs.
  void SetFrameTimeoutMs(int Value) { fInbox->SetFrameTimeoutMs(Value); }
  void SetAckTimeoutMs(int Value) { fAckTimeoutMs = Value; }
  int FrameTimeoutMs() const { return fInbox->FrameTimeoutMs(); }
  int AckTimeoutMs() const { return fAckTimeoutMs; }

  // What the window holds at the moment, for diagnostics and tests.
  size_t HalfReadCount() const { return fInbox->HalfReadCount(); }
  size_t QueuedCount() const { return fInbox->QueuedCount(); }
  int DispatchDepth() const { return fDepth; }

  // Receives every whole, acceptable frame; its return (or exception) acknowledges it. It may send,
  // but must not destroy the window.
  TWindowProc WindowProc;
  // Told why an incoming connection was dropped without dispatch (a silent connection that closes
  // without sending anything, as a liveness probe does, is not reported).
  std::function<void(const std::string& Reason)> OnDropped;

private:
  // Takes in what has arrived and dispatches waiting frames while fewer than MaxDepth dispatches
  // are in progress.
  int Serve(int MaxDepth);
  int Dispatch(int MaxDepth);
  int TimeoutFor(int MaxDepth) const;

  std::string fDir;
  std::string fClassName;
  std::string fWindowName;
  uint32_t fHandle = 0;
  unsigned fCounter = 0;
  long fOwnerPid = 0;
  int fAckTimeoutMs = cAckTimeoutMs;
  int fDepth = 0;
  std::unique_ptr<TInbox> fInbox;
};

// The handle of a live window with exactly these names, other than Except, or 0. Removes the files
// of dead windows it comes across and ignores files it does not understand. Raises ERuntimeDirError
// for an unusable directory.
uint32_t FindMessageWindow(const std::string& ClassName, const std::string& WindowName, uint32_t Except = 0);

// True when the window's socket is one of this user's and accepts a connection. An unusable
// directory holds no live window.
bool IsAlive(uint32_t Handle);

// Where the files of a window are, in the current endpoint directory.
std::string WindowSocketPath(const std::string& Dir, uint32_t Handle);
std::string WindowNamesPath(const std::string& Dir, uint32_t Handle);
