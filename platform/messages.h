#pragma once
// Information boxes with an OK button. Tests (and programs without a screen) replace the hook.

#include <QString>
#include <functional>

extern std::function<void(const QString& Text)> ShowMessageHook;

// Shows Text in an information box and waits for OK (or hands it to the hook when one is set).
void ShowMessage(const QString& Text);

// The one way the program shows a text with OK: to Hook when it is set, else in a box titled with
// the application's name (an error box when Error), else, without a GUI application, on stderr.
void ShowTextBox(const std::function<void(const QString& Text)>& Hook, bool Error, const QString& Text);
