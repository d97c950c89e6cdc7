/*
 * Tests TMatrix, a table of doubles addressed 1-based by column, then row, which reports edits
 * through an OnChange callback. The fixture names the matrix and counts callbacks, checking that
 * each comes from the matrix itself. The tests cover the initial cell, clamped sizes, ignored
 * writes outside the table, Resize keeping the overlap, Fill, failed allocation and ownership.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "numlib/matrix.h"

namespace {

struct MatrixTest : ::testing::Test {
  MatrixTest() {
    M.SetName("Pairs");
    // Installed in the constructor so that every event in a test is counted; the name set above
    // appears in the allocation error text.
    M.OnChange = [this](TObject* Sender) {
      EXPECT_EQ(Sender, &M);
      ++Changes;
    };
  }
  TMatrix M{nullptr};
  int Changes = 0;
};

TEST_F(MatrixTest, StartsAsOneZeroCell) {
  EXPECT_EQ(M.NrOfColumns(), 1);
  EXPECT_EQ(M.NrOfRows(), 1);
  EXPECT_EQ(M.Elem(1, 1), 0);
  EXPECT_EQ(M.DataID(), "");
}

TEST_F(MatrixTest, SizesBelowOneBecomeOne) {
  M.Resize(3, 5);
  M.SetNrOfRows(0);
  EXPECT_EQ(M.NrOfRows(), 1);
  M.SetNrOfRows(-4);
  EXPECT_EQ(M.NrOfRows(), 1);
  M.SetNrOfColumns(-1);
  EXPECT_EQ(M.NrOfColumns(), 1);
  // Four events: Resize and each of the three setters fire once, including SetNrOfRows(-4) when
  // the row count was already 1.
  EXPECT_EQ(Changes, 4);
}

TEST_F(MatrixTest, CellsOutsideAreIgnoredWithoutAnEvent) {
  M.Resize(2, 3);
  Changes = 0;
  // Column 3 and rows 0 and 4 lie outside a 2x3 table, as do 0 and -1. Reading outside, as in
  // Elem(3, 1), returns 0.
  for (auto [C, R] : {std::pair{3, 1}, {0, 1}, {1, 0}, {1, 4}, {-1, -1}}) M.SetElem(C, R, 5.0);
  EXPECT_EQ(Changes, 0);
  for (int C = 1; C <= 2; ++C)
    for (int R = 1; R <= 3; ++R) EXPECT_EQ(M.Elem(C, R), 0);
  EXPECT_EQ(M.Elem(3, 1), 0);
  M.SetElem(2, 3, 5.0);
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(M.Elem(2, 3), 5.0);
}

TEST_F(MatrixTest, ResizeKeepsTheOverlapAndZeroesNewCells) {
  M.Resize(2, 1000);
  for (int R = 1; R <= 1000; ++R) {
    M.SetElem(1, R, R);
    M.SetElem(2, R, -R);
  }
  M.Resize(2, 2000);
  for (int R = 1; R <= 2000; ++R) {
    EXPECT_EQ(M.Elem(1, R), R <= 1000 ? R : 0) << R;
    EXPECT_EQ(M.Elem(2, R), R <= 1000 ? -R : 0) << R;
  }
  M.Resize(1, 10);
  // After shrinking to 1x10 and growing back, column 1 keeps rows 1 to 10 and everything else
  // reads 0, including column 2, which the shrink dropped.
  M.Resize(3, 20);
  EXPECT_EQ(M.Elem(1, 10), 10);
  EXPECT_EQ(M.Elem(1, 11), 0);
  EXPECT_EQ(M.Elem(2, 1), 0);
}

TEST_F(MatrixTest, FillSetsEveryCellAndFiresOnce) {
  M.Resize(2, 50);
  M.SetElem(1, 7, 3.0);
  M.SetElem(2, 40, 4.0);
  Changes = 0;
  M.Fill(0);
  EXPECT_EQ(Changes, 1);
  for (int R = 1; R <= 50; ++R) EXPECT_EQ(M.Elem(1, R) + M.Elem(2, R), 0);
  M.Fill(-0.0);  // a signed zero is a value like any other
  for (int R = 1; R <= 50; ++R) EXPECT_TRUE(std::signbit(M.Elem(2, R))) << R;
  M.Fill(0);
  // -0.0 compares equal to 0, so only signbit shows that Fill(0) rewrote the cells.
  for (int R = 1; R <= 50; ++R) EXPECT_FALSE(std::signbit(M.Elem(2, R))) << R;
  M.Fill(2.5);
  M.Resize(2, 60);
  // Cells added by a Resize after Fill are 0, not the filled value.
  EXPECT_EQ(M.Elem(2, 50), 2.5);
  EXPECT_EQ(M.Elem(2, 51), 0);
  M.Fill(0);
  EXPECT_EQ(M.Elem(2, 50), 0);
}

TEST_F(MatrixTest, FailedAllocationRaisesAndKeepsTheTable) {
  M.Resize(2, 4);
  M.SetElem(2, 4, 9.0);
  Changes = 0;
  // The first size overflows; the second is 256 TiB, more than any address space here can map.
  for (auto [C, R] : {std::pair{INT32_MAX, INT32_MAX}, {1 << 23, 1 << 22}}) {
    try {
      M.Resize(C, R);
      ADD_FAILURE() << C << " x " << R << " was allocated";
    } catch (const EOxlanMatrixError& E) {
      EXPECT_STREQ(E.what(), "Component \"Pairs\": not enough memory on heap");
    }
  }
  EXPECT_EQ(M.NrOfColumns(), 2);
  EXPECT_EQ(M.NrOfRows(), 4);
  EXPECT_EQ(M.Elem(2, 4), 9.0);
  // Both failures raise EOxlanMatrixError with the component's name and leave the size, the
  // contents and the event count unchanged.
  EXPECT_EQ(Changes, 0);
}

TEST(Matrix, OwnerFreesIt) {
  TComponent Owner(nullptr);
  // Created with new and never deleted here: the test counts on Owner, which lists it as its one
  // component, to release it.
  auto* M = new TMatrix(&Owner);
  M->DataID();
  EXPECT_EQ(Owner.ComponentCount(), 1);
}

}  // namespace
