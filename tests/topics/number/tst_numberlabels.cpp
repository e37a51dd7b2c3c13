// The figures, graphs and charts of every number topic at its factory settings and each preset
// carry no label over another label or across a line that is not its own.

#include "labelcheck.h"

class TstNumberLabels : public QObject
{
    Q_OBJECT

private slots:
    void labelsClear_data() { addLabelCheckRows("number"); }
    void labelsClear() { QVERIFY_KIT(labelCheckRowProblem()); }
};

VELTO_TEST_CLASS(TstNumberLabels)
#include "tst_numberlabels.moc"
