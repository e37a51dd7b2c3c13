// Worksheets of every statistics topic at its factory settings and each preset, free response and
// multiple choice, reopen as they were saved.

#include "topictestkit.h"

class TstStatisticsRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void documentRoundTrip_data() { addTopicRoundTripRows("statistics"); }
    void documentRoundTrip() { QVERIFY_KIT(topicRoundTripRowProblem()); }
};

VELTO_TEST_CLASS(TstStatisticsRoundTrip)
#include "tst_statisticsroundtrip.moc"
