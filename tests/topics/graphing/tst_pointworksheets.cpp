// A worksheet for a person to look at: a ten-point plot question with its red answer overlay, a
// coordinate question, a ten-point plot question on 20 units in multiple choice, and a distance and
// a midpoint question on a graph, with the answer key.

#include "mdistancegenerator.h"
#include "mmidpointgenerator.h"
#include "mplottingpointsgenerator.h"
#include "topictestkit.h"

#include <QTest>

class TstPointWorksheets : public QObject
{
    Q_OBJECT

private slots:
    void pointTopicsOnAPage()
    {
        // The plot set shows its answers, so the red overlay is drawn on the page.
        auto* plot = new MPlottingPointsGenerator;
        plot->p_nComplexity = 1;
        plot->p_nPointsChoice = 3;
        plot->p_nRangeChoice = 1;
        plot->p_bFirstQuadrantOnly = 0;
        plot->p_bProvideGraph = 1;
        plot->settingsToDialog();
        plot->setAnswersRevealed(1);
        fillSet(*plot, 1, 8400);
        QList<MGenerator*> sets{plot};
        sets << worksheetSet<MPlottingPointsGenerator>(1, 8401, [](MPlottingPointsGenerator& s) {
            s.p_nComplexity = 2;
            s.p_nPointsChoice = 2;
            s.p_nRangeChoice = 0;
            s.p_bFirstQuadrantOnly = 0;
        });
        // Ten points on 20 units in multiple choice: the choice planes two by two.
        sets << worksheetSet<MPlottingPointsGenerator>(1, 8404, [](MPlottingPointsGenerator& s) {
            s.p_nComplexity = 1;
            s.p_nPointsChoice = 3;
            s.p_nRangeChoice = 2;
            s.p_bFirstQuadrantOnly = 0;
            s.p_bMultipleChoice = 1;
        });
        sets << worksheetSet<MDistanceGenerator>(1, 8402, [](MDistanceGenerator& s) {
            s.p_nComplexity = 1;
            s.p_nAnswerForm = 1;
        });
        sets << worksheetSet<MMidpointGenerator>(1, 8403, [](MMidpointGenerator& s) {
            s.p_nComplexity = 1;
            s.p_bMultipleChoice = 1;
        });
        QVERIFY_KIT(worksheetWrittenProblem(QStringLiteral("point-topics"), sets, QStringLiteral("Points"), 1));
    }
};

VELTO_TEST_CLASS(TstPointWorksheets)
#include "tst_pointworksheets.moc"
