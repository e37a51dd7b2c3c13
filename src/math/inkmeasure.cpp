#include "inkmeasure.h"

#include "imagemargins.h"
#include "mpaintcontext.h"
#include "mprintable.h"

#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace {

// Blank pixels kept around the measured box on every side.
constexpr int marginPixels = 50;

// Pixels along one side for length twips drawn at 1 / divisor of the size.
long long sidePixels(long long length, long long divisor)
{
    return (length + divisor - 1) / divisor + 2 * marginPixels;
}

// The smallest divisor whose image stays within maxInkImagePixels; 1 (one pixel per twip) for
// every ordinary printable.
int inkDivisor(int width, int height)
{
    const long long w = std::max(width, 0);
    const long long h = std::max(height, 0);
    if (sidePixels(w, 1) * sidePixels(h, 1) <= maxInkImagePixels)
        return 1;
    long long divisor = std::max(1LL, (long long)(std::sqrt(double(w) * double(h) / double(maxInkImagePixels))));
    while (sidePixels(w, divisor) * sidePixels(h, divisor) > maxInkImagePixels)
        ++divisor;
    return int(divisor);
}

// Ink extent around the origin in twips, as measureInkMargins reports it; false when nothing was
// painted.
bool findInk(MPrintable& printable, double scale, const MLayoutBox& box, MIntRect& ink)
{
    const int divisor = inkDivisor(box.width(), box.height());
    const int widthPixels = int(sidePixels(std::max(box.width(), 0), divisor));
    const int heightPixels = int(sidePixels(std::max(box.height(), 0), divisor));
    const int ascentPixels = int(std::ceil(double(box.ascent()) / divisor));

    MScratchRaster raster(widthPixels, heightPixels);
    QImage& image = raster.image();
    if (image.isNull())
        return false;
    image.fill(0xFFFFFFFFu);

    {
        MPaintContext ctx(&image);
        ctx.setupTwipMapping(0, scale);
        // One logical unit is one pixel (divisor units per pixel for a reduced image), y upward.
        const QRect viewport = ctx.viewport();
        ctx.setWindow(QRect(0, 0, viewport.width() * divisor, -viewport.height() * divisor));
        int origin[2] = {marginPixels * divisor, -(ascentPixels + marginPixels) * divisor};
        printable.paint(&ctx, origin, 0);
    }

    int topRow = 0, bottomMargin = 0, leftMargin = 0, rightMargin = 0;
    findImageContentMargins(image, topRow, bottomMargin, leftMargin, rightMargin, -1);
    if (topRow >= heightPixels)
        return false;

    const int baselineRow = ascentPixels + marginPixels;
    ink.left = (leftMargin - marginPixels) * divisor;
    ink.right = (widthPixels - rightMargin - marginPixels) * divisor;
    ink.top = (baselineRow - topRow) * divisor;
    ink.bottom = -(heightPixels - bottomMargin - baselineRow) * divisor;
    return true;
}

MLayoutBox measureOnScratch(MPrintable& printable)
{
    MScratchContext scratch;
    scratch->setupTwipMapping(0, 1.0);
    int origin[2] = {0, 0};
    return printable.paint(scratch.get(), origin, 1);
}

} // namespace

// Painting does not change what a printable shows; only layout caches may be filled.
MLayoutBox measureInk(const MPrintable& constPrintable)
{
    MPrintable& printable = const_cast<MPrintable&>(constPrintable);
    const MLayoutBox box = measureOnScratch(printable);
    MIntRect ink;
    if (!findInk(printable, 1.0, box, ink))
        return box;
    MLayoutBox result = box;
    result.grow(ink.right - box.width(), (ink.top - ink.bottom) - box.height(), -ink.bottom - box.descent());
    return result;
}

MIntRect measureInkMargins(const MPrintable& constPrintable, double scale)
{
    MPrintable& printable = const_cast<MPrintable&>(constPrintable);
    const MLayoutBox box = measureOnScratch(printable);
    MIntRect ink;
    if (!findInk(printable, scale, box, ink))
        return MIntRect(0, box.ascent(), box.width(), -box.descent());
    return ink;
}
