// The print-test pages: titles, the two kinds of rows, fixed content and the rows worth a look.

#include "mathclasses.h"
#include "mathfonts.h"
#include "printtestpages.h"
#include "printtestrecorder.h"
#include "testregistry.h"

#include <QRegularExpression>
#include <QTest>

namespace {

struct PrintTestRowSize
{
    int width = 0;
    int height = 0;
    int descent = 0;
};

PrintTestRowSize parsedSizeText(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^W:\\s*(-?\\d+)  H:\\s*(-?\\d+)  D:\\s*(-?\\d+)$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {-1, -1, -1};
    return {match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()};
}

// The outline pairs of a page: each row's ascent and descent rectangles joined into one box.
QList<QRectF> rowOutlines(const PrintTestRecorder& recorder)
{
    QList<QRectF> rows;
    for (int i = 0; i + 1 < recorder.outlines.size(); i += 2)
        rows.append(recorder.outlines[i].united(recorder.outlines[i + 1]));
    return rows;
}

} // namespace

class TstPrintTestPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }

    void titlesNameQtAndPlatform_data()
    {
        QTest::addColumn<int>("test");
        QTest::addColumn<QString>("ending");
        QTest::newRow("1") << 1 << QStringLiteral("Base Font (Times New Roman) Print Test");
        QTest::newRow("6") << 6 << QStringLiteral("Basic MExpression Print Test");
        QTest::newRow("20") << 20 << QStringLiteral("Line Graph Print Test");
        QTest::newRow("24") << 24 << QStringLiteral("Geo Graphs Print Test");
    }
    void titlesNameQtAndPlatform()
    {
        QFETCH(int, test);
        QFETCH(QString, ending);
        const QString expected = QStringLiteral("Qt " QT_VERSION_STR " (Win32) - ") + ending;
        QCOMPARE(printTestTitle(test), expected);
        PrintTestRecorder recorder;
        recordPrintTestPage(recorder, test);
        QVERIFY(!recorder.texts.isEmpty());
        QCOMPARE(recorder.texts.first().text, expected);
        QCOMPARE(recorder.texts.first().point, QPointF(0, 720));
        QVERIFY(printTestTitle(0).isEmpty());
        QVERIFY(printTestTitle(25).isEmpty());
    }

    // Every page has its rows, each outlined with its size text, and draws the same on every run.
    void pagesAreFixed_data()
    {
        QTest::addColumn<int>("test");
        QTest::addColumn<int>("rows");
        const int rowCounts[printTestCount] = {9, 9, 6, 5, 11, 16, 16, 12, 15, 5, 9, 10,
                                               11, 10, 11, 6, 11, 10, 3, 8, 4, 7, 8, 3};
        for (int test = 1; test <= printTestCount; ++test)
            QTest::newRow(qPrintable(QString::number(test))) << test << rowCounts[test - 1];
    }
    void pagesAreFixed()
    {
        QFETCH(int, test);
        QFETCH(int, rows);
        PrintTestRecorder first;
        recordPrintTestPage(first, test);
        PrintTestRecorder second;
        recordPrintTestPage(second, test);
        QCOMPARE(first.sizeTexts().size(), rows);
        QCOMPARE(rowOutlines(first).size(), rows);
        for (const auto& sizeText : first.sizeTexts())
            QVERIFY2(parsedSizeText(sizeText.text).width >= 0, qPrintable(sizeText.text));
        QCOMPARE(second.summary(), first.summary());
    }

    // Text rows stand 700 twips apart whatever their height, their size texts on the same grid;
    // the last row of test 1, a single blank, still has its outline and its numbers.
    void textRowsStandOnTheirGrid()
    {
        PrintTestRecorder recorder;
        recordPrintTestPage(recorder, 1);
        const QList<RecordingSink::Text> sizes = recorder.sizeTexts();
        QCOMPARE(sizes.size(), 9);
        for (int row = 0; row < sizes.size(); ++row) {
            QCOMPARE(sizes[row].point, QPointF(360, 1620 + 700 * row));
            const RecordingSink::Text* sample = nullptr;
            for (const RecordingSink::Text& text : recorder.texts) {
                if (text.point == QPointF(3500, 1620 + 700 * row))
                    sample = &text;
            }
            QVERIFY2(sample != nullptr, qPrintable(QString::number(row)));
        }
        const PrintTestRowSize blank = parsedSizeText(sizes.last().text);
        QVERIFY(blank.width > 0);
        QVERIFY(blank.height > 0);
        const QRectF blankBox = rowOutlines(recorder).last();
        QCOMPARE(qRound(blankBox.width()), blank.width);
        QCOMPARE(qRound(blankBox.height()), blank.height);
        QCOMPARE(blankBox.left(), 3500.0);
    }

    // A printable row's size text stands on the sample's baseline, and rows are 360 twips apart.
    void printableRowsShareTheirBaseline()
    {
        PrintTestRecorder recorder;
        recordPrintTestPage(recorder, 6);
        const QList<RecordingSink::Text> sizes = recorder.sizeTexts();
        QCOMPARE(recorder.outlines.size(), 2 * sizes.size());
        // Outlines are in twips with y upward; text points as the sink receives them, y downward.
        double rowTop = -1620;
        for (int row = 0; row < sizes.size(); ++row) {
            const PrintTestRowSize size = parsedSizeText(sizes[row].text);
            const QRectF ascentPart = recorder.outlines[2 * row];
            const QRectF descentPart = recorder.outlines[2 * row + 1];
            const double baseline = rowTop - (size.height - size.descent);
            QCOMPARE(sizes[row].point, QPointF(360, -baseline));
            QCOMPARE(ascentPart.bottom(), rowTop);
            QCOMPARE(ascentPart.top(), baseline);
            QCOMPARE(descentPart.bottom(), baseline);
            QCOMPARE(descentPart.height(), double(size.descent));
            rowTop -= size.height + 360;
        }
    }

    // Test 9 prints "int(4h-r)" twice in a row with equal boxes.
    void repeatedRowHasEqualBoxes()
    {
        PrintTestRecorder recorder;
        recordPrintTestPage(recorder, 9);
        const QList<RecordingSink::Text> sizes = recorder.sizeTexts();
        QVERIFY(sizes.size() >= 3);
        QCOMPARE(sizes[1].text, sizes[0].text);
        const QList<QRectF> rows = rowOutlines(recorder);
        QCOMPARE(rows[1].size(), rows[0].size());
        QCOMPARE(rows[1].bottom(), rows[0].top() - 360);
        QVERIFY(sizes[2].text != sizes[0].text);
    }

    // Test 20's fourth number line has no interval: the bare line from -10 to 0, with the labels of
    // the third (same line, with an interval) and fewer strokes.
    void bareNumberLine()
    {
        PrintTestRecorder recorder;
        recordPrintTestPage(recorder, 20);
        const QList<QRectF> rows = rowOutlines(recorder);
        QCOMPARE(rows.size(), 8);
        // Row k's band runs from its top down to the next row's top (y upward); labels hang below
        // a number line's box.
        auto inBand = [&rows](int row, double y) { return y <= rows[row].bottom() && y > rows[row + 1].bottom(); };
        auto labelsOf = [&recorder, &inBand](int row) {
            QStringList found;
            for (const RecordingSink::Text& text : recorder.texts) {
                if (inBand(row, -text.point.y()) && !text.text.startsWith(QLatin1String("W:")))
                    found << text.text;
            }
            return found;
        };
        auto strokesOf = [&recorder, &inBand](int row) {
            int count = 0;
            for (const QList<RecordingSink::Stroke>* strokes : {&recorder.lines, &recorder.polylines, &recorder.ellipses}) {
                for (const RecordingSink::Stroke& stroke : *strokes) {
                    const QRectF bounds = stroke.points.isEmpty() ? stroke.rect : stroke.points.boundingRect();
                    if (inBand(row, bounds.center().y()))
                        ++count;
                }
            }
            for (const RecordingSink::Polygon& polygon : recorder.polygons) {
                if (inBand(row, polygon.points.boundingRect().center().y()))
                    ++count;
            }
            return count;
        };
        QStringList minusTenToZero;
        for (int n = -10; n <= 0; ++n)
            minusTenToZero << QString::number(n);
        QCOMPARE(labelsOf(3), minusTenToZero);
        QCOMPARE(labelsOf(2), minusTenToZero);
        QCOMPARE(rows[3].size(), rows[2].size());
        QVERIFY2(strokesOf(3) > 0 && strokesOf(3) < strokesOf(2),
                 qPrintable(QStringLiteral("%1 against %2").arg(strokesOf(3)).arg(strokesOf(2))));
    }
};

VELTO_TEST_CLASS(TstPrintTestPages)
#include "tst_printtestpages.moc"
