// A program whose form owns a host-link client, for the tests that need real processes. Its
// settings come from the environment, so that its command line stays the program's parameters:
//   ZORBAT_HELPER_SERVER=1   UseDoranthServer
//   ZORBAT_HELPER_MULTI=1    MultiStart
//   ZORBAT_HELPER_TICK=1     print "TICK <steady clock in ms>" every 20 ms, from the event loop
// It prints "READY <own window handle>" and "ZORBAT <translation of Zorbat>" when the form has loaded,
// "PARAMS <line>|<line>..." when new parameters arrive, "ERROR <message>" (exit code 3) when loading
// fails, "MESSAGE <text>" for a message box and "ERRORBOX <text>" for an error box.
#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "hostlink/client.h"
#include "translate/translator.h"
#include "platform/application.h"
#include "platform/formloading.h"
#include "platform/messages.h"

namespace {
bool Flag(const char* Name) {
  const char* Value = std::getenv(Name);
  return Value && std::string(Value) == "1";
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication App(argc, argv);
  ShowMessageHook = [](const QString& Text) {
    std::printf("MESSAGE %s\n", Text.toStdString().c_str());
    std::fflush(stdout);
  };
  ShowExceptionHook = [](const QString& Text) {
    std::printf("ERRORBOX %s\n", Text.toStdString().c_str());
    std::fflush(stdout);
  };
  QTimer Tick;
  QObject::connect(&Tick, &QTimer::timeout, [] {
    const auto Now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("TICK %lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(Now).count()));
    std::fflush(stdout);
  });
  if (Flag("ZORBAT_HELPER_TICK")) Tick.start(20);
  QObject Form;
  try {
    auto* Client = new ZeriDemonClient(&Form);
    BeginFormLoading(&Form);
    Client->SetAutoTranslate(true);
    Client->SetAutoCreateItlFile(false);
    Client->SetMultiStart(Flag("ZORBAT_HELPER_MULTI"));
    Client->SetUseDoranthServer(Flag("ZORBAT_HELPER_SERVER"));
    Client->OnParamsChange = [Client](TObject*) {
      std::string Line = "PARAMS ";
      for (size_t I = 0; I < Client->Params().size(); ++I) Line += (I ? "|" : "") + Client->Params()[I];
      std::printf("%s\n", Line.c_str());
      std::fflush(stdout);
    };
    EndFormLoading(&Form);
    std::printf("READY %u\n", Client->OwnEntity().WindowHandle());
    std::string Name;
    Client->Translator().TranslateKey("Zorbat", {}, Name);
    std::printf("ZORBAT %s\n", Name.c_str());
    std::fflush(stdout);
  } catch (const Exception& E) {
    std::printf("ERROR %s\n", E.what());
    return 3;
  }
  return App.exec();
}
