// Piecewise functions: reading the marked text, the linear text and markup, values, and the
// dots that plotting puts at the ends of the pieces.

#include "mathclasses.h"
#include "mbinaryrelation.h"
#include "mexpression.h"
#include "mgeometrygraph.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mmathset.h"
#include "mpiecewisefunction.h"
#include "mpointelement.h"
#include "mshape.h"
#include "msimplecircle.h"
#include "testregistry.h"

#include <QColor>
#include <QStringList>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Pieces as "piece | condition kind" lines, the piece in linear text.
QStringList pwDescribe(const MPiecewiseFunction& f)
{
    // A line also ends with the condition's marked text, so a test sees both how the condition was
    // classified and what it says. Parsing "[x] if [x<0]" as one piece gives "x | 308 [x < 0]"; a
    // condition list with several items would show their kinds joined by commas.
    QStringList lines;
    for (int k = 0; k < f.pieceCount(); ++k) {
        const MMathList& c = f.condition(k);
        QString kinds;
        for (int i = 0; i < c.count(); ++i)
            kinds += (i ? QStringLiteral(",") : QString()) + QString::number(c.at(i)->kind());
        lines << f.piece(k).toLinearText(false).toQString() + QStringLiteral(" | ") + kinds + QStringLiteral(" ")
                     + c.toMarkedText().toQString();
    }
    return lines;
}

std::unique_ptr<MGeometryGraph> pwPlane()
{
    // The caller owns the plane and must keep it alive while it uses the elements returned by
    // children(). The dots expected by the plotting tests have coordinates from -2 to 4, well
    // within the -10 to 10 given here.
    auto plane = std::make_unique<MGeometryGraph>(CString("P"));
    plane->setWindow(-10, 10, -10, 10, 3000, 3000);
    return plane;
}

// Dots left on the plane in graph units, rounded to hundredths: "open x,y" or "closed x,y".
QStringList pwDots(MGeometryGraph& plane)
{
    QStringList dots;
    // Elements hold logical positions, so they are converted back to graph units before rounding.
    // The rounding absorbs small conversion errors: 0.998 becomes 1 and prints as "1", which lets
    // the expected texts be exact.
    auto at = [&](const MPoint& logical) {
        const MPoint p = plane.pointToUnits(logical);
        return QString::number(std::round(p.x * 100) / 100) + QLatin1Char(',')
               + QString::number(std::round(p.y * 100) / 100);
    };
    for (MGeometryElement* child : plane.children()) {
        // A point directly on the plane counts as a closed dot. Children matching neither branch
        // are skipped, so plotted curves do not show up in the result.
        if (auto* dot = dynamic_cast<MPointElement*>(child)) {
            dots << QStringLiteral("closed ") + at(dot->point());
        } else if (auto* group = dynamic_cast<MShape*>(child)) {
            // An open dot is recognised by its structure: a shape with exactly two children, a
            // point followed by a circle. The count is tested first so that childAt(1) is reached
            // only when it exists. A change in how plotting builds the open dot has to be matched
            // here.
            if (group->childCount() == 2 && dynamic_cast<MPointElement*>(group->childAt(0))) {
                if (auto* ring = dynamic_cast<MSimpleCircle*>(group->childAt(1)))
                    dots << QStringLiteral("open ") + at(ring->centre());
            }
        }
    }
    // Sorting makes the result independent of the order in which plotting adds elements. "closed"
    // sorts before "open", so expected lists must name closed dots first.
    dots.sort();
    return dots;
}

} // namespace

// Table-driven tests come in pairs: Qt Test runs the slot ending in _data first, then calls the
// test slot once per row. QFETCH finds columns by name and type, so both slots must agree on them.
// The moc file is included at the end because a Q_OBJECT class defined in a source file needs its
// generated code compiled there.
class TstPiecewiseFunction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot once before the other tests, so the registration is done before any
    // function is parsed.
    void initTestCase()
    {
        registerMathClasses();
        MMathList::classRecord();
    }

    void parsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("pieces");

        QTest::newRow("two pieces") << "piecewise [x^2] if [x<0], [x] if [x>=0]" << 1
                                    << QStringList{"(x) ^ 2 | 308 [x < 0]", "x | 308 [x >= 0]"};
        // The keyword is matched regardless of case, and the word "function" after it is optional.
        QTest::newRow("keyword case and function word") << "Piecewise Function [x] if [x>1]" << 1
                                                        << QStringList{"x | 308 [x > 1]"};
        QTest::newRow("other keyword") << "piece [x] if [x>1]" << 0 << QStringList{};
        QTest::newRow("condition first") << "piecewise if [x<0] [x^2]" << 1 << QStringList{"(x) ^ 2 | 308 [x < 0]"};
        QTest::newRow("outer brackets and blanks") << "  [ piecewise   [x]   if  [x=1] ] " << 1
                                                   << QStringList{"x | 208 [x = 1]"};
        QTest::newRow("no condition") << "piecewise [x]" << 0 << QStringList{};
        // A later piece without a condition does not fail the parse: the pieces read so far are
        // kept and the result stays 1. When the first piece has no condition, as in the row above,
        // the result is 0 with no pieces.
        QTest::newRow("second piece without condition ends") << "piecewise [x] if [x<0], [2]" << 1
                                                             << QStringList{"x | 308 [x < 0]"};
        // Both bounds stay together as one item of a single kind, 808, instead of being split into
        // two conditions.
        QTest::newRow("compound condition") << "piecewise [1] if [0 < x <= 2]" << 1
                                            << QStringList{"1 | 808 [0 < x <= 2]"};
    }
    void parsing()
    {
        QFETCH(QString, text);
        QFETCH(int, result);
        QFETCH(QStringList, pieces);
        MPiecewiseFunction f;
        QCOMPARE(f.parse(CString(text)), result);
        // The pieces are compared for failing rows too, so a parse that returns 0 must also leave
        // the function empty.
        QCOMPARE(pwDescribe(f), pieces);
    }

    void reparsingClearsTheRecord()
    {
        MPiecewiseFunction f;
        QCOMPARE(f.parse("piecewise [x^2] if [x<0], [x] if [x>=0]"), 1);
        // The same object is reused on purpose: a failed parse must drop the two pieces read
        // before, not leave them in place.
        QCOMPARE(f.parse("nothing"), 0);
        QCOMPARE(f.pieceCount(), 0);
    }

    void linearTextReadsBack()
    {
        MPiecewiseFunction f;
        QCOMPARE(f.parse("piecewise [x^2] if [x<0], [x] if [x>=0]"), 1);
        const CString text = f.toLinearText();
        // The linear text is a normalised form, not the input: "x^2" becomes "(x) ^ 2", spaces are
        // added and the whole is bracketed. The parser therefore has to accept the outer brackets
        // and the word "function" for the round trip to work.
        QCOMPARE(text.toQString(), QStringLiteral("[piecewise function [ (x) ^ 2 ] if [x < 0], [ x ] if [x >= 0]]"));
        MPiecewiseFunction again;
        QCOMPARE(again.parse(text), 1);
        QCOMPARE(pwDescribe(again), pwDescribe(f));
    }

    void markup()
    {
        MPiecewiseFunction one;
        QCOMPARE(one.parse("piecewise [x] if [x>0]"), 1);
        QCOMPARE(one.markup(0).toQString(), QStringLiteral("\\begin{cases}x,&x>0\\end{cases}"));
        QCOMPARE(one.markup(1).toQString(), QStringLiteral("{(xtext(,),x>0):}"));
        QVERIFY(one.supportsNotation(0));
        QVERIFY(one.supportsNotation(2));

        MPiecewiseFunction two;
        QCOMPARE(two.parse("piecewise [x^2] if [x<0], [1] if [x>=0]"), 1);
        // In this notation < is written as \lt and >= as \ge, while the > of the single-piece case
        // above stays as it is. The four backslashes in the literal are two in the text, the LaTeX
        // row break between pieces.
        QCOMPARE(two.markup(0).toQString(), QStringLiteral("\\begin{cases}x^2,&x\\lt0\\\\1,&x\\ge0\\end{cases}"));

        // A function without pieces still gives the complete enclosing markup with nothing inside,
        // rather than an empty text.
        MPiecewiseFunction empty;
        QCOMPARE(empty.markup(0).toQString(), QStringLiteral("\\begin{cases}\\end{cases}"));
        QCOMPARE(empty.markup(1).toQString(), QStringLiteral("{ :}"));
        QVERIFY(empty.supportsNotation(1));
    }

    // Marked text makes one shape item whose markup is the function's and whose own marked text
    // reads back as the same function.
    void inMarkedText()
    {
        MMathList list;
        list.setText("[piecewise [x^2] if [x<0], [x] if [x>=0]]", 100000, nullptr);
        QCOMPARE(list.count(), 1);
        QCOMPARE(list.at(0)->kind(), int(MathObjectShape));
        MShape* shape = list.at(0)->shape();
        // QVERIFY leaves the test on failure, so a null shape is not dereferenced below. The count
        // check above protects list.at(0) in the same way.
        QVERIFY(shape);
        MPiecewiseFunction f;
        QCOMPARE(f.parse("piecewise [x^2] if [x<0], [x] if [x>=0]"), 1);
        QCOMPARE(shape->markup(0).toQString(), f.markup(0).toQString());
        QVERIFY(list.at(0)->hasLinearText());

        MPiecewiseFunction back;
        QCOMPARE(back.parse(list.toMarkedText()), 1);
        QCOMPARE(pwDescribe(back), pwDescribe(f));
    }

    void valueAt_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<double>("x");
        QTest::addColumn<bool>("found");
        QTest::addColumn<double>("value");

        const QString split = QStringLiteral("piecewise [x^2] if [x<0], [x+1] if [x>=0]");
        QTest::newRow("first piece") << split << -3.0 << true << 9.0;
        // At 0 the condition x<0 fails and x>=0 holds, so the second piece gives 0 + 1 = 1; the
        // first would have given 0.
        QTest::newRow("boundary goes to the second") << split << 0.0 << true << 1.0;
        QTest::newRow("second piece") << split << 2.0 << true << 3.0;
        QTest::newRow("equation condition") << "piecewise [5] if [x=2], [x] if [x<>2]" << 2.0 << true << 5.0;
        QTest::newRow("compound condition") << "piecewise [2x] if [1 < x < 3]" << 2.5 << true << 5.0;
        QTest::newRow("outside every condition") << "piecewise [x] if [x<0]" << 1.0 << false << 0.0;
        // The upper bound is strict, so 3 itself is outside. In rows where nothing is found, the
        // value column is a filler that the test does not read.
        QTest::newRow("outside the compound") << "piecewise [2x] if [1 < x < 3]" << 3.0 << false << 0.0;
    }
    void valueAt()
    {
        QFETCH(QString, function);
        QFETCH(double, x);
        QFETCH(bool, found);
        QFETCH(double, value);
        MPiecewiseFunction f;
        QCOMPARE(f.parse(CString(function)), 1);
        MExpression out;
        QCOMPARE(f.valueAt(MExpression(x), MExpression("x"), out), found);
        if (found) {
            double v = 0;
            QVERIFY(out.approximate(&v, 0, 0));
            // QCOMPARE compares doubles with a relative tolerance, so small rounding differences
            // in the approximation do not fail the test.
            QCOMPARE(v, value);
        }
    }

    void continuity()
    {
        MPiecewiseFunction joined;
        // Both pieces give 1 at x = 1, so they join. In the next case the left side approaches 1
        // while the right side has the value 2.
        QCOMPARE(joined.parse("piecewise [x] if [x<1], [x] if [x>=1]"), 1);
        QVERIFY(joined.isContinuousAt(MExpression(1), MExpression("x")));
        MPiecewiseFunction jump;
        QCOMPARE(jump.parse("piecewise [x] if [x<1], [2] if [x>=1]"), 1);
        QVERIFY(!jump.isContinuousAt(MExpression(1), MExpression("x")));
        // No piece on the right of 1.
        MPiecewiseFunction half;
        QCOMPARE(half.parse("piecewise [x] if [x<=1]"), 1);
        QVERIFY(!half.isContinuousAt(MExpression(1), MExpression("x")));
    }

    void endPoint_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<int>("boundary");
        QTest::addColumn<int>("result");
        QTest::addColumn<double>("y");

        // The results are 2 when the piece has a value at the boundary, 1 when it has just a limit
        // there, and 0 when it has neither. (x^2-1)/(x-1) is 0/0 at 1 but equals x + 1 elsewhere,
        // hence the limit 2; 1/(x-1) grows without bound.
        QTest::newRow("value") << "x^2" << 3 << 2 << 9.0;
        QTest::newRow("hole") << "(x^2-1)/(x-1)" << 1 << 1 << 2.0;
        QTest::newRow("asymptote") << "1/(x-1)" << 1 << 0 << 0.0;
    }
    void endPoint()
    {
        QFETCH(QString, piece);
        QFETCH(int, boundary);
        QFETCH(int, result);
        QFETCH(double, y);
        // The starting coordinates match no expected row, so a successful result that left the
        // point unwritten would be noticed.
        MPoint point(-100, -100);
        QCOMPARE(MPiecewiseFunction::endPoint(MExpression(piece.toLatin1().constData()), MExpression(boundary), point),
                 result);
        if (result != 0) {
            QCOMPARE(point.x, double(boundary));
            QCOMPARE(point.y, y);
        }
    }

    void plottedDots_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QStringList>("dots");

        // The left piece approaches 1 but excludes x = 1, giving an open dot at 1,1; the right
        // piece includes it with the value 2, giving a closed one. In the next row both ends fall
        // on the same point, and no dot remains.
        QTest::newRow("jump") << "piecewise [x] if [x<1], [2] if [x>=1]" << QStringList{"closed 1,2", "open 1,1"};
        QTest::newRow("continuous join") << "piecewise [x] if [x<1], [x] if [x>=1]" << QStringList{};
        // The condition includes x = 1, yet the piece has no value there, so the dot is open and
        // sits at the limit 2.
        QTest::newRow("single hole") << "piecewise [(x^2-1)/(x-1)] if [x=1]" << QStringList{"open 1,2"};
        QTest::newRow("single value") << "piecewise [3] if [x=2]" << QStringList{"closed 2,3"};
        QTest::newRow("between") << "piecewise [x] if [-2 < x <= 3]" << QStringList{"closed 3,3", "open -2,-2"};
        QTest::newRow("either side") << "piecewise [1] if [x < -1 or x >= 2]" << QStringList{"closed 2,1", "open -1,1"};
        QTest::newRow("not equal") << "piecewise [x] if [x<>4]" << QStringList{"open 4,4"};
    }
    void plottedDots()
    {
        QFETCH(QString, function);
        QFETCH(QStringList, dots);
        MPiecewiseFunction f;
        QCOMPARE(f.parse(CString(function)), 1);
        auto plane = pwPlane();
        f.plot(*plane, 0x0000C8, 0);
        QCOMPARE(pwDots(*plane), dots);
    }

    void closedDotTakesTheColour()
    {
        MPiecewiseFunction f;
        QCOMPARE(f.parse("piecewise [3] if [x=2]"), 1);
        auto plane = pwPlane();
        f.plot(*plane, 0x00C800, 0);
        const QList<MGeometryElement*> children = plane->children();
        // A piece that holds at a single x leaves its dot as the plane's only child, which is why
        // children.at(0) below must be the dot.
        QCOMPARE(children.size(), 1);
        // 0xC8 is 200, and it stands in the middle byte of the colour passed to plot, which is
        // green.
        const QColor c = children.at(0)->style().color();
        QCOMPARE(c, QColor(0, 200, 0));
    }

    void unplottableConditionIsRefused()
    {
        auto plane = pwPlane();
        MMathSet open;
        MMathSet closed;
        MMathList twoItems;
        // Separate bracketed conditions are refused, whereas an "or" inside one pair of brackets
        // can be plotted, as the "either side" row shows.
        twoItems.setText("[x<1] and [x>0]", 100000, nullptr);
        QVERIFY(!MPiecewiseFunction::plotPiece(*plane, MExpression("x"), twoItems, open, closed, 0, 0));
        MMathList noVariable;
        noVariable.setText("[2<3]", 100000, nullptr);
        QVERIFY(!MPiecewiseFunction::plotPiece(*plane, MExpression("x"), noVariable, open, closed, 0, 0));
    }
};

VELTO_TEST_CLASS(TstPiecewiseFunction)
#include "tst_piecewisefunction.moc"
