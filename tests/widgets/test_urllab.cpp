#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/screenpicture.h"
#include "platform/shell.h"
#include "widgets/urllab.h"

// QtGui's entry for mouse input from the window system (the one Qt's own test library uses): the
// event takes the whole road a real click takes, through the window, the press grab and the
// application's event delivery.
void qt_handleMouseEvent(QWindow* Window, const QPointF& Local, const QPointF& Global, Qt::MouseButtons State,
                         Qt::MouseButton Button, QEvent::Type Type, Qt::KeyboardModifiers Mods, int Timestamp);

namespace {

struct TShellCall {
  std::string Operation, File, Parameters;
  Qt::CursorShape Cursor;
};

// Sees every shell request and every default exception report instead of acting on them.
class UrlLab : public ::testing::Test {
protected:
  void SetUp() override {
    fSavedShell = ShellExecuteHook;
    fSavedShow = ShowExceptionHook;
    ShellExecuteHook = [this](const std::string& Operation, const std::string& File, const std::string& Parameters) {
      Calls.push_back({Operation, File, Parameters, Label->cursor().shape()});
      return ShellResult;
    };
    ShowExceptionHook = [this](const QString& Text) { Reports.push_back(Text.toStdString()); };
    Label->setObjectName("UrlLabTest");
    Label->OnClick = [this](TObject* Sender) {
      EXPECT_EQ(Sender, Label);
      ++Clicks;
    };
  }
  void TearDown() override {
    ShellExecuteHook = fSavedShell;
    ShowExceptionHook = fSavedShow;
  }

  // The label as the About box designs it.
  static TFont DesignedFont() { return {"Courier New", -13, clBlue, fsBold}; }
  static TFont HoverFont() { return {"Courier New", -13, clRed, fsBold | fsUnderline}; }
  void LoadDesign(TUrlLab& L) {
    L.BeginLoading();
    L.SetAutoSize(false);
    L.setGeometry(152, 8, 369, 16);
    L.SetFont(DesignedFont());
    L.SetFontActive(HoverFont());
    L.SetCaption("Component Suite");
    L.Loaded();
  }

  // The message Click raised, or "" when it returned.
  std::string ClickError() {
    try {
      Label->Click();
    } catch (const EOxlanURLLabError& E) {
      return E.Message();
    }
    return "";
  }

  QWidget Form;
  TUrlLab* Label = new TUrlLab(&Form);
  std::vector<TShellCall> Calls;
  std::vector<std::string> Reports;
  int ShellResult = ShellSuccess;
  int Clicks = 0;

private:
  decltype(ShellExecuteHook) fSavedShell;
  decltype(ShowExceptionHook) fSavedShow;
};

void Enter(QWidget* W) {
  QEnterEvent Event(QPointF(2, 2), QPointF(2, 2), W->mapToGlobal(QPointF(2, 2)));
  QApplication::sendEvent(W, &Event);
}
void Leave(QWidget* W) {
  QEvent Event(QEvent::Leave);
  QApplication::sendEvent(W, &Event);
}

// ---------------------------------------------------------------- address and parameters

TEST_F(UrlLab, AddressAndParametersAreStoredWithoutSurroundingBlanks) {
  Label->SetURL("   http://www.example.org/sim  ");
  Label->SetTaskParams("  -lang de  ");
  EXPECT_EQ(Label->URL(), "http://www.example.org/sim");
  EXPECT_EQ(Label->TaskParams(), "-lang de");
  // Blanks only: a tab is part of the address (and so is no web address any more).
  Label->setProperty("URL", "\thttp://x ");
  EXPECT_EQ(Label->URL(), "\thttp://x");
  Label->SetURL("     ");
  EXPECT_EQ(Label->URL(), "");
}

// ---------------------------------------------------------------- click

struct ClickCase {
  const char* URL;
  const char* Params;
  int ShellResult;
  const char* Operation;  // nullptr: the shell is not asked
  std::string Error;      // "" : no error, and OnClick fires
};

TEST_F(UrlLab, ClickOpensWebAddressesStartsProgramsAndRefusesTheRest) {
  const std::string Invalid = "Component \"UrlLabTest\": URL of URLLab is invalid";
  const std::string CannotStart = "Component \"UrlLabTest\": Cannot start executable (errnum=";
  const std::vector<ClickCase> Cases = {
      {"", "", ShellSuccess, nullptr, ""},
      {"HTTP://Example.ORG/Sims", "-x", 0, "", ""},  // upper case opens; the shell's answer is ignored
      {"  http://example.org/  ", "", 2, "", ""},
      {"https://example.org/", "", ShellSuccess, nullptr, Invalid},
      {"http:/example.org", "", ShellSuccess, nullptr, Invalid},
      {"ftp://example.org/x.zip", "", ShellSuccess, nullptr, Invalid},
      {"C:\\Docs\\ReadMe.txt", "", ShellSuccess, nullptr, Invalid},
      {"/opt/sims/tool.exe/readme", "", ShellSuccess, nullptr, Invalid},  // the folder's name does not count
      {"C:\\Tools.exe\\readme", "", ShellSuccess, nullptr, Invalid},
      {"tool.exe.txt", "", ShellSuccess, nullptr, Invalid},
      {"C:\\Sims\\Viewer.EXE", "  -open file  ", 33, "open", ""},
      {"/opt/sims/.exe", "", 33, "open", ""},
      {"viewer.exe", "", -1, "open", ""},
      {"viewer.exe", "", 32, "open", CannotStart + "32)"},
      {"viewer.exe", "", 2, "open", CannotStart + "2)"},
      {"viewer.exe", "", 0, "open", CannotStart + "0)"},
      {"viewer.exe", "", -2, "open", CannotStart + "-2)"},
  };
  for (const ClickCase& C : Cases) {
    SCOPED_TRACE(C.URL);
    Calls.clear();
    Clicks = 0;
    ShellResult = C.ShellResult;
    Label->SetURL(C.URL);
    Label->SetTaskParams(C.Params);
    EXPECT_EQ(ClickError(), C.Error);
    EXPECT_EQ(Clicks, C.Error.empty() ? 1 : 0);
    if (!C.Operation) {
      EXPECT_TRUE(Calls.empty());
      continue;
    }
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].Operation, C.Operation);
    EXPECT_EQ(Calls[0].File, Label->URL().toStdString());
    // Parameters go only with a program file.
    EXPECT_EQ(Calls[0].Parameters, Calls[0].Operation == "open" ? Label->TaskParams().toStdString() : "");
  }
}

TEST_F(UrlLab, BusyCursorWhileTheBrowserStartsThenTheLabelsOwn) {
  Label->SetURL("http://example.org/");
  Label->Click();
  ASSERT_EQ(Calls.size(), 1u);
  EXPECT_EQ(Calls[0].Cursor, Qt::BusyCursor);
  EXPECT_FALSE(Label->testAttribute(Qt::WA_SetCursor));  // inherits again, as before

  Label->setCursor(Qt::PointingHandCursor);
  ShellExecuteHook = [](const std::string&, const std::string&, const std::string&) -> int {
    throw std::runtime_error("shell gone");
  };
  EXPECT_THROW(Label->Click(), std::runtime_error);
  EXPECT_EQ(Label->cursor().shape(), Qt::PointingHandCursor);
}

// A real click through the window system: an error must reach the application's report, not Qt.
TEST_F(UrlLab, MouseClickReportsErrorsAndClicksOncePerPress) {
  Form.resize(540, 100);
  LoadDesign(*Label);
  Form.show();
  QCoreApplication::processEvents();
  QWindow* Window = Form.windowHandle();
  ASSERT_NE(Window, nullptr);
  int Time = 1000;
  const auto Mouse = [&](QPointF Local, QEvent::Type Type) {
    const bool Down = Type != QEvent::MouseButtonRelease;
    qt_handleMouseEvent(Window, Local, Window->mapToGlobal(Local), Down ? Qt::LeftButton : Qt::NoButton,
                        Qt::LeftButton, Type, Qt::NoModifier, Time += 10);
    QCoreApplication::processEvents();
  };
  const QPointF Inside(160, 12), Outside(20, 70);
  int DoubleClicks = 0;
  Label->OnDblClick = [&](TObject*) { ++DoubleClicks; };

  Label->SetURL("readme.txt");
  Mouse(Inside, QEvent::MouseButtonPress);
  Mouse(Inside, QEvent::MouseButtonRelease);
  EXPECT_EQ(Reports, std::vector<std::string>{"Component \"UrlLabTest\": URL of URLLab is invalid"});
  EXPECT_EQ(Clicks, 0);

  // Presses far apart in time, so that none but the last pair makes a double click.
  Label->SetURL("http://example.org/");
  Time += 5000;
  Mouse(Inside, QEvent::MouseButtonPress);
  Mouse(Outside, QEvent::MouseButtonRelease);  // dragged off: no click
  EXPECT_TRUE(Calls.empty());
  EXPECT_EQ(DoubleClicks, 0);
  Time += 5000;
  Mouse(Inside, QEvent::MouseButtonPress);
  Mouse(Inside, QEvent::MouseButtonRelease);
  Mouse(Inside, QEvent::MouseButtonPress);  // the double click's second press
  Mouse(Inside, QEvent::MouseButtonRelease);
  EXPECT_EQ(Calls.size(), 1u);
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(DoubleClicks, 1);
  EXPECT_EQ(Reports.size(), 1u);
}

// ---------------------------------------------------------------- hover

TEST_F(UrlLab, HoverShowsTheActiveFontAndLeavingRestoresTheDesignedOne) {
  LoadDesign(*Label);
  const QRect Bounds = Label->geometry();
  EXPECT_EQ(Label->NormalFont(), DesignedFont());

  Enter(Label);
  EXPECT_EQ(Label->Font(), HoverFont());
  EXPECT_TRUE(Label->font().underline());
  EXPECT_EQ(Label->palette().color(QPalette::Active, QPalette::WindowText), ToQColor(clRed));
  EXPECT_EQ(Label->geometry(), Bounds);  // a fixed-size label keeps its bounds
  Leave(Label);
  EXPECT_EQ(Label->Font(), DesignedFont());
  EXPECT_FALSE(Label->font().underline());
  EXPECT_EQ(Label->palette().color(QPalette::Active, QPalette::WindowText), ToQColor(clBlue));

  // A font set at run time is not what leaving comes back to.
  Label->SetFont({"Arial", -20, clGreen, fsItalic});
  EXPECT_EQ(Label->NormalFont(), DesignedFont());
  Enter(Label);
  Leave(Label);
  EXPECT_EQ(Label->Font(), DesignedFont());
}

TEST_F(UrlLab, DisabledLabelKeepsItsFont) {
  LoadDesign(*Label);
  Label->SetEnabled(false);
  Enter(Label);
  EXPECT_EQ(Label->Font(), DesignedFont());

  // Nor does a label that a disabled panel holds light up.
  Label->SetEnabled(true);
  Form.setEnabled(false);
  EXPECT_TRUE(Label->Enabled());
  Enter(Label);
  EXPECT_EQ(Label->Font(), DesignedFont());
  Form.setEnabled(true);
}

// ---------------------------------------------------------------- caption and fonts

// The rightmost column with text ink in the label's picture.
int InkRight(TUrlLab& L) {
  const QImage Image = L.grab().toImage();
  const QRgb Background = Image.pixel(Image.width() - 1, Image.height() - 1);
  int Right = -1;
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X)
      if (Image.pixel(X, Y) != Background) Right = std::max(Right, X);
  return Right;
}

TEST_F(UrlLab, AmpersandAndMarkupAreShownAsTyped) {
  LoadDesign(*Label);
  Label->SetCaption("Tom & Jerry");
  EXPECT_EQ(Label->text(), "Tom & Jerry");
  EXPECT_EQ(Label->property("Caption").toString(), "Tom & Jerry");
  // Were the ampersand a shortcut mark it would not be drawn, and "A&B" would be as wide as "AB".
  Label->SetCaption("AB");
  const int Plain = InkRight(*Label);
  Label->SetCaption("A&B");
  EXPECT_GT(InkRight(*Label), Plain);
  Label->SetCaption("<b>AB</b>");
  EXPECT_GT(InkRight(*Label), Plain);
}

// The picture of the label's text over the window's colour, as the label itself shows on the form.
QImage OnWindow(const QImage& Text, const QWidget& L) {
  QImage Shown(Text.size(), QImage::Format_RGB32);
  Shown.setDevicePixelRatio(Text.devicePixelRatio());
  Shown.fill(L.palette().color(QPalette::Window));
  QPainter(&Shown).drawImage(0, 0, Text);
  return Shown;
}

TEST_F(UrlLab, ItsPictureForADeviceIsWhatTheLabelShowsAtThatDevicesPixels) {
  LoadDesign(*Label);
  Label->SetWordWrap(true);
  Label->SetCaption("Component Suite and a caption that wraps");
  for (bool Hover : {false, true}) {
    SCOPED_TRACE(Hover);
    if (Hover) Enter(Label);
    EXPECT_EQ(OnWindow(Label->RenderPicture(TCanvasDevice()), *Label),
              Label->grab().toImage().convertToFormat(QImage::Format_RGB32));
  }
  // Twice as large, with the text in the font twice as high: wider and taller ink, not a blown-up copy.
  const QImage Plain = Label->RenderPicture(TCanvasDevice()), Twice = Label->RenderPicture(TCanvasDevice::Screen(2));
  ASSERT_EQ(Twice.size(), Plain.size() * 2);
  EXPECT_NE(Twice, Plain.scaled(Twice.size()));
  const auto InkHeight = [](const QImage& I) {
    int Top = I.height(), Bottom = -1;
    for (int Y = 0; Y < I.height(); ++Y)
      for (int X = 0; X < I.width(); ++X)
        if (qAlpha(I.pixel(X, Y))) Top = std::min(Top, Y), Bottom = std::max(Bottom, Y);
    return Bottom - Top + 1;
  };
  EXPECT_NEAR(InkHeight(Twice), 2 * InkHeight(Plain), 4);
}

// Runs where the suite is started with a screen scale (QT_SCALE_FACTOR); skipped on a plain screen.
TEST_F(UrlLab, OnHighResScreenShowsItsTextAtTheScreensPixels) {
  LoadDesign(*Label);
  const double Ratio = Label->devicePixelRatioF();
  if (Ratio == 1) GTEST_SKIP() << "a plain screen";
  const auto Expected = [&] {
    const QImage Text = ScreenPicture(Label->size(), Ratio,
                                      [&](const TCanvasDevice& Device) { return Label->RenderPicture(Device); });
    return OnWindow(Text, *Label);
  };
  const auto Shown = [&] { return Label->grab().toImage().convertToFormat(QImage::Format_RGB32); };
  const QImage Normal = Shown();
  EXPECT_EQ(Normal.size(), Label->size() * Ratio);
  EXPECT_EQ(Normal, Expected());
  Enter(Label);  // a new font and colour are shown, not the picture from before
  EXPECT_NE(Shown(), Normal);
  EXPECT_EQ(Shown(), Expected());
}

TEST_F(UrlLab, CaptionIsTheLabelsTextWhicheverPropertyIsWritten) {
  // The translator writes every text property that carries its key prefix, ancestors' first.
  Label->setProperty("Caption", "TL_HomePage");
  EXPECT_EQ(Label->property("text").toString(), "TL_HomePage");
  Label->setProperty("text", "Homepage");
  EXPECT_EQ(Label->Caption(), "Homepage");
}

TEST(UrlLabFont, FollowsTheParentsFontUntilOneIsSet) {
  QWidget Panel;
  QFont Arial("Arial");
  Arial.setPixelSize(13);
  Arial.setBold(true);
  Panel.setFont(Arial);
  QPalette Palette = Panel.palette();
  Palette.setColor(QPalette::WindowText, QColor(128, 0, 0));
  Panel.setPalette(Palette);

  TUrlLab Label(&Panel);
  EXPECT_TRUE(Label.ParentFont());
  EXPECT_EQ(Label.Font(), (TFont{"Arial", -13, clMaroon, fsBold}));
  EXPECT_EQ(Label.FontActive(), Label.Font());

  Label.SetFont({"Courier New", -13, clBlue, 0});
  EXPECT_FALSE(Label.ParentFont());
  Label.SetParentFont(true);
  EXPECT_EQ(Label.Font().Name, "Arial");
}

}  // namespace
