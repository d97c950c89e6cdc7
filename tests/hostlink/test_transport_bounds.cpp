// What peers of the same user cannot do to a message window, tried with real processes and sockets:
// hold it up with connections that send nothing, make it dispatch one message inside another, or
// make its serving during sends nest without end. The limits are asserted as counts; the guards
// against hanging are generous, and times are the benchmark's business.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "hostlink/frame.h"
#include "hostlink/transport.h"
#include "hostlink_fixture.h"

namespace {

using WindowUnderAttack = TempRuntimeTest;

constexpr uint32_t cWork = 3, cStop = 2;

// A whole frame with an 8-byte stamp and one byte of payload.
std::vector<uint8_t> RawFrame(uint32_t Command, uint8_t Tag, uint32_t Sender = 1) {
  const std::vector<uint8_t> Block{0, 0, 0, 0, 0, 0, 0, 0, Tag};
  return EncodeFrame(Command, Sender, Block.data(), Block.size());
}

bool WriteAll(int Fd, const std::vector<uint8_t>& Bytes) {
  return send(Fd, Bytes.data(), Bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(Bytes.size());
}

// What came back on a raw connection once the receiver was done with it: the 4-byte acknowledgement,
// or nothing (closed unacknowledged), or -1 when it is still open after TimeoutMs.
int Answer(int Fd, int TimeoutMs) {
  if (!Readable(Fd, TimeoutMs)) return -1;
  uint8_t Ack[4];
  size_t Got = 0;
  while (Got < sizeof Ack) {
    const ssize_t N = recv(Fd, Ack + Got, sizeof Ack - Got, 0);
    if (N <= 0) break;
    Got += static_cast<size_t>(N);
  }
  return static_cast<int>(Got);
}

// Raw connections, closed with the object.
struct TPeers {
  std::vector<int> Fds;
  ~TPeers() {
    for (const int Fd : Fds) close(Fd);
  }
};

// A child's one-byte signals to the parent (and back) through a pipe.
struct TPipe {
  int Fd[2] = {-1, -1};
  TPipe() { EXPECT_EQ(pipe(Fd), 0); }
  ~TPipe() {
    close(Fd[0]);
    close(Fd[1]);
  }
  void Put(uint8_t Byte) const { EXPECT_EQ(write(Fd[1], &Byte, 1), 1); }
  // The next byte, or -1 after TimeoutMs.
  int Get(int TimeoutMs) const {
    uint8_t Byte = 0;
    return Readable(Fd[0], TimeoutMs) && read(Fd[0], &Byte, 1) == 1 ? Byte : -1;
  }
};

// 200 connections that send nothing: the receiver stays responsive, and only the newest 128 (one
// of them giving way to the valid message's connection) are still held when it has taken the message.
TEST_F(WindowUnderAttack, SilentConnectionsHoldNothingUpAndTheOldestGo) {
  TChild Receiver([] {
    TMessageWindow R("Test", "R");
    R.SetFrameTimeoutMs(60000);  // none runs out of time here: what goes, goes for the bound
    bool Stop = false;
    int Work = 0;
    R.WindowProc = [&](uint32_t Command, uint32_t, const std::vector<uint8_t>&) {
      Stop = Command == cStop;
      Work += Command == cWork;
    };
    const auto Guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!Stop && std::chrono::steady_clock::now() < Guard) R.WaitAndServe(20);
    return Stop && Work == 1 ? 0 : 1;
  });
  const uint32_t R = WaitForWindow("Test", "R");
  ASSERT_NE(R, 0u);
  TPeers Silent;
  for (int I = 0; I < 200; ++I) {
    Silent.Fds.push_back(ConnectRaw(WindowSocketPath(Endpoints(), R)));
    ASSERT_GE(Silent.Fds.back(), 0);
  }
  TMessageWindow A("Test", "A");
  const std::vector<uint8_t> Block(9, 0);
  EXPECT_TRUE(A.Send(R, cWork, Block));

  std::vector<bool> Closed;
  for (const int Fd : Silent.Fds) Closed.push_back(Readable(Fd));
  const auto Open = static_cast<size_t>(std::count(Closed.begin(), Closed.end(), false));
  EXPECT_EQ(Open, cMaxHalfReadConnections - 1);
  // Oldest first: the closed ones are the first ones.
  EXPECT_TRUE(std::is_sorted(Closed.begin(), Closed.end(), [](bool Later, bool Earlier) { return Later > Earlier; }));
  EXPECT_TRUE(A.Send(R, cStop, Block));
  EXPECT_EQ(Receiver.Wait(10000), 0);
}

// A frame's time runs from its connection, not from its last byte: a peer that trickles its frame
// in is dropped when the frame limit is up, as a silent one is, while it is still trickling.
TEST_F(WindowUnderAttack, ATricklingFrameRunsOutOfTimeAsASilentOneDoes) {
  TMessageWindow W("Test", "W");
  W.SetFrameTimeoutMs(100);
  std::vector<std::string> Reasons;
  W.OnDropped = [&](const std::string& Reason) { Reasons.push_back(Reason); };
  const std::string Path = WindowSocketPath(Endpoints(), W.Handle());
  TChild Trickler([&] {
    const int Fd = ConnectRaw(Path);
    for (const uint8_t Byte : RawFrame(cWork, 0)) {
      if (send(Fd, &Byte, 1, MSG_NOSIGNAL) != 1) return 0;  // dropped before the frame was whole
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return 1;
  });
  for (int I = 0; I < 500 && Reasons.empty(); ++I) W.WaitAndServe(20);
  ASSERT_EQ(Reasons.size(), 1u);
  EXPECT_EQ(Reasons[0], "The frame did not arrive whole within 100 ms");
  EXPECT_EQ(Trickler.Wait(10000), 0);
}

// While a sender waits for its acknowledgement it takes in its own window's frames the same way: a
// hundred silent peers of its own do not keep the reply from arriving inside the send.
TEST_F(WindowUnderAttack, ASendersWaitIsNotHeldUpBySilentPeersOfItsOwn) {
  TChild Replier([] {
    TMessageWindow B("Test", "B");
    bool Replied = false;
    B.WindowProc = [&](uint32_t, uint32_t Sender, const std::vector<uint8_t>& Block) {
      Replied = B.Send(Sender, 4097, Block);
    };
    const auto Guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!Replied && std::chrono::steady_clock::now() < Guard) B.WaitAndServe(20);
    return Replied ? 0 : 1;
  });
  TPipe Go;
  TChild Sender([&] {
    TMessageWindow A("Test", "A");
    int Replies = 0;
    A.WindowProc = [&](uint32_t Command, uint32_t, const std::vector<uint8_t>&) { Replies += Command == 4097; };
    if (Go.Get(20000) != 1) return 2;
    const uint32_t B = FindMessageWindow("Test", "B");
    const bool Sent = A.Send(B, cWork, std::vector<uint8_t>(9, 0));
    return Sent && Replies == 1 ? 0 : 1;
  });
  const uint32_t A = WaitForWindow("Test", "A");
  ASSERT_NE(A, 0u);
  ASSERT_NE(WaitForWindow("Test", "B"), 0u);
  TPeers Silent;
  for (int I = 0; I < 100; ++I) Silent.Fds.push_back(ConnectRaw(WindowSocketPath(Endpoints(), A)));
  Go.Put(1);
  EXPECT_EQ(Sender.Wait(20000), 0);
  EXPECT_EQ(Replier.Wait(20000), 0);
}

// A window procedure that runs the event loop (as a modal box does) takes in what arrives but never
// dispatches it inside; what arrives meanwhile waits its turn in a queue, and what does not fit is
// closed without acknowledgement. Afterwards the queue is dispatched in order, each acknowledged.
TEST_F(WindowUnderAttack, NothingIsDispatchedInsideADispatchAndTheQueueIsBounded) {
  TPipe Inside, Go, Result;
  TChild Receiver([&] {
    TMessageWindow R("Test", "R");
    int Depth = 0, MaxDepth = 0, Dispatched = 0;
    R.WindowProc = [&](uint32_t Command, uint32_t, const std::vector<uint8_t>&) {
      MaxDepth = std::max(MaxDepth, ++Depth);
      ++Dispatched;
      if (Command == 1) {
        Inside.Put(1);
        const auto Guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!Readable(Go.Fd[0]) && std::chrono::steady_clock::now() < Guard) {
          R.ProcessPending();
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
      }
      --Depth;
    };
    const auto Guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Dispatched < 1 + static_cast<int>(cMaxQueuedFrames) && std::chrono::steady_clock::now() < Guard)
      R.WaitAndServe(20);
    Result.Put(static_cast<uint8_t>(MaxDepth));
    Result.Put(static_cast<uint8_t>(Dispatched));
    return 0;
  });
  const uint32_t R = WaitForWindow("Test", "R");
  ASSERT_NE(R, 0u);
  const std::string Path = WindowSocketPath(Endpoints(), R);
  TPeers First, Flood;
  First.Fds.push_back(ConnectRaw(Path));
  ASSERT_TRUE(WriteAll(First.Fds[0], RawFrame(1, 0)));
  ASSERT_EQ(Inside.Get(10000), 1);

  constexpr size_t cFlood = 200;
  for (size_t I = 0; I < cFlood; ++I) {
    Flood.Fds.push_back(ConnectRaw(Path));
    ASSERT_TRUE(WriteAll(Flood.Fds.back(), RawFrame(cWork, static_cast<uint8_t>(I))));
  }
  // The receiver has room for so many; the rest are turned away as they come, unacknowledged.
  const size_t TurnedAway = cFlood - cMaxQueuedFrames;
  std::vector<int> Waiting;
  for (int I = 0; I < 1000; ++I) {
    Waiting.clear();
    for (const int Fd : Flood.Fds)
      if (!Readable(Fd)) Waiting.push_back(Fd);
    if (Waiting.size() <= cFlood - TurnedAway) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(Waiting.size(), cMaxQueuedFrames);
  for (const int Fd : Flood.Fds) {
    if (std::find(Waiting.begin(), Waiting.end(), Fd) == Waiting.end()) {
      EXPECT_EQ(Answer(Fd, 0), 0);
    }
  }
  EXPECT_FALSE(Readable(First.Fds[0]));  // not acknowledged while its dispatch runs
  Go.Put(1);
  EXPECT_EQ(Answer(First.Fds[0], 10000), 4);
  for (const int Fd : Waiting) EXPECT_EQ(Answer(Fd, 10000), 4);
  EXPECT_EQ(Result.Get(10000), 1) << "greatest depth of dispatch";
  EXPECT_EQ(Result.Get(10000), 1 + static_cast<int>(cMaxQueuedFrames)) << "dispatched";
  EXPECT_EQ(Receiver.Wait(10000), 0);
}

// Every dispatch answers by sending to a window that never acknowledges. The window takes in the
// flood while it waits, but dispatches inside its sends only cMaxServeDepth deep; the rest waits
// until the sends above end (here: when the silent window goes).
TEST_F(WindowUnderAttack, ServingDuringSendsNestsOnlySoDeep) {
  // In a process of its own, so that its end closes its socket for good (a forked copy of the
  // descriptor would keep it open).
  TChild Silent([] {
    TMessageWindow Never("Test", "Silent");
    pause();
    return 0;
  });
  const uint32_t SilentHandle = WaitForWindow("Test", "Silent");
  ASSERT_NE(SilentHandle, 0u);
  TPipe Deeper, Result;
  TChild Receiver([&] {
    TMessageWindow R("Test", "R");
    int Depth = 0, MaxDepth = 0, Dispatched = 0;
    bool Stop = false;
    R.WindowProc = [&](uint32_t Command, uint32_t, const std::vector<uint8_t>& Block) {
      if (Command == cStop) {
        Stop = true;
        return;
      }
      ++Dispatched;
      if (++Depth > MaxDepth) Deeper.Put(static_cast<uint8_t>(MaxDepth = Depth));
      R.Send(SilentHandle, cWork, Block);
      --Depth;
    };
    const auto Guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!Stop && std::chrono::steady_clock::now() < Guard) R.WaitAndServe(20);
    Result.Put(static_cast<uint8_t>(MaxDepth));
    Result.Put(static_cast<uint8_t>(Dispatched));
    return 0;
  });
  const uint32_t R = WaitForWindow("Test", "R");
  ASSERT_NE(R, 0u);
  constexpr int cFlood = 40;
  for (int I = 0; I < cFlood; ++I) {
    TPeers One;
    One.Fds.push_back(ConnectRaw(WindowSocketPath(Endpoints(), R)));
    ASSERT_TRUE(WriteAll(One.Fds[0], RawFrame(cWork, static_cast<uint8_t>(I))));
  }
  for (int Level = 1; Level <= cMaxServeDepth; ++Level) ASSERT_EQ(Deeper.Get(10000), Level);
  // The whole flood is there to be nested; none of it may go deeper.
  EXPECT_EQ(Deeper.Get(500), -1);
  Silent.Kill();
  TMessageWindow A("Test", "A");
  bool Stopped = false;
  for (int I = 0; I < 100 && !Stopped; ++I) Stopped = A.Send(R, cStop, std::vector<uint8_t>(9, 0));
  EXPECT_TRUE(Stopped);
  EXPECT_EQ(Result.Get(20000), cMaxServeDepth);
  EXPECT_EQ(Result.Get(10000), cFlood);
  EXPECT_EQ(Receiver.Wait(10000), 0);
}

}  // namespace
