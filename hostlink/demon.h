#pragma once
// The side-independent part of the host-link component: the own message window and its place in
// the Qt event loop, the host's record, the reply list that pairs requests with their answers, the
// program's parameters, the translator, the single-instance mutex, and the handling of the messages
// every participant understands (quit, reply, parameters). What depends on the side of the
// conversation (the window's names and the requests to the host) is virtual; this base answers
// them as a participant that knows no host, and ZeriDemonClient asks the host.

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hostlink/commands.h"
#include "hostlink/entity.h"
#include "platform/component.h"
#include "platform/exceptions.h"
#include "platform/streams.h"

class QSocketNotifier;
class QTimer;
class TLernovaMessageStream;
class TMessageWindow;
class TNamedMutex;
class TQuillfern2000;

class ELernova : public Exception { using Exception::Exception; };

using TGotAMessageEvent = std::function<void(TObject* Sender, TLernovaMessageStream& Msg)>;
using TOnQuitMsgReceived = std::function<void(TObject* Sender, bool ServerDown, bool& AllowQuit)>;

// Where the host publishes the suffix of its window names, under the local-machine root.
inline constexpr const char* cServerHandleKey = "\\Software\\Orlix\\doranth\\demon";
inline constexpr const char* cServerHandleValue = "ViewerHandle";
// The registry value a host writes when it has no window.
inline constexpr const char* cNoServerHandle = "00000000";
// The parameter that names the suffix on the command line; never part of Params.
inline constexpr const char* cServerHandleParam = "/serverhandle=";
// Replies nobody claimed are kept for a later request with the same stamp, but not without end: a
// peer that keeps sending stray replies must not grow the list forever.
inline constexpr size_t cMaxUnclaimedReplies = 256;
// Nor without bound in bytes: a reply may be as large as a message, and stray ones must not pile up.
// The newest reply is always kept, so one of any size still reaches its request.
inline constexpr size_t cMaxUnclaimedReplyBytes = 128u * 1024u * 1024u;

class ZeriCustomDemon : public QObject, public TComponentBase, public TLernovaMessenger {
  Q_OBJECT
  Q_PROPERTY(bool AutoTranslate READ AutoTranslate WRITE SetAutoTranslate)
  Q_PROPERTY(bool AutoCreateItlFile READ AutoCreateItlFile WRITE SetAutoCreateItlFile)
  Q_PROPERTY(bool MultiStart READ MultiStart WRITE SetMultiStart)
  Q_PROPERTY(bool UseDoranthServer READ UseDoranthServer WRITE SetUseDoranthServer)

public:
  // Fields only: no window, no host contact (the client's constructor does those, with its own
  // window names).
  explicit ZeriCustomDemon(QObject* Owner);
  ~ZeriCustomDemon() override;

  // Dispatches a received message by command. Msg is handed over: a reply moves into the reply
  // list, anything else is freed by the caller afterwards.
  virtual void HandleMessage(std::unique_ptr<TLernovaMessageStream>& Msg);
  virtual std::string GetWindowClassName() { return {}; }
  virtual std::string GetWindowName() { return {}; }
  // The requests to the host; without a host: none, failure or empty text.
  virtual std::unique_ptr<TEntity> FindClientByTitle(const std::string& Title);
  std::unique_ptr<TEntity> FindClientByWindow(uint32_t Handle) override;
  virtual int32_t ExecuteProgram(const std::string& FileName, const std::string& Parameters, bool Wait,
                                 int32_t Option);
  virtual std::unique_ptr<TMemoryStream> GetFileFromServer(const std::string& FileName);
  virtual void GetServerFileName(const std::string& Name, std::string& Result);
  virtual void QueryServer(const std::string& S, std::string& Result);
  virtual void GetEnvironmentValue(const std::string& Name, std::string& Value);

  // Stamps Msg and sends it to Receiver's window; the receiver's reply arrives while the send waits.
  // When Reply is given the reply with Msg's stamp is copied into it; it stays empty when none came
  // (no own window, no receiver, or no answer within the send limit).
  void SendStream(TEntity& Receiver, TLernovaMessageStream& Msg, TLernovaMessageStream* Reply) override;

  // The single-instance check (unless MultiStart), then the loading state ends.
  void Loaded() override;

  // 0: the program path, whatever Params hold now; 1..ParamCount: that entry of Params.
  std::string ParamStr(int Index) const;
  int ParamCount() const { return static_cast<int>(fParams.size()) - 1; }
  const std::vector<std::string>& Params() const { return fParams; }

  TEntity& ServerEntity() { return fServerEntity; }
  TEntity& OwnEntity() { return fOwnEntity; }
  bool ServerDownFlag() const { return fServerDownFlag; }
  TQuillfern2000& Translator() { return *fTranslator; }
  size_t ReplyCount() const { return fReplies.size(); }
  // True once a quit was accepted: the component goes when control is back in the event loop.
  bool QuitPending() const { return fQuitPending; }
  // True when the runtime directory was refused: no own window, no single-instance check.
  bool HostLinkDisabled() const { return fHostLinkDisabled; }

  bool AutoTranslate() const { return fAutoTranslate; }
  void SetAutoTranslate(bool Value) { fAutoTranslate = Value; }
  bool AutoCreateItlFile() const;
  void SetAutoCreateItlFile(bool Value);
  bool MultiStart() const { return fMultiStart; }
  void SetMultiStart(bool Value) { fMultiStart = Value; }
  bool UseDoranthServer() const { return fUseDoranthServer; }
  void SetUseDoranthServer(bool Value) { fUseDoranthServer = Value; }

  // How long a send waits for its receiver's acknowledgement (the transport's limit by default).
  void SetSendTimeoutMs(int Value);
  // Handles the messages already waiting at the own window, as the event loop does when the window
  // becomes readable. For programs that serve the window without an event loop.
  void ProcessMessages();
  // The own message window; none when the host link is disabled.
  TMessageWindow* OwnWindow() const { return fOwnWindow.get(); }

  TGotAMessageEvent OnGotAMessage;
  TOnQuitMsgReceived OnQuitMsgReceived;
  TNotifyEvent OnParamsChange;

  // The suffix of the host's window names: the registry value, else the last "/serverhandle="
  // parameter (letter case ignored, the rest lower-cased), else empty.
  static std::string GetServerHandleSuffix();

protected:
  // Run-time construction: finds the host, reads the parameters, creates the own window (with the
  // names the derived class gives) and hooks it into the event loop.
  void Initialize();
  void FindServerWindow();
  void ReadParams();
  void CheckSingleInstance();
  // The message window of another running instance, found by the names of the own one; none when
  // there is no such window.
  std::unique_ptr<TEntity> FindRunningInstance();
  void RegisterAtServer();
  void UnregisterAtServer();
  // The destruction steps up to the end of the translator: unregister (unless the host went down),
  // free the replies, the window and the mutex, write the translator's template, and ask the
  // application to end. Runs once; the derived destructor calls it while its requests still work.
  void ShutDown();

private:
  void CreateOwnWindow();
  // Without a usable meeting place the program works on alone: said once on standard error.
  void DisableHostLink(const std::string& Reason);
  void ReceiveBlock(uint32_t Command, uint32_t Sender, const std::vector<uint8_t>& Block);
  void WindowReadable();
  // Arms the timer for what the window has due without anything arriving: frames that waited for
  // a dispatch to end, and half-read connections that run out of time.
  void ScheduleServe();

  TEntity fServerEntity;
  std::vector<std::unique_ptr<TLernovaMessageStream>> fReplies;
  size_t fReplyBytes = 0;  // the payloads in fReplies together
  std::vector<std::string> fParams;
  TEntity fOwnEntity;
  bool fServerDownFlag = false;
  std::unique_ptr<TQuillfern2000> fTranslator;
  bool fAutoTranslate = true;
  bool fMultiStart = false;
  bool fUseDoranthServer = true;

  std::unique_ptr<TMessageWindow> fOwnWindow;
  QSocketNotifier* fNotifier = nullptr;  // a Qt child of this component
  QTimer* fServeTimer = nullptr;         // a Qt child of this component
  std::unique_ptr<TNamedMutex> fMutex;
  int fSendTimeoutMs = 0;  // 0: the transport's default
  bool fQuitPending = false;
  bool fShutDown = false;
  bool fRunTime = false;  // Initialize completed: the component stands for the running program
  bool fHostLinkDisabled = false;
};
