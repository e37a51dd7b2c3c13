/*
 * Checks how MMathList breaks into lines: wrapping to a width, flowing the lines of an
 * MVerticalList into a list, joining parts into an enumeration, and undoing a wrap with unwrapped.
 * A list that needs no break stays flat; otherwise its first item becomes a vertical list that
 * holds the lines. lineCount and lineAt read both forms alike, which lets one helper compare them.
 * wordWrap changes the list in place, so tests that need the unwrapped list afterwards wrap a
 * copy. Widths that must force a break are measured from strings or from the list itself.
 */
#include "mathclasses.h"
#include "mathfonts.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpaintcontext.h"
#include "mverticallist.h"
#include "testregistry.h"
#include "textruns.h"

#include <QTest>

namespace {

// Measures in the default font, so a limit taken from here does not suit text with its own size or
// weight; stylesSurviveWrapping measures a styled object instead.
int textWidth(const char* text)
{
    MPaintContext scratch;
    scratch.setupTwipMapping(0, 1.0);
    MLayoutBox box;
    int origin[2] = {0, 0};
    return drawTextRun(box, &scratch, *defaultMathFont(), QString::fromUtf8(text), origin, true).width();
}

// The plain text of every line (a flat list is one line).
QStringList lineTexts(MMathList& list)
{
    QStringList lines;
    for (int i = 0; i < list.lineCount(); ++i)
        lines << list.lineAt(i)->toPlainText().toQString();
    return lines;
}

MMathList textList(const char* text)
{
    return MMathList(MMathObject(text));
}

// Each text becomes a line with one text item, and its leading blank is kept. The flowing
// constructor depends on that blank to part the words.
MVerticalList linesOf(const QStringList& texts)
{
    MVerticalList lines;
    for (const QString& text : texts)
        lines.appendLine(MMathObject(CString(text)));
    return lines;
}

} // namespace

class TstWordWrap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }

    void wrapping_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("flat");

        // The margin of 10 leaves room should "cc dd" come out slightly wider than "aa bb", yet it
        // must stay too small for a third word.
        const int twoWords = textWidth("aa bb") + 10;
        QTest::newRow("fits") << QByteArray("one two") << 20000 << QStringList({"one two"}) << true;
        QTest::newRow("line feed") << QByteArray("a\nb") << 20000 << QStringList({"a", "b"}) << false;
        // A line feed at the very end opens no further line, so the list even stays flat.
        QTest::newRow("trailing line feed") << QByteArray("a\n") << 20000 << QStringList({"a"}) << true;
        QTest::newRow("empty middle line") << QByteArray("a\n\nb") << 20000 << QStringList({"a", " ", "b"}) << false;
        QTest::newRow("words") << QByteArray("aa bb cc dd") << twoWords << QStringList({"aa bb", "cc dd"}) << false;
        // The long word gets a line to itself and stays whole although it is far wider than the
        // limit. The text constructor of MVerticalList differs: it cuts such a word with a hyphen.
        QTest::newRow("long word alone") << QByteArray("a extraordinarily b") << textWidth("a b")
                                         << QStringList({"a", "extraordinarily", "b"}) << false;
        // Width 0 breaks at each blank but never inside a word.
        QTest::newRow("width 0") << QByteArray("one two three") << 0 << QStringList({"one", "two", "three"}) << false;
    }

    void wrapping()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, width);
        QFETCH(QStringList, lines);
        QFETCH(bool, flat);

        MMathList list = textList(text.constData());
        list.wordWrap(width, nullptr);
        // Tells the two forms apart by structure, since a wrapped list and a flat one can give the
        // same text for a single line.
        QCOMPARE(list.at(0)->kind() != MathObjectVerticalList, flat);
        QCOMPARE(lineTexts(list), lines);
    }

    // Mixed items: math stays whole, text flows around it.
    void mixedItems()
    {
        MMathList list;
        list.append(MMathObject("Solve"));
        list.append(MMathObject(MExpression("x+1")));
        list.append(MMathObject(" for x."));
        list.wordWrap(20000, nullptr);
        // Everything fits, so the three items stay separate and are not packed into a vertical
        // list.
        QCOMPARE(list.count(), 3);

        // The limit is exactly the first word, so the expression has to move to a later line and
        // must not be drawn into the first.
        list.wordWrap(textWidth("Solve"), nullptr);
        QVERIFY(list.lineCount() >= 2);
        QCOMPARE(list.lineAt(0)->toPlainText(), CString("Solve"));
    }

    // Wrapped pieces keep the item's style, so an answer stays red, large, bold and italic.
    void stylesSurviveWrapping()
    {
        MMathObject answer("first second\nthird");
        answer.setColor(255);
        answer.setSize(300);
        answer.setWeight(700);
        answer.setItalic(true);
        // The copy keeps the style and only its text changes, so the limit below is the width of
        // "second" in the large bold italic type. With 100 to spare, "first second" still does not
        // fit, and the line feed makes the third line.
        MMathObject styledWord(answer);
        *styledWord.text() = "second";
        MMathList list(answer);
        list.wordWrap(styledWord.measure().width() + 100, nullptr);
        QCOMPARE(list.lineCount(), 3);
        for (int i = 0; i < list.lineCount(); ++i) {
            const MMathObject* piece = list.lineAt(i)->at(0);
            QCOMPARE(piece->color(), 255);
            QCOMPARE(piece->size(), 300);
            QCOMPARE(piece->weight(), 700);
            QVERIFY(piece->italic());
        }
    }

    void flowingConstructor()
    {
        // The lines run on as one text. No blank is added between them: the ones in the result
        // come from the texts themselves.
        MVerticalList words = linesOf({"one", " two", " three"});
        MMathList wide(words, 20000);
        QCOMPARE(wide.toPlainText(), CString("one two three"));

        MMathList narrow(words, textWidth("one two") + 10);
        // The blank in front of "three" falls at the break and is dropped, so the new line starts
        // with the word.
        QCOMPARE(lineTexts(narrow), QStringList({"one two", "three"}));

        // A first line wider than the width leaves an empty line in front.
        MMathList tight(linesOf({"extraordinarily", " x"}), textWidth("x"));
        QCOMPARE(tight.lineCount(), 3);
        QCOMPARE(tight.lineAt(0)->count(), 0);
    }

    void enumeration_data()
    {
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QStringList() << "";
        QTest::newRow("one") << QStringList({"A"}) << "A";
        QTest::newRow("two") << QStringList({"A", "B"}) << "A and B";
        // Commas part all but the last two, which are joined by "and" with no comma before it.
        QTest::newRow("four") << QStringList({"A", "B", "C", "D"}) << "A, B, C and D";
    }

    void enumeration()
    {
        QFETCH(QStringList, parts);
        QFETCH(QString, text);
        // The list starts with other content to show that makeEnumeration replaces it rather than
        // adding to it; with no parts the result is empty.
        MMathList out(MMathObject("old"));
        MMathList::makeEnumeration(&out, linesOf(parts), 20000);
        QCOMPARE(out.toPlainText().toQString(), text);
    }

    // A list wrapped to one width, read back as it was and wrapped to another, is the list wrapped
    // to that width: text split at blanks (double ones too, and at a text's closing blank before
    // math), math between texts, styles kept.
    void unwrappedWrapsAsTheList_data()
    {
        QTest::addColumn<QByteArray>("marked");
        QTest::addColumn<int>("color");
        QTest::newRow("words") << QByteArray("one two three four five six seven eight nine ten eleven twelve") << 0;
        QTest::newRow("double blanks") << QByteArray("One sentence ends.  Another one starts.  A third follows it.")
                                       << 0;
        QTest::newRow("math among words")
            << QByteArray("A train travels [60] miles an hour for [3] hours where [x] is the time and [y] the distance")
            << 0;
        QTest::newRow("in red") << QByteArray("The answer is drawn in red over several lines of words") << 255;
    }
    void unwrappedWrapsAsTheList()
    {
        QFETCH(QByteArray, marked);
        QFETCH(int, color);
        MMathList list;
        // The width is large enough that nothing wraps here, and the bracketed parts become math.
        // This flat list is the reference for every pair of widths.
        list.setText(CString(marked.constData()), 1000000, nullptr);
        list.setColor(color);
        const int widest = list.measure().width();
        // Each first width is well below the full width, so a wrap is certain. The second widths
        // include a narrower one and one of twice the full width, where the lines must join into a
        // flat list again.
        for (const int first : {widest / 5, widest / 3, widest / 2}) {
            for (const int second : {widest / 4, widest / 3 + 37, widest * 2}) {
                MMathList wrapped(list);
                wrapped.wordWrap(first, nullptr);
                QVERIFY(wrapped.lineCount() > 1);
                MMathList again = wrapped.unwrapped();
                again.wordWrap(second, nullptr);
                MMathList wanted(list);
                wanted.wordWrap(second, nullptr);
                // The texts are compared first because a mismatch then shows the differing lines;
                // isEqual covers the rest.
                QCOMPARE(lineTexts(again), lineTexts(wanted));
                QVERIFY(again.isEqual(wanted));
                // Checked on the last line, where a piece made by wrapping and joining would show
                // a lost colour.
                QCOMPARE(again.lineAt(again.lineCount() - 1)->at(0)->color(), color);
            }
        }
        // A list that was not wrapped comes back as it is.
        QVERIFY(list.unwrapped().isEqual(list));
    }

    // A line that ended at a text's closing blank, with math after it on the next line: the blank
    // comes back.
    void unwrappedGivesBackAClosingBlank()
    {
        MMathList list;
        list.append(MMathObject("words that end here "));
        list.append(MMathObject(MExpression("x+1")));
        list.append(MMathObject(" after it"));
        MMathList wrapped(list);
        // One unit more than the words without their closing blank: the text fits, but the
        // expression has to start the next line.
        wrapped.wordWrap(textWidth("words that end here") + 1, nullptr);
        QCOMPARE(wrapped.lineAt(0)->toPlainText(), CString("words that end here"));
        // Equality asks for more than the same text: the three items must be back, the first with
        // its closing blank. The wrap was done on a copy, so the list still shows the starting
        // form.
        QVERIFY(wrapped.unwrapped().isEqual(list));
    }

    // Marked text is wrapped to the width it is given.
    void markedTextWraps()
    {
        MMathList list;
        // At this width the line feed is the only cause of a break, and the math within the first
        // sentence stays on its line.
        list.setText(CString("Solve [x + 1 = 2] now.\nThen check."), 20000, nullptr);
        QCOMPARE(list.lineCount(), 2);
        QCOMPARE(list.lineAt(1)->toPlainText(), CString("Then check."));
    }
};

VELTO_TEST_CLASS(TstWordWrap)
#include "tst_wordwrap.moc"
