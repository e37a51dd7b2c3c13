// The figures, graphs and charts of every graphing topic at its factory settings and each preset
// carry no label over another label or across a line that is not its own, and paint nothing
// outside the boxes the page measures for them.

#include "paintcheck.h"

class TstGraphingLabels : public QObject
{
    Q_OBJECT

private slots:
    void labelsClear_data() { addLabelCheckRows("graphing"); }
    void labelsClear()
    {
        const LabelCheckRowProblems found = labelCheckRowProblems();
        QVERIFY_KIT(found.collisions);
        QVERIFY_KIT(found.overflows);
    }
};

VELTO_TEST_CLASS(TstGraphingLabels)
#include "tst_graphinglabels.moc"
