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

// A case whose sets draw other questions on another page (ten letters, or an image's, with no room
// on a smaller plane).
Case drawsOtherwise(Case c)
{
    c.sameDraws = false;
    return c;
}

// A case whose figures keep their size on the pages of every pair but the short ones.
Case keepsSize(Case c)
{
    c.shrink = false;
    return c;
}

// A case whose figures follow the page's height alone: they are made smaller on a page too short
// for them (with shrinks false, not on those drawn here), and keep their size on a narrower one.
Case byHeight(Case c, bool shrinks = true)
{
    c.shortPages = true;
    c.shrink = shrinks;
    return c;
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
        drawsOtherwise({"points/plot ten/mc", maker<Points>(3,
                                                            [](Points& g) {
                                                                g.p_bMultipleChoice = 1;
                                                                g.p_nRangeChoice = 1;
                                                                g.p_bFirstQuadrantOnly = 0;
                                                                g.p_nPointsChoice = 3;
                                                            })}),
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
        drawsOtherwise({"points/coordinates ten 20", maker<Points>(3,
                                                                   [](Points& g) {
                                                                       g.p_nComplexity = 2;
                                                                       g.p_nPointsChoice = 3;
                                                                       g.p_nRangeChoice = 2;
                                                                       g.p_bFirstQuadrantOnly = 0;
                                                                   })}),
        byHeight({"transformations/rule", maker<Transformations>(4,
                                                                 [](Transformations& g) {
                                                                     g.p_bMultipleChoice = 1;
                                                                     g.p_nTaskType = 0;
                                                                 })}),
        // Images on the choices' small planes find other places on a short page: on the other
        // pairs its sets are compared with those made there (the planes keep their size).
        keepsSize({"transformations/image", maker<Transformations>(4, transformationImages)}),
        drawsOtherwise(byHeight({"transformations/image, short page", maker<Transformations>(4, transformationImages)})),
        byHeight({"transformations/vertices", maker<Transformations>(4,
                                                                     [](Transformations& g) {
                                                                         g.p_nTaskType = 2;
                                                                         g.p_bSinglePoint = 1;
                                                                     })}),
        byHeight({"systems/20", maker<Systems>(4,
                                               [](Systems& g) {
                                                   g.p_nRange = 2;
                                                   g.p_bProvideGraph = 1;
                                               })}),
        // Paper for -5..5 fits even a page on its side with 2 in margins.
        byHeight({"systems/5", maker<Systems>(4, [](Systems& g) { g.p_bProvideGraph = 1; })}, false),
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
