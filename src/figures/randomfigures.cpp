/*
 * Builds random rectangles, triangles and polygons by drawing side lengths on a step grid, and an
 * angle figure from two rays. Triangles and polygons work by rejection: a candidate is drawn,
 * tested for shape and extreme angles, and thrown away when it fails. After maxPolygonAttempts
 * failures a message is logged and null is returned, so callers must handle null. A successful
 * result is a new object released to the caller.
 */
#include "randomfigures.h"

#include "geometryhelpers.h"
#include "mlogfile.h"
#include "mpolygon.h"
#include "mquadrilaterals.h"
#include "mshape.h"
#include "msimplelinesegment.h"
#include "mtriangle.h"
#include "randomfunctions.h"

#include <memory>

namespace {

// Whole attempts before a polygon request is given up.
constexpr int maxPolygonAttempts = 10000;
// Tries for each vertex before the attempt goes on to close the polygon.
constexpr int vertexTries = 11;

// A multiple of the step f between lo and hi, never 0 (lo / f when the range is empty).
double randomSideLength(int lo, int hi, int f)
{
    // The draw is made in units of f and then scaled back: lo 10, hi 30 and f 5 draw from 2 to 6,
    // giving 10 to 30.
    return double(f) * randomInt(lo / f, hi / f, true);
}

} // namespace

MRectangle* randomRectangle(int minSide, int maxSide, int step, const CString& name)
{
    // A step of zero or less becomes 1, since the side length helper divides by it.
    const int f = step <= 0 ? 1 : step;
    const double height = randomSideLength(minSide, maxSide, f);
    const double width = randomSideLength(minSide, maxSide, f);
    return new MRectangle(height, width, name);
}

MPolygon* randomTriangle(int minSide, int maxSide, int step, const CString& name, double minAngle)
{
    const int f = step <= 0 ? 1 : step;
    for (int attempt = 0; attempt < maxPolygonAttempts; ++attempt) {
        const double e = randomSideLength(minSide, maxSide, f);
        const double g = randomSideLength(minSide, maxSide, f);
        double third = 0;
        bool found = false;
        // Keeps e and g and redraws only the third side until the strict triangle inequality holds
        // in all three directions. With e = 3 and g = 4 the third side must lie above 1 and below
        // 7; equality would give a flat triangle.
        for (int tries = 0; tries < 100 && !found; ++tries) {
            third = randomSideLength(minSide, maxSide, f);
            found = third < e + g && e < third + g && g < third + e;
        }
        if (!found)
            continue;
        auto triangle = std::make_unique<MTriangle>(third, e, g, 1, name);
        // A rejected triangle is freed by the unique_ptr at the end of this pass; release hands an
        // accepted one to the caller.
        if (!triangle->hasExtremeAngle(minAngle, minAngle))
            return triangle.release();
    }
    MLogFile::application()->addFormatted(1, "No random triangle with sides between %d and %d found", minSide,
                                          maxSide);
    return nullptr;
}

MPolygon* randomPolygon(int n, int minSide, int maxSide, int step, const CString& name)
{
    if (n < 3)
        return nullptr;
    const int f = step <= 0 ? 1 : step;
    const auto drawSide = [&]() { return randomSideLength(minSide, maxSide, f); };
    // The turn at a vertex varies between 60% and 140% of a regular polygon's turn of 360 / n. For
    // n = 5 that is 72 degrees, so whole degrees from 43 to 100 are drawn.
    const int turnLow = int(0.6 * 360 / n);
    const int turnHigh = int(1.4 * 360 / n);

    auto polygon = std::make_unique<MPolygon>(name);
    for (int attempt = 0; attempt < maxPolygonAttempts; ++attempt) {
        // One polygon object serves all attempts, so the sides of the failed attempt must go
        // first.
        polygon->removeAllSides();
        MPoint current(0, 0);
        polygon->addVertex(current);
        MVector direction(-1, 0);
        // Places vertices 2 to n - 1 as a walk from the origin; the closing step adds the last
        // one. For n = 5 the walk places 2, 3 and 4.
        for (int v = 2; v <= n - 1; ++v) {
            bool placed = false;
            MVector offset;
            for (int attemptedTry = 1; attemptedTry <= vertexTries; ++attemptedTry) {
                // The turn is negated so that the walk keeps bending the same way, clockwise.
                offset = direction.rotated(-randomInt(turnLow, turnHigh)) * drawSide();
                // The first try appends the vertex and later tries move that same vertex, so the
                // count grows by one per v however many tries are used.
                if (attemptedTry == 1)
                    polygon->addVertex(current + offset);
                else
                    polygon->setVertex(polygon->count(), current + offset);
                if (!polygon->isSelfIntersecting()) {
                    placed = true;
                    break;
                }
            }
            // This also runs when no try fitted. The last tried vertex then stays in the polygon,
            // and current must match it for the closing step.
            current = current + offset;
            direction = offset.unit();
            if (!placed)
                break;
        }

        // Close: the last vertex lies at one side length from the current vertex and another from
        // vertex 1.
        MPoint first, second;
        // The candidates for the last vertex are where a circle around current meets a circle
        // around vertex 1, each with its own drawn side length as radius. No crossing means the
        // gap cannot be closed with these lengths.
        const int crossings = circleIntersections(current.x, current.y, drawSide(), 0, 0, drawSide(), first, second);
        if (crossings == 0)
            continue;
        polygon->addVertex(first);
        // The first crossing is preferred; the second, if there is one, replaces it only when the
        // first makes sides cross.
        if (polygon->isSelfIntersecting()) {
            if (crossings == 1)
                continue;
            polygon->setVertex(polygon->count(), second);
            if (polygon->isSelfIntersecting())
                continue;
        }
        // A vertex that found no place leaves fewer vertices than asked for.
        if (polygon->count() != n || polygon->hasExtremeAngle(15, 15))
            continue;
        return polygon.release();
    }
    MLogFile::application()->addFormatted(1, "No random polygon with %d sides between %d and %d found", n, minSide,
                                          maxSide);
    return nullptr;
}

void angleFigure(MShape& out, double degrees, double rayLength, const CString& name)
{
    out.deleteAllChildren();
    out.setName(name);
    out.addChild(new MSimpleLineSegment(MPoint(0, 0), MPoint(rayLength, 0), name + " Angle Start Ray"));
    auto* endRay = new MSimpleLineSegment(MPoint(0, 0), MPoint(rayLength, 0), name + " Angle End Ray");
    // The end ray starts on top of the start ray and is turned about the common vertex.
    endRay->rotate(MPoint(0, 0), degrees);
    out.addChild(endRay);
    CString number;
    number.format("%g", degrees);
    CString description;
    // Singular or plural is decided on the formatted text, not on the number: 1.0000001 prints as
    // "1" with %g and so reads "1 degree".
    description.format("An angle of about %s %s, drawn as two rays from a common vertex.", number.data(),
                       number == "1" || number == "-1" ? "degree" : "degrees");
    out.setDescription(description);
}
