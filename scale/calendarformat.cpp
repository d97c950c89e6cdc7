#include "scale/labels.h"
