#include "platform/datetime.h"
