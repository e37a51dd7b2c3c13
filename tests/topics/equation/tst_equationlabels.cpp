// The figures, graphs and charts of every equation topic at its factory settings and each preset
// carry no label over another label or across a line that is not its own, and paint nothing
// outside the boxes the page measures for them.

#include "paintcheck.h"

class TstEquationLabels : public QObject
{
    Q_OBJECT

private slots:
    void labelsClear_data() { addLabelCheckRows("equation"); }
    void labelsClear()
    {
        const LabelCheckRowProblems found = labelCheckRowProblems();
        QVERIFY_KIT(found.collisions);
        QVERIFY_KIT(found.overflows);
    }
};

VELTO_TEST_CLASS(TstEquationLabels)
#include "tst_equationlabels.moc"
