#pragma once
// The application's default exception handling: a component raises an Exception, nobody on the way
// catches it, and the user sees its message in an error box while the program goes on. Qt does not
// let exceptions travel through its event delivery, so every event handler of the forms runs its body
// through GuardEvent, and the application object catches what still arrives at the top as a last
// resort.

#include <QApplication>
#include <exception>
#include <functional>

// Shows Text as an error with an OK button; tests (and programs without a screen) replace it.
extern std::function<void(const QString& Text)> ShowExceptionHook;

// Reports E as the default handler does: its message in an error box titled with the application's
// name (standard error when there is no GUI application), and nothing else.
void HandleException(const std::exception& E);

// Reports E as HandleException does, but afterwards, from the event loop: for errors raised where a
// box must not open, such as inside the handling of a message from another process, whose sender
// waits until the handling returns. One box at a time: what is reported while such a box is open,
// or about to open, goes to standard error as one line each, so that a flood of failing messages
// cannot pile up boxes. Without an application it goes to standard error at once.
void HandleExceptionLater(const std::exception& E);

// Runs Body; an exception it raises is reported by HandleException instead of leaving the handler.
template <typename F>
void GuardEvent(F&& Body) {
  try {
    Body();
  } catch (const std::exception& E) {
    HandleException(E);
  }
}

// Call before the application object exists. A run handles the application's pending events once
// per sample; Qt's own event dispatcher does that in about half the time of the GLib one, and the
// program needs nothing of GLib's main loop. A choice made in the environment is kept.
void PreferPlainEventDispatcher();

class TApplication : public QApplication {
public:
  TApplication(int& Argc, char** Argv) : QApplication(Argc, Argv) {}
  bool notify(QObject* Receiver, QEvent* Event) override;
};
