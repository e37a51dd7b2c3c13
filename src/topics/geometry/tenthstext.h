#pragma once

#include "cstring.h"

// x to the nearest tenth with its one decimal place written even when it is 0 ("576.0", "529.9"),
// so that answers asked to the nearest tenth all print alike; "." whatever the locale.
CString tenthsText(double x);
