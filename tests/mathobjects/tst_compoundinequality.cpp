// Compound inequalities: reading typed text, texts, markup, comparison, values, drawing and archive.

#include "mathfonts.h"
#include "mathglyphs.h"
#include "mbinaryrelation.h"
#include "mcompoundinequality.h"
#include "mexception.h"
#include "mexpression.h"
#include "mpaintcontext.h"
#include "archivehelpers.h"
#include "recordingsink.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <memory>

namespace {

// Takes a copy, so temporaries and const objects can be printed too, and nothing the call does
// reaches the caller's object.
QString plain(MCompoundInequality c)
{
    return c.toPlainText().toQString();
}

QString plain(MInequality i)
{
    return i.toPlainText().toQString();
}

MCompoundInequality parsed(const char* text)
{
    return MCompoundInequality(CString(text));
}

// Tidies both sides before pairing them. The relation is handed on unchecked, which lets
// sideQueries build a condition with the unknown code 30.
MInequality tidyInequality(const char* left, int relation, const char* right)
{
    MExpression l(left);
    MExpression r(right);
    l.simplify(SIMPLIFY_TIDY);
    r.simplify(SIMPLIFY_TIDY);
    return MInequality(l, relation, r);
}

// Draws on an image through a recording sink and returns the box.
MLayoutBox drawn(MCompoundInequality& object, RecordingSink& sink, int* origin)
{
    // The image serves as a device to lay out and draw on. The tests never look at its pixels;
    // they read the texts caught by the sink, the returned box and the origin.
    QImage image = imageAt96Dpi(600, 100, Qt::white);
    MPaintContext ctx(&image);
    ctx.setupTwipMapping(0, 1.0);
    ctx.setSink(&sink);
    // The layout call gets the address of a local copy, so the shared default font cannot be
    // changed through that pointer.
    QFont font(*defaultMathFont());
    return object.layout(nullptr, &ctx, origin, &font, false);
}

} // namespace

// Lets QVariant hold the type, which addColumn and QFETCH need for the tables that carry whole
// objects instead of texts.
Q_DECLARE_METATYPE(MCompoundInequality)

class TstCompoundInequality : public QObject
{
    Q_OBJECT

private slots:
    void parseText_data();
    void parseText();
    void unreadableText_data();
    void unreadableText();
    void chainedShowsMiddleOnce();
    void defaultAndBuiltObjects();
    void equalityAndHash_data();
    void equalityAndHash();
    void satisfiedBy_data();
    void satisfiedBy();
    void markup_data();
    void markup();
    void drawing();
    void sideQueries();
    void textsUnderCommaLocale();
    void archive();
};

// Connective 55 is written as "and", 56 as "or". A chained text such as 1 < x <= 5 is held as two
// full conditions, 1 < x and x <= 5, and only the output joins them again at the shared middle.
void TstCompoundInequality::parseText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("connective");
    QTest::addColumn<bool>("chained");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("plainText");

    QTest::newRow("chained less") << "1 < x <= 5" << 55 << true << "1 < x" << "x <= 5" << "1 < x <= 5";
    QTest::newRow("chained greater") << "5 >= x >= 1" << 55 << true << "5 >= x" << "x >= 1" << "5 >= x >= 1";
    // The first sign has two characters, so the middle has to start after the "=", or that
    // character would end up in the expression for x.
    QTest::newRow("first sign with =") << "1 <= x < 5" << 55 << true << "1 <= x" << "x < 5" << "1 <= x < 5";
    QTest::newRow("no blanks") << "-2<=x<5" << 55 << true << "-2 <= x" << "x < 5" << "-2 <= x < 5";
    // Two signs without a connective still split the text into two conditions around b. Because <
    // and > point in opposite directions the pair is not chained, and it is written out in full
    // with "and".
    QTest::newRow("two signs, mixed directions")
        << "a < b > c" << 55 << false << "a < b" << "b > c" << "a < b and b > c";
    QTest::newRow("or") << "x < 1 or x > 3" << 56 << false << "x < 1" << "x > 3" << "x < 1 or x > 3";
    QTest::newRow("OR") << "x < 1 OR x > 3" << 56 << false << "x < 1" << "x > 3" << "x < 1 or x > 3";
    QTest::newRow("Or") << "x < 1 Or x > 3" << 56 << false << "x < 1" << "x > 3" << "x < 1 or x > 3";
    QTest::newRow("and") << "x > 0 and x < 5" << 55 << false << "x > 0" << "x < 5" << "x > 0 and x < 5";
    QTest::newRow("AND") << "x >= 0 AND y < 5" << 55 << false << "x >= 0" << "y < 5" << "x >= 0 and y < 5";
    // Chaining depends on the conditions, not on how they were typed: the right side of the first
    // equals the left side of the second and both signs point the same way, so the written And
    // disappears from the output.
    QTest::newRow("And, chained") << "1 < x And x < 2" << 55 << true << "1 < x" << "x < 2" << "1 < x < 2";
    // A repeated condition is printed once, although both halves are still held and can be read
    // separately.
    QTest::newRow("same condition twice") << "x < 1 and x < 1" << 55 << false << "x < 1" << "x < 1" << "x < 1";
    // Only the three written forms are connectives: the chained reading takes over.
    QTest::newRow("oR is no connective")
        << "x < 1 oR x > 3" << 55 << false << "x < oRx" << "oRx > 3" << "x < oRx and oRx > 3";
    // With no blank before it, "or" is not taken as a connective, and "1or x" between the two
    // signs becomes the middle expression. It is read as a product in which the factor 1 drops
    // out, leaving orx on both sides of the split.
    QTest::newRow("connective needs blanks") << "x<1or x>3" << 55 << false << "x < orx" << "orx > 3"
                                             << "x < orx and orx > 3";
}

void TstCompoundInequality::parseText()
{
    QFETCH(QString, text);
    QFETCH(int, connective);
    QFETCH(bool, chained);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, plainText);

    MCompoundInequality c(CString(text.toUtf8().constData()));
    QCOMPARE(c.connective(), connective);
    QVERIFY(c.isValid());
    QCOMPARE(c.isChained(), chained);
    QCOMPARE(plain(c.first()), first);
    QCOMPARE(plain(c.second()), second);
    QCOMPARE(plain(c), plainText);
    // The linear text is the plain text in square brackets, so the one expected column serves
    // both.
    QCOMPARE(c.toLinearText().toQString(), "[" + plainText + "]");
}

void TstCompoundInequality::unreadableText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("no sign") << "x";
    QTest::newRow("empty") << "";
    QTest::newRow("sign first") << "<x<3";
    // One sign gives only one condition; without a connective the text needs two signs to be
    // split.
    QTest::newRow("one sign") << "3 < x";
    QTest::newRow("connective at the start") << " or x < 1";
    // Split at "or" first, so the first half holds "and" and does not read.
    QTest::newRow("or before and") << "x < 1 and y > 2 or z > 3";
}

// No connective: nothing drawn, no markup, refused by every notation.
void TstCompoundInequality::unreadableText()
{
    QFETCH(QString, text);
    MCompoundInequality c(CString(text.toUtf8().constData()));
    // Connective 0 is the state that text which cannot be read leaves behind. The object can still
    // be asked for everything below, and each call has to give an empty, zero or false answer
    // instead of failing.
    QCOMPARE(c.connective(), 0);
    QVERIFY(!c.isValid());
    QVERIFY(c.markup(NotationTeX).isEmpty());
    QVERIFY(c.markup(NotationAsciiMath).isEmpty());
    QVERIFY(!c.supportsNotation(NotationAsciiMath));
    QCOMPARE(c.measure().width(), 0);
    QVERIFY(!c.isSatisfiedBy(MExpression("0"), MExpression("x")));
}

// Both halves hold the middle expression, so printing them one after the other would show x twice.
// The text and the drawing are checked separately, once for each direction of the signs.
void TstCompoundInequality::chainedShowsMiddleOnce()
{
    for (const char* text : {"1 < x <= 5", "5 >= x >= 1"}) {
        MCompoundInequality c = parsed(text);
        QCOMPARE(plain(c).count('x'), 1);
        RecordingSink sink;
        int origin[2] = {0, -1000};
        drawn(c, sink, origin);
        // The drawn pieces are joined before counting, so the result does not depend on how the
        // drawing splits its text.
        QCOMPARE(sink.textList().join(QString()).count('x'), 1);
    }
}

void TstCompoundInequality::defaultAndBuiltObjects()
{
    MCompoundInequality c;
    QCOMPARE(c.toLinearText().toQString(), QString("[1 < 1 and 1 > 1]"));
    QVERIFY(c.isValid());
    // Both halves meet at 1, so a shared middle alone does not make a chain; the signs < and >
    // point in opposite directions.
    QVERIFY(!c.isChained());

    // The factory hands over a new object through a base pointer, so it is owned at once, and the
    // cast then checks that it has the right type.
    std::unique_ptr<CObject> made(MCompoundInequality::classRecord()->createObject());
    auto* madeCompound = dynamic_cast<MCompoundInequality*>(made.get());
    QVERIFY(madeCompound);
    QCOMPARE(madeCompound->toLinearText().toQString(), QString("[1 < 1 and 1 > 1]"));
    QCOMPARE(made->runtimeClass()->name().toQString(), QString("MCompoundInequality"));

    MCompoundInequality built(MExpression("-2"), RELATION_LESS_EQUAL, MExpression("x"), RELATION_LESS,
                              MExpression("5"));
    QCOMPARE(plain(built), QString("-2 <= x < 5"));
    QVERIFY(built.isChained());
    // 30 is not a known relation and is stored as RELATION_INVALID. That alone prevents chaining,
    // although the middle is shared as in the object above.
    MCompoundInequality badCode(MExpression("1"), 30, MExpression("x"), RELATION_LESS, MExpression("5"));
    QCOMPARE(badCode.first().relation(), int(RELATION_INVALID));
    QVERIFY(!badCode.isChained());

    const MInequality a = tidyInequality("x", RELATION_LESS, "1");
    const MInequality b = tidyInequality("x", RELATION_GREATER, "3");
    QCOMPARE(MCompoundInequality(a, CONNECTIVE_OR, b).connective(), 56);
    // 57 lies just past the code for "or". The constructor turns it into 0, unlike loading from an
    // archive, which keeps an unknown connective as it was read.
    MCompoundInequality noConnective(a, 57, b);
    QCOMPARE(noConnective.connective(), 0);
    QVERIFY(!noConnective.isValid());
    QCOMPARE(plain(noConnective), QString("ERROR 197.7"));

    // Copies are deep and keep the connective.
    MCompoundInequality copy(noConnective);
    copy = parsed("x < 1 or x > 3");
    // first() gives access to the stored condition itself, not to a copy, so the new sign appears
    // in the printed text.
    copy.first().setRelation(RELATION_LESS_EQUAL);
    QCOMPARE(plain(copy), QString("x <= 1 or x > 3"));
    QCOMPARE(plain(noConnective), QString("ERROR 197.7"));
}

void TstCompoundInequality::equalityAndHash_data()
{
    QTest::addColumn<MCompoundInequality>("a");
    QTest::addColumn<MCompoundInequality>("b");
    QTest::addColumn<bool>("equal");

    const MInequality low = tidyInequality("x", RELATION_LESS, "1");
    const MInequality high = tidyInequality("x", RELATION_GREATER, "3");
    QTest::newRow("same") << parsed("x < 1 or x > 3") << parsed("x<1 or x>3") << true;
    // Swapped halves are matched without regard to the connective: "or" equals "and" in this row,
    // and 0 equals "or" two rows further down.
    QTest::newRow("swapped, or against and") << parsed("x < 1 or x > 3") << parsed("x > 3 and x < 1") << true;
    QTest::newRow("swapped, both or") << parsed("x < 1 or x > 3") << parsed("x > 3 or x < 1") << true;
    QTest::newRow("no connective against or")
        << MCompoundInequality(low, 0, high) << MCompoundInequality(high, CONNECTIVE_OR, low) << true;
    QTest::newRow("other bound") << parsed("x < 1 or x > 3") << parsed("x < 1 or x > 4") << false;
    QTest::newRow("other sign") << parsed("x < 1 or x > 3") << parsed("x <= 1 or x > 3") << false;
    // Sides are not compared crosswise: x < 1 and 1 > x are different conditions.
    QTest::newRow("flipped condition") << parsed("x < 1 or x > 3") << parsed("1 > x or x > 3") << false;
}

void TstCompoundInequality::equalityAndHash()
{
    QFETCH(MCompoundInequality, a);
    QFETCH(MCompoundInequality, b);
    QFETCH(bool, equal);
    QCOMPARE(a.isEqual(b), equal);
    QCOMPARE(b.isEqual(a), equal);
    // Equal objects need equal hashes, so the hash may depend neither on the order of the halves
    // nor on the connective. Unequal pairs are not compared, because their hashes are allowed to
    // collide.
    if (equal)
        QCOMPARE(a.hashCode(), b.hashCode());
}

void TstCompoundInequality::satisfiedBy_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("satisfied");

    // The value replaces x in both halves. Here 1 < 1 fails, which is enough to reject it although
    // 1 <= 5 holds.
    QTest::newRow("open end") << "1 < x <= 5" << "1" << false;
    QTest::newRow("closed end") << "1 < x <= 5" << "5" << true;
    QTest::newRow("inside") << "1 < x <= 5" << "3/2" << true;
    QTest::newRow("beyond") << "1 < x <= 5" << "11/2" << false;
    QTest::newRow("below") << "1 < x <= 5" << "0" << false;
    QTest::newRow("chained greater, ends") << "5 >= x >= 1" << "1" << true;
    QTest::newRow("or, first holds") << "x < 1 or x > 3" << "0" << true;
    QTest::newRow("or, second holds") << "x < 1 or x > 3" << "4" << true;
    // At the boundary both halves fail, 1 < 1 and 1 > 3, so not even "or" is satisfied.
    QTest::newRow("or, lower boundary") << "x < 1 or x > 3" << "1" << false;
    QTest::newRow("or, upper boundary") << "x < 1 or x > 3" << "3" << false;
    QTest::newRow("or with equality, boundary") << "x <= 1 or x >= 3" << "3" << true;
    QTest::newRow("and, disjoint") << "x < 1 and x > 3" << "2" << false;
}

void TstCompoundInequality::satisfiedBy()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(bool, satisfied);
    const MCompoundInequality c(CString(text.toUtf8().constData()));
    QCOMPARE(c.isSatisfiedBy(MExpression(value.toUtf8().constData()), MExpression("x")), satisfied);
}

void TstCompoundInequality::markup_data()
{
    QTest::addColumn<MCompoundInequality>("object");
    QTest::addColumn<QString>("tex");
    QTest::addColumn<QString>("asciiMath");

    // The blank after \lt is needed because a letter follows: \ltx would be read as one command
    // name. Before the digit in \le5 no blank is needed.
    QTest::newRow("chained") << parsed("1 < x <= 5") << "1\\lt x\\le5" << "1ltxlt=5";
    QTest::newRow("or") << parsed("x < 1 or x > 3") << "x\\lt1\\text{ or }x>3" << "xlt1orx>3";
    QTest::newRow("and") << parsed("x > 0 and x < 5") << "x>0\\text{ and }x\\lt5" << "x>0and xlt5";
    QTest::newRow("same condition twice") << parsed("x < 1 and x < 1") << "x\\lt1" << "xlt1";
    QTest::newRow("no connective") << parsed("x") << "" << "";
}

void TstCompoundInequality::markup()
{
    QFETCH(MCompoundInequality, object);
    QFETCH(QString, tex);
    QFETCH(QString, asciiMath);
    QCOMPARE(object.markup(NotationTeX).toQString(), tex);
    QCOMPARE(object.markup(NotationAsciiMath).toQString(), asciiMath);
}

void TstCompoundInequality::drawing()
{
    // Chained: the second sign in the symbol font, then only the right end.
    MCompoundInequality chained = parsed("1 < x <= 5");
    RecordingSink sink;
    int origin[2] = {100, -1000};
    const MLayoutBox box = drawn(chained, sink, origin);
    // Drawing moves the origin to the right by the width of the box, so 100 becomes 100 plus that
    // width and whatever comes next can start there.
    QCOMPARE(origin[0], 100 + box.width());
    const QString lessEqual = QStringLiteral(" ") + mathGlyph(3) + QStringLiteral(" ");
    const RecordingSink::Text* sign = sink.find(lessEqual);
    QVERIFY(sign);
    QCOMPARE(sign->font.family(), symbolFontCopy(*defaultMathFont(), QFont::StyleNormal).family());
    // The second half adds only its sign and right end, so 5 is the last text drawn and x is not
    // repeated.
    QCOMPARE(sink.textList().last(), QString("5"));
    MPaintContext measuring;
    int zero[2] = {0, 0};
    // A context without an image has to give the same width as real drawing, or space reserved by
    // measuring would not fit what is drawn.
    QCOMPARE(chained.paint(&measuring, zero, 1).width(), box.width());

    // Joined: the word in the given font between the two conditions.
    MCompoundInequality joined = parsed("x < 1 or x > 3");
    RecordingSink joinedSink;
    int o2[2] = {0, -1000};
    const MLayoutBox joinedBox = drawn(joined, joinedSink, o2);
    const RecordingSink::Text* word = joinedSink.find(QStringLiteral(" or "));
    QVERIFY(word);
    QCOMPARE(word->font.family(), defaultMathFont()->family());
    MInequality first = joined.first();
    // Two conditions side by side plus the word between them must take more room than twice the
    // first condition.
    QVERIFY(joinedBox.width() > 2 * first.measure().width());

    // The same condition twice draws once.
    MCompoundInequality twice = parsed("x < 1 and x < 1");
    QCOMPARE(twice.measure().width(), first.measure().width());

    // Without a connective nothing is drawn.
    MCompoundInequality invalid = parsed("x");
    RecordingSink emptySink;
    int o3[2] = {0, -1000};
    QCOMPARE(drawn(invalid, emptySink, o3).width(), 0);
    QVERIFY(emptySink.textList().isEmpty());
    // With nothing drawn, the origin must not move either.
    QCOMPARE(o3[0], 0);
}

void TstCompoundInequality::sideQueries()
{
    MCompoundInequality c = parsed("-7 < 2x and y <= 3");
    const QList<MPrintable*> children = c.childPrintables();
    // The four sides come in reading order: left and right of the first condition, then left and
    // right of the second.
    QCOMPARE(children.size(), 4);
    // The addresses are compared, so the list has to point at the object's own sides and not at
    // copies. The cast gives QCOMPARE two arguments of the same type.
    QCOMPARE(children.at(0), static_cast<MPrintable*>(&c.first().left()));
    QCOMPARE(children.at(3), static_cast<MPrintable*>(&c.second().right()));
    QVERIFY(c.containsKindOrVariable('y'));
    QVERIFY(!c.containsKindOrVariable('z'));
    QVERIFY(!c.isMalformed());
    QVERIFY(c.isFlat());
    QVERIFY(!parsed("1/2 < x < 3").isFlat());
    QVERIFY(c.supportsNotation(NotationTeX));
    // Markup needs a known connective and known relations. This line takes away the connective,
    // and the next check spoils one relation with code 30.
    QVERIFY(!MCompoundInequality(c.first(), 0, c.second()).supportsNotation(NotationTeX));
    QVERIFY(!MCompoundInequality(tidyInequality("x", 30, "1"), CONNECTIVE_OR, c.second())
                 .supportsNotation(NotationTeX));
    double largest = 0.0;
    QVERIFY(parsed("1 < 12 and -30 < 4").largestMagnitude(&largest));
    // By magnitude: -30 counts as 30.
    QCOMPARE(largest, 30.0);
}

void TstCompoundInequality::textsUnderCommaLocale()
{
    // The object stays alive for the whole test. Under a locale with a decimal comma, numbers
    // still have to be read and written with a point.
    GermanLocale german;
    QCOMPARE(plain(parsed("0.5 < x <= 2.25")), QString("0.5 < x <= 2.25"));
    QCOMPARE(parsed("x < 0.5 or x > 1.5").markup(NotationAsciiMath).toQString(), QString("xlt0.5orx>1.5"));
}

void TstCompoundInequality::archive()
{
    MCompoundInequality c = parsed("x < 1 or x > 3");
    const QByteArray bytes = serializedBytes(c);
    // Four leading bytes come first, then both conditions in their own stored form, and the
    // connective last: 38 hex is 56, the code for "or". The tests below rely on these positions
    // when they patch the first or last four bytes.
    QCOMPARE(bytes, hexBytes("01000000") + storedBytes(c.first()) + storedBytes(c.second()) + hexBytes("38000000"));

    MCompoundInequality loaded;
    serializeFrom(loaded, bytes);
    QVERIFY(loaded.isEqual(c));
    QCOMPARE(loaded.connective(), 56);
    QCOMPARE(plain(loaded), QString("x < 1 or x > 3"));

    // The connective is kept as read.
    QByteArray odd = bytes;
    odd.replace(odd.size() - 4, 4, hexBytes("07000000"));
    MCompoundInequality oddLoaded;
    serializeFrom(oddLoaded, odd);
    QCOMPARE(oddLoaded.connective(), 7);
    // Keeping 7 does not make it usable; the object reports itself as invalid.
    QVERIFY(!oddLoaded.isValid());

    // Through an object reference: the factory makes the object that is loaded.
    QByteArray objectData = objectBytes(&c);
    CArchive in(&objectData, CArchive::Load);
    // The caller owns the object that is read, so it goes straight into a unique_ptr, and it is
    // checked for null before use.
    std::unique_ptr<MCompoundInequality> read(in.readOwnedObjectAs<MCompoundInequality>());
    QVERIFY(read);
    QVERIFY(read->isEqual(c));

    QByteArray future = bytes;
    // Raising the leading number from 1 to 2 makes the data count as coming from a newer version,
    // which has to be refused with an exception instead of being read in part.
    future.replace(0, 4, hexBytes("02000000"));
    MCompoundInequality refused;
    QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, serializeFrom(refused, future));
}

VELTO_TEST_CLASS(TstCompoundInequality)
#include "tst_compoundinequality.moc"
