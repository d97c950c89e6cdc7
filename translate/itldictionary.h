#pragma once
// The dictionary of a translation ("itl") file: keys and texts in file order, read entry by entry
// from a byte stream. Plain C++ so that the file reader can be fuzzed and benchmarked without Qt.
//
// Texts and keys are held as UTF-8. A file that is valid UTF-8 is taken as it is (after an optional
// byte-order mark); any other file was written in the Windows-1252 code page and is converted.
// Letter case is folded by ASCII rules only, which leaves every multi-byte sequence untouched.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/streams.h"

// Appends Key to Out in its normal form: lower case; carriage returns, line feeds and tabs become
// blanks; every run of blanks becomes one blank; leading blanks go, trailing ones stay (a key of
// blanks only becomes the empty key).
void AppendNormalisedItlKey(std::string& Out, std::string_view Key);

// Appends Text to Out decoded: line breaks typed into the file become one blank each, "\n"
// (lower-case n only) becomes a carriage return and line feed, "<%APPNAME%>" (any letter case)
// becomes AppName.
void AppendDecodedItlText(std::string& Out, std::string_view Text, std::string_view AppName);

// Each byte of Windows-1252 as UTF-8. The five bytes the code page leaves undefined keep their
// values as the C1 control characters U+0081, U+008D, U+008F, U+0090 and U+009D.
std::string Windows1252ToUtf8(std::string_view Bytes);

// Strict UTF-8 check that can be fed a stream in pieces: no overlong forms, no surrogates, nothing
// above U+10FFFF, and no sequence cut off at the end.
class TUtf8Validator {
public:
  void Feed(const char* Data, size_t Count);
  // Valid: everything fed so far is UTF-8 and ends on a character boundary. Failed: no further
  // bytes can make it valid again.
  bool Valid() const { return fValid && fPending == 0; }
  bool Failed() const { return !fValid; }

private:
  bool fValid = true;
  int fPending = 0;                   // continuation bytes still expected
  uint8_t fLow = 0x80, fHigh = 0xBF;  // allowed range of the next continuation byte
};

// The largest translation that is loaded, from a file or from the host: 64 MiB, the largest block
// the host link carries. Real translations are a few kilobytes.
inline constexpr size_t MaxItlFileSize = size_t{64} << 20;
// The longest text kept: 16 KiB of UTF-8, pages of explanation. Longer texts are cut there (at a
// character boundary), because laying out one line of megabytes can keep a window from coming up
// for minutes.
inline constexpr size_t MaxItlTextLength = size_t{16} << 10;

// Text cut to at most MaxLength bytes without splitting a UTF-8 sequence.
std::string_view CutUtf8(std::string_view Text, size_t MaxLength);

class TItlDictionary {
public:
  // Replaces the whole dictionary by the entries of Bytes, a whole translation file. Whatever
  // follows the last "|$$" is ignored, also when the encoding is decided. AppName is put in for
  // "<%APPNAME%>" in the texts.
  void LoadFromBytes(std::string_view Bytes, std::string_view AppName);
  // The same for the content of Stream from its start, read in large blocks. False, and the
  // dictionary left empty, when the stream holds more than MaxItlFileSize bytes.
  bool LoadFromStream(TStream& Stream, std::string_view AppName);
  void Clear();

  int Count() const { return static_cast<int>(fEntryStarts.size()); }
  std::string_view Key(int Index) const;
  std::string_view Text(int Index) const;
  // Index of the first entry whose normalised key equals LowerKey byte for byte, or -1. The first
  // entry of a key wins over later ones with the same key.
  int Find(std::string_view LowerKey) const;
  // Whether the last file loaded was read as UTF-8 (false: Windows-1252).
  bool ReadAsUtf8() const { return fReadAsUtf8; }
  // Texts of the last load that were longer than MaxItlTextLength and were cut, and the key of the
  // first of them.
  int CutTexts() const { return fCutTexts; }
  std::string_view FirstCutKey() const { return fCutTexts > 0 ? Key(fFirstCut) : std::string_view(); }

private:
  void AddEntry(std::string_view Entry, std::string_view AppName);
  void BuildIndex();

  // All keys and texts back to back in one block, so that a file of many tiny entries costs a few
  // bytes per entry rather than two string objects each. Entry i has its key at fEntryStarts[i], its
  // text at fTextStarts[i], and ends where the next one starts (or at the end of the pool).
  std::string fPool;
  std::vector<size_t> fEntryStarts, fTextStarts;
  // Built once loading is done, when the pool no longer moves.
  std::unordered_map<std::string_view, int> fIndex;
  bool fReadAsUtf8 = true;
  int fCutTexts = 0;
  int fFirstCut = 0;
};
