// Mathematics plotted on a coordinate plane: curves, lines, points, open circles, inequalities
// with their shading, systems of inequalities, figures and whatever a math object holds.

#include "mgeometrygraph.h"

#include "graphdescriptions.h"
#include "mbinaryrelation.h"
#include "mexpression.h"
#include "mlinearequation.h"
#include "mlinesegment.h"
#include "mmathobject.h"
#include "morderedntuple.h"
#include "morderedpair.h"
#include "mpointelement.h"
#include "msimplecircle.h"
#include "msimplepolygon.h"
#include "msimplepolyline.h"
#include "msolutionset.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Sample length that plotFunction hands to traceCurve, so every curve traced through it uses the
// same setting.
constexpr double plotSampleLength = 14.0;
// plotLinearEquation passes this for the marks in both of its branches; the caller's colour
// reaches only the curve itself.
constexpr int plotLineMarkerColour = 0xFF0000;

// The side is the letter (either case) alone.
bool plotSideIsLetter(const MExpression& side, char letter)
{
    // The letter is turned into an expression of its own and compared by equivalence, so the side
    // as a whole has to match, not merely contain the letter.
    return MExpression::isEquivalent(side, MExpression(CString(letter).data()));
}

// The letter (lower or upper case) that side is alone, when other does not use it; 0 otherwise.
char plotLoneLetter(const MExpression& side, const MExpression& other, char lower)
{
    // Upper case lies 32 below lower case in ASCII, 'y' 121 becoming 'Y' 89, so the argument has
    // to be a lower-case letter.
    const char upper = char(lower - 32);
    // For y = y^2 the left side is y alone but the right side uses it too, so the relation does
    // not give y as a function and the result is 0.
    if (plotSideIsLetter(side, lower) && !other.usesVariable(lower))
        return lower;
    if (plotSideIsLetter(side, upper) && !other.usesVariable(upper))
        return upper;
    return 0;
}

// An inequality read as a boundary curve and the side of it where the inequality holds.
struct PlotInequalityBoundary
{
    // The boundary written in the independent letter: for y < x^2 this holds x^2, for x > 3 it
    // holds 3.
    MExpression curve;
    // 1 when the curve gives y for each x, 0 when it gives x for each y. It also selects which
    // axis supplies the range and the angle unit.
    int isFunctionOfX = 1;
    int less = 0;       // below (left of) the boundary
    int inclusive = 0;  // the boundary belongs to the region
    // The opposite of inclusive once a split has succeeded; it is what makes plotStyleGroup dash
    // the curve.
    int strict = 0;
};

// Only the text of the sides decides: y or x alone on one side, the other side free of it.
bool splitPlotInequality(const MInequality& source, PlotInequalityBoundary* out)
{
    // Sides are swapped on a copy, so the caller's inequality keeps its order.
    MInequality inequality(source);
    // Brings the lone letter to the left, 3 < y being read from the y side. Lone y has priority: x
    // < y is swapped, while y < x stays as it is because its left side is already y, so both are
    // read as functions of x.
    if (plotLoneLetter(inequality.right(), inequality.left(), 'y'))
        inequality.swapSides();
    else if (!plotSideIsLetter(inequality.left(), 'y') && plotLoneLetter(inequality.right(), inequality.left(), 'x'))
        inequality.swapSides();
    // Read only after the swap, so that it describes the relation as seen from the letter now on
    // the left.
    int direction = 0;
    if (!inequality.direction(&direction))
        return false;
    if (plotLoneLetter(inequality.left(), inequality.right(), 'y'))
        out->isFunctionOfX = 1;
    else if (plotLoneLetter(inequality.left(), inequality.right(), 'x'))
        out->isFunctionOfX = 0;
    else
        return false;
    // The output is written only once a lone letter has been found, so a failed split leaves it
    // untouched.
    out->curve = inequality.right();
    out->less = direction == 1 ? 1 : 0;
    out->inclusive = inequality.includesEquality() ? 1 : 0;
    out->strict = out->inclusive ? 0 : 1;
    return true;
}

// Every element of the class at any depth below from, moved to the end of to.
template <typename Element>
void plotMoveElements(MShape* from, MShape* to)
{
    for (MGeometryElement* child : from->children()) {
        // A match moves as a whole and its own children are not searched. Other shapes are
        // searched but stay in the source, possibly empty, for the caller to delete.
        if (dynamic_cast<Element*>(child)) {
            from->detachChild(child);
            to->addChild(child);
        } else if (auto* shape = dynamic_cast<MShape*>(child)) {
            plotMoveElements<Element>(shape, to);
        }
    }
}

// The group adopts its first child's style with the width and hands it on; strict relations dash it.
void plotStyleGroup(MShape* group, int width, int strict)
{
    // An empty group has no child to copy from and keeps its own style. The width is set after the
    // copy, otherwise the child's width would replace it.
    if (group->childCount() > 0)
        group->style() = group->childAt(0)->style();
    group->style().setWidth(width);
    group->propagateStyle();
    // The dash is set after the first propagation, so it needs a second one to reach the children.
    if (strict) {
        group->style().setPenCode(PenStyleBigDash);
        group->propagateStyle();
    }
}

} // namespace

// Returns the curve alone. Discontinuity marks and the asymptote become separate children of the
// graph, and they are still attempted when tracing yields no curve, in which case the result is
// null.
MShape* MGeometryGraph::plotFunction(MExpression expression, int curveColour, int markerColour, int isFunctionOfX,
                                     int holes, int verticalAsymptotes, int horizontalAsymptote, double minStep,
                                     MSolveDomain* range)
{
    markHasContent();
    // Only an outermost plot describes itself. Methods that build on this one open a PlotNesting
    // first and add a single sentence of their own.
    if (m_plotDepth == 0)
        addShowing(describeCurve(expression, isFunctionOfX, range, nullptr), 0);
    PlotNesting nesting(this);
    // Remembered before tracing, so the curve goes in ahead of children added meanwhile: with 5
    // children beforehand it lands at index 5 even if the count has since grown to 7. The minimum
    // below covers a count that shrank.
    const int position = childCount();
    MShape* curve = traceCurve(expression, curveColour, plotSampleLength, isFunctionOfX, minStep, range, holes,
                               markerColour);
    if (curve)
        insertChild(std::min(position, childCount()), curve);
    if (MShape* marks = addDiscontinuities(expression, markerColour, isFunctionOfX, holes, verticalAsymptotes, range))
        addChild(marks);
    if (horizontalAsymptote) {
        if (MLineSegment* asymptote = addHorizontalAsymptote(expression, markerColour, isFunctionOfX))
            addChild(asymptote);
    }
    return curve;
}

// Draws a line across the window as one segment, found by solving the equation rather than by
// sampling. Null means the equation is not linear in x and y or has no usable stretch inside the
// window.
MLineSegment* MGeometryGraph::plotEquationLine(MEquation equation)
{
    markHasContent();
    if (!hasUsableWindow())
        return nullptr;
    // The sum serves only to gather the letters of both sides in one pass; its value is not used.
    const MExpression both = MExpression::makeSum(equation.left(), equation.right());
    char letters[64] = {};
    int count = 0;
    both.collectVariableLetters(&count, letters, true, true);
    if (count < 1 || count > 2)
        return nullptr;
    // Each side must simplify to a polynomial of degree 0 or 1. A side such as x^2 has degree 2,
    // and one that is no polynomial gets -1, so both are refused.
    for (const MExpression* side : {&equation.left(), &equation.right()}) {
        MExpression copy(*side);
        copy.simplify(SIMPLIFY_STANDARD);
        const int degree = copy.isPolynomial() ? copy.polynomialDegree(true, true) : -1;
        if (degree != 0 && degree != 1)
            return nullptr;
    }
    // Lower-case copies decide which axis a letter means, while the original letters go to the
    // solver, which has to find them as written.
    char folded[2] = {0, 0};
    for (int i = 0; i < count; ++i)
        folded[i] = letters[i] < 'a' ? char(letters[i] + 32) : letters[i];

    MPoint from;
    MPoint to;
    CString sentence;
    // One letter gives a line parallel to an axis. For 2x = 6 the solution is v = 3, and the
    // segment runs from (3, ymin) to (3, ymax). A value outside the window, or a letter other than
    // x or y, gives null.
    if (count == 1) {
        MEquation solved;
        double v = 0;
        if (!equation.solveForVariable(letters[0], &solved, SIMPLIFY_STANDARD) || !solved.right().approximate(&v, 0, 0))
            return nullptr;
        if (folded[0] == 'x') {
            if (v < m_xmin || v > m_xmax)
                return nullptr;
            from = MPoint(v, m_ymin);
            to = MPoint(v, m_ymax);
            sentence = CString("a vertical line at x = ") + formatNumber(v);
        } else if (folded[0] == 'y') {
            if (v < m_ymin || v > m_ymax)
                return nullptr;
            from = MPoint(m_xmin, v);
            to = MPoint(m_xmax, v);
            sentence = CString("a horizontal line at y = ") + formatNumber(v);
        } else {
            return nullptr;
        }
    } else {
        // If the first letter is not x, the second is assumed to be; the test below then rejects
        // pairs such as x with z, or x with X.
        const int xi = folded[0] == 'x' ? 0 : 1;
        const int yi = 1 - xi;
        if (folded[xi] != 'x' || folded[yi] != 'y')
            return nullptr;
        const char x = letters[xi];
        const char y = letters[yi];
        // Solved both ways: y from x finds where the line meets the left and right edges, x from y
        // where it meets the bottom and top.
        MEquation forY;
        MEquation forX;
        if (!equation.solveForVariable(y, &forY, SIMPLIFY_STANDARD)
            || !equation.solveForVariable(x, &forX, SIMPLIFY_STANDARD))
            return nullptr;
        const MExpression& f = forY.right();
        const MExpression& g = forX.right();
        if (!f.usesVariable(x) || !g.usesVariable(y))
            return nullptr;
        double fa = 0, fb = 0, gc = 0, gd = 0;
        if (!f.approximate(&fa, x, m_xmin) || !f.approximate(&fb, x, m_xmax) || !g.approximate(&gc, y, m_ymin)
            || !g.approximate(&gd, y, m_ymax))
            return nullptr;
        // In a window from -10 to 10 both ways, y = 2x gives a = (-10, -20) and b = (10, 20), both
        // outside, and c = (-5, -10) and d = (5, 10), which become the ends of the segment.
        const MPoint a(m_xmin, fa);
        const MPoint b(m_xmax, fb);
        const MPoint c(gc, m_ymin);
        const MPoint d(gd, m_ymax);
        std::vector<MPoint> collected;
        if (contains(a))
            collected.push_back(a);
        if (contains(b))
            collected.push_back(b);
        for (const MPoint& p : {c, d}) {
            // A line through a corner meets two edges at one point. Skipping repeats keeps that
            // point from being taken as both ends, as for y = x, where c equals a and d equals b.
            if (contains(p) && !(p == a) && !(p == b) && collected.size() < 2)
                collected.push_back(p);
        }
        // A line that misses the window, or touches it at a single corner, leaves fewer than two
        // points and is not drawn.
        if (collected.size() != 2)
            return nullptr;
        // Orders the ends left to right, since the collecting order does not guarantee it.
        if (collected[1].x < collected[0].x)
            std::swap(collected[0], collected[1]);
        from = collected[0];
        to = collected[1];
        sentence = describeCurve(f, 1, nullptr, nullptr);
    }

    auto* segment = new MLineSegment(pointToPixels(from), pointToPixels(to), CString());
    segment->setName(CString());
    segment->style().setWidth(20);
    segment->style().setPenCode(0);
    segment->propagateStyle();
    segment->addArrows(1.0, 0);
    addChild(segment);
    addShowing(sentence, 0);
    return segment;
}

// With b nonzero the line is plotted as y in terms of x. With b zero it is vertical and plotted as
// the constant x = c / a over y: a = 2, c = 6 gives x = 3. Both zero describes no line and gives
// null.
MShape* MGeometryGraph::plotLinearEquation(const MLinearEquation* line, int colour, double minStep,
                                           MSolveDomain* range)
{
    markHasContent();
    if (!line)
        return nullptr;
    int a = 0, b = 0, c = 0;
    line->coefficients(&a, &b, &c);
    if (b != 0)
        return plotFunction(line->slopeInterceptForm(nullptr).right(), colour, plotLineMarkerColour, 1, 0, 0, 0,
                            minStep, range);
    if (a == 0)
        return nullptr;
    return plotFunction(MExpression::makeQuotient(MExpression(c), MExpression(a)), colour, plotLineMarkerColour, 0, 0,
                        0, 0, minStep, range);
}

MPointElement* MGeometryGraph::plotPoint(const MOrderedPair* pair, int swap)
{
    markHasContent();
    if (!pair)
        return nullptr;
    // Copies, so that setting the angle unit does not alter the caller's pair.
    MExpression first(pair->x());
    MExpression second(pair->y());
    // The unit of the x axis decides for both coordinates, whichever way swap places them.
    const int angle = m_xUnitKind == GraphUnitsRadians ? AngleRadians : AngleDegrees;
    first.setDisplayOption(angle);
    second.setDisplayOption(angle);
    double u = 0;
    double v = 0;
    if (!first.approximate(&u, 0, 0) || !second.approximate(&v, 0, 0))
        return nullptr;
    // With swap the pair (2, 5) is plotted at x = 5, y = 2.
    return plotPointAt(swap ? MPoint(v, u) : MPoint(u, v));
}

MPointElement* MGeometryGraph::plotPointAt(MPoint point)
{
    // Marked before the checks, so the graph counts as having content even when the point lies
    // outside and nothing is added.
    markHasContent();
    if (!hasUsableWindow() || !contains(point))
        return nullptr;
    addShowing(CString("a point at ") + formatPoint(point.x, point.y), 1);
    auto* dot = new MPointElement(pointToPixels(point));
    addChild(dot);
    return dot;
}

MShape* MGeometryGraph::plotOpenCircle(MOrderedPair pair, int colour, int swap)
{
    markHasContent();
    double u = 0;
    double v = 0;
    if (!pair.x().approximate(&u, 0, 0) || !pair.y().approximate(&v, 0, 0))
        return nullptr;
    return plotOpenCircleAt(swap ? MPoint(v, u) : MPoint(u, v), colour);
}

MShape* MGeometryGraph::plotOpenCircleAt(MPoint point, int colour)
{
    markHasContent();
    // Written as a negated range test so that a NaN coordinate, for which every comparison is
    // false, is refused as well.
    if (!hasUsableWindow() || !(point.y >= m_ymin && point.y <= m_ymax && point.x >= m_xmin && point.x <= m_xmax))
        return nullptr;
    addShowing(CString("an open circle at ") + formatPoint(point.x, point.y), 1);
    auto* group = new MShape();
    const MPoint at = pointToPixels(point);
    // The almost white dot goes in before the ring at the same centre, so it covers what lies
    // beneath and leaves the middle of the ring looking open.
    auto* dot = new MPointElement(at);
    dot->style().setColor(0xFFFEFE, 255);
    dot->style().setWidth(80);
    group->addChild(dot);
    auto* ring = new MSimpleCircle(at, 40);
    ring->style().setWidth(20);
    ring->style().setColor(colour, 255);
    group->addChild(ring);
    addChild(group);
    return group;
}

// The boundary and the shading are first drawn as children of the graph by the ordinary plotting
// methods, then detached and regrouped under one shape, boundary first and shading second.
MShape* MGeometryGraph::plotInequality(const MInequality* inequality, int curveColour, int markerColour,
                                       int shadingColour, int shadingAlpha, int holes, int verticalAsymptotes,
                                       int horizontalAsymptote, double minStep)
{
    markHasContent();
    PlotInequalityBoundary split;
    if (!inequality || !hasUsableWindow() || !splitPlotInequality(*inequality, &split))
        return nullptr;
    // The angle unit belongs to the independent axis, which is y when the boundary gives x in
    // terms of y.
    const int unitKind = split.isFunctionOfX ? m_xUnitKind : m_yUnitKind;
    split.curve.setDisplayOption(unitKind == GraphUnitsRadians ? AngleRadians : AngleDegrees);

    CString sentence = describeCurve(split.curve, split.isFunctionOfX, nullptr, split.inclusive ? "solid" : "dashed");
    if (!sentence.isEmpty()) {
        // For x > 2 the boundary is not a function of x and less is 0, so the words are "to the
        // right of".
        const char* where = split.isFunctionOfX ? (split.less ? "below" : "above")
                                                : (split.less ? "to the left of" : "to the right of");
        sentence += CString(", with the region ") + where + " it shaded";
    }

    MShape* boundary = nullptr;
    MShape* shading = nullptr;
    {
        // Keeps plotFunction and shadeBesideCurve from adding sentences of their own. The block
        // ends before the depth is tested again below, so that test sees the caller's depth.
        PlotNesting nesting(this);
        boundary = plotFunction(split.curve, curveColour, markerColour, split.isFunctionOfX, holes, verticalAsymptotes,
                                horizontalAsymptote, minStep, nullptr);
        if (!boundary)
            return nullptr;
        const double start = split.isFunctionOfX ? m_xmin : m_ymin;
        const double end = split.isFunctionOfX ? m_xmax : m_ymax;
        shading = shadeBesideCurve(split.curve, split.less, start, end, split.isFunctionOfX, shadingColour,
                                   shadingAlpha);
    }
    // The shading comes back already attached to the graph and must leave it before joining the
    // group. An empty shape stands in when nothing was shaded, so the group has both children
    // either way.
    if (shading)
        detachChild(shading);
    else
        shading = new MShape();

    auto* curves = new MShape(CString("Curve Group"));
    auto* arrowheads = new MShape(CString("Arrowhead Group"));
    auto* points = new MShape(CString("Point Elements Group"));
    // The traced pieces are sorted by class out of whatever nesting they came in. This has to
    // precede deleteAllChildren, which discards the emptied containers and anything of another
    // class.
    plotMoveElements<MSimplePolyLine>(boundary, curves);
    plotMoveElements<MSimplePolygon>(boundary, arrowheads);
    plotMoveElements<MPointElement>(boundary, points);
    boundary->deleteAllChildren();
    plotStyleGroup(arrowheads, 25, 0);
    // Only the curves are dashed for a strict relation; the arrowheads above stay solid.
    plotStyleGroup(curves, 30, split.strict);
    boundary->addChild(curves);
    boundary->addChild(arrowheads);
    boundary->addChild(points);

    detachChild(boundary);
    boundary->setName(CString("Boundary"));
    shading->setName(CString("Shading"));
    auto* group = new MShape(CString("Inequality"));
    group->addChild(boundary);
    group->addChild(shading);
    addChild(group);
    if (m_plotDepth == 0 && !sentence.isEmpty())
        addShowing(sentence, 0);
    return group;
}

// Takes a figure measured in graph units and stretches it in place by the scale of each axis: with
// an x scale of 20, a width of 3 becomes 60. The figure then belongs to the graph, so callers pass
// one they can give away.
MShape* MGeometryGraph::addFigure(MShape* figure)
{
    markHasContent();
    if (!figure)
        return nullptr;
    figure->mapToBasis(MVector(xScale(), 0), MVector(0, yScale()));
    addChild(figure);
    return figure;
}

MShape* MGeometryGraph::plotMath(const MMathObject* object, int colour, double thickness)
{
    markHasContent();
    if (!object)
        return nullptr;
    // Takes the expression by value because it sets the angle unit on it; the math object stays
    // unchanged.
    auto plotAsFunction = [&](MExpression e, int isFunctionOfX) {
        const int unitKind = isFunctionOfX ? m_xUnitKind : m_yUnitKind;
        e.setDisplayOption(unitKind == GraphUnitsRadians ? AngleRadians : AngleDegrees);
        return plotFunction(e, colour, colour, isFunctionOfX, 1, 1, 1, 0.01, nullptr);
    };
    auto plotPair = [&](const MOrderedPair& pair) -> MShape* {
        MPointElement* dot = plotPoint(&pair, 0);
        if (!dot)
            return nullptr;
        // The dot is moved from the graph into a shape of its own, so that this case returns an
        // MShape like the others and can be recoloured and scaled below.
        detachChild(dot);
        auto* wrapper = new MShape();
        wrapper->addChild(dot);
        addChild(wrapper);
        return wrapper;
    };

    MShape* result = nullptr;
    switch (object->kind()) {
    case 108: {
        const MExpression* e = object->expression();
        if (!e)
            break;
        // Only an expression whose single letter is lower-case y is plotted sideways. All others,
        // constants included, are functions of x, so 5 becomes a horizontal line.
        const bool ofY = e->variableCount(true, true) == 1 && e->onlyVariable() == 'y';
        result = plotAsFunction(*e, ofY ? 0 : 1);
        break;
    }
    case 208: {
        const MEquation* equation = object->equation();
        if (!equation)
            break;
        // Only a lone letter on the left counts here: y = x^2 is traced as a curve, while 2x + 3y
        // = 6 goes to plotEquationLine, which accepts linear equations only.
        if (plotLoneLetter(equation->left(), equation->right(), 'y'))
            result = plotAsFunction(equation->right(), 1);
        else if (plotLoneLetter(equation->left(), equation->right(), 'x'))
            result = plotAsFunction(equation->right(), 0);
        else
            result = plotEquationLine(*equation);
        break;
    }
    case 308:
        if (const MInequality* inequality = object->inequality())
            result = plotInequality(inequality, colour, colour, colour, 50, 1, 1, 1, 0.01);
        break;
    case 908:
        if (const MOrderedPair* pair = object->orderedPair())
            result = plotPair(*pair);
        break;
    case 1308: {
        const MOrderedNTuple* tuple = object->orderedNTuple();
        MOrderedPair pair;
        // A tuple is plotted as a point only when it has exactly two entries; other lengths draw
        // nothing.
        if (tuple && tuple->count() == 2 && tuple->toOrderedPair(pair))
            result = plotPair(pair);
        break;
    }
    case 1208:
        // addFigure rescales and adopts what it is given, so it gets a copy and the object keeps
        // its own shape.
        if (const MShape* shape = object->shape())
            result = addFigure(new MShape(*shape));
        break;
    default:
        break;
    }
    if (result) {
        // Applied last, over the colours and widths the plotting methods chose; thickness is a
        // factor on those widths, not a width itself.
        result->setColorDeep(colour, nullptr, 1);
        result->scaleLineWidths(thickness);
    }
    return result;
}

// Inequalities in y become curves bounding the region from above or below, and those in x narrow
// the interval being shaded. All are read before anything is drawn, so one that cannot be read
// leaves no partial drawing.
MShape* MGeometryGraph::plotInequalitySystem(const MInequality* inequalities, int count, int curveColour,
                                             int markerColour, int shadingColour, int shadingAlpha, int holes,
                                             int verticalAsymptotes, int horizontalAsymptote, double minStep,
                                             int angleMode)
{
    markHasContent();
    if (!inequalities || count < 1 || !hasUsableWindow())
        return nullptr;
    double low = m_xmin;
    double high = m_xmax;
    std::vector<PlotInequalityBoundary> boundaries(static_cast<size_t>(count));
    std::vector<MExpression> bounds;
    std::vector<int> sides;
    for (int i = 0; i < count; ++i) {
        PlotInequalityBoundary& split = boundaries[size_t(i)];
        if (!splitPlotInequality(inequalities[i], &split))
            return nullptr;
        // With a zero angleMode the expressions keep the angle option they came with.
        if (angleMode) {
            const int unitKind = split.isFunctionOfX ? m_xUnitKind : m_yUnitKind;
            split.curve.setDisplayOption(unitKind == GraphUnitsRadians ? AngleRadians : AngleDegrees);
        }
        if (split.isFunctionOfX) {
            bounds.push_back(split.curve);
            // less serves directly as the side: 1 makes the curve an upper limit of the region, 0
            // a lower one.
            sides.push_back(split.less);
            continue;
        }
        double c = 0;
        // A limit on x has to be a number. In a window from -10 to 10, x >= 1 and x < 4 give low =
        // 1 and high = 4, whereas x > y^2 has no single value and the whole system is refused.
        if (!split.curve.approximate(&c, 0, 0))
            return nullptr;
        if (split.less)
            high = std::min(high, c);
        else
            low = std::max(low, c);
    }

    CString sentence("a system of inequalities with boundaries: ");
    for (int i = 0; i < count; ++i) {
        const PlotInequalityBoundary& split = boundaries[size_t(i)];
        CString phrase = describeCurve(split.curve, split.isFunctionOfX, nullptr, split.inclusive ? "solid" : "dashed");
        if (phrase.isEmpty())
            phrase = CString("a boundary curve");
        if (i > 0)
            sentence += "; ";
        sentence += phrase;
    }
    sentence += "; with the region satisfying all of them shaded";

    // Receives the point elements of all boundaries. It never joins the group, so they are left
    // out of the result and go away with it on return.
    auto collector = std::make_unique<MShape>();
    auto* curves = new MShape(CString("Curve Group"));
    auto* arrowheads = new MShape(CString("Arrowhead Group"));
    MShape* shading = nullptr;
    {
        PlotNesting nesting(this);
        for (int i = 0; i < count; ++i) {
            const PlotInequalityBoundary& split = boundaries[size_t(i)];
            MShape* curve = plotFunction(split.curve, curveColour, markerColour, split.isFunctionOfX, holes,
                                         verticalAsymptotes, horizontalAsymptote, minStep, nullptr);
            if (!curve)
                continue;
            CString name;
            // Numbered by position in the input, so a boundary that could not be drawn leaves a
            // gap instead of renumbering the later ones.
            name.format("Boundary %i Curve", i + 1);
            auto* curveGroup = new MShape(name);
            name.format("Boundary %i Arrowheads", i + 1);
            auto* arrowGroup = new MShape(name);
            plotMoveElements<MSimplePolyLine>(curve, curveGroup);
            plotMoveElements<MSimplePolygon>(curve, arrowGroup);
            plotMoveElements<MPointElement>(curve, collector.get());
            plotStyleGroup(curveGroup, 30, split.strict);
            plotStyleGroup(arrowGroup, 25, 0);
            curves->addChild(curveGroup);
            arrowheads->addChild(arrowGroup);
            // Its useful pieces have been moved out by now. The remainder leaves the graph before
            // deletion, so the graph keeps no pointer to it.
            detachChild(curve);
            delete curve;
        }
        // Contradictory limits such as x > 3 with x < 1 give no shading, though the boundaries are
        // still shown. With limits on x alone, bounds is empty and the full height between them is
        // shaded.
        if (high > low) {
            shading = shadeBoundedRegion(bounds.data(), sides.data(), int(bounds.size()), low, high, 1, shadingColour,
                                         shadingAlpha);
            if (shading)
                detachChild(shading);
        }
    }
    if (!shading)
        shading = new MShape();
    shading->setName(CString("Shading"));
    auto* group = new MShape(CString("System of Inequalities"));
    group->addChild(curves);
    group->addChild(arrowheads);
    group->addChild(shading);
    addChild(group);
    if (m_plotDepth == 0 && !sentence.isEmpty()) {
        addShowing(sentence, 0);
        markHasContent();
    }
    return group;
}
