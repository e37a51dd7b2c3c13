// Ordered pairs and n-tuples: texts, comparison, archive form, drawing and the wrong-answer operations.

#include "archivehelpers.h"
#include "carchive.h"
#include "mathfonts.h"
#include "mexception.h"
#include "mexpression.h"
#include "morderedntuple.h"
#include "morderedpair.h"
#include "mpaintcontext.h"
#include "mpoint.h"
#include "randomfunctions.h"
#include "recordingsink.h"
#include "testhelpers.h"
#include "testregistry.h"
#include "textruns.h"

#include <QTest>
#include <QtEndian>

#include <cmath>
#include <memory>

namespace {

// Both coordinates are parsed from text, so a test can pass different writings of one value, such
// as "2/2" for 1.
MOrderedPair pairOf(const char* x, const char* y)
{
    return MOrderedPair(MExpression(x), MExpression(y));
}

// Makes a tuple with one component per text, in the order given.
MOrderedNTuple tupleOf(std::initializer_list<const char*> parts)
{
    MOrderedNTuple tuple;
    // The count has to be set first, because setComponent refuses an index that is not below it.
    tuple.setCount(int(parts.size()));
    int i = 0;
    for (const char* part : parts)
        tuple.setComponent(i++, MExpression(part));
    return tuple;
}

// Turns the library's string type into a QString, so that results can be compared with QString
// literals.
QString pairText(const CString& s)
{
    return s.toQString();
}

// Draws the object at origin with font on a recording context; returns the box.
template <typename T>
MLayoutBox drawn(T& object, RecordingSink& sink, int* origin, QFont font, bool measureOnly = false)
{
    // Image and context live only for this call, while the sink belongs to the caller and keeps
    // the recorded texts. The font is taken by value because layout() wants a pointer to one, so
    // the caller's font stays untouched.
    QImage image = imageAt96Dpi(400, 100, Qt::white);
    MPaintContext ctx(&image);
    ctx.setupTwipMapping(0, 1.0);
    ctx.setSink(&sink);
    return object.layout(nullptr, &ctx, origin, &font, measureOnly);
}

// Integer value of an expression, or a sentinel when it has none.
int integerOf(const MExpression& e)
{
    int n = 0;
    // 1 << 30 is far from the small numbers used in these tests, so an expression without an
    // integer value fails a comparison instead of passing as 0.
    return e.integerValue(&n) ? n : 1 << 30;
}

} // namespace

// isEqual compares by value, so 3-2 equals 1, while the text forms show how something is written;
// several tests check both. Tests that draw random numbers call threadSrand first, which makes
// their runs repeatable.
class TstOrderedPair : public QObject
{
    Q_OBJECT

private slots:
    void locationWord_data();
    void locationWord();
    void pairTexts_data();
    void pairTexts();
    void pairTextsUnderCommaLocale();
    void tupleTexts_data();
    void tupleTexts();
    void emptyTuple();
    void pairFromPoint();
    void equalityAndHash();
    void copiesAreDeep();
    void tupleComponents_data();
    void tupleComponents();
    void toOrderedPair();
    void queries();
    void duplicatePairs_data();
    void duplicatePairs();
    void archiveRoundTrip();
    void archiveBytes();
    void archiveVersions_data();
    void archiveVersions();
    void damagedTupleCounts();
    void drawing();
    void drawingEmptyTuple();
    void randomNearbyPoint();
    void randomNearbyPointZeroStep();
    void perturbChangesThePoint();
    void perturbWithoutPossibleChange();
    void registeredFactories();
};

void TstOrderedPair::locationWord_data()
{
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("word");
    // Both coordinates are 0, so the point is on both axes; the origin has to be recognised before
    // either axis is.
    QTest::newRow("origin") << "0" << "0" << "origin";
    QTest::newRow("on the y-axis") << "0" << "5" << "y-axis";
    QTest::newRow("on the x-axis") << "3" << "0" << "x-axis";
    QTest::newRow("I") << "2" << "3" << "I";
    QTest::newRow("II") << "-2" << "3" << "II";
    QTest::newRow("III") << "-2" << "-3" << "III";
    QTest::newRow("IV") << "2" << "-3" << "IV";
    // The signs have to come from the values of the fractions, since neither coordinate is a plain
    // number.
    QTest::newRow("fractions") << "-1/2" << "-1/3" << "III";
    // 2-2 has the value 0, so the point lies on the y-axis even though x is not written as 0.
    QTest::newRow("zero written as a sum") << "2-2" << "-4" << "y-axis";
    // Without a numeric value there is no sign to decide by, and the word is empty. One such
    // coordinate is enough.
    QTest::newRow("variable x") << "x" << "1" << "";
    QTest::newRow("variable y") << "1" << "y" << "";
}

void TstOrderedPair::locationWord()
{
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QString, word);
    // The temporary byte arrays live until the end of this statement, so the pointers stay valid
    // while pairOf parses them.
    const MOrderedPair pair = pairOf(x.toUtf8().constData(), y.toUtf8().constData());
    QCOMPARE(pairText(pair.locationWord()), word);
}

void TstOrderedPair::pairTexts_data()
{
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("linear");
    QTest::addColumn<QString>("tex");
    QTest::addColumn<QString>("asciiMath");
    // The plain form has a space after the comma, the linear form puts square brackets around the
    // plain one, and both markups leave the space out.
    QTest::newRow("integers") << "3" << "-2" << "(3, -2)" << "[(3, -2)]" << "(3,-2)" << "(3,-2)";
    QTest::newRow("(1, 2)") << "1" << "2" << "(1, 2)" << "[(1, 2)]" << "(1,2)" << "(1,2)";
    QTest::newRow("decimals") << "1.5" << "-0.25" << "(1.5, -0.25)" << "[(1.5, -0.25)]" << "(1.5,-0.25)"
                              << "(1.5,-0.25)";
}

void TstOrderedPair::pairTexts()
{
    QFETCH(QString, x);
    QFETCH(QString, y);
    MOrderedPair pair = pairOf(x.toUtf8().constData(), y.toUtf8().constData());
    // QTEST compares with the named column of the current table row, so the expected texts need no
    // QFETCH.
    QTEST(pairText(pair.toPlainText()), "plain");
    QTEST(pairText(pair.toLinearText()), "linear");
    QTEST(pairText(pair.markup(NotationTeX)), "tex");
    QTEST(pairText(pair.markup(NotationAsciiMath)), "asciiMath");
    QVERIFY(pair.supportsNotation(NotationTeX));

    // A coordinate taller than a line needs stretching parentheses in TeX only.
    MOrderedPair tall = pairOf("1/x", "2");
    const QString tex = pairText(tall.markup(NotationTeX));
    QVERIFY2(tex.startsWith("\\left(") && tex.endsWith("\\right)"), qPrintable(tex));
    const QString ascii = pairText(tall.markup(NotationAsciiMath));
    QVERIFY2(ascii.startsWith("(") && ascii.endsWith(")"), qPrintable(ascii));
}

void TstOrderedPair::pairTextsUnderCommaLocale()
{
    // The locale object has to stay alive until the end of the slot. Numbers must keep their
    // decimal point meanwhile: with a decimal comma, (1,5, -0,25) could no longer be told from a
    // list of four numbers.
    GermanLocale german;
    MOrderedPair pair = pairOf("1.5", "-0.25");
    QCOMPARE(pairText(pair.toPlainText()), QStringLiteral("(1.5, -0.25)"));
    QCOMPARE(pairText(pair.toLinearText()), QStringLiteral("[(1.5, -0.25)]"));
    QCOMPARE(pairText(pair.markup(NotationTeX)), QStringLiteral("(1.5,-0.25)"));
    MOrderedNTuple tuple = tupleOf({"0.5", "2", "-3.75"});
    QCOMPARE(pairText(tuple.toLinearText()), QStringLiteral("[(0.5, 2, -3.75)]"));
}

void TstOrderedPair::tupleTexts_data()
{
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("linear");
    QTest::addColumn<QString>("tex");
    QTest::addColumn<QString>("asciiMath");
    QTest::newRow("three") << QStringList{"1", "2", "3"} << "(1, 2, 3)" << "[(1, 2, 3)]" << "(1,2,3)" << "(1,2,3)";
    // A single component still gets its parentheses, and no comma follows it.
    QTest::newRow("one") << QStringList{"-4"} << "(-4)" << "[(-4)]" << "(-4)" << "(-4)";
    // Repeated zeros are kept, because position counts in a tuple.
    QTest::newRow("four") << QStringList{"0", "0", "7", "0"} << "(0, 0, 7, 0)" << "[(0, 0, 7, 0)]" << "(0,0,7,0)"
                          << "(0,0,7,0)";
}

void TstOrderedPair::tupleTexts()
{
    QFETCH(QStringList, parts);
    MOrderedNTuple tuple;
    tuple.setCount(int(parts.size()));
    for (int i = 0; i < parts.size(); ++i)
        QVERIFY(tuple.setComponent(i, MExpression(parts.at(i).toUtf8().constData())));
    QTEST(pairText(tuple.toPlainText()), "plain");
    QTEST(pairText(tuple.toLinearText()), "linear");
    QTEST(pairText(tuple.markup(NotationTeX)), "tex");
    QTEST(pairText(tuple.markup(NotationAsciiMath)), "asciiMath");
    QVERIFY(tuple.supportsNotation(NotationTeX));

    // One fraction is enough for stretching parentheses, even in the middle, so all components
    // have to be looked at.
    MOrderedNTuple tall = tupleOf({"1", "x/2", "3"});
    const QString tex = pairText(tall.markup(NotationTeX));
    QVERIFY2(tex.startsWith("\\left(") && tex.endsWith("\\right)"), qPrintable(tex));
}

void TstOrderedPair::emptyTuple()
{
    MOrderedNTuple empty;
    QCOMPARE(empty.count(), 0);
    // The readable forms show a placeholder, whereas both markups give bare parentheses and the
    // tuple reports that it supports neither notation.
    QCOMPARE(pairText(empty.toPlainText()), QStringLiteral("(Empty n-tuple)"));
    QCOMPARE(pairText(empty.toLinearText()), QStringLiteral("[(Empty n-tuple)]"));
    QCOMPARE(pairText(empty.markup(NotationTeX)), QStringLiteral("()"));
    QCOMPARE(pairText(empty.markup(NotationAsciiMath)), QStringLiteral("()"));
    QVERIFY(!empty.supportsNotation(NotationTeX));
    QVERIFY(!empty.supportsNotation(NotationAsciiMath));
    // Starts at -1 so that the check after the failing call can show that the output was left
    // alone.
    double out = -1.0;
    QVERIFY(!empty.largestMagnitude(&out));
    QCOMPARE(out, -1.0);
    QVERIFY(!empty.isMalformed());
    // With no components the running hash keeps its starting value 0.
    QCOMPARE(empty.hash(), 0u);
    QVERIFY(empty.childPrintables().isEmpty());
    QVERIFY(empty.isEqual(MOrderedNTuple()));
    // An empty tuple differs from (0): the counts are compared, not just the values.
    QVERIFY(!empty.isEqual(tupleOf({"0"})));

    // setCount with nothing to hold makes the empty tuple again.
    MOrderedNTuple sized = tupleOf({"1", "2"});
    sized.setCount(0);
    QVERIFY(sized.isEqual(empty));
    // A negative count is treated like 0 and does not fail.
    sized.setCount(-3);
    QCOMPARE(sized.count(), 0);
}

void TstOrderedPair::pairFromPoint()
{
    // The constructor turns doubles into expressions: 2.0 becomes an integer constant, written
    // without decimals, and -1.5 a decimal constant.
    MOrderedPair pair(MPoint(2.0, -1.5));
    QCOMPARE(pairText(pair.toPlainText()), QStringLiteral("(2, -1.5)"));
    QVERIFY(pair.x().isIntegerConstant());
    QVERIFY(pair.y().isDecimalConstant());
    QCOMPARE(pairText(pair.locationWord()), QStringLiteral("IV"));

    const MOrderedPair origin;
    QCOMPARE(pairText(origin.toPlainText()), QStringLiteral("(0, 0)"));
}

void TstOrderedPair::equalityAndHash()
{
    const MOrderedPair a = pairOf("1", "2");
    QVERIFY(a.isEqual(pairOf("1", "2")));
    // 3-2 is 1 and 2*1 is 2, so pairs in different writings are equal.
    QVERIFY(a.isEqual(pairOf("3-2", "2*1")));
    QVERIFY(!a.isEqual(pairOf("2", "1")));
    QVERIFY(!a.isEqual(pairOf("1", "3")));

    // hash(x)·5 + hash(y) with wrap-around: the order of the coordinates matters.
    const std::uint32_t hx = MExpression("1").hashCode();
    // The expected hash is built from the hashes of the separate expressions, so the test fixes
    // how they are combined and does not depend on their actual values.
    const std::uint32_t hy = MExpression("2").hashCode();
    QCOMPARE(a.hash(), hx * 5u + hy);
    QVERIFY(a.hash() != pairOf("2", "1").hash());
    QCOMPARE(a.hash(), pairOf("1", "2").hash());

    // Tuples: h = hash(c) − 3h, from the first component on.
    const std::uint32_t h3 = MExpression("3").hashCode();
    const MOrderedNTuple t = tupleOf({"1", "2", "3"});
    // The first component contributes its plain hash because h starts at 0. Written out, the three
    // steps give h3 - 3 x hy + 9 x hx modulo 2^32.
    std::uint32_t expected = hx;
    expected = hy - 3u * expected;
    expected = h3 - 3u * expected;
    QCOMPARE(t.hash(), expected);
    QVERIFY(t.hash() != tupleOf({"3", "2", "1"}).hash());

    QVERIFY(t.isEqual(tupleOf({"1", "4/2", "3"})));
    // A tuple that is merely the beginning of another is not equal to it.
    QVERIFY(!t.isEqual(tupleOf({"1", "2"})));
    QVERIFY(!t.isEqual(tupleOf({"1", "2", "4"})));
}

void TstOrderedPair::copiesAreDeep()
{
    MOrderedPair pair = pairOf("1", "2");
    MOrderedPair copy(pair);
    // x() gives write access to the stored expression, so a copy that shared it would change the
    // original as well.
    copy.x() = MExpression(9);
    QCOMPARE(pairText(pair.toPlainText()), QStringLiteral("(1, 2)"));
    MOrderedPair assigned;
    assigned = pair;
    pair.y() = MExpression(7);
    QCOMPARE(pairText(assigned.toPlainText()), QStringLiteral("(1, 2)"));
    // Self-assignment through a reference. An assignment that released its own expressions before
    // copying would lose the value here.
    MOrderedPair& self = assigned;
    assigned = self;
    QCOMPARE(pairText(assigned.toPlainText()), QStringLiteral("(1, 2)"));

    MOrderedNTuple tuple = tupleOf({"1", "2", "3"});
    MOrderedNTuple tupleCopy(tuple);
    tupleCopy.setComponent(0, MExpression(5));
    QCOMPARE(pairText(tuple.toPlainText()), QStringLiteral("(1, 2, 3)"));
    // The target starts with one component and has to grow to three. Shrinking the source
    // afterwards must not reach the assigned tuple.
    MOrderedNTuple tupleAssigned = tupleOf({"8"});
    tupleAssigned = tuple;
    tuple.setCount(1);
    QCOMPARE(pairText(tupleAssigned.toPlainText()), QStringLiteral("(1, 2, 3)"));
    MOrderedNTuple& tupleSelf = tupleAssigned;
    tupleAssigned = tupleSelf;
    QCOMPARE(pairText(tupleAssigned.toPlainText()), QStringLiteral("(1, 2, 3)"));

    MOrderedNTuple three(MExpression(4), MExpression(5), MExpression(6));
    QCOMPARE(pairText(three.toPlainText()), QStringLiteral("(4, 5, 6)"));
    // setComponents replaces all three values of a tuple that is already filled.
    three.setComponents(MExpression(7), MExpression(8), MExpression(9));
    QCOMPARE(pairText(three.toPlainText()), QStringLiteral("(7, 8, 9)"));
}

void TstOrderedPair::tupleComponents_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("accepted");
    // With three components the valid indexes are 0 to 2, so -1 and 3 are the nearest ones to be
    // refused.
    QTest::newRow("-1") << -1 << false;
    QTest::newRow("first") << 0 << true;
    QTest::newRow("last") << 2 << true;
    QTest::newRow("count") << 3 << false;
    QTest::newRow("far out") << 1000000 << false;
}

void TstOrderedPair::tupleComponents()
{
    QFETCH(int, index);
    QFETCH(bool, accepted);
    MOrderedNTuple tuple;
    tuple.setCount(3);
    // Components made by setCount start as 0, which the loop below relies on.
    QCOMPARE(pairText(tuple.toPlainText()), QStringLiteral("(0, 0, 0)"));
    QCOMPARE(tuple.setComponent(index, MExpression(5)), accepted);
    // For a refused index i == index does not hold for any i, so all three components must still
    // be 0. For an accepted one, exactly that component is 5.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(integerOf(tuple.component(i)), i == index ? 5 : 0);
}

void TstOrderedPair::toOrderedPair()
{
    // Starts as (7, 8) so that a refused conversion can be seen to leave the output alone. Tuples
    // of three, zero and one components are refused; exactly two are needed.
    MOrderedPair out = pairOf("7", "8");
    QVERIFY(!tupleOf({"1", "2", "3"}).toOrderedPair(out));
    QVERIFY(!MOrderedNTuple().toOrderedPair(out));
    QVERIFY(!tupleOf({"1"}).toOrderedPair(out));
    QVERIFY(out.isEqual(pairOf("7", "8")));

    QVERIFY(tupleOf({"4", "5"}).toOrderedPair(out));
    QVERIFY(out.isEqual(pairOf("4", "5")));
    QCOMPARE(pairText(out.toPlainText()), QStringLiteral("(4, 5)"));
}

void TstOrderedPair::queries()
{
    // Largest magnitude: the largest over the coordinates or components.
    double out = 0.0;
    // Signs are dropped before comparing: -7 counts as 7 and beats 3.
    QVERIFY(pairOf("3", "-7").largestMagnitude(&out));
    QCOMPARE(out, 7.0);
    QVERIFY(tupleOf({"2", "-9", "4"}).largestMagnitude(&out));
    QCOMPARE(out, 9.0);

    MExpression illegal;
    illegal.makeIllegal();

    // Malformed parts and contained variables.
    QVERIFY(!pairOf("1", "2").isMalformed());
    // One malformed coordinate makes the whole pair malformed, and the same holds for a tuple
    // below.
    QVERIFY(MOrderedPair(MExpression(1), illegal).isMalformed());
    MOrderedNTuple broken = tupleOf({"1", "2"});
    QVERIFY(!broken.isMalformed());
    broken.setComponent(1, illegal);
    QVERIFY(broken.isMalformed());

    QVERIFY(pairOf("1", "2x").containsKindOrVariable('x'));
    QVERIFY(!pairOf("1", "2").containsKindOrVariable('x'));
    QVERIFY(tupleOf({"1", "2", "y"}).containsKindOrVariable('y'));
    QVERIFY(!tupleOf({"1", "2", "y"}).containsKindOrVariable('x'));

    // Children: the coordinates, then every component, in order.
    MOrderedPair pair = pairOf("1", "2");
    // The list holds pointers to the pair's own expressions, not to copies, so it may be used only
    // as long as the pair exists. The casts give both sides of the comparison the same pointer
    // type.
    const QList<MPrintable*> children = pair.childPrintables();
    QCOMPARE(children.size(), 2);
    QCOMPARE(children.at(0), static_cast<MPrintable*>(&pair.x()));
    QCOMPARE(children.at(1), static_cast<MPrintable*>(&pair.y()));
    MOrderedNTuple tuple = tupleOf({"1", "2", "3"});
    QCOMPARE(tuple.childPrintables().size(), 3);
    QCOMPARE(static_cast<const MPrintable*>(tuple.childPrintables().at(2)),
             static_cast<const MPrintable*>(&tuple.component(2)));
}

void TstOrderedPair::duplicatePairs_data()
{
    QTest::addColumn<QStringList>("points");   // "x,y" each
    QTest::addColumn<bool>("duplicates");
    QTest::newRow("none") << QStringList{} << false;
    QTest::newRow("one") << QStringList{"1,2"} << false;
    QTest::newRow("distinct") << QStringList{"1,2", "2,1", "3,4"} << false;
    // The equal points are not neighbours, so comparing adjacent pairs alone would miss them.
    QTest::newRow("first and last") << QStringList{"1,2", "3,4", "1,2"} << true;
    // 2/2 and 4/2 have the values 1 and 2, so duplicates are found by value and not by text.
    QTest::newRow("equivalent forms") << QStringList{"1,2", "2/2,4/2"} << true;
    QTest::newRow("adjacent at the end") << QStringList{"5,6", "7,8", "7,8"} << true;
}

void TstOrderedPair::duplicatePairs()
{
    QFETCH(QStringList, points);
    QFETCH(bool, duplicates);
    QList<MOrderedPair> pairs;
    for (const QString& point : points) {
        // The comma separates the two coordinates, so a coordinate in this table cannot contain
        // one itself.
        const QStringList xy = point.split(',');
        pairs.append(pairOf(xy.at(0).toUtf8().constData(), xy.at(1).toUtf8().constData()));
    }
    QCOMPARE(containsDuplicatePairs(pairs.constData(), int(pairs.size())), duplicates);
    // A null array gives false even with a count of 3, so it must be tested before any element is
    // read.
    QVERIFY(!containsDuplicatePairs(nullptr, 3));
}

void TstOrderedPair::archiveRoundTrip()
{
    MOrderedPair pair = pairOf("3/4", "-x^2");
    MOrderedPair pairBack;
    serializeFrom(pairBack, serializedBytes(pair));
    QVERIFY(pairBack.isEqual(pair));
    // isEqual would also accept another writing of the same value; comparing the linear text shows
    // that the form came back too.
    QCOMPARE(pairText(pairBack.toLinearText()), pairText(pair.toLinearText()));

    MOrderedNTuple tuple = tupleOf({"1", "2y", "sqrt(2)", "-5"});
    // Loading replaces what the tuple held.
    MOrderedNTuple tupleBack = tupleOf({"9", "9"});
    serializeFrom(tupleBack, serializedBytes(tuple));
    QVERIFY(tupleBack.isEqual(tuple));
    QCOMPARE(tupleBack.count(), 4);

    // Loading a count of 0 must remove the component that was there before.
    MOrderedNTuple emptyBack = tupleOf({"9"});
    serializeFrom(emptyBack, serializedBytes(MOrderedNTuple()));
    QCOMPARE(emptyBack.count(), 0);

    // Through the object references of an archive, with the class records.
    QByteArray bytes = objectBytes(&tuple);
    CArchive ar(&bytes, CArchive::Load);
    // The caller owns the object that was read, so it goes straight into a unique_ptr. The check
    // that follows must come before the pointer is used, since QVERIFY leaves the slot when it
    // fails.
    std::unique_ptr<MOrderedNTuple> read(ar.readOwnedObjectAs<MOrderedNTuple>());
    QVERIFY(read);
    QVERIFY(read->isEqual(tuple));
}

void TstOrderedPair::archiveBytes()
{
    // Version 1, count 0, nothing else.
    QCOMPARE(serializedBytes(MOrderedNTuple()), hexBytes("01000000 00000000"));

    // Version 1, then each expression in its own archive form.
    MOrderedPair pair = pairOf("5", "-1");
    QByteArray xBytes;
    QByteArray yBytes;
    {
        // Each expression is stored alone in an archive of its own, so the expected bytes below
        // depend on the expression format without spelling it out.
        CArchive ar(&xBytes, CArchive::Store);
        MExpression::store(ar, pair.x());
        ar.detach();
        CArchive ar2(&yBytes, CArchive::Store);
        MExpression::store(ar2, pair.y());
        ar2.detach();
    }
    // A pair writes no count after its version, as it has two coordinates by nature. The tuple
    // with the same values differs just by the four bytes of its count, 02000000.
    QCOMPARE(serializedBytes(pair), hexBytes("01000000") + xBytes + yBytes);
    QCOMPARE(serializedBytes(tupleOf({"5", "-1"})), hexBytes("01000000 02000000") + xBytes + yBytes);
}

void TstOrderedPair::archiveVersions_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("refused");
    QTest::newRow("0") << 0 << false;
    QTest::newRow("1") << 1 << false;
    QTest::newRow("2") << 2 << true;
}

// Saves valid objects and overwrites their version number, so the rest of the data stays intact.
// Versions 0 and 1 load the same layout; 2 is refused as coming from a later program.
void TstOrderedPair::archiveVersions()
{
    QFETCH(int, version);
    QFETCH(bool, refused);
    QByteArray pairBytes = serializedBytes(pairOf("1", "2"));
    QByteArray tupleBytes = serializedBytes(tupleOf({"1", "2", "3"}));
    // The version is the first four bytes, least significant byte first, so writing at the start
    // of the array replaces just that.
    qToLittleEndian<qint32>(version, pairBytes.data());
    qToLittleEndian<qint32>(version, tupleBytes.data());
    MOrderedPair pair;
    MOrderedNTuple tuple;
    if (refused) {
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, serializeFrom(pair, pairBytes));
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, serializeFrom(tuple, tupleBytes));
        // The loads below would throw for a refused version, so the slot ends here.
        return;
    }
    serializeFrom(pair, pairBytes);
    serializeFrom(tuple, tupleBytes);
    QVERIFY(pair.isEqual(pairOf("1", "2")));
    QVERIFY(tuple.isEqual(tupleOf({"1", "2", "3"})));
}

void TstOrderedPair::damagedTupleCounts()
{
    // A huge count with one component behind it: only what the data can hold is made.
    const QByteArray one = serializedBytes(tupleOf({"5"}));
    QByteArray huge = one;
    // The count follows the four version bytes, hence the offset 4. It becomes 2147483647 while
    // the data still holds a single expression.
    qToLittleEndian<qint32>(0x7FFFFFFF, huge.data() + 4);
    MOrderedNTuple tuple;
    serializeFrom(tuple, huge);
    QVERIFY(tuple.count() >= 1);
    // The first 8 bytes are version and count. The limit takes at least 20 bytes for one
    // component, so the number made is bounded by the data size and not by the claimed count.
    QVERIFY(tuple.count() * 20 <= one.size() - 8);
    QCOMPARE(integerOf(tuple.component(0)), 5);

    // A count below zero is damaged data; the tuple is left empty.
    QByteArray negative = one;
    qToLittleEndian<qint32>(-1, negative.data() + 4);
    // It holds two components before the load, so a count of 0 afterwards shows that the old
    // content is dropped even though loading throws.
    MOrderedNTuple refused = tupleOf({"1", "2"});
    QVERIFY_THROWS_EXCEPTION(MArchiveException, serializeFrom(refused, negative));
    QCOMPARE(refused.count(), 0);

    // Data that stops after the count: no components.
    MOrderedNTuple cut = tupleOf({"1"});
    // The data is a version of 1 and a count of 3, then ends. This is not an error: the load
    // returns normally with an empty tuple.
    serializeFrom(cut, hexBytes("01000000 03000000"));
    QCOMPARE(cut.count(), 0);
}

void TstOrderedPair::drawing()
{
    MOrderedPair pair = pairOf("3", "4");
    RecordingSink sink;
    int origin[2] = {100, -1000};
    const MLayoutBox box = drawn(pair, sink, origin, *defaultMathFont());
    // The coordinates and the separator are drawn as three separate texts; the parentheses are not
    // among the recorded texts.
    QCOMPARE(sink.textList(), (QStringList{"3", ", ", "4"}));
    QCOMPARE(origin[0], 100 + box.width());
    // The opening parenthesis comes first: the first coordinate starts to the right of the origin.
    QVERIFY(sink.texts.at(0).point.x() > 100);

    // From here to the width check the inside of the pair is measured by hand: first coordinate,
    // separator and second coordinate, joined from left to right without the parentheses.
    MPaintContext measuring;
    QFont font(*defaultMathFont());
    int measureOrigin[2] = {0, 0};
    MLayoutBox row;
    pair.x().layout(&row, &measuring, measureOrigin, &font, false, false, false, true, false);
    MLayoutBox part;
    drawTextRun(part, &measuring, font, QStringLiteral(", "), measureOrigin, true);
    row.joinHorizontallyInPlace(part);
    // The same part box is filled again, which is possible because the separator has already been
    // joined into the row.
    pair.y().layout(&part, &measuring, measureOrigin, &font, false, false, false, true, false);
    row.joinHorizontallyInPlace(part);
    // The parentheses take room on both sides of the coordinates.
    QVERIFY(box.width() > row.width() + 2 * 20);
    // With 1 as its last argument paint() only measures: the box is the same as when drawn, and
    // the origin does not move.
    QCOMPARE(pair.paint(&measuring, measureOrigin, 1), box);
    QCOMPARE(measureOrigin[0], 0);

    // Measuring draws nothing and leaves the origin.
    RecordingSink quiet;
    int still[2] = {0, 0};
    QCOMPARE(drawn(pair, quiet, still, *defaultMathFont(), true), box);
    QVERIFY(quiet.textList().isEmpty());
    QCOMPARE(still[0], 0);

    // The pair draws in the given font; a tuple keeps the default math font for its
    // components and separators, only its parentheses grow.
    QFont large(*defaultMathFont());
    // Twice the default size, so that the two fonts can be told apart in the recorded texts.
    large.setPixelSize(2 * defaultMathFont()->pixelSize());
    RecordingSink largePair;
    int o1[2] = {0, -1000};
    drawn(pair, largePair, o1, large);
    MOrderedNTuple tuple = tupleOf({"1", "2", "3"});
    RecordingSink largeTuple;
    int o2[2] = {0, -1000};
    const MLayoutBox tupleBox = drawn(tuple, largeTuple, o2, large);
    QCOMPARE(largeTuple.textList(), (QStringList{"1", ", ", "2", ", ", "3"}));
    QCOMPARE(largePair.textList(), (QStringList{"3", ", ", "4"}));
    // as_const keeps the range loop from detaching, and so possibly copying, the shared Qt list.
    for (const RecordingSink::Text& t : std::as_const(largePair.texts))
        QCOMPARE(t.font.pixelSize(), large.pixelSize());
    for (const RecordingSink::Text& t : std::as_const(largeTuple.texts))
        QCOMPARE(t.font.pixelSize(), defaultMathFont()->pixelSize());
    // Drawing started at x = 0, so the origin now equals the width of the tuple.
    QCOMPARE(o2[0], tupleBox.width());
}

void TstOrderedPair::drawingEmptyTuple()
{
    MOrderedNTuple empty;
    RecordingSink sink;
    int origin[2] = {0, -1000};
    QFont font(*defaultMathFont());
    // The placeholder uses the size it is given, unlike the components of a filled tuple, which
    // keep the default math font.
    font.setPixelSize(300);
    drawn(empty, sink, origin, font);
    // The drawn placeholder has capital letters, unlike "(Empty n-tuple)" in the text forms, so
    // the two cannot share one string.
    QCOMPARE(sink.textList(), QStringList{"(Empty N-Tuple)"});
    QCOMPARE(sink.texts.at(0).font.pixelSize(), 300);
}

void TstOrderedPair::randomNearbyPoint()
{
    threadSrand(7);
    const MOrderedPair point = pairOf("2", "-3");
    struct Case {
        double maxDistance;
        const char* step;
        int stepValue;
        // The distance divided by the step, without signs and at least 1: 4.0 with step 2 gives 2
        // steps, so a coordinate moves by at most 4.
        int reach;   // in steps
    };
    const Case cases[] = {
        {3.0, "1", 1, 3},
        {4.0, "2", 2, 2},
        {-4.0, "-2", 2, 2},   // signs of distance and step do not matter for the reach
        {0.5, "3", 3, 1},     // less than one step still moves by one
    };
    for (const Case& c : cases) {
        bool movedX = false;
        bool movedY = false;
        for (int n = 0; n < 300; ++n) {
            const MOrderedPair q = point.randomNearbyPoint(c.maxDistance, MExpression(c.step));
            // Subtracting the start point (2, -3) gives the offsets; for y that means adding 3.
            // The sentinel of integerOf would give a huge offset and fail the reach check.
            const int dx = integerOf(q.x()) - 2;
            const int dy = integerOf(q.y()) + 3;
            // One coordinate may stay where it is, but not both: the result has to be another
            // point.
            QVERIFY(dx != 0 || dy != 0);
            // The remainder is 0 for negative multiples as well, for example -4 % 2, so both
            // directions pass.
            QCOMPARE(dx % c.stepValue, 0);
            QCOMPARE(dy % c.stepValue, 0);
            QVERIFY(std::abs(dx) <= c.reach * c.stepValue);
            QVERIFY(std::abs(dy) <= c.reach * c.stepValue);
            movedX = movedX || dx != 0;
            movedY = movedY || dy != 0;
        }
        // Over 300 draws each coordinate must have moved at least once; a version that shifts just
        // one of them would pass the checks inside the loop.
        QVERIFY(movedX && movedY);
    }
    QVERIFY(point.isEqual(pairOf("2", "-3")));

    // The same seed gives the same points.
    threadSrand(11);
    const MOrderedPair first = point.randomNearbyPoint(5.0, MExpression(1));
    // Seeding again restarts the sequence, so the second call draws the same numbers as the first.
    threadSrand(11);
    QVERIFY(point.randomNearbyPoint(5.0, MExpression(1)).isEqual(first));

    // A step that cannot be approximated counts as 1 for the reach.
    const MOrderedPair q = point.randomNearbyPoint(1.0, MExpression("k"));
    QVERIFY(!q.isEqual(point));
}

// A multiple of 0 is 0, so no different point can be reached. The call still has to end and return
// the start point instead of trying on for another one.
void TstOrderedPair::randomNearbyPointZeroStep()
{
    threadSrand(3);
    const MOrderedPair point = pairOf("1", "1");
    for (int n = 0; n < 20; ++n)
        QVERIFY(point.randomNearbyPoint(5.0, MExpression(0)).isEqual(point));
}

void TstOrderedPair::perturbChangesThePoint()
{
    // (2, 2): the exchange never applies, the other changes do; every result differs.
    threadSrand(7);
    bool negated = false;
    bool shifted = false;
    for (int n = 0; n < 400; ++n) {
        // perturb() changes the object itself, so each round starts from a new (2, 2).
        MOrderedPair p = pairOf("2", "2");
        QVERIFY(p.perturb(1));
        QVERIFY(!p.isEqual(pairOf("2", "2")));
        const int x = integerOf(p.x());
        const int y = integerOf(p.y());
        // Negated and/or shifted by one.
        for (int c : {x, y})
            QVERIFY2(c == 2 || c == -2 || std::abs(std::abs(c) - 2) == 1, qPrintable(QString::number(c)));
        // Negated and shifted in one go, as in -3 or -1, sets neither flag, so both kinds of
        // change have to turn up separately within the 400 rounds.
        negated = negated || x == -2 || y == -2;
        shifted = shifted || x == 3 || x == 1 || y == 3 || y == 1;
    }
    QVERIFY(negated && shifted);

    // One pass can undo itself: (1, −1) exchanged is (−1, 1), both negated (1, −1) again. The
    // result still differs, with a fixed seed and over many calls.
    threadSrand(5);
    for (int n = 0; n < 1000; ++n) {
        // The range is 4 here, and a call that reports success must not hand back (1, -1).
        MOrderedPair p = pairOf("1", "-1");
        QVERIFY(p.perturb(4));
        QVERIFY(!p.isEqual(pairOf("1", "-1")));
    }

    // Unequal coordinates may be exchanged.
    threadSrand(9);
    bool swapped = false;
    for (int n = 0; n < 200 && !swapped; ++n) {
        MOrderedPair p = pairOf("1", "5");
        QVERIFY(p.perturb(1));
        // A shift by one or a change of sign cannot turn (1, 5) into (5, 1), so this result proves
        // an exchange. The loop stops at the first one.
        swapped = p.isEqual(pairOf("5", "1"));
    }
    QVERIFY(swapped);
}

void TstOrderedPair::perturbWithoutPossibleChange()
{
    // (0, 0) with range 0: nothing can change it; the tries end and the point stays.
    threadSrand(1);
    MOrderedPair p = pairOf("0", "0");
    // Exchanging or negating zeros gives zeros, and range 0 allows no shift. The false result
    // tells the caller that the point is unchanged.
    QVERIFY(!p.perturb(0));
    QVERIFY(p.isEqual(pairOf("0", "0")));
}

void TstOrderedPair::registeredFactories()
{
    // createObject makes an instance from the class record alone, which the caller has to delete;
    // the unique_ptr does that.
    std::unique_ptr<CObject> pair(MOrderedPair::classRecord()->createObject());
    QVERIFY(dynamic_cast<MOrderedPair*>(pair.get()));
    // The object must refer back to the very record that made it, so the record pointers
    // themselves are compared.
    QCOMPARE(pair->runtimeClass(), MOrderedPair::classRecord());
    QCOMPARE(pairText(MOrderedPair::classRecord()->name()), QStringLiteral("MOrderedPair"));
    std::unique_ptr<CObject> tuple(MOrderedNTuple::classRecord()->createObject());
    auto* typed = dynamic_cast<MOrderedNTuple*>(tuple.get());
    // Must hold before typed is used below; QVERIFY leaves the slot if the cast gave null.
    QVERIFY(typed);
    QCOMPARE(typed->count(), 0);
    QCOMPARE(pairText(MOrderedNTuple::classRecord()->name()), QStringLiteral("MOrderedNTuple"));
}

VELTO_TEST_CLASS(TstOrderedPair)
#include "tst_orderedpair.moc"
