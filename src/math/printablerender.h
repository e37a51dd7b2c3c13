#pragma once

#include "mintgeometry.h"

#include <QByteArray>
#include <QImage>

class MPrintable;

// How often renderPrintableToImage renders a printable whose ink spills over its margins before
// it crops what it has.
inline constexpr int maxPrintableRenderPasses = 6;

// The printable drawn at scalePercent (100 = actual size at 96 dpi) on a transparent 96-dpi
// image, cropped to its ink and framed by a transparent border of border pixels. marginsPx (left,
// top, right, bottom, in pixels) is the room left around the measured box while drawing; a side
// whose ink comes closer than minInkMargin to the image's edge grows by max(margin, minInkMargin)
// and the printable is drawn again, at most maxPrintableRenderPasses times in all. marginsPx keeps
// the grown margins, so callers set it afresh before each call. Usual arguments: 100, margins 20
// on every side, 18, 10. Safe on any thread.
void renderPrintableToImage(MPrintable* printable, QImage* out, double scalePercent, MIntRect* marginsPx,
                            int minInkMargin, int border);

// The printable drawn at zoomPercent with a transparent margin of marginInches on every side, put
// on the clipboard declaring zoomPercent / 100 x 96 dots per inch. GUI thread only; false when
// nothing could be put on the clipboard.
bool copyPrintableToClipboard(MPrintable* printable, int zoomPercent, double marginInches);

// An image already rendered at scale put on the clipboard declaring scale x 96 dots per inch.
// GUI thread only.
bool copyImageToClipboardAtScale(const QImage& image, double scale);

// The optimised SVG document of a printable, on one line: drawn at 96 dpi with the standard twip
// mapping at scale 1, its view box the ink (found as renderPrintableToImage finds it, with 20-pixel
// margins) widened by 2, 2, 4 and 2 pixels on the left, top, right and bottom. Safe on any thread.
QByteArray printableToSvg(MPrintable* printable);
