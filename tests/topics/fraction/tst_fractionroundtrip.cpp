// Worksheets of every fraction topic at its factory settings and each preset, free response and
// multiple choice, reopen as they were saved.

#include "topictestkit.h"

class TstFractionRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void documentRoundTrip_data() { addTopicRoundTripRows("fraction"); }
    void documentRoundTrip() { QVERIFY_KIT(topicRoundTripRowProblem()); }
};

VELTO_TEST_CLASS(TstFractionRoundTrip)
#include "tst_fractionroundtrip.moc"
