#include "platform/canvas.h"

void RegisterFontSubstitutions() {}
