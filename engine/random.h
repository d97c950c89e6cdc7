#pragma once
// The program's random generator: one 32-bit linear congruential state word for the whole program.
// Its sequence is part of what the program computes, so it is reproduced exactly.

#include <cstdint>

extern uint32_t Seed;

// Seed := the milliseconds since midnight UTC (0..86,399,999).
void SeedRandom();

// Advances Seed and returns it times 2^-32: a value in [0, 1) with 32 random bits.
inline double NextRandom() {
  Seed = Seed * 134775813u + 1u;  // wraps modulo 2^32
  return Seed * 0x1p-32;
}
