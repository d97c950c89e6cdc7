#include "platform/application.h"

#include "platform/messages.h"

std::function<void(const QString& Text)> ShowExceptionHook;

void HandleException(const std::exception& E) {
  ShowTextBox(ShowExceptionHook, true, QString::fromUtf8(E.what()));
}

void PreferPlainEventDispatcher() {
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
}

bool TApplication::notify(QObject* Receiver, QEvent* Event) {
  try {
    return QApplication::notify(Receiver, Event);
  } catch (const std::exception& E) {
    HandleException(E);
    return false;
  }
}
