// Expression questions on the page: the smallest width, choices in a row, a grid or one per line,
// the answer marker and the free-response answer, the answer-key entry and the plain text.

#include "mathfonts.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mlabel.h"
#include "mlinesegment.h"
#include "mshape.h"
#include "mmathobject.h"
#include "mpaintcontext.h"
#include "mtriangle.h"
#include "mverticallist.h"
#include "paintedextent.h"
#include "randomfunctions.h"
#include "recordingsink.h"
#include "testhelpers.h"
#include "testregistry.h"
#include "textruns.h"

#include <QScopeGuard>
#include <QSet>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using DrawingContext = RecordingImageContext;

MMathList textList(const QString& text)
{
    return MMathList(MMathObject(CString(text)));
}

// A numbered multiple-choice question with four text choices made from stem, correct at `correct`.
std::unique_ptr<MExpQuestion> choiceQuestion(const QString& stem, int correct)
{
    auto q = std::make_unique<MExpQuestion>();
    q->setFormat(QuestionMultipleChoice);
    q->setNumber(3);
    q->setQuestionMath(textList("Pick one"));
    q->setNumChoices(4);
    for (int i = 0; i < 5; ++i)
        q->setChoice(i, textList(stem + QString::number(i)), i == correct);
    return q;
}

// A numbered multiple-choice question whose five choices are line figures widthOf(i) by height,
// the first correct; with a 7 pt label each where labelled, so that they may not be drawn smaller.
std::unique_ptr<MExpQuestion> figureChoiceQuestion(const std::function<int(int)>& widthOf, int height,
                                                   bool labelled = false)
{
    auto q = std::make_unique<MExpQuestion>();
    q->setFormat(QuestionMultipleChoice);
    q->setNumber(3);
    q->setQuestionMath(textList("Pick one"));
    q->setNumChoices(4);
    for (int i = 0; i < 5; ++i) {
        auto* figure = new MShape(CString("figure"));
        figure->addChild(new MLineSegment(0, 0, widthOf(i), height, CString("line")));
        if (labelled) {
            MMathList label{MMathObject(CString("7"))};
            label.setFontSize(140);
            figure->addChild(new MLabel(label, MPoint(0, 0), MLabel::AlignLeft | MLabel::AlignTop));
        }
        q->setChoice(i, MMathList(MMathObject(figure)), i == 0);
    }
    return q;
}

// The same with the figures width (plus 100 a choice) wide.
std::unique_ptr<MExpQuestion> figureChoiceQuestion(int width, int height)
{
    return figureChoiceQuestion([width](int i) { return width + 100 * i; }, height);
}

// A free-response question whose correct choice is the expression 42.
std::unique_ptr<MExpQuestion> freeResponseQuestion()
{
    auto q = std::make_unique<MExpQuestion>();
    q->setFormat(QuestionFreeResponse);
    q->setNumber(2);
    q->setQuestionMath(textList("What is six times seven?"));
    q->setChoice(0, MMathObject(MExpression(42)), 1);
    return q;
}

// The width of a choice box as the layout sees it: letter text and choice side by side.
int choiceWidth(const QString& text)
{
    MLayoutBox letter;
    int origin[2] = {0, 0};
    MPaintContext ctx;
    ctx.setupTwipMapping(0, 1.0);
    drawTextRun(letter, &ctx, *defaultMathFont(), QStringLiteral("A)  "), origin, true);
    return letter.width() + textList(text).measure().width();
}

// A stem whose four choices are at least minWidth wide each.
QString stemOfWidth(int minWidth)
{
    QString stem = QStringLiteral("w");
    while (choiceWidth(stem + "0") < minWidth)
        stem += QStringLiteral("w");
    return stem;
}

} // namespace

class TstQuestionPainting : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        MExpQuestion::setDocumentColumns(1);
    }

    void minimumWidth_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("width");
        QTest::newRow("one column") << 1 << 10080;
        QTest::newRow("two columns") << 2 << 4320;
    }
    void minimumWidth()
    {
        QFETCH(int, columns);
        QFETCH(int, width);
        MExpQuestion::setDocumentColumns(columns);
        MExpQuestion q;
        q.setFormat(QuestionFreeResponse);
        q.setQuestionMath(MMathList());
        DrawingContext drawing;
        MIntPoint origin;
        const MIntSize size = q.paintBody(drawing.ctx.get(), &origin, 1, 1, 0);
        QCOMPARE(size.width, width);
        QVERIFY(size.height >= 480);
        QVERIFY(size.height < 480 + 400);
        QVERIFY(q.isLayoutValid());
        QCOMPARE(q.placement().size, size);
    }

    // Four choices stand in one row, two rows of two, or one per line, by their width; the
    // revealed answer's "*" stands in the answer colour right before the correct letter.
    void choiceLayout_data()
    {
        QTest::addColumn<int>("choiceMinWidth");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        // One-column width available for choices: 10080 - 576 = 9504.
        QTest::newRow("one row") << 0 << 1 << 4;
        QTest::newRow("two by two") << 3200 << 2 << 2;
        QTest::newRow("one per line") << 5200 << 4 << 1;
    }
    void choiceLayout()
    {
        QFETCH(int, choiceMinWidth);
        QFETCH(int, rows);
        QFETCH(int, columns);
        const QString stem = choiceMinWidth > 0 ? stemOfWidth(choiceMinWidth) : QStringLiteral("c");
        if (rows == 2) {
            // The fixture must fail the row test and pass the grid test.
            QVERIFY(4 * choiceWidth(stem + "0") + 3 * 720 > 9504);
            QVERIFY(2 * choiceWidth(stem + "9") + 720 <= 9504);
        }
        auto q = choiceQuestion(stem, 2);
        q->setAnswersRevealed(1);
        DrawingContext drawing;
        MIntPoint origin(0, 0);
        const MIntSize size = q->paintBody(drawing.ctx.get(), &origin, 0, 1, 0);

        QSet<qreal> ys;
        QSet<qreal> xs;
        for (int i = 0; i < 4; ++i) {
            const auto* letter = drawing.sink.find(QString("%1)  ").arg(QChar('A' + i)));
            QVERIFY(letter);
            ys.insert(letter->point.y());
            xs.insert(letter->point.x());
        }
        QCOMPARE(ys.size(), rows);
        QCOMPARE(xs.size(), columns);
        QVERIFY(drawing.sink.find("A)  ")->point.x() > drawing.sink.find("3)  ")->point.x());

        const auto* star = drawing.sink.find("*");
        const auto* correct = drawing.sink.find("C)  ");
        QVERIFY(star);
        QCOMPARE(star->colour, QColor(255, 10, 10));
        QCOMPARE(star->point.y(), correct->point.y());
        QVERIFY(star->point.x() < correct->point.x());
        QVERIFY(star->point.x() > correct->point.x() - 200);
        QCOMPARE(drawing.sink.find("A)  ")->colour, QColor(Qt::black));

        // Measuring gives the size that drawing gave, and the cache holds it.
        q->invalidateLayout();
        MIntPoint at;
        QCOMPARE(q->paintBody(drawing.ctx.get(), &at, 1, 1, 0), size);
    }

    // Five choices too wide for one row but fitting both grids: three to a row (3 + 2) is lower
    // than two to a row (2 + 2 + 1) and is taken.
    void fiveChoicesTakeTheLowerGrid()
    {
        const QString stem = stemOfWidth(2500);
        QVERIFY(5 * choiceWidth(stem + "0") + 4 * 720 > 9504);
        QVERIFY(3 * choiceWidth(stem + "0") + 2 * 720 <= 9504);
        auto q = choiceQuestion(stem, 4);
        q->setNumChoices(5);
        DrawingContext drawing;
        MIntPoint origin;
        q->paintBody(drawing.ctx.get(), &origin, 0, 1, 0);
        auto at = [&](char letter) { return drawing.sink.find(QString("%1)  ").arg(QChar(letter)))->point; };
        QCOMPARE(at('A').y(), at('C').y());
        QVERIFY(at('D').y() > at('A').y());
        QCOMPARE(at('D').y(), at('E').y());
        QCOMPARE(at('D').x(), at('A').x());
        QCOMPARE(at('E').x(), at('B').x());
    }

    // With answers hidden the work figure stands where it stands in the combined figure, and the
    // room of the combined figure is kept.
    void workShapeKeepsItsPlace()
    {
        auto q = freeResponseQuestion();
        auto* work = new MShape(CString("work"));
        work->addChild(new MLineSegment(0, 0, 1440, 720, CString("w")));
        auto* answer = new MShape(CString("answer"));
        answer->addChild(new MLineSegment(-720, 0, 0, 1440, CString("a")));
        q->setWorkShape(work);
        q->setAnswerShape(answer);

        QList<QPolygonF> lines[2];
        MIntSize sizes[2];
        for (int revealed = 0; revealed < 2; ++revealed) {
            q->setAnswersRevealed(revealed);
            q->invalidateLayout();
            DrawingContext drawing;
            MIntPoint origin;
            sizes[revealed] = q->paintBody(drawing.ctx.get(), &origin, 0, 1, 0);
            for (const auto& stroke : drawing.sink.lines + drawing.sink.polylines)
                lines[revealed].append(stroke.points);
        }
        QCOMPARE(sizes[0], sizes[1]);
        QCOMPARE(lines[0].size(), 1);
        QCOMPARE(lines[1].size(), 2);
        QVERIFY(lines[1].contains(lines[0].first()));
        // The figure lies below the first line and 100 in from the origin (the answer reaches left).
        const QRectF all = lines[1][0].boundingRect().united(lines[1][1].boundingRect());
        QCOMPARE(qRound(all.left()), 100);
        QVERIFY(sizes[0].height > 1440 + 480);
    }

    // Figure choices too tall to stack on a page stand two across it, drawn smaller where two do
    // not fit at full size, and the question keeps the four choices and stays within the page.
    void tallFigureChoicesStandAcross_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("smaller");
        // Across the page: 10548 less the indent of the choices.
        QTest::newRow("two across as they are") << 4000 << false;
        QTest::newRow("two across drawn smaller") << 6000 << true;
    }
    void tallFigureChoicesStandAcross()
    {
        QFETCH(int, width);
        QFETCH(bool, smaller);
        auto q = figureChoiceQuestion(width, 6000);
        QCOMPARE(q->numChoices(), 4);
        QCOMPARE(q->choicesLeftOut(), 0);
        DrawingContext drawing;
        MIntPoint origin;
        const MIntSize size = q->paintBody(drawing.ctx.get(), &origin, 0, 1, 0);
        QVERIFY2(size.height - q->spaceAfter() <= MExpQuestion::printableHeight(), qPrintable(QString::number(size.height)));
        QList<QPointF> letters;
        for (const char* letter : {"A)  ", "B)  ", "C)  ", "D)  "}) {
            const auto* text = drawing.sink.find(letter);
            QVERIFY2(text, letter);
            letters << text->transform.map(text->point);
        }
        QCOMPARE(letters[0].y(), letters[1].y());
        QCOMPARE(letters[2].y(), letters[3].y());
        QVERIFY(letters[1].x() > letters[0].x());
        QVERIFY(letters[2].y() < letters[0].y());
        // The second column starts past the first's figure and the gap between them (720).
        QCOMPARE(letters[1].x() - letters[0].x() < width + 720, smaller);
    }

    // Choices left out to fit a short page come back when the page grows, the key where it was,
    // and go again when it shrinks, the key still among those shown; the cached size follows.
    void choicesFollowThePage()
    {
        const int printable = MExpQuestion::printableHeight();
        const auto restore = qScopeGuard([printable] { MExpQuestion::setPrintableHeight(printable); });
        MExpQuestion::setPrintableHeight(7000);
        auto q = figureChoiceQuestion(9000, 2400);
        const int shown = q->numChoices();
        QVERIFY(shown < 4);
        QVERIFY(q->choicesLeftOut() > 0);
        const int key = q->correctChoice();
        MPaintContext ctx;
        ctx.setupTwipMapping(0, 1.0);
        MIntPoint origin;
        const MIntSize shortPage = q->paintBody(&ctx, &origin, 1, 1, 0);

        MExpQuestion::setPrintableHeight(20000);
        const MIntSize longPage = q->paintBody(&ctx, &origin, 1, 1, 0);
        QCOMPARE(q->numChoices(), 4);
        QCOMPARE(q->choicesLeftOut(), 0);
        QCOMPARE(q->correctChoice(), key);
        QVERIFY(longPage.height >= shortPage.height + (4 - shown) * 2400);

        MExpQuestion::setPrintableHeight(7000);
        QCOMPARE(q->paintBody(&ctx, &origin, 1, 1, 0), shortPage);
        QCOMPARE(q->numChoices(), shown);
        QVERIFY(q->correctChoice() < shown);
    }

    // The space after a question, lowered where its choices leave the page less room than that,
    // comes back on a page with more room, and is lowered again on the first page.
    void spaceAfterFollowsThePage()
    {
        const int printable = MExpQuestion::printableHeight();
        const auto restore = qScopeGuard([printable] { MExpQuestion::setPrintableHeight(printable); });
        MExpQuestion::setPrintableHeight(8000);
        const int roomier = figureChoiceQuestion(9000, 2000)->spaceAfter();
        MExpQuestion::setPrintableHeight(8600);
        auto q = figureChoiceQuestion(9000, 2000);
        const int tight = q->spaceAfter();
        QVERIFY(tight < roomier && roomier < 480);
        MPaintContext ctx;
        ctx.setupTwipMapping(0, 1.0);
        MIntPoint origin;
        MExpQuestion::setPrintableHeight(8000);
        q->paintBody(&ctx, &origin, 1, 1, 0);
        QCOMPARE(q->spaceAfter(), roomier);
        MExpQuestion::setPrintableHeight(8600);
        q->paintBody(&ctx, &origin, 1, 1, 0);
        QCOMPARE(q->spaceAfter(), tight);
        // Set by the teacher, the space is what the question wants from then on.
        q->setSpaceAfter(300);
        MExpQuestion::setPrintableHeight(20000);
        q->paintBody(&ctx, &origin, 1, 1, 0);
        QCOMPARE(q->spaceAfter(), 300);
    }

    // Figure choices taller than any page stand across it as small as they may be drawn, so that
    // the question runs past the page as little as it can, not stacked at full size.
    void choicesTallerThanAPageStandAcross()
    {
        const int height = 30000;
        auto q = figureChoiceQuestion(4000, height);
        DrawingContext drawing;
        MIntPoint origin;
        const MIntSize size = q->paintBody(drawing.ctx.get(), &origin, 0, 1, 0);
        const auto* a = drawing.sink.find("A)  ");
        const auto* b = drawing.sink.find("B)  ");
        QVERIFY(a && b);
        QCOMPARE(a->transform.map(a->point).y(), b->transform.map(b->point).y());
        QVERIFY2(size.height - q->spaceAfter() < height, qPrintable(QString::number(size.height)));
    }

    // A question whose figure, in its math or as its work figure, leaves it taller than the page
    // draws the figure smaller, so that its ink and the choices the teacher set stand on the page,
    // but never with the figure's text under 7 pt: text that small already keeps its size, and a
    // figure far too tall stops at that.
    void tallFigureDrawnToThePage_data()
    {
        QTest::addColumn<bool>("inMath");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("figureHeight");
        QTest::addColumn<int>("labelTwips");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<double>("points");   // of the figure's text as drawn; 0: smaller, not below 7
        const int free = QuestionFreeResponse, mc = QuestionMultipleChoice;
        for (const bool inMath : {false, true}) {
            const char* where = inMath ? "in the math" : "work figure";
            QTest::addRow("%s fits as it is", where) << inMath << free << 3000 << 240 << true << 12.0;
            QTest::addRow("%s, free response, drawn smaller", where) << inMath << free << 6000 << 240 << true << 0.0;
            QTest::addRow("%s, multiple choice keeps its choices", where)
                << inMath << mc << 6000 << 240 << true << 0.0;
            QTest::addRow("%s, 7 pt text keeps its size", where) << inMath << free << 6000 << 140 << false << 7.0;
            QTest::addRow("%s far too tall, as small as it may be", where)
                << inMath << free << 20000 << 240 << false << 7.2;
        }
    }
    void tallFigureDrawnToThePage()
    {
        QFETCH(bool, inMath);
        QFETCH(int, format);
        QFETCH(int, figureHeight);
        QFETCH(int, labelTwips);
        QFETCH(bool, fits);
        QFETCH(double, points);
        const int printable = MExpQuestion::printableHeight();
        const auto restore = qScopeGuard([printable] { MExpQuestion::setPrintableHeight(printable); });
        MExpQuestion::setPrintableHeight(6000);

        MExpQuestion q;
        q.setFormat(format);
        q.setNumber(4);
        auto* figure = new MShape(CString("figure"));
        figure->addChild(new MLineSegment(0, 0, 1440, figureHeight, CString("w")));
        MMathList label{MMathObject(CString("label"))};
        label.setFontSize(labelTwips);
        figure->addChild(new MLabel(label, MPoint(0, 0), MLabel::AlignLeft | MLabel::AlignTop));
        MMathList math = textList("Use the figure.");
        if (inMath) {
            math.appendShape(figure);
        } else {
            q.setWorkShape(figure);
            q.setAnswerShape(new MShape(CString()));
            q.setWorkShapePlacement(1);
        }
        q.setQuestionMath(math);
        q.setNumChoices(4);
        for (int i = 0; i < 5; ++i)
            q.setChoice(i, textList(QStringLiteral("choice %1").arg(i)), i == 0);
        q.setAnswersRevealed(1);

        DrawingContext drawing;
        MIntPoint origin;
        q.paintBody(drawing.ctx.get(), &origin, 0, 1, 0);
        MScratchContext scratch;
        scratch->setupTwipMapping(0, 1.0);
        const MIntRect area = q.printedArea(scratch.get(), MIntPoint());
        QCOMPARE(area.top - area.bottom <= 6000, fits);
        const auto* text = drawing.sink.find("label");
        QVERIFY(text);
        const double drawn = text->font.pixelSize() * std::sqrt(std::abs(text->transform.determinant())) / 20.0;
        if (points > 0)
            QVERIFY2(std::abs(drawn - points) < 0.05, qPrintable(QString::number(drawn)));
        else
            QVERIFY2(drawn < 11.9 && drawn >= 7.0, qPrintable(QString::number(drawn)));
        if (format == QuestionMultipleChoice) {
            QCOMPARE(q.numChoices(), 4);
            // The choices stand under the figure as drawn.
            const auto* a = drawing.sink.find("A)  ");
            const auto* top = drawing.sink.find("4)  ");
            QVERIFY(a && top);
            const auto depth = [top](const RecordingSink::Text* t) {
                return std::abs(t->transform.map(t->point).y() - top->transform.map(top->point).y());
            };
            QVERIFY(depth(a) > depth(text));
        }
    }

    // Choices fitted to the page in the order they were made are fitted again once shuffled: two
    // wide figures that come to stand in one row no longer fit two across, even drawn smaller, and
    // the question keeps as many choices as the page holds instead of running past it.
    void shuffledFigureChoicesStillFitThePage()
    {
        // Wide beside narrow fits across the page; two wide side by side do not.
        const int wide = 7000, narrow = 800, height = 5000;
        const auto widthOf = [&](int i) { return (i % 2 ? wide : narrow) + 10 * i; };
        const auto made = figureChoiceQuestion(widthOf, height, true);
        int cut = 0, kept = 0;
        for (unsigned seed = 1; seed <= 24; ++seed) {
            auto q = figureChoiceQuestion(widthOf, height, true);
            // As made, the wide ones share the second column.
            QCOMPARE(q->numChoices(), 4);
            threadSrand(seed);
            q->shuffleChoices(1);
            DrawingContext drawing;
            MIntPoint origin;
            const MIntSize size = q->paintBody(drawing.ctx.get(), &origin, 0, 1, 0);
            QVERIFY2(size.height - q->spaceAfter() <= MExpQuestion::printableHeight(),
                     qPrintable(QStringLiteral("seed %1: %2 twips high").arg(seed).arg(size.height)));
            QVERIFY(q->numChoices() >= 2);
            // The key still names the correct figure among those printed.
            QVERIFY(q->correctChoice() >= 0 && q->correctChoice() < q->numChoices());
            QVERIFY(q->choice(q->correctChoice())->isEqual(*made->choice(0)));
            ++(q->numChoices() < 4 ? cut : kept);
        }
        // Some orders bring the wide ones into one row, some keep them apart.
        QVERIFY(cut > 0);
        QVERIFY(kept > 0);
    }

    // A choice made of text flowed to a width draws its second line below the first, as far apart
    // as the lines of a word-wrapped question: the second line's box starts under the first's.
    void wrappedChoiceLinesApart()
    {
        const char* text = "rotation 90\u00B0 counterclockwise about the origin";
        MMathList wrapped{MMathObject(CString(text))};
        {
            DrawingContext scratch;
            wrapped.wordWrap(4320, scratch.ctx.get());
        }
        auto q = std::make_unique<MExpQuestion>();
        q->setFormat(QuestionMultipleChoice);
        q->setNumber(3);
        q->setQuestionMath(wrapped);
        q->setNumChoices(4);
        q->setChoice(0, MMathList(MMathObject(MVerticalList(text, 4320))), 1);
        for (int i = 1; i < 5; ++i)
            q->setChoice(i, textList(QStringLiteral("c%1").arg(i)), 0);
        DrawingContext drawing;
        MIntPoint origin;
        q->paintBody(drawing.ctx.get(), &origin, 0, 1, 0);
        // Baselines (y upward) of the first and second lines, in the question text and the choice.
        QList<double> first, second;
        for (const auto& t : drawing.sink.texts) {
            if (t.text.startsWith(QStringLiteral("rotation")))
                first << t.transform.map(t.point).y();
            else if (t.text == QStringLiteral("origin"))
                second << t.transform.map(t.point).y();
        }
        QCOMPARE(first.size(), 2);
        QCOMPARE(second.size(), 2);
        const double questionGap = first[0] - second[0];
        const double choiceGap = first[1] - second[1];
        QCOMPARE(choiceGap, questionGap);
        MLayoutBox line;
        int at[2] = {0, 0};
        drawTextRun(line, drawing.ctx.get(), *defaultMathFont(), QStringLiteral("rotation"), at, true);
        QVERIFY2(choiceGap >= line.height(), qPrintable(QStringLiteral("%1 apart, lines %2 high").arg(choiceGap).arg(line.height())));
    }

    void hiddenAnswersDrawNoMarker()
    {
        auto q = choiceQuestion("c", 1);
        DrawingContext drawing;
        MIntPoint origin;
        q->paintBody(drawing.ctx.get(), &origin, 0, 1, 0);
        QVERIFY(!drawing.sink.find("*"));
        QVERIFY(drawing.sink.find("B)  "));
    }

    void noneOfTheseShowsWords()
    {
        auto q = choiceQuestion("c", 0);
        q->setChoiceIsNoneOfThese(1);
        DrawingContext drawing;
        MIntPoint origin;
        q->paintBody(drawing.ctx.get(), &origin, 0, 1, 0);
        QVERIFY(drawing.sink.allText().contains("None of these"));
        QVERIFY(!drawing.sink.allText().contains("c1"));
        QVERIFY(drawing.sink.allText().contains("c2"));
    }

    void fixedGridIsTwoToARow()
    {
        auto q = choiceQuestion("c", 0);
        DrawingContext drawing;
        MIntPoint origin;
        const MIntSize cached = q->paintBody(drawing.ctx.get(), &origin, 1, 1, 0);
        drawing.sink.texts.clear();
        const MIntSize grid = q->paintBody(drawing.ctx.get(), &origin, 0, 1, 1);
        QVERIFY(grid.height > cached.height);
        QCOMPARE(drawing.sink.find("A)  ")->point.y(), drawing.sink.find("B)  ")->point.y());
        QVERIFY(drawing.sink.find("C)  ")->point.y() != drawing.sink.find("A)  ")->point.y());
        QCOMPARE(drawing.sink.find("C)  ")->point.x(), drawing.sink.find("A)  ")->point.x());
        // The grid pass leaves the cached size alone.
        QCOMPARE(q->placement().size, cached);
        QVERIFY(q->choicesFitWidth(10000));
        QVERIFY(!q->choicesFitWidth(100));
    }

    // Under a first line as wide as the page, a row of choices that would fit the line's width
    // from the left edge does not fit from the choices' indent: they are arranged to end inside the
    // page's width, not past the margin.
    void choicesEndInsideAPageWideLine()
    {
        const int page = MExpQuestion::questionWidth() + MExpQuestion::questionIndent;
        // Four choices in a row wider than the page less the indent, narrower than the page.
        QString stem;
        int row = 0;
        for (int w = 1; w < 40 && stem.isEmpty(); ++w) {
            for (int dots = 0; dots < 12; ++dots) {
                const QString candidate = QString(w, QLatin1Char('w')) + QString(dots, QLatin1Char('.'));
                row = 4 * choiceWidth(candidate + "0") + 3 * 720;
                if (row > page - 200 && row < page - 40) {
                    stem = candidate;
                    break;
                }
            }
        }
        QVERIFY(!stem.isEmpty());
        auto q = choiceQuestion(stem, 1);
        MLayoutBox number;
        int probe[2] = {0, 0};
        MPaintContext ctx;
        ctx.setupTwipMapping(0, 1.0);
        drawTextRun(number, &ctx, *defaultMathFont(), QStringLiteral("3)  "), probe, true);
        QString text = QStringLiteral("Pick one ");
        while (number.width() + textList(text).measure().width() < row)
            text += QLatin1Char('.');
        QVERIFY(number.width() + textList(text).measure().width() <= page);
        q->setQuestionMath(textList(text));
        const MIntRect printed = q->printedArea(&ctx, MIntPoint(0, 0));
        QVERIFY2(printed.right <= page, qPrintable(QStringLiteral("%1 > %2").arg(printed.right).arg(page)));
    }

    // On a page narrower than the smallest one-column question (two-inch margins on Letter), a row
    // of choices that such a question would hold is arranged to end inside the page.
    void choicesEndInsideANarrowPage()
    {
        const int page = 12240 - 2 * 2880;
        QCOMPARE(MExpQuestion::documentColumns(), 1);
        QVERIFY(page < MExpQuestion::minimumWidth());
        QString stem;
        for (int w = 1; w < 40 && stem.isEmpty(); ++w) {
            const QString candidate(w, QLatin1Char('w'));
            const int row = 4 * choiceWidth(candidate + "0") + 3 * 720;
            if (row > page && row < MExpQuestion::minimumWidth() - 1000)
                stem = candidate;
        }
        QVERIFY(!stem.isEmpty());
        const int savedWidth = MExpQuestion::questionWidth();
        const int savedColumnWidth = MExpQuestion::columnQuestionWidth();
        MExpQuestion::setQuestionWidths(page - MExpQuestion::questionIndent, savedColumnWidth);
        auto q = choiceQuestion(stem, 1);
        MPaintContext ctx;
        ctx.setupTwipMapping(0, 1.0);
        const MIntRect printed = q->printedArea(&ctx, MIntPoint(0, 0));
        MExpQuestion::setQuestionWidths(savedWidth, savedColumnWidth);
        QVERIFY2(printed.right <= page, qPrintable(QStringLiteral("%1 > %2").arg(printed.right).arg(page)));
    }

    // A sum longer than the line the page gives the question goes on over lines of its own, broken
    // before a term, the later line starting with the term's sign; words are wrapped. Every glyph
    // still drawn, in the same order, and none past the page. A line that fits stays one line.
    void longFirstLineGoesOnOverLines_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("broken");
        const QString subtracted = QStringLiteral(
            "(14x^3y^4 - 8x^4y^2 + 3x) + (14x^3y^4 - 12x^2y^4 + 6x^4y^2) - (5x^2y^4 + x^3y^4 - 7x^4y^2)");
        const QString added = QStringLiteral(
            "(-4a^3b^3 + 3ab^3 - 5a^3b^2) - (2a^3b^2 + 10ab^3 - 6a^3b^3) + (a^3b^2 - 7ab^3 + 9a^2b)");
        QTest::newRow("a difference last") << 1 << subtracted << true;
        QTest::newRow("a sum last") << 1 << added << true;
        QTest::newRow("terms without parentheses")
            << 1 << QStringLiteral("14x^3y^4 - 8x^4y^2 + 3x - 12x^2y^4 + 6x^4y^2 - 5x^2y^4 + 7x^3y^4 - 7x^4y^2 + 9x")
            << true;
        QTest::newRow("fits") << 1 << QStringLiteral("(14x^3y^4 - 8x^4y^2) + (3x - 5)") << false;
        QTest::newRow("fits the page, not a column") << 2 << QStringLiteral("(14x^3y^4 - 8x^4y^2 + 6x^2) + (3x - 5x^2y^3)") << true;
        // Words (a sentence that is the whole question) are wrapped as question text is.
        QTest::newRow("words") << 1
                               << QStringLiteral("\"the difference of a number and 15 is less than or equal to 46, "
                                                 "and twice the number is more than 12\"")
                               << true;
        QTest::newRow("words that fit") << 1 << QStringLiteral("\"the difference of a number and 15\"") << false;
        QTest::newRow("words, a column") << 2 << QStringLiteral("\"the difference of a number and 15 is 46\"") << true;
    }
    void longFirstLineGoesOnOverLines()
    {
        QFETCH(int, columns);
        QFETCH(QString, line);
        QFETCH(bool, broken);
        // Letter with 2 in margins: 4.5 in across, the columns half of it.
        const int page = 12240 - 2 * 2880;
        const int room = columns == 1 ? page : page / 2;
        const int savedWidth = MExpQuestion::questionWidth();
        const int savedColumnWidth = MExpQuestion::columnQuestionWidth();
        const auto restore = qScopeGuard([&] { MExpQuestion::setQuestionWidths(savedWidth, savedColumnWidth); });
        MExpQuestion::setQuestionWidths(page - MExpQuestion::questionIndent, page / 2 - MExpQuestion::questionIndent);
        MExpQuestion::setDocumentColumns(columns);

        // Words stand in quotes, else the line is a sum.
        const bool words = line.startsWith(QLatin1Char('"'));
        const MExpression e(words ? "1" : line.toLatin1().constData());
        const MMathObject math = words ? MMathObject(CString(line.mid(1, line.size() - 2))) : MMathObject(e);
        QVERIFY(words || e.kind() == KindSum);
        auto q = std::make_unique<MExpQuestion>();
        q->setFormat(QuestionFreeResponse);
        q->setNumber(3);
        q->setQuestionMath(MMathList(math));
        q->setChoice(0, MMathObject(MExpression(42)), 1);
        // What the line draws on a line as wide as it needs.
        const auto drawnText = [](const RecordingSink& sink, QSet<double>* baselines) {
            QString all;
            for (const auto& t : sink.texts) {
                if (t.text.trimmed().isEmpty() || t.text == QStringLiteral("3)  "))
                    continue;
                all += t.text;
                // Exponents stand higher, in a smaller size.
                if (t.font.pixelSize() == defaultMathFont()->pixelSize())
                    baselines->insert(t.transform.map(t.point).y());
            }
            all.remove(QLatin1Char(' '));
            return all;
        };
        QSet<double> oneLine;
        QString whole;
        {
            DrawingContext drawing;
            int origin[2] = {0, 0};
            MMathList(math).paint(drawing.ctx.get(), origin, 0);
            whole = drawnText(drawing.sink, &oneLine);
        }
        DrawingContext drawing;
        MIntPoint origin;
        q->paintBody(drawing.ctx.get(), &origin, 0, 1, 0);
        QSet<double> baselines;
        QCOMPARE(drawnText(drawing.sink, &baselines), whole);
        QCOMPARE(oneLine.size(), 1);
        QCOMPARE(baselines.size() > 1, broken);
        const MIntRect printed = q->printedArea(drawing.ctx.get(), MIntPoint(0, 0));
        QVERIFY2(printed.right <= room, qPrintable(QStringLiteral("%1 > %2").arg(printed.right).arg(room)));
    }

    // A short answer goes under the question, a taller one (than the space after) beside the first
    // line; either way it stays inside the question's box. Where it fits neither way the box grows
    // until it does, as much with answers hidden; on a page too short for that it is drawn smaller,
    // its text no smaller than 7 pt.
    void freeResponseAnswer_data()
    {
        QTest::addColumn<int>("spaceAfter");
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QString>("key");
        // The page's printable height as a share of the answer's height; 0: the page as it is.
        QTest::addColumn<double>("page");
        QTest::addColumn<QString>("place");
        const QString shortStem = QStringLiteral("What is six times seven?");
        const QString wideStem = QStringLiteral("What is six times seven? Multiply the two numbers, then write the product.");
        QTest::newRow("under the question") << 480 << shortStem << "42" << 0.0 << "under";
        // The number stands higher than the text: lowered to the question's top, not above it.
        QTest::newRow("beside the first line") << 100 << shortStem << "42" << 0.0 << "beside";
        QTest::newRow("wider than beside or under")
            << 100 << wideStem << "42, the product of six and seven" << 0.0 << "grown";
        QTest::newRow("taller than the question") << 0 << shortStem << "42/1000" << 0.0 << "grown";
        QTest::newRow("taller than the page") << 0 << shortStem << "42/1000" << 0.8 << "smaller";
        QTest::newRow("far taller than the page") << 0 << shortStem << "42/1000" << 0.2 << "floor";
    }
    void freeResponseAnswer()
    {
        QFETCH(int, spaceAfter);
        QFETCH(QString, stem);
        QFETCH(QString, key);
        QFETCH(double, page);
        QFETCH(QString, place);
        auto q = freeResponseQuestion();
        q->setQuestionMath(textList(stem));
        MMathList answer(MMathObject(MExpression(42)));
        if (key == "42/1000")
            answer = MMathList(MMathObject(MExpression(MNumber(42, 1000, false, false))));
        else if (key != "42")
            answer = textList(key);
        q->setChoice(0, answer, 1);
        q->setSpaceAfter(spaceAfter);
        const int printable = MExpQuestion::printableHeight();
        const auto restore = qScopeGuard([printable] { MExpQuestion::setPrintableHeight(printable); });
        if (page > 0)
            MExpQuestion::setPrintableHeight(int(page * answer.measure().height()));

        // The same box with answers hidden and shown.
        MIntPoint origin;
        q->setAnswersRevealed(0);
        DrawingContext hidden;
        const MIntSize hiddenBox = q->paintBody(hidden.ctx.get(), &origin, 1, 1, 0);
        q->setAnswersRevealed(1);
        q->invalidateLayout();
        DrawingContext drawing;
        q->paintBody(drawing.ctx.get(), &origin, 0, 1, 0);
        const MIntSize box = q->paintBody(drawing.ctx.get(), &origin, 1, 1, 0);
        QCOMPARE(box.height, hiddenBox.height);
        QCOMPARE(box.width, hiddenBox.width);
        if (page > 0 && place != "floor")
            QVERIFY(box.height <= MExpQuestion::printableHeight());

        const auto* number = drawing.sink.find("2)  ");
        QVERIFY(number);
        const RecordingSink::Text* answerText = nullptr;
        double smallestPoints = 100;
        for (const auto& text : drawing.sink.texts) {
            if (text.text.contains("42"))
                answerText = &text;
            if (&text != number && text.text != stem)
                smallestPoints = std::min(smallestPoints, text.font.pixelSize() * std::abs(text.transform.m22()) / 20);
        }
        QVERIFY(answerText);
        QCOMPARE(answerText->colour, QColor(255, 10, 10));
        // Where the runs start in the question's frame, y upward, and how large they are drawn.
        const QPointF numberAt = number->transform.map(number->point);
        const QPointF answerAt = answerText->transform.map(answerText->point);
        const double size = std::abs(answerText->transform.m22() / number->transform.m22());
        const int g = lineHeightThreeFifths(*defaultMathFont());
        if (place == "under") {
            QCOMPARE(qRound(answerAt.x()), 3 * g);
            QVERIFY(answerAt.y() < numberAt.y());
        } else if (place == "beside") {
            QVERIFY(answerAt.x() > 3 * g + 1000);
            QVERIFY(answerAt.y() < numberAt.y());
            QVERIFY(answerAt.y() > numberAt.y() - g);
        }
        QCOMPARE(size < 0.99, place == "smaller" || place == "floor");
        // Drawn smaller, the answer's text keeps 7 pt; at the floor, no more than that.
        QVERIFY2(smallestPoints > 6.99, qPrintable(QString::number(smallestPoints)));
        if (place == "floor")
            QVERIFY2(smallestPoints < 7.01, qPrintable(QString::number(smallestPoints)));

        // No ink of the answer leaves the question's box, unless it would be smaller than the floor.
        const paintcheck::Overflow out = paintcheck::paintedOverflow(
            {0, box.width, -box.height, 0}, [&q](MPaintContext* ctx, int dx, int dy) {
                MIntPoint at(dx, dy);
                q->paintBody(ctx, &at, 0, 1, 0);
            });
        QCOMPARE(out.exceeds(), place == "floor");

        // Hidden answers, or an unnumbered question, show no answer.
        for (int pass = 0; pass < 2; ++pass) {
            q->setAnswersRevealed(pass == 0 ? 0 : 1);
            q->setNumbered(pass == 0 ? 1 : 0);
            DrawingContext other;
            q->paintBody(other.ctx.get(), &origin, 0, 1, 0);
            QVERIFY(!other.sink.allText().contains("42"));
        }
    }

    void answerKeyEntry_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<QString>("text");
        QTest::newRow("multiple choice") << int(QuestionMultipleChoice) << true << "3)  C";
        QTest::newRow("free response") << int(QuestionFreeResponse) << true << "3)  42";
        QTest::newRow("unnumbered") << int(QuestionMultipleChoice) << false << "***";
        QTest::newRow("format unset") << int(QuestionFormatUnset) << true << "";
    }
    void answerKeyEntry()
    {
        QFETCH(int, format);
        QFETCH(bool, numbered);
        QFETCH(QString, text);
        auto q = choiceQuestion("c", 2);
        q->setChoice(2, MMathObject(MExpression(42)), 1);
        q->setFormat(format);
        q->setNumbered(numbered);
        DrawingContext drawing;
        MIntPoint origin(1000, -2000);
        const MIntSize size = q->paintAnswerKeyEntry(drawing.ctx.get(), &origin, 0);
        QCOMPARE(drawing.sink.allText().remove(' '), text.remove(' '));
        QCOMPARE(size.width, 2592);
        QCOMPARE(size.height > 0, !text.isEmpty());
        if (!text.isEmpty())
            QCOMPARE(qRound(drawing.sink.texts.first().point.x()), 1000);

        DrawingContext measuring;
        QCOMPARE(q->paintAnswerKeyEntry(measuring.ctx.get(), &origin, 1), size);
        QVERIFY(measuring.sink.texts.isEmpty());
    }

    void plainTextOfChoices()
    {
        auto q = choiceQuestion("c", 1);
        q->setChoice(3, MMathList(), 0);
        q->setAnswersRevealed(1);
        QCOMPARE(q->plainText().toQString(),
                 QString("Pick one  A)  c0  B)  c1  (correct)  C)  c2  D)  (image)"));
        q->setAnswersRevealed(0);
        QCOMPARE(q->plainText().toQString(), QString("Pick one  A)  c0  B)  c1  C)  c2  D)  (image)"));
    }

    void plainTextOfFreeResponse()
    {
        auto q = freeResponseQuestion();
        QCOMPARE(q->plainText().toQString(), QString("What is six times seven?"));
        q->setAnswersRevealed(1);
        QCOMPARE(q->plainText().toQString(), QString("What is six times seven?  Answer:  `42`"));
    }

    // The answer figure's spoken text follows the answer once answers are revealed.
    void plainTextOfAnswerFigure()
    {
        auto q = freeResponseQuestion();
        auto* triangle = new MTriangle(3, 4, 5, 1, CString());
        const char* const letters[] = {"A", "B", "C"};
        for (int i = 1; i <= 3; ++i)
            triangle->addVertexLabel(i, MLabel(MMathObject(CString(letters[i - 1])), MPoint(), 68), 100, '(', 0);
        triangle->addSideLabel(1, MLabel(MMathObject(CString("5")), MPoint(), 68), 60, '-', 0);
        triangle->side1()->addTicks(2, 0.5, 1, 0);
        q->setAnswerShape(triangle);
        QCOMPARE(q->plainText().toQString(), QString("What is six times seven?"));
        q->setAnswersRevealed(1);
        QCOMPARE(q->plainText().toQString(),
                 QString("What is six times seven?  Answer:  `42`  "
                         "a triangle with vertices labeled A, B, C; sides: 5 with 2 tick marks"));
    }

    // An answer figure drawn over the work plane or number line is read on it, with what it plots
    // (or, plotting nothing the text names, what the answer's own plane shows), never on the plane
    // of the multiple-choice answer; where the answer is drawn beside as well, its plane is read too.
    void plainTextOfAnAnswerOnTheWork_data()
    {
        QTest::addColumn<QString>("work");
        QTest::addColumn<QString>("answerFigure");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("shownBeside");
        QTest::addColumn<QString>("answer");
        const QString plane1 = QStringLiteral("A coordinate plane with both axes from -6 to 6, gridlines every 1 unit.");
        const QString plane2 = QStringLiteral("A coordinate plane with both axes from -6 to 6, gridlines every 2 units.");
        const QString point = QStringLiteral("  Showing a point at (1, 2).");
        QTest::newRow("plane") << "An empty coordinate plane with both axes from -6 to 6, gridlines every 1 unit."
                               << plane1 + point << plane2 + point << 0 << plane1 + point + "  ";
        QTest::newRow("plane with its own plots")
            << plane1 + "  Showing the vertices A(1, 1)." << "a polygon with vertices labeled A'"
            << plane2 + "  Showing the vertices A'(2, 2)." << 0
            << plane1 + "  Showing the vertices A(1, 1); the vertices A'(2, 2).  ";
        QTest::newRow("number line")
            << "A blank number line from -7 to 7." << "On the number line: a closed circle at 3."
            << "A number line from -7 to 7, tick marks every 2 units.  On the number line: a closed circle at 3." << 0
            << "A number line from -7 to 7.  On the number line: a closed circle at 3.  ";
        QTest::newRow("drawn beside as well") << "An empty coordinate plane with both axes from -6 to 6, gridlines every 1 unit."
                                              << plane1 + point << plane2 + point << 1
                                              << plane2 + point + "  " + plane1 + point;
    }
    void plainTextOfAnAnswerOnTheWork()
    {
        QFETCH(QString, work);
        QFETCH(QString, answerFigure);
        QFETCH(QString, choice);
        QFETCH(int, shownBeside);
        QFETCH(QString, answer);
        const auto figure = [](const QString& text) {
            auto* shape = new MShape(CString("Figure"));
            shape->setDescription(CString(text));
            return shape;
        };
        auto q = freeResponseQuestion();
        q->setWorkShape(figure(work));
        q->setAnswerShape(figure(answerFigure));
        q->setStillShowAnswerWithWorkShape(shownBeside);
        MMathList choiceList;
        choiceList.appendShape(figure(choice));
        q->setChoice(0, choiceList, 1);
        q->setAnswersRevealed(1);
        QCOMPARE(q->plainText().toQString(), QStringLiteral("What is six times seven?  ") + work + "  Answer:  " + answer);
    }

    void renderExtentCoversTheQuestion()
    {
        auto q = choiceQuestion("c", 0);
        QRect rect;
        q->renderExtent(&rect, 100, 0);
        QVERIFY(rect.width() > 50);
        QVERIFY(rect.height() > 20);
        QVERIFY(rect.left() >= 0);
        QVERIFY(rect.top() >= 0);
        QRect zoomed;
        q->renderExtent(&zoomed, 200, 0);
        QVERIFY(zoomed.width() > rect.width() * 3 / 2);
    }
};

VELTO_TEST_CLASS(TstQuestionPainting)
#include "tst_questionpainting.moc"
