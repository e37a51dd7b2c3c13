// Worksheets of every statistics topic at its factory settings and each preset, free response and
// multiple choice, and with each option of its dialog clicked after a preset, reopen as they were
// saved; made through the options dialog, they hold what was asked.

#include "topictestkit.h"

class TstStatisticsRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void documentRoundTrip_data() { addTopicRoundTripRows("statistics"); }
    void documentRoundTrip() { QVERIFY_KIT(topicRoundTripRowProblem()); }

    // The same rows made through the options dialog, clicked and accepted as a teacher does.
    void teacherPath_data() { addTopicRoundTripRows("statistics"); }
    void teacherPath() { QVERIFY_KIT(dialogPathRowProblem()); }

    // In multiple choice, the key is no more often than chance the one choice printed unlike the
    // others (its places, a fraction among mixed numbers), and no value prints in two forms.
    // (The classes in three parts, a function each.)
    void choiceFormsGiveNothingAway_data() { addKeyFormRows("statistics", 0, 3); }
    void choiceFormsGiveNothingAway() { QVERIFY_KIT(keyFormRowProblem()); }
    void choiceFormsGiveNothingAwayPart2_data() { addKeyFormRows("statistics", 1, 3); }
    void choiceFormsGiveNothingAwayPart2() { QVERIFY_KIT(keyFormRowProblem()); }
    void choiceFormsGiveNothingAwayPart3_data() { addKeyFormRows("statistics", 2, 3); }
    void choiceFormsGiveNothingAwayPart3() { QVERIFY_KIT(keyFormRowProblem()); }
};

VELTO_TEST_CLASS(TstStatisticsRoundTrip)
#include "tst_statisticsroundtrip.moc"
