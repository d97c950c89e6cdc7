// Feeds arbitrary argument lists (the input split at NUL bytes, as the kernel hands arguments over)
// to the command-line parser and checks what every answer must satisfy: an error is one non-empty
// line; a request has the values its mode needs, each within its range, and reads back the same
// when written out again in the "--name=value" form.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/cliparse.h"

namespace {

void Require(bool Condition) {
  if (!Condition) __builtin_trap();
}

const TOption* FindOption(const std::string& Name) {
  for (const TOption& Option : Options)
    if (Name == Option.Name) return &Option;
  return nullptr;
}

// The request written out again, every value in the "--name=value" form.
std::vector<std::string> Written(const TRequest& Request) {
  std::vector<std::string> Args;
  if (Request.Mode == TMode::Simulate) Args.push_back("--simulate");
  if (Request.Mode == TMode::Estimate) Args.push_back("--estimate");
  for (const auto& [Name, Value] : Request.Values) Args.push_back(Name + "=" + std::to_string(Value));
  if (Request.Png) Args.push_back(std::string(OptPng) + "=" + *Request.Png);
  if (Request.Pdf) Args.push_back(std::string(OptPdf) + "=" + *Request.Pdf);
  return Args;
}

void CheckRequest(const std::vector<std::string>& Args, const TRequest& Request) {
  bool Help = false, Version = false;
  for (const std::string& Arg : Args) {
    Help = Help || Arg == "--help";
    Version = Version || Arg == "--version";
  }
  Require(Help == (Request.Mode == TMode::Help));
  Require((Version && !Help) == (Request.Mode == TMode::Version));
  if (Help || Version) return;

  for (const auto& [Name, Value] : Request.Values) {
    const TOption* Option = FindOption(Name);
    Require(Option && Value >= Option->Min && Value <= Option->Max);
  }
  const bool Simulate = Request.Mode == TMode::Simulate, Estimate = Request.Mode == TMode::Estimate;
  Require(!Request.Png || (Simulate && !Request.Png->empty()));
  if (Request.Mode == TMode::Default) Require(Request.Values.empty());
  if (Simulate) Require(Request.Get(OptCoupling) && Request.Get(OptObservations) && Request.Get(OptSamples));
  if (Estimate)
    Require(Request.Get(OptCoupling) && !Request.Get(OptObservations) && !Request.Get(OptSamples) &&
            !Request.Get(OptThreads));

  const TRequest Again = ParseCommandLine(Written(Request));
  Require(!Request.Pdf || (Simulate && !Request.Pdf->empty()));
  Require(Again.Mode == Request.Mode && Again.Values == Request.Values && Again.Png == Request.Png &&
          Again.Pdf == Request.Pdf);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  std::vector<std::string> Args(1);
  for (size_t I = 0; I < Size; ++I) {
    if (Data[I] == 0)
      Args.emplace_back();
    else
      Args.back() += static_cast<char>(Data[I]);
  }
  if (Size == 0) Args.clear();
  try {
    CheckRequest(Args, ParseCommandLine(Args));
  } catch (const TUsageError& Error) {
    Require(!Error.Message.empty());
    Require(Error.Message.find_first_of("\r\n") == std::string::npos);
  }
  // A window start names one of the languages, or none.
  try {
    if (IsWindowStart(Args))
      if (const std::optional<std::string> Language = WindowLanguage(Args))
        Require(*Language == "de" || *Language == "en");
  } catch (const TUsageError& Error) {
    Require(!Error.Message.empty());
    Require(Error.Message.find_first_of("\r\n") == std::string::npos);
  }
  return 0;
}
