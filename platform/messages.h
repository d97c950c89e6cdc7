#pragma once
// Information boxes with an OK button. Tests (and programs without a screen) replace the hook.

#include <QString>
#include <functional>

extern std::function<void(const QString& Text)> ShowMessageHook;

// Shows Text in an information box and waits for OK (or hands it to the hook when one is set).
void ShowMessage(const QString& Text);
