/*
 * Drives one host-link client at a time through the ClientTest fixture, whose Path and Arguments
 * stand in for the program's path and command line, and whose exit and terminate hooks only count
 * calls. Requests to a host go to a TTestHost, whose own thread serves them while the client
 * blocks in its send. Messages to the client are sent from a separate thread while the test turns
 * the event loop, because the client's window is served only there. Each client belongs to Form,
 * so resetting Form destroys it.
 */
#include "client_fixture.h"

#include <algorithm>

namespace {

using namespace clienttest;

// The suffix comes from the last /SERVERHANDLE= argument in any spelling, lowercased. Only the
// all-lowercase spelling is removed from the params.
TEST_F(ClientTest, ServerHandleSuffixAndParams) {
  struct TCase {
    std::vector<std::string> Arguments;
    std::string Suffix;
    std::vector<std::string> Kept;  // Params after the program path
  };
  // Example, fourth row: "one" loses to the later "Two", which gives the suffix "two". Only
  // "/serverhandle=one" matches the lowercase spelling, so "x" and "/ServerHandle=Two" stay. In
  // the last row, "/serverhandle=" gives an empty suffix and is removed, while "/serverhandle"
  // without "=" stays.
  const TCase Cases[] = {
      {{}, "", {}},
      {{"/SERVERHANDLE=AB12", "a.txt"}, "ab12", {"/SERVERHANDLE=AB12", "a.txt"}},
      {{"/serverhandle=AB12"}, "ab12", {}},
      {{"/serverhandle=one", "x", "/ServerHandle=Two"}, "two", {"x", "/ServerHandle=Two"}},
      {{"/serverhandle", "/serverhandle="}, "", {"/serverhandle"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Suffix);
    // The arguments hook reads this member at call time, so setting it here governs both the
    // suffix and the new client's params.
    Arguments = C.Arguments;
    EXPECT_EQ(ZeriCustomDemon::GetServerHandleSuffix(), C.Suffix);
    ZeriDemonClient* Client = NewClient();
    // Params always begins with the program path from the path hook.
    std::vector<std::string> Expected{Path};
    Expected.insert(Expected.end(), C.Kept.begin(), C.Kept.end());
    EXPECT_EQ(Client->Params(), Expected);
    // Deleted at once, so each case's client and window are gone before the next one is made.
    delete Client;
  }
}

TEST_F(ClientTest, FindsTheHostWindowWithTheSuffix) {
  TTestHost Other;  // a host without the suffix must not be taken
  // Found through "/SERVERHANDLE=AB12": the uppercase argument is lowercased to match this host's
  // "ab12" names.
  TTestHost Host({}, "ab12");
  Arguments = {"/SERVERHANDLE=AB12"};
  ZeriDemonClient* Client = NewClient();
  EXPECT_EQ(Client->ServerEntity().WindowHandle(), Host.Handle());
  EXPECT_NE(Client->OwnEntity().WindowHandle(), 0u);
  // The own entity's exe name is the hooked program path.
  EXPECT_EQ(Client->OwnEntity().GetExeName(), Path);
  EXPECT_EQ(Client->GetWindowClassName(), "ThisIsTheLernovaClientComponentWindowClass");
  // Named after the program's title, so that a second start without a host can find it.
  EXPECT_EQ(Client->GetWindowName(), Client->OwnEntity().GetTitle());
  // The window is registered under these names, so a name lookup returns the client's own handle.
  EXPECT_EQ(FindMessageWindow(Client->GetWindowClassName(), Client->GetWindowName()),
            Client->OwnEntity().WindowHandle());
}

TEST_F(ClientTest, DefaultsAndPublishedProperties) {
  ZeriDemonClient* Client = NewClient();
  const QMetaObject* Meta = Client->metaObject();
  std::vector<std::string> Published;
  // Starting at QObject's property count skips inherited properties such as objectName, so only
  // the client's own published ones are listed, in their declared order.
  for (int I = QObject::staticMetaObject.propertyCount(); I < Meta->propertyCount(); ++I)
    Published.push_back(Meta->property(I).name());
  EXPECT_EQ(Published, (std::vector<std::string>{"AutoTranslate", "AutoCreateItlFile", "MultiStart", "UseDoranthServer"}));
  // Made without a parent and outside NewClient, which would switch UseDoranthServer off, so the
  // true defaults are read.
  ZeriDemonClient Fresh(nullptr);
  EXPECT_TRUE(Fresh.AutoTranslate());
  EXPECT_TRUE(Fresh.UseDoranthServer());
  EXPECT_FALSE(Fresh.MultiStart());
  EXPECT_FALSE(Fresh.AutoCreateItlFile());
  // The flag is the translator's own.
  ASSERT_TRUE(Client->setProperty("AutoCreateItlFile", true));
  EXPECT_TRUE(Client->Translator().AutoCreateItlFile());
  Client->Translator().SetAutoCreateItlFile(false);
  EXPECT_FALSE(Client->property("AutoCreateItlFile").toBool());
}

TEST_F(ClientTest, WindowThatCannotBeMade) {
  {
    // A process has room for fifteen windows; the client's would be the sixteenth.
    std::vector<std::unique_ptr<TMessageWindow>> Taken;
    // Fifteen windows stay held in Taken until the block ends, so the client's window creation is
    // the one that fails.
    for (int I = 0; I < 15; ++I) Taken.push_back(std::make_unique<TMessageWindow>("c", "w"));
    try {
      NewClient();
      // Reached only when construction did not throw.
      ADD_FAILURE();
    } catch (const ELernova& E) {
      EXPECT_EQ(E.Message(), "Could not create window handle");
    }
  }
}

// A meeting place others may write is refused, with its reason on one line of standard error, and
// the program goes on without a window and without the single-instance check.
TEST_F(ClientTest, RefusedRuntimeDirectoryDisablesTheHostLink) {
  // Making the runtime root writable by everyone is what the client refuses. Owner-only mode is
  // restored as soon as the output is captured.
  chmod(Root().c_str(), 0777);
  testing::internal::CaptureStderr();
  ZeriDemonClient* First = NewClient();
  Load();
  ZeriDemonClient* Second = NewClient();
  Load();
  const std::string Said = testing::internal::GetCapturedStderr();
  chmod(Root().c_str(), 0700);
  for (ZeriDemonClient* Client : {First, Second}) {
    EXPECT_TRUE(Client->HostLinkDisabled());
    EXPECT_EQ(Client->OwnEntity().WindowHandle(), 0u);
    EXPECT_EQ(Client->OwnEntity().MutexHandle(), 0u);
  }
  // No exit code is recorded: with the check disabled, the second client does not treat itself as
  // a second instance.
  EXPECT_TRUE(ExitCodes.empty());
  const std::string Line = "zorbat: host link and single-instance check disabled: Refusing the runtime directory \"" +
                           Root() + "\": other users may write to it\n";
  // Each load reports once, so two clients print the same line twice.
  EXPECT_EQ(Said, Line + Line);
}

// Stray replies are kept for a later request with their stamp, but only so many: the oldest go.
TEST_F(ClientTest, UnclaimedRepliesAreBounded) {
  ZeriDemonClient* Client = NewClient();
  // Two more replies than the limit, each with its own stamp {I, 1} and no request waiting, so the
  // two oldest are dropped.
  for (int32_t I = 0; I < static_cast<int32_t>(cMaxUnclaimedReplies) + 2; ++I) {
    auto Reply = StreamOf(StringElement(std::to_string(I)));
    Reply->SetCommand(CmdReply);
    Reply->SetStamp({I, 1});
    Client->HandleMessage(Reply);
  }
  EXPECT_EQ(Client->ReplyCount(), cMaxUnclaimedReplies);
  // And so many bytes: of three 50 MiB replies, the oldest goes.
  ZeriDemonClient* Other = NewClient();
  for (int32_t I = 0; I < 3; ++I) {
    // Three payloads of 50 MiB each: two are kept, so the byte limit holds two of them but not
    // three.
    auto Reply = StreamOf(Bytes(50u * 1024u * 1024u, static_cast<uint8_t>(I)));
    Reply->SetCommand(CmdReply);
    Reply->SetStamp({I, 1});
    Other->HandleMessage(Reply);
  }
  EXPECT_EQ(Other->ReplyCount(), 2u);
}

TEST_F(ClientTest, ParamStrAndParamCount) {
  Arguments = {"a.txt", "b"};
  ZeriDemonClient* Client = NewClient();
  // ParamCount counts only the arguments after the program path: two here. Valid indexes are 0 to
  // 2, with 0 being the path.
  EXPECT_EQ(Client->ParamCount(), 2);
  EXPECT_EQ(Client->ParamStr(0), Path);
  EXPECT_EQ(Client->ParamStr(2), "b");
  // -1 and 3 fall just outside 0..ParamCount, and the message carries the bad index.
  for (int Bad : {-1, 3}) {
    try {
      Client->ParamStr(Bad);
      ADD_FAILURE() << Bad;
    } catch (const ELernova& E) {
      EXPECT_EQ(E.Message(), "Illegal \"ParamStr\" parameter: " + std::to_string(Bad));
    }
  }
}

// Without a host, DoranthWorkArea and DoranthHomeDir give the program's directory with its
// trailing separator. The name match is case-sensitive, other names give "", and a path with no
// directory gives "".
TEST_F(ClientTest, EnvironmentValuesWithoutTheHost) {
  struct TCase {
    std::string Program, Name, Value;
  };
  const TCase Cases[] = {
      {"C:\\Sim\\zorbat.exe", "DoranthWorkArea", "C:\\Sim\\"},
      {"C:\\Sim\\zorbat.exe", "DoranthHomeDir", "C:\\Sim\\"},
      {"C:\\Sim\\zorbat.exe", "doranthworkarea", ""},
      {"C:\\Sim\\zorbat.exe", "Path", ""},
      {"/opt/zorbat/zorbat", "DoranthWorkArea", "/opt/zorbat/"},
      {"zorbat", "DoranthWorkArea", ""},
  };
  ZeriDemonClient* Client = NewClient();
  for (const TCase& C : Cases) {
    // Path is changed after the client exists, so the path hook is read anew on each lookup.
    Path = C.Program;
    // The "stale" start shows that an empty result still overwrites the old value.
    std::string Value = "stale";
    Client->GetEnvironmentValue(C.Name, Value);
    EXPECT_EQ(Value, C.Value) << C.Program << " " << C.Name;
  }
}

TEST_F(ClientTest, TranslationBesideTheProgram) {
  // The translation file sits beside the program as Path plus ".itl", and holds one entry.
  std::ofstream(Path + ".itl", std::ios::binary) << "[Hello]=Hallo|$$";
  auto* WidgetForm = new QWidget;
  Form.reset(WidgetForm);
  // The "TL_" prefix marks a text as a key. After loading, the label shows the translated text of
  // "Hello".
  auto* Label = new QLabel("TL_Hello", WidgetForm);
  ZeriDemonClient* Client = NewClient();
  Load();
  EXPECT_EQ(Label->text(), "Hallo");
  EXPECT_EQ(Client->Translator().Count(), 1);
}

// A translation "file" that is a link to an endless device is refused at once: the program goes on
// with its bare keys and says why in one line.
TEST_F(ClientTest, TranslationThatIsNoRegularFileLeavesTheBareKeys) {
  std::filesystem::create_symlink("/dev/zero", Path + ".itl");
  auto* WidgetForm = new QWidget;
  Form.reset(WidgetForm);
  auto* Label = new QLabel("TL_Hello", WidgetForm);
  ZeriDemonClient* Client = NewClient();
  // Capture starts after NewClient, so only the load's output is counted.
  testing::internal::CaptureStderr();
  Load();
  const std::string Errors = testing::internal::GetCapturedStderr();
  // The key remains, with its "TL_" prefix removed.
  EXPECT_EQ(Label->text(), "Hello");
  EXPECT_EQ(Client->Translator().Count(), 0);
  // Exactly one line of complaint, naming the refused path.
  EXPECT_EQ(std::count(Errors.begin(), Errors.end(), '\n'), 1) << Errors;
  EXPECT_NE(Errors.find(Path + ".itl\" is not a regular file"), std::string::npos) << Errors;
}

TEST_F(ClientTest, NoTranslationFileOrNoAutoTranslate) {
  // First without a translation file, then with one. With AutoTranslate off, the label keeps its
  // raw "TL_Hello" in both rounds, yet a file that exists is still loaded (Count 1).
  for (bool WithFile : {false, true}) {
    if (WithFile) std::ofstream(Path + ".itl", std::ios::binary) << "[Hello]=Hallo|$$";
    auto* WidgetForm = new QWidget;
    Form.reset(WidgetForm);
    auto* Label = new QLabel("TL_Hello", WidgetForm);
    ZeriDemonClient* Client = NewClient();
    Client->SetAutoTranslate(false);
    Load();
    EXPECT_EQ(Label->text(), "TL_Hello");
    EXPECT_EQ(Client->Translator().Count(), WithFile ? 1 : 0);
    // Destroys the client and label before the next round builds new ones.
    Form.reset();
  }
}

TEST_F(ClientTest, UseDoranthServerWithoutHostFailsToLoad) {
  // Asks for the server while no host window exists, so the load itself must throw.
  NewClient(true);
  try {
    Load();
    FAIL();
  } catch (const ELernova& E) {
    EXPECT_EQ(E.Message(), "Lernova server application is not running");
  }
}

// Loading with the host: register, ask for the translation's name, fetch it, translate.
TEST_F(ClientTest, LoadingWithTheHost) {
  // The .exe ending matters: the translation's name is the host's answer with ".exe" changed to
  // ".itl" ("/books/zorbat.exe" becomes "/books/zorbat.itl").
  Path = Root() + "/prog/zorbat.exe";
  TTestHost Host([](const TReceived& R) -> std::optional<Bytes> {
    if (R.Command == CmdGetServerFileName) return StringElement("/books/zorbat.exe");
    if (R.Command == CmdGetFile) {
      // A leading 1 marks a found file, and the rest is its content. A leading 0 means missing, as
      // the next test shows.
      Bytes B{1};
      const std::string Text = "[Hello]=Hallo|$$";
      B.insert(B.end(), Text.begin(), Text.end());
      return B;
    }
    return std::nullopt;
  });
  auto* WidgetForm = new QWidget;
  Form.reset(WidgetForm);
  auto* Label = new QLabel("TL_Hello", WidgetForm);
  ZeriDemonClient* Client = NewClient(true);
  Load();
  EXPECT_EQ(Label->text(), "Hallo");
  const std::vector<TReceived> Got = Host.Received();
  // Exactly register, name query and file fetch, in that order.
  ASSERT_EQ(Got.size(), 3u);
  EXPECT_EQ(Got[0].Command, CmdRegister);
  EXPECT_EQ(Got[0].Sender, Client->OwnEntity().WindowHandle());
  // The registration record carries mutex 0, even though the client holds a nonzero mutex handle
  // once loading ends.
  EXPECT_EQ(Got[0].Payload, EntityRecord(Client->OwnEntity().WindowHandle(), 0, Path, Client->OwnEntity().GetTitle()));
  EXPECT_EQ(Got[1].Command, CmdGetServerFileName);
  EXPECT_EQ(Got[1].Payload, StringElement(Path));
  EXPECT_EQ(Got[2].Command, CmdGetFile);
  EXPECT_EQ(Got[2].Payload, StringElement("/books/zorbat.itl"));
  EXPECT_NE(Client->OwnEntity().MutexHandle(), 0u);
}

TEST_F(ClientTest, RequestsAndTheirReplies) {
  // The host decodes each request as the client writes it and returns a reply that reveals what it
  // read.
  TTestHost Host([](const TReceived& R) -> std::optional<Bytes> {
    TLernovaMessageStream In;
    In.WriteBuffer(R.Payload.data(), static_cast<int64_t>(R.Payload.size()));
    In.SetPosition(0);
    switch (R.Command) {
      case CmdFindClient: {
        uint8_t Selector = 0;
        In.ReadBuffer(&Selector, 1);
        // A find request is a selector byte followed by a title string or a window integer. An
        // empty reply means not found.
        if (Selector == cFindByTitle && In.ReadString() == "Known") return EntityRecord(77, 5, "/p/known", "Known");
        if (Selector == cFindByWindow && In.ReadInteger() == 77) return EntityRecord(77, 5, "/p/known", "Known");
        return Bytes{};
      }
      case CmdGetFile: {
        const std::string Name = In.ReadString();
        if (Name == "there") return Bytes{1, 'a', 0, 'b'};
        if (Name == "empty") return Bytes{1};
        return Bytes{0, 'x'};
      }
      case CmdExecute: {
        const std::string Program = In.ReadString();
        In.ReadString();
        In.ReadBoolean();
        // Execute carries a program, a parameter string, a wait flag and an option. A reply of 0
        // reports failure; otherwise the host returns 4242 plus the option.
        const int32_t Option = In.ReadInteger();
        TLernovaMessageStream Out;
        Out.WriteInteger(Program == "fails" ? 0 : 4242 + Option);
        return Payload(Out);
      }
      case CmdQuery:
      case CmdGetServerFileName:
      case CmdGetEnvironment:
        // Echoes the command's number and the argument, so each result shows which request was
        // made.
        return StringElement(std::to_string(R.Command) + ":" + In.ReadString());
      default:
        return std::nullopt;
    }
  });
  ZeriDemonClient* Client = NewClient(true);

  auto ByTitle = Client->FindClientByTitle("Known");
  ASSERT_TRUE(ByTitle);
  EXPECT_EQ(ByTitle->WindowHandle(), 77u);
  EXPECT_EQ(ByTitle->MutexHandle(), 5u);
  EXPECT_EQ(ByTitle->GetExeName(), "/p/known");
  EXPECT_FALSE(Client->FindClientByTitle("Unknown"));
  auto ByWindow = Client->FindClientByWindow(77);
  ASSERT_TRUE(ByWindow);
  EXPECT_EQ(ByWindow->GetTitle(), "Known");
  EXPECT_FALSE(Client->FindClientByWindow(78));

  const std::vector<TReceived> Got = Host.Received();
  ASSERT_GE(Got.size(), 3u);
  Bytes TitleRequest{cFindByTitle};
  const Bytes Known = StringElement("Known");
  TitleRequest.insert(TitleRequest.end(), Known.begin(), Known.end());
  EXPECT_EQ(Got[0].Payload, TitleRequest);
  // Index 1 is the failed "Unknown" lookup. Index 2 is the window lookup: the selector, then 77 as
  // four bytes, low byte first.
  EXPECT_EQ(Got[2].Payload, (Bytes{cFindByWindow, 77, 0, 0, 0}));

  auto File = Client->GetFileFromServer("there");
  ASSERT_TRUE(File);
  // The returned stream is rewound, and holds the bytes after the found flag, including the zero
  // byte.
  EXPECT_EQ(File->Position(), 0);
  EXPECT_EQ(std::string(File->Memory(), static_cast<size_t>(File->Size())), std::string("a\0b", 3));
  auto Empty = Client->GetFileFromServer("empty");
  ASSERT_TRUE(Empty);
  // A found flag with no content gives an empty stream rather than none.
  EXPECT_EQ(Empty->Size(), 0);
  EXPECT_FALSE(Client->GetFileFromServer("missing"));

  // 4242 + 3 = 4245.
  EXPECT_EQ(Client->ExecuteProgram("runs", "-x", false, 3), 4245);
  try {
    Client->ExecuteProgram("fails", "", false, 0);
    ADD_FAILURE();
  } catch (const ELernova& E) {
    EXPECT_EQ(E.Message(), "Could not execute \"fails.\"");
  }

  std::string Result;
  Client->QueryServer("q", Result);
  EXPECT_EQ(Result, "4105:q");
  Client->GetServerFileName("n", Result);
  EXPECT_EQ(Result, "4104:n");
  Client->GetEnvironmentValue("DoranthWorkArea", Result);
  EXPECT_EQ(Result, "4106:DoranthWorkArea");
  // Every reply was claimed by its own request, so none is left waiting.
  EXPECT_EQ(Client->ReplyCount(), 0u);
}

// With Wait the program's end is awaited; the host names it by its process id (here a child of
// the test, so its exit code can be known).
TEST_F(ClientTest, ExecuteAndWait) {
  TTestHost Host([](const TReceived& R) -> std::optional<Bytes> {
    TLernovaMessageStream In;
    In.WriteBuffer(R.Payload.data(), static_cast<int64_t>(R.Payload.size()));
    In.SetPosition(0);
    TLernovaMessageStream Out;
    // The program string is the child's process id, and the host returns it as the reply.
    Out.WriteInteger(std::stoi(In.ReadString()));
    return Payload(Out);
  });
  ZeriDemonClient* Client = NewClient(true);
  const pid_t Child = fork();
  if (Child == 0) _exit(7);
  ASSERT_GT(Child, 0);
  // With Wait set, the client waits on that id and returns the child's exit code, 7.
  EXPECT_EQ(Client->ExecuteProgram(std::to_string(Child), "", true, 0), 7);
  // Reaped now: nothing left to wait for.
  try {
    Client->ExecuteProgram(std::to_string(Child), "", true, 0);
    ADD_FAILURE();
  } catch (const ELernova& E) {
    EXPECT_EQ(E.Message(), "Could not execute \"" + std::to_string(Child) + ".\"");
  }
}

// The reply arrives during the send; a stray reply with another stamp ahead of it is not taken.
TEST_F(ClientTest, ReplyMatchedByItsStamp) {
  // Set once Host exists, because the answer needs it. No request arrives before NewClient.
  TTestHost* HostPtr = nullptr;
  TTestHost Host([&](const TReceived& R) -> std::optional<Bytes> {
    TStamp Stray = R.Stamp;
    // Changing the lowest bit of the time makes a stamp that matches no request.
    Stray.Time ^= 1;
    // Sent ahead of the real answer, so the client must pass over it while waiting.
    HostPtr->SendReply(R.Sender, Stray, StringElement("stray"));
    return StringElement("answer");
  });
  HostPtr = &Host;
  ZeriDemonClient* Client = NewClient(true);
  std::string Result;
  Client->QueryServer("q", Result);
  EXPECT_EQ(Result, "answer");
  EXPECT_EQ(Client->ReplyCount(), 1u);  // the stray waits for a request with its stamp
}

// A host that takes the message but never acknowledges it: the send gives up at its limit and the
// reply stays empty.
TEST_F(ClientTest, HostThatNeverAnswers) {
  // The host is not served: its window exists, but no thread answers it.
  TTestHost Silent({}, "", false);
  ZeriDemonClient* Client = NewClient(true);
  // Keeps each unanswered send short.
  Client->SetSendTimeoutMs(150);
  // Guards that the client really found the silent host rather than none.
  ASSERT_EQ(Client->ServerEntity().WindowHandle(), Silent.Handle());
  std::string Result = "old";
  // Plain requests throw a read error on timeout, while a lookup such as FindClientByTitle just
  // returns none.
  EXPECT_THROW(Client->QueryServer("q", Result), EReadError);
  EXPECT_THROW(Client->GetFileFromServer("f"), EReadError);
  EXPECT_FALSE(Client->FindClientByTitle("t"));
}

TEST_F(ClientTest, ReceivedMessages) {
  ZeriDemonClient* Client = NewClient();
  Load();
  int ParamsChanges = 0;
  std::vector<std::pair<int32_t, Bytes>> Other;
  Client->OnParamsChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, Client);
    ++ParamsChanges;
  };
  Client->OnGotAMessage = [&](TObject*, TLernovaMessageStream& Msg) { Other.emplace_back(Msg.Command(), Payload(Msg)); };
  TMessageWindow Peer("peer", "peer");
  // Peer.Send blocks until the client is served, so it runs on another thread while this one turns
  // the event loop. The loop stops when a callback count rises, or after 1000 turns.
  auto Deliver = [&](int32_t Command, const Bytes& Content) {
    auto Msg = StreamOf(Content);
    Msg->SetStampNow();
    // The peer's frame waits in the client's queue; the event loop's socket notifier serves it.
    std::thread Sender([&] { Peer.Send(Client->OwnEntity().WindowHandle(), static_cast<uint32_t>(Command), Msg->BuildBlock()); });
    const size_t Before = ParamsChanges + Other.size();
    for (int I = 0; I < 1000 && ParamsChanges + Other.size() == Before; ++I) PumpEvents();
    Sender.join();
  };
  const std::string Lines = "a.txt\r\n/x\r\n";
  // CR LF separates the lines. They replace the whole params list, so Params drops the program
  // path.
  Deliver(CmdParams, Bytes(Lines.begin(), Lines.end()));
  EXPECT_EQ(ParamsChanges, 1);
  EXPECT_EQ(Client->Params(), (std::vector<std::string>{"a.txt", "/x"}));
  // ParamCount is still the list size minus one: here 2 - 1 = 1. ParamStr(0) comes from the path
  // hook, not from Params.
  EXPECT_EQ(Client->ParamCount(), 1);
  EXPECT_EQ(Client->ParamStr(0), Path);
  EXPECT_EQ(Client->ParamStr(1), "/x");

  // 5000 is a command the client does not handle itself, so it reaches OnGotAMessage with its
  // payload intact.
  Deliver(5000, Bytes{9, 8});
  ASSERT_EQ(Other.size(), 1u);
  EXPECT_EQ(Other[0], (std::pair<int32_t, Bytes>{5000, Bytes{9, 8}}));
}

TEST_F(ClientTest, QuitMessage) {
  struct TCase {
    bool ServerDown;
    std::optional<bool> Allow;  // the handler's answer; none: no handler
    bool Gone;
  };
  // Cases: server down with no handler, server up with no handler, a handler that allows, and a
  // handler that refuses. Only the refusal keeps the client.
  const TCase Cases[] = {
      {true, std::nullopt, true}, {false, std::nullopt, true}, {false, true, true}, {false, false, false}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.ServerDown);
    TTestHost Host;
    Form = std::make_unique<QObject>();
    // Guarded with QPointer, because quitting deletes the client and nulls this pointer.
    QPointer<ZeriDemonClient> Client = NewClient();
    Load();
    const uint32_t Own = Client->OwnEntity().WindowHandle();
    bool Reported = false;
    if (C.Allow)
      Client->OnQuitMsgReceived = [&](TObject*, bool ServerDown, bool& AllowQuit) {
        EXPECT_EQ(ServerDown, C.ServerDown);
        // The handler is offered true as the default answer.
        EXPECT_TRUE(AllowQuit);
        AllowQuit = *C.Allow;
        Reported = true;
      };
    Terminations = 0;
    TMessageWindow Peer("peer", "peer");
    // A first byte of 1 tells the client the server is down.
    auto Msg = StreamOf(Bytes{static_cast<uint8_t>(C.ServerDown ? 1 : 0)});
    std::thread Sender([&] { Peer.Send(Own, CmdQuit, Msg->BuildBlock()); });
    for (int I = 0; I < 1000 && Client && !Client->QuitPending() && !Reported; ++I) PumpEvents();
    Sender.join();
    // Runs pending deferred deletions, so a client that quit is really gone before it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Client.isNull(), C.Gone);
    if (Client) {
      EXPECT_EQ(Client->ServerDownFlag(), C.ServerDown);
    }
    const std::vector<int32_t> Commands = Host.Commands();
    const bool Unregistered = !Commands.empty() && Commands.back() == CmdUnregister;
    // Unregistering happens only when the client goes while the server is up. A server that is
    // down is not told.
    EXPECT_EQ(Unregistered, C.Gone && !C.ServerDown);
    EXPECT_EQ(Terminations, C.Gone ? 1 : 0);
    // A client that went must also have closed its window.
    EXPECT_FALSE(IsAlive(Own) && C.Gone);
    Form.reset();
  }
}

TEST_F(ClientTest, DestructionUnregistersAndFreesWindowAndMutex) {
  TTestHost Host;
  ZeriDemonClient* Client = NewClient();
  Load();
  const uint32_t Own = Client->OwnEntity().WindowHandle();
  const std::string MutexName = Client->OwnEntity().GetMutexName();
  // The mutex name is "LN_" plus the program file's name, here "zorbat".
  EXPECT_EQ(MutexName, "LN_zorbat");
  EXPECT_FALSE(TNamedMutex::TryAcquire(MutexName));
  Form.reset();
  // Destruction sends nothing but the unregister, from the client's own window.
  EXPECT_EQ(Host.Commands(), std::vector<int32_t>{CmdUnregister});
  EXPECT_EQ(Host.Received()[0].Sender, Own);
  EXPECT_FALSE(IsAlive(Own));
  EXPECT_TRUE(TNamedMutex::TryAcquire(MutexName));
  // The terminate hook counts the application's end once.
  EXPECT_EQ(Terminations, 1);
}

TEST_F(ClientTest, SingleInstance) {
  ZeriDemonClient* First = NewClient();
  Load();
  EXPECT_NE(First->OwnEntity().MutexHandle(), 0u);
  EXPECT_TRUE(ExitCodes.empty());

  // A second start of the same program file, without a host, hands its parameters straight to the
  // first one's window and ends with 0. Both are in this process, so the first takes them only once
  // the event loop runs again, after the second's send gave up waiting for it.
  int FirstParamsChanges = 0;
  First->OnParamsChange = [&](TObject*) { ++FirstParamsChanges; };
  // Same Path as the first client, so the mutex is already held and this start becomes the second
  // instance.
  Arguments = {"second.txt"};
  auto SecondForm = std::make_unique<QObject>();
  auto* Second = new ZeriDemonClient(SecondForm.get());
  Second->SetUseDoranthServer(false);
  // Both clients share this thread, so the first cannot answer until the event loop turns. The
  // short timeout lets the second's send give up quickly.
  Second->SetSendTimeoutMs(100);
  BeginFormLoading(SecondForm.get());
  EndFormLoading(SecondForm.get());
  // The exit hook records 0 instead of ending the test.
  EXPECT_EQ(ExitCodes, std::vector<int>{0});
  EXPECT_EQ(Second->OwnEntity().MutexHandle(), 0u);
  SecondForm.reset();
  for (int I = 0; I < 1000 && FirstParamsChanges == 0; ++I) PumpEvents();
  EXPECT_EQ(FirstParamsChanges, 1);
  // The second hands over its full params, program path included.
  EXPECT_EQ(First->Params(), (std::vector<std::string>{Path, "second.txt"}));

  // With MultiStart nobody takes the mutex.
  Path = Root() + "/prog/other";
  // A new path means a new mutex, "LN_other". Two MultiStart rounds show that neither takes it.
  for (int I = 0; I < 2; ++I) {
    auto MultiForm = std::make_unique<QObject>();
    auto* Multi = new ZeriDemonClient(MultiForm.get());
    Multi->SetUseDoranthServer(false);
    Multi->SetMultiStart(true);
    BeginFormLoading(MultiForm.get());
    EndFormLoading(MultiForm.get());
    EXPECT_EQ(Multi->OwnEntity().MutexHandle(), 0u);
    // The acquired mutex is a temporary released at the end of the statement, so the next round
    // finds it free again.
    EXPECT_TRUE(TNamedMutex::TryAcquire("LN_other"));
  }
  // Still only the one exit from the second start: MultiStart never exits.
  EXPECT_EQ(ExitCodes.size(), 1u);
}

using NamedMutexTest = TempRuntimeTest;

TEST_F(NamedMutexTest, HeldUntilReleasedAndRefusesBadNames) {
  auto A = TNamedMutex::TryAcquire("LN_x");
  ASSERT_TRUE(A);
  EXPECT_NE(A->Handle(), 0u);
  // Held by A, so a second acquire fails, while another name is independent.
  EXPECT_FALSE(TNamedMutex::TryAcquire("LN_x"));
  EXPECT_TRUE(TNamedMutex::TryAcquire("LN_y"));
  A.reset();
  EXPECT_TRUE(TNamedMutex::TryAcquire("LN_x"));
  // Empty, ".", "..", names with a slash and names with an embedded NUL are all refused with an
  // exception.
  for (const std::string& Bad : {std::string(), std::string("."), std::string(".."), std::string("a/b"),
                                 std::string("a\0b", 3)})
    EXPECT_THROW(TNamedMutex::TryAcquire(Bad), ENamedMutexError);
}

}  // namespace
