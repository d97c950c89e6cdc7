#include "translate/itldictionary.h"

#include <algorithm>

#include "numlib/inputfuncs.h"
#include "numlib/textfuncs.h"

namespace {

constexpr std::string_view cTerminator = "|$$";
constexpr std::string_view cSeparator = "]=";
constexpr std::string_view cAppNamePlaceholder = "<%APPNAME%>";
constexpr std::string_view cByteOrderMark = "\xEF\xBB\xBF";

// Code points of the bytes 0x80..0x9F; the rest of the code page is Latin-1.
constexpr char16_t cWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& Out, char32_t C) {
  if (C < 0x80) {
    Out += static_cast<char>(C);
  } else if (C < 0x800) {
    Out += static_cast<char>(0xC0 | (C >> 6));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else {
    Out += static_cast<char>(0xE0 | (C >> 12));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  }
}

}  // namespace

std::string NormaliseItlKey(std::string_view Key) {
  std::string Result;
  Result.reserve(Key.size());
  for (char C : Key) {
    if (C == '\r' || C == '\n' || C == '\t') C = ' ';
    if (C == ' ' && (Result.empty() || Result.back() == ' ')) continue;
    Result += (C >= 'A' && C <= 'Z') ? static_cast<char>(C + ('a' - 'A')) : C;
  }
  return Result;
}

std::string DecodeItlText(std::string_view Text, std::string_view AppName) {
  std::string Result(Text);
  for (char& C : Result)
    if (C == '\r' || C == '\n') C = ' ';
  // Most texts hold neither; skipping the copies keeps files of many short entries cheap.
  if (Result.find("\\n") != std::string::npos) Result = ReplaceAll(Result, "\\n", "\r\n", false);
  if (Result.find('<') != std::string::npos) Result = ReplaceAll(Result, cAppNamePlaceholder, AppName, true);
  return Result;
}

std::string Windows1252ToUtf8(std::string_view Bytes) {
  std::string Result;
  Result.reserve(Bytes.size());
  for (char Byte : Bytes) {
    const auto B = static_cast<unsigned char>(Byte);
    if (B < 0x80)
      Result += Byte;
    else if (B < 0xA0)
      AppendUtf8(Result, cWindows1252High[B - 0x80]);
    else
      AppendUtf8(Result, B);
  }
  return Result;
}

void TUtf8Validator::Feed(const char* Data, size_t Count) {
  for (size_t I = 0; I < Count && fValid; ++I) {
    const auto B = static_cast<unsigned char>(Data[I]);
    if (fPending > 0) {
      if (B < fLow || B > fHigh) {
        fValid = false;
        break;
      }
      --fPending;
      fLow = 0x80;
      fHigh = 0xBF;
      continue;
    }
    if (B < 0x80) continue;
    // The second byte's range rules out overlong forms (E0, F0), surrogates (ED) and code points
    // above U+10FFFF (F4).
    if (B >= 0xC2 && B <= 0xDF) {
      fPending = 1;
    } else if (B >= 0xE0 && B <= 0xEF) {
      fPending = 2;
      if (B == 0xE0) fLow = 0xA0;
      if (B == 0xED) fHigh = 0x9F;
    } else if (B >= 0xF0 && B <= 0xF4) {
      fPending = 3;
      if (B == 0xF0) fLow = 0x90;
      if (B == 0xF4) fHigh = 0x8F;
    } else {
      fValid = false;
    }
  }
}

void TItlDictionary::Clear() {
  fPool.clear();
  fEntryStarts.clear();
  fTextStarts.clear();
  fIndex.clear();
}

std::string_view TItlDictionary::Key(int Index) const {
  const auto I = static_cast<size_t>(Index);
  return std::string_view(fPool).substr(fEntryStarts.at(I), fTextStarts.at(I) - fEntryStarts[I]);
}

std::string_view TItlDictionary::Text(int Index) const {
  const auto I = static_cast<size_t>(Index);
  const size_t End = I + 1 < fEntryStarts.size() ? fEntryStarts[I + 1] : fPool.size();
  return std::string_view(fPool).substr(fTextStarts.at(I), End - fTextStarts[I]);
}

int TItlDictionary::Find(std::string_view LowerKey) const {
  const auto It = fIndex.find(LowerKey);
  return It == fIndex.end() ? -1 : It->second;
}

void TItlDictionary::AddEntry(std::string_view Entry, std::string_view AppName) {
  const std::string_view Body = Entry.substr(0, Entry.size() - cTerminator.size());
  const size_t Separator = Body.find(cSeparator);
  std::string_view RawKey, RawText;
  if (Separator == std::string_view::npos) {
    // No separator: the empty key, and the text from the entry's second character on. In UTF-8 the
    // first character may take several bytes; cutting it in two would leave an invalid text.
    size_t First = Body.empty() ? 0 : 1;
    if (fReadAsUtf8)
      while (First < Body.size() && (static_cast<unsigned char>(Body[First]) & 0xC0) == 0x80) ++First;
    RawText = Body.substr(First);
  } else {
    const size_t Open = Body.find('[');
    if (Open == std::string_view::npos)
      RawKey = Body.substr(0, Separator);
    else if (Open < Separator)
      RawKey = Body.substr(Open + 1, Separator - Open - 1);
    RawText = Body.substr(Separator + cSeparator.size());
  }

  fEntryStarts.push_back(fPool.size());
  if (fReadAsUtf8) {
    fPool += NormaliseItlKey(RawKey);
    fTextStarts.push_back(fPool.size());
    fPool += DecodeItlText(RawText, AppName);
  } else {
    // Converting after the split is safe: the delimiters are ASCII and the code page maps every
    // byte on its own.
    fPool += NormaliseItlKey(Windows1252ToUtf8(RawKey));
    fTextStarts.push_back(fPool.size());
    fPool += DecodeItlText(Windows1252ToUtf8(RawText), AppName);
  }
}

void TItlDictionary::LoadFromStream(TStream& Stream, std::string_view AppName) {
  Clear();

  // The encoding is a property of the whole file, so it is settled before the first entry is read.
  TUtf8Validator Validator;
  std::string Head;
  Stream.SetPosition(0);
  for (;;) {
    char Block[65536];
    const int64_t Got = Stream.Read(Block, sizeof Block);
    if (Got <= 0) break;
    if (Head.size() < cByteOrderMark.size())
      Head.append(Block, std::min<size_t>(static_cast<size_t>(Got), cByteOrderMark.size() - Head.size()));
    Validator.Feed(Block, static_cast<size_t>(Got));
    if (Validator.Failed()) break;  // once invalid, the rest need not be read
  }
  fReadAsUtf8 = Validator.Valid();
  Stream.SetPosition(fReadAsUtf8 && Head == cByteOrderMark ? static_cast<int64_t>(cByteOrderMark.size()) : 0);

  const std::string Terminator(cTerminator);
  std::string Entry;
  try {
    for (;;) {
      int Found = -1;
      ReadUpTo(Stream, Terminator, Found, Entry);
      if (Found != 0) break;
      AddEntry(Entry, AppName);
    }
  } catch (...) {
    BuildIndex();  // a stream that fails part-way leaves the entries read so far usable
    throw;
  }
  BuildIndex();
}

void TItlDictionary::BuildIndex() {
  fIndex.clear();
  fIndex.reserve(fEntryStarts.size());
  for (int I = 0; I < Count(); ++I) fIndex.emplace(Key(I), I);  // emplace keeps the first
}
