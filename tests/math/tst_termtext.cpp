/*
 * Checks how terms, numbers and variable lists turn into text and back: plain linear text, TeX and
 * AsciiMath markup, and digit counts. Expected terms are built by textTerm, which multiplies the
 * factors into a coefficient, while rawFactors shows what the reader stored before normalising.
 * The two differ, since readText keeps factors in the order read and normalize merges them
 * afterwards. Linear text writes x^3 as xxx, which can be read back although the reader takes no
 * exponents; markup writes powers with a caret. The last test repeats a few conversions under a
 * German locale.
 */
#include "mterm.h"
#include "mathglyphs.h"
#include "expressionbuilders.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QLocale>
#include <QTest>

#include <clocale>

namespace {

QByteArray bytes(const CString& text)
{
    return QByteArray(text.data(), text.length());
}

MNumber textFraction(int numerator, int denominator, bool mixed = false, bool imaginary = false)
{
    // The parts go in unreduced and with their own signs, so the rows can ask for -3/-4 or 1/0.
    return MNumber(numerator, denominator, mixed, imaginary);
}

MVariableList factors(const QString& text)
{
    return testtrees::variableList(text);
}

// The coefficient times the factors, multiplied out (so normalised).
MTerm textTerm(const MNumber& coefficient, const QString& text = QString())
{
    // Each factor is multiplied in as a term of its own, so PI*r^2 with the coefficient 2 grows
    // from 2 by way of 2 · PI to the full product. An empty text leaves the bare coefficient.
    MTerm result(coefficient);
    const MVariableList list = factors(text);
    for (int i = 0; i < list.count(); ++i)
        result.multiplyBy(MTerm(list.factorAt(i)));
    return result;
}

// The codes of the factors as read, in order, with their exponents, in the notation of factors().
QString rawFactors(const MTerm& t)
{
    // Nothing is merged or sorted here, so a term read from xx gives x*x and not x^2; that is what
    // shows the state before normalize. Special codes are written by name, other codes as the
    // letter itself.
    QStringList pieces;
    for (int i = 0; i < t.variables().count(); ++i) {
        const MVariablePower f = t.variables().factorAt(i);
        QString piece = f.isSpecial() ? QString::fromLatin1(specialCodeName(f.code())) : QString(QChar(f.code()));
        if (f.exponent() != 1)
            piece += QLatin1Char('^') + QString::number(f.exponent());
        pieces += piece;
    }
    return pieces.join('*');
}

} // namespace

// The _data slots fill tables, and Qt Test runs the slot of the same name once per row;
// textConstructor, factorTexts and germanLocale have no table and run once.
class TstTermText : public QObject
{
    Q_OBJECT

private slots:
    void readText_data();
    void readText();
    void textConstructor();
    void linearText_data();
    void linearText();
    void numberMarkup_data();
    void numberMarkup();
    void termMarkup_data();
    void termMarkup();
    void listMarkup_data();
    void listMarkup();
    void factorTexts();
    void counts_data();
    void counts();
    void germanLocale();
};

// The read column holds the factors before normalising, and normalised the term after it. Rows
// with ok false carry filler in the remaining columns, which the test does not fetch.
void TstTermText::readText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<MNumber>("coefficient");
    QTest::addColumn<QString>("read");       // factors as read, in order
    QTest::addColumn<MTerm>("normalised");

    const MNumber one(1, false);
    QTest::newRow("empty") << QByteArray() << false << one << QString() << MTerm();
    // A sign alone reads as -1 and a point alone as 1: without digits the coefficient is 1. The
    // empty text is refused all the same.
    QTest::newRow("minus") << QByteArray("-") << true << MNumber(-1, false) << QString() << MTerm(-1);
    QTest::newRow("point") << QByteArray(".") << true << one << QString() << MTerm(1);
    QTest::newRow("2.") << QByteArray("2.") << true << MNumber(2, false) << QString() << MTerm(2);
    QTest::newRow("-0.5x") << QByteArray("-0.5x") << true << MNumber(-0.5) << QString("x")
                           << textTerm(MNumber(-0.5), "x");
    QTest::newRow("12.25") << QByteArray("12.25") << true << MNumber(12.25) << QString() << textTerm(MNumber(12.25));
    QTest::newRow("3xy") << QByteArray("3xy") << true << MNumber(3, false) << QString("x*y")
                         << textTerm(MNumber(3, false), "x*y");
    QTest::newRow("xx") << QByteArray("xx") << true << one << QString("x*x") << textTerm(one, "x^2");
    // The reader stores i as a factor beside the real 2; normalize then moves it into the
    // coefficient, which becomes the imaginary 2.
    QTest::newRow("2i") << QByteArray("2i") << true << MNumber(2, false) << QString("i")
                        << textTerm(MNumber(2, true));
    QTest::newRow("PI") << QByteArray("PI") << true << one << QString("PI") << textTerm(one, "PI");
    QTest::newRow("Pi") << QByteArray("Pi") << true << one << QString("PI") << textTerm(one, "PI");
    QTest::newRow("pi") << QByteArray("pi") << true << one << QString("PI") << textTerm(one, "PI");
    QTest::newRow("-2pi") << QByteArray("-2pi") << true << MNumber(-2, false) << QString("PI")
                          << textTerm(MNumber(-2, false), "PI");
    // A name is recognised only when it fills all that follows the number. With x behind it, pi
    // falls apart into p, i and x, and the i ends up in the coefficient.
    QTest::newRow("pix") << QByteArray("pix") << true << one << QString("p*i*x") << textTerm(MNumber(1, true), "p*x");
    QTest::newRow("2theta") << QByteArray("2theta") << true << MNumber(2, false) << QString("THETA")
                            << textTerm(MNumber(2, false), "THETA");
    // The same holds for letters in front: x, t, h, e, t and a stay single letters, and
    // normalising joins the two t to t^2 in the place of the first.
    QTest::newRow("xtheta") << QByteArray("xtheta") << true << one << QString("x*t*h*e*t*a")
                            << textTerm(one, "x*t^2*h*e*a");
    QTest::newRow("3degrees") << QByteArray("3degrees") << true << MNumber(3, false) << QString("DEGREES")
                              << textTerm(MNumber(3, false), "DEGREES");
    // Carets, operators and blanks make the whole text fail, even after a good start such as 2x.
    QTest::newRow("2x^2") << QByteArray("2x^2") << false << one << QString() << MTerm();
    QTest::newRow("x+1") << QByteArray("x+1") << false << one << QString() << MTerm();
    QTest::newRow("2 x") << QByteArray("2 x") << false << one << QString() << MTerm();
}

void TstTermText::readText()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);

    MTerm t;
    QCOMPARE(t.readText(text.constData()), ok);
    // Stops before the other columns are fetched, since they hold nothing to compare after a
    // failed read.
    if (!ok)
        return;
    QFETCH(MNumber, coefficient);
    QFETCH(QString, read);
    QFETCH(MTerm, normalised);
    // The state, coefficient and factors are checked before normalize, which would merge xx into
    // x^2 and hide the order as read.
    QCOMPARE(t.state(), int(MTerm::NeedsNormalizing));
    QCOMPARE(t.coefficient().kind(), coefficient.kind());
    QVERIFY2(t.coefficient().equals(coefficient), t.coefficient().plainText().data());
    QCOMPARE(rawFactors(t), read);
    t.normalize();
    QVERIFY2(t.equals(normalised), t.linearText().data());
}

void TstTermText::textConstructor()
{
    const MTerm read("-3xy");
    QCOMPARE(read.state(), int(MTerm::NeedsNormalizing));
    QVERIFY(read.equals(textTerm(MNumber(-3, false), "x*y")));

    // A rejected text leaves the constant 0, normalised, whatever was read before the fault.
    for (const char* text : {"2x^2", "", "3y z"}) {
        // 3y z fails only at the blank, after 3 and y have been read, so this text shows that
        // nothing of them stays behind.
        const MTerm rejected(text);
        QCOMPARE(rejected.state(), int(MTerm::Normalized));
        QVERIFY(rejected.equalsInteger(0));
        QCOMPARE(rejected.variables().count(), 0);
    }
}

void TstTermText::linearText_data()
{
    QTest::addColumn<MTerm>("value");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("-x") << textTerm(MNumber(-1, false), "x") << QByteArray("-x");
    QTest::newRow("-1") << MTerm(-1) << QByteArray("-1");
    QTest::newRow("1") << MTerm(1) << QByteArray("1");
    QTest::newRow("x") << textTerm(MNumber(1, false), "x") << QByteArray("x");
    QTest::newRow("2.5x") << textTerm(MNumber(2.5), "x") << QByteArray("2.5x");
    QTest::newRow("3/4x") << textTerm(textFraction(3, 4), "x") << QByteArray("3/4x");
    QTest::newRow("-i") << textTerm(MNumber(-1, true)) << QByteArray("-i");
    QTest::newRow("x^3") << textTerm(MNumber(1, false), "x^3") << QByteArray("xxx");
    // Letters stand side by side, but a name needs a star between it and its neighbour, or PI and
    // rr would run together.
    QTest::newRow("pi r^2") << textTerm(MNumber(1, false), "PI*r^2") << QByteArray("PI*rr");
    QTest::newRow("theta x") << textTerm(MNumber(1, false), "THETA*x") << QByteArray("THETA*x");
    QTest::newRow("x theta") << textTerm(MNumber(-2, false), "x*THETA") << QByteArray("-2x*THETA");
    // Adjacent names are separated by one sign only.
    QTest::newRow("pi^2 theta") << textTerm(MNumber(1, false), "PI^2*THETA") << QByteArray("PI*PI*THETA");
}

// Rows with a star or a slash in the text skip the round trip at the end; the others must give the
// same value again, as xxx does for x^3.
void TstTermText::linearText()
{
    QFETCH(MTerm, value);
    QFETCH(QByteArray, expected);
    QCOMPARE(bytes(value.linearText()), expected);
    QCOMPARE(bytes(value.toPlainText()), expected);
    // A textTerm without names or fractions reads back from its text.
    if (expected.indexOf('*') < 0 && expected.indexOf('/') < 0)
        QVERIFY(MTerm(expected.constData()).equals(value));
}

void TstTermText::numberMarkup_data()
{
    QTest::addColumn<MNumber>("number");
    QTest::addColumn<bool>("omitSign");
    QTest::addColumn<bool>("omitOne");
    QTest::addColumn<QByteArray>("tex");
    QTest::addColumn<QByteArray>("asciiMath");

    QTest::newRow("7") << MNumber(7, false) << false << false << QByteArray("7") << QByteArray("7");
    QTest::newRow("-12") << MNumber(-12, false) << false << false << QByteArray("-12") << QByteArray("-12");
    QTest::newRow("-12 no sign") << MNumber(-12, false) << true << false << QByteArray("12") << QByteArray("12");
    QTest::newRow("1 no one") << MNumber(1, false) << false << true << QByteArray() << QByteArray();
    QTest::newRow("-1 no one") << MNumber(-1, false) << false << true << QByteArray("-") << QByteArray("-");
    QTest::newRow("-1 no sign, no one") << MNumber(-1, false) << true << true << QByteArray() << QByteArray();
    // A decimal that reads 1 (just below it, so not demoted) drops its digit as the integer does.
    const MNumber decimalOne(2.3 - 1.3);
    QTest::newRow("decimal 1") << decimalOne << false << false << QByteArray("1") << QByteArray("1");
    QTest::newRow("decimal 1 no one") << decimalOne << false << true << QByteArray() << QByteArray();
    QTest::newRow("decimal -1 no one") << decimalOne.negated() << false << true << QByteArray("-") << QByteArray("-");
    QTest::newRow("-2.5") << MNumber(-2.5) << false << false << QByteArray("-2.5") << QByteArray("-2.5");
    QTest::newRow("0.125") << MNumber(0.125) << false << false << QByteArray("0.125") << QByteArray("0.125");
    // In TeX, \frac takes one digit for each part without braces, so 34 is enough for 3/4; 11/12
    // needs them, or 1 over 1 would be set.
    QTest::newRow("3/4") << textFraction(3, 4) << false << false << QByteArray("\\frac34") << QByteArray("3/4");
    QTest::newRow("-3/4") << textFraction(-3, 4) << false << false << QByteArray("-\\frac34") << QByteArray("-3/4");
    QTest::newRow("-3/4 no sign") << textFraction(-3, 4) << true << false << QByteArray("\\frac34")
                                  << QByteArray("3/4");
    QTest::newRow("11/12") << textFraction(11, 12) << false << false << QByteArray("\\frac{11}{12}")
                           << QByteArray("11/12");
    // With a minus in both parts, neither is moved to the front and both stay where they are; TeX
    // then gets braces, and AsciiMath puts the numerator in brackets.
    QTest::newRow("-3/-4") << textFraction(-3, -4) << false << false << QByteArray("\\frac{-3}{-4}")
                           << QByteArray("(-3)/-4");
    // 7/2 is written as 3 and 1/2, since 7 = 3 · 2 + 1. AsciiMath needs the blank, or 3 1/2 would
    // read as 31/2.
    QTest::newRow("3 1/2") << textFraction(7, 2, true) << false << false << QByteArray("3\\frac12")
                           << QByteArray("3 1/2");
    QTest::newRow("2 11/12") << textFraction(35, 12, true) << false << false << QByteArray("2\\frac{11}{12}")
                             << QByteArray("2 11/12");
    QTest::newRow("-3 1/2") << textFraction(-7, 2, true) << false << false << QByteArray("-3\\frac12")
                            << QByteArray("-3 1/2");
    QTest::newRow("-3 1/2 no sign") << textFraction(-7, 2, true) << true << false << QByteArray("3\\frac12")
                                    << QByteArray("3 1/2");
    // An imaginary 1 is written as i alone even though omitOne is false, unlike the real 1.
    QTest::newRow("i") << MNumber(1, true) << false << false << QByteArray("i") << QByteArray("i");
    QTest::newRow("-i") << MNumber(-1, true) << false << false << QByteArray("-i") << QByteArray("-i");
    QTest::newRow("-i no sign") << MNumber(-1, true) << true << false << QByteArray("i") << QByteArray("i");
    QTest::newRow("2i") << MNumber(2, true) << false << false << QByteArray("2i") << QByteArray("2i");
    QTest::newRow("3/4 i") << textFraction(3, 4, false, true) << false << false << QByteArray("\\frac34i")
                           << QByteArray("3/4i");
    // A zero denominator makes the number illegal, and it gives empty text in both notations.
    QTest::newRow("illegal") << textFraction(1, 0) << false << false << QByteArray() << QByteArray();
}

void TstTermText::numberMarkup()
{
    QFETCH(MNumber, number);
    QFETCH(bool, omitSign);
    QFETCH(bool, omitOne);
    QFETCH(QByteArray, tex);
    QFETCH(QByteArray, asciiMath);
    QCOMPARE(bytes(number.markupText(NotationTeX, omitSign, omitOne)), tex);
    QCOMPARE(bytes(number.markupText(NotationAsciiMath, omitSign, omitOne)), asciiMath);
    if (!omitSign && !omitOne)
        QCOMPARE(bytes(number.markup(NotationTeX)), tex);
}

void TstTermText::termMarkup_data()
{
    QTest::addColumn<MTerm>("value");
    QTest::addColumn<bool>("omitSign");
    QTest::addColumn<QByteArray>("tex");
    QTest::addColumn<QByteArray>("asciiMath");

    QTest::newRow("2x") << textTerm(MNumber(2, false), "x") << false << QByteArray("2x") << QByteArray("2x");
    QTest::newRow("-x") << textTerm(MNumber(-1, false), "x") << false << QByteArray("-x") << QByteArray("-x");
    QTest::newRow("-x no sign") << textTerm(MNumber(-1, false), "x") << true << QByteArray("x") << QByteArray("x");
    QTest::newRow("x") << textTerm(MNumber(1, false), "x") << false << QByteArray("x") << QByteArray("x");
    QTest::newRow("1") << MTerm(1) << false << QByteArray("1") << QByteArray("1");
    QTest::newRow("-1") << MTerm(-1) << false << QByteArray("-1") << QByteArray("-1");
    QTest::newRow("-3/4x") << textTerm(textFraction(-3, 4), "x") << false << QByteArray("-\\frac34x")
                           << QByteArray("-3/4x");
    QTest::newRow("-2ix") << textTerm(MNumber(-2, true), "x") << false << QByteArray("-2ix") << QByteArray("-2ix");
    // The blank ends the command \pi; without it TeX would look for \pir. Powers are written with
    // a caret here, not as repeated letters.
    QTest::newRow("2pi r^2") << textTerm(MNumber(2, false), "PI*r^2") << false << QByteArray("2\\pi r^2")
                             << QByteArray("2pir^2");
    // A lone degree sign keeps its coefficient, even 1.
    QTest::newRow("1 degree") << textTerm(MNumber(1, false), "DEGREES") << false << QByteArray("1\xc2\xb0")
                              << QByteArray("1\xc2\xb0");
    QTest::newRow("-1 degree") << textTerm(MNumber(-1, false), "DEGREES") << false << QByteArray("-1\xc2\xb0")
                               << QByteArray("-1\xc2\xb0");
}

void TstTermText::termMarkup()
{
    QFETCH(MTerm, value);
    QFETCH(bool, omitSign);
    QFETCH(QByteArray, tex);
    QFETCH(QByteArray, asciiMath);
    // omitOne is false in each call, yet x is expected without a 1: the term itself leaves out the
    // digit of 1 or -1 when a letter such as x follows.
    QCOMPARE(bytes(value.markupText(NotationTeX, omitSign, false)), tex);
    QCOMPARE(bytes(value.markupText(NotationAsciiMath, omitSign, false)), asciiMath);
    if (!omitSign) {
        QVERIFY(value.supportsNotation(NotationTeX));
        QCOMPARE(bytes(value.delimitedMarkup(NotationTeX)), "\\(" + tex + "\\)");
    }
}

void TstTermText::listMarkup_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QByteArray>("tex");
    QTest::addColumn<QByteArray>("asciiMath");

    QTest::newRow("empty") << QString() << QByteArray() << QByteArray();
    QTest::newRow("x^2") << QString("x^2") << QByteArray("x^2") << QByteArray("x^2");
    // TeX raises just one token after the caret, so 10 and -1 need braces; the AsciiMath text gets
    // none.
    QTest::newRow("x^10") << QString("x^10") << QByteArray("x^{10}") << QByteArray("x^10");
    QTest::newRow("x^-1") << QString("x^-1") << QByteArray("x^{-1}") << QByteArray("x^-1");
    QTest::newRow("x^0") << QString("x^0") << QByteArray("x^{0}") << QByteArray("x^0");
    QTest::newRow("xy^2") << QString("x*y^2") << QByteArray("xy^2") << QByteArray("xy^2");
    QTest::newRow("theta x") << QString("THETA*x") << QByteArray("\\theta x") << QByteArray("thetax");
    QTest::newRow("alpha^3") << QString("ALPHA^3") << QByteArray("\\alpha^3") << QByteArray("alpha^3");
    // AsciiMath reads ox as a sign of its own, so a blank has to part the two letters; in TeX
    // omicron is just the letter o.
    QTest::newRow("omicron x") << QString("OMICRON*x") << QByteArray("ox") << QByteArray("o x");
    QTest::newRow("dx") << QString("d*x") << QByteArray("dx") << QByteArray("dx");
    QTest::newRow("d^2x") << QString("d^2*x") << QByteArray("d^2x") << QByteArray("d^2x");
    QTest::newRow("infinity") << QString("INFINITY") << QByteArray("\\infty") << QByteArray("oo");
    QTest::newRow("blank") << QString("BLANK") << QByteArray("\\text{__}") << QByteArray("text(__)");
    QTest::newRow("ellipses") << QString("ELLIPSIS*RAISEDELLIPSIS") << QByteArray("\\ldots\\cdots")
                              << QByteArray("...cdots");
    QTest::newRow("capital delta box") << QString("CAPDELTA*BOX") << QByteArray("\\Delta\\square")
                                       << QByteArray("Deltasquare");
    QTest::newRow("degrees") << QString("DEGREES") << QByteArray("\xc2\xb0") << QByteArray("\xc2\xb0");
}

void TstTermText::listMarkup()
{
    QFETCH(QString, list);
    QFETCH(QByteArray, tex);
    QFETCH(QByteArray, asciiMath);
    MVariableList l = factors(list);
    QVERIFY(l.supportsNotation(NotationTeX));
    QVERIFY(l.supportsNotation(NotationAsciiMath));
    QCOMPARE(bytes(l.markupText(NotationTeX)), tex);
    QCOMPARE(bytes(l.markupText(NotationAsciiMath)), asciiMath);
}

void TstTermText::factorTexts()
{
    const MVariablePower pi(char(SpecialPi), 3);
    QCOMPARE(bytes(pi.descriptiveText()), QByteArray("PI^3"));
    // glyphText leaves the exponent out, so PI^3 gives one glyph only, while descriptiveText shows
    // the power.
    QCOMPARE(pi.glyphText(), mathGlyph(48));
    QCOMPARE(bytes(MVariablePower('x', 1).descriptiveText()), QByteArray("x"));
    QCOMPARE(bytes(MVariablePower('x', -2).descriptiveText()), QByteArray("x^-2"));
    QCOMPARE(MVariablePower('x', 1).glyphText(), QString("x"));
    QCOMPARE(MVariablePower(char(SpecialRaisedEllipsis), 1).glyphText(), mathGlyph(75));
    QCOMPARE(MVariablePower(char(SpecialBlank), 1).glyphText(), QString("__"));
    QCOMPARE(MVariablePower(char(SpecialDegrees), 1).glyphText(), QString(QChar(0x00B0)));
    QCOMPARE(MVariablePower(char(SpecialBox), 1).glyphText(), QString("?"));
    // A code that is neither a letter nor a special code.
    QCOMPARE(bytes(MVariablePower('5', 1).nameMarkup(NotationTeX)), QByteArray("o"));
    QCOMPARE(bytes(MVariablePower('x', 1).subscriptMarkup(NotationTeX)), QByteArray());
    QCOMPARE(bytes(MVariablePower('x', 1).subscriptLinearText()), QByteArray());
}

// The digits column is the longest number written: 12 in 5/12 gives 2, the exponent of x^10 gives
// 2, and -123 gives 3 without its sign. An unwritten 1, as in -x or i, counts 0. 12.25 counts 4,
// from both sides of the point, but 0.125 counts 3, as the leading 0 is left out.
void TstTermText::counts_data()
{
    QTest::addColumn<MTerm>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<int>("places");

    QTest::newRow("-x") << textTerm(MNumber(-1, false), "x") << 0 << 0;
    QTest::newRow("i") << textTerm(MNumber(1, true)) << 0 << 0;
    QTest::newRow("-ix") << textTerm(MNumber(-1, true), "x") << 0 << 0;
    QTest::newRow("1") << MTerm(1) << 1 << 0;
    QTest::newRow("-1") << MTerm(-1) << 1 << 0;
    QTest::newRow("123x") << textTerm(MNumber(123, false), "x") << 3 << 0;
    QTest::newRow("x^10") << textTerm(MNumber(1, false), "x^10") << 2 << 0;
    QTest::newRow("7x^-123") << textTerm(MNumber(7, false), "x^-123") << 3 << 0;
    QTest::newRow("12.25") << textTerm(MNumber(12.25)) << 4 << 2;
    QTest::newRow("0.125y") << textTerm(MNumber(0.125), "y") << 3 << 3;
    QTest::newRow("5/12") << textTerm(textFraction(5, 12)) << 2 << 0;
}

void TstTermText::counts()
{
    QFETCH(MTerm, value);
    QFETCH(int, digits);
    QFETCH(int, places);
    QCOMPARE(value.maxDigitCount(), digits);
    QCOMPARE(value.maxDecimalPlaces(), places);
}

void TstTermText::germanLocale()
{
    // The object has to keep its name: an unnamed temporary would be destroyed at the end of the
    // line, before the conversions run. German locales write a decimal comma, which must affect
    // neither the reader nor the output.
    const GermanLocale german;
    MTerm read;
    QVERIFY(read.readText("-2.5x"));
    QVERIFY(read.equals(textTerm(MNumber(-2.5), "x")));
    QCOMPARE(bytes(read.linearText()), QByteArray("-2.5x"));
    QCOMPARE(bytes(read.markupText(NotationTeX, false, false)), QByteArray("-2.5x"));
    QCOMPARE(bytes(MNumber(0.125).markupText(NotationAsciiMath, false, false)), QByteArray("0.125"));
}

// Q_OBJECT in a .cpp file needs the moc output included after the class, or the meta-object code
// is not linked.
VELTO_TEST_CLASS(TstTermText)
#include "tst_termtext.moc"
