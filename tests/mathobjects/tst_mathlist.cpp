// Math lists: items and ownership, the size cache, text forms, queries, style and the archive.

#include "archivehelpers.h"
#include "mathclasses.h"
#include "mcompoundinequality.h"
#include "mexception.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpaintcontext.h"
#include "recordingsink.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <cstdint>
#include <functional>
#include <utility>

namespace {

// Paints with a final argument of 1, on a context without an image, to obtain the box only. The
// list is taken by non-const reference because the call leaves its result in the list's size
// cache, which the cache tests build on.
MLayoutBox measured(MMathList& list)
{
    MPaintContext ctx;
    int origin[2] = {0, 0};
    return list.paint(&ctx, origin, 1);
}

// Elements of an initializer_list are const, so each item is copied into the list and the caller's
// objects stay usable.
MMathList listOf(std::initializer_list<MMathObject> items)
{
    MMathList list;
    for (const MMathObject& item : items)
        list.append(item);
    return list;
}

MMathObject expressionItem(const char* text)
{
    return MMathObject(MExpression(text));
}

} // namespace

// Many of the tests turn on two properties of the list: it owns its items, so pointers from at()
// show whether items were copied or handed over, and it caches its size. The cache is made visible
// by changing an item's text directly, without the list noticing, and measuring again: an
// unchanged box means the cache was used.
class TstMathList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void emptyList();
    void markupOfOneAndSeveralItems();
    void singleCompoundInequality();
    void hashFollowsItemOrder();
    void copyMoveAndSelfOperations();
    void paintingWithValidCacheReturnsCachedBox();
    void appendCopiesAndTheCache();
    void styleSettersAndTheCache_data();
    void styleSettersAndTheCache();
    void queries();
    void simplifyItems();
    void lines();
    void archiveRoundTripAndBytes();
    void futureVersionKeepsItems();
};

void TstMathList::initTestCase()
{
    registerMathClasses();
    MMathList::classRecord();
}

// An empty list answers every query without failing: empty texts, a zero hash, null pointers for
// items, and false for a magnitude that does not exist.
void TstMathList::emptyList()
{
    MMathList list;
    QCOMPARE(measured(list), MLayoutBox());
    for (int notation : {0, 1}) {
        QCOMPARE(list.markup(notation), CString());
        QVERIFY(list.supportsNotation(notation));
    }
    for (int mode : {0, 1, 2})
        QCOMPARE(list.delimitedMarkup(mode), CString());
    QVERIFY(list.supportsNotation(2));
    QVERIFY(list.isManuallyEditable());
    QCOMPARE(list.lineCount(), 0);
    QCOMPARE(list.hash(), 0);
    double magnitude = -1;
    QVERIFY(!list.largestMagnitude(&magnitude));
    QCOMPARE(list.toMarkedText(), CString());
    QCOMPARE(list.toPlainText(), CString());
    QVERIFY(list.at(0) == nullptr);
    QVERIFY(list.singleExpression() == nullptr);
}

void TstMathList::markupOfOneAndSeveralItems()
{
    MMathObject x = expressionItem("x");
    MMathObject y = expressionItem("y+1");
    MMathList one(x);
    // Without this check the comparisons below would also pass if both sides were empty.
    QVERIFY(!x.markup(0).isEmpty());
    QCOMPARE(one.markup(0), x.markup(0));
    QCOMPARE(one.markup(1), x.markup(1));

    MMathList two = listOf({x, y});
    // Plain markup exists only for a list of exactly one item, which passes its own through. With
    // several items the result is empty, while the delimited markup joins the pieces without a
    // separator.
    QCOMPARE(two.markup(0), CString());
    QCOMPARE(two.markup(1), CString());
    for (int mode : {0, 1, 2})
        QCOMPARE(two.delimitedMarkup(mode), x.delimitedMarkup(mode) + y.delimitedMarkup(mode));
    QVERIFY(one.singleExpression() != nullptr);
    QVERIFY(two.singleExpression() == nullptr);
    QVERIFY(one.singleEquation() == nullptr);
}

void TstMathList::singleCompoundInequality()
{
    const MMathObject compound(MCompoundInequality(CString("1 < x <= 5")));
    QCOMPARE(compound.kind(), int(MathObjectCompoundInequality));

    MMathList one(compound);
    MCompoundInequality* found = one.singleCompoundInequality();
    QVERIFY(found);
    // The pointer leads to the object inside the list, not to a copy, so changes made through it
    // reach the list.
    QVERIFY(found == one.at(0)->compoundInequality());
    // A compound inequality is a kind of its own and is not reported as a simple inequality.
    QVERIFY(one.singleInequality() == nullptr);
    QVERIFY(one.singleExpression() == nullptr);

    QVERIFY(listOf({compound, expressionItem("y")}).singleCompoundInequality() == nullptr);
    QVERIFY(MMathList(expressionItem("x")).singleCompoundInequality() == nullptr);
    QVERIFY(MMathList().singleCompoundInequality() == nullptr);
}

void TstMathList::hashFollowsItemOrder()
{
    const MMathObject a("alpha");
    const MMathObject b = expressionItem("2x");
    // The expected value is the last hash minus three times the one before. With hashes 5 and 7
    // that is 7 − 15 = −8, and in the other order 5 − 21 = −16. The arithmetic is unsigned so that
    // an overflow wraps around instead of being undefined.
    const std::uint32_t expected = std::uint32_t(b.hash()) - 3u * std::uint32_t(a.hash());
    QCOMPARE(listOf({a, b}).hash(), int(expected));
    QVERIFY(listOf({a, b}).hash() != listOf({b, a}).hash());
}

void TstMathList::copyMoveAndSelfOperations()
{
    MMathList list = listOf({expressionItem("x"), MMathObject("t")});
    const MMathList original(list);
    QVERIFY(original.isEqual(list));
    QVERIFY(original.at(0) != list.at(0));   // deep copy

    // Self-append doubles the items once.
    list.appendCopies(list);
    // The list has two items, so appending it to itself must stop at four. A loop that read the
    // growing count would never end.
    QCOMPARE(list.count(), 4);
    QVERIFY(list.at(2)->isEquivalent(*original.at(0)));
    QVERIFY(list.at(3)->isEquivalent(*original.at(1)));

    MMathList& alias = list;
    // Through the alias this is a self-assignment. Clearing the target before copying would lose
    // the items, and the same holds for taking items from itself below.
    list = alias;
    QCOMPARE(list.count(), 4);
    list.takeItems(list);
    QCOMPARE(list.count(), 4);
    QCOMPARE(list.toPlainText(), original.toPlainText() + original.toPlainText());

    MMathList moved(std::move(list));
    QCOMPARE(moved.count(), 4);
    QCOMPARE(list.count(), 0);   // NOLINT(bugprone-use-after-move): the source is left empty

    MMathList taker(MMathObject("old"));
    // Taking items replaces what was there: "old" is gone and the source is left empty.
    taker.takeItems(moved);
    QCOMPARE(taker.count(), 4);
    QCOMPARE(moved.count(), 0);
    QVERIFY(taker.isNotEqual(original));

    // Move assignment and swaps hand the items over: the same objects, nothing copied.
    const MMathObject* first = taker.at(0);
    MMathList other(MMathObject("other"));
    const MMathObject* otherFirst = other.at(0);
    // std::swap consists of one move construction and two move assignments. The item addresses
    // must have changed sides, which rules out a copy in any of the three.
    std::swap(taker, other);
    QCOMPARE(other.at(0), first);
    QCOMPARE(taker.at(0), otherFirst);
    taker = std::move(other);
    QCOMPARE(taker.count(), 4);
    QCOMPARE(taker.at(0), first);
    QCOMPARE(other.count(), 0);   // NOLINT(bugprone-use-after-move): the source is left empty
    MMathList& same = taker;
    // A self-move must keep the items, although an ordinary move leaves its source empty.
    taker = std::move(same);
    QCOMPARE(taker.count(), 4);
}

void TstMathList::paintingWithValidCacheReturnsCachedBox()
{
    MMathList list(MMathObject("ab"));
    // The first measurement fills the cache that the rest of the test relies on.
    const MLayoutBox box = measured(list);
    QVERIFY(box.width() > 0);

    // A change made behind the list's back shows only after its cache is cleared.
    *list.at(0)->text() = "abcdef";
    QCOMPARE(measured(list), box);

    RecordingSink sink;
    QImage image = imageAt96Dpi(400, 100, Qt::white);
    MPaintContext ctx(&image);
    ctx.setupTwipMapping(0, 1.0);
    ctx.setSink(&sink);
    int origin[2] = {0, 0};
    // A final argument of 0 really draws. The sink receives the new text, while the returned box
    // is still the cached one for "ab".
    QCOMPARE(list.paint(&ctx, origin, 0), box);
    QCOMPARE(sink.allText(), QStringLiteral("abcdef"));
    // The origin advances by what was actually drawn, so it ends up beyond the width of the
    // outdated box.
    QVERIFY(origin[0] > box.width());

    list.clearCachedSizes(0);
    QVERIFY(measured(list).width() > box.width());
}

void TstMathList::appendCopiesAndTheCache()
{
    MMathList source(MMathObject("ab"));
    const MLayoutBox box = measured(source);

    MMathList empty;
    empty.appendCopies(source);
    *empty.at(0)->text() = "abcdef";
    // An empty list takes over the cached size of the source along with the copies, so the changed
    // text does not show yet.
    QCOMPARE(measured(empty), box);

    MMathList filled(MMathObject("x"));
    measured(filled);
    // A list with items of its own cannot use either cached box, neither that of "x" nor that of
    // "ab". It has to measure again, and the sum is wider than the source alone.
    filled.appendCopies(source);
    QCOMPARE(filled.count(), 2);
    QVERIFY(measured(filled).width() > box.width());
}

void TstMathList::styleSettersAndTheCache_data()
{
    QTest::addColumn<std::function<void(MMathList&)>>("setter");
    QTest::addColumn<bool>("keepsCache");

    QTest::newRow("italic") << std::function<void(MMathList&)>([](MMathList& l) { l.setItalic(1); }) << false;
    QTest::newRow("size") << std::function<void(MMathList&)>([](MMathList& l) { l.setFontSize(-300); }) << false;
    QTest::newRow("weight") << std::function<void(MMathList&)>([](MMathList& l) { l.setFontWeight(700); }) << false;
    QTest::newRow("reset") << std::function<void(MMathList&)>([](MMathList& l) { l.resetStyle(); }) << false;
    // Simplifying drops the cache even though both items are text, which simplifyItems leaves
    // unchanged.
    QTest::newRow("simplify") << std::function<void(MMathList&)>([](MMathList& l) { l.simplifyItems(600); }) << false;
    // Colour, underline and the answer mark do not alter the measured size, so the cache may
    // survive them.
    QTest::newRow("colour") << std::function<void(MMathList&)>([](MMathList& l) { l.setColor(200); }) << true;
    QTest::newRow("underline") << std::function<void(MMathList&)>([](MMathList& l) { l.setUnderline(1); }) << true;
    QTest::newRow("answer") << std::function<void(MMathList&)>([](MMathList& l) { l.markAsAnswer(); }) << true;
}

void TstMathList::styleSettersAndTheCache()
{
    QFETCH(std::function<void(MMathList&)>, setter);
    QFETCH(bool, keepsCache);

    MMathList list = listOf({MMathObject("ab"), MMathObject("c")});
    const MLayoutBox box = measured(list);
    *list.at(0)->text() = "abcdefgh";
    // The text has already grown unnoticed, so the box changes exactly when the setter drops the
    // cache.
    setter(list);
    QCOMPARE(measured(list) == box, keepsCache);
}

void TstMathList::queries()
{
    MMathList list = listOf({expressionItem("3"), expressionItem("-7")});
    double magnitude = 0;
    QVERIFY(list.largestMagnitude(&magnitude));
    // The magnitude ignores the sign, so −7 beats 3.
    QCOMPARE(magnitude, 7.0);
    QVERIFY(list.hasMathContent());
    QVERIFY(list.isManuallyEditable());
    QVERIFY(!list.hasIllFormedItem());

    list.append(MMathObject("words"));
    // A single item without a magnitude makes the whole query fail, even though the two numbers
    // are still there.
    QVERIFY(!list.largestMagnitude(&magnitude));

    QVERIFY(!MMathList(MMathObject("words")).hasMathContent());
    QVERIFY(!MMathList(MMathObject()).isManuallyEditable());

    list.setFontSize(-300);
    list.setItalic(1);
    // The size is set as −300 but read back as 300. Resetting the style returns it to 0.
    QCOMPARE(list.at(2)->size(), 300);
    QVERIFY(list.at(1)->italic());
    list.resetStyle();
    QCOMPARE(list.at(2)->size(), 0);
    QVERIFY(!list.at(1)->italic());
}

void TstMathList::simplifyItems()
{
    MMathList list = listOf({expressionItem("2+3"), MMathObject("2+3")});
    list.simplifyItems(600);
    // The expression becomes 5 and the text "2+3" stays as it is. Plain text joins items without a
    // separator, hence "52+3".
    QCOMPARE(list.toPlainText(), CString("52+3"));
}

void TstMathList::lines()
{
    MMathList list;
    QCOMPARE(list.lineCount(), 0);
    QVERIFY(list.lineAt(-1) == nullptr);

    // Asking a flat list for line 2 stacks it: line 0 holds the items, lines 1 and 2 are new.
    MMathList three = listOf({MMathObject("a"), MMathObject("b"), MMathObject("c")});
    QCOMPARE(three.lineCount(), 1);
    MMathList* last = three.lineAt(2);
    QVERIFY(last && last->isEmpty());
    QCOMPARE(three.count(), 1);
    QCOMPARE(three.at(0)->kind(), int(MathObjectVerticalList));
    QCOMPARE(three.lineCount(), 3);
    QCOMPARE(three.lineAt(0)->toPlainText(), CString("abc"));

    // Appending a line to a one-line list makes two lines; an empty list gets its first line.
    MMathList one = listOf({MMathObject("x")});
    one.appendLine(listOf({MMathObject("y")}));
    QCOMPARE(one.lineCount(), 2);
    QCOMPARE(one.lineAt(1)->toPlainText(), CString("y"));
    list.appendLine(listOf({MMathObject("z")}));
    QCOMPARE(list.lineCount(), 1);
    QCOMPARE(list.lineAt(0)->toPlainText(), CString("z"));

    // A list handed over makes the line a copy makes, and is left empty; a copied one keeps its items.
    MMathList line = listOf({MMathObject("w"), expressionItem("2x+3")});
    MMathList copiedInto = listOf({MMathObject("x")});
    copiedInto.appendLine(line);
    QCOMPARE(line.count(), 2);
    MMathList movedInto = listOf({MMathObject("x")});
    movedInto.appendLine(std::move(line));
    QVERIFY(line.isEmpty());
    // Comparing the serialized bytes shows that moving a line in leaves the same content as
    // copying it, not merely the same text.
    QCOMPARE(serializedBytes(movedInto), serializedBytes(copiedInto));
}

void TstMathList::archiveRoundTripAndBytes()
{
    // An empty list is a 32-bit version followed by a 16-bit item count of zero. Each item follows
    // after the count.
    QCOMPARE(serializedBytes(MMathList()), hexBytes("01000000 0000"));

    MMathObject text("a");
    QCOMPARE(serializedBytes(MMathList(text)), hexBytes("01000000 0100") + objectBytes(&text));

    MMathList list = listOf({MMathObject("Solve "), expressionItem("2x+3"), MMathObject(".")});
    MMathList loaded(MMathObject("old"));
    // Loading replaces the earlier content, so "old" must not appear next to the three loaded
    // items.
    serializeFrom(loaded, serializedBytes(list));
    QVERIFY(loaded.isEqual(list));
    QCOMPARE(loaded.toPlainText(), list.toPlainText());
}

void TstMathList::futureVersionKeepsItems()
{
    MMathList list = listOf({MMathObject("a"), MMathObject("b")});
    // The version has to be checked before the items are touched. Clearing the list first would
    // leave it empty after the exception.
    QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, serializeFrom(list, hexBytes("02000000 0000")));
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.toPlainText(), CString("ab"));
}

VELTO_TEST_CLASS(TstMathList)
#include "tst_mathlist.moc"
