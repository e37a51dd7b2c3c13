/*
 * Makes three kinds of question about points on a plane, picked by p_nComplexity: name the
 * quadrant or axis, plot the points, or read their coordinates. generateQuestion sets up the
 * settings pointer, range and attempt budget, buildQuestion draws points and letters, and
 * makeQuestionList and makeAnswerList turn them into text or planes through shared member state.
 * Crowded letters send the points back to be drawn again until the budget runs out.
 * fitFiguresToPage works the other way: it reads the points out of a finished question and draws
 * its figures again at the present page scale.
 */
#include "mplottingpointsgenerator.h"

#include "graphingplanes.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mfancytext.h"
#include "mgeometrygraph.h"
#include "mlabel.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpointelement.h"
#include "mpreferences.h"
#include "msimplelinesegment.h"
#include "mverticallist.h"
#include "notationfigures.h"
#include "planeletters.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"
#include "segmentbox.h"
#include "wordbank.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr int plottingBlack = 0;
constexpr int plottingPointWidth = 90;
constexpr int plottingLabelDistance = 80;
// What a line through a letter weighs against a gridline (1).
constexpr int plottingLineWeight = 10;

// The letter as an expression: the variable term of that letter.
MMathObject plottingLetter(char letter)
{
    return MMathObject(MExpression(MTerm(letter, 1)));
}

// The columns of lines in order, separated by the gap text, up to the first empty one.
MMathList plottingColumns(const std::vector<MVerticalList>& columns, const std::vector<int>& lineCounts,
                          const char* gap)
{
    MMathList list;
    for (size_t c = 0; c < columns.size(); ++c) {
        // Points are dealt to the columns in turn, so after one empty column the rest are empty
        // too. One point in three columns leaves a single column and no gap text.
        if (lineCounts[c] == 0)
            break;
        if (c > 0)
            list.append(MMathObject(gap));
        list.append(MMathObject(columns[c]));
    }
    return list;
}

// A value that is not whole fails as well, since integerValue then gives no number to compare.
bool plottingWholeWithin(const MExpression& e, int lo, int hi)
{
    int v = 0;
    return e.integerValue(&v) && v >= lo && v <= hi;
}


// The points a list of pair columns (makePairColumns) shows, in the order they were drawn, and
// their letters when they have them; false where the list holds something else.
bool pointsInColumns(const MMathList& list, std::vector<MOrderedPair>* points, CString* letters)
{
    std::vector<const MVerticalList*> columns;
    int total = 0;
    for (int i = 0; i < list.count(); ++i) {
        const MMathObject* item = list.at(i);
        if (const MVerticalList* column = item->verticalList()) {
            columns.push_back(column);
            total += column->lineCount();
        } else if (!item->text()) {
            // Between the columns only the gap text is expected; anything else means another
            // layout.
            return false;
        }
    }
    // The limit matters to callers, which copy the points into arrays of MaxPoints.
    if (columns.empty() || total > MPlottingPointsGenerator::MaxPoints)
        return false;
    const int c = int(columns.size());
    points->clear();
    *letters = CString();
    for (int i = 0; i < total; ++i) {
        const MMathList* line = i / c < columns[size_t(i % c)]->lineCount() ? columns[size_t(i % c)]->line(i / c) : nullptr;
        // The pair is the last item of its line, since a letter, if there is one, goes in before
        // it.
        const MOrderedPair* pair = line && line->count() > 0 ? line->at(line->count() - 1)->orderedPair() : nullptr;
        if (!pair)
            return false;
        points->push_back(*pair);
        if (line->count() == 2) {
            const MExpression* letter = line->at(0)->expression();
            if (!letter || !letter->onlyVariable())
                return false;
            *letters += letter->onlyVariable();
        }
    }
    return true;
}

// The points drawn on a plane (unit: logical units to a graph unit) and the letters beside them, in
// the order they were drawn; false where a point is not whole.
bool pointsOnPlane(const MShape& plane, double unit, std::vector<MOrderedPair>* points, CString* letters)
{
    points->clear();
    *letters = CString();
    // Points and letters are gathered apart and matched by position. This works because plotPoints
    // adds the points in index order and then the letters in the same order.
    for (const MGeometryElement* child : plane.children()) {
        if (const auto* dot = dynamic_cast<const MPointElement*>(child)) {
            const double x = dot->point().x / unit;
            const double y = dot->point().y / unit;
            // Dividing by the unit can leave a whole coordinate a hair off, so a tiny difference
            // is allowed and the value is then rounded.
            if (std::abs(x - std::round(x)) > 1e-6 || std::abs(y - std::round(y)) > 1e-6)
                return false;
            points->push_back(MOrderedPair(MExpression(int(std::lround(x))), MExpression(int(std::lround(y)))));
        } else if (const auto* label = dynamic_cast<const MLabel*>(child)) {
            // The axis numbers have names; a point's letter has none.
            const MFancyText* text = label->name().isEmpty() && label->content().count() == 1
                                         ? label->content().at(0)->fancyText()
                                         : nullptr;
            const QString letter = text ? text->text().toQString() : QString();
            if (letter.size() == 1 && letter.at(0).isLetter())
                *letters += char(letter.at(0).toLatin1());
        }
    }
    // An empty plane counts as a failure, and the upper limit protects the fixed arrays the points
    // are copied into.
    return !points->empty() && int(points->size()) <= MPlottingPointsGenerator::MaxPoints;
}

// Indexed by p_nComplexity, like the titles below, so both tables must keep the same order.
const char* const plottingDirections[] = {"State the quadrant or axis that each point lies in.", "Plot each point.",
                                          "State the coordinates of each point."};
const char* const plottingTitles[] = {"Quadrants of Points", "Plotting Points", "Writing the Coordinates of Points"};

} // namespace

namespace {

// The ink box of an element as extentsOverlap reads it: an element without extents is the point (0, 0).
struct InkBox
{
    explicit InkBox(const MGeometryElement& element)
    {
        painted = element.extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 1);
    }
    bool meets(const InkBox& other) const
    {
        // Boxes that only touch count as meeting: 0 to 10 and 10 to 20 share the edge at 10.
        return maxX >= other.minX && other.maxX >= minX && maxY >= other.minY && other.maxY >= minY;
    }

    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    // Lets obstaclesMet skip the lines for a letter without ink, whose box at (0, 0) would
    // otherwise be met by lines through the origin.
    bool painted = false;
};

// What a letter may meet on a plane, with the ink boxes measured once for all the places tried
// for the plane's letters.
struct PlaneObstacles
{
    explicit PlaneObstacles(const MShape& plane)
    {
        for (MGeometryElement* child : plane.children()) {
            if (auto* line = dynamic_cast<MSimpleLineSegment*>(child)) {
                ownLines.append(line);
            } else if (const auto* label = dynamic_cast<const MLabel*>(child)) {
                labels.append(InkBox(*label));
            } else if (const auto* point = dynamic_cast<const MPointElement*>(child)) {
                points.append({point, InkBox(*point)});
            } else if (const auto* sub = dynamic_cast<const MShape*>(child)) {
                // A shape on the plane is opened up: its lines and labels become obstacles, its
                // points do not.
                nestedLines.append(MShape::lineSegmentList(sub));
                for (const MLabel* nested : MShape::labelList(sub))
                    labels.append(InkBox(*nested));
            }
        }
    }
    // A letter placed on the plane.
    void addLabel(const MLabel& label) { labels.append(InkBox(label)); }
    // After the plane's gridlines were cut or removed: they are the plane's own children.
    void reloadLines(const MShape& plane)
    {
        // Rebuilt from the children, as the pointers held here may be to lines that the cut took
        // off the plane.
        ownLines.clear();
        for (MGeometryElement* child : plane.children()) {
            if (auto* line = dynamic_cast<MSimpleLineSegment*>(child))
                ownLines.append(line);
        }
    }

    // Boxes are measured when added and don't follow a label that moves later, so plotPoints adds
    // a letter only once its place is final.
    QList<InkBox> labels;
    // The plane's own lines (the gridlines among them), and those of the shapes on it.
    QList<MSimpleLineSegment*> ownLines;
    QList<MSimpleLineSegment*> nestedLines;
    // The pointer is kept beside the box so that a letter can leave out its own point.
    QList<std::pair<const MPointElement*, InkBox>> points;
};

// Gives a weighted count of what the letter covers, 0 for a free place. One label, one ordinary
// line and two gridlines make 100 + 10 + 2 = 112.
int obstaclesMet(const PlaneObstacles& obstacles, const MLabel& label, const MPointElement* own)
{
    // A label or point under the letter weighs more than a line through it, and a line more than a
    // gridline. Measured by ink, as painted: an italic letter's ink reaches past its layout box.
    constexpr int overlapWeight = 100;
    const InkBox box(label);
    int met = 0;
    for (const InkBox& other : obstacles.labels)
        met += box.meets(other) ? overlapWeight : 0;
    // The letter's own point is left out, since the letter is meant to stand right beside it.
    for (const auto& [point, pointBox] : obstacles.points)
        met += point != own && box.meets(pointBox) ? overlapWeight : 0;
    if (box.painted) {
        for (const QList<MSimpleLineSegment*>* lines : {&obstacles.ownLines, &obstacles.nestedLines}) {
            for (const MSimpleLineSegment* line : *lines) {
                if (segmentMeetsBox(line->start(), line->end(), box.minX, box.maxX, box.minY, box.maxY))
                    met += planeGridlineAxis(*line) ? 1 : plottingLineWeight;
            }
        }
    }
    return met;
}

} // namespace

// These values pick table entries and branches, so a stored 7 for p_nComplexity is taken as 2. The
// flags are only tested for zero and need no limit.
void MPlottingPointsSettings::clamp()
{
    p_nRangeChoice = std::clamp(p_nRangeChoice, 0, 2);
    p_nPointsChoice = std::clamp(p_nPointsChoice, 0, 3);
    p_nComplexity = std::clamp(p_nComplexity, 0, 2);
}

VELTO_IMPLEMENT_SERIAL(MPlottingPointsGenerator, "CObject", 1)

MPlottingPointsGenerator::MPlottingPointsGenerator() = default;

MPlottingPointsGenerator::~MPlottingPointsGenerator() = default;

void MPlottingPointsGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // The order of the list is the order in the archive, so a field moved here would be read from
    // another field's place.
    serializeSettings(ar, ArchiveVersion,
                      {&p_bMultipleChoice, &p_nRangeChoice, &p_nPointsChoice, &p_bProvideGraph, &p_bFirstQuadrantOnly,
                       &p_nComplexity});
}

// Units from the origin to the plane's edge. fitFiguresToPage finds the choice from the range with
// this same function, so the results for 0, 1 and 2 must stay different.
int MPlottingPointsGenerator::rangeOf(int rangeChoice)
{
    switch (rangeChoice) {
    case 0:
        return 5;
    case 1:
        return 10;
    case 2:
        return 20;
    default:
        return 5;
    }
}

// Gives the plane's side for each unit of range, not the length of a graph unit. For range 5 a
// full plane has a side of 5 * 633.6 = 3168 over 10 units. The first quadrant has half that side
// over 5 units, so a unit is 316.8 long on both.
double MPlottingPointsGenerator::scaleOf(int rangeChoice, bool firstQuadrant)
{
    double s = 576;
    switch (rangeChoice) {
    case 0:
        s = 633.6;
        break;
    case 1:
        s = 576 * 0.75;
        break;
    case 2:
        // A unit as long as on the 10-unit plane, so that the plane with its labels fits across A4.
        s = 576 * 0.75;
        break;
    default:
        break;
    }
    return firstQuadrant ? s / 2 : s;
}

// A result of -1 means these settings ask for no particular space, and callers then keep the one
// they have.
int MPlottingPointsGenerator::spaceAfterOf(const MPlottingPointsSettings& settings)
{
    if (settings.p_bMultipleChoice)
        return 400;
    if (settings.p_nComplexity != 1)
        return 1300;
    // Room to draw the plane in.
    if (!settings.p_bProvideGraph) {
        const int range = settings.p_nRangeChoice;
        // The room equals the side of the plane to be drawn: 10 * 432 = 4320 for a full 10-unit
        // plane at page scale 1.
        return roundToInt(rangeOf(range) * scaleOf(range, settings.p_bFirstQuadrantOnly != 0)
                          * MExpQuestion::pageFigureScale());
    }
    return -1;
}

void MPlottingPointsGenerator::setQuestionFormat(int code)
{
    Frame::setQuestionFormat(code);
    // A plot question switched to multiple choice would keep the room to draw a plane in and run
    // off the page.
    if (code == QuestionMultipleChoice || code == QuestionFreeResponse) {
        // With -1 the space already set on the questions is left as it is.
        if (const int space = spaceAfterOf(*this); space >= 0)
            setSpaceAfterAll(space);
    }
}

// The weight on the first hash makes the order of the two points count. The arithmetic is
// unsigned, so an overflow simply wraps.
std::uint32_t MPlottingPointsGenerator::pairIdentity(const MOrderedPair& first, const MOrderedPair& second)
{
    return second.hash() + 10u * first.hash();
}

// The caller owns the new graph. Its window starts at 0 for the first quadrant and at -m_nRange
// otherwise, on both axes.
MGeometryGraph* MPlottingPointsGenerator::makeGraph(double side) const
{
    const int lo = m_settings->p_bFirstQuadrantOnly ? 0 : -m_nRange;
    return new MGeometryGraph(lo, m_nRange, lo, m_nRange, side, side, 1, 1, 1, 1, CString(), GraphUnitsPlain,
                              GraphUnitsPlain, 1);
}

// Hands out a copy of a kept plane, so building and measuring are done once while each caller gets
// a plane of its own to draw on.
std::unique_ptr<MGeometryGraph> MPlottingPointsGenerator::blankPlane(double side) const
{
    const int lo = m_settings->p_bFirstQuadrantOnly ? 0 : -m_nRange;
    auto blank = std::find_if(m_blankPlanes.begin(), m_blankPlanes.end(), [&](const BlankPlane& b) {
        // The side is compared exactly: the same settings and page scale give the same product,
        // and any other side needs its own plane.
        return b.side == side && b.low == lo && b.range == m_nRange;
    });
    if (blank == m_blankPlanes.end()) {
        // Two kept: the work plane's and the choices'.
        if (m_blankPlanes.size() >= 2)
            m_blankPlanes.erase(m_blankPlanes.begin());
        m_blankPlanes.push_back({std::unique_ptr<MGeometryGraph>(makeGraph(side)), side, lo, m_nRange, false});
        // push_back can move the entries and so invalidate the iterator, which is why it is taken
        // again.
        blank = m_blankPlanes.end() - 1;
    }
    if (!blank->measured) {
        // The copies keep what their labels measured, in place of each measuring them again.
        for (const MLabel* label : MShape::labelList(blank->plane.get())) {
            int minX = 0, maxX = 0, minY = 0, maxY = 0;
            // The numbers are thrown away; the calls are made for what the label remembers. Both
            // modes are asked for, the second being the one InkBox uses.
            label->extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 0);
            label->extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 1);
        }
        blank->measured = true;
    }
    return std::make_unique<MGeometryGraph>(*blank->plane);
}

// Draws the points, then a letter beside each, and returns false when some letter has no better
// place than on a line, a label or another point. The plane is filled in even then, so the caller
// decides whether to discard it. A count of 0 stands for m_nNumPoints, and the array must hold
// that many pairs.
bool MPlottingPointsGenerator::plotPoints(MGeometryGraph* plane, const MOrderedPair* points, int colour, int count,
                                          bool drawnAsIs) const
{
    bool roomy = true;
    if (count == 0)
        count = m_nNumPoints;
    // A lone point gets a letter only when its coordinates are asked for. The five points of the
    // multiple-choice figure are lettered through their count.
    const bool labelled = m_settings->p_nComplexity == 2 || count > 1;
    // Every point first, so that each label can keep clear of all of them.
    std::vector<MPointElement*> dots(std::size_t(std::max(count, 0)), nullptr);
    for (int i = 0; i < count; ++i) {
        MPointElement* dot = plane->plotPoint(&points[i], 0);
        // A point that could not be plotted leaves null in its slot, so the later ones keep their
        // own letters.
        if (!dot)
            continue;
        dot->style().setColor(colour, 255);
        dot->style().setWidth(plottingPointWidth);
        dots[std::size_t(i)] = dot;
    }
    // Gathered once the points are in, then kept up to date as letters go in.
    std::optional<PlaneObstacles> obstacles;
    for (int i = 0; i < count; ++i) {
        MPointElement* dot = dots[std::size_t(i)];
        if (!dot || !labelled || i >= m_strLetters.length())
            continue;
        double x = 0;
        double y = 0;
        points[i].x().approximate(&x, 0, 0.0);
        points[i].y().approximate(&y, 0, 0.0);
        auto* label = new MLabel;
        italicTimesLabel(*label, int(static_cast<unsigned char>(m_strLetters.data()[i])), 10, colour);
        // Diagonally away from the origin; where that meets another label, point or line, the first
        // other diagonal that is free, else the one that meets the least. A letter further out could
        // be read as another point's.
        const double sx = x < 0 ? -1 : 1;
        // Zero counts as positive, so a point on an axis still gets a true diagonal: (0, -3)
        // starts with (1, -1).
        const double sy = y < 0 ? -1 : 1;
        const MVector diagonals[] = {MVector(sx, sy), MVector(-sx, sy), MVector(sx, -sy), MVector(-sx, -sy)};
        auto placeAlong = [&](const MVector& diagonal) {
            // The unit vector keeps the anchor 80 from the point on every diagonal, about 57 along
            // each axis.
            const MVector away = diagonal.unit();
            label->setAnchor(MPoint(dot->point().x + plottingLabelDistance * away.x,
                                    dot->point().y + plottingLabelDistance * away.y));
            label->setDirection(away);
        };
        int best = 0;
        // Below zero means nothing has been tried, so the first diagonal is taken whatever it
        // meets. A later one must be strictly better, which favours the earlier diagonal in a tie.
        int fewest = -1;
        if (!obstacles)
            obstacles.emplace(*plane);
        for (int d = 0; d < 4 && fewest != 0; ++d) {
            placeAlong(diagonals[d]);
            const int met = obstaclesMet(*obstacles, *label, dot);
            if (fewest < 0 || met < fewest) {
                fewest = met;
                best = d;
            }
        }
        // The loop leaves the letter on the last diagonal tried, which need not be the best one.
        placeAlong(diagonals[best]);
        // A score under 10 can come from gridlines alone; one other line already makes the plane
        // crowded.
        roomy = roomy && fewest < plottingLineWeight;
        // On a plane drawn as it is the gridlines leave a gap under the letter; over a work plane
        // they stay, as nothing of the work plane may change.
        if (drawnAsIs && fewest > 0) {
            plane->clearGridlinesUnder({label->boundingRect(MIntPoint(0, 0))});
            obstacles->reloadLines(*plane);
        }
        plane->addChild(label);
        // Without this the next letters could be put on top of this one.
        obstacles->addLabel(*label);
    }
    return roomy;
}


int MPlottingPointsGenerator::plottedPointsMet(const MShape& plane, const MLabel& label, const MPointElement* own)
{
    // The label must not be on the plane yet, or it would be counted as meeting itself.
    return obstaclesMet(PlaneObstacles(plane), label, own);
}

// Fills the first m_nNumPoints slots with different whole points inside the window. When the
// attempts run out it returns false with only part of the slots filled.
bool MPlottingPointsGenerator::generatePoints()
{
    const int lo = m_settings->p_bFirstQuadrantOnly ? 0 : -m_nRange;
    for (int i = 0; i < m_nNumPoints; ++i) {
        for (;;) {
            if (!m_attempts.next())
                return false;
            const int x = randomInt(lo, m_nRange);
            const int y = randomInt(lo, m_nRange);
            m_points[i] = MOrderedPair(MExpression(x), MExpression(y));
            // The origin lies on both axes, so it has no single quadrant or axis for an answer.
            if (m_settings->p_nComplexity == 0 && x == 0 && y == 0)
                continue;
            bool repeat = false;
            for (int j = 0; j < i && !repeat; ++j)
                repeat = m_points[j].isEqual(m_points[i]);
            if (!repeat)
                break;
        }
    }
    return true;
}

// Starts from three columns, or more beside a 20-unit plane, and narrows them with the page. At a
// page scale of 0.8 five columns become four; the count does not go below three.
MMathList MPlottingPointsGenerator::makePairColumns(const MOrderedPair* points, bool forQuestion) const
{
    int c = 3;
    if (forQuestion && m_settings->p_bProvideGraph && m_settings->p_nRangeChoice == 2)
        c = m_settings->p_bFirstQuadrantOnly ? 4 : 5;
    // Fewer columns on a narrower page.
    c = std::clamp(roundToInt(c * MExpQuestion::pageFigureScale()), std::min(c, 3), c);
    const bool lettered = m_settings->p_nComplexity == 2 || m_nNumPoints > 1;
    std::vector<MVerticalList> columns(c);
    std::vector<int> lineCounts(c, 0);
    for (int i = 0; i < m_nNumPoints; ++i) {
        MMathList line;
        if (lettered && i < m_strLetters.length())
            line.append(plottingLetter(m_strLetters.data()[i]));
        line.append(MMathObject(points[i]));
        // The deal runs across the columns, so the list reads line by line. pointsInColumns counts
        // on this order and has to change with it.
        columns[i % c].appendLine(line);
        ++lineCounts[i % c];
    }
    return plottingColumns(columns, lineCounts, "     ");
}

MMathList MPlottingPointsGenerator::makeQuadrantAnswer(const MOrderedPair* points) const
{
    // A single point has no letter in this kind of question, so its answer is the bare word.
    if (m_nNumPoints == 1) {
        MMathList list;
        list.append(MMathObject(points[0].locationWord()));
        return list;
    }
    std::vector<MVerticalList> columns(3);
    std::vector<int> lineCounts(3, 0);
    for (int i = 0; i < m_nNumPoints; ++i) {
        MMathList line;
        if (i < m_strLetters.length())
            line.append(plottingLetter(m_strLetters.data()[i]));
        line.append(MMathObject(": "));
        line.append(MMathObject(points[i].locationWord()));
        columns[i % 3].appendLine(line);
        ++lineCounts[i % 3];
    }
    return plottingColumns(columns, lineCounts, "   ");
}

// The flag is set here but not cleared, so one flag can gather the result of several planes. The
// caller has to start it at false.
MMathList MPlottingPointsGenerator::makeQuestionList(bool* crowded)
{
    MMathList list;
    switch (m_settings->p_nComplexity) {
    case 0:
        list = makePairColumns(m_points.data(), true);
        if (m_settings->p_bProvideGraph) {
            MVerticalList lines;
            lines.appendLine(list);
            lines.appendLine(MMathObject(static_cast<MShape*>(makeGraph(m_nRange * m_dGraphScale))));
            list = MMathList();
            list.append(MMathObject(lines));
        }
        break;
    case 1:
        // The plane to plot on is not part of the question math; generateQuestion attaches it as
        // the work shape.
        list = makePairColumns(m_points.data(), true);
        break;
    default: {
        MGeometryGraph* plane = makeGraph(m_nRange * m_dGraphScale);
        if (!plotPoints(plane, m_points.data(), GraphingBlue, 0))
            *crowded = true;
        // Has to follow the plotting, as the marks must be in place before the numbers can give
        // way to them.
        moveTickLabelsOffMarks(plane);
        list.append(MMathObject(static_cast<MShape*>(plane)));
        break;
    }
    }
    return list;
}

// Makes the right answer and the wrong ones alike, so they differ in their points and not in their
// form. The array must hold m_nNumPoints pairs.
MMathList MPlottingPointsGenerator::makeAnswerList(const MOrderedPair* points, bool* crowded) const
{
    switch (m_settings->p_nComplexity) {
    case 0:
        return makeQuadrantAnswer(points);
    // A choice plane is the full plane's side times a factor: 4320 * 0.65 = 2808 for range 10 at
    // page scale 1. fitFiguresToPage uses the same two factors to work the scale back, so they
    // must agree.
    case 1: {
        // Two 20-unit choice planes stand side by side on the page, gridlines every other unit.
        const double f = m_settings->p_nRangeChoice == 2 ? 0.41 : 0.65;
        // A choice holds a plain copy of its plane, which is the same made from a copy of the blank one.
        std::unique_ptr<MGeometryGraph> plane = blankPlane(m_nRange * m_dGraphScale * f);
        if (!plotPoints(plane.get(), points, plottingBlack, 0))
            *crowded = true;
        moveTickLabelsOffMarks(plane.get());
        // The choice holds a plain copy of the plane, made of the plane's own elements.
        MMathList list;
        list.appendShape(MShape::plainTakingChildren(*plane).release());
        return list;
    }
    default:
        return makePairColumns(points, false);
    }
}

// Finds a whole point near p, inside the window and different from p. The inner loop refuses
// points off the plane, the outer one refuses p itself, and each try costs an attempt. On failure
// the output is left as it was.
bool MPlottingPointsGenerator::makeWrongPoint(const MOrderedPair& p, MOrderedPair* out)
{
    const bool firstQuadrant = m_settings->p_bFirstQuadrantOnly != 0;
    const int lo = firstQuadrant ? 0 : -m_nRange;
    MOrderedPair q;
    do {
        do {
            if (!m_attempts.next())
                return false;
            if (firstQuadrant) {
                q = p.randomNearbyPoint(2.0, MExpression(1));
                // Now and then the coordinates change places too, as when x and y are mixed up:
                // (2, 4) turns into (4, 2). A swap can lead back to p, which the outer loop
                // catches.
                if (chance(30))
                    std::swap(q.x(), q.y());
            } else {
                q = p;
                q.perturb(1);
            }
        } while (!plottingWholeWithin(q.x(), lo, m_nRange) || !plottingWholeWithin(q.y(), lo, m_nRange));
    } while (q.isEqual(p));
    *out = q;
    return true;
}

void MPlottingPointsGenerator::dropPlanes()
{
    // buildQuestion comes here before each try, so planes drawn for one set of points can't stay
    // beside the next set.
    if (m_pWorkGraph || m_pAnswerGraph) {
        m_pWorkGraph.reset();
        m_pAnswerGraph.reset();
        clearCandidates();
    }
}

// Draws points until the planes made for them have no overlapping labels and no crowded letter,
// then fills the identity. It returns false when the attempts run out first, and the planes may
// then still be set.
bool MPlottingPointsGenerator::buildQuestion(int identity[6])
{
    const MPlottingPointsSettings& st = *m_settings;
    // Every slot is blanked, because the identity hashes ten of them whatever the count. With
    // three points, leftovers from an earlier question in the other slots would change the
    // identity.
    for (MOrderedPair& p : m_points)
        p = MOrderedPair();
    static constexpr int counts[] = {1, 3, 5, 10};
    m_nNumPoints = counts[std::clamp(st.p_nPointsChoice, 0, 3)];
    m_strLetters = randomLetterRun(m_nNumPoints, CString("OXY"));
    // Planes are as much smaller than on Letter as the page is.
    m_dGraphScale = scaleOf(st.p_nRangeChoice, st.p_bFirstQuadrantOnly != 0) * MExpQuestion::pageFigureScale();
    for (;;) {
        if (!m_attempts.next())
            return false;
        dropPlanes();
        if (!generatePoints())
            return false;
        ++m_labelLayouts;
        // The answer's letters go over the work plane: one with no free place beside its point
        // sends the points back to be drawn again, as on the question's other planes.
        bool answerCrowded = false;
        if (st.p_bProvideGraph && st.p_nComplexity == 1) {
            m_pWorkGraph = blankPlane(m_nRange * m_dGraphScale);
            // The answer plane starts as a copy of the work plane, and what the two share is
            // removed after plotting. The red points and letters that remain are laid over the
            // work plane. A gridline cut here would no longer match and would stay behind, hence
            // the false for drawnAsIs.
            m_pAnswerGraph = std::make_unique<MGeometryGraph>(*m_pWorkGraph);
            answerCrowded = !plotPoints(m_pAnswerGraph.get(), m_points.data(), GraphingRed, 0, false);
            m_pAnswerGraph->removeMatchingElements(m_pWorkGraph.get());
        }
        const bool workOverlaps = m_pWorkGraph && m_pWorkGraph->labelsOverlap(0, 0);
        const bool answerOverlaps = m_pAnswerGraph && m_pAnswerGraph->labelsOverlap(0, 0);
        if (!workOverlaps && !answerOverlaps && !answerCrowded)
            break;
    }
    // Kind and count share one number: plotting five points gives 105. fitFiguresToPage takes it
    // apart again, so the count must stay below 100.
    identity[0] = st.p_nComplexity * 100 + m_nNumPoints;
    // Five hashes of two points each cover the ten slots.
    for (int k = 0; k < 5; ++k)
        identity[k + 1] = int(pairIdentity(m_points[2 * k], m_points[2 * k + 1]));
    return true;
}

void MPlottingPointsGenerator::setDirectionsAndTitle(MExpQuestion& question)
{
    const int complexity = std::clamp(m_settings->p_nComplexity, 0, 2);
    m_directions = plottingDirections[complexity];
    m_description = plottingTitles[complexity];
    QString prompt = m_directions.toQString();
    // The full stop gives way to a colon: "Plot each point." becomes "Plot each point: ".
    while (prompt.endsWith(QLatin1Char('.')) || prompt.endsWith(QLatin1Char(' ')))
        prompt.chop(1);
    question.setPrompt(CString(prompt + QStringLiteral(": ")));
}

// Handles questions with one point, where mixing right and wrong points would give too little
// variety. For more points it returns true and leaves next alone, so addGeneralChoices fills the
// slots.
bool MPlottingPointsGenerator::addSinglePointChoices(MExpQuestion& question, int* next)
{
    if (m_nNumPoints != 1)
        return true;
    const MPlottingPointsSettings& st = *m_settings;
    if (st.p_nComplexity == 0) {
        // One sample point for each possible answer: the two axes, then the four quadrants. The
        // origin is missing because generatePoints does not allow it in this kind of question.
        static constexpr int regions[6][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
        for (const auto& r : regions) {
            const MOrderedPair p{MExpression(r[0]), MExpression(r[1])};
            bool crowded = false;
            addCandidateChoice(makeAnswerList(&p, &crowded));
        }
        fillChoices(next, &question, 2, 0);
        return true;
    }
    if (st.p_nComplexity == 1) {
        MMathList answer;
        // The plane in choice 0 is saved as the free-response answer before the text "Point" and a
        // letter takes its place below.
        question.choiceAt(0, &answer);
        question.setSpecialFreeResponseAnswer(answer);
        m_strLetters = randomLetterRun(5, CString("OXY"));
        int k = 0;
        std::unique_ptr<MGeometryGraph> figure;
        // The points are drawn again while a letter can't keep clear of the others.
        do {
            // The inner loop repeats until the five points differ, the outer one until their
            // letters fit. makeWrongPoint spends an attempt on each try, so both stop when the
            // budget is gone.
            do {
                for (int i = 0; i < 5; ++i) {
                    if (!makeWrongPoint(m_points[0], &m_wrongPoints[i]))
                        return false;
                }
                // The right point replaces one of the five wrong ones at random, so its letter
                // gives no hint.
                k = randomInt(0, 4);
                m_wrongPoints[k] = m_points[0];
            } while (containsDuplicatePairs(m_wrongPoints.data(), 5));
            figure.reset(makeGraph(m_nRange * m_dGraphScale));
        } while (!plotPoints(figure.get(), m_wrongPoints.data(), GraphingBlue, 5));
        moveTickLabelsOffMarks(figure.get());
        question.setMultipleChoiceShape(figure.release());
        const auto pointText = [this](int i) { return CString("Point ") + CString(m_strLetters.data()[i]); };
        question.setChoice(0, MMathObject(pointText(k)), 1);
        // The other four letters fill choices 1 to 4 in order. With k = 2 these are points 0, 1, 3
        // and 4.
        int c = 1;
        for (int i = 0; i < 5; ++i) {
            if (i != k)
                question.setChoice(c++, MMathObject(pointText(i)), 0);
        }
        *next = 5;
        return true;
    }
    // A refused choice leaves the slot open, and the next wrong point is tried in it.
    while (*next < 5) {
        MOrderedPair w;
        if (!makeWrongPoint(m_points[0], &w))
            return false;
        bool crowded = false;
        if (question.setChoice(*next, makeAnswerList(&w, &crowded), 0))
            ++*next;
    }
    return true;
}

// Builds each wrong answer by mixing right points with nearby wrong ones, so that most choices
// look partly right. It does nothing when next is already 5.
bool MPlottingPointsGenerator::addGeneralChoices(MExpQuestion& question, int* next)
{
    const int n = m_nNumPoints;
    int attempt = 0;
    std::array<MOrderedPair, MaxPoints> chosen;
    while (*next < 5) {
        ++attempt;
        // True on rounds 1, 21, 41 and so on: a set of wrong points that yields too few usable
        // choices is replaced after 20 rounds.
        if (attempt % 20 == 1) {
            do {
                for (int i = 0; i < n; ++i) {
                    if (!makeWrongPoint(m_points[i], &m_wrongPoints[i]))
                        return false;
                }
            } while (containsDuplicatePairs(m_wrongPoints.data(), n));
        }
        bool changed = false;
        do {
            if (!m_attempts.next())
                return false;
            changed = false;
            for (int i = 0; i < n; ++i) {
                // Each point stays right about 55 times in 100. With three points all of them stay
                // right about once in six, and that mix is drawn again because it would repeat the
                // answer.
                const bool keep = chance(55);
                // A wrong point can fall on another point's right place, so the finished mix is
                // checked for duplicates as well.
                chosen[i] = keep ? m_points[i] : m_wrongPoints[i];
                changed = changed || !keep;
            }
        } while (!changed || containsDuplicatePairs(chosen.data(), n));
        // A plane whose letters can't all keep clear is not offered.
        bool crowded = false;
        MMathList choice = makeAnswerList(chosen.data(), &crowded);
        // A refused or crowded choice keeps the slot for the next round.
        if (!crowded && question.setChoice(*next, std::move(choice), 0))
            ++*next;
    }
    return true;
}

// Draws a finished question's figures again for the present page. The identity holds only hashes,
// so the points are read back from the text and planes. It returns false for a layout it does not
// recognise, and all such exits come before the question is changed.
bool MPlottingPointsGenerator::fitFiguresToPage(MExpQuestion* question)
{
    static constexpr int counts[] = {1, 3, 5, 10};
    // Takes apart the number buildQuestion made: 210 is kind 2 with ten points.
    const int complexity = question->identityConstant(1) / 100;
    const int count = question->identityConstant(1) % 100;
    const int* countAt = std::find(std::begin(counts), std::end(counts), count);
    if (complexity < 0 || complexity > 2 || countAt == std::end(counts))
        return false;

    // What the question shows: its points and letters, and the planes that give the window.
    const MMathList& math = question->questionMath();
    const MMathList* columns = &math;
    const MShape* questionPlane = nullptr;
    if (complexity == 0 && math.count() == 1 && math.at(0)->verticalList()) {
        const MVerticalList* lines = math.at(0)->verticalList();
        if (lines->lineCount() != 2 || lines->line(1)->count() != 1)
            return false;
        columns = lines->line(0);
        questionPlane = lines->line(1)->at(0)->shape();
    } else if (complexity == 2) {
        questionPlane = math.count() == 1 ? math.at(0)->shape() : nullptr;
        if (!questionPlane)
            return false;
    }
    const bool choicePlanes = complexity == 1 && count > 1;
    // The first plane found gives the window. Choice 0 will do among the choices, since all of
    // them were drawn with the same window.
    const MShape* sized = questionPlane           ? questionPlane
                          : question->workShape() ? question->workShape()
                          : choicePlanes          ? choiceShape(*question, 0)
                                                  : question->multipleChoiceShape();
    int lo = 0;
    int range = 0;
    double unit = 0;
    if (!sized || !planeXWindow(*sized, &lo, &range, &unit))
        return false;
    const int rangeChoice = range == rangeOf(0) ? 0 : range == rangeOf(1) ? 1 : range == rangeOf(2) ? 2 : -1;
    // Only the two windows makeGraph uses are accepted, from 0 or from -range.
    if (rangeChoice < 0 || (lo != 0 && lo != -range))
        return false;
    std::vector<MOrderedPair> points;
    CString letters;
    // A coordinates question shows its points on the plane alone; the other two kinds list them as
    // pairs.
    if (!(questionPlane && complexity == 2 ? pointsOnPlane(*questionPlane, unit, &points, &letters)
                                           : pointsInColumns(*columns, &points, &letters))
        || int(points.size()) != count)
        return false;

    MPlottingPointsSettings st;
    st.p_bMultipleChoice = question->format() == QuestionMultipleChoice ? 1 : 0;
    st.p_nComplexity = complexity;
    st.p_nPointsChoice = int(countAt - counts);
    st.p_nRangeChoice = rangeChoice;
    st.p_bFirstQuadrantOnly = lo == 0 ? 1 : 0;
    // Whether a plane was provided is told from the shapes the question carries.
    st.p_bProvideGraph = complexity == 1 ? question->workShape() != nullptr : complexity == 2 || questionPlane;

    // The planes are drawn as generateQuestion draws them, from the generator's state for a
    // question: kept aside and put back after.
    const MPlottingPointsSettings* settings = m_settings;
    const int savedRange = m_nRange;
    const int savedCount = m_nNumPoints;
    const double savedScale = m_dGraphScale;
    const std::array<MOrderedPair, MaxPoints> savedPoints = m_points;
    const CString savedLetters = m_strLetters;
    // m_settings is about to point at the local st, so it must be put back before st goes out of
    // scope. The guard does that on every way out from here.
    const auto restore = qScopeGuard([&] {
        m_settings = settings;
        m_nRange = savedRange;
        m_nNumPoints = savedCount;
        m_dGraphScale = savedScale;
        m_points = savedPoints;
        m_strLetters = savedLetters;
    });
    m_settings = &st;
    m_nRange = range;
    m_nNumPoints = count;
    m_dGraphScale = scaleOf(rangeChoice, lo == 0) * MExpQuestion::pageFigureScale();
    std::copy(points.begin(), points.end(), m_points.begin());
    m_strLetters = letters;
    // The kept planes stay, but their labels are measured anew before the next copy is made.
    for (BlankPlane& blank : m_blankPlanes) {
        blank.plane->invalidateLabelLayouts();
        blank.measured = false;
    }

    // The room to draw the plane in follows the plane, and keeps what the teacher added to it.
    if (complexity == 1 && !st.p_bProvideGraph && question->format() == QuestionFreeResponse) {
        const double drawnAt = choicePlanes ? (rangeChoice == 2 ? 0.41 : 0.65) : 1.0;
        // Works back the scale the question was drawn at. A choice plane with unit 140.4 and
        // window -10 to 10 gives 140.4 * 20 / (10 * 0.65) = 432, so the old room was 4320. If the
        // new room is 3888, a space of 4520 becomes 4520 + 3888 - 4320 = 4088, and the 200 added
        // by hand survive.
        const double wasScale = unit * (range - lo) / (range * drawnAt);
        const int was = roundToInt(range * wasScale);
        question->setSpaceAfter(std::max(0, question->spaceAfter() + spaceAfterOf(st) - was));
    }

    // The points are fixed here and can't be drawn again, so a crowded plane is accepted and the
    // flag is not acted on.
    bool crowded = false;
    question->replaceQuestionFigures(makeQuestionList(&crowded));
    if (complexity == 1 && st.p_bProvideGraph) {
        std::unique_ptr<MGeometryGraph> work = blankPlane(m_nRange * m_dGraphScale);
        // Repeats the steps of buildQuestion, without its test for overlapping labels.
        auto answer = std::make_unique<MGeometryGraph>(*work);
        plotPoints(answer.get(), m_points.data(), GraphingRed, 0, false);
        answer->removeMatchingElements(work.get());
        question->setWorkShape(work.release());
        question->setAnswerShape(answer.release());
    }
    if (choicePlanes) {
        // The choices have been shuffled and their wrong points are recorded only in their planes,
        // so each is read from its own. A choice that can't be read keeps its old figure. Its
        // letters are not needed, as all choices share those of the question.
        for (int i = 0; i < 5; ++i) {
            const MShape* plane = choiceShape(*question, i);
            std::vector<MOrderedPair> shown;
            CString unused;
            int choiceLo = 0;
            int choiceRange = 0;
            double choiceUnit = 0;
            if (!plane || !planeXWindow(*plane, &choiceLo, &choiceRange, &choiceUnit)
                || !pointsOnPlane(*plane, choiceUnit, &shown, &unused) || int(shown.size()) != count)
                continue;
            question->replaceChoiceFigures(i, makeAnswerList(shown.data(), &crowded));
        }
    } else if (complexity == 1 && question->multipleChoiceShape()) {
        // One point: its plane is the answer, and the multiple-choice figure shows it among four
        // others, each with its letter.
        question->setSpecialFreeResponseAnswer(makeAnswerList(m_points.data(), &crowded));
        std::vector<MOrderedPair> shown;
        int figureLo = 0;
        int figureRange = 0;
        double figureUnit = 0;
        // The figure's own letters go into m_strLetters, so the choices that name a point by its
        // letter still fit the new figure.
        if (planeXWindow(*question->multipleChoiceShape(), &figureLo, &figureRange, &figureUnit)
            && pointsOnPlane(*question->multipleChoiceShape(), figureUnit, &shown, &m_strLetters)
            && shown.size() == 5) {
            std::copy(shown.begin(), shown.end(), m_wrongPoints.begin());
            std::unique_ptr<MGeometryGraph> figure(makeGraph(m_nRange * m_dGraphScale));
            plotPoints(figure.get(), m_wrongPoints.data(), GraphingBlue, 5);
            moveTickLabelsOffMarks(figure.get());
            question->setMultipleChoiceShape(figure.release());
        }
    }
    return true;
}

// Returns a question the caller owns, or null when the attempts ran out or the question was
// dropped as a repeat.
MExpQuestion* MPlottingPointsGenerator::generateQuestion()
{
    const MPlottingPointsSettings& st = current();
    // The helpers read the settings, the range and the kept planes from members, so these must be
    // set before buildQuestion is called.
    m_settings = &st;
    m_attempts.restart();
    m_nRange = rangeOf(st.p_nRangeChoice);
    for (BlankPlane& blank : m_blankPlanes) {
        blank.plane->invalidateLabelLayouts();
        blank.measured = false;
    }
    clearCandidates();
    int identity[6] = {};
    MMathList questionMath;
    MMathList answerMath;
    // The points are drawn again while a plane of the question or the answer has a letter that
    // can't keep clear.
    for (bool crowded = true; crowded;) {
        // Each round goes on with the same budget, so points that keep crowding end in giving up
        // and not in an endless loop.
        if (!buildQuestion(identity)) {
            dropPlanes();
            return m_attempts.cannotMakeQuestion("MPlottingPointsGenerator");
        }
        crowded = false;
        questionMath = makeQuestionList(&crowded);
        answerMath = makeAnswerList(m_points.data(), &crowded);
    }

    auto question = std::make_unique<MExpQuestion>();
    question->setFormat(st.p_bMultipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(IdentityKind, identity[0], identity[1], identity[2], identity[3], identity[4],
                                   identity[5]);
    // Tested before the wrong choices are made, which saves that work for a repeat. Any planes
    // drawn for it stay until the next buildQuestion drops them.
    if (dropsRepeat(*question))
        return nullptr;
    setDirectionsAndTitle(*question);
    // The question takes both planes over, and the generator's pointers are empty afterwards.
    if (m_pWorkGraph && m_pAnswerGraph) {
        question->setWorkShape(m_pWorkGraph.release());
        question->setAnswerShape(m_pAnswerGraph.release());
    }
    question->setQuestionMath(questionMath);
    question->setChoice(0, std::move(answerMath), 1);
    int next = 1;
    // For a plotting or coordinates question with one point the first call brings next to 5, and
    // the second then finds nothing to do.
    if (!addSinglePointChoices(*question, &next) || !addGeneralChoices(*question, &next)) {
        dropPlanes();
        return m_attempts.cannotMakeQuestion("MPlottingPointsGenerator");
    }
    // When the settings ask for no particular space, the value already in m_spaceTrailing is used.
    if (const int space = spaceAfterOf(st); space >= 0)
        m_spaceTrailing = space;
    question->setSpaceAfter(m_spaceTrailing);
    // Comes last because the methods above rely on the right answer being choice 0.
    question->shuffleChoices(1);
    return question.release();
}
