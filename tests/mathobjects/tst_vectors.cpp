// Vector variables and component vectors: reading names, texts and markup in both vector
// styles, hashing, sums and magnitudes, drawing, plotted arrows and the archive layouts.

#include "archivehelpers.h"
#include "carchive.h"
#include "mathfonts.h"
#include "mexception.h"
#include "mexpression.h"
#include "mexpvector.h"
#include "mlinesegment.h"
#include "mmathobject.h"
#include "mpaintcontext.h"
#include "mpreferences.h"
#include "msimplelinesegment.h"
#include "msummation.h"
#include "mvariablelist.h"
#include "mvectorvar.h"
#include "recordingsink.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Decodes as UTF-8 with the length given, so the result does not depend on a terminating zero.
QString text(const CString& s)
{
    return QString::fromUtf8(s.data(), s.length());
}

// The VectorStyle preference set for one test and put back afterwards.
class VectorStyleScope
{
public:
    // The member initialiser runs before the body, so the old style is saved before the new one
    // overwrites it.
    explicit VectorStyleScope(int style) : m_saved(MPreferences::global().vectorStyle)
    {
        MPreferences::global().vectorStyle = style;
    }
    // Runs also when a failing check returns early from the test, so a wrong style cannot carry
    // over into later tests.
    ~VectorStyleScope() { MPreferences::global().vectorStyle = m_saved; }
    // A copy would write the saved style back a second time, at the end of its own life.
    VectorStyleScope(const VectorStyleScope&) = delete;
    VectorStyleScope& operator=(const VectorStyleScope&) = delete;

private:
    int m_saved;
};

// A refused text gives just a warning, and the caller then gets the default vector with the code
// '0'. Tests that need a certain vector notice this through their own comparisons.
MVectorVar vectorFrom(const char* source)
{
    MVectorVar v;
    if (!v.setFromText(CString(source)))
        qWarning("not a vector: %s", source);
    return v;
}

// One drawing's results together: the box that the layout reported, how far it moved the origin to
// the right, and what reached the sink. Use a fresh one for each drawing, as the sink collects.
struct Drawing
{
    MLayoutBox box;
    int advance = 0;
    RecordingSink sink;
};

// Draws the printable in the default math font at (1000, 2000).
template <typename T>
void draw(T& object, Drawing& out)
{
    int origin[2] = {1000, 2000};
    out.box = layoutOnImage(object, origin, *defaultMathFont(), false, &out.sink);
    // The layout moves origin[0] along; taking off the starting 1000 leaves the pure advance.
    out.advance = origin[0] - 1000;
}

// The same layout as draw() but with the measuring flag set and no sink, so the two boxes can be
// compared directly.
template <typename T>
MLayoutBox measured(T& object)
{
    int origin[2] = {1000, 2000};
    return layoutOnImage(object, origin, *defaultMathFont(), true);
}

// Everything line-like the sink saw: segments, polylines, polygons and stroked paths.
int lineArtCount(const RecordingSink& sink)
{
    // Filled paths count as well. The total tells whether there is any line art, not how many
    // arrows there are, since one arrow may take several items.
    return int(sink.lines.size() + sink.polylines.size() + sink.polygons.size() + sink.strokedPaths.size()
               + sink.filledPaths.size());
}

// Sets the summation as payload by hand instead of having the expression parser read it. The
// result may hold an incomplete summation, so the caller has to check before relying on it.
MExpression summationSubscript()
{
    MExpression e;
    e.setPayload(new MSummation("sum from [i = 1] to [n] of [i^2]"));
    return e;
}

} // namespace

// Many of these tests depend on the global vector style. Those that compare style-dependent output
// set it through a scope object, so the order in which the slots run does not matter.
class TstVectors : public QObject
{
    Q_OBJECT

private slots:
    void readingNames_data();
    void readingNames();
    void refusedTextChangesNothing();
    void linearTextReadsBack_data();
    void linearTextReadsBack();
    void markup_data();
    void markup();
    void specialCodeMarkup();
    void defaultVector();
    void equalityAndHash();
    void flatnessFollowsStyle();
    void notationSafety();
    void summationSubscriptRefusesAsciiMath();
    void drawingBoldAndArrow();
    void namedVectorAlwaysHasArrow();
    void vectorVariableArchive();
    void componentTexts();
    void componentHash();
    void magnitudeIsNotSimplified();
    void sumsAndScalars();
    void componentDrawing();
    void toArrowAlongComponents();
    void toArrowBetweenPoints();
    void componentArchive();
    void damagedComponentArchive();
    void picture();
};

void TstVectors::readingNames_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("subscripted");
    QTest::newRow("letter") << "v" << true << int('v') << QString() << false;
    QTest::newRow("subscripted letter") << "v_1" << true << int('v') << QString() << true;
    // A name of several letters goes into the name field and leaves the variable alone, so the
    // code is still the default '0'.
    QTest::newRow("two letters") << "AB" << true << int('0') << "AB" << false;
    // A refused text reports false and the vector keeps its default state, which is why this row
    // and the two below expect '0' and no name.
    QTest::newRow("coefficient") << "3v" << false << int('0') << QString() << false;
    QTest::newRow("number") << "9" << false << int('0') << QString() << false;
    QTest::newRow("empty") << "" << false << int('0') << QString() << false;
}

void TstVectors::readingNames()
{
    QFETCH(QString, source);
    QFETCH(bool, accepted);
    QFETCH(int, code);
    QFETCH(QString, name);
    QFETCH(bool, subscripted);
    MVectorVar v;
    QCOMPARE(v.setFromText(CString(source.toUtf8().constData())), accepted);
    QCOMPARE(int(v.variable().code()), code);
    QCOMPARE(v.variable().exponent(), 1);
    QCOMPARE(text(v.name()), name);
    QCOMPARE(v.hasSubscript(), subscripted);
    // Holds for the refused rows too: the default vector is itself well formed.
    QVERIFY(v.isWellFormed());
}

void TstVectors::refusedTextChangesNothing()
{
    MVectorVar v = vectorFrom("w");
    QVERIFY(!v.setFromText(CString("3v")));
    QCOMPARE(int(v.variable().code()), int('w'));
    QVERIFY(v.name().isEmpty());

    // A name leaves the variable as it was; a letter afterwards clears the name.
    QVERIFY(v.setFromText(CString("PQ")));
    // The w from the start is still there beneath the name, because a name does not touch the
    // variable.
    QCOMPARE(int(v.variable().code()), int('w'));
    QCOMPARE(text(v.name()), QStringLiteral("PQ"));
    QVERIFY(v.setFromText(CString("u")));
    QVERIFY(v.name().isEmpty());
    // With the name cleared the text comes from the letter again. A name left behind would give
    // vector(PQ).
    QCOMPARE(text(v.toLinearText()), QStringLiteral("vector(u)"));
}

void TstVectors::linearTextReadsBack_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("kind");
    QTest::newRow("letter") << "vector(v)" << int(KindVectorVariable);
    QTest::newRow("subscripted letter") << "vector(v_1)" << int(KindVectorVariable);
    QTest::newRow("name") << "vector(AB)" << int(KindVectorVariable);
    QTest::newRow("2-D") << "vector(1, 2)" << int(KindVector2D);
    QTest::newRow("3-D") << "vector(1, x, 3)" << int(KindVector3D);
}

// The linear text is the parser's vector form: written and read again, the node is the same.
void TstVectors::linearTextReadsBack()
{
    QFETCH(QString, source);
    QFETCH(int, kind);
    // Goes through the general expression parser, unlike the tests above, which hand a bare name
    // to the vector itself.
    const MExpression first(source.toUtf8().constData());
    QCOMPARE(first.kind(), kind);
    const CString written = first.toLinearText(false);
    const MExpression second(written.data());
    QCOMPARE(second.kind(), kind);
    // Writing the second reading must give the same text as the first, so that repeated saving and
    // reading does not drift.
    QCOMPARE(text(second.toLinearText(false)), text(written));
    // Only this kind is compared through vectorVariable(); for component vectors the equal kind
    // and text are the check.
    if (kind == KindVectorVariable) {
        QVERIFY(first.vectorVariable()->isEqual(*second.vectorVariable()));
        QCOMPARE(text(written), text(first.vectorVariable()->toLinearText()));
    }
}

void TstVectors::markup_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("tex");
    QTest::addColumn<QString>("asciiMath");
    QTest::newRow("bold v") << "v" << 0 << "{\\bf v}" << "bbv";
    QTest::newRow("arrow v") << "v" << 1 << "\\vec v" << "vecv";
    // In AsciiMath bb and vec take just the next item, so a letter with a subscript is put in
    // parentheses. Without them the subscript would fall outside the accent.
    QTest::newRow("bold v_1") << "v_1" << 0 << "{\\bf v_1}" << "bb(v_1)";
    QTest::newRow("arrow v_1") << "v_1" << 1 << "\\vec{v_1}" << "vec(v_1)";
    // A name of several letters has an arrow in the bold style as well, so this row and the next
    // expect the same markup.
    QTest::newRow("AB in bold style") << "AB" << 0 << "\\vec{AB}" << "vec(AB)";
    QTest::newRow("AB in arrow style") << "AB" << 1 << "\\vec{AB}" << "vec(AB)";
    // The \vec accent has a fixed width in TeX and would cover just part of three letters;
    // \overrightarrow stretches with its content.
    QTest::newRow("ABC") << "ABC" << 0 << "\\overrightarrow{ABC}" << "vec(ABC)";
}

void TstVectors::markup()
{
    QFETCH(QString, source);
    QFETCH(int, style);
    QFETCH(QString, tex);
    QFETCH(QString, asciiMath);
    // The style is read when the markup is made and not stored in the vector, so the scope has to
    // be alive during the calls below.
    VectorStyleScope scope(style);
    MVectorVar v = vectorFrom(source.toUtf8().constData());
    QCOMPARE(text(v.markup(NotationTeX)), tex);
    QCOMPARE(text(v.markup(NotationAsciiMath)), asciiMath);
    // Any notation other than TeX is AsciiMath.
    QCOMPARE(text(v.markup(7)), asciiMath);
}

void TstVectors::specialCodeMarkup()
{
    MVectorVar theta(SpecialTheta, nullptr);
    {
        VectorStyleScope scope(0);
        // The plain \bf switch does not embolden small Greek letters in TeX, hence a different
        // command from the one used for v.
        QCOMPARE(text(theta.markup(NotationTeX)), QStringLiteral("\\boldsymbol{\\theta}"));
        QCOMPARE(text(theta.markup(NotationAsciiMath)), QStringLiteral("bbtheta"));
    }
    {
        VectorStyleScope scope(1);
        QCOMPARE(text(theta.markup(NotationTeX)), QStringLiteral("\\vec{\\theta}"));
        // The word theta is a single symbol in AsciiMath, so it needs no parentheses after vec,
        // unlike v_1.
        QCOMPARE(text(theta.markup(NotationAsciiMath)), QStringLiteral("vectheta"));
    }
}

void TstVectors::defaultVector()
{
    VectorStyleScope scope(0);
    MVectorVar v;
    // 48 is the character '0', which is also what the texts and the drawing below show.
    QCOMPARE(int(v.variable().code()), 48);
    QCOMPARE(text(v.toPlainText()), QStringLiteral("0"));
    QCOMPARE(text(v.toLinearText()), QStringLiteral("vector(0)"));
    Drawing d;
    draw(v, d);
    QCOMPARE(d.sink.allText(), QStringLiteral("0"));

    // Creates the object through its class record, the way an archive does, and expects the same
    // state as the default constructor gives.
    std::unique_ptr<CObject> made(MVectorVar::classRecord()->createObject());
    auto* fromFactory = dynamic_cast<MVectorVar*>(made.get());
    QVERIFY(fromFactory);
    QCOMPARE(int(fromFactory->variable().code()), 48);
    QVERIFY(fromFactory->isEqual(v));
}

void TstVectors::equalityAndHash()
{
    const MVectorVar ab = vectorFrom("AB");
    const MVectorVar cd = vectorFrom("CD");
    // Named vectors share the default variable: the names tell them apart.
    QVERIFY(!ab.isEqual(cd));
    QVERIFY(ab.isEqual(vectorFrom("AB")));
    QVERIFY(ab.hash() != cd.hash());
    // For a named vector the hash comes from the name. The product is unsigned and wraps around on
    // overflow.
    QCOMPARE(ab.hash(), CString("AB").simpleHash() * 1001u);

    const MVectorVar v = vectorFrom("v");
    QVERIFY(v.isEqual(vectorFrom("v")));
    QVERIFY(!v.isEqual(vectorFrom("w")));
    QVERIFY(!v.isEqual(vectorFrom("v_1")));
    // The letter v is 118, so this is 118 * 100013 = 11801534.
    QCOMPARE(v.hash(), std::uint32_t('v') * 100013u);

    auto* subscript = new MMathObject(MExpression("1"));
    // Read before the pointer is passed on to the vector below.
    const std::uint32_t subscriptHash = std::uint32_t(subscript->hash());
    const MVectorVar v1('v', subscript);
    // The subscript's share is subtracted in unsigned arithmetic, so a difference below zero wraps
    // around and stays well defined.
    QCOMPARE(v1.hash(), std::uint32_t('v') * 100013u - 9u * subscriptHash);

    // A special code counts as a signed byte; copies are deep and equal.
    const MVectorVar high(char(200), nullptr);
    // The byte 200 is 200 - 256 = -56 when signed, and -56 * 100013 = -5600728 becomes 4289366568
    // as an unsigned value. Counted as unsigned, the byte would give 20002600 and another hash.
    QCOMPARE(high.hash(), std::uint32_t(-56 * 100013));
    QVERIFY(!high.isWellFormed());
    MVectorVar copy(v1);
    QVERIFY(copy.isEqual(v1));
    // The subscripts are equal but separate objects, so neither vector can change or free the
    // other's.
    QVERIFY(copy.variable().subscript() != v1.variable().subscript());
    MVectorVar assigned;
    assigned = ab;
    QVERIFY(assigned.isEqual(ab));
}

void TstVectors::flatnessFollowsStyle()
{
    const MVectorVar v = vectorFrom("v");
    const MVectorVar ab = vectorFrom("AB");
    const MVectorVar lowSubscript('v', new MMathObject("q"));
    {
        VectorStyleScope scope(0);
        QVERIFY(v.isFlat());
        QVERIFY(!ab.isFlat());
        // The subscript alone takes the flatness away here, since the same letter in the same bold
        // style is flat without it.
        QVERIFY(!lowSubscript.isFlat());
    }
    {
        VectorStyleScope scope(1);
        // Nothing about the vector has changed; the arrow above the letter is enough to make it no
        // longer flat.
        QVERIFY(!v.isFlat());
    }
}

void TstVectors::notationSafety()
{
    MVectorVar parenthesis = vectorFrom("A(B");
    // An unmatched parenthesis inside the name would upset the grouping of vec(...). In TeX a
    // parenthesis is an ordinary character, so that notation stays available.
    QVERIFY(!parenthesis.supportsNotation(NotationAsciiMath));
    QVERIFY(parenthesis.supportsNotation(NotationTeX));
    MVectorVar brace = vectorFrom("A{B");
    QVERIFY(brace.supportsNotation(NotationAsciiMath));
    // The mirror case: braces group in TeX, so a lone one in the name would unbalance \vec{...}.
    QVERIFY(!brace.supportsNotation(NotationTeX));
    MVectorVar textSubscript('v', new MMathObject("(a)"));
    // Parentheses in the subscript's text are refused even though this pair is balanced.
    QVERIFY(!textSubscript.supportsNotation(NotationAsciiMath));
    QVERIFY(textSubscript.supportsNotation(NotationTeX));
}

void TstVectors::summationSubscriptRefusesAsciiMath()
{
    const MExpression sum = summationSubscript();
    // The pointer is tested before it is used, and a missing or incomplete summation skips the
    // test instead of failing it.
    if (!sum.summation() || !sum.summation()->isComplete())
        QSKIP("summations cannot be read from text yet");
    MVectorVar v('v', new MMathObject(sum));
    QVERIFY(!v.supportsNotation(NotationAsciiMath));
    QVERIFY(v.supportsNotation(NotationTeX));
    // The search goes down into the subscript. The vector's own letter does not count as a
    // variable, as the next line shows.
    QVERIFY(v.containsKindOrVariable(KindSummation));
    QVERIFY(!vectorFrom("v").containsKindOrVariable('v'));
}

void TstVectors::drawingBoldAndArrow()
{
    MVectorVar v = vectorFrom("v");
    Drawing bold;
    {
        VectorStyleScope scope(0);
        draw(v, bold);
        // Measured inside the scope, since the layout follows the current style: outside it the
        // box could belong to the other style.
        QCOMPARE(measured(v), bold.box);
    }
    QCOMPARE(bold.sink.allText(), QStringLiteral("v"));
    QCOMPARE(bold.sink.texts.first().font.weight(), int(QFont::Bold));
    // The two styles differ in the letter too: upright and bold here, italic under the arrow
    // below.
    QVERIFY(!bold.sink.texts.first().font.italic());
    QCOMPARE(lineArtCount(bold.sink), 0);
    QCOMPARE(bold.advance, bold.box.width());

    Drawing arrow;
    {
        VectorStyleScope scope(1);
        draw(v, arrow);
        QCOMPARE(measured(v), arrow.box);
    }
    QCOMPARE(arrow.sink.allText(), QStringLiteral("v"));
    QVERIFY(arrow.sink.texts.first().font.italic());
    QVERIFY(lineArtCount(arrow.sink) > 0);
    QCOMPARE(arrow.advance, arrow.box.width());

    // The letter stands as high as a plus sign in either style; the arrow lies above the baseline
    // (y flipped downward in the sink: negative is above).
    QCOMPARE(bold.box.height(), arrow.box.height());
    // Plain line segments are not enough here: at least one polygon or path must have been drawn,
    // whichever of the three the arrow uses.
    QVERIFY(!arrow.sink.polygons.isEmpty() || !arrow.sink.filledPaths.isEmpty()
            || !arrow.sink.strokedPaths.isEmpty());
}

void TstVectors::namedVectorAlwaysHasArrow()
{
    // The bold style is set on purpose: the arrow must come from the name and not from the
    // preference.
    VectorStyleScope scope(0);
    MVectorVar ab = vectorFrom("AB");
    Drawing d;
    draw(ab, d);
    QCOMPARE(d.sink.allText(), QStringLiteral("AB"));
    QVERIFY(d.sink.texts.first().font.italic());
    QVERIFY(lineArtCount(d.sink) > 0);
    QCOMPARE(d.advance, d.box.width());

    // A subscript widens the box and hangs below the baseline.
    MVectorVar plain = vectorFrom("v");
    MVectorVar subscripted = vectorFrom("v_1");
    const MLayoutBox a = measured(plain);
    const MLayoutBox b = measured(subscripted);
    // The width must really grow, while the descent may stay equal, as a small subscript need not
    // reach lower than the letter's own box.
    QVERIFY(b.width() > a.width());
    QVERIFY(b.descent() >= a.descent());
    Drawing s;
    draw(subscripted, s);
    // The sink joins the drawn texts, so the underscore of the source is gone and the subscript
    // follows the letter directly.
    QCOMPARE(s.sink.allText(), QStringLiteral("v1"));
    QCOMPARE(s.advance, s.box.width());
}

void TstVectors::vectorVariableArchive()
{
    // The byte 30 is the code '0' in hexadecimal. The last byte is the length of the name, 0 here;
    // in the next record it is 02, followed by 41 42, the letters AB, with all bytes before it
    // unchanged.
    QCOMPARE(serializedBytes(MVectorVar()), hexBytes("01000000 01000000 30 01000000 00000000 00"));
    QCOMPARE(serializedBytes(vectorFrom("AB")),
             hexBytes("01000000 01000000 30 01000000 00000000 02 4142"));

    // Round trips, the subscript included.
    for (const char* source : {"v", "AB", "v_1"}) {
        MVectorVar original = vectorFrom(source);
        // Starts with another letter and a subscript of its own. Loading "v" has to drop that
        // subscript, or the comparison with the original fails.
        MVectorVar loaded(SpecialPi, new MMathObject("old"));
        serializeFrom(loaded, serializedBytes(original));
        QVERIFY2(loaded.isEqual(original), source);
        QCOMPARE(loaded.hash(), original.hash());
    }

    // The lambda turns the two statements into a single expression for the macro. The record is
    // that of the default vector with only the version raised to 2.
    QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, [] {
        MVectorVar v;
        serializeFrom(v, hexBytes("02000000 01000000 30 01000000 00000000 00"));
    }());
}

void TstVectors::componentTexts()
{
    MExpVector2D two(MExpression("1"), MExpression("2"));
    QCOMPARE(text(two.toLinearText()), QStringLiteral("vector(1, 2)"));
    // Plain text uses the signs < and >, while the AsciiMath form below uses (: and :), its
    // notation for angle brackets.
    QCOMPARE(text(two.toPlainText()), QStringLiteral("<1, 2>"));
    QCOMPARE(text(two.markup(NotationTeX)), QStringLiteral("\\langle1,2\\rangle"));
    QCOMPARE(text(two.markup(NotationAsciiMath)), QStringLiteral("(:1,2:)"));
    // The tip holds the components as evaluated numbers, measured from a tail at the origin.
    QCOMPARE(two.tip().x, 1.0);
    QCOMPARE(two.tip().y, 2.0);
    QCOMPARE(two.tail().x, 0.0);

    MExpVector3D three(MExpression("1"), MExpression("x"), MExpression("3"));
    QCOMPARE(text(three.toLinearText()), QStringLiteral("vector(1, x, 3)"));
    QCOMPARE(text(three.toPlainText()), QStringLiteral("<1, x, 3>"));
    QCOMPARE(three.dimension(), 3);

    // A built-up component stretches the brackets.
    MExpVector2D tall(MExpression("1/2"), MExpression("3"));
    // A fraction is built up, so the vector stops being flat and its TeX brackets get the growing
    // \left and \right forms.
    QVERIFY(!tall.isFlat());
    QVERIFY(text(tall.markup(NotationTeX)).startsWith(QStringLiteral("\\left\\langle")));
    QVERIFY(text(tall.markup(NotationTeX)).contains(QStringLiteral("\\right\\rangle")));
    QVERIFY(two.isFlat());

    // A component that cannot be evaluated leaves 0 in the tip.
    MExpVector2D symbolic(MExpression("x"), MExpression("4"));
    QCOMPARE(symbolic.tip().x, 0.0);
    // Just the coordinate that failed is 0; the other one keeps its value.
    QCOMPARE(symbolic.tip().y, 4.0);
    QVERIFY(symbolic.containsKindOrVariable('x'));
    QVERIFY(!two.containsKindOrVariable('x'));
}

void TstVectors::componentHash()
{
    const MExpression one("1");
    const MExpression two("2");
    MExpVector2D v(one, two);
    // Hash parts: rows + entry (1, 1), columns + entry (2, 1), determinant flag 0.
    const std::uint32_t a = 2u + one.hashCode();
    const std::uint32_t b = 1u + two.hashCode();
    // In two dimensions the third part is just the flag 0, so it adds nothing. The subtraction
    // wraps around in unsigned arithmetic.
    QCOMPARE(v.hash(), a * 2u - b * 17u);
    // The factors 2 and 17 differ by position, so swapping the components changes the hash.
    QVERIFY(v.hash() != MExpVector2D(two, one).hash());

    MExpVector3D w(one, two, MExpression("3"));
    const std::uint32_t a3 = 3u + one.hashCode();
    const std::uint32_t b3 = 1u + two.hashCode();
    const std::uint32_t c3 = MExpression("3").hashCode();
    // The first addend is now 3 for three rows, and the third component enters with the factor 37.
    QCOMPARE(w.hash(), c3 * 37u + a3 * 3u - b3 * 17u);
}

void TstVectors::magnitudeIsNotSimplified()
{
    MExpVector2D v(MExpression("1"), MExpression("2"));
    const MExpression m = v.magnitude();
    QCOMPARE(m.kind(), int(KindRoot));
    // Operand 0 is the degree of the root and operand 1 what stands under it, as the text root(2,
    // ...) below shows.
    const MExpression* radicand = m.operandAt(1);
    QVERIFY(radicand);
    QCOMPARE(radicand->kind(), int(KindSum));
    QCOMPARE(radicand->operands().count(), 2);
    QCOMPARE(radicand->operandAt(0)->kind(), int(KindPower));
    QCOMPARE(radicand->operandAt(1)->kind(), int(KindPower));
    // The squares stay as written: neither 1 ^ 2 nor the sum is worked out, and a caller who wants
    // a number has to evaluate the expression.
    QCOMPARE(text(m.toLinearText(false)), QStringLiteral("root(2, ((1 ^ 2) + (2 ^ 2)))"));
    double value = 0;
    QVERIFY(m.approximate(&value, 0, 0.0));
    // QCOMPARE allows doubles a small relative difference, so the last digits need not match
    // exactly.
    QCOMPARE(value, std::sqrt(5.0));

    MExpVector3D w(MExpression("1"), MExpression("2"), MExpression("2"));
    double length = 0;
    QVERIFY(w.magnitude().approximate(&length, 0, 0.0));
    // 1 + 4 + 4 = 9, whose root is 3.
    QCOMPARE(length, 3.0);
}

void TstVectors::sumsAndScalars()
{
    MExpVector2D v(MExpression("1"), MExpression("2"));
    const MExpVector2D w(MExpression("3"), MExpression("x"));
    v.add(w);
    // Adding joins the terms without computing them, so 1 + 3 stays and does not turn into 4.
    QCOMPARE(text(v.toLinearText()), QStringLiteral("vector(1 + 3, 2 + x)"));
    v.multiplyBy(MExpression("2"));
    double x = 0;
    // Components are counted from 1. The first one is now (1 + 3) * 2 = 8.
    QVERIFY(v.component(1)->approximate(&x, 0, 0.0));
    QCOMPARE(x, 8.0);

    // The dimension check belongs to the caller; a mismatch leaves the components alone.
    MExpVector2D u(MExpression("5"), MExpression("6"));
    u.add(MExpVector3D(MExpression("1"), MExpression("1"), MExpression("1")));
    QCOMPARE(text(u.toLinearText()), QStringLiteral("vector(5, 6)"));

    MExpVector3D copy3(MExpression("1"), MExpression("2"), MExpression("3"));
    MExpVector3D assigned;
    assigned = copy3;
    QCOMPARE(text(assigned.toLinearText()), QStringLiteral("vector(1, 2, 3)"));
    MExpVector2D copy2(v);
    // The numeric tip has to come along with the copied components, or the copy would draw and
    // compute from different values.
    QCOMPARE(copy2.tip().x, v.tip().x);
    QCOMPARE(text(copy2.toLinearText()), text(v.toLinearText()));
}

void TstVectors::componentDrawing()
{
    MExpVector2D v(MExpression("1"), MExpression("2"));
    Drawing d;
    draw(v, d);
    QCOMPARE(measured(v), d.box);
    QCOMPARE(d.advance, d.box.width());
    // The comma and blank between the components are drawn as text, whereas the brackets are not,
    // so they do not appear here.
    QCOMPARE(d.sink.allText(), QStringLiteral("1, 2"));
    // Two angle brackets, drawn as lines.
    QVERIFY(lineArtCount(d.sink) >= 2);

    // The components lie between the brackets: the first text starts right of the left bracket.
    QVERIFY(d.sink.texts.first().point.x() > 1000);
    // Together with the check above this keeps the start of the last text left of the box's right
    // edge, where the closing bracket stands.
    QVERIFY(d.sink.texts.last().point.x() < 1000 + d.box.width());
}

void TstVectors::toArrowAlongComponents()
{
    MExpVector2D v(MExpression("3"), MExpression("4"));
    // Both points are the same, so the arrow has to take its direction from the components and its
    // length from the first argument.
    std::unique_ptr<MShape> shape(v.toArrow(2.0, MPoint(0, 0), MPoint(0, 0), 1.5));
    auto* arrow = dynamic_cast<MLineSegment*>(shape.get());
    QVERIFY(arrow);
    QVERIFY(arrow->segment());
    QCOMPARE(text(arrow->segment()->name()), QStringLiteral("Vector"));
    // The length 2.0 is scaled by 1000, which gives 2000.
    QVERIFY(std::abs(arrow->length() - 2000.0) < 1e-9);
    // The direction has length 1: the components 3 and 4 have the magnitude 5, so 3 / 5 = 0.6 and
    // 4 / 5 = 0.8.
    QVERIFY(std::abs(arrow->direction().x - 0.6) < 1e-12);
    QVERIFY(std::abs(arrow->direction().y - 0.8) < 1e-12);
    QCOMPARE(arrow->startPoint().x, 0.0);
    // The width is scaled by 10, so 1.5 becomes 15.
    QCOMPARE(arrow->segment()->style().width(), 15);
    // An arrowhead at the end, and everything in 0xFF0000 (0x00BBGGRR).
    QCOMPARE(arrow->childCount(), 2);
    for (MGeometryElement* child : arrow->children())
        QCOMPARE(child->style().colorBgr(), 0xFF0000);

    // A direction that cannot be evaluated gives no length.
    MExpVector2D symbolic(MExpression("x"), MExpression("1"));
    std::unique_ptr<MShape> flat(symbolic.toArrow(2.0, MPoint(0, 0), MPoint(0, 0), 1.0));
    auto* none = dynamic_cast<MLineSegment*>(flat.get());
    QVERIFY(none);
    // The arrow object still exists, so callers get a shape of length 0 and not a null pointer.
    QCOMPARE(none->length(), 0.0);
}

void TstVectors::toArrowBetweenPoints()
{
    MExpVector2D v(MExpression("3"), MExpression("4"));
    std::unique_ptr<MShape> shape(v.toArrow(2.0, MPoint(100, 200), MPoint(400, 600), 0.99));
    auto* arrow = dynamic_cast<MLineSegment*>(shape.get());
    QVERIFY(arrow);
    QCOMPARE(arrow->startPoint().x, 100.0);
    QCOMPARE(arrow->startPoint().y, 200.0);
    // With two different points the arrow runs from one to the other. The length argument 2.0 has
    // no say: the distance here is 500, not 2000.
    QCOMPARE(arrow->endPoint().x, 400.0);
    QCOMPARE(arrow->endPoint().y, 600.0);
    // The width is truncated, not rounded.
    QCOMPARE(arrow->segment()->style().width(), 9);
}

void TstVectors::componentArchive()
{
    MExpVector2D v(MExpression("1"), MExpression("2"));
    const QByteArray bytes = serializedBytes(v);
    // Version 1, then the component matrix's own record (a 2 x 1 matrix).
    QCOMPARE(bytes.left(4), hexBytes("01000000"));
    QCOMPARE(bytes.mid(4), serializedBytes(MMatrix(v.components())));
    // Offset 8 lies behind the vector's version and the first four bytes of the matrix record.
    // There follow 2 rows, 1 column and the determinant flag 0.
    QCOMPARE(bytes.mid(8, 12), hexBytes("02000000 01000000 00000000"));

    MExpVector2D loaded;
    serializeFrom(loaded, bytes);
    QCOMPARE(text(loaded.toLinearText()), QStringLiteral("vector(1, 2)"));
    // The hash is computed from the components, so an equal value shows that the loaded matrix has
    // the same shape and the same entries.
    QCOMPARE(loaded.hash(), v.hash());

    MExpVector3D w(MExpression("1"), MExpression("x"), MExpression("3"));
    MExpVector3D loaded3;
    serializeFrom(loaded3, serializedBytes(w));
    QCOMPARE(text(loaded3.toLinearText()), QStringLiteral("vector(1, x, 3)"));

    // Through the class table, as documents hold them.
    std::unique_ptr<CObject> object(loadedObject(objectBytes(&w)));
    auto* typed = dynamic_cast<MExpVector3D*>(object.get());
    QVERIFY(typed);
    QCOMPARE(typed->hash(), w.hash());

    QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, [&] {
        // Works on a copy, so the good bytes stay as they were.
        QByteArray future = bytes;
        future[0] = 2;
        MExpVector2D target;
        serializeFrom(target, future);
    }());
}

void TstVectors::damagedComponentArchive()
{
    // A three-component record read as a 2-D vector is refused instead of leaving a vector
    // whose components do not match its dimension.
    MExpVector3D w(MExpression("1"), MExpression("2"), MExpression("3"));
    const QByteArray bytes = serializedBytes(w);
    MExpVector2D target;
    QVERIFY_THROWS_EXCEPTION(MArchiveInvalidIndex, serializeFrom(target, bytes));
    // The refused load leaves the target with its own two rows, still fitting its dimension.
    QCOMPARE(target.components().rowCount(), 2);
}

// A sheet of vectors in both styles for a person to look at.
void TstVectors::picture()
{
    // A twip is 1/1440 inch, so at 96 dots per inch one pixel is 1440 / 96 = 15 twips.
    constexpr int twipsPerPixel = 15;
    constexpr int rowHeight = 600;
    const char* rows[] = {"v", "AB", "v_1", "theta", "ABC"};
    // The height is 9 * 600 / 15 = 360 pixels, with 40 pixels for each row.
    QImage image = imageAt96Dpi(400, 9 * rowHeight / twipsPerPixel, Qt::white);
    {
        MPaintContext ctx(&image);
        ctx.setupTwipMapping(0, 1.0);
        QFont font(*defaultMathFont());
        int row = 0;
        for (int style = 0; style <= 1; ++style) {
            VectorStyleScope scope(style);
            // The row number is raised before use, so the baselines lie at -600 and -1200, and the
            // component vectors further down at -1800. Rows further down the sheet have lower y
            // values.
            int origin[2] = {300, -(++row) * rowHeight};
            for (const char* source : rows) {
                MVectorVar v = vectorFrom(source);
                MLayoutBox box;
                v.layout(&box, &ctx, origin, &font, false);
                QVERIFY(box.width() > 0);
                // The layout has already moved the origin past the vector; this adds only the gap
                // to the next one.
                origin[0] += 200;
            }
        }
        int origin[2] = {300, -(++row) * rowHeight};
        MExpVector2D flat(MExpression("1"), MExpression("2"));
        // The box pointer may be null when the caller needs just the drawing and the advance.
        flat.layout(nullptr, &ctx, origin, &font, false);
        origin[0] += 300;
        MExpVector3D tall(MExpression("1/2"), MExpression("x"), MExpression("3"));
        tall.layout(nullptr, &ctx, origin, &font, false);
    }
    // The inner block has ended by now, so the paint context is gone before the image is saved.
    const QString path = veltoTestOutputDir() + QStringLiteral("/vectors.png");
    QVERIFY(image.save(path));
    qInfo("picture written to %s", qPrintable(path));
}

VELTO_TEST_CLASS(TstVectors)
#include "tst_vectors.moc"
