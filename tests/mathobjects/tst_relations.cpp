/*
 * Exercises equations, approximations and inequalities through everything except solving: parsing
 * from text, relation codes, printing, markup, equality, hashing, archiving and copying. Each text
 * is split into a left and a right expression, and the tests read those sides back as plain text
 * or compare whole relations. Small helpers build inequalities straight from a numeric code, so
 * codes that no sign can express are reachable too. Others build the value -3/2 in several
 * internal forms, which the equality tests then play against each other.
 */
#include "mbinaryrelation.h"
#include "mexception.h"
#include "mnumber.h"
#include "mterm.h"
#include "archivehelpers.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

namespace {

// Prints from a local copy, so a side obtained through a const relation can be passed in and stays
// untouched.
QString plain(const MExpression& e)
{
    MExpression copy(e);
    return copy.toPlainText().toQString();
}

// Parses one side and tidies it before it goes into a relation; both sides built by inequality()
// pass through here.
MExpression tidyRelation(const char* text)
{
    MExpression e(text);
    e.simplify(SIMPLIFY_TIDY);
    return e;
}

// Passes the code to the constructor without parsing a sign. Codes such as 30 or 80, for which the
// parser tests have no sign, can therefore be tried as well.
MInequality inequality(const char* left, int relation, const char* right)
{
    return MInequality(tidyRelation(left), relation, tidyRelation(right));
}

// −3/2 in the forms choices print it in.
MExpression quotientForm()
{
    // Two separate integer expressions joined by a quotient, unlike fractionForm() and
    // mixedForm(), which hold the value in a single number term.
    return MExpression::makeQuotient(MExpression(-3), MExpression(2));
}

// A single number term carrying numerator and denominator. The defaults give -3/2; other arguments
// supply the near misses, such as -1/2 and 3/2, in the equality rows.
MExpression fractionForm(int numerator = -3, int denominator = 2)
{
    return MExpression(MTerm(MNumber(numerator, denominator, false, false)));
}

// Same numerator and denominator as the default fractionForm(), but with the third argument set.
// The value stays -3/2, so only the form differs (-1 1/2 instead of -3/2).
MExpression mixedForm()
{
    return MExpression(MTerm(MNumber(-3, 2, true, false)));
}

} // namespace

// Qt Test calls the private slots. A slot ending in _data runs first and supplies rows for the
// slot of the same name without that ending. There are no data members, so no test depends on what
// another left behind.
class TstRelations : public QObject
{
    Q_OBJECT

private slots:
    void parseEquation_data();
    void parseEquation();
    void parseApproximation_data();
    void parseApproximation();
    void parseInequality_data();
    void parseInequality();
    void relationCodes();
    void reverseAndSwap();
    void isSatisfiedBy_data();
    void isSatisfiedBy();
    void textForms();
    void markup();
    void equalityAndHash();
    void equalValuesInOtherForms_data();
    void equalValuesInOtherForms();
    void archiveRoundTrip();
    void archiveBytesAndVersions();
    void sideQueries();
    void copiesAreDeep();
    void sidesToMixedNumbers();
};

// The text is split at an equals sign outside parentheses, brackets and quotes. Without exactly
// one such sign the whole relation falls back to 0 = 0, as "a=b=c" and "ab" show. A lone missing
// side becomes 0 while the other is kept: "=5" gives 0 and 5.
void TstRelations::parseEquation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");   // empty: not checked
    QTest::newRow("simple") << "2x+1=7" << "2x + 1" << "7";
    QTest::newRow("blanks") << " x = 3 " << "x" << "3";
    QTest::newRow("nested equals in parentheses") << "y=(x=1)" << "y" << "";
    QTest::newRow("equals between quotes") << "a=\"b=c\"" << "a" << "";
    QTest::newRow("equals in brackets") << "b=[x=1]" << "b" << "";
    QTest::newRow("two equals") << "a=b=c" << "0" << "0";
    QTest::newRow("no equals") << "ab" << "0" << "0";
    QTest::newRow("empty text") << "" << "0" << "0";
    QTest::newRow("empty left") << "=5" << "0" << "5";
    QTest::newRow("empty right") << "x=" << "x" << "0";
}

void TstRelations::parseEquation()
{
    QFETCH(QString, text);
    QFETCH(QString, left);
    QFETCH(QString, right);
    // The byte array made by toUtf8() lives until the end of this full expression, which covers
    // the constructor call. Keeping its constData() pointer in a variable for later use would
    // leave it dangling.
    const MEquation equation(text.toUtf8().constData());
    QCOMPARE(plain(equation.left()), left);
    if (!right.isEmpty())
        QCOMPARE(plain(equation.right()), right);
}

// Both spellings, "~=" and "=~", are read and print back as "~=". Unlike an equation, a sign at
// the very start discards the other side as well: "~=3" yields 0 ~= 0, not 0 ~= 3. A further
// equals sign also causes this fallback.
void TstRelations::parseApproximation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plainText");
    QTest::newRow("tilde equals") << "3~=x" << "3 ~= x";
    QTest::newRow("equals tilde") << "x=~2" << "x ~= 2";
    QTest::newRow("sign at the start") << "~=3" << "0 ~= 0";
    QTest::newRow("reversed sign at the start") << "=~3" << "0 ~= 0";
    QTest::newRow("no sign") << "x=3" << "0 ~= 0";
    QTest::newRow("second equals") << "x~=y=z" << "0 ~= 0";
}

void TstRelations::parseApproximation()
{
    QFETCH(QString, text);
    QFETCH(QString, plainText);
    MApproximation approximation(text.toUtf8().constData());
    QCOMPARE(approximation.toPlainText().toQString(), plainText);
}

// The numbers are relation codes: 40 for <, 50 for >, 60 for <=, 70 for >= and 100 for <>. Text
// without a usable sign falls back to 0 <= 0, hence code 60 in those rows. A sign in the first
// character counts as unusable, yet "x<" keeps its sign and gets 0 on the right.
void TstRelations::parseInequality_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("left");
    QTest::addColumn<int>("relation");
    QTest::addColumn<QString>("right");   // empty: not checked
    QTest::newRow("less equal") << "x<=3" << "x" << 60 << "3";
    QTest::newRow("with blanks") << "x <= 3" << "x" << 60 << "3";
    QTest::newRow("greater equal") << "3>=x" << "3" << 70 << "x";
    QTest::newRow("not equal") << "x<>2" << "x" << 100 << "2";
    QTest::newRow("less") << "2x+1<5" << "2x + 1" << 40 << "5";
    QTest::newRow("greater") << "y>-1" << "y" << 50 << "-1";
    QTest::newRow("first sign only") << "x<2<3" << "x" << 40 << "";
    QTest::newRow("sign in the first character") << "<x" << "0" << 60 << "0";
    QTest::newRow("one character") << "x" << "0" << 60 << "0";
    QTest::newRow("no sign") << "x=3" << "0" << 60 << "0";
    QTest::newRow("empty right side") << "x<" << "x" << 40 << "0";
}

void TstRelations::parseInequality()
{
    QFETCH(QString, text);
    QFETCH(QString, left);
    QFETCH(int, relation);
    QFETCH(QString, right);
    // This local variable hides the helper inequality(), so the helper cannot be called further
    // down in this function.
    const MInequality inequality(text.toUtf8().constData());
    QCOMPARE(plain(inequality.left()), left);
    QCOMPARE(inequality.relation(), relation);
    if (!right.isEmpty())
        QCOMPARE(plain(inequality.right()), right);
}

// Covers which codes the constructor and setRelation() accept, and the predicates derived from a
// code. The constructor takes 100 for not equal but turns 30 into the invalid code.
void TstRelations::relationCodes()
{
    QCOMPARE(MInequality().relation(), int(RELATION_LESS_EQUAL));
    QVERIFY(MInequality().isValid());
    QCOMPARE(inequality("x", 30, "1").relation(), int(RELATION_INVALID));
    QVERIFY(!inequality("x", 30, "1").isValid());
    QCOMPARE(inequality("x", 100, "1").relation(), int(RELATION_NOT_EQUAL));
    QVERIFY(inequality("x", 100, "1").isValid());

    // setRelation() is stricter than the constructor: it ignores not equal and invalid and keeps
    // the old relation. That is why the code is still "less" after two calls and changes only with
    // the third.
    MInequality a = inequality("x", RELATION_LESS, "1");
    a.setRelation(RELATION_NOT_EQUAL);
    QCOMPARE(a.relation(), int(RELATION_LESS));
    a.setRelation(RELATION_INVALID);
    QCOMPARE(a.relation(), int(RELATION_LESS));
    a.setRelation(RELATION_GREATER_EQUAL);
    QCOMPARE(a.relation(), int(RELATION_GREATER_EQUAL));

    struct Case {
        int code;
        bool less, greater, equality;
        int direction;   // −1: none
    };
    // Direction is 1 for the two "less" codes and 0 for the two "greater" ones. Codes 100 and 80
    // have none, marked here with -1, a value direction() itself does not deliver.
    const Case cases[] = {{40, true, false, false, 1},  {50, false, true, false, 0}, {60, true, false, true, 1},
                          {70, false, true, true, 0},   {100, false, false, false, -1}, {80, false, false, false, -1}};
    for (const Case& c : cases) {
        const MInequality q = inequality("x", c.code, "1");
        QCOMPARE(q.isLess(), c.less);
        QCOMPARE(q.isGreater(), c.greater);
        QCOMPARE(q.includesEquality(), c.equality);
        // 42 is neither of the real directions, so it reveals whether direction() wrote to its
        // argument. For code 40 the call returns true and stores 1; for code 100 it returns false
        // and 42 must survive.
        int direction = 42;
        QCOMPARE(q.direction(&direction), c.direction >= 0);
        QCOMPARE(direction, c.direction >= 0 ? c.direction : 42);
    }
    // Whether equality is included plays no part in the direction, so < goes with <= and > with
    // >=. Two <> relations do not match even though their codes are the same, because neither has
    // a direction.
    QVERIFY(inequality("x", 40, "1").sameDirection(inequality("y", 60, "2")));
    QVERIFY(inequality("x", 50, "1").sameDirection(inequality("y", 70, "2")));
    QVERIFY(!inequality("x", 40, "1").sameDirection(inequality("y", 50, "2")));
    QVERIFY(!inequality("x", 100, "1").sameDirection(inequality("y", 100, "2")));

    // A legal relation code is not enough for validity: the sides are examined too, and ")(" is
    // malformed.
    const MInequality illegal(MExpression(")("), RELATION_LESS, MExpression(1));
    QVERIFY(!illegal.isValid());
}

// swapSides() exchanges the sides and mirrors the sign, which keeps the meaning: 2 <= x becomes x
// >= 2. reverseRelation() mirrors the sign alone, which changes the meaning: 3x > 1 becomes 3x <
// 1. Not equal is its own mirror image.
void TstRelations::reverseAndSwap()
{
    MInequality q("2<=x");
    q.swapSides();
    QCOMPARE(q.toPlainText().toQString(), QString("x >= 2"));

    MInequality r("3x>1");
    r.reverseRelation();
    QCOMPARE(r.toPlainText().toQString(), QString("3x < 1"));

    MInequality n("x<>2");
    n.reverseRelation();
    QCOMPARE(n.relation(), int(RELATION_NOT_EQUAL));
    n.swapSides();
    QCOMPARE(n.toPlainText().toQString(), QString("2 <> x"));

    // An invalid relation has no sign to mirror, but its sides are still exchanged and it stays
    // invalid.
    MInequality invalid = inequality("a", 80, "b");
    invalid.swapSides();
    QCOMPARE(invalid.relation(), int(RELATION_INVALID));
    QCOMPARE(plain(invalid.left()), QString("b"));
}

// The rows at x = 2 separate strict from non-strict signs at the boundary. In 3-2x<7 the value -1
// gives 5 and passes, while -3 gives 9 and fails. At -5/2 the square is 25/4, above 4. 1/x has no
// value at 0, and that counts as not satisfied.
void TstRelations::isSatisfiedBy_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("satisfied");
    QTest::newRow("x<=2 at 2") << "x<=2" << "2" << true;
    QTest::newRow("x>=2 at 2") << "x>=2" << "2" << true;
    QTest::newRow("x<2 at 2") << "x<2" << "2" << false;
    QTest::newRow("x<>2 at 2") << "x<>2" << "2" << false;
    QTest::newRow("x>2 at 2") << "x>2" << "2" << false;
    QTest::newRow("x<>2 at 3") << "x<>2" << "3" << true;
    QTest::newRow("3-2x<7 at -1") << "3-2x<7" << "-1" << true;
    QTest::newRow("3-2x<7 at -3") << "3-2x<7" << "-3" << false;
    QTest::newRow("x^2>=4 at -5/2") << "x^2>=4" << "-5/2" << true;
    QTest::newRow("no value at the point") << "1/x<5" << "0" << false;
}

void TstRelations::isSatisfiedBy()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(bool, satisfied);
    const MInequality q(text.toUtf8().constData());
    QCOMPARE(q.isSatisfiedBy(MExpression(value.toUtf8().constData()), MExpression("x")), satisfied);
}

// Linear text wraps the relation in square brackets; plain text leaves them out.
void TstRelations::textForms()
{
    MEquation equation("x=3");
    QCOMPARE(equation.toLinearText().toQString(), QString("[x = 3]"));
    QCOMPARE(equation.toPlainText().toQString(), QString("x = 3"));

    MApproximation approximation("x~=3");
    QCOMPARE(approximation.toLinearText().toQString(), QString("[x ~= 3]"));
    // Calling through the base class reference must still print the approximation sign, so the
    // text method has to be virtual.
    MEquation& asEquation = approximation;
    QCOMPARE(asEquation.toLinearText().toQString(), QString("[x ~= 3]"));

    // Entries of signs and codes belong together by index. A new relation has to be added to both
    // at the same position, and the loop bound of 5 raised with it.
    const char* const signs[] = {"<", ">", "<=", ">=", "<>"};
    const int codes[] = {40, 50, 60, 70, 100};
    for (int i = 0; i < 5; ++i) {
        MInequality q = inequality("x", codes[i], "3");
        QCOMPARE(q.toLinearText().toQString(), QString("[x %1 3]").arg(signs[i]));
        QCOMPARE(q.toPlainText().toQString(), QString("x %1 3").arg(signs[i]));
    }
    // Linear text still shows both sides, with a question mark for the sign, whereas plain text
    // gives up the sides for an error message.
    MInequality invalid = inequality("x", 80, "3");
    QCOMPARE(invalid.toLinearText().toQString(), QString("[x ? 3]"));
    QCOMPARE(invalid.toPlainText().toQString(), QString("Error with type."));
}

// In TeX a command name runs on until the first character that is not a letter. A blank must
// therefore separate the sign from a letter, as in "\le y", while "\lt3" needs none because the
// digit already ends the name.
void TstRelations::markup()
{
    MEquation equation("x=3");
    QCOMPARE(equation.markup(NotationTeX).toQString(), QString("x=3"));
    QCOMPARE(equation.markup(NotationAsciiMath).toQString(), QString("x=3"));
    QCOMPARE(equation.delimitedMarkup(NotationAsciiMath).toQString(), QString("`x=3`"));

    MApproximation approximation("x~=y");
    QCOMPARE(approximation.markup(NotationTeX).toQString(), QString("x\\approx y"));
    QCOMPARE(approximation.markup(NotationAsciiMath).toQString(), QString("x~~y"));

    MInequality less("x<3");
    QCOMPARE(less.markup(NotationTeX).toQString(), QString("x\\lt3"));
    QCOMPARE(less.markup(NotationAsciiMath).toQString(), QString("xlt3"));
    MInequality atMost("x<=y");
    QCOMPARE(atMost.markup(NotationTeX).toQString(), QString("x\\le y"));
    QCOMPARE(atMost.markup(NotationAsciiMath).toQString(), QString("xlt=y"));

    // With an invalid relation both notations are reported as unsupported, and delimited markup
    // comes back empty instead of wrapping a broken formula.
    MInequality invalid = inequality("x", 80, "y");
    QVERIFY(!invalid.supportsNotation(NotationTeX));
    QVERIFY(!invalid.supportsNotation(NotationAsciiMath));
    QVERIFY(invalid.delimitedMarkup(NotationTeX).isEmpty());
    QVERIFY(MInequality("x<>y").supportsNotation(NotationTeX));
}

// The hash ignores which side is which, but isEqual() does not. So x=y and y=x share a hash and
// are still different relations, which a hash permits. Within one side the order of factors is
// ignored: 2x=4 equals x*2=4.
void TstRelations::equalityAndHash()
{
    const MEquation xy("x=y");
    const MEquation yx("y=x");
    QCOMPARE(xy.hashCode(), yx.hashCode());
    QVERIFY(!xy.isEqual(yx));
    QVERIFY(xy.isEqual(MEquation("x = y")));
    QVERIFY(MEquation("2x=4").isEqual(MEquation(MExpression("x*2"), MExpression(4))));

    const std::uint32_t hx = MExpression("x").hashCode();
    const std::uint32_t hy = MExpression("y").hashCode();
    // Ordering the two side hashes by size before combining them makes the result independent of
    // the side order. The unsigned arithmetic may wrap around. An approximation uses the factor 91
    // where an equation has 97, even when called through the base reference below.
    QCOMPARE(xy.hashCode(), std::min(hx, hy) * 97u + std::max(hx, hy));
    const MApproximation approximation("x~=y");
    const MEquation& asEquation = approximation;
    QCOMPARE(asEquation.hashCode(), std::min(hx, hy) * 91u + std::max(hx, hy));
    QVERIFY(approximation.isEqual(xy));

    // Mirrored inequalities hash alike because x<y and y>x say the same thing. Including equality
    // shifts the hash by 59, and not equal uses a plain sum, which is symmetric by itself. For
    // code 80 the hash is the fixed value with all bits set.
    QCOMPARE(MInequality("x<y").hashCode(), MInequality("y>x").hashCode());
    QCOMPARE(MInequality("x<=y").hashCode(), MInequality("y>=x").hashCode());
    QCOMPARE(MInequality("x<=y").hashCode(), MInequality("x<y").hashCode() + 59u);
    QCOMPARE(MInequality("x<>y").hashCode(), MInequality("y<>x").hashCode());
    QCOMPARE(MInequality("x<>y").hashCode(), (hx + hy) * 11u);
    QCOMPARE(inequality("x", 80, "y").hashCode(), 0xFFFFFFFFu);

    QVERIFY(MInequality("x<y").isEqual(MInequality("x < y")));
    QVERIFY(!MInequality("x<y").isEqual(MInequality("x<=y")));
    QVERIFY(!MInequality("x<y").isEqual(MInequality("y>x")));
}

// In the first group of rows only the form of the number differs, so the relations are equal. Each
// row of the second group alters the relation, the size, the sign, the letter or the side order,
// and must come out unequal.
void TstRelations::equalValuesInOtherForms_data()
{
    // Relation 0: the two are equations.
    QTest::addColumn<MExpression>("leftA");
    QTest::addColumn<int>("relationA");
    QTest::addColumn<MExpression>("rightA");
    QTest::addColumn<MExpression>("leftB");
    QTest::addColumn<int>("relationB");
    QTest::addColumn<MExpression>("rightB");
    QTest::addColumn<bool>("equal");
    const MExpression k("k");
    const int ge = RELATION_GREATER_EQUAL;
    QTest::newRow("k >= quotient, k >= fraction") << k << ge << quotientForm() << k << ge << fractionForm() << true;
    QTest::newRow("k >= quotient, k >= mixed") << k << ge << quotientForm() << k << ge << mixedForm() << true;
    QTest::newRow("k >= fraction, k >= mixed") << k << ge << fractionForm() << k << ge << mixedForm() << true;
    QTest::newRow("k >= quotient, k >= -1.5") << k << ge << quotientForm() << k << ge << MExpression(-1.5) << true;
    // -430/2557 has no finite decimal expansion, so this row covers a value that a rounded decimal
    // could not hold exactly.
    QTest::newRow("k >= -430/2557 in two forms")
        << k << ge << MExpression::makeQuotient(MExpression(-430), MExpression(2557)) << k << ge
        << fractionForm(-430, 2557) << true;
    QTest::newRow("k = quotient, k = mixed") << k << 0 << quotientForm() << k << 0 << mixedForm() << true;
    QTest::newRow("quotient <= k, mixed <= k")
        << quotientForm() << int(RELATION_LESS_EQUAL) << k << mixedForm() << int(RELATION_LESS_EQUAL) << k << true;

    QTest::newRow(">= against >") << k << ge << quotientForm() << k << int(RELATION_GREATER) << mixedForm() << false;
    QTest::newRow("-3/2 against -1/2") << k << ge << quotientForm() << k << ge << fractionForm(-1, 2) << false;
    QTest::newRow("-3/2 against 3/2") << k << ge << quotientForm() << k << ge << fractionForm(3, 2) << false;
    QTest::newRow("other letter") << k << ge << quotientForm() << MExpression("x") << ge << mixedForm() << false;
    // k >= -3/2 and -3/2 <= k have the same solutions, but equality compares left with left and
    // right with right, so they count as different.
    QTest::newRow("sides swapped") << k << ge << quotientForm() << mixedForm() << int(RELATION_LESS_EQUAL) << k << false;
    QTest::newRow("k = quotient, k = 1/2") << k << 0 << quotientForm() << k << 0 << fractionForm(1, 2) << false;
}

// Relations are equal when their sides are equal in value, whatever form their numbers take.
void TstRelations::equalValuesInOtherForms()
{
    QFETCH(MExpression, leftA);
    QFETCH(int, relationA);
    QFETCH(MExpression, rightA);
    QFETCH(MExpression, leftB);
    QFETCH(int, relationB);
    QFETCH(MExpression, rightB);
    QFETCH(bool, equal);
    // Code 0 is only a marker in the table and never reaches an inequality. Both branches compare
    // in each direction, since isEqual() has to be symmetric even when the two numbers are held in
    // different forms.
    if (relationA == 0) {
        const MEquation a(leftA, rightA);
        const MEquation b(leftB, rightB);
        QCOMPARE(a.isEqual(b), equal);
        QCOMPARE(b.isEqual(a), equal);
        return;
    }
    const MInequality a(leftA, relationA, rightA);
    const MInequality b(leftB, relationB, rightB);
    QCOMPARE(a.isEqual(b), equal);
    QCOMPARE(b.isEqual(a), equal);
}

void TstRelations::archiveRoundTrip()
{
    const MEquation equation("3x^2-1=sqrt(x+2)");
    const MEquation loadedEquation = loadedFrom<MEquation>(storedBytes(equation));
    QVERIFY(loadedEquation.isEqual(equation));

    const MApproximation approximation("x~=1.41");
    const MApproximation loadedApproximation = loadedFrom<MApproximation>(storedBytes(approximation));
    QVERIFY(loadedApproximation.isEqual(approximation));
    // isEqual() also accepts an equation with the same sides, as equalityAndHash() shows. Only the
    // printed sign proves that the relation came back as an approximation, and it shows that 1.41
    // kept its decimal form.
    QCOMPARE(loadedApproximation.toLinearText().toQString(), QString("[x ~= 1.41]"));

    const MInequality inequality("2x+1>=y");
    const MInequality loadedInequality = loadedFrom<MInequality>(storedBytes(inequality));
    QVERIFY(loadedInequality.isEqual(inequality));
    QCOMPARE(loadedInequality.relation(), int(RELATION_GREATER_EQUAL));
}

// Fixes the stored layout, so a change to it shows up here even if writing and reading still agree
// with each other. An equation starts with the version 1 as four bytes, lowest byte first. An
// approximation puts its own version in front of a complete equation.
void TstRelations::archiveBytesAndVersions()
{
    const QByteArray equationBytes = storedBytes(MEquation("x=1"));
    QVERIFY(equationBytes.startsWith(hexBytes("01000000")));
    const QByteArray approximationBytes = storedBytes(MApproximation("x~=1"));
    QVERIFY(approximationBytes.startsWith(hexBytes("01000000 01000000")));
    QCOMPARE(approximationBytes.mid(4), equationBytes);
    const QByteArray inequalityBytes = storedBytes(MInequality("x<1"));
    QVERIFY(inequalityBytes.startsWith(hexBytes("01000000")));
    // The relation code takes up the last four bytes: hexadecimal 28 is 40, the code for <.
    QVERIFY(inequalityBytes.endsWith(hexBytes("28000000")));

    // The relation is kept as read, so a damaged code loads as an invalid inequality.
    QByteArray damaged = inequalityBytes;
    damaged.replace(damaged.size() - 4, 4, hexBytes("07000000"));
    const MInequality odd = loadedFrom<MInequality>(damaged);
    QCOMPARE(odd.relation(), 7);
    QVERIFY(!odd.isValid());
    // An unknown code such as 7 has its own fixed hash, different from the one that code 80 gives.
    QCOMPARE(odd.hashCode(), 99u);

    // Overwriting the leading 1 with 2 imitates data from a newer format, which loading must
    // refuse with an exception. For the inequality, the equation bytes are extended by a relation
    // code.
    QByteArray future = equationBytes;
    future.replace(0, 4, hexBytes("02000000"));
    QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, loadedFrom<MEquation>(future));
    QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, loadedFrom<MInequality>(future + hexBytes("28000000")));
    QByteArray futureApproximation = approximationBytes;
    // Only the outer version is raised here; the equation inside still says 1. The exception must
    // therefore come from the approximation's own version check.
    futureApproximation.replace(0, 4, hexBytes("02000000"));
    QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, loadedFrom<MApproximation>(futureApproximation));
}

// Questions put to a relation are answered from both sides together: x and y stand on the left and
// z on the right, which makes three variables.
void TstRelations::sideQueries()
{
    MEquation equation("x+y=2z");
    QCOMPARE(equation.variableCount(true, true), 3);
    int count = 0;
    char letters[16] = {};
    equation.collectVariableLetters(&count, letters, true, true);
    QCOMPARE(count, 3);

    // The magnitude is an absolute value, so -7 outweighs 2 and the result is 7.
    double largest = 0.0;
    QVERIFY(MEquation("-7=2").largestMagnitude(&largest));
    QCOMPARE(largest, 7.0);

    QVERIFY(!equation.isMalformed());
    QVERIFY(MEquation(MExpression(")("), MExpression(1)).isMalformed());
    QVERIFY(equation.isFlat());
    QVERIFY(!MEquation("x=1/2").isFlat());
    // The same parameter takes either a variable letter or a kind constant; both uses appear here.
    QVERIFY(equation.containsKindOrVariable('z'));
    QVERIFY(!equation.containsKindOrVariable(KindRoot));
    QVERIFY(MEquation("y=sqrt(x)").containsKindOrVariable(KindRoot));

    QCOMPARE(equation.childPrintables().size(), 2);
    // The list points at the relation's own sides, not at copies. The cast brings both arguments
    // to one type, as QCOMPARE requires.
    QCOMPARE(equation.childPrintables().at(0), static_cast<MPrintable*>(&equation.left()));
    QCOMPARE(MEquation("x=1.25").maxDecimalPlaces(), 2);

    // Each side is simplified by itself: 2+3 becomes 5 and x+x becomes 2x, and no term moves
    // across the equals sign.
    MEquation sum(MExpression("2+3"), MExpression("x+x"));
    sum.simplify(SIMPLIFY_STANDARD);
    QCOMPARE(sum.toPlainText().toQString(), QString("5 = 2x"));
}

// left() and right() hand out references that can be written through. Shared sides would let a
// change to a copy reach the original, so both the copy constructor and assignment are tried.
void TstRelations::copiesAreDeep()
{
    MInequality original("x<3");
    MInequality copy(original);
    copy.left() = MExpression("y");
    copy.setRelation(RELATION_GREATER);
    QCOMPARE(original.toPlainText().toQString(), QString("x < 3"));

    MInequality assigned;
    assigned = original;
    assigned.right() = MExpression(5);
    QCOMPARE(original.toPlainText().toQString(), QString("x < 3"));
    QCOMPARE(assigned.toPlainText().toQString(), QString("x < 5"));
    // Self-assignment must leave the sides intact; an operator that released its old sides before
    // copying would lose them here.
    assigned = assigned;
    QCOMPARE(assigned.toPlainText().toQString(), QString("x < 5"));

    MEquation equation("a=b");
    MEquation other;
    other = equation;
    other.right() = MExpression("c");
    QCOMPARE(equation.toPlainText().toQString(), QString("a = b"));
    QCOMPARE(MEquation().toPlainText().toQString(), QString("0 = 0"));
}

// 7/2 has a whole part and turns into 3 1/2. 1/3 has none, so it stays an ordinary quotient.
void TstRelations::sidesToMixedNumbers()
{
    MInequality q(MExpression("7/2"), RELATION_LESS, MExpression("1/3"));
    q.sidesToMixedNumbers();
    QVERIFY(q.left().isMixedNumberConstant());
    QVERIFY(!q.right().isMixedNumberConstant());
    QCOMPARE(q.toPlainText().toQString(), QString("3 1/2 < 1 / 3"));
}

// The class with Q_OBJECT is declared in a source file, so the generated moc code has to be
// included after it; otherwise its meta-object would be undefined at link time.
VELTO_TEST_CLASS(TstRelations)
#include "tst_relations.moc"
