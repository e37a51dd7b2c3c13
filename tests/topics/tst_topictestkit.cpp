// The topic test kit itself: its generator harness fails a wrong answer, a distractor equal to the
// answer, two wrong choices of one value, letters out of order in a choice, an answer alone in a
// feature among rays or half-planes, a wrong identity kind, a generator that never returns (by its
// processor time) and null questions without their warning; its sentence matcher reads back the numbers sentences state; its
// document round trip fails a set that loses a setting, does not read back or does not store, and
// tells two saves apart by nothing but the save time; its family lists hold every topic class once,
// each in the family whose folder declares it; its printed-page check finds questions that leave
// the page, choices not drawn, a key that names none, questions printed over each other, ink in
// the footer band and answers drawn too small to read. No whole-catalogue check passes on
// nothing: a set that makes no question, an empty document or worksheet, a table without classes.

#include "busywork.h"
#include "graphingplanes.h"
#include "labelcheck.h"
#include "mattemptbudget.h"
#include "mcenterandspreadgenerator.h"
#include "paintcheck.h"
#include "mathfonts.h"
#include "mfancytext.h"
#include "mgeometrygraph.h"
#include "mlinesegment.h"
#include "mshape.h"
#include "msolutionset.h"
#include "printedpagecheck.h"
#include "testgenerator.h"
#include "textruns.h"
#include "topictestkit.h"

#include <QDir>
#include <QMap>
#include <QSet>
#include <QThread>

#include <atomic>

namespace {

// The test question of TestGenerator with its correct choice replaced by a wrong value.
class WrongAnswerTestGenerator : public TestGenerator
{
public:
    static CRuntimeClass* classRecord()
    {
        static CRuntimeClass record("WrongAnswerTestGenerator", "MGenerator",
                                    []() -> CObject* { return new WrongAnswerTestGenerator; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }
    MExpQuestion* generateQuestion() override
    {
        MExpQuestion* question = TestGenerator::generateQuestion();
        const int value = options.firstValue + counter - 1;
        question->setChoice(0, MMathObject(testtrees::num(value + 7)), 1);
        return question;
    }
};

// A distractor of the same value as the answer, written differently. A choice equal to one before
// it is refused, so the answer is put back last.
class EqualDistractorTestGenerator : public TestGenerator
{
public:
    static CRuntimeClass* classRecord()
    {
        static CRuntimeClass record("EqualDistractorTestGenerator", "MGenerator",
                                    []() -> CObject* { return new EqualDistractorTestGenerator; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }
    MExpQuestion* generateQuestion() override
    {
        MExpQuestion* question = TestGenerator::generateQuestion();
        const int value = options.firstValue + counter - 1;
        question->setChoice(0, MMathObject(testtrees::num(value + 100)), 1);
        question->setChoice(2, MMathObject(testtrees::sum({testtrees::num(value), testtrees::num(1)})), 0);
        question->setChoice(0, MMathObject(testtrees::num(value + 1)), 1);
        return question;
    }
};

// Keeps the processor busy and returns only once released.
class EndlessTestGenerator : public TestGenerator
{
public:
    static CRuntimeClass* classRecord()
    {
        static CRuntimeClass record("EndlessTestGenerator", "MGenerator",
                                    []() -> CObject* { return new EndlessTestGenerator; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }
    MExpQuestion* generateQuestion() override
    {
        while (!released.load())
            keepProcessorBusy(std::chrono::milliseconds(1));
        return nullptr;
    }
    static inline std::atomic<bool> released{false};
};

// A sound generator whose questions take long on the clock but little processor time, as on a
// loaded machine.
class WaitingTestGenerator : public TestGenerator
{
public:
    static CRuntimeClass* classRecord()
    {
        static CRuntimeClass record("WaitingTestGenerator", "MGenerator",
                                    []() -> CObject* { return new WaitingTestGenerator; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }
    MExpQuestion* generateQuestion() override
    {
        QThread::msleep(100);
        return TestGenerator::generateQuestion();
    }
};

// Gives up at once as a topic does when its attempts are spent: null with the one warning.
class GivingUpTestGenerator : public TestGenerator
{
public:
    static CRuntimeClass* classRecord()
    {
        static CRuntimeClass record("GivingUpTestGenerator", "MGenerator",
                                    []() -> CObject* { return new GivingUpTestGenerator; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }
    MExpQuestion* generateQuestion() override { return MAttemptBudget(0).cannotMakeQuestion("GivingUpTestGenerator"); }
};

// Reads its first value back as 1, whatever was stored.
class ForgetfulTestGenerator : public TestGenerator
{
public:
    static CRuntimeClass* classRecord()
    {
        static CRuntimeClass record("ForgetfulTestGenerator", "MGenerator",
                                    []() -> CObject* { return new ForgetfulTestGenerator; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }
    void serialize(CArchive& ar) override
    {
        TestGenerator::serialize(ar);
        if (!ar.isStoring()) {
            firstValue = 1;
            settingsToDialog();
        }
    }
};

// Reading line graphs as the program made them when linked without the real-world data tables: no
// series to draw, so every question is given up with its warning. Its options dialog is the real one.
class NoDataLineGraphGenerator : public MReadingLineGraphGeneratorZPV
{
public:
    static CRuntimeClass* classRecord()
    {
        static CRuntimeClass record("NoDataLineGraphGenerator", "MCenterAndSpreadGeneratorZPV",
                                    []() -> CObject* { return new NoDataLineGraphGenerator; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }
    MExpQuestion* generateQuestion() override { return MAttemptBudget(0).cannotMakeQuestion("Center and spread"); }
};

// Makes two questions, then fails every draw.
class TwoThenFailingTestGenerator : public TestGenerator
{
public:
    static CRuntimeClass* classRecord()
    {
        static CRuntimeClass record("TwoThenFailingTestGenerator", "MGenerator",
                                    []() -> CObject* { return new TwoThenFailingTestGenerator; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }
    MExpQuestion* generateQuestion() override { return counter < 2 ? TestGenerator::generateQuestion() : nullptr; }
};

enum CatalogueCheck { TeacherPath, AnswerKeys, LabelCheck, RoundTrip, Worksheet };

enum KitFault {
    NoFault,
    WrongAnswer,
    EqualDistractor,
    WrongKind,
    Endless,
    Waiting,
    LettersOutOfOrder,
    EqualWrongChoices,
    LoneRay,
    LoneRayBesideSpecial,
    SharedRaysBesideSpecial,
    LonePlane,
    SharedPlanes,
    ValueInTwoForms,
    KeyAloneInItsForm,
    ChoiceAloneInItsFormInTurn
};

// Whether the fault's choices are rays, half-planes or decimals, which no answer check of a sum reads.
bool choicesUnreadBySum(int fault)
{
    return fault >= LoneRay && fault <= ChoiceAloneInItsFormInTurn;
}

// x relation value.
MMathList rayChoice(int relation, int value)
{
    return MMathList(MMathObject(MInequality(testtrees::var('x'), relation, testtrees::num(value))));
}

// A coordinate plane shaded where y relation slope·x + 3.
MMathList planeChoice(int relation, int slope)
{
    const MInequality shaded(testtrees::var('y'), relation,
                             testtrees::sum({testtrees::product({testtrees::num(slope), testtrees::var('x')}),
                                             testtrees::num(3)}));
    std::unique_ptr<MGeometryGraph> plane(newGraphingPlane(6, 1872));
    plane->plotInequality(&shaded, GraphingBlue, GraphingBlue, GraphingBlue, 50, 1, 1, 1, 0.01);
    MMathList choice;
    choice.appendShape(plane.release());
    return choice;
}

MMathList specialChoice(int kind)
{
    MSolutionSet set;
    set.setKind(kind);
    return MMathList(MMathObject(set));
}

// The test question with a fault in its choices that the question check refuses: letters out of
// order in a wrong choice, two wrong choices of one value, or rays or half-planes with the answer
// alone in a feature (pointing left, also beside "All real numbers"; shaded below its line), or one
// value printed in two forms; or rays beside special choices and half-planes that share each
// feature of the answer, which pass; or decimals with the key, or each choice in turn, alone in
// hundredths among tenths.
// The fault is stored, so that the copies the harness generates on keep it.
class ChoiceFaultTestGenerator : public TestGenerator
{
public:
    static CRuntimeClass* classRecord()
    {
        static CRuntimeClass record("ChoiceFaultTestGenerator", "MGenerator",
                                    []() -> CObject* { return new ChoiceFaultTestGenerator; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }
    void serialize(CArchive& ar) override
    {
        TestGenerator::serialize(ar);
        if (ar.isStoring())
            ar.writeInt32(fault);
        else
            fault = ar.readInt32();
    }
    MExpQuestion* generateQuestion() override
    {
        MExpQuestion* question = TestGenerator::generateQuestion();
        const int value = options.firstValue + counter - 1;
        QList<MMathList> choices;
        switch (fault) {
        case LettersOutOfOrder:
            question->setChoice(3, MMathObject(testtrees::product({testtrees::var('y'), testtrees::var('x')})), 0);
            break;
        case EqualWrongChoices:
            // A choice equal to one before it is refused: the earlier one is put back last.
            question->setChoice(1, MMathObject(testtrees::num(value + 100)), 0);
            question->setChoice(3, MMathObject(testtrees::sum({testtrees::num(value + 1), testtrees::num(1)})), 0);
            question->setChoice(1, MMathObject(testtrees::num(value + 2)), 0);
            break;
        case LoneRay:
            choices = {rayChoice(RELATION_LESS_EQUAL, 6), rayChoice(RELATION_GREATER_EQUAL, 6),
                       rayChoice(RELATION_GREATER, 6), rayChoice(RELATION_GREATER, 2), rayChoice(RELATION_GREATER_EQUAL, 2)};
            break;
        case LoneRayBesideSpecial:
            choices = {rayChoice(RELATION_LESS_EQUAL, 6), specialChoice(SOLUTION_ALL_REALS),
                       rayChoice(RELATION_GREATER_EQUAL, 6), rayChoice(RELATION_GREATER, 6), rayChoice(RELATION_GREATER, 2)};
            break;
        case SharedRaysBesideSpecial:
            choices = {rayChoice(RELATION_LESS_EQUAL, 6), specialChoice(SOLUTION_ALL_REALS),
                       rayChoice(RELATION_GREATER_EQUAL, 6), rayChoice(RELATION_LESS, 2), specialChoice(SOLUTION_FINITE)};
            break;
        case LonePlane:
            // Planes that differ in their line's style alone draw the same figure, which a question refuses.
            choices = {planeChoice(RELATION_LESS_EQUAL, 2), planeChoice(RELATION_GREATER_EQUAL, 2),
                       planeChoice(RELATION_GREATER, -2), planeChoice(RELATION_GREATER_EQUAL, 3),
                       planeChoice(RELATION_GREATER, -1)};
            break;
        case SharedPlanes:
            choices = {planeChoice(RELATION_LESS_EQUAL, 2), planeChoice(RELATION_GREATER, 2),
                       planeChoice(RELATION_LESS, -2), planeChoice(RELATION_GREATER_EQUAL, -2),
                       planeChoice(RELATION_GREATER, 3)};
            break;
        case ValueInTwoForms:
            // 2.5 and 5/2 on the boundaries of two wrong choices (of one value, a question refuses the second).
            question->setChoice(1, MMathObject(MInequality(testtrees::var('x'), RELATION_LESS_EQUAL, MExpression("2.5"))), 0);
            question->setChoice(2, MMathObject(MInequality(testtrees::var('x'), RELATION_GREATER_EQUAL, MExpression("5/2"))), 0);
            break;
        case KeyAloneInItsForm:
        case ChoiceAloneInItsFormInTurn: {
            // Tenths, one choice in hundredths: the key, or each choice in turn.
            const int alone = fault == KeyAloneInItsForm ? 0 : counter % 4;
            for (int i = 0; i < 5; ++i) {
                const QString text = i == alone ? QStringLiteral("%1.25").arg(value + i) : QStringLiteral("%1.5").arg(value + i);
                choices << MMathList(MMathObject(MExpression(text.toLatin1().constData())));
            }
            break;
        }
        default:
            break;
        }
        for (int i = 0; i < choices.size(); ++i)
            question->setChoice(i, choices.at(i), i == 0);
        return question;
    }
    int fault = NoFault;
};

std::unique_ptr<TestGenerator> faultySet(int fault)
{
    std::unique_ptr<TestGenerator> set;
    switch (fault) {
    case WrongAnswer:
        set = std::make_unique<WrongAnswerTestGenerator>();
        break;
    case EqualDistractor:
        set = std::make_unique<EqualDistractorTestGenerator>();
        break;
    case Endless:
        set = std::make_unique<EndlessTestGenerator>();
        break;
    case Waiting:
        set = std::make_unique<WaitingTestGenerator>();
        break;
    case LettersOutOfOrder:
    case EqualWrongChoices:
    case LoneRay:
    case LoneRayBesideSpecial:
    case SharedRaysBesideSpecial:
    case LonePlane:
    case SharedPlanes:
    case ValueInTwoForms:
    case KeyAloneInItsForm:
    case ChoiceAloneInItsFormInTurn: {
        auto choices = std::make_unique<ChoiceFaultTestGenerator>();
        choices->fault = fault;
        set = std::move(choices);
        break;
    }
    default:
        set = std::make_unique<TestGenerator>();
        break;
    }
    set->firstValue = 5;
    set->settingsToDialog();
    return set;
}

enum StorageFault { SoundStorage, LosesSetting, Unreadable, FailsToStore, NoQuestions };

// A set of three test questions with the storage fault.
std::unique_ptr<TestGenerator> setWithStorageFault(int fault)
{
    std::unique_ptr<TestGenerator> set;
    if (fault == LosesSetting)
        set = std::make_unique<ForgetfulTestGenerator>();
    else if (fault == Unreadable)
        set = std::make_unique<UnreadableTestGenerator>();
    else
        set = std::make_unique<TestGenerator>();
    set->firstValue = 5;
    set->settingsToDialog();
    set->setStartNum(1);
    set->fill(fault == NoQuestions ? 0 : 3);
    set->throwOnStore = fault == FailsToStore;
    return set;
}

enum PageFault {
    SoundPage,
    ChoicesPastMargin,
    ChoicesBelowPage,
    WideFigure,
    FigureToTheMargin,
    KeyNamesNoChoice,
    EmptyPages,
    FewerChoices,
    ChoicesLeftOutToFit,
    YesOrNo,
    TallAndWide,
    TallerThanPage,
    ShortBoxes,
    InkIntoFooter,
    InkAboveFooter,
    SmallAnswer,
    AnswerWiderThanItsFloor,
    FigureAcrossThePage
};

// A test question that draws a line at inkX down from the foot of its box to the page height
// inkDownTo (twips, y upward): ink below what it measures, that the page makes no room for.
class StrayInkQuestion : public TestQuestion
{
public:
    MIntSize paintBody(MPaintContext* ctx, MIntPoint* origin, int measureOnly, int drawNumber, int fixedGrid) override
    {
        const MIntPoint corner = *origin;
        const MIntSize size = TestQuestion::paintBody(ctx, origin, measureOnly, drawNumber, fixedGrid);
        if (!measureOnly && inkDownTo < corner.y - size.height) {
            ctx->save();
            QPen pen = ctx->pen();
            pen.setWidth(30);
            ctx->setPen(pen);
            ctx->drawLine(inkX, corner.y - size.height, inkX, inkDownTo);
            ctx->restore();
        }
        return size;
    }
    int inkX = 0;
    int inkDownTo = 0;
};

// A test question that draws its answer beside its first line at 0.4 of its size, 12 pt text at
// 4.8 pt: a revealed answer drawn smaller than a teacher reads.
class SmallAnswerQuestion : public TestQuestion
{
public:
    MIntSize paintBody(MPaintContext* ctx, MIntPoint* origin, int measureOnly, int drawNumber, int fixedGrid) override
    {
        const MIntPoint corner = *origin;
        const MIntSize size = TestQuestion::paintBody(ctx, origin, measureOnly, drawNumber, fixedGrid);
        if (!measureOnly && answersRevealed()) {
            ctx->save();
            ctx->translate(corner.x + 2000, corner.y - 240);
            ctx->scale(0.4, 0.4);
            int at[2] = {0, 0};
            MLayoutBox box;
            drawTextRun(box, ctx, *defaultMathFont(), QStringLiteral("Answer: 3"), at, false);
            ctx->restore();
        }
        return size;
    }
};

// A figure of one line from its corner to (width, height), in twips.
MShape* lineFigure(int width, int height)
{
    auto* figure = new MShape(CString("figure"));
    figure->addChild(new MLineSegment(0, 0, width, height, CString("line")));
    return figure;
}

// Letter's width less the factory margins, 0.675 in and 0.5 in.
constexpr int letterContentWidth = 12240 - 972 - 720;

// Test questions whose second one carries the fault: choices so tall that the second row of them
// runs past the bottom margin, or starts below the page, a figure wider than the page or one that
// ends just short of the margin, an answer in the fifth place while four choices show, three
// choices shown, or choices so tall that only three fit the page; or that gives only two choices,
// as a yes-or-no class does; or a figure wider than the page above choices taller than it; or
// choices each taller than the page, left out down to two; or every question's box shorter than
// what it prints (a negative space after it), a line from the second one's foot into the footer
// band or down to just above it, an answer drawn under the floor of readable sizes, or a
// free-response answer so wide that even drawn as small as a teacher reads it leaves the page; or a
// figure as wide as the page the set is made on.
class PageFaultTestGenerator : public TestGenerator
{
public:
    static CRuntimeClass* classRecord()
    {
        static CRuntimeClass record("PageFaultTestGenerator", "MGenerator",
                                    []() -> CObject* { return new PageFaultTestGenerator; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }
    TestQuestion* newQuestion() override
    {
        if (counter == 2 && (fault == InkIntoFooter || fault == InkAboveFooter))
            return new StrayInkQuestion;
        if (counter == 2 && fault == SmallAnswer)
            return new SmallAnswerQuestion;
        return TestGenerator::newQuestion();
    }
    MExpQuestion* generateQuestion() override
    {
        MExpQuestion* question = TestGenerator::generateQuestion();
        if (question && fault == ShortBoxes)
            question->setSpaceAfter(-700);
        if (!question || counter != 2)
            return question;
        // Choices 0 to count - 1 figures of one line, each a little wider than the last; the first
        // is the correct one.
        const auto figureChoices = [question](int count, int width, int height) {
            for (int i = 0; i < count; ++i)
                question->setChoice(i, MMathObject(lineFigure(width + 100 * i, height)), i == 0);
        };
        switch (fault) {
        case ChoicesPastMargin:
        case ChoicesBelowPage:
            // The four shown, two to a row; the fifth, whose storing fits the choices to the page,
            // is not stored again. Too tall for two rows on a page even drawn smaller; below the
            // page, the second row starts past its bottom drawn as small as choices may be.
            figureChoices(4, 3000, fault == ChoicesBelowPage ? 26000 : 12000);
            break;
        case FewerChoices:
            question->setNumChoices(3);
            break;
        case ChoicesLeftOutToFit:
            // Too wide to stand two across; four stacked are too tall even drawn smaller.
            figureChoices(5, 9000, 6000);
            question->setNumChoices(5);
            break;
        case YesOrNo:
            question->setAvailableChoices(2);
            question->setNumChoices(2);
            break;
        case WideFigure:
            question->setMultipleChoiceShape(lineFigure(14000, 300));
            break;
        case TallerThanPage:
            figureChoices(5, 3000, 26000);
            question->setNumChoices(5);
            break;
        case TallAndWide:
            question->setMultipleChoiceShape(lineFigure(14000, 300));
            figureChoices(4, 3000, 12000);
            break;
        case FigureToTheMargin:
            // Drawn at its indent it ends short of the margin; the room the question keeps at its
            // right reaches past it.
            question->setMultipleChoiceShape(lineFigure(figureWidth, 300));
            break;
        case KeyNamesNoChoice:
            question->setChoice(4, MMathObject(testtrees::num(1000)), 1);
            break;
        case FigureAcrossThePage:
            // As wide as the page the set is made on lets it be.
            question->setMultipleChoiceShape(lineFigure(MExpQuestion::questionWidth(), 300));
            break;
        case AnswerWiderThanItsFloor: {
            // Drawn at its floor (7 pt for 12 pt text) it is still wider than the page.
            QStringList values;
            for (int v = 1; v <= 70; ++v)
                values << QString::number(v);
            question->setFormat(QuestionFreeResponse);
            question->setChoice(0, MMathObject(CString(values.join(QStringLiteral(", ")))), 1);
            break;
        }
        default:
            break;
        }
        return question;
    }
    int fault = SoundPage;
    // The width of the figure that ends short of the margin (or, made wider, past it).
    int figureWidth = letterContentWidth - 300;
};

// The file with another body: the fixed header and checksum kept, the body packed again.
QByteArray withBody(const QByteArray& file, const QByteArray& body)
{
    const QByteArray packed = qCompress(body);
    QByteArray length(4, '\0');
    qToLittleEndian<qint32>(qint32(packed.size()), length.data());
    return file.left(26) + length + packed;
}

// The text of every header in the family's source folder.
QString familyHeaders(const QByteArray& family)
{
    const QDir folder(QStringLiteral(VELTO_TOPICS_SOURCE_DIR "/") + QLatin1String(family));
    QString text;
    for (const QString& name : folder.entryList({QStringLiteral("*.h")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

} // namespace

class TstTopicTestKit : public QObject
{
    Q_OBJECT

private slots:
    void harnessFindsFaults_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a sound generator passes") << int(NoFault) << QString();
        QTest::newRow("wrong answer") << int(WrongAnswer) << QStringLiteral("is not the question's value");
        QTest::newRow("distractor equal to the answer") << int(EqualDistractor) << QStringLiteral("equals the answer");
        QTest::newRow("wrong identity kind") << int(WrongKind) << QStringLiteral("identity kind 9001, not 102");
        QTest::newRow("never returns") << int(Endless) << QStringLiteral("did not end within 200 ms");
        // The limit is the worker's processor time: 600 ms of waiting is no fault.
        QTest::newRow("slow on the clock") << int(Waiting) << QString();
        QTest::newRow("letters out of order") << int(LettersOutOfOrder)
                                              << QStringLiteral("letters yx out of alphabetical order in \"y");
        QTest::newRow("two wrong choices of one value")
            << int(EqualWrongChoices) << QStringLiteral("choices 1 and 3 are the same (value 7)");
        QTest::newRow("the answer alone in a feature") << int(LoneRay) << QStringLiteral("the answer alone points left");
        QTest::newRow("the answer alone in a feature among rays beside a special choice")
            << int(LoneRayBesideSpecial) << QStringLiteral("the answer alone points left");
        QTest::newRow("rays beside special choices share each feature") << int(SharedRaysBesideSpecial) << QString();
        QTest::newRow("the answer alone shaded on its side")
            << int(LonePlane) << QStringLiteral("the answer alone is shaded below its line");
        QTest::newRow("half-planes share each feature") << int(SharedPlanes) << QString();
        QTest::newRow("one value printed in two forms")
            << int(ValueInTwoForms) << QStringLiteral("choices 1 and 2 print one value as 2.5 and 5 / 2");
    }
    void harnessFindsFaults()
    {
        QFETCH(int, fault);
        QFETCH(QString, expected);
        std::unique_ptr<TestGenerator> set = faultySet(fault);
        TopicRun run;
        run.count = 6;
        run.identityKind = fault == WrongKind ? 102 : TestGenerator::Kind;
        if (choicesUnreadBySum(fault))
            run.answerCheck = nullptr;
        if (fault == Endless || fault == Waiting)
            run.timeLimitMs = 200;
        EndlessTestGenerator::released = false;
        TopicQuestions questions;
        const QString problem = generateTopicQuestions(*set, run, &questions);
        EndlessTestGenerator::released = true;
        if (expected.isEmpty()) {
            QVERIFY_KIT(problem);
            QCOMPARE(int(questions.size()), 6);
        } else {
            QVERIFY2(problem.contains(expected), qPrintable(problem));
        }
    }

    // Over a run of questions, the key alone printed unlike its choices is refused; one choice
    // alone in its form in turn, as chance gives it, passes.
    void keyFormFindsTheKeyPrintedAlone_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("keyStandingOut");
        QTest::newRow("the key alone in hundredths") << int(KeyAloneInItsForm) << 12;
        QTest::newRow("each choice in turn alone in hundredths") << int(ChoiceAloneInItsFormInTurn) << 3;
        QTest::newRow("every choice in one form") << int(NoFault) << 0;
    }
    void keyFormFindsTheKeyPrintedAlone()
    {
        QFETCH(int, fault);
        QFETCH(int, keyStandingOut);
        std::unique_ptr<TestGenerator> set = faultySet(fault);
        TopicRun run;
        run.count = 12;
        run.answerCheck = nullptr;
        choiceform::KeyFormTally tally;
        const QString problem = keyFormProblem(*set, run, &tally);
        QCOMPARE(tally.keyStandingOut, keyStandingOut);
        QCOMPARE(tally.standingOut, fault == NoFault ? 0 : 12);
        if (fault == KeyAloneInItsForm)
            QVERIFY2(problem.contains(QStringLiteral("the key stands out in its form in 12 of 12")), qPrintable(problem));
        else
            QVERIFY_KIT(problem);
    }

    // Numbers are read as they print: digits grouped by commas, places by spaces, a quotient of
    // whole numbers as a fraction.
    void numberFormsReadAsPrinted_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("forms");
        QTest::newRow("places grouped") << "8.404 7" << QStringList{"4 places"};
        QTest::newRow("digits grouped") << "12,500 and 0.25" << QStringList{"whole", "2 places"};
        QTest::newRow("mixed number and quotient") << "2 3/4 + 11 / 12" << QStringList{"mixed", "fraction"};
        QTest::newRow("signs and letters") << "y = -3x - 0.5" << QStringList{"whole", "1 places"};
    }
    void numberFormsReadAsPrinted()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, forms);
        QStringList read;
        for (const choiceform::PrintedNumber& n : choiceform::printedNumbers(text))
            read << n.form;
        QCOMPARE(read, forms);
    }

    // Choices are read as they print: a mixed number with a large denominator keeps its value
    // (the program's exact evaluation reads such a leaf through its approximation, as 4759/653),
    // and a repeating block under its bar is told from the same digits without it.
    void choicesReadAsTheyPrint()
    {
        MExpression mixed;
        QVERIFY(MExpression("8937883/1226400").quotientToMixedNumber(mixed));
        QCOMPARE(exactValueOf(mixed).text(), ExactFraction::of(8937883, 1226400).text());

        const auto decimal = [](int style) {
            MMathList list;
            list.append(MMathObject(MExpression(0)));
            list.append(MMathObject("."));
            list.append(MMathObject(MFancyText("3", style, 12, CString("Symbol"), 0)));
            return list;
        };
        MExpQuestion q;
        q.setChoice(0, decimal(FancyTextOverline), 1);
        q.setChoice(1, decimal(0), 0);
        QVERIFY(topickit::choiceIdentity(q, 0) != topickit::choiceIdentity(q, 1));
    }

    // The storage and copy checks pass a set that stores and reloads its settings.
    void storageChecksPassASoundSet()
    {
        std::unique_ptr<TestGenerator> set = faultySet(NoFault);
        TopicRun run;
        run.count = 4;
        run.identityKind = TestGenerator::Kind;
        QVERIFY_KIT(savedAndReloadedProblem(*set, run));
        QVERIFY_KIT(cloneEquivalenceProblem(*set, run));
        QVERIFY_KIT(commaDecimalProblem(*set, run));
        // Version 1, multiple choice, first value 5.
        QVERIFY_KIT(settingsBlockProblem(*set, "01000000 01000000 05000000"));
        QVERIFY(!settingsBlockProblem(*set, "01000000 01000000 06000000").isEmpty());
        QVERIFY_KIT(futureVersionProblem(*set, 2));
    }

    // Under hostile settings a set may make no question, but each one it does not make is
    // reported by exactly one warning.
    void hostileNullsNeedTheirWarning()
    {
        const QList<StoredSetting> fields = {{"multipleChoice", 1}, {"firstValue", 1000}};
        TopicRun run;
        run.count = 2;
        run.answerCheck = nullptr;
        GivingUpTestGenerator givingUp;
        QVERIFY_KIT(hostileSettingsProblem(givingUp, fields, run));
        FailingTestGenerator silent;
        const QString problem = hostileSettingsProblem(silent, fields, run);
        QVERIFY2(problem.contains(QStringLiteral("2 questions not made, 0 warnings")), qPrintable(problem));
    }

    void roundTripFindsFaults_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a sound set passes") << int(SoundStorage) << QString();
        QTest::newRow("a setting lost") << int(LosesSetting)
                                        << QStringLiteral("file: reopened, set 0 (ForgetfulTestGenerator): settings");
        QTest::newRow("does not read back")
            << int(Unreadable)
            << QStringLiteral("file: reopened, set 0 (UnreadableTestGenerator): class MReadOnlyGenerator, saved as "
                              "UnreadableTestGenerator");
        QTest::newRow("does not store") << int(FailsToStore) << QStringLiteral("file: the document does not save");
        QTest::newRow("a set without questions")
            << int(NoQuestions) << QStringLiteral("set 0 (TestGenerator) holds no question");
        QTest::newRow("no set") << -1 << QStringLiteral("the document holds no set");
    }
    void roundTripFindsFaults()
    {
        QFETCH(int, fault);
        QFETCH(QString, expected);
        std::unique_ptr<TestGenerator> set = fault < 0 ? nullptr : setWithStorageFault(fault);
        const QString problem = setsRoundTripProblem(set ? QList<MGenerator*>{set.get()} : QList<MGenerator*>{});
        if (expected.isEmpty())
            QVERIFY_KIT(problem);
        else
            QVERIFY2(problem.startsWith(expected), qPrintable(problem));
    }

    // A set filled as the program fills one passes with what was asked, or with some questions and
    // the word that the options allow no more; nothing asked, nothing made and draws that kept
    // failing never pass.
    void fillReportTellsShortfalls_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("made");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all made") << 0 << 5 << 5 << QString();
        QTest::newRow("ran out after some") << 1 << 5 << 3 << QString();
        QTest::newRow("nothing made")
            << 2 << 5 << 0 << QStringLiteral("0 of 5 questions made: the draws kept failing until the generation gave up");
        QTest::newRow("gave up after some")
            << 3 << 5 << 2 << QStringLiteral("2 of 5 questions made: the draws kept failing until the generation gave up");
        QTest::newRow("nothing asked") << 0 << 0 << 0 << QStringLiteral("no question was asked for");
    }
    void fillReportTellsShortfalls()
    {
        QFETCH(int, kind);
        QFETCH(int, asked);
        QFETCH(int, made);
        QFETCH(QString, expected);
        std::unique_ptr<TestGenerator> set;
        switch (kind) {
        case 1: set = std::make_unique<ThreeValuesTestGenerator>(); break;
        case 2: set = std::make_unique<FailingTestGenerator>(); break;
        case 3: set = std::make_unique<TwoThenFailingTestGenerator>(); break;
        default: set = std::make_unique<TestGenerator>(); break;
        }
        const FillReport report = fillSet(*set, asked, 1);
        QCOMPARE(report.made, made);
        QCOMPARE(set->questionCount(), made);
        QCOMPARE(report.problem(), expected);
    }

    // Every whole-catalogue check of a row fails on a set that makes nothing: reading line graphs
    // without its data tables, through its real options dialog. A sound class passes, and a table
    // whose list of classes is empty gets a row that fails.
    void catalogueChecksFailOnNothing_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("check");
        QTest::addColumn<QStringList>("expected");
        registerTopicClasses();
        const QByteArray empty = NoDataLineGraphGenerator::classRecord()->className().toQString().toLatin1();
        const QString row = QStringLiteral("NoDataLineGraphGenerator at hard");
        const auto add = [&](const char* tag, int check, const QStringList& expected) {
            QTest::newRow(tag) << empty << QStringLiteral("hard") << int(QuestionFreeResponse) << -1 << check << expected;
        };
        add("teacher's path", TeacherPath,
            {row + QStringLiteral(", with workers, seed"),
             QStringLiteral("0 of 10 questions made: the draws kept failing")});
        add("answer keys", AnswerKeys, {row + QStringLiteral(", seed"), QStringLiteral("question 0: none made")});
        add("label check", LabelCheck, {row + QStringLiteral(": no question from 60 of 60 seeds (1, 2, 3")});
        add("round trip", RoundTrip,
            {row + QStringLiteral(", seed 1: 0 of 3 questions made: the draws kept failing")});
        add("worksheet", Worksheet, {QStringLiteral("set 0 (NoDataLineGraphGenerator) of the worksheet holds no question")});
        QTest::newRow("teacher's path, a sound class")
            << QByteArray("MOrderOfOpGenerator") << QStringLiteral("hard") << int(QuestionFreeResponse) << -1
            << int(TeacherPath) << QStringList();
        QTest::newRow(noTopicClassesRow) << QByteArray() << QStringLiteral("factory") << int(QuestionFreeResponse)
                                         << -1 << int(TeacherPath)
                                         << QStringList{QStringLiteral("the row names no topic class")};
    }
    void catalogueChecksFailOnNothing()
    {
        QFETCH(QByteArray, className);
        QFETCH(QString, preset);
        QFETCH(int, check);
        QFETCH(QStringList, expected);
        ScopedLog log;
        QString problem;
        switch (check) {
        case TeacherPath:
            problem = dialogPathRowProblem();
            break;
        case AnswerKeys:
            problem = presetKeyRowProblem([](MGenerator&) { return kindRun(0, 0, 0); });
            break;
        case LabelCheck: {
            const LabelCheckRowProblems found = labelCheckRowProblems();
            QCOMPARE(found.overflows, found.collisions);
            problem = found.collisions;
            break;
        }
        case RoundTrip:
            problem = topicRoundTripRowProblem();
            break;
        default: {
            std::unique_ptr<MGenerator> set = newTopicSet(className, &problem);
            QVERIFY2(set, qPrintable(problem));
            fillSet(*set, 3, 1);
            problem = writeWorksheet(QStringLiteral("empty-worksheet"), {set.release()}, QStringLiteral("Nothing"));
            break;
        }
        }
        if (expected.isEmpty())
            QVERIFY_KIT(problem);
        for (const QString& part : expected)
            QVERIFY2(problem.contains(part), qPrintable(problem));
    }

    // The printed-page check finds a question whose choices fall below the page or whose figure
    // runs past the margin (and the warning before printing names it, and only it), a key whose
    // letter names no drawn choice, a question that shows fewer choices than the teacher set, or
    // that left some out to fit the page (the warning names it; where that is allowed, it passes),
    // and a document without questions; a sound set passes, and so does a question of two choices
    // where its class gives two. On a short page (2 in margins) a question taller than the page may
    // leave it at its foot when the warning names it and it shows two choices, not at its side.
    // It finds questions printed over each other, ink in the footer band (not just above it), and
    // a revealed answer drawn under 7 pt; an answer too wide for the page even at 7 pt is drawn at
    // 7 pt, past the margin, and the warning names it.
    void printedPageCheckFindsFaults_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QList<int>>("beyond");
        QTest::addColumn<int>("teacherChoices");
        QTest::addColumn<bool>("shortPage");
        QTest::addColumn<QList<int>>("warned");
        QTest::newRow("a sound set passes") << int(SoundPage) << QString() << QList<int>() << 4 << false << QList<int>();
        QTest::newRow("choices past the bottom margin")
            << int(ChoicesPastMargin) << QStringLiteral("question 2 (page 2) leaves the printable area (bottom")
            << QList<int>{2} << 4 << false << QList<int>{2};
        QTest::newRow("choices below the page")
            << int(ChoicesBelowPage) << QStringLiteral("question 2 (page 2): choices C, D are not drawn on the page")
            << QList<int>{2} << 4 << false << QList<int>{2};
        QTest::newRow("two choices past the foot of a short page, warned")
            << int(TallerThanPage) << QString() << QList<int>{2} << 4 << true << QList<int>{2};
        QTest::newRow("four choices past the foot of a short page")
            << int(ChoicesPastMargin) << QStringLiteral("question 2 (page 2) stands taller than its page with 4 choices")
            << QList<int>{2} << 4 << true << QList<int>{2};
        QTest::newRow("a figure past the margin")
            << int(WideFigure) << QStringLiteral("question 2 (page 1) leaves the printable area (right") << QList<int>{2}
            << 4 << false << QList<int>{2};
        QTest::newRow("a figure past the margin of a short page")
            << int(WideFigure) << QStringLiteral("question 2 (page 1) leaves the printable area (right") << QList<int>{2}
            << 4 << true << QList<int>{2};
        QTest::newRow("a figure past the margin of a short page, above its foot")
            << int(TallAndWide) << QStringLiteral("leaves the printable area (right") << QList<int>{2} << 4 << true
            << QList<int>{2};
        QTest::newRow("a figure up to the margin")
            << int(FigureToTheMargin) << QString() << QList<int>() << 4 << false << QList<int>();
        QTest::newRow("the key names a choice not drawn")
            << int(KeyNamesNoChoice) << QStringLiteral("question 2 (page 1): the key's letter E names no drawn choice")
            << QList<int>() << 4 << false << QList<int>();
        QTest::newRow("three choices of four, unwarned")
            << int(FewerChoices) << QStringLiteral("question 2 (page 1): 3 choices shown of the 4 the teacher set")
            << QList<int>{2} << 4 << false << QList<int>();
        QTest::newRow("four choices of five")
            << int(SoundPage) << QStringLiteral("question 1 (page 1): 4 choices shown of the 5 the teacher set")
            << QList<int>{1, 2, 3} << 5 << false << QList<int>();
        QTest::newRow("choices left out to fit the page")
            << int(ChoicesLeftOutToFit) << QStringLiteral("3 choices shown of the 4 the teacher set") << QList<int>{2}
            << 4 << false << QList<int>{2};
        QTest::newRow("choices left out to fit the page, allowed and warned")
            << int(ChoicesLeftOutToFit) << QString() << QList<int>{2} << 4 << true << QList<int>{2};
        QTest::newRow("two choices where the class gives two")
            << int(YesOrNo) << QString() << QList<int>() << 4 << false << QList<int>();
        QTest::newRow("no questions") << int(EmptyPages) << QStringLiteral("the document holds no question")
                                      << QList<int>() << 4 << false << QList<int>();
        QTest::newRow("boxes shorter than their ink")
            << int(ShortBoxes) << QStringLiteral("questions 1 and 2 (page 1) print over each other") << QList<int>()
            << 4 << false << QList<int>();
        QTest::newRow("ink into the footer band")
            << int(InkIntoFooter) << QStringLiteral("question 2 (page 1) prints into the footer band") << QList<int>()
            << 4 << false << QList<int>();
        QTest::newRow("ink down to just above the footer band")
            << int(InkAboveFooter) << QString() << QList<int>() << 4 << false << QList<int>();
        QTest::newRow("an answer drawn under the floor")
            << int(SmallAnswer)
            << QStringLiteral("question 2 (page 1): its answer is drawn under 7 pt: \"Answer: 3\" at 4.8 pt")
            << QList<int>() << 4 << false << QList<int>();
        QTest::newRow("an answer wider than the page at its floor")
            << int(AnswerWiderThanItsFloor) << QStringLiteral("question 2 (page 1) leaves the printable area (right")
            << QList<int>{2} << 4 << false << QList<int>{2};
    }
    void printedPageCheckFindsFaults()
    {
        QFETCH(int, fault);
        QFETCH(QString, expected);
        QFETCH(QList<int>, beyond);
        QFETCH(int, teacherChoices);
        QFETCH(bool, shortPage);
        QFETCH(QList<int>, warned);
        auto* set = new PageFaultTestGenerator;
        set->fault = fault;
        set->setStartNum(1);
        if (fault != EmptyPages)
            set->fill(3);
        set->setAnswersRevealed(1);
        MDocument document;
        printedpage::setUpLetterPortrait(document);
        document.sets().addTail(set);
        document.renumberQuestionSets();
        if (auto* stray = dynamic_cast<StrayInkQuestion*>(fault == EmptyPages ? nullptr : set->questionAt(1))) {
            // The band as page 1 prints it: the line, clear of the other questions at the right
            // margin, ends 30 twips into it, or 30 short of it.
            document.measurePages(false, false);
            QList<printedpage::PlacedText> texts;
            printedpage::drawnOnPage(
                document, [&](MPaintContext* ctx) { document.drawPage(ctx, 1, false, true, nullptr, true); }, &texts);
            printedpage::FooterBand band;
            QCOMPARE(printedpage::findFooterBand(document, 1, texts, &band), QString());
            stray->inkX = document.pageContentRect().right - 100;
            stray->inkDownTo = band.top + (fault == InkIntoFooter ? -30 : 30);
        }
        // The warning reads the teacher's number from Preferences, as when printing.
        const int before = MPreferences::global().numChoices;
        MPreferences::global().numChoices = teacherChoices;
        const printedpage::Report report = printedpage::printedPageReport(document, teacherChoices, shortPage);
        const QList<int> named = document.questionsBeyondPrintableArea();
        MPreferences::global().numChoices = before;
        const QString found = report.faults.join(QLatin1Char('\n'));
        if (expected.isEmpty())
            QVERIFY2(report.faults.isEmpty(), qPrintable(found));
        else
            QVERIFY2(found.contains(expected), qPrintable(found));
        QCOMPARE(report.beyond, beyond);
        QCOMPARE(named, warned);
    }

    // The floor of revealed answers: a text drawn scaled down to under 7 pt is named; one scaled
    // down that stays at 7 pt or more is not, nor one drawn that small at its own size.
    void answerFloorSeesScaledTexts_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("named");
        QTest::newRow("12 pt drawn at 0.4") << 240 << 0.4 << true;
        QTest::newRow("12 pt drawn at 0.6") << 240 << 0.6 << false;
        QTest::newRow("6 pt at its own size") << 120 << 1.0 << false;
    }
    void answerFloorSeesScaledTexts()
    {
        QFETCH(int, size);
        QFETCH(double, scale);
        QFETCH(bool, named);
        MDocument document;
        printedpage::setUpLetterPortrait(document);
        QFont font = *defaultMathFont();
        font.setPixelSize(size);
        QList<printedpage::PlacedText> texts;
        printedpage::drawnOnPage(
            document,
            [&](MPaintContext* ctx) {
                ctx->save();
                ctx->translate(2000, -2000);
                ctx->scale(scale, scale);
                int at[2] = {0, 0};
                MLayoutBox box;
                drawTextRun(box, ctx, font, QStringLiteral("Stem"), at, false);
                ctx->restore();
            },
            &texts);
        QCOMPARE(texts.size(), 1);
        const QString small = printedpage::answerTextsUnderFloor(texts);
        QVERIFY2(small.isEmpty() != named, qPrintable(small));
    }

    void pageChangeCheckFindsFaults_data()
    {
        using printedpage::Letter;
        using printedpage::Setup;
        QTest::addColumn<int>("made");
        QTest::addColumn<int>("printed");
        QTest::addColumn<QString>("expected");
        const auto add = [](const char* tag, const Setup& made, const Setup& printed, const QString& expected) {
            QTest::newRow(tag) << printedpage::setupIndex(made) << printedpage::setupIndex(printed) << expected;
        };
        add("made across a landscape page, printed upright", Setup{Letter, true}, Setup{Letter},
            QStringLiteral("question 11 (page 1) leaves the printable area (right"));
        add("made upright, printed across a landscape page", Setup{Letter}, Setup{Letter, true}, QString());
        add("made at the factory margins, printed at 2 in margins", Setup{Letter}, Setup{Letter, false, true},
            QStringLiteral("question 11 (page 1) leaves the printable area (right"));
    }
    // The check after a change of the page setup prints on the page the setup changed to: a figure
    // as wide as the page the set was made on runs past the margins of a narrower page (the warning
    // names it), and prints whole on a wider one.
    void pageChangeCheckFindsFaults()
    {
        QFETCH(int, made);
        QFETCH(int, printed);
        QFETCH(QString, expected);
        const printedpage::PageChange change{printedpage::allSetups().at(made), printedpage::allSetups().at(printed)};
        const printedpage::ProgramPage page(change.made);
        QVERIFY(page.stands());
        auto set = std::make_unique<PageFaultTestGenerator>();
        set->fault = FigureAcrossThePage;
        set->setStartNum(1);
        set->fill(3);
        std::vector<std::unique_ptr<MGenerator>> sets;
        sets.push_back(std::move(set));
        const QString problem = printedPageChangeProblem(page, std::move(sets), change, 1);
        if (expected.isEmpty())
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        else
            QVERIFY2(problem.contains(expected), qPrintable(problem));
    }

    // A figure whose right edge is less than a pixel past the margin prints nothing that is cut
    // off: the warning before printing does not name it, and the printed-page check passes; a few
    // pixels past, both name it.
    void warningPassesOverAHairPastTheMargin_data()
    {
        QTest::addColumn<int>("past");
        QTest::addColumn<bool>("named");
        QTest::newRow("ten twips past") << 10 << false;
        QTest::newRow("four pixels past") << 60 << true;
    }
    void warningPassesOverAHairPastTheMargin()
    {
        QFETCH(int, past);
        QFETCH(bool, named);
        // Where the right edge of what question 2 prints stands, the pages having placed it.
        const auto printedRight = [](MDocument& document) {
            MPaintContext ctx;
            ctx.setupTwipMapping(0, 1.0);
            document.questionsBeyondPrintableArea();
            auto* set = static_cast<MGenerator*>(document.sets().at(document.sets().headPosition()));
            MExpQuestion* q = set->questionAt(1);
            return q->printedArea(&ctx, q->placement().position).right;
        };
        const auto documentWith = [](MDocument& document, int width) {
            auto* set = new PageFaultTestGenerator;
            set->fault = FigureToTheMargin;
            set->figureWidth = width;
            set->setStartNum(1);
            set->fill(3);
            set->setAnswersRevealed(1);
            printedpage::setUpLetterPortrait(document);
            document.sets().addTail(set);
            document.renumberQuestionSets();
        };
        MDocument probe;
        documentWith(probe, letterContentWidth - 300);
        const int shortOfMargin = probe.pageContentRect().right - printedRight(probe);
        QVERIFY(shortOfMargin > 0);

        MDocument document;
        documentWith(document, letterContentWidth - 300 + shortOfMargin + past);
        QCOMPARE(printedRight(document), document.pageContentRect().right + past);
        const QList<int> warned = document.questionsBeyondPrintableArea();
        QCOMPARE(warned, named ? QList<int>{2} : QList<int>());
        const printedpage::Report report = printedpage::printedPageReport(document, 4, false);
        const QString found = report.faults.join(QLatin1Char('\n'));
        if (named)
            QVERIFY2(found.contains(QStringLiteral("question 2 (page 1) leaves the printable area (right")), qPrintable(found));
        else
            QVERIFY2(report.faults.isEmpty(), qPrintable(found));
    }

    // Two saves of one document differ in the save time only: the comparison of a second save
    // passes over it, and over nothing else.
    void secondSaveIgnoresOnlyTheSaveTime()
    {
        MDocument document;
        document.reset();
        document.sets().addTail(newFilledSet(2));
        QByteArray file;
        QVERIFY(document.storeToBytes(file));
        const QByteArray body = roundtrip::fileBody(file);
        const QByteArray blanked = roundtrip::withSaveTimeBlanked(body);
        QCOMPARE(blanked.size(), body.size());
        const qsizetype date = roundtrip::firstDifference(body, blanked);
        QVERIFY2(date < body.size(), "no save time found");

        QByteArray later = body;
        later[date] = later.at(date) == '1' ? '2' : '1';
        QCOMPARE(roundtrip::secondSaveDifference(file, withBody(file, later)), QString());
        QByteArray changed = body;
        changed[date - 1] = char(changed.at(date - 1) ^ 1);
        QVERIFY(roundtrip::secondSaveDifference(file, withBody(file, changed)).startsWith(QStringLiteral("body: ")));
        changed = body;
        changed[changed.size() - 1] = char(changed.at(changed.size() - 1) ^ 1);
        QVERIFY(!roundtrip::secondSaveDifference(file, withBody(file, changed)).isEmpty());
    }

    // Every registered topic class is in exactly one family list, every listed class is
    // registered, and the folder of its family declares it.
    void familyListsCoverEveryTopicClass()
    {
        QStringList problems;
        QMap<QByteArray, QByteArray> familyOf;
        for (const QByteArray& family : topicFamilies()) {
            const QString headers = familyHeaders(family);
            for (const QByteArray& name : topicFamilyClasses(family)) {
                const QLatin1String className(name);
                if (familyOf.contains(name))
                    problems << QStringLiteral("%1 is listed in %2 and %3")
                                    .arg(className, QLatin1String(familyOf.value(name)), QLatin1String(family));
                familyOf.insert(name, family);
                // A class definition, or a macro that defines it.
                const QRegularExpression declaration(
                    QStringLiteral("(\\bclass\\s+%1\\b(?!\\s*;)|\\(%1\\b)").arg(className));
                if (!declaration.match(headers).hasMatch())
                    problems << QStringLiteral("%1 is not declared in src/topics/%2/").arg(className, QLatin1String(family));
            }
        }
        QSet<QByteArray> registered;
        for (CRuntimeClass* record : topicClassRecords()) {
            const QByteArray name = record->className().toQString().toLatin1();
            if (registered.contains(name))
                problems << QStringLiteral("%1 is registered twice").arg(QLatin1String(name));
            registered.insert(name);
            if (!familyOf.contains(name))
                problems << QStringLiteral("%1 is in no family list").arg(QLatin1String(name));
        }
        for (auto it = familyOf.cbegin(); it != familyOf.cend(); ++it) {
            if (!registered.contains(it.key()))
                problems << QStringLiteral("%1 is listed in %2 but not registered")
                                .arg(QLatin1String(it.key()), QLatin1String(it.value()));
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    }

    void sentenceMatcherReadsNumbers_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<bool>("matches");
        QTest::addColumn<QStringList>("fields");
        // Each field's stated number, "-" for none.
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("percent of an amount")
            << QStringLiteral("What is %g%% of %s?") << QStringLiteral("What is 12.5% of $1,040?") << true
            << QStringList{QStringLiteral("12.5"), QStringLiteral("$1,040")}
            << QStringList{QStringLiteral("25/2"), QStringLiteral("1040")};
        QTest::newRow("words and money")
            << QStringLiteral("You bought a magazine for %s and %s %ss.  You spent a total of %s.  How much did each %s cost?")
            << QStringLiteral("You bought a magazine for $2.50 and 3 pens.  You spent a total of $7.00.  How much did each pen cost?")
            << true
            << QStringList{QStringLiteral("$2.50"), QStringLiteral("3"), QStringLiteral("pen"), QStringLiteral("$7.00"),
                           QStringLiteral("pen")}
            << QStringList{QStringLiteral("5/2"), QStringLiteral("3"), QStringLiteral("-"), QStringLiteral("7"),
                           QStringLiteral("-")};
        QTest::newRow("fixed places and integers")
            << QStringLiteral("a = %.2f,  b = %i,  c = ?") << QStringLiteral("a = -3.25,  b = 12,  c = ?") << true
            << QStringList{QStringLiteral("-3.25"), QStringLiteral("12")}
            << QStringList{QStringLiteral("-13/4"), QStringLiteral("12")};
        QTest::newRow("large %g")
            << QStringLiteral("A crop yield of %g kg/hectare.") << QStringLiteral("A crop yield of 1e+06 kg/hectare.")
            << true << QStringList{QStringLiteral("1e+06")} << QStringList{QStringLiteral("1000000")};
        QTest::newRow("degrees and a letter")
            << QStringLiteral("Angle %c measures %i°.") << QStringLiteral("Angle B measures 45°.") << true
            << QStringList{QStringLiteral("B"), QStringLiteral("45")} << QStringList{QStringLiteral("-"), QStringLiteral("45")};
        QTest::newRow("two places are not one")
            << QStringLiteral("Round %.2f.") << QStringLiteral("Round 3.1.") << false << QStringList() << QStringList();
        QTest::newRow("another sentence")
            << QStringLiteral("What is %g%% of %s?") << QStringLiteral("What percent of 8 is 2?") << false
            << QStringList() << QStringList();
    }
    void sentenceMatcherReadsNumbers()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, sentence);
        QFETCH(bool, matches);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, numbers);
        const SentencePattern matcher(pattern);
        QVERIFY2(matcher.error().isEmpty(), qPrintable(matcher.error()));
        const SentencePattern::Reading reading = matcher.read(sentence);
        QCOMPARE(reading.matched, matches);
        QCOMPARE(reading.fields, fields);
        QStringList stated;
        for (const ExactFraction& number : reading.numbers)
            stated << (number.ok ? number.text() : QStringLiteral("-"));
        QCOMPARE(stated, numbers);
    }
};

VELTO_TEST_CLASS(TstTopicTestKit)
#include "tst_topictestkit.moc"
