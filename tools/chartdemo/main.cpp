// A window for developers who reuse the chart control: a curve with its sample points, two
// cross-hairs and two text labels, a choice of what the mouse does, and a status line that shows
// what the chart reports (the mouse position, a rubber band, a zoom or pan, a drag, a key).
//   chartdemo
// Keys, once a click has given the chart the focus: the arrow keys move cross-hair 1 by a pixel,
// Home shows the whole curve again, Escape hands the focus on.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <cmath>
#include <numbers>

#include "chart/rchart.h"

namespace {

constexpr int ChartWidth = 760, ChartHeight = 440;
constexpr double LowX = 0, HighX = 10, LowY = -1.2, HighY = 1.2;
constexpr int CurvePoints = 400, SamplePoints = 21;
constexpr int FilledCircle = 24;

double Curve(double X) { return std::exp(-0.15 * X) * std::sin(1.6 * X); }

const char* const ModeNames[] = {
    "maNone: position only",          "maPan",           "maPanHoriz",     "maPanVert",
    "maRubberBand: report a band",    "maZoom (nothing)", "maZoomWind",     "maZoomWindPos",
    "maZoomDrag",                     "maDragCrossH",    "maDragLabel",    "maRotate (nothing)",
    "maRotAndZoom (nothing)",         "maRotXOnly (nothing)", "maRotZOnly (nothing)"};

QString Number(double V) { return QString::number(V, 'g', 4); }

QString RangesText(TRChart& Chart) {
  return QStringLiteral("x %1 .. %2, y %3 .. %4")
      .arg(Number(Chart.ScaleX(1).RangeLow()), Number(Chart.ScaleX(1).RangeHigh()), Number(Chart.ScaleY(1).RangeLow()),
           Number(Chart.ScaleY(1).RangeHigh()));
}

void FillChart(TRChart& Chart) {
  TFont Font;
  Font.Name = QStringLiteral("Arial");
  Font.Height = -12;
  Font.Color = clBlack;
  Chart.SetFont(Font);
  Chart.SetBounds(0, 0, ChartWidth, ChartHeight);
  Chart.SetCaption(QStringLiteral("exp(-0.15 x) sin(1.6 x)"));
  Chart.ScaleX(1).SetCaption(QStringLiteral("x"));
  Chart.ScaleY(1).SetCaption(QStringLiteral("y"));
  Chart.SetGridStyle(gsDotLines);
  Chart.SetGridColor(clSilver);
  Chart.SetLayerRange(1, LowX, LowY, HighX, HighY);

  Chart.SetDataColor(clNavy);
  Chart.SetLineWidth(2);
  Chart.MoveTo(LowX, Curve(LowX));
  for (int i = 1; i <= CurvePoints; ++i) {
    const double X = LowX + (HighX - LowX) * i / CurvePoints;
    Chart.LineTo(X, Curve(X));
  }
  Chart.SetLineWidth(1);
  Chart.SetDataColor(clRed);
  for (int i = 0; i < SamplePoints; ++i) {
    const double X = LowX + (HighX - LowX) * i / (SamplePoints - 1);
    Chart.AddMarker(X, Curve(X), FilledCircle);
  }

  TCrossHair& Peak = *Chart.CrossHair1();
  Peak.SetColor(clGreen);
  Peak.SetLineType(psDash);
  Peak.SetMode(chBoth);
  const double PeakX = std::atan(1.6 / 0.15) / 1.6;  // where the derivative vanishes first
  Peak.SetPosX(PeakX);
  Peak.SetPosY(Curve(PeakX));
  TCrossHair& Zero = *Chart.CrossHair2();
  Zero.SetLayer(1);
  Zero.SetColor(clPurple);
  Zero.SetMode(chVert);
  Zero.SetPosX(std::numbers::pi / 1.6 * 2);

  TTextLabel& Maximum = *Chart.TextLabel(1);
  Maximum.SetCaption(QStringLiteral("first maximum"));
  Maximum.SetPosX(PeakX + 0.3);
  Maximum.SetPosY(Curve(PeakX) + 0.1);
  Maximum.SetAlignment(taLeftJustify);
  Maximum.SetColorBkg(RGB(255, 255, 200));
  Maximum.SetMode(tlShadow);
  Maximum.SetVisible(true);
  TTextLabel& Note = *Chart.TextLabel(2);
  Note.SetAttachToData(tlamNone);  // control pixels: it stays where it is when the ranges move
  Note.SetCaption(QStringLiteral("labels and cross-hairs\ncan be dragged"));
  Note.SetPosX(ChartWidth - 140);
  Note.SetPosY(ChartHeight - 60);
  Note.SetColorBkg(RGB(230, 240, 255));
  Note.SetMode(tlBox);
  Note.SetVisible(true);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  RegisterFontSubstitutions();
  QWidget Window;
  Window.setWindowTitle(QStringLiteral("zorbat chart demo"));
  auto* Layout = new QVBoxLayout(&Window);

  auto* Controls = new QHBoxLayout;
  auto* ModeLabel = new QLabel(QStringLiteral("&Mouse action:"));
  auto* Modes = new QComboBox;
  for (const char* Name : ModeNames) Modes->addItem(QString::fromLatin1(Name));
  ModeLabel->setBuddy(Modes);
  auto* FixedCursor = new QCheckBox(QStringLiteral("Mouse&CursorFixed"));
  auto* Reset = new QPushButton(QStringLiteral("&Whole curve"));
  Controls->addWidget(ModeLabel);
  Controls->addWidget(Modes);
  Controls->addWidget(FixedCursor);
  Controls->addStretch();
  Controls->addWidget(Reset);
  Layout->addLayout(Controls);

  auto* Chart = new TRChart;
  FillChart(*Chart);
  Chart->setFixedSize(ChartWidth, ChartHeight);
  Layout->addWidget(Chart);
  // The status line: the mouse position on the left, the last thing the chart reported on the right.
  auto* StatusLine = new QHBoxLayout;
  auto* Position = new QLabel(QStringLiteral("Move the mouse over the chart."));
  auto* Status = new QLabel(QStringLiteral("Click the chart for its keys: arrows move cross-hair 1, Home, Escape."));
  for (QLabel* Field : {Position, Status}) {
    Field->setFrameShape(QFrame::StyledPanel);
    Field->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // long reports do not widen the window
    StatusLine->addWidget(Field, Field == Position ? 2 : 3);
  }
  Layout->addLayout(StatusLine);

  auto ShowWhole = [Chart] { Chart->SetLayerRange(1, LowX, LowY, HighX, HighY); };
  QObject::connect(Modes, &QComboBox::currentIndexChanged,
                   [Chart](int Index) { Chart->SetMouseAction(static_cast<TMouseActMode>(Index)); });
  QObject::connect(FixedCursor, &QCheckBox::toggled, [Chart](bool On) { Chart->SetMouseCursorFixed(On); });
  QObject::connect(Reset, &QPushButton::clicked, ShowWhole);
  Chart->SetMouseCursorFixed(false);
  Chart->SetMouseAction(maZoomWind);
  Modes->setCurrentIndex(maZoomWind);

  Chart->OnMouseMoveInChart = [Position](TObject*, bool InChart, TShiftState Shift, double X, double Y) {
    Position->setText(QStringLiteral("%1 x = %2, y = %3%4")
                        .arg(InChart ? QStringLiteral("inside:") : QStringLiteral("outside:"), Number(X), Number(Y),
                             Shift & ssLeft ? QStringLiteral(", left button") : QString()));
  };
  Chart->OnRubberBand = [Status](TObject*, int Layer, double LoX, double LoY, double HiX, double HiY) {
    Status->setText(QStringLiteral("rubber band on layer %1: x %2 .. %3, y %4 .. %5")
                        .arg(Layer)
                        .arg(Number(LoX), Number(HiX), Number(LoY), Number(HiY)));
  };
  Chart->OnZoomPan = [Status, Chart](TObject*) {
    // A released rubber band is reported as a zoom too, although it changes no range: keep its report.
    if (Chart->MouseAction() != maRubberBand) Status->setText(QStringLiteral("zoom/pan: ") + RangesText(*Chart));
  };
  Chart->OnCrossHairMove = [Status](TObject*, TCrossHair* C) {
    Status->setText(QStringLiteral("cross-hair at x = %1, y = %2").arg(Number(C->PosX()), Number(C->PosY())));
  };
  Chart->OnTextLabelMove = [Status](TObject*, TTextLabel* L) {
    Status->setText(QStringLiteral("label at %1, %2").arg(Number(L->PosX()), Number(L->PosY())));
  };
  Chart->OnKeyDown = [Chart, Status, ShowWhole](TObject*, int& Key, TShiftState) {
    TCrossHair& C = *Chart->CrossHair1();
    int PX, PY;
    Chart->DataToPixel(C.Layer(), C.PosX(), C.PosY(), PX, PY);
    switch (Key) {
      case Qt::Key_Left: PX -= 1; break;
      case Qt::Key_Right: PX += 1; break;
      case Qt::Key_Up: PY -= 1; break;
      case Qt::Key_Down: PY += 1; break;
      case Qt::Key_Home: ShowWhole(); return;
      default: Status->setText(QStringLiteral("key %1 (0x%2)").arg(Key).arg(Key, 0, 16)); return;
    }
    double X, Y;
    Chart->PixelToData(C.Layer(), PX, PY, X, Y);
    C.SetPosX(X);
    C.SetPosY(Y);
    Status->setText(QStringLiteral("cross-hair 1 at x = %1, y = %2").arg(Number(X), Number(Y)));
  };

  Window.show();
  return App.exec();
}
