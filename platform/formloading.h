#pragma once
// Loading a form's stored design: every component of the form goes into the loading state, the form
// applies its stored property values in code, then each component gets Loaded() in creation order
// (a depth-first walk of the Qt object tree, children in the order they were created).

#include <exception>
#include <functional>

class QObject;

void BeginFormLoading(QObject* Form);
void EndFormLoading(QObject* Form);
// The same, but a component whose Loaded() raises is handed to Report and leaves the loading state,
// and the components after it still load: a program's window comes up even when one of its
// components could not start.
void EndFormLoading(QObject* Form, const std::function<void(const std::exception&)>& Report);
