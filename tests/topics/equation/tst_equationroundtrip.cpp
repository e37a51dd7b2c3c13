// Worksheets of every equation topic at its factory settings and each preset, free response and
// multiple choice, reopen as they were saved.

#include "topictestkit.h"

class TstEquationRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void documentRoundTrip_data() { addTopicRoundTripRows("equation"); }
    void documentRoundTrip() { QVERIFY_KIT(topicRoundTripRowProblem()); }
};

VELTO_TEST_CLASS(TstEquationRoundTrip)
#include "tst_equationroundtrip.moc"
