#include <QDir>
#include <QScreen>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "app/artwork.h"
#include "form_fixture.h"
#include "platform/shell.h"
#include "widgets/numlab.h"
#include "widgets/urllab.h"

namespace {

using AboutBox = ProgramWindows;

const std::string EnglishWebSite = "More information can be found at the following Web sites:";
const std::string GermanWebSite = "Mehr Informationen finden Sie auf folgenden Webseiten:";

// The language key decides the About texts, letter case ignored; without it the box speaks English.
TEST_F(AboutBox, LanguageKeySelectsTheTexts) {
  const struct {
    const char* Entry;
    const std::string& WebSite;
    const char* DescriptionStart;
  } Cases[] = {
      {"[$dlglanguage$]=lgGerman|$$\n", GermanWebSite, "Dieses Programm berechnet"},
      {"[$dlglanguage$]=LGGERMAN|$$\n", GermanWebSite, "Dieses Programm berechnet"},
      {"[$dlglanguage$]=lgEnglish|$$\n", EnglishWebSite, "This program calculates"},
      {"[$dlglanguage$]=lgGermany|$$\n", EnglishWebSite, "This program calculates"},
      {"[Zorbat]=Zorbat|$$\n", EnglishWebSite, "This program calculates"},
  };
  for (const auto& Case : Cases) {
    WriteTranslation(Case.Entry);
    CreateWindows();
    ShowMainWindow();
    EXPECT_TRUE(AboutShown) << Case.Entry;
    EXPECT_EQ(About->LblWebSite->text().toStdString(), Case.WebSite) << Case.Entry;
    EXPECT_TRUE(About->LblDescription->text().startsWith(Case.DescriptionStart)) << Case.Entry;
    CloseWindows();
  }
}

TEST_F(AboutBox, GermanTranslationFileGivesTheGermanBox) {
  std::ifstream File(std::string(ZORBAT_SOURCE_DIR) + "/translations/zorbat_de.itl", std::ios::binary);
  WriteTranslation(std::string(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()));
  CreateWindows();
  ShowMainWindow([&] {
    EXPECT_EQ(About->LblWebSite->text().toStdString(), GermanWebSite);
    EXPECT_EQ(About->UrlLabHomepage->Caption(), "Zorbat-Homepage");
    EXPECT_EQ(About->UrlLabHomepage->URL(), "http://www.zorbat.org/de/");
    EXPECT_TRUE(About->UrlLabHomepage->isVisible());
    // With the homepage link the two others stay where they were designed.
    EXPECT_EQ(About->UrlLabOxlanSuite->y(), 8);
    EXPECT_EQ(About->UrlLabSimulations->y(), 24);
  });
  EXPECT_TRUE(AboutShown);
}

// Without a homepage caption its link is hidden and the other two move 8 pixels down, however often
// the box is shown.
TEST_F(AboutBox, WithoutHomepageCaptionTheOtherLinksMoveDown) {
  CreateWindows();
  for (int Round = 0; Round < 3; ++Round) {
    if (Round == 0) {
      ShowMainWindow();
    } else {
      QTimer::singleShot(0, [&] { Click(About->BButOK); });
      Click(Main->SoundBitBtn1);
    }
    EXPECT_FALSE(About->UrlLabHomepage->Visible());
    EXPECT_EQ(About->UrlLabOxlanSuite->y(), 16);
    EXPECT_EQ(About->UrlLabSimulations->y(), 32);
  }
}

TEST_F(AboutBox, HasTheStoredDesign) {
  CreateWindows();
  EXPECT_EQ(About->size(), QSize(AboutClientWidth, AboutClientHeight));
  EXPECT_EQ(About->minimumSize(), About->maximumSize());
  EXPECT_EQ(About->BButOK->geometry(), QRect(424, 296, 113, 33));
  EXPECT_EQ(About->LblDescription->geometry(), QRect(8, 152, 529, 65));
  EXPECT_TRUE(About->LblDescription->wordWrap());
  EXPECT_EQ(About->LblName->font().pixelSize(), 30);
  EXPECT_TRUE(About->LblName->font().bold() && About->LblName->font().italic());
  for (const TUrlLab* Link : {About->UrlLabOxlanSuite, About->UrlLabSimulations, About->UrlLabHomepage}) {
    EXPECT_EQ(Link->Font().Name, "Courier New");
    EXPECT_EQ(Link->Font().Color, clBlue);
    EXPECT_EQ(Link->FontActive().Color, clRed);
    EXPECT_TRUE(Link->FontActive().Style & fsUnderline);
    EXPECT_EQ(Link->size(), QSize(369, 16));
    EXPECT_EQ(Link->URL().startsWith("http://") || Link == About->UrlLabHomepage, true);
  }
  EXPECT_EQ(About->windowIcon().pixmap(32).toImage().convertToFormat(QImage::Format_ARGB32),
            AboutIconImage().convertToFormat(QImage::Format_ARGB32));
}

// Runs where the suite is started with a screen scale (QT_SCALE_FACTOR=2: the offscreen screen of
// 800 x 600 pixels is then 400 x 300 of the layout's, smaller than the box); skipped on a plain screen.
TEST_F(AboutBox, OnHighResScreenOpensWholeOnASmallScreen) {
  CreateWindows();
  if (About->devicePixelRatioF() == 1) GTEST_SKIP() << "a plain screen";
  for (int Round = 0; Round < 2; ++Round) {  // and again when shown a second time
    QRect Frame, Available;
    bool LinksFit = true, PartsInside = true;
    const auto Look = [&] {
      Frame = About->frameGeometry();
      Available = About->screen()->availableGeometry();
      for (const QWidget* Part : About->findChildren<QWidget*>()) {
        const QWidget* Parent = Part->parentWidget();
        PartsInside = PartsInside && (!Part->isVisible() || Parent->rect().contains(Part->geometry()));
      }
      for (const TUrlLab* Link : {About->UrlLabOxlanSuite, About->UrlLabSimulations})
        LinksFit = LinksFit && Link->sizeHint().width() <= Link->width();
      // Leaving a link shows it in the box's smaller font again, and hovering in a smaller one too.
      EXPECT_LT(About->UrlLabSimulations->font().pixelSize(), 13);
      EXPECT_EQ(About->UrlLabSimulations->NormalFont(), About->UrlLabSimulations->Font());
      EXPECT_EQ(About->UrlLabSimulations->FontActive().Height, About->UrlLabSimulations->Font().Height);
    };
    if (Round == 0) {
      ShowMainWindow(Look);
    } else {
      QTimer::singleShot(0, [&] {
        Look();
        Click(About->BButOK);
      });
      Click(Main->SoundBitBtn1);
    }
    SCOPED_TRACE(Round);
    EXPECT_TRUE(Available.contains(Frame)) << Frame.width() << " x " << Frame.height();
    EXPECT_LT(About->width(), AboutClientWidth);
    EXPECT_NEAR(double(About->width()) / AboutClientWidth, double(About->height()) / AboutClientHeight, 0.01);
    EXPECT_TRUE(PartsInside);
    EXPECT_TRUE(LinksFit);
    EXPECT_LT(About->LblName->font().pixelSize(), 30);
    EXPECT_GT(About->BButOK->geometry().right(), About->width() * 3 / 4);
  }
}

// A click on a link opens its address; one whose address names a text file reports the link's
// error and the program goes on.
TEST_F(AboutBox, LinksOpenOrReportTheirError) {
  std::vector<std::string> Opened;
  ShellExecuteHook = [&](const std::string& Operation, const std::string& File, const std::string&) {
    Opened.push_back(Operation + "|" + File);
    return ShellSuccess;
  };
  CreateWindows();
  ShowMainWindow([&] {
    Click(About->UrlLabSimulations);
    About->UrlLabOxlanSuite->SetURL("  readme.txt ");
    Click(About->UrlLabOxlanSuite);
  });
  ShellExecuteHook = nullptr;
  ASSERT_EQ(Opened.size(), 1u);
  EXPECT_EQ(Opened[0], std::string("|") + SimulationsURL);
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_EQ(Errors[0], "Component \"UrlLabOxlanSuite\": URL of URLLab is invalid");
  EXPECT_FALSE(About->isVisible());  // the OK click after the error still closed the box
}

// The icon the translation table names is looked for in the work area (the program's directory
// without a host) and put on the application, the main window and the About box.
class AboutIcon : public ProgramWindows {
protected:
  QImage IconOf(const QWidget* W) const { return W->windowIcon().pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32); }
  static QImage RedSquare() {
    QImage Image(16, 16, QImage::Format_ARGB32);
    Image.fill(Qt::red);
    return Image;
  }
  void SaveRedSquare(const QString& Path) const { ASSERT_TRUE(RedSquare().save(Path, "PNG")); }
};

TEST_F(AboutIcon, NamedIconIsLoadedEverywhere) {
  SaveRedSquare(Dir.path() + "/lesson.png");
  WriteTranslation("[AppIconName]=lesson.png|$$\n");
  CreateWindows();
  ShowMainWindow();
  EXPECT_TRUE(AboutShown);
  EXPECT_TRUE(Errors.empty());
  for (const QWidget* W : {static_cast<QWidget*>(Main.get()), static_cast<QWidget*>(About.get())})
    EXPECT_EQ(IconOf(W), RedSquare());
  EXPECT_EQ(QApplication::windowIcon().pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32), RedSquare());
}

TEST_F(AboutIcon, WithoutANameOrFileTheIconsStayAsDesigned) {
  for (const char* Table : {"[Zorbat]=Zorbat|$$\n", "[AppIconName]=missing.png|$$\n"}) {
    WriteTranslation(Table);
    CreateWindows();
    const QImage Designed = IconOf(About.get());
    ShowMainWindow();
    EXPECT_TRUE(AboutShown) << Table;
    EXPECT_TRUE(Errors.empty()) << Table;
    EXPECT_EQ(IconOf(About.get()), Designed) << Table;
    CloseWindows();
  }
}

// A file that is there but is no picture: the default handler reports it, no icon changes, and the
// rest of the start-up goes on: the About box is filled and shown, and the window works.
TEST_F(AboutIcon, FileThatIsNoImageIsReportedAndStartUpGoesOn) {
  WriteFile("lesson.png", "this is not a picture");
  WriteTranslation("[AppIconName]=lesson.png|$$\n[Zorbat]=Lesson Zorbat|$$\n[HomePageURL]=http://example.org/|$$\n");
  CreateWindows();
  const QImage Designed = IconOf(About.get());
  ShowMainWindow([&] {
    EXPECT_EQ(About->LblName->text(), "Lesson Zorbat");
    EXPECT_EQ(About->LblVersion->text(), "Version 1.0");
    EXPECT_EQ(About->LblWebSite->text(), "More information can be found at the following Web sites:");
    EXPECT_EQ(About->UrlLabHomepage->URL(), "http://example.org/");
  });
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_NE(Errors[0].find("lesson.png"), std::string::npos) << Errors[0];
  EXPECT_TRUE(AboutShown);
  EXPECT_EQ(IconOf(About.get()), Designed);
  Main->SBarCorrCoeff->setValue(100);
  EXPECT_NEAR(Main->NLabCorrCoeff->Value(), 1, 1e-12);
}

// The name comes from a file or from the host: one that leads out of the work area is neither read
// nor written, and the start-up goes on without it.
TEST_F(AboutIcon, NameLeadingOutOfTheWorkAreaIsIgnored) {
  QDir(Dir.path()).mkdir("work");
  SaveRedSquare(Dir.path() + "/outside.png");
  ProgramFile = Dir.path().toStdString() + "/work/zorbatgui" + std::to_string(getpid());
  std::ofstream(ProgramFile + ".itl") << "[AppIconName]=../outside.png|$$\n";
  CreateWindows();
  const QImage Designed = IconOf(About.get());
  ShowMainWindow();
  EXPECT_TRUE(AboutShown);
  EXPECT_TRUE(Errors.empty());
  EXPECT_EQ(IconOf(About.get()), Designed);

  const struct {
    const char* Name;
    bool Plain;
  } Names[] = {{"zorbat.png", true}, {"a..b.ico", true}, {"..png", true},   {"../x.png", false},
               {"..\\x.png", false}, {"/etc/x", false},  {"sub/x.png", false}, {"..", false},
               {".", false},         {"", false}};
  for (const auto& N : Names) EXPECT_EQ(IsPlainFileName(N.Name), N.Plain) << N.Name;
  EXPECT_FALSE(IsPlainFileName(std::string("a\0b", 3)));
}

}  // namespace
