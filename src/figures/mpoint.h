#pragma once

#include "cobject.h"

#include <QPointF>

class CArchive;
class MIntPoint;
class MVector;

// A position in a figure: twips, y upward. Equality allows the usual rounding (nearlyEqual, factor 4).
class MPoint : public CObject
{
    VELTO_DECLARE_SERIAL(MPoint)

public:
    MPoint() = default;
    MPoint(double x, double y) : x(x), y(y) {}
    MPoint(const MPoint& other) : CObject(), x(other.x), y(other.y) {}
    MPoint(const MPoint& p, const MVector& v);
    explicit MPoint(const QPointF& p) : x(p.x()), y(p.y()) {}
    MPoint& operator=(const MPoint& other)
    {
        x = other.x;
        y = other.y;
        return *this;
    }

    void set(double newX, double newY)
    {
        x = newX;
        y = newY;
    }

    // Both coordinates nearly equal.
    int operator==(const MPoint& other) const;
    MPoint operator+(const MPoint& other) const { return MPoint(x + other.x, y + other.y); }
    MPoint operator+(const MVector& v) const;
    MPoint operator-(const MPoint& other) const { return MPoint(x - other.x, y - other.y); }
    MPoint& operator+=(const MVector& v);
    MPoint& operator-=(const MVector& v);

    double distanceTo(const MPoint& other) const;
    // Both coordinates truncated toward zero.
    MIntPoint toIntPoint() const;
    QPointF toQPointF() const { return QPointF(x, y); }
    void scaleBy(double f)
    {
        x *= f;
        y *= f;
    }
    // Exchanges the coordinates of two points.
    void swap(MPoint& other);
    // Exchanges x and y of this point.
    void swapCoordinates();

    void serialize(CArchive& ar) override;
    void selfTest() override {}

    double x = 0;
    double y = 0;
};

int operator!=(const MPoint& a, const MPoint& b);

// A displacement or a direction, in the same units as MPoint.
class MVector : public CObject
{
    VELTO_DECLARE_SERIAL(MVector)

public:
    MVector() = default;
    MVector(double x, double y) : x(x), y(y) {}
    MVector(const MVector& other) : CObject(), x(other.x), y(other.y) {}
    // to − from.
    MVector(const MPoint& from, const MPoint& to) : x(to.x - from.x), y(to.y - from.y) {}
    // The unit vector in a direction (degrees, counter-clockwise); 90 and −90 are exact.
    explicit MVector(double degrees);
    MVector& operator=(const MVector& other)
    {
        x = other.x;
        y = other.y;
        return *this;
    }

    MVector operator*(double f) const { return MVector(x * f, y * f); }
    void scaleBy(double f)
    {
        x *= f;
        y *= f;
    }
    // An unchanged copy when d is nearly 0.
    MVector operator/(double d) const;
    MVector operator-() const { return MVector(-x, -y); }
    MVector operator+(const MVector& other) const { return MVector(x + other.x, y + other.y); }

    double length() const;
    // Length 1 in the same direction; (0, 0) for a nearly zero vector.
    MVector unit() const;
    // Direction in degrees, −180 … 180.
    double angle() const;
    // The unsigned angle between two directions, 0 … 180.
    double angleTo(const MVector& other) const;
    // Turned counter-clockwise about (0, 0).
    MVector rotated(double degrees) const;

    void serialize(CArchive& ar) override;
    void selfTest() override {}

    double x = 0;
    double y = 0;
};

// A coordinate or length of a figure read from a file. Beyond ±1,000,000 twips (near 700 inches,
// far past any page) or not a number, it can only come from a damaged file, and laying it out would
// overflow the figure's extents: the read is refused (MArchiveInvalidSchema).
double readFigureCoordinate(CArchive& ar);
// The same check on a value read or worked out from what was read: the value, or the refusal.
double checkedFigureCoordinate(double value);
