#include "scale/ticks.h"

bool TimeTickWalk(const TTickSettings&, TScaleTicks&) { return false; }
