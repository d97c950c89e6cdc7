#pragma once
// The background of a chart's data area: an image file, or a coloured area in the data units of
// layer 1. Every setter notifies the chart.

#include <QString>
#include <functional>

#include "platform/color.h"

enum TBkgFill : uint8_t { bfSimple, bfStretch, bfTile };
enum TBGAreaMode : uint8_t { bamNone, bamLeft, bamRight, bamTop, bamBottom, bamVStripe, bamHStripe, bamRect };

class TBakGndImg {
public:
  const QString& Name() const { return fName; }
  // Without IncludePath only the file-name part is kept.
  void SetName(const QString& Value);
  bool IncludePath() const { return fIncludePath; }
  // Switching it off strips the path from the current name.
  void SetIncludePath(bool Value);
  TBkgFill FillMode() const { return fFillMode; }
  void SetFillMode(TBkgFill Value);
  TBGAreaMode AreaMode() const { return fAreaMode; }
  void SetAreaMode(TBGAreaMode Value);
  TColor AreaColor() const { return fAreaColor; }
  void SetAreaColor(TColor Value);
  double AreaLeft() const { return fAreaLeft; }
  double AreaRight() const { return fAreaRight; }
  double AreaTop() const { return fAreaTop; }
  double AreaBottom() const { return fAreaBottom; }
  void SetAreaLeft(double Value);
  void SetAreaRight(double Value);
  void SetAreaTop(double Value);
  void SetAreaBottom(double Value);

  std::function<void()> OnChange;

private:
  void Changed() {
    if (OnChange) OnChange();
  }
  QString fName;
  bool fIncludePath = false;
  TBkgFill fFillMode = bfStretch;
  TBGAreaMode fAreaMode = bamNone;
  TColor fAreaColor = 0xDDDDDD;
  double fAreaLeft = -1, fAreaRight = 1, fAreaTop = 1, fAreaBottom = -1;
};
