// The main window's controls as a keyboard user and a class see them: which keys move and press
// them, and how a disabled or focused control looks.

#include <QImage>
#include <QPushButton>
#include <algorithm>

#include "engine/simulation.h"
#include "form_fixture.h"
#include "platform/color.h"
#include "widgets/numlab.h"

namespace {

using Controls = ProgramWindows;

QImage Picture(QWidget* W) { return W->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Pixels of exactly Color in the right part of a button, where its caption stands beside the glyph.
int CaptionPixels(QPushButton* Button, TColor Color) {
  const QImage Image = Picture(Button);
  const QRgb Wanted = ToQColor(Color).rgb();
  int Count = 0;
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = Image.width() / 2; X < Image.width(); ++X) Count += Image.pixel(X, Y) == Wanted;
  return Count;
}

// The darkest grey level in a picture (0 black .. 255 white).
int Darkest(const QImage& Image) {
  int Level = 255;
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X) Level = std::min(Level, qGray(Image.pixel(X, Y)));
  return Level;
}

// A button's caption is black while it can be pressed and in the gray-text colour while not; a
// disabled scroll bar shows no thumb (its picture no longer depends on its position) and lighter
// arrows, at idle and during a run.
TEST_F(Controls, DisabledControlsLookDisabled) {
  CreateWindows();
  ShowMainWindow();
  const auto LooksEnabled = [](QPushButton* B) { return CaptionPixels(B, clBlack) > 0 && CaptionPixels(B, clGrayText) == 0; };
  const auto LooksDisabled = [](QPushButton* B) { return CaptionPixels(B, clBlack) == 0 && CaptionPixels(B, clGrayText) > 0; };
  EXPECT_TRUE(LooksEnabled(Main->SBButGo));
  EXPECT_TRUE(LooksDisabled(Main->SBButStop));

  TScrollBar* Bar = Main->SBarCorrCoeff;
  const QImage EnabledAt0 = Picture(Bar);
  Bar->setValue(60);
  EXPECT_NE(Picture(Bar), EnabledAt0);  // the thumb moved

  bool Checked = false;
  Main->OnSampleCounted = [&] {
    if (Checked) return;
    Checked = true;
    EXPECT_TRUE(LooksDisabled(Main->SBButGo));
    EXPECT_TRUE(LooksEnabled(Main->SBButStop));
    EXPECT_TRUE(LooksEnabled(Main->SBButExit));
    const QImage DisabledAt60 = Picture(Bar);
    Bar->setValue(-60);  // only a program can move it now
    EXPECT_EQ(Picture(Bar), DisabledAt60);
    EXPECT_GT(Darkest(DisabledAt60), Darkest(EnabledAt0) + 40);
    EXPECT_EQ(Picture(Main->ScrBNobserv), DisabledAt60);  // both bars alike, whatever their position
    ClickLater(Main->SBButStop);
  };
  Click(Main->SBButGo);
  EXPECT_TRUE(Checked);
  EXPECT_TRUE(LooksEnabled(Main->SBButGo));
  EXPECT_TRUE(LooksDisabled(Main->SBButStop));
}

// Both horizontal bars move toward their maximum with Right, Down and Page Down, toward their
// minimum with Left, Up and Page Up, and to their ends with Home and End; the labels follow.
TEST_F(Controls, ScrollBarKeysMoveAsOnTheFormsPlatform) {
  CreateWindows();
  ShowMainWindow();
  const struct {
    Qt::Key Key;
    int Step;  // +1, -1, or the end it jumps to (+2 maximum, -2 minimum)
  } Keys[] = {{Qt::Key_PageDown, 1}, {Qt::Key_PageUp, -1}, {Qt::Key_Right, 1}, {Qt::Key_Down, 1},
              {Qt::Key_Left, -1},    {Qt::Key_Up, -1},     {Qt::Key_End, 2},   {Qt::Key_Home, -2}};
  const struct {
    TScrollBar* Bar;
    TNumLab* Label;  // the label that shows the bar's position, if one does
  } Bars[] = {{Main->ScrBNobserv, Main->NLNobserv}, {Main->SBarCorrCoeff, nullptr}};
  for (const auto& B : Bars) {
    B.Bar->setFocus();
    for (const auto& K : Keys) {
      B.Bar->setValue(11);
      QTest::keyClick(Main->windowHandle(), K.Key);
      const int Wanted = K.Step == 2 ? B.Bar->maximum() : K.Step == -2 ? B.Bar->minimum() : 11 + K.Step;
      EXPECT_EQ(B.Bar->value(), Wanted) << B.Bar->objectName().toStdString() << " key " << K.Key;
      if (B.Label) {
        EXPECT_EQ(B.Label->Value(), Wanted);
      }
    }
  }
}

// Return and the keypad's Enter press the focused button as Space does.
TEST_F(Controls, ReturnAndEnterPressTheFocusedButton) {
  const struct {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
  } Presses[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_Space, Qt::NoModifier}};
  CreateWindows();
  ShowMainWindow();
  for (const auto& P : Presses) {
    // Start: a run begins; it is stopped at its first sample.
    Main->SBButGo->setFocus();
    int Counted = 0;
    Main->OnSampleCounted = [&] {
      if (++Counted == 1) ClickLater(Main->SBButStop);
    };
    QTest::keyClick(Main->windowHandle(), P.Key, P.Modifiers);
    ProcessUntil([&] { return Counted > 0 && Main->SBButGo->isEnabled(); }, 5000);
    EXPECT_EQ(Counted, 2) << "key " << P.Key;
    Main->OnSampleCounted = nullptr;

    // About: the box comes up (and is closed by its own keyboard: Return on OK).
    Main->SoundBitBtn1->setFocus();
    bool Shown = false;
    QTimer Watch;
    OnAboutShown(Watch, [&] {
      Shown = true;
      QTest::keyClick(About->windowHandle(), Qt::Key_Return);
    });
    QTest::keyClick(Main->windowHandle(), P.Key, P.Modifiers);
    ProcessUntil([&] { return Shown && !About->isVisible(); }, 5000);
    EXPECT_TRUE(Shown) << "key " << P.Key;
    EXPECT_FALSE(About->isVisible());
  }
}

// The focused bar shows a dotted frame on its thumb, the other bar none; the frame does not blink.
TEST_F(Controls, FocusedScrollBarShowsAStaticFocusFrame) {
  CreateWindows();
  ShowMainWindow();
  TScrollBar* Focused = Main->ScrBNobserv;
  TScrollBar* Other = Main->SBarCorrCoeff;
  // The focus moves as a keyboard user moves it: Tab from the About button to the bar.
  Main->activateWindow();
  Main->SoundBitBtn1->setFocus();
  ProcessUntil([&] { return Main->SoundBitBtn1->hasFocus(); }, 2000);
  const QImage Before = Picture(Focused), OtherBefore = Picture(Other);
  QTest::keyClick(Main->windowHandle(), Qt::Key_Tab);
  ASSERT_TRUE(Focused->hasFocus());
  const QImage With = Picture(Focused);
  const QRect Frame = Focused->FocusFrameRect();
  ASSERT_TRUE(Frame.isValid());
  // Alternate pixels along the frame's top edge are black; nothing outside the frame changes.
  int Black = 0;
  for (int X = Frame.left(); X <= Frame.right(); ++X) Black += With.pixel(X, Frame.top()) == qRgb(0, 0, 0);
  EXPECT_GE(Black, Frame.width() / 2 - 1);
  EXPECT_LT(Black, Frame.width());
  for (int Y = 0; Y < With.height(); ++Y)
    for (int X = 0; X < With.width(); ++X)
      if (!Frame.contains(X, Y)) {
        ASSERT_EQ(With.pixel(X, Y), Before.pixel(X, Y)) << X << ", " << Y;
      }
  EXPECT_EQ(Picture(Other), OtherBefore);
  QTest::qWait(700);
  EXPECT_EQ(Picture(Focused), With);
  // Moving the bar moves the frame with the thumb.
  QTest::keyClick(Main->windowHandle(), Qt::Key_End);
  EXPECT_GT(Focused->FocusFrameRect().left(), Frame.left());
}

}  // namespace
