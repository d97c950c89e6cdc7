#include "numlib/calcticks.h"
