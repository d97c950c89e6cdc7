#pragma once
// Loading a form's stored design: every component of the form goes into the loading state, the form
// applies its stored property values in code, then each component gets Loaded() in creation order
// (a depth-first walk of the Qt object tree, children in the order they were created).

class QObject;

void BeginFormLoading(QObject* Form);
void EndFormLoading(QObject* Form);
