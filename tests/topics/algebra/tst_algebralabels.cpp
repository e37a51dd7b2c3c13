// The figures, graphs and charts of every algebra topic at its factory settings and each preset
// carry no label over another label or across a line that is not its own.

#include "labelcheck.h"

class TstAlgebraLabels : public QObject
{
    Q_OBJECT

private slots:
    void labelsClear_data() { addLabelCheckRows("algebra"); }
    void labelsClear() { QVERIFY_KIT(labelCheckRowProblem()); }
};

VELTO_TEST_CLASS(TstAlgebraLabels)
#include "tst_algebralabels.moc"
