/*
 * Error reporting for the application. HandleException shows the message through ShowExceptionHook
 * at once; HandleExceptionLater queues it on the event loop with a zero-delay timer and keeps at
 * most one such box pending with gLaterBoxBusy. TApplication::notify catches what escapes event
 * delivery.
 */
#include "platform/application.h"

#include <QFileInfo>
#include <QTimer>
#include <cstdio>

#include "platform/messages.h"

std::function<void(const QString& Text)> ShowExceptionHook;

void HandleException(const std::exception& E) {
  ShowTextBox(ShowExceptionHook, true, QString::fromUtf8(E.what()));
}

namespace {

// A box from HandleExceptionLater is open or about to open.
bool gLaterBoxBusy = false;

void WriteErrorLine(const QString& Text) {
  QString Program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  if (Program.isEmpty()) Program = QStringLiteral("error");
  QString Line = Program + QStringLiteral(": ") + Text;
  // Line breaks become blanks so that each report stays one line on standard error.
  Line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
  std::fprintf(stderr, "%s\n", Line.toLocal8Bit().constData());
  std::fflush(stderr);
}

}  // namespace

void HandleExceptionLater(const std::exception& E) {
  const QString Text = QString::fromUtf8(E.what());
  QCoreApplication* App = QCoreApplication::instance();
  if (!App || gLaterBoxBusy) {
    WriteErrorLine(Text);
    return;
  }
  // Set before scheduling, so reports until the box closes go to standard error.
  gLaterBoxBusy = true;
  // The message is captured by value because E does not outlive this call.
  QTimer::singleShot(0, App, [Text] {
    struct TFree {
      // A destructor clears the flag even when ShowTextBox throws.
      ~TFree() { gLaterBoxBusy = false; }
    } Free;
    ShowTextBox(ShowExceptionHook, true, Text);
  });
}

void PreferPlainEventDispatcher() {
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
}

bool TApplication::notify(QObject* Receiver, QEvent* Event) {
  try {
    return QApplication::notify(Receiver, Event);
  } catch (const std::exception& E) {
    HandleException(E);
    // The event counts as not handled.
    return false;
  }
}
