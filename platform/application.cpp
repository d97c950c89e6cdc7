#include "platform/application.h"

#include <QMessageBox>
#include <cstdio>

std::function<void(const QString& Text)> ShowExceptionHook;

void HandleException(const std::exception& E) {
  const QString Text = QString::fromUtf8(E.what());
  if (ShowExceptionHook) {
    ShowExceptionHook(Text);
    return;
  }
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
    QMessageBox::critical(nullptr, QApplication::applicationName(), Text);
    return;
  }
  std::fprintf(stderr, "%s\n", Text.toLocal8Bit().constData());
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
