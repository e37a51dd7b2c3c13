/*
 * Draws a numbered test page as a title and a column of samples, so that measured boxes can be
 * compared with what is drawn. printTestPage() checks the number, fixes the random seed, draws the
 * title and picks the row function by range; numbers from 19 up go to printGraphTestRows(). The
 * row functions build their samples and pass them to printTextSample() or printPrintableSample(),
 * which measure, outline and draw. They share one pen point, which a sample leaves at the old x
 * and a lower y, so the order of calls is the order on the page.
 */
#include "printtestpages.h"

#include "mbinaryrelation.h"
#include "mexpression.h"
#include "mfancytext.h"
#include "mathfonts.h"
#include "mathglyphs.h"
#include "mmathobject.h"
#include "mnumber.h"
#include "morderedntuple.h"
#include "morderedpair.h"
#include "mpaintcontext.h"
#include "mprograminfo.h"
#include "msolutionset.h"
#include "mterm.h"
#include "randomfunctions.h"
#include "textruns.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace {

// Outline of every sample's box (red 150, green 150, blue 255).
constexpr QRgb printTestOutlineColour = 0xFF9696FF;
// In twips, 1440 to the inch: samples start about 2.4 inches from the left edge and size texts a
// quarter inch from it, which leaves the size text 3140 twips before the sample begins.
constexpr int printTestSampleX = 3500;
constexpr int printTestSizeTextX = 360;

// Entry i belongs to test i + 1, so the order must match the dispatch in printTestPage().
// QT_TRANSLATE_NOOP merely marks the strings for extraction; printTestTitle() translates them, and
// must use the same context name to find them.
const char* const printTestTitleFormats[printTestCount] = {
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Qt %1 (%2) - Base Font (Times New Roman) Print Test"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Qt %1 (%2) - Symbol Font Print Test"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Qt %1 (%2) - Variable Font Print Test"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Qt %1 (%2) - MNumber Print Test"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Qt %1 (%2) - MTerm Print Test"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Qt %1 (%2) - Basic MExpression Print Test"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Qt %1 (%2) - Functions 1 MExpression Print Test"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Qt %1 (%2) - Functions 2 MExpression Print Test"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Qt %1 (%2) - Functions 3 MExpression Print Test"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Qt %1 (%2) - Subscripts Print Test"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Qt %1 (%2) - Matrices Print Test"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Qt %1 (%2) - Summations Print Test"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Qt %1 (%2) - Integrals Print Test"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Qt %1 (%2) - Evaluations Print Test"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Qt %1 (%2) - Equations Print Test"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Qt %1 (%2) - Inequalities Print Test"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Qt %1 (%2) - Fancy Text Print Test"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Qt %1 (%2) - Simple MMathObjects Print Test"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Qt %1 (%2) - MGraph Print Test"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Qt %1 (%2) - Line Graph Print Test"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Qt %1 (%2) - Shape Print Test"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Qt %1 (%2) - Shape 2 Print Test"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Qt %1 (%2) - Vertical List Print Test"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Qt %1 (%2) - Geo Graphs Print Test"),
};

// The numbers are padded to a minimum width, which keeps short values roughly lined up between
// rows: width 720, height 276 and descent 60 give "W: 720  H:276  D: 60". Longer numbers are not
// cut.
QString printTestSizeText(const MLayoutBox& box)
{
    return QString::asprintf("W:%4i  H:%3i  D:%3i", box.width(), box.height(), box.descent());
}

// Used for titles and size texts, which get no outline, so the box that drawTextRun() fills is
// dropped.
void printTestText(MPaintContext* ctx, const QFont& font, const QString& text, int* point)
{
    MLayoutBox box;
    drawTextRun(box, ctx, font, text, point, false);
}

// Parsed, then simplified with the tidy mode.
MExpression tidiedExpression(const char* text)
{
    MExpression e(text);
    e.simplify(SIMPLIFY_TIDY);
    return e;
}

// An expression lives for one row: it is parsed, tidied, drawn and destroyed before the next text
// is read.
void printTidiedRows(MPaintContext* ctx, std::initializer_list<const char*> texts, int* point)
{
    for (const char* text : texts) {
        MExpression e = tidiedExpression(text);
        printPrintableSample(ctx, &e, point);
    }
}

// Handles tests 1 to 3. Test 3 falls into the last branch, as would any other number, so the
// caller must keep the range.
void printFontTest(MPaintContext* ctx, int test, int* point)
{
    const QFont& base = *defaultMathFont();
    if (test == 1) {
        for (const char* text : {"abcdefg", "hijklmn", "opqrstu", "vwxyz", "ABCQWXYZ", "0123456789", "(", ")", " "})
            printTextSample(ctx, base, QString::fromLatin1(text), point);
    } else if (test == 2) {
        // The symbol and italic fonts are derived from the base font, so a change of the default
        // math font carries over to the three font tests.
        const QFont symbol = symbolFontCopy(base, QFont::StyleNormal);
        const QString blank = QStringLiteral(" ");
        // The first three rows are ordinary characters drawn in the symbol font; the others take
        // their characters from mathGlyph() by code, with blanks between the glyphs that share a
        // row.
        const QStringList rows = {
            QStringLiteral("0123456789"),
            QStringLiteral("-5"),
            QStringLiteral("80 = 6 + 75 - 1.8"),
            mathGlyph(52),
            mathGlyph(80),
            mathGlyph(15) + blank + mathGlyph(3) + blank + mathGlyph(13) + blank + mathGlyph(4) + blank + mathGlyph(14),
            mathGlyph(78) + blank + mathGlyph(49),
            mathGlyph(74) + blank + mathGlyph(75),
            mathGlyph(79),
        };
        for (const QString& text : rows)
            printTextSample(ctx, symbol, text, point);
    } else {
        const QFont italic = italicFont(base);
        for (const char* text : {"f", "x", "y", "a", "xyz", "fix"})
            printTextSample(ctx, italic, QString::fromLatin1(text), point);
    }
}

void printNumberAndTermTest(MPaintContext* ctx, int test, int* point)
{
    if (test == 4) {
        // The array is not const because printPrintableSample() takes a pointer to a non-const
        // printable.
        MNumber numbers[] = {MNumber(21), MNumber(-170), MNumber(3.1415926, true), MNumber(1, true), MNumber(0, true)};
        for (MNumber& number : numbers)
            printPrintableSample(ctx, &number, point);
        return;
    }
    // Parses a term and puts it into standard mode before it is returned. The terms below that
    // skip this helper are drawn just as they were constructed, so the page shows both kinds.
    auto normalized = [](const char* text) {
        MTerm term(text);
        term.normalize(MTerm::standardMode);
        return term;
    };
    MTerm terms[] = {
        MTerm("-5x"),
        MTerm("f"),
        MTerm("infinity"),
        normalized("fxxy"),
        normalized("MMFWWWWWZl"),
        MTerm(7, 100, -20),
        MTerm(1, 1, 1),
        normalized("ffjjppyyggxxMMNNddllFFHHIIJJKKSSTTUUVVWWXXYYZZZ"),
        normalized("-5i"),
        normalized("1x"),
        normalized("1234567890ixxWWQQZZZZZZZZZZZZ"),
    };
    for (MTerm& term : terms)
        printPrintableSample(ctx, &term, point);
}

void printBasicExpressionTest(MPaintContext* ctx, int* point)
{
    MExpression constant(500);
    printPrintableSample(ctx, &constant, point);
    printTidiedRows(ctx, {"5xyyz", "2x+1", "8x-4", "2xy * -9xx"}, point);
    // Each pass starts from a fresh expression, so a row has just one of the two options turned
    // off and can be compared with the "2xy * -9xx" row above. The option is cleared after tidying
    // here.
    for (int option : {202, 203}) {
        MExpression e = tidiedExpression("2xy * -9xx");
        e.setDisplayOption(option, false);
        printPrintableSample(ctx, &e, point);
    }
    printTidiedRows(ctx, {"(2x+1)/500"}, point);
    {
        // Here the option is cleared before simplify(), unlike in the loop above, so it is already
        // off while the expression is tidied.
        MExpression e("(x+1)/2");
        e.setDisplayOption(102, false);
        e.simplify(SIMPLIFY_TIDY);
        printPrintableSample(ctx, &e, point);
    }
    printTidiedRows(ctx,
                    {"x^n + y^(n-1)", "(x+1)^2zz", "(x+1)(x-1)", "((x+1)(x-1))^2", "(((((x+1)^n)^n)^n)^n)^n",
                     "((x+1)/2)^n", "((x+1)/(2/x))^n"},
                    point);
}

void printFunctionsThreeTest(MPaintContext* ctx, int* point)
{
    printTidiedRows(ctx, {"int(4h-r)", "int(4h-r)", "int(int(4h-r))"}, point);

    // Takes a reference because simplify() changes the expression in place. It works on the e
    // below, which is filled again for the next row, so a row must be printed before the next
    // builder call.
    auto printTidied = [ctx, point](MExpression& e) {
        e.simplify(SIMPLIFY_TIDY);
        printPrintableSample(ctx, &e, point);
    };
    MExpression e;
    // The last argument is 0, -1 and 1 in the three limits, which gives each of these values a
    // row.
    MExpression::makeLimit(&e, MExpression("x"), MExpression("10"), MExpression("xx/(x-10)"), 0);
    printTidied(e);
    MExpression::makeLimit(&e, MExpression("r"), MExpression("0"), MExpression("r - 8"), -1);
    printTidied(e);
    MExpression::makeLimit(&e, MExpression(MTerm(2, 1, 1)), MExpression(MTerm(1, 1, 1)), MExpression("(theta)^2"), 1);
    printTidied(e);
    printTidied(makeComposition(e, MExpression("f"), MExpression("g")));
    // The OfOrder builders take a whole number as the order. A symbolic order such as n needs the
    // builders that take an expression instead.
    printTidied(makePrimeDerivativeOfOrder(e, MExpression("f"), MExpression("x"), 1));
    printTidied(makePrimeDerivativeOfOrder(e, MExpression("f"), MExpression("x"), 2));
    printTidied(makePrimeDerivative(e, MExpression("f"), MExpression("x"), MExpression("n")));
    printTidied(makeLeibnizDerivativeOfOrder(e, MExpression("6xx - 9x"), MExpression("x"), 1));
    printTidied(makeLeibnizDerivativeOfOrder(e, MExpression("e^W"), MExpression("W"), 2));
    printTidied(makeLeibnizDerivative(e, MExpression("2^(2m + 1)"), MExpression("m"), MExpression("n")));
    printTidied(makeLeibnizDerivativeOfOrder(e, MExpression("y"), MExpression("x"), 1));
    printTidied(makeLeibnizDerivativeOfOrder(e, MExpression("y"), MExpression("x"), 3));
}

void printSubscriptTest(MPaintContext* ctx, int* point)
{
    for (const char* text : {"x1 + x2 + x3 + x4", "a_a - b_b - f_W/(Z2 - Z1)", "m_\"mass\"/k_\"spring\"",
                             "(1 + x_[n/2] + y_[n/(n/2)])/(x^(n+1))", "log((pi_[(2x+1)/(x1-1)])^(x/2+50), omega_9)"}) {
        // Not simplified, unlike the rows that go through printTidiedRows(): the subscripts are
        // drawn as they were parsed.
        MExpression e(text);
        printPrintableSample(ctx, &e, point);
    }
}

void printRelationTest(MPaintContext* ctx, int test, int* point)
{
    if (test == 15) {
        // The last equation is written as two adjacent string literals that the compiler joins. A
        // comma between them would turn it into two separate rows.
        for (const char* text :
             {"5x = -20", "1-5/x = (1/(2x-5))^n", "x = (-b + sqrt(bb-4abc))/2a", "e^(pi*i) = -1",
              "e = lim(n, INFINITY, (1+1/n)^n)", "leibniz(1, e^x, x) = e^x", "cc = aa + bb -2ab*cos(C)",
              "a/sin(A) = b/sin(B)", "[sum from [x=0] to [n] of [x]] = (n(n+1))/2",
              "[sum from [n=0] to [infinity] of [r^n]] = 1/(1-r)",
              "eval(f, a) = eval(f, a) + eval(lagrange(1, f), a)(x-a) + eval(lagrange(2, f), a)/2*(x-a)^2 + "
              "raisedellipsis"}) {
            MEquation equation(text);
            equation.simplify(SIMPLIFY_TIDY);
            printPrintableSample(ctx, &equation, point);
        }
    } else {
        // The first five rows cover >, >=, <, <= and <>. The last puts fractions of different
        // depth on the two sides of the sign.
        for (const char* text : {"n > 0", "a >= 0", "m < 10", "b <= 10", "x <> x + 1", "x/2 < (1/2)/3"}) {
            MInequality inequality(text);
            inequality.simplify(SIMPLIFY_TIDY);
            printPrintableSample(ctx, &inequality, point);
        }
    }
}

void printFancyTextTest(MPaintContext* ctx, int* point)
{
    static const struct
    {
        const char* text;
        // A sum of flags, as the row texts show: 1 bold, 2 italic, 4 underline, 8 overline. For
        // example, 6 is italic with underline, and 7 is bold, italic and underline.
        int style;
        int size;
        const char* family;
        // Blue is in the high byte and red in the low one: 0x0000FF is the red row and 0xFF0000
        // the blue row.
        int colour;
    } rows[] = {
        {"Times New Roman, 12pt, black", 0, 12, "Times New Roman", 0x000000},
        {"Times New Roman, 12pt, black, bold-italic", 3, 12, "Times New Roman", 0x000000},
        {"Times New Roman, 14pt, red", 0, 14, "Times New Roman", 0x0000FF},
        {"Arial, 12pt, blue, bold", 1, 12, "Arial", 0xFF0000},
        {"Arial, 16pt, green, italic-underline", 6, 16, "Arial", 0x00FF00},
        {"Symbol, 6pt, black, bold-italic-underline", 7, 6, "Symbol", 0x000000},
        {"Times New Roman, 10pt, black, overline", 8, 10, "Times New Roman", 0x000000},
        {"Times New Roman, 24pt, black, overline", 8, 24, "Times New Roman", 0x000000},
        {"AB", 8, 12, "Times New Roman", 0x000000},
        {"PQ", 8, 12, "Times New Roman", 0x000000},
        {"Aj", 8, 12, "Times New Roman", 0x000000},
    };
    // The short texts at the end of the table put an overline above letters with and without parts
    // below the baseline, such as the j in "Aj".
    for (const auto& row : rows) {
        MFancyText text(CString(row.text), row.style, row.size, CString(row.family), row.colour);
        printPrintableSample(ctx, &text, point);
    }
}

void printSimpleObjectsTest(MPaintContext* ctx, int* point)
{
    MSolutionSet pair;
    pair.addValue(MExpression("1"), 1);
    pair.addValue(MExpression("2"), 1);
    printPrintableSample(ctx, &pair, point);
    MSolutionSet three;
    for (const char* text : {"-3/4", "pi", "sqrt(2)/2"})
        three.addValue(MExpression(text), 1);
    printPrintableSample(ctx, &three, point);

    MApproximation approximation("y ~= 6.2");
    printPrintableSample(ctx, &approximation, point);
    // The object is used again for the second row, which works because the first row has already
    // been drawn.
    approximation = MApproximation("(x+1)/2 ~= x/2 + 1");
    printPrintableSample(ctx, &approximation, point);

    MOrderedPair orderedPair;
    // x() and y() give access to the stored coordinates, so assigning to them changes the pair
    // itself. The second pair sets both again and keeps nothing of the first.
    orderedPair.x() = MExpression(8);
    orderedPair.y() = MExpression(-10);
    printPrintableSample(ctx, &orderedPair, point);
    orderedPair.x() = MExpression("1/2");
    orderedPair.y() = MExpression("1/(2/3)");
    printPrintableSample(ctx, &orderedPair, point);

    MOrderedNTuple tuple(MExpression("2x"), MExpression("3y"), MExpression("4z"));
    printPrintableSample(ctx, &tuple, point);
    tuple.setComponents(MExpression("1/2"), MExpression("(1/2)/3"), MExpression("4/(5/6)+1"));
    printPrintableSample(ctx, &tuple, point);

    // With blue in the high byte, 0x13458B is red 139, green 69 and blue 19, the brown that the
    // text names.
    MFancyText brown(CString("Velto sample text (color = brown)"), 0, 14, CString("Times New Roman"), 0x13458B);
    printPrintableSample(ctx, &brown, point);
    MMathObject plain("This is a CString");
    printPrintableSample(ctx, &plain, point);
}

// Takes tests 6 to 14, the range that printTestPage() sends here. The longer tests have their own
// functions; the others are plain lists of texts to tidy and print.
void printExpressionTest(MPaintContext* ctx, int test, int* point)
{
    switch (test) {
    case 6:
        printBasicExpressionTest(ctx, point);
        break;
    case 7:
        // The root, absolute value and logarithm are tried on a simple term, on a sum with a
        // fraction and nested in themselves, so their signs have to fit contents of different
        // heights.
        printTidiedRows(ctx,
                        {"sqrt(10a)", "sqrt(aa + bb/2)", "sqrt(sqrt(100 - zz))", "root(n, 10a)", "root(n, aa + bb/2)",
                         "root(a, root(b, 100 - zz))", "7 + root(6 - n/2, 10a)", "abs(10a)", "abs(aa + bb/2)",
                         "abs(abs(100 - zz))", "log(10, 55ixy)", "log(e, 5000)", "log(n, 10a)", "log(n, aa + bb/2)",
                         "log(a, log(b, 100 - zz))", "7 + log(6 - n/2, 10a)"},
                        point);
        break;
    case 8:
        printTidiedRows(ctx,
                        {"sin(x)", "cos(theta)", "tan(pi)", "sec(x/2)", "csc(180 - x)", "cot(y)", "asin(x)",
                         "acos(theta)", "atan(pi)", "asec(x/2)", "acsc(180 - x)", "acot(y)"},
                        point);
        break;
    case 9:
        printFunctionsThreeTest(ctx, point);
        break;
    case 10:
        printSubscriptTest(ctx, point);
        break;
    case 11:
        // The outer brackets hold the rows and the inner ones the cells: [[1, 2, 3, 4]] is one row
        // of four, and [[1], [2], [3], [4]] is four rows of one. Later entries mix tall and flat
        // cells within a matrix.
        printTidiedRows(ctx,
                        {"[[1, 2], [3, 4]]", "[[1, 2, 3, 4]]", "[[1], [2], [3], [4]]", "c+[[w, x], [y, z]]",
                         "b+[[w, x, y, z]]", "c+[[w], [x], [y], [z]]",
                         "[[20x-40, (x/2)^3, x], [3, 1+2+3+4+5+6, (1-2/3)/(2/3+1)], [x+1, x-1, 1/(1/(1/x))]]",
                         "([[-7, 2], [0, 3]] * [[x, 9, 4g, p-1], [0, 1, 2/3, 1]])/2", "det([[80, -4], [1, 500]])"},
                        point);
        break;
    case 12:
        // The bounds vary from single numbers to fractions and unevaluated sums. In the nested
        // case the inner sum runs up to x, the index of the outer one; the last three put a sum
        // under a power and in a denominator.
        printTidiedRows(ctx,
                        {"[sum from [x = 1] to [100] of [xx]]", "[sum from [x = -100000] to [0] of [xx+1]]",
                         "[sum from [x = 0] to [10000-10000+1] of [x]]", "[sum from [x = 1/2] to [50] of [x]]",
                         "[sum from [x = 1] to [50/2] of [x]]", "[sum from [x = 1] to [50/2] of [(x+1)/2/2]]",
                         "[sum from [x = 1] to [50] of [[sum from [y = 1] to [x] of [xy]]]]",
                         "[sum from [x = 1] to [100] of [xx]]^2", "1+[sum from [x = 1] to [100] of [xx]]^2",
                         "2/(1+[sum from [x = 1] to [100] of [xx]]^2)"},
                        point);
        break;
    case 13:
        printTidiedRows(ctx,
                        {"integral(2x+1)", "integral(2xy+1, y)", "integral((x/2)^2 + 1)", "integral((x/2)^2/2)",
                         "integral((x/2)^2/2/2)", "integral((1/3)aa)", "integral(ln(z), -5, 5)",
                         "integral(log(3, e^x), x, -PI, PI)", "integral(2sin(theta)-theta/2, 0, 2*PI)",
                         "integral(integral(1/xx))", "integral(2/root(3, x)) / 20"},
                        point);
        break;
    case 14:
        // The forms with two arguments and with three are both present, and the evaluated function
        // is a name, a composition, a sum, a quotient or a polynomial.
        printTidiedRows(ctx,
                        {"eval(f, a)", "eval(f, a, a)", "eval(compose(f, g), a)", "eval(f + g, a)", "eval(f/g, a)",
                         "eval(2aa-25, a, a)", "eval(f, x/2)", "eval(compose(f, g), xx)", "eval(f/g, xx/2)",
                         "eval(2x-xx, -50, 50)"},
                        point);
        break;
    default:
        break;
    }
}

} // namespace

QString printTestTitle(int test)
{
    // The check comes before the lookup because test - 1 is the array index: test 1 reads entry 0
    // and test 24 entry 23. A number outside the range gives a null string.
    if (test < 1 || test > printTestCount)
        return QString();
    // Translates first and fills in afterwards, so a translation may put %1 and %2 in another
    // order. QT_VERSION_STR is the Qt version the program was built with, which can differ from
    // the library loaded at run time.
    return QCoreApplication::translate("MPrintableWidgetGroup", printTestTitleFormats[test - 1])
        .arg(QStringLiteral(QT_VERSION_STR), MProgramInfo::platformName());
}

void printTextSample(MPaintContext* ctx, const QFont& font, const QString& text, int* point)
{
    // Both coordinates are saved because the point is overwritten below, and the final step must
    // start from the row's own position.
    const int rowX = point[0];
    const int rowY = point[1];
    point[0] = printTestSampleX;
    MLayoutBox box;
    // The measuring pass supplies the box for the outline. The outline is drawn next and the text
    // last, so the text lies on top of it.
    drawTextRun(box, ctx, font, text, point, true);
    ctx->drawBoxOutline(point, box, printTestOutlineColour);
    MLayoutBox drawn;
    drawTextRun(drawn, ctx, font, text, point, false);

    point[0] = printTestSizeTextX;
    point[1] = rowY;
    // Written in the default math font whatever font the sample uses, so the figures stay readable
    // in the symbol font rows.
    printTestText(ctx, *defaultMathFont(), printTestSizeText(box), point);

    point[0] = rowX;
    point[1] = rowY - 700;
}

void printPrintableSample(MPaintContext* ctx, MPrintable* printable, int* point)
{
    const int rowX = point[0];
    const int rowY = point[1];
    // A copy of the pen point, so that painting cannot disturb the caller's position.
    int origin[2] = {point[0], point[1]};
    const MLayoutBox box = printable->paint(ctx, origin, 1);
    // The height counts from the top of the box to its bottom, so taking off the descent leaves
    // the distance from the top to the baseline.
    const int ascent = box.height() - box.descent();

    origin[0] = printTestSampleX;
    // The row's y is the top of the box, while painting starts at the baseline; y grows upward, so
    // the baseline is lower by the ascent. With rowY -1620, height 500 and descent 120, the ascent
    // is 380 and the baseline -2000. The box ends at -2120, and the next row starts at -2480.
    origin[1] = rowY - ascent;
    ctx->drawBoxOutline(origin, box, printTestOutlineColour);
    printable->paint(ctx, origin, 0);

    int sizePoint[2] = {printTestSizeTextX, rowY - ascent};
    printTestText(ctx, *defaultMathFont(), printTestSizeText(box), sizePoint);

    point[0] = rowX;
    point[1] = rowY - box.height() - 360;
}

void printTestPage(MPaintContext* ctx, int test)
{
    // Returns before the random sequence is touched, so a wrong number has no effect at all.
    if (test < 1 || test > printTestCount)
        return;
    // Some figures draw a random tilt: the page draws from a fixed seed, and the thread's sequence
    // goes on from a value drawn before.
    const unsigned int resumeSeed = unsigned(threadRand());
    threadSrand(1);

    // The title starts half an inch (720 twips) below the top of the printable area.
    int point[2] = {0, -720};
    printTestText(ctx, *defaultMathFont(), printTestTitle(test), point);
    point[0] = 0;
    point[1] -= 900;

    // The tests run in ascending order and each branch relies on the one before it for its lower
    // bound: test 5 fails the first check and passes the second. Moving a branch would send tests
    // to the wrong function.
    if (test <= 3)
        printFontTest(ctx, test, point);
    else if (test <= 5)
        printNumberAndTermTest(ctx, test, point);
    else if (test <= 14)
        printExpressionTest(ctx, test, point);
    else if (test <= 16)
        printRelationTest(ctx, test, point);
    else if (test == 17)
        printFancyTextTest(ctx, point);
    else if (test == 18)
        printSimpleObjectsTest(ctx, point);
    else
        printGraphTestRows(ctx, test, point);

    // Must run on each way out once the seed has been fixed. An early return among the branches
    // above would leave the thread on the page's fixed sequence.
    threadSrand(resumeSeed);
}
