// The intermediate generator classes: candidate choices and how they fill a question, the stored
// multiple-choice option, the restart generator's assembly of a question (rebuilds, wrong answers,
// choice counts, distractor sources, and the bounds that end hopeless runs), the typed options
// dialog of the modern generators and the second owned list of the measurement generators.

#include "mexpquestion.h"
#include "mexpression.h"
#include "mgeneratorchain.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "questionclasses.h"
#include "busywork.h"
#include "expressionbuilders.h"
#include "testregistry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSet>
#include <QTest>

#include <chrono>
#include <limits>
#include <memory>

namespace {

MMathList numberList(int n)
{
    return MMathList(MMathObject(MExpression(n)));
}

QString chainListText(const MMathList& list)
{
    return list.toPlainText().toQString();
}

QStringList choiceTexts(const MExpQuestion& q, int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts.append(chainListText(*q.choice(i)));
    return texts;
}

// A list holding an expression that is not well formed.
MMathList illFormedList()
{
    return MMathList(MMathObject(testtrees::node(KindMatrix, {})));
}

class PreferenceNumChoices
{
public:
    explicit PreferenceNumChoices(int value) : m_saved(MPreferences::global().numChoices)
    {
        MPreferences::global().numChoices = value;
    }
    ~PreferenceNumChoices() { MPreferences::global().numChoices = m_saved; }

private:
    int m_saved;
};

// Only for the candidates: the choice-filling helpers without a generator of its own.
class CandidateSet : public MDeferredChoicesGenerator
{
public:
    MExpQuestion* generateQuestion() override { return nullptr; }
    void settingsToDialog() override {}
    void settingsFromDialog() override {}

    QStringList candidateTexts() const
    {
        QStringList texts;
        for (CPosition pos = m_candidates.headPosition(); pos;)
            texts.append(chainListText(*static_cast<const MMathList*>(m_candidates.next(pos))));
        return texts;
    }
};

// A restart generator driven by a script. A good main problem k (from 10 on) asks "k" and answers
// k with identity (Kind, k, 0, ...); a good distractor problem answers 100, 101, ...
class ChainGenerator : public MRestartGenerator
{
public:
    enum Build { Good, Restart, IllFormedQuestion, IllFormedAnswer };
    enum Wrong { BaseDefault, Sequence, CorrectAnswer, RequestRestart };
    static constexpr int Kind = 9101;

    ChainGenerator()
    {
        m_identityKind = Kind;
        m_spaceTrailing = 777;
    }

    using MRestartGenerator::m_choiceCount;
    using MRestartGenerator::m_distractorSource;
    using MRestartGenerator::m_fillChance;
    using MRestartGenerator::m_fillMode;
    using MRestartGenerator::m_multipleChoice;
    using MRestartGenerator::m_question;
    using MRestartGenerator::m_questionTime;

    void setAnswersRevealedFlag(int flag) { m_answersRevealed = flag; }
    int candidates() const { return m_candidates.count(); }

    void buildProblem(bool distractor) override
    {
        // Each build gets a new question: the mark left on the previous one must be gone.
        const std::array<int, 6> zero = {};
        cleanOnEntry = cleanOnEntry && m_questionMath.isEmpty() && m_answerMath.isEmpty() && m_candidates.isEmpty()
                       && m_identityValues == zero && !m_restartRequested && m_question
                       && m_question->spaceAfter() != BuildMark;
        m_question->setSpaceAfter(BuildMark);

        const Build step = distractor ? distractorDefault : plan.isEmpty() ? mainDefault : plan.takeFirst();
        ++(distractor ? distractorBuilds : builds);
        if (busyMicroseconds > 0)
            keepProcessorBusy(std::chrono::microseconds(busyMicroseconds));
        if (step == Restart) {
            m_restartRequested = true;
            return;
        }
        const int value = distractor ? 100 + distractorGood++ : 10 + mainGood++;
        m_questionMath = step == IllFormedQuestion ? illFormedList() : numberList(value);
        m_answerMath = step == IllFormedAnswer ? illFormedList() : numberList(value);
        m_identityValues = {value, 0, 0, 0, 0, 0};
        for (int c : candidateValues)
            addCandidateChoice(numberList(c));
    }

    void setDirectionsAndTitle() override
    {
        ++titleCalls;
        m_directions = "Answer each question.";
        m_description = "chain questions";
    }

    MMathList makeWrongAnswer() override
    {
        ++wrongCalls;
        switch (wrong) {
        case BaseDefault:
            return MRestartGenerator::makeWrongAnswer();
        case Sequence:
            return numberList(50 + wrongCalls);
        case CorrectAnswer:
            return m_answerMath;
        case RequestRestart:
            m_restartRequested = true;
            return MMathList();
        }
        return MMathList();
    }

    void settingsToDialog() override { ++toDialogCalls; }
    void settingsFromDialog() override {}

    static constexpr int BuildMark = 1234;

    QList<Build> plan;
    Build mainDefault = Good;
    Build distractorDefault = Good;
    Wrong wrong = Sequence;
    QList<int> candidateValues;

    int builds = 0;
    // Processor time each build takes.
    int busyMicroseconds = 0;
    int distractorBuilds = 0;
    int mainGood = 0;
    int distractorGood = 0;
    int wrongCalls = 0;
    int titleCalls = 0;
    int toDialogCalls = 0;
    bool cleanOnEntry = true;
};

class TestOptions : public QObject
{
public:
    int questionType = 0;
};

class ModernGenerator : public MModernGenerator<TestOptions>
{
public:
    explicit ModernGenerator(TestOptions* dialog) { setOptions(dialog); }
    void buildProblem(bool) override { m_answerMath = numberList(1); }
    void setDirectionsAndTitle() override {}
    void settingsToDialog() override {}
    void settingsFromDialog() override {}
};

class CountedObject : public CObject
{
public:
    CountedObject() { ++alive; }
    ~CountedObject() override { --alive; }
    static inline int alive = 0;
};

class MeasurementSet : public MMeasurementGenerator
{
public:
    MExpQuestion* generateQuestion() override { return nullptr; }
    void settingsToDialog() override {}
    void settingsFromDialog() override {}

    void addCandidate(int n) { addCandidateChoice(numberList(n)); }
    void addOwned() { m_ownedObjects.addTail(new CountedObject); }
    int owned() const { return m_ownedObjects.count(); }
};

} // namespace

class TstGeneratorChain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fillChoices_data();
    void fillChoices();
    void fillChoicesOffersInRandomOrder();
    void setQuestionFormat_data();
    void setQuestionFormat();
    void assemblesQuestion();
    void rebuildsUnusableProblems();
    void choiceCounts_data();
    void choiceCounts();
    void distractorSources_data();
    void distractorSources();
    void dropsProblemWithoutDistinctChoices();
    void hopelessRunsEnd_data();
    void hopelessRunsEnd();
    void slowProblemsEndOnTime();
    void modernGeneratorReleasesDialog();
    void measurementClearsBothLists();
};

void TstGeneratorChain::initTestCase()
{
    registerQuestionClasses();
}

// Candidates 1 onwards are offered to a question whose correct choice 0 is 1 and whose choices
// before `next` hold 90, 91, ...
void TstGeneratorChain::fillChoices_data()
{
    QTest::addColumn<QList<int>>("candidates");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("nextAfter");
    QTest::addColumn<QStringList>("choices");

    QTest::newRow("in order, an equal one skipped") << QList<int>{2, 2, 3, 4, 5} << 1 << 1 << 0 << 5
                                                   << QStringList{"1", "2", "3", "4", "5"};
    QTest::newRow("equal to the correct choice") << QList<int>{1, 7} << 1 << 1 << 0 << 2
                                                << QStringList{"1", "7", "0", "0", "0"};
    QTest::newRow("stops at choice 4") << QList<int>{2, 3, 4, 5, 6, 7} << 3 << 1 << 0 << 5
                                      << QStringList{"1", "90", "91", "2", "3"};
    QTest::newRow("next 5 changes nothing") << QList<int>{2, 3} << 5 << 1 << 0 << 5
                                           << QStringList{"1", "90", "91", "92", "93"};
    QTest::newRow("unknown mode offers all") << QList<int>{2, 3} << 1 << 7 << 0 << 3
                                            << QStringList{"1", "2", "3", "0", "0"};
    QTest::newRow("mode 3, percent 0") << QList<int>{2, 3, 4} << 1 << 3 << 0 << 1
                                      << QStringList{"1", "0", "0", "0", "0"};
    QTest::newRow("mode 3, percent 100") << QList<int>{2, 3, 4} << 2 << 3 << 100 << 5
                                        << QStringList{"1", "90", "2", "3", "4"};
    QTest::newRow("mode 4, percent 0") << QList<int>{2, 3, 4} << 1 << 4 << 0 << 1
                                      << QStringList{"1", "0", "0", "0", "0"};
    QTest::newRow("no candidates") << QList<int>{} << 2 << 2 << 0 << 2
                                  << QStringList{"1", "90", "0", "0", "0"};
}

void TstGeneratorChain::fillChoices()
{
    QFETCH(QList<int>, candidates);
    QFETCH(int, next);
    QFETCH(int, mode);
    QFETCH(int, percent);
    QFETCH(int, nextAfter);
    QFETCH(QStringList, choices);

    CandidateSet set;
    for (int c : candidates)
        set.addCandidateChoice(numberList(c));
    MExpQuestion q;
    q.setChoice(0, numberList(1), 1);
    for (int i = 1; i < next && i < 5; ++i)
        q.setChoice(i, numberList(89 + i), 0);

    set.fillChoices(&next, &q, mode, percent);
    QCOMPARE(next, nextAfter);
    QCOMPARE(choiceTexts(q, 5), choices);
    QCOMPARE(q.correctChoice(), 0);
    // The candidates stay.
    QCOMPARE(set.candidateCount(), candidates.size());
}

// Modes 2 and 4 shuffle the candidates (also with percent 0 in mode 2, which ignores it), so over
// a few runs more than one order shows up; every candidate is still used once.
void TstGeneratorChain::fillChoicesOffersInRandomOrder()
{
    for (int mode : {2, 4}) {
        QSet<QString> orders;
        for (int run = 0; run < 40; ++run) {
            CandidateSet set;
            for (int c : {2, 3, 4, 5})
                set.addCandidateChoice(numberList(c));
            MExpQuestion q;
            q.setChoice(0, numberList(1), 1);
            int next = 1;
            set.fillChoices(&next, &q, mode, mode == 2 ? 0 : 100);
            QCOMPARE(next, 5);
            QStringList shown = choiceTexts(q, 5).mid(1);
            orders.insert(shown.join(' '));
            shown.sort();
            QCOMPARE(shown, (QStringList{"2", "3", "4", "5"}));
            // The list itself is left in the order the choices were taken.
            QCOMPARE(set.candidateTexts(), choiceTexts(q, 5).mid(1));
        }
        QVERIFY2(orders.size() > 1, qPrintable(QString("mode %1").arg(mode)));
    }
}

void TstGeneratorChain::setQuestionFormat_data()
{
    QTest::addColumn<int>("storedBefore");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("storedAfter");
    QTest::addColumn<int>("formatAfter");
    QTest::addColumn<int>("toDialogCalls");

    QTest::newRow("multiple choice") << 0 << 8 << 1 << 8 << 1;
    QTest::newRow("free response") << 1 << 9 << 0 << 9 << 1;
    QTest::newRow("unset is ignored") << 1 << 10 << 1 << 9 << 0;
    QTest::newRow("mixed is ignored") << 0 << 11 << 0 << 9 << 0;
}

void TstGeneratorChain::setQuestionFormat()
{
    QFETCH(int, storedBefore);
    QFETCH(int, code);
    QFETCH(int, storedAfter);
    QFETCH(int, formatAfter);
    QFETCH(int, toDialogCalls);

    ChainGenerator set;
    MExpQuestion* q = set.generateQuestion();
    QVERIFY(q);
    QCOMPARE(q->format(), 9);
    set.questionList().addTail(q);
    set.m_multipleChoice = storedBefore;
    set.toDialogCalls = 0;

    set.setQuestionFormat(code);
    QCOMPARE(set.multipleChoice(), storedAfter);
    QCOMPARE(q->format(), formatAfter);
    QCOMPARE(set.toDialogCalls, toDialogCalls);
}

void TstGeneratorChain::assemblesQuestion()
{
    PreferenceNumChoices numChoices(4);
    ChainGenerator set;
    set.setAnswersRevealedFlag(1);
    // The stored option asks for multiple choice, but the dialog has no question type.
    set.m_multipleChoice = 1;

    std::unique_ptr<MExpQuestion> q(set.generateQuestion());
    QVERIFY(q);
    QVERIFY(!set.m_question);
    QCOMPARE(q->format(), 9);
    QCOMPARE(chainListText(q->questionMath()), QString("10"));
    QCOMPARE(chainListText(*q->choice(q->correctChoice())), QString("10"));
    QCOMPARE(q->identityConstants(), (std::array<std::int32_t, 7>{ChainGenerator::Kind, 10, 0, 0, 0, 0, 0}));
    QVERIFY(q->answersRevealed());
    QCOMPARE(q->spaceAfter(), 777);
    QCOMPARE(q->numChoices(), 4);
    QCOMPARE(q->availableChoices(), 5);
    QCOMPARE(set.titleCalls, 1);
    QCOMPARE(set.directions().toQString(), QString("Answer each question."));
    QCOMPARE(set.description().toQString(), QString("chain questions"));
    // Four distinct wrong answers, one call each.
    QStringList choices = choiceTexts(*q, 5);
    choices.sort();
    QCOMPARE(choices, (QStringList{"10", "51", "52", "53", "54"}));
    QCOMPARE(set.wrongCalls, 4);
    QVERIFY(!q->lacksChoices());

    // The next run starts from a new problem.
    std::unique_ptr<MExpQuestion> second(set.generateQuestion());
    QVERIFY(second);
    QCOMPARE(second->identityConstant(1), 11);
    QVERIFY(!second->identityEquals(*q));

    // The default wrong answers are whole numbers from 1 to 10, distinct from the answer.
    set.wrong = ChainGenerator::BaseDefault;
    for (int run = 0; run < 20; ++run) {
        std::unique_ptr<MExpQuestion> made(set.generateQuestion());
        QVERIFY(made);
        const QString answer = chainListText(*made->choice(made->correctChoice()));
        QSet<QString> seen;
        for (int i = 0; i < 5; ++i) {
            const QString text = chainListText(*made->choice(i));
            seen.insert(text);
            if (i != made->correctChoice()) {
                const int value = text.toInt();
                QVERIFY2(value >= 1 && value <= 10, qPrintable(text));
            }
        }
        QCOMPARE(seen.size(), 5);
    }
}

void TstGeneratorChain::rebuildsUnusableProblems()
{
    ChainGenerator set;
    set.candidateValues = {3};
    set.plan = {ChainGenerator::Restart, ChainGenerator::IllFormedQuestion, ChainGenerator::Restart,
                ChainGenerator::IllFormedAnswer, ChainGenerator::Good};

    std::unique_ptr<MExpQuestion> q(set.generateQuestion());
    QVERIFY(q);
    QCOMPARE(set.builds, 5);
    // Every build starts from empty lists, no candidates, zero identity and a new question.
    QVERIFY(set.cleanOnEntry);
    // The question comes from the one usable problem (the ill-formed ones used 10 and 11).
    QCOMPARE(chainListText(q->questionMath()), QString("12"));
    QCOMPARE(q->identityConstant(1), 12);
    // The candidate is offered before makeWrongAnswer is asked.
    QStringList choices = choiceTexts(*q, 5);
    choices.sort();
    QCOMPARE(choices, (QStringList{"12", "3", "51", "52", "53"}));
    QCOMPARE(set.wrongCalls, 3);
}

void TstGeneratorChain::choiceCounts_data()
{
    QTest::addColumn<int>("choiceCount");
    QTest::addColumn<int>("preference");
    QTest::addColumn<int>("available");
    QTest::addColumn<int>("shown");

    QTest::newRow("3 choices, 4 preferred") << 3 << 4 << 3 << 3;
    QTest::newRow("3 choices, 2 preferred") << 3 << 2 << 3 << 2;
    QTest::newRow("5 choices, 5 preferred") << 5 << 5 << 5 << 5;
    QTest::newRow("2 choices, 4 preferred") << 2 << 4 << 2 << 2;
}

void TstGeneratorChain::choiceCounts()
{
    QFETCH(int, choiceCount);
    QFETCH(int, preference);
    QFETCH(int, available);
    QFETCH(int, shown);

    PreferenceNumChoices numChoices(preference);
    ChainGenerator set;
    set.m_choiceCount = choiceCount;
    std::unique_ptr<MExpQuestion> q(set.generateQuestion());
    QVERIFY(q);
    QCOMPARE(q->availableChoices(), available);
    QCOMPARE(q->numChoices(), shown);
    QVERIFY(q->correctChoice() < shown);
    // Only the choices the question gets are made.
    QCOMPARE(set.wrongCalls, choiceCount - 1);
    QSet<QString> distinct;
    for (int i = 0; i < available; ++i)
        distinct.insert(chainListText(*q->choice(i)));
    QCOMPARE(distinct.size(), available);
}

void TstGeneratorChain::distractorSources_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<int>("wrongCalls");
    QTest::addColumn<int>("distractorBuilds");

    // Candidate 3 comes first where wrong answers are wanted at all.
    QTest::newRow("makeWrongAnswer") << 0 << QStringList{"10", "3", "51", "52", "53"} << 3 << 0;
    QTest::newRow("none wanted") << 2 << QStringList{"0", "0", "0", "0", "10"} << 0 << 0;
    QTest::newRow("distractor problems") << 1 << QStringList{"10", "100", "101", "102", "3"} << 0 << 3;
    QTest::newRow("another source") << 5 << QStringList{"10", "100", "101", "102", "3"} << 0 << 3;
}

void TstGeneratorChain::distractorSources()
{
    QFETCH(int, source);
    QFETCH(QStringList, choices);
    QFETCH(int, wrongCalls);
    QFETCH(int, distractorBuilds);

    PreferenceNumChoices numChoices(4);
    ChainGenerator set;
    set.m_distractorSource = source;
    set.candidateValues = {3};
    std::unique_ptr<MExpQuestion> q(set.generateQuestion());
    QVERIFY(q);
    QStringList made = choiceTexts(*q, 5);
    made.sort();
    QCOMPARE(made, choices);
    QCOMPARE(chainListText(*q->choice(q->correctChoice())), QString("10"));
    QCOMPARE(set.wrongCalls, wrongCalls);
    QCOMPARE(set.distractorBuilds, distractorBuilds);
    // Distractor problems leave the question's own problem alone.
    QCOMPARE(chainListText(q->questionMath()), QString("10"));
    QCOMPARE(q->identityConstant(1), 10);
    QCOMPARE(set.builds, 1);
}

// A wrong answer that keeps equalling the correct one drops the problem after 200 refusals, and
// a new problem is built; here the third problem gets fresh wrong answers.
void TstGeneratorChain::dropsProblemWithoutDistinctChoices()
{
    class TwoDroppedProblems : public ChainGenerator
    {
    public:
        MMathList makeWrongAnswer() override
        {
            if (builds <= 2)
                wrong = CorrectAnswer;
            else
                wrong = Sequence;
            return ChainGenerator::makeWrongAnswer();
        }
    };

    TwoDroppedProblems set;
    std::unique_ptr<MExpQuestion> q(set.generateQuestion());
    QVERIFY(q);
    QCOMPARE(set.builds, 3);
    QCOMPARE(set.titleCalls, 3);
    // 201 wrong answers made for each dropped problem (the last one is not offered).
    QCOMPARE(set.wrongCalls, 2 * (MRestartGenerator::MaxWrongAnswerAttempts + 1) + 4);
    QCOMPARE(q->identityConstant(1), 12);
    QVERIFY(!q->lacksChoices());
}

// Runs that can never produce a question end with null after a bounded number of builds, and
// leave the set holding no half-made question. The question's processor time is put out of reach,
// so the counts hold on a machine of any speed (slowProblemsEndOnTime tests that bound).
void TstGeneratorChain::hopelessRunsEnd_data()
{
    QTest::addColumn<int>("mainDefault");
    QTest::addColumn<int>("distractorDefault");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("builds");
    QTest::addColumn<int>("distractorBuilds");
    QTest::addColumn<int>("wrongCalls");
    QTest::addColumn<int>("busyMicroseconds");

    const int rebuilds = MRestartGenerator::MaxRebuilds;
    const int problems = MRestartGenerator::MaxProblems;
    const int perProblem = MRestartGenerator::MaxWrongAnswerAttempts + 1;
    QTest::newRow("always restarts") << int(ChainGenerator::Restart) << 0 << int(ChainGenerator::Sequence) << 0
                                     << rebuilds << 0 << 0 << 0;
    QTest::newRow("always ill-formed") << int(ChainGenerator::IllFormedAnswer) << 0 << int(ChainGenerator::Sequence)
                                       << 0 << rebuilds << 0 << 0 << 0;
    QTest::newRow("wrong answer is the correct one")
        << int(ChainGenerator::Good) << 0 << int(ChainGenerator::CorrectAnswer) << 0 << problems << 0
        << problems * perProblem << 0;
    // As on a slow machine: the builds alone take longer than a question's usual processor time.
    QTest::newRow("wrong answer is the correct one, slow builds")
        << int(ChainGenerator::Good) << 0 << int(ChainGenerator::CorrectAnswer) << 0 << problems << 0
        << problems * perProblem << 1500;
    QTest::newRow("wrong answer asks for a restart")
        << int(ChainGenerator::Good) << 0 << int(ChainGenerator::RequestRestart) << 0 << problems << 0 << problems
        << 0;
    QTest::newRow("distractor always restarts") << int(ChainGenerator::Good) << int(ChainGenerator::Restart)
                                                << int(ChainGenerator::Sequence) << 1 << 1 << rebuilds << 0 << 0;
}

void TstGeneratorChain::hopelessRunsEnd()
{
    QFETCH(int, mainDefault);
    QFETCH(int, distractorDefault);
    QFETCH(int, wrong);
    QFETCH(int, source);
    QFETCH(int, builds);
    QFETCH(int, distractorBuilds);
    QFETCH(int, wrongCalls);
    QFETCH(int, busyMicroseconds);

    ChainGenerator set;
    set.mainDefault = ChainGenerator::Build(mainDefault);
    set.distractorDefault = ChainGenerator::Build(distractorDefault);
    set.wrong = ChainGenerator::Wrong(wrong);
    set.m_distractorSource = source;
    set.busyMicroseconds = busyMicroseconds;
    set.m_questionTime = MAttemptBudget(std::numeric_limits<int>::max(), 24 * 3600 * 1000);

    QVERIFY(!set.generateQuestion());
    QVERIFY(!set.m_questionTime.timedOut());
    QCOMPARE(set.builds, builds);
    QCOMPARE(set.distractorBuilds, distractorBuilds);
    QCOMPARE(set.wrongCalls, wrongCalls);
    QVERIFY(!set.m_question);

    // The set recovers once its problems can be built again.
    set.busyMicroseconds = 0;
    set.mainDefault = ChainGenerator::Good;
    set.distractorDefault = ChainGenerator::Good;
    set.wrong = ChainGenerator::Sequence;
    std::unique_ptr<MExpQuestion> q(set.generateQuestion());
    QVERIFY(q);
}

// Problems that take long to build end the question once the budget's processor time is spent
// (20 ms a build: 50 builds a second), long before their rebuilds or wrong answers run out.
void TstGeneratorChain::slowProblemsEndOnTime()
{
    const int expected = MAttemptBudget::DefaultTimeLimitMs / 20;
    ChainGenerator restarts;
    restarts.mainDefault = ChainGenerator::Restart;
    restarts.busyMicroseconds = 20000;
    QVERIFY(!restarts.generateQuestion());
    QVERIFY2(restarts.builds >= expected * 4 / 5 && restarts.builds < 2 * expected,
             qPrintable(QString::number(restarts.builds)));

    ChainGenerator distractors;
    distractors.distractorDefault = ChainGenerator::Restart;
    distractors.m_distractorSource = 1;
    distractors.busyMicroseconds = 20000;
    QVERIFY(!distractors.generateQuestion());
    QVERIFY2(distractors.distractorBuilds >= expected * 4 / 5 && distractors.distractorBuilds < 2 * expected,
             qPrintable(QString::number(distractors.distractorBuilds)));

    // The next question has its second again.
    restarts.mainDefault = ChainGenerator::Good;
    restarts.wrong = ChainGenerator::Sequence;
    std::unique_ptr<MExpQuestion> q(restarts.generateQuestion());
    QVERIFY(q);
}

void TstGeneratorChain::modernGeneratorReleasesDialog()
{
    QPointer<TestOptions> dialog = new TestOptions;
    {
        ModernGenerator set(dialog);
        QCOMPARE(set.options(), dialog.data());
    }
    // Deleted later, not on the spot.
    QVERIFY(dialog);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dialog);

    // A dialog that went first (with its parent window) is left alone.
    auto* gone = new TestOptions;
    ModernGenerator survivor(gone);
    delete gone;
    QVERIFY(!survivor.options());
}

void TstGeneratorChain::measurementClearsBothLists()
{
    {
        MeasurementSet set;
        set.addCandidate(1);
        set.addCandidate(2);
        set.addOwned();
        set.addOwned();
        QCOMPARE(CountedObject::alive, 2);

        set.clearCandidates();
        QCOMPARE(set.candidateCount(), 0);
        QCOMPARE(set.owned(), 0);
        QCOMPARE(CountedObject::alive, 0);

        set.addOwned();
        QCOMPARE(CountedObject::alive, 1);
    }
    // The set deletes what its own list still holds.
    QCOMPARE(CountedObject::alive, 0);
}

VELTO_TEST_CLASS(TstGeneratorChain)
#include "tst_generatorchain.moc"
