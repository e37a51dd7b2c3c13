// The figures, graphs and charts of every equation topic at its factory settings and each preset
// carry no label over another label or across a line that is not its own, and paint nothing
// outside the boxes the page measures for them.
// Printed on Letter paper, every question lies with its choices and its answer inside the
// printable area, and the key names a drawn choice (pagesWhole). Plain texts read the number lines
// drawn (planesReadAsDrawn).

#include "paintcheck.h"
#include "printedpagecheck.h"
#include "spokencheck.h"

class TstEquationLabels : public QObject
{
    Q_OBJECT

private slots:
    void pagesWhole_data() { addPrintedPageRows("equation"); }
    void pagesWhole() { QVERIFY_KIT(printedPageRowProblem()); }
    // The same in other page setups: Letter, A4 and Legal, portrait and landscape, factory and
    // 2 in margins, 4 and 5 choices in Preferences, and made in one of them, then printed in
    // another after the page setup changed, one of each to a row; every question shows the
    // choices the teacher set.
    void pagesWholeInSetups_data() { addPrintedPageSetupRows("equation"); }
    void pagesWholeInSetups() { QVERIFY_KIT(printedPageSetupRowProblem()); }

    // Number lines in plain texts are those drawn, the answer's read on the work line.
    void planesReadAsDrawn_data() { addLabelCheckRows("equation", QuestionFreeResponse); }
    void planesReadAsDrawn() { QVERIFY_KIT(plainTextAxesRowProblem()); }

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
