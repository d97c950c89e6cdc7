#pragma once
// A rectangular table of doubles addressed by column and row, both counted from 1.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/exceptions.h"

class EOxlanMatrixError : public Exception { using Exception::Exception; };
class TMatrix;
// The error a matrix raises when memory cannot hold the size it is asked for.
EOxlanMatrixError MatrixMemoryError(const TMatrix& Matrix);

class TMatrix : public TComponent {
public:
  // 1 column x 1 row holding 0.
  explicit TMatrix(TComponent* Owner);

  int32_t NrOfColumns() const { return fNrOfColumns; }
  int32_t NrOfRows() const { return fNrOfRows; }
  // Sizes below 1 become 1.
  void SetNrOfColumns(int32_t Value) { Resize(Value, fNrOfRows); }
  void SetNrOfRows(int32_t Value) { Resize(fNrOfColumns, Value); }
  const std::string& DataID() const { return fDataID; }
  void SetDataID(const std::string& Value) { fDataID = Value; }

  // Keeps the values that lie within both sizes, sets new cells to 0 and fires OnChange. Sizes below 1
  // become 1. When memory cannot hold the new size, raises EOxlanMatrixError and keeps the old table.
  bool Resize(int32_t Columns, int32_t Rows);
  // Cells outside the table are ignored: nothing is stored and no event fires.
  void SetElem(int32_t Column, int32_t Row, double Value) {
    // Inline: the accumulator stores every pair through here.
    if (Column < 1 || Column > fNrOfColumns || Row < 1 || Row > fNrOfRows) return;
    this->Column(Column - 1)[Row - 1] = Value;
    if (Row > fDirtyRows) fDirtyRows = Row;
    Changed();
  }
  // The cell's value; 0 outside the table.
  double Elem(int32_t Column, int32_t Row) const;
  // Every cell set to Value, then OnChange once.
  void Fill(double Value);
  void Changed() {
    if (OnChange) OnChange(this);
  }

  TNotifyEvent OnChange;

private:
  struct FreeCells {
    void operator()(double* Cells) const { std::free(Cells); }
  };
  using TCells = std::unique_ptr<double[], FreeCells>;

  double* Column(int32_t Index) const { return fCells.get() + static_cast<int64_t>(Index) * fNrOfRows; }

  int32_t fNrOfColumns = 0;
  int32_t fNrOfRows = 0;
  std::string fDataID;
  TCells fCells;  // column after column
  // Rows below this count may hold something other than +0.0; all rows from it on are +0.0. It lets
  // Fill(0) touch only what was written since, which is what makes resetting a large table cheap.
  int32_t fDirtyRows = 0;
};
