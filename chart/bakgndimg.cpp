/*
 * Setters for a chart background's image name, fill mode and coloured area. Each one stores its
 * value and then calls Changed, which runs OnChange when one is set. The name keeps its directory
 * part only while IncludePath is on.
 */
#include "chart/bakgndimg.h"

#include <QFileInfo>

void TBakGndImg::SetName(const QString& Value) {
  // An empty name stays empty. Otherwise "dir/a.png" is kept as "a.png" unless IncludePath is set.
  fName = fIncludePath || Value.isEmpty() ? Value : QFileInfo(Value).fileName();
  Changed();
}

void TBakGndImg::SetIncludePath(bool Value) {
  fIncludePath = Value;
  if (!Value && !fName.isEmpty()) fName = QFileInfo(fName).fileName();
  Changed();
}

void TBakGndImg::SetFillMode(TBkgFill Value) {
  fFillMode = Value;
  Changed();
}
void TBakGndImg::SetAreaMode(TBGAreaMode Value) {
  fAreaMode = Value;
  Changed();
}
void TBakGndImg::SetAreaColor(TColor Value) {
  fAreaColor = Value;
  Changed();
}
void TBakGndImg::SetAreaLeft(double Value) {
  fAreaLeft = Value;
  Changed();
}
void TBakGndImg::SetAreaRight(double Value) {
  fAreaRight = Value;
  Changed();
}
void TBakGndImg::SetAreaTop(double Value) {
  fAreaTop = Value;
  Changed();
}
void TBakGndImg::SetAreaBottom(double Value) {
  fAreaBottom = Value;
  Changed();
}
