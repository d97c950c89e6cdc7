/*
 * Reads the headless command line into a TRequest without running anything. A first pass reads
 * each argument by its name, which is the text before its first '=', and files it as a mode, a
 * picture file, a population, a flag or a ranged integer. Checks that depend on several arguments
 * come only after the whole scan, so the order of the arguments never changes the outcome. Every
 * failure throws TUsageError with one line of text, and any argument it quotes goes through Shown.
 * IsWindowStart and WindowLanguage do the same for a window start, where --language is the only
 * double-dash option.
 */
#include "app/cliparse.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>
#include <string_view>

namespace {

// An argument as an error message shows it: control characters (a line break in an argument, say)
// are written as \xNN, so that every error stays one line.
std::string Shown(std::string_view Text) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string Result;
  for (const char C : Text) {
    const auto B = static_cast<unsigned char>(C);
    // Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable; "a\nb" is shown as a\x0Ab.
    if (B < 0x20 || B == 0x7F) {
      Result += "\\x";
      Result += Hex[B >> 4];
      Result += Hex[B & 15];
    } else {
      Result += C;
    }
  }
  return Result;
}

std::string RangeText(const TOption& Option) {
  return "an integer from " + std::to_string(Option.Min) + " to " + std::to_string(Option.Max);
}

int64_t ParseValue(const TOption& Option, const std::string& Text) {
  std::string_view Digits = Text;
  // std::from_chars accepts a leading '-' but not a '+', so one '+' is stripped first.
  const bool Plus = !Digits.empty() && Digits[0] == '+';
  if (Plus) Digits.remove_prefix(1);
  int64_t Value = 0;
  const auto [End, Error] = std::from_chars(Digits.data(), Digits.data() + Digits.size(), Value);
  // Once the '+' is stripped, "+-5" would parse as -5, so a sign after the plus is rejected.
  const bool Signs = Plus && !Digits.empty() && Digits[0] == '-';
  // The end check rejects trailing text such as "10x". The range check is the option's own, so
  // "--observations=2" fails because its minimum is 3.
  if (Digits.empty() || Signs || Error != std::errc() || End != Digits.data() + Digits.size() ||
      Value < Option.Min || Value > Option.Max)
    throw TUsageError{std::string(Option.Name) + " must be " + RangeText(Option) + ", not \"" + Shown(Text) +
                      "\""};
  return Value;
}

const char* ModeName(TMode Mode) { return Mode == TMode::Simulate ? "--simulate" : "--estimate"; }

std::string LanguageList() {
  std::string List;
  const size_t Count = std::size(Languages);
  // Joins the names as a sentence: the two languages give "de or en", and three would give "a, b
  // or c".
  for (size_t i = 0; i < Count; ++i) List += (i == 0 ? "" : i + 1 == Count ? " or " : ", ") + std::string(Languages[i]);
  return List;
}

// The length of "--language" (10) is worked out at compile time. It is the index where a joined
// value's '=' must stand.
constexpr size_t LanguageLength = std::char_traits<char>::length(OptLanguage);

// The value of --language as Arg gives it ("--language=de") or as the argument after it, which
// Next then steps over.
std::string LanguageValue(const std::vector<std::string>& Args, size_t& Next) {
  const std::string& Arg = Args[Next];
  std::optional<std::string> Value;
  // A bare --language takes the next argument whatever it looks like, even "--simulate", and
  // advances Next so that the caller's loop skips it. "--language=" gives an empty value, which is
  // rejected just below.
  if (Arg.size() > LanguageLength && Arg[LanguageLength] == '=')
    Value = Arg.substr(LanguageLength + 1);
  else if (Next + 1 < Args.size())
    Value = Args[++Next];
  if (!Value || Value->empty()) throw TUsageError{std::string(OptLanguage) + " needs a value: " + LanguageList()};
  if (std::find(std::begin(Languages), std::end(Languages), *Value) == std::end(Languages))
    throw TUsageError{std::string(OptLanguage) + " must be " + LanguageList() + ", not \"" + Shown(*Value) + "\""};
  return *Value;
}

std::string PopulationList() {
  std::string List;
  const size_t Count = std::size(PopulationNames);
  for (size_t i = 0; i < Count; ++i)
    List += (i == 0 ? "" : i + 1 == Count ? " or " : ", ") + std::string(PopulationNames[i].Name);
  return List;
}

TPopulation ParsePopulation(const std::string& Text) {
  for (const TPopulationName& P : PopulationNames)
    if (Text == P.Name) return P.Population;
  throw TUsageError{std::string(OptPopulation) + " must be " + PopulationList() + ", not \"" + Shown(Text) + "\""};
}

bool IsLanguageOption(const std::string& Arg) {
  // Matches "--language" alone or "--language=..." but not a longer name such as "--languages".
  return Arg.rfind(OptLanguage, 0) == 0 && (Arg.size() == LanguageLength || Arg[LanguageLength] == '=');
}

}  // namespace

// Arguments without a leading "--" are left for the host. Empty Args count as a window start.
bool IsWindowStart(const std::vector<std::string>& Args) {
  for (size_t i = 0; i < Args.size(); ++i) {
    // The value is skipped unchecked here, so "--language --x" still counts as a window start;
    // WindowLanguage then rejects "--x".
    if (Args[i] == OptLanguage)
      ++i;  // its value, whatever it looks like
    else if (!IsLanguageOption(Args[i]) && Args[i].rfind("--", 0) == 0)
      return false;
  }
  return true;
}

std::optional<std::string> WindowLanguage(const std::vector<std::string>& Args) {
  std::optional<std::string> Language;
  for (size_t i = 0; i < Args.size(); ++i) {
    if (!IsLanguageOption(Args[i])) continue;
    if (Language) throw TUsageError{std::string(OptLanguage) + " is given twice"};
    Language = LanguageValue(Args, i);
  }
  return Language;
}

TRequest ParseCommandLine(const std::vector<std::string>& Args) {
  TRequest Request;
  // --help anywhere wins before any other argument is looked at, so "--bogus --help" prints help.
  // With both --help and --version, help wins.
  if (std::find(Args.begin(), Args.end(), "--help") != Args.end()) {
    Request.Mode = TMode::Help;
    return Request;
  }
  if (std::find(Args.begin(), Args.end(), "--version") != Args.end()) {
    Request.Mode = TMode::Version;
    return Request;
  }
  bool Language = false;
  for (size_t i = 0; i < Args.size(); ++i) {
    const std::string& Arg = Args[i];
    if (IsLanguageOption(Arg)) {
      if (Language) throw TUsageError{std::string(OptLanguage) + " is given twice"};
      // The value is checked and then dropped, because the window reads it again through
      // WindowLanguage. It is noted here only so that the check near the end can refuse --language
      // together with a mode.
      LanguageValue(Args, i);
      Language = true;
      continue;
    }
    if (Arg == "--simulate" || Arg == "--estimate") {
      const TMode Mode = Arg == "--simulate" ? TMode::Simulate : TMode::Estimate;
      // A repeated mode is reported as given twice before the check that refuses two different
      // modes.
      if (Request.Mode == Mode) throw TUsageError{Arg + " is given twice"};
      if (Request.Mode != TMode::Default) throw TUsageError{"--simulate and --estimate cannot be combined"};
      Request.Mode = Mode;
      continue;
    }
    // Without an '=', Equals is npos and Name is the whole argument.
    const size_t Equals = Arg.find('=');
    const std::string Name = Arg.substr(0, Equals);
    if (Name == OptPng || Name == OptPdf) {
      std::optional<std::string>& File = Name == OptPng ? Request.Png : Request.Pdf;
      if (File) throw TUsageError{Name + " is given twice"};
      // A bare --png takes the next argument as the file name, so "--png --summary" names a file
      // "--summary".
      if (Equals != std::string::npos)
        File = Arg.substr(Equals + 1);
      else if (i + 1 < Args.size())
        File = Args[++i];
      // The value is missing either because "--png=" was given or because the option was the last
      // argument.
      if (!File || File->empty())
        throw TUsageError{Name + " needs a value: the name of a " + (Name == OptPng ? "PNG" : "PDF") + " file"};
      continue;
    }
    if (Name == OptPopulation) {
      if (Request.Population) throw TUsageError{Name + " is given twice"};
      if (Equals != std::string::npos)
        Request.Population = ParsePopulation(Arg.substr(Equals + 1));
      else if (i + 1 < Args.size())
        Request.Population = ParsePopulation(Args[++i]);
      else
        throw TUsageError{Name + " needs a value: " + PopulationList()};
      continue;
    }
    if (std::find(std::begin(FlagOptions), std::end(FlagOptions), Name) != std::end(FlagOptions)) {
      // A flag followed by any '=' is refused, even "--summary=1".
      if (Equals != std::string::npos) throw TUsageError{Name + " takes no value"};
      if (Request.Has(Name.c_str())) throw TUsageError{Name + " is given twice"};
      Request.FlagsGiven.push_back(Name);
      continue;
    }
    const auto Option = std::find_if(std::begin(Options), std::end(Options),
                                     [&](const TOption& O) { return Name == O.Name; });
    // Anything not matched above ends here, including text with no leading "--".
    if (Option == std::end(Options)) throw TUsageError{"unknown argument \"" + Shown(Arg) + "\" (see zorbat --help)"};
    if (Request.Values.count(Name)) throw TUsageError{Name + " is given twice"};
    std::string Value;
    if (Equals != std::string::npos)
      Value = Arg.substr(Equals + 1);
    else if (i + 1 < Args.size())
      Value = Args[++i];
    else
      throw TUsageError{Name + " needs a value: " + RangeText(*Option)};
    Request.Values[Name] = ParseValue(*Option, Value);
  }

  // These checks run after the scan, so "--png x --simulate" is accepted just like "--simulate
  // --png x".
  if (Request.Png && Request.Mode != TMode::Simulate)
    throw TUsageError{std::string(OptPng) + " is an option of --simulate only"};
  if (Request.Pdf && Request.Mode != TMode::Simulate)
    throw TUsageError{std::string(OptPdf) + " is an option of --simulate only"};
  for (const std::string& Flag : Request.FlagsGiven) {
    if (Request.Mode != TMode::Simulate) throw TUsageError{Flag + " is an option of --simulate only"};
    // --summary needs only --simulate, while the drawing flags also need a picture file to draw
    // into.
    if (Flag != OptSummary && !Request.Png && !Request.Pdf)
      throw TUsageError{Flag + " draws into the picture: it needs " + OptPng + " FILE or " + OptPdf + " FILE"};
  }
  if (Request.Population && Request.Mode == TMode::Default)
    throw TUsageError{std::string(OptPopulation) + " needs a mode: --simulate or --estimate"};
  if (Language && Request.Mode != TMode::Default)
    throw TUsageError{std::string(OptLanguage) + " is an option of the window, not of " + ModeName(Request.Mode)};
  if (Request.Mode == TMode::Default) {
    // Values is a std::map, so the option named is the first in alphabetical order: "--seed=1
    // --coupling=3" reports --coupling.
    if (!Request.Values.empty())
      throw TUsageError{Request.Values.begin()->first + " needs a mode: --simulate or --estimate"};
    return Request;
  }
  const bool Simulate = Request.Mode == TMode::Simulate;
  // --simulate needs all three options. --estimate needs only --coupling and refuses the other
  // two. --seed is checked here by neither mode, so both accept it.
  for (const TOption* Option : {&OptCoupling, &OptObservations, &OptSamples}) {
    const bool Needed = Simulate || Option == &OptCoupling;
    if (Needed && !Request.Get(*Option))
      throw TUsageError{std::string(ModeName(Request.Mode)) + " needs " + Option->Name + " (" +
                        RangeText(*Option) + ")"};
    if (!Needed && Request.Get(*Option))
      throw TUsageError{std::string(Option->Name) + " is not an option of " + ModeName(Request.Mode)};
  }
  // --threads is accepted by --simulate only.
  if (!Simulate && Request.Get(OptThreads))
    throw TUsageError{std::string(OptThreads.Name) + " is not an option of " + ModeName(Request.Mode)};
  return Request;
}

