#include "scale/ticks.h"

void LinearTickWalk(const TTickSettings&, TScaleTicks&) {}
void LogTickWalk(const TTickSettings&, TScaleTicks&) {}
