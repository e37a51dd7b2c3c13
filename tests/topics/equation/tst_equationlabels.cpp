// The figures, graphs and charts of every equation topic at its factory settings and each preset
// carry no label over another label or across a line that is not its own.

#include "labelcheck.h"

class TstEquationLabels : public QObject
{
    Q_OBJECT

private slots:
    void labelsClear_data() { addLabelCheckRows("equation"); }
    void labelsClear() { QVERIFY_KIT(labelCheckRowProblem()); }
};

VELTO_TEST_CLASS(TstEquationLabels)
#include "tst_equationlabels.moc"
