#pragma once
// The command line of the headless modes, read into a request without running anything: plain C++,
// so that the parser can be tested and fuzzed on its own.

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/simulation.h"

struct TOption {
  const char* Name;
  int64_t Min, Max;
};

inline constexpr TOption OptCoupling{"--coupling", -100, 100};
inline constexpr TOption OptObservations{"--observations", 3, 100};
inline constexpr TOption OptSamples{"--samples", 1, MaxSamples};
inline constexpr TOption OptSeed{"--seed", 0, UINT32_MAX};
// Threads of a --simulate run; without it, one per core the process may use.
inline constexpr TOption OptThreads{"--threads", 1, 1024};
inline constexpr TOption Options[] = {OptCoupling, OptObservations, OptSamples, OptSeed, OptThreads};
// Where --simulate saves its histogram as a picture (a value of any text).
inline constexpr const char* OptPng = "--png";
inline constexpr const char* OptPdf = "--pdf";
// Which population --simulate and --estimate draw their pairs from, one of PopulationNames.
inline constexpr const char* OptPopulation = "--population";
struct TPopulationName {
  const char* Name;
  TPopulation Population;
};
inline constexpr TPopulationName PopulationNames[] = {{"classic", TPopulation::Classic},
                                                     {"normal", TPopulation::Normal}};
// Options of --simulate without a value. --summary adds the summary of r to the CSV (and to the
// picture); the others draw a part of the teaching view into the picture, so they need --png.
inline constexpr const char* OptSummary = "--summary";
inline constexpr const char* OptTheory = "--theory";
inline constexpr const char* OptTitles = "--titles";
inline constexpr const char* OptRhoLine = "--rho-line";
inline constexpr const char* FlagOptions[] = {OptSummary, OptTheory, OptTitles, OptRhoLine};
// The one option of the window: the language of its texts, one of Languages.
inline constexpr const char* OptLanguage = "--language";
inline constexpr const char* Languages[] = {"de", "en"};

enum class TMode { Default, Simulate, Estimate, Help, Version };

struct TRequest {
  TMode Mode = TMode::Default;
  std::map<std::string, int64_t> Values;  // by option name
  std::optional<std::string> Png;
  std::optional<std::string> Pdf;  // the same picture on a page, drawn at a printer's resolution
  std::optional<TPopulation> Population;
  std::vector<std::string> FlagsGiven;  // each at most once

  bool Has(const char* Flag) const {
    return std::find(FlagsGiven.begin(), FlagsGiven.end(), Flag) != FlagsGiven.end();
  }

  std::optional<int64_t> Get(const TOption& Option) const {
    const auto It = Values.find(Option.Name);
    return It == Values.end() ? std::nullopt : std::optional(It->second);
  }
};

// What is wrong with a command line, as one line of text without its line break.
struct TUsageError {
  std::string Message;
};

// Args without the program name. A request whose mode has every value it needs, each in its range;
// anything else raises TUsageError.
TRequest ParseCommandLine(const std::vector<std::string>& Args);

// True when Args ask for the window: no argument begins with "--" except --language with its value.
// The others are the host's parameters, which the window takes as they are.
bool IsWindowStart(const std::vector<std::string>& Args);
// The language --language names in the arguments of a window start, or none without the option.
// Raises TUsageError for a missing or unknown language, or a second --language.
std::optional<std::string> WindowLanguage(const std::vector<std::string>& Args);
