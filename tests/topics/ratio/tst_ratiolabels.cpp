// The figures, graphs and charts of every ratio topic at its factory settings and each preset
// carry no label over another label or across a line that is not its own.

#include "labelcheck.h"

class TstRatioLabels : public QObject
{
    Q_OBJECT

private slots:
    void labelsClear_data() { addLabelCheckRows("ratio"); }
    void labelsClear() { QVERIFY_KIT(labelCheckRowProblem()); }
};

VELTO_TEST_CLASS(TstRatioLabels)
#include "tst_ratiolabels.moc"
