// Expression questions: choices (setting, checking, counting, shuffling), copying, editing texts
// and the stored form with its drawings.

#include "carchive.h"
#include "cobject.h"
#include "mbinaryrelation.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mgeometrygraph.h"
#include "mgraphfeature.h"
#include "minterval.h"
#include "mlinesegment.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "mshape.h"
#include "questionclasses.h"
#include "randomfunctions.h"
#include "archivehelpers.h"
#include "scopedlog.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

namespace {

MMathList expressionList(const char* text)
{
    // The text is parsed as an expression, so "2/2" is a fraction that can be simplified;
    // MMathObject given a string directly holds plain text instead.
    return MMathList(MMathObject(MExpression(text)));
}

QString listText(const MMathList& list)
{
    return list.toPlainText().toQString();
}

// A multiple-choice question with the choices 10, 20, 30, 40, 50, the correct one at `correct`.
std::unique_ptr<MExpQuestion> filledQuestion(int correct = 0)
{
    // The values are all different, so setChoice(), which refuses a choice equal to an earlier
    // one, accepts each of them. Index 3 gets 40, for example.
    auto q = std::make_unique<MExpQuestion>();
    q->setFormat(QuestionMultipleChoice);
    q->setQuestionMath(MMathList(MMathObject("Pick one")));
    for (int i = 0; i < 5; ++i)
        q->setChoice(i, MMathObject(MExpression(10 * (i + 1))), i == correct);
    return q;
}

MShape* segmentShape(const char* name)
{
    // The shape is returned as a bare pointer: the question setters take it over, while
    // shapeNamed() and shapeBytes() wrap it themselves.
    auto* shape = new MShape(CString(name));
    shape->addChild(new MLineSegment(0, 0, 1440, 720, CString("s")));
    return shape;
}

QByteArray storedBytes(MExpQuestion& q)
{
    // serialize() both reads and writes, and the mode of the archive decides which; that is why
    // the question cannot be passed as const.
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    q.serialize(ar);
    ar.detach();
    return bytes;
}

// The bytes of q with the own version replaced and everything after the lists rewritten, as an
// older or damaged file holds them: `tail` writes what follows the five choices into the same
// archive (object references count across the whole stream).
using TailWriter = std::function<void(CArchive&)>;

QByteArray withOwnPart(MExpQuestion& q, int version, const TailWriter& tail)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    // The qualified call writes the base part alone, bypassing the override in MExpQuestion. The
    // own version, the question, five choices and the tail follow by hand, in the order the reader
    // expects.
    q.MQuestion::serialize(ar);
    ar.writeInt32(version);
    // The copies live until the archive is done: it knows stored objects by their address.
    MMathList question = q.questionCopy();
    question.serialize(ar);
    std::array<MMathList, 5> choices;
    for (int i = 0; i < 5; ++i) {
        q.choiceAt(i, &choices[size_t(i)]);
        choices[size_t(i)].serialize(ar);
    }
    tail(ar);
    ar.detach();
    return bytes;
}

TailWriter ints(std::initializer_list<qint32> values)
{
    // The values are copied into a QList because the array behind an initializer_list ends with
    // the calling expression, while the returned function runs later.
    const QList<qint32> list(values);
    return [list](CArchive& ar) {
        for (qint32 v : list)
            ar.writeInt32(v);
    };
}

TailWriter shapeNamed(const char* name)
{
    // Left to the test's end on purpose: the archive knows stored objects by their address.
    auto shape = std::shared_ptr<MShape>(segmentShape(name));
    // std::function needs a copyable callable, so the shape is held by a shared_ptr. Copies of the
    // writer then share one shape, which lives as long as the last of them.
    return [shape](CArchive& ar) { shape->serialize(ar); };
}

TailWriter listOf(const char* text)
{
    auto list = std::make_shared<MMathList>(expressionList(text));
    return [list](CArchive& ar) { list->serialize(ar); };
}

TailWriter operator+(const TailWriter& a, const TailWriter& b)
{
    // Both writers are captured by value, since the operands are often temporaries. They run left
    // to right, so ints(...) + shape + ints(...) reads in the order of the stored bytes.
    return [a, b](CArchive& ar) {
        a(ar);
        b(ar);
    };
}

QByteArray shapeBytes(const char* name)
{
    std::unique_ptr<MShape> shape(segmentShape(name));
    return serializedBytes(*shape);
}

std::unique_ptr<MExpQuestion> loaded(const QByteArray& bytes)
{
    // An exception thrown while loading passes through to the test, and the unique_ptr frees the
    // half-read question on the way.
    auto q = std::make_unique<MExpQuestion>();
    serializeFrom(*q, bytes);
    return q;
}

} // namespace

// Qt calls initTestCase() once before the other tests, which rely on the classes registered and
// the preference saved there.
class TstExpQuestion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void freshQuestion();
    void setChoiceRefusals();
    void equivalentChoices_data();
    void equivalentChoices();
    void lacksChoices_data();
    void lacksChoices();
    void numChoicesKeepsCorrectShown();
    void shuffleTracksCorrectAndNoneOfThese();
    void scrambleAlwaysMovesCorrect();
    void fitChoicesToPage_data();
    void fitChoicesToPage();
    void assignIsDeep();
    void formatsDialogRows_data();
    void formatsDialogRows();
    void formatsDialogOfAnUncopyableQuestion();
    void editingTexts();
    void roundTrip();
    void storedTail();
    void planeShapesStoreAsTheyLoad();
    void loadOlderVersions();
    void loadRefusesDamagedData_data();
    void loadRefusesDamagedData();
    void loadRefusesUnknownFigureClass();
    void factory();

private:
    // The scramble preference as found at the start; the two shuffle tests change the global value
    // and write this one back.
    int m_savedScramble = 0;
};

void TstExpQuestion::initTestCase()
{
    // Needed before anything is loaded or looked up by class name, as roundTrip() and factory()
    // do.
    registerQuestionClasses();
    m_savedScramble = MPreferences::global().scramble;
}

void TstExpQuestion::freshQuestion()
{
    MExpQuestion q;
    QCOMPARE(listText(q.questionMath()), QString("0"));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(listText(*q.choice(i)), QString("0"));
    QCOMPARE(q.correctChoice(), 0);
    // Five equal choices of 0 count as having no choices yet. That is why the choice check below
    // does not fail on them, although they are all the same.
    QVERIFY(q.lacksChoices());
    QVERIFY(!q.failsChoiceCheck(0));
    QVERIFY(!q.workShape() && !q.answerShape() && !q.multipleChoiceShape());
    QVERIFY(!q.questionGraph() && !q.numberLine() && !q.answerGraph());
    QVERIFY(q.isTextOnly());
    QVERIFY(!q.containsGraphics());
}

void TstExpQuestion::setChoiceRefusals()
{
    MExpQuestion q;
    QVERIFY(q.setChoice(0, expressionList("1"), 1));
    QCOMPARE(q.correctChoice(), 0);
    QVERIFY(q.setChoice(1, expressionList("7"), 0));
    // Equal to an earlier choice, also after simplifying.
    QVERIFY(!q.setChoice(2, expressionList("1"), 0));
    // 2/2 simplifies to 1, which choice 0 already holds. A refusal changes nothing: choice 2 stays
    // 0, and the correct choice stays 0 although this call asked for 2 to be correct.
    QVERIFY(!q.setChoice(2, expressionList("2/2"), 1));
    QCOMPARE(listText(*q.choice(2)), QString("0"));
    QCOMPARE(q.correctChoice(), 0);
    // Out of range.
    QVERIFY(!q.setChoice(5, expressionList("3"), 0));
    QVERIFY(!q.setChoice(-1, expressionList("3"), 0));
    MMathList out;
    QVERIFY(!q.choiceAt(5, &out));
    QVERIFY(!q.choice(5));
    // Only earlier choices count: choice 0 may equal a later one.
    QVERIFY(q.setChoice(0, expressionList("7"), 0));
    // Accepted with the correct flag, so the correct choice moves from 0 to 3.
    QVERIFY(q.setChoice(3, expressionList("4"), 1));
    QCOMPARE(q.correctChoice(), 3);
    QVERIFY(q.choiceAt(3, &out));
    QCOMPARE(listText(out), QString("4"));
}

void TstExpQuestion::equivalentChoices_data()
{
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<bool>("equivalent");

    // The strings are equal in value but written differently. A leading "=" in the later rows
    // marks an equation for the test below and is not part of the text.
    QTest::newRow("1, 1.0, 2/2") << QStringList{"1", "1.0", "2/2"} << true;
    QTest::newRow("1, 1.0") << QStringList{"1", "1.0", "5"} << true;
    QTest::newRow("0.5, 1/2") << QStringList{"3", "0.5", "1/2"} << true;
    QTest::newRow("distinct") << QStringList{"1", "2", "3"} << false;
    // A difference of 0.0001 is still a difference, so the comparison must not round this far.
    QTest::newRow("close but apart") << QStringList{"1", "1.0001", "0.9999"} << false;
    // Two choices that are plainly the same are not reported here, because the check passes over
    // expressions with variables, and over equations in the next row.
    QTest::newRow("variables skipped") << QStringList{"x", "x", "3"} << false;
    QTest::newRow("equations skipped") << QStringList{"=x=1", "=x=1", "3"} << false;
}

void TstExpQuestion::equivalentChoices()
{
    QFETCH(QStringList, choices);
    QFETCH(bool, equivalent);

    MExpQuestion q;
    // Three of the five choices are filled. Choices 3 and 4 both keep their initial 0, so they are
    // taken out of use first.
    q.setAvailableChoices(3);
    // From the last to the first, so that only choice 0 stands before each.
    for (int i = 2; i >= 0; --i) {
        // In ascending order setChoice() would refuse 2/2 after 1, and the equivalent choices the
        // test needs could not be set up at all.
        const QByteArray text = choices.at(i).toUtf8();
        const bool ok = text.startsWith('=') ? q.setChoice(i, MMathObject(MEquation(text.constData() + 1)), 0)
                                             : q.setChoice(i, expressionList(text.constData()), 0);
        QVERIFY2(ok, text.constData());
    }
    QCOMPARE(q.hasEquivalentChoices(-1), equivalent);
    QCOMPARE(q.failsChoiceCheck(0), equivalent);
    // With 1 as the argument the question passes whether or not its choices are equivalent.
    QVERIFY(!q.failsChoiceCheck(1));
}

void TstExpQuestion::lacksChoices_data()
{
    QTest::addColumn<int>("available");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<bool>("lacks");

    QTest::newRow("fresh") << 5 << QStringList{} << true;
    // One choice other than the initial 0 is not enough; the next row shows that two are.
    QTest::newRow("one real") << 5 << QStringList{"4"} << true;
    QTest::newRow("two real") << 5 << QStringList{"4", "6"} << false;
    // The leading quote marks plain text, which counts as a real choice even where it spells out
    // zero.
    QTest::newRow("text counts as real") << 5 << QStringList{"4", "'zero"} << false;
    QTest::newRow("two available never lacks") << 2 << QStringList{} << false;
    // 6 stands at index 3, but just indices 0 to 2 are available. That leaves 4 as the one real
    // choice.
    QTest::newRow("real choice not available") << 3 << QStringList{"4", "0", "0", "6"} << true;
}

void TstExpQuestion::lacksChoices()
{
    QFETCH(int, available);
    QFETCH(QStringList, choices);
    QFETCH(bool, lacks);

    MExpQuestion q;
    QVERIFY(q.setAvailableChoices(available));
    // Set from the last to the first so that the values do not meet earlier ones. The results are
    // not checked: a 0 refused for matching an initial 0 leaves the same 0 in place.
    for (int i = int(choices.size()) - 1; i >= 0; --i) {
        const QByteArray text = choices.at(i).toUtf8();
        if (text.startsWith('\''))
            q.setChoice(i, MMathObject(text.constData() + 1), 0);
        else
            q.setChoice(i, expressionList(text.constData()), 0);
    }
    QCOMPARE(q.lacksChoices(), lacks);
    if (lacks)
        QVERIFY(!q.failsChoiceCheck(0)); // nothing to check
}

void TstExpQuestion::numChoicesKeepsCorrectShown()
{
    // The fixed seed makes the random places the same on each run, so the count of places at the
    // end is repeatable.
    threadSrand(5);
    QSet<int> places;
    for (int round = 0; round < 60; ++round) {
        auto q = filledQuestion(4);
        // 1 and 6 lie outside the accepted numbers. The call returns 0 and the correct choice
        // stays at index 4.
        QCOMPARE(q->setNumChoices(1), 0);
        QCOMPARE(q->setNumChoices(6), 0);
        QCOMPARE(q->correctChoice(), 4);
        // With three choices shown, index 4 would be hidden, so the correct 50 has to change
        // places with one of the choices at 0 to 2.
        QCOMPARE(q->setNumChoices(3), 1);
        QCOMPARE(q->numChoices(), 3);
        QVERIFY(q->correctChoice() >= 0 && q->correctChoice() <= 2);
        QCOMPARE(listText(*q->choice(q->correctChoice())), QString("50"));
        places.insert(q->correctChoice());
        // Exchanged, not copied: all five values are still there.
        QStringList all;
        for (int i = 0; i < 5; ++i)
            all << listText(*q->choice(i));
        // Which value 50 changed places with is random, so the order is removed before comparing.
        all.sort();
        QCOMPARE(all, (QStringList{"10", "20", "30", "40", "50"}));
    }
    // Over the 60 rounds the correct choice has landed on each of the three shown places, so it is
    // not moved to a fixed one.
    QCOMPARE(places.size(), 3);
}

void TstExpQuestion::shuffleTracksCorrectAndNoneOfThese()
{
    threadSrand(9);
    MPreferences::global().scramble = 0;
    for (int round = 0; round < 40; ++round) {
        auto q = filledQuestion(1);
        q->setNumChoices(4);
        // The texts are noted before the shuffle and looked up afterwards through the question's
        // own indices, which shows that the indices moved along with the values.
        const QString correct = listText(*q->choice(q->correctChoice()));
        q->setChoiceIsNoneOfThese(2);
        const QString none = listText(*q->choice(2));
        q->shuffleChoices(1);
        QCOMPARE(listText(*q->choice(q->correctChoice())), correct);
        QCOMPARE(listText(*q->choice(q->choiceIsNoneOfThese())), none);
        // Choice 4 is not shown and stays where it is.
        QCOMPARE(listText(*q->choice(4)), QString("50"));
        // Four choices are shown, so the correct one must still be among indices 0 to 3.
        QVERIFY(q->correctChoice() < 4);
    }
    MPreferences::global().scramble = m_savedScramble;
}

void TstExpQuestion::scrambleAlwaysMovesCorrect()
{
    MPreferences::global().scramble = 1;
    threadSrand(3);
    for (int round = 0; round < 50; ++round) {
        auto q = filledQuestion(0);
        // Calls the base class method, which returns the number set, where the override returns 1
        // for success and 0 for refusal. It sets two shown choices without the override's
        // exchange.
        QCOMPARE(q->MQuestion::setNumChoices(2), 2);
        q->shuffleChoices(0);
        // With two choices shown and the correct one not allowed to stay at 0, index 1 is the only
        // place left, so the result is certain despite the random shuffle.
        QCOMPARE(q->correctChoice(), 1);
        QCOMPARE(listText(*q->choice(1)), QString("10"));
        QCOMPARE(listText(*q->choice(0)), QString("20"));
    }
    // Allowed to stay: over many shuffles it sometimes does.
    int stayed = 0;
    for (int round = 0; round < 50; ++round) {
        auto q = filledQuestion(0);
        q->MQuestion::setNumChoices(2);
        q->shuffleChoices(1);
        // The comparison adds 1 for each round in which the correct choice stayed at 0.
        stayed += q->correctChoice() == 0;
    }
    QVERIFY(stayed > 0);
    MPreferences::global().scramble = m_savedScramble;
}

// The choices are measured as the page arranges them: in one row, two to a row, or one per line.
// The page holds the question and `rows` lines of choices with half a line to spare.
void TstExpQuestion::fitChoicesToPage_data()
{
    QTest::addColumn<QString>("text");   // the choices' text before their number; empty: numbers
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("available");
    QTest::addColumn<bool>("spaceShrinks");
    const QString wide = QStringLiteral("an answer of some length, number ");
    const QString wider = QStringLiteral("an answer so long that two of them never stand side by side, number ");
    QTest::newRow("one row") << QString() << 0 << 1 << 5 << true;
    // Five choices, two to a row, take three rows, so nothing has to be cut.
    QTest::newRow("two to a row, all in three rows") << wide << 0 << 3 << 5 << true;
    // Two rows of two hold four choices. The fifth is not the correct one and can go.
    QTest::newRow("two to a row, the fifth cut") << wide << 0 << 2 << 4 << false;
    // The same two rows, but now the fifth choice is the correct one. It stays, and the question
    // keeps all five available.
    QTest::newRow("two to a row, the correct one kept") << wide << 4 << 2 << 5 << false;
    QTest::newRow("one per line") << wider << 0 << 3 << 3 << false;
    // Three lines hold three choices and the correct one is the fourth, so it is moved to a place
    // that remains.
    QTest::newRow("one per line, the correct one moved in") << wider << 3 << 3 << 3 << false;
}

void TstExpQuestion::fitChoicesToPage()
{
    QFETCH(QString, text);
    QFETCH(int, correct);
    QFETCH(int, rows);
    QFETCH(int, available);
    QFETCH(bool, spaceShrinks);
    // The printable height is shared by all questions, so the old value is kept to be put back.
    const int saved = MExpQuestion::printableHeight();
    QVERIFY(saved > 10000);

    const auto choiceOf = [&text](int i) {
        return text.isEmpty() ? MMathList(MMathObject(MExpression(10 * (i + 1))))
                              : MMathList(MMathObject(CString(text + QString::number(i + 1))));
    };
    // Five in a row are wider than the question, three to a row too; two to a row fit unless
    // the text is the longer one.
    const int width = choiceOf(0).measure().width();
    // The rows assume how wide the texts come out in the current font. This stops the test with a
    // clear cause if the measured widths leave those ranges.
    QVERIFY(text.isEmpty() || (width > 3000 && width < 3900) || width > 5000);
    MMathList question(MMathObject("Pick one"));
    // A line is as high as the letter label and the choice set side by side, so a taller choice
    // raises the page height computed below.
    const int line = MMathObject("A)").measure().joinHorizontally(choiceOf(0).measure()).height();
    // With a line height of 240 and two rows, the choices get 85 + 2 * 260 + 120 = 725 on top of
    // the question's own height. The spare 120 is too little for another line.
    MExpQuestion::setPrintableHeight(question.measure().height() + 85 + rows * (line + 20) + line / 2);
    // The height must be set before this runs, because the question is fitted while it is being
    // filled.
    const auto make = [&] {
        auto q = std::make_unique<MExpQuestion>();
        q->setFormat(QuestionMultipleChoice);
        q->setQuestionMath(question);
        for (int i = 0; i < 5; ++i)
            q->setChoice(i, choiceOf(i), i == correct);
        return q;
    };
    const auto fitted = make();
    // Put back before the results are checked, since a failing check returns from the test at
    // once.
    MExpQuestion::setPrintableHeight(saved);
    QCOMPARE(fitted->availableChoices(), available);
    // At most four choices are shown, so five available give 4 and three available give 3.
    QCOMPARE(fitted->numChoices(), std::min(available, 4));
    QVERIFY(fitted->correctChoice() < fitted->availableChoices());
    // Compared by value, because fitting may have moved the correct choice to another index.
    QCOMPARE(listText(*fitted->choice(fitted->correctChoice())), listText(choiceOf(correct)));
    if (spaceShrinks)
        QVERIFY(fitted->spaceAfter() > 0 && fitted->spaceAfter() < 480);
    else
        QCOMPARE(fitted->spaceAfter(), 480);
    // Built again under the restored height, the same question has room enough and keeps its full
    // space of 480.
    QCOMPARE(make()->spaceAfter(), 480);
}

namespace {

// What the formats dialog shows, read from its grid while it runs.
struct ExpQuestionFormatsGrid
{
    // Stays false if no modal dialog was open when the timer fired, so a test can tell a missing
    // dialog from an empty one.
    bool shown = false;
    QStringList extraRows;            // texts from row 6 on, in row order
    bool extraRowsSpanFive = true;
    QList<int> verticalLineSpans;     // rows spanned by each vertical line starting in row 0
    QList<int> horizontalLineRows;    // rows of the lines across all five columns
    int pictures = 0;
    QStringList titles;               // texts above row 6
};

ExpQuestionFormatsGrid readFormatsDialog(MQuestion& question)
{
    ExpQuestionFormatsGrid grid;
    // The timer is set before the dialog opens because showFormatsDialog() does not return while
    // the dialog runs. The dialog's own event loop fires it, and grid is still alive then.
    QTimer::singleShot(0, [&grid] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        grid.shown = true;
        auto* layout = qobject_cast<QGridLayout*>(dialog->layout());
        // A null layout ends the loop at once; the grid then has shown set and nothing else.
        for (int i = 0; layout && i < layout->count(); ++i) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            layout->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            QWidget* widget = layout->itemAt(i)->widget();
            // QLabel derives from QFrame, so labels must be tested first; otherwise they would be
            // taken for lines.
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                if (!label->pixmap().isNull()) {
                    ++grid.pictures;
                } else if (row >= 6) {
                    // Row and text are joined, as in "6:Work shape", so one comparison covers
                    // both.
                    grid.extraRows.append(QStringLiteral("%1:%2").arg(row).arg(label->text()));
                    grid.extraRowsSpanFive = grid.extraRowsSpanFive && column == 0 && columnSpan == 5;
                } else {
                    grid.titles.append(label->text());
                }
            } else if (auto* line = qobject_cast<QFrame*>(widget)) {
                if (line->frameShape() == QFrame::VLine && row == 0)
                    grid.verticalLineSpans.append(rowSpan);
                else if (line->frameShape() == QFrame::HLine && column == 0 && columnSpan == 5)
                    grid.horizontalLineRows.append(row);
            }
        }
        // Closes the dialog, which lets showFormatsDialog() return to the test.
        dialog->reject();
    });
    question.showFormatsDialog();
    return grid;
}

} // namespace

void TstExpQuestion::formatsDialogRows_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<QStringList>("rows");
    // Option bits: 1 work shape, 2 answer shape, 4 always show the work shape, 8 still show the
    // answer with it, 16 multiple-choice shape, 32 special free-response answer.
    QTest::newRow("none") << 0 << QStringList{"6:No special options used"};
    // Rows are filled from 6 on without gaps: "Always show work shape" is in row 7 here but in row
    // 8 when an answer shape is set as well.
    QTest::newRow("work shape shown always")
        << (1 | 4) << QStringList{"6:Work shape", "7:Always show work shape"};
    // 63 is the sum of the six option bits, 1 + 2 + 4 + 8 + 16 + 32.
    QTest::newRow("every option")
        << 63
        << QStringList{"6:Work shape", "7:Answer shape", "8:Always show work shape",
                       "9:Still show answer with work shape", "10:Multiple choice shape",
                       "11:Special free response answer"};
    QTest::newRow("special answer alone") << 32 << QStringList{"6:Special free response answer"};
}

void TstExpQuestion::formatsDialogRows()
{
    QFETCH(int, options);
    QFETCH(QStringList, rows);
    auto question = filledQuestion(1);
    if (options & 1)
        question->setWorkShape(segmentShape("work"));
    if (options & 2)
        question->setAnswerShape(segmentShape("answer"));
    if (options & 4)
        question->setWorkShapePlacement(1);
    if (options & 8)
        question->setStillShowAnswerWithWorkShape(1);
    if (options & 16)
        question->setMultipleChoiceShape(segmentShape("choices"));
    if (options & 32)
        question->setSpecialFreeResponseAnswer(expressionList("42"));

    const ExpQuestionFormatsGrid grid = readFormatsDialog(*question);
    QVERIFY(grid.shown);
    QCOMPARE(grid.extraRows, rows);
    QVERIFY(grid.extraRowsSpanFive);
    // Both vertical lines span six rows from row 0, so they end above row 6 however many option
    // rows follow.
    QCOMPARE(grid.verticalLineSpans, QList<int>({6, 6}));
    QCOMPARE(grid.horizontalLineRows, QList<int>({1, 3, 5}));
    // One picture for each pairing of answers hidden or revealed with free response or multiple
    // choice.
    QCOMPARE(grid.pictures, 4);
    QCOMPARE(grid.titles,
             QStringList({"Ans Hidden", "Ans Revealed", "Free Response", "Multiple Choice"}));
}

// A question whose copies fail, as a question stored wrongly does: the dialog still opens, without
// pictures, and the log says why.
void TstExpQuestion::formatsDialogOfAnUncopyableQuestion()
{
    struct UncopyableQuestion : MExpQuestion
    {
        void serialize(CArchive& ar) override
        {
            // Just storing fails. The copy starts by storing the question, so that is where the
            // error arises, while loading keeps its usual behaviour.
            if (ar.isStoring())
                MArchiveBadIndex().throwSelf();
            MExpQuestion::serialize(ar);
        }
    };
    ScopedLog log;
    UncopyableQuestion question;
    const ExpQuestionFormatsGrid grid = readFormatsDialog(question);
    QVERIFY(grid.shown);
    QCOMPARE(grid.pictures, 0);
    QCOMPARE(log.messages("(!) "), QStringList{QStringLiteral("Question formats - the question could not be copied: "
                                                              "Class or object index refers to incorrect type")});
}

void TstExpQuestion::assignIsDeep()
{
    auto source = filledQuestion(2);
    source->setWorkShape(segmentShape("work"));
    source->setWorkShapePlacement(1);
    source->setAnswerShape(segmentShape("answer"));
    source->setStillShowAnswerWithWorkShape(1);
    source->setSpecialFreeResponseAnswer(expressionList("42"));
    source->setNumber(3);

    MExpQuestion copy(*source);
    // The copy must have a shape of its own: a shared pointer would be freed twice and would not
    // survive source.reset() below.
    QVERIFY(copy.workShape() && copy.workShape() != source->workShape());
    QCOMPARE(copy.workShape()->name().toQString(), QString("work"));
    QVERIFY(copy.alwaysShowWorkShape());
    QVERIFY(copy.answerShape() && copy.answerShape() != source->answerShape());
    QVERIFY(!copy.multipleChoiceShape());
    QVERIFY(copy.stillShowAnswerWithWorkShape());
    QCOMPARE(listText(copy.specialFreeResponseAnswer()), QString("42"));
    QCOMPARE(copy.correctChoice(), 2);
    QCOMPARE(copy.number(), 3);
    QCOMPARE(listText(*copy.choice(4)), QString("50"));
    QVERIFY(copy.containsGraphics());
    QVERIFY(!copy.isTextOnly());
    // Destroys the original with its shapes; reading the copy's child count afterwards shows that
    // it does not lean on them.
    source.reset();
    QCOMPARE(copy.workShape()->childCount(), 1); // survives the source

    // The flag travels only with a work shape.
    MExpQuestion flagOnly;
    // Sets the flag on a question without a work shape. The target then loses its old shape, and
    // the flag does not arrive without one.
    flagOnly.setWorkShapePlacement(1);
    MExpQuestion target;
    target.setWorkShape(segmentShape("old"));
    target.assign(flagOnly);
    QVERIFY(!target.alwaysShowWorkShape());
    QVERIFY(!target.workShape());
}

void TstExpQuestion::editingTexts()
{
    auto q = filledQuestion(0);
    // Indices outside the five choices give this fixed text instead of failing. An index inside
    // them that is not available gives an empty text, as index 3 does below.
    QCOMPARE(q->choiceTextForEditing(7).toQString(), QString("Internal error 75"));
    QCOMPARE(q->choiceTextForEditing(-1).toQString(), QString("Internal error 75"));
    // An expression is put in brackets for editing, whereas plain text such as the question stands
    // as it is.
    QCOMPARE(q->choiceTextForEditing(1).toQString(), QString("[ 20 ]"));
    QCOMPARE(q->questionTextForEditing().toQString(), QString("Pick one"));
    q->setAvailableChoices(3);
    QCOMPARE(q->choiceTextForEditing(3).toQString(), QString());
    QCOMPARE(q->choiceTextForEditing(2).toQString(), QString("[ 30 ]"));
}

void TstExpQuestion::roundTrip()
{
    auto q = filledQuestion(3);
    q->setWorkShape(segmentShape("work"));
    q->setWorkShapePlacement(1);
    q->setMultipleChoiceShape(segmentShape("mc"));
    q->setSpecialFreeResponseAnswer(expressionList("x+1"));
    q->setStillShowAnswerWithWorkShape(1);
    q->setNumber(12);
    const QByteArray bytes = storedBytes(*q);

    auto back = loaded(bytes);
    QCOMPARE(back->number(), 12);
    QCOMPARE(back->correctChoice(), 3);
    QCOMPARE(listText(back->questionMath()), QString("Pick one"));
    QCOMPARE(listText(*back->choice(3)), QString("40"));
    QVERIFY(back->workShape());
    QCOMPARE(back->workShape()->name().toQString(), QString("work"));
    QVERIFY(back->alwaysShowWorkShape());
    QVERIFY(!back->answerShape());
    QVERIFY(back->multipleChoiceShape());
    QCOMPARE(listText(back->specialFreeResponseAnswer()), QString("x + 1"));
    QVERIFY(back->stillShowAnswerWithWorkShape());
    // Storing the loaded question again must give the same bytes, which also covers the fields not
    // compared one by one above.
    QCOMPARE(storedBytes(*back), bytes);

    // Loading over a question with drawings replaces them all.
    MExpQuestion plain;
    auto reused = filledQuestion(0);
    reused->setAnswerShape(segmentShape("gone"));
    // The question read into already has an answer shape and other choices. Both must give way to
    // the stored values, not remain where the stored question has none.
    serializeFrom(*reused, storedBytes(plain));
    QVERIFY(!reused->answerShape());
    QCOMPARE(listText(*reused->choice(1)), QString("0"));

    // Through the class record, as a document stores it.
    std::unique_ptr<CObject> object(loadedObject(objectBytes(q.get())));
    auto* typed = dynamic_cast<MExpQuestion*>(object.get());
    QVERIFY(typed);
    // The object came back by its class name and as a CObject; its bytes show that this way loses
    // nothing either.
    QCOMPARE(storedBytes(*typed), bytes);
}

void TstExpQuestion::storedTail()
{
    // After the question part and the six lists: correct choice, three absent graphs, absent
    // shapes, the empty special answer (version 1, no items) and the flag.
    auto q = filledQuestion(2);
    const QByteArray bytes = storedBytes(*q);
    // Numbers are stored low byte first. The 38 bytes are 4 for the correct choice 2, 12 for three
    // graph flags, 12 for three shape flags, 6 for the empty answer (a version and a two-byte
    // count) and 4 for the last flag.
    const QByteArray tail = hexBytes("02 00 00 00"
                                     "00 00 00 00 00 00 00 00 00 00 00 00"
                                     "00 00 00 00 00 00 00 00 00 00 00 00"
                                     "01 00 00 00 00 00"
                                     "00 00 00 00");
    QCOMPARE(spacedHex(bytes.right(tail.size())), spacedHex(tail));

    // With a work shape: flag 1, the shape, then the placement flag.
    q->setWorkShape(segmentShape("w"));
    q->setWorkShapePlacement(1);
    const QByteArray withShape = storedBytes(*q);
    const QByteArray shape = shapeBytes("w");
    // The placement flag is written just when the work shape is present: 20 bytes lead up to the
    // shape, and the 22 after it begin with that flag, followed by the two other shape flags.
    const QByteArray expected = hexBytes("02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00") + shape
                                + hexBytes("01 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00");
    QCOMPARE(spacedHex(withShape.right(expected.size())), spacedHex(expected));
}

// A coordinate plane given as a work or answer shape is held as the plain shape its slot stores:
// the question copies through the archive and reads back to the same bytes (the plane's own fields
// were written where the reader expects the next part).
void TstExpQuestion::planeShapesStoreAsTheyLoad()
{
    auto q = filledQuestion(1);
    auto* plane = new MGeometryGraph(-5, 5, -5, 5, 1440, 1440, 1, 1, 1, 1, CString("Plane"), 1, 1, 0);
    // Read before the plane is handed over. The question keeps a plain shape in its place, so the
    // pointer is not used after setWorkShape().
    const CString spoken = plane->accessibleText(1);
    q->setWorkShape(plane);
    q->setAnswerShape(new MGeometryGraph(-5, 5, -5, 5, 1440, 1440, 0, 0, 1, 0, CString("Answer"), 1, 1, 0));
    // The slot reports MShape, not the plane's class, while name and spoken description are
    // carried over to it.
    QCOMPARE(q->workShape()->runtimeClass(), MShape::classRecord());
    QCOMPARE(q->workShape()->name().toQString(), QStringLiteral("Plane"));
    QCOMPARE(q->workShape()->description().toQString(), spoken.toQString());
    const QByteArray bytes = storedBytes(*q);

    std::unique_ptr<MExpQuestion> copy;
    try {
        // An archive error here means that what was written and what is read do not match; it is
        // caught so that the test fails with its message.
        copy.reset(cloneByArchiveAs(q.get()));
    } catch (const MArchiveException& error) {
        QFAIL(error.what());
    }
    QCOMPARE(storedBytes(*copy), bytes);
    QCOMPARE(copy->workShape()->accessibleText(1).toQString(), q->workShape()->accessibleText(1).toQString());
    QVERIFY(copy->answerShape() && copy->answerShape()->isEqual(q->answerShape()));
}

void TstExpQuestion::loadOlderVersions()
{
    auto q = filledQuestion(1);
    const TailWriter shape = shapeNamed("v2work");

    // Version 1: nothing after the graphs; the defaults stay.
    auto v1 = loaded(withOwnPart(*q, 1, ints({1, 0, 0, 0})));
    // The tail {1, 0, 0, 0} is the correct choice 1 and three absent graphs, which is all that
    // version 1 holds after the lists.
    QCOMPARE(v1->correctChoice(), 1);
    QCOMPARE(listText(*v1->choice(4)), QString("50"));
    QVERIFY(!v1->workShape() && !v1->answerShape() && !v1->multipleChoiceShape());

    // Version 2: work shape (flag 0 followed directly by the answer-shape flag) and answer shape.
    auto v2 = loaded(withOwnPart(*q, 2, ints({1, 0, 0, 0, 0, 1}) + shape));
    // The tail ends in 0, 1 and a shape. Without a work shape there is no placement flag, so the 1
    // already announces the answer shape; reading a placement flag here would shift everything
    // after it.
    QVERIFY(!v2->workShape());
    QVERIFY(v2->answerShape());
    QCOMPARE(v2->answerShape()->name().toQString(), QString("v2work"));
    QVERIFY(!v2->multipleChoiceShape());
    QCOMPARE(v2->specialFreeResponseAnswer().count(), 0);

    // Here the work shape is present: 1, the shape, the placement flag 1, and then 0 for no answer
    // shape.
    auto v2work = loaded(withOwnPart(*q, 2, ints({1, 0, 0, 0, 1}) + shape + ints({1, 0})));
    QVERIFY(v2work->workShape());
    QVERIFY(v2work->alwaysShowWorkShape());
    QVERIFY(!v2work->answerShape());

    // Version 3: the multiple-choice shape and the special answer, no final flag.
    auto v3 = loaded(withOwnPart(*q, 3, ints({1, 0, 0, 0, 0, 0, 1}) + shape + listOf("9")));
    // The last three numbers, 0, 0 and 1, announce the multiple-choice shape alone. The special
    // answer follows it directly, and the final flag keeps its default.
    QVERIFY(v3->multipleChoiceShape());
    QCOMPARE(listText(v3->specialFreeResponseAnswer()), QString("9"));
    QVERIFY(!v3->stillShowAnswerWithWorkShape());
}

void TstExpQuestion::loadRefusesDamagedData_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QList<qint32>>("tail");
    QTest::addColumn<int>("drawing");
    QTest::addColumn<QString>("message");

    const QString future = "Loading an assignment saved with a more recent version";
    const QString wrongClass = "Object stored in archive is not of the expected class";
    const QString index = "Class or object index not in array";
    // The tail itself is well formed, so the version 5 is what gets refused.
    QTest::newRow("future version") << 5 << QList<qint32>{0, 0, 0, 0} << 0 << future;
    // Correct choice 0, then 1 to announce a question graph. The drawing number tells the test
    // which wrong object to write after it.
    QTest::newRow("question graph holding an interval") << 4 << QList<qint32>{0, 1} << 1 << wrongClass;
    QTest::newRow("number line holding a curve") << 4 << QList<qint32>{0, 0, 1} << 2 << wrongClass;
    // The 1 announces an answer graph and the 2 is its version; the graph written by the test
    // below uses version 1.
    QTest::newRow("answer graph of a newer version") << 4 << QList<qint32>{0, 0, 0, 1, 2} << 0 << future;
    // Five choices have the indices 0 to 4, so 5 is the first value too high, and -1 in the next
    // row the first too low.
    QTest::newRow("correct choice out of range") << 4 << QList<qint32>{5, 0, 0, 0} << 0 << index;
    QTest::newRow("negative correct choice") << 4 << QList<qint32>{-1, 0, 0, 0} << 0 << index;
}

void TstExpQuestion::loadRefusesDamagedData()
{
    QFETCH(int, version);
    QFETCH(QList<qint32>, tail);
    QFETCH(int, drawing);
    QFETCH(QString, message);

    auto q = filledQuestion(0);
    MExpQuestion target;
    // The target holds a drawing before the failed load, so the checks at the end also cover a
    // question that was already in use.
    target.setWorkShape(segmentShape("before"));
    // Objects of another class than the drawing's lists hold; alive until the archive is done.
    MInterval interval(1, 0, 2, 1);
    MGraphFunction curve(MExpression("x"), 0xFF0000, 18, 10, 90);
    try {
        serializeFrom(target, withOwnPart(*q, version, [&](CArchive& ar) {
                          for (qint32 v : tail)
                              ar.writeInt32(v);
                          if (drawing == 1) {
                              // A graph whose list of curves holds an interval.
                              for (qint32 v : {1, -5, 5, -5, 5})
                                  ar.writeInt32(v);
                              ar.writeDouble(3.0);
                              ar.writeDouble(3.0);
                              ar.writeInt32(1);
                              ar.writeInt32(1);
                              // The count announces one object, and the object that follows is of
                              // the wrong class, so the error comes from the class check.
                              ar.writeCount(1);
                              ar.writeObject(&interval);
                          } else if (drawing == 2) {
                              // A number line whose list of intervals holds a curve.
                              for (qint32 v : {1, -10, 10})
                                  ar.writeInt32(v);
                              ar.writeDouble(2.0);
                              ar.writeInt32(0);
                              ar.writeCount(1);
                              ar.writeObject(&curve);
                          }
                          // Gives the reader enough bytes to go on with, so it stops at the
                          // damaged value and not at the end of the data, which would be another
                          // error.
                          ar.writeBytes(QByteArray(64, '\0').constData(), 64);
                      }));
        // Reached when loading did not throw, which is a failure of this test.
        QFAIL("loaded");
    } catch (const MArchiveException& e) {
        QCOMPARE(QString::fromUtf8(e.what()), message);
    }
    // The question stays whole: it can be copied, stored and destroyed.
    MExpQuestion copy(target);
    QVERIFY(!storedBytes(copy).isEmpty());
    // The index from the damaged data, 5 or -1 in two rows, must not have stayed in the question.
    QVERIFY(target.correctChoice() >= 0 && target.correctChoice() <= 4);
}

void TstExpQuestion::loadRefusesUnknownFigureClass()
{
    // A figure class this program does not know (yet) inside the work shape: an archive error
    // that leaves the question whole.
    auto q = filledQuestion(0);
    q->setWorkShape(segmentShape("work"));
    QByteArray bytes = storedBytes(*q);
    // The archive holds the class name as plain text, so it can be found and changed in the bytes.
    const int at = bytes.indexOf("MLineSegment");
    QVERIFY(at > 0);
    // Both names have 12 characters. The length stored for the name stays right, and the unknown
    // class is the only thing wrong with the data.
    bytes.replace(at, 12, "MFutureShape");
    MExpQuestion target;
    // Passes just for this exception type, so a different archive error would fail the test.
    QVERIFY_THROWS_EXCEPTION(MArchiveUnknownClass, serializeFrom(target, bytes));
    MExpQuestion copy(target);
    QVERIFY(!storedBytes(copy).isEmpty());
}

void TstExpQuestion::factory()
{
    CRuntimeClass* record = findRuntimeClass("MExpQuestion");
    QVERIFY(record);
    // The record names CObject as its base, although the class itself is built on MQuestion; the
    // expected name follows the record.
    QCOMPARE(record->baseClassName().toQString(), QString("CObject"));
    QCOMPARE(record->schema(), 1);
    std::unique_ptr<CObject> made(record->createObject());
    auto* q = dynamic_cast<MExpQuestion*>(made.get());
    QVERIFY(q);
    QVERIFY(q->lacksChoices());
    // The object made by the record must point back to that same record, not to an equal one,
    // because the comparison is by address.
    QCOMPARE(made->runtimeClass(), record);
}

VELTO_TEST_CLASS(TstExpQuestion)
#include "tst_expquestion.moc"
