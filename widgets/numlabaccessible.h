#pragma once
// What a screen reader learns of a TNumLab: the caption left of the field as the name (unless the
// label has an accessible name of its own) and the number as the field shows it as the value, so that
// it says "Number of Observations, 10".

class QAccessibleInterface;
class QObject;
class QString;

// Qt's accessibility asks this for the interface of an object by class name; the first label installs it.
QAccessibleInterface* NumLabAccessibleFactory(const QString& ClassName, QObject* Object);
