#pragma once
// What the chart's mouse and keyboard handling reports and remembers: the event types of the chart's
// mouse and key events, and the state of a drag between two mouse messages.

#include <QChar>
#include <QPoint>
#include <array>
#include <functional>

#include "platform/component.h"
#include "platform/shiftstate.h"

class TCrossHair;
class TTextLabel;

using TMouseMoveInChartEvent =
    std::function<void(TObject* Sender, bool InChart, TShiftState Shift, double rMousePosX, double rMousePosY)>;
using TRubberBandEvent = std::function<void(TObject* Sender, int Layer, double LoX, double LoY, double HiX, double HiY)>;
using TZoomPanEvent = TNotifyEvent;
using TCrossHairMoveEvent = std::function<void(TObject* Sender, TCrossHair* WhichCrossHair)>;
using TTextLabelMoveEvent = std::function<void(TObject* Sender, TTextLabel* WhichTextLabel)>;
// The framework's events, passed on as they come: positions in control pixels, keys as Qt's key
// codes (a handler may set Key to 0).
using TChartMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TChartMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TChartKeyEvent = std::function<void(TObject* Sender, int& Key, TShiftState Shift)>;
using TChartKeyPressEvent = std::function<void(TObject* Sender, QChar& Key)>;

struct TChartMouseState {
  static constexpr int NumLayers = 16;

  // A double click was handled: the mouse-down that belongs to it is ignored.
  bool DoubleClicked = false;
  // A left press on the control that a release inside it makes a click.
  bool ClickPending = false;

  // Pan, zoom drag and cross-hair and label drags: started by the first move with the left button
  // down, ended by the first move without it.
  bool DragStarted = false;
  QPoint DragStart;
  struct TRanges {
    double LoX = 0, HiX = 0, LoY = 0, HiY = 0;
  };
  std::array<TRanges, NumLayers> SavedRanges{};
  int DraggedCrossHair = 1;  // 1..4
  int DraggedTextLabel = 1;  // 1..30

  // The rubber band, in control pixels. While it is active it is drawn on the chart's picture.
  bool BandActive = false;
  QPoint BandStart, BandEnd;

  // The last position inside the data area, in data units of the current layer.
  double PosX = 0, PosY = 0;

  // Which layers mouse pan and zoom act on: layer 1 only.
  std::array<bool, NumLayers> LayerEnabled{true};

  // The cursor the chart last set (see chartmouse.cpp); -1 none yet.
  int CursorShown = -1;
};
