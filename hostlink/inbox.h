#pragma once
// The receiving side of a message window: the connections of its listening socket are accepted and
// read as their bytes arrive, each into a buffer of its own, and never with a blocking read, so a
// peer that sends nothing, or one byte now and then, costs the owner nothing but a slot. Whole
// frames wait in a queue for their turn to be dispatched; each is acknowledged once it has been.
//
// Everything a peer can make the inbox hold is bounded: a frame must be whole within the frame
// limit, only so many connections may be half-read at once (the oldest goes for a new one), and
// the half-read bytes, the queue and its bytes have limits of their own. What does not fit is
// closed without an acknowledgement, which its sender takes for a refusal.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "hostlink/frame.h"
#include "hostlink/unixsocket.h"
#include "platform/exceptions.h"

class EMessageWindowError : public Exception { using Exception::Exception; };

// A frame must be whole this long after its connection was accepted.
inline constexpr int cFrameTimeoutMs = 5000;
// Connections whose frame is not whole yet; a new one beyond this drops the oldest.
inline constexpr size_t cMaxHalfReadConnections = 128;
// Bytes held for half-read frames together; beyond it the oldest other half-read connections go.
inline constexpr size_t cMaxHalfReadBytes = 128u * 1024u * 1024u;
// Whole frames waiting for their turn (or being dispatched) and their blocks' bytes together.
inline constexpr size_t cMaxQueuedFrames = 64;
inline constexpr size_t cMaxQueuedBytes = 128u * 1024u * 1024u;

// One whole frame, with the connection its acknowledgement goes back on.
struct TInboundFrame {
  TFd Connection;
  uint32_t Command = 0;
  uint32_t Sender = 0;
  std::vector<uint8_t> Block;
};

class TInbox {
public:
  // Takes over the listening socket ListenFd (non-blocking). Raises EMessageWindowError when the
  // event descriptor cannot be made.
  explicit TInbox(int ListenFd);
  TInbox(const TInbox&) = delete;
  TInbox& operator=(const TInbox&) = delete;

  // Readable whenever a connection waits to be accepted or a half-read one has bytes (or its end)
  // to take: the one descriptor an event loop has to watch.
  int EventFd() const { return fEvents.Get(); }

  // Drops what is overdue, accepts the waiting connections and reads what has arrived, all without
  // waiting. Whole frames join the queue. When DispatchFollows, the owner empties the queue right
  // after this round, so a full queue ends the round: what is not taken in yet waits in the kernel
  // for the next one, and a flood is taken in at the pace of its dispatch. Otherwise the owner is
  // inside a dispatch and the queue cannot empty soon: a frame that completes beyond its bound is
  // closed without acknowledgement.
  void Service(bool DispatchFollows);

  bool HasFrame() const { return !fQueue.empty(); }
  size_t QueuedCount() const { return fQueue.size(); }
  size_t HalfReadCount() const { return fHalfRead.size(); }
  // Milliseconds until the first half-read frame runs out of time; -1 when none is being read.
  int NextDeadlineMs() const;

  // The oldest whole frame. Its bytes count against the queue's until it is finished.
  TInboundFrame Pop();
  // Acknowledges Frame (its sender may have gone: no matter) and closes its connection.
  void Finish(TInboundFrame& Frame);

  void SetFrameTimeoutMs(int Value) { fFrameTimeoutMs = Value; }
  int FrameTimeoutMs() const { return fFrameTimeoutMs; }

  // Told why a connection was dropped or refused (a connection that closes without sending
  // anything, as a liveness probe does, is not reported). Must not serve the window.
  std::function<void(const std::string& Reason)> OnDropped;

private:
  struct THalfRead {
    TFd Fd;
    TFrameReader Reader;
    TClock::time_point Deadline;
    bool Watched = false;  // on the event descriptor
  };

  void Drop(const std::string& Reason);
  // No room for another frame of the largest size.
  bool QueueFull() const;
  void AcceptWaiting(bool DispatchFollows);
  // Reads what Fd has; false when it is no longer half-read afterwards (whole, dropped or closed).
  bool ReadFrom(int Fd);
  // Removes the half-read connection at Index; with a reason it is reported as dropped.
  void Remove(size_t Index, const std::string& Reason);
  void Enqueue(size_t Index);
  void KeepWithinByteLimit(int Keep);

  TFd fListen;
  TFd fEvents;
  std::deque<THalfRead> fHalfRead;  // oldest first
  std::deque<TInboundFrame> fQueue;
  size_t fHalfReadBytes = 0;
  size_t fQueuedBytes = 0;  // queued and being dispatched
  int fFrameTimeoutMs = cFrameTimeoutMs;
  std::vector<uint8_t> fBuffer;
};
