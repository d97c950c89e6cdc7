/*
 * Tests a translator that loads key-and-text entries from bytes, a stream or a file, picks their
 * encoding, looks keys up and substitutes numbered parameters, collects missing keys into a
 * template file, and rewrites prefixed strings in object properties. The helpers below feed byte
 * strings through an in-memory stream and read the dictionary back as key and text pairs, so each
 * test works on bytes exactly as a file would give them. TProbe stands in for a form object: it
 * exposes string, list, number and object-reference properties and counts every write. Tests that
 * write a template file move the working directory into a temporary one first.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QLabel>
#include <QObject>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "chart/rchart.h"
#include "numlib/textfuncs.h"
#include "platform/streams.h"
#include "scale/scaleprops.h"
#include "translate/itldictionary.h"
#include "translate/translator.h"

// A published object of the kinds the translator meets on a form: strings, a string list, the name,
// a number and references to other objects. Every setter counts, so a test sees whether a value
// went through the setter or was left alone.
class TProbe : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Name READ Name WRITE SetName)
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
  Q_PROPERTY(QStringList Lines READ Lines WRITE SetLines)
  Q_PROPERTY(int Tag READ Tag WRITE SetTag)
  Q_PROPERTY(TScaleProps* Axis READ Axis)
  Q_PROPERTY(QObject* Other READ Other)

public:
  // Owner becomes the QObject parent, so a probe made with new and an owner is deleted with it and
  // listed among the owner's children in the order it was made, which the walk-order test relies
  // on.
  explicit TProbe(QObject* Owner = nullptr) : QObject(Owner) {}

  QString Name() const { return fName; }
  // Every setter bumps Writes even when the value is unchanged, so a test can tell a write of the
  // same string from no write at all.
  void SetName(const QString& V) { fName = V; ++Writes; }
  QString Caption() const { return fCaption; }
  void SetCaption(const QString& V) { fCaption = V; ++Writes; }
  QString Hint() const { return fHint; }
  void SetHint(const QString& V) { fHint = V; ++Writes; }
  QStringList Lines() const { return fLines; }
  void SetLines(const QStringList& V) { fLines = V; ++Writes; }
  // The getter always gives 0 and the setter drops its value; only the write count records a call,
  // which is how a test sees that a non-string property was left alone.
  int Tag() const { return 0; }
  void SetTag(int) { ++Writes; }
  // Axis and Other are read-only and start as null pointers, so a walk over the properties must
  // cope with an object reference that points nowhere.
  TScaleProps* Axis() const { return fAxis; }
  QObject* Other() const { return fOther; }

  // Public so tests can wire references in without setters; the probe only points at these objects
  // and never deletes them.
  TScaleProps* fAxis = nullptr;
  QObject* fOther = nullptr;
  // Tests reset this to 0 after their own setup writes, so only writes made by the translator are
  // counted.
  int Writes = 0;

private:
  QString fName, fCaption, fHint;
  QStringList fLines;
};

namespace {

// Each call is a full load into the same translator, so whatever was loaded before is replaced, as
// the reload test checks.
void Load(TQuillfern2000& T, const std::string& Bytes) {
  TMemoryStream S;
  S.WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
  S.SetPosition(static_cast<int64_t>(Bytes.size()));  // loading must start from 0 on its own
  T.LoadFromStream(S);
}

// TranslateKey fills Text; when no entry matches, the key itself comes back after parameter
// substitution, which is why many tests expect their own key as the answer.
std::string Translate(TQuillfern2000& T, const std::string& Key, const std::vector<std::string>& Params = {}) {
  std::string Text;
  T.TranslateKey(Key, Params, Text);
  return Text;
}

// Keys come back as stored, folded to lower case with runs of blanks made one space, and texts as
// decoded UTF-8, in load order.
std::vector<std::pair<std::string, std::string>> Entries(const TQuillfern2000& T) {
  std::vector<std::pair<std::string, std::string>> Result;
  for (int I = 0; I < T.Count(); ++I) Result.emplace_back(T.Keys(I), T.Texts(I));
  return Result;
}

// Binary mode keeps CR LF pairs as written; a file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& Name) {
  std::ifstream In(Name, std::ios::binary);
  std::ostringstream Out;
  Out << In.rdbuf();
  return Out.str();
}

using TEntries = std::vector<std::pair<std::string, std::string>>;

// --- the file format ---------------------------------------------------------------------------

TEST(ItlFile, LoadsTheExampleEntries) {
  // The constructor argument is the application name put in for the name placeholder; an empty one
  // is enough where no text uses it.
  TQuillfern2000 T("");
  // Keys sit in brackets before "]=", each entry ends with "|$$", and the escape backslash-n in a
  // text becomes CR LF.
  Load(T, "[Start]=Starten|$$\r\n[MMExplain]=First line\\nSecond line|$$\r\n");
  EXPECT_EQ(Entries(T), (TEntries{{"start", "Starten"}, {"mmexplain", "First line\r\nSecond line"}}));
}

TEST(ItlFile, SplitsAndDecodesEntries) {
  struct TCase {
    const char* File;
    TEntries Expected;
  };
  // Each row gives a whole file and the whole dictionary it must yield: text before the opening
  // bracket is dropped, blank runs in keys fold to one space with a leading one dropped, raw CR
  // and LF in a text each become a space, only lower-case backslash-n is an escape, every
  // terminator makes one entry even when empty, and an unterminated tail is no entry.
  const TCase Cases[] = {
      {"junk before [Key]=Text|$$", {{"key", "Text"}}},
      {"\r\nKey]=no bracket|$$", {{"key", "no bracket"}}},
      {"ab]=c[d]=e|$$", {{"", "c[d]=e"}}},                   // "[" behind the separator: no key
      {"[a]=b]=c [x]|$$", {{"a", "b]=c [x]"}}},
      {"[nosep|$$", {{"", "nosep"}}},                        // from the second character on
      {"\xC3\xA4=b|$$", {{"", "=b"}}},                         // a character, not a byte
      {"\xE4=b|$$", {{"", "=b"}}},
      {"x|$$|$$", {{"", ""}, {"", ""}}},
      {"[a]=b|$$[c]=unterminated", {{"a", "b"}}},
      {"[a]=b|$|$$", {{"a", "b|$"}}},
      {"[Number   of\tObservations]=N|$$", {{"number of observations", "N"}}},
      {"[ Start ]=S|$$", {{"start ", "S"}}},
      {"[ \t\r\n ]=blank|$$", {{"", "blank"}}},
      {"[k]=one\r\ntwo\nthree|$$", {{"k", "one  two three"}}},
      {"[k]=a\\nb\\Nc\\\\n|$$", {{"k", "a\r\nb\\Nc\\\r\n"}}},
      {"[k]=<%1%> and <%2%>|$$", {{"k", "<%1%> and <%2%>"}}},
      {"no terminator at all", {}},
      {"", {}},
  };
  // A fresh translator per row, so no entry from an earlier row can hide a failure.
  for (const TCase& C : Cases) {
    TQuillfern2000 T("");
    Load(T, C.File);
    EXPECT_EQ(Entries(T), C.Expected) << C.File;
  }
}

TEST(ItlFile, PutsTheApplicationNameInAnyLetterCase) {
  TQuillfern2000 T("Zorbat");
  // The placeholder matches in any letter case, but only with both closing characters; the form
  // missing its final percent sign is left as written.
  Load(T, "[k]=<%appname%> is <%APPNAME%>, not <%APPNAME>|$$");
  EXPECT_EQ(T.Texts(0), "Zorbat is Zorbat, not <%APPNAME>");
}

TEST(ItlFile, LoadingAgainReplacesTheDictionary) {
  TQuillfern2000 T("");
  Load(T, "[a]=1|$$[b]=2|$$");
  Load(T, "[c]=3|$$");
  EXPECT_EQ(Entries(T), (TEntries{{"c", "3"}}));
  // After the reload the old key has no entry, so the lookup falls back to the key itself.
  EXPECT_EQ(Translate(T, "a"), "a");
}

// --- encodings ---------------------------------------------------------------------------------

TEST(ItlEncoding, ReadsGermanUmlautsInBothEncodings) {
  const std::string Utf8 = "[Gr\xC3\xB6\xC3\x9F" "e]=\xC3\x84rger \xC3\xBC" "ber \xE2\x82\xAC|$$";
  const std::string Cp1252 = "[Gr\xF6\xDF" "e]=\xC4rger \xFC" "ber \x80|$$";
  // Three byte forms of one entry: UTF-8, Windows-1252, and UTF-8 after a byte-order mark; all
  // must store the same UTF-8 key and text.
  for (const std::string& File : {Utf8, Cp1252, "\xEF\xBB\xBF" + Utf8}) {
    TQuillfern2000 T("");
    Load(T, File);
    ASSERT_EQ(T.Count(), 1);
    EXPECT_EQ(T.Keys(0), "gr\xC3\xB6\xC3\x9F" "e");
    EXPECT_EQ(T.Texts(0), "\xC3\x84rger \xC3\xBC" "ber \xE2\x82\xAC");
    // Only A..Z fold: an upper-case umlaut is a different key.
    EXPECT_EQ(Translate(T, "GR\xC3\xB6\xC3\x9F" "E"), T.Texts(0));
    EXPECT_EQ(Translate(T, "GR\xC3\x96\xC3\x9F" "E"), "GR\xC3\x96\xC3\x9F" "E");
  }
}

TEST(ItlEncoding, OneInvalidByteMakesTheWholeFileWindows1252) {
  TQuillfern2000 T("");
  // A UTF-8 umlaut in the first entry, a lone Windows-1252 umlaut in the second.
  Load(T, "[a]=\xC3\xA4|$$[b]=\xE4|$$");
  EXPECT_FALSE(T.ReadAsUtf8());
  // Each of those two bytes widens to two UTF-8 bytes, so the one-character text comes out four
  // bytes long.
  EXPECT_EQ(T.Texts(0), "\xC3\x83\xC2\xA4");
  EXPECT_EQ(T.Texts(1), "\xC3\xA4");
}

TEST(ItlEncoding, ByteOrderMarkIsSkippedOnlyInUtf8) {
  TQuillfern2000 T("");
  Load(T, "\xEF\xBB\xBFKey]=x|$$");  // no "[": the mark would otherwise be part of the key
  EXPECT_EQ(Entries(T), (TEntries{{"key", "x"}}));
  // With an invalid byte the file is Windows-1252, so the three mark bytes are no longer skipped
  // and become three characters at the start of the key.
  Load(T, "\xEF\xBB\xBFKey]=\xFC|$$");
  EXPECT_EQ(Entries(T), (TEntries{{"\xC3\xAF\xC2\xBB\xC2\xBFkey", "\xC3\xBC"}}));
}

TEST(ItlEncoding, Utf8SequenceAcrossReadBlocksStaysUtf8) {
  // Streams are read in blocks; the umlaut that starts the second entry straddles the end of the
  // first 1 MiB.
  const std::string File = "[" + std::string((1 << 20) - 8, 'k') + "]=a|$$" + "\xC3\xBC]=\xC3\xBC|$$";
  TQuillfern2000 T("");
  Load(T, File);
  EXPECT_TRUE(T.ReadAsUtf8());
  ASSERT_EQ(T.Count(), 2);
  EXPECT_EQ(T.Texts(1), "\xC3\xBC");
}

// Whatever follows the last terminator is no entry and does not decide the encoding: an author's
// note in Windows-1252, or a UTF-8 tail cut in the middle of a character.
TEST(ItlEncoding, BytesAfterTheLastTerminatorDoNotDecide) {
  // Each tail follows the last terminator; none may turn the file into Windows-1252 or add an
  // entry.
  for (const std::string Tail : {"\xE4 note", "[b]=\xC3", "\xFF", "\xC3"}) {
    TQuillfern2000 T("");
    Load(T, "[gr\xC3\xBC\xC3\x9F]=\xC3\x84rger|$$\r\n" + Tail);
    EXPECT_TRUE(T.ReadAsUtf8()) << testing::PrintToString(Tail);
    EXPECT_EQ(Entries(T), (TEntries{{"gr\xC3\xBC\xC3\x9F", "\xC3\x84rger"}})) << testing::PrintToString(Tail);
    // With a byte-order mark too.
    Load(T, "\xEF\xBB\xBF[a]=\xC3\xBC|$$" + Tail);
    EXPECT_EQ(Entries(T), (TEntries{{"a", "\xC3\xBC"}})) << testing::PrintToString(Tail);
  }
  // A Windows-1252 byte inside an entry still decides; so does one between entries.
  TQuillfern2000 T("");
  // The stray byte lies between two terminators, so it belongs to an entry and does decide the
  // encoding.
  Load(T, "[a]=\xC3\xBC|$$\xE4|$$");
  EXPECT_FALSE(T.ReadAsUtf8());
  // Without any terminator there is nothing to read, whatever the bytes.
  Load(T, "[a]=\xE4");
  EXPECT_EQ(T.Count(), 0);
}

TEST(ItlEncoding, ValidatorRejectsWhatIsNotStrictUtf8) {
  // Strict means overlong forms, surrogate code points, values beyond the Unicode maximum, stray
  // continuation bytes and a sequence cut short at the end are all refused, while a NUL byte is an
  // ordinary character.
  const std::pair<std::string, bool> Cases[] = {
      {"plain", true},          {"\xC3\xBC", true},      {"\xF0\x9F\x98\x80", true},
      {"\xEF\xBF\xBF", true},   {"\xC0\x80", false},     {"\xE0\x80\x80", false},
      {"\xED\xA0\x80", false},  {"\xF4\x90\x80\x80", false}, {"\xC3", false},
      {"\x80", false},          {"\xFF", false},         {std::string("a\0b", 3), true},
  };
  for (const auto& [Bytes, Valid] : Cases) {
    TUtf8Validator V;
    // Valid is read after the last Feed, so a lead byte still waiting for its continuation counts
    // as invalid.
    V.Feed(Bytes.data(), Bytes.size());
    EXPECT_EQ(V.Valid(), Valid) << testing::PrintToString(Bytes);
  }
}

TEST(ItlEncoding, Windows1252CoversTheWholeCodePage) {
  std::string All;
  for (int B = 0; B < 256; ++B) All += static_cast<char>(B);
  // Every one of the 256 bytes, whether the code page defines it or not, must come out as valid
  // UTF-8.
  const std::string Utf8 = Windows1252ToUtf8(All);
  TUtf8Validator V;
  V.Feed(Utf8.data(), Utf8.size());
  EXPECT_TRUE(V.Valid());
  EXPECT_EQ(Windows1252ToUtf8("\x80\x81\x9F\xA0\xFF"), "\xE2\x82\xAC\xC2\x81\xC5\xB8\xC2\xA0\xC3\xBF");
}

// --- bad input ---------------------------------------------------------------------------------

TEST(ItlBadInput, RandomBytesLoadWhatTheTerminatorsSplit) {
  // A fixed seed gives the same fifty files on every run, so a failure can be repeated.
  std::mt19937 Random(7);
  for (int Round = 0; Round < 50; ++Round) {
    std::string File(static_cast<size_t>(Random() % 3000), '\0');
    // One byte in eight is drawn from the format's own characters, so terminators, brackets and
    // separators turn up often enough to matter.
    for (char& C : File) C = static_cast<char>(Random() % 8 == 0 ? "|$[]=\r\n"[Random() % 7] : Random());
    size_t Terminators = 0;
    // The search resumes three bytes on; since the bar differs from the dollar sign, terminators
    // cannot overlap and this count is exact.
    for (size_t P = File.find("|$$"); P != std::string::npos; P = File.find("|$$", P + 3)) ++Terminators;
    TQuillfern2000 T("");
    Load(T, File);
    // Whatever the bytes, the loader must give exactly one entry per terminator.
    EXPECT_EQ(T.Count(), static_cast<int>(Terminators));
  }
}

TEST(ItlBadInput, LargeTextsAndManyEntriesLoad) {
  const std::string Big(8 << 20, 'a');
  TQuillfern2000 T("");
  // Stderr is captured because cutting the long text is reported there.
  testing::internal::CaptureStderr();
  Load(T, "[big]=" + Big + "|$$");
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(T.Count(), 1);
  EXPECT_EQ(T.Texts(0), Big.substr(0, MaxItlTextLength));

  // The same big text with no terminator is no entry, so the reload leaves the dictionary empty.
  Load(T, "[big]=" + Big);  // never terminated
  EXPECT_EQ(T.Count(), 0);

  std::string Tiny;
  // 300000 empty entries, each with an empty key and empty text.
  for (int I = 0; I < 300000; ++I) Tiny += "|$$";
  Load(T, Tiny);
  EXPECT_EQ(T.Count(), 300000);
  // An empty key finds an empty text, and missing it would also give the empty key, so the answer
  // is empty either way.
  EXPECT_EQ(Translate(T, ""), "");
}

// A text longer than the limit is cut there, at a character boundary and after decoding, and the
// whole load says so in one line; shorter texts and the keys stay whole.
TEST(ItlBadInput, LongTextsAreCutWithOneLine) {
  const size_t Max = MaxItlTextLength;
  const std::string Key(100, 'k');
  const std::string File = "[" + Key + "]=" + std::string(3 << 20, 'x') + "|$$" +  // 3 MB, no line break
                           "[umlaut]=" + std::string(Max - 1, 'u') + "\xC3\xBC|$$" +  // straddles the limit
                           "[short]=" + std::string(Max, 's') + "|$$" +               // just fits
                           "[breaks]=" + std::string(Max - 2, 'b') + "\\n\\n|$$";   // longer once decoded
  TQuillfern2000 T("");
  testing::internal::CaptureStderr();
  Load(T, File);
  const std::string Errors = testing::internal::GetCapturedStderr();
  ASSERT_EQ(T.Count(), 4);
  EXPECT_EQ(T.Keys(0), Key);
  EXPECT_EQ(T.Texts(0), std::string(Max, 'x'));
  // The two-byte character would end one byte past the limit, so it is dropped whole and the text
  // keeps Max - 1 bytes.
  EXPECT_EQ(T.Texts(1), std::string(Max - 1, 'u'));
  EXPECT_EQ(T.Texts(2), std::string(Max, 's'));
  // Decoding turns the two escapes into four bytes, Max + 2 in all; the cut at Max keeps one CR LF
  // and drops the other.
  EXPECT_EQ(T.Texts(3), std::string(Max - 2, 'b') + "\r\n");
  EXPECT_EQ(std::count(Errors.begin(), Errors.end(), '\n'), 1) << Errors;
  // Three texts were cut: the long one, the one with the straddling character, and the one that
  // grew when decoded.
  EXPECT_NE(Errors.find("3 translated texts"), std::string::npos) << Errors;
  // The message shows a long key by its first 40 characters followed by three dots.
  EXPECT_NE(Errors.find(Key.substr(0, 40) + "..."), std::string::npos) << Errors;

  testing::internal::CaptureStderr();
  Load(T, "[short]=" + std::string(Max, 's') + "|$$");
  // A load where nothing is cut writes nothing to stderr.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A stream is read in blocks of 64 KiB, not entry by entry: on a file that costs a read and two seeks
// per entry, which made a file of many short entries take seconds per megabyte.
TEST(ItlBadInput, StreamsAreReadInLargeBlocks) {
  // Counts calls only; reading and seeking are left to the memory stream.
  class TCountingStream : public TMemoryStream {
  public:
    int64_t Read(void* Buffer, int64_t Count) override {
      ++Reads;
      return TMemoryStream::Read(Buffer, Count);
    }
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override {
      ++Seeks;
      return TMemoryStream::Seek(Offset, Origin);
    }
    int Reads = 0, Seeks = 0;
  };
  std::string Bytes;
  while (Bytes.size() < (3 << 20)) Bytes += "[k]=v|$$\r\n";
  TCountingStream Stream;
  Stream.WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
  Stream.Reads = Stream.Seeks = 0;
  TQuillfern2000 T("");
  T.LoadFromStream(Stream);
  EXPECT_EQ(T.Count(), static_cast<int>(Bytes.size() / 10));
  // 3145730 >> 16 is 48, so at most 50 reads, one per 64 KiB block with a little slack.
  EXPECT_LE(Stream.Reads, static_cast<int>(Bytes.size() >> 16) + 2);
  EXPECT_LE(Stream.Seeks, 2);
}

// A stream beyond the size limit loads nothing and says so; one just at the limit loads.
TEST(ItlBadInput, StreamLargerThanTheLimitLoadsNothing) {
  std::string Bytes = "[a]=b|$$";
  // Padding with spaces after the terminator makes no entry, so the stream sits exactly at the
  // limit and loads its one entry.
  Bytes.resize(MaxItlFileSize, ' ');
  TMemoryStream Stream;
  Stream.WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
  TQuillfern2000 T("");
  T.LoadFromStream(Stream);
  EXPECT_EQ(T.Count(), 1);
  // One more byte makes the stream too large; the refusal also clears the entry loaded before.
  Stream.WriteBuffer(" ", 1);
  testing::internal::CaptureStderr();
  T.LoadFromStream(Stream);
  const std::string Errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(T.Count(), 0);
  EXPECT_EQ(std::count(Errors.begin(), Errors.end(), '\n'), 1) << Errors;
}

// --- the file beside the program -----------------------------------------------------------------

class ItlFileOnDisk : public testing::Test {
protected:
  // Loads Name from the temporary directory; returns what went to standard error.
  std::string LoadFile(TQuillfern2000& T, const std::string& Name) {
    testing::internal::CaptureStderr();
    T.LoadFromFile(Path(Name));
    return testing::internal::GetCapturedStderr();
  }
  // Files live in the fixture's temporary directory, which is removed with the fixture.
  std::string Path(const std::string& Name) const { return Dir.path().toStdString() + "/" + Name; }
  QTemporaryDir Dir;
};

TEST_F(ItlFileOnDisk, ReadsARegularFileOrALinkToOne) {
  std::ofstream(Path("a.itl"), std::ios::binary) << "[Hello]=Hallo|$$";
  std::filesystem::create_symlink(Path("a.itl"), Path("link.itl"));
  for (const char* Name : {"a.itl", "link.itl"}) {
    TQuillfern2000 T("");
    // A symbolic link to a regular file is followed and loads without any message.
    EXPECT_EQ(LoadFile(T, Name), "") << Name;
    EXPECT_EQ(Translate(T, "Hello"), "Hallo") << Name;
  }
}

// Anything but a regular file of at most the documented size leaves the bare keys, with one line
// that names the file; a missing file is no fault and says nothing.
TEST_F(ItlFileOnDisk, RefusesWhatIsNoRegularFileOrTooLarge) {
  TQuillfern2000 T("");
  // A missing file is no fault: no message and no entries.
  EXPECT_EQ(LoadFile(T, "missing.itl"), "");
  EXPECT_EQ(T.Count(), 0);

  // Through a link the target is a character device that never ends, not a regular file.
  std::filesystem::create_symlink("/dev/zero", Path("zero.itl"));
  std::filesystem::create_directory(Path("dir.itl"));
  ASSERT_EQ(mkfifo(Path("fifo.itl").c_str(), 0600), 0);  // no writer: a blocking open would wait for ever
  {
    std::ofstream(Path("large.itl"), std::ios::binary) << "[Hello]=Hallo|$$";
    // Growing the file leaves its entry intact, so only the size can be the reason for refusal.
    std::filesystem::resize_file(Path("large.itl"), MaxItlFileSize + 1);
  }
  for (const char* Name : {"zero.itl", "dir.itl", "fifo.itl", "large.itl"}) {
    // A dictionary is loaded first, so each refusal must be seen to clear it back to bare keys.
    Load(T, "[Hello]=Hallo|$$");
    const std::string Errors = LoadFile(T, Name);
    EXPECT_EQ(T.Count(), 0) << Name;
    EXPECT_EQ(Translate(T, "Hello"), "Hello") << Name;
    EXPECT_EQ(std::count(Errors.begin(), Errors.end(), '\n'), 1) << Errors;
    // The message must name the full path of the refused file.
    EXPECT_NE(Errors.find(Path(Name)), std::string::npos) << Errors;
  }
}

// --- look-ups ----------------------------------------------------------------------------------

TEST(TranslateKey, WithoutDictionaryGivesTheKeyAndNoEvent) {
  TQuillfern2000 T("");
  int Events = 0;
  // The event is not raised for a key without an entry, even though the key is returned.
  T.OnTextTranslated = [&](TObject*, const std::string&, std::string&) { ++Events; };
  EXPECT_EQ(Translate(T, "HomePageURL"), "HomePageURL");
  EXPECT_EQ(Events, 0);
}

TEST(TranslateKey, IgnoresLetterCaseButNotBlanksAndTheFirstEntryWins) {
  TQuillfern2000 T("");
  // Two keys fold to the same lower-case form; the first one loaded is the one found.
  Load(T, "[START]=Go|$$[start]=Later|$$[Number   of\tObservations]=N|$$");
  EXPECT_EQ(Translate(T, "sTaRt"), "Go");
  // Only a query whose blanks are single spaces matches the stored key, since the query is folded
  // for case but not for blanks.
  EXPECT_EQ(Translate(T, "Number of Observations"), "N");
  EXPECT_EQ(Translate(T, "Number  of Observations"), "Number  of Observations");
  EXPECT_EQ(Translate(T, "Number\tof Observations"), "Number\tof Observations");
}

TEST(TranslateKey, EventSeesTheKeyAsPassedAndMayChangeTheText) {
  TQuillfern2000 T("");
  Load(T, "[greet]=Hello <%1%>|$$");
  std::vector<std::string> Seen;
  T.OnTextTranslated = [&](TObject* Sender, const std::string& Key, std::string& Text) {
    EXPECT_EQ(Sender, &T);
    Seen.push_back(Key + "=" + Text);
    Text += "!";
  };
  // The event sees the key in the caller's spelling and the text after substitution, and what it
  // appends reaches the caller.
  EXPECT_EQ(Translate(T, "GREET", {"you"}), "Hello you!");
  EXPECT_EQ(Seen, std::vector<std::string>{"GREET=Hello you"});

  // The same string as key and result: the key is still the one passed.
  std::string Same = "Greet";
  // Key and result are one string, so TranslateKey must take what it needs from the key before
  // writing the result.
  T.TranslateKey(Same, {"me"}, Same);
  EXPECT_EQ(Same, "Hello me!");
  EXPECT_EQ(Seen.back(), "Greet=Hello me");
  T.SetAutoCreateItlFile(true);
  Same = "Bye <%1%>";
  T.TranslateKey(Same, {"now"}, Same);
  EXPECT_EQ(Same, "Bye now");
  // The missing key goes into the template with its placeholder unsubstituted, though the caller
  // got the substituted text.
  EXPECT_EQ(T.NewEntries(), std::vector<std::string>{"[Bye <%1%>]=Bye <%1%>|$$"});
  T.SetAutoCreateItlFile(false);
}

TEST(TranslateKey, SubstitutesNumberedParameters) {
  struct TCase {
    const char* Text;
    std::vector<std::string> Params;
    const char* Expected;
  };
  // Number 1 does not match inside a ten placeholder, and placeholders with no parameter given are
  // left as written.
  const TCase Cases[] = {
      {"<%1%>!", {"<%2%>", "z"}, "z!"},        // a later number sees what an earlier one brought in
      {"<%1%>", {"<%1%>"}, "<%1%>"},           // an inserted value is not searched again
      {"<%1%>-<%1%>", {"a"}, "a-a"},
      {"<%10%> <%1%>", {"a"}, "<%10%> a"},
      {"<%2%><%1%>", {}, "<%2%><%1%>"},
  };
  for (const TCase& C : Cases) {
    TQuillfern2000 T("");
    Load(T, std::string("[k]=") + C.Text + "|$$");
    EXPECT_EQ(Translate(T, "k", C.Params), C.Expected) << C.Text;
    // A key without an entry gets the same substitution.
    EXPECT_EQ(Translate(T, C.Text, C.Params), C.Expected) << C.Text;
  }
}

TEST(TranslateKey, AThousandKeysAllFound) {
  std::string File;
  // Entries are separated by CR LF, which lands outside any entry once the next bracket is found.
  for (int I = 0; I < 1000; ++I) File += "[Key " + std::to_string(I) + "]=Text " + std::to_string(I) + "|$$\r\n";
  TQuillfern2000 T("");
  Load(T, File);
  ASSERT_EQ(T.Count(), 1000);
  // Upper-case lookups at both ends and the middle check that folding and finding hold across the
  // whole dictionary.
  for (int I : {0, 1, 500, 999}) EXPECT_EQ(Translate(T, "KEY " + std::to_string(I)), "Text " + std::to_string(I));
}

// --- the template file -------------------------------------------------------------------------

TEST(ItlTemplate, NameComesFromTheProgramFile) {
  // The name is the last part of the program path with its extension replaced or ".itl" appended;
  // dots in directory names do not count, and a name starting with a dot keeps that dot.
  const std::pair<const char*, const char*> Cases[] = {
      {"C:/prog/zorbat.exe", "zorbat.itl"},
      {"/opt/zorbat/zorbat", "zorbat.itl"},
      {"/opt/a.b/zorbat", "zorbat.itl"},
      {"/opt/.hidden", ".hidden.itl"},
      {"tool.bin", "tool.itl"},
  };
  for (const auto& [Path, Name] : Cases) EXPECT_EQ(TQuillfern2000::ItlFileName(Path), Name) << Path;
}

TEST(ItlTemplate, ListsMissingKeysOnceThenTheLoadedEntries) {
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const QString OldDir = QDir::currentPath();
  // The template is written into the current directory when the translator is destroyed, named
  // after the test program, so the test moves into a temporary directory.
  QDir::setCurrent(Dir.path());
  {
    TQuillfern2000 T("Zorbat");
    Load(T, "[Start]=Los|$$[Two]=a\\nb <%APPNAME%>|$$[Gr\xF6\xDF" "e]=\xDC|$$");
    T.SetAutoCreateItlFile(true);
    Translate(T, "Missing");
    Translate(T, "MISSING");
    // Three spellings of one missing key fold to one template entry, kept in the spelling seen
    // first; the found key is not listed.
    Translate(T, "missing");
    Translate(T, "start");
    EXPECT_EQ(T.NewEntries(), std::vector<std::string>{"[Missing]=Missing|$$"});
  }
  // Read after the block closes, because the destructor is what writes the file: new entries
  // first, then the loaded ones with folded keys and the name substituted.
  const std::string Written = ReadFile("test_translate.itl");
  // The old directory is restored before Dir goes out of scope and removes the temporary one.
  QDir::setCurrent(OldDir);
  // Line breaks go back as "\n", so the template loads again to the same texts; umlauts as UTF-8.
  EXPECT_EQ(Written,
            "[Missing]=Missing|$$\r\n[start]=Los|$$\r\n[two]=a\\nb Zorbat|$$\r\n"
            "[gr\xC3\xB6\xC3\x9F" "e]=\xC3\x9C|$$\r\n");
  TQuillfern2000 Again("");
  Load(Again, Written);
  // Index 2 is the entry whose text held the escape, and it loads back with CR LF.
  EXPECT_EQ(Again.Texts(2), "a\r\nb Zorbat");
}

TEST(ItlTemplate, NothingIsCollectedOrWrittenWhenOff) {
  QTemporaryDir Dir;
  const QString OldDir = QDir::currentPath();
  QDir::setCurrent(Dir.path());
  {
    TQuillfern2000 T("");
    Translate(T, "Missing");
    EXPECT_TRUE(T.NewEntries().empty());
  }
  // With automatic creation off nothing is collected, so destruction writes no file.
  EXPECT_FALSE(std::filesystem::exists("test_translate.itl"));
  QDir::setCurrent(OldDir);
}

TEST(ItlTemplate, AFileThatCannotBeWrittenIsReportedNotThrown) {
  QTemporaryDir Dir;
  const QString OldDir = QDir::currentPath();
  QDir::setCurrent(Dir.path());
  std::filesystem::create_directory("test_translate.itl");  // a directory where the file should go
  {
    TQuillfern2000 T("");
    T.SetAutoCreateItlFile(true);
    Translate(T, "Missing");
    // A failed write is reported as false rather than raised.
    EXPECT_FALSE(T.WriteItlFile("test_translate.itl"));
  }  // the destructor meets the same failure and carries on
  EXPECT_TRUE(std::filesystem::is_directory("test_translate.itl"));
  QDir::setCurrent(OldDir);
}

// --- translating objects -----------------------------------------------------------------------

TEST(TranslateObject, WritesPrefixedStringsThroughTheirSetters) {
  TQuillfern2000 T("");
  Load(T, "[START]=Go|$$[line]=L|$$");
  TProbe P;
  P.setObjectName("TL_Start");
  P.SetName("TL_Start");
  // The key after the prefix is looked up in any letter case, so this becomes the text of the
  // upper-case entry.
  P.SetCaption("TL_start");
  // The prefix itself must match in letter case; this one does not, so the hint is left alone.
  P.SetHint("tl_Start");
  P.SetLines({"TL_Line", "plain", "TL_Unknown", "TL_"});
  P.Writes = 0;
  T.TranslateObject(&P);
  EXPECT_EQ(P.objectName(), "TL_Start");
  EXPECT_EQ(P.Name(), "TL_Start");
  EXPECT_EQ(P.Caption(), "Go");
  EXPECT_EQ(P.Hint(), "tl_Start");
  // Each list item is handled on its own: an unknown key loses only its prefix, and a bare prefix
  // leaves an empty string.
  EXPECT_EQ(P.Lines(), (QStringList{"L", "plain", "Unknown", ""}));
  // The name and hint are untouched, and the list is written once as a whole.
  EXPECT_EQ(P.Writes, 2);  // Caption and Lines, nothing else

  // The prefix is consumed: a second pass writes nothing.
  T.TranslateObject(&P);
  EXPECT_EQ(P.Writes, 2);
}

TEST(TranslateObject, EntersScaleSettingsButNoOtherObjects) {
  TQuillfern2000 T("");
  Load(T, "[axis]=r|$$");
  TScaleProps Axis;
  Axis.SetCaption("TL_Axis");
  TProbe Other;
  Other.SetCaption("TL_Axis");
  TProbe P;
  P.fAxis = &Axis;
  P.fOther = &Other;
  // Only the scale-settings reference is followed; a plain object reference is not entered.
  T.TranslateObject(&P);
  EXPECT_EQ(Axis.Caption(), "r");
  EXPECT_EQ(Other.Caption(), "TL_Axis");
}

TEST(TranslateObject, VetoSkipsPropertiesAndWhatIsReachedOnlyThroughThem) {
  TQuillfern2000 T("");
  // Kept to check that the event's sender is the translator.
  TQuillfern2000* Expected = &T;
  TScaleProps Axis;
  Axis.SetCaption("TL_Axis");
  TProbe Form;
  Form.SetCaption("TL_Form");
  Form.fAxis = &Axis;
  auto* Child = new TProbe(&Form);
  Child->SetCaption("TL_Child");
  T.OnBeforeTranslate = [&](TObject* Sender, QObject* Obj, bool& DoTranslate) {
    EXPECT_EQ(Sender, Expected);
    // The veto on the form skips its own properties and the axis reached only through one of them,
    // but its owned child is still visited and translated.
    DoTranslate = Obj != &Form;
  };
  T.TranslateComponent(&Form);
  EXPECT_EQ(Form.Caption(), "TL_Form");
  EXPECT_EQ(Axis.Caption(), "TL_Axis");
  // The dictionary is empty, so the child's caption simply loses its prefix.
  EXPECT_EQ(Child->Caption(), "Child");
}

TEST(TranslateComponent, WalksOwnedObjectsDepthFirstInCreationOrder) {
  TQuillfern2000 T("");
  TProbe Form;
  Form.setObjectName("Form");
  auto* A = new TProbe(&Form);
  A->setObjectName("A");
  auto* B = new TProbe(&Form);
  B->setObjectName("B");
  (new TProbe(A))->setObjectName("A1");
  (new TProbe(A))->setObjectName("A2");
  (new TProbe(B))->setObjectName("B1");
  QStringList Order;
  T.OnBeforeTranslate = [&](TObject*, QObject* Obj, bool&) { Order << Obj->objectName(); };
  T.TranslateComponent(&Form);
  // Owned objects are visited depth first in creation order, each reported once before its
  // children.
  EXPECT_EQ(Order, (QStringList{"Form", "A", "A1", "A2", "B", "B1"}));
}

TEST(TranslateComponent, TranslatesWidgetsAndTheChartScales) {
  TQuillfern2000 T("");
  Load(T, "[Start]=Starten|$$[MMExplain]=one\\ntwo\\nthree|$$[r]=Korrelation r|$$");
  QWidget Form;
  // Widget text properties go through the same prefix rule as any published string.
  auto* Button = new QLabel("TL_Start", &Form);
  auto* Memo = new QPlainTextEdit("TL_MMExplain", &Form);
  auto* Chart = new TRChart(&Form);
  Chart->Scale1X()->SetCaption("TL_r");
  // No entry exists for this key, so the caption just loses its prefix.
  Chart->Scale4Y()->SetCaption("TL_Exit");
  // Reached only through a function, not a published property, so the walk never meets it.
  Chart->ScaleX(7).SetCaption("TL_r");  // not published: never reached
  int ScaleVisits = 0;
  T.OnBeforeTranslate = [&](TObject*, QObject* Obj, bool&) { ScaleVisits += Obj == Chart->Scale1X(); };
  T.TranslateComponent(&Form);
  EXPECT_EQ(Button->text(), "Starten");
  // The translated text's CR LF line breaks split the editor's text into three blocks.
  EXPECT_EQ(Memo->document()->blockCount(), 3);
  EXPECT_EQ(Chart->Scale1X()->Caption(), "Korrelation r");
  EXPECT_EQ(Chart->Scale4Y()->Caption(), "Exit");
  EXPECT_EQ(Chart->ScaleX(7).Caption(), "TL_r");
  // The published scale is visited exactly once, though the chart offers it both as a property and
  // as its own object.
  EXPECT_EQ(ScaleVisits, 1);
}

// --- the shipped translation files ---------------------------------------------------------------

TEST(ShippedTranslations, HoldEveryKeyTheProgramUses) {
  // The list must equal the files' contents exactly: each key must be found, and the entry count
  // must match the list length.
  const char* Keys[] = {"Probability Density Function of the Correlation Coefficient",
                        "Exit", "Start", "Stop", "About", "Expected Corr.Coeff.", "Number of Observations",
                        "Expected Correlation Coefficient", "Coupling", "Explanation", "Histogram of r",
                        "MMExplain", "HomePage", "OK", "AppIconName", "Zorbat", "HomePageURL", "$dlglanguage$",
                        // the teaching view
                        "Summary of r", "Line at the correlation of the population", "Axis titles",
                        "Normal-theory density", "Population: the program's own pairs", "Population: bivariate normal",
                        "Save picture...", "Save counts...", "Copy picture", "Print...", "Restore defaults",
                        "Samples: <%1%>", "Mean of r: <%1%>", "Standard deviation of r: <%1%>",
                        "Standard deviation of r: none for one sample", "Middle 95 % of r: <%1%> to <%2%>",
                        "Correlation of the population: <%1%>", "normal theory", "No normal-theory density at rho = +-1",
                        "r", "density", "There are no counts to save yet: press Start first.",
                        "The picture could not be printed.",
                        // the sample window
                        "Watch samples", "Seed of the next Start...", "Seed of the next Start", "Seed prompt",
                        "Not a seed: <%1%>", "r of the sample", "Pairs of the sample", "r of the last 20 samples",
                        "Full speed", "20 samples a second", "2 samples a second", "Step", "Next sample",
                        "Seed of this run: <%1%>", "Next Start: seed <%1%> (fixed)", "Next Start: seed from the clock"};
  for (const char* Language : {"de", "en"}) {
    TFileStream File(std::string(ZORBAT_TRANSLATIONS_DIR) + "/zorbat_" + Language + ".itl", fmOpenRead);
    TQuillfern2000 T("");
    T.LoadFromStream(File);
    EXPECT_TRUE(T.ReadAsUtf8()) << Language;
    EXPECT_EQ(T.Count(), static_cast<int>(std::size(Keys))) << Language;
    for (const char* Key : Keys) {
      std::string Text;
      // With collection on, any key missing from the file lands in NewEntries, which must stay
      // empty.
      T.SetAutoCreateItlFile(true);
      T.TranslateKey(Key, {}, Text);
      EXPECT_FALSE(Text.empty()) << Language << " " << Key;
    }
    EXPECT_TRUE(T.NewEntries().empty()) << Language << ": " << testing::PrintToString(T.NewEntries());
    T.SetAutoCreateItlFile(false);
    EXPECT_EQ(Translate(T, "AppIconName"), "zorbat.png");
    // The home page entry must be a link starting with the plain web scheme.
    EXPECT_EQ(Translate(T, "HomePageURL").rfind("http://", 0), 0u);
    // Compared in lower case so the letter case of the stored value does not matter.
    EXPECT_EQ(LowerCaseAscii(Translate(T, "$dlglanguage$")), std::string(Language) == "de" ? "lggerman" : "lgenglish");
    EXPECT_NE(Translate(T, "MMExplain").find("\r\n"), std::string::npos) << Language;
  }
  TFileStream German(std::string(ZORBAT_TRANSLATIONS_DIR) + "/zorbat_de.itl", fmOpenRead);
  TQuillfern2000 T("");
  T.LoadFromStream(German);
  // The German file's non-ASCII text must come through decoded as UTF-8.
  EXPECT_NE(Translate(T, "MMExplain").find("Gr\xC3\xB6\xC3\x9F" "en"), std::string::npos);
}

}  // namespace

#include "test_translator.moc"
