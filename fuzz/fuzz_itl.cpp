// Feeds arbitrary bytes to the translation file reader and checks what any dictionary must satisfy:
// one entry per terminator, keys in their normal form, every text valid UTF-8 and within the length
// limit, look-ups that find the first entry of a key.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/streams.h"
#include "translate/itldictionary.h"

namespace {

void Require(bool Condition) {
  if (!Condition) __builtin_trap();
}

bool IsUtf8(std::string_view S) {
  TUtf8Validator V;
  V.Feed(S.data(), S.size());
  return V.Valid();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
  TMemoryStream Stream;
  Stream.WriteBuffer(Data, static_cast<int64_t>(Size));

  TItlDictionary Dictionary;
  Dictionary.LoadFromStream(Stream, "App|$");

  // Only what ends with the last terminator counts, also for the encoding.
  const size_t Last = Bytes.rfind("|$$");
  const std::string_view Entries = Last == std::string_view::npos ? std::string_view() : Bytes.substr(0, Last + 3);
  const bool Bom = Dictionary.ReadAsUtf8() && Entries.substr(0, 3) == "\xEF\xBB\xBF";
  int Terminators = 0;
  for (size_t P = Entries.find("|$$", Bom ? 3 : 0); P != std::string_view::npos; P = Entries.find("|$$", P + 3))
    ++Terminators;
  Require(Dictionary.Count() == Terminators);
  Require(Dictionary.ReadAsUtf8() == IsUtf8(Entries));
  int Cut = 0;

  for (int I = 0; I < Dictionary.Count(); ++I) {
    const std::string_view Key = Dictionary.Key(I);
    Require(IsUtf8(Key) && IsUtf8(Dictionary.Text(I)));
    Require(Dictionary.Text(I).size() <= MaxItlTextLength);
    Cut += Dictionary.Text(I).size() + 3 >= MaxItlTextLength;  // a cut text ends at most 3 bytes short
    Require(Key.empty() || Key.front() != ' ');
    Require(Key.find("  ") == std::string_view::npos);
    for (char C : Key) Require(!(C >= 'A' && C <= 'Z') && C != '\r' && C != '\n' && C != '\t');
    const int First = Dictionary.Find(Key);
    Require(First >= 0 && First <= I && Dictionary.Key(First) == Key);
  }
  Require(Dictionary.CutTexts() <= Cut);
  return 0;
}
