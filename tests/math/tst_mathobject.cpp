/*
 * Checks the math object holder through its public calls: construction, copying, archive bytes,
 * comparison, text and markup, typed input, graphing, wrapping and painting. Objects come from
 * direct constructors, from parsed text or from hand-written archive bytes, and an archive round
 * trip stores one object and loads it into another that already holds something else. Painting
 * runs against a recording sink, so the tests compare texts, pens and fills instead of pixels.
 * Comparing two objects can leave a simplified copy inside them that is also stored, so tests that
 * look at bytes depend on whether a comparison came first. The holder owns its payload, and the
 * mutable accessors drop the simplified copy.
 */
#include "carchive.h"
#include "mathfonts.h"
#include "mbinaryrelation.h"
#include "mexception.h"
#include "mexpression.h"
#include "mfancytext.h"
#include "mgraph.h"
#include "minterval.h"
#include "mlinegraph.h"
#include "mmathobject.h"
#include "morderedpair.h"
#include "morderedntuple.h"
#include "mcompoundinequality.h"
#include "mpaintcontext.h"
#include "mvariablelist.h"
#include "msolutionset.h"
#include "ovxpaintsink.h"
#include "testhelpers.h"
#include "mathclasses.h"
#include "mterm.h"
#include "testregistry.h"
#include "textruns.h"

#include <QTest>

#include <memory>

namespace {

// Records the texts a context hands to its sink, with the font and pen in force.
class MathObjectRecordingSink : public OvxPaintSink
{
public:
    // Font and colour are kept as values taken during the call. A styled object changes the
    // context only while it paints, so reading them from the context afterwards would give the
    // restored state.
    struct Text
    {
        QPointF point;
        QString text;
        QFont font;
        QColor colour;
    };
    // Keeps the whole pen, because the tests tell the parts of a drawing apart by pen width and
    // then compare the colours.
    struct Line
    {
        QLineF line;
        QPen pen;
    };
    void drawText(MPaintContext* ctx, const QPointF& point, const QString& text) override
    {
        texts.append({point, text, ctx->font(), ctx->pen().color()});
    }
    void drawLines(MPaintContext* ctx, const QLineF& line) override { lines.append({line, ctx->pen()}); }
    // Only the brush colour is kept; the path is dropped, so fills can be checked for colour and
    // number but not for shape.
    void fillPath(MPaintContext*, const QPainterPath&, const QBrush& brush) override { fills.append(brush.color()); }
    // The colours of the lines drawn with a pen of that width.
    QList<QColor> lineColours(int width) const
    {
        // Each colour is listed once, in order of first use. A result with a single entry
        // therefore proves that every recorded line of that width had the same colour, and an
        // empty result means no line of that width was drawn.
        QList<QColor> colours;
        for (const Line& l : lines) {
            if (l.pen.width() == width && !colours.contains(l.pen.color()))
                colours.append(l.pen.color());
        }
        return colours;
    }
    // The three lists grow in drawing order and are not cleared between paints, so a test that
    // wants a fresh record makes a new context. The graph tests rely on the order when they take
    // the first line.
    QList<Text> texts;
    QList<Line> lines;
    QList<QColor> fills;
};

// Pairs a paint context with the sink it reports to. The context is given the address of the sink
// member, so an instance must stay where it was built; a copy would hold a context pointing at the
// other instance's sink.
struct ObjectDrawingContext
{
    // Declared before the context so that it is built first and destroyed last, which keeps the
    // pointer held by the context valid for the context's whole life.
    MathObjectRecordingSink sink;
    MPaintContext ctx;
    // The argument is the outer colour, with red in the low byte. With 0 an object's own colour
    // shows, while another value overrides it, as paintColourAndSharedFont checks.
    explicit ObjectDrawingContext(int rgb = 0)
    {
        ctx.setupTwipMapping(rgb, 1.0);
        ctx.setSink(&sink);
    }
};

// Takes a non-const object because the same serialize call both stores and loads, with the
// direction set by the archive.
QByteArray storedBytes(MMathObject& object)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    object.serialize(ar);
    // The result may be formed before the archive's destructor runs, so the archive is detached
    // here and not left to finish after the bytes have been handed back.
    ar.detach();
    return bytes;
}

// The bytes are taken by value because the archive wants a pointer to a modifiable array; the
// caller's array stays as it was and can be loaded again.
void loadInto(MMathObject& object, QByteArray bytes)
{
    CArchive ar(&bytes, CArchive::Load);
    object.serialize(ar);
}

// Values are appended in the order given, without sorting, which lets a test build the same set in
// two orders.
MSolutionSet setOf(std::initializer_list<int> values)
{
    MSolutionSet set;
    for (int v : values)
        set.appendValue(MExpression(v), -1);
    return set;
}

// A graph with a shaded curve and a point.
MGraph graphItemSample()
{
    MGraph graph;
    graph.addFunction(MGraphFunction(MExpression("x"), 0xFF0000, 18, 10, 70));
    graph.addPoint(MGraphPoint(MOrderedPair(MExpression(1), MExpression(2)), 0xFF0000, 18, 10));
    return graph;
}

MLineGraph lineItemSample()
{
    MLineGraph line;
    line.addInterval(MInterval(1, -3, 9999999.9, 0));
    return line;
}

// A number-line item as documents hold it (no operation makes one).
std::unique_ptr<MMathObject> lineGraphItem(MLineGraph line)
{
    QByteArray bytes;
    {
        // Writes the record by hand: version 3, the kind, the payload, then the five style values.
        // Here 0, 0, 400, 0, 0 stand for size, colour, weight, italic and underline, which is the
        // default style. This layout must follow the holder's own archive format, or loading would
        // read style values from the wrong place.
        CArchive ar(&bytes, CArchive::Store);
        ar.writeInt32(3);
        ar.writeInt32(MathObjectLineGraph);
        line.serialize(ar);
        for (qint32 style : {0, 0, 400, 0, 0})
            ar.writeInt32(style);
        ar.detach();
    }
    // The bytes are complete only once the inner block has closed the storing archive, so loading
    // starts after it.
    auto item = std::make_unique<MMathObject>();
    loadInto(*item, bytes);
    return item;
}

// One object of every kind built so far, styled when asked.
std::unique_ptr<MMathObject> objectOfKind(int kind)
{
    // Direct constructors serve the kinds that have one here, and the rest go through parseText or
    // an archive. A kind without a case gives an empty object, so a caller that adds a new kind
    // should compare kind() first, as archiveRoundTrip does.
    switch (kind) {
    case MathObjectGraph:
        return std::make_unique<MMathObject>(graphItemSample());
    case MathObjectLineGraph:
        return lineGraphItem(lineItemSample());
    case MathObjectText:
        return std::make_unique<MMathObject>("a [b] < c");
    case MathObjectExpression:
        return std::make_unique<MMathObject>(MExpression("2x^2+3x-1"));
    case MathObjectEquation:
        return std::make_unique<MMathObject>(MEquation("2x+3=7"));
    case MathObjectInequality:
        return std::make_unique<MMathObject>(MInequality("x<5"));
    case MathObjectSolutionSet:
        return std::make_unique<MMathObject>(setOf({2, -3}));
    case MathObjectApproximation:
    case MathObjectCompoundInequality:
    case MathObjectOrderedPair:
    case MathObjectOrderedNTuple: {
        // The typed text decides the kind. Two entries in round brackets give an ordered pair and
        // three give an n-tuple, so changing a sample can change which payload gets tested.
        const char* typed = kind == MathObjectApproximation       ? "x~=1.41"
                            : kind == MathObjectCompoundInequality ? "-2 < x <= 5"
                            : kind == MathObjectOrderedPair        ? "(3, -1/2)"
                                                                   : "(1, x, 2)";
        auto object = std::make_unique<MMathObject>();
        object->parseText(typed);
        return object;
    }
    default:
        return std::make_unique<MMathObject>();
    }
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Because the Q_OBJECT class is declared in a source file, the moc output
// has to be included at the end.
class TstMathObject : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAndConstruction();
    void copyIsDeepAndSelfAssignmentKeeps();
    void archiveRoundTrip_data();
    void archiveRoundTrip();
    void archiveOlderVersionsAndRefusals();
    void simplifiedCopyIsKeptAndStored();
    void simplifiedCopyDroppedOnMutableAccess();
    void equivalenceAndHash();
    void textEquals_data();
    void textEquals();
    void texts();
    void notationAndMarkup();
    void delimitedMarkup_data();
    void delimitedMarkup();
    void paintText();
    void paintColourAndSharedFont();
    void parseText_data();
    void parseText();
    void graphableFunction_data();
    void graphableFunction();
    void splitToWidth();
    void variableSubscripts();
    void registeredByName();
    void graphItems();
    void graphItemsPaint();
};

void TstMathObject::defaultsAndConstruction()
{
    MMathObject empty;
    QCOMPARE(empty.kind(), int(MathObjectEmpty));
    QCOMPARE(empty.weight(), 400);
    QCOMPARE(empty.size(), 0);
    QVERIFY(!empty.payload());
    QCOMPARE(empty.runtimeClass()->name(), CString("MMathObject"));

    MMathObject text("abc");
    QCOMPARE(text.kind(), int(MathObjectText));
    QCOMPARE(*text.text(), CString("abc"));
    // An accessor for another kind gives null instead of reinterpreting the payload, so callers
    // can use it as a kind test.
    QVERIFY(!text.expression());

    MMathObject set(setOf({1}));
    QCOMPARE(set.kind(), int(MathObjectSolutionSet));
    QVERIFY(set.isMathContent());
    // A solution set counts as math content only when it holds something: the one with the value 1
    // does, a default one does not.
    QVERIFY(!MMathObject(MSolutionSet()).isMathContent());

    // The sign of a size is dropped, so -300 is kept as 300. Clearing then resets the size along
    // with the content.
    text.setSize(-300);
    QCOMPARE(text.size(), 300);
    text.clear();
    QCOMPARE(text.kind(), int(MathObjectEmpty));
    QCOMPARE(text.size(), 0);
}

void TstMathObject::copyIsDeepAndSelfAssignmentKeeps()
{
    MMathObject original(MExpression("x+1"));
    original.setWeight(700);
    original.setColor(0x00FF00);
    MMathObject copy(original);
    QCOMPARE(copy.weight(), 700);
    QCOMPARE(copy.color(), 0x00FF00);
    const CString before = original.plainText();
    // Changes the copy's expression in place. If both objects shared one payload, the original's
    // text would change as well.
    copy.expression()->add(MExpression(5));
    QCOMPARE(original.plainText(), before);
    QVERIFY(copy.plainText() != before);

    // The reference names the same object, so source and destination are one. An assignment that
    // deleted its payload before copying would lose the expression here.
    MMathObject& alias = copy;
    copy = alias;
    QCOMPARE(copy.kind(), int(MathObjectExpression));
    QVERIFY(copy.expression());
    QCOMPARE(copy.weight(), 700);

    // Assignment brings the style of the source too: the weight goes from 700 back to 400 along
    // with the change of kind.
    copy = MMathObject("t");
    QCOMPARE(copy.kind(), int(MathObjectText));
    QCOMPARE(copy.weight(), 400);
}

void TstMathObject::archiveRoundTrip_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("empty") << int(MathObjectEmpty);
    QTest::newRow("text") << int(MathObjectText);
    QTest::newRow("expression") << int(MathObjectExpression);
    QTest::newRow("equation") << int(MathObjectEquation);
    QTest::newRow("inequality") << int(MathObjectInequality);
    QTest::newRow("solution set") << int(MathObjectSolutionSet);
    QTest::newRow("approximation") << int(MathObjectApproximation);
    QTest::newRow("compound inequality") << int(MathObjectCompoundInequality);
    QTest::newRow("ordered pair") << int(MathObjectOrderedPair);
    QTest::newRow("n-tuple") << int(MathObjectOrderedNTuple);
    QTest::newRow("graph") << int(MathObjectGraph);
    QTest::newRow("line graph") << int(MathObjectLineGraph);
}

void TstMathObject::archiveRoundTrip()
{
    QFETCH(int, kind);
    std::unique_ptr<MMathObject> object = objectOfKind(kind);
    QCOMPARE(object->kind(), kind);
    // Every style value differs from its default, so a value that is skipped or swapped in the
    // archive shows up after loading.
    object->setSize(300);
    object->setColor(0x123456);
    object->setWeight(700);
    object->setItalic(true);
    object->setUnderline(true);

    // Stored before the first comparison, because isEquivalent may add a simplified copy to the
    // object and so lengthen the record.
    const QByteArray bytes = storedBytes(*object);
    {
        // Every record starts with two 32-bit integers, the format version and the kind, which
        // makes 8 bytes.
        QByteArray head = bytes.left(8);
        CArchive ar(&head, CArchive::Load);
        QCOMPARE(ar.readInt32(), 3);
        QCOMPARE(ar.readInt32(), kind);
    }
    // The style closes the record.
    QCOMPARE(bytes.right(20), hexBytes("2c 01 00 00 56 34 12 00 bc 02 00 00 01 00 00 00 01 00 00 00"));

    // Starts with text in it, so loading has to replace an existing payload and its kind, not just
    // fill an empty object.
    MMathObject loaded("old content");
    loadInto(loaded, bytes);
    QCOMPARE(loaded.kind(), kind);
    QCOMPARE(loaded.size(), 300);
    QCOMPARE(loaded.color(), 0x123456);
    QCOMPARE(loaded.weight(), 700);
    QVERIFY(loaded.italic());
    QVERIFY(loaded.underline());
    QCOMPARE(loaded.hash(), object->hash());
    QCOMPARE(loaded.plainText(), object->plainText());
    // An empty object is not equivalent to anything, itself included in content, so that row
    // expects false while every other row expects true.
    QCOMPARE(loaded.isEquivalent(*object), kind != MathObjectEmpty);
    // Both objects are stored afresh instead of being compared with the earlier bytes: the
    // comparison above may have given each a simplified copy, which is part of the record.
    QCOMPARE(storedBytes(loaded), storedBytes(*object));

    // Copied and assigned across kinds, each payload goes with its own kind (and is deleted as its
    // own type, which the sanitizer build checks).
    MMathObject other(*object);
    QCOMPARE(other.payload() != nullptr, object->payload() != nullptr);
    // Goes from the tested kind to text and then back again, so each payload type is both released
    // and created by assignment.
    other = MMathObject("text");
    QCOMPARE(other.kind(), int(MathObjectText));
    QVERIFY(other.text() && !other.expression());
    other = loaded;
    QCOMPARE(storedBytes(other), storedBytes(*object));
}

void TstMathObject::archiveOlderVersionsAndRefusals()
{
    // Version 1: no style at all.
    MMathObject v1;
    // The weight is set beforehand so that the check for 400 shows loading resets style values the
    // old format lacks, instead of leaving what the object had.
    v1.setWeight(700);
    // Version 1, then the kind as fc 01 (0x01FC, or 508), then a string with its length 2 in front
    // and the letters 61 62, "ab". The record ends there.
    loadInto(v1, hexBytes("01 00 00 00 fc 01 00 00 02 61 62"));
    QCOMPARE(v1.kind(), int(MathObjectText));
    QCOMPARE(*v1.text(), CString("ab"));
    QCOMPARE(v1.size(), 0);
    QCOMPARE(v1.color(), 0);
    QCOMPARE(v1.weight(), 400);

    // Version 2: size and colour only.
    MMathObject v2;
    v2.setItalic(true);
    // Version 2, the empty kind 8 with no payload, then 2c 01 for size 300 and ff for colour 255.
    // Weight and italic are absent and must fall back to their defaults.
    loadInto(v2, hexBytes("02 00 00 00 08 00 00 00 2c 01 00 00 ff 00 00 00"));
    QCOMPARE(v2.kind(), int(MathObjectEmpty));
    QCOMPARE(v2.size(), 300);
    QCOMPARE(v2.color(), 255);
    QCOMPARE(v2.weight(), 400);
    QVERIFY(!v2.italic());

    // An unknown code keeps its code and reads nothing for it.
    MMathObject unknown;
    // Kind 7 is followed directly by the five style values, with 90 01 giving the weight 400.
    // Since nothing is read for the unknown kind, the object behaves like an empty one in its hash
    // and plain text but keeps the code 7.
    loadInto(unknown, hexBytes("03 00 00 00 07 00 00 00 00 00 00 00 00 00 00 00 90 01 00 00 00 00 00 00 00 00 00 00"));
    QCOMPARE(unknown.kind(), 7);
    QCOMPARE(unknown.hash(), 99);
    QCOMPARE(unknown.plainText(), CString("ILLEGAL MMATHOBJECT (55.3)"));

    MMathObject future;
    // Version 4 is above the current 3 and is refused with an exception. The bytes after the kind
    // are left out, since loading must not get as far as needing them.
    QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, loadInto(future, hexBytes("04 00 00 00 08 00 00 00")));

    // A graph whose list of curves holds something else is a bad file; the holder stays whole.
    QByteArray bad;
    MInterval intruder;
    {
        CArchive ar(&bad, CArchive::Store);
        for (qint32 v : {3, int(MathObjectGraph), 1, -5, 5, -5, 5})
            ar.writeInt32(v);
        ar.writeDouble(3.0);
        ar.writeDouble(3.0);
        ar.writeInt32(1);
        ar.writeInt32(1);
        // Announces one curve and then writes an interval in its place. The class stored with the
        // object gives the mismatch away, and the load throws.
        ar.writeCount(1);
        ar.writeObject(&intruder);
        ar.detach();
    }
    MMathObject graph;
    QVERIFY_THROWS_EXCEPTION(MArchiveWrongClass, loadInto(graph, bad));
    // Copying after the failed load shows that kind and payload still agree. A kind set without
    // its payload would make the copy read something that is not there.
    MMathObject copy(graph);
    QCOMPARE(copy.kind(), graph.kind());
}

void TstMathObject::simplifiedCopyIsKeptAndStored()
{
    MMathObject a(MExpression("x+x"));
    MMathObject b(MExpression("2x"));
    const QByteArray before = storedBytes(a);
    // The last 24 bytes are a 4-byte flag and the 20-byte style. The flag is 0 while no simplified
    // copy exists.
    QCOMPARE(before.mid(before.size() - 24, 4), hexBytes("00 00 00 00"));

    // The comparison simplifies both sides, x+x to 2x, and each object keeps its own result for
    // later comparisons.
    QVERIFY(a.isEquivalent(b));
    QVERIFY(a.hasSimplifiedCopy());
    QVERIFY(b.hasSimplifiedCopy());

    const QByteArray after = storedBytes(a);
    QVERIFY(after.size() > before.size());
    // Everything before the flag is unchanged, so the original x+x is still stored as typed. The
    // flag turns to 1 and the simplified copy is written between it and the style, which is why
    // the record grows.
    QVERIFY(after.startsWith(before.left(before.size() - 24)));
    QCOMPARE(after.mid(before.size() - 24, 4), hexBytes("01 00 00 00"));

    MMathObject loaded;
    loadInto(loaded, after);
    QVERIFY(loaded.hasSimplifiedCopy());
    QVERIFY(loaded.isEquivalent(b));
    // Copying takes the simplified copy along, so the new object has it without a comparison of
    // its own.
    MMathObject copy(loaded);
    QVERIFY(copy.hasSimplifiedCopy());
}

void TstMathObject::simplifiedCopyDroppedOnMutableAccess()
{
    MMathObject a(MExpression("x+x"));
    // Being const, this one also shows that comparing is allowed on a const object, even though it
    // may fill in the simplified copy.
    const MMathObject b(MExpression("2x"));
    QVERIFY(a.isEquivalent(b));

    // Reading keeps the copy.
    const MMathObject& reader = a;
    QVERIFY(reader.expression());
    QVERIFY(reader.payload());
    QVERIFY(a.hasSimplifiedCopy());

    // A change through the mutable accessor must not compare against the stale copy.
    a.expression()->add(MExpression(1));
    QVERIFY(!a.hasSimplifiedCopy());
    QVERIFY(!a.isEquivalent(b));

    // The comparison just made may have built a new simplified copy, and the mutable payload() has
    // to drop that one too, even if the caller changes nothing.
    QVERIFY(a.payload());
    QVERIFY(!a.hasSimplifiedCopy());
}

void TstMathObject::equivalenceAndHash()
{
    // Two empty objects are not equivalent, so an unanswered item cannot match another one. Both
    // the positive and the negative form are checked because they must stay opposites.
    QVERIFY(!MMathObject().isEquivalent(MMathObject()));
    QVERIFY(MMathObject().isNotEquivalent(MMathObject()));
    // The kind is compared first in effect: the text x and the expression x differ. Text is
    // compared with case, unlike textEquals when exact is false.
    QVERIFY(!MMathObject("x").isEquivalent(MMathObject(MExpression("x"))));
    QVERIFY(MMathObject("x").isEquivalent(MMathObject("x")));
    QVERIFY(!MMathObject("x").isEquivalent(MMathObject("X")));
    QVERIFY(MMathObject(MEquation("x=1")).isEquivalent(MMathObject(MEquation("x=1"))));
    QVERIFY(!MMathObject(MEquation("x=1")).isEquivalent(MMathObject(MEquation("x=2"))));
    // The order of the values in a solution set does not matter.
    QVERIFY(MMathObject(setOf({1, 2})).isEquivalent(MMathObject(setOf({2, 1}))));

    // An empty object has the fixed hash 99; other kinds here pass on the hash of what they hold,
    // unaffected by the holder.
    QCOMPARE(MMathObject().hash(), 99);
    QCOMPARE(MMathObject("abc").hash(), int(CString("abc").simpleHash()));
    const MExpression e("3x-4");
    QCOMPARE(MMathObject(e).hash(), int(e.hashCode()));
    for (int kind : {int(MathObjectText), int(MathObjectExpression), int(MathObjectEquation),
                     int(MathObjectInequality), int(MathObjectSolutionSet), int(MathObjectApproximation)}) {
        std::unique_ptr<MMathObject> a = objectOfKind(kind);
        std::unique_ptr<MMathObject> b = objectOfKind(kind);
        QVERIFY2(a->isEquivalent(*b), qPrintable(QString::number(kind)));
        // Objects that are equivalent must share a hash, or a lookup by hash would miss them. The
        // hashes are read after the comparison, so they must agree with a simplified copy present,
        // and the fresh copy of the object must agree too.
        QCOMPARE(a->hash(), b->hash());
        QCOMPARE(MMathObject(*a).hash(), a->hash());
    }
}

void TstMathObject::textEquals_data()
{
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<bool>("expected");
    QTest::newRow("exact same") << "Area" << "Area" << true << true;
    QTest::newRow("exact case differs") << "Area" << "area" << true << false;
    QTest::newRow("folded case") << "Area 5" << "aREA 5" << false << true;
    QTest::newRow("folded differs") << "Area" << "Arena" << false << false;
}

void TstMathObject::textEquals()
{
    QFETCH(QString, held);
    QFETCH(QString, given);
    QFETCH(bool, exact);
    QFETCH(bool, expected);
    QCOMPARE(MMathObject(CString(held)).textEquals(CString(given), exact), expected);
    // An object that is not text gives false even when its content would print as the same letter.
    QVERIFY(!MMathObject(MExpression("x")).textEquals(CString("x"), false));
}

void TstMathObject::texts()
{
    // Linear text puts a backslash before an opening bracket, since brackets mark math there; the
    // closing one stays bare. Plain text has no such escape.
    QCOMPARE(MMathObject("a [b]").linearText(), CString("a \\[b]"));
    QCOMPARE(MMathObject("a [b]").plainText(), CString("a [b]"));
    // An empty object returns a message in place of text. Callers that must not show it ask
    // hasLinearText first, which is false for an empty object.
    QCOMPARE(MMathObject().linearText(), CString("Internal error 76."));
    QCOMPARE(MMathObject().plainText(), CString("ILLEGAL MMATHOBJECT (55.3)"));
    const MExpression e("x^2-1");
    QCOMPARE(MMathObject(e).linearText(), e.toLinearText(true));
    MEquation eq("x=3");
    QCOMPARE(MMathObject(eq).linearText(), eq.toLinearText());
    QVERIFY(MMathObject("t").hasLinearText());
    QVERIFY(!MMathObject().hasLinearText());
    QCOMPARE(MMathObject("t").accessibleText(0), CString());
}

void TstMathObject::notationAndMarkup()
{
    MExpression e("x+1");
    MMathObject plain(e);
    QCOMPARE(plain.markup(NotationTeX), e.markup(NotationTeX));
    QCOMPARE(plain.childPrintables().size(), 1);

    MMathObject bold(e);
    bold.setWeight(700);
    // Plain markup has no place for a style, so a styled expression gives an empty string. The
    // delimited form can carry the style in a span around the expression's own markup.
    QCOMPARE(bold.markup(NotationTeX), CString());
    QVERIFY(bold.supportsNotation(NotationTeX));
    QVERIFY(!bold.supportsNotation(NotationAsciiMath));
    // Bold shows only in TeX: the shorter form is forced to TeX, AsciiMath gives nothing.
    QVERIFY(!e.delimitedMarkup(NotationTeX).isEmpty());
    QCOMPARE(bold.delimitedMarkup(NotationShorter),
             CString("<span style=\"font-weight:bold\">") + e.delimitedMarkup(NotationTeX) + "</span>");
    QCOMPARE(bold.delimitedMarkup(NotationAsciiMath), CString());
    QCOMPARE(plain.delimitedMarkup(NotationAsciiMath), e.delimitedMarkup(NotationAsciiMath));
    QCOMPARE(MMathObject().delimitedMarkup(NotationTeX), CString("Internal error 76."));

    MMathObject italic(e);
    italic.setItalic(true);
    // Unlike bold, italic cannot be expressed for an expression even in TeX, so no notation is
    // left for it.
    QVERIFY(!italic.supportsNotation(NotationTeX));

    MMathObject text("words");
    text.setItalic(true);
    // Text supports a notation whatever its style, although its undelimited markup is empty: the
    // words are written as escaped HTML in the delimited form.
    QVERIFY(text.supportsNotation(NotationAsciiMath));
    QCOMPARE(text.markup(NotationTeX), CString());
    QVERIFY(!MMathObject().supportsNotation(NotationTeX));

    // Relations write their own markup in both notations.
    for (int kind : {int(MathObjectEquation), int(MathObjectInequality), int(MathObjectApproximation)}) {
        std::unique_ptr<MMathObject> object = objectOfKind(kind);
        for (int notation : {int(NotationTeX), int(NotationAsciiMath)}) {
            // The casts give the three pointers a common type, without which the conditional
            // expression would not compile. The pointer still belongs to the object and is valid
            // only while its payload is kept.
            MPrintable* relation = kind == MathObjectEquation     ? static_cast<MPrintable*>(object->equation())
                                   : kind == MathObjectInequality ? static_cast<MPrintable*>(object->inequality())
                                                                  : static_cast<MPrintable*>(object->approximation());
            QVERIFY(!relation->markup(notation).isEmpty());
            QCOMPARE(object->markup(notation), relation->markup(notation));
            QCOMPARE(object->delimitedMarkup(notation), relation->delimitedMarkup(notation));
        }
    }

    // A solution set gives markup only as a finite set with values.
    MSolutionSet all;
    all.setKind(SOLUTION_ALL_REALS);
    QCOMPARE(MMathObject(all).markup(NotationTeX), CString());
    MSolutionSet two = setOf({2});
    QCOMPARE(MMathObject(two).markup(NotationTeX), two.markup(NotationTeX));
}

void TstMathObject::delimitedMarkup_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("color");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QString>("expected");
    // The text is escaped for HTML in every row. The default style adds no span at all, so
    // unstyled text stays short.
    QTest::newRow("plain") << 0 << 0 << 400 << false << false << "a &lt;b&gt; &amp; c";
    // Sizes are in twentieths of a point. 240 is 12 pt, the default size, so it is treated like 0
    // and leaves no font-size behind.
    QTest::newRow("size 240 adds nothing") << 240 << 0 << 400 << false << false << "a &lt;b&gt; &amp; c";
    QTest::newRow("size 300")
        << 300 << 0 << 400 << false << false << "<span style=\"font-size:15pt\">a &lt;b&gt; &amp; c</span>";
    // 250 / 20 = 12.5, so a size that is not a whole number of points keeps one decimal, while 300
    // / 20 is written as 15 without one.
    QTest::newRow("size 250 in tenths")
        << 250 << 0 << 400 << false << false << "<span style=\"font-size:12.5pt\">a &lt;b&gt; &amp; c</span>";
    // The styles share one span in a fixed order: size, colour, weight, italic, underline. Colour
    // 255 has only its low byte set, which is red.
    QTest::newRow("all styles")
        << 300 << 255 << 700 << true << true
        << "<span style=\"font-size:15pt;color:red;font-weight:bold;font-style:italic;"
           "text-decoration:underline\">a &lt;b&gt; &amp; c</span>";
}

void TstMathObject::delimitedMarkup()
{
    QFETCH(int, size);
    QFETCH(int, color);
    QFETCH(int, weight);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    QFETCH(QString, expected);
    MMathObject text("a <b> & c");
    text.setSize(size);
    text.setColor(color);
    text.setWeight(weight);
    text.setItalic(italic);
    text.setUnderline(underline);
    QCOMPARE(text.delimitedMarkup(NotationShorter).toQString(), expected);
}

void TstMathObject::paintText()
{
    ObjectDrawingContext d;
    MMathObject text("Area");
    text.setSize(300);
    text.setWeight(700);
    // The origin is both input and output: paint moves its first entry on by the width drawn, so
    // the next item can start there.
    int origin[2] = {100, 500};
    const MLayoutBox measured = text.measure(&d.ctx);
    // Measuring must not reach the sink, even though it goes through the same context.
    QVERIFY(d.sink.texts.isEmpty());

    const MLayoutBox box = text.paint(&d.ctx, origin, 0);
    QCOMPARE(box, measured);
    // The advance of the origin equals the width of the box. If they differed, neighbouring items
    // would overlap or drift apart.
    QCOMPARE(box.width(), origin[0] - 100);
    // Integer arithmetic: 300 * 29 = 8700, and 8700 / 120 gives 72, with the half dropped.
    QCOMPARE(box.descent(), 300 * 29 / 120);
    QCOMPARE(d.sink.texts.size(), 1);
    QCOMPARE(d.sink.texts[0].text, QString("Area"));
    QCOMPARE(d.sink.texts[0].font.pixelSize(), 300);
    QCOMPARE(d.sink.texts[0].font.weight(), QFont::Bold);

    // The default style draws in the default math font; measuring without a context works too.
    MMathObject plainText("Area");
    // A copy of the shared font, so that building the expected box cannot alter what later callers
    // of defaultMathFont get.
    QFont font(*defaultMathFont());
    MLayoutBox expected;
    int zero[2] = {0, 0};
    MPaintContext scratch;
    scratch.setupTwipMapping(0, 1.0);
    drawTextRun(expected, &scratch, font, QString("Area"), zero, true);
    QCOMPARE(plainText.measure(), expected);

    // Kinds without drawing give the empty box and leave the origin.
    int still[2] = {7, 9};
    // With nothing to draw, the box is the default one and the origin does not move, so an empty
    // item takes no space.
    QCOMPARE(MMathObject().paint(&d.ctx, still, 0), MLayoutBox());
    QCOMPARE(still[0], 7);
}

void TstMathObject::paintColourAndSharedFont()
{
    // A copy by value is needed here: keeping the pointer would compare the shared font with
    // itself and miss a change.
    const QFont before = *defaultMathFont();
    {
        ObjectDrawingContext d(0);
        MMathObject text("x");
        text.setColor(0xFF0000);   // blue
        text.setSize(480);
        text.setItalic(true);
        text.setUnderline(true);
        int origin[2] = {0, 0};
        text.paint(&d.ctx, origin, 0);
        QCOMPARE(d.sink.texts.size(), 1);
        QCOMPARE(d.sink.texts[0].colour, QColor(0, 0, 255));
        QVERIFY(d.sink.texts[0].font.italic());
        // The context's own state is back afterwards.
        QCOMPARE(d.ctx.pen().color(), QColor(0, 0, 0));
    }
    {
        // An outer colour wins over the object's.
        ObjectDrawingContext d(0x0000FF);
        MMathObject text("x");
        text.setColor(0xFF0000);
        int origin[2] = {0, 0};
        text.paint(&d.ctx, origin, 0);
        QCOMPARE(d.sink.texts[0].colour, QColor(255, 0, 0));
    }
    // Styled drawing works on a copy: the thread's shared font is unchanged.
    const QFont after = *defaultMathFont();
    QCOMPARE(after, before);
    QCOMPARE(after.pixelSize(), 240);
    QVERIFY(!after.italic());
    QCOMPARE(after.weight(), QFont::Normal);
}

// The plain column is checked only for rows that end as text; for the others it is left empty and
// says nothing about the result.
void TstMathObject::parseText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("plain");
    QTest::newRow("equation") << "2x+3=7" << int(MathObjectEquation) << "";
    // One pair of surrounding brackets is removed, and blanks and tabs inside are ignored, before
    // the kind is decided.
    QTest::newRow("bracketed equation with blanks") << "[ y = 2 x\t+1 ]" << int(MathObjectEquation) << "";
    QTest::newRow("empty") << "" << int(MathObjectText) << "";
    // A bracket without its partner is not stripped, so it remains as one character of text.
    QTest::newRow("lone bracket") << "[" << int(MathObjectText) << "[";
    QTest::newRow("expression") << "x^2+1" << int(MathObjectExpression) << "";
    QTest::newRow("inequality") << "x < 5" << int(MathObjectInequality) << "";
    // Both orders of the two signs mean an approximation, so the tilde has to be noticed before
    // the equals sign makes it an equation.
    QTest::newRow("approximation") << "x~=3.14" << int(MathObjectApproximation) << "";
    QTest::newRow("approximation reversed") << "x=~3.14" << int(MathObjectApproximation) << "";
    // A missing side is no equation (an empty side would read as 0): the typed text is kept.
    QTest::newRow("missing right side") << "x=" << int(MathObjectRichText) << "";
    QTest::newRow("leading equals only") << "=5" << int(MathObjectRichText) << "";
    QTest::newRow("unreadable") << "what?" << int(MathObjectRichText) << "";
    // Two comparison signs in a chain, or two inequalities joined by "or", give a compound
    // inequality; a single sign, including <>, gives a simple one.
    QTest::newRow("chained compound") << "[1 < x <= 5]" << int(MathObjectCompoundInequality) << "";
    QTest::newRow("compound with or") << "x < 1 or x > 3" << int(MathObjectCompoundInequality) << "";
    QTest::newRow("not equal sign") << "x <> 3" << int(MathObjectInequality) << "";
    // A missing side is no inequality: the typed text is kept.
    QTest::newRow("half an inequality") << "x <" << int(MathObjectRichText) << "";
    QTest::newRow("no left side") << ">= 2" << int(MathObjectRichText) << "";
    QTest::newRow("ordered pair") << "(1, -2)" << int(MathObjectOrderedPair) << "";
    QTest::newRow("n-tuple") << "(1, 2, 3)" << int(MathObjectOrderedNTuple) << "";
    // The inner bracket is never matched, so counting commas alone would be misleading here. Input
    // that cannot be read is kept as rich text.
    QTest::newRow("unbalanced tuple") << "(1, (2, 3)" << int(MathObjectRichText) << "";
}

void TstMathObject::parseText()
{
    QFETCH(QString, typed);
    QFETCH(int, kind);
    QFETCH(QString, plain);
    // Starts with content and a bold weight, because parsing replaces the whole object: the weight
    // has to be back at 400 whatever was typed.
    MMathObject object("old");
    object.setWeight(700);
    object.parseText(CString(typed));
    QCOMPARE(object.kind(), kind);
    QCOMPARE(object.weight(), 400);
    if (kind == MathObjectText)
        QCOMPARE(object.text()->toQString(), plain);
    if (kind == MathObjectRichText) {
        // The typed characters are kept exactly, so nothing the user wrote is lost when it cannot
        // be read as math.
        QCOMPARE(object.fancyText()->text(), CString(typed));
        QVERIFY(object.fancyText()->hasUnparsedStyle());
    }
    if (kind == MathObjectCompoundInequality || kind == MathObjectOrderedPair || kind == MathObjectOrderedNTuple) {
        // The typed form comes back through the linear text.
        MMathObject again;
        again.parseText(object.linearText());
        QCOMPARE(again.kind(), kind);
        QVERIFY(again.isEquivalent(object));
        QCOMPARE(again.hash(), object.hash());
        // Markup is the payload's own, and none once the object carries a style.
        auto* payload = static_cast<MPrintable*>(kind == MathObjectCompoundInequality ? static_cast<MPrintable*>(object.compoundInequality())
                                                 : kind == MathObjectOrderedPair       ? static_cast<MPrintable*>(object.orderedPair())
                                                                                       : static_cast<MPrintable*>(object.orderedNTuple()));
        // Has to come before the colour is set, since an object with any colour gives no
        // undelimited markup; the colour then appears only in the delimited form.
        QVERIFY(!object.markup(NotationTeX).isEmpty());
        QCOMPARE(object.markup(NotationTeX), payload->markup(NotationTeX));
        object.setColor(0x0000FF);
        QVERIFY(object.markup(NotationTeX).isEmpty());
        QVERIFY(object.delimitedMarkup(NotationTeX).indexOf("color:red") >= 0);
    }
    if (kind == MathObjectEquation && typed.startsWith("2x"))
        QVERIFY(object.isEquivalent(MMathObject(MEquation(MExpression("2x+3"), MExpression(7)))));
}

void TstMathObject::graphableFunction_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("function");
    QTest::addColumn<bool>("functionOfX");
    QTest::addColumn<QString>("error");
    QTest::newRow("y = f(x)") << "y=2x+1" << true << "2x+1" << true << "";
    // A capital Y counts as y, and the isolated variable may stand on either side.
    QTest::newRow("f(x) = Y") << "x^2=Y" << true << "x^2" << true << "";
    QTest::newRow("x = f(y)") << "x=y^2" << true << "y^2" << false << "";
    QTest::newRow("neither isolated") << "x+y=1" << false << "" << false << "Isolate x or y on one side";
    // The left side is y alone, but y is also on the right, so it is not isolated and the equation
    // gives no function.
    QTest::newRow("y on both sides") << "y=y+x" << false << "" << false << "Isolate x or y on one side";
    QTest::newRow("expression in x") << "x^2-3" << true << "x^2-3" << true << "";
    // An expression with no variable is taken as a function of x, a horizontal line. With y alone
    // it is a function of y, and with both it is refused.
    QTest::newRow("constant") << "4" << true << "4" << true << "";
    QTest::newRow("expression in y") << "y+1" << true << "y+1" << false << "";
    QTest::newRow("two variables") << "x+y" << false << "" << false << "Too many variables";
}

void TstMathObject::graphableFunction()
{
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(QString, function);
    QFETCH(bool, functionOfX);
    QFETCH(QString, error);
    MMathObject object;
    object.parseText(CString(typed));
    MExpression out;
    // Starts as the opposite of the expected answer, so the later check passes only if the call
    // really wrote the flag.
    bool ofX = !functionOfX;
    CString message;
    QCOMPARE(object.graphableFunction(out, ofX, &message), ok);
    QCOMPARE(message.toQString(), error);
    if (ok) {
        QCOMPARE(ofX, functionOfX);
        MExpression expected(CString(function).data());
        // The typed form is tidied before comparing, and the comparison is by equivalence, so the
        // result may be arranged differently from the table.
        expected.simplify(SIMPLIFY_TIDY);
        QVERIFY2(MExpression::isEquivalent(out, expected), out.toLinearText(false).data());
    }
    // The holder was built as text and never parsed, so "y=x" is not an equation here. The message
    // pointer may be null when the caller does not want the reason.
    QVERIFY(!MMathObject("y=x").graphableFunction(out, ofX, nullptr));
}

void TstMathObject::splitToWidth()
{
    // On success the call hands over new objects, which the caller must delete; rest is null when
    // everything fitted in the first part.
    MMathObject* first = nullptr;
    MMathObject* rest = nullptr;
    MPaintContext scratch;
    scratch.setupTwipMapping(0, 1.0);
    // Measures with the default font, the one unstyled text draws in, so the limits below follow
    // the font of the machine instead of fixed numbers.
    auto width = [&](const char* text) {
        MLayoutBox box;
        int origin[2] = {0, 0};
        return drawTextRun(box, &scratch, *defaultMathFont(), QString(text), origin, true).width();
    };

    // Narrow enough: a copy.
    MMathObject shortText("one two");
    QVERIFY(shortText.splitToWidth(width("one two") + 1, first, rest, false));
    QCOMPARE(*first->text(), CString("one two"));
    QVERIFY(!rest);
    delete first;

    // Broken after the last word that fits; the blank at the break is dropped.
    MMathObject words("one two three four");
    // The extra 5 is less than the next word needs, so the break must fall after "two".
    QVERIFY(words.splitToWidth(width("one two") + 5, first, rest, false));
    QCOMPARE(*first->text(), CString("one two"));
    QCOMPARE(*rest->text(), CString("three four"));
    delete first;
    delete rest;

    // A line feed breaks too.
    MMathObject lines("one\ntwo three");
    QVERIFY(lines.splitToWidth(width("one\ntwo") + 1, first, rest, false));
    QCOMPARE(*first->text(), CString("one\ntwo"));
    delete first;
    delete rest;

    // One long word: nothing fits unless the first word is taken anyway.
    MMathObject longWord("Supercalifragilistic word");
    // Both pointers still hold deleted objects from the case above. A failed call has to set them
    // to null, otherwise a caller would delete them again.
    QVERIFY(!longWord.splitToWidth(width("Super"), first, rest, false));
    QVERIFY(!first);
    QVERIFY(!rest);
    // With the last argument true the first word is taken although it is wider than the limit, so
    // a caller that splits repeatedly makes progress with each call.
    QVERIFY(longWord.splitToWidth(width("Super"), first, rest, true));
    QCOMPARE(*first->text(), CString("Supercalifragilistic"));
    QCOMPARE(*rest->text(), CString("word"));
    delete first;
    delete rest;

    // Other kinds do not wrap.
    MMathObject empty;
    QVERIFY(!empty.splitToWidth(-1, first, rest, true));
}

void TstMathObject::variableSubscripts()
{
    // x with subscript n + 1, built from an expression: a term leaf holding a copy of it.
    const MExpression subscripted('x', 2, MExpression("n+1"));
    QCOMPARE(subscripted.kind(), int(KindTerm));
    const MVariablePower built = subscripted.term().variables().factorAt(0);
    QCOMPARE(built.exponent(), 2);
    QVERIFY(isExpressionSubscript(built.subscript()));
    QVERIFY(built.subscriptContains('n'));

    // x₁ and x₂ are two variables; x₁·x₁ is x₁².
    MTerm xOne(MExpression('x', 1, MExpression(1)).term());
    // The subscript is part of a variable's identity: powers are added only when both letter and
    // subscript match.
    const MTerm xTwo(MExpression('x', 1, MExpression(2)).term());
    MTerm both(xOne);
    both.multiplyBy(xTwo);
    QCOMPARE(both.variables().count(), 2);
    // The operand is a separate copy, so the multiplication does not read a term that it is
    // changing at the same time.
    xOne.multiplyBy(MTerm(xOne));
    QCOMPARE(xOne.variables().count(), 1);
    QCOMPARE(xOne.variables().factorAt(0).exponent(), 2);

    // −1·(−2y) in a subscript becomes 2y, once.
    MVariablePower negated('x', 1, makeExpressionSubscript("-1*(-2y)"));
    // The return value says whether anything changed. The second call finds nothing left to
    // cancel, and a factor without a subscript reports false as well.
    QVERIFY(negated.cancelDoubleNegatives());
    QVERIFY(!negated.cancelDoubleNegatives());
    QVERIFY(!MVariablePower('x', 1).cancelDoubleNegatives());

    MVariablePower x1('x', 1, makeExpressionSubscript("n+1"));
    QVERIFY(isExpressionSubscript(x1.subscript()));
    QVERIFY(x1.subscriptContains('n'));
    QVERIFY(x1.isFlat());

    // Copies clone the subscript and compare equal; another subscript is another base.
    MVariablePower copy(x1);
    // The two addresses must differ because each factor owns its subscript; a shared one would be
    // tied to the life of both. Equality of the base is therefore judged by content, not by
    // address.
    QVERIFY(copy.subscript() != x1.subscript());
    QVERIFY(copy.sameBase(x1));
    QVERIFY(!copy.sameBase(MVariablePower('x', 1, makeExpressionSubscript("n+2"))));
    QVERIFY(!copy.sameBase(MVariablePower('x', 1)));

    // The factor's archive form carries the holder's.
    QByteArray bytes;
    {
        CArchive ar(&bytes, CArchive::Store);
        x1.store(ar);
        ar.detach();
    }
    MVariablePower loaded;
    {
        CArchive ar(&bytes, CArchive::Load);
        loaded.load(ar);
    }
    // Checked before the comparison to show that the subscript itself came back, and not just the
    // letter.
    QVERIFY(loaded.subscript());
    QVERIFY(loaded.sameBase(x1));

    CString text;
    MVariablePower xMax('x', 1, makeTextSubscript("max"));
    QVERIFY(isTextSubscript(xMax.subscript(), &text));
    QCOMPARE(text, CString("max"));
    QVERIFY(!isExpressionSubscript(xMax.subscript()));
    // Letters that reach below the line make a text subscript tall.
    QVERIFY(xMax.isFlat());
    // The g in "big" goes below the line, while no letter of "max" does. Only the first needs
    // extra room underneath, so it is not flat.
    QVERIFY(!MVariablePower('x', 1, makeTextSubscript("big")).isFlat());
}

// The math engine's records are found by name and create objects of their own class.
void TstMathObject::registeredByName()
{
    // The lookup by name depends on this registration having run first.
    registerMathClasses();
    CRuntimeClass* record = findRuntimeClass("MMathObject");
    QVERIFY(record);
    QCOMPARE(record->baseClassName(), CString("CObject"));
    std::unique_ptr<CObject> made(record->createObject());
    QVERIFY(made);
    // Compares the addresses of the records, so the created object must report the very record
    // that was looked up, not another with the same name.
    QCOMPARE(made->runtimeClass(), record);
}


// Graphs and number lines copy deeply, compare by their features and intervals, and speak.
void TstMathObject::graphItems()
{
    MMathObject graph(graphItemSample());
    QCOMPARE(graph.kind(), int(MathObjectGraph));
    QVERIFY(graph.graph());
    // The generic pointer and the typed one must be the same address, as the payload is used
    // through either.
    QCOMPARE(graph.payload(), static_cast<void*>(graph.graph()));
    QCOMPARE(graph.hash(), 608);
    QCOMPARE(graph.plainText(), CString("(GRAPH)"));
    QCOMPARE(graph.accessibleText(0), CString("a coordinate plane"));
    // A graph has no text form for markup, so the delimited form gives the internal error message
    // while the undelimited one is simply empty.
    QCOMPARE(graph.delimitedMarkup(NotationShorter), CString("Internal error 76."));
    QVERIFY(!graph.supportsNotation(NotationTeX));
    QVERIFY(graph.markup(NotationTeX).isEmpty());
    QVERIFY(!graph.isMathContent());

    MMathObject copy(graph);
    QVERIFY(copy.graph() != graph.graph());
    QVERIFY(copy.isEquivalent(graph));
    // Only the copy gets the new line. The comparison turning false and the original's empty list
    // together show that the two graphs are separate.
    copy.graph()->addVerticalLine(MVerticalLine(2, 0, 18, 10, 90));
    QVERIFY(!copy.isEquivalent(graph));
    QCOMPARE(graph.graph()->verticalLines().size(), 0);
    // Another window with the same features is the same answer.
    MGraph other(-10, 10, -10, 10, 2.0, 2.0);
    // The point is written as 2/2 where the sample has 1, and the curve uses t where the sample
    // uses x. Colours differ too, so equivalence looks at the math of the features, not at their
    // spelling or look.
    other.addPoint(MGraphPoint(MOrderedPair(MExpression("2/2"), MExpression(2)), 0, 18, 10));
    other.addFunction(MGraphFunction(MExpression("t"), 0, 18, 10, 70));
    QVERIFY(MMathObject(other).isEquivalent(graph));

    std::unique_ptr<MMathObject> line = lineGraphItem(lineItemSample());
    QCOMPARE(line->kind(), int(MathObjectLineGraph));
    QCOMPARE(line->hash(), 708);
    QCOMPARE(line->plainText(), CString("(LINE GRAPH)"));
    QCOMPARE(line->accessibleText(1), CString("a number line"));
    MMathObject lineCopy(*line);
    QVERIFY(lineCopy.lineGraph() != line->lineGraph());
    QVERIFY(lineCopy.isEquivalent(*line));
    lineCopy.lineGraph()->addInterval(MInterval());
    QVERIFY(!lineCopy.isEquivalent(*line));
    QVERIFY(!line->isEquivalent(graph));
    // The old number line is replaced as the kind changes, and its accessor must turn to null with
    // it.
    lineCopy = graph;
    QCOMPARE(lineCopy.kind(), int(MathObjectGraph));
    QVERIFY(!lineCopy.lineGraph());
}

// A graph hangs below the baseline and the holder advances the origin; a number line is raised by
// its ascent and advances the origin itself. Answer-styled items draw in the answer colours.
void TstMathObject::graphItemsPaint()
{
    MMathObject graph(graphItemSample());
    ObjectDrawingContext d;
    int origin[2] = {100, -500};
    // Measured before painting, so the size can be used for layout; painting must then give
    // exactly the same box.
    QCOMPARE(graph.measure(&d.ctx), MLayoutBox(4820, 4820, 4820));
    QCOMPARE(graph.paint(&d.ctx, origin, 0), MLayoutBox(4820, 4820, 4820));
    QCOMPARE(origin[0], 100 + 4820);
    QCOMPARE(origin[1], -500);
    QCOMPARE(d.sink.lineColours(8), QList<QColor>{QColor(130, 130, 130)});
    QCOMPARE(d.sink.fills, QList<QColor>{QColor(220, 220, 220)});
    // The plot's top left lies 250 inside the box, which hangs from the baseline.
    QCOMPARE(d.sink.lines.first().line.p2().y(), -500.0 - 250);

    // Styling a copy leaves the first graph in its normal grey. The answer colours replace both
    // the lines and the shading.
    MMathObject answer(graph);
    answer.applyAnswerStyle();
    QCOMPARE(answer.graph()->answerColors(), 1);
    ObjectDrawingContext a;
    int answerOrigin[2] = {0, 0};
    answer.paint(&a.ctx, answerOrigin, 0);
    QCOMPARE(a.sink.lineColours(8), QList<QColor>{QColor(180, 4, 4)});
    QCOMPARE(a.sink.fills, QList<QColor>{QColor(255, 200, 200)});

    std::unique_ptr<MMathObject> line = lineGraphItem(lineItemSample());
    ObjectDrawingContext l;
    const MLayoutBox box = line->measure(&l.ctx);
    QCOMPARE(box.width(), 3380);
    int lineOrigin[2] = {100, -500};
    QCOMPARE(line->paint(&l.ctx, lineOrigin, 0), box);
    QCOMPARE(lineOrigin[0], 100 + 3380);
    QCOMPARE(lineOrigin[1], -500);
    // The origin sits on the baseline and y grows upwards, so adding the ascent gives the top of
    // the box, and the axis lies 72 below that. In x it runs from 100 to 100 + 3380 = 3480, the
    // full width.
    const int axisY = -500 + box.ascent() - 72;
    QVERIFY(l.sink.lines.first().line == QLineF(100, axisY, 3480, axisY));
    // The pen width picks out the interval's lines, so the axis colour does not get mixed into the
    // result.
    QCOMPARE(l.sink.lineColours(56), QList<QColor>{QColor(10, 10, 240)});

    line->applyAnswerStyle();
    QCOMPARE(line->lineGraph()->colorMode(), 1);
    // A new context, so the blue lines recorded before the style change cannot appear among the
    // answer colours.
    ObjectDrawingContext la;
    int answerLineOrigin[2] = {0, 0};
    line->paint(&la.ctx, answerLineOrigin, 0);
    QCOMPARE(la.sink.lineColours(24), QList<QColor>{QColor(210, 4, 4)});
    QCOMPARE(la.sink.lineColours(56), QList<QColor>{QColor(250, 10, 10)});
}

VELTO_TEST_CLASS(TstMathObject)
#include "tst_mathobject.moc"
