// The chart's mouse and keyboard: pan, zoom drag, rubber band and zoom windows, dragging cross-hairs
// and text labels, the position report, the cursor, and the keys a focused chart keeps for itself.
// Range changes go through the chart's range setting (joints respected) under one deferral, so each
// step paints once.
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "chart/cursors.h"
#include "chart/rchart.h"
#include "platform/application.h"

namespace {

// Larger than any squared pixel distance: with nothing to drag, the first object is taken.
constexpr double NoDistance = 1.7e308;
// Cursor codes beside the table's numbers 1..4.
constexpr int DefaultCursor = 0, CrossCursor = -2;

bool IsBandMode(TMouseActMode M) { return M == maRubberBand || M == maZoomWind || M == maZoomWindPos; }
bool IsPanMode(TMouseActMode M) { return M == maPan || M == maPanHoriz || M == maPanVert; }

QPoint PositionOf(const QMouseEvent* E) { return E->position().toPoint(); }

// Keeps V inside Low..High; a data area of no size has its low edge.
int Limit(int V, int Low, int High) { return std::max(Low, std::min(V, High)); }

QRect BandRect(QPoint A, QPoint B) { return QRect(A, B).normalized().adjusted(-1, -1, 1, 1); }

}  // namespace

class TChartMouse {
public:
  enum class TDragStep { None, Started, Continued };

  static bool InDataArea(const TCustomRChart& C, QPoint P) {
    return C.fMarginLeft <= P.x() && P.x() <= C.Width() - C.fMarginRight - C.fShadowWidth && C.fMarginTop <= P.y() &&
           P.y() <= C.Height() - C.fMarginBottom - C.fShadowWidth;
  }

  static void Down(TCustomRChart& C, Qt::MouseButton Button, TShiftState Shift, QPoint P) {
    TChartMouseState& M = C.fMouse;
    if (M.DoubleClicked) {
      M.DoubleClicked = false;
      return;
    }
    if (C.OnMouseDown) C.OnMouseDown(&C, MouseButtonOf(Button), Shift, P.x(), P.y());
    M.ClickPending = Button == Qt::LeftButton;
    if (IsBandMode(C.fMouseAction) && !M.BandActive && Button == Qt::LeftButton && InDataArea(C, P)) {
      M.BandActive = true;
      M.BandStart = M.BandEnd = P;
    }
  }

  static void Move(TCustomRChart& C, TShiftState Shift, QPoint P) {
    if (C.OnMouseMove) C.OnMouseMove(&C, Shift, P.x(), P.y());
    const bool Left = Shift & ssLeft;
    const TMouseActMode Mode = C.fMouseAction;
    if (IsPanMode(Mode)) Pan(C, P, Left, Mode);
    else if (Mode == maZoomDrag) ZoomDrag(C, P, Left);
    else if (IsBandMode(Mode) && C.fMouse.BandActive) MoveBand(C, P);
    else if (Mode == maDragCrossH) DragCrossHair(C, P, Left);
    else if (Mode == maDragLabel) DragTextLabel(C, P, Left);

    const bool Inside = InDataArea(C, P);
    double X = 0, Y = 0;
    C.PixelToData(C.fCurrentLayer, P.x(), P.y(), X, Y);
    if (Inside) {
      C.fMouse.PosX = X;
      C.fMouse.PosY = Y;
    }
    ShowCursor(C, Inside);
    if (C.OnMouseMoveInChart) C.OnMouseMoveInChart(&C, Inside, Shift, X, Y);
  }

  static void Up(TCustomRChart& C, Qt::MouseButton Button, TShiftState Shift, QPoint P) {
    TChartMouseState& M = C.fMouse;
    if (M.DoubleClicked) {
      M.DoubleClicked = false;
      return;
    }
    if (Button == Qt::LeftButton && M.ClickPending) {
      M.ClickPending = false;
      if (C.rect().contains(P) && C.OnClick) C.OnClick(&C);
    }
    if (C.OnMouseUp) C.OnMouseUp(&C, MouseButtonOf(Button), Shift, P.x(), P.y());
    // The left button's release ends a drag too: no move need come between it and the next press,
    // whose drag would otherwise go on from this one's start and jump.
    if (Button == Qt::LeftButton) M.DragStarted = false;
    if (!M.BandActive) return;

    // Any release ends the band, and it leaves the picture as it was: a zoom repaints anyway, and a
    // band that is merely given up must not stay behind.
    ToggleBand(C);
    M.BandActive = false;
    const QPoint Start = M.BandStart, End = M.BandEnd;
    const TMouseActMode Mode = C.fMouseAction;
    if (Button != Qt::LeftButton || Start.x() == End.x() || Start.y() == End.y() || !IsBandMode(Mode)) return;

    const bool Deferred = C.fDeferPainting;
    C.fDeferPainting = true;
    for (int n = 1; n <= TCustomRChart::NumLayers; ++n) {
      if (!M.LayerEnabled[static_cast<size_t>(n - 1)]) continue;
      double X0, Y0, X1, Y1;
      C.PixelToData(n, Start.x(), Start.y(), X0, Y0);
      C.PixelToData(n, End.x(), End.y(), X1, Y1);
      if (Mode == maZoomWindPos || Mode == maRubberBand) {
        // Ends in the axis's own direction; a zoom window keeps the direction of the drag instead.
        const TScaleProps& XP = C.ScaleX(n);
        const TScaleProps& YP = C.ScaleY(n);
        if ((XP.RangeLow() < XP.RangeHigh()) != (X0 <= X1)) std::swap(X0, X1);
        if ((YP.RangeLow() < YP.RangeHigh()) != (Y0 <= Y1)) std::swap(Y0, Y1);
      }
      if (C.fIsometric) {
        const Extended Centre = (Extended(Y0) + Y1) / 2;
        const Extended Half = (Extended(X1) - X0) * (C.DataAreaHeight() + 1) / (C.DataAreaWidth() + 1) * C.fAspectY /
                              C.fAspectX / 2;
        Y1 = static_cast<double>(Centre + Half);
        Y0 = static_cast<double>(Centre - Half);
      }
      if (Mode == maRubberBand) {
        if (C.OnRubberBand) C.OnRubberBand(&C, n, X0, Y0, X1, Y1);
      } else {
        C.ReapplyRange(n, X0, Y0, X1, Y1);
      }
    }
    if (C.OnZoomPan) C.OnZoomPan(&C);
    C.SetDeferPainting(Deferred);
  }

private:
  // A drag starts with the first move with the left button down (which saves where and the ranges
  // of every layer) and ends with the first move without it.
  static TDragStep DragStep(TCustomRChart& C, QPoint P, bool Left) {
    TChartMouseState& M = C.fMouse;
    if (!Left) {
      M.DragStarted = false;
      return TDragStep::None;
    }
    if (M.DragStarted) return TDragStep::Continued;
    M.DragStarted = true;
    M.DragStart = P;
    for (int n = 1; n <= TCustomRChart::NumLayers; ++n) {
      const TScaleProps& XP = C.ScaleX(n);
      const TScaleProps& YP = C.ScaleY(n);
      M.SavedRanges[static_cast<size_t>(n - 1)] = {XP.RangeLow(), XP.RangeHigh(), YP.RangeLow(), YP.RangeHigh()};
    }
    return TDragStep::Started;
  }

  // New ranges for every mouse-enabled layer from Ranges(layer, saved, current), applied under one
  // deferral; then OnZoomPan.
  template <typename F>
  static void ApplyToLayers(TCustomRChart& C, F&& Ranges) {
    const bool Deferred = C.fDeferPainting;
    C.fDeferPainting = true;
    for (int n = 1; n <= TCustomRChart::NumLayers; ++n) {
      if (!C.fMouse.LayerEnabled[static_cast<size_t>(n - 1)]) continue;
      const TScaleProps& XP = C.ScaleX(n);
      const TScaleProps& YP = C.ScaleY(n);
      TChartMouseState::TRanges R{XP.RangeLow(), XP.RangeHigh(), YP.RangeLow(), YP.RangeHigh()};
      Ranges(n, C.fMouse.SavedRanges[static_cast<size_t>(n - 1)], R);
      C.ReapplyRange(n, R.LoX, R.LoY, R.HiX, R.HiY);
    }
    C.SetDeferPainting(Deferred);
    if (C.OnZoomPan) C.OnZoomPan(&C);
  }

  static void Pan(TCustomRChart& C, QPoint P, bool Left, TMouseActMode Mode) {
    if (DragStep(C, P, Left) != TDragStep::Continued || !InDataArea(C, P)) return;
    const int W = C.DataAreaWidth(), H = C.DataAreaHeight();
    const QPoint Start = C.fMouse.DragStart;
    ApplyToLayers(C, [&](int n, const TChartMouseState::TRanges& S, TChartMouseState::TRanges& R) {
      // The picture follows the mouse: the range moves against it across, with it down.
      if (Mode != maPanVert && W > 0) {
        if (C.ScaleX(n).Logarithmic()) {
          const Extended F = std::exp(std::log(Extended(S.HiX) / S.LoX) * (Start.x() - P.x()) / W);
          R.LoX = static_cast<double>(S.LoX * F);
          R.HiX = static_cast<double>(S.HiX * F);
        } else {
          const Extended D = -(Extended(S.HiX) - S.LoX) * (P.x() - Start.x()) / W;
          R.LoX = static_cast<double>(S.LoX + D);
          R.HiX = static_cast<double>(S.HiX + D);
        }
      }
      if (Mode != maPanHoriz && H > 0) {
        if (C.ScaleY(n).Logarithmic()) {
          const Extended F = std::exp(std::log(Extended(S.HiY) / S.LoY) * (P.y() - Start.y()) / H);
          R.LoY = static_cast<double>(S.LoY * F);
          R.HiY = static_cast<double>(S.HiY * F);
        } else {
          const Extended D = (Extended(S.HiY) - S.LoY) * (P.y() - Start.y()) / H;
          R.LoY = static_cast<double>(S.LoY + D);
          R.HiY = static_cast<double>(S.HiY + D);
        }
      }
    });
  }

  static void ZoomDrag(TCustomRChart& C, QPoint P, bool Left) {
    if (DragStep(C, P, Left) != TDragStep::Continued || !InDataArea(C, P)) return;
    const QPoint Start = C.fMouse.DragStart;
    // Right or up zooms in, left or down zooms out.
    const Extended FX = 1 - Extended(P.x() - Start.x()) / C.Width();
    const Extended FY = C.fIsometric ? FX : Extended(P.y() - Start.y()) / C.Height() + 1;
    // Only margins wider than the control could take a factor to zero or below; that would be no
    // zoom but a mirror.
    if (!(FX > 0) || !(FY > 0)) return;
    ApplyToLayers(C, [&](int, const TChartMouseState::TRanges& S, TChartMouseState::TRanges& R) {
      const Extended CX = (Extended(S.LoX) + S.HiX) / 2, HalfX = (Extended(S.HiX) - S.LoX) / 2 * FX;
      const Extended CY = (Extended(S.LoY) + S.HiY) / 2, HalfY = (Extended(S.HiY) - S.LoY) / 2 * FY;
      R = {static_cast<double>(CX - HalfX), static_cast<double>(CX + HalfX), static_cast<double>(CY - HalfY),
           static_cast<double>(CY + HalfY)};
    });
  }

  static void MoveBand(TCustomRChart& C, QPoint P) {
    TChartMouseState& M = C.fMouse;
    const int X = Limit(P.x(), C.fMarginLeft, C.Width() - C.fMarginRight - C.fShadowWidth);
    int Y = P.y();
    if (C.fIsometric) {
      // A square band in pixels.
      const long long DX = X - M.BandStart.x(), DY = Y - M.BandStart.y();
      Y = int(DY * DX >= 1 ? M.BandStart.y() + DX : M.BandStart.y() - DX);
    }
    Y = Limit(Y, C.fMarginTop, C.Height() - C.fMarginBottom - C.fShadowWidth);
    if (QPoint(X, Y) == M.BandEnd) return;
    ToggleBand(C);
    M.BandEnd = QPoint(X, Y);
    ToggleBand(C);
  }

  // Draws the band (or takes it away: the same drawing in exclusive-or) on the finished picture and
  // shows that part of it, without painting the chart.
  static void ToggleBand(TCustomRChart& C) {
    const TChartMouseState& M = C.fMouse;
    C.DrawRubberBand(C.fControlBitmap.Canvas());
    C.fShowPending = true;
    C.update(BandRect(M.BandStart, M.BandEnd));
  }

  static void DragCrossHair(TCustomRChart& C, QPoint P, bool Left) {
    TChartMouseState& M = C.fMouse;
    const TDragStep Step = DragStep(C, P, Left);
    if (Step == TDragStep::Started) {
      double Best = NoDistance;
      M.DraggedCrossHair = 1;
      for (int n = 1; n <= TCustomRChart::NumCrossHairs; ++n) {
        const TCrossHair& H = *C.fCrossHairs[static_cast<size_t>(n - 1)];
        int PX, PY;
        C.DataToPixel(H.Layer(), H.PosX(), H.PosY(), PX, PY);
        // A later cross-hair wins only when strictly nearer: ties go to the lower number.
        auto Consider = [&](double Distance) {
          if (Distance < Best) {
            Best = Distance;
            M.DraggedCrossHair = n;
          }
        };
        if (H.Mode() == chVert || H.Mode() == chBoth) Consider(std::pow(double(PX) - P.x(), 2));
        if (H.Mode() == chHoriz || H.Mode() == chBoth) Consider(std::pow(double(PY) - P.y(), 2));
      }
    } else if (Step == TDragStep::Continued) {
      TCrossHair& H = *C.fCrossHairs[static_cast<size_t>(M.DraggedCrossHair - 1)];
      double X, Y;
      C.PixelToData(H.Layer(), P.x(), P.y(), X, Y);
      SetThenPaint(C, [&] {
        H.SetPosX(X);
        H.SetPosY(Y);
      });
      if (C.OnCrossHairMove) C.OnCrossHairMove(&C, &H);
    }
  }

  static void DragTextLabel(TCustomRChart& C, QPoint P, bool Left) {
    TChartMouseState& M = C.fMouse;
    const TDragStep Step = DragStep(C, P, Left);
    if (Step == TDragStep::Started) {
      double Best = NoDistance;
      M.DraggedTextLabel = 1;
      for (int n = 1; n <= TCustomRChart::NumTextLabels; ++n) {
        const TTextLabel& L = *C.fTextLabels[static_cast<size_t>(n - 1)];
        if (L.Mode() == tlOff || !L.Visible()) continue;
        int MX, MY;
        C.DataToPixel(L.Layer(), L.PosX(), L.PosY(), MX, MY);
        const TTxtLblAttachMode A = L.AttachToData();
        const double AX = A == tlamXOnly || A == tlamBoth ? MX : std::nearbyint(L.PosX());
        const double AY = A == tlamYOnly || A == tlamBoth ? MY : std::nearbyint(L.PosY());
        const double Distance = std::pow(P.x() - AX, 2) + std::pow(P.y() - AY, 2);
        if (Distance < Best) {
          Best = Distance;
          M.DraggedTextLabel = n;
        }
      }
    } else if (Step == TDragStep::Continued) {
      TTextLabel& L = *C.fTextLabels[static_cast<size_t>(M.DraggedTextLabel - 1)];
      double X, Y;
      C.PixelToData(L.Layer(), P.x(), P.y(), X, Y);
      const TTxtLblAttachMode A = L.AttachToData();
      SetThenPaint(C, [&] {
        L.SetPosX(A == tlamXOnly || A == tlamBoth ? X : P.x());
        L.SetPosY(A == tlamYOnly || A == tlamBoth ? Y : P.y());
      });
      if (C.OnTextLabelMove) C.OnTextLabelMove(&C, &L);
    }
  }

  // Runs setters that would each repaint, then paints once.
  template <typename F>
  static void SetThenPaint(TCustomRChart& C, F&& Set) {
    const bool Deferred = C.fDeferPainting;
    C.fDeferPainting = true;
    Set();
    C.fDeferPainting = Deferred;
    C.Paint();
  }

  static void ShowCursor(TCustomRChart& C, bool Inside) {
    int Wanted = DefaultCursor;
    if (Inside && !C.fMouseCursorFixed) {
      switch (C.fMouseAction) {
        case maNone: Wanted = CrossCursor; break;
        case maPan:
        case maPanHoriz:
        case maPanVert: Wanted = crChartHand; break;
        case maZoomWind: Wanted = crChartZoomWind; break;
        case maZoomDrag: Wanted = crChartZoomDrag; break;
        case maZoomWindPos: Wanted = crChartZoomWindPos; break;
        case maRubberBand:
        case maDragCrossH:
        case maDragLabel: Wanted = DefaultCursor; break;
        default: return;  // the modes this chart does not act on leave the cursor alone
      }
    }
    if (Wanted == C.fMouse.CursorShown) return;
    C.fMouse.CursorShown = Wanted;
    // The chart's own cursor: it shows only over the chart and cannot stay behind when the mouse
    // leaves it.
    if (Wanted == DefaultCursor) C.unsetCursor();
    else if (Wanted == CrossCursor) C.setCursor(Qt::CrossCursor);
    else C.setCursor(ScreenCursor(Wanted));
  }
};

// ---- the framework's event handlers ----

void TCustomRChart::mousePressEvent(QMouseEvent* Event) {
  GuardEvent([&] {
    TChartMouse::Down(*this, Event->button(), ShiftStateOf(Event->modifiers(), Event->buttons()), PositionOf(Event));
  });
}

void TCustomRChart::mouseDoubleClickEvent(QMouseEvent* Event) {
  GuardEvent([&] {
    // Only the left button's double click is one for the chart; the press that comes with it is then
    // ignored, so a double click never starts a band.
    if (Event->button() == Qt::LeftButton) {
      if (OnDblClick) OnDblClick(this);
      fMouse.DoubleClicked = true;
    }
    TChartMouse::Down(*this, Event->button(), ShiftStateOf(Event->modifiers(), Event->buttons()) | ssDouble,
                      PositionOf(Event));
  });
}

void TCustomRChart::mouseReleaseEvent(QMouseEvent* Event) {
  GuardEvent([&] {
    TChartMouse::Up(*this, Event->button(), ShiftStateOf(Event->modifiers(), Event->buttons()), PositionOf(Event));
  });
}

void TCustomRChart::mouseMoveEvent(QMouseEvent* Event) {
  GuardEvent([&] { TChartMouse::Move(*this, ShiftStateOf(Event->modifiers(), Event->buttons()), PositionOf(Event)); });
}

void TCustomRChart::enterEvent(QEnterEvent* Event) {
  QWidget::enterEvent(Event);
  GuardEvent([&] {
    if (OnMouseEnter) OnMouseEnter(this);
  });
}

void TCustomRChart::leaveEvent(QEvent* Event) {
  QWidget::leaveEvent(Event);
  GuardEvent([&] {
    if (OnMouseLeave) OnMouseLeave(this);
  });
}

// ---- keys ----

namespace {
// The keys a focused chart keeps: they reach its key events and nothing else.
bool KeptKey(int Key) {
  return Key == Qt::Key_Left || Key == Qt::Key_Right || Key == Qt::Key_Up || Key == Qt::Key_Down ||
         Key == Qt::Key_Tab || Key == Qt::Key_Backtab;
}
}  // namespace

bool TCustomRChart::event(QEvent* Event) {
  // Tab would move the focus before the key events see it.
  if (Event->type() == QEvent::KeyPress) {
    auto* Key = static_cast<QKeyEvent*>(Event);
    if (Key->key() == Qt::Key_Tab || Key->key() == Qt::Key_Backtab) {
      keyPressEvent(Key);
      return true;
    }
  }
  return QWidget::event(Event);
}

void TCustomRChart::keyPressEvent(QKeyEvent* Event) {
  GuardEvent([&] {
    int Key = Event->key();
    if (OnKeyDown) OnKeyDown(this, Key, ShiftStateOf(Event->modifiers()));
    if (Key != 0 && !Event->text().isEmpty() && OnKeyPress) {
      QChar Char = Event->text().front();
      OnKeyPress(this, Char);
    }
  });
  const int Key = Event->key();
  if (Key == Qt::Key_Escape) {
    // The keyboard user leaves the chart: the focus goes on to the next control, or nowhere.
    if (!focusNextChild()) clearFocus();
    Event->accept();
  } else if (KeptKey(Key)) {
    Event->accept();
  } else {
    Event->ignore();  // the window may want it (a default button, a shortcut)
  }
}

void TCustomRChart::keyReleaseEvent(QKeyEvent* Event) {
  GuardEvent([&] {
    int Key = Event->key();
    if (OnKeyUp) OnKeyUp(this, Key, ShiftStateOf(Event->modifiers()));
  });
  if (KeptKey(Event->key()) || Event->key() == Qt::Key_Escape) Event->accept();
  else Event->ignore();
}
