/*
 * Checks TLernovaMessageStream, TEntity and the window transport. A stream holds elements read and
 * written at a position: strings as a little-endian 32-bit count plus bytes, Booleans as one byte,
 * integers as four little-endian bytes, and entities as window, mutex, exe name and title. A
 * parameter list is lines up to the end. BuildBlock puts an 8-byte stamp (Time, then Date) in
 * front of the whole content, and FromBlock splits a received block back into stamp, sender and
 * content. TFakeDemon overrides sending and window lookup so the tests can see what a stream or
 * entity asks of the host side.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "hostlink/commands.h"
#include "hostlink/demon.h"
#include "hostlink/entity.h"
#include "hostlink/messagestream.h"
#include "hostlink/transport.h"
#include "hostlink_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the content from 0 to Size, whatever the current position.
Bytes Content(TLernovaMessageStream& S) {
  const auto* P = reinterpret_cast<const uint8_t*>(S.Memory());
  return Bytes(P, P + S.Size());
}

// Replaces the content with B and rewinds, so the next read starts at its first byte.
void Fill(TLernovaMessageStream& S, const Bytes& B) {
  S.Clear();
  S.WriteBuffer(B.data(), static_cast<int64_t>(B.size()));
  S.SetPosition(0);
}

// Answers FindClientByWindow from a table and records what it was asked and sent.
class TFakeDemon : public ZeriCustomDemon {
public:
  TFakeDemon() : ZeriCustomDemon(nullptr) {}

  // Sends nothing and only keeps the three pointers, so tests can compare addresses.
  void SendStream(TEntity& Receiver, TLernovaMessageStream& Msg, TLernovaMessageStream* Reply) override {
    SentTo = &Receiver;
    Sent = &Msg;
    ReplyGiven = Reply;
  }
  // Records every handle asked for; returns a copy of Known belonging to this demon, or null while
  // Known is unset.
  std::unique_ptr<TEntity> FindClientByWindow(uint32_t Handle) override {
    Asked.push_back(Handle);
    if (!Known) return nullptr;
    auto Found = std::make_unique<TEntity>(this);
    Found->Assign(Known.get());
    return Found;
  }

  std::unique_ptr<TEntity> Known;
  std::vector<uint32_t> Asked;
  TEntity* SentTo = nullptr;
  TLernovaMessageStream* Sent = nullptr;
  TLernovaMessageStream* ReplyGiven = nullptr;
};

void SetEntity(TEntity& E, uint32_t Window, uint32_t Mutex, const std::string& Exe, const std::string& Title) {
  E.SetWindowHandle(Window);
  E.SetMutexHandle(Mutex);
  E.SetExeName(Exe);
  E.SetTitle(Title);
}

// Strings holding NUL, CR and LF survive because they are length-prefixed; ending with Position
// equal to Size shows each read took exactly what was written.
TEST(MessageStream, EveryElementKindRoundTrips) {
  TLernovaMessageStream S;
  TEntity Out;
  SetEntity(Out, 0x12345678u, 0xFFFFFFF0u, "/opt/zorbat/zorbat", "Korrelation \xC3\xBC\xE2\x82\xAC");
  S.WriteString("");
  S.WriteString(std::string("a\0b\r\n", 5));
  S.WriteBoolean(true);
  S.WriteBoolean(false);
  S.WriteInteger(INT32_MIN);
  S.WriteInteger(-1);
  S.WriteInteger(INT32_MAX);
  S.WriteEntity(Out);
  // The empty middle line must survive as an empty element.
  S.WriteParams({"a.txt", "", "/x \xC3\xA4"});

  S.SetPosition(0);
  EXPECT_EQ(S.ReadString(), "");
  EXPECT_EQ(S.ReadString(), std::string("a\0b\r\n", 5));
  EXPECT_TRUE(S.ReadBoolean());
  EXPECT_FALSE(S.ReadBoolean());
  EXPECT_EQ(S.ReadInteger(), INT32_MIN);
  EXPECT_EQ(S.ReadInteger(), -1);
  EXPECT_EQ(S.ReadInteger(), INT32_MAX);
  TEntity In;
  S.ReadEntity(In);
  EXPECT_EQ(In.WindowHandle(), 0x12345678u);
  EXPECT_EQ(In.MutexHandle(), 0xFFFFFFF0u);
  EXPECT_EQ(In.GetExeName(), "/opt/zorbat/zorbat");
  EXPECT_EQ(In.GetTitle(), "Korrelation \xC3\xBC\xE2\x82\xAC");
  EXPECT_EQ(S.ReadParams(), (std::vector<std::string>{"a.txt", "", "/x \xC3\xA4"}));
  EXPECT_EQ(S.Position(), S.Size());
}

TEST(MessageStream, ExactBytesOfElementsAndBlock) {
  struct Case {
    const char* Name;
    std::function<void(TLernovaMessageStream&)> Write;
    Bytes Expected;
  };
  const std::vector<Case> Cases = {
      {"empty string", [](auto& S) { S.WriteString(""); }, {0, 0, 0, 0}},
      {"string", [](auto& S) { S.WriteString("Ab\xC3\xA9"); }, {4, 0, 0, 0, 'A', 'b', 0xC3, 0xA9}},
      {"Booleans", [](auto& S) { S.WriteBoolean(true); S.WriteBoolean(false); }, {1, 0}},
      {"integer", [](auto& S) { S.WriteInteger(-2); S.WriteInteger(0x01020304); },
       {0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1}},
      {"find by title",
       [](auto& S) {
         S.WriteBuffer(&cFindByTitle, 1);
         S.WriteString("Sim");
       },
       {2, 3, 0, 0, 0, 'S', 'i', 'm'}},
      {"entity record",
       [](auto& S) {
         // Entity record layout: window, then mutex, then exe name and title as strings; the empty
         // title becomes four zero bytes.
         TEntity E;
         SetEntity(E, 0x0A0B0C0Du, 7, "p", "");
         S.WriteEntity(E);
       },
       {0x0D, 0x0C, 0x0B, 0x0A, 7, 0, 0, 0, 1, 0, 0, 0, 'p', 0, 0, 0, 0}},
      {"parameter list", [](auto& S) { S.WriteParams({"a.txt", "/x"}); },
       {'a', '.', 't', 'x', 't', '\r', '\n', '/', 'x', '\r', '\n'}},
      {"no parameters", [](auto& S) { S.WriteParams({}); }, {}},
  };
  for (const Case& C : Cases) {
    TLernovaMessageStream S;
    C.Write(S);
    EXPECT_EQ(Content(S), C.Expected) << C.Name;
  }

  // The block puts Time, then Date, in front of the whole content, wherever the position is.
  TLernovaMessageStream S;
  // Time 0x01020304 becomes 04 03 02 01, and Date -2 becomes FE FF FF FF.
  S.SetStamp({0x01020304, -2});
  S.WriteBoolean(true);
  S.WriteString("z");
  // A position in the middle of the content must neither cut the block nor be moved by building
  // it.
  S.SetPosition(2);
  EXPECT_EQ(S.BuildBlock(), (Bytes{4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF, 1, 1, 0, 0, 0, 'z'}));
  EXPECT_EQ(S.Position(), 2);
}

TEST(MessageStream, ReadingPastTheEndRaisesReadError) {
  struct Case {
    const char* Name;
    Bytes Payload;
    std::function<void(TLernovaMessageStream&)> Read;
  };
  const std::vector<Case> Cases = {
      {"Boolean from nothing", {}, [](auto& S) { S.ReadBoolean(); }},
      {"integer from 3 bytes", {1, 2, 3}, [](auto& S) { S.ReadInteger(); }},
      {"string count cut short", {1, 0}, [](auto& S) { S.ReadString(); }},
      {"string shorter than its count", {5, 0, 0, 0, 'a', 'b'}, [](auto& S) { S.ReadString(); }},
      // Announces 2 GiB: must fail at once, without reserving the memory first.
      {"string count of INT32_MAX", {0xFF, 0xFF, 0xFF, 0x7F, 'a'}, [](auto& S) { S.ReadString(); }},
      {"entity without its mutex handle", {1, 0, 0, 0, 2, 0}, [](auto& S) { TEntity E; S.ReadEntity(E); }},
      {"entity without its title", {1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 'p'},
       [](auto& S) { TEntity E; S.ReadEntity(E); }},
      {"entity with a cut title", {1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 't'},
       [](auto& S) { TEntity E; S.ReadEntity(E); }},
  };
  // Every truncated read must end in EReadError with the same message, whichever element ran
  // short.
  for (const Case& C : Cases) {
    TLernovaMessageStream S;
    Fill(S, C.Payload);
    try {
      C.Read(S);
      ADD_FAILURE() << C.Name << ": no error";
    } catch (const EReadError& E) {
      EXPECT_EQ(E.Message(), "Stream read error") << C.Name;
    }
  }
}

// A count of zero or below yields an empty string and consumes only its four bytes, so 42 is read
// next.
TEST(MessageStream, NonPositiveCountsAreEmptyStringsOfFourBytes) {
  for (const int32_t Count : {0, -5, INT32_MIN}) {
    TLernovaMessageStream S;
    S.WriteInteger(Count);
    S.WriteInteger(42);
    S.SetPosition(0);
    std::string Text = "old";
    S.ReadString(Text);
    EXPECT_EQ(Text, "") << Count;
    EXPECT_EQ(S.ReadInteger(), 42) << Count;
  }
}

// The target is assigned only after the whole string has been read, so a cut string leaves it as
// it was.
TEST(MessageStream, FailedStringReadLeavesTheTargetAlone) {
  TLernovaMessageStream S;
  Fill(S, {3, 0, 0, 0, 'a'});
  std::string Text = "old";
  EXPECT_THROW(S.ReadString(Text), EReadError);
  EXPECT_EQ(Text, "old");
}

TEST(MessageStream, AnyNonZeroByteIsTrue) {
  TLernovaMessageStream S;
  Fill(S, {0, 1, 0x80, 0xFF});
  EXPECT_FALSE(S.ReadBoolean());
  EXPECT_TRUE(S.ReadBoolean());
  EXPECT_TRUE(S.ReadBoolean());
  EXPECT_TRUE(S.ReadBoolean());
}

// A line ends at CR LF, at a lone LF or at a lone CR; LF then CR is two breaks, not one. A last
// line without a break still counts, an empty payload gives no lines, and NUL bytes stay inside a
// line.
TEST(MessageStream, ParameterListLinesToTheEnd) {
  using Lines = std::vector<std::string>;
  const struct {
    std::string Payload;
    Lines Expected;
  } Cases[] = {
      {"", {}},
      {"a.txt\r\n/x\r\n", {"a.txt", "/x"}},
      {"a.txt\r\n/x", {"a.txt", "/x"}},  // no final line break: the last line still counts
      {"a\nb\rc\r\n", {"a", "b", "c"}},
      {"\r\n\r\nz", {"", "", "z"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {std::string("n\0ul\r\n", 6), {std::string("n\0ul", 4)}},
  };
  for (const auto& C : Cases) {
    TLernovaMessageStream S;
    S.WriteBuffer(C.Payload.data(), static_cast<int64_t>(C.Payload.size()));
    S.SetPosition(0);
    EXPECT_EQ(S.ReadParams(), C.Expected) << C.Payload;
  }
  // Read from the position on, after other elements.
  TLernovaMessageStream S;
  S.WriteBoolean(true);
  S.WriteParams({"p"});
  // Reading starts at position 1, after the Boolean, and runs to the end.
  S.SetPosition(1);
  EXPECT_EQ(S.ReadParams(), Lines{"p"});
}

// What is over the sizes a participant can mean is refused before it is taken into memory; what is
// just within them is read.
TEST(MessageStream, StringsAndParameterListsAreBounded) {
  // Exactly cMaxStringLength bytes are read. One byte more raises ELimitError, leaves the target
  // unchanged and still moves the position past the string, so the 7 after it is read next.
  const std::string Longest(static_cast<size_t>(cMaxStringLength), 'x');
  {
    TLernovaMessageStream S;
    S.WriteString(Longest);
    S.WriteString(Longest + "y");
    S.WriteInteger(7);
    S.SetPosition(0);
    EXPECT_EQ(S.ReadString().size(), Longest.size());
    std::string Kept = "old";
    EXPECT_THROW(S.ReadString(Kept), ELimitError);
    EXPECT_EQ(Kept, "old");
    EXPECT_EQ(S.ReadInteger(), 7);  // the refused string was skipped whole
  }
  auto ParamsOf = [](const std::string& Payload) {
    TLernovaMessageStream S;
    S.WriteBuffer(Payload.data(), static_cast<int64_t>(Payload.size()));
    S.SetPosition(0);
    return S.ReadParams();
  };
  std::string Lines;
  // cMaxParamCount terminated lines are taken. One unterminated extra line is one too many, and 64
  // MiB of LF is that many empty lines; a single line of the longest string is accepted, one byte
  // longer is refused.
  for (size_t I = 0; I < cMaxParamCount; ++I) Lines += "p\r\n";
  EXPECT_EQ(ParamsOf(Lines).size(), cMaxParamCount);
  EXPECT_THROW(ParamsOf(Lines + "p"), ELimitError);
  EXPECT_THROW(ParamsOf(std::string(64u * 1024u * 1024u, '\n')), ELimitError);
  EXPECT_EQ(ParamsOf(Longest + "\r\n").size(), 1u);
  EXPECT_THROW(ParamsOf("a\r\n" + Longest + "y"), ELimitError);
}

// Time counts milliseconds since midnight, e.g. 12 h * 3600000 = 43200000, and Date counts days
// with the first day of year 1 as day 1.
TEST(MessageStream, StampOfLocalDateAndTime) {
  const struct {
    int Y, Mo, D, H, Mi, S, Ms;
    TStamp Expected;
  } Cases[] = {
      {1, 1, 1, 0, 0, 0, 0, {0, 1}},
      {1899, 12, 30, 0, 0, 0, 1, {1, 693594}},
      {1899, 12, 31, 23, 59, 59, 999, {86399999, 693595}},
      {2000, 3, 1, 12, 0, 0, 0, {43200000, 730180}},
      {9999, 12, 31, 0, 0, 1, 0, {1000, 3652059}},
  };
  for (const auto& C : Cases) {
    TStamp Out;
    ASSERT_TRUE(EncodeStamp(C.Y, C.Mo, C.D, C.H, C.Mi, C.S, C.Ms, Out)) << C.Y;
    EXPECT_EQ(Out.Time, C.Expected.Time) << C.Y;
    EXPECT_EQ(Out.Date, C.Expected.Date) << C.Y;
  }
  // An impossible day, hour 24 or millisecond 1000 returns false and leaves the output untouched.
  TStamp Untouched{5, 6};
  EXPECT_FALSE(EncodeStamp(2001, 2, 29, 0, 0, 0, 0, Untouched));
  EXPECT_FALSE(EncodeStamp(2000, 1, 1, 24, 0, 0, 0, Untouched));
  EXPECT_FALSE(EncodeStamp(2000, 1, 1, 0, 0, 0, 1000, Untouched));
  EXPECT_EQ(Untouched, (TStamp{5, 6}));

  TStamp Since2020;
  ASSERT_TRUE(EncodeStamp(2020, 1, 1, 0, 0, 0, 0, Since2020));
  TLernovaMessageStream S;
  // A new stream has a zero stamp and command 0; SetStampNow sets Time within one day and Date
  // later than the reference stamp.
  EXPECT_EQ(S.Stamp(), TStamp{});
  EXPECT_EQ(S.Command(), 0);
  S.SetStampNow();
  EXPECT_GE(S.Stamp().Time, 0);
  EXPECT_LT(S.Stamp().Time, 86400000);
  EXPECT_GT(S.Stamp().Date, Since2020.Date);
}

TEST(MessageStream, FromBlockTakesStampSenderAndContent) {
  // Blocks shorter than the 8-byte stamp throw ERangeError; a block of exactly 8 bytes gives empty
  // content.
  for (size_t Length = 0; Length < 8; ++Length) {
    const Bytes Short(Length, 0);
    EXPECT_THROW(TLernovaMessageStream::FromBlock(nullptr, CmdQuery, 1, Short.data(), Short.size()), ERangeError)
        << Length;
  }
  TFakeDemon Demon;
  const Bytes Block{4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF, 'x', 'y'};
  // The first four bytes become Time and the next four Date; the rest is the content at position
  // 0, Sender becomes the sender entity's window, and the demon is given to both stream and
  // entity.
  auto S = TLernovaMessageStream::FromBlock(&Demon, CmdParams, 0x4321u, Block.data(), Block.size());
  EXPECT_EQ(S->Command(), CmdParams);
  EXPECT_EQ(S->Stamp(), (TStamp{0x01020304, -2}));
  EXPECT_EQ(S->SenderEntity().WindowHandle(), 0x4321u);
  EXPECT_EQ(S->Demon(), &Demon);
  EXPECT_EQ(S->SenderEntity().Demon(), &Demon);
  EXPECT_EQ(S->Position(), 0);
  EXPECT_EQ(Content(*S), (Bytes{'x', 'y'}));
  EXPECT_EQ(S->BuildBlock(), Block);

  const Bytes StampOnly(8, 0);
  EXPECT_EQ(TLernovaMessageStream::FromBlock(nullptr, CmdReply, 0, StampOnly.data(), 8)->Size(), 0);
}

// Command, stamp, sender and content are copied, earlier longer content is dropped, the position
// goes back to 0 and the target keeps its own demon. The empty Asked lists show the sender was
// copied without any lookup.
TEST(MessageStream, CopyFromReplyTakesEverythingButTheDemon) {
  TFakeDemon Mine, Theirs;
  TLernovaMessageStream Reply(&Theirs);
  Reply.SetCommand(CmdReply);
  Reply.SetStamp({11, 22});
  SetEntity(Reply.SenderEntity(), 5, 6, "/bin/host", "Host");
  Reply.WriteString("ok");
  Reply.SetPosition(3);

  TLernovaMessageStream Target(&Mine);
  Target.WriteString("a longer earlier content that must not survive");
  Target.CopyFromReply(Reply);
  EXPECT_EQ(Target.Command(), CmdReply);
  EXPECT_EQ(Target.Stamp(), (TStamp{11, 22}));
  EXPECT_EQ(Target.SenderEntity().WindowHandle(), 5u);
  EXPECT_EQ(Target.SenderEntity().MutexHandle(), 6u);
  EXPECT_EQ(Target.SenderEntity().GetExeName(), "/bin/host");
  EXPECT_EQ(Target.SenderEntity().GetTitle(), "Host");
  EXPECT_EQ(Target.Demon(), &Mine);
  EXPECT_EQ(Target.Position(), 0);
  EXPECT_EQ(Content(Target), Content(Reply));
  EXPECT_EQ(Target.ReadString(), "ok");
  EXPECT_TRUE(Mine.Asked.empty() && Theirs.Asked.empty());
}

TEST(MessageStream, SendToGoesThroughTheDemon) {
  TFakeDemon Demon;
  TLernovaMessageStream Msg(&Demon), Reply(&Demon);
  TEntity Receiver(&Demon);
  // SendTo passes the receiver, the stream itself and the reply pointer on to the demon's
  // SendStream.
  Msg.SendTo(Receiver, &Reply);
  EXPECT_EQ(Demon.SentTo, &Receiver);
  EXPECT_EQ(Demon.Sent, &Msg);
  EXPECT_EQ(Demon.ReplyGiven, &Reply);

  TLernovaMessageStream Orphan;
  Orphan.SendTo(Receiver, nullptr);  // nothing to send through: no effect, no crash
  EXPECT_EQ(Demon.Sent, &Msg);
}

// An entity with a demon and an empty name asks FindClientByWindow for its window handle and takes
// every field it gets back; here that also fills the mutex handle, 88.
TEST(Entity, EmptyNamesAreFetchedFromTheHost) {
  TFakeDemon Demon;
  Demon.Known = std::make_unique<TEntity>();
  SetEntity(*Demon.Known, 77, 88, "/opt/sim/sim", "Sim");

  TEntity E(&Demon);
  EXPECT_EQ(E.WindowHandle(), 0u);
  EXPECT_EQ(E.MutexHandle(), 0u);
  E.SetWindowHandle(77);
  TLernovaMessageStream S;
  E.WriteToStream(S);  // the empty title is asked for before it is written
  EXPECT_EQ(Demon.Asked, std::vector<uint32_t>{77});
  EXPECT_EQ(E.MutexHandle(), 88u);
  S.SetPosition(0);
  TEntity Read;
  Read.ReadFromStream(S);
  EXPECT_EQ(Read.WindowHandle(), 77u);
  EXPECT_EQ(Read.MutexHandle(), 88u);
  EXPECT_EQ(Read.GetExeName(), "/opt/sim/sim");
  EXPECT_EQ(Read.GetTitle(), "Sim");

  // Filled names are not asked for again.
  E.GetTitle();
  E.GetExeName();
  // Names that are already filled cause no further lookup, so one question in all.
  EXPECT_EQ(Demon.Asked.size(), 1u);

  // A host that knows nothing leaves the entity as it was; so does having no demon at all.
  Demon.Known.reset();
  // A demon that finds nothing leaves every field as set; an entity without a demon asks nobody,
  // and Assign(nullptr) changes nothing.
  TEntity Unknown(&Demon);
  SetEntity(Unknown, 9, 3, "/x", "");
  EXPECT_EQ(Unknown.GetTitle(), "");
  EXPECT_EQ(Unknown.MutexHandle(), 3u);
  EXPECT_EQ(Unknown.GetExeName(), "/x");
  TEntity Lonely;
  EXPECT_EQ(Lonely.GetTitle(), "");
  Lonely.Assign(nullptr);
  EXPECT_EQ(Lonely.WindowHandle(), 0u);
}

// The name is LN_ plus what follows the last '/'; in the third case the backslash becomes '_', and
// a trailing slash or an empty name leaves LN_ alone.
TEST(Entity, MutexNameIsPerProgramFile) {
  const struct {
    const char* ExeName;
    const char* Expected;
  } Cases[] = {
      {"/opt/zorbat/zorbat", "LN_zorbat"},
      {"zorbat.exe", "LN_zorbat.exe"},
      {"/home/a b/sim\\2.exe", "LN_sim_2.exe"},
      {"/opt/dir/", "LN_"},
      {"", "LN_"},
  };
  for (const auto& C : Cases) {
    TEntity E;
    E.SetExeName(C.ExeName);
    EXPECT_EQ(E.GetMutexName(), C.Expected) << C.ExeName;
  }
}

using EntityWindow = TempRuntimeTest;

// Handle 0 is not alive; a set handle is alive only while its window exists.
TEST_F(EntityWindow, IsAliveFollowsTheWindow) {
  TEntity E;
  EXPECT_FALSE(E.IsAlive());
  auto Window = std::make_unique<TMessageWindow>("Test", "Alive");
  E.SetWindowHandle(Window->Handle());
  EXPECT_TRUE(E.IsAlive());
  Window.reset();
  EXPECT_FALSE(E.IsAlive());
}

// The other process reads the request as a stream and answers with a reply built from it; the
// reply reaches us inside our send, with our stamp and our payload.
TEST_F(EntityWindow, MessageCrossesProcessesWithStampAndPayload) {
  // Exit code of the child: 10 if nothing arrived before the deadline, 11 if the request was not
  // the expected one, 12 if the reply could not be sent.
  TMessageWindow Own("Test", "Requester");
  TChild Child([] {
    TMessageWindow Peer("Test", "Answerer");
    int Result = 10;  // nothing arrived
    Peer.WindowProc = [&](uint32_t Command, uint32_t Sender, const std::vector<uint8_t>& Block) {
      // The cFindByTitle byte is read here as a Boolean, which is true because any nonzero byte
      // is.
      auto Request = TLernovaMessageStream::FromBlock(nullptr, static_cast<int32_t>(Command), Sender, Block.data(),
                                                      Block.size());
      if (Request->Command() != CmdFindClient || Request->ReadBoolean() != true ||
          Request->ReadString() != "T\xC3\xADtulo") {
        Result = 11;
        return;
      }
      TLernovaMessageStream Reply;
      // The reply takes the request's stamp, sender and content, then gets the Reply command and
      // goes back to the requester's window.
      Reply.CopyFromReply(*Request);
      Reply.SetCommand(CmdReply);
      const Bytes Answer = Reply.BuildBlock();
      Result = Peer.Send(Request->SenderEntity().WindowHandle(), CmdReply, Answer) ? 0 : 12;
    };
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (Result == 10 && std::chrono::steady_clock::now() < Deadline) Peer.WaitAndServe(50);
    return Result;
  });
  ASSERT_TRUE(Child.Started());
  const uint32_t Peer = WaitForWindow("Test", "Answerer");
  ASSERT_NE(Peer, 0u);

  TLernovaMessageStream Msg;
  Msg.SetCommand(CmdFindClient);
  Msg.WriteBuffer(&cFindByTitle, 1);
  Msg.WriteString("T\xC3\xADtulo");
  Msg.SetStampNow();

  std::unique_ptr<TLernovaMessageStream> Received;
  // The reply arrives through this handler while Send below is still waiting for its
  // acknowledgement.
  Own.WindowProc = [&](uint32_t Command, uint32_t Sender, const std::vector<uint8_t>& Block) {
    Received = TLernovaMessageStream::FromBlock(nullptr, static_cast<int32_t>(Command), Sender, Block.data(),
                                                Block.size());
  };
  EXPECT_TRUE(Own.Send(Peer, static_cast<uint32_t>(Msg.Command()), Msg.BuildBlock()));
  EXPECT_EQ(Child.Wait(), 0);
  ASSERT_NE(Received, nullptr);
  EXPECT_EQ(Received->Command(), CmdReply);
  // The reply still carries the stamp and content of the request, and its sender is the answering
  // window.
  EXPECT_EQ(Received->Stamp(), Msg.Stamp());
  EXPECT_EQ(Received->SenderEntity().WindowHandle(), Peer);
  EXPECT_EQ(Content(*Received), Content(Msg));
}

}  // namespace
