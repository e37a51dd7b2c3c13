/*
 * Small integer value types for page geometry: a point, a size, a rectangle held by its edges, and
 * a placement that ties a point and a size to a page. A placement is built from page and position,
 * takes its size from a measured box, and can then report its rectangle or test a point. None of
 * them checks its values, so negative sizes and swapped edges pass through.
 */
#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

// Declared only, because mlayoutbox.h includes this header and needs the full MIntSize.
class MLayoutBox;

// Integer pair: a point.
class MIntPoint
{
public:
    MIntPoint() = default;
    MIntPoint(int x, int y) : x(x), y(y) {}

    void set(int first, int second) { x = first; y = second; }
    void copy(const MIntPoint& other) { *this = other; }
    MIntPoint& offset(const MIntPoint& other) { x += other.x; y += other.y; return *this; }
    QPointF toQPointF() const { return QPointF(x, y); }
    bool operator==(const MIntPoint& other) const = default;

    int x = 0;
    int y = 0;
};

// Integer pair: a size.
class MIntSize
{
public:
    MIntSize() = default;
    MIntSize(int width, int height) : width(width), height(height) {}

    void set(int first, int second) { width = first; height = second; }
    void copy(const MIntSize& other) { *this = other; }
    MIntSize& offset(const MIntSize& other) { width += other.width; height += other.height; return *this; }
    QPointF toQPointF() const { return QPointF(width, height); }
    QSize toQSize() const { return QSize(width, height); }
    bool operator==(const MIntSize& other) const = default;

    int width = 0;
    int height = 0;
};

// Integer rectangle. It is not normalised: with y upward, top is usually above bottom.
class MIntRect
{
public:
    MIntRect() = default;
    MIntRect(int left, int top, int right, int bottom) : left(left), top(top), right(right), bottom(bottom) {}

    void set(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void clear() { set(0, 0, 0, 0); }
    bool operator==(const MIntRect& other) const = default;

    // The height is bottom minus top, so a rectangle with y upward hands Qt a negative one: top
    // 500 and bottom 480 give -20.
    QRect toQRect() const { return QRect(left, top, right - left, bottom - top); }
    QRectF toQRectF() const { return QRectF(left, top, right - left, bottom - top); }
    bool contains(const MIntPoint& point) const;
    int centerX() const;
    int centerY() const;

    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Where a question sits on a printed page: top-left corner, size and page, y upward.
class MPlacement
{
public:
    MPlacement() = default;
    // The size stays 0 by 0 until setSize runs; until then contains matches the corner point
    // alone.
    MPlacement(int page, const MIntPoint& position) : position(position), page(page) {}

    void clear() { *this = MPlacement(); }
    int setSize(const MLayoutBox& box);
    MIntPoint bottomRight() const { return MIntPoint(position.x + size.width, position.y - size.height); }
    MIntRect rect() const
    {
        // The height is subtracted because y grows upward: position (100, 500) with size 40 by 20
        // gives the edges 100, 500, 140, 480.
        return MIntRect(position.x, position.y, position.x + size.width, position.y - size.height);
    }
    // Counts all four edges as inside, whereas MIntRect::contains leaves out the larger ones.
    bool contains(int page, const MIntPoint& point) const;

    MIntPoint position;
    MIntSize size;
    int page = 0;
};

// The options dialogs' data exchange passes the direction flag in this record.
struct MDataExchangeDirection
{
    explicit MDataExchangeDirection(int direction) : direction(direction) {}
    int direction;
};
