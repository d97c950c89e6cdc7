// The seven standard layouts: margins, caption placement and the placement of the first four scales
// of each axis.
#include "chart/rchart.h"

namespace {

// Alignment and anchor of -1 leave the scale's own values.
struct TAxisPlace {
  // False leaves the scale hidden, though Place still sets its caption and position.
  bool Visible;
  bool Far;  // x: at the top; y: at the right
  // Passed to SetScalePos; the left-hand layouts step it by 50 for each further y scale, as each
  // adds 50 to the left margin.
  int ScalePos;
  int CaptionX, CaptionY;
  int Alignment;
  int Anchor;
};

struct TLayoutSpec {
  // The margins are in this order here, whereas ApplyLayout passes them to SetMargins as Left,
  // Right, Top, Bottom.
  int Bottom, Top, Left, Right;
  int CaptionX, CaptionY;
  TAlignment CaptionAlignment;
  TCaptionAnchorHoriz AnchorHoriz;
  TCaptionAnchorVert AnchorVert;
  TAxisPlace X[4], Y[4];
};

// Scales a layout does not show: at the bottom or left, caption out of the way.
constexpr TAxisPlace Hidden{false, false, 0, 10, 100, -1, -1};
constexpr TAxisPlace HiddenRightAligned{false, false, 0, 0, -23, taRightJustify, -1};
constexpr TAxisPlace BottomX{true, false, 0, 0, 22, taCenter, uaSclCenter};
constexpr TAxisPlace LeftY1{true, false, 0, 0, -16, taLeftJustify, uaSclTopLft};

constexpr TAxisPlace LeftY(int ScalePos) { return {true, false, ScalePos, 0, -23, taRightJustify, uaSclTopLft}; }

// ApplyLayout indexes this directly with the TrcLayout value, so the entries must stay in that
// enumeration's order; each spec places only the first four scales of each axis.
constexpr TLayoutSpec Layouts[] = {
    // rcl_X1Bottom_Y1Left
    {40, 20, 50, 20, 0, -16, taRightJustify, cahChartRight, cavChartTop,
     {BottomX, Hidden, Hidden, Hidden}, {LeftY1, Hidden, Hidden, Hidden}},
    // rcl_X1Bottom_Y2Left
    {40, 24, 100, 20, 0, -16, taRightJustify, cahChartRight, cavChartTop,
     {BottomX, Hidden, Hidden, Hidden}, {LeftY(0), LeftY(50), Hidden, Hidden}},
    // rcl_X1Bottom_Y3Left
    {40, 24, 150, 20, 0, -16, taRightJustify, cahChartRight, cavChartTop,
     {BottomX, Hidden, Hidden, Hidden}, {LeftY(0), LeftY(50), LeftY(100), Hidden}},
    // rcl_X1Bottom_Y4Left
    {40, 24, 200, 20, 0, -16, taRightJustify, cahChartRight, cavChartTop,
     {BottomX, Hidden, Hidden, Hidden}, {LeftY(0), LeftY(50), LeftY(100), LeftY(150)}},
    // rcl_X1Bottom_Y2Both
    {40, 24, 50, 50, 0, -20, taCenter, cahChartCenter, cavChartTop,
     {BottomX, Hidden, Hidden, Hidden},
     {LeftY(0), {true, true, 0, 0, -23, taLeftJustify, uaSclTopLft}, Hidden, Hidden}},
    // rcl_X2Bottom_Y2Left
    {70, 24, 100, 20, 0, -16, taRightJustify, cahChartRight, cavChartTop,
     {{true, false, 0, -20, 7, taRightJustify, uaSclTopLft}, {true, false, 30, -20, 7, taRightJustify, uaSclTopLft},
      Hidden, Hidden},
     {LeftY(0), LeftY(50), Hidden, Hidden}},
    // rcl_X2Both_Y2Both
    {40, 48, 50, 50, 0, -46, taCenter, cahChartCenter, cavChartTop,
     {{true, false, 0, -20, 7, taRightJustify, uaSclTopLft}, {true, true, 0, -20, -24, taRightJustify, uaSclTopLft},
      Hidden, Hidden},
     {{true, false, 0, 0, -40, taRightJustify, uaSclTopLft}, {true, true, 0, 0, -40, taLeftJustify, uaSclTopLft},
      HiddenRightAligned, HiddenRightAligned}},
};

// Alignment and anchor are set only when they are not -1, so a Hidden place keeps the scale's own;
// visibility is set last.
void Place(TScaleProps& Props, const TAxisPlace& Place) {
  Props.SetCaptionPosX(Place.CaptionX);
  Props.SetCaptionPosY(Place.CaptionY);
  if (Place.Alignment >= 0) Props.SetCaptionAlignment(static_cast<TAlignment>(Place.Alignment));
  if (Place.Anchor >= 0) Props.SetCaptionAnchor(static_cast<TScaleUnitAnchor>(Place.Anchor));
  Props.SetScalePos(Place.ScalePos);
  Props.SetVisible(Place.Visible);
}

}  // namespace

void TCustomRChart::ApplyLayout(TrcLayout Layout) {
  const TLayoutSpec& Spec = Layouts[Layout];
  // The caller's deferral state is saved and put back at the end, while painting stays deferred
  // for all the changes below.
  const bool Deferred = fDeferPainting;
  fDeferPainting = true;
  fPropsUpdating = true;
  fCaptionPosX = Spec.CaptionX;
  fCaptionPosY = Spec.CaptionY;
  fCaptionAlignment = Spec.CaptionAlignment;
  fCaptionAnchorHoriz = Spec.AnchorHoriz;
  fCaptionAnchorVert = Spec.AnchorVert;
  for (int n = 1; n <= NumLayers; ++n) {
    TLayer& L = fLayers[n - 1];
    // Layers past the fourth have no place in any layout and are only hidden.
    if (n > 4) {
      L.XProps->SetVisible(false);
      L.YProps->SetVisible(false);
      continue;
    }
    const TAxisPlace& X = Spec.X[n - 1];
    const TAxisPlace& Y = Spec.Y[n - 1];
    // Far picks the top or the right side, and it is set before the rest of the place.
    L.XProps->SetScaleLocation(X.Far ? slTop : slBottom);
    Place(*L.XProps, X);
    L.YProps->SetScaleLocation(Y.Far ? slRight : slLeft);
    Place(*L.YProps, Y);
  }
  // fPropsUpdating is cleared before SetMargins, so that call runs with it false.
  fPropsUpdating = false;
  SetMargins(Spec.Left, Spec.Right, Spec.Top, Spec.Bottom);  // copies every layer's settings into its scales
  SetDeferPainting(Deferred);
}
