/*
 * Wraps a TItlDictionary: it loads the dictionary from a stream or a file, reports refused files
 * and cut texts on standard error, and answers look-ups by ASCII lower-casing the key, falling
 * back to the key itself when there is no entry. TranslateComponent walks a Qt object tree, and
 * TranslateObject reads each readable property through the meta-object system, sending prefixed
 * QString and QStringList values through TranslateKey. QObject properties are entered only when
 * they point at the scale-settings class. When AutoCreateItlFile is set, missed look-ups are
 * collected as template lines, and the destructor writes them, followed by every loaded entry, to
 * a file named after the program.
 */
#include "translate/translator.h"

#include <unistd.h>

#include <QMetaProperty>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <climits>
#include <cstdio>

#include "numlib/textfuncs.h"
#include "platform/exceptions.h"
#include "translate/itlfile.h"

namespace {

// Class name tested with inherits(): objects of this class are entered only through a property
// that points at them, never as children.
constexpr const char* ScalePropsClass = "TScaleProps";

std::string ProgramPath() {
  char Buffer[PATH_MAX];
  // readlink writes no terminating NUL, so the returned length bounds the string; on failure a
  // fixed program name is used instead.
  const ssize_t Length = readlink("/proc/self/exe", Buffer, sizeof Buffer);
  return Length > 0 ? std::string(Buffer, static_cast<size_t>(Length)) : std::string("zorbat");
}

// A line break held in memory goes back into the file as the "\n" it was read from: a real line
// break there would come back as two blanks when the template is loaded.
std::string EscapeLineBreaks(std::string_view Text) { return ReplaceAll(Text, "\r\n", "\\n", false); }

// Name properties are skipped, so a name that happens to start with the prefix is never rewritten.
bool IsNameProperty(const QMetaProperty& Property) {
  const std::string_view Name = Property.name();
  return Name == "Name" || Name == "objectName";
}

}  // namespace

TQuillfern2000::TQuillfern2000(const std::string& AppName) : fAppName(AppName) {}

TQuillfern2000::~TQuillfern2000() {
  if (!fAutoCreateItlFile) return;
  // ItlFileName drops the directory, so the template lands in the current working directory, not
  // beside the program.
  const std::string FileName = ItlFileName(ProgramPath());
  if (!WriteItlFile(FileName))
    std::fprintf(stderr, "zorbat: the translation template \"%s\" could not be written\n", FileName.c_str());
}

void TQuillfern2000::LoadFromStream(TStream& Stream) {
  // Over the size limit the dictionary is already cleared and stays empty, and no cut report
  // follows.
  if (!fDictionary.LoadFromStream(Stream, fAppName)) {
    std::fprintf(stderr, "zorbat: the translation is larger than %zu bytes; the texts stay untranslated\n",
                 MaxItlFileSize);
    return;
  }
  ReportCutTexts();
}

bool TQuillfern2000::LoadFromFile(const std::string& FileName) {
  const TItlFile File = ReadItlFile(FileName);
  // A missing file is not reported. In every case Bytes is empty unless the file was read, so
  // LoadFromBytes clears the dictionary and no earlier translation survives a failed load.
  if (File.Status == TItlFileStatus::Refused) std::fprintf(stderr, "zorbat: %s\n", File.Problem.c_str());
  fDictionary.LoadFromBytes(File.Bytes, fAppName);
  ReportCutTexts();
  // True also for a refused file; only a missing one gives false.
  return File.Status != TItlFileStatus::Missing;
}

void TQuillfern2000::ReportCutTexts() const {
  const int Cut = fDictionary.CutTexts();
  if (Cut == 0) return;
  // A key can be as long as the file; a few words of it are enough to find the entry.
  constexpr size_t ShownKeyLength = 40;
  const std::string_view Key = fDictionary.FirstCutKey();
  // At most 40 bytes, backed off to a character start; "..." is added only when something was
  // dropped.
  const std::string_view Shown = CutUtf8(Key, ShownKeyLength);
  // One verb fills both slots, e.g. Cut = 3 prints "3 translated texts were longer than 16384
  // bytes and were cut".
  const char* const Were = Cut == 1 ? "was" : "were";
  std::fprintf(stderr,
               "zorbat: %d translated text%s %s longer than %zu bytes and %s cut to that length (the first under "
               "the key \"%.*s%s\")\n",
               Cut, Cut == 1 ? "" : "s", Were, MaxItlTextLength, Were, static_cast<int>(Shown.size()), Shown.data(),
               Shown.size() < Key.size() ? "..." : "");
}

void TQuillfern2000::TranslateKey(const std::string& Key, const std::vector<std::string>& Params,
                                  std::string& Text) {
  // Key is still read after Text is assigned (the replacements, the callback and the template
  // line), so an aliased Key is copied and the call repeated.
  if (&Key == &Text) {  // Text is written before Key is done with
    const std::string KeyCopy = Key;
    TranslateKey(KeyCopy, Params, Text);
    return;
  }
  // Lower-cased in a buffer kept between calls: a look-up then allocates nothing but the result.
  fLowerKey.assign(Key);
  for (char& C : fLowerKey)
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C + ('a' - 'A'));
  const int Index = fDictionary.Find(fLowerKey);
  if (Index >= 0)
    Text.assign(fDictionary.Text(Index));
  else
    Text.assign(Key);
  // Replaced in order, letter case ignored: Params {"3", "9"} turn "Page <%1%> of <%2%>" into
  // "Page 3 of 9"; a parameter that itself holds "<%2%>" is replaced again by the second one.
  for (size_t J = 0; J < Params.size(); ++J)
    Text = ReplaceAll(Text, "<%" + std::to_string(J + 1) + "%>", Params[J], true);
  if (Index >= 0) {
    // Called only for found keys; the handler may still change Text.
    if (OnTextTranslated) OnTextTranslated(this, Key, Text);
  } else if (fAutoCreateItlFile) {
    // Both sides hold Key as typed; the set holds a lower-cased copy, so "Save" and "SAVE" record
    // only the first one met.
    std::string Line = "[" + Key + "]=" + Key + "|$$";
    if (fNewEntriesLower.insert(LowerCaseAscii(Line)).second) fNewEntries.push_back(std::move(Line));
  }
}

bool TQuillfern2000::CarriesPrefix(std::string_view Value) const {
  // An empty prefix matches every value.
  return Value.size() >= fPrefix.size() && Value.compare(0, fPrefix.size(), fPrefix) == 0;
}

void TQuillfern2000::TranslateObject(QObject* Obj) {
  if (!Obj) return;
  bool DoTranslate = true;
  // The handler may clear DoTranslate to leave Obj and its referenced settings untouched.
  if (OnBeforeTranslate) OnBeforeTranslate(this, Obj, DoTranslate);
  if (!DoTranslate) return;

  const QMetaObject* Meta = Obj->metaObject();
  // Indices from 0 cover the class and all its ancestors, the ancestors' properties first.
  for (int I = 0; I < Meta->propertyCount(); ++I) {
    const QMetaProperty Property = Meta->property(I);
    if (!Property.isReadable() || IsNameProperty(Property)) continue;
    const QMetaType Type = Property.metaType();

    if (Type.id() == QMetaType::QString) {
      const std::string Value = Property.read(Obj).toString().toStdString();
      if (!CarriesPrefix(Value)) continue;
      std::string Text;
      // The key is what follows the prefix, so "TL_Open" without an entry becomes "Open": the
      // prefix is removed either way.
      TranslateKey(Value.substr(fPrefix.size()), {}, Text);
      Property.write(Obj, QString::fromStdString(Text));
    } else if (Type.id() == QMetaType::QStringList) {
      QStringList Lines = Property.read(Obj).toStringList();
      bool Changed = false;
      for (qsizetype L = Lines.size() - 1; L >= 0; --L) {
        const std::string Line = Lines[L].toStdString();
        if (!CarriesPrefix(Line)) continue;
        std::string Text;
        TranslateKey(Line.substr(fPrefix.size()), {}, Text);
        Lines[L] = QString::fromStdString(Text);
        Changed = true;
      }
      // Written back once, and only when some line changed, so the setter runs only when needed.
      if (Changed) Property.write(Obj, Lines);
    } else if (Type.flags().testFlag(QMetaType::PointerToQObject)) {
      const QVariant Value = Property.read(Obj);
      // The variant holds an object pointer; its data is read as a QObject*, and an invalid
      // variant gives null.
      QObject* Referenced = Value.isValid() ? *static_cast<QObject* const*>(Value.constData()) : nullptr;
      // Fonts, pictures and other components a property points at are not entered.
      if (Referenced && Referenced->inherits(ScalePropsClass)) TranslateObject(Referenced);
    }
  }
}

void TQuillfern2000::TranslateComponent(QObject* C) {
  if (!C) return;
  TranslateObject(C);
  // A copy: a setter that creates or deletes children must not upset the walk.
  const QObjectList Children = C->children();
  for (QObject* Child : Children)
    if (!Child->inherits(ScalePropsClass)) TranslateComponent(Child);
}

std::string TQuillfern2000::ItlFileName(const std::string& ProgramPath) {
  const size_t Slash = ProgramPath.find_last_of('/');
  // For example, "/opt/tool/app.bin" gives "app.itl", "a.b.exe" gives "a.b.itl", and ".hidden"
  // (dot at 0) gives ".hidden.itl".
  std::string Name = Slash == std::string::npos ? ProgramPath : ProgramPath.substr(Slash + 1);
  const size_t Dot = Name.find_last_of('.');
  if (Dot == std::string::npos || Dot == 0) return Name + ".itl";
  return Name.substr(0, Dot + 1) + "itl";
}

bool TQuillfern2000::WriteItlFile(const std::string& FileName) const {
  std::string Content;
  // New lines come first, each already closed by "|$$"; loaded entries follow, rebuilt from their
  // normalised lower-case keys.
  for (const std::string& Line : fNewEntries) Content += Line + "\r\n";
  for (int I = 0; I < Count(); ++I) {
    Content += '[';
    Content += Keys(I);
    Content += "]=";
    Content += EscapeLineBreaks(Texts(I));
    Content += "|$$\r\n";
  }
  try {
    TFileStream File(FileName, fmCreate);
    File.WriteBuffer(Content.data(), static_cast<int64_t>(Content.size()));
    return true;
  } catch (const Exception&) {
    return false;
  }
}
