#pragma once
// The program's two windows on the offscreen platform, driven by input events through the window
// system as a user's clicks arrive. Each test is a program of its own name in a directory of its own,
// with its translation file and icon beside it, so that runs in parallel never meet at the
// single-instance lock.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QSettings>
#include <QTimer>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/aboutbox.h"
#include "app/frmzorbat.h"
#include "hostlink/programinfo.h"
#include "platform/application.h"
#include "platform/messages.h"

class ProgramWindows : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    ProgramFile = Dir.path().toStdString() + "/zorbatgui" + std::to_string(getpid());
    SavedProgramPath = ProgramPathHook;
    ProgramPathHook = [this] { return ProgramFile; };
    ShowMessageHook = [this](const QString& Text) { Messages.push_back(Text.toStdString()); };
    ShowExceptionHook = [this](const QString& Text) { Errors.push_back(Text.toStdString()); };
    // Each test remembers its user's choices in its own folder, never in the real user's.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Dir.path() + QStringLiteral("/config"));
  }

  void TearDown() override {
    CloseWindows();
    ProgramPathHook = SavedProgramPath;
    ShowMessageHook = nullptr;
    ShowExceptionHook = nullptr;
  }

  // A file beside the program, written as given.
  void WriteFile(const std::string& Name, const std::string& Bytes) const {
    std::ofstream(Dir.path().toStdString() + "/" + Name, std::ios::binary) << Bytes;
  }
  // The program's translation file.
  void WriteTranslation(const std::string& Text) const { WriteFile(ItlName(), Text); }
  std::string ItlName() const { return "zorbatgui" + std::to_string(getpid()) + ".itl"; }

  // The program's start-up: the main window, then the About box.
  void CreateWindows(const std::string& ShippedItlFile = {}) {
    Main = std::make_unique<TFrmZaviZave>(nullptr, ShippedItlFile);
    About = std::make_unique<TFrmAbout>();
  }

  // Ends the program's windows, for a test that starts it again.
  void CloseWindows() {
    Main.reset();
    About.reset();
    Errors.clear();
    AboutShown = false;
  }

  // Shows the main window as the program does; its start-up shows the About box modally. While the
  // box is up, WhileAboutShown runs, then the box is closed by a click on OK.
  void ShowMainWindow(const std::function<void()>& WhileAboutShown = {}) {
    bool Closed = false;
    QTimer Watch;
    OnAboutShown(Watch, [&] {
      AboutShown = true;
      if (WhileAboutShown) WhileAboutShown();
      Click(About->BButOK);
      Closed = true;
    });
    Main->show();
    ProcessUntil([&] { return Closed || !Errors.empty(); });
  }

  // Runs WhenShown once the About box has come up as the modal window. The box shows from inside a
  // handler that returns only when it is closed, so Watch looks for it while that handler waits.
  void OnAboutShown(QTimer& Watch, const std::function<void()>& WhenShown) {
    Watch.setInterval(5);
    QObject::connect(&Watch, &QTimer::timeout, [this, &Watch, WhenShown] {
      if (QApplication::activeModalWidget() != About.get() || !About->isVisible()) return;
      Watch.stop();
      WhenShown();
    });
    Watch.start();
  }

  // A click with the left (or another) button in the middle of W, through its window.
  static void Click(QWidget* W, Qt::MouseButton Button = Qt::LeftButton) { ClickAt(W, W->rect().center(), Button); }
  static void ClickAt(QWidget* W, QPoint Position, Qt::MouseButton Button = Qt::LeftButton) {
    QWidget* Top = W->window();
    QTest::mouseClick(Top->windowHandle(), Button, {}, W->mapTo(Top, Position));
  }
  // The same click, delivered when the application next handles its pending events.
  static void ClickLater(QWidget* W) {
    QTimer::singleShot(0, W, [W] { Click(W); });
  }

  static void ProcessUntil(const std::function<bool()>& Done, int Milliseconds = 10000) {
    QElapsedTimer Clock;
    Clock.start();
    while (!Done() && Clock.elapsed() < Milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }

  QTemporaryDir Dir;
  std::string ProgramFile;
  std::function<std::string()> SavedProgramPath;
  std::vector<std::string> Messages, Errors;
  std::unique_ptr<TFrmZaviZave> Main;
  std::unique_ptr<TFrmAbout> About;
  bool AboutShown = false;
};
