#pragma once

// A deterministic question set for tests: question k asks for first + k plus 1, with the answer
// and four distinct distractors; its identity constants are (TestGenerator::Kind, first + k, 0...).
// A script of steps can make the next questions duplicates, fail the choice check, or fail.

#include "archivehelpers.h"
#include "carchive.h"
#include "expressionbuilders.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mgenerator.h"
#include "mmathlist.h"
#include "mmathobject.h"

#include <QList>

// A question whose choice check can be made to fail, as when two choices have the same value.
class TestQuestion : public MExpQuestion
{
public:
    bool failsChoiceCheck(int skip) override { return (failing && !skip) || MExpQuestion::failsChoiceCheck(skip); }
    bool failing = false;
};

// The plain option fields a generator reads while it generates (what an options dialog holds).
struct TestGeneratorOptions
{
    int multipleChoice = 1;
    int firstValue = 1;
};

class TestGenerator : public MGenerator
{
public:
    enum Step {
        Fresh,              // the next value
        Repeat,             // the same identity as the question made before
        FailsCheck,         // fails the choice check
        Fail,               // no question
    };
    static constexpr int Kind = 9001;
    static constexpr int OwnVersion = 1;

    TestGenerator()
    {
        m_directions = "Find each sum.";
        m_description = "adding one to whole numbers";
    }

    static CRuntimeClass* classRecord()
    {
        static CRuntimeClass record("TestGenerator", "MGenerator", []() -> CObject* { return new TestGenerator; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }

    void serialize(CArchive& ar) override
    {
        MGenerator::serialize(ar);
        if (ar.isStoring()) {
            if (throwOnStore || (throwOnStoreWithQuestions && questionCount() > 0))
                MArchiveWrongMode().throwSelf();
            ar.writeInt32(OwnVersion);
            ar.writeInt32(multipleChoice);
            ar.writeInt32(firstValue);
            return;
        }
        if (ar.readInt32() > OwnVersion)
            throwFutureVersionError();
        multipleChoice = ar.readInt32();
        firstValue = ar.readInt32();
        settingsToDialog();
    }

    MExpQuestion* generateQuestion() override
    {
        ++generated;
        const Step step = plan.isEmpty() ? Fresh : plan.takeFirst();
        if (step == Fail)
            return nullptr;
        if (step != Repeat)
            ++counter;
        const int value = options.firstValue + counter - 1;
        TestQuestion* question = newQuestion();
        question->failing = step == FailsCheck;
        question->setFormat(options.multipleChoice ? 8 : 9);
        question->setIdentityConstants(Kind, value, 0, 0, 0, 0, 0);
        question->setQuestionMath(MMathList(MMathObject(testtrees::sum({testtrees::num(value), testtrees::num(1)}))));
        if (dropsRepeatsEarly() && dropsRepeat(*question, true)) {
            delete question;
            return nullptr;
        }
        question->setChoice(0, MMathObject(testtrees::num(value + 1)), 1);
        for (int i = 1; i < 5; ++i)
            question->setChoice(i, MMathObject(testtrees::num(value + 1 + i)), 0);
        question->setAnswersRevealed(m_answersRevealed);
        return question;
    }

    // Looks a question up among those the generation accepted before giving it choices.
    virtual bool dropsRepeatsEarly() const { return false; }
    // The question generateQuestion fills in.
    virtual TestQuestion* newQuestion() { return new TestQuestion; }

    void settingsToDialog() override
    {
        options.multipleChoice = multipleChoice;
        options.firstValue = firstValue;
    }
    void settingsFromDialog() override
    {
        multipleChoice = options.multipleChoice;
        firstValue = options.firstValue;
    }

    // Fills the set with n accepted questions (numbered from the start number).
    void fill(int n)
    {
        for (int made = 0; made < n;) {
            MExpQuestion* question = generateCheckedQuestion();
            if (!question)
                return;
            if (addQuestionIfAcceptable(question))
                ++made;
            else
                delete question;
        }
    }

    // Base fields the tests vary.
    void setStartNum(int n) { m_startNum = n; }
    void setGeneratedDirections(const CString& text) { m_directions = text; }
    void setDescriptionText(const CString& text) { m_description = text; }
    void setCustomDirections(const CString& text, int use)
    {
        m_customDirections = text;
        m_useCustomDirections = use;
    }
    void setSpaceTrailing(int twips) { m_spaceTrailing = twips; }

    // Stored options.
    int multipleChoice = 1;
    int firstValue = 1;
    // What generateQuestion reads.
    TestGeneratorOptions options;

    QList<Step> plan;
    int counter = 0;
    int generated = 0;
    bool throwOnStore = false;
    // Only a store of the whole set fails (as a copy makes), not one of its settings alone (as
    // generating makes).
    bool throwOnStoreWithQuestions = false;
};

// A new set of n test questions whose values start at first, numbered from 1; the caller (or the
// document it is added to) owns it.
inline TestGenerator* newFilledSet(int n, int first = 1)
{
    auto* set = new TestGenerator;
    set->firstValue = first;
    set->settingsToDialog();
    set->setStartNum(1);
    set->fill(n);
    return set;
}

// Stores as a test set does, but cannot be read back: the reading fails as it does for a set that
// was stored wrongly.
class UnreadableTestGenerator : public TestGenerator
{
public:
    static CRuntimeClass* classRecord()
    {
        static CRuntimeClass record("UnreadableTestGenerator", "MGenerator",
                                    []() -> CObject* { return new UnreadableTestGenerator; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }
    void serialize(CArchive& ar) override
    {
        if (ar.isLoading())
            MArchiveBadIndex().throwSelf();
        TestGenerator::serialize(ar);
    }
};

// Generators for parallel generation. Each has its own class record, so that the settings-only
// clones a controller makes are of the same class; what they draw comes from the calling thread's
// generator, so a worker's seed decides its questions.

#include "randomfunctions.h"

#include <QThread>

#include <atomic>

// Values drawn from a range of about a billion: questions are unique across clones in practice
// (and a rare duplicate is refused like any other).
class UniqueTestGenerator : public TestGenerator
{
public:
    static CRuntimeClass* classRecord()
    {
        static CRuntimeClass record("UniqueTestGenerator", "MGenerator",
                                    []() -> CObject* { return new UniqueTestGenerator; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }
    MExpQuestion* generateQuestion() override
    {
        counter = (threadRand() * (RandomMax + 1) + threadRand()) % 1000000000;
        return TestGenerator::generateQuestion();
    }
};

// Only three distinct questions exist: values firstValue ... firstValue + 2.
class ThreeValuesTestGenerator : public TestGenerator
{
public:
    static CRuntimeClass* classRecord()
    {
        static CRuntimeClass record("ThreeValuesTestGenerator", "MGenerator",
                                    []() -> CObject* { return new ThreeValuesTestGenerator; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }
    MExpQuestion* generateQuestion() override
    {
        counter = threadRand() % 3;
        return TestGenerator::generateQuestion();
    }
};

// Never makes a question (after a short pause, so workers do not spin).
class FailingTestGenerator : public TestGenerator
{
public:
    static CRuntimeClass* classRecord()
    {
        static CRuntimeClass record("FailingTestGenerator", "MGenerator",
                                    []() -> CObject* { return new FailingTestGenerator; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }
    MExpQuestion* generateQuestion() override
    {
        ++generated;
        QThread::usleep(200);
        return nullptr;
    }
};

// Fails while the gate is closed. With holdFirst, the very first attempt waits for the gate and
// then succeeds: a success that arrives long after its set was given up.
class GatedTestGenerator : public UniqueTestGenerator
{
public:
    static CRuntimeClass* classRecord()
    {
        static CRuntimeClass record("GatedTestGenerator", "MGenerator",
                                    []() -> CObject* { return new GatedTestGenerator; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }
    MExpQuestion* generateQuestion() override
    {
        if (holdFirst.load() && !firstClaimed.exchange(true)) {
            while (!open.load())
                QThread::usleep(200);
            return UniqueTestGenerator::generateQuestion();
        }
        if (!open.load()) {
            QThread::usleep(200);
            return nullptr;
        }
        return UniqueTestGenerator::generateQuestion();
    }
    static void reset(bool hold)
    {
        open = false;
        holdFirst = hold;
        firstClaimed = false;
    }
    static inline std::atomic<bool> open{false};
    static inline std::atomic<bool> holdFirst{false};
    static inline std::atomic<bool> firstClaimed{false};
};
