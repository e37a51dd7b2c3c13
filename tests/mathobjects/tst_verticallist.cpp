/*
 * Checks MVerticalList, a stack of math lines: its layout, drawing, markup, text flow, spoken
 * text, comparison and archive form. Layout tests build the list from boxes of known size, so the
 * expected figures can be worked out by hand. Where a text must break at a certain word, the width
 * limit comes from measuring a string in the default font. Drawing goes to a recording sink whose
 * contents are then compared, while plain measuring sets no sink. QtTest runs initTestCase before
 * the other slots, so the math classes are registered by then.
 */
#include "archivehelpers.h"
#include "carchive.h"
#include "mathclasses.h"
#include "mathfonts.h"
#include "mexception.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpaintcontext.h"
#include "mshape.h"
#include "msimplelinesegment.h"
#include "mverticallist.h"
#include "recordingsink.h"
#include "testregistry.h"
#include "textruns.h"

#include <QTest>

namespace {

// A line whose box is 101 wide, 300 high with descent 60 (a figure kept on its own coordinates).
MMathList boxLine()
{
    // Both ends of a span count: 100 - 0 + 1 gives the width 101, and 239 + 60 + 1 the height 300.
    // With y growing upwards, the 60 units under zero are the descent.
    auto* shape = new MShape;
    shape->addChild(new MSimpleLineSegment(0, -60, 100, 239));
    shape->setLayoutMode(MShape::KeepOwnCoordinates);
    MMathList line;
    line.appendShape(shape);
    return line;
}

// Both lines have the same box, so only the gap and the delimiter code can change the measured
// size from test to test.
MVerticalList twoBoxLines(int gap, int delimiters)
{
    MVerticalList list;
    list.appendLine(boxLine());
    list.appendLine(boxLine());
    list.setLineGap(gap);
    list.setDelimiters(delimiters);
    return list;
}

// Lays the list out with a throwaway origin, so the caller's pen stays where it is. The final 1
// asks for the size only; tests that draw pass 0.
MLayoutBox measured(MVerticalList& list)
{
    MPaintContext ctx;
    ctx.setupTwipMapping(0, 1.0);
    int origin[2] = {0, 0};
    return list.paint(&ctx, origin, 1);
}

// Records the glyphs drawn into rectangles (stretched delimiters).
class GlyphSink : public RecordingSink
{
public:
    void drawTextInRect(MPaintContext*, const QRectF&, int, const QString& text) override { glyphs << text; }
    QStringList glyphs;
};

// The result serves as a flow limit, which is exact only while the flowed text is set in this same
// default font.
int textWidth(const QString& text)
{
    MPaintContext scratch;
    MLayoutBox box;
    int origin[2] = {0, 0};
    return drawTextRun(box, &scratch, *defaultMathFont(), text, origin, true).width();
}

QStringList lineTexts(const MVerticalList& list)
{
    QStringList texts;
    for (int i = 0; i < list.lineCount(); ++i)
        texts << list.line(i)->toPlainText().toQString();
    return texts;
}

} // namespace

class TstVerticalList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }

    void stacking()
    {
        MVerticalList gapped = twoBoxLines(100, DelimitersNone);
        const MLayoutBox box = measured(gapped);
        QCOMPARE(box.width(), 101);
        QCOMPARE(box.height(), 700);
        // The baseline stays that of the first line, so all that follows counts as descent: 60 +
        // 100 + 300 = 460, out of the height 300 + 100 + 300 = 700.
        QCOMPARE(box.descent(), 460);

        // Drawing puts the second line below the first and advances the pen by the width.
        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);
        int origin[2] = {1000, 0};
        gapped.paint(&ctx, origin, 0);
        QCOMPARE(origin[0], 1101);
        QCOMPARE(sink.lines.size(), 2);
        QCOMPARE(sink.lines[0].points[1].y(), 239.0);
        // The second baseline lies at -60 - 100 - 240 = -400: the first descent, the gap, then the
        // part of the second box above its baseline. The segment ends 239 above that, at -161.
        QCOMPARE(sink.lines[1].points[1].y(), 239.0 - 60 - 100 - 240);
    }

    void delimiters_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("glyphs");
        QTest::newRow("parentheses") << 1 << QStringList({"(", ")"});
        // Either side may be missing: this code draws a right glyph with nothing on the left.
        QTest::newRow("right parenthesis") << 3 << QStringList({")"});
        QTest::newRow("braces") << 4 << QStringList({"{", "}"});
        QTest::newRow("bracket and parenthesis") << 10 << QStringList({"[", ")"});
        // A code without glyphs is not an error; the list is drawn bare and keeps the width 101.
        QTest::newRow("unknown code") << 12 << QStringList();
    }

    void delimiters()
    {
        QFETCH(int, code);
        QFETCH(QStringList, glyphs);
        MVerticalList list = twoBoxLines(0, code);
        MPaintContext ctx;
        GlyphSink sink;
        ctx.setSink(&sink);
        int origin[2] = {0, 0};
        const MLayoutBox drawn = list.paint(&ctx, origin, 0);
        QCOMPARE(sink.glyphs, glyphs);
        // Measuring must agree with drawing, and the pen must move by the same width, or whatever
        // follows the list would be misplaced.
        const MLayoutBox box = measured(list);
        QCOMPARE(box.width(), drawn.width());
        QCOMPARE(origin[0], drawn.width());
        QCOMPARE(box.width() > 101, !glyphs.isEmpty());
        // With no gap this is 300 + 300, so the stretched delimiters add to the width but not to
        // the height.
        QCOMPARE(box.height(), 600);
        // These lines hold shapes, not expressions, and the markup is then empty rather than
        // partial.
        QVERIFY(!list.supportsNotation(NotationTeX));
        QCOMPARE(list.markup(NotationTeX), CString());
    }

    void markupForms()
    {
        MVerticalList none;
        // No lines means no markup at all, not an empty V element.
        QCOMPARE(none.delimitedMarkup(NotationTeX), CString());
        QVERIFY(none.supportsNotation(NotationAsciiMath));

        MVerticalList one;
        MMathList line(MMathObject(MExpression("x+1")));
        one.appendLine(line);
        // A single line is written exactly as the line itself; the V and L wrapping appears with
        // the second line.
        QCOMPARE(one.delimitedMarkup(NotationTeX), line.delimitedMarkup(NotationTeX));
        QCOMPARE(one.markup(NotationTeX), line.markup(NotationTeX));

        MVerticalList two;
        two.appendLine(line);
        two.appendLine(line);
        const CString text = two.delimitedMarkup(NotationTeX);
        QVERIFY2(text.startsWith("<V"), text.data());
        QVERIFY(text.endsWith("</L></V>"));
        QCOMPARE(text.toQString().count(QStringLiteral("<L>")), 2);
    }

    void flowText()
    {
        // The limit equals the width of the first two words, so a line that fills it exactly still
        // fits. The blank at the break belongs to neither line.
        const int room = textWidth(QStringLiteral("one two"));
        MVerticalList words("one two three", room);
        QCOMPARE(lineTexts(words), QStringList({"one two", "three"}));

        // A word wider than the width is cut, and the hyphen counts towards the width.
        const int narrow = textWidth(QStringLiteral("abc-"));
        MVerticalList cut("abcdefgh", narrow);
        const QStringList pieces = lineTexts(cut);
        QVERIFY(pieces.size() >= 2);
        QCOMPARE(pieces.first(), QStringLiteral("abc-"));
        // One character has to be placed even when it is wider than the limit, or the flow could
        // not move on; hence the exception for pieces of size 1.
        for (const QString& piece : pieces)
            QVERIFY2(textWidth(piece) <= narrow || piece.size() == 1, qPrintable(piece));
        // The source has no hyphen of its own, so removing them takes out just the inserted ones
        // and must leave the whole word in order.
        QCOMPARE(pieces.join(QString()).remove(u'-'), QStringLiteral("abcdefgh"));

        // Two line feeds in a row leave an empty line drawn as a blank; CR LF counts as one.
        MVerticalList blank("a\r\n\nb", 10000);
        QCOMPARE(lineTexts(blank), QStringList({"a", " ", "b"}));

        // Width 0: one character per line, never half of a multi-byte character.
        MVerticalList accents("\xc3\xa9\xc3\xa9\xc3\xa9", 0);
        // Each character takes two bytes, so the six bytes make three lines; cutting by bytes
        // would make six.
        QCOMPARE(accents.lineCount(), 3);
        for (const QString& piece : lineTexts(accents))
            QCOMPARE(piece, QString::fromUtf8("\xc3\xa9"));
    }

    // Lines flowed from one text read as that text again, spoken as one line; a blank line keeps
    // the texts apart. A list that holds the lines speaks them as text, not as their markup.
    void spokenText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("widest");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("wrapped words") << QByteArray("rotation 90 degrees counterclockwise about the origin")
                                       << QStringLiteral("rotation 90 degrees counterclockwise about the")
                                       << QStringList{"rotation 90 degrees counterclockwise about the origin"};
        // The flow writes a hyphen at the cut, and it must not be heard: the pieces are spoken as
        // the whole word.
        QTest::newRow("word cut by the flow") << QByteArray("abcdefgh") << QStringLiteral("abc-")
                                              << QStringList{"abcdefgh"};
        QTest::newRow("blank line") << QByteArray("Round\n\nyour answer") << QStringLiteral("your answer")
                                    << QStringList{"Round", "your answer"};
    }
    void spokenText()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, widest);
        QFETCH(QStringList, parts);
        QStringList spokenParts;
        // Each part is spoken from a list too wide to wrap, which gives the reference. Two spaces
        // join the parts, as the list does at a blank line.
        for (const QString& part : parts)
            spokenParts << MVerticalList(part.toUtf8().constData(), 1000000).accessibleText(1).toQString();
        const QString expected = spokenParts.join(QStringLiteral("  "));
        MVerticalList lines(text.constData(), textWidth(widest));
        // Makes sure the text really was broken; on a single line the comparison below would prove
        // nothing.
        QVERIFY(lines.lineCount() >= 2);
        QCOMPARE(lines.accessibleText(1).toQString(), expected);
        MMathList list(MMathObject("Describe: "));
        list.append(MMathObject(lines));
        const QString spoken = list.accessibleText(1).toQString();
        QVERIFY2(spoken.contains(expected) && !spoken.contains(QLatin1String("<L>")), qPrintable(spoken));
    }

    // Lines appended one by one are not pieces of one text, so they stay apart in speech even with
    // no blank line between them.
    void separateLinesSpokenApart()
    {
        MVerticalList two;
        MMathList line(MMathObject(MExpression("x+1")));
        two.appendLine(line);
        two.appendLine(line);
        const CString one = line.accessibleText(1);
        QCOMPARE(two.accessibleText(1), one + "  " + one);
    }

    void comparisonAndArchive()
    {
        MVerticalList list = twoBoxLines(100, DelimitersBraces);
        list.setColor(0x0000FF);
        MVerticalList copy(list);
        QVERIFY(copy.isEqual(list));
        QCOMPARE(copy.hash(), list.hash());
        // Delimiters count in the comparison, and changing them in the copy must leave the source
        // as it was.
        copy.setDelimiters(DelimitersNone);
        QVERIFY(!copy.isEqual(list));

        const QByteArray bytes = serializedBytes(list);
        MVerticalList back;
        serializeFrom(back, bytes);
        QVERIFY(back.isEqual(list));
        QCOMPARE(back.color(), 0x0000FF);
        QCOMPARE(back.lineGap(), 100);
        // Storing the loaded list again must give identical bytes, a stricter check than comparing
        // the fields one by one.
        QCOMPARE(serializedBytes(back), bytes);

        // Version 1 has neither delimiters nor colour, version 2 no gap.
        QByteArray old;
        {
            CArchive ar(&old, CArchive::Store);
            ar.writeInt32(1);
            ar.writeCount(0);
            ar.detach();
        }
        // The target still holds braces and a gap of 100 from the load above. Reading must reset
        // what the old version does not store, or those values would stay.
        serializeFrom(back, old);
        QCOMPARE(back.lineCount(), 0);
        QCOMPARE(back.delimiters(), 0);
        QCOMPARE(back.lineGap(), 0);

        // Just the version number is written, so the reader has to refuse it before it looks for
        // any further data.
        QByteArray future;
        {
            CArchive ar(&future, CArchive::Store);
            ar.writeInt32(4);
            ar.detach();
        }
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, serializeFrom(back, future));
    }
};

// A Q_OBJECT class defined in a .cpp file needs its moc file included after the class.
VELTO_TEST_CLASS(TstVerticalList)
#include "tst_verticallist.moc"
