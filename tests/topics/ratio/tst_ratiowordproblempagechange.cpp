// Proportion and similar-figure word problems made on one page and printed on another: their
// stories are set out to the width a column has where they print, as on a set made there.

#include "figurespagecheck.h"
#include "mproportionwordproblemsgenerator.h"
#include "msimilarfigurewordproblemsgenerator.h"
#include "testregistry.h"

#include <QTest>

namespace {

using figurespage::Case;
using figurespage::maker;

QList<Case> storyCases()
{
    return {
        {"proportions", maker<MProportionWordProblemsGenerator>(6, [](MProportionWordProblemsGenerator&) {})},
        {"similar figures", maker<MSimilarFigureWordProblemsGenerator>(6, [](MSimilarFigureWordProblemsGenerator&) {})},
    };
}

} // namespace

class TstRatioWordProblemPageChange : public QObject
{
    Q_OBJECT

private slots:
    void printedOnAnotherPage_data() { figurespage::addCaseRows(storyCases(), true); }
    void printedOnAnotherPage()
    {
        const QString problem = figurespage::printedOnAnotherPageRowProblem(storyCases(), 6300);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void printedAsMadeAgain_data() { figurespage::addCaseRows(storyCases(), false); }
    void printedAsMadeAgain()
    {
        const QString problem = figurespage::printedAsMadeAgainRowProblem(storyCases(), 6400);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

VELTO_TEST_CLASS(TstRatioWordProblemPageChange)
#include "tst_ratiowordproblempagechange.moc"
