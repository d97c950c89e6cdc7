// The chart's cross-hairs and text labels: made with the chart, with the chart's own defaults, and
// reached through it; their changes repaint the chart when AutoRedraw is on.
#include <string>

#include "chart/cursors.h"
#include "chart/rchart.h"

void TCustomRChart::CreateOverlays() {
  for (int n = 1; n <= NumCrossHairs; ++n) {
    auto CrossHair = std::make_unique<TCrossHair>(n);
    CrossHair->OnChange = [this](TObject*) { RedrawIfAuto(); };
    fCrossHairs[static_cast<size_t>(n - 1)] = std::move(CrossHair);
  }
  for (auto& Slot : fTextLabels) {
    auto Label = std::make_unique<TTextLabel>();
    Label->SetPosX(0);
    Label->SetPosY(0);
    Label->SetAttachToData(tlamBoth);
    Label->SetColorBkg(clWhite);
    Label->SetShadowDx(3);
    Label->SetShadowDy(3);
    Label->SetFont(fFont);
    Label->SetMode(tlOff);
    Label->SetVisible(false);
    Label->OnChange = [this](TObject*) { RedrawIfAuto(); };
    Slot = std::move(Label);
  }

  LoadChartCursors();
  // Moves report the position without a button held too.
  setMouseTracking(true);
  // A click gives the chart the keys; Tab passes it by, so that it never holds a keyboard user.
  setFocusPolicy(Qt::ClickFocus);
}

void TCustomRChart::AssignCrossHair(int Number, TCrossHair* Value) {
  TCrossHair* Own = fCrossHairs[static_cast<size_t>(Number - 1)].get();
  if (Value == Own) return;
  // A cross-hair has no copy of its own: its settings are set in place, as the framework demands.
  const std::string Source = Value ? std::string("a ") + Value->metaObject()->className() : std::string("nil");
  throw EConvertError("Cannot assign " + Source + " to a TCrossHair");
}

TTextLabel* TCustomRChart::TextLabel(int Index) const {
  if (Index < 1 || Index > NumTextLabels)
    throw EOxlanRChartError("Text label " + std::to_string(Index) + " is out of range");
  return fTextLabels[static_cast<size_t>(Index - 1)].get();
}
