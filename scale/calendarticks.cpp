#include "scale/ticks.h"

void CalendarTickWalk(const TTickSettings&, TScaleTicks&) {}
