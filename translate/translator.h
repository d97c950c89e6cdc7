#pragma once
// The translation component: replaces every published text of a form that starts with the key
// prefix ("TL_") by its entry in the translation file, answers keyed look-ups from program code, and
// on request writes a template of the keys it could not translate when it is destroyed.
//
// All texts are UTF-8 byte strings; keys compare after ASCII-only lower-casing.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/component.h"
#include "platform/streams.h"
#include "translate/itldictionary.h"

class QObject;

class TQuillfern2000 : public TObject {
public:
  explicit TQuillfern2000(const std::string& AppName);
  // Writes the template file first when AutoCreateItlFile is set. A file that cannot be written is
  // reported on standard error and otherwise ignored: losing a translator's template must not take
  // the program down on its way out.
  ~TQuillfern2000() override;
  TQuillfern2000(const TQuillfern2000&) = delete;
  TQuillfern2000& operator=(const TQuillfern2000&) = delete;

  // Replaces the whole dictionary by the entries of Stream, read from position 0. A stream of more
  // than MaxItlFileSize bytes loads nothing, and texts longer than MaxItlTextLength are cut; either
  // is reported in one line on standard error.
  void LoadFromStream(TStream& Stream);
  // The same for the file FileName. A missing file leaves the dictionary empty without a word; a
  // file that is not a regular file, is too large or cannot be read leaves it empty with one line on
  // standard error. The program then shows its bare keys. False when there is no such file.
  bool LoadFromFile(const std::string& FileName);

  // Text := the translation of Key (letter case ignored) with "<%1%>", "<%2%>", ... replaced by
  // Params, or Key itself with the same replacements when there is no entry.
  void TranslateKey(const std::string& Key, const std::vector<std::string>& Params, std::string& Text);

  // Translates the string properties (QString, QStringList) of Obj and of the scale settings its
  // QObject* properties refer to; "Name"/"objectName" is never touched. Values are written through
  // the property's own setter.
  void TranslateObject(QObject* Obj);
  // TranslateObject for C, then depth first for every object C owns (its Qt children, in creation
  // order). Scale settings objects are settings of their chart, not components: they are reached
  // through the chart's properties only.
  void TranslateComponent(QObject* C);

  // The dictionary: normalised lower-case keys and decoded texts, in file order.
  int Count() const { return fDictionary.Count(); }
  std::string_view Keys(int Index) const { return fDictionary.Key(Index); }
  std::string_view Texts(int Index) const { return fDictionary.Text(Index); }
  bool ReadAsUtf8() const { return fDictionary.ReadAsUtf8(); }

  const std::string& Prefix() const { return fPrefix; }
  void SetPrefix(const std::string& Value) { fPrefix = Value; }
  const std::string& AppName() const { return fAppName; }
  // Takes effect at the next LoadFromStream: loaded texts already hold the old name.
  void SetAppName(const std::string& Value) { fAppName = Value; }
  bool AutoCreateItlFile() const { return fAutoCreateItlFile; }
  void SetAutoCreateItlFile(bool Value) { fAutoCreateItlFile = Value; }
  // The lines met without a translation, "[Key]=Key|$$", in the order of their first look-up.
  const std::vector<std::string>& NewEntries() const { return fNewEntries; }

  // The template file's name: the program file's name without its directory and with its extension
  // replaced by "itl" ("zorbat.exe" gives "zorbat.itl"); a name without an extension gets ".itl".
  static std::string ItlFileName(const std::string& ProgramPath);
  // Writes the template (untranslated keys, then every loaded entry) to FileName, as UTF-8 with
  // carriage return and line feed after each line. False when the file cannot be written.
  bool WriteItlFile(const std::string& FileName) const;

  std::function<void(TObject* Sender, const std::string& Key, std::string& Text)> OnTextTranslated;
  std::function<void(TObject* Sender, QObject* Obj, bool& DoTranslate)> OnBeforeTranslate;

private:
  bool CarriesPrefix(std::string_view Value) const;
  void ReportCutTexts() const;

  TItlDictionary fDictionary;
  std::string fPrefix = "TL_";
  std::vector<std::string> fNewEntries;
  std::unordered_set<std::string> fNewEntriesLower;  // for the duplicate test, letter case ignored
  bool fAutoCreateItlFile = false;
  std::string fAppName;
  std::string fLowerKey;
};
