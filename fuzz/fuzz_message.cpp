// Feeds arbitrary blocks to the host-link message stream as a received message and reads them with
// every reader, in an order the input chooses: the first byte says how many of the following bytes
// are the reading plan, the rest is the block (8 stamp bytes, then the payload). Checks that a short
// block is refused, that the block comes back unchanged, that every read either succeeds, moving the
// position by exactly what it took, or fails with "Stream read error", and that the position never
// leaves the payload.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "hostlink/entity.h"
#include "hostlink/messagestream.h"
#include "platform/streams.h"

namespace {

void Require(bool Condition) {
  if (!Condition) __builtin_trap();
}

enum TRead { ReadString, ReadBoolean, ReadInteger, ReadEntity, ReadParams, SetPosition, ReadCount };

// One read or a move of the position; a failed read leaves the position inside the payload, and the
// plan goes on from there.
void Read(TLernovaMessageStream& Msg, uint8_t Step) {
  const int64_t Before = Msg.Position(), Size = Msg.Size();
  const int64_t Left = Size - Before;
  try {
    switch (Step % ReadCount) {
      case ReadString: {
        std::string S = "kept";
        try {
          Msg.ReadString(S);
        } catch (const EReadError&) {
          Require(S == "kept");  // changed only when the whole string was there
          throw;
        }
        Require(Msg.Position() == Before + 4 + static_cast<int64_t>(S.size()));
        break;
      }
      case ReadBoolean:
        Msg.ReadBoolean();
        Require(Msg.Position() == Before + 1);
        break;
      case ReadInteger:
        Msg.ReadInteger();
        Require(Msg.Position() == Before + 4);
        break;
      case ReadEntity: {
        TEntity Entity(nullptr);
        Entity.SetTitle("kept");
        Msg.ReadEntity(Entity);
        Require(Msg.Position() <= Size);
        break;
      }
      case ReadParams: {
        int64_t Taken = 0;
        for (const std::string& Line : Msg.ReadParams()) {
          Require(Line.find_first_of("\r\n") == std::string::npos);
          Taken += static_cast<int64_t>(Line.size());
        }
        Require(Taken <= Left && Msg.Position() == Size);
        break;
      }
      default:
        Msg.SetPosition(Size == 0 ? 0 : (Step / ReadCount) % (Size + 1));
        break;
    }
  } catch (const EReadError& Error) {
    Require(std::strcmp(Error.what(), "Stream read error") == 0);
    Require(Msg.Position() >= Before && Msg.Position() <= Size);
    return;
  }
  Require(Msg.Position() >= 0 && Msg.Position() <= Size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const size_t PlanLength = Data[0] % 32 < Size - 1 ? Data[0] % 32 : Size - 1;
  const uint8_t* const Plan = Data + 1;
  const uint8_t* const Block = Plan + PlanLength;
  const size_t BlockLength = Size - 1 - PlanLength;

  std::unique_ptr<TLernovaMessageStream> Msg;
  try {
    Msg = TLernovaMessageStream::FromBlock(nullptr, 4096, 7, Block, BlockLength);
  } catch (const ERangeError&) {
    Require(BlockLength < 8);
    return 0;
  }
  Require(BlockLength >= 8 && Msg->Position() == 0 && Msg->Size() == static_cast<int64_t>(BlockLength - 8));
  Require(Msg->BuildBlock() == std::vector<uint8_t>(Block, Block + BlockLength));

  for (size_t I = 0; I < PlanLength; ++I) Read(*Msg, Plan[I]);

  // A copy reads the same from its start.
  TLernovaMessageStream Copy;
  Copy.CopyFromReply(*Msg);
  Require(Copy.Position() == 0 && Copy.Stamp() == Msg->Stamp() && Copy.BuildBlock() == Msg->BuildBlock());
  return 0;
}
