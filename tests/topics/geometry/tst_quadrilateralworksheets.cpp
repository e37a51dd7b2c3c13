// For a person to look at: every quadrilateral kind with its markings, the angle questions, and
// similar-figure pairs with their answers shown.

#include "mquadrilateralsgenerator.h"
#include "msimilarfiguresgenerator.h"
#include "topictestkit.h"

#include <QTest>

// Gathers ten worksheet sets in one list and has them written as a single worksheet, failing only
// if the writer reports a problem. Six sets hold one quadrilateral kind each, two raise the
// complexity to 1 and 2, and two pair similar figures with the answers revealed.
class TstQuadrilateralWorksheets : public QObject
{
    Q_OBJECT

private slots:
    void worksheet()
    {
        QList<MGenerator*> sets;
        for (int kind = 1; kind <= 6; ++kind) {
            sets << worksheetSet<MQuadrilateralsGenerator>(2, unsigned(70 + kind), [kind](MQuadrilateralsGenerator& g) {
                g.complexity = 0;
                // The order of this array gives kind its meaning: 1 is useSquares, 6 is
                // useGeneralQuadrilaterals.
                int* flags[] = {&g.useSquares, &g.useRectangles, &g.useRhombuses, &g.useParallelograms,
                                &g.useTrapezoids, &g.useGeneralQuadrilaterals};
                // Every flag is written, not only the chosen one, so a kind that is on by default
                // cannot slip in. For kind 3 only flags[2], useRhombuses, ends up as 1.
                for (int k = 1; k <= 6; ++k)
                    *flags[k - 1] = k == kind ? 1 : 0;
            });
        }
        for (int complexity = 1; complexity <= 2; ++complexity) {
            sets << worksheetSet<MQuadrilateralsGenerator>(3, unsigned(80 + complexity),
                                                           [complexity](MQuadrilateralsGenerator& g) {
                                                               g.complexity = complexity;
                                                               g.sizeIndex = 3;
                                                           });
        }
        for (int sameOrientation = 0; sameOrientation <= 1; ++sameOrientation) {
            MGenerator* set = worksheetSet<MSimilarFiguresGenerator>(
                2, unsigned(90 + sameOrientation), [sameOrientation](MSimilarFiguresGenerator& g) {
                    g.extraInformation = 1;
                    g.sameOrientation = sameOrientation;
                    // One loop variable drives two settings, so the sheet pairs number format 0
                    // with turned figures and 1 with equally oriented ones.
                    g.numberFormat = sameOrientation;
                });
            set->setAnswersRevealed(1);
            sets << set;
        }
        QVERIFY_KIT(worksheetWrittenProblem(QStringLiteral("geometry-quadrilaterals"), sets,
                                            QStringLiteral("Quadrilaterals and Similar Figures"), 1));
    }
};

VELTO_TEST_CLASS(TstQuadrilateralWorksheets)
#include "tst_quadrilateralworksheets.moc"
