// Graphing sets made on one page and printed on another: the planes, their choices and the work
// and answer planes come out as a set made on the page it prints on draws them, and a set read
// back from a file, or taken to another page and back, prints as it did.

#include "figurespagecheck.h"
#include "meqsystemgraphinggenerator.h"
#include "mgraphlinearinequalitygenerator.h"
#include "mgraphlinegenerator.h"
#include "mplottingpointsgenerator.h"
#include "mtransformationsgenerator.h"
#include "testregistry.h"

#include <QTest>

namespace {

using figurespage::Case;
using figurespage::maker;

void transformationImages(MTransformationsGenerator& g)
{
    g.p_bMultipleChoice = 1;
    g.p_nTaskType = 1;
}

QList<Case> graphingCases()
{
    using Lines = MGraphLineGenerator;
    using Inequalities = MGraphLinearInequalityGenerator;
    using Points = MPlottingPointsGenerator;
    using Transformations = MTransformationsGenerator;
    using Systems = MEqSystemGraphingGenerator;
    return {
        {"lines/mc", maker<Lines>(6,
                                  [](Lines& g) {
                                      g.p_bMultipleChoice = 1;
                                      g.p_nComplexity = 3;
                                  })},
        {"lines/free", maker<Lines>(6, [](Lines& g) { g.p_nComplexity = 0; })},
        {"inequalities/mc", maker<Inequalities>(6,
                                                [](Inequalities& g) {
                                                    g.p_bMultipleChoice = 1;
                                                    g.p_nForm = 0;
                                                })},
        {"inequalities/free", maker<Inequalities>(6, [](Inequalities&) {})},
        {"points/plot 20/mc", maker<Points>(4,
                                            [](Points& g) {
                                                g.p_bMultipleChoice = 1;
                                                g.p_nRangeChoice = 2;
                                                g.p_nPointsChoice = 1;
                                            })},
        {"points/plot 10/free", maker<Points>(4,
                                              [](Points& g) {
                                                  g.p_nRangeChoice = 1;
                                                  g.p_bFirstQuadrantOnly = 0;
                                              })},
        {"points/plot ten/mc", maker<Points>(3,
                                             [](Points& g) {
                                                 g.p_bMultipleChoice = 1;
                                                 g.p_nRangeChoice = 1;
                                                 g.p_bFirstQuadrantOnly = 0;
                                                 g.p_nPointsChoice = 3;
                                             }),
         false},
        {"points/plot one/mc", maker<Points>(4,
                                             [](Points& g) {
                                                 g.p_bMultipleChoice = 1;
                                                 g.p_nPointsChoice = 0;
                                                 g.p_nRangeChoice = 2;
                                             })},
        {"points/plot no plane", maker<Points>(4,
                                               [](Points& g) {
                                                   g.p_bProvideGraph = 0;
                                                   g.p_nRangeChoice = 2;
                                               })},
        {"points/quadrants", maker<Points>(4,
                                           [](Points& g) {
                                               g.p_nComplexity = 0;
                                               g.p_nPointsChoice = 3;
                                               g.p_nRangeChoice = 2;
                                               g.p_bFirstQuadrantOnly = 0;
                                           })},
        {"points/coordinates 20", maker<Points>(4,
                                                [](Points& g) {
                                                    g.p_nComplexity = 2;
                                                    g.p_nPointsChoice = 1;
                                                    g.p_nRangeChoice = 2;
                                                })},
        {"points/coordinates 10", maker<Points>(4,
                                                [](Points& g) {
                                                    g.p_nComplexity = 2;
                                                    g.p_nPointsChoice = 3;
                                                    g.p_nRangeChoice = 1;
                                                    g.p_bFirstQuadrantOnly = 0;
                                                })},
        {"points/coordinates ten 20", maker<Points>(3,
                                                    [](Points& g) {
                                                        g.p_nComplexity = 2;
                                                        g.p_nPointsChoice = 3;
                                                        g.p_nRangeChoice = 2;
                                                        g.p_bFirstQuadrantOnly = 0;
                                                    }),
         false},
        {"transformations/rule", maker<Transformations>(4,
                                                        [](Transformations& g) {
                                                            g.p_bMultipleChoice = 1;
                                                            g.p_nTaskType = 0;
                                                        }),
         true, true},
        {"transformations/image", maker<Transformations>(4, transformationImages), true, false, false},
        {"transformations/image, short page", maker<Transformations>(4, transformationImages), false, true},
        {"transformations/vertices", maker<Transformations>(4,
                                                            [](Transformations& g) {
                                                                g.p_nTaskType = 2;
                                                                g.p_bSinglePoint = 1;
                                                            }),
         true, true},
        {"systems/20", maker<Systems>(4,
                                      [](Systems& g) {
                                          g.p_nRange = 2;
                                          g.p_bProvideGraph = 1;
                                      }),
         true, true},
        // Paper for -5..5 fits even a page on its side with 2 in margins.
        {"systems/5", maker<Systems>(4, [](Systems& g) { g.p_bProvideGraph = 1; }), true, true, false},
    };
}

} // namespace

class TstGraphingPageChange : public QObject
{
    Q_OBJECT

private slots:
    void printedOnAnotherPage_data() { figurespage::addCaseRows(graphingCases(), true); }
    void printedOnAnotherPage()
    {
        const QString problem = figurespage::printedOnAnotherPageRowProblem(graphingCases(), 4100);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void printedAsMadeAgain_data() { figurespage::addCaseRows(graphingCases(), false); }
    void printedAsMadeAgain()
    {
        const QString problem = figurespage::printedAsMadeAgainRowProblem(graphingCases(), 4200);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void readBackOnAnotherPage_data() { figurespage::addCaseRows(graphingCases(), true, true); }
    void readBackOnAnotherPage()
    {
        const QString problem = figurespage::readBackOnAnotherPageRowProblem(graphingCases(), 4400);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void figuresFollowThePage_data() { figurespage::addFollowRows(graphingCases()); }
    void figuresFollowThePage()
    {
        const QString problem = figurespage::followRowProblem(graphingCases(), 4500);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

VELTO_TEST_CLASS(TstGraphingPageChange)
#include "tst_graphingpagechange.moc"
