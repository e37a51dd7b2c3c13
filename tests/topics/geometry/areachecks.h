#pragma once

// Reading an area question back from what it shows: the figure's sides as drawn, its labels as
// value and unit, and the answer text; the area is then worked out with exact fractions.

#include "anglechecks.h"
#include "mexpquestion.h"
#include "mfancytext.h"
#include "mlabel.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mshape.h"
#include "msimplelinesegment.h"
#include "printedvalue.h"
#include "topictestkit.h"

#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace areachecks {

// One label of the figure: the segment it stands beside ("Side 3", "Point 2 Altitude", ...),
// its value and unit, and its colour.
struct AreaLabel
{
    QString segment;
    QString text;
    ExactFraction value;
    QString unit;
    int colour = 0;
};

struct AreaFigure
{
    int sideCount = 0;
    MPoint start[4];
    MPoint end[4];
    QList<AreaLabel> labels;
    const MShape* shape = nullptr;

    double sideLength(int i) const { return std::hypot(end[i - 1].x - start[i - 1].x, end[i - 1].y - start[i - 1].y); }
    // The cosine of the angle between sides i and j (0 for perpendicular, ±1 for parallel).
    double cosBetween(int i, int j) const
    {
        const double ax = end[i - 1].x - start[i - 1].x, ay = end[i - 1].y - start[i - 1].y;
        const double bx = end[j - 1].x - start[j - 1].x, by = end[j - 1].y - start[j - 1].y;
        return (ax * bx + ay * by) / (std::hypot(ax, ay) * std::hypot(bx, by));
    }
    QList<AreaLabel> labelsOn(const QString& segment) const
    {
        QList<AreaLabel> found;
        for (const AreaLabel& label : labels) {
            if (label.segment == segment)
                found << label;
        }
        return found;
    }
    std::optional<AreaLabel> altitudeLabel() const
    {
        for (const AreaLabel& label : labels) {
            if (label.segment.contains(QLatin1String("Altitude")))
                return label;
        }
        return std::nullopt;
    }
};

inline QString areaSideName(int i)
{
    return QStringLiteral("Side %1").arg(i);
}

// How many of the smaller unit make one of the larger: the four pairs of the word bank; 0 for
// any other pair.
inline int areaUnitFactor(const QString& larger, const QString& smaller)
{
    static const struct
    {
        const char* larger;
        const char* smaller;
        int factor;
    } pairs[] = {{"ft", "in", 12}, {"yd", "ft", 3}, {"cm", "mm", 10}, {"m", "cm", 100}};
    for (const auto& pair : pairs) {
        if (larger == QLatin1String(pair.larger) && smaller == QLatin1String(pair.smaller))
            return pair.factor;
    }
    return 0;
}

// "12.5 ft" as value and unit; false for any other text.
inline bool readAreaLength(const QString& text, ExactFraction* value, QString* unit)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d+(?:\\.\\d+)?) (mm|cm|m|km|in|ft|yd|mi)$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    *value = exactFromNumberText(m.captured(1));
    *unit = m.captured(2);
    return value->ok;
}

inline QString readAreaFigure(const MExpQuestion& q, AreaFigure* out)
{
    const MMathList& math = q.questionMath();
    if (math.count() != 1 || !math.at(0)->shape())
        return QStringLiteral("the question is not one figure");
    const MShape* shape = math.at(0)->shape();
    out->shape = shape;
    for (int i = 1; i <= 4; ++i) {
        const QByteArray name = areaSideName(i).toLatin1();
        const MSimpleLineSegment* side = anglechecks::namedSegment(shape, name.constData());
        if (!side)
            break;
        out->start[i - 1] = side->start();
        out->end[i - 1] = side->end();
        out->sideCount = i;
    }
    if (out->sideCount < 3)
        return QStringLiteral("a figure with %1 sides").arg(out->sideCount);
    for (MLabel* label : MShape::labelList(shape)) {
        AreaLabel read;
        read.segment = label->name().toQString();
        if (!read.segment.endsWith(QLatin1String(" Group Label")))
            return QStringLiteral("a label named %1").arg(read.segment);
        read.segment.chop(int(qstrlen(" Group Label")));
        read.text = label->content().toPlainText().toQString();
        if (!readAreaLength(read.text, &read.value, &read.unit))
            return QStringLiteral("a label reading %1").arg(read.text);
        if (label->content().count() > 0) {
            const MMathObject* item = label->content().at(0);
            read.colour = item->fancyText() ? item->fancyText()->colour() : item->color();
        }
        out->labels << read;
    }
    return QString();
}

// "34.5 ft²" as value and unit.
inline bool readAreaAnswer(const QString& text, ExactFraction* value, QString* unit)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d+(?:\\.\\d+)?) (mm|cm|m|km|in|ft|yd|mi)\u00b2$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    *value = exactFromNumberText(m.captured(1));
    *unit = m.captured(2);
    return value->ok;
}

} // namespace areachecks
