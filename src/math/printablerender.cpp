/*
 * Turns a printable into a cropped image, a clipboard picture or an SVG document. Printables paint
 * in twips with y upward, mapped to pixels at 96 dpi times a scale. Ink may reach outside the
 * measured box, so the image and SVG routes draw with margins, scan for blank edges and draw again
 * with wider margins when needed. The first then crops to the ink and the second places its view
 * box by it, while the clipboard route takes the measured box plus a fixed margin. Paint contexts
 * sit in inner blocks so that they end before their image or buffer is read.
 */
#include "printablerender.h"

#include "compression.h"
#include "mlayoutbox.h"
#include "mpaintcontext.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mprintable.h"
#include "msvgoptimizer.h"
#include "imagemargins.h"
#include "roundingfunctions.h"

#include <QBuffer>
#include <QSvgGenerator>

#include <algorithm>
#include <cstdlib>

namespace {

// Every picture here is drawn at 96 dpi, as the measuring context measures.
constexpr int renderDotsPerInch = 96;
// Twips in one pixel at 96 dpi.
constexpr int twipsPerPixel = 15;

QImage transparentImage(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QImage();
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    const int pixelsPerMetre = dotsPerInchToPixelsPerMetre(renderDotsPerInch);
    image.setDotsPerMeterX(pixelsPerMetre);
    image.setDotsPerMeterY(pixelsPerMetre);
    // A new QImage holds uninitialised pixels; without the fill the ink scan would take leftover
    // memory for ink.
    image.fill(0);
    return image;
}

// A printable drawn with room around its measured box, and the blank rows and columns around its ink.
struct InkRender
{
    QImage image;
    MLayoutBox box;   // logical units
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    // A blank image has its whole height reported as the top margin, so a smaller top means
    // something was drawn.
    bool hasInk() const { return top < image.height(); }
};

// Draws the printable with margins (pixels) around its measured box; a side whose ink comes closer
// than minInkMargin to the edge grows by max(margin, minInkMargin) and it is drawn again, at most
// maxPrintableRenderPasses times. margins keeps the grown values. False when no image could be made.
bool renderWithInkMargins(MPrintable* printable, double scale, MIntRect& margins, int minInkMargin, InkRender& result)
{
    // The loop ends by returning. When the pass limit is reached, the last drawing is kept even if
    // ink is still close to an edge.
    for (int pass = 1;; ++pass) {
        MLayoutBox box;
        MIntSize size;
        // Margins are in pixels but paint needs twips, so a copy is converted while the original
        // goes on to size the image.
        MIntRect logicalMargins = margins;
        {
            MPaintContext scratch;
            scratch.setupTwipMapping(0, scale);
            int origin[2] = {0, 0};
            box = printable->paint(&scratch, origin, 1);
            size = MIntSize(box.width(), box.height());
            scratch.logicalToDeviceSize(size);
            scratch.deviceToLogicalRect(logicalMargins);
        }

        QImage image = transparentImage(margins.left + margins.right + size.width,
                                        margins.top + margins.bottom + size.height);
        if (image.isNull())
            return false;
        {
            MPaintContext context(&image);
            context.setupTwipMapping(0, scale);
            // The baseline lies below the upper edge by top margin plus ascent, negative because y
            // runs upward. At scale 1 a margin of 20 pixels is 300 twips; with an ascent of 240
            // this gives -540, or 36 pixels down.
            int origin[2] = {logicalMargins.left, -(std::abs(logicalMargins.top) + box.ascent())};
            printable->paint(&context, origin, 0);
        }

        int top = 0, bottom = 0, left = 0, right = 0;
        findImageContentMargins(image, top, bottom, left, right, 0);
        const bool spills = top < minInkMargin || bottom < minInkMargin || left < minInkMargin
            || right < minInkMargin;
        if (spills && pass < maxPrintableRenderPasses) {
            // With margin 20 and minInkMargin 18 a side goes to 40, then 80. From margin 0 it goes
            // to 18 first, since doubling alone would never move it.
            const int step = std::max(0, minInkMargin);
            if (left < minInkMargin)
                margins.left += std::max(margins.left, step);
            if (top < minInkMargin)
                margins.top += std::max(margins.top, step);
            if (right < minInkMargin)
                margins.right += std::max(margins.right, step);
            if (bottom < minInkMargin)
                margins.bottom += std::max(margins.bottom, step);
            continue;
        }
        // On this way out margins still match the image just drawn, which printableToSvg needs to
        // turn blank widths into overhang.
        result.image = image;
        result.box = box;
        result.top = top;
        result.bottom = bottom;
        result.left = left;
        result.right = right;
        return true;
    }
}

} // namespace

void renderPrintableToImage(MPrintable* printable, QImage* out, double scalePercent, MIntRect* marginsPx,
                            int minInkMargin, int border)
{
    if (!out)
        return;
    *out = QImage();
    // The output is already a null image here, so a failure from now on leaves the caller with
    // that and not with an old picture.
    if (!printable || !marginsPx)
        return;

    InkRender render;
    if (!renderWithInkMargins(printable, scalePercent / 100.0, *marginsPx, minInkMargin, render))
        return;

    const int width = std::max(1, render.image.width() - render.left - render.right);
    const int height = std::max(1, render.image.height() - render.top - render.bottom);
    // A blank image crops to one transparent pixel (outside the image, so filled with zero).
    const QImage cropped = render.image.copy(render.left, render.top, width, height);
    if (border <= 0) {
        *out = cropped;
        return;
    }

    QImage framed = transparentImage(width + 2 * border, height + 2 * border);
    if (framed.isNull())
        return;
    {
        // No twip mapping is set up, so border counts pixels, as in the size of the framed image.
        MPaintContext context(&framed);
        context.drawImage(border, border, cropped);
    }
    *out = framed;
}

bool copyPrintableToClipboard(MPrintable* printable, int zoomPercent, double marginInches)
{
    if (!printable)
        return false;
    const double scale = zoomPercent / 100.0;
    // An inch has 1440 twips, so 0.1 gives 144. The margin is in logical units and grows with the
    // zoom; ink reaching beyond it is cut off, as this route does not scan for it.
    const int margin = roundToInt(marginInches * 1440);

    MLayoutBox box;
    MIntSize size;
    {
        MPaintContext scratch;
        scratch.setupTwipMapping(0, scale);
        int origin[2] = {0, 0};
        box = printable->paint(&scratch, origin, 1);
        size = MIntSize(box.width() + 2 * margin, box.height() + 2 * margin);
        scratch.logicalToDeviceSize(size);
    }

    QImage image = transparentImage(size.width, size.height);
    if (image.isNull())
        return false;
    {
        MPaintContext context(&image);
        context.setupTwipMapping(0, scale);
        int origin[2] = {margin, -(margin + box.ascent())};
        printable->paint(&context, origin, 0);
    }
    return copyImageToClipboard(image, roundToInt(scale * renderDotsPerInch));
}

// The scale is a factor, not a percentage: 1.5 gives 144 dpi.
bool copyImageToClipboardAtScale(const QImage& image, double scale)
{
    return copyImageToClipboard(image, roundToInt(scale * renderDotsPerInch));
}

QByteArray printableToSvg(MPrintable* printable)
{
    if (!printable)
        return QByteArray();

    // Sizes cached by an earlier drawing at another scale would misplace the items.
    if (auto* list = dynamic_cast<MMathList*>(printable))
        list->clearCachedSizes(1);
    else if (auto* object = dynamic_cast<MMathObject*>(printable))
        object->clearCachedSizes();

    QByteArray generated;
    {
        QBuffer buffer(&generated);
        buffer.open(QIODevice::WriteOnly);
        // QSvgGenerator needs its settings before painting starts and finishes the document when
        // painting ends. Leaving the block destroys the context first, then generator and buffer,
        // so the bytes are complete before the optimizer takes them.
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setResolution(renderDotsPerInch);
        MPaintContext context(&generator);
        context.setupTwipMapping(0, 1.0);
        int origin[2] = {0, 0};
        printable->paint(&context, origin, 0);
    }

    // The ink relative to the printable's origin, in 96-dpi pixels with y downward.
    MIntRect margins(20, 20, 20, 20);
    InkRender render;
    if (!renderWithInkMargins(printable, 1.0, margins, 18, render))
        return QByteArray();
    const MLayoutBox& box = render.box;
    // Without ink the view is the measured box.
    MIntRect crop(0, -(box.ascent() / twipsPerPixel), box.width() / twipsPerPixel, box.descent() / twipsPerPixel);
    if (render.hasInk()) {
        const int dpi = render.image.logicalDpiX();
        // How far ink reaches past the measured box: margin 20 with 18 blank is 2 beyond it, while
        // 25 blank gives -5 and pulls the edge inward.
        const auto overhang = [dpi](int margin, int blank) {
            return roundToInt(double(margin - blank) * renderDotsPerInch / dpi);
        };
        crop.left -= overhang(margins.left, render.left);
        crop.top -= overhang(margins.top, render.top);
        crop.right += overhang(margins.right, render.right);
        crop.bottom += overhang(margins.bottom, render.bottom);
    }
    // Leaves 2 pixels more on the left, top and bottom and 4 on the right: a crop from (0, -16) to
    // (30, 4) gives x -2, y -18, width 36 and height 24.
    const QRect view(crop.left - 2, crop.top - 2, crop.right - crop.left + 6, crop.bottom - crop.top + 4);

    MSvgOptimizer optimizer(generated);
    optimizer.prepare();
    optimizer.optimize();
    // Size and view box share the same width and height, so one SVG unit shows as one pixel.
    optimizer.setSize(view.size());
    optimizer.setViewBox(view);
    return optimizer.toBytes(-1);
}
