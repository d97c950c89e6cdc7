#include "translate/itldictionary.h"

#include <algorithm>

#include "numlib/textfuncs.h"

namespace {

constexpr std::string_view Terminator = "|$$";
constexpr std::string_view KeyTextSeparator = "]=";
constexpr std::string_view AppNamePlaceholder = "<%APPNAME%>";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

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

void AppendNormalisedItlKey(std::string& Out, std::string_view Key) {
  const size_t Start = Out.size();
  for (char C : Key) {
    if (C == '\r' || C == '\n' || C == '\t') C = ' ';
    if (C == ' ' && (Out.size() == Start || Out.back() == ' ')) continue;
    Out += (C >= 'A' && C <= 'Z') ? static_cast<char>(C + ('a' - 'A')) : C;
  }
}

void AppendDecodedItlText(std::string& Out, std::string_view Text, std::string_view AppName) {
  const size_t Start = Out.size();
  Out += Text;
  for (size_t I = Start; I < Out.size(); ++I)
    if (Out[I] == '\r' || Out[I] == '\n') Out[I] = ' ';
  // Most texts hold neither; skipping the copies keeps files of many short entries cheap.
  const std::string_view Blanked = std::string_view(Out).substr(Start);
  const bool LineBreaks = Blanked.find("\\n") != std::string_view::npos;
  const bool Placeholders = Blanked.find('<') != std::string_view::npos;
  if (!LineBreaks && !Placeholders) return;
  std::string Decoded(Blanked);
  if (LineBreaks) Decoded = ReplaceAll(Decoded, "\\n", "\r\n", false);
  if (Placeholders) Decoded = ReplaceAll(Decoded, AppNamePlaceholder, AppName, true);
  Out.replace(Start, std::string::npos, Decoded);
}

std::string Windows1252ToUtf8(std::string_view Bytes) {
  std::string Result;
  Result.reserve(Bytes.size());
  for (char Byte : Bytes) {
    const auto B = static_cast<unsigned char>(Byte);
    if (B < 0x80)
      Result += Byte;
    else
      AppendUtf8(Result, Windows1252ToUnicode(B));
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

std::string_view CutUtf8(std::string_view Text, size_t MaxLength) {
  if (Text.size() <= MaxLength) return Text;
  size_t End = MaxLength;
  while (End > 0 && (static_cast<unsigned char>(Text[End]) & 0xC0) == 0x80) --End;
  return Text.substr(0, End);
}

void TItlDictionary::Clear() {
  fPool.clear();
  fEntryStarts.clear();
  fTextStarts.clear();
  fIndex.clear();
  fCutTexts = 0;
  fFirstCut = 0;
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
  const std::string_view Body = Entry.substr(0, Entry.size() - Terminator.size());
  const size_t Separator = Body.find(KeyTextSeparator);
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
    RawText = Body.substr(Separator + KeyTextSeparator.size());
  }

  fEntryStarts.push_back(fPool.size());
  // Converting from Windows-1252 after the split is safe: the delimiters are ASCII and the code page
  // maps every byte on its own.
  if (fReadAsUtf8) {
    AppendNormalisedItlKey(fPool, RawKey);
    fTextStarts.push_back(fPool.size());
    AppendDecodedItlText(fPool, RawText, AppName);
  } else {
    AppendNormalisedItlKey(fPool, Windows1252ToUtf8(RawKey));
    fTextStarts.push_back(fPool.size());
    AppendDecodedItlText(fPool, Windows1252ToUtf8(RawText), AppName);
  }
  const size_t TextStart = fTextStarts.back();
  const std::string_view Text = std::string_view(fPool).substr(TextStart);
  const size_t Kept = CutUtf8(Text, MaxItlTextLength).size();
  if (Kept < Text.size()) {
    fPool.resize(TextStart + Kept);
    if (fCutTexts++ == 0) fFirstCut = Count() - 1;
  }
}

void TItlDictionary::LoadFromBytes(std::string_view Bytes, std::string_view AppName) {
  Clear();
  // Whatever follows the last terminator is no entry: a note, or a tail cut off in the middle of a
  // character, must not decide how the entries are read.
  const size_t Last = Bytes.rfind(Terminator);
  if (Last == std::string_view::npos) {
    fReadAsUtf8 = true;
    BuildIndex();
    return;
  }
  Bytes = Bytes.substr(0, Last + Terminator.size());

  // The encoding is a property of the whole file, so it is settled before the first entry is read.
  TUtf8Validator Validator;
  Validator.Feed(Bytes.data(), Bytes.size());
  fReadAsUtf8 = Validator.Valid();
  if (fReadAsUtf8 && Bytes.substr(0, ByteOrderMark.size()) == ByteOrderMark)
    Bytes.remove_prefix(ByteOrderMark.size());

  // Counted first, so that a file of millions of tiny entries fills its tables without moving them.
  size_t Entries = 0;
  for (size_t At = Bytes.find(Terminator); At != std::string_view::npos; At = Bytes.find(Terminator, At + 3))
    ++Entries;
  fEntryStarts.reserve(Entries);
  fTextStarts.reserve(Entries);

  // Each entry runs up to and including the next terminator; the terminator holds no letters, so
  // the letter case that the search would ignore does not matter.
  for (size_t Start = 0; Start < Bytes.size();) {
    const size_t End = Bytes.find(Terminator, Start) + Terminator.size();
    AddEntry(Bytes.substr(Start, End - Start), AppName);
    Start = End;
  }
  BuildIndex();
}

bool TItlDictionary::LoadFromStream(TStream& Stream, std::string_view AppName) {
  Clear();
  // Read whole, in large blocks: entry by entry, a file stream costs a read and two seeks per entry.
  std::string Bytes;
  Stream.SetPosition(0);
  for (;;) {
    char Block[65536];
    int64_t Got = 0;
    try {
      Got = Stream.Read(Block, sizeof Block);
    } catch (...) {
      LoadFromBytes(Bytes, AppName);  // a stream that fails part-way leaves the entries read so far usable
      throw;
    }
    if (Got <= 0) break;
    // An endless stream (a device) would otherwise fill the memory.
    if (Bytes.size() + static_cast<size_t>(Got) > MaxItlFileSize) return false;
    Bytes.append(Block, static_cast<size_t>(Got));
  }
  LoadFromBytes(Bytes, AppName);
  return true;
}

void TItlDictionary::BuildIndex() {
  fIndex.clear();
  // try_emplace keeps the first entry of a key, and makes no node for the later ones.
  for (int I = 0; I < Count(); ++I) fIndex.try_emplace(Key(I), I);
}
