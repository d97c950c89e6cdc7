/*
 * Builds the About dialog in code and keeps it whole on screens smaller than its design. The
 * constructor creates the parts and sets their design places and fonts between BeginFormLoading
 * and EndFormLoading. It then records each child's geometry and fonts in fDesign, and the dialog's
 * own font in fDesignFont. On each show the program makes, PlaceWhole picks a scale from the room
 * the screen offers, and ScaleLayout rebuilds every recorded part from fDesign at that scale.
 * FormShow then decides about the homepage link and moves the other two links using the same
 * scale.
 */
#include "app/aboutbox.h"

#include <QLabel>
#include <QShowEvent>
#include <algorithm>
#include <cmath>

#include "app/artwork.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/formloading.h"
#include "platform/bitbtn.h"
#include "platform/forms.h"
#include "platform/panel.h"
#include "platform/screenfit.h"
#include "widgets/urllab.h"

// Set by the constructor. The destructor clears it only while it still points at the box being
// destroyed, so destroying an older box leaves a newer one registered.
TFrmAbout* FrmAbout = nullptr;

const char* const AboutCopyright = "Copyright \u00A9 2026 Orlix GmbH, Linz";
const char* const SimulationsCollectionName = "Orlix Statistics Simulations";
const char* const OxlanSuiteURL = "http://www.oxlan-suite.org/";
const char* const SimulationsURL = "http://www.orlix-simulations.org/";

namespace {

// Without a homepage caption the two other links move down by this much, to stand centred in their
// panel.
constexpr int LinkShiftWithoutHomepage = 8;
// These are the design tops of the two fixed links in Panel2. FormShow adds
// LinkShiftWithoutHomepage to them and scales the sum, so at scale 1 the links land at 16 and 32.
constexpr int OxlanSuiteTop = 8, SimulationsTop = 24;

// Creates a named label owned by Parent, so Qt's parent chain deletes it with the dialog.
QLabel* Label(QWidget* Parent, const char* Name) {
  auto* Result = new QLabel(Parent);
  Result->setObjectName(QString::fromLatin1(Name));
  // An ampersand in a caption is a character, not a keyboard accelerator.
  Result->setTextFormat(Qt::PlainText);
  return Result;
}

// A QLabel has no font colour of its own, so the TFont's colour goes into the palette's WindowText
// role, which the label paints its text in.
void SetLabelFont(QLabel& Label, const TFont& Font) {
  Label.setFont(Font.ToQFont());
  QPalette Colors = Label.palette();
  Colors.setColor(QPalette::WindowText, ToQColor(Font.Color));
  Label.setPalette(Colors);
}

// Every link shares left 152, width 369 and height 16. AutoSize is off so the caption cannot
// resize that box, and ParentFont is off so the dialog's font does not replace the link's two
// fonts.
TUrlLab* Link(QWidget* Parent, const char* Name, int Top, const char* Caption, const char* Url) {
  auto* Result = new TUrlLab(Parent);
  Result->setObjectName(QString::fromLatin1(Name));
  Result->SetAutoSize(false);
  Result->setGeometry(152, Top, 369, 16);
  Result->SetCaption(QString::fromUtf8(Caption));
  Result->SetURL(QString::fromUtf8(Url));
  Result->SetParentFont(false);
  Result->SetFont(TFont{QStringLiteral("Courier New"), -13, clBlue, fsBold});
  Result->SetFontActive(TFont{QStringLiteral("Courier New"), -13, clRed, fsBold | fsUnderline});
  return Result;
}

}  // namespace

// The parts must exist before ApplyDesign places them. The design is recorded only after
// EndFormLoading, so fDesign holds the finished geometries and fonts that ScaleLayout later
// shrinks from.
TFrmAbout::TFrmAbout(QWidget* Parent) : QDialog(Parent) {
  FrmAbout = this;
  CreateComponents();
  BeginFormLoading(this);
  ApplyDesign();
  EndFormLoading(this);
  fDesignFont = font();
  // findChildren searches recursively, so labels inside the panels are recorded too. OwnFont notes
  // whether a part's font was set explicitly. Links keep their two TFonts apart, because a link's
  // look is not a single QFont.
  for (QWidget* Part : findChildren<QWidget*>()) {
    const auto* Link = qobject_cast<TUrlLab*>(Part);
    fDesign.push_back({Part, Part->geometry(), Part->testAttribute(Qt::WA_SetFont), Part->font(),
                       Link ? Link->Font() : TFont{}, Link ? Link->FontActive() : TFont{}});
  }
  connect(BButOK, &QPushButton::clicked, this, [this] { GuardEvent([this] { BButOKClick(); }); });
}

TFrmAbout::~TFrmAbout() {
  if (FrmAbout == this) FrmAbout = nullptr;
}

void TFrmAbout::CreateComponents() {
  setObjectName(QStringLiteral("FrmAbout"));
  Panel1 = new TPanel(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  LblName = Label(Panel1, "LblName");
  LblVersion = Label(Panel1, "LblVersion");
  LblAuthor = Label(Panel1, "LblAuthor");
  LblCopyright = Label(Panel1, "LblCopyright");
  LblDescription = Label(this, "LblDescription");
  Panel2 = new TPanel(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  LblWebSite = Label(Panel2, "LblWebSite");
  UrlLabOxlanSuite = Link(Panel2, "UrlLabOxlanSuite", OxlanSuiteTop, "Oxlan Component Suite", OxlanSuiteURL);
  UrlLabSimulations = Link(Panel2, "UrlLabSimulations", SimulationsTop, SimulationsCollectionName, SimulationsURL);
  // FormShow hides this link, and moves the other two down, exactly when its caption equals
  // "HomePage".
  UrlLabHomepage = Link(Panel2, "UrlLabHomepage", 40, "TL_HomePage", "");
  BButOK = new TBitBtn(this);
  BButOK->setObjectName(QStringLiteral("BButOK"));
}

// All values here are design pixels of the AboutClientWidth x AboutClientHeight client area.
// ScaleLayout derives every smaller layout from these recorded values, not from the current ones,
// so repeated scaling never compounds rounding.
void TFrmAbout::ApplyDesign() {
  setWindowTitle(QStringLiteral("TL_About"));
  setFixedSize(AboutClientWidth, AboutClientHeight);
  setModal(true);
  ApplyFormLook(*this, clBtnFace, TFont{QStringLiteral("Arial"), -13, clBlack, 0});
  setWindowIcon(QIcon(QPixmap::fromImage(AboutIconImage())));

  Panel1->setGeometry(8, 10, 529, 127);
  Panel1->SetBevelInner(bvRaised);
  Panel1->SetBevelOuter(bvLowered);
  const Qt::Alignment Centred = Qt::AlignHCenter | Qt::AlignTop;
  LblName->setGeometry(8, 12, 513, 34);
  LblName->setAlignment(Centred);
  LblName->setText(QStringLiteral("App. name"));
  SetLabelFont(*LblName, TFont{QStringLiteral("Arial"), -30, clMaroon, fsBold | fsItalic});
  LblVersion->setGeometry(8, 50, 513, 16);
  LblVersion->setAlignment(Centred);
  LblVersion->setText(QStringLiteral("App. version"));
  LblAuthor->setGeometry(8, 74, 513, 16);
  LblAuthor->setAlignment(Centred);
  LblCopyright->setGeometry(8, 100, 513, 16);
  LblCopyright->setAlignment(Centred);
  LblCopyright->setText(QString::fromUtf8(AboutCopyright));

  LblDescription->setGeometry(8, 152, 529, 65);
  LblDescription->setAlignment(Centred);
  LblDescription->setWordWrap(true);
  LblDescription->setText(QStringLiteral("LblDescription"));
  SetLabelFont(*LblDescription, TFont{QStringLiteral("Arial"), -13, clMaroon, 0});

  Panel2->setGeometry(8, 224, 529, 65);
  Panel2->SetBevelInner(bvRaised);
  Panel2->SetBevelOuter(bvLowered);
  LblWebSite->setGeometry(8, 8, 135, 49);
  LblWebSite->setAlignment(Qt::AlignRight | Qt::AlignTop);
  LblWebSite->setWordWrap(true);
  LblWebSite->setText(QStringLiteral("LblWebSite"));
  // Stays hidden until FormShow has looked at its caption.
  UrlLabHomepage->SetVisible(false);

  BButOK->setGeometry(424, 296, 113, 33);
  BButOK->setText(QStringLiteral("TL_OK"));
  BButOK->SetGlyph(GlyphOK());
  BButOK->setDefault(true);
  setTabOrder(Panel1, Panel2);
  setTabOrder(Panel2, BButOK);
}

void TFrmAbout::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  // Spontaneous show events come from the window system, for example when restoring a minimised
  // box. Skipping them means placing and the homepage decision happen only when the program itself
  // shows the box.
  if (Event->spontaneous()) return;
  // Runs before FormShow so that Scaled already uses the new fLayoutScale when FormShow moves the
  // links.
  PlaceWhole();
  GuardEvent([this] { FormShow(); });
}

void TFrmAbout::FormShow() {
  // The links are moved to scaled design tops, not shifted from where they are, so a second call
  // puts them in the same place. At scale 0.8 the first link goes to lround(16 * 0.8) = 13 every
  // time.
  if (UrlLabHomepage->Caption() == QStringLiteral("HomePage")) {
    UrlLabHomepage->SetVisible(false);
    UrlLabOxlanSuite->move(UrlLabOxlanSuite->x(), Scaled(OxlanSuiteTop + LinkShiftWithoutHomepage));
    UrlLabSimulations->move(UrlLabSimulations->x(), Scaled(SimulationsTop + LinkShiftWithoutHomepage));
  } else {
    UrlLabHomepage->SetVisible(true);
  }
}

void TFrmAbout::BButOKClick() { close(); }

void TFrmAbout::PlaceWhole() {
  const QSize Design(AboutClientWidth, AboutClientHeight);
  // Scale is the smallest of 1 and the two ratios, so the box never grows and keeps its
  // proportions. With room 500 x 300 the ratios are 0.921 and 0.904, giving 0.904. ScaleLayout
  // also runs to return to 1 when a later show has room again.
  const QSize Room = FittedClientSize(*this, Design);
  const double Scale =
      std::min({1.0, double(Room.width()) / Design.width(), double(Room.height()) / Design.height()});
  if (Scale != fLayoutScale) ScaleLayout(Scale);
  CentreOnScreen(*this);
}

// Rounds to the nearest pixel, so at scale 1 it returns Length unchanged.
int TFrmAbout::Scaled(int Length) const { return int(std::lround(Length * fLayoutScale)); }

void TFrmAbout::ScaleLayout(double Scale) {
  fLayoutScale = Scale;
  // Rounded down, so that the box is never larger than the room it was made smaller for.
  setFixedSize(int(AboutClientWidth * Scale), int(AboutClientHeight * Scale));
  // A negative TFont height stays at most -1 and a positive one at least 1, so a scaled font never
  // reaches 0. For example, -13 at 0.5 becomes -lround(6.5) = -7.
  const auto Font = [Scale](TFont Value) {
    Value.Height = Value.Height < 0 ? std::min(-1, -int(std::lround(-Value.Height * Scale)))
                                    : std::max(1, int(std::lround(Value.Height * Scale)));
    return Value;
  };
  const auto Smaller = [Scale](QFont Value) {
    // Only pixel-sized fonts are scaled; a font sized in points reports pixelSize -1 and keeps its
    // size.
    if (Value.pixelSize() > 0) Value.setPixelSize(std::max(1, int(std::lround(Value.pixelSize() * Scale))));
    return Value;
  };
  // Starts from fDesignFont rather than font(), so each call scales from the design.
  setFont(Smaller(fDesignFont));
  for (const TDesignedPart& D : fDesign) {
    // The QPointer turns null once a recorded part is deleted, and such entries are skipped.
    if (!D.Part) continue;
    const QRect& G = D.Geometry;
    const int Left = Scaled(G.left()), Top = Scaled(G.top());
    // Both edges are scaled and the size is their difference, so edges that lined up in the design
    // still line up. BButOK, at left 424 with width 113, becomes 382..483 at scale 0.9, ending
    // with the panels at 483. Scaling the width alone would give 102 and run one pixel past them.
    D.Part->setGeometry(Left, Top, Scaled(G.left() + G.width()) - Left, Scaled(G.top() + G.height()) - Top);
    if (auto* Link = qobject_cast<TUrlLab*>(D.Part.data())) {
      // Through loading, so that the smaller font is also the one the link comes back to.
      Link->BeginLoading();
      Link->SetFont(Font(D.LinkFont));
      Link->SetFontActive(Font(D.LinkFontActive));
      Link->Loaded();
    } else if (D.OwnFont) {
      D.Part->setFont(Smaller(D.Font));
    }
  }
}
