/*
 * Routes each message text to the hook, else a Qt message box, else stderr; ShowMessage is the
 * information-box case.
 */
#include "platform/messages.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

std::function<void(const QString& Text)> ShowMessageHook;

void ShowTextBox(const std::function<void(const QString& Text)>& Hook, bool Error, const QString& Text) {
  if (Hook) {
    Hook(Text);
    return;
  }
  // qobject_cast gives null for a console-only application or none at all, where no box can be
  // shown.
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
    if (Error)
      QMessageBox::critical(nullptr, QApplication::applicationName(), Text);
    else
      QMessageBox::information(nullptr, QApplication::applicationName(), Text);
    return;
  }
  std::fprintf(stderr, "%s\n", Text.toLocal8Bit().constData());
}

void ShowMessage(const QString& Text) { ShowTextBox(ShowMessageHook, false, Text); }
