// Worksheets of every equation topic at its factory settings and each preset, free response and
// multiple choice, and with each option of its dialog clicked after a preset, reopen as they were
// saved; made through the options dialog, they hold what was asked.

#include "topictestkit.h"

class TstEquationRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void documentRoundTrip_data() { addTopicRoundTripRows("equation"); }
    void documentRoundTrip() { QVERIFY_KIT(topicRoundTripRowProblem()); }

    // The same rows made through the options dialog, clicked and accepted as a teacher does.
    void teacherPath_data() { addTopicRoundTripRows("equation"); }
    void teacherPath() { QVERIFY_KIT(dialogPathRowProblem()); }

    // In multiple choice, the key is no more often than chance the one choice printed unlike the
    // others (its places, a fraction among mixed numbers), and no value prints in two forms.
    void choiceFormsGiveNothingAway_data() { addKeyFormRows("equation"); }
    void choiceFormsGiveNothingAway() { QVERIFY_KIT(keyFormRowProblem()); }
    // Rows where a value printed in two forms showed only over more questions: a fraction
    // written improper beside the key's mixed number, a boundary written both ways.
    void choiceFormsOverManyQuestions_data()
    {
        addTopicRowColumns();
        const int mc = QuestionMultipleChoice;
        QTest::newRow("one-step equations of fractions")
            << QByteArray("MOneStepEquationsGenerator") << QStringLiteral("medium") << mc << 1;
        QTest::newRow("multi-step inequalities of fractions")
            << QByteArray("MMultiStepInequalitiesGenerator") << QStringLiteral("easy") << mc << 1;
    }
    void choiceFormsOverManyQuestions() { QVERIFY_KIT(keyFormRowProblem(4000)); }
};

VELTO_TEST_CLASS(TstEquationRoundTrip)
#include "tst_equationroundtrip.moc"
