// Summations: reading the worded form, texts, markup, comparison, drawing and archive.

#include "mathfonts.h"
#include "mathglyphs.h"
#include "mbinaryrelation.h"
#include "mexception.h"
#include "mexpression.h"
#include "mpaintcontext.h"
#include "msummation.h"
#include "archivehelpers.h"
#include "recordingsink.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

namespace {

// Parses the text afresh on each call and hands the markup back as a QString, so that a failing
// comparison can print both sides.
QString markupOf(const char* text, int notation)
{
    MSummation s(text);
    return s.markup(notation).toQString();
}

// Runs the layout with its last argument true, which measures without drawing. The context has no
// image behind it and the origin is a throwaway, so just the box is of use to callers.
MLayoutBox measured(MSummation& s)
{
    MPaintContext ctx;
    QFont font(*defaultMathFont());
    MLayoutBox box;
    int origin[2] = {0, 0};
    s.layout(&box, &ctx, origin, &font, true);
    return box;
}

// Draws on an image through a recording sink and returns the box.
MLayoutBox drawn(MSummation& s, RecordingSink& sink, int* origin)
{
    // The false asks for real drawing. The caller's origin is moved by the drawing and can be read
    // afterwards to check the advance.
    return layoutOnImage(s, origin, *defaultMathFont(), false, &sink);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot with the suffix _data
// is not a test itself: it fills the table whose rows the slot of the same name fetches, so the
// two names and the column names must stay in step.
class TstSummation : public QObject
{
    Q_OBJECT

private slots:
    void parseText_data();
    void parseText();
    void partsOfParsedText();
    void linearTextReadsBack_data();
    void linearTextReadsBack();
    void markup_data();
    void markup();
    void incompleteSummations();
    void equalityAndHash();
    void copyAndSelfAssignment();
    void queries();
    void drawing();
    void boxFollowsTallParts();
    void archive();
    void archiveGoldenBytes();
};

void TstSummation::parseText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("complete");
    QTest::newRow("capitalised, with article") << "The Sum from [k=0] to [10] of [2k]" << true;
    QTest::newRow("bracketed") << "[sum from [i = 1] to [n] of [i^2]]" << true;
    QTest::newRow("upper case, blanks around") << "  SUM FROM [i=1] TO [n] OF [i]  " << true;
    QTest::newRow("thesum") << "thesum from [i=1] to [n] of [i]" << true;
    // Each keyword takes the group that follows it, so the order of the three parts is free.
    QTest::newRow("keywords out of order") << "sum of [i] to [n] from [i=1]" << true;
    // All three groups are well formed here; the leading word alone makes the reading fail.
    QTest::newRow("sigma") << "sigma from [k=0] to [10] of [2k]" << false;
    QTest::newRow("no summand") << "sum from [k=0] to [10]" << false;
    QTest::newRow("no upper bound") << "sum from [k=0] of [2k]" << false;
    // The last bracket is missing, which spoils the whole summation although the two groups before
    // it are closed.
    QTest::newRow("unclosed group") << "sum from [k=0] to [10] of [2k" << false;
    QTest::newRow("empty") << "" << false;
}

void TstSummation::parseText()
{
    QFETCH(QString, text);
    QFETCH(bool, complete);
    // The temporary byte array lives until the end of this statement, so the pointer stays valid
    // while the constructor reads it.
    MSummation s(text.toUtf8().constData());
    QCOMPARE(s.isComplete(), complete);
    if (!complete) {
        // Never partly built.
        QVERIFY(!s.indexEquation());
        // A failed reading must leave all three parts null, even when some groups were readable:
        // "sum from [k=0] to [10]" has two good groups and still keeps neither.
        QVERIFY(!s.upperBound());
        QVERIFY(!s.summand());
    }
}

void TstSummation::partsOfParsedText()
{
    MSummation s("The Sum from [k=0] to [10] of [2k]");
    // This check has to come first. The lines below dereference the parts, which are null for an
    // incomplete summation, and a failing QVERIFY leaves the function before they are reached.
    QVERIFY(s.isComplete());
    QVERIFY(s.isWellFormed());
    QVERIFY(MExpression::isEquivalent(s.indexEquation()->left(), MExpression("k")));
    QVERIFY(MExpression::isEquivalent(s.indexEquation()->right(), MExpression(0)));
    QVERIFY(MExpression::isEquivalent(*s.upperBound(), MExpression(10)));
    QVERIFY(MExpression::isEquivalent(*s.summand(), MExpression("2k")));
    // The keyword words inside a group belong to the group.
    MSummation inner("sum from [i=1] to [n] of [to+of]");
    QVERIFY(inner.isComplete());
    // If the keyword search looked inside brackets, the "to" and "of" of this summand would be
    // taken as the start of new parts.
    QVERIFY(MExpression::isEquivalent(*inner.summand(), MExpression("to+of")));
}

void TstSummation::linearTextReadsBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("squares") << "sum from [i=1] to [n] of [i^2]";
    QTest::newRow("sum summand") << "sum from [k=0] to [n+1] of [k+1]";
    QTest::newRow("fraction") << "sum from [j=2] to [20] of [1/j]";
}

void TstSummation::linearTextReadsBack()
{
    QFETCH(QString, text);
    MSummation s(text.toUtf8().constData());
    QVERIFY(s.isComplete());
    // Held in a local because its data() pointer is used for the second reading and again as the
    // failure message.
    const CString linear = s.toLinearText();
    // The linear text is the plain text inside one pair of square brackets. The constructor reads
    // both forms, which is why the test goes back through each of them.
    QCOMPARE(linear.toQString(), "[" + s.toPlainText().toQString() + "]");
    QVERIFY(s.toPlainText().startsWith("sum from ["));
    MSummation back(linear.data());
    QVERIFY2(back.isComplete(), linear.data());
    QVERIFY(back.isEqual(s));
    // Equal summations must hash alike, so a reading that changed a part's structure would show up
    // here too.
    QCOMPARE(back.hashCode(), s.hashCode());
    MSummation fromPlain(s.toPlainText().data());
    QVERIFY(fromPlain.isEqual(s));
}

void TstSummation::markup_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tex");
    QTest::addColumn<QString>("asciiMath");
    QTest::newRow("bare upper bound")
        << "sum from [i=1] to [n] of [i^2]" << "\\sum_{i=1}^ni^2" << "sum_(i=1)^ni^2";
    // TeX raises just the next token, so without braces only the n of n+1 would be the bound.
    // AsciiMath groups with parentheses for the same purpose.
    QTest::newRow("upper bound n+1 braced")
        << "sum from [i=1] to [n+1] of [i]" << "\\sum_{i=1}^{n+1}i" << "sum_(i=1)^(n+1)i";
    // A sum sign applies to the term after it; without the parentheses the +1 would read as
    // standing outside the summation.
    QTest::newRow("sum summand in parentheses")
        << "sum from [i=1] to [n] of [i+1]" << "\\sum_{i=1}^n(i+1)" << "sum_(i=1)^n(i+1)";
    QTest::newRow("product summand bare")
        << "sum from [i=1] to [n] of [3i]" << "\\sum_{i=1}^n3i" << "sum_(i=1)^n3i";
    // A control word as the bound keeps a blank before a summand starting with a letter.
    QTest::newRow("pi as the bound")
        << "sum from [k=1] to [pi] of [k]" << "\\sum_{k=1}^\\pi k" << "sum_(k=1)^pik";
}

void TstSummation::markup()
{
    QFETCH(QString, text);
    QFETCH(QString, tex);
    QFETCH(QString, asciiMath);
    // Kept in a local so that the pointer outlives both calls below.
    const QByteArray bytes = text.toUtf8();
    QCOMPARE(markupOf(bytes.constData(), NotationTeX), tex);
    QCOMPARE(markupOf(bytes.constData(), NotationAsciiMath), asciiMath);
}

void TstSummation::incompleteSummations()
{
    MSummation s("sigma from [k=0] to [10] of [2k]");
    // The plain text has a capital S in "Summation" while the drawn text further down has a small
    // one. They are two separate strings, and both are compared exactly.
    QCOMPARE(s.toPlainText().toQString(), QStringLiteral("Invalid Summation"));
    QCOMPARE(s.toLinearText().toQString(), QStringLiteral("[Invalid Summation]"));
    QVERIFY(s.markup(NotationTeX).isEmpty());
    QVERIFY(!s.supportsNotation(NotationTeX));
    QVERIFY(s.childPrintables().isEmpty());
    // A value no magnitude can have. It must still be there after the call, which shows that a
    // refused query leaves its output alone.
    double value = -1.0;
    QVERIFY(!s.largestMagnitude(&value));
    QCOMPARE(value, -1.0);
    QVERIFY(!s.isWellFormed());

    // Drawn as red rich text, and the drawing moves the origin past it.
    RecordingSink sink;
    int origin[2] = {100, -1000};
    const MLayoutBox box = drawn(s, sink, origin);
    QCOMPARE(sink.allText(), QStringLiteral("Invalid summation"));
    // Taking the first text is possible because the comparison above has already proved that
    // something was drawn.
    QCOMPARE(sink.texts.first().colour, QColor(255, 0, 0));
    QVERIFY(box.width() > 0);
    QCOMPARE(origin[0], 100 + box.width());
}

void TstSummation::equalityAndHash()
{
    MSummation a("sum from [i=1] to [n] of [i^2]");
    // Differs from the first summation just in blanks, inside and between the groups, so equality
    // has to rest on the parsed parts and not on the source text.
    MSummation b("sum from [i = 1]  to [ n ] of [ i^2 ]");
    MSummation other("sum from [i=1] to [n] of [i^3]");
    MSummation otherIndex("sum from [i=0] to [n] of [i^2]");
    MSummation incomplete;
    // Has a summand in its text but no bounds. It still equals the default-constructed one, as
    // nothing of a failed reading is kept.
    MSummation incomplete2("sum of [i]");

    QVERIFY(a.isEqual(a));
    QVERIFY(a.isEqual(b));
    QCOMPARE(a.hashCode(), b.hashCode());
    QVERIFY(!a.isEqual(other));
    QVERIFY(!a.isEqual(otherIndex));

    // Incomplete ones: equal to each other and to themselves, never to a complete one.
    QVERIFY(incomplete.isEqual(incomplete));
    QVERIFY(incomplete.isEqual(incomplete2));
    QVERIFY(!incomplete.isEqual(a));
    QVERIFY(!a.isEqual(incomplete));
    // The hash of an incomplete summation is fixed at 0, which keeps it in line with all
    // incomplete ones being equal.
    QCOMPARE(incomplete.hashCode(), 0u);
    QCOMPARE(incomplete2.hashCode(), 0u);
}

void TstSummation::copyAndSelfAssignment()
{
    MSummation a("sum from [i=1] to [n] of [i^2]");
    MSummation copy(a);
    QVERIFY(copy.isEqual(a));
    // The copy owns parts of its own: the contents are equal but the addresses differ.
    QVERIFY(copy.summand() != a.summand());

    MSummation& same = a;
    // An assignment that released its own parts before copying from the source would lose them
    // here, since both sides are the same object.
    a = same;
    QVERIFY(a.isComplete());
    QVERIFY(a.isEqual(copy));
    QCOMPARE(a.toPlainText().toQString(), copy.toPlainText().toQString());

    // Assigning an incomplete one drops every part.
    a = MSummation();
    QVERIFY(!a.isComplete());
    QVERIFY(!a.indexEquation());
    // The copy still has its parts after the original was emptied, and it can fill the emptied one
    // again.
    a = copy;
    QVERIFY(a.isEqual(copy));
}

void TstSummation::queries()
{
    MSummation s("sum from [k=1] to [n] of [2^k]");
    // The search covers the parts: n occurs only in the upper bound, and k in the index equation
    // and the summand. The same argument takes either a letter or a kind constant.
    QVERIFY(s.containsKindOrVariable('n'));
    QVERIFY(s.containsKindOrVariable('k'));
    QVERIFY(!s.containsKindOrVariable('z'));
    QVERIFY(s.containsKindOrVariable(KindPower));

    MSummation numeric("sum from [k=-30] to [12] of [5k]");
    double largest = 0.0;
    QVERIFY(numeric.largestMagnitude(&largest));
    // The lower bound -30 wins over 12 and 5 because the sign is dropped before comparing.
    QCOMPARE(largest, 30.0);

    QVERIFY(s.supportsNotation(NotationTeX));
    QVERIFY(s.supportsNotation(NotationAsciiMath));
    // The index equation's two sides, the upper bound and the summand.
    const QList<MPrintable*> children = s.childPrintables();
    QCOMPARE(children.size(), 4);
    // The order of the children is part of the check. The cast to the base class gives both sides
    // the same pointer type, as QCOMPARE demands.
    QCOMPARE(children.at(2), static_cast<MPrintable*>(s.upperBound()));
    QCOMPARE(children.at(3), static_cast<MPrintable*>(s.summand()));
}

void TstSummation::drawing()
{
    MSummation s("sum from [i=1] to [n] of [q^2]");
    const MLayoutBox measuredBox = measured(s);
    RecordingSink sink;
    int origin[2] = {200, -2000};
    const MLayoutBox box = drawn(s, sink, origin);
    // Measuring and drawing must agree exactly, or a formula placed by its measured size would not
    // fit what is painted.
    QCOMPARE(box, measuredBox);
    QCOMPARE(origin[0], 200 + box.width());

    // The sigma in the symbol family at twice the size, the limits at 7/12 of it.
    const RecordingSink::Text* sigma = sink.find(mathGlyph(74));
    QVERIFY(sigma);
    QFont font(*defaultMathFont());
    QCOMPARE(fontPixelSize(sigma->font), 2 * fontPixelSize(font));
    QCOMPARE(sigma->font.family(), MSummation::sigmaFont(font).family());
    QCOMPARE(MSummation::sigmaFont(font).family(), symbolFontCopy(font, QFont::StyleNormal).family());
    // The product is taken before the division, in integers: a 20 pixel font gives 140 / 12 = 11,
    // while 7 / 12 on its own would be 0.
    QCOMPARE(MSummation::limitFont(font).pixelSize(), fontPixelSize(font) * 7 / 12);

    // The upper bound above the summand's baseline, the index equation below it (the sink's y
    // points down); the summand right of the sigma in the full font.
    const RecordingSink::Text* upper = sink.find(QStringLiteral("n"));
    const RecordingSink::Text* index = sink.find(QStringLiteral("i"));
    const RecordingSink::Text* summand = sink.find(QStringLiteral("q"));
    // Each letter occurs in one part only, n in the bound, i in the index equation and q in the
    // summand, so a search by text cannot land on the wrong part.
    QVERIFY(upper && index && summand);
    QVERIFY(upper->point.y() < summand->point.y());
    QVERIFY(index->point.y() > summand->point.y());
    QCOMPARE(fontPixelSize(upper->font), fontPixelSize(font) * 7 / 12);
    QCOMPARE(fontPixelSize(index->font), fontPixelSize(font) * 7 / 12);
    QCOMPARE(fontPixelSize(summand->font), fontPixelSize(font));
    QVERIFY(summand->point.x() > sigma->point.x());

    // Measuring leaves the origin alone.
    MPaintContext ctx;
    int still[2] = {5, 7};
    MLayoutBox again;
    s.layout(&again, &ctx, still, &font, true);
    QCOMPARE(again, measuredBox);
    QCOMPARE(still[0], 5);
    QCOMPARE(still[1], 7);
}

void TstSummation::boxFollowsTallParts()
{
    MSummation plain("sum from [i=1] to [n] of [i]");
    // A fraction of fractions reaches further both up and down than a single letter, so ascent and
    // descent must both grow.
    MSummation tallSummand("sum from [i=1] to [n] of [((i+1)/(i+2))/((i+3)/(i+4))]");
    MSummation tallUpper("sum from [i=1] to [n^(2^k)] of [i]");
    MSummation deepIndex("sum from [i=1/(2^(k+1))] to [n] of [i]");
    const MLayoutBox base = measured(plain);
    QVERIFY(measured(tallSummand).ascent() > base.ascent());
    QVERIFY(measured(tallSummand).descent() > base.descent());
    QVERIFY(measured(tallUpper).ascent() > base.ascent());
    // The upper bound sits above the sigma, so its height must not leak into the descent. The
    // index equation is the mirror case: it adds depth and leaves the ascent as it was.
    QCOMPARE(measured(tallUpper).descent(), base.descent());
    QVERIFY(measured(deepIndex).descent() > base.descent());
    QCOMPARE(measured(deepIndex).ascent(), base.ascent());
}

void TstSummation::archive()
{
    MSummation s("sum from [k=0] to [n+1] of [k/2]");
    const QByteArray bytes = serializedBytes(s);
    // Starts out complete with other parts, so that equality afterwards proves the loading
    // replaced them.
    MSummation back("sum from [i=1] to [3] of [i]");
    serializeFrom(back, bytes);
    QVERIFY(back.isComplete());
    QVERIFY(back.isEqual(s));
    QCOMPARE(back.toPlainText().toQString(), s.toPlainText().toQString());

    // Through the class table.
    std::unique_ptr<CObject> object(loadedObject(objectBytes(&s)));
    // The smart pointer above owns the loaded object; this pointer only borrows it to check the
    // type that the class table created.
    auto* loaded = dynamic_cast<MSummation*>(object.get());
    QVERIFY(loaded);
    QVERIFY(loaded->isEqual(s));

    // An incomplete summation reads back incomplete, over a complete one.
    MSummation incomplete;
    MSummation target(s);
    serializeFrom(target, serializedBytes(incomplete));
    QVERIFY(!target.isComplete());
    QVERIFY(!target.summand());

    // A newer version is refused before anything changes.
    QByteArray future = bytes;
    // The version is four bytes with the lowest first, 01 00 00 00, so changing the first byte
    // alone turns version 1 into version 2.
    future[0] = 2;
    MSummation kept(s);
    QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, serializeFrom(kept, future));
    QVERIFY(kept.isEqual(s));
}

void TstSummation::archiveGoldenBytes()
{
    // Version 1, present 0, nothing else.
    QCOMPARE(serializedBytes(MSummation()), hexBytes("01000000 00000000"));

    // Version 1, present 1, the index equation's version 1, then the parts' own records.
    MSummation s("sum from [i=1] to [n] of [i]");
    const QByteArray bytes = serializedBytes(s);
    QVERIFY(bytes.startsWith(hexBytes("01000000 01000000 01000000")));
    QByteArray parts;
    {
        // The expected tail is built by storing the four expressions one after another in the
        // order index left, index right, upper bound, summand. Another order here or in the
        // summation's own storing would break the comparison.
        CArchive ar(&parts, CArchive::Store);
        MExpression::store(ar, s.indexEquation()->left());
        MExpression::store(ar, s.indexEquation()->right());
        MExpression::store(ar, *s.upperBound());
        MExpression::store(ar, *s.summand());
        // Detached before the bytes are compared, so that the array holds the finished record.
        ar.detach();
    }
    // Skips the three leading integers of four bytes each, 3 * 4 = 12.
    QCOMPARE(bytes.mid(12), parts);
}

VELTO_TEST_CLASS(TstSummation)
#include "tst_summation.moc"
