// Tests 19 to 24: function graphs, number lines, figures, vertical lists and coordinate planes.

#include "printtestpages.h"

#include "marc.h"
#include "mbinaryrelation.h"
#include "mcompoundinequality.h"
#include "mcone.h"
#include "mexpression.h"
#include "mfancytext.h"
#include "mgeometrygraph.h"
#include "mgraph.h"
#include "mgraphfeature.h"
#include "minterval.h"
#include "mlabel.h"
#include "mlinearequation.h"
#include "mlinegraph.h"
#include "mlinesegment.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mmathtable.h"
#include "morderedntuple.h"
#include "morderedpair.h"
#include "mpointelement.h"
#include "mpolygon.h"
#include "mquadrilaterals.h"
#include "msimplelinesegment.h"
#include "msimplepolyline.h"
#include "mspiral.h"
#include "mtriangle.h"
#include "mtriangularprismex.h"
#include "mverticallist.h"

#include <cmath>
#include <memory>

namespace {

// Moved so that its top-left corner lies at its origin, then printed as a row.
void printFigureRow(MPaintContext* ctx, MGeometryElement* figure, int* point)
{
    // Figures are built around different points, often their own centre. Without this step they
    // would stand off from the row and its outline.
    figure->alignCorner(4);
    printPrintableSample(ctx, figure, point);
}

void printFunctionGraphTest(MPaintContext* ctx, int* point)
{
    // The first four numbers are the x range and the y range. The last two are the height and then
    // the width in inches, an order that shows just in the third graph, where they differ.
    MGraph first(-10, 10, -10, 10, 2.0, 2.0);
    first.addFunction(MGraphFunction(MExpression("xx/2 - 3"), 0x0000FF, 25, 10, 90));
    // The value under the cube root falls to -1.25 at x = 2.5, so this curve also needs real roots
    // of negative numbers.
    first.addFunction(MGraphFunction(MExpression("root(3, x^2-5x+5)"), 0xFF0000, 10, 20, 90));
    // A vertical line is no function of x, so it has a type and an add call of its own.
    first.addVerticalLine(MVerticalLine(-6, 0x00AA00, 25, 10, 90));
    printPrintableSample(ctx, &first, point);

    MGraph second(0, 10, 0, 6, 1.5, 1.5);
    // This curve stays between 0 and 4 and the next between 2 and 4, so both fit into the y range
    // of 0 to 6.
    second.addFunction(MGraphFunction(MExpression("2sin(65x) + 2"), 0x0000FF, 20, 10, 70));
    second.addFunction(MGraphFunction(MExpression("cos(160x) + 3"), 0x0505F0, 20, 20, 40));
    printPrintableSample(ctx, &second, point);

    // 3 inches wide, 5 high.
    MGraph third(-10, 10, -10, 0, 5.0, 3.0);
    // Flattens out towards -7 on the left and leaves the top of the range at y = 0 near x = 1.95,
    // where e^x reaches 7.
    third.addFunction(MGraphFunction(MExpression("e^x - 7"), 0x00FF00, 35, 10, 90));
    third.addLinearEquation(MLinearEquation(MExpression("-1/2"), MExpression("-3")));
    third.addPoint(MGraphPoint(MOrderedPair(MExpression(7), MExpression(-8)), 0x969696, 60, 10));
    printPrintableSample(ctx, &third, point);
}

void printLineGraphTest(MPaintContext* ctx, int* point)
{
    static const struct
    {
        int minimum;
        int maximum;
        double length;
        // When false, no interval is added and the two ends in the row are not read.
        bool hasInterval;
        // An end of -9999999.9 or 9999999.9 lies far beyond each axis in the table, so the
        // interval runs off that side of the line. The last row does so on both sides.
        double low;
        double high;
    } lines[] = {
        {0, 10, 4.0, true, 1, 6},
        {-10, 10, 5.0, true, -9999999.9, 6},
        {-10, 0, 3.0, true, -8.5, 9999999.9},
        {-10, 0, 3.0, false, 0, 0},
        {-5, 5, 3.0, true, -9999999.9, 9999999.9},
    };
    for (const auto& line : lines) {
        MLineGraph graph(line.minimum, line.maximum, line.length);
        if (line.hasInterval)
            graph.addInterval(MInterval(1, line.low, line.high, 0));
        printPrintableSample(ctx, &graph, point);
    }

    // This form chains three expressions with a relation code between neighbours. The two below
    // join a pair of whole inequalities with a single code.
    MCompoundInequality chained(MExpression("10"), 60, MExpression("x"), 40, MExpression("sqrt(400)"));
    printPrintableSample(ctx, &chained, point);
    MCompoundInequality both(MInequality("2x > x - 1"), 55, MInequality("xx > x/4"));
    printPrintableSample(ctx, &both, point);
    MCompoundInequality either(MInequality("2y < 10"), 56, MInequality("-y < 5"));
    printPrintableSample(ctx, &either, point);
}

void printShapeTest(MPaintContext* ctx, int* point)
{
    MTriangle triangle(1400, 60, 2000, CString());
    triangle.labelSideLengths(1, 100);
    printFigureRow(ctx, &triangle, point);

    MSpiral spiral(0, 720, 180, 2100, CString());
    spiral.addEndArrow(1);
    spiral.showControlPoints();
    printFigureRow(ctx, &spiral, point);

    MGeometryGraph plane(-8, 8, -8, 8, 4320, 4320, 1, 1, 1, 1, CString(), 1, 1, 0);
    // The curve peaks at 5 for x = 0 and falls off evenly on both sides, so it stays inside the y
    // range of -8 to 8.
    plane.plotFunction(MExpression("5e^-(xx/6)"), 0xF020A0, 0xF020A0, 1, 1, 1, 1, 0.01, nullptr);
    // The boundary rises from -4.4 at x = -8 to -3.6 at x = 8, which puts the region in about the
    // lowest quarter of the plane, clear of the curve above.
    const MInequality below("y < x/20 - 4");
    plane.plotInequality(&below, 0x00AA00, 0x00AA00, 0x00AA00, 50, 1, 1, 1, 0.01);
    printFigureRow(ctx, &plane, point);

    MCone cone(1600, 400, 65, CString());
    cone.labelSlantSide(MLabel("Slant Height", MPoint(0, 0), 68));
    cone.addRadiusLabel(MLabel("Radius", MPoint(0, 0), 68));
    printFigureRow(ctx, &cone, point);
}

// Returns a new figure that the caller owns, as the other figure functions here do;
// printShapeTwoTest() takes them into unique pointers.
MShape* pacManFigure()
{
    auto* figure = new MShape();
    auto* arc = new MArc(MPoint(0, 0), 1440, 30, -30, 0, CString());
    arc->addStartSide();
    arc->addEndSide();
    figure->addChild(arc);
    // The point lies about 934 from the centre, well within the arc's radius of 1440.
    auto* eye = new MPointElement(250, 900);
    eye->style().setWidth(eye->style().width() * 2);
    figure->addChild(eye);
    figure->addChild(new MLabel("Pac-Man", MPoint(1440, 0), 65));
    // Comes after the children are added, so the arc, the point and the label shrink together. The
    // radius goes from 1440 to 1152.
    figure->scale(0.8);
    return figure;
}

MPolygon* pentagonFigure()
{
    auto* pentagon = new MPolygon(5, 500, CString());
    // Joins vertices 1 and 3 and skips vertex 2, which makes it a diagonal and not a side.
    // Vertices are counted from 1.
    auto* diagonal = new MLineSegment(pentagon->vertex(1), pentagon->vertex(3), CString());
    diagonal->style().setColor(0x00FF00, 255);
    diagonal->style().setWidth(40);
    // Follows the colour and width settings, since a style that is changed later would not be part
    // of what is passed on.
    diagonal->propagateStyle();
    pentagon->addChild(diagonal);
    // A right-angle bracket standing on the middle of side 4, turned towards the inside.
    const MLineSegment* side = pentagon->side(4);
    const MPoint middle = side->midpoint();
    const MVector along = MVector(middle, side->segment()->end()).unit();
    // A quarter turn of the unit vector along the side: (x, y) becomes (-y, x). It is at right
    // angles to the side but may point into the pentagon or out of it.
    MVector across(-along.y, along.x);
    const MVector toCentre(middle, pentagon->centroid());
    // A negative dot product with the direction to the centre means that the vector points
    // outwards, so it is reversed. With along (1, 0), across is (0, 1); if the centre lies at (0,
    // -300) from the middle, the product is -300 and across becomes (0, -1).
    if (across.x * toCentre.x + across.y * toCentre.y < 0)
        across = -across;
    // The three points are 300 along the side, the corner itself and 200 towards the inside. The
    // 140.0 makes the division a floating-point one, about 1.43; whole numbers would give 1.
    pentagon->addRightAngleBracket(middle + along * 300, middle, middle + across * 200, 200 / 140.0, 0, CString());
    return pentagon;
}

MPolygon* hexagonsFigure()
{
    auto* outer = new MPolygon(6, 900, CString());
    // Both hexagons are centred on the origin, so vertices with the same number lie in the same
    // direction and the six joining lines run straight outwards.
    outer->centerAtOrigin();
    auto* inner = new MPolygon(6, 500, CString());
    inner->centerAtOrigin();
    for (int i = 1; i <= 6; ++i)
        outer->addChild(new MLineSegment(inner->vertex(i), outer->vertex(i), CString()));
    outer->addChild(inner);
    // Order matters here. The inner hexagon is already a child when the outer style is propagated,
    // and it sets its own width after that; the other way round, the outer style could replace the
    // inner one.
    outer->style().setWidth(outer->style().width() * 4);
    outer->propagateStyle();
    inner->style().setWidth(inner->style().width() * 2);
    inner->propagateStyle();
    return outer;
}

MShape* turningSquaresFigure()
{
    auto* figure = new MShape();
    MSquare square(1200, CString());
    square.centerAtOrigin();
    // Stores a copy, so the one local square can go on being scaled and turned for the next ring.
    figure->addCopy(square);
    // The changes add up from pass to pass. After ten passes the square has 0.9^10, about 0.35, of
    // its first size and has turned by 100 degrees; with the starting square, the figure holds 11
    // copies.
    for (int i = 0; i < 10; ++i) {
        square.scale(0.9);
        square.rotate(MPoint(0, 0), -10);
        figure->addCopy(square);
    }
    return figure;
}

MTriangularPrismEx* prismFigure()
{
    auto* prism = new MTriangularPrismEx(700, 1680, 1820, 1400, CString());
    prism->alignCorner(2);
    // Reads the size before the arrow and the net become children, so the height is that of the
    // prism alone. Half of it centres the prism on y = 0, the line of the arrow, and the 600
    // leaves a gap before the arrow's start.
    prism->translate(-600, -prism->size().height / 2.0);
    auto* arrow = new MLineSegment(0, 0, 600, 0, CString());
    arrow->addArrowAtEnd(1, 0);
    MShape* net = prism->makeNet(MLabel("Side 1", MPoint(0, 0), 68), MLabel("Side 2", MPoint(0, 0), 68),
                                 MLabel("Side 3", MPoint(0, 0), 68), MLabel("Height", MPoint(0, 0), 68),
                                 MLabel("Base", MPoint(0, 0), 68), 0, nullptr);
    prism->addChild(arrow);
    // Without a net the figure is still returned, with the prism and the arrow alone.
    if (net != nullptr) {
        net->alignCorner(1);
        net->translate(1200, -net->size().height / 2.0);
        prism->addChild(net);
    }
    return prism;
}

MShape* wavesFigure()
{
    auto* figure = new MShape();
    // Makes an empty wave piece with the given colour and width. It is called again after each
    // cut, so the pieces of one wave look alike.
    auto newWave = [](int colour, int width) {
        auto wave = std::make_unique<MSimplePolyLine>();
        wave->style().setColor(colour, 255);
        wave->style().setWidth(width);
        wave->style().setPenCode(0x2100);
        return wave;
    };
    std::unique_ptr<MSimplePolyLine> sine = newWave(0x0505F0, 70);
    std::unique_ptr<MSimplePolyLine> cosine = newWave(0xAA0000, 75);
    int joinColour = 0x2AB5FD;
    bool sineFirst = true;
    // Counts in whole steps and divides, because adding 0.1 again and again would build up
    // rounding errors that the tests below could not absorb. The last step is 248, where t is
    // 24.8.
    for (int step = 0; step / 10.0 < 24.9; ++step) {
        const double t = step / 10.0;
        sine->addPoint(MPoint(310 * t, 300 * std::sin(t - 0.75)));
        cosine->addPoint(MPoint(310 * t, 300 * std::cos(t)));
        // True when t is a multiple of 0.5, which is every fifth step. At t = 1.5 the nearest
        // multiple is 1.5 and the difference is about 0; at 1.6 it is 0.1. The tolerance of 0.01
        // covers rounding and is far smaller than a step.
        if (std::fabs(t - std::round(t / 0.5) * 0.5) < 0.01) {
            auto* join = new MSimpleLineSegment(310 * t, 300 * std::sin(t - 0.75), 310 * t, 300 * std::cos(t));
            join->style().setColor(joinColour, 255);
            join->style().setWidth(20);
            join->style().setPenCode(512);
            figure->addChild(join);
            // Gives the next line another colour; the mask drops any carry above 24 bits. The
            // first step goes from 0x2AB5FD to 0x4CE952.
            joinColour = (joinColour + 0x223355) & 0xFFFFFF;
        }
        // Cuts the waves at multiples of 3.1. The check on t leaves out the start, where the
        // pieces have just one point. The last step, 24.8, is 8 times 3.1, so no piece is left
        // unadded when the loop ends.
        if (t > 0.01 && std::fabs(t - std::round(t / 3.1) * 3.1) < 0.01) {
            // The order of adding is swapped from piece to piece, so the two waves take turns at
            // being the later one in the figure.
            if (sineFirst) {
                figure->addPolyLineCopy(*sine);
                figure->addPolyLineCopy(*cosine);
            } else {
                figure->addPolyLineCopy(*cosine);
                figure->addPolyLineCopy(*sine);
            }
            sineFirst = !sineFirst;
            // The figure holds copies, so the old pieces can go: assigning to the unique pointers
            // deletes them and starts empty ones.
            sine = newWave(0x0505F0, 70);
            cosine = newWave(0xAA0000, 75);
        }
    }
    return figure;
}

MMathList tableCellText(const char* text, int style)
{
    return MMathList(MMathObject(MFancyText(CString(text), style, 10, CString("Times New Roman"), 0x000000)));
}

MShape* scoreTableFigure()
{
    MMathTable table;
    // Row 0 holds the headings and column 0 the names. Columns 1 to 10 are numbered and column 11
    // is the total.
    table.resize(3, 12);
    for (int column = 1; column <= 11; ++column) {
        MTableEntry* cell = table.entryAt(0, column);
        const bool total = column == 11;
        // The temporary byte array lives until the end of this statement, long enough for
        // tableCellText() to build its string from the pointer.
        cell->setContent(tableCellText(total ? "Total" : QByteArray::number(column).constData(), 0));
        cell->setHorizontalAlignment(TableAlignCentre);
        cell->setVerticalAlignment(TableAlignMiddle);
        // Fills the cell up to a width of 680, or 750 for the total: a content 100 wide gets 290
        // on each side. The content must be set before this, since its size is read here.
        const int padding = ((total ? 750 : 680) - cell->contentSize().width()) / 2;
        cell->setLeftPadding(padding);
        cell->setRightPadding(padding);
    }
    const char* names[] = {"Rina", "Tovi"};
    for (int row = 1; row <= 2; ++row) {
        MTableEntry* cell = table.entryAt(row, 0);
        cell->setContent(tableCellText(names[row - 1], 1));
        cell->setHorizontalAlignment(TableAlignLeft);
        cell->setVerticalAlignment(TableAlignMiddle);
        cell->setTopPadding(200);
        cell->setBottomPadding(200);
        if (row == 1)
            cell->setRightPadding(150);
        // With blue in the high byte this is a pale yellow. The heading row's 0xFFF5F5 below is a
        // pale blue.
        cell->setBackgroundColor(0xF5FFFF);
    }
    // Sets the thin lines everywhere first. The heavy borders below then replace some of them, and
    // would be lost if this call came later.
    table.setAllBorders(MElementStyle(0x000000, 5, 0));
    const MElementStyle heavy(0x000000, 20, 0);
    table.setRowBorder(0, 1, 12, heavy);
    table.setColumnBorder(1, 0, 3, heavy);
    table.setColumnBorder(11, 0, 3, heavy);
    table.rowAt(0).setBackgroundColor(0xFFF5F5);
    return table.toShape();
}

void printShapeTwoTest(MPaintContext* ctx, int* point)
{
    // The figures are built in the order listed, before the first one is drawn, and are freed when
    // the function ends.
    std::unique_ptr<MGeometryElement> figures[] = {
        std::unique_ptr<MGeometryElement>(pacManFigure()),      std::unique_ptr<MGeometryElement>(pentagonFigure()),
        std::unique_ptr<MGeometryElement>(hexagonsFigure()),    std::unique_ptr<MGeometryElement>(turningSquaresFigure()),
        std::unique_ptr<MGeometryElement>(prismFigure()),       std::unique_ptr<MGeometryElement>(wavesFigure()),
        std::unique_ptr<MGeometryElement>(scoreTableFigure()),
    };
    for (auto& figure : figures) {
        // A figure that could not be made costs its own row and no other.
        if (figure)
            printFigureRow(ctx, figure.get(), point);
    }
}

void printVerticalListTest(MPaintContext* ctx, int* point)
{
    {
        MVerticalList list;
        for (const char* line : {"Line 1", "Line 2", "Line 3"})
            list.appendLine(MMathObject(line));
        printPrintableSample(ctx, &list, point);
    }
    const char* styles[] = {"PAREN_BOTH", "PAREN_LEFT", "PAREN_RIGHT", "BRACE_BOTH", "BRACE_LEFT", "BRACE_RIGHT"};
    // The delimiter codes start at 1 and the names at index 0, hence code - 1: code 4 is labelled
    // "BRACE_BOTH". The list above sets no code and shows the plain form.
    for (int code = 1; code <= 6; ++code) {
        MVerticalList list;
        list.appendLine(MMathObject("Line 1"));
        list.appendLine(MMathObject(CString(QStringLiteral("Surround style: %1").arg(QLatin1String(styles[code - 1])))));
        list.appendLine(MMathObject("Line 3"));
        list.setDelimiters(code);
        printPrintableSample(ctx, &list, point);
    }
    // Wrapping the lines in MMathObject lets one list hold an equation, a text, a graph and a
    // tuple, whose heights differ widely.
    MVerticalList mixed;
    mixed.appendLine(MMathObject(MEquation("E = mc^2")));
    mixed.appendLine(MMathObject(MFancyText(CString("Velto Software LLC"), 0, 16, CString("Times New Roman"), 0x000000)));
    mixed.appendLine(MMathObject(MGraph(-4, 4, -4, 4, 1.5, 1.5)));
    mixed.appendLine(MMathObject(MOrderedNTuple(MExpression("1/x"), MExpression("1/x^2"), MExpression("1/x^3"))));
    printPrintableSample(ctx, &mixed, point);
}

void printGeometryGraphTest(MPaintContext* ctx, int* point)
{
    MGeometryGraph rational(-10, 10, -10, 10, 2880, 2880, 1, 1, 1, 1, CString(), 1, 1, 0);
    // The fraction factors to x(x+1)(x+2) / (4(x+1)(x+4)). It has a vertical asymptote at x = -4
    // and, since x+1 cancels, a single missing point at x = -1.
    rational.plotFunction(MExpression("(xxx+3xx+2x)/(4xx+20x+16)"), 0xAA0000, 0xAA0000, 1, 1, 1, 1, 0.01, nullptr);
    rational.alignCorner(2);
    rational.translate(-300, 0);
    {
        MGeometryGraph wave(-4, 4, -2, 2, 2880, 3600, 1, 1, 1, 1, CString(), 3, 1, 1);
        MExpression curve("1.5sin(4x)/4x");
        curve.setDisplayOption(91, false);
        wave.plotFunction(curve, 0x2AB5FD, 0x2AB5FD, 1, 1, 1, 1, 0.01, nullptr);
        wave.alignCorner(1);
        wave.translate(0, wave.size().height / 4.0);
        // Adds a copy because wave is destroyed at the end of this block. The two planes then
        // print as one row, with one outline.
        rational.addCopy(wave);
    }
    printPrintableSample(ctx, &rational, point);

    // The x range is two full turns each way in degrees. The curves are scaled to fit -4 to 4: the
    // largest cosine just reaches both edges, and the arctangent, below 90 degrees, stays under
    // 3.6 after the division by 25.
    MGeometryGraph trig(-720, 720, -4, 4, 2880, 5760, 1, 1, 0, 1, CString(), 2, 1, 0);
    static const struct
    {
        const char* text;
        int colour;
    } trigCurves[] = {
        {"sin(x)", 0xAA0000},       {"2cos(x) - 1", 0x00AA00}, {"cos(3x+90)/2 + 2", 0x0505F0},
        {"4cos(x/4)", 0x2AB5FD},    {"atan(x/80)/25", 0xF020A0},
    };
    for (const auto& curve : trigCurves) {
        MShape* plotted = trig.plotFunction(MExpression(curve.text), curve.colour, 0xFF0000, 1, 1, 1, 1, 0.01, nullptr);
        // The colour serves as the key that picks out 4cos(x/4). Another row with the same colour
        // would be thinned too.
        if (plotted != nullptr && curve.colour == 0x2AB5FD)
            plotted->scaleLineWidths(0.6);
    }
    printPrintableSample(ctx, &trig, point);

    MGeometryGraph region(0, 4, -4, 0, 4320, 4320, 1, 1, 1, 1, CString(), 1, 1, 0);
    static const struct
    {
        const char* text;
        int colour;
    } regionCurves[] = {
        {"-sqrt(8-xx)", 0xFF0000},
        {"-sqrt(9-xx)", 0xAA0000},
        {"log(10, 2(x - 0.25)) - 1", 0x0505F0},
        {"log(10, 2(x - 0.50)) - 1.25", 0x0000FF},
    };
    // The curves are defined on part of the x range alone: the roots end at about x = 2.83 and at
    // x = 3, and the logarithms begin after x = 0.25 and x = 0.5.
    for (const auto& curve : regionCurves)
        region.plotFunction(MExpression(curve.text), curve.colour, 0xFF0000, 1, 1, 1, 1, 0.01, nullptr);
    // The region lies below the line and on or above the parabola. At x = 4 the line is at -1 and
    // the parabola at its peak of -2, so the strip there is 1 high.
    const MInequality system[2] = {MInequality("y < x - 5"), MInequality("y >= -(x-2)(x-6)/2 - 4")};
    // The 2 is the number of inequalities in the array and must change along with it.
    region.plotInequalitySystem(system, 2, 0x00AA00, 0x00AA00, 0x00FF00, 50, 1, 1, 1, 0.01, 0);
    printPrintableSample(ctx, &region, point);
}

} // namespace

void printGraphTestRows(MPaintContext* ctx, int test, int* point)
{
    // The functions move the caller's pen point themselves. A number outside 19 to 24 draws
    // nothing and leaves the point where it was.
    switch (test) {
    case 19:
        printFunctionGraphTest(ctx, point);
        break;
    case 20:
        printLineGraphTest(ctx, point);
        break;
    case 21:
        printShapeTest(ctx, point);
        break;
    case 22:
        printShapeTwoTest(ctx, point);
        break;
    case 23:
        printVerticalListTest(ctx, point);
        break;
    case 24:
        printGeometryGraphTest(ctx, point);
        break;
    default:
        break;
    }
}
