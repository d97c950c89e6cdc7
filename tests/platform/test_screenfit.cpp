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

}  // namespace
