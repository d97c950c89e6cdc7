// TCustomRChart: construction, the display list, data sharing, settings and repaint triggers.
#include "chart/rchart.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "platform/messages.h"

namespace {

constexpr int MinAllocSize = 1, MaxAllocSize = 1000000;
constexpr int HiddenClass = 255;
constexpr int InitialWidth = 280, InitialHeight = 200;
constexpr double MinGridStep = -3;

// Layer n's axes get the n-th of these colours.
constexpr TColor LayerColors[TCustomRChart::NumLayers] = {
    clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray,
    clSilver, clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite};

}  // namespace

// The props' OnChange handlers are attached only after the setup calls below, so colouring and
// placing the new scales cannot reach PropsChanged and paint a half-built chart.
TCustomRChart::TCustomRChart(QWidget* Owner) : QWidget(Owner) {
  // All 256 item classes and all 16 layers start visible.
  fClassVisible.fill(true);
  fLayerVisible.fill(true);
  resize(InitialWidth, InitialHeight);
  // Every paint covers the whole control with its picture: nothing to erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);

  // Each layer gets a horizontal and a vertical props object and scale, all parented to the chart,
  // so Qt destroys them with it.
  for (int n = 1; n <= NumLayers; ++n) {
    TLayer& L = fLayers[n - 1];
    L.XProps = new TScalePropsHoriz(this);
    L.YProps = new TScalePropsVert(this);
    L.XProps->SetColorScale(LayerColors[n - 1]);
    L.YProps->SetColorScale(LayerColors[n - 1]);
    // Odd layers put their axes at the bottom and left, even ones at the top and right; further
    // layers stand outside the first ones.
    L.XProps->SetScaleType(n % 2 ? sctXT : sctXB);
    L.YProps->SetScaleType(n % 2 ? sctYR : sctYL);
    // Layers 1 and 2 sit at position 0, layers 3 and 4 at 30 across and 50 down, and so on up to
    // layer 16 at 210 and 350.
    L.XProps->SetScalePos((n - 1) / 2 * 30);
    L.YProps->SetScalePos((n - 1) / 2 * 50);
    // Across true builds the X scale, false the Y scale; layer 3 gets the names RC_FScale_X_3 and
    // RC_FScale_Y_3.
    for (bool Across : {true, false}) {
      auto* Scale = new TScale(this);
      Scale->hide();  // drawn into the chart's picture, never shown as a widget of its own
      Scale->setObjectName(QStringLiteral("RC_FScale_%1_%2").arg(Across ? 'X' : 'Y').arg(n));
      Scale->SetInChart(true);
      Scale->SetPaintSuspended(true);
      // The scale paints straight into the control bitmap at its origin, not into a window of its
      // own.
      Scale->SetTargetCanvas(&fControlBitmap.Canvas(), 0, 0);
      Scale->SetTransparent(true);
      Scale->SetColorBackGnd(fWindColor);
      Scale->SetFrameStyle(fsNone);
      // Re-raises the scale's tick event with the chart as sender; Canvas is passed by reference,
      // so a handler can hand back another canvas.
      Scale->OnScaleTickDrawn = [this](TObject*, TCanvas*& Canvas, TScaleType Type, double Pos, int X, int Y) {
        if (OnScaleTickDrawn) OnScaleTickDrawn(this, Canvas, Type, Pos, X, Y);
      };
      (Across ? L.XScale : L.YScale) = Scale;
    }
  }
  // Runs once all 16 layers have their scales, because it sizes every one of them and copies their
  // props.
  ConfigureScaleGeometry();
  for (TLayer& L : fLayers) {
    for (TScaleProps* P : {static_cast<TScaleProps*>(L.XProps), static_cast<TScaleProps*>(L.YProps)}) {
      P->OnChange = [this](TObject*) { PropsChanged(); };
      P->DateFormat().OnChange = [this](TObject*) { PropsChanged(); };
    }
  }
  // When a layer joins another, its ranges are applied again and the chart repaints if AutoRedraw
  // is on.
  fJointLayers.OnJoin = [this](TChartAxis, int Layer) {
    ApplyControllerRanges(Layer);
    RedrawIfAuto();
  };
  // Assigning a whole joint set treats each of the 16 layers as a possible controller in turn,
  // then repaints once.
  fJointLayers.OnAssigned = [this] {
    for (int n = 1; n <= NumLayers; ++n) ApplyJoinedRanges(n);
    RedrawIfAuto();
  };
  fBackGroundImg.OnChange = [this] { RedrawIfAuto(); };
  ApplyLayout(rcl_X1Bottom_Y1Left);
  CreateOverlays();
}

TCustomRChart::~TCustomRChart() {
  // A chart that shows another chart's data takes itself off that chart's user list.
  SetUseDataOf(nullptr);
  // Charts that show this chart's data keep the list they hold; they no longer have a source.
  for (TCustomRChart* User : fDataUsers) User->fUseDataOf = nullptr;
}

// ---- display list ----

TChartItem TCustomRChart::StampedItem(uint8_t Kind, double X1, double Y1, double X2, double Y2) const {
  // X2 and Y2 default to 0, which the point-like kinds keep.
  TChartItem Item;
  Item.X1 = X1;
  Item.Y1 = Y1;
  Item.X2 = X2;
  Item.Y2 = Y2;
  Item.Color = fDataColor;
  Item.FillColor = fFillColor;
  Item.PenStyle = fPenStyle;
  Item.LineWidth = fLineWidth;
  Item.ItemClass = fClassDefault;
  Item.Kind = Kind;
  Item.Layer = fCurrentLayer;
  Item.Transparent = fFillTransparent;
  return Item;
}

void TCustomRChart::Append(const TChartItem& Item) {
  // The store is created lazily on the first item, and again after ClearItems has released it.
  if (!fItems) fItems = std::make_shared<TItemStore>();
  // Grows by AllocSize whenever the list is full: with AllocSize 1000, the 1001st item grows the
  // store from 1000 to 2000 slots. The store is shared, so every chart that holds it sees the new
  // size.
  if (fCount == Capacity()) fItems->Items.resize(fItems->Items.size() + static_cast<size_t>(fAllocSize));
  fItems->Items[static_cast<size_t>(fCount)] = Item;
  ++fCount;
  // The count lives in each chart, so every append must hand it on to the sharing charts.
  Propagate();
}

void TCustomRChart::AddRectangle(double X1, double Y1, double X2, double Y2) {
  Append(StampedItem(ItemKindRectangle, X1, Y1, X2, Y2));
}

void TCustomRChart::AddMarker(double X, double Y, int Mark) {
  // An out-of-range mark such as -1 or 256 adds nothing.
  if (Mark < 0 || Mark > 255) return;
  TChartItem Item = StampedItem(ItemKindMarker, X, Y);
  Item.Mark = static_cast<uint8_t>(Mark);
  Append(Item);
}

void TCustomRChart::AddLine(double X1, double Y1, double X2, double Y2) {
  Append(StampedItem(ItemKindLine, X1, Y1, X2, Y2));
}

void TCustomRChart::MoveTo(double X, double Y) { Append(StampedItem(ItemKindMoveTo, X, Y)); }

void TCustomRChart::LineTo(double X, double Y) { Append(StampedItem(ItemKindLineTo, X, Y)); }

void TCustomRChart::AddFramedRect(double X1, double Y1, double X2, double Y2, TFrameStyle FrameStyle,
                                  TColor FrameColorA, TColor FrameColorB) {
  TChartItem Item = StampedItem(ItemKindFramedRect, X1, Y1, X2, Y2);
  Item.FrameStyle = FrameStyle;
  Item.FrameColorA = FrameColorA;
  Item.FrameColorB = FrameColorB;
  Append(Item);
}

void TCustomRChart::Add3DBar(double X1, double Y1, double X2, double Y2, int Depth, int Angle) {
  TChartItem Item = StampedItem(ItemKind3DBar, X1, Y1, X2, Y2);
  Item.Depth = Depth;
  // The angle is kept in the item's Size field.
  Item.Size = Angle;
  Append(Item);
}

void TCustomRChart::AppendText(uint8_t Kind, double X, double Y, int DX, int DY, const QString& Text, int Size,
                               TAlignment Alignment) {
  // The pixel offsets DX and DY travel in X2 and Y2.
  TChartItem Item = StampedItem(Kind, X, Y, DX, DY);
  // Cut at 17 units, but not between the two halves of a character outside the basic plane.
  qsizetype Length = std::min<qsizetype>(Text.size(), TItemText::MaxLength);
  // A 20-unit text whose 17th and 18th units form a surrogate pair gives Length 17 with a high
  // surrogate at index 16, so it is cut to 16 units. The Length > 0 test keeps an empty text at 0.
  if (Length < Text.size() && Length > 0 && Text.at(Length - 1).isHighSurrogate()) --Length;
  Item.Text.Length = static_cast<uint8_t>(Length);
  // Copies raw UTF-16 units with no terminator; Text.Length alone marks the end.
  std::copy_n(Text.utf16(), Length, Item.Text.Chars);
  Item.Size = Size;
  // The alignment is kept in the Mark field.
  Item.Mark = static_cast<uint8_t>(Alignment);
  Append(Item);
}

void TCustomRChart::AddText(double X, double Y, const QString& Text, int Size, TAlignment Alignment) {
  AppendText(ItemKindText, X, Y, 0, 0, Text, Size, Alignment);
}

void TCustomRChart::AddTextOffset(double X, double Y, int DX, int DY, const QString& Text, int Size,
                                  TAlignment Alignment) {
  AppendText(ItemKindOffsetText, X, Y, DX, DY, Text, Size, Alignment);
}

void TCustomRChart::AddEllipse(double X, double Y, double HalfX, double HalfY) {
  Append(StampedItem(ItemKindEllipse, X, Y, HalfX, HalfY));
}

// The offsets are stored as X1 and Y1; X2 and Y2 stay 0.
void TCustomRChart::MoveRelative(int DX, int DY) { Append(StampedItem(ItemKindMoveRelative, DX, DY)); }

void TCustomRChart::LineRelative(int DX, int DY) { Append(StampedItem(ItemKindLineRelative, DX, DY)); }

void TCustomRChart::AddArrow(double X1, double Y1, double X2, double Y2, int HeadSize) {
  TChartItem Item = StampedItem(ItemKindArrow, X1, Y1, X2, Y2);
  Item.Size = HeadSize;
  Append(Item);
}

// The half sizes in pixels go into X2 and Y2.
void TCustomRChart::AddPixelRect(double X, double Y, int HalfWidth, int HalfHeight) {
  Append(StampedItem(ItemKindPixelRect, X, Y, HalfWidth, HalfHeight));
}

void TCustomRChart::SetCurrentLayer(int Value) {
  if (Value >= 1 && Value <= NumLayers) fCurrentLayer = Value;
}


void TCustomRChart::ClearItems() {
  // The data bitmap is sized and painted with the background before the list goes, so it never
  // shows items that are no longer listed.
  ResizeDataBitmap();
  DrawBackground(fDataBitmap.Canvas(), 0, 0);
  // Propagate then hands the null store and count 0 on, so clearing through any sharing chart
  // empties the list for all of them.
  fItems.reset();
  fCount = 0;
  Propagate();
}

void TCustomRChart::SetAllocSize(int Value) {
  if (Value >= MinAllocSize && Value <= MaxAllocSize) fAllocSize = Value;
}

void TCustomRChart::SetClassDefault(int Value) {
  // 255 is never stamped as the default class; values 0..254 are taken.
  if (Value >= 0 && Value < HiddenClass) fClassDefault = static_cast<uint8_t>(Value);
}

// ---- data sharing ----

void TCustomRChart::Propagate() {
  // A user hands its store and count to its source and to every user of that source, itself
  // included, which gets its own values back. Sharing is one level deep, so this reaches every
  // chart that shares the list.
  if (fUseDataOf) {
    TCustomRChart* Source = fUseDataOf;
    Source->fItems = fItems;
    Source->fCount = fCount;
    for (TCustomRChart* User : Source->fDataUsers) {
      User->fItems = fItems;
      User->fCount = fCount;
    }
  }
  // A source with users hands its list on to each of them.
  for (TCustomRChart* User : fDataUsers) {
    User->fItems = fItems;
    User->fCount = fCount;
  }
}

// Only the link is dropped; fItems stays, so the chart goes on showing the list it had.
void TCustomRChart::LeaveSource() {
  if (!fUseDataOf) return;
  auto& Users = fUseDataOf->fDataUsers;
  Users.erase(std::remove(Users.begin(), Users.end(), this), Users.end());
  fUseDataOf = nullptr;
}

void TCustomRChart::SetUseDataOf(TCustomRChart* Source) {
  if (Source == this) {
    ShowMessage(QStringLiteral("RChart: Cannot share data with myself"));
    return;
  }
  // A chart that others use cannot take data itself, so users always hang off a chart that has no
  // source.
  if (!fDataUsers.empty()) {
    ShowMessage(QStringLiteral("RChart: Cannot use foreign data. Other RCharts are using my own data."));
    return;
  }
  if (Source == fUseDataOf) return;
  if (!Source) {
    // The chart keeps showing the list it had; it simply has no source any more.
    LeaveSource();
    RedrawIfAuto();
    return;
  }
  // If C asks for B's data and B uses A, C attaches to A; B then has no users of its own.
  if (Source->fUseDataOf) Source = Source->fUseDataOf;
  // After the redirect, the chart may already be on that source.
  if (Source == fUseDataOf) return;
  // A source takes at most 4 users; the fifth is refused with a message.
  if (static_cast<int>(Source->fDataUsers.size()) >= MaxDataShares) {
    ShowMessage(QStringLiteral("RChart: Max. number of data shares exceeded"));
    return;
  }
  // Leaves the old source first; this chart's own list is then replaced by the source's.
  LeaveSource();
  fItems = Source->fItems;
  fCount = Source->fCount;
  Source->fDataUsers.push_back(this);
  fUseDataOf = Source;
  RedrawIfAuto();
}

// ---- painting control ----

void TCustomRChart::SetDeferPainting(bool Value) {
  // Setting the value it already has neither paints nor changes anything; only a change from true
  // to false paints.
  if (Value == fDeferPainting) return;
  fDeferPainting = Value;
  if (!Value) Paint();
}

void TCustomRChart::RedrawIfAuto() {
  // At design time the chart repaints even with AutoRedraw off; while loading it never does, and
  // Loaded paints once at the end.
  if ((fAutoRedraw || Designing()) && !Loading()) Paint();
}

// Deferral starts out on, so nothing is painted until the window is shown; ending it here does not
// paint.
void TCustomRChart::CreateWnd() { fDeferPainting = false; }

void TCustomRChart::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  CreateWnd();
}

void TCustomRChart::paintEvent(QPaintEvent*) {
  // The paint can be skipped only when a paint of ours is waiting to be shown and the bitmap still
  // has the control's size; after a resize it is drawn afresh.
  const bool Shown = fShowPending && fControlBitmap.Width() == width() && fControlBitmap.Height() == height();
  fShowPending = false;
  if (!Shown) {
    // Tells Paint that this platform paint shows the picture, so Paint does not ask for another.
    fInPaintEvent = true;
    Paint();
    fInPaintEvent = false;
  }
  const double Ratio = devicePixelRatioF();
  // Up to one device pixel per layout pixel, the control bitmap is copied as it is.
  if (Ratio <= 1) {
    QPainter(this).drawImage(0, 0, fControlBitmap.Image());
    return;
  }
  // A high-resolution screen: the picture is drawn again at the screen's pixels, once per paint.
  if (fScreenPicture.isNull() || fScreenPicture.devicePixelRatio() != Ratio) {
    fScreenPicture = ScreenPicture(*this, Ratio);
    if (fScreenPicture.isNull()) fScreenPicture = fControlBitmap.Image();  // too large: the plain picture
  }
  QPainter Painter(this);
  Painter.drawImage(QPointF(0, 0), fScreenPicture);
  // The plain picture, shown when the screen's would be too large, has the band already.
  if (fMouse.BandActive && fScreenPicture.devicePixelRatio() == Ratio) DrawRubberBand(Painter);
}

// Props are copied and leave their initializing state before the scaling is built, and the one
// paint comes last. Paint itself still skips while deferred or invisible.
void TCustomRChart::Loaded() {
  TComponentBase::Loaded();
  CopyAllPropsToScales();
  for (TLayer& L : fLayers) {
    L.XProps->SetInitializing(false);
    L.YProps->SetInitializing(false);
  }
  UpdateScaling();
  Paint();
}

// ---- settings that repaint when AutoRedraw is on ----

void TCustomRChart::SetChartColor(TColor Value) { SetAndRedraw(fChartColor, Value); }
void TCustomRChart::SetChartFrameColor(TColor Value) { SetAndRedraw(fChartFrameColor, Value); }
void TCustomRChart::SetGridStyle(GridStyleType Value) { SetAndRedraw(fGridStyle, Value); }
void TCustomRChart::SetGridColor(TColor Value) { SetAndRedraw(fGridColor, Value); }
void TCustomRChart::SetTextFontStyle(uint8_t Value) { SetAndRedraw(fTextFontStyle, Value); }
void TCustomRChart::SetTextBkStyle(TTextBkg Value) { SetAndRedraw(fTextBkStyle, Value); }
void TCustomRChart::SetTextBkColor(TColor Value) { SetAndRedraw(fTextBkColor, Value); }
void TCustomRChart::SetTextAlignment(TAlignment Value) { SetAndRedraw(fTextAlignment, Value); }
void TCustomRChart::SetShadowStyle(TShadowStyle Value) { SetAndRedraw(fShadowStyle, Value); }
void TCustomRChart::SetShadowColor(TColor Value) { SetAndRedraw(fShadowColor, Value); }
void TCustomRChart::SetShadowBakColor(TColor Value) { SetAndRedraw(fShadowBakColor, Value); }
void TCustomRChart::SetCaption(const QString& Value) { SetAndRedraw(fCaption, Value); }
void TCustomRChart::SetCaptionPosX(int Value) { SetAndRedraw(fCaptionPosX, Value); }
void TCustomRChart::SetCaptionPosY(int Value) { SetAndRedraw(fCaptionPosY, Value); }
void TCustomRChart::SetCaptionAlignment(TAlignment Value) { SetAndRedraw(fCaptionAlignment, Value); }
void TCustomRChart::SetCaptionAnchorHoriz(TCaptionAnchorHoriz Value) { SetAndRedraw(fCaptionAnchorHoriz, Value); }
void TCustomRChart::SetCaptionAnchorVert(TCaptionAnchorVert Value) { SetAndRedraw(fCaptionAnchorVert, Value); }
void TCustomRChart::SetFont(const TFont& Value) { SetAndRedraw(fFont, Value); }

void TCustomRChart::SetWindColor(TColor Value) {
  fWindColor = Value;
  for (TLayer& L : fLayers) {
    L.XScale->SetColorBackGnd(Value);
    L.YScale->SetColorBackGnd(Value);
  }
  RedrawIfAuto();
}

void TCustomRChart::SetGridDx(double Value) {
  // Written as a negation, the test also turns away NaN: -3 is taken, while -3.5 and NaN are
  // ignored.
  if (!(Value >= MinGridStep)) return;
  fGridDx = Value;
  RedrawIfAuto();
}

void TCustomRChart::SetGridDy(double Value) {
  if (!(Value >= MinGridStep)) return;
  fGridDy = Value;
  RedrawIfAuto();
}

void TCustomRChart::SetShadowWidth(int Value) {
  // 40 becomes 32 and -5 becomes 0, and the change runs through one full relayout.
  SetMargins(fMarginLeft, fMarginRight, fMarginTop, fMarginBottom, std::clamp(Value, 0, MaxShadowWidth));
}

void TCustomRChart::SetMargins(int Left, int Right, int Top, int Bottom) {
  SetMargins(Left, Right, Top, Bottom, fShadowWidth);
}

// Every field is set before the relayout, because the scale geometry and the data bitmap read both
// the margins and the shadow width.
void TCustomRChart::SetMargins(int Left, int Right, int Top, int Bottom, int ShadowWidth) {
  fMarginLeft = Left;
  fMarginRight = Right;
  fMarginTop = Top;
  fMarginBottom = Bottom;
  fShadowWidth = ShadowWidth;
  RecentreAllIsometric();
  ConfigureScaleGeometry();
  ResizeDataBitmap();
  UpdateScaling();
  RedrawIfAuto();
}

void TCustomRChart::SetIsometric(bool Value) {
  fIsometric = Value;
  RecentreAllIsometric();
  RedrawIfAuto();
}

void TCustomRChart::SetStandardLayout(TrcLayout Value) {
  fStandardLayout = Value;
  ApplyLayout(Value);
}

void TCustomRChart::SetBounds(int Left, int Top, int Width, int Height) {
  // Painting is held back while the geometry changes, so the resize cannot paint at the old sizes;
  // the caller's earlier deferral is then restored.
  const bool Deferred = fDeferPainting;
  fDeferPainting = true;
  // With margins of 50 and 10 and no shadow the width is at least 140; with 16 and 32 the height
  // is at least 68.
  setGeometry(Left, Top, std::max(Width, MinWidth()), std::max(Height, MinHeight()));
  RecentreAllIsometric();
  ConfigureScaleGeometry();
  UpdateScaling();
  fDeferPainting = Deferred;  // the platform's repaint after the resize shows the new picture
  // Any paint still waiting to be shown belongs to the old size, so the coming paint event draws
  // the picture anew.
  fShowPending = false;
  update();
}

// ---- scales ----

TChartFrame TCustomRChart::Frame() const {
  // Built from Width() and Height(), so while RenderPicture draws it has the device's size.
  return {Width(), Height(), fMarginLeft, fMarginRight, fMarginTop, fMarginBottom, fShadowWidth};
}

void TCustomRChart::ConfigureScaleGeometry() {
  for (int n = 1; n <= NumLayers; ++n) {
    TLayer& L = fLayers[n - 1];
    for (TScale* Scale : {L.XScale, L.YScale}) Scale->SetBounds(0, 0, Width(), Height());
    L.XScale->SetMarginLeft(fMarginLeft);
    // The scale's far margin also covers the shadow: a right margin of 10 with a shadow of 4 gives
    // 13.
    L.XScale->SetMarginRight(fMarginRight + fShadowWidth - 1);
    L.YScale->SetMarginTop(fMarginTop);
    L.YScale->SetMarginBottom(fMarginBottom + fShadowWidth - 1);
    CopyPropsToScales(n);
  }
}

// Layer is 1-based and not range-checked here; callers pass 1..16.
void TCustomRChart::CopyPropsToScales(int Layer) {
  TLayer& L = fLayers[Layer - 1];
  CopyPropsToScale(*L.XScale, *L.XProps, Frame());
  CopyPropsToScale(*L.YScale, *L.YProps, Frame());
}

void TCustomRChart::CopyAllPropsToScales() {
  for (int n = 1; n <= NumLayers; ++n) CopyPropsToScales(n);
}

void TCustomRChart::PropsChanged() {
  // While a layout is applied, the scales are updated once at its end instead of after each props
  // change.
  if (fPropsUpdating) return;
  CopyAllPropsToScales();
  for (int n = 1; n <= NumLayers; ++n) {
    const TLayer& L = fLayers[n - 1];
    // After the props reach the scales, every layer's range is applied again from them, and the
    // chart paints whether or not AutoRedraw is on.
    ReapplyRange(n, L.XProps->RangeLow(), L.YProps->RangeLow(), L.XProps->RangeHigh(), L.YProps->RangeHigh());
  }
  Paint();
}
