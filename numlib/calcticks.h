#pragma once
// Spacing of the ticks of a numeric axis: the 1-2-5 rule.

#include <cstdint>

// Step is the largest 1, 2 or 5 times a power of ten that the range holds at least MinTicks times,
// signed in the direction from RangeLow to RangeHigh; NumSub is the number of subdivisions of a
// step (4 for a mantissa of 2, else 5); First is the first multiple of Step that is not more than a
// thousandth of a step short of RangeLow. MinTicks 0 asks for the fixed step +1 (also on a reversed
// range: the walks mirror that case themselves), with 5 subdivisions on ranges up to 10. Equal ends
// give Step 0. A NaN end, an infinite end with MinTicks above 0, or a negative MinTicks gives a
// non-finite First or Step; callers that walk the ticks check the range ends themselves.
void CalcTicks(int MinTicks, long double& First, long double& Step, uint16_t& NumSub, long double RangeHigh,
               long double RangeLow);
