// Marked text of math lists: splitting into text and math items, the geometric names and the
// round trip through toMarkedText.

#include "mathclasses.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mshape.h"
#include "mpaintcontext.h"
#include "testregistry.h"

#include <QStringList>
#include <QTest>

namespace {

// One line per item: the kind code, and for plain text ":" and the text.
QStringList describe(const MMathList& list)
{
    // The codes seen in the tables are 508 for plain text, 108 for an expression, 208 for an
    // equation and 1208 for a figure. Only text and figures add their content, so for other items
    // a row checks the kind and not the value.
    QStringList lines;
    for (int i = 0; i < list.count(); ++i) {
        const MMathObject* item = list.at(i);
        QString line = QString::number(item->kind());
        if (item->kind() == MathObjectText)
            line += QLatin1Char(':') + item->text()->toQString();
        else if (item->kind() == MathObjectShape)
            line += QLatin1Char(':') + item->shape()->manualEditText().toQString();
        lines << line;
    }
    return lines;
}

MMathList fromMarkedText(const CString& text)
{
    MMathList list;
    list.setText(text, 100000, nullptr);
    return list;
}

} // namespace

// The tests enter the parser at three levels: a whole marked text, a single bracketed segment, and
// setText, which also replaces the list's earlier items. The writing side, toMarkedText, is
// checked by reading its result back.
class TstMarkedText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void splitting_data();
    void splitting();
    void geometricNames_data();
    void geometricNames();
    void roundTrip_data();
    void roundTrip();
    void backslashBeforeMathKeepsTheMath();
    void setTextReplacesItems();
    void normalizeSegmentBlanks_data();
    void normalizeSegmentBlanks();
};

void TstMarkedText::initTestCase()
{
    registerMathClasses();
    MMathList::classRecord();
}

void TstMarkedText::splitting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");

    // The brackets go, but the blank before them belongs to the text, and the full stop after them
    // becomes an item of its own.
    QTest::newRow("sentence") << "Solve [x + 1 = 2]." << QStringList{"508:Solve ", "208", "508:."};
    // An escaped bracket loses its backslash and opens nothing, so the later "]" has no segment to
    // close and stays a literal character.
    QTest::newRow("escaped bracket") << "a \\[b] c" << QStringList{"508:a [b] c"};
    // A segment that is never closed runs to the end of the text and is still read as math.
    QTest::newRow("unclosed") << "[x" << QStringList{"108"};
    QTest::newRow("adjacent segments") << "[x][y]" << QStringList{"108", "108"};
    QTest::newRow("stray closing") << "a]b [x]" << QStringList{"508:a]b ", "108"};
    // Brackets are counted by depth: the "]" after 3 closes only the inner pair, and the segment
    // ends at the second one.
    QTest::newRow("nested stays one segment") << "[(2, [3])] end" << QStringList{"*", "508: end"};
    QTest::newRow("crlf") << "x\r\ny" << QStringList{"508:x\ny"};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("escape kept inside math") << "[x\\[1]" << QStringList{"*"};
}

void TstMarkedText::splitting()
{
    QFETCH(QString, text);
    QFETCH(QStringList, items);

    MMathList list;
    list.parseMarkedText(CString(text));
    QStringList actual = describe(list);
    // "*": any one item that is not plain text (what an unreadable segment becomes is not ours).
    for (int i = 0; i < items.size() && i < actual.size(); ++i) {
        // The wildcard is applied by overwriting the actual entry, and only if that is not text. A
        // text item in its place stays visible in the final comparison, and so does a wrong number
        // of items, because the loop stops at the shorter list.
        if (items.at(i) == QLatin1String("*") && !actual.at(i).startsWith(QLatin1String("508")))
            actual[i] = items.at(i);
    }
    QCOMPARE(actual, items);
}

void TstMarkedText::geometricNames_data()
{
    // A recognised name becomes a notation figure named by its normal form.
    QTest::addColumn<QString>("segment");
    QTest::addColumn<QStringList>("items");

    // Runs of blanks shrink to one and those next to the brackets disappear.
    QTest::newRow("angle measure, blanks") << "[ measure of angle  ABC ]" << QStringList{"1208:[measure of angle ABC]"};
    QTest::newRow("angle, case") << "[Angle ABC]" << QStringList{"1208:[angle ABC]"};
    // A keyword without a name after it is no figure and falls back to an ordinary expression.
    QTest::newRow("angle without name") << "[angle]" << QStringList{"108"};
    // The short "m" is spelled out as "measure of", just as "l" before an arc becomes "length of".
    QTest::newRow("short angle measure") << "[m angle B]" << QStringList{"1208:[measure of angle B]"};
    QTest::newRow("arc measure") << "[measure arc AB]" << QStringList{"1208:[measure of arc AB]"};
    QTest::newRow("arc length") << "[l arc AB]" << QStringList{"1208:[length of arc AB]"};
    QTest::newRow("arc") << "[arc AB]" << QStringList{"1208:[arc AB]"};
    QTest::newRow("segment measure") << "[m segment AB]" << QStringList{"1208:[measure of segment AB]"};
    // Keywords are matched without regard to case and written in lower case, while the name AB
    // keeps its capitals.
    QTest::newRow("segment") << "[SEGMENT AB]" << QStringList{"1208:[segment AB]"};
    QTest::newRow("line") << "[line  l ]" << QStringList{"1208:[line l]"};
    QTest::newRow("ray") << "[ray AB]" << QStringList{"1208:[ray AB]"};
    QTest::newRow("circle") << "[circle O]" << QStringList{"1208:[circle O]"};
    QTest::newRow("triangle") << "[triangle ABC]" << QStringList{"1208:[triangle ABC]"};
    // The blank before the bracket does not count as a name, so this is treated like the bare
    // keyword.
    QTest::newRow("line with empty name") << "[line ]" << QStringList{"108"};
    QTest::newRow("congruent") << "[congruent]" << QStringList{"1208:[congruent]"};
    // Unlike the keywords that take a name, this phrase keeps its capitals and only loses the
    // outer blanks.
    QTest::newRow("is congruent to") << "[ IS CONGRUENT TO ]" << QStringList{"1208:[IS CONGRUENT TO]"};
}

void TstMarkedText::geometricNames()
{
    QFETCH(QString, segment);
    QFETCH(QStringList, items);

    MMathList list;
    list.parseSegment(CString(segment));
    QCOMPARE(describe(list), items);
}

void TstMarkedText::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");

    QTest::newRow("sentence") << "Solve [x + 1 = 2]." << 3;
    QTest::newRow("escaped bracket") << "a \\[b] c" << 1;
    QTest::newRow("two expressions") << "[x][y]" << 2;
    // The five items are "If ", the inequality, ", find ", the expression and the full stop.
    QTest::newRow("inequality and expression") << "If [x + 1 < 3], find [2x]." << 5;
    QTest::newRow("text with bracket then math") << "see \\[1] and [x^2]" << 2;
}

void TstMarkedText::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(int, count);

    const MMathList first = fromMarkedText(CString(text));
    QCOMPARE(first.count(), count);
    // The written text is not compared with the input, since the spelling may change. It has to
    // read back to an equal list, and writing that list again has to give the same text.
    const CString marked = first.toMarkedText();
    const MMathList second = fromMarkedText(marked);
    QVERIFY2(second.isEqual(first), marked.data());
    QCOMPARE(second.toMarkedText(), marked);
}

void TstMarkedText::backslashBeforeMathKeepsTheMath()
{
    MMathList list;
    // The text ends in a single backslash. Written directly before "[" it would read as an escaped
    // bracket, and the expression would dissolve into text. Only the start of the text is checked
    // afterwards, so something may follow the backslash.
    list.append(MMathObject("A \\"));
    list.append(MMathObject(MExpression("x")));

    const MMathList back = fromMarkedText(list.toMarkedText());
    QCOMPARE(back.count(), 2);
    QCOMPARE(back.at(1)->kind(), int(MathObjectExpression));
    QVERIFY(back.at(1)->isEquivalent(*list.at(1)));
    QVERIFY(back.at(0)->text()->startsWith("A \\"));
}

void TstMarkedText::setTextReplacesItems()
{
    MMathList list(MMathObject("old"));
    MPaintContext ctx;
    int origin[2] = {0, 0};
    const MLayoutBox oldBox = list.paint(&ctx, origin, 1);

    // The list has just been measured, so a size kept from "old" would show here as an unchanged
    // width.
    list.setText("a much longer text [x]", 100000, &ctx);
    QCOMPARE(list.count(), 2);
    QVERIFY(list.paint(&ctx, origin, 1).width() > oldBox.width());

    list.setText("", 100000, nullptr);
    QCOMPARE(list.count(), 0);
}

void TstMarkedText::normalizeSegmentBlanks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("normalized");

    // Blanks are trimmed outside and just inside the brackets, but those within the expression
    // stay.
    QTest::newRow("blanks inside and out") << "  [  x + 1  ]  " << "[x + 1]";
    QTest::newRow("only blanks inside") << "[  ]" << "[]";
    QTest::newRow("two characters") << " [] " << "[]";
    QTest::newRow("not bracketed") << " ab c " << "ab c";
    // Without a closing bracket only the outer blanks go; the one after "[" is kept.
    QTest::newRow("unclosed") << "[ x " << "[ x";
}

void TstMarkedText::normalizeSegmentBlanks()
{
    QFETCH(QString, text);
    QFETCH(QString, normalized);
    // The leading :: is required, because inside the class the slot of the same name hides the
    // free function.
    QCOMPARE(::normalizeSegmentBlanks(CString(text)).toQString(), normalized);
}

VELTO_TEST_CLASS(TstMarkedText)
#include "tst_markedtext.moc"
