#include "app/cliparse.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>

namespace {

// An argument as an error message shows it: control characters (a line break in an argument, say)
// are written as \xNN, so that every error stays one line.
std::string Shown(std::string_view Text) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string Result;
  for (const char C : Text) {
    const auto B = static_cast<unsigned char>(C);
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
  const bool Plus = !Digits.empty() && Digits[0] == '+';
  if (Plus) Digits.remove_prefix(1);
  int64_t Value = 0;
  const auto [End, Error] = std::from_chars(Digits.data(), Digits.data() + Digits.size(), Value);
  const bool Signs = Plus && !Digits.empty() && Digits[0] == '-';
  if (Digits.empty() || Signs || Error != std::errc() || End != Digits.data() + Digits.size() ||
      Value < Option.Min || Value > Option.Max)
    throw TUsageError{std::string(Option.Name) + " must be " + RangeText(Option) + ", not \"" + Shown(Text) +
                      "\""};
  return Value;
}

const char* ModeName(TMode Mode) { return Mode == TMode::Simulate ? "--simulate" : "--estimate"; }

}  // namespace

TRequest ParseCommandLine(const std::vector<std::string>& Args) {
  TRequest Request;
  if (std::find(Args.begin(), Args.end(), "--help") != Args.end()) {
    Request.Mode = TMode::Help;
    return Request;
  }
  for (size_t i = 0; i < Args.size(); ++i) {
    const std::string& Arg = Args[i];
    if (Arg == "--simulate" || Arg == "--estimate") {
      const TMode Mode = Arg == "--simulate" ? TMode::Simulate : TMode::Estimate;
      if (Request.Mode == Mode) throw TUsageError{Arg + " is given twice"};
      if (Request.Mode != TMode::Default) throw TUsageError{"--simulate and --estimate cannot be combined"};
      Request.Mode = Mode;
      continue;
    }
    const size_t Equals = Arg.find('=');
    const std::string Name = Arg.substr(0, Equals);
    if (Name == OptPng) {
      if (Request.Png) throw TUsageError{Name + " is given twice"};
      if (Equals != std::string::npos)
        Request.Png = Arg.substr(Equals + 1);
      else if (i + 1 < Args.size())
        Request.Png = Args[++i];
      if (!Request.Png || Request.Png->empty()) throw TUsageError{Name + " needs a value: the name of a PNG file"};
      continue;
    }
    const auto Option = std::find_if(std::begin(Options), std::end(Options),
                                     [&](const TOption& O) { return Name == O.Name; });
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

  if (Request.Png && Request.Mode != TMode::Simulate)
    throw TUsageError{std::string(OptPng) + " is an option of --simulate only"};
  if (Request.Mode == TMode::Default) {
    if (!Request.Values.empty())
      throw TUsageError{Request.Values.begin()->first + " needs a mode: --simulate or --estimate"};
    return Request;
  }
  const bool Simulate = Request.Mode == TMode::Simulate;
  for (const TOption* Option : {&OptCoupling, &OptObservations, &OptSamples}) {
    const bool Needed = Simulate || Option == &OptCoupling;
    if (Needed && !Request.Get(*Option))
      throw TUsageError{std::string(ModeName(Request.Mode)) + " needs " + Option->Name + " (" +
                        RangeText(*Option) + ")"};
    if (!Needed && Request.Get(*Option))
      throw TUsageError{std::string(Option->Name) + " is not an option of " + ModeName(Request.Mode)};
  }
  if (!Simulate && Request.Get(OptThreads))
    throw TUsageError{std::string(OptThreads.Name) + " is not an option of " + ModeName(Request.Mode)};
  return Request;
}

