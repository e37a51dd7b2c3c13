/*
 * Keeps the features of a small coordinate graph and does what is needed with them apart from
 * drawing: adding, replacing, recolouring, comparing and archiving. Functions, vertical lines and
 * points sit in three lists, which share one set of templates for comparing and archiving.
 * Recolouring overwrites the colours held in the features present at that moment, so a feature
 * added later keeps its own. Loading must read the fields in exactly the order in which storing
 * wrote them.
 */
#include "mgraph.h"

#include "carchive.h"
#include "mexception.h"
#include "mlinearequation.h"


VELTO_IMPLEMENT_SERIAL(MGraph, "CObject", 1)

namespace {

// The newest layout serialize can read; a file with a higher number is refused.
constexpr std::int32_t graphArchiveVersion = 1;

// Answer colours of the features (0x00BBGGRR).
constexpr int answerShade = 0xC8C8FF;
constexpr int answerFunctionColor = 0x0A0AFF;
constexpr int answerVerticalLineColor = 0x0505F0;
constexpr int answerPointColor = 0x0000FF;

// A feature list in the object-list form: the count, then one object per feature, written whole.
template <class T>
void writeGraphFeatureList(CArchive& ar, const QList<T>& features)
{
    ar.writeCount(quint32(features.size()));
    for (const T& feature : features)
        ar.writeValueObject(feature);
}

// Reads that form, appending to features. Every entry must be a feature of the list's own class
// (anything else is a bad file); a null reference is skipped.
template <class T>
void readGraphFeatureList(CArchive& ar, QList<T>& features)
{
    // Every entry takes at least its two-byte reference tag.
    const quint32 count = ar.readBoundedCount(2);
    for (quint32 i = 0; i < count; ++i) {
        T feature;
        if (ar.readValueObject(feature))
            features.append(feature);
    }
}

// Every feature of mine equals one of the other's.
template <class T>
bool eachHasAnEqual(const QList<T>& mine, const QList<T>& theirs)
{
    // The order of the lists does not matter, and an empty mine passes. The test runs one way
    // only, so the caller has to compare the sizes as well.
    for (const T& feature : mine) {
        bool found = false;
        for (const T& other : theirs) {
            if (feature.isEqual(other)) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

} // namespace

MGraph::MGraph() = default;

// The window and sizes are stored unchecked; isDrawable judges them when the graph is to be drawn.
// Grid, labels and shade keep their defaults.
MGraph::MGraph(int xMin, int xMax, int yMin, int yMax, double height, double width)
    : m_xMin(xMin), m_xMax(xMax), m_yMin(yMin), m_yMax(yMax), m_height(height), m_width(width)
{
}

MGraph::~MGraph() = default;

// Features ----------------------------------------------------------------------------------------

void MGraph::addFunction(const MGraphFunction& function)
{
    m_functions.append(function);
}

void MGraph::addVerticalLine(const MVerticalLine& line)
{
    m_verticalLines.append(line);
}

void MGraph::addPoint(const MGraphPoint& point)
{
    m_points.append(point);
}

void MGraph::addLinearEquation(const MLinearEquation& line)
{
    constexpr int lineColour = 0xD20000;
    constexpr int lineWidth = 25;
    int a = 0, b = 0, c = 0;
    line.coefficients(&a, &b, &c);
    // 2x + y = 6 becomes the function -2x + 6. 2x = 5 has no slope and becomes the vertical line x
    // = 2.5; the casts to double keep the half.
    if (b != 0)
        addFunction(MGraphFunction(line.slopeInterceptForm(nullptr).right(), lineColour, lineWidth, GraphLineSolid,
                                   GraphRelationNone));
    else if (a != 0)
        addVerticalLine(MVerticalLine(double(c) / double(a), lineColour, lineWidth, GraphLineSolid, GraphRelationNone));
}

void MGraph::deleteAllFeatures()
{
    m_functions.clear();
    m_verticalLines.clear();
    m_points.clear();
}

void MGraph::replaceFeaturesWith(const MGraph& other)
{
    if (&other == this)
        return;
    m_functions = other.m_functions;
    m_verticalLines = other.m_verticalLines;
    m_points = other.m_points;
    // The shade belongs to the features' regions and moves with them, while m_answerColors stays,
    // so grid, axes and labels go on following this graph's own flag.
    m_shadeColor = other.m_shadeColor;
}

void MGraph::makeAnswerColors()
{
    m_shadeColor = answerShade;
    for (MGraphFunction& function : m_functions)
        function.setColor(answerFunctionColor);
    for (MVerticalLine& line : m_verticalLines)
        line.setColor(answerVerticalLineColor);
    for (MGraphPoint& point : m_points)
        point.setColor(answerPointColor);
}

void MGraph::setAnswerColors(int flag)
{
    // Setting the same flag again does not recolour features added since. Clearing it leaves their
    // colours and the shade as they are, because the earlier ones are not kept.
    if (flag == m_answerColors)
        return;
    m_answerColors = flag;
    if (flag != 0)
        makeAnswerColors();
}

bool MGraph::hasSameFeatures(const MGraph& other) const
{
    // The sizes come first: they are cheap to compare, and without them extra features in the
    // other graph would go unnoticed.
    return m_functions.size() == other.m_functions.size() && m_verticalLines.size() == other.m_verticalLines.size()
           && m_points.size() == other.m_points.size() && eachHasAnEqual(m_functions, other.m_functions)
           && eachHasAnEqual(m_verticalLines, other.m_verticalLines) && eachHasAnEqual(m_points, other.m_points);
}

// Archive -----------------------------------------------------------------------------------------

void MGraph::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        ar.writeInt32(graphArchiveVersion);
        ar.writeInt32(m_xMin);
        ar.writeInt32(m_xMax);
        ar.writeInt32(m_yMin);
        ar.writeInt32(m_yMax);
        ar.writeDouble(m_height);
        ar.writeDouble(m_width);
        ar.writeInt32(m_showGrid);
        ar.writeInt32(m_showLabels);
        writeGraphFeatureList(ar, m_functions);
        writeGraphFeatureList(ar, m_verticalLines);
        writeGraphFeatureList(ar, m_points);
        return;
    }
    // The version is checked before the first field is overwritten.
    if (ar.readInt32() > graphArchiveVersion)
        throwFutureVersionError();
    m_xMin = ar.readInt32();
    m_xMax = ar.readInt32();
    m_yMin = ar.readInt32();
    m_yMax = ar.readInt32();
    m_height = ar.readDouble();
    m_width = ar.readDouble();
    m_showGrid = ar.readInt32();
    m_showLabels = ar.readInt32();
    // These two are not in the archive, so a graph that is loaded over takes the defaults instead
    // of keeping its earlier colours.
    m_answerColors = 0;
    m_shadeColor = LightGreyShade;
    // readGraphFeatureList appends, so the old features have to go first.
    deleteAllFeatures();
    readGraphFeatureList(ar, m_functions);
    readGraphFeatureList(ar, m_verticalLines);
    readGraphFeatureList(ar, m_points);
}
