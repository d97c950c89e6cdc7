#include "app/frmzorbat.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "app/aboutbox.h"
#include "app/artwork.h"
#include "app/config.h"
#include "app/histogramchart.h"
#include "app/samplewindow.h"
#include "chart/rchart.h"
#include "hostlink/client.h"
#include "numlib/curvefit.h"
#include "numlib/textfuncs.h"
#include "platform/application.h"
#include "platform/bitbtn.h"
#include "platform/canvas.h"
#include "platform/formloading.h"
#include "platform/forms.h"
#include "platform/panel.h"
#include "platform/scrollbar.h"
#include "translate/translator.h"
#include "widgets/numlab.h"
#include "widgets/urllab.h"

TFrmZaviZave* FrmZaviZave = nullptr;

namespace {

constexpr int PanelHeight = 77;
constexpr int MemoHeight = 76;
constexpr int ChartTop = PanelHeight + MemoHeight;

const char* const EnglishWebSite = "More information can be found at the following Web sites:";
const char* const GermanWebSite = "Mehr Informationen finden Sie auf folgenden Webseiten:";
const char* const EnglishDescription =
    "This program calculates the distribution of the correlation coefficient. It is a simulation developed by "
    "Orlix GmbH and is used in various electronic textbooks. The software is written in C++ with Qt 6 and is "
    "based on the Oxlan Component Suite.";
const char* const GermanDescription =
    "Dieses Programm berechnet die Verteilung des Korrelationskoeffizienten und wurde von der Orlix GmbH "
    "entwickelt und wird in verschiedenen interaktiven elektronischen Lehrbüchern eingesetzt. Die Software ist "
    "in C++ mit Qt 6 geschrieben und basiert auf der Oxlan Component Suite.";

TBitBtn* BitmapButton(QWidget* Parent, const char* Name, const QImage& Glyph) {
  auto* Button = new TBitBtn(Parent);
  Button->setObjectName(QString::fromLatin1(Name));
  Button->SetGlyph(Glyph);
  return Button;
}

TScrollBar* HorizontalScrollBar(QWidget* Parent, const char* Name, int Min, int Max, int Position) {
  auto* Bar = new TScrollBar(Qt::Horizontal, Parent);
  Bar->setObjectName(QString::fromLatin1(Name));
  Bar->setRange(Min, Max);
  Bar->setValue(Position);
  Bar->setSingleStep(1);
  Bar->setPageStep(1);
  return Bar;
}

// What both numeric labels of the panel store beyond their own texts and sizes.
void ApplyNumLabDesign(TNumLab& Label) {
  Label.SetDisplayType(dtFixP);
  Label.SetAlignment(taCenter);
  Label.SetFrameStyle(fsLowered);
  Label.SetColorScheme(csBWG);
  Label.SetColorLabText(clBlack);
  Label.SetColorOutBakG(clBtnFace);
  Label.SetColorOutText(clBlack);
  Label.SetComma(false);
  Label.SetEmpty(false);
  Label.SetForcePlusSign(false);
  Label.SetLeftTextAlignment(taRightJustify);
  Label.SetRightTextAlignment(taLeftJustify);
  Label.SetOverflowIndicator(QStringLiteral("*********"));
  Label.SetStateText(QStringLiteral("undefined"));
  Label.SetDTFormat(QStringLiteral("mmm-dd, yyyy"));
  Label.SetTransparent(false);
  Label.SetFont(TFont{QStringLiteral("MS Sans Serif"), -13, clWindowText, 0});
}

// Signal of Sender runs Handler of Form, reporting what it raises as the application does.
template <typename TSender, typename TSignal>
void ConnectGuarded(TFrmZaviZave* Form, TSender* Sender, TSignal Signal, void (TFrmZaviZave::*Handler)()) {
  QObject::connect(Sender, Signal, Form, [Form, Handler] { GuardEvent([Form, Handler] { (Form->*Handler)(); }); });
}

}  // namespace

bool IsPlainFileName(const std::string& Name) {
  return !Name.empty() && Name != "." && Name != ".." && Name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

TFrmZaviZave::TFrmZaviZave(QWidget* Parent, const std::string& ShippedItlFile)
    : QWidget(Parent), fShippedItlFile(ShippedItlFile) {
  FrmZaviZave = this;
  Simulation.SeedRandom();
  CreateComponents();
  BeginFormLoading(this);
  ApplyDesign();
  // A component that cannot start (the host link, say) is reported; the window comes up without it.
  EndFormLoading(this, HandleException);
  ConnectHandlers();
  FormCreate();
}

TFrmZaviZave::~TFrmZaviZave() {
  if (FrmZaviZave == this) FrmZaviZave = nullptr;
}

void TFrmZaviZave::CreateComponents() {
  setObjectName(QStringLiteral("FrmZaviZave"));
  Panel1 = new TPanel(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  SBButExit = BitmapButton(Panel1, "SBButExit", GlyphExit());
  SBButGo = BitmapButton(Panel1, "SBButGo", GlyphStart());
  SBButStop = BitmapButton(Panel1, "SBButStop", GlyphStop());
  SoundBitBtn1 = BitmapButton(Panel1, "SoundBitBtn1", GlyphAbout());
  NLabCorrCoeff = new TNumLab(Panel1);
  NLabCorrCoeff->setObjectName(QStringLiteral("NLabCorrCoeff"));
  NLNobserv = new TNumLab(Panel1);
  NLNobserv->setObjectName(QStringLiteral("NLNobserv"));
  SBarCorrCoeff = HorizontalScrollBar(Panel1, "SBarCorrCoeff", -100, 100, 0);
  ScrBNobserv = HorizontalScrollBar(Panel1, "ScrBNobserv", 3, 100, 10);
  MMExplain = new QPlainTextEdit(this);
  MMExplain->setObjectName(QStringLiteral("MMExplain"));
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  RCHist = new TRChart(this);
  RCHist->setObjectName(QStringLiteral("RCHist"));
  clidemon = new ZeriDemonClient(this);
  clidemon->setObjectName(QStringLiteral("clidemon"));
  Stat = std::make_unique<TCurveFit>(nullptr);
  Stat->SetName("Stat");
}

void TFrmZaviZave::ApplyDesign() {
  resize(FormClientWidth, FormClientHeight);
  setMinimumSize(FormClientWidth, FormMinClientHeight);
  setWindowTitle(QStringLiteral("TL_Probability Density Function of the Correlation Coefficient"));
  ApplyFormLook(*this, clBtnFace, TFont{QStringLiteral("MS Sans Serif"), -13, clWindowText, 0});

  SBButExit->setGeometry(8, 7, 113, 29);
  SBButExit->setText(QStringLiteral("TL_Exit"));
  SBButGo->setGeometry(128, 7, 113, 29);
  SBButGo->setText(QStringLiteral("TL_Start"));
  SBButStop->setGeometry(128, 42, 113, 29);
  SBButStop->setText(QStringLiteral("TL_Stop"));
  SBButStop->setEnabled(false);
  SoundBitBtn1->setGeometry(8, 42, 113, 29);
  SoundBitBtn1->setText(QStringLiteral("TL_About"));

  NLabCorrCoeff->SetBounds(248, 16, 193, 22);
  ApplyNumLabDesign(*NLabCorrCoeff);
  NLabCorrCoeff->SetLeftText(QStringLiteral("TL_Expected Corr.Coeff."));
  NLabCorrCoeff->SetLeftSpace(128);
  NLabCorrCoeff->SetLabelWidth(60);
  NLabCorrCoeff->SetPrecision(4);
  NLabCorrCoeff->SetValue(0);
  NLabCorrCoeff->SetColorLabBakG(clBtnFace);
  NLNobserv->SetBounds(448, 16, 206, 22);
  ApplyNumLabDesign(*NLNobserv);
  NLNobserv->SetLeftText(QStringLiteral("TL_Number of Observations"));
  NLNobserv->SetLeftSpace(159);
  NLNobserv->SetLabelWidth(40);
  NLNobserv->SetPrecision(0);
  NLNobserv->SetValue(10);
  NLNobserv->SetColorLabBakG(clWhite);

  SBarCorrCoeff->setGeometry(248, 48, 193, 20);
  ScrBNobserv->setGeometry(456, 48, 193, 20);

  // Tab order within the panel: Exit, Start, Stop, About, observations, coupling; then the memo,
  // which takes no focus from the keyboard.
  setTabOrder(SBButExit, SBButGo);
  setTabOrder(SBButGo, SBButStop);
  setTabOrder(SBButStop, SoundBitBtn1);
  setTabOrder(SoundBitBtn1, ScrBNobserv);
  setTabOrder(ScrBNobserv, SBarCorrCoeff);

  MMExplain->setReadOnly(true);
  MMExplain->setFocusPolicy(Qt::ClickFocus);
  MMExplain->setPlainText(QStringLiteral("TL_MMExplain"));
  MMExplain->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  MMExplain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The empty menu stands in for the text box's own edit menu: a right click shows nothing.
  MMExplain->setContextMenuPolicy(Qt::CustomContextMenu);

  ApplyHistogramChartDesign(*RCHist);

  // What a screen reader says of the controls whose captions do not name them (the buttons and the
  // numeric labels name themselves): translated with the rest of the window.
  NLabCorrCoeff->setAccessibleName(QStringLiteral("TL_Expected Correlation Coefficient"));
  SBarCorrCoeff->setAccessibleName(QStringLiteral("TL_Coupling"));
  ScrBNobserv->setAccessibleName(QStringLiteral("TL_Number of Observations"));
  MMExplain->setAccessibleName(QStringLiteral("TL_Explanation"));
  RCHist->setAccessibleName(QStringLiteral("TL_Histogram of r"));

  clidemon->SetAutoTranslate(true);
  clidemon->SetAutoCreateItlFile(false);
  clidemon->SetMultiStart(false);
  clidemon->SetUseDoranthServer(false);
  clidemon->SetShippedItlFile(fShippedItlFile);
  PlaceComponents();
}

void TFrmZaviZave::ConnectHandlers() {
  ConnectGuarded(this, SBButExit, &TBitBtn::clicked, &TFrmZaviZave::SBButExitClick);
  ConnectGuarded(this, SBButGo, &TBitBtn::clicked, &TFrmZaviZave::SBButGoClick);
  ConnectGuarded(this, SBButStop, &TBitBtn::clicked, &TFrmZaviZave::SBButStopClick);
  ConnectGuarded(this, SoundBitBtn1, &TBitBtn::clicked, &TFrmZaviZave::SoundBitBtn1Click);
  ConnectGuarded(this, SBarCorrCoeff, &TScrollBar::valueChanged, &TFrmZaviZave::SBarCorrCoeffChange);
  ConnectGuarded(this, ScrBNobserv, &TScrollBar::valueChanged, &TFrmZaviZave::ScrBNobservChange);
  connect(MMExplain, &QWidget::customContextMenuRequested, this, [this](const QPoint& Position) {
    if (!PopupMenu1->actions().isEmpty()) PopupMenu1->popup(MMExplain->mapToGlobal(Position));
  });
  // Not guarded here: the host link shows what its handlers raise afterwards, from the event loop,
  // so that no box opens while the host waits for the message to be taken.
  clidemon->OnParamsChange = [this](TObject*) { clidemonParamsChange(); };
}

// Panel and memo keep their heights at the top; the chart takes the rest of the window.
void TFrmZaviZave::PlaceComponents() {
  Panel1->setGeometry(0, 0, width(), PanelHeight);
  MMExplain->setGeometry(0, PanelHeight, width(), MemoHeight);
  RCHist->SetBounds(0, ChartTop, width(), std::max(height() - ChartTop, 0));
}

void TFrmZaviZave::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  PlaceComponents();
}

void TFrmZaviZave::FormCreate() {
  NLNobserv->SetValue(ScrBNobserv->value());
  SetUpTeachingView();
}

void TFrmZaviZave::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  if (Event->spontaneous()) return;
  if (!fCentred) {
    fCentred = true;
    CentreOnScreen(*this);
  }
  // Once the window is on the screen, so that the About box stands over it.
  QTimer::singleShot(0, this, [this] { GuardEvent([this] { FormShow(); }); });
}

void TFrmZaviZave::closeEvent(QCloseEvent* Event) {
  // Closing the window by its close box during a run must end the run too: the window would be gone
  // while its handler went on drawing samples for ever.
  Simulation.StopSimul = true;
  // The sample window belongs to this one: both close, and the program ends with the last of them.
  if (fSampleWindow) fSampleWindow->close();
  QWidget::closeEvent(Event);
}

void TFrmZaviZave::FormShow() {
  // A fault while the icon is fetched or read is reported, and start-up goes on: the About box is
  // filled and shown as it is, without the icon.
  GuardEvent([this] { LoadTranslatedIcon(); });
  if (FrmAbout) FillAboutBox();
}

void TFrmZaviZave::LoadTranslatedIcon() {
  std::string IconName;
  clidemon->Translator().TranslateKey("AppIconName", {}, IconName);
  std::string WorkArea;
  clidemon->GetEnvironmentValue("DoranthWorkArea", WorkArea);
  // The name comes from a file or from the host: only a plain file name stays inside the work area.
  if (IconName == "AppIconName" || !IsPlainFileName(IconName)) return;
  const std::string FileName = WorkArea + IconName;
  if (clidemon->UseDoranthServer()) {
    const std::unique_ptr<TMemoryStream> Stream = clidemon->GetFileFromServer(IconName);
    if (Stream && Stream->Size() > 0) Stream->SaveToFile(FileName);
  }
  if (QFileInfo::exists(QString::fromStdString(FileName))) LoadIcons(FileName);
}

void TFrmZaviZave::LoadIcons(const std::string& FileName) {
  const QString Path = QString::fromStdString(FileName);
  QImageReader Reader(Path);
  const QImage Image = Reader.read();
  if (Image.isNull())
    throw EInvalidGraphic("The icon file \"" + FileName + "\" cannot be read: " + Reader.errorString().toStdString());
  const QIcon Icon(QPixmap::fromImage(Image));
  QApplication::setWindowIcon(Icon);
  setWindowIcon(Icon);
  if (FrmAbout) FrmAbout->setWindowIcon(Icon);
}

void TFrmZaviZave::FillAboutBox() {
  TQuillfern2000& Translator = clidemon->Translator();
  std::string Text;
  Translator.TranslateKey("Zorbat", {}, Text);
  FrmAbout->LblName->setText(QString::fromStdString(Text));
  FrmAbout->LblVersion->setText(QStringLiteral("Version ") + QString::fromLatin1(ZorbatVersion));
  Translator.TranslateKey("HomePageURL", {}, Text);
  FrmAbout->UrlLabHomepage->SetURL(QString::fromStdString(Text));
  Translator.TranslateKey("$dlglanguage$", {}, Text);
  const std::string Language = LowerCaseAscii(Text);
  Translator.TranslateComponent(FrmAbout);
  const bool German = Language == "lggerman";
  FrmAbout->LblWebSite->setText(QString::fromUtf8(German ? GermanWebSite : EnglishWebSite));
  FrmAbout->LblDescription->setText(QString::fromUtf8(German ? GermanDescription : EnglishDescription));
  FrmAbout->exec();
}

void TFrmZaviZave::ScrBNobservChange() { NLNobserv->SetValue(ScrBNobserv->value()); }

void TFrmZaviZave::SBarCorrCoeffChange() {
  NLabCorrCoeff->SetValue(Simulation.EstimateCorrelation(*Stat, SBarCorrCoeff->value()));
}

void TFrmZaviZave::SBButGoClick() {
  Simulation.Population = fTeaching.NormalPopulation ? TPopulation::Normal : TPopulation::Classic;
  Simulation.ClearRun(ScrBNobserv->value());
  fRunning = true;
  SBButStop->setEnabled(true);
  SBButGo->setEnabled(false);
  ScrBNobserv->setEnabled(false);
  SBarCorrCoeff->setEnabled(false);
  // A seed fixed by the user makes the run repeatable; otherwise the clock's.
  Simulation.Seed = fSampleChoices.Seed ? *fSampleChoices.Seed : ClockSeed();
  // The coupling scroll bar is disabled for the whole run.
  const int Coupling = SBarCorrCoeff->value();
  StartSampleView(Coupling);
  while (!Simulation.StopSimul) {
    QCoreApplication::processEvents();
    if (!SampleDue()) continue;
    const TPassResult Result = Simulation.SimulationPass(*Stat, Coupling);
    if (Result == TPassResult::LimitReached) {
      // The counts are full: the run ends as if Stop had been pressed.
      SBButStopClick();
    } else {
      SampleCounted(Result);
    }
    if (OnSampleCounted) OnSampleCounted();
  }
  fRunning = false;
  EndSampleView();
}

void TFrmZaviZave::SBButStopClick() {
  Simulation.StopSimul = true;
  SBButStop->setEnabled(false);
  SBButGo->setEnabled(true);
  ScrBNobserv->setEnabled(true);
  SBarCorrCoeff->setEnabled(true);
}

void TFrmZaviZave::SBButExitClick() {
  Simulation.StopSimul = true;
  close();
}

void TFrmZaviZave::SoundBitBtn1Click() {
  if (!FrmAbout) return;
  clidemon->Translator().TranslateComponent(FrmAbout);
  FrmAbout->exec();
}

void TFrmZaviZave::clidemonParamsChange() {
  if (QWidget* Window = window()) {
    Window->showNormal();
    Window->raise();
    Window->activateWindow();
  }
}

