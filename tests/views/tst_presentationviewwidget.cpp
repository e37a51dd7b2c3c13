// The presentation question widget through the recording sink: where the question, its number, its
// directions and the work lines land, and that revealing the answer never moves the question.

#include "mmathlist.h"
#include "mpresentationviewwidget.h"
#include "recordingsink.h"
#include "testpalettes.h"
#include "testregistry.h"
#include "viewfixture.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

namespace {

// What one paint of a slot hands the sink, at 96 dpi (15 twips per pixel at zoom 100).
struct SlotPaint
{
    SlotPaint(MPresentationViewWidget& widget, int width, int height)
        : image(imageAt96Dpi(width, height, Qt::white)), ctx(&image)
    {
        ctx.setSink(&sink);
        widget.paintQuestion(&ctx, width, height);
    }

    // The horizontal lines drawn with the work-line pen.
    QList<QLineF> workLines() const
    {
        QList<QLineF> found;
        for (const RecordingSink::Stroke& stroke : sink.lines) {
            if (stroke.pen.color() == QColor(Qt::blue) && stroke.pen.width() == 4)
                found << QLineF(stroke.points.at(0), stroke.points.at(1));
        }
        return found;
    }
    // The first text run that shows a question number ("7)  ").
    const RecordingSink::Text* numberText() const
    {
        static const QRegularExpression number(QStringLiteral("^\\d+\\)  $"));
        for (const RecordingSink::Text& text : sink.texts) {
            if (number.match(text.text).hasMatch())
                return &text;
        }
        return nullptr;
    }

    QImage image;
    RecordingSink sink;
    MPaintContext ctx;
};

// The height in twips that the widget's directions take at zoom 100 on a 96-dpi image.
int directionsHeight(const CString& text, int width)
{
    QImage image = imageAt96Dpi(10, 10);
    MPaintContext ctx(&image);
    ctx.setupTwipMapping(0, 1.0);
    MMathList list;
    list.setText(text, width, &ctx);
    int origin[2] = {0, 0};
    return list.paint(&ctx, origin, 1).height();
}

} // namespace

class TstPresentationViewWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerDocumentClasses();
        TestGenerator::classRecord();
        QApplication::setPalette(lightPalette());
    }

    void nullQuestionPaintsNothing()
    {
        MPresentationViewWidget widget;
        widget.setDirections("Find each sum.");
        widget.showLines(1);
        widget.showAnswers(1);
        SlotPaint paint(widget, 800, 600);
        QVERIFY(paint.sink.texts.isEmpty());
        QVERIFY(paint.sink.lines.isEmpty());
        QVERIFY(paint.sink.polygons.isEmpty());
    }

    void revealingTheAnswerDoesNotMoveTheQuestion()
    {
        ViewFixture f({3});
        MPresentationViewWidget widget;
        widget.setZoom(275);
        widget.setQuestion(f.question(2));
        SlotPaint hidden(widget, 1200, 800);
        QVERIFY(!f.question(2)->answersRevealed());
        widget.showAnswers(1);
        SlotPaint shown(widget, 1200, 800);
        // Painting gives the question the widget's flag.
        QVERIFY(f.question(2)->answersRevealed());

        QVERIFY(hidden.numberText() && shown.numberText());
        QCOMPARE(shown.numberText()->point, hidden.numberText()->point);
        // Every run of the hidden paint is where the revealed paint has it.
        for (const RecordingSink::Text& text : hidden.sink.texts) {
            const RecordingSink::Text* same = shown.sink.find(text.text);
            QVERIFY2(same, qPrintable(text.text));
            QCOMPARE(same->point, text.point);
        }
    }

    void printNumber_data()
    {
        QTest::addColumn<int>("flag");
        QTest::newRow("on") << 1;
        QTest::newRow("off") << 0;
    }
    void printNumber()
    {
        QFETCH(int, flag);
        ViewFixture f({3});
        MPresentationViewWidget widget;
        widget.setPrintNumber(flag);
        widget.setQuestion(f.question(3));
        SlotPaint paint(widget, 800, 600);
        QVERIFY(!paint.sink.texts.isEmpty());
        QCOMPARE(paint.numberText() != nullptr, flag != 0);
        if (flag)
            QCOMPARE(paint.numberText()->text, QStringLiteral("3)  "));
    }

    void directionsPushTheQuestionDown()
    {
        ViewFixture f({2});
        MPresentationViewWidget widget;
        widget.setQuestion(f.question(1));
        SlotPaint bare(widget, 800, 600);
        // The question's first line hangs from the top edge (y grows downward in the sink).
        const double top = bare.numberText()->point.y();
        QVERIFY(top > 0 && top < 400);

        const CString directions("Find each sum.");
        widget.setDirections(directions);
        SlotPaint withDirections(widget, 800, 600);
        const int d = directionsHeight(directions, 800 * 15) + 500;
        QCOMPARE(withDirections.numberText()->point.y(), top + d);
    }

    void workLinesAcrossTheSlot()
    {
        ViewFixture f({2});
        MExpQuestion* question = f.question(1);
        MPresentationViewWidget widget;
        widget.setQuestion(question);
        QVERIFY(SlotPaint(widget, 800, 600).workLines().isEmpty());

        widget.showLines(1);
        SlotPaint paint(widget, 800, 600);
        const QList<QLineF> lines = paint.workLines();
        QVERIFY(lines.size() > 3);
        // Full width, 650 twips apart, the last one above the bottom edge (-9000 twips).
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QCOMPARE(lines[i].x1(), 0.0);
            QCOMPARE(lines[i].x2(), 800.0 * 15);
            if (i > 0)
                QCOMPARE(lines[i - 1].y1() - lines[i].y1(), 650.0);
        }
        QVERIFY(lines.last().y1() >= -600 * 15 && lines.last().y1() - 650 < -600 * 15);
        // Below the question's number line.
        QVERIFY(-lines.first().y1() > paint.numberText()->point.y());
    }

    void workLinesBesideATallQuestion_data()
    {
        QTest::addColumn<int>("spaceAfter");
        QTest::addColumn<int>("freeWidth");   // twips beyond the question's box, about
        QTest::addColumn<bool>("beside");
        // Five choices two to a row: a body tall enough for lines beside it once Q exceeds 1950.
        QTest::newRow("Q within 1950") << 0 << 6000 << false;
        QTest::newRow("tall question") << 1000 << 6000 << true;
        QTest::newRow("tall question, free width 1950") << 1000 << 1950 << false;
        QTest::newRow("tall question, free width just above 1950") << 1000 << 1965 << true;
    }
    void workLinesBesideATallQuestion()
    {
        QFETCH(int, spaceAfter);
        QFETCH(int, freeWidth);
        QFETCH(bool, beside);
        ViewFixture f({2});
        MExpQuestion* question = f.question(1);
        question->setAvailableChoices(5);
        question->setNumChoices(5);
        question->setSpaceAfter(spaceAfter);
        question->invalidateLayout();
        MPresentationViewWidget widget;
        widget.setQuestion(question);
        widget.showLines(1);

        // The question's box at zoom 100 on a 96-dpi image, as the widget paints it.
        QImage scratch = imageAt96Dpi(10, 10);
        MPaintContext ctx(&scratch);
        ctx.setupTwipMapping(0, 1.0);
        MIntPoint origin(25, 0);
        const int twoPerRow = question->choicesFitWidth(8000) ? 1 : 0;
        const MIntSize box = question->paintBody(&ctx, &origin, 1, 1, twoPerRow);
        QCOMPARE(box.height + 360 > 1950, spaceAfter > 0);

        // Whole pixels whose width leaves at most (or just more than) the free width.
        const int pixels = (box.width + freeWidth) / 15;
        SlotPaint paint(widget, pixels, 1000);
        QList<QLineF> besideLines;
        for (const QLineF& line : paint.workLines()) {
            if (line.x1() != 0)
                besideLines << line;
        }
        QCOMPARE(!besideLines.isEmpty(), beside);
        for (qsizetype i = 0; i < besideLines.size(); ++i) {
            QCOMPARE(besideLines[i].x1(), double(box.width));
            QCOMPARE(besideLines[i].x2(), double(pixels * 15));
            // Upward from the first line across, 650 apart.
            if (i > 0)
                QCOMPARE(besideLines[i].y1() - besideLines[i - 1].y1(), 650.0);
        }
    }

    // A question taller than its slot at the chosen zoom shows whole at a smaller one; one that
    // fits keeps the chosen zoom.
    void tallQuestionShowsWhole_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("fits");
        QTest::newRow("roomy slot") << 1000 << true;
        QTest::newRow("short slot") << 180 << false;
    }
    void tallQuestionShowsWhole()
    {
        QFETCH(int, height);
        QFETCH(bool, fits);
        ViewFixture f({2});
        MExpQuestion* question = f.question(1);
        question->setAvailableChoices(5);
        question->setNumChoices(5);
        question->setFormat(8);
        question->invalidateLayout();
        MPresentationViewWidget widget;
        widget.setZoom(275);
        widget.setDirections("Find each sum.");
        widget.setQuestion(question);
        const int width = 760;
        const int zoom = widget.shownZoom(width, height);
        QCOMPARE(zoom == 275, fits);
        QVERIFY(zoom >= MPresentationViewWidget::minimumShownZoom);
        // Revealing the answer keeps the zoom.
        widget.showAnswers(1);
        QCOMPARE(widget.shownZoom(width, height), zoom);
        widget.showAnswers(0);

        SlotPaint paint(widget, width, height);
        QVERIFY(!paint.sink.texts.isEmpty());
        // Twips per pixel of the widget at the zoom shown.
        const double twipsPerPixel = 1440.0 / (widget.logicalDpiY() * zoom / 100.0);
        for (const RecordingSink::Text& text : paint.sink.texts) {
            QVERIFY2(text.point.y() <= height * twipsPerPixel, qPrintable(text.text));
            QVERIFY2(text.point.x() <= width * twipsPerPixel, qPrintable(text.text));
        }
    }

    void slotsRepaintOnlyOnChange()
    {
        ViewFixture f({2});
        MPresentationViewWidget widget;
        widget.resize(300, 200);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        int paints = 0;
        struct PaintCounter : QObject
        {
            int* count;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::Paint)
                    ++*count;
                return false;
            }
        } counter;
        counter.count = &paints;
        widget.installEventFilter(&counter);
        const auto settle = [&] {
            paints = 0;
            QCoreApplication::processEvents();
            return paints;
        };
        widget.setZoom(100);
        widget.setPrintNumber(1);
        widget.showLines(0);
        widget.showAnswers(0);
        widget.setDirections(CString());
        QCOMPARE(settle(), 0);
        widget.setQuestion(nullptr);
        QCOMPARE(settle(), 1);
        widget.showLines(5);
        QCOMPARE(settle(), 1);
        widget.showLines(1);
        QCOMPARE(settle(), 0);
    }
};

VELTO_TEST_CLASS(TstPresentationViewWidget)
#include "tst_presentationviewwidget.moc"
