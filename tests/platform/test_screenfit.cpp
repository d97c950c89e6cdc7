/*
 * Tests three placement helpers. FitOnScreen returns the client rectangle of a window centred with
 * its frame in an available area, shrunk when too large. PlaceOnScreen applies this to a QWidget,
 * lowering a minimum size larger than the screen. PlaceBeside puts a second window next to a first
 * with a gap, moving the first when only that makes room.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/screenfit.h"

namespace {

struct TFitCase {
  const char* Name;
  QSize Client;
  QMargins Frame;
  QRect Available;
  QRect Expected;
};

TEST(ScreenFit, CentresAndShrinksIntoTheAvailableArea) {
  const QRect Screen(0, 0, 1024, 768);
  const QMargins Frame(4, 30, 4, 4);
  // In the first case the outer 666 by 578 starts at (1024 - 666) / 2 = 179 and (768 - 578) / 2 =
  // 95, so the client sits 4 and 30 further in, at (183, 125).
  const TFitCase Cases[] = {
      {"fits: centred, frame included", {658, 544}, Frame, Screen, {183, 125, 658, 544}},
      {"no frame", {658, 544}, {}, Screen, {183, 112, 658, 544}},
      // The main window at a scale of 2 on a 1024 x 768 screen: 512 x 384 layout pixels.
      {"scale 2: both ways too large", {658, 544}, Frame, {0, 0, 512, 384}, {4, 30, 504, 350}},
      {"scale 1.5: too tall only", {658, 544}, {}, {0, 0, 683, 512}, {13, 0, 658, 512}},
      {"area not at the origin (panel on the left)", {300, 200}, {}, {48, 0, 976, 768}, {386, 284, 300, 200}},
      {"second screen to the left", {300, 200}, Frame, {-1280, 0, 1280, 1024}, {-789, 425, 300, 200}},
      {"area smaller than the frame: title bar stays on", {300, 200}, Frame, {0, 0, 6, 20}, {4, 30, 300, 200}},
      {"empty client made one pixel", {0, -5}, {}, Screen, {511, 383, 1, 1}},
  };
  for (const TFitCase& C : Cases) {
    const QRect Placed = FitOnScreen(C.Client, C.Frame, C.Available);
    EXPECT_EQ(Placed, C.Expected) << C.Name;
    // Containment is only checked where the area is wider and taller than the frame; otherwise the
    // client keeps the frame offsets and the outer rectangle overflows.
    const bool Room = C.Available.width() > C.Frame.left() + C.Frame.right() &&
                      C.Available.height() > C.Frame.top() + C.Frame.bottom();
    if (Room) {
      EXPECT_TRUE(C.Available.contains(Placed.marginsAdded(C.Frame))) << C.Name;
    }
  }
}

TEST(ScreenFit, AWindowLargerThanItsScreenOpensWholeAndKeepsItsSizeOtherwise) {
  const QRect Area = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget Large;
  Large.setMinimumSize(Area.width() + 300, Area.height() + 200);
  Large.resize(Large.minimumSize());
  // A window larger than the area is shrunk to exactly the area's size, and its minimum width is
  // lowered so that it can stay there.
  PlaceOnScreen(Large);
  EXPECT_TRUE(Area.contains(Large.geometry())) << "at " << Large.x() << "," << Large.y();
  EXPECT_EQ(Large.size(), Area.size());
  EXPECT_LE(Large.minimumWidth(), Area.width());

  QWidget Fixed;
  Fixed.setFixedSize(Area.width() / 2, Area.height() / 2);
  PlaceOnScreen(Fixed);
  EXPECT_EQ(Fixed.size(), QSize(Area.width() / 2, Area.height() / 2));
  EXPECT_EQ(Fixed.geometry().center(), Area.center());
}

TEST(ScreenFit, ASecondWindowGoesBesideTheFirst) {
  const QRect Area(0, 0, 1280, 800);
  const QSize Other(440, 620);
  struct {
    const char* Name;
    QRect Main, Available;
    QPoint MainAt, OtherAt;
  } const Cases[] = {
      {"room on the right", QRect(100, 50, 658, 544), Area, {100, 50}, {766, 50}},
      {"room only on the left", QRect(600, 50, 658, 544), Area, {600, 50}, {152, 50}},
      // 448 pixels needed on either side; 311 and 311 there, but 658 + 448 fit: the pair is centred.
      {"room for both only when the first moves", QRect(311, 128, 658, 544), Area, {87, 128}, {753, 128}},
      {"the exact room on the right", QRect(0, 0, 658, 544), QRect(0, 0, 1106, 800), {0, 0}, {666, 0}},
      // 1000 pixels wide: no side has room and both do not fit; the larger side (the left) wins.
      {"no room at all", QRect(300, 0, 658, 544), QRect(0, 0, 1000, 800), {300, 0}, {-148, 0}},
      {"an area that does not start at 0", QRect(1400, 20, 658, 544), QRect(1280, 0, 1920, 1080), {1400, 20}, {2066, 20}},
  };
  for (const auto& C : Cases) {
    // The gap is 8. On the right the other window starts at 100 + 658 + 8 = 766. When neither side
    // has room but 658 + 8 + 440 = 1106 fits, the pair starts at (1280 - 1106) / 2 = 87. With no
    // room at all, the left side wins (300 against 42), giving 300 - 8 - 440 = -148.
    const TBeside Placed = PlaceBeside(C.Main, Other, C.Available, 8);
    EXPECT_EQ(Placed.Main, QRect(C.MainAt, C.Main.size())) << C.Name;
    EXPECT_EQ(Placed.Other, QRect(C.OtherAt, Other)) << C.Name;
    EXPECT_FALSE(Placed.Main.intersects(Placed.Other)) << C.Name;
  }
}

}  // namespace
