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

Q_DECLARE_METATYPE(printedpage::Setup)

namespace {

using figurespage::maker;
using figurespage::SetMaker;

struct GraphingCase
{
    const char* name;
    SetMaker make;
    // A set made on another page from the same seed asks the same questions: on a smaller page
    // the letters of ten points, or of an image on a small plane, may find no room, and the
    // generator draws others.
    bool sameDraws = true;
    // Its figures change with the page's height alone (a page too short for them), not with its
    // width.
    bool shortPages = false;
    // Its figures are made smaller on a page with 2 in margins (on its side, with shortPages).
    bool shrink = true;
};

void transformationImages(MTransformationsGenerator& g)
{
    g.p_bMultipleChoice = 1;
    g.p_nTaskType = 1;
}

QList<GraphingCase> graphingCases()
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

// Rows of the cases, each with each pair of page setups it is printed on (with toSmaller, only those
// to a smaller page).
void addCaseRows(bool sameDrawsOnly, bool toSmaller = false)
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<printedpage::Setup>("made");
    QTest::addColumn<printedpage::Setup>("printed");
    const QList<GraphingCase> cases = graphingCases();
    for (int k = 0; k < cases.size(); ++k) {
        if (sameDrawsOnly && !cases[k].sameDraws)
            continue;
        auto pairs = figurespage::pagePairs();
        if (cases[k].shortPages)
            pairs += figurespage::shortPagePairs();
        for (const auto& [made, printed] : pairs) {
            if (toSmaller && made.wideMargins)
                continue;
            QTest::addRow("%s: %s to %s", cases[k].name, qPrintable(made.name()), qPrintable(printed.name()))
                << k << made << printed;
        }
    }
}

} // namespace

class TstGraphingPageChange : public QObject
{
    Q_OBJECT

private slots:
    // Made on one page setup, printed on another: every question as the set made there from the
    // same seed lays it out and draws it.
    void printedOnAnotherPage_data() { addCaseRows(true); }
    void printedOnAnotherPage()
    {
        QFETCH(int, kind);
        QFETCH(printedpage::Setup, made);
        QFETCH(printedpage::Setup, printed);
        const QString problem = figurespage::refitProblem(graphingCases().at(kind).make, 4100 + kind, made, {printed});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // Printed on another page and then on the first again, or saved and read back (its questions
    // know no page then) and printed on the page it was made on: as it was made.
    void printedAsMadeAgain_data() { addCaseRows(false); }
    void printedAsMadeAgain()
    {
        QFETCH(int, kind);
        QFETCH(printedpage::Setup, made);
        QFETCH(printedpage::Setup, printed);
        const SetMaker make = graphingCases().at(kind).make;
        QString problem = figurespage::refitProblem(make, 4200 + kind, made, {printed, made});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        problem = figurespage::refitProblem(make, 4300 + kind, made, {made}, true);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // The figures follow the page they print on: a set made on Letter takes less room on a page
    // with 2 in margins (on its side, for the figures sized by the page's height), and one made
    // there takes more on Letter.
    void figuresFollowThePage_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("toSmaller");
        const QList<GraphingCase> cases = graphingCases();
        for (int k = 0; k < cases.size(); ++k) {
            if (!cases[k].shrink)
                continue;
            QTest::addRow("%s to a smaller page", cases[k].name) << k << true;
            QTest::addRow("%s to a larger page", cases[k].name) << k << false;
        }
    }
    void figuresFollowThePage()
    {
        QFETCH(int, kind);
        QFETCH(bool, toSmaller);
        const GraphingCase c = graphingCases().at(kind);
        const printedpage::Setup large{printedpage::Letter};
        const printedpage::Setup small{printedpage::Letter, c.shortPages, true};
        const QString problem = toSmaller ? figurespage::followsPageProblem(c.make, 4500 + kind, large, small, true)
                                          : figurespage::followsPageProblem(c.make, 4600 + kind, small, large, false);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // Saved on one page and read back, printed there, then on a smaller one. (A question that left
    // a choice out to fit its page does not know it once read back, and keeps it out on a larger
    // page: the pairs to larger pages are left to the other rows.)
    void readBackOnAnotherPage_data() { addCaseRows(true, true); }
    void readBackOnAnotherPage()
    {
        QFETCH(int, kind);
        QFETCH(printedpage::Setup, made);
        QFETCH(printedpage::Setup, printed);
        const QString problem =
            figurespage::refitProblem(graphingCases().at(kind).make, 4400 + kind, made, {made, printed}, true);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

VELTO_TEST_CLASS(TstGraphingPageChange)
#include "tst_graphingpagechange.moc"
