#pragma once
// The program's random generator: a 32-bit linear congruential state word. Its sequence is part of
// what the program computes, so it is reproduced exactly. Each run keeps its own state word; the
// step and the jump over many steps are plain functions of it.

#include <cstdint>

inline constexpr uint32_t RandomMultiplier = 134775813u;
inline constexpr uint32_t RandomIncrement = 1u;

// The state after one step (modulo 2^32).
constexpr uint32_t NextState(uint32_t State) { return State * RandomMultiplier + RandomIncrement; }

// A state read as a value in [0, 1) with 32 random bits.
constexpr double StateValue(uint32_t State) { return State * 0x1p-32; }

// The milliseconds since midnight UTC (0..86,399,999): the seed of a run started without one.
uint32_t ClockSeed();

// k steps of the generator are one affine map of the state, State * Mul + Add (modulo 2^32).
struct TGeneratorJump {
  uint32_t Mul = 1, Add = 0;

  constexpr uint32_t operator()(uint32_t State) const { return State * Mul + Add; }
  // This jump, then Next.
  constexpr TGeneratorJump Then(TGeneratorJump Next) const { return {Mul * Next.Mul, Add * Next.Mul + Next.Add}; }
};

// The map of Steps steps, built by squaring in O(log Steps). The period is 2^32 (the multiplier is
// 1 modulo 4 and the increment odd), so Steps = 2^32 is the identity.
constexpr TGeneratorJump JumpOf(uint64_t Steps) {
  TGeneratorJump Result, Power{RandomMultiplier, RandomIncrement};
  for (; Steps != 0; Steps >>= 1) {
    if (Steps & 1) Result = Result.Then(Power);
    Power = Power.Then(Power);
  }
  return Result;
}

// The state Steps steps after State.
constexpr uint32_t AdvanceState(uint32_t State, uint64_t Steps) { return JumpOf(Steps)(State); }
