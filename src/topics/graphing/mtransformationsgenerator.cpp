/*
 * Makes questions on translations, reflections and rotations of a point, triangle or
 * quadrilateral: write the rule, graph the image or list its vertices. generateQuestion draws a
 * kind, then a figure, then a transformation, applies it and builds the question; each step reads
 * members the earlier ones set, so the order is fixed. Distractors take the same path with the
 * same figure and overwrite the transformation and image members. fitFiguresToPage works
 * backwards: it recovers figure and image from a question's drawings and draws them again at the
 * present page size. m_attempts bounds the redraw loops.
 */
#include "mtransformationsgenerator.h"

#include "graphingplanes.h"
#include "mbinaryrelation.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mfancytext.h"
#include "mpolygon.h"
#include "msimplelinesegment.h"
#include "mgeometrygraph.h"
#include "mlabel.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "morderedpair.h"
#include "mpreferences.h"
#include "mverticallist.h"
#include "planeletters.h"
#include "randomfigures.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"
#include "wordbank.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// How far labelVertices(…, 9, 30) puts a vertex letter from its vertex.
constexpr double vertexLetterDistance = 40;

// Each vertex letter of polygon at the place its rule gives it, or, where that meets a letter,
// dot or line of the shapes, at the first free diagonal from its vertex (the same distance out).
// With a plane to cut, a letter that only gridlines meet wherever it goes has them cut under it.
// False when a letter meets more than gridlines wherever it goes.
bool placeVertexLettersClear(MPolygon* polygon, const QList<const MShape*>& shapes,
                             MGeometryGraph* gridlinesCut = nullptr)
{
    bool roomy = true;
    LetterObstacles obstacles;
    for (const MShape* shape : shapes)
        obstacles.add(*shape);
    const QList<MLabel*> labels = MShape::labelList(polygon);
    for (int i = 1; i <= polygon->count(); ++i) {
        // The labels are found by name, counted from 1, with a separate name for a lone point.
        // drawnLetters builds the same names, so the two have to change together.
        CString name;
        if (polygon->count() == 1)
            name = polygon->name() + " Single Point Label";
        else
            name.format("%s Point %i Label", polygon->name().data(), i);
        const auto found = std::find_if(labels.cbegin(), labels.cend(),
                                        [&name](const MLabel* l) { return l->name() == name; });
        // A vertex without a label is passed over and does not count as crowded.
        if (found == labels.cend())
            continue;
        MLabel* label = *found;
        const MPoint vertex = polygon->vertex(i);
        // A point at the origin has no direction away from it: its letter takes the diagonals.
        const MVector out(vertex, label->anchor());
        const double distance = out.length() > 0 ? out.length() : vertexLetterDistance;
        // The call stands to the left of && so that it still runs after an earlier letter found no
        // room. The other way round, the first failure would leave the remaining letters unplaced.
        roomy = placeLetterClear(label, vertex, distance, letterDirections(out), obstacles, gridlinesCut) && roomy;
    }
    return roomy;
}

// The two polygons have the same vertices, in whatever order.
bool sameVertices(const MPolygon& a, const MPolygon& b)
{
    // With equal counts it is enough to look for a's vertices in b, provided a holds no vertex
    // twice: A, A, B against A, B, C would pass.
    if (a.count() != b.count())
        return false;
    for (int i = 1; i <= a.count(); ++i) {
        bool found = false;
        for (int j = 1; j <= b.count() && !found; ++j)
            found = a.vertex(i) == b.vertex(j);
        if (!found)
            return false;
    }
    return true;
}

// The wording of one task type, which buildQuestion copies into the generator's directions,
// description and prompt.
struct TransformationTaskTexts
{
    const char* directions;
    const char* description;
    const char* prompt;
};

// Indexed by p_nTaskType, so the order of the rows is fixed: 0 asks for the rule, 1 for the graph
// of the image, 2 for its vertices.
const TransformationTaskTexts transformationTaskTexts[] = {
    {"Write a rule to describe each transformation.", "Writing a Rule for a Transformation",
     "Write a rule for the transformation: "},
    {"Graph the image of the figure using the transformation given.", "Graphing the Image of a Transformation",
     "Graph the image: "},
    {"Find the coordinates of the vertices of each figure after the given transformation.",
     "Finding the Coordinates of the Image After a Transformation", "Find the vertices of the image: "},
};

constexpr int transformationWrapWidth = 4320;

// The polygons drawn on a graph, or in a shape holding such drawings, in order.
QList<const MPolygon*> drawnPolygons(const MShape& shape)
{
    // Looks at direct children only and keeps their order, by which fitFiguresToPage tells a
    // figure from its image.
    QList<const MPolygon*> polygons;
    for (const MGeometryElement* child : shape.children()) {
        if (const auto* polygon = dynamic_cast<const MPolygon*>(child))
            polygons.append(polygon);
    }
    return polygons;
}

// Twips to a unit of a transformation graph, as the graph made them from its whole side.
bool graphScale(const MShape& graph, double* scale)
{
    // A plane whose x window is not exactly -GridRange to GridRange is refused, so that some other
    // graph is not measured as one of these.
    int lo = 0;
    int hi = 0;
    double unit = 0;
    if (!planeXWindow(graph, &lo, &hi, &unit) || lo != -MTransformationsGenerator::GridRange
        || hi != MTransformationsGenerator::GridRange)
        return false;
    // Multiplying back to the whole side and rounding there removes the error left in the unit.
    // Over a span of 20, a unit of 71.99999 gives 1439.9998, which rounds to 1440 and makes the
    // scale 72.
    const double span = double(hi) - double(lo);
    *scale = double(std::lround(unit * span)) / span;
    return *scale > 0;
}

// The letters of a drawn polygon's vertices (labelVertices), without their suffix.
CString drawnLetters(const MPolygon& drawn)
{
    CString letters;
    // A vertex whose label is absent, empty or made of more than one piece adds no letter, so the
    // result can be shorter than the vertex count.
    for (int i = 1; i <= drawn.count(); ++i) {
        CString name;
        if (drawn.count() == 1)
            name = drawn.name() + " Single Point Label";
        else
            name.format("%s Point %i Label", drawn.name().data(), i);
        for (const MGeometryElement* child : drawn.children()) {
            const auto* label = dynamic_cast<const MLabel*>(child);
            const MFancyText* text =
                label && label->name() == name && label->content().count() == 1 ? label->content().at(0)->fancyText() : nullptr;
            if (text && !text->text().isEmpty()) {
                // The first character alone turns A' back into A; the prime is added again when
                // the image is redrawn.
                letters += text->text().charAt(0);
                break;
            }
        }
    }
    return letters;
}

// The figure a polygon drawn at scale shows, as chooseFigure makes it: whole vertices.
std::unique_ptr<MPolygon> figureOf(const MPolygon& drawn, double scale)
{
    if (drawn.count() < 1)
        return nullptr;
    auto figure = std::make_unique<MPolygon>(CString("Original Polygon"));
    for (int i = 1; i <= drawn.count(); ++i) {
        const MPoint p = drawn.vertex(i);
        const double x = p.x / scale;
        const double y = p.y / scale;
        // A vertex off the whole units means the drawing was not made from a figure of this
        // generator, or not at this scale. At 72 to a unit, 216 reads as 3 and passes, while 220
        // reads as about 3.06 and gives null.
        if (std::abs(x - std::round(x)) > 1e-6 || std::abs(y - std::round(y)) > 1e-6)
            return nullptr;
        // Rounded to drop the division error, so that imageOf transforms the same whole
        // coordinates the question was made from.
        figure->addVertex(MPoint(std::round(x), std::round(y)));
    }
    // The line width chooseFigure gives its polygons; a single point gets none there either.
    if (figure->count() > 1) {
        figure->style().setWidth(30);
        figure->propagateStyle();
    }
    return figure;
}

// The image of the figure under the transformation of the kinds a question draws that takes it
// where a polygon drawn at scale shows it; null when none does. Made as applyTransformation makes
// it, so that it is the very image the drawing was made of.
std::unique_ptr<MPolygon> imageOf(const MPolygon& figure, const MPolygon& drawn, double scale)
{
    if (figure.count() != drawn.count() || figure.count() < 1)
        return nullptr;
    std::vector<std::unique_ptr<MPolygon>> candidates;
    // Each candidate starts from a fresh copy of the figure, so that the transformations do not
    // pile up on one another.
    const auto candidate = [&](auto transform) {
        auto image = std::make_unique<MPolygon>(figure);
        transform(*image);
        candidates.push_back(std::move(image));
    };
    const MPoint first = drawn.vertex(1);
    // The only translation that can fit is the one taking the first vertex to its drawn place. The
    // other vertices are checked below with the rest of the candidates. For a single point this
    // candidate fits whatever the real transformation was, which does no harm, as only the image
    // is returned.
    const double dx = std::round(first.x / scale - figure.vertex(1).x);
    const double dy = std::round(first.y / scale - figure.vertex(1).y);
    candidate([&](MPolygon& image) { image.translateBy(MVector(dx, dy)); });
    const int range = MTransformationsGenerator::GridRange;
    for (int c = -range; c <= range; ++c) {
        // The lines have the same end points, 100 units out, as those chooseTransformation makes,
        // so the arithmetic of the reflection repeats too. Its lines are whole numbers within the
        // grid, hence the range of c.
        candidate([c](MPolygon& image) { image.reflect(MSimpleLineSegment(-100, c, 100, c)); });
        candidate([c](MPolygon& image) { image.reflect(MSimpleLineSegment(c, -100, c, 100)); });
    }
    // The angles chooseTransformation can draw; a new angle there has to be added here, or its
    // images will not be recognised.
    for (const int angle : {90, -90, 180})
        candidate([angle](MPolygon& image) { image.rotate(MPoint(0, 0), angle); });
    // The one drawn exactly, else one drawn within a hair.
    for (const double tolerance : {0.0, 1e-6 * scale}) {
        // Every candidate is tried at zero tolerance before the looser one is used, so that an
        // exact match late in the list wins over a near match early in it. Vertices are compared
        // index by index, so the same points in another order do not match.
        for (std::unique_ptr<MPolygon>& image : candidates) {
            bool same = true;
            for (int i = 1; i <= image->count() && same; ++i) {
                const MPoint p = image->vertex(i);
                const MPoint q = drawn.vertex(i);
                same = std::abs(p.x * scale - q.x) <= tolerance && std::abs(p.y * scale - q.y) <= tolerance;
            }
            if (same)
                return std::move(image);
        }
    }
    return nullptr;
}

} // namespace

// Brings the choices into range and keeps at least one kind of transformation and one kind of
// figure switched on. p_nRotateDirection is left as it is: chooseTransformation tests for 1 and 2
// and takes any other value as counterclockwise.
void MTransformationsSettings::clamp()
{
    p_nGiven = std::clamp(p_nGiven, 0, 1);
    p_nRuleNotation = std::clamp(p_nRuleNotation, 0, 2);
    p_nReflectAbout = std::clamp(p_nReflectAbout, 0, 1);
    p_nTaskType = std::clamp(p_nTaskType, 0, 2);
    // With all three kinds off, chooseKind would reject every draw until the attempts ran out.
    if (!p_bTranslations && !p_bReflections && !p_bRotations)
        p_bTranslations = 1;
    // The same holds for chooseFigure when no kind of figure is on.
    if (!p_bSinglePoint && !p_bTriangles && !p_bQuadrilaterals)
        p_bTriangles = 1;
}

VELTO_IMPLEMENT_SERIAL(MTransformationsGenerator, "CObject", 1)
VELTO_IMPLEMENT_SERIAL(MTransformationTranslationGenerator, "MTransformationsGenerator", 1)
VELTO_IMPLEMENT_SERIAL(MTransformationReflectionGenerator, "MTransformationsGenerator", 1)
VELTO_IMPLEMENT_SERIAL(MTransformationRotationGenerator, "MTransformationsGenerator", 1)

MTransformationsGenerator::MTransformationsGenerator()
{
    // Stands only until buildQuestion puts in the texts of the task type, together with the
    // description.
    m_directions = "DIRECTIONS NOT SET";
    m_description = "Transformations in the Coordinate Plane";
}

MTransformationsGenerator::~MTransformationsGenerator() = default;

MTransformationTranslationGenerator::MTransformationTranslationGenerator()
{
    // With the other two flags off, chooseKind can settle on nothing but a translation. The two
    // constructors below do the same for their own kind.
    p_bTranslations = 1;
    p_bReflections = 0;
    p_bRotations = 0;
    p_nRotateDirection = 0;
    // Comes last, so that the settings it passes on are the ones just made.
    settingsToDialog();
}

MTransformationReflectionGenerator::MTransformationReflectionGenerator()
{
    p_bTranslations = 0;
    p_bReflections = 1;
    p_bRotations = 0;
    p_nRotateDirection = 0;
    settingsToDialog();
}

MTransformationRotationGenerator::MTransformationRotationGenerator()
{
    p_bTranslations = 0;
    p_bReflections = 0;
    p_bRotations = 1;
    p_nRotateDirection = 0;
    settingsToDialog();
}

void MTransformationsGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // The fields are listed without names, so position alone ties a stored value to its setting.
    // Reordering the list or inserting into it would make stored sets load into the wrong fields.
    serializeSettings(ar, ArchiveVersion,
                      {&p_bMultipleChoice, &p_nGiven, &p_nRuleNotation, &p_nReflectAbout, &p_nRotateDirection,
                       &p_nTaskType, &p_bSinglePoint, &p_bTriangles, &p_bQuadrilaterals, &p_bTranslations,
                       &p_bReflections, &p_bRotations});
}

void MTransformationsGenerator::integralExtents(const MPolygon& polygon, int* minX, int* maxX, int* minY, int* maxY)
{
    *minX = *minY = 0;
    *maxX = *maxY = 0;
    // The vertices are rounded because a figure scaled by 0.001 may miss its whole units by a
    // hair. An empty polygon skips the loop and leaves all four extents at 0.
    for (int i = 1; i <= polygon.count(); ++i) {
        const MPoint p = polygon.vertex(i);
        const int x = roundToInt(p.x);
        const int y = roundToInt(p.y);
        // The first vertex always replaces the starting zeros; otherwise a figure lying wholly at
        // x = 3 to 6 would report a minimum of 0.
        if (i == 1 || x < *minX)
            *minX = x;
        if (i == 1 || x > *maxX)
            *maxX = x;
        if (i == 1 || y < *minY)
            *minY = y;
        if (i == 1 || y > *maxY)
            *maxY = y;
    }
}

MGeometryGraph* MTransformationsGenerator::newTransformationGraph(int size, const char* name)
{
    // A page shorter than PlanesPageHeight shrinks the plane in proportion, and a taller one
    // leaves it at size. At three quarters of that height, a side of 2000 becomes 1500.
    const double page = std::min(1.0, double(MExpQuestion::printableHeight()) / PlanesPageHeight);
    // At least 1, so that a tiny page does not yield a plane with no side. The caller owns the
    // graph returned.
    const int side = std::max(1, int(std::lround(size * page)));
    return new MGeometryGraph(-GridRange, GridRange, -GridRange, GridRange, side, side, 1, 1, 1, 0, CString(name),
                              GraphUnitsPlain, GraphUnitsPlain, 0);
}

MPolygon* MTransformationsGenerator::putOnGraph(MGeometryGraph* graph, const MPolygon& polygon,
                                                const CString& letters, const char* suffix, bool* roomy)
{
    // The graph gets its own copy, which leaves the caller's polygon in grid units. The pointer
    // returned is for further styling and lettering while the graph lives.
    auto* copy = new MPolygon(polygon);
    // Spoken with its vertices, so that planes showing different figures read differently.
    const MMathList vertices = polygon.vertexCoordinateList(letters, CString(suffix), 1);
    graph->addShowing(CString("the vertices ") + vertices.toPlainText(), 0);
    graph->addFigure(copy);
    // Lettered only once it is on the graph, where the vertices stand at drawing scale: the
    // letters' distance is a drawing length, not a number of grid units.
    copy->labelVertices(letters, CString(suffix), 9, 30);
    copy->addVertexPoints(0);
    // roomy is only ever lowered, so one flag can be carried through several drawings and ends
    // false if any of them was crowded. Null means the caller does not ask.
    if (!placeVertexLettersClear(copy, {graph}, graph) && roomy)
        *roomy = false;
    return copy;
}

// Draws among all three kinds and rejects those switched off, which leaves the enabled ones
// equally likely. On failure m_nKind keeps its old value.
bool MTransformationsGenerator::chooseKind()
{
    const MTransformationsSettings& st = current();
    for (;;) {
        if (!m_attempts.next())
            return false;
        const int m = randomInt(1, 3);
        const int flag = m == Translation ? st.p_bTranslations : m == Reflection ? st.p_bReflections : st.p_bRotations;
        if (flag) {
            m_nKind = m;
            return true;
        }
    }
}

// Sets m_pFigure, m_bPointFigure and m_strLetters, and returns the three vertex keys that go into
// the question's identity. It reads m_nKind, so a kind has to be chosen first.
bool MTransformationsGenerator::chooseFigure(int* code1, int* code2, int* code3)
{
    const MTransformationsSettings& st = current();
    for (;;) {
        if (!m_attempts.next())
            return false;
        const int s = randomInt(1, 3);
        const int flag = s == 1 ? st.p_bSinglePoint : s == 2 ? st.p_bTriangles : st.p_bQuadrilaterals;
        if (!flag)
            continue;
        if (s == 1) {
            int x = 0;
            int y = 0;
            for (;;) {
                if (!m_attempts.next())
                    return false;
                x = randomInt(-GridRange, GridRange);
                y = randomInt(-GridRange, GridRange);
                const bool origin = x == 0 && y == 0;
                // The origin is its own image under a rotation about it and under a reflection
                // across an axis, so the question would show no change. A translation moves it,
                // and so may a reflection across another line.
                if (!(origin && (m_nKind == Rotation || (m_nKind == Reflection && st.p_nReflectAbout == 0))))
                    break;
            }
            m_pFigure = std::make_unique<MPolygon>(CString("Original Polygon"));
            m_pFigure->addVertex(MPoint(x, y));
            m_bPointFigure = 1;
        } else {
            // Drawn in thousandths so that the sides snap onto whole units, then placed against a
            // corner of the grid; a figure that does not fit the grid is drawn again.
            const int n = s + 1;
            bool placed = false;
            while (!placed) {
                if (!m_attempts.next())
                    return false;
                // n is 3 for a triangle (s = 2) and 4 for a quadrilateral (s = 3).
                m_pFigure.reset(randomPolygon(n, 1000, 5000, 1000, CString("Original Polygon")));
                if (!m_pFigure || !m_pFigure->snapVerticesToGrid(1000, 1000) || m_pFigure->hasExtremeAngle(15, 15))
                    continue;
                // Snapped vertices are multiples of 1000, so this gives whole units: 3000 becomes
                // 3. Scaling before the snap would leave nothing sensible to snap to.
                m_pFigure->scale(0.001);
                m_pFigure->style().setWidth(30);
                m_pFigure->propagateStyle();
                int minX = 0, maxX = 0, minY = 0, maxY = 0;
                integralExtents(*m_pFigure, &minX, &maxX, &minY, &maxY);
                // Puts the figure 0 to 2 units from the right or left edge, and the next line does
                // the same for top and bottom. If GridRange were 10, a figure with maxX 4 and a
                // draw of 1 would move by 10 - 4 - 1 = 5, so that its right side stands at 9.
                const int dx = chance(50) ? GridRange - maxX - randomInt(0, 2) : -GridRange - minX + randomInt(0, 2);
                const int dy = chance(50) ? GridRange - maxY - randomInt(0, 2) : -GridRange - minY + randomInt(0, 2);
                m_pFigure->translateBy(MVector(dx, dy));
                // Measured again because a figure set against one edge can still stick out past
                // the opposite one.
                integralExtents(*m_pFigure, &minX, &maxX, &minY, &maxY);
                placed = minX >= -GridRange && maxX <= GridRange && minY >= -GridRange && maxY <= GridRange;
            }
            m_bPointFigure = 0;
        }
        break;
    }
    // Four letters are drawn whatever the figure; one with fewer vertices uses the first of them.
    m_strLetters = randomLetterRun(4, CString());
    m_pFigure->vertexKeys(*code1, *code2, *code3);
    return true;
}

// Draws the parameters of a transformation of kind m_nKind for m_pFigure, and the letters its
// image will carry. The figure is not moved here: applyTransformation does that from the members
// set. param1 and param2 take numbers that tell one transformation from another in the question's
// identity.
bool MTransformationsGenerator::chooseTransformation(int* param1, int* param2)
{
    const MTransformationsSettings& st = current();
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    integralExtents(*m_pFigure, &minX, &maxX, &minY, &maxY);
    switch (m_nKind) {
    case Rotation: {
        int angle = 180;
        // Half the rotations are half turns. The rest are quarter turns: clockwise for setting 1,
        // either way for setting 2, otherwise counterclockwise. So with setting 2 each quarter
        // turn comes up one time in four.
        if (!chance(50)) {
            angle = 90;
            if (st.p_nRotateDirection == 1 || (st.p_nRotateDirection == 2 && chance(50)))
                angle = -90;
        }
        m_nRotation = angle;
        *param1 = angle;
        // A rotation keeps the order of the vertices, so each letter stays at its index.
        m_strImageLetters = m_strLetters;
        return true;
    }
    case Reflection: {
        if (st.p_nReflectAbout == 0) {
            if (chance(50) && (maxY != 0 || minY != 0))
                m_reflectionLine = MSimpleLineSegment(-100, 0, 100, 0);
            else
                m_reflectionLine = MSimpleLineSegment(0, -100, 0, 100);
        } else if (chance(50)) {
            int c = 0;
            do {
                if (!m_attempts.next())
                    return false;
                // A reflection takes x to 2c - x, and these bounds keep the image on the grid. If
                // GridRange were 10, a figure from x = -2 to 3 would allow c from -3 to 4: at 4
                // the vertex at -2 lands on 10, at -3 the vertex at 3 lands on -9. Division drops
                // the fraction towards zero, which narrows the bounds and never widens them. A
                // figure lying on the line itself is drawn again, as it would not move.
                c = randomInt((maxX - GridRange) / 2, (minX + GridRange) / 2);
            } while (minX == maxX && c == minX);
            m_reflectionLine = MSimpleLineSegment(c, -100, c, 100);
        } else {
            int c = 0;
            do {
                if (!m_attempts.next())
                    return false;
                // The same bounds for y, with a horizontal line.
                c = randomInt((maxY - GridRange) / 2, (minY + GridRange) / 2);
            } while (minY == maxY && c == minY);
            m_reflectionLine = MSimpleLineSegment(-100, c, 100, c);
        }
        // Each end point is packed as 100x + y. The line x = 3 gives 200 and 400, the line y = 3
        // gives -9997 and 10003. The two numbers differ by 200 for a vertical line and by 20000
        // for a horizontal one, so the two sorts cannot be confused.
        const MPoint& a = m_reflectionLine.start();
        const MPoint& b = m_reflectionLine.end();
        *param1 = roundToInt(a.x) * 100 + roundToInt(a.y);
        *param2 = roundToInt(b.x) * 100 + roundToInt(b.y);
        // Reflecting a polygon turns its ring around: from three vertices on the image's vertices
        // are the images of vertices 2, 1, n, n - 1, ..., 3. Each image vertex keeps the letter of
        // the vertex it came from.
        const int n = std::min(m_pFigure->count(), m_strLetters.length());
        m_strImageLetters = m_strLetters.leftPart(std::min(n, 1));
        if (n == 2) {
            m_strImageLetters = CString(m_strLetters.charAt(1)) + CString(m_strLetters.charAt(0));
        } else if (n >= 3) {
            // For the letters ABCD this gives BA and then, from the end backwards, DC: BADC. A
            // triangle ABC gives BAC.
            m_strImageLetters = CString(m_strLetters.charAt(1)) + CString(m_strLetters.charAt(0));
            for (int k = n - 1; k >= 2; --k)
                m_strImageLetters += m_strLetters.charAt(k);
        }
        return true;
    }
    default: {
        int dx = 0;
        int dy = 0;
        do {
            if (!m_attempts.next())
                return false;
            // Bounds that keep the image on the grid. If GridRange were 10, a figure from x = -8
            // to -4 could move by -2 to 14, which takes it to the left or right edge at the most.
            // A move of zero both ways is drawn again.
            dx = randomInt(-GridRange - minX, GridRange - maxX);
            dy = randomInt(-GridRange - minY, GridRange - maxY);
        } while (dx == 0 && dy == 0);
        m_translation = MVector(dx, dy);
        *param1 = dx;
        *param2 = dy;
        m_strImageLetters = m_strLetters;
        return true;
    }
    }
}

void MTransformationsGenerator::applyTransformation()
{
    // Works on a copy, because the distractors transform the same figure again.
    m_pImage = std::make_unique<MPolygon>(*m_pFigure);
    if (m_nKind == Translation)
        m_pImage->translateBy(m_translation);
    else if (m_nKind == Reflection)
        m_pImage->reflect(m_reflectionLine);
    else
        m_pImage->rotate(MPoint(0, 0), m_nRotation);
    // Kept apart so that generateQuestion can compare the images of a lone point by position.
    if (m_bPointFigure)
        m_imagePoint = m_pImage->vertex(1);
}

std::unique_ptr<MGeometryGraph> MTransformationsGenerator::ruleGraph(const MPolygon& figure, const MPolygon& image,
                                                                     const CString& letters,
                                                                     const CString& imageLetters, bool* roomy)
{
    std::unique_ptr<MGeometryGraph> graph(newTransformationGraph(QuestionGraphSize, "Question Graph"));
    // No roomy flag is passed here: the figure's letters are placed a second time below, and that
    // result is the one counted.
    MPolygon* drawnFigure = putOnGraph(graph.get(), figure, letters, "");
    putOnGraph(graph.get(), image, imageLetters, "'", roomy)->setColorDeep(ImageBlue, nullptr, 1);
    // The figure's letters again, now that the image's sides and letters are there too: where
    // they stand now is what counts.
    *roomy = placeVertexLettersClear(drawnFigure, {graph.get()}, graph.get()) && *roomy;
    return graph;
}

// Leaves its two drawings in m_pWorkGraph and m_pAnswerShape, which own them until
// generateQuestion or fitFiguresToPage hands them to a question, or buildDistractor drops them.
void MTransformationsGenerator::drawImageWork(const MPolygon& figure, const MPolygon& image, const CString& letters,
                                              const CString& imageLetters, bool givenAsPoints, bool* roomy)
{
    m_pWorkGraph.reset(newTransformationGraph(QuestionGraphSize, "Work Shape"));
    m_pAnswerShape = std::make_unique<MShape>(CString("Answer Shape"));
    // The answer shape is a plain shape and not a plane, so the polygons put in it have to be
    // brought to the work graph's scale by hand.
    const double scale = m_pWorkGraph->xPixelsPerUnit();
    auto* drawnImage = new MPolygon(image);
    drawnImage->scale(scale);
    drawnImage->labelVertices(imageLetters, CString("'"), 9, 30);
    drawnImage->addVertexPoints(0);
    drawnImage->setColorDeep(ImageRed, nullptr, 1);
    // The image goes in first and the figure, if it goes here at all, second. fitFiguresToPage
    // reads them back by these positions.
    m_pAnswerShape->addChild(drawnImage);
    MPolygon* drawnFigure = nullptr;
    if (givenAsPoints) {
        drawnFigure = new MPolygon(figure);
        drawnFigure->scale(scale);
        drawnFigure->labelVertices(letters, CString(), 9, 30);
        drawnFigure->addVertexPoints(0);
        drawnFigure->setColorDeep(FigureGrey, nullptr, 1);
        m_pAnswerShape->addChild(drawnFigure);
    } else {
        drawnFigure = putOnGraph(m_pWorkGraph.get(), figure, letters, "");
    }
    // The answer is drawn over the work figure: the figure's letters make room for the image's
    // sides first, then the image's letters find their places (gridlines under them are cut in
    // the answered picture).
    *roomy = placeVertexLettersClear(drawnFigure, {m_pWorkGraph.get(), m_pAnswerShape.get()},
                                     givenAsPoints ? nullptr : m_pWorkGraph.get())
             && *roomy;
    *roomy = placeVertexLettersClear(drawnImage, {m_pWorkGraph.get(), m_pAnswerShape.get()}) && *roomy;
}

std::unique_ptr<MGeometryGraph> MTransformationsGenerator::imageGraph(const MPolygon& image,
                                                                      const CString& imageLetters, bool* roomy)
{
    std::unique_ptr<MGeometryGraph> graph(newTransformationGraph(AnswerGraphSize, "Work Shape"));
    putOnGraph(graph.get(), image, imageLetters, "'", roomy);
    return graph;
}

std::unique_ptr<MGeometryGraph> MTransformationsGenerator::figureGraph(const MPolygon& figure, const CString& letters,
                                                                       bool* roomy)
{
    std::unique_ptr<MGeometryGraph> graph(newTransformationGraph(QuestionGraphSize, "Question Graph"));
    putOnGraph(graph.get(), figure, letters, "", roomy);
    return graph;
}

// Fills question and answer for the current figure, image and transformation. For the graphing
// task it also makes the work drawings. False means that a vertex letter found no free place; the
// lists are filled all the same, and the caller throws them away and draws again.
bool MTransformationsGenerator::buildQuestion(MMathList* question, MMathList* answer)
{
    const MTransformationsSettings& st = current();
    const int task = std::clamp(st.p_nTaskType, 0, 2);
    const bool givenAsPoints = st.p_nGiven == 1;
    m_directions = transformationTaskTexts[task].directions;
    m_description = transformationTaskTexts[task].description;
    m_strPrompt = transformationTaskTexts[task].prompt;
    const MPolygon& figure = *m_pFigure;
    const MPolygon& image = *m_pImage;
    MMathList rule;
    ruleText(&rule);
    bool roomy = true;

    if (task == 0) {
        if (givenAsPoints) {
            const MMathList from = figure.vertexCoordinateList(m_strLetters, CString(), 1);
            const MMathList to = image.vertexCoordinateList(m_strImageLetters, CString("'"), 1);
            // A polygon's vertex lists are stacked with the word between them, while those of a
            // single point are short enough for one line.
            if (figure.count() > 1) {
                MVerticalList lines;
                lines.appendLine(from);
                lines.appendLine(MMathObject("                    to"));
                lines.appendLine(to);
                question->append(MMathObject(lines));
            } else {
                question->appendCopies(from);
                question->append(MMathObject("  to  "));
                question->appendCopies(to);
            }
        } else {
            question->append(MMathObject(*ruleGraph(figure, image, m_strLetters, m_strImageLetters, &roomy)));
        }
        answer->appendCopies(rule);
        return roomy;
    }

    if (task == 1) {
        if (givenAsPoints) {
            MVerticalList lines;
            lines.appendLine(rule);
            lines.appendLine(figure.vertexCoordinateList(m_strLetters, CString(), 1));
            question->append(MMathObject(lines));
        } else {
            question->appendCopies(rule);
        }
        // The work plane and the image over it go to members, since they belong to neither list.
        // The answer itself is a separate plane with the image alone.
        drawImageWork(figure, image, m_strLetters, m_strImageLetters, givenAsPoints, &roomy);
        answer->append(MMathObject(*imageGraph(image, m_strImageLetters, &roomy)));
        return roomy;
    }

    MVerticalList lines;
    lines.appendLine(rule);
    if (givenAsPoints)
        lines.appendLine(figure.vertexCoordinateList(m_strLetters, CString(), 1));
    else
        lines.appendLine(MMathObject(*figureGraph(figure, m_strLetters, &roomy)));
    question->append(MMathObject(lines));
    answer->appendCopies(image.vertexCoordinateList(m_strImageLetters, CString("'"), 1));
    return roomy;
}

// Redraws a finished question's planes for the present page height. The figures are read off the
// drawings, since the generator's members no longer describe this question. False means there is
// no plane to redraw or the drawings were not recognised; the question is then unchanged, because
// its parts are replaced only after everything has been recovered.
bool MTransformationsGenerator::fitFiguresToPage(MExpQuestion* question)
{
    const MMathList& math = question->questionMath();
    bool roomy = true;
    if (MShape* container = question->workShape()) {
        // Graph the image: the work plane (with the figure, unless the figure is given as points),
        // the image over it as the answer, and a plane of an image for each choice.
        const auto* work = container->childCount() == 1 ? dynamic_cast<const MShape*>(container->childAt(0)) : nullptr;
        const MShape* answered = question->answerShape();
        double scale = 0;
        if (!work || !answered || !graphScale(*work, &scale))
            return false;
        const QList<const MPolygon*> onWork = drawnPolygons(*work);
        const QList<const MPolygon*> over = drawnPolygons(*answered);
        // An empty work plane means the figure was given as points; it is then the second polygon
        // of the answer shape. value() yields null for a missing entry, which the next test
        // catches.
        const bool givenAsPoints = onWork.isEmpty();
        const MPolygon* drawnFigure = givenAsPoints ? over.value(1) : onWork.value(0);
        if (!drawnFigure || over.isEmpty())
            return false;
        const std::unique_ptr<MPolygon> figure = figureOf(*drawnFigure, scale);
        const std::unique_ptr<MPolygon> image = figure ? imageOf(*figure, *over[0], scale) : nullptr;
        if (!image)
            return false;
        // All five planes are made before any is put in place, so that one unreadable choice does
        // not leave the question half redrawn.
        std::array<std::unique_ptr<MGeometryGraph>, 5> choices;
        for (int i = 0; i < 5; ++i) {
            const MShape* graph = choiceShape(*question, i);
            double choiceScale = 0;
            const QList<const MPolygon*> shown = graph ? drawnPolygons(*graph) : QList<const MPolygon*>();
            if (shown.size() != 1 || !graphScale(*graph, &choiceScale))
                return false;
            // Every choice is an image of the same figure, so each can be recovered from it,
            // distractors of any kind included.
            const std::unique_ptr<MPolygon> choiceImage = imageOf(*figure, *shown[0], choiceScale);
            if (!choiceImage)
                return false;
            choices[size_t(i)] = imageGraph(*choiceImage, drawnLetters(*shown[0]), &roomy);
        }
        drawImageWork(*figure, *image, drawnLetters(*drawnFigure), drawnLetters(*over[0]), givenAsPoints, &roomy);
        // The plane is wrapped in a container with a single child, as in generateQuestion. The
        // test above looks for that form, so the question can be fitted again later.
        auto* drawnWork = new MShape(CString("Container Shape"));
        drawnWork->addChild(m_pWorkGraph.release());
        question->setWorkShape(drawnWork);
        // release() hands the drawing to the question and leaves the member null.
        question->setAnswerShape(m_pAnswerShape.release());
        for (int i = 0; i < 5; ++i)
            question->replaceChoiceFigures(i, MMathList(MMathObject(*choices[size_t(i)])));
        return true;
    }
    if (math.count() != 1)
        return false;
    if (const MShape* graph = math.at(0)->shape()) {
        // Write the rule: the figure and its image on one plane.
        double scale = 0;
        const QList<const MPolygon*> shown = drawnPolygons(*graph);
        // ruleGraph draws the figure first and its image second, and both have to be there.
        if (shown.size() != 2 || !graphScale(*graph, &scale))
            return false;
        const std::unique_ptr<MPolygon> figure = figureOf(*shown[0], scale);
        const std::unique_ptr<MPolygon> image = figure ? imageOf(*figure, *shown[1], scale) : nullptr;
        if (!image)
            return false;
        const std::unique_ptr<MGeometryGraph> drawn =
            ruleGraph(*figure, *image, drawnLetters(*shown[0]), drawnLetters(*shown[1]), &roomy);
        question->replaceQuestionFigures(MMathList(MMathObject(*drawn)));
        return true;
    }
    // Find the vertices: the rule over the figure's plane.
    const MVerticalList* lines = math.at(0)->verticalList();
    const MShape* graph = lines && lines->lineCount() == 2 && lines->line(1)->count() == 1
                              ? lines->line(1)->at(0)->shape()
                              : nullptr;
    double scale = 0;
    const QList<const MPolygon*> shown = graph ? drawnPolygons(*graph) : QList<const MPolygon*>();
    // The count is tested first: with no plane the list is empty, and *graph is not reached. A
    // question whose figure is given as points ends here.
    if (shown.size() != 1 || !graphScale(*graph, &scale))
        return false;
    const std::unique_ptr<MPolygon> figure = figureOf(*shown[0], scale);
    if (!figure)
        return false;
    MVerticalList drawn;
    // The rule is taken over from the question as it stands. ruleText could not rebuild it, as the
    // members hold whatever transformation was drawn last.
    drawn.appendLine(*lines->line(0));
    drawn.appendLine(MMathObject(*figureGraph(*figure, drawnLetters(*shown[0]), &roomy)));
    question->replaceQuestionFigures(MMathList(MMathObject(drawn)));
    return true;
}

// Writes the current transformation in the chosen notation, replacing what out held, and returns
// out. For translations, notation 1 is a mapping of (x, y), 2 is the move as an ordered pair, and
// any other value is words.
MMathList* MTransformationsGenerator::ruleText(MMathList* out) const
{
    const MTransformationsSettings& st = current();
    out->deleteAll();
    if (m_nKind == Translation) {
        const int dx = roundToInt(m_translation.x);
        const int dy = roundToInt(m_translation.y);
        if (st.p_nRuleNotation == 1) {
            out->append(MMathObject("translation: "));
            out->append(MMathObject(MOrderedPair(MExpression("x"), MExpression("y"))));
            out->append(MMathObject(MFancyText(CString(" \u2192 "), FancyTextBold | FancyTextItalic, 12,
                                               CString("Times New Roman"), 0)));
            MExpression x = MExpression::makeSum(MExpression("x"), MExpression(dx));
            MExpression y = MExpression::makeSum(MExpression("y"), MExpression(dy));
            x.simplify(SIMPLIFY_STANDARD);
            y.simplify(SIMPLIFY_STANDARD);
            out->append(MMathObject(MOrderedPair(x, y)));
        } else if (st.p_nRuleNotation == 2) {
            out->append(MMathObject("translation: "));
            out->append(MMathObject(MOrderedPair(MExpression(dx), MExpression(dy))));
        } else {
            CString text("translation: ");
            CString part;
            // A zero part is left out of the wording. dx = 3 and dy = -1 give "translation: 3
            // units right and 1 unit down"; the zero move, which would leave the text bare, is not
            // drawn.
            if (dx != 0) {
                part.format(dx > 0 ? "%i %s right " : "%i %s left ", std::abs(dx),
                            std::abs(dx) == 1 ? "unit" : "units");
                text += part;
                if (dy != 0)
                    text += "and ";
            }
            if (dy != 0) {
                part.format(dy > 0 ? "%i %s up" : "%i %s down", std::abs(dy), std::abs(dy) == 1 ? "unit" : "units");
                text += part;
            }
            // A move to the side only, such as "1 unit left ", ends in the space meant for what
            // follows.
            text.trimTrailing(' ');
            out->append(MMathObject(MVerticalList(text.data(), transformationWrapWidth)));
        }
    } else if (m_nKind == Reflection) {
        out->append(MMathObject("reflection across "));
        const MPoint& a = m_reflectionLine.start();
        const MPoint& b = m_reflectionLine.end();
        // Equal x at both ends means a vertical line. The lines x = 0 and y = 0 are called by
        // their axes instead of by an equation.
        if (roundToInt(a.x) == roundToInt(b.x)) {
            const int c = roundToInt(a.x);
            if (c == 0)
                out->append(MMathObject("the y-axis"));
            else
                out->append(MMathObject(MEquation(MExpression("x"), MExpression(c))));
        } else {
            const int c = roundToInt(a.y);
            if (c == 0)
                out->append(MMathObject("the x-axis"));
            else
                out->append(MMathObject(MEquation(MExpression("y"), MExpression(c))));
        }
    } else {
        // An angle other than 90 or -90 is worded as a half turn, so a new angle needs its own
        // text here.
        const char* text = m_nRotation == 90    ? "rotation 90\u00B0 counterclockwise about the origin"
                           : m_nRotation == -90 ? "rotation 90\u00B0 clockwise about the origin"
                                                : "rotation 180\u00B0 about the origin";
        out->append(MMathObject(MVerticalList(text, transformationWrapWidth)));
    }
    return out;
}

// Draws another transformation of the same figure until its image differs from m_correctImage,
// which has to be set beforehand. It overwrites m_nKind, the transformation's members and
// m_pImage. With anyKind set, kinds switched off in the settings are allowed too.
bool MTransformationsGenerator::chooseDistractor(bool anyKind)
{
    for (int t = 1;; ++t) {
        if (!m_attempts.next())
            return false;
        // The enabled kinds may not offer enough different images. With rotations alone in one
        // direction there are just two, the half turn and one quarter turn. After 50 tries in one
        // call the other kinds are let in.
        if (t > 50)
            anyKind = true;
        if (anyKind)
            m_nKind = randomInt(1, 3);
        else if (!chooseKind())
            return false;
        int unused1 = 0;
        int unused2 = 0;
        if (!chooseTransformation(&unused1, &unused2))
            return false;
        applyTransformation();
        // A rule whose image is the answer's image says nothing new; graphed or listed, the same
        // image, its points under other letters or the same points joined in another order, would
        // be a second answer to the eye.
        if (!m_pImage->isEqual(&m_correctImage) && !sameVertices(*m_pImage, m_correctImage))
            return true;
    }
}

// Builds the whole question for the distractor's transformation and keeps only the answer, so that
// a wrong choice has the same form as the right one.
bool MTransformationsGenerator::buildDistractor(MMathList* out)
{
    out->deleteAll();
    MMathList scratch;
    const bool roomy = buildQuestion(&scratch, out);
    // Drops the drawings buildQuestion made for the distractor. Those of the real question must
    // already have been handed over by now, as generateQuestion does before its first distractor.
    m_pWorkGraph.reset();
    m_pAnswerShape.reset();
    return roomy;
}

// Chooses and builds in one go. generateQuestion calls the two steps itself, so that it can
// compare keys between them and skip a build.
bool MTransformationsGenerator::makeDistractor(MMathList* out, bool anyKind)
{
    // A distractor whose plane leaves a letter no free place is drawn again.
    do {
        if (!chooseDistractor(anyKind))
            return false;
    } while (!buildDistractor(out));
    return true;
}

// Packs the transformation into one number, with the kind above bit 31 so that different kinds
// cannot share a key. The masks cut the sign bits of negative values, which would otherwise spill
// over the fields above: dx = 3, dy = -1 fills the low half with 0003FFFF in hexadecimal.
qint64 MTransformationsGenerator::transformationKey() const
{
    if (m_nKind == Translation)
        return (qint64(Translation) << 32) | (qint64(roundToInt(m_translation.x) & 0xFFFF) << 16)
               | qint64(roundToInt(m_translation.y) & 0xFFFF);
    if (m_nKind == Reflection) {
        const MPoint& a = m_reflectionLine.start();
        const MPoint& b = m_reflectionLine.end();
        // One byte for each coordinate is enough, since the ends lie within -100 to 100. The line
        // x = -2 packs as FE, 9C, FE, 64 in hexadecimal.
        return (qint64(Reflection) << 32) | (qint64(roundToInt(a.x) & 0xFF) << 24)
               | (qint64(roundToInt(a.y) & 0xFF) << 16) | (qint64(roundToInt(b.x) & 0xFF) << 8)
               | qint64(roundToInt(b.y) & 0xFF);
    }
    return (qint64(Rotation) << 32) | qint64(m_nRotation & 0xFFFF);
}

// Makes one question with its five choices. The result is null when the attempts or the distractor
// builds run out, and also when dropsRepeat turns the question down, so a caller has to expect
// null. A question returned belongs to the caller.
MExpQuestion* MTransformationsGenerator::generateQuestion()
{
    const MTransformationsSettings& st = current();
    // One budget covers everything below, the distractors included.
    m_attempts.restart();
    MMathList question;
    MMathList answer;
    MMathList distractor;
    m_pWorkGraph.reset();
    m_pAnswerShape.reset();
    m_pFigure.reset();
    m_pImage.reset();

    int c1 = 0, c2 = 0, c3 = 0, p1 = 0, p2 = 0;
    // Drawn again while the figure and its image leave a letter no free place.
    do {
        if (!m_attempts.next() || !chooseKind())
            return m_attempts.cannotMakeQuestion("MTransformationsGenerator");
        if (!chooseFigure(&c1, &c2, &c3) || !chooseTransformation(&p1, &p2))
            return m_attempts.cannotMakeQuestion("MTransformationsGenerator");
        applyTransformation();
        // Fresh lists in each round, so that nothing of a rejected drawing stays in the question.
        question = MMathList();
        answer = MMathList();
        m_pWorkGraph.reset();
        m_pAnswerShape.reset();
    } while (!buildQuestion(&question, &answer));
    const int k = m_nKind;
    if (m_bPointFigure) {
        // The right answer's point opens the list, so that no distractor may land on it or on
        // another choice's point.
        m_imagePoints.clear();
        m_imagePoints.append(m_imagePoint);
    }

    auto q = std::make_unique<MExpQuestion>();
    q->setFormat(st.p_bMultipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);
    q->setNumChoices(MPreferences::global().numChoices);
    q->setAnswersRevealed(m_answersRevealed);
    // Set before dropsRepeat is asked, and both come before the costly distractors, so a repeated
    // question costs little.
    q->setIdentityConstants(IdentityKind, k, c1, c2, c3, p1, p2);
    if (dropsRepeat(*q))
        return nullptr;
    q->setPrompt(m_strPrompt);
    q->setQuestionMath(question);
    q->setChoice(0, answer, 1);
    // Handed over before the distractors, whose builds use and clear the same two members.
    if (m_pWorkGraph) {
        auto* container = new MShape(CString("Container Shape"));
        container->addChild(m_pWorkGraph.release());
        q->setWorkShape(container);
        q->setWorkShapePlacement(1);
    }
    if (m_pAnswerShape)
        q->setAnswerShape(m_pAnswerShape.release());
    // A copy, because every distractor puts its own image in m_pImage.
    m_correctImage.assign(*m_pImage);

    // A distractor costs a graph to build and compare, so a transformation the choices already
    // turned down (the choices before the current slot never change) is not built again, and the
    // builds have their own bound.
    QList<qint64> refused;
    int builds = 0;
    int n = 0;
    // i moves on only when a choice is accepted, while n counts every draw. After 20 draws,
    // distractors of kinds that are switched off are let in.
    for (int i = 1; i <= 4;) {
        ++n;
        if (!chooseDistractor(n > 20))
            return m_attempts.cannotMakeQuestion("MTransformationsGenerator");
        const qint64 key = transformationKey();
        const bool repeat = m_bPointFigure && m_imagePoints.contains(m_imagePoint);
        // A repeated point is turned down whatever the choices say. Only a write to the last slot
        // matters (it sizes the choices to the page); earlier slots are written over anyway.
        if ((repeat && i < 4) || refused.contains(key))
            continue;
        // Counts only the distractors really built; draws skipped by the test above cost nothing
        // here.
        if (++builds > MaxDistractorBuilds)
            return m_attempts.cannotMakeQuestion("MTransformationsGenerator");
        // A choice whose plane leaves a letter no free place is turned down.
        const bool ok = buildDistractor(&distractor) && q->setChoice(i, distractor, 0);
        if (repeat || !ok) {
            // Remembered so that the same transformation is skipped the next time it is drawn,
            // without another build.
            refused.append(key);
            continue;
        }
        if (m_bPointFigure)
            m_imagePoints.append(m_imagePoint);
        ++i;
    }
    m_distractorAttempts = n;
    // Shuffled last: until here the loop relies on the answer being choice 0 and the distractors
    // filling 1 to 4 in order.
    q->shuffleChoices(1);
    m_pFigure.reset();
    m_pImage.reset();
    return q.release();
}
