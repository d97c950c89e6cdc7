/*
 * Seeds the generator from the clock's milliseconds of the UTC day.
 */
#include "engine/random.h"

#include "platform/clock.h"

uint32_t ClockSeed() { return UtcMillisecondsOfDay(); }
