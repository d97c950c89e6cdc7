/*
 * Draws the chosen teaching parts into the histogram chart. AddTeachingView first switches off
 * text labels 1 and 2, then adds the rho line, the theory curve with its name, the summary box and
 * the axis titles as chosen. Each drawing helper saves the chart's pen, colour or width and
 * restores it, so items added later keep the chart's own style.
 */
#include "app/teachingview.h"

#include <algorithm>
#include <cmath>

#include "app/densitycurve.h"
#include "chart/rchart.h"
#include "numlib/correlationdensity.h"
#include "numlib/mathfuncs.h"

namespace {

constexpr int SummaryLabel = 1;
constexpr int TheoryLabel = 2;
constexpr int LayerOfView = 1;
constexpr int LabelInset = 6;  // pixels between a label and the data area's frame
constexpr TColor RhoColor = clRed;
constexpr TColor TheoryColor = clBlue;

std::string Fixed(double V, int Decimals) { return StrFixed(V, Decimals); }

void AddRhoLine(TRChart& Chart, double Rho, double Top) {
  // Dashed red line from y 0 to Top at x = Rho; the saved pen and colour are put back after it.
  const TPenStyle Pen = Chart.PenStyle();
  const TColor Color = Chart.DataColor();
  Chart.SetPenStyle(psDash);
  Chart.SetDataColor(RhoColor);
  Chart.AddLine(Rho, 0, Rho, Top);
  Chart.SetPenStyle(Pen);
  Chart.SetDataColor(Color);
}

// The curve, and its name beside its highest point; where there is no density, a note instead.
void AddTheory(TRChart& Chart, const TTeachingScene& Scene, double Top, const TTextOf& TextOf) {
  TTextLabel& Label = *Chart.TextLabel(TheoryLabel);
  TFont Font = Chart.Font();
  Font.Color = TheoryColor;
  Label.SetFont(Font);
  Label.SetTransparent(true);
  Label.SetMode(tlsimple);
  Label.SetVisible(true);
  Label.SetLayer(LayerOfView);
  const std::vector<TCurvePiece> Pieces = DensityCurvePieces(Scene.N, Scene.Rho, Top);
  // With no curve, the note is centred at x 0 and at 90 % of Top in data coordinates.
  if (Pieces.empty()) {
    Label.SetAttachToData(tlamBoth);
    Label.SetPosX(0);
    Label.SetPosY(Top * 0.9);
    Label.SetAlignment(taCenter);
    Label.SetVerticalAlignment(vaCenter);
    Label.SetCaption(TextOf("No normal-theory density at rho = +-1", {}));
    return;
  }
  const TColor Color = Chart.DataColor();
  const uint8_t Width = Chart.LineWidth();
  Chart.SetDataColor(TheoryColor);
  Chart.SetLineWidth(2);
  // The start height of -1 lies below any density, so the first point becomes the peak.
  std::pair<double, double> Peak{0, -1};
  for (const TCurvePiece& Piece : Pieces) {
    Chart.MoveTo(Piece.front().first, Piece.front().second);
    for (size_t i = 1; i < Piece.size(); ++i) Chart.LineTo(Piece[i].first, Piece[i].second);
    for (const auto& P : Piece)
      if (P.second > Peak.second) Peak = P;
  }
  Chart.SetDataColor(Color);
  Chart.SetLineWidth(Width);
  // Beside the curve's flank towards 0, at half its shown height, so that the name neither covers
  // the curve nor runs out of the chart.
  const double Half = std::min(Peak.second, Top) / 2;
  std::pair<double, double> Anchor = Peak;
  // Among points on the side of the peak nearer 0 with height at least Half, the one farthest from
  // the peak wins; if none qualifies, the label stays at the peak.
  for (const TCurvePiece& Piece : Pieces)
    for (const auto& P : Piece)
      if ((Peak.first >= 0 ? P.first < Peak.first : P.first > Peak.first) && P.second >= Half &&
          std::fabs(P.first - Peak.first) > std::fabs(Anchor.first - Peak.first))
        Anchor = P;
  Label.SetAttachToData(tlamBoth);
  Label.SetPosX(Anchor.first);
  Label.SetPosY(Anchor.second);
  // Justified away from the curve, with two spaces on the side facing it, so the text ends just
  // before the anchor.
  Label.SetAlignment(Peak.first >= 0 ? taRightJustify : taLeftJustify);
  Label.SetVerticalAlignment(vaCenter);
  const QString Name = TextOf("normal theory", {}), Gap = QStringLiteral("  ");
  Label.SetCaption(Peak.first >= 0 ? Name + Gap : Gap + Name);
}

void AddSummary(TRChart& Chart, const TTeachingScene& Scene, const TTextOf& TextOf) {
  TTextLabel& Label = *Chart.TextLabel(SummaryLabel);
  Label.SetFont(Chart.Font());
  Label.SetColorBkg(clWhite);
  Label.SetColorBorder(clBlack);
  Label.SetTransparent(false);
  Label.SetMode(tlBox);
  Label.SetVisible(true);
  Label.SetLayer(LayerOfView);
  Label.SetAttachToData(tlamNone);
  // The histogram peaks near the mean: the box goes to the other upper corner.
  const bool Left = !(Scene.Figures.Mean < 0);
  // Pixel x of the data area's right edge, inside the margin and shadow.
  const int Right = Chart.Width() - Chart.MarginRight() - Chart.ShadowWidth();
  Label.SetPosX(Left ? Chart.MarginLeft() + LabelInset : Right - LabelInset);
  Label.SetPosY(Chart.MarginTop() + LabelInset);
  Label.SetAlignment(Left ? taLeftJustify : taRightJustify);
  Label.SetVerticalAlignment(vaTop);
  Label.SetCaption(SummaryText(Scene, TextOf));
}

void SetTitles(TRChart& Chart, const QString& X, const QString& Y) {
  Chart.ScaleX(LayerOfView).SetCaption(X);
  Chart.ScaleY(LayerOfView).SetCaption(Y);
}

}  // namespace

TTeachingFigures FiguresOf(const TRSummary& Summary) {
  return {Summary.Count(), Summary.Mean(), Summary.StandardDeviation(), Summary.Percentile(0.025),
          Summary.Percentile(0.975)};
}

// Each "<%i%>" is replaced by Params[i-1]: "Samples: <%1%>" with {"12"} gives "Samples: 12".
QString UntranslatedText(const std::string& Key, const std::vector<std::string>& Params) {
  QString Text = QString::fromStdString(Key);
  for (size_t i = 0; i < Params.size(); ++i)
    Text.replace(QStringLiteral("<%%1%>").arg(i + 1), QString::fromStdString(Params[i]));
  return Text;
}

QString SummaryText(const TTeachingScene& Scene, const TTextOf& TextOf) {
  const TTeachingFigures& F = Scene.Figures;
  QStringList Lines;
  Lines << TextOf("Samples: <%1%>", {std::to_string(F.Samples)});
  // With no samples, only the count and the population's correlation are shown.
  if (F.Samples > 0) {
    Lines << TextOf("Mean of r: <%1%>", {Fixed(F.Mean, 3)});
    Lines << (std::isnan(F.Spread) ? TextOf("Standard deviation of r: none for one sample", {})
                                   : TextOf("Standard deviation of r: <%1%>", {Fixed(F.Spread, 3)}));
    Lines << TextOf("Middle 95 % of r: <%1%> to <%2%>", {Fixed(F.Low, 3), Fixed(F.High, 3)});
  }
  Lines << TextOf("Correlation of the population: <%1%>", {Fixed(Scene.Rho, 4)});
  return Lines.join(QChar(u'\n'));
}

void AddTeachingView(TRChart& Chart, const TTeachingLook& Look, const TTeachingScene& Scene, double Top,
                     const TTextOf& TextOf) {
  // Switched off first so that a part no longer chosen disappears; each chosen part turns its own
  // label on again.
  Chart.TextLabel(SummaryLabel)->SetMode(tlOff);
  Chart.TextLabel(TheoryLabel)->SetMode(tlOff);
  if (Look.RhoLine) AddRhoLine(Chart, Scene.Rho, Top);
  if (Look.Theory) AddTheory(Chart, Scene, Top, TextOf);
  if (Look.Summary) AddSummary(Chart, Scene, TextOf);
  if (Look.Titles)
    SetTitles(Chart, TextOf("r", {}), TextOf("density", {}));
  else if (!Chart.ScaleX(LayerOfView).Caption().isEmpty() || !Chart.ScaleY(LayerOfView).Caption().isEmpty())
    SetTitles(Chart, QString(), QString());
}
