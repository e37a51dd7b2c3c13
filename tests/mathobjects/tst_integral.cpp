// Integrals: construction, the worded form, texts, markup, comparison, drawing and archive.

#include "mathfonts.h"
#include "mexception.h"
#include "mexpression.h"
#include "mintegral.h"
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

// Parses the text and tidies the tree, so expressions built here have the shape the expected texts
// rely on: "x^2" prints as "(x) ^ 2". SIMPLIFY_TIDY does not turn x*x into x^2 as a tree, which
// the exact comparison test depends on.
MExpression tidy(const char* text)
{
    MExpression e(text);
    e.simplify(SIMPLIFY_TIDY);
    return e;
}

// integral(f, x) as the function-form reader builds it.
MIntegral withVariable(const char* f, const char* x)
{
    MIntegral integral;
    // The integral takes ownership of both heap expressions, so they are not deleted here. Unlike
    // the constructor that takes only an integrand, this setter stores the variable it is handed
    // instead of choosing one.
    integral.setIntegrandAndVariable(new MExpression(tidy(f)), new MExpression(tidy(x)));
    return integral;
}

QString linear(const MIntegral& integral)
{
    // Yields the function form, such as "integral((x) ^ 2, 0, 1)", when one fits. Otherwise the
    // result is the plain text in square brackets, so error texts arrive here bracketed too.
    return integral.toLinearText().toQString();
}

QString plain(const MIntegral& integral)
{
    return integral.toPlainText().toQString();
}

QString variableText(const MIntegral& integral)
{
    // The variable pointer is null for an incomplete integral, hence the "(none)" marker, which
    // keeps a failed comparison readable instead of crashing.
    return integral.variable() ? integral.variable()->toLinearText(false).toQString() : QString("(none)");
}

// The box of a measurement or a drawing on an image through the sink.
MLayoutBox laidOut(MIntegral& integral, int* origin, bool measureOnly, RecordingSink* sink = nullptr)
{
    // The origin is both input and output: a drawing call moves origin[0] on by the width of the
    // box, while a measuring call leaves it alone. Passing a sink records the texts that are
    // drawn.
    return layoutOnImage(integral, origin, *defaultMathFont(), measureOnly, sink);
}

// A fresh integral of x^2 from 0 to 1.
MIntegral definite()
{
    // Built anew on each call, so a test may clear or alter its integral without affecting
    // another. The variable is not given and comes out as x, the sole variable of x^2.
    return MIntegral(tidy("x^2"), tidy("0"), tidy("1"));
}

} // namespace

// Qt Test keeps table cells in QVariant, which needs the type declared before addColumn and QFETCH
// use it. Copying a cell copies only the shared pointer, so the row and the fetched value refer to
// one integral.
Q_DECLARE_METATYPE(std::shared_ptr<MIntegral>)

class TstIntegral : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot named X_data with X and runs X once for each row, so the two must be
    // renamed together. A missing X_data would leave QFETCH without its columns.
    void constructedVariable_data();
    void constructedVariable();
    void linearText_data();
    void linearText();
    void wordedForm_data();
    void wordedForm();
    void respectToNeverGivesUpperBound_data();
    void respectToNeverGivesUpperBound();
    void plainTextReadsBack_data();
    void plainTextReadsBack();
    void onlyUpperBoundFallsBackToWordedText();
    void incompleteIntegrals();
    void equalityAndHash();
    void exactComparison();
    void copyAndAssignment();
    void queries();
    void markup_data();
    void markup();
    void twoItemBoundBlocksMarkup();
    void childPrintables();
    void measuringAndDrawing();
    void lowerBoundExtendsBottom();
    void drawsIncompleteAsRedText();
    void archiveRoundTrip();
    void archiveBytes();
    void archiveVersions();
};

void TstIntegral::constructedVariable_data()
{
    QTest::addColumn<QString>("integrand");
    QTest::addColumn<QString>("variable");

    QTest::newRow("x") << "x^2" << "x";
    QTest::newRow("t") << "3t^2 + 1" << "t";
    // With no variable to find in the integrand, the constructor falls back to x, so even a
    // constant gives a complete integral.
    QTest::newRow("constant: x") << "5" << "x";
    // Here e is the constant, so the search has to pass over it and settle on u, although e comes
    // first.
    QTest::newRow("e is not a variable") << "e*u" << "u";
}

void TstIntegral::constructedVariable()
{
    QFETCH(QString, integrand);
    QFETCH(QString, variable);
    // The temporary byte array lives until the end of the full expression, which is long enough
    // for tidy to parse it. Storing the constData pointer in a variable of its own would leave it
    // dangling.
    const MExpression f = tidy(integrand.toLatin1().constData());

    const MIntegral indefinite(f);
    QCOMPARE(variableText(indefinite), variable);
    QVERIFY(indefinite.isComplete());
    QVERIFY(!indefinite.lowerBound());
    QVERIFY(!indefinite.upperBound());

    const MIntegral bounded(f, tidy("0"), tidy("2"));
    QCOMPARE(variableText(bounded), variable);
    QVERIFY(bounded.lowerBound() && bounded.upperBound());
    // A bound is held as a list, not as a bare expression. A bound given as one expression becomes
    // a list with a single item.
    QCOMPARE(bounded.lowerBound()->count(), 1);
}

void TstIntegral::linearText_data()
{
    QTest::addColumn<std::shared_ptr<MIntegral>>("integral");
    QTest::addColumn<QString>("text");

    QTest::newRow("integral(f)") << std::make_shared<MIntegral>(tidy("x^2")) << "integral((x) ^ 2)";
    // The variable is left out of the text when it is the only one in the integrand, so
    // integral(f, x) prints just like integral(f).
    QTest::newRow("integral(f, x), x the sole variable")
        << std::make_shared<MIntegral>(withVariable("x^2", "x")) << "integral((x) ^ 2)";
    // With x and y both present the variable can't be inferred, so it has to be written out.
    QTest::newRow("integral(f, y), two variables")
        << std::make_shared<MIntegral>(withVariable("x*y", "y")) << "integral(x * y, y)";
    // The integrand has one variable, but it isn't the one integrated over. Dropping t here would
    // make the text read back as an integral over x.
    QTest::newRow("integral(f, t), x the sole variable")
        << std::make_shared<MIntegral>(withVariable("x^2", "t")) << "integral((x) ^ 2, t)";
    QTest::newRow("integral(f, a, b)")
        << std::make_shared<MIntegral>(tidy("x^2"), tidy("0"), tidy("1")) << "integral((x) ^ 2, 0, 1)";
    // The same omission applies when bounds are present: t is the sole variable of t^2, so four
    // arguments shrink to three and -1 follows the integrand directly.
    QTest::newRow("integral(f, x, a, b), implicit")
        << std::make_shared<MIntegral>(tidy("t^2"), tidy("t"), tidy("-1"), tidy("b"))
        << "integral((t) ^ 2, -1, b)";
    QTest::newRow("integral(f, x, a, b)")
        << std::make_shared<MIntegral>(tidy("x*t"), tidy("t"), tidy("0"), tidy("1"))
        << "integral(x * t, t, 0, 1)";
    QTest::newRow("incomplete") << std::make_shared<MIntegral>() << "[Invalid integral (AM77)]";
}

void TstIntegral::linearText()
{
    QFETCH(std::shared_ptr<MIntegral>, integral);
    QFETCH(QString, text);
    QCOMPARE(linear(*integral), text);
}

void TstIntegral::wordedForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QString>("linearText");

    // Single brackets enclose the integrand and the variable, double brackets a bound. Where "with
    // respect to" is absent, the variable is chosen from the integrand.
    QTest::newRow("integral of") << "integral of [x^2]" << true << "integral((x) ^ 2)";
    QTest::newRow("integrate, any case") << "InteGRATE OF [x^2] FROM [[0]] TO [[1]]" << true
                                         << "integral((x) ^ 2, 0, 1)";
    QTest::newRow("enclosing brackets and blanks") << "  [ integral   of  [t^2]  from [[1]] to [[3]] ]  " << true
                                                   << "integral((t) ^ 2, 1, 3)";
    QTest::newRow("with respect to") << "integral of [x*y] with respect to [y] from [[0]] to [[2]]" << true
                                     << "integral(x * y, y, 0, 2)";
    // The groups are found by their keywords and not by position, so the bounds may come before
    // the integrand.
    QTest::newRow("keywords in any order") << "integral from [[0]] to [[1]] of [x^2]" << true
                                           << "integral((x) ^ 2, 0, 1)";
    // The groups could be read on their own, but the text has to open as an integral. Otherwise
    // the whole text is refused and the bounds are not kept either.
    QTest::newRow("no opening word") << "sum of [x^2] from [[0]] to [[1]]" << false
                                     << "[Invalid integral (AM77)]";
    QTest::newRow("no of group") << "integral [x^2] from [[0]] to [[1]]" << false << "[Invalid integral (AM77)]";
    QTest::newRow("empty") << "" << false << "[Invalid integral (AM77)]";
}

void TstIntegral::wordedForm()
{
    QFETCH(QString, text);
    QFETCH(bool, complete);
    QFETCH(QString, linearText);

    const MIntegral integral(text.toLatin1().constData());
    // Malformed text does not throw. The constructor returns an incomplete integral, so callers
    // have to ask isComplete to learn that reading failed.
    QCOMPARE(integral.isComplete(), complete);
    QCOMPARE(linear(integral), linearText);
    if (!complete) {
        // Nothing at all is kept, not even a bound.
        QVERIFY(!integral.integrand() && !integral.variable());
        QVERIFY(!integral.lowerBound() && !integral.upperBound());
    }
}

void TstIntegral::respectToNeverGivesUpperBound_data()
{
    QTest::addColumn<QString>("text");

    // "respect to [y]" ends in the same "to [" that introduces an upper bound. A reader searching
    // for "to" alone would take y as the bound, so the rows vary the letter case in which that
    // phrase must be recognised.
    QTest::newRow("lower case") << "integral of [x*y] with respect to [y]";
    QTest::newRow("upper case") << "integral of [x*y] with RESPECT TO [y]";
    QTest::newRow("mixed case") << "integral of [x*y] with Respect To [y]";
    // A lower bound follows the variable here, so the only "to" in the text is still the one
    // belonging to "respect to", and the upper bound must stay null.
    QTest::newRow("before from") << "integral of [x*y] with rEsPeCt tO [y] from [[1]]";
}

void TstIntegral::respectToNeverGivesUpperBound()
{
    QFETCH(QString, text);
    const MIntegral integral(text.toLatin1().constData());
    QVERIFY(integral.isComplete());
    QCOMPARE(variableText(integral), QString("y"));
    QVERIFY(!integral.upperBound());
}

void TstIntegral::plainTextReadsBack_data()
{
    QTest::addColumn<std::shared_ptr<MIntegral>>("integral");
    QTest::addColumn<QString>("text");

    // The variable is omitted under the same rule as in the function form: x is implied by x^2,
    // while x * y needs its "with respect to" group.
    QTest::newRow("indefinite") << std::make_shared<MIntegral>(tidy("x^2")) << "Integral of [ (x) ^ 2 ]";
    QTest::newRow("definite") << std::make_shared<MIntegral>(definite()) << "Integral of [ (x) ^ 2 ] from [[ 0 ]] to [[ 1 ]]";
    QTest::newRow("explicit variable") << std::make_shared<MIntegral>(withVariable("x*y", "y"))
                                       << "Integral of [ x * y ] with respect to [ y ]";
    QTest::newRow("variable not in the integrand")
        << std::make_shared<MIntegral>(tidy("x^2"), tidy("t"), tidy("a"), tidy("b"))
        << "Integral of [ (x) ^ 2 ] with respect to [ t ] from [[ a ]] to [[ b ]]";
}

void TstIntegral::plainTextReadsBack()
{
    QFETCH(std::shared_ptr<MIntegral>, integral);
    QFETCH(QString, text);

    QCOMPARE(plain(*integral), text);
    // The text is fed to the worded reader, so writer and reader must agree on keywords and
    // brackets. Comparing the text once more after reading shows that a second pass changes
    // nothing.
    const MIntegral read(integral->toPlainText().data());
    QVERIFY(read.isEqual(*integral));
    QCOMPARE(plain(read), text);
}

void TstIntegral::onlyUpperBoundFallsBackToWordedText()
{
    // Only the upper bound: no function form fits.
    MIntegral upperOnly("integral of [x^2] to [[1]]");
    QVERIFY(!upperOnly.lowerBound());
    QVERIFY(upperOnly.upperBound());
    const QString text = linear(upperOnly);
    // The function form has slots for both bounds or for neither, so a single bound can't be
    // expressed in it. The bracketed worded text keeps the information that only the upper bound
    // exists.
    QCOMPARE(text, QString("[Integral of [ (x) ^ 2 ] to [[ 1 ]]]"));

    // The bracketed text reads back through the worded reader.
    const MIntegral read(text.toLatin1().constData());
    QVERIFY(read.isEqual(upperOnly));
    QVERIFY(!read.lowerBound());

    // So does a lower bound alone, and a bound that is not one expression.
    const MIntegral lowerOnly("integral of [x^2] from [[0]]");
    QCOMPARE(linear(lowerOnly), QString("[Integral of [ (x) ^ 2 ] from [[ 0 ]]]"));
    const MIntegral worded("integral of [x^2] from [[0]] to [[1] or [2]]");
    // The bound is a list of three items: the two expressions and the word joining them. Such a
    // list has no place as a single function argument, which forces the worded form even though
    // both bounds are present.
    QCOMPARE(worded.upperBound()->count(), 3);
    // Only the beginning is pinned, so the spacing inside the joined bound is left open here. The
    // next check covers its content by reading the text back.
    QVERIFY(linear(worded).startsWith("[Integral of [ (x) ^ 2 ] from [[ 0 ]] to ["));
    QVERIFY(MIntegral(worded.toLinearText().data()).isEqual(worded));
}

void TstIntegral::incompleteIntegrals()
{
    MIntegral empty;
    QVERIFY(!empty.isComplete());
    QVERIFY(!empty.isWellFormed());
    QCOMPARE(plain(empty), QString("Invalid integral (AM77)"));
    // Markup of an incomplete integral is an empty string, not the error text that the plain and
    // linear forms give.
    QCOMPARE(empty.markup(0).toQString(), QString());
    QVERIFY(!empty.supportsNotation(0));
    QVERIFY(!empty.hasImplicitVariable());

    // An integrand without a variable is not complete either.
    MIntegral noVariable;
    // A null variable is stored as it is. The fallback to the integrand's own variable belongs to
    // the constructors, so x is not filled in here.
    noVariable.setIntegrandAndVariable(new MExpression(tidy("x^2")), nullptr);
    QVERIFY(!noVariable.isComplete());
    QCOMPARE(linear(noVariable), QString("[Invalid integral (AM77)]"));

    // clear deletes every part.
    MIntegral full = definite();
    full.clear();
    QVERIFY(!full.integrand() && !full.variable() && !full.lowerBound() && !full.upperBound());
}

void TstIntegral::equalityAndHash()
{
    const MIntegral a = definite();
    // The integrand x*x is a different tree from x^2 but equal in value, and isEqual accepts that.
    // The exact comparison test uses the same pair to show where isSameTree differs.
    const MIntegral b(tidy("x*x"), tidy("0"), tidy("1"));
    QVERIFY(a.isEqual(a));
    QVERIFY(a.isEqual(b));
    QCOMPARE(a.hashCode(), definite().hashCode());

    QVERIFY(!a.isEqual(MIntegral(tidy("x^2"), tidy("0"), tidy("2"))));
    // The same two bounds in swapped order give a different integral, so the comparison has to
    // keep lower and upper apart.
    QVERIFY(!a.isEqual(MIntegral(tidy("x^2"), tidy("x"), tidy("1"), tidy("0"))));
    QVERIFY(!a.isEqual(MIntegral(tidy("x^2"))));
    QVERIFY(!a.isEqual(withVariable("x^2", "t")));

    // Incomplete integrals: equal to themselves and to one with the same parts, agreeing with
    // the hash; unequal to a complete one.
    const MIntegral none;
    QVERIFY(none.isEqual(none));
    QVERIFY(none.isEqual(MIntegral()));
    QCOMPARE(none.hashCode(), MIntegral().hashCode());

    MIntegral integrandOnly;
    integrandOnly.setIntegrandAndVariable(new MExpression(tidy("x^2")), nullptr);
    MIntegral sameIntegrandOnly;
    sameIntegrandOnly.setIntegrandAndVariable(new MExpression(tidy("x^2")), nullptr);
    MIntegral equivalentIntegrandOnly;
    equivalentIntegrandOnly.setIntegrandAndVariable(new MExpression(tidy("x*x")), nullptr);
    MIntegral otherIntegrandOnly;
    otherIntegrandOnly.setIntegrandAndVariable(new MExpression(tidy("x^3")), nullptr);
    QVERIFY(integrandOnly.isEqual(integrandOnly));
    QVERIFY(integrandOnly.isEqual(sameIntegrandOnly));
    QCOMPARE(integrandOnly.hashCode(), sameIntegrandOnly.hashCode());
    QVERIFY(integrandOnly.isEqual(equivalentIntegrandOnly));
    QVERIFY(!integrandOnly.isEqual(otherIntegrandOnly));
    // An absent part matches only another absent part. The checks run in both directions, since a
    // comparison that looked just at the parts of the left side would accept one of them.
    QVERIFY(!integrandOnly.isEqual(none));
    QVERIFY(!none.isEqual(integrandOnly));
    QVERIFY(!integrandOnly.isEqual(MIntegral(tidy("x^2"))));
    QVERIFY(!MIntegral(tidy("x^2")).isEqual(integrandOnly));

    // Absent parts count 0; the others are weighted by position.
    const std::uint32_t f = tidy("x^2").hashCode();
    // With variable and bounds absent, only the integrand's term remains. The arithmetic is
    // unsigned 32-bit, so the product wraps around, and the expected value must be computed in the
    // same type.
    QCOMPARE(integrandOnly.hashCode(), f * 10000u);
    const std::uint32_t x = tidy("x").hashCode();
    const std::uint32_t lower = std::uint32_t(a.lowerBound()->hash());
    const std::uint32_t upper = std::uint32_t(a.upperBound()->hash());
    // The weights are 10000 for the integrand, 100 for the variable, 10 for the lower bound and 1
    // for the upper. The bounds contribute the hash of their list, not that of the expression
    // inside it.
    QCOMPARE(a.hashCode(), f * 10000u + x * 100u + lower * 10u + upper);
}

void TstIntegral::exactComparison()
{
    const MIntegral a = definite();
    QVERIFY(a.isSameTree(definite()));
    // Equivalent but differently built integrands.
    const MIntegral b(tidy("x*x"), tidy("0"), tidy("1"));
    QVERIFY(a.isEqual(b));
    QVERIFY(!a.isSameTree(b));
    QVERIFY(!a.isSameTree(MIntegral(tidy("x^2"))));

    // A bound that is not one expression makes even an integral different from itself.
    const MIntegral worded("integral of [x^2] from [[0]] to [[1] or [2]]");
    QVERIFY(worded.isEqual(worded));
    // isSameTree is therefore not reflexive, unlike isEqual. Code that uses it to detect a change
    // would see one for such an integral even when nothing was altered.
    QVERIFY(!worded.isSameTree(worded));

    // Incomplete integrals compare their present parts.
    QVERIFY(MIntegral().isSameTree(MIntegral()));
    QVERIFY(!MIntegral().isSameTree(a));
}

void TstIntegral::copyAndAssignment()
{
    const MIntegral source = definite();
    MIntegral copy(source);
    QVERIFY(copy.isSameTree(source));
    // Different pointers show that the copy is deep. With shared parts, both destructors would
    // delete the same objects.
    QVERIFY(copy.integrand() != source.integrand());
    QVERIFY(copy.lowerBound() != source.lowerBound());

    MIntegral target(withVariable("x*y", "y"));
    target = source;
    QVERIFY(target.isSameTree(source));
    // The target held two bounds before this. Assigning an empty integral has to remove them, not
    // just skip the parts the source lacks.
    target = MIntegral();
    QVERIFY(!target.isComplete() && !target.lowerBound());

    // Assigning to itself keeps every part.
    MIntegral self = definite();
    MIntegral& alias = self;
    // An assignment that deleted its own parts before copying from the source would lose them
    // here, because both sides are one object.
    self = alias;
    QVERIFY(self.isComplete());
    QVERIFY(self.isSameTree(definite()));
    QCOMPARE(linear(self), QString("integral((x) ^ 2, 0, 1)"));

    // Handing the same parts back keeps them.
    MIntegral handed(tidy("x^2"));
    // The setter owns the old parts and is given the very same pointers. It must notice this
    // before deleting, or it would keep pointers to freed expressions.
    handed.setIntegrandAndVariable(handed.integrand(), handed.variable());
    QCOMPARE(linear(handed), QString("integral((x) ^ 2)"));
}

void TstIntegral::queries()
{
    const MIntegral integral(tidy("3x^2"), tidy("t"), tidy("-7"), tidy("2"));
    double largest = 0;
    QVERIFY(integral.largestMagnitude(&largest));
    // The search covers the bounds as well as the integrand and compares absolute values: -7 in
    // the lower bound beats the 3 and the 2.
    QCOMPARE(largest, 7.0);
    // Only the integration variable contains t, since the integrand is 3x^2. The answer thus shows
    // that the variable part is searched too.
    QVERIFY(integral.containsKindOrVariable('t'));
    QVERIFY(integral.containsKindOrVariable('x'));
    QVERIFY(!integral.containsKindOrVariable('y'));
    // With no part to search, the call reports false, so a caller must test the result before
    // using the number.
    QVERIFY(!MIntegral().largestMagnitude(&largest));

    QVERIFY(integral.isWellFormed());
    QVERIFY(!integral.hasImplicitVariable());
    QVERIFY(MIntegral(tidy("3x^2")).hasImplicitVariable());
    // Two variables, or only constants: never implicit.
    QVERIFY(!withVariable("x*y", "y").hasImplicitVariable());
    // The constructor chose x for the constant 5, but x does not occur in the integrand and so
    // can't be inferred from it.
    QVERIFY(!MIntegral(tidy("5")).hasImplicitVariable());
}

void TstIntegral::markup_data()
{
    QTest::addColumn<std::shared_ptr<MIntegral>>("integral");
    QTest::addColumn<QString>("tex");
    QTest::addColumn<QString>("asciiMath");

    // TeX needs the blank after \int, as a letter straight after it would become part of the
    // command name. With bounds in between, as in the next row, no blank is needed.
    QTest::newRow("indefinite") << std::make_shared<MIntegral>(tidy("x^2")) << "\\int x^2\\,dx" << "intx^2\\ dx";
    QTest::newRow("definite") << std::make_shared<MIntegral>(definite()) << "\\int_0^1x^2\\,dx"
                              << "int_0^1x^2\\ dx";
    // A sum is bracketed so that the differential applies to all of it. TeX puts braces round
    // bounds longer than one character, giving {a+1} and {10}, while AsciiMath brackets a+1 but
    // leaves the number 10 bare.
    QTest::newRow("sum integrand, longer bounds")
        << std::make_shared<MIntegral>(tidy("x + 1"), tidy("a + 1"), tidy("10"))
        << "\\int_{a+1}^{10}(x+1)\\,dx" << "int_(a+1)^10(x+1)\\ dx";
    QTest::newRow("variable a") << std::make_shared<MIntegral>(tidy("a^2")) << "\\int a^2\\,da" << "inta^2\\ da";
    QTest::newRow("subscripted variable") << std::make_shared<MIntegral>(withVariable("x", "2t"))
                                          << "\\int x\\,d2t" << "intx\\ d2t";
}

void TstIntegral::markup()
{
    QFETCH(std::shared_ptr<MIntegral>, integral);
    QFETCH(QString, tex);
    QFETCH(QString, asciiMath);

    QVERIFY(integral->supportsNotation(0));
    QVERIFY(integral->supportsNotation(1));
    // For notation 2 only the support is checked; the texts compared below are TeX for 0 and
    // AsciiMath for 1.
    QVERIFY(integral->supportsNotation(2));
    QCOMPARE(integral->markup(0).toQString(), tex);
    QCOMPARE(integral->markup(1).toQString(), asciiMath);
}

void TstIntegral::twoItemBoundBlocksMarkup()
{
    MIntegral integral("integral of [x^2] from [[0] and [1]] to [[2]]");
    QVERIFY(integral.isComplete());
    // The integral is complete in spite of this bound, so completeness alone does not tell whether
    // markup can be produced; supportsNotation has to be asked.
    QCOMPARE(integral.lowerBound()->count(), 3);
    for (int notation : {0, 1, 2})
        QVERIFY2(!integral.supportsNotation(notation), qPrintable(QString::number(notation)));

    // An empty bound blocks it too.
    MIntegral emptyBound = definite();
    // The list itself stays in place with no items, so upperBound is still non-null. A test for
    // null would not catch this case.
    emptyBound.upperBound()->deleteAll();
    QVERIFY(!emptyBound.supportsNotation(0));
}

void TstIntegral::childPrintables()
{
    MIntegral integral = definite();
    const QList<MPrintable*> children = integral.childPrintables();
    QCOMPARE(children.size(), 4);
    // The cast brings both sides to the same pointer type, as QCOMPARE requires, and applies any
    // base class offset. The integrand comes first and the variable second; an integral without
    // parts lists nothing.
    QCOMPARE(children.at(0), static_cast<MPrintable*>(integral.integrand()));
    QCOMPARE(children.at(1), static_cast<MPrintable*>(integral.variable()));
    QVERIFY(MIntegral().childPrintables().isEmpty());
}

void TstIntegral::measuringAndDrawing()
{
    MIntegral integral = definite();
    int origin[2] = {500, 700};
    const MLayoutBox measured = laidOut(integral, origin, true);
    QCOMPARE(origin[0], 500);
    QCOMPARE(origin[1], 700);
    QVERIFY(measured.width() > 0);
    QVERIFY(measured.ascent() > 0 && measured.descent() > 0);

    RecordingSink sink;
    const MLayoutBox drawn = laidOut(integral, origin, false, &sink);
    // Measuring and drawing must give the same box, because a surrounding layout reserves space
    // from the measurement before anything is drawn.
    QCOMPARE(drawn, measured);
    // Drawing leaves the origin at the right edge of the box, ready for whatever follows on the
    // same baseline; origin[1] therefore stays at 700.
    QCOMPARE(origin[0], 500 + drawn.width());
    QCOMPARE(origin[1], 700);

    // The sign, both bounds, the integrand and the differential are drawn.
    const QString all = sink.allText();
    QVERIFY2(all.contains("x") && all.contains("0") && all.contains("1") && all.contains("d"), qPrintable(all));

    // The bounds keep the font size of the last layout: 25/36 of 240.
    QCOMPARE(integral.lowerBound()->at(0)->size(), 166);
    QCOMPARE(integral.upperBound()->at(0)->size(), 166);

    // The paint slot uses the default font with the same result.
    int again[2] = {500, 700};
    MPaintContext ctx;
    // The last argument 1 asks for measuring only, which is why the origin is still 500
    // afterwards.
    QCOMPARE(integral.paint(&ctx, again, 1), measured);
    QCOMPARE(again[0], 500);
}

void TstIntegral::lowerBoundExtendsBottom()
{
    MIntegral plainIntegral(tidy("x^2"));
    // Three nested fractions make the bound tall, with y in the innermost denominator and so at
    // the very bottom. That makes y a handy marker for where the bound was drawn.
    MIntegral lowerOnly("integral of [x^2] from [[1/(2 + 1/(3 + 1/y))]]");
    QVERIFY(lowerOnly.lowerBound() && !lowerOnly.upperBound());

    int origin[2] = {0, 0};
    const MLayoutBox without = laidOut(plainIntegral, origin, true);
    const MLayoutBox with = laidOut(lowerOnly, origin, true);
    // The tall fraction reaches below the sign's foot; the top stays the sign's.
    QVERIFY2(with.descent() > without.descent(), qPrintable(with.debugText().toQString()));
    QCOMPARE(with.ascent(), without.ascent());

    // Only the lower bound is drawn: the y text appears once, below the baseline.
    RecordingSink sink;
    // The measuring calls left the origin at 0, so the baseline lies at y = 0 and a recorded
    // position can be compared with zero directly.
    laidOut(lowerOnly, origin, false, &sink);
    int ys = 0;
    for (const RecordingSink::Text& text : sink.texts) {
        if (text.text == "y") {
            ++ys;
            QVERIFY(text.point.y() > 0);   // the sink's y points downward
        }
    }
    QCOMPARE(ys, 1);
}

void TstIntegral::drawsIncompleteAsRedText()
{
    MIntegral integral;
    RecordingSink sink;
    int origin[2] = {100, 200};
    const MLayoutBox box = laidOut(integral, origin, false, &sink);
    QCOMPARE(sink.allText(), QString("Invalid Integral (XN2)"));
    QCOMPARE(sink.texts.at(0).colour, QColor(255, 0, 0));
    // Even the error text advances the origin by its own width, so whatever is drawn next does not
    // overlap it.
    QCOMPARE(origin[0], 100 + box.width());
}

void TstIntegral::archiveRoundTrip()
{
    MIntegral source("integral of [x*y] with respect to [y] from [[0]] to [[2]]");
    const QByteArray bytes = serializedBytes(source);
    // The target starts with parts of its own, so the comparison also shows that loading replaces
    // them and does not merely fill gaps.
    MIntegral read(tidy("z"));
    serializeFrom(read, bytes);
    QVERIFY(read.isSameTree(source));
    QCOMPARE(linear(read), linear(source));

    // Through the class registry.
    std::unique_ptr<CObject> object(loadedObject(objectBytes(&source)));
    // Loading through the registry yields a plain CObject pointer that the caller owns. The cast
    // checks that the stored class name led back to an integral.
    auto* loaded = dynamic_cast<MIntegral*>(object.get());
    QVERIFY(loaded);
    QVERIFY(loaded->isSameTree(source));

    // Loading an incomplete record drops every earlier part.
    serializeFrom(read, serializedBytes(MIntegral()));
    QVERIFY(!read.integrand() && !read.variable() && !read.lowerBound() && !read.upperBound());
}

void TstIntegral::archiveBytes()
{
    // Version 1, then four absent flags.
    QCOMPARE(serializedBytes(MIntegral()), hexBytes("01000000 00000000 00000000 00000000 00000000"));

    // Present parts follow their flags in their own archive forms.
    MIntegral integral(tidy("x"));
    integral.setIntegrandAndVariable(new MExpression(tidy("x")), nullptr);
    MIntegral upperOnly("integral of [x] to [[1]]");
    // Clears the integrand and the variable but leaves the bounds alone, which gives an integral
    // whose only part is the upper bound.
    upperOnly.setIntegrandAndVariable(nullptr, nullptr);
    QByteArray expression;
    {
        CArchive ar(&expression, CArchive::Store);
        MExpression::store(ar, tidy("x"));
        ar.detach();
    }
    // Each flag is a 32-bit little-endian number followed at once by its part when set. The order
    // is integrand, variable, lower bound, upper bound, so the expression sits between the first
    // flag and the other three.
    QCOMPARE(serializedBytes(integral), hexBytes("01000000 01000000") + expression
                                            + hexBytes("00000000 00000000 00000000"));
    const QByteArray list = serializedBytes(*upperOnly.upperBound());
    // The bound is stored as a whole list, in the same bytes the list writes when serialized by
    // itself.
    QCOMPARE(serializedBytes(upperOnly), hexBytes("01000000 00000000 00000000 00000000 01000000") + list);
}

void TstIntegral::archiveVersions()
{
    QByteArray future = serializedBytes(MIntegral());
    // The version is the first 32-bit number, low byte first, so changing this one byte turns
    // version 1 into 2.
    future[0] = 2;
    MIntegral integral = definite();
    QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, serializeFrom(integral, future));
    // Nothing was changed before the version was refused.
    QVERIFY(integral.isSameTree(definite()));
}

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp file;
// without it the class's meta-object code would be missing at link time.
VELTO_TEST_CLASS(TstIntegral)
#include "tst_integral.moc"
