/*
 * Builds the pens and brushes of plotted features, evaluates and compares curves, and archives
 * each kind of feature. The base class holds the colour, width and style, and the derived classes
 * add a line position, an expression or a point. Each serialize() runs the base part first and
 * then its own versioned part, so reads must follow exactly the order of the writes. A curve keeps
 * its variable's letter beside its expression, and both evaluation and comparison depend on the
 * two agreeing.
 */
#include "mgraphfeature.h"

#include "carchive.h"
#include "mexception.h"
#include "mpaintcontext.h"

VELTO_IMPLEMENT_SERIAL(MGraphFeature, "CObject", 1)
VELTO_IMPLEMENT_SERIAL(MVerticalLine, "MGraphFeature", 1)
VELTO_IMPLEMENT_SERIAL(MGraphFunction, "MGraphFeature", 1)
VELTO_IMPLEMENT_SERIAL(MGraphPoint, "MGraphFeature", 1)

namespace {

constexpr std::int32_t graphFeatureArchiveVersion = 1;

// Reads a part's version; a newer one is refused before anything else is read.
void readFeaturePartVersion(CArchive& ar)
{
    if (ar.readInt32() > graphFeatureArchiveVersion)
        throwFutureVersionError();
}

bool isStrictRelation(int relation)
{
    return relation == GraphRelationLess || relation == GraphRelationGreater;
}

} // namespace

// Feature -----------------------------------------------------------------------------------------

MGraphFeature::MGraphFeature(int color, int width, int lineStyle)
    : m_color(color), m_width(width), m_lineStyle(lineStyle)
{
}

QPen MGraphFeature::makePen() const
{
    QPen pen(colorFromBgr(m_color), m_width, m_lineStyle == GraphLineSolid ? Qt::SolidLine : Qt::DashLine,
             Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

QBrush MGraphFeature::makeBrush() const
{
    return QBrush(colorFromBgr(m_color), m_lineStyle == GraphLineSolid ? Qt::SolidPattern : Qt::CrossPattern);
}

void MGraphFeature::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        ar.writeInt32(graphFeatureArchiveVersion);
        ar.writeInt32(m_color);
        ar.writeInt32(m_width);
        ar.writeInt32(m_lineStyle);
        return;
    }
    // Checked before the first assignment, so a refused base part leaves colour, width and style
    // as they were.
    readFeaturePartVersion(ar);
    m_color = ar.readInt32();
    m_width = ar.readInt32();
    m_lineStyle = ar.readInt32();
}

// Vertical line -----------------------------------------------------------------------------------

MVerticalLine::MVerticalLine(double x, int color, int width, int lineStyle, int relation)
    : MGraphFeature(color, width, isStrictRelation(relation) ? GraphLineDashed : lineStyle)
    , m_x(x)
    , m_relation(relation)
{
}

void MVerticalLine::serialize(CArchive& ar)
{
    // The base part is already loaded when the version below is checked, so a refusal there leaves
    // new style fields beside the old x and relation.
    MGraphFeature::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(graphFeatureArchiveVersion);
        ar.writeDouble(m_x);
        ar.writeInt32(m_relation);
        return;
    }
    readFeaturePartVersion(ar);
    m_x = ar.readDouble();
    m_relation = ar.readInt32();
}

// Function ----------------------------------------------------------------------------------------

MGraphFunction::MGraphFunction() : m_expression(1) {}

MGraphFunction::MGraphFunction(const MExpression& expression, int color, int width, int lineStyle, int relation)
    : MGraphFeature(color, width, lineStyle), m_expression(expression), m_relation(relation)
{
    // With no variable the expression is kept as a constant and m_variable stays 0. With two or
    // more, only the expression is replaced; the relation and style passed in remain.
    const int count = m_expression.variableCount(true, true);
    if (count >= 2) {
        m_expression = MExpression(1);
    } else if (count == 1) {
        m_variable = m_expression.onlyVariable();
    }
}

// Works on a copy because the substitution changes the expression. For 2t + 1 at x = 3, t is
// replaced by 3 and the result is 7; a constant gives the same value at every x.
bool MGraphFunction::evaluateAt(double x, double* result) const
{
    MExpression copy(m_expression);
    if (m_variable != 0)
        copy.substitute(m_variable, MExpression(x), 0);
    return copy.approximate(result, 0, 0.0);
}

// Renaming both variables to x makes the letter irrelevant: t + 1 and s + 1 compare equal when
// their relations match. A constant has nothing to rename.
bool MGraphFunction::isEqual(const MGraphFunction& other) const
{
    if (m_relation != other.m_relation)
        return false;
    const MExpression x("x");
    MExpression mine(m_expression);
    if (m_variable != 0)
        mine.substitute(m_variable, x, 0);
    MExpression theirs(other.m_expression);
    if (other.m_variable != 0)
        theirs.substitute(other.m_variable, x, 0);
    return MExpression::isEquivalent(mine, theirs);
}

void MGraphFunction::serialize(CArchive& ar)
{
    MGraphFeature::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(graphFeatureArchiveVersion);
        MExpression::store(ar, m_expression);
        ar.writeInt8(qint8(m_variable));
        ar.writeInt32(m_relation);
        return;
    }
    readFeaturePartVersion(ar);
    MExpression::load(ar, m_expression);
    // The letter comes from its stored byte and is not worked out again from the loaded
    // expression, so the two must be written together.
    m_variable = char(ar.readInt8());
    m_relation = ar.readInt32();
}

// Point -------------------------------------------------------------------------------------------

MGraphPoint::MGraphPoint(const MOrderedPair& point, int color, int width, int lineStyle)
    : MGraphFeature(color, width, lineStyle), m_point(point)
{
}

void MGraphPoint::serialize(CArchive& ar)
{
    MGraphFeature::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(graphFeatureArchiveVersion);
        // The pair handles both directions itself, so the same call stores here and loads below.
        m_point.serialize(ar);
        return;
    }
    readFeaturePartVersion(ar);
    m_point.serialize(ar);
}
