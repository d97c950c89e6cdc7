#pragma once
// One host-link message: a command number, a stamp that pairs a request with its reply, the sender,
// and the payload as the content of a memory stream. The payload is built and read element by
// element; on the wire (the block the transport carries) the 8 stamp bytes come first, all integers
// little-endian. Strings are byte strings: what a std::string holds (UTF-8 here) goes out unchanged.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hostlink/entity.h"
#include "platform/exceptions.h"
#include "platform/streams.h"


// A block too short to hold the stamp.
class ERangeError : public Exception { using Exception::Exception; };
// An element larger than any the other side can mean: refused rather than taken into memory. A
// read error, so that whoever treats a malformed message as such does so here too.
class ELimitError : public EReadError { using EReadError::EReadError; };

// What a participant can mean by a string (a path, a title, a value) and by a parameter list (a
// command line's worth of lines, each a string).
inline constexpr int32_t cMaxStringLength = 1024 * 1024;
inline constexpr size_t cMaxParamCount = 4096;

struct TStamp {
  int32_t Time = 0;  // milliseconds since local midnight
  int32_t Date = 0;  // days since 1 January of the year 1, plus one
  bool operator==(const TStamp&) const = default;
};

// Days from 0001-01-01 (Date 1) to the 1899-12-30 that day numbers count from.
inline constexpr int32_t cStampDateDelta = 693594;

// The stamp of a local date and time; false, and Out unchanged, for a date that does not exist or
// a time of day outside 00:00:00.000..23:59:59.999.
bool EncodeStamp(int Year, int Month, int Day, int Hour, int Minute, int Second, int Millisecond, TStamp& Out);
// The stamp of the current local date and time.
TStamp LocalStampNow();

class TLernovaMessageStream : public TMemoryStream {
public:
  explicit TLernovaMessageStream(TLernovaMessenger* Demon = nullptr);
  TLernovaMessageStream(const TLernovaMessageStream&) = delete;
  TLernovaMessageStream& operator=(const TLernovaMessageStream&) = delete;

  // A received block as a stream: the stamp from its first 8 bytes, the rest as content at position
  // 0, and Sender as the window handle of SenderEntity. Raises ERangeError for a block shorter than
  // the stamp.
  static std::unique_ptr<TLernovaMessageStream> FromBlock(TLernovaMessenger* Demon, int32_t Command, uint32_t Sender,
                                                          const uint8_t* Block, size_t Length);

  const TStamp& Stamp() const { return fStamp; }
  void SetStamp(const TStamp& Value) { fStamp = Value; }
  void SetStampNow() { fStamp = LocalStampNow(); }
  TEntity& SenderEntity() { return fSenderEntity; }
  TLernovaMessenger* Demon() const { return fDemon; }
  void SetDemon(TLernovaMessenger* Value) { fDemon = Value; }
  int32_t Command() const { return fCommand; }
  void SetCommand(int32_t Value) { fCommand = Value; }

  // Elements, written and read at the current position. A read that runs past the end raises
  // EReadError ("Stream read error").
  void WriteString(const std::string& S);
  // A count of 0 or less reads as the empty string; S is changed only when the whole string was there.
  // A string over cMaxStringLength raises ELimitError (and is skipped).
  void ReadString(std::string& S);
  std::string ReadString();
  void WriteBoolean(bool Value);
  bool ReadBoolean();
  void WriteInteger(int32_t Value);
  int32_t ReadInteger();
  void WriteEntity(TEntity& Entity) { Entity.WriteToStream(*this); }
  void ReadEntity(TEntity& Entity) { Entity.ReadFromStream(*this); }
  // Each line followed by CR LF.
  void WriteParams(const std::vector<std::string>& Lines);
  // The lines from the position to the end, split at CR LF, CR or LF; a last line without a line
  // break counts too. More than cMaxParamCount lines, or a line over cMaxStringLength, raise
  // ELimitError before any line is taken (the position is then left as it was).
  std::vector<std::string> ReadParams();

  // Hands this message to the Demon to send to Entity, with Reply (or none) for the answer. Without a
  // Demon there is nothing to send through and Reply stays as it is.
  void SendTo(TEntity& Entity, TLernovaMessageStream* Reply);

  // Takes over a received reply: stamp, the sender's four fields, command and the whole content,
  // positioned at 0. The Demon stays this stream's own.
  void CopyFromReply(TLernovaMessageStream& Source);

  // The transport block: the 8 stamp bytes, then the whole content from its start.
  std::vector<uint8_t> BuildBlock();

private:
  TStamp fStamp;
  TEntity fSenderEntity;
  TLernovaMessenger* fDemon;
  int32_t fCommand = 0;
};
