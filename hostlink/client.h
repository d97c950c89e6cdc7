#pragma once
// The client side of the host link, the component a program's main form owns: it asks the host for
// files, environment values and other participants, registers the program at load time, loads and
// applies the translation, and keeps the program to one running instance.

#include <QObject>
#include <cstdint>
#include <memory>
#include <string>

#include "hostlink/demon.h"

class ZeriDemonClient : public ZeriCustomDemon {
  Q_OBJECT

public:
  // At run time: finds the host, reads the parameters and opens the own message window. Raises
  // ELernova when the window cannot be made.
  explicit ZeriDemonClient(QObject* Owner);
  // Unregisters (unless the host went down), then ends as the base does.
  ~ZeriDemonClient() override;

  // Connects (with UseDoranthServer), loads the translation and translates the owner form (with
  // AutoTranslate), then the single-instance check.
  void Loaded() override;

  std::string GetWindowClassName() override { return "ThisIsTheLernovaClientComponentWindowClass"; }
  // The program's title, so that a second start finds the running instance's window by its names
  // when there is no host to ask (line breaks become blanks: a window name cannot hold one).
  std::string GetWindowName() override;

  std::unique_ptr<TEntity> FindClientByTitle(const std::string& Title) override;
  std::unique_ptr<TEntity> FindClientByWindow(uint32_t Handle) override;
  // The host's process id for the started program, or with Wait that program's exit code (0 when
  // it is no child of ours and its code cannot be known). Raises ELernova when the host reports a
  // failure or the process cannot be waited for.
  int32_t ExecuteProgram(const std::string& FileName, const std::string& Parameters, bool Wait,
                         int32_t Option) override;
  // The file's bytes in a new stream at position 0, or none when the host does not have it.
  std::unique_ptr<TMemoryStream> GetFileFromServer(const std::string& FileName) override;
  void GetServerFileName(const std::string& Name, std::string& Result) override;
  void QueryServer(const std::string& S, std::string& Result) override;
  // Without UseDoranthServer, "DoranthWorkArea" and "DoranthHomeDir" (exact spelling) give the
  // program's directory with its final separator; every other name the empty text.
  void GetEnvironmentValue(const std::string& Name, std::string& Value) override;

  // The translation file loaded without a host when none lies beside the program: the installed
  // translation of the user's language. Empty: none. One that is missing is said on standard error.
  const std::string& ShippedItlFile() const { return fShippedItlFile; }
  void SetShippedItlFile(const std::string& Value) { fShippedItlFile = Value; }

protected:
  void ConnectToServer();
  void LoadTranslation();

private:
  // Sends Msg to the host and returns its reply, positioned at 0 (empty when none came).
  std::unique_ptr<TLernovaMessageStream> Ask(TLernovaMessageStream& Msg);
  std::unique_ptr<TEntity> FindClient(uint8_t Selector, const std::function<void(TLernovaMessageStream&)>& Key);
  void AskForString(int32_t Command, const std::string& S, std::string& Result);

  std::string fShippedItlFile;
};
