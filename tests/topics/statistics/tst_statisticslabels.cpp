// The figures, graphs and charts of every statistics topic at its factory settings and each preset
// carry no label over another label or across a line that is not its own, and paint nothing
// outside the boxes the page measures for them.
// Printed on Letter and on A4 paper, every question lies with its choices and its answer inside
// the printable area, and the key names a drawn choice (pagesWhole, pagesWholeOnA4).

#include "paintcheck.h"
#include "printedpagecheck.h"

class TstStatisticsLabels : public QObject
{
    Q_OBJECT

private slots:
    void pagesWhole_data() { addPrintedPageRows("statistics"); }
    void pagesWhole() { QVERIFY_KIT(printedPageRowProblem()); }
    // Data lists, charts and dot plots are sized to the page's width: on A4, narrower than Letter.
    void pagesWholeOnA4_data() { addPrintedPageRows("statistics"); }
    void pagesWholeOnA4() { QVERIFY_KIT(printedPageRowProblem(printedpage::A4)); }

    void labelsClear_data() { addLabelCheckRows("statistics"); }
    void labelsClear()
    {
        const LabelCheckRowProblems found = labelCheckRowProblems();
        QVERIFY_KIT(found.collisions);
        QVERIFY_KIT(found.overflows);
    }
};

VELTO_TEST_CLASS(TstStatisticsLabels)
#include "tst_statisticslabels.moc"
