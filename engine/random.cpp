#include "engine/random.h"

#include "platform/clock.h"

uint32_t Seed = 0;

void SeedRandom() { Seed = UtcMillisecondsOfDay(); }
