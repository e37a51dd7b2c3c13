// A free-response question carrying a question graph, an answer graph and a number line: stored,
// loaded, copied, drawn with answers hidden and revealed, exported and printed to PDF.

#include "archivehelpers.h"
#include "graphquestion.h"
#include "mexpquestion.h"
#include "mlumoexport.h"
#include "mlumoimage.h"
#include "mpaintcontext.h"
#include "questionclasses.h"
#include "recordingsink.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QByteArray questionBytes(MExpQuestion& question)
{
    return serializedBytes(question);
}

// Draws the question with its number at (0, 0); returns its size.
MIntSize drawQuestion(MExpQuestion& question, RecordingImageContext& drawing)
{
    MIntPoint origin(0, 0);
    return question.paintBody(drawing.ctx.get(), &origin, 0, 1, 0);
}

// The distinct colours of the lines drawn with a pen of that width.
QList<QColor> colorsOfLines(const RecordingSink& sink, int width)
{
    QList<QColor> colours;
    for (const RecordingSink::Stroke& stroke : sink.lines) {
        if (stroke.pen.width() == width && !colours.contains(stroke.pen.color()))
            colours.append(stroke.pen.color());
    }
    return colours;
}

int linesOfWidth(const RecordingSink& sink, int width)
{
    int count = 0;
    for (const RecordingSink::Stroke& stroke : sink.lines)
        count += stroke.pen.width() == width ? 1 : 0;
    return count;
}

} // namespace

class TstGraphQuestion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerQuestionClasses(); }

    void storesLoadsCopiesAndCompares()
    {
        std::unique_ptr<MExpQuestion> question(newGraphQuestion());
        QVERIFY(question->questionGraph());
        QVERIFY(question->numberLine());
        QVERIFY(question->answerGraph());
        QVERIFY(question->correctChoiceHasNumberLine());
        QVERIFY(!question->isTextOnly());
        QVERIFY(question->questionGraph()->hasSameFeatures(graphQuestionGraph()));
        QVERIFY(question->numberLine()->hasSameIntervals(graphQuestionNumberLine()));
        QCOMPARE(question->answerGraph()->xMax(), 2);

        const QByteArray bytes = questionBytes(*question);
        MExpQuestion loaded;
        serializeFrom(loaded, bytes);
        QCOMPARE(questionBytes(loaded), bytes);
        QVERIFY(loaded.answerGraph()->hasSameFeatures(*question->answerGraph()));

        MExpQuestion copy(*question);
        QVERIFY(copy.questionGraph() != question->questionGraph());
        QVERIFY(copy.numberLine() != question->numberLine());
        QVERIFY(copy.answerGraph() != question->answerGraph());
        QCOMPARE(questionBytes(copy), bytes);
        QVERIFY(copy.identityEquals(*question));

        // Assigning a plain question frees the drawings.
        copy = MExpQuestion();
        QVERIFY(!copy.questionGraph() && !copy.numberLine() && !copy.answerGraph());
        copy = loaded;
        QCOMPARE(questionBytes(copy), bytes);
    }

    // Hidden: the question's own graph and line. Revealed: the answer graph's features on the
    // question's window in the answer colours (grid and axes as they were), and the answer's
    // intervals added to the question's line in red; no answer text beside them.
    void paintsHiddenAndRevealed()
    {
        std::unique_ptr<MExpQuestion> question(newGraphQuestion());
        RecordingImageContext hidden;
        const MIntSize size = drawQuestion(*question, hidden);
        QVERIFY(size.height > 4820 + 140 + 240);
        QVERIFY(size.width >= 4820 + 576);
        QCOMPARE(hidden.sink.strokedPaths.first().pen.color(), QColor(0, 0, 255));
        QCOMPARE(hidden.sink.filledPaths.first().brush.color(), QColor(220, 220, 220));
        QCOMPARE(colorsOfLines(hidden.sink, 56), QList<QColor>{QColor(10, 10, 240)});
        QCOMPARE(linesOfWidth(hidden.sink, 56), 1);
        // The graph's top-left corner is 200 right of the question; its plot starts 250 inside.
        double gridLeft = 1e9;
        for (const RecordingSink::Stroke& stroke : hidden.sink.lines) {
            if (stroke.pen.width() == 8)
                gridLeft = std::min(gridLeft, stroke.points.at(0).x());
        }
        QCOMPARE(gridLeft, 200.0 + 250);

        question->setAnswersRevealed(1);
        question->invalidateLayout();
        RecordingImageContext revealed;
        QCOMPARE(drawQuestion(*question, revealed), size);
        QCOMPARE(revealed.sink.filledPaths.first().brush.color(), QColor(255, 200, 200));
        QList<QColor> curveColours;
        for (const RecordingSink::Path& path : revealed.sink.strokedPaths) {
            if (path.pen.width() == 18)
                curveColours.append(path.pen.color());
        }
        QCOMPARE(curveColours, QList<QColor>{QColor(255, 10, 10)});
        QCOMPARE(colorsOfLines(revealed.sink, 8), QList<QColor>{QColor(130, 130, 130)});
        QCOMPARE(colorsOfLines(revealed.sink, 56), QList<QColor>{QColor(250, 10, 10)});
        QCOMPARE(linesOfWidth(revealed.sink, 56), 2);
        QCOMPARE(colorsOfLines(revealed.sink, 24), QList<QColor>{QColor(0, 0, 0)});
        // The question itself keeps its own drawings.
        QCOMPARE(question->questionGraph()->answerColors(), 0);
        QCOMPARE(question->numberLine()->intervals().size(), 1);

        // In multiple choice neither is drawn; the correct choice shows its own number line.
        question->setFormat(QuestionMultipleChoice);
        question->invalidateLayout();
        RecordingImageContext choices;
        drawQuestion(*question, choices);
        QVERIFY(choices.sink.filledPaths.isEmpty());
        QCOMPARE(linesOfWidth(choices.sink, 56), 1);
    }

    // The plain text reads what is drawn: the question's graph and number line under the question;
    // revealed, the answer graph's features on the question's window (not the answer graph's own)
    // and the answer's interval added to the question's line, where the choice holds a bare line.
    void plainTextReadsTheOverlays()
    {
        std::unique_ptr<MExpQuestion> question(newGraphQuestion());
        const QString hidden = question->plainText().toQString();
        QVERIFY2(hidden.contains(QLatin1String("A coordinate plane with both axes from -5 to 5")), qPrintable(hidden));
        QVERIFY2(hidden.contains(QLatin1String("a point at (1, 2)")), qPrintable(hidden));
        QVERIFY2(hidden.contains(QLatin1String("A number line from -10 to 10")), qPrintable(hidden));
        QVERIFY2(!hidden.contains(QLatin1String("Answer")), qPrintable(hidden));

        question->setAnswersRevealed(1);
        const QString text = question->plainText().toQString();
        const int at = text.indexOf(QLatin1String("  Answer:  "));
        QVERIFY2(at > 0, qPrintable(text));
        const QString answer = text.mid(at);
        // y < -x + 2 passes through (0, 2) and (2, 0), shaded below; x = 3 shaded to its left.
        for (const char* part : {"A coordinate plane with both axes from -5 to 5", "x = 0, y = 2", "x = 2, y = 0",
                                 "below it shaded", "vertical line at x = 3", "to the left of it shaded",
                                 "A number line from -10 to 10", "open circle at -6", "closed circle at -2",
                                 "closed circle at 3 extending right"})
            QVERIFY2(answer.contains(QLatin1String(part)), qPrintable(part + QStringLiteral(" not in: ") + answer));
        // The answer graph's own window is not what is drawn, nor its point of the question.
        QVERIFY2(!answer.contains(QLatin1String("-2 to 2")), qPrintable(answer));
        QVERIFY2(!answer.contains(QLatin1String("a point at (1, 2)")), qPrintable(answer));
    }

    void exportsFourPictures()
    {
        std::unique_ptr<MExpQuestion> question(newGraphQuestion());
        const QByteArray before = questionBytes(*question);
        std::unique_ptr<MLumoQuestion> record(question->buildExport());
        QVERIFY(!record->body);
        for (MLumoPiece* piece : {record->freeResponse, record->freeResponseWithAnswer, record->multipleChoice,
                                  record->multipleChoiceWithAnswer}) {
            QVERIFY(piece && piece->image);
            QVERIFY(piece->image->svg().startsWith("<?xml"));
        }
        QVERIFY(record->freeResponse->image->svg() != record->freeResponseWithAnswer->image->svg());
        QCOMPARE(questionBytes(*question), before);
        QCOMPARE(question->format(), int(QuestionFreeResponse));
    }

    // For a person to look at: the question with its answers shown.
    void pictureWithAnswers()
    {
        std::unique_ptr<MExpQuestion> question(newGraphQuestion());
        question->setAnswersRevealed(1);
        MIntPoint corner(0, 0);
        MScratchContext scratch;
        scratch->setupTwipMapping(0, 1.0);
        const MIntSize size = question->paintBody(scratch.get(), &corner, 1, 1, 0);
        QImage image = imageAt96Dpi(size.width / 15 + 20, size.height / 15 + 20, Qt::white);
        {
            MPaintContext ctx(&image);
            ctx.setupTwipMapping(0, 1.0);
            MIntPoint origin(150, -150);
            question->paintBody(&ctx, &origin, 0, 1, 0);
        }
        int inked = 0;
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2)
                inked += qGray(image.pixel(x, y)) < 200 ? 1 : 0;
        }
        QVERIFY(inked > 1000);
        const QString file = veltoTestOutputDir() + QStringLiteral("/graphquestion.png");
        QVERIFY(image.save(file));
        qInfo("picture written to %s", qPrintable(file));
    }

    void writtenToPdf()
    {
        std::unique_ptr<MExpQuestion> question(newGraphQuestion());
        question->setAnswersRevealed(1);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("graphs.pdf"));
        {
            QPdfWriter writer(path);
            writer.setResolution(300);
            writer.setPageSize(QPageSize(QPageSize::Letter));
            MPaintContext ctx(&writer);
            ctx.setupTwipMapping(0, 1.0);
            MIntPoint origin(720, -720);
            question->paintBody(&ctx, &origin, 0, 1, 0);
        }
        QFile file(path);
        QVERIFY(file.size() > 2000);
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext is not installed");
        QProcess process;
        process.start(pdftotext, {path, QStringLiteral("-")});
        QVERIFY(process.waitForFinished(30000));
        const QString text = QString::fromUtf8(process.readAllStandardOutput());
        QVERIFY2(text.contains(QStringLiteral("1)")), qPrintable(text.left(400)));
    }
};

VELTO_TEST_CLASS(TstGraphQuestion)
#include "tst_graphquestion.moc"
