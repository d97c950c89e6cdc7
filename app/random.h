#pragma once
// The program's random generator: one 32-bit linear congruential state word for the whole program.
// Its sequence is part of what the program computes, so it is reproduced exactly.

#include <cstdint>

extern uint32_t Seed;

// Seed := the milliseconds since midnight UTC (0..86,399,999).
void SeedRandom();

// One step of the generator (modulo 2^32) and the uniform value of a state in [0, 1).
inline uint32_t NextSeed(uint32_t State) { return State * 134775813u + 1u; }
inline double UniformOf(uint32_t State) { return State * 0x1p-32; }

// Advances Seed and returns it times 2^-32: a value in [0, 1) with 32 random bits.
inline double NextRandom() {
  Seed = NextSeed(Seed);
  return UniformOf(Seed);
}

// Draws the same sequence as NextRandom with the state in a local, written back to Seed at the end of
// the scope. A loop that calls out between draws would otherwise store and reload Seed at every
// draw, which puts a memory round trip into the generator's chain; nothing called inside such a
// scope may draw from Seed itself.
class TRandomDraws {
public:
  TRandomDraws() : fState(Seed) {}
  ~TRandomDraws() { Seed = fState; }
  TRandomDraws(const TRandomDraws&) = delete;
  TRandomDraws& operator=(const TRandomDraws&) = delete;

  double Next() {
    fState = NextSeed(fState);
    return UniformOf(fState);
  }

private:
  uint32_t fState;
};
