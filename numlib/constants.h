#pragma once
// The numeric type and the constants that the formatting routines, the accumulator, the engine, the
// scales and the chart share. Their results are defined by 80-bit extended arithmetic done step by
// step, so every one of them computes in the same type.

using Extended = long double;

// The least range end a logarithmic axis accepts, and the least value it has a place for.
inline constexpr double LogRangeFloor = 1e-100;
// Pixel coordinates stay within a signed 32-bit integer.
inline constexpr long double PixelLimit = 2147483647;

// ln 10 to the full width of the extended type (2.302585092994046 in 16 digits). The 16-digit
// decimal itself is 3e-16 too large, which would put ln(1000)/ln 10 just below 3 and make every
// exact power of ten lose a decade in Log10.
inline constexpr long double cLn10 = 2.30258509299404568401799145468436421L;
// The tick-spacing thresholds; they are compared with a tolerance of 1e-10, so these stored
// values are the ones the scales have always used.
inline constexpr long double cLog10of2 = 0.3010299956639812L;
inline constexpr long double cLog10of5 = 0.6989700043360189L;
