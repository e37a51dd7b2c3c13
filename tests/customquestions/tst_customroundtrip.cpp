// Worksheets holding a custom question, with and without graphs, free response and multiple
// choice, reopen as they were saved.

#include "customquestionclasses.h"
#include "customquestionsets.h"
#include "mexpquestion.h"
#include "testregistry.h"

class TstCustomRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerCustomQuestionClasses(); }

    void documentRoundTrip_data() { addCustomRoundTripRows(); }
    void documentRoundTrip()
    {
        QFETCH(QString, kind);
        QFETCH(int, format);
        std::unique_ptr<MGenerator> set = customQuestionSet(kind, format);
        QCOMPARE(set->questionCount(), 1);
        QCOMPARE(set->questionAt(0)->containsGraphics(), kind != QLatin1String("factory"));
        QVERIFY_KIT(setsRoundTripProblem({set.get()}));
    }
};

VELTO_TEST_CLASS(TstCustomRoundTrip)
#include "tst_customroundtrip.moc"
