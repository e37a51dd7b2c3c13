// Word problems made on one page and printed on another: their stories are set out to the width
// a column (or the page) has where they print, as on a set made there.

#include "figurespagecheck.h"
#include "meqsystemwordproblemsgenerator.h"
#include "monestepwordproblemsgenerator.h"
#include "mtwostepwordproblemsgenerator.h"
#include "testregistry.h"

#include <QTest>

namespace {

using figurespage::Case;
using figurespage::maker;

QList<Case> storyCases()
{
    return {
        {"one-step", maker<MOneStepWordProblemsGenerator>(6, [](MOneStepWordProblemsGenerator&) {})},
        {"two-step", maker<MTwoStepWordProblemsGenerator>(6, [](MTwoStepWordProblemsGenerator&) {})},
        {"systems/column", maker<MEqSystemWordProblemsGenerator>(6, [](MEqSystemWordProblemsGenerator&) {})},
        {"systems/across the page",
         maker<MEqSystemWordProblemsGenerator>(6, [](MEqSystemWordProblemsGenerator& g) { g.halfPageWide = 0; })},
    };
}

} // namespace

class TstWordProblemPageChange : public QObject
{
    Q_OBJECT

private slots:
    void printedOnAnotherPage_data() { figurespage::addCaseRows(storyCases(), true); }
    void printedOnAnotherPage()
    {
        const QString problem = figurespage::printedOnAnotherPageRowProblem(storyCases(), 6100);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void printedAsMadeAgain_data() { figurespage::addCaseRows(storyCases(), false); }
    void printedAsMadeAgain()
    {
        const QString problem = figurespage::printedAsMadeAgainRowProblem(storyCases(), 6200);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

VELTO_TEST_CLASS(TstWordProblemPageChange)
#include "tst_wordproblempagechange.moc"
