/*
 * Messages are built and read in a memory stream whose content is the payload, with integers and
 * string counts little-endian. FromBlock turns a received transport block into such a stream and
 * BuildBlock turns one back, stamp first, so the two round-trip. Strings carry a 4-byte count
 * before their bytes, and parameter lists are line-separated text that runs to the end of the
 * content. Reads refuse counts beyond the data or the limits before allocating anything. Sending
 * and replies go through the messenger the stream was given, which may be none.
 */
#include "hostlink/messagestream.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <utility>

#include "platform/datetime.h"

namespace {

// Least significant byte first whatever the host's byte order: 0x01020304 is stored as 04 03 02
// 01.
void PutLE32(uint8_t* Out, uint32_t Value) {
  for (int I = 0; I < 4; ++I) Out[I] = static_cast<uint8_t>(Value >> (8 * I));
}

uint32_t GetLE32(const uint8_t* In) {
  uint32_t Value = 0;
  for (int I = 0; I < 4; ++I) Value |= static_cast<uint32_t>(In[I]) << (8 * I);
  return Value;
}

}  // namespace

bool EncodeStamp(int Year, int Month, int Day, int Hour, int Minute, int Second, int Millisecond, TStamp& Out) {
  int32_t DayNumber = 0;
  if (!EncodeDate(Year, Month, Day, DayNumber)) return false;
  if (Hour < 0 || Hour > 23 || Minute < 0 || Minute > 59 || Second < 0 || Second > 59 || Millisecond < 0 ||
      Millisecond > 999)
    return false;
  // For 12:34:56.789 this is ((12*60+34)*60+56)*1000+789 = 45296789; the largest, 23:59:59.999,
  // gives 86399999, well inside int32.
  Out.Time = ((Hour * 60 + Minute) * 60 + Second) * 1000 + Millisecond;
  // Out is written only after both checks passed, so a refused date or time leaves it as it was.
  Out.Date = DayNumber + cStampDateDelta;
  return true;
}

TStamp LocalStampNow() {
  const auto Now = std::chrono::system_clock::now();
  const auto Ms = std::chrono::duration_cast<std::chrono::milliseconds>(Now.time_since_epoch()).count();
  const std::time_t Seconds = static_cast<std::time_t>(Ms / 1000);
  std::tm Local{};
  localtime_r(&Seconds, &Local);
  TStamp Stamp;
  // A leap second (tm_sec 60) is folded into the last second of its minute so the time stays in range.
  const int Second = Local.tm_sec > 59 ? 59 : Local.tm_sec;
  // The milliseconds come from the same clock reading as the seconds; if EncodeStamp refuses the
  // values, Stamp keeps its zero fields.
  EncodeStamp(Local.tm_year + 1900, Local.tm_mon + 1, Local.tm_mday, Local.tm_hour, Local.tm_min, Second,
              static_cast<int>(Ms % 1000), Stamp);
  return Stamp;
}

TLernovaMessageStream::TLernovaMessageStream(TLernovaMessenger* Demon) : fSenderEntity(Demon), fDemon(Demon) {}

std::unique_ptr<TLernovaMessageStream> TLernovaMessageStream::FromBlock(TLernovaMessenger* Demon, int32_t Command,
                                                                        uint32_t Sender, const uint8_t* Block,
                                                                        size_t Length) {
  if (Length < 8 || !Block) throw ERangeError("Message block shorter than its 8-byte stamp");
  auto Stream = std::make_unique<TLernovaMessageStream>(Demon);
  Stream->fCommand = Command;
  Stream->fStamp.Time = static_cast<int32_t>(GetLE32(Block));
  Stream->fStamp.Date = static_cast<int32_t>(GetLE32(Block + 4));
  Stream->WriteBuffer(Block + 8, static_cast<int64_t>(Length - 8));
  // Writing left the position at the end; readers expect the first payload element at 0.
  Stream->SetPosition(0);
  Stream->fSenderEntity.SetWindowHandle(Sender);
  return Stream;
}

void TLernovaMessageStream::WriteString(const std::string& S) {
  // The count goes out as an int32, so a longer string could not be announced and is refused
  // before anything is written.
  if (S.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) throw EWriteError(SWriteError);
  // The count, then the bytes with no terminator: "ab" becomes 6 bytes.
  WriteInteger(static_cast<int32_t>(S.size()));
  WriteBuffer(S.data(), static_cast<int64_t>(S.size()));
}

void TLernovaMessageStream::ReadString(std::string& S) {
  const int32_t Count = ReadInteger();
  if (Count <= 0) {
    S.clear();
    return;
  }
  // The count comes from the other side: what it announces beyond the end is never allocated. The
  // bytes that are there are consumed, as a byte-by-byte read would, before the error.
  const int64_t Left = Size() - Position();
  // A count of 10 with 4 bytes left moves to the end and raises EReadError; S keeps its old value.
  if (Count > Left) {
    Seek(0, soEnd);
    throw EReadError(SReadError);
  }
  // Checked after the end check, so the seek stays inside the stream; skipping the string lets the
  // next read start after it.
  if (Count > cMaxStringLength) {
    Seek(Count, soCurrent);
    throw ELimitError("A string of " + std::to_string(Count) + " bytes is over the limit of " +
                      std::to_string(cMaxStringLength) + " bytes");
  }
  // Read into a separate string and moved in only when complete, so S is untouched if ReadBuffer
  // raises.
  std::string Read(static_cast<size_t>(Count), '\0');
  ReadBuffer(Read.data(), Count);
  S = std::move(Read);
}

std::string TLernovaMessageStream::ReadString() {
  std::string S;
  ReadString(S);
  return S;
}

void TLernovaMessageStream::WriteBoolean(bool Value) {
  const uint8_t Byte = Value ? 1 : 0;
  WriteBuffer(&Byte, 1);
}

bool TLernovaMessageStream::ReadBoolean() {
  uint8_t Byte = 0;
  ReadBuffer(&Byte, 1);
  return Byte != 0;
}

void TLernovaMessageStream::WriteInteger(int32_t Value) {
  uint8_t Bytes[4];
  PutLE32(Bytes, static_cast<uint32_t>(Value));
  WriteBuffer(Bytes, 4);
}

int32_t TLernovaMessageStream::ReadInteger() {
  uint8_t Bytes[4];
  ReadBuffer(Bytes, 4);
  return static_cast<int32_t>(GetLE32(Bytes));
}

void TLernovaMessageStream::WriteParams(const std::vector<std::string>& Lines) {
  for (const std::string& Line : Lines) {
    // A line that itself holds CR or LF comes back from ReadParams as several lines.
    WriteBuffer(Line.data(), static_cast<int64_t>(Line.size()));
    WriteBuffer("\r\n", 2);
  }
}

std::vector<std::string> TLernovaMessageStream::ReadParams() {
  std::vector<std::string> Lines;
  const int64_t Start = Position();
  const int64_t End = Size();
  if (Start >= End) return Lines;
  const char* const First = Memory() + Start;
  const char* const Stop = Memory() + End;
  // Each line's start and length, found before any is copied: a payload of line breaks alone would
  // otherwise become millions of strings before the count could be refused.
  std::vector<std::pair<const char*, size_t>> Spans;
  size_t Count = 0;
  for (const char* P = First; P < Stop;) {
    const char* LineEnd = P;
    while (LineEnd < Stop && *LineEnd != '\r' && *LineEnd != '\n') ++LineEnd;
    const size_t Length = static_cast<size_t>(LineEnd - P);
    if (Length > static_cast<size_t>(cMaxStringLength))
      throw ELimitError("A parameter of " + std::to_string(Length) + " bytes is over the limit of " +
                        std::to_string(cMaxStringLength) + " bytes");
    // Counting goes on past the limit without storing spans, so the error reports the full count.
    if (++Count <= cMaxParamCount) Spans.emplace_back(P, Length);
    P = LineEnd;
    // Steps over one break, CR LF counting as one: "a\r\n\nb" gives "a", "" and "b", and a break
    // at the very end adds no empty line.
    if (P < Stop && *P++ == '\r' && P < Stop && *P == '\n') ++P;
  }
  if (Count > cMaxParamCount)
    throw ELimitError("A parameter list of " + std::to_string(Count) + " lines is over the limit of " +
                      std::to_string(cMaxParamCount) + " lines");
  Lines.reserve(Spans.size());
  for (const auto& [At, Length] : Spans) Lines.emplace_back(At, Length);
  // Every line through the end has been taken, so a following read raises EReadError.
  Seek(0, soEnd);
  return Lines;
}

void TLernovaMessageStream::SendTo(TEntity& Entity, TLernovaMessageStream* Reply) {
  if (fDemon) fDemon->SendStream(Entity, *this, Reply);
}

void TLernovaMessageStream::CopyFromReply(TLernovaMessageStream& Source) {
  // A self-copy would clear its own content before reading it; rewinding is all it needs.
  if (&Source == this) {
    SetPosition(0);
    return;
  }
  fStamp = Source.fStamp;
  fSenderEntity.Assign(&Source.fSenderEntity);
  fCommand = Source.fCommand;
  Clear();
  WriteBuffer(Source.Memory(), Source.Size());
  SetPosition(0);
}

std::vector<uint8_t> TLernovaMessageStream::BuildBlock() {
  // The whole content counts regardless of the position, so a partly read stream still builds its
  // full block.
  const size_t Length = static_cast<size_t>(Size());
  std::vector<uint8_t> Block(8 + Length);
  PutLE32(Block.data(), static_cast<uint32_t>(fStamp.Time));
  PutLE32(Block.data() + 4, static_cast<uint32_t>(fStamp.Date));
  // An empty payload gives a block of just the 8 stamp bytes, which FromBlock still accepts.
  if (Length) std::copy_n(reinterpret_cast<const uint8_t*>(Memory()), Length, Block.data() + 8);
  return Block;
}
