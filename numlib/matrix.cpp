/*
 * A table of doubles kept in one calloc'd block, column after column, so a column's cells are
 * contiguous and Column(C) is the block start plus C times the row count. Resize builds a new
 * zeroed block, copies over the part of each column that may hold something, then swaps it in.
 * fDirtyRows marks where the rows that can only hold +0.0 begin, which lets both that copy and
 * Fill(0) skip them. Every change ends in Changed(), which fires OnChange.
 */
#include "numlib/matrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>

TMatrix::TMatrix(TComponent* Owner) : TComponent(Owner) {
  // calloc's zero bytes are +0.0, so the single cell starts at 0 and every row is clean.
  fCells.reset(static_cast<double*>(std::calloc(1, sizeof(double))));
  if (!fCells) throw MatrixMemoryError(*this);
  fNrOfColumns = 1;
  fNrOfRows = 1;
}

EOxlanMatrixError MatrixMemoryError(const TMatrix& Matrix) {
  return EOxlanMatrixError("Component \"" + Matrix.Name() + "\": not enough memory on heap");
}

bool TMatrix::Resize(int32_t Columns, int32_t Rows) {
  Columns = std::max(Columns, 1);
  Rows = std::max(Rows, 1);
  size_t Cells, Bytes;
  if (__builtin_mul_overflow(static_cast<size_t>(Columns), static_cast<size_t>(Rows), &Cells) ||
      __builtin_mul_overflow(Cells, sizeof(double), &Bytes) || Bytes > PTRDIFF_MAX)
    throw MatrixMemoryError(*this);
  // calloc hands out zeroed pages without touching them, so a large table costs memory only as far
  // as it is written.
  TCells NewCells(static_cast<double*>(std::calloc(Cells, sizeof(double))));
  if (!NewCells) throw MatrixMemoryError(*this);

  // Rows from fDirtyRows on are +0.0 in the old block and already zero in the new one, so they are
  // not copied: 3 old rows with 2 dirty, resized to 5, copy 2 per column.
  const int32_t KeptRows = std::min({Rows, fNrOfRows, fDirtyRows});
  const int32_t KeptColumns = std::min(Columns, fNrOfColumns);
  // Column() still strides by the old fNrOfRows here, so the copy must come before the sizes are
  // updated.
  for (int32_t C = 0; C < KeptColumns; ++C)
    std::memcpy(NewCells.get() + static_cast<int64_t>(C) * Rows, Column(C),
                static_cast<size_t>(KeptRows) * sizeof(double));
  // The old block is freed only now; a throw above leaves table and sizes untouched.
  fCells = std::move(NewCells);
  fNrOfColumns = Columns;
  fNrOfRows = Rows;
  fDirtyRows = KeptRows;
  Changed();
  return true;
}

double TMatrix::Elem(int32_t Column, int32_t Row) const {
  if (Column < 1 || Column > fNrOfColumns || Row < 1 || Row > fNrOfRows) return 0;
  return this->Column(Column - 1)[Row - 1];
}

void TMatrix::Fill(double Value) {
  // Only +0.0 matches calloc's bytes; -0.0 has its sign bit set, so it must be written to every
  // row.
  const bool PositiveZero = Value == 0 && !std::signbit(Value);
  const int32_t Rows = PositiveZero ? fDirtyRows : fNrOfRows;
  for (int32_t C = 0; C < fNrOfColumns; ++C) std::fill_n(Column(C), Rows, Value);
  fDirtyRows = PositiveZero ? 0 : fNrOfRows;
  Changed();
}
