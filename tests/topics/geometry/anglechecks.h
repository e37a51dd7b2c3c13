#pragma once

// Shared by the angle topics' tests: angles measured from line end points with atan2, the degree
// texts the questions print, and the sector of a diagram in which a label lies.

#include "mexpquestion.h"
#include "mexpression.h"
#include "mlabel.h"
#include "mpreferences.h"
#include "mshape.h"
#include "msimplelinesegment.h"
#include "topictestkit.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <vector>

namespace anglechecks {

// The direction of to as seen from from, in degrees 0 <= d < 360.
inline double directionDegrees(const MPoint& from, const MPoint& to)
{
    double d = std::atan2(to.y - from.y, to.x - from.x) * 180.0 / M_PI;
    if (d < 0)
        d += 360.0;
    if (d >= 360.0)
        d -= 360.0;
    return d;
}

// The angle at vertex between the rays to a and b, 0 to 180 degrees.
inline double angleBetween(const MPoint& a, const MPoint& vertex, const MPoint& b)
{
    double d = std::fabs(directionDegrees(vertex, a) - directionDegrees(vertex, b));
    if (d > 180.0)
        d = 360.0 - d;
    return d;
}

// "47°" as 47; -1 for any other text.
inline int degreeTextValue(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^(-?\\d+)\u00b0$"));
    const QRegularExpressionMatch m = pattern.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A printed angle label, "47°" or "(3x − 12)°", with x put in and evaluated exactly; failed otherwise,
// and for a hyphen where the label should print a minus sign.
inline ExactFraction angleLabelValue(QString text, int x)
{
    if (!text.endsWith(QChar(0x00b0)) || text.contains(QLatin1Char('-')))
        return ExactFraction::failed();
    text.chop(1);
    text.replace(QChar(0x2212), QLatin1Char('-'));
    MExpression e(text.toUtf8().constData());
    e.substitute('x', MExpression(x), 1);
    return exactValueOf(e);
}

inline QString listText(const MMathList* list)
{
    return list ? list->toPlainText().toQString() : QString();
}

inline TopicRun angleRun(int identityKind, int count, unsigned seed, const AnswerCheck& check)
{
    TopicRun run;
    run.count = count;
    run.seed = seed;
    run.identityKind = identityKind;
    run.answerCheck = check;
    return run;
}

inline const MSimpleLineSegment* namedSegment(const MShape* shape, const char* name)
{
    return dynamic_cast<const MSimpleLineSegment*>(
        MShape::findByName(const_cast<MShape*>(shape), CString(name), 0));
}

// The label of that name anywhere in the shape; null when there is none.
inline const MLabel* namedLabel(const MShape* shape, const QString& name)
{
    for (MLabel* label : MShape::labelList(shape)) {
        if (label->name().toQString() == name)
            return label;
    }
    return nullptr;
}

// The long lines of a diagram (arrowheads, marks and brackets are shorter) that bound its marked
// angles: the distracting extra lines and triangle closures never pass through a marked angle.
inline std::vector<std::pair<MPoint, MPoint>> diagramLines(const MShape* diagram)
{
    std::vector<std::pair<MPoint, MPoint>> lines;
    for (MSimpleLineSegment* s : MShape::lineSegmentList(diagram)) {
        const QString name = s->name().toQString();
        if (name.startsWith(QLatin1String("Extra")) || name.startsWith(QLatin1String("Triangle Closure")))
            continue;
        if (std::hypot(s->end().x - s->start().x, s->end().y - s->start().y) > 500)
            lines.emplace_back(s->start(), s->end());
    }
    return lines;
}

// Where two segments meet within both (ends included); false for parallel ones.
inline bool segmentsMeet(const std::pair<MPoint, MPoint>& p, const std::pair<MPoint, MPoint>& q, MPoint* at,
                         bool* atEnds)
{
    const double rx = p.second.x - p.first.x, ry = p.second.y - p.first.y;
    const double sx = q.second.x - q.first.x, sy = q.second.y - q.first.y;
    const double den = rx * sy - ry * sx;
    if (std::fabs(den) < 1e-9 * std::hypot(rx, ry) * std::hypot(sx, sy))
        return false;
    const double qpx = q.first.x - p.first.x, qpy = q.first.y - p.first.y;
    const double t = (qpx * sy - qpy * sx) / den;
    const double u = (qpx * ry - qpy * rx) / den;
    const double eps = 1e-6;
    if (t < -eps || t > 1 + eps || u < -eps || u > 1 + eps)
        return false;
    *at = MPoint(p.first.x + t * rx, p.first.y + t * ry);
    const auto nearEnd = [](double f) { return f < 1e-6 || f > 1 - 1e-6; };
    *atEnds = nearEnd(t) && nearEnd(u);
    return true;
}

// The distance of point from the ray leaving vertex at degrees.
inline double distanceToRay(const MPoint& point, const MPoint& vertex, double degrees)
{
    const double ux = std::cos(degrees * M_PI / 180.0), uy = std::sin(degrees * M_PI / 180.0);
    const double dx = point.x - vertex.x, dy = point.y - vertex.y;
    const double along = dx * ux + dy * uy;
    if (along <= 0)
        return std::hypot(dx, dy);
    return std::fabs(dx * uy - dy * ux);
}

// The angle of the diagram in which a label lies: at the origin (where the rays of a diagram meet)
// and wherever two lines cross, the sectors between neighbouring rays that hold the label's
// centre; of those, the one whose two rays the label's box lies nearest, since a label placed in
// its angle rests a corner on each ray. Corners where two lines merely end (closing a triangle)
// are no vertices. Its measure in degrees (above 180 for a reflex sector); -1 when none.
inline double sectorMeasureAt(const MShape* diagram, const MLabel& label)
{
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (!label.extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 1))
        return -1;
    const MPoint point((minX + maxX) / 2.0, (minY + maxY) / 2.0);
    const MPoint corners[4] = {MPoint(minX, minY), MPoint(maxX, minY), MPoint(minX, maxY), MPoint(maxX, maxY)};
    const auto gap = [&corners](const MPoint& vertex, double degrees) {
        double g = 1e9;
        for (const MPoint& c : corners)
            g = std::min(g, distanceToRay(c, vertex, degrees));
        return g;
    };
    struct Sector
    {
        double rest;       // the larger of the box's distances from the two rays
        double distance;   // from the label's centre to the vertex
        double measure;
    };
    std::vector<Sector> found;
    const auto lines = diagramLines(diagram);
    for (size_t i = 0; i < lines.size(); ++i) {
        for (size_t j = i + 1; j < lines.size(); ++j) {
            MPoint v;
            bool atEnds = false;
            if (!segmentsMeet(lines[i], lines[j], &v, &atEnds))
                continue;
            if (atEnds && std::hypot(v.x, v.y) > 1)
                continue;
            std::vector<double> rays;
            for (const auto& line : lines) {
                const double along = std::fabs((line.second.x - line.first.x) * (v.y - line.first.y)
                                               - (line.second.y - line.first.y) * (v.x - line.first.x))
                                     / std::hypot(line.second.x - line.first.x, line.second.y - line.first.y);
                if (along > 1)
                    continue;
                for (const MPoint& end : {line.first, line.second}) {
                    if (std::hypot(end.x - v.x, end.y - v.y) > 100)
                        rays.push_back(directionDegrees(v, end));
                }
            }
            if (rays.size() < 2)
                continue;
            std::sort(rays.begin(), rays.end());
            const double p = directionDegrees(v, point);
            for (size_t k = 0; k < rays.size(); ++k) {
                const double from = rays[k];
                const double to = k + 1 < rays.size() ? rays[k + 1] : rays[0] + 360.0;
                const double q = p < from ? p + 360.0 : p;
                if (to - from < 1e-6 || q > to)
                    continue;
                found.push_back({std::max(gap(v, from), gap(v, to)), std::hypot(point.x - v.x, point.y - v.y),
                                 to - from});
            }
        }
    }
    // A wide label can rest against the rays of a narrow sector at the next crossing as well: of the
    // sectors it rests in (to within 50 twips), the one at the nearer vertex.
    double least = 1e9;
    for (const Sector& f : found)
        least = std::min(least, f.rest);
    double best = -1;
    double nearest = 1e9;
    for (const Sector& f : found) {
        if (f.rest <= least + 50 && f.distance < nearest) {
            nearest = f.distance;
            best = f.measure;
        }
    }
    return best;
}

// The preference "NumChoices" for the life of the object.
class AngleNumChoices
{
public:
    explicit AngleNumChoices(int n) : m_saved(MPreferences::global().numChoices)
    {
        MPreferences::global().numChoices = n;
    }
    ~AngleNumChoices() { MPreferences::global().numChoices = m_saved; }

private:
    int m_saved;
};

} // namespace anglechecks
