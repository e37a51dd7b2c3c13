/*
 * Helpers for checking figures in tests: a shape's direct children are read as names, and points
 * are compared with a tolerance, with both points printed on a mismatch.
 */
#pragma once

#include "mpoint.h"
#include "mshape.h"

#include <QByteArray>
#include <QStringList>

#include <cmath>

// The names of a shape's children in order.
inline QStringList childNames(const MShape& shape)
{
    QStringList names;
    for (MGeometryElement* child : shape.children())
        names << child->name().toQString();
    return names;
}

// Both coordinates are finite numbers.
inline bool finite(const MPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The tolerance holds for each axis apart, limit included; a NaN coordinate makes the result
// false.
inline bool near(const MPoint& a, const MPoint& b, double tolerance = 1e-6)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

inline QByteArray pointText(const MPoint& p)
{
    // Ten significant digits: near 12345 the last one is 0.00001, so points that differ by
    // 0.000002 fail yet can print alike.
    return QByteArray("(") + QByteArray::number(p.x, 'g', 10) + ", " + QByteArray::number(p.y, 'g', 10) + ")";
}

// A macro, so that QVERIFY2 reports the caller's line and returns from the calling test function.
#define COMPARE_POINT(actual, expected)                                                          \
    QVERIFY2(near((actual), (expected)), pointText(actual) + " != " + pointText(expected))
