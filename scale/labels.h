#pragma once
// Label texts of the scales.

#include <string>

// Decimals >= 0: fixed point. -1: exponent form " 2.5E+06" / "-1.0E-05", "********" when the
// exponent needs three digits.
std::string FormatTickNumber(long double Value, int Decimals);
// Decimals for a linear axis with range ends A and B (DecPlaces -2 and -3 are automatic).
int AutoDecPlaces(int DecPlaces, long double A, long double B);
// Decimals for a logarithmic axis (DecPlaces -2 is automatic; -3 passes through).
int AutoDecPlacesLog(int DecPlaces, long double Lo, long double Hi);
// Text combined with a unit: "&" in Inscript stands for the text, else Inscript is a prefix.
std::string ApplyInscript(const std::string& Text, const std::string& Inscript);
// The K-th (1-based) "|"-separated item; past the end the last item again.
std::string UserTickItem(const std::string& List, int K);
// " 01:02:05", "-00:00:00.250".
std::string FormatDuration(long double Seconds, bool WithMillis);
// Calendar value (days since 1899-12-30, time of day as fraction) through a pattern of the tokens
// yyyy yy mmm mm dd hh h nn ss zz am/pm and "quoted literal text".
std::string FormatCalendar(const std::string& Pattern, long double Value);
