// Evaluations at a point and between bounds: reading, value, texts, markup, comparison, drawing
// and archive.

#include "mathfonts.h"
#include "mbinaryrelation.h"
#include "mevaluation.h"
#include "mexception.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpaintcontext.h"
#include "archivehelpers.h"
#include "recordingsink.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <memory>

namespace {

MExpression primeDerivativeOfF()
{
    // Order 1 of the function f, without an argument.
    return MExpression(KindPrimeDerivative, new MExpression(1), new MExpression("f"));
}

MLayoutBox measured(MEvaluation& e, QFont font = *defaultMathFont())
{
    MPaintContext ctx;
    MLayoutBox box;
    int origin[2] = {0, 0};
    e.layout(&box, &ctx, origin, &font, true);
    return box;
}

// Draws on an image through a recording sink and returns the box.
MLayoutBox drawn(MEvaluation& e, RecordingSink& sink, int* origin, QFont font = *defaultMathFont())
{
    return layoutOnImage(e, origin, font, false, &sink);
}

} // namespace

class TstEvaluation : public QObject
{
    Q_OBJECT

private slots:
    void parseText_data();
    void parseText();
    void value_data();
    void value();
    void valueFailures_data();
    void valueFailures();
    void texts_data();
    void texts();
    void markup();
    void incompleteEvaluations();
    void equalityAndHash();
    void copyAndSelfAssignment();
    void queriesAndFlatness();
    void drawingAtAPoint();
    void drawingBetweenBounds();
    void archive();
    void archiveGoldenBytes();
};

void TstEvaluation::parseText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("hasSecond");
    QTest::newRow("between bounds") << "eval [x^2] from [[1]] to [[3]]" << true << 2 << true;
    QTest::newRow("at a point") << "eval [f(x)] at [[2]]" << true << 1 << false;
    QTest::newRow("evaluate, capitals, brackets") << "[Evaluate [x^2] AT [[2]]]" << true << 1 << false;
    QTest::newRow("lower bound only") << "eval [x^2] from [[1]]" << true << 2 << false;
    QTest::newRow("at with from") << "eval [x^2] at [[2]] from [[1]]" << false << 1 << false;
    QTest::newRow("at with to") << "eval [x^2] at [[2]] to [[1]]" << false << 1 << false;
    QTest::newRow("only to") << "eval [x^2] to [[1]]" << false << 1 << false;
    QTest::newRow("no group") << "eval x^2 at 2" << false << 1 << false;
    QTest::newRow("other word") << "value of [x^2] at [[2]]" << false << 1 << false;
}

void TstEvaluation::parseText()
{
    QFETCH(QString, text);
    QFETCH(bool, complete);
    QFETCH(int, form);
    QFETCH(bool, hasSecond);
    MEvaluation e(text.toUtf8().constData());
    QCOMPARE(e.isComplete(), complete);
    QCOMPARE(e.form(), form);
    QCOMPARE(e.secondList() != nullptr, hasSecond);
    if (!complete) {
        QVERIFY(!e.expression());
        QVERIFY(!e.firstList());
    }
}

void TstEvaluation::value_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<double>("approximation");
    QTest::newRow("square") << "eval [x^2] from [[1]] to [[3]]" << "3^2" << "1^2" << 8.0;
    QTest::newRow("equation bounds") << "eval [x^2] from [[x=1]] to [[x=3]]" << "3^2" << "1^2" << 8.0;
    QTest::newRow("other letter") << "eval [t^3] from [[t=2]] to [[t=-1]]" << "(-1)^3" << "2^3" << -9.0;
}

// F(upper) - F(lower), the two substituted copies, not simplified.
void TstEvaluation::value()
{
    QFETCH(QString, text);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QFETCH(double, approximation);
    MEvaluation e(text.toUtf8().constData());
    QVERIFY(e.hasComputableBounds());
    MExpression out;
    QVERIFY(e.evaluate(out));
    QCOMPARE(out.kind(), int(KindSum));
    const MExpression expected = MExpression(upper.toUtf8().constData()).makeDifference(MExpression(lower.toUtf8().constData()));
    QVERIFY2(out.isSameTree(expected), out.toLinearText(false).data());
    double value = 0.0;
    QVERIFY(e.approximate(&value, 'x', 0.0));
    QCOMPARE(value, approximation);
}

void TstEvaluation::valueFailures_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("computable");
    QTest::newRow("at a point") << "eval [x^2] at [[2]]" << false;
    QTest::newRow("no upper bound") << "eval [x^2] from [[1]]" << false;
    QTest::newRow("left side not a variable") << "eval [x^2] from [[2x=1]] to [[x=3]]" << false;
    QTest::newRow("one bound an equation") << "eval [x^2] from [[x=1]] to [[3]]" << false;
    QTest::newRow("variable not in the expression") << "eval [y^2] from [[x=1]] to [[x=3]]" << true;
    QTest::newRow("constant with equation bounds") << "eval [5] from [[x=1]] to [[x=3]]" << true;
}

void TstEvaluation::valueFailures()
{
    QFETCH(QString, text);
    QFETCH(bool, computable);
    MEvaluation e(text.toUtf8().constData());
    QVERIFY(e.isComplete());
    QCOMPARE(e.hasComputableBounds(), computable);
    MExpression out(7);
    QVERIFY(!e.evaluate(out));
    QVERIFY(MExpression::isEquivalent(out, MExpression(7)));
    double value = -1.0;
    QVERIFY(!e.approximate(&value, 'x', 0.0));
    QCOMPARE(value, -1.0);
}

void TstEvaluation::texts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("linear");
    QTest::newRow("at a point") << "eval [x^2] at [[2]]" << "eval [ (x) ^ 2 ] at [[ 2 ]]" << "eval((x) ^ 2, 2)";
    QTest::newRow("between bounds") << "eval [x^2] from [[1]] to [[3]]" << "eval [ (x) ^ 2 ] from [[ 1 ]] to [[ 3 ]]"
                                    << "eval((x) ^ 2, 1, 3)";
    QTest::newRow("lower bound only") << "eval [x^2] from [[1]]" << "eval [ (x) ^ 2 ] from [[ 1 ]]"
                                      << "[eval [ (x) ^ 2 ] from [[ 1 ]]]";
    QTest::newRow("equation bounds") << "eval [x^2] from [[x=1]] to [[x=3]]"
                                     << "eval [ (x) ^ 2 ] from [[x = 1]] to [[x = 3]]"
                                     << "[eval [ (x) ^ 2 ] from [[x = 1]] to [[x = 3]]]";
}

// The plain text reads back through the worded reader to an equal evaluation.
void TstEvaluation::texts()
{
    QFETCH(QString, text);
    QFETCH(QString, plain);
    QFETCH(QString, linear);
    MEvaluation e(text.toUtf8().constData());
    QCOMPARE(e.toPlainText().toQString(), plain);
    QCOMPARE(e.toLinearText().toQString(), linear);
    MEvaluation back(e.toPlainText().data());
    QVERIFY(back.isComplete());
    QCOMPARE(back.form(), e.form());
    QVERIFY(back.isEqual(e));
    QCOMPARE(back.hashCode(), e.hashCode());
}

void TstEvaluation::markup()
{
    // A prime derivative at a point stands bare; a sum gets parentheses.
    MEvaluation derivative(primeDerivativeOfF(), MExpression(2), 1);
    const QString f = primeDerivativeOfF().toMarkup(NotationTeX).toQString();
    QCOMPARE(derivative.markup(NotationTeX).toQString(), f + "(2)");
    QCOMPARE(derivative.markup(NotationAsciiMath).toQString(),
             primeDerivativeOfF().toMarkup(NotationAsciiMath).toQString() + "(2)");
    MEvaluation sum(MExpression("x+1"), MExpression(2), 1);
    QCOMPARE(sum.markup(NotationTeX).toQString(), QStringLiteral("(x+1)(2)"));
    MEvaluation power("eval [x^2] at [[2]]");
    QCOMPARE(power.markup(NotationTeX).toQString(), QStringLiteral("x^2(2)"));
    // A point that is not flat takes stretching parentheses in TeX.
    MEvaluation tall("eval [x^2] at [[1/2]]");
    QVERIFY(!tall.pointIsFlat());
    QVERIFY(tall.markup(NotationTeX).toQString().startsWith(QStringLiteral("x^2\\left(")));
    QVERIFY(tall.markup(NotationTeX).toQString().endsWith(QStringLiteral("\\right)")));

    // Between bounds: TeX only.
    MEvaluation between("eval [x^2] from [[1]] to [[3]]");
    QCOMPARE(between.markup(NotationTeX).toQString(), QStringLiteral("\\left.x^2\\right|_1^3"));
    QVERIFY(between.supportsNotation(NotationTeX));
    QVERIFY(!between.supportsNotation(NotationAsciiMath));
    QVERIFY(between.markup(NotationAsciiMath).isEmpty());
    MEvaluation braced("eval [x+1] from [[10]] to [[n+1]]");
    QCOMPARE(braced.markup(NotationTeX).toQString(), QStringLiteral("\\left.(x+1)\\right|_{10}^{n+1}"));
    MEvaluation lowerOnly("eval [x^2] from [[1]]");
    QCOMPARE(lowerOnly.markup(NotationTeX).toQString(), QStringLiteral("\\left.x^2\\right|_1"));
    QVERIFY(power.supportsNotation(NotationAsciiMath));
}

void TstEvaluation::incompleteEvaluations()
{
    MEvaluation e("eval [x^2] at [[2]] from [[1]]");
    QCOMPARE(e.toPlainText().toQString(), QStringLiteral("Invalid Evaluation"));
    QCOMPARE(e.toLinearText().toQString(), QStringLiteral("[Invalid Evaluation]"));
    QVERIFY(!e.supportsNotation(NotationTeX));
    QVERIFY(e.childPrintables().isEmpty());
    QCOMPARE(e.hashCode(), 0u);

    // A form other than 1 and 2 is incomplete too.
    MEvaluation badForm(MExpression("x"), MExpression(2), 3);
    QVERIFY(!badForm.isComplete());
    QCOMPARE(badForm.hashCode(), 0u);

    RecordingSink sink;
    int origin[2] = {100, -1000};
    const MLayoutBox box = drawn(e, sink, origin);
    QCOMPARE(sink.allText(), QStringLiteral("Invalid Evaluation"));
    QCOMPARE(sink.texts.first().colour, QColor(255, 0, 0));
    QCOMPARE(origin[0], 100 + box.width());
}

void TstEvaluation::equalityAndHash()
{
    MEvaluation a("eval [x^2] from [[1]] to [[3]]");
    MEvaluation b(" evaluate  [ x^2 ]  FROM [[ 1 ]] to [[3]] ");
    MEvaluation otherUpper("eval [x^2] from [[1]] to [[4]]");
    MEvaluation noUpper("eval [x^2] from [[1]]");
    MEvaluation atPoint("eval [x^2] at [[1]]");
    MEvaluation incomplete;
    MEvaluation incomplete2("eval [x]");

    QVERIFY(a.isEqual(a));
    QVERIFY(a.isEqual(b));
    QCOMPARE(a.hashCode(), b.hashCode());
    QVERIFY(!a.isEqual(otherUpper));
    QVERIFY(!a.isEqual(noUpper));
    QVERIFY(!noUpper.isEqual(a));
    // The form is not compared.
    QVERIFY(noUpper.isEqual(atPoint));
    QCOMPARE(noUpper.hashCode(), atPoint.hashCode());

    QVERIFY(incomplete.isEqual(incomplete));
    QVERIFY(incomplete.isEqual(incomplete2));
    QVERIFY(!incomplete.isEqual(a));
    QVERIFY(!a.isEqual(incomplete));
    QCOMPARE(incomplete.hashCode(), 0u);
}

void TstEvaluation::copyAndSelfAssignment()
{
    MEvaluation a("eval [x^2] from [[1]] to [[3]]");
    MEvaluation copy(a);
    QCOMPARE(copy.form(), 2);
    QVERIFY(copy.isEqual(a));
    QVERIFY(copy.secondList() && copy.secondList() != a.secondList());

    MEvaluation& same = a;
    a = same;
    QVERIFY(a.isComplete());
    QCOMPARE(a.toPlainText().toQString(), copy.toPlainText().toQString());

    // Assigning an incomplete one drops the parts and the form.
    a = MEvaluation(MExpression("x"), MExpression(2), 3);
    QVERIFY(!a.expression());
    QCOMPARE(a.form(), 1);

    a.clear();
    QCOMPARE(a.form(), 1);
    QVERIFY(!a.firstList());
}

void TstEvaluation::queriesAndFlatness()
{
    QVERIFY(MEvaluation("eval [3x] at [[2]]").isFlat());
    QVERIFY(MEvaluation("eval [3x] at [[x = 2]]").isFlat());
    QVERIFY(!MEvaluation("eval [3x] at [[1/2]]").isFlat());
    QVERIFY(!MEvaluation("eval [x^2] at [[2]]").isFlat());
    QVERIFY(MEvaluation("eval [x^2] at [[2]]").pointIsFlat());
    QVERIFY(!MEvaluation("eval [x/2] at [[2]]").isFlat());
    QVERIFY(MEvaluation("eval [x^2] from [[1]] to [[3]]").pointIsFlat());
    QVERIFY(!MEvaluation("eval [x^2] from [[1]] to [[3]]").isFlat());
    QVERIFY(!MEvaluation().pointIsFlat());

    // Magnitudes and letters come from the expression and both lists.
    MEvaluation between("eval [x^2] from [[-7]] to [[y]]");
    double largest = 0.0;
    QVERIFY(between.largestMagnitude(&largest));
    QCOMPARE(largest, 7.0);
    QVERIFY(between.containsKindOrVariable('y'));
    QVERIFY(between.containsKindOrVariable(KindPower));
    QVERIFY(!between.containsKindOrVariable('z'));
    QVERIFY(!MEvaluation().largestMagnitude(&largest));
    const QList<MPrintable*> children = between.childPrintables();
    QVERIFY(children.size() >= 3);
    QCOMPARE(children.first(), static_cast<MPrintable*>(between.expression()));

    // A point of two items has no markup, so no notation is supported.
    MEvaluation twoItems("eval [x^2] at [[1] and [2]]");
    QVERIFY(twoItems.isComplete());
    QCOMPARE(twoItems.firstList()->count(), 3);
    QVERIFY(!twoItems.supportsNotation(NotationTeX));
    QVERIFY(!twoItems.pointIsFlat());

    MMathList binding;
    binding.append(MMathObject(MEquation("t=4")));
    MExpression variable;
    MExpression value;
    QVERIFY(MEvaluation::boundBinding(&binding, variable, value));
    QVERIFY(MExpression::isEquivalent(variable, MExpression("t")));
    QVERIFY(MExpression::isEquivalent(value, MExpression(4)));
    QVERIFY(!MEvaluation::boundBinding(nullptr, variable, value));
    binding.append(MMathObject(MEquation("t=5")));
    QVERIFY(!MEvaluation::boundBinding(&binding, variable, value));
}

void TstEvaluation::drawingAtAPoint()
{
    MEvaluation e(primeDerivativeOfF(), MExpression(2), 1);
    const MLayoutBox measuredBox = measured(e);
    RecordingSink sink;
    int origin[2] = {100, -2000};
    const MLayoutBox box = drawn(e, sink, origin);
    QCOMPARE(box, measuredBox);
    QCOMPARE(origin[0], 100 + box.width());
    // The point at the full size, no parentheses drawn as text around the derivative.
    const RecordingSink::Text* point = sink.find(QStringLiteral("2"));
    QVERIFY(point);
    QCOMPARE(fontPixelSize(point->font), fontPixelSize(*defaultMathFont()));
    QVERIFY(!sink.allText().startsWith(QLatin1Char('(')));

    // A sum in front of the point is parenthesised, so it is wider than the bare sum's drawing.
    MEvaluation sum(MExpression("x+1"), MExpression(2), 1);
    MEvaluation sumAsPower(MExpression("x^2"), MExpression(2), 1);
    QVERIFY(measured(sum).width() > measured(sumAsPower).width());
}

void TstEvaluation::drawingBetweenBounds()
{
    MEvaluation e("eval [x^2] from [[1]] to [[3]]");
    const MLayoutBox measuredBox = measured(e);
    RecordingSink sink;
    int origin[2] = {100, -2000};
    const MLayoutBox box = drawn(e, sink, origin);
    QCOMPARE(box, measuredBox);
    QCOMPARE(origin[0], 100 + box.width());

    // Bounds at 13/20 of the font, the lower one below the upper one; one vertical bar between
    // the expression and the bounds.
    const int full = fontPixelSize(*defaultMathFont());
    const RecordingSink::Text* lower = sink.find(QStringLiteral("1"));
    const RecordingSink::Text* upper = sink.find(QStringLiteral("3"));
    QVERIFY(lower && upper);
    QCOMPARE(fontPixelSize(lower->font), full * 13 / 20);
    QCOMPARE(fontPixelSize(upper->font), full * 13 / 20);
    QVERIFY(lower->point.y() > upper->point.y());
    QCOMPARE(lower->point.x(), upper->point.x());
    QCOMPARE(sink.lines.size(), 1);
    // The bar is recorded in logical units (y up), the texts with y flipped. It runs from below
    // the expression's baseline to above the upper bound's, between the expression and the bounds.
    const QLineF bar(sink.lines.first().points.at(0), sink.lines.first().points.at(1));
    const RecordingSink::Text* x = sink.find(QStringLiteral("x"));
    QVERIFY(x);
    QCOMPARE(bar.x1(), bar.x2());
    QVERIFY(bar.x1() > x->point.x());
    QVERIFY(bar.x1() < lower->point.x());
    QVERIFY(qMin(bar.y1(), bar.y2()) < -x->point.y());
    QVERIFY(qMax(bar.y1(), bar.y2()) > -upper->point.y());
    QVERIFY(lower->font.weight() < QFont::DemiBold);

    // A bold font makes the bounds bold.
    QFont bold(*defaultMathFont());
    bold.setWeight(QFont::Bold);
    RecordingSink boldSink;
    int boldOrigin[2] = {0, -2000};
    drawn(e, boldSink, boldOrigin, bold);
    QVERIFY(boldSink.find(QStringLiteral("1")));
    QCOMPARE(boldSink.find(QStringLiteral("1"))->font.weight(), QFont::Bold);

    // Without an upper bound the box loses the upper bound's height.
    MEvaluation lowerOnly("eval [x^2] from [[1]]");
    QVERIFY(measured(lowerOnly).ascent() < measuredBox.ascent());
    QCOMPARE(measured(lowerOnly).descent(), measuredBox.descent());
}

void TstEvaluation::archive()
{
    MEvaluation atPoint("eval [x^2] at [[2]]");
    MEvaluation back("eval [y] from [[1]] to [[2]]");
    serializeFrom(back, serializedBytes(atPoint));
    QCOMPARE(back.form(), 1);
    QVERIFY(!back.secondList());
    QVERIFY(back.isEqual(atPoint));

    MEvaluation between("eval [x^2] from [[1]] to [[3]]");
    MEvaluation between2;
    serializeFrom(between2, serializedBytes(between));
    QCOMPARE(between2.form(), 2);
    QVERIFY(between2.isEqual(between));
    QCOMPARE(between2.toPlainText().toQString(), between.toPlainText().toQString());

    // Without an upper bound: no " to [" part before or after storing.
    MEvaluation lowerOnly("eval [x^2] from [[1]]");
    MEvaluation lowerBack;
    serializeFrom(lowerBack, serializedBytes(lowerOnly));
    QVERIFY(!lowerBack.secondList());
    QVERIFY(lowerBack.toPlainText().indexOf(" to [") < 0);
    QCOMPARE(lowerBack.toPlainText().toQString(), lowerOnly.toPlainText().toQString());

    // Through the class table.
    std::unique_ptr<CObject> object(loadedObject(objectBytes(&between)));
    auto* loaded = dynamic_cast<MEvaluation*>(object.get());
    QVERIFY(loaded);
    QVERIFY(loaded->isEqual(between));

    // An incomplete one reads back incomplete over a complete one; a newer version is refused.
    MEvaluation target(between);
    serializeFrom(target, serializedBytes(MEvaluation()));
    QVERIFY(!target.isComplete());
    QVERIFY(!target.expression());
    QByteArray future = serializedBytes(between);
    future[0] = 2;
    MEvaluation kept(between);
    QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, serializeFrom(kept, future));
    QVERIFY(kept.isEqual(between));
}

void TstEvaluation::archiveGoldenBytes()
{
    // Version 1, present 0.
    QCOMPARE(serializedBytes(MEvaluation()), hexBytes("01000000 00000000"));

    // Version 1, present 1, the form, the expression's own record; the second list's presence
    // flag follows the first list.
    MEvaluation between("eval [x] from [[0]] to [[1]]");
    QByteArray expression;
    {
        CArchive ar(&expression, CArchive::Store);
        MExpression::store(ar, *between.expression());
        ar.detach();
    }
    const QByteArray betweenBytes = serializedBytes(between);
    QCOMPARE(betweenBytes.left(12 + expression.size()), hexBytes("01000000 01000000 02000000") + expression);
    MEvaluation atPoint("eval [x] at [[0]]");
    const QByteArray atBytes = serializedBytes(atPoint);
    QCOMPARE(atBytes.left(12 + expression.size()), hexBytes("01000000 01000000 01000000") + expression);
    QCOMPARE(atBytes.right(4), hexBytes("00000000"));
    // The same first list; the upper bound's flag and list come after it.
    const int firstEnd = atBytes.size() - 4;
    QCOMPARE(betweenBytes.left(firstEnd).mid(8), atBytes.left(firstEnd).mid(8).replace(0, 4, hexBytes("02000000")));
    QCOMPARE(betweenBytes.mid(firstEnd, 4), hexBytes("01000000"));
}

VELTO_TEST_CLASS(TstEvaluation)
#include "tst_evaluation.moc"
