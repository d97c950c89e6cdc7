#include "platform/messages.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

std::function<void(const QString& Text)> ShowMessageHook;

void ShowMessage(const QString& Text) {
  if (ShowMessageHook) {
    ShowMessageHook(Text);
    return;
  }
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
    QMessageBox::information(nullptr, QApplication::applicationName(), Text);
    return;
  }
  std::fprintf(stderr, "%s\n", Text.toLocal8Bit().constData());
}
