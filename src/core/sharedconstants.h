#pragma once

// One SVG presentation attribute with its initial value and whether it is inherited;
// the SVG optimiser drops attributes that repeat these.
struct MSvgAttributeDefault
{
    const char* name;
    const char* initialValue;
    bool inherited;
};

constexpr int svgAttributeDefaultCount = 19;
extern const MSvgAttributeDefault svgAttributeDefaults[svgAttributeDefaultCount];

// Settings key under which the notifications check keeps the last notification it received.
extern const char* const lastNotificationReceivedKey;
