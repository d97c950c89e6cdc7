#pragma once
// The system clock as the components read it.

#include <cstdint>

// Milliseconds since midnight UTC, 0..86,399,999.
uint32_t UtcMillisecondsOfDay();
