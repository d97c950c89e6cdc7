#include "widgets/numlab.h"
