#include "hostlink/transport.h"
