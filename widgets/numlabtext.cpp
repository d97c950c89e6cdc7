#include "widgets/numlabtext.h"
