/*
 * Builds the sample window by hand and redraws its two charts on demand. The constructor wires the
 * speed buttons, Next sample and Space to the On callbacks and draws empty charts. PlaceComponents
 * sets every geometry from the window size, on each resize and after the seed text changes.
 * DrawScatter and DrawStrip clear a chart's items and rebuild them while painting is deferred.
 */
#include "app/samplewindow.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include "chart/rchart.h"
#include "platform/forms.h"
#include "platform/screenfit.h"

namespace {

// The window's design size; the scatter takes what the r label, the strip and the controls leave.
constexpr int DesignWidth = 440, DesignHeight = 620;
constexpr int RLabelHeight = 48, StripHeight = 78;
// The scatter and the strip are separate charts, so both can use layer 1.
constexpr int ScatterLayer = 1, StripLayer = 1;
constexpr int PointMarker = 24;  // a filled circle
// The newest r on the strip is red like the fit line, and older values are gray.
constexpr TColor PointColor = clNavy, LineColor = clRed, NewestColor = clRed, OlderColor = clGray;

void ApplyChartLook(TRChart& Chart, int Left, int Right, int Top, int Bottom) {
  Chart.SetFont(TFont{QStringLiteral("MS Sans Serif"), -13, clBlack, 0});
  Chart.ScaleX(1).SetFont(Chart.Font());
  Chart.ScaleY(1).SetFont(Chart.Font());
  Chart.SetMarginLeft(Left);
  Chart.SetMarginRight(Right);
  Chart.SetMarginTop(Top);
  Chart.SetMarginBottom(Bottom);
  Chart.SetAutoRedraw(false);
  // A picture holds at most 101 items; the list is made anew for every picture.
  Chart.SetAllocSize(128);
  Chart.SetMouseAction(maNone);
  Chart.setFocusPolicy(Qt::NoFocus);
}

// These are looked up through TextOf in TSampleSpeed order, so index i is both button i and speed
// i.
const char* const SpeedKeys[] = {"Full speed", "20 samples a second", "2 samples a second", "Step"};

}  // namespace

TSampleWindow::TSampleWindow(QWidget* Parent, const TTextOf& TextOf) : QWidget(Parent, Qt::Window), fTextOf(TextOf) {
  setObjectName(QStringLiteral("SampleWindow"));
  setWindowTitle(fTextOf("Watch samples", {}));
  resize(DesignWidth, DesignHeight);
  setMinimumSize(320, 420);
  // The main window's look, so that the two read as one program.
  ApplyFormLook(*this, clBtnFace, TFont{QStringLiteral("MS Sans Serif"), -13, clWindowText, 0});

  RLabel = new QLabel(this);
  RLabel->setObjectName(QStringLiteral("RLabel"));
  RLabel->setAlignment(Qt::AlignCenter);
  QFont Big = RLabel->font();
  Big.setPixelSize(34);
  Big.setBold(true);
  RLabel->setFont(Big);
  RLabel->setAccessibleName(fTextOf("r of the sample", {}));

  Scatter = new TRChart(this);
  Scatter->setObjectName(QStringLiteral("Scatter"));
  ApplyChartLook(*Scatter, 50, 16, 12, 36);
  Scatter->SetGridStyle(gsDotLines);
  Scatter->SetGridColor(clSilver);
  Scatter->ScaleX(ScatterLayer).SetCaption(QStringLiteral("x"));
  Scatter->ScaleY(ScatterLayer).SetCaption(QStringLiteral("y"));
  Scatter->setAccessibleName(fTextOf("Pairs of the sample", {}));

  Strip = new TRChart(this);
  Strip->setObjectName(QStringLiteral("Strip"));
  ApplyChartLook(*Strip, 50, 16, 22, 30);
  Strip->SetCaption(fTextOf("r of the last 20 samples", {}));
  Strip->SetCaptionAlignment(taLeftJustify);
  Strip->SetCaptionAnchorHoriz(cahChartLeft);
  Strip->ScaleY(StripLayer).SetVisible(false);
  // The strip's layer spans r from -1 to 1 across and 0 to 1 up, the height range the marks in
  // DrawStrip use.
  Strip->SetLayerRange(StripLayer, -1, 0, 1, 1);
  Strip->setAccessibleName(Strip->Caption());

  auto* Controls = fControls = new QWidget(this);
  Controls->setObjectName(QStringLiteral("Controls"));
  auto* Grid = new QGridLayout(Controls);
  auto* Speeds = new QButtonGroup(this);
  for (int i = 0; i < int(SpeedButtons.size()); ++i) {
    SpeedButtons[size_t(i)] = new QRadioButton(fTextOf(SpeedKeys[i], {}), Controls);
    Speeds->addButton(SpeedButtons[size_t(i)], i);
    // Two buttons per row: Full and 20 per second in row 0, 2 per second and Step in row 1; Next
    // sample takes row 2.
    Grid->addWidget(SpeedButtons[size_t(i)], i / 2, i % 2);
  }
  SpeedButtons[0]->setChecked(true);
  NextButton = new QPushButton(fTextOf("Next sample", {}), Controls);
  NextButton->setObjectName(QStringLiteral("NextButton"));
  NextButton->setEnabled(false);
  // Space is taken by the shortcut below; the button's own Space would draw a second sample.
  NextButton->setAutoDefault(false);
  SeedLabel = new QLabel(Controls);
  SeedLabel->setObjectName(QStringLiteral("SeedLabel"));
  SeedLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  SeedLabel->setWordWrap(true);
  Grid->addWidget(NextButton, 2, 0);
  Grid->addWidget(SeedLabel, 3, 0, 1, 2);

  connect(Speeds, &QButtonGroup::idClicked, this, [this](int Id) {
    // The button id is the speed's value, because the group was filled in TSampleSpeed order.
    SetSpeed(TSampleSpeed(Id));
    if (OnSpeedChosen) OnSpeedChosen(fSpeed);
  });
  connect(NextButton, &QPushButton::clicked, this, [this] { NextRequested(); });
  auto* Space = new QShortcut(QKeySequence(Qt::Key_Space), this);
  connect(Space, &QShortcut::activated, this, [this] { NextRequested(); });

  // Before the first Start there is no run seed and no fixed seed, so the label shows the clock
  // line alone.
  ShowSeeds(std::nullopt, std::nullopt);
  SetAxes(fAxes);
  DrawStrip({});
  PlaceComponents();
}

void TSampleWindow::NextRequested() {
  // Space and the button reach here at any speed, but only Step passes the request on.
  if (fSpeed == TSampleSpeed::Step && OnNextSample) OnNextSample();
}

void TSampleWindow::SetSpeed(TSampleSpeed Speed) {
  fSpeed = Speed;
  // Checking a button from code does not emit idClicked, so OnSpeedChosen is not called back.
  SpeedButtons[size_t(Speed)]->setChecked(true);
  NextButton->setEnabled(Speed == TSampleSpeed::Step);
}

void TSampleWindow::SetAxes(const TSampleAxes& Axes) {
  fAxes = Axes;
  // The old r is cleared along with the points, because it belonged to a sample on other axes.
  RLabel->setText(QString());
  DrawScatter(nullptr);
}

void TSampleWindow::ShowSample(const TSamplePoints& Sample, const TRecentValues& Recent) {
  ++fSamplesShown;
  RLabel->setText(QStringLiteral("r = ") + QString::number(Sample.R, 'f', 3));
  DrawScatter(&Sample);
  DrawStrip(Recent);
}

void TSampleWindow::DrawScatter(const TSamplePoints* Sample) {
  TRChart& C = *Scatter;
  C.SetDeferPainting(true);
  C.ClearItems();
  C.SetLayerRange(ScatterLayer, fAxes.XLow, fAxes.YLow, fAxes.XHigh, fAxes.YHigh);
  if (Sample) {
    // With all x equal no line is drawn, only the points.
    if (const TFitLine Line = LeastSquaresLine(*Sample); Line.Defined) {
      C.SetDataColor(LineColor);
      C.SetLineWidth(2);
      // The line spans the whole x axis, from XLow to XHigh, however far the points spread.
      C.AddLine(fAxes.XLow, Line.Intercept + Line.Slope * fAxes.XLow, fAxes.XHigh,
                Line.Intercept + Line.Slope * fAxes.XHigh);
    }
    C.SetDataColor(PointColor);
    C.SetLineWidth(1);
    for (size_t i = 0; i < Sample->X.size() && i < Sample->Y.size(); ++i) C.AddMarker(Sample->X[i], Sample->Y[i], PointMarker);
  }
  C.SetDeferPainting(false);
}

void TSampleWindow::DrawStrip(const TRecentValues& Recent) {
  TRChart& C = *Strip;
  C.SetDeferPainting(true);
  C.ClearItems();
  // Oldest first, so that the newest mark lies on top.
  for (int Age = Recent.Count() - 1; Age >= 0; --Age) {
    const double R = Recent.Value(Age);
    const bool Newest = Age == 0;
    C.SetDataColor(Newest ? NewestColor : OlderColor);
    C.SetLineWidth(Newest ? 3 : 1);
    // Each mark stands at its r across; the newest runs from 0.08 to 0.92 of the height at width
    // 3, and the others from 0.25 to 0.75.
    C.AddLine(R, Newest ? 0.08 : 0.25, R, Newest ? 0.92 : 0.75);
  }
  C.SetLineWidth(1);
  C.SetDeferPainting(false);
}

void TSampleWindow::ShowSeeds(std::optional<uint32_t> RunSeed, std::optional<uint32_t> NextSeed) {
  QStringList Lines;
  if (RunSeed) Lines << fTextOf("Seed of this run: <%1%>", {std::to_string(*RunSeed)});
  Lines << (NextSeed ? fTextOf("Next Start: seed <%1%> (fixed)", {std::to_string(*NextSeed)})
                     : fTextOf("Next Start: seed from the clock", {}));
  SeedLabel->setText(Lines.join(QLatin1Char('\n')));
  // A second seed line or a longer translation can change the controls' height, which
  // PlaceComponents reads.
  PlaceComponents();
}

// The charts follow the window's size through their own bounds, which their layout is computed from.
void TSampleWindow::PlaceComponents() {
  const int W = width(), H = height();
  // The controls take the height their texts need (a translation may need more).
  const int ControlsHeight = fControls->sizeHint().height();
  // Clamped at zero, so a window shorter than the fixed parts gives the scatter no height rather
  // than a negative one.
  const int ScatterHeight = std::max(H - RLabelHeight - StripHeight - ControlsHeight, 0);
  RLabel->setGeometry(0, 0, W, RLabelHeight);
  Scatter->SetBounds(0, RLabelHeight, W, ScatterHeight);
  Strip->SetBounds(0, RLabelHeight + ScatterHeight, W, StripHeight);
  // The controls sit at the bottom edge, and the strip ends just above them.
  fControls->setGeometry(0, H - ControlsHeight, W, ControlsHeight);
}

void TSampleWindow::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  PlaceComponents();
}

void TSampleWindow::closeEvent(QCloseEvent* Event) {
  QWidget::closeEvent(Event);
  // Hidden before it is reported, so that the run sees the window gone.
  hide();
  if (OnClosed) OnClosed();
}
