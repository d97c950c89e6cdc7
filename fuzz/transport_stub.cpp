// The entity record can ask whether a window is alive; the message fuzzer never does, and has no
// sockets to ask.
#include "hostlink/transport.h"

bool IsAlive(uint32_t) { return false; }
