/*
 * Defines constant data shared by the program: a table pairing SVG attribute names with default
 * values and a flag, and a notification key string.
 */
#include "sharedconstants.h"

// Rows are in alphabetical order. The size comes from svgAttributeDefaultCount, so adding a row
// means raising that constant; too low a count fails to compile.
const MSvgAttributeDefault svgAttributeDefaults[svgAttributeDefaultCount] = {
    {"fill", "#000", true},
    {"fill-opacity", "1", true},
    {"fill-rule", "nonzero", true},
    {"font-family", "<Depends>", true},
    {"font-size", "medium", true},
    {"font-style", "normal", true},
    {"font-variant", "normal", true},
    {"font-weight", "400", true},
    {"stroke", "none", true},
    {"stroke-dasharray", "none", true},
    {"stroke-dashoffset", "0", true},
    {"stroke-linecap", "butt", true},
    {"stroke-linejoin", "miter", true},
    {"stroke-miterlimit", "4", true},
    {"stroke-opacity", "1", true},
    {"stroke-width", "1", true},
    {"transform", "none", false},
    {"vector-effect", "none", false},
    {"xml:space", "default", false},
};

const char* const lastNotificationReceivedKey = "Notifications/LastNotificationReceived";
