// The figures, graphs and charts of every fraction topic at its factory settings and each preset
// carry no label over another label or across a line that is not its own.

#include "labelcheck.h"

class TstFractionLabels : public QObject
{
    Q_OBJECT

private slots:
    void labelsClear_data() { addLabelCheckRows("fraction"); }
    void labelsClear() { QVERIFY_KIT(labelCheckRowProblem()); }
};

VELTO_TEST_CLASS(TstFractionLabels)
#include "tst_fractionlabels.moc"
