// Feeds arbitrary bytes to the frame reader as one connection's data, cut into pieces the way reads
// may cut it, and checks that the pieces never change the outcome: the same status, the same frame,
// no byte taken past the frame's end and no memory beyond what actually arrived.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "hostlink/frame.h"

namespace {

void Require(bool Condition) {
  if (!Condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFrameReader Whole;
  const TFrameStatus Status = ParseFrame(Data, Size, Whole);

  // The first byte chooses the piece sizes for the second reading.
  const size_t Step = Size == 0 ? 1 : Data[0] % 17 + 1;
  TFrameReader Pieces;
  for (size_t At = 0; At < Size; At += Step) Pieces.Feed(Data + At, Step < Size - At ? Step : Size - At);

  Require(Pieces.Status() == Status);
  Require(Pieces.Received() == Whole.Received());
  Require(Whole.Received() <= Size);
  Require(Whole.Block().size() <= cMaxBlockSize);
  if (Status == TFrameStatus::Complete) {
    Require(Pieces.Command() == Whole.Command() && Pieces.Sender() == Whole.Sender());
    Require(Pieces.Block() == Whole.Block());
    Require(Whole.Block().size() == Whole.Length() && Whole.Length() >= cStampSize);
    const std::vector<uint8_t> Again =
        EncodeFrame(Whole.Command(), Whole.Sender(), Whole.Block().data(), Whole.Block().size());
    Require(Again.size() == Whole.Received());
    for (size_t I = 0; I < Again.size(); ++I) Require(Again[I] == Data[I]);
  } else if (Status == TFrameStatus::Incomplete) {
    Require(Whole.Received() == Size && Whole.Wanted() > 0);
  } else {
    Require(Whole.Received() == cFrameHeaderSize && Whole.Block().empty());
  }
  return 0;
}
