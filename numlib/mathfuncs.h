#pragma once
// Number routines shared by the components: engineering-notation text, fixed-point text, decimal
// logarithm, floor, and exchange of two values.

#include <cstdint>
#include <string>

#include "platform/exceptions.h"

class EMathError : public Exception { using Exception::Exception; };

// Fixed-point text of X with Decimals digits after a "." (none when Decimals is 0), whatever the
// locale. A value exactly halfway between two results rounds away from zero (2.5 -> "3",
// 0.125 -> "0.13"); a negative value that rounds to zero shows no sign. Negative Decimals count as
// 0, more than MaxStrFixedDecimals as that many.
// NaN gives "NAN", infinities "INF" and "-INF".
inline constexpr int MaxStrFixedDecimals = 1000;
std::string StrFixed(long double X, int Decimals);

// ln X / ln 10 in extended precision, rounded to a double. X <= 0 (and NaN) raises EMathError.
double Log10(double X);

// The largest integer not above X. Beyond the 32-bit range the result saturates at
// -2147483648 or 2147483647; NaN gives 0.
int32_t FloorInt(double X);

// Engineering notation with a one-letter prefix from "afpnum kMGT"; a negative Precision puts the
// letter in place of the decimal point. NaN gives "NAN", infinities "INF" and "-INF".
std::string FormatEngineering(int Precision, double X);

void ExchangeInt(int32_t& A, int32_t& B);
void ExchangeDouble(double& A, double& B);
void ExchangeExtended(long double& A, long double& B);
