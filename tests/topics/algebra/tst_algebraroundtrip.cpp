// Worksheets of every algebra topic at its factory settings and each preset, free response and
// multiple choice, reopen as they were saved.

#include "topictestkit.h"

class TstAlgebraRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void documentRoundTrip_data() { addTopicRoundTripRows("algebra"); }
    void documentRoundTrip() { QVERIFY_KIT(topicRoundTripRowProblem()); }
};

VELTO_TEST_CLASS(TstAlgebraRoundTrip)
#include "tst_algebraroundtrip.moc"
