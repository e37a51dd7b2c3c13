#pragma once

// Painted extent against measured box: a printable is painted onto a 96 dpi image around the box
// it measures, and the ink that reaches out of the box is found.

#include "mpaintcontext.h"
#include "mprintable.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace paintcheck {

// Twips per pixel at 96 dpi.
constexpr int pixel = 15;
// Pixels covered less than this (of 255) are antialiasing fringe, not ink.
constexpr int inkAlpha = 64;
// Blank pixels kept around the box on every side: a quarter of its larger side, at least this.
constexpr int minimumMargin = 24;

// A box in twips, y upward.
struct Box
{
    int left = 0;
    int right = 0;
    int bottom = 0;
    int top = 0;
};

// How far the ink reaches out of a box, in pixels, on each side (0 when inside); toEdge marks ink
// that runs to the image's edge, so that it reaches out at least that far.
struct Overflow
{
    double left = 0, right = 0, top = 0, bottom = 0;
    bool toEdge = false;

    bool exceeds() const { return std::max({left, right, top, bottom}) > 1.0; }
    QString text() const
    {
        QStringList sides;
        const auto add = [&sides](const char* side, double px) {
            if (px > 1.0)
                sides << QStringLiteral("%1 %2 px").arg(QLatin1String(side)).arg(px, 0, 'f', 1);
        };
        add("left", left);
        add("right", right);
        add("top", top);
        add("bottom", bottom);
        return sides.join(QStringLiteral(", ")) + (toEdge ? QStringLiteral(" or more") : QString());
    }
};

// A transparent 96 dpi image of the size holding only coverage (the ink's alpha), kept from call
// to call on the thread: the checks draw thousands of page-sized images, and a fresh one costs more
// than the drawing on it.
inline QImage& blankImage(int width, int height)
{
    thread_local QImage image;
    if (image.width() != width || image.height() != height) {
        image = QImage(width, height, QImage::Format_Alpha8);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
    }
    std::memset(image.bits(), 0, size_t(image.sizeInBytes()));
    return image;
}

// The first and last pixel in [from, to) of the row whose alpha is inkAlpha or more, as
// first > last when there is none. An alpha of 64 or more is one with either of its top two bits
// set, so eight pixels are tested at once.
inline void inkInRow(const uchar* row, int from, int to, int* first, int* last)
{
    static_assert(inkAlpha == 64, "the test of the alpha's top bits");
    constexpr uchar inkBits = 0xC0;
    constexpr quint64 inkBytes = 0xC0C0C0C0C0C0C0C0ull;
    *first = to;
    *last = from - 1;
    quint64 any = 0;
    int x = from;
    for (; x + 8 <= to; x += 8) {
        quint64 word;
        std::memcpy(&word, row + x, sizeof word);
        any |= word;
    }
    for (; x < to; ++x)
        any |= row[x];
    if (!(any & inkBytes))
        return;
    for (x = from; x < to; ++x) {
        if (row[x] & inkBits) {
            *first = x;
            break;
        }
    }
    for (x = to - 1; x >= from; --x) {
        if (row[x] & inkBits) {
            *last = x;
            break;
        }
    }
}

// Where a drawing's ink lies on the image paintedOverflow draws on: the pixels covered (alpha of
// inkAlpha or more), their bounding box and, cropped to it, the coverage. Drawings around one box
// share the image's geometry, so that their inks can be laid over each other.
struct Ink
{
    // In the image's pixels; empty when nothing was drawn.
    QRect box;
    QImage coverage;
    // The twips of the image's pixel (0, 0), and the box's frame: x rightward, y upward.
    int leftTwips = 0;
    int topTwips = 0;

    bool covers(int x, int y) const
    {
        return box.contains(x, y) && (coverage.constScanLine(y - box.top())[x - box.left()] & 0xC0);
    }
    // The number of pixels covered by both.
    int sharedWith(const Ink& other) const
    {
        const QRect both = box & other.box;
        int shared = 0;
        for (int y = both.top(); y <= both.bottom(); ++y)
            for (int x = both.left(); x <= both.right(); ++x)
                shared += covers(x, y) && other.covers(x, y) ? 1 : 0;
        return shared;
    }
    // The pixel row whose top edge is the highest at or below the height y in twips, and the
    // column whose left edge is the first at or right of x.
    int rowBelow(int y) const { return int(std::ceil(double(topTwips - y) / pixel)); }
    int columnRightOf(int x) const { return int(std::ceil(double(x - leftTwips) / pixel)); }
    // Pixels covered in rows from first down and columns from left to right (inclusive).
    int coveredIn(int firstRow, int left = 0, int right = std::numeric_limits<int>::max() / 2) const
    {
        const QRect part = box & QRect(QPoint(left, firstRow), QPoint(right, std::numeric_limits<int>::max() / 2));
        int covered = 0;
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x)
                covered += covers(x, y) ? 1 : 0;
        return covered;
    }
};

// The ink on the image as above, its top-left pixel at the twips given.
inline Ink inkOf(const QImage& image, int leftTwips, int topTwips)
{
    Ink ink;
    ink.leftTwips = leftTwips;
    ink.topTwips = topTwips;
    int x0 = image.width(), x1 = -1, y0 = -1, y1 = -1;
    for (int y = 0; y < image.height(); ++y) {
        int first = 0, last = 0;
        inkInRow(image.constScanLine(y), 0, image.width(), &first, &last);
        if (first > last)
            continue;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        if (y0 < 0)
            y0 = y;
        y1 = y;
    }
    if (x1 < 0)
        return ink;
    ink.box = QRect(QPoint(x0, y0), QPoint(x1, y1));
    ink.coverage = image.copy(ink.box);
    return ink;
}

// Paints with draw(ctx, dx, dy) — dx, dy being the twips to add to every coordinate given in the
// box's frame — onto a transparent 96 dpi image around box, and finds how far the ink reaches out;
// where ink is given, it receives where the ink lies.
inline Overflow paintedOverflow(const Box& box, const std::function<void(MPaintContext*, int, int)>& draw,
                                Ink* ink = nullptr)
{
    const double w = double(box.right - box.left) / pixel;
    const double h = double(box.top - box.bottom) / pixel;
    const int margin = std::max(minimumMargin, int(std::max(w, h) / 4));
    QImage& image = blankImage(int(std::ceil(w)) + 2 * margin, int(std::ceil(h)) + 2 * margin);
    {
        MPaintContext ctx(&image);
        ctx.setupTwipMapping(0, 1.0);
        // The box's top-left corner at pixel (margin, margin).
        draw(&ctx, margin * pixel - box.left, -margin * pixel - box.top);
    }
    // Only the pixels more than one pixel out of the box are looked at.
    const int width = image.width(), height = image.height();
    const int innerLeft = margin - 1, innerTop = margin - 1;
    const int innerRight = margin + int(std::ceil(w)) + 1, innerBottom = margin + int(std::ceil(h)) + 1;
    int x0 = width, x1 = -1, y0 = height, y1 = -1;
    const auto scan = [&](const uchar* row, int y, int from, int to) {
        int first = 0, last = 0;
        inkInRow(row, from, to, &first, &last);
        if (first > last)
            return;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    };
    for (int y = 0; y < height; ++y) {
        const uchar* row = image.constScanLine(y);
        if (y < innerTop || y >= innerBottom) {
            scan(row, y, 0, width);
        } else {
            scan(row, y, 0, innerLeft);
            scan(row, y, innerRight, width);
        }
    }
    if (ink)
        *ink = inkOf(image, box.left - margin * pixel, box.top + margin * pixel);
    Overflow out;
    if (x1 < 0)
        return out;
    out.left = std::max(0.0, double(margin - x0));
    out.right = std::max(0.0, x1 + 1 - (margin + w));
    out.top = std::max(0.0, double(margin - y0));
    out.bottom = std::max(0.0, y1 + 1 - (margin + h));
    out.toEdge = x0 == 0 || y0 == 0 || x1 == width - 1 || y1 == height - 1;
    return out;
}

// A printable measured and painted at a baseline origin, as the page's math lists place items.
inline Overflow printableOverflow(MPrintable& printable)
{
    MScratchContext scratch;
    scratch->setupTwipMapping(0, 1.0);
    int origin[2] = {0, 0};
    const MLayoutBox measured = printable.paint(scratch.get(), origin, 1);
    const Box box{0, measured.width(), -measured.descent(), measured.ascent()};
    return paintedOverflow(box, [&printable](MPaintContext* ctx, int dx, int dy) {
        int at[2] = {dx, dy};
        printable.paint(ctx, at, 0);
    });
}

} // namespace paintcheck
