#include "hostlink/inbox.h"

#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Per round, so that a flood of connections or a fast sender cannot keep the owner in one round
// for long; what is left makes the event descriptor readable again at once.
constexpr int MaxAcceptsPerRound = 256;
constexpr int MaxEventsPerRound = 256;
constexpr int MaxReadsPerConnection = 4;
constexpr size_t ReadChunk = 64 * 1024;

}  // namespace

TInbox::TInbox(int ListenFd) : fListen(ListenFd), fEvents(epoll_create1(EPOLL_CLOEXEC)), fBuffer(ReadChunk) {
  if (fEvents.Get() < 0) throw EMessageWindowError(std::string("Cannot create an event descriptor: ") + std::strerror(errno));
  epoll_event Event{};
  Event.events = EPOLLIN;
  Event.data.fd = fListen.Get();
  if (epoll_ctl(fEvents.Get(), EPOLL_CTL_ADD, fListen.Get(), &Event) != 0)
    throw EMessageWindowError(std::string("Cannot watch the window's socket: ") + std::strerror(errno));
}

void TInbox::Drop(const std::string& Reason) {
  if (OnDropped) OnDropped(Reason);
}

int TInbox::NextDeadlineMs() const {
  if (fHalfRead.empty()) return -1;
  TClock::time_point First = fHalfRead.front().Deadline;
  for (const THalfRead& C : fHalfRead) First = std::min(First, C.Deadline);
  return RemainingMs(First);
}

void TInbox::Remove(size_t Index, const std::string& Reason) {
  fHalfReadBytes -= fHalfRead[Index].Reader.Received();
  // Taken off by hand: closing would not do it while a forked child still holds a copy.
  if (fHalfRead[Index].Watched) epoll_ctl(fEvents.Get(), EPOLL_CTL_DEL, fHalfRead[Index].Fd.Get(), nullptr);
  fHalfRead.erase(fHalfRead.begin() + static_cast<std::ptrdiff_t>(Index));
  if (!Reason.empty()) Drop(Reason);
}

bool TInbox::QueueFull() const {
  return fQueue.size() >= cMaxQueuedFrames || fQueuedBytes + cMaxBlockSize > cMaxQueuedBytes;
}

void TInbox::Service(bool DispatchFollows) {
  const auto Now = TClock::now();
  for (size_t I = 0; I < fHalfRead.size();) {
    if (fHalfRead[I].Deadline <= Now)
      Remove(I, "The frame did not arrive whole within " + std::to_string(fFrameTimeoutMs) + " ms");
    else
      ++I;
  }
  AcceptWaiting(DispatchFollows);
  // Most frames are whole when their connection is taken: then nobody is watched, nothing to ask.
  if (std::none_of(fHalfRead.begin(), fHalfRead.end(), [](const THalfRead& C) { return C.Watched; })) return;
  epoll_event Events[MaxEventsPerRound];
  int Count;
  do Count = epoll_wait(fEvents.Get(), Events, MaxEventsPerRound, 0);
  while (Count < 0 && errno == EINTR);
  for (int I = 0; I < Count; ++I) {
    if (DispatchFollows && QueueFull()) return;
    if (Events[I].data.fd != fListen.Get()) ReadFrom(Events[I].data.fd);
  }
}

void TInbox::AcceptWaiting(bool DispatchFollows) {
  for (int Taken = 0; Taken < MaxAcceptsPerRound && !(DispatchFollows && QueueFull());) {
    TFd Connection(accept4(fListen.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (Connection.Get() < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;  // none waiting, or no descriptor to take one with: the next round tries again
    }
    ++Taken;
    if (fHalfRead.size() >= cMaxHalfReadConnections)
      Remove(0, "More than " + std::to_string(cMaxHalfReadConnections) +
                    " connections were half-read at once: the oldest was dropped");
    const int Fd = Connection.Get();
    fHalfRead.push_back({std::move(Connection), TFrameReader(), TClock::now() + std::chrono::milliseconds(fFrameTimeoutMs)});
    // A sender usually writes its frame right after connecting: most are whole already, and need
    // no watching at all.
    if (!ReadFrom(Fd)) continue;
    epoll_event Event{};
    Event.events = EPOLLIN;
    Event.data.fd = Fd;
    if (epoll_ctl(fEvents.Get(), EPOLL_CTL_ADD, Fd, &Event) == 0)
      fHalfRead.back().Watched = true;
    else
      Remove(fHalfRead.size() - 1, std::string("Cannot watch a connection: ") + std::strerror(errno));
  }
}

bool TInbox::ReadFrom(int Fd) {
  // From the newest: a connection is most often read right after it was accepted.
  const auto It = std::find_if(fHalfRead.rbegin(), fHalfRead.rend(), [Fd](const THalfRead& C) { return C.Fd.Get() == Fd; });
  if (It == fHalfRead.rend()) return false;  // dropped earlier in this round
  const size_t Index = fHalfRead.size() - 1 - static_cast<size_t>(It - fHalfRead.rbegin());
  TFrameReader& Reader = It->Reader;
  for (int Round = 0; Round < MaxReadsPerConnection; ++Round) {
    // Header and block in one go: bytes past the frame (a peer has no business sending any) are
    // ignored by the reader, and not counted.
    const ssize_t N = recv(Fd, fBuffer.data(), fBuffer.size(), 0);
    if (N < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) return true;
      Remove(Index, std::string("Reading a frame failed: ") + std::strerror(errno));
      return false;
    }
    if (N == 0) {
      const size_t Received = Reader.Received();
      Remove(Index, Received == 0 ? std::string()
                                  : "The connection closed after " + std::to_string(Received) + " bytes of a frame");
      return false;
    }
    const size_t Before = Reader.Received();
    Reader.Feed(fBuffer.data(), static_cast<size_t>(N));
    fHalfReadBytes += Reader.Received() - Before;
    switch (Reader.Status()) {
      case TFrameStatus::Incomplete: break;
      case TFrameStatus::Complete: Enqueue(Index); return false;
      case TFrameStatus::TooShort:
        Remove(Index, "Range check error: a block of " + std::to_string(Reader.Length()) +
                          " bytes has no room for the " + std::to_string(cStampSize) + " stamp bytes");
        return false;
      case TFrameStatus::TooLong:
        Remove(Index, "A block of " + std::to_string(Reader.Length()) + " bytes is over the limit of " +
                          std::to_string(cMaxBlockSize) + " bytes");
        return false;
    }
  }
  KeepWithinByteLimit(Fd);
  return true;
}

void TInbox::KeepWithinByteLimit(int Keep) {
  while (fHalfReadBytes > cMaxHalfReadBytes) {
    const auto Oldest = std::find_if(fHalfRead.begin(), fHalfRead.end(), [Keep](const THalfRead& C) { return C.Fd.Get() != Keep; });
    if (Oldest == fHalfRead.end()) return;  // one frame alone is within the limit
    Remove(static_cast<size_t>(Oldest - fHalfRead.begin()),
           "Half-read frames held more than " + std::to_string(cMaxHalfReadBytes) + " bytes: the oldest was dropped");
  }
}

void TInbox::Enqueue(size_t Index) {
  THalfRead& C = fHalfRead[Index];
  const size_t Size = C.Reader.Block().size();
  if (fQueue.size() >= cMaxQueuedFrames || fQueuedBytes + Size > cMaxQueuedBytes) {
    Remove(Index, "The queue is full (" + std::to_string(fQueue.size()) + " frames, " + std::to_string(fQueuedBytes) +
                      " bytes): a frame was closed without acknowledgement");
    return;
  }
  // Whatever the peer does with the connection now (close it, send more), it is no longer read.
  if (C.Watched) epoll_ctl(fEvents.Get(), EPOLL_CTL_DEL, C.Fd.Get(), nullptr);
  fHalfReadBytes -= C.Reader.Received();
  TInboundFrame Frame;
  Frame.Command = C.Reader.Command();
  Frame.Sender = C.Reader.Sender();
  Frame.Block = C.Reader.TakeBlock();
  Frame.Connection = std::move(C.Fd);
  fHalfRead.erase(fHalfRead.begin() + static_cast<std::ptrdiff_t>(Index));
  fQueuedBytes += Size;
  fQueue.push_back(std::move(Frame));
}

TInboundFrame TInbox::Pop() {
  TInboundFrame Frame = std::move(fQueue.front());
  fQueue.pop_front();
  return Frame;
}

void TInbox::Finish(TInboundFrame& Frame) {
  fQueuedBytes -= std::min(fQueuedBytes, Frame.Block.size());
  // Four bytes into an empty socket buffer: this does not block, and a sender that gave up
  // already is no concern of ours.
  const uint8_t Ack[4] = {0, 0, 0, 0};
  if (Frame.Connection.Get() >= 0) (void)send(Frame.Connection.Get(), Ack, sizeof Ack, MSG_NOSIGNAL | MSG_DONTWAIT);
  Frame.Connection.Reset();
}
