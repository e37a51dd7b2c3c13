// The figures, graphs and charts of every number topic at its factory settings and each preset
// carry no label over another label or across a line that is not its own, and paint nothing
// outside the boxes the page measures for them.
// Printed on Letter paper, every question lies with its choices and its answer inside the
// printable area, and the key names a drawn choice (pagesWhole).

#include "paintcheck.h"
#include "printedpagecheck.h"

class TstNumberLabels : public QObject
{
    Q_OBJECT

private slots:
    void pagesWhole_data() { addPrintedPageRows("number"); }
    void pagesWhole() { QVERIFY_KIT(printedPageRowProblem()); }
    // The same in other page setups: Letter, A4 and Legal, portrait and landscape, factory and
    // 2 in margins, 4 and 5 choices in Preferences, and made in one of them, then printed in
    // another after the page setup changed, one of each to a row; every question shows the
    // choices the teacher set.
    void pagesWholeInSetups_data() { addPrintedPageSetupRows("number"); }
    void pagesWholeInSetups() { QVERIFY_KIT(printedPageSetupRowProblem()); }

    void labelsClear_data() { addLabelCheckRows("number"); }
    void labelsClear()
    {
        const LabelCheckRowProblems found = labelCheckRowProblems();
        QVERIFY_KIT(found.collisions);
        QVERIFY_KIT(found.overflows);
    }
};

VELTO_TEST_CLASS(TstNumberLabels)
#include "tst_numberlabels.moc"
