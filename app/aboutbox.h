#pragma once
// The About box: the program's name and version, the maker's copyright line, a description and three
// links. The main window fills in the texts before it shows the box; the box itself only decides
// whether the homepage link has a caption worth showing.

#include <QDialog>
#include <QFont>
#include <QPointer>
#include <QRect>
#include <vector>

#include "platform/bitbtn.h"
#include "platform/canvas.h"

class QLabel;
class TPanel;
class TUrlLab;

// The box's design size (its client area).
inline constexpr int AboutClientWidth = 543;
inline constexpr int AboutClientHeight = 332;

class TFrmAbout : public QDialog {
  Q_OBJECT

public:
  explicit TFrmAbout(QWidget* Parent = nullptr);
  ~TFrmAbout() override;

  TPanel* Panel1;
  QLabel* LblName;
  QLabel* LblVersion;
  QLabel* LblAuthor;
  QLabel* LblCopyright;
  QLabel* LblDescription;
  TPanel* Panel2;
  QLabel* LblWebSite;
  TUrlLab* UrlLabOxlanSuite;
  TUrlLab* UrlLabSimulations;
  TUrlLab* UrlLabHomepage;
  TBitBtn* BButOK;

  void FormShow();
  void BButOKClick();

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void CreateComponents();
  void ApplyDesign();
  // Opens the box whole on its screen: the design as it is where the screen's available area holds
  // it, else the whole layout (sizes, places and fonts) made smaller by the same factor each way.
  void PlaceWhole();
  void ScaleLayout(double Scale);
  int Scaled(int Length) const;

  // The design of every part, as ScaleLayout makes it smaller.
  struct TDesignedPart {
    QPointer<QWidget> Part;
    QRect Geometry;
    bool OwnFont;
    QFont Font;
    TFont LinkFont, LinkFontActive;  // of a link
  };
  std::vector<TDesignedPart> fDesign;
  QFont fDesignFont;  // the box's own
  double fLayoutScale = 1;
};

// The program's About box, set while it exists.
extern TFrmAbout* FrmAbout;

// The fixed texts of the box.
extern const char* const AboutCopyright;
extern const char* const SimulationsCollectionName;
extern const char* const OxlanSuiteURL;
extern const char* const SimulationsURL;
