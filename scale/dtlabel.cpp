#include "scale/dtlabel.h"
