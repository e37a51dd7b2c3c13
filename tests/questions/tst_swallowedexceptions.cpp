// Exceptions that generation attempts and the options dialog's examples take as failed attempts:
// the first of each kind at each place gets one log line, later ones of that kind none.

#include "examplewait.h"
#include "mgeneratorthread.h"
#include "scopedlog.h"
#include "testgenerator.h"
#include "testregistry.h"
#include "testtopicoptions.h"

#include <QTest>

#include <atomic>
#include <stdexcept>

namespace {

// Two kinds of fault, named nowhere else, so that no other test has logged them before.
struct AttemptFaultOne : std::runtime_error
{
    using std::runtime_error::runtime_error;
};
struct AttemptFaultTwo : std::runtime_error
{
    using std::runtime_error::runtime_error;
};
struct ExampleFault : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Every other attempt throws, the two kinds of fault in turn; the others make unique questions.
class ThrowingGenerator : public UniqueTestGenerator
{
public:
    static CRuntimeClass* classRecord()
    {
        static CRuntimeClass record("SwallowedThrowingTestGenerator", "MGenerator",
                                    []() -> CObject* { return new ThrowingGenerator; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }
    MExpQuestion* generateQuestion() override
    {
        const int attempt = attempts.fetch_add(1);
        if (attempt % 4 == 0)
            throw AttemptFaultOne("attempt fault one");
        if (attempt % 4 == 2)
            throw AttemptFaultTwo("attempt fault two");
        return UniqueTestGenerator::generateQuestion();
    }
    static inline std::atomic<int> attempts{0};
};

// The warnings that name the text.
int warningsNaming(const ScopedLog& log, const QString& text)
{
    int count = 0;
    for (const QString& line : log.messages("(W) "))
        count += line.contains(text) ? 1 : 0;
    return count;
}

} // namespace

class TstSwallowedExceptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ThrowingGenerator::classRecord(); }

    // Twelve questions with a fault every other attempt: each kind thrown at least three times,
    // logged once with its class and text.
    void generationLogsTheFirstOfEachKind()
    {
        ScopedLog log;
        ThrowingGenerator set;
        set.settingsToDialog();
        set.setStartNum(1);
        ThrowingGenerator::attempts = 0;
        MRegenerateThreadController controller(false);
        controller.addWork(&set, 12);
        controller.startSync();
        controller.finish();
        QCOMPARE(set.questionCount(), 12);
        QVERIFY(ThrowingGenerator::attempts.load() >= 24);

        const QStringList warnings = log.messages("(W) ");
        QCOMPARE(warningsNaming(log, QStringLiteral("AttemptFaultOne")), 1);
        QCOMPARE(warningsNaming(log, QStringLiteral("AttemptFaultTwo")), 1);
        for (const QString& line : warnings) {
            if (line.contains(QStringLiteral("AttemptFault"))) {
                QVERIFY2(line.startsWith(QStringLiteral("Generation attempt - ")), qPrintable(line));
                QVERIFY2(line.contains(QStringLiteral("'attempt fault ")), qPrintable(line));
            }
        }
    }

    // Each refresh of the examples stops at its first question, which throws: one line for both.
    void examplesLogTheFirstOfEachKind()
    {
        ScopedLog log;
        TopicTestGenerator set;
        set.dialog()->setExampleCount(4);
        {
            QMutexLocker lock(&TopicTestGenerator::copies().mutex);
            TopicTestGenerator::copies().onGenerate = [] { throw ExampleFault("example fault"); };
        }
        for (int refresh = 0; refresh < 2; ++refresh) {
            set.dialog()->updateExamples();
            QVERIFY(waitForExamples(set.dialog()));
            QVERIFY(!set.dialog()->example(0));
        }
        QCOMPARE(TopicTestGenerator::copiesGenerated(), 0);
        QCOMPARE(warningsNaming(log, QStringLiteral("ExampleFault")), 1);
        const QStringList warnings = log.messages("(W) ");
        for (const QString& line : warnings) {
            if (line.contains(QStringLiteral("ExampleFault")))
                QVERIFY2(line.startsWith(QStringLiteral("Options dialog examples - ")), qPrintable(line));
        }
    }
};

VELTO_TEST_CLASS(TstSwallowedExceptions)
#include "tst_swallowedexceptions.moc"
