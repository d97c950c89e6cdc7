#pragma once
// TCrossHair: one of the chart's four cross-hairs, a settings object that the chart owns and draws
// on its finished picture; and where its lines fall, computed without a canvas.

#include <QObject>
#include <array>

#include "platform/canvas.h"
#include "platform/component.h"
#include "scale/scaleprops.h"

enum TCrossHMode : uint8_t { chOff, chHoriz, chVert, chBoth };

class TCrossHair : public QObject, public TObject {
  Q_OBJECT
  Q_PROPERTY(double PosX READ PosX WRITE SetPosX)
  Q_PROPERTY(double PosY READ PosY WRITE SetPosY)
  Q_PROPERTY(TColor Color READ Color WRITE SetColor)
  Q_PROPERTY(int Layer READ Layer WRITE SetLayer)
  Q_PROPERTY(TCrossHMode Mode READ Mode WRITE SetMode)
  Q_PROPERTY(TPenStyle LineType READ LineType WRITE SetLineType)
  Q_PROPERTY(int LineWid READ LineWid WRITE SetLineWid)

public:
  static constexpr int MinLayer = 1, MaxLayer = 16;

  explicit TCrossHair(int Layer = MinLayer);

  // Every setter stores its value and fires OnChange, changed or not.
  double PosX() const { return fPosX; }
  void SetPosX(double Value);
  double PosY() const { return fPosY; }
  void SetPosY(double Value);
  TColor Color() const { return fColor; }
  void SetColor(TColor Value);
  int Layer() const { return fLayer; }
  // Brought into 1..16.
  void SetLayer(int Value);
  TCrossHMode Mode() const { return fMode; }
  void SetMode(TCrossHMode Value);
  TPenStyle LineType() const { return fLineType; }
  void SetLineType(TPenStyle Value);
  int LineWid() const { return fLineWid; }
  void SetLineWid(int Value);

  TNotifyEvent OnChange;

private:
  void Changed() {
    if (OnChange) OnChange(this);
  }
  double fPosX = 0, fPosY = 0;
  TColor fColor = clBlack;
  int fLayer = MinLayer;
  TCrossHMode fMode = chOff;
  TPenStyle fLineType = psSolid;
  int fLineWid = 1;
};

// A line from (X1, Y1) to (X2, Y2), end pixel left out, in control pixels.
struct TCrossHairLine {
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  bool operator==(const TCrossHairLine&) const = default;
};

struct TCrossHairLines {
  std::array<TCrossHairLine, 2> Lines{};
  int Count = 0;
};

// The lines of a cross-hair of Mode and LineWid at pixel (PX, PY) of a chart of Frame's size and
// margins: each line spans the data area inside its edges, and one that would lie on or outside an
// edge (within half its width) is left out.
TCrossHairLines CrossHairLinesAt(TCrossHMode Mode, int LineWid, int PX, int PY, const TChartFrame& Frame);
