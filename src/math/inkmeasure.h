#pragma once

#include "mintgeometry.h"
#include "mlayoutbox.h"

class MPrintable;

// The largest scratch image (in pixels) that ink measurement draws on. Ink is found at one pixel
// per twip; a printable too large for that is drawn at a whole-number fraction of the size and the
// result scaled back, so it is then exact only to that many twips.
inline constexpr long long maxInkImagePixels = 4LL * 1024 * 1024;

// The box of the pixels the printable actually paints {width, height, descent}, its left edge
// kept at the origin. A printable that paints nothing gives its measured box.
MLayoutBox measureInk(const MPrintable& printable);

// Where the painted pixels lie around the printable's origin, x to the right and y upward from the
// baseline: left and right are the x of the first and last inked column (right exclusive), top the
// height of the highest inked row above the baseline, bottom the (negative) y of the lowest one.
// A printable that paints nothing gives its measured box {0, ascent, width, -descent}.
MIntRect measureInkMargins(const MPrintable& printable, double scale);
