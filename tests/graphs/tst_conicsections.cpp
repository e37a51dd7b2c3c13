/*
 * Checks parabolas, hyperbolas, ellipses and circles that share one set of coefficients, A·x² +
 * B·x + C·y² + D·y + E = 0. Most tests fill a conic with conicSet, then compare the features
 * derived from it symbolically, or put its curve on a coordinate plane and read the Bezier points
 * back in graph units. Others write conics to an archive and load them again, including streams
 * built by hand for other format versions. Improper conics and curves that do not fit are expected
 * to yield a placeholder equation, a null pointer or false, and to leave the plane as it was.
 */
#include "archivehelpers.h"
#include "carchive.h"
#include "mathclasses.h"
#include "mbezierfigure.h"
#include "mbinaryrelation.h"
#include "mconiccircle.h"
#include "mellipse.h"
#include "mexception.h"
#include "mgeometrygraph.h"
#include "mhyperbola.h"
#include "morderedpair.h"
#include "mparabola.h"
#include "mpoint.h"
#include "msimplebezierfigure.h"
#include "msimpleellipse.h"
#include "geometryhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Sets A, B, C, D, E from integers.
template <class Conic>
void conicSet(Conic& conic, int a, int b, int c, int d, int e)
{
    conic.xSquaredCoefficient = MExpression(a);
    conic.xCoefficient = MExpression(b);
    conic.ySquaredCoefficient = MExpression(c);
    conic.yCoefficient = MExpression(d);
    conic.constantTerm = MExpression(e);
}

// Gives the simplified exact square root of n, so that results such as √2 can be compared as
// expressions without rounding.
MExpression conicRoot(int n)
{
    MExpression root;
    MExpression::makeRoot(&root, MExpression(2), MExpression(n));
    root.simplify(SIMPLIFY_STANDARD);
    return root;
}

// Compares by mathematical equivalence, so two differently written forms of one value count as the
// same. Tests that care about the written form use isSameTree or conicText instead.
bool conicSame(const MExpression& actual, const MExpression& expected)
{
    return MExpression::isEquivalent(actual, expected);
}

// Starting from NaN makes a missing result fail: if approximate leaves v untouched, a check such
// as fabs(v − 2) < 1e-12 is false.
double conicValue(const MExpression& e)
{
    double v = std::nan("");
    e.approximate(&v, 0, 0.0);
    return v;
}

// Turns an equation into its bracketed linear text, such as "[0 = 0]", which pins down the order
// and grouping of terms that an equivalence check would ignore.
QString conicText(const MEquation& equation)
{
    return equation.toLinearText().toQString();
}

// Fills four ints in the order xmin, xmax, ymin, ymax; the caller's array must have room for all
// four.
void conicWindow(const MGeometryGraph* graph, int* window)
{
    graph->getWindow(&window[0], &window[1], &window[2], &window[3]);
}

// The Bezier points of a figure in graph units.
QList<MPoint> conicUnitPoints(MGeometryGraph* graph, MBezierFigure* figure)
{
    // The order of the points is kept: each cubic is a knot, two controls and a knot, with
    // neighbouring cubics sharing a knot. Every third entry from index 0 is therefore on the
    // curve, which the hyperbola tests use.
    QList<MPoint> points;
    for (const MPoint& p : figure->curve()->points())
        points.append(graph->pointToUnits(p));
    return points;
}

// Both coordinates must be within the tolerance, and a NaN in either one makes the result false.
bool conicClose(const MPoint& a, const MPoint& b, double tolerance = 1e-6)
{
    return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance;
}

} // namespace

// Groups the cases by kind after the shared storage, key and window tests. Each test builds its
// own conics, so none relies on another's result, only on the class registration in initTestCase.
class TstConicSections : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }

    void storesSixCoefficients()
    {
        MHyperbola stored;
        // Six different values, so a coefficient stored or loaded in the wrong place cannot go
        // unnoticed.
        conicSet(stored, 1, 2, -3, 4, -5);
        stored.sixthCoefficient = MExpression(7);
        const QByteArray bytes = serializedBytes(stored);
        CArchive reader(const_cast<QByteArray*>(&bytes), CArchive::Load);
        // The stream opens with the version of the shared conic part, which is 2 now that a sixth
        // coefficient is stored.
        QCOMPARE(reader.readInt32(), 2);

        MHyperbola loaded;
        serializeFrom(loaded, bytes);
        QVERIFY(conicSame(loaded.xSquaredCoefficient, MExpression(1)));
        QVERIFY(conicSame(loaded.xCoefficient, MExpression(2)));
        QVERIFY(conicSame(loaded.ySquaredCoefficient, MExpression(-3)));
        QVERIFY(conicSame(loaded.yCoefficient, MExpression(4)));
        QVERIFY(conicSame(loaded.constantTerm, MExpression(-5)));
        QVERIFY(conicSame(loaded.sixthCoefficient, MExpression(7)));

        // The kind's own version 1 follows the six expressions.
        QByteArray withoutKind;
        {
            CArchive ar(&withoutKind, CArchive::Store);
            // The qualified call bypasses virtual dispatch and writes just the shared conic part,
            // giving a prefix to hold against the full hyperbola stream.
            stored.MConicSection::serialize(ar);
            ar.detach();
        }
        QCOMPARE(bytes.size(), withoutKind.size() + 4);
        QVERIFY(bytes.startsWith(withoutKind));
        // The four extra bytes are the 32-bit integer 1 with its low byte first.
        QCOMPARE(bytes.right(4), QByteArray::fromHex("01000000"));
    }

    void olderAndNewerBaseVersions()
    {
        // Version 1: five coefficients, the sixth reads as 0.
        QByteArray old;
        {
            CArchive ar(&old, CArchive::Store);
            // A stream written by hand: shared version 1, the coefficients A to E of x² + 4y² − 4
            // = 0, then the ellipse's own version number.
            ar.writeInt32(1);
            for (int n : {1, 0, 4, 0, -4})
                MExpression::store(ar, MExpression(n));
            ar.writeInt32(1);
            ar.detach();
        }
        MEllipse ellipse;
        // The 9 is planted beforehand so that the check below proves loading resets the sixth
        // coefficient, and does not merely leave a default alone.
        ellipse.sixthCoefficient = MExpression(9);
        serializeFrom(ellipse, old);
        QVERIFY(conicSame(ellipse.sixthCoefficient, MExpression(0)));
        QVERIFY(conicSame(ellipse.ySquaredCoefficient, MExpression(4)));
        QVERIFY(ellipse.isProper());

        // Version 3 is refused before any coefficient is read.
        QByteArray newer;
        {
            CArchive ar(&newer, CArchive::Store);
            // One above the version written today. The 5 that follows would land in A if loading
            // went on past the version number.
            ar.writeInt32(3);
            MExpression::store(ar, MExpression(5));
            ar.detach();
        }
        MParabola parabola;
        bool thrown = false;
        try {
            serializeFrom(parabola, newer);
        } catch (const MLoadingFutureVersionException&) {
            thrown = true;
        }
        QVERIFY(thrown);
        // A new conic has A = 0, so finding 0 here shows that the refusal came before the object
        // was changed.
        QVERIFY(conicSame(parabola.xSquaredCoefficient, MExpression(0)));
    }

    void loadsByClassName_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("parabola") << "MParabola";
        QTest::newRow("hyperbola") << "MHyperbola";
        QTest::newRow("ellipse") << "MEllipse";
        QTest::newRow("circle") << "MConicCircle";
    }
    void loadsByClassName()
    {
        QFETCH(QString, kind);
        // Looks the class up by its stored name, which works only after registerMathClasses has
        // run.
        CRuntimeClass* record = findRuntimeClass(CString(kind.toUtf8().constData()));
        QVERIFY(record);
        // createObject returns a plain CObject owned by the caller; the cast below confirms that
        // the name led to a conic.
        std::unique_ptr<CObject> object(record->createObject());
        auto* conic = dynamic_cast<MConicSection*>(object.get());
        QVERIFY(conic);
        conicSet(*conic, 1, -2, 1, 0, -3);
        // Writes through the base pointer and reads back as a new object, so the stream itself
        // must carry the class. The name check then shows that the copy is of the same kind and
        // not just some conic.
        std::unique_ptr<CObject> copy(loadedObject(objectBytes(conic)));
        auto* loaded = dynamic_cast<MConicSection*>(copy.get());
        QVERIFY(loaded);
        QCOMPARE(QString::fromUtf8(loaded->runtimeClass()->className().data()), kind);
        QVERIFY(conicSame(loaded->constantTerm, MExpression(-3)));
    }

    void keyTriple_data()
    {
        QTest::addColumn<double>("b");
        QTest::addColumn<int>("d");
        QTest::addColumn<int>("e");
        QTest::addColumn<int>("key1");
        QTest::addColumn<int>("key2");
        QTest::addColumn<int>("key3");
        // Here key1 is 100000·A + 100·B = 100000 − 400, key2 is 100000·C + 100·D = −100 and key3
        // is 1000·E = 3000.
        QTest::newRow("parabola") << -4.0 << -1 << 3 << 99600 << -100 << 3000;
        // 100 · −0.125 is −12.5, which must become −13; rounding halves upwards would give −12.
        QTest::newRow("half away from zero") << -0.125 << 0 << 0 << -13 << 0 << 0;
    }
    void keyTriple()
    {
        QFETCH(double, b);
        QFETCH(int, d);
        QFETCH(int, e);
        MParabola parabola;
        // A is 1 for the first row and 0 for the rounding row, where B alone must decide key1. B
        // is set separately because conicSet takes only integers.
        conicSet(parabola, b == -4.0 ? 1 : 0, 0, 0, d, e);
        parabola.xCoefficient = MExpression(b);
        int k1 = 0, k2 = 0, k3 = 0;
        parabola.keyTriple(k1, k2, k3);
        QTEST(k1, "key1");
        QTEST(k2, "key2");
        QTEST(k3, "key3");
    }

    void squareAndFailedGraphs()
    {
        MConicCircle circle;
        conicSet(circle, 1, 0, 1, 0, -4);
        std::unique_ptr<MGeometryGraph> square(circle.makeSquareGraph(10, 3000));
        QVERIFY(square);
        int window[4];
        conicWindow(square.get(), window);
        // The half-width 10 is used on both axes, whatever the size of the circle.
        QCOMPARE(QList<int>(window, window + 4), QList<int>({-10, 10, -10, 10}));
        // Radius 2 does not fit in −1..1: no plane at all.
        QVERIFY(!circle.makeSquareGraph(1, 3000));
    }

    // Parabola ---------------------------------------------------------------------------------

    void parabolaFeatures()
    {
        MParabola up;
        // The coefficients say x² − y = 0, so solving for y divides by D = −1 and gives y = x².
        conicSet(up, 1, 0, 0, -1, 0);
        QVERIFY(up.isProper());
        QVERIFY(up.opensVertically());
        QVERIFY(up.opensUp());
        const MOrderedPair v = up.vertex();
        QVERIFY(conicSame(v.x(), MExpression(0)) && conicSame(v.y(), MExpression(0)));
        // y = x^2 exactly: no factor 1, no added 0.
        for (const MEquation& equation : {up.standardEquation(), up.solvedEquation()}) {
            QVERIFY(equation.left().isSameTree(MExpression("y")));
            MExpression square("x^2");
            square.simplify(SIMPLIFY_STANDARD);
            QVERIFY(MExpression::isEquivalent(equation.right(), square));
            // Equivalence alone would also accept 1·x² + 0. Comparing the kind of the top node
            // rules out a leftover product or sum around the power.
            QCOMPARE(equation.right().kind(), square.kind());
        }
        QVERIFY(conicSame(up.eccentricity(), MExpression(1)));
        QVERIFY(up.fitsSquareWindow(5));
        QVERIFY(!up.fitsSquareWindow(3));

        MParabola down;
        // Changing the sign of D turns the curve over: x² + y = 0 is y = −x².
        conicSet(down, 1, 0, 0, 1, 0);
        QVERIFY(!down.opensUp());
        QVERIFY(down.fitsSquareWindow(5));

        // y = x² − 4x + 5 in vertex form.
        MParabola shifted;
        // Completing the square gives (x − 2)² + 1, so the vertex is (2, 1).
        conicSet(shifted, 1, -4, 0, -1, 5);
        const MOrderedPair w = shifted.vertex();
        QVERIFY(conicSame(w.x(), MExpression(2)) && conicSame(w.y(), MExpression(1)));

        // A and C both non-zero: horizontal, x = y² (C = 1, B = −1) with an extra A.
        MParabola both;
        // C takes precedence over A when both are set, so the axis is horizontal. It opens to the
        // right because −C/B = 1 is positive.
        conicSet(both, 1, -1, 1, 0, 0);
        QVERIFY(!both.opensVertically());
        QVERIFY(both.opensRight());
        QVERIFY(conicText(both.solvedEquation()).startsWith(QStringLiteral("[x = ")));
    }

    void parabolaImproper()
    {
        MParabola flat;
        // With A and C both 0 the equation is the straight line y = x, which has no vertex or
        // squared term to work from.
        conicSet(flat, 0, 1, 0, -1, 0);
        QVERIFY(!flat.isProper());
        QCOMPARE(conicText(flat.standardEquation()), QStringLiteral("[0 = 0]"));
        QVERIFY(!flat.fitsSquareWindow(10));
        QVERIFY(!flat.makeFittedGraph(3000));
        // The eccentricity of a parabola is 1 by definition, so it is reported even for improper
        // coefficients.
        QVERIFY(conicSame(flat.eccentricity(), MExpression(1)));
    }

    void parabolaThroughPoints()
    {
        MParabola p;
        // The leading factor is (5 − 1) / (4 − 2)² = 1, so y = (x − 2)² + 1 = x² − 4x + 5, stored
        // with D = −1.
        QVERIFY(p.setVertexAndPoint(MPoint(2, 1), MPoint(4, 5)));
        QVERIFY(conicSame(p.xSquaredCoefficient, MExpression(1)));
        QVERIFY(conicSame(p.xCoefficient, MExpression(-4)));
        QVERIFY(conicSame(p.ySquaredCoefficient, MExpression(0)));
        QVERIFY(conicSame(p.yCoefficient, MExpression(-1)));
        QVERIFY(conicSame(p.constantTerm, MExpression(5)));
        // A second point straight above the vertex would mean dividing by (2 − 2)² = 0. The call
        // returns false and must keep the earlier coefficients, as the next line checks.
        QVERIFY(!p.setVertexAndPoint(MPoint(2, 1), MPoint(2, 7)));
        QVERIFY(conicSame(p.constantTerm, MExpression(5)));

        MParabola q;
        // y = 2x² − 3 at x = −1, 0.5, 2.
        QVERIFY(q.fitThroughPoints(MPoint(-1, -1), MPoint(0.5, -2.5), MPoint(2, 5)));
        // The fitted coefficients are checked numerically with a small tolerance, not as exact
        // expressions.
        QVERIFY(std::fabs(conicValue(q.xSquaredCoefficient) - 2) < 1e-12);
        QVERIFY(std::fabs(conicValue(q.xCoefficient)) < 1e-12);
        QVERIFY(std::fabs(conicValue(q.constantTerm) + 3) < 1e-12);
    }

    void parabolaFittedAndDrawn()
    {
        MParabola up;
        conicSet(up, 1, 0, 0, -1, 0);
        std::unique_ptr<MGeometryGraph> graph(up.makeFittedGraph(3000));
        QVERIFY(graph);
        int window[4];
        conicWindow(graph.get(), window);
        // The window is not centred on the vertex (0, 0): it leaves 1 unit below it and 5 above,
        // on the side where the parabola opens.
        QCOMPARE(QList<int>(window, window + 4), QList<int>({-3, 3, -1, 5}));

        // addCurveTo appends the curve after what the plane already holds, so it is the last
        // child.
        auto* figure = dynamic_cast<MBezierFigure*>(graph->childAt(graph->childCount() - 1));
        QVERIFY(figure);
        QCOMPARE(figure->curveCount(), 1);
        QVERIFY(figure->name().indexOf("Parabola") >= 0);
        const QList<MPoint> points = conicUnitPoints(graph.get(), figure);
        QCOMPARE(points.size(), 4);
        // The curve leaves through the top border y = 5, where x = ±√5.
        const double r5 = std::sqrt(5.0);
        QVERIFY(conicClose(points[0], MPoint(-r5, 5)));
        QVERIFY(conicClose(points[3], MPoint(r5, 5)));
        // One cubic can follow a parabola exactly. At t = 0.35 x is −√5 + 0.35 · 2√5 = −0.3√5, and
        // y is 0.09 · 5 = 0.45; t = 0.65 is the mirror image.
        const MPoint p1 = cubicBezierPoint(points[0], points[1], points[2], points[3], 0.35);
        const MPoint p2 = cubicBezierPoint(points[0], points[1], points[2], points[3], 0.65);
        QVERIFY(conicClose(p1, MPoint(-0.3 * r5, 0.45)));
        QVERIFY(conicClose(p2, MPoint(0.3 * r5, 0.45)));
    }

    void parabolaVertexOnBorder_data()
    {
        QTest::addColumn<int>("e");
        QTest::addColumn<bool>("drawn");
        // y = x² + 2 − e·… : vertex height −E/D with D = −1.
        QTest::newRow("on the bottom border") << -1 << true;
        // With E = −2 the vertex is at height −2, under the window's bottom of −1. With E = −1 it
        // lies exactly on the border, which still counts as inside for a parabola.
        QTest::newRow("just below") << -2 << false;
    }
    void parabolaVertexOnBorder()
    {
        QFETCH(int, e);
        QFETCH(bool, drawn);
        // Vertex (0, e) against the window −3..3 × −1..5.
        MParabola p;
        conicSet(p, 1, 0, 0, -1, e);
        MGeometryGraph graph(-3, 3, -1, 5, 3000, 3000, 1, 1, 1, 1, CString(""), 1, 1, 0);
        const int before = graph.childCount();
        // The plane keeps the new shape as its child, so the returned pointer is only tested and
        // not deleted.
        QCOMPARE(p.addCurveTo(&graph) != nullptr, drawn);
        // A refused curve must not leave an empty shape behind on the plane.
        QCOMPARE(graph.childCount(), before + (drawn ? 1 : 0));
    }

    // Hyperbola --------------------------------------------------------------------------------

    void hyperbolaFeatures()
    {
        MHyperbola h;
        // x² − y² = 1: both denominators are 1, so the focal distance is √(1 + 1) = √2 and the
        // eccentricity √2 / 1.
        conicSet(h, 1, 0, -1, 0, -1);
        QVERIFY(h.isProper());
        QVERIFY(h.isHorizontal());
        QVERIFY(conicSame(h.xDenominator(), MExpression(1)));
        QVERIFY(conicSame(h.yDenominator(), MExpression(1)));
        QVERIFY(conicSame(h.xSemiAxis(), MExpression(1)));
        QVERIFY(conicSame(h.focalDistance(), conicRoot(2)));
        QVERIFY(conicSame(h.eccentricity(), conicRoot(2)));
        const MOrderedPair c = h.center();
        QVERIFY(conicSame(c.x(), MExpression(0)) && conicSame(c.y(), MExpression(0)));
        MOrderedPair v1, v2;
        h.vertices(v1, v2);
        // The vertex on the positive side comes first.
        QVERIFY(conicSame(v1.x(), MExpression(1)) && conicSame(v1.y(), MExpression(0)));
        QVERIFY(conicSame(v2.x(), MExpression(-1)) && conicSame(v2.y(), MExpression(0)));
        QCOMPARE(conicText(h.standardEquation()), QStringLiteral("[((x) ^ 2) + (-1 ((y) ^ 2)) = 1]"));
        int k1 = 0, k2 = 0, k3 = 0;
        h.keyTriple(k1, k2, k3);
        // Hyperbolas have a key formula of their own; the one used for the parabola and the
        // ellipse would give 100000, −100000 and −1000 here.
        QCOMPARE(QList<int>({k1, k2, k3}), QList<int>({10010, 0, 1}));
        QVERIFY(h.fitsSquareWindow(4));
        QVERIFY(!h.fitsSquareWindow(3));
    }

    void hyperbolaImproper_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("e");
        // x² − y² = 0 factors into the lines y = x and y = −x. A proper hyperbola needs A and C
        // non-zero with opposite signs, and a constant other than 0 once the squares are
        // completed.
        QTest::newRow("crossing lines") << 1 << -1 << 0;
        QTest::newRow("same signs") << 1 << 2 << -1;
        QTest::newRow("A zero") << 0 << -1 << -1;
        QTest::newRow("C zero") << 1 << 0 << -1;
    }
    void hyperbolaImproper()
    {
        QFETCH(int, a);
        QFETCH(int, c);
        QFETCH(int, e);
        MHyperbola h;
        conicSet(h, a, 0, c, 0, e);
        QVERIFY(!h.isProper());
        // An improper hyperbola has no axis direction, so false here does not mean that it is
        // vertical.
        QVERIFY(!h.isHorizontal());
        QCOMPARE(conicText(h.standardEquation()), QStringLiteral("[0 = 0]"));
        QVERIFY(!h.makeFittedGraph(3000));
        // Eccentricity −1 stands for "none", a value that no real conic can have.
        QVERIFY(std::fabs(conicValue(h.eccentricity()) + 1) < 1e-12);
    }

    void hyperbolaDrawn_data()
    {
        QTest::addColumn<int>("sign");
        QTest::newRow("x^2 - y^2 - 1") << 1;
        QTest::newRow("negated: -x^2 + y^2 + 1") << -1;
    }
    void hyperbolaDrawn()
    {
        QFETCH(int, sign);
        MHyperbola h;
        // Multiplying every coefficient by −1 leaves the curve unchanged, so both rows share all
        // the expectations below.
        conicSet(h, sign, 0, -sign, 0, -sign);
        std::unique_ptr<MGeometryGraph> fitted(h.makeFittedGraph(3000));
        QVERIFY(fitted);
        int window[4];
        conicWindow(fitted.get(), window);
        QCOMPARE(QList<int>(window, window + 4), QList<int>({-4, 4, -4, 4}));

        // The two branches are separate figures held by one shape, so the plane gains a single
        // child.
        auto* group = dynamic_cast<MShape*>(fitted->childAt(fitted->childCount() - 1));
        QVERIFY(group);
        QCOMPARE(group->childCount(), 2);
        // At the borders x = ±4 the curve has y² = 16 − 1 = 15.
        const double r15 = std::sqrt(15.0);
        for (int i = 0; i < 2; ++i) {
            auto* branch = dynamic_cast<MBezierFigure*>(group->childAt(i));
            QVERIFY(branch);
            QCOMPARE(branch->curveCount(), 32);
            const QList<MPoint> points = conicUnitPoints(fitted.get(), branch);
            // Child 0 is the left branch and child 1 the right one. Each starts and ends on its
            // own side border, and the absolute values of y leave the direction open.
            const double edge = i == 0 ? -4 : 4;
            QVERIFY(std::fabs(points.first().x - edge) < 1e-6);
            QVERIFY(std::fabs(points.last().x - edge) < 1e-6);
            QVERIFY(std::fabs(std::fabs(points.first().y) - r15) < 1e-6);
            QVERIFY(std::fabs(std::fabs(points.last().y) - r15) < 1e-6);
            // Every knot lies on the curve.
            for (int k = 0; k < points.size(); k += 3)
                QVERIFY(std::fabs(points[k].x * points[k].x - points[k].y * points[k].y - 1) < 1e-6);
        }
    }

    void hyperbolaVertexNotInside_data()
    {
        QTest::addColumn<int>("xmin");
        QTest::addColumn<int>("ymin");
        // The vertices are (−1, 0) and (1, 0). A hyperbola needs both strictly inside the window,
        // so touching a border is already too much, unlike for a parabola or a circle.
        QTest::newRow("vertex on the left border") << -1 << -4;
        QTest::newRow("vertex outside") << 0 << -4;
        QTest::newRow("vertex height on the bottom border") << -4 << 0;
    }
    void hyperbolaVertexNotInside()
    {
        QFETCH(int, xmin);
        QFETCH(int, ymin);
        MHyperbola h;
        conicSet(h, 1, 0, -1, 0, -1);
        MGeometryGraph graph(xmin, 4, ymin, 4, 3000, 3000, 1, 1, 0, 1, CString(""), 1, 1, 0);
        const int before = graph.childCount();
        QVERIFY(!h.addCurveTo(&graph));
        QCOMPARE(graph.childCount(), before);
        // makeGraph builds the plane itself, so a refused curve must give null and not an empty
        // plane.
        QVERIFY(!h.makeGraph(xmin, 4, ymin, 4, 3000, 3000, 1, 1, 1, 1));
    }

    void verticalHyperbolaDrawn()
    {
        // y² − x² = 1: the upper branch runs left to right, the lower one right to left.
        MHyperbola v;
        conicSet(v, -1, 0, 1, 0, -1);
        QVERIFY(v.isProper());
        QVERIFY(!v.isHorizontal());
        // The positive square is written first, so y leads when the hyperbola is vertical.
        QCOMPARE(conicText(v.standardEquation()), QStringLiteral("[((y) ^ 2) + (-1 ((x) ^ 2)) = 1]"));
        std::unique_ptr<MGeometryGraph> graph(v.makeSquareGraph(4, 3000));
        QVERIFY(graph);
        auto* group = dynamic_cast<MShape*>(graph->childAt(graph->childCount() - 1));
        QVERIFY(group && group->childCount() == 2);
        const QList<MPoint> upper = conicUnitPoints(graph.get(), dynamic_cast<MBezierFigure*>(group->childAt(0)));
        const QList<MPoint> lower = conicUnitPoints(graph.get(), dynamic_cast<MBezierFigure*>(group->childAt(1)));
        // The branches run in opposite directions; code that walks the points must not assume that
        // x increases in both.
        QVERIFY(upper.first().x < upper.last().x);
        QVERIFY(lower.first().x > lower.last().x);
        for (const QList<MPoint>* points : {&upper, &lower}) {
            for (int k = 0; k < points->size(); k += 3) {
                const MPoint& p = points->at(k);
                QVERIFY(std::fabs(p.y * p.y - p.x * p.x - 1) < 1e-6);
            }
        }
        QVERIFY(upper.first().y > 0 && lower.first().y < 0);
    }

    // Ellipse and circle -----------------------------------------------------------------------

    void ellipseFeatures()
    {
        MEllipse e;
        // x² + 4y² = 4 becomes x²/4 + y² = 1, so the semi-axes are 2 and 1, the focal distance is
        // √(4 − 1) = √3 and the eccentricity √3/2.
        conicSet(e, 1, 0, 4, 0, -4);
        QVERIFY(e.isProper());
        QVERIFY(conicSame(e.xDenominator(), MExpression(4)));
        QVERIFY(conicSame(e.yDenominator(), MExpression(1)));
        QVERIFY(conicSame(e.xSemiAxis(), MExpression(2)));
        QVERIFY(conicSame(e.ySemiAxis(), MExpression(1)));
        QVERIFY(e.isMajorAxisHorizontal());
        QVERIFY(conicSame(e.focalDistance(), conicRoot(3)));
        QVERIFY(conicSame(e.eccentricity(), MExpression::makeQuotient(conicRoot(3), MExpression(2))));
        // A denominator of 1 is left out, so y² appears without a fraction.
        QCOMPARE(conicText(e.standardEquation()), QStringLiteral("[(((x) ^ 2) / 4) + ((y) ^ 2) = 1]"));
        const MOrderedPair c = e.center();
        QVERIFY(conicSame(c.x(), MExpression(0)) && conicSame(c.y(), MExpression(0)));
        int k1 = 0, k2 = 0, k3 = 0;
        e.keyTriple(k1, k2, k3);
        // The shared formula: 100000 · 1, 100000 · 4 and 1000 · −4.
        QCOMPARE(QList<int>({k1, k2, k3}), QList<int>({100000, 400000, -4000}));
        QVERIFY(e.fitsSquareWindow(3));
        // The semi-axis is exactly 2, so the ellipse would touch the border; this fit demands room
        // to spare, although addCurveTo accepts touching.
        QVERIFY(!e.fitsSquareWindow(2));

        std::unique_ptr<MGeometryGraph> graph(e.makeFittedGraph(3000));
        QVERIFY(graph);
        int window[4];
        conicWindow(graph.get(), window);
        QCOMPARE(QList<int>(window, window + 4), QList<int>({-3, 3, -3, 3}));

        MEllipse round;
        // 2x² + 2y² = 8 is a circle of radius 2. With equal axes the major axis is reported as not
        // horizontal, and the focal distance drops to 0.
        conicSet(round, 2, 0, 2, 0, -8);
        QVERIFY(!round.isMajorAxisHorizontal());
        QVERIFY(conicSame(round.focalDistance(), MExpression(0)));
        QVERIFY(conicSame(round.eccentricity(), MExpression(0)));
    }

    void ellipseImproper_data()
    {
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("e");
        // x² + 4y² = 0 holds only at the origin, x² + 4y² = −4 holds nowhere, and x² − 4y² = 4 is
        // a hyperbola.
        QTest::newRow("a single point") << 4 << 0;
        QTest::newRow("empty") << 4 << 4;
        QTest::newRow("opposite signs") << -4 << -4;
    }
    void ellipseImproper()
    {
        QFETCH(int, c);
        QFETCH(int, e);
        MEllipse ellipse;
        conicSet(ellipse, 1, 0, c, 0, e);
        QVERIFY(!ellipse.isProper());
        QCOMPARE(conicText(ellipse.standardEquation()), QStringLiteral("[0 = 0]"));
        QVERIFY(!ellipse.makeFittedGraph(3000));
    }

    void circleFeatures()
    {
        MConicCircle c;
        // Completing the square moves 1 to the right: (x − 1)² + y² = 3 + 1 = 4.
        conicSet(c, 1, -2, 1, 0, -3);
        QVERIFY(c.isProper());
        const MOrderedPair centre = c.center();
        QVERIFY(conicSame(centre.x(), MExpression(1)) && conicSame(centre.y(), MExpression(0)));
        QVERIFY(conicSame(c.radiusSquared(), MExpression(4)));
        QVERIFY(conicSame(c.radius(), MExpression(2)));
        const MEquation standard = c.standardEquation();
        const MExpression expectedLeft = MExpression::makeSum(
            MExpression::makePower(MExpression::makeSum(MExpression("x"), MExpression(-1)), MExpression(2)),
            MExpression::makePower(MExpression("y"), MExpression(2)));
        // The trees must match exactly: the y term is a bare square, with no 0 added for the
        // centre's height.
        QVERIFY(standard.left().isSameTree(expectedLeft));
        QVERIFY(conicSame(standard.right(), MExpression(4)));
        QVERIFY(conicSame(c.eccentricity(), MExpression(0)));

        MConicCircle uneven;
        // Unequal A and C describe an ellipse, which the circle class treats as improper.
        conicSet(uneven, 1, -2, 2, 0, -3);
        QVERIFY(!uneven.isProper());
    }

    void closedCurvesDrawn_data()
    {
        QTest::addColumn<int>("xmin");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("touching every border") << -2 << true;
        // The circle reaches x = −2, so a window that starts at −1 would cut it. A closed curve is
        // drawn whole or not at all.
        QTest::newRow("crossing the left border") << -1 << false;
    }
    void closedCurvesDrawn()
    {
        QFETCH(int, xmin);
        QFETCH(bool, drawn);
        MConicCircle c;
        conicSet(c, 1, 0, 1, 0, -4);
        MGeometryGraph graph(xmin, 2, -2, 2, 3000, 3000, 1, 1, 0, 1, CString(""), 1, 1, 0);
        const int before = graph.childCount();
        MShape* shape = c.addCurveTo(&graph);
        QCOMPARE(shape != nullptr, drawn);
        // The plane's content flag must follow the result and stay clear after a refusal.
        QCOMPARE(graph.hasContent() != 0, drawn);
        QCOMPARE(graph.childCount(), before + (drawn ? 1 : 0));
        if (!drawn)
            return;
        QCOMPARE(QString::fromUtf8(shape->name().data()), QString());
        QCOMPARE(shape->childCount(), 1);
        // The returned shape is a wrapper around one primitive ellipse, and both have empty names.
        auto* primitive = dynamic_cast<MSimpleEllipse*>(shape->childAt(0));
        QVERIFY(primitive);
        QCOMPARE(QString::fromUtf8(primitive->name().data()), QString());
        QCOMPARE(primitive->style().width(), 20);
        // Diameter 4 units of 3000/4 logical units each.
        QVERIFY(std::fabs(primitive->width() - 3000) < 1e-6);
    }

    void unevaluableCoefficientDrawsNothing()
    {
        // A coefficient with no value (1/0) fits no window and draws nothing.
        MEllipse e;
        conicSet(e, 1, 0, 4, 0, -4);
        e.xCoefficient = MExpression::makeQuotient(MExpression(1), MExpression(0));
        // The window of 100 is far larger than the ellipse, so only the missing value can be the
        // reason for the refusal.
        QVERIFY(!e.fitsSquareWindow(100));
        QVERIFY(!e.makeFittedGraph(3000));
        MParabola p;
        conicSet(p, 1, 0, 0, -1, 0);
        // For the parabola the bad value is the constant, which sets the vertex height; the other
        // two kinds get it in the linear x term.
        p.constantTerm = MExpression::makeQuotient(MExpression(1), MExpression(0));
        QVERIFY(!p.fitsSquareWindow(100));
        QVERIFY(!p.makeFittedGraph(3000));
        MHyperbola h;
        conicSet(h, 1, 0, -1, 0, -1);
        h.xCoefficient = MExpression::makeQuotient(MExpression(1), MExpression(0));
        QVERIFY(!h.fitsSquareWindow(100));
        QVERIFY(!h.makeFittedGraph(3000));
    }
};

// Q_OBJECT is used in a .cpp file here, so the moc output has to be included after the class.
VELTO_TEST_CLASS(TstConicSections)
#include "tst_conicsections.moc"
