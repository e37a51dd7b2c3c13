// Worksheets of every graphing topic at its factory settings and each preset, free response and
// multiple choice, reopen as they were saved.

#include "topictestkit.h"

class TstGraphingRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void documentRoundTrip_data() { addTopicRoundTripRows("graphing"); }
    void documentRoundTrip() { QVERIFY_KIT(topicRoundTripRowProblem()); }
};

VELTO_TEST_CLASS(TstGraphingRoundTrip)
#include "tst_graphingroundtrip.moc"
