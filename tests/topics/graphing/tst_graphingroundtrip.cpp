// Worksheets of every graphing topic at its factory settings and each preset, free response and
// multiple choice, and with each option of its dialog clicked after a preset, reopen as they were
// saved; made through the options dialog, they hold what was asked.

#include "topictestkit.h"

class TstGraphingRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void documentRoundTrip_data() { addTopicRoundTripRows("graphing"); }
    void documentRoundTrip() { QVERIFY_KIT(topicRoundTripRowProblem()); }

    // The same rows made through the options dialog, clicked and accepted as a teacher does.
    void teacherPath_data() { addTopicRoundTripRows("graphing"); }
    void teacherPath() { QVERIFY_KIT(dialogPathRowProblem()); }

    // In multiple choice, the key is no more often than chance the one choice printed unlike the
    // others (its places, a fraction among mixed numbers), and no value prints in two forms.
    void choiceFormsGiveNothingAway_data() { addKeyFormRows("graphing"); }
    void choiceFormsGiveNothingAway() { QVERIFY_KIT(keyFormRowProblem()); }
    // Rows where the key stood out only over more questions: a line in slope-intercept form
    // among lines whose numbers print in other forms, a distance with fewer places.
    void choiceFormsOverManyQuestions_data()
    {
        addTopicRowColumns();
        const int mc = QuestionMultipleChoice;
        QTest::newRow("lines from their slope and intercept")
            << QByteArray("MLinearEquationsGenerator") << QStringLiteral("easy") << mc << -1;
        QTest::newRow("distances of decimals") << QByteArray("MDistanceGenerator") << QStringLiteral("medium") << mc << -1;
    }
    void choiceFormsOverManyQuestions() { QVERIFY_KIT(keyFormRowProblem(1000)); }
};

VELTO_TEST_CLASS(TstGraphingRoundTrip)
#include "tst_graphingroundtrip.moc"
