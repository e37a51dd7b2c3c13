// For a person to look at: a two-column worksheet with its answer key per ratio word-problem topic,
// as pictures and a PDF in the test output folder (wrapped sentences, units and dollar choices).

#include "mproportionwordproblemsgenerator.h"
#include "msimilarfigurewordproblemsgenerator.h"
#include "topictestkit.h"

#include <QTest>

// Builds two sets per topic and has them written out as one worksheet under the topic's title. The
// row name selects the topic and also becomes part of the output name. The first set is multiple
// choice and not limited to unit rates or ratios, with a raised size; the second changes the
// decimal mode alone, so both number styles appear together.
class TstRatioWordProblemWorksheets : public QObject
{
    Q_OBJECT

private slots:
    void worksheets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("proportions") << "proportion-word-problems";
        QTest::newRow("similar figures") << "similar-figure-word-problems";
    }
    void worksheets()
    {
        QFETCH(QString, name);
        QList<MGenerator*> sets;
        QString title;
        // Any name without this prefix is taken as similar figures, so a new row for a third topic
        // needs its own branch.
        if (name.startsWith(QLatin1String("proportion"))) {
            title = QStringLiteral("Proportion Word Problems");
            sets << worksheetSet<MProportionWordProblemsGenerator>(
                8, 1, [](MProportionWordProblemsGenerator& g) {
                    g.m_bMultipleChoice = 1;
                    g.m_bUnitRatesOnly = 0;
                    g.m_nSizeIndex = 6;
                });
            sets << worksheetSet<MProportionWordProblemsGenerator>(
                6, 2, [](MProportionWordProblemsGenerator& g) { g.m_bUseDecimals = 1; });
        } else {
            title = QStringLiteral("Similar Figure Word Problems");
            sets << worksheetSet<MSimilarFigureWordProblemsGenerator>(
                8, 3, [](MSimilarFigureWordProblemsGenerator& g) {
                    g.m_bMultipleChoice = 1;
                    g.m_bUnitRatiosOnly = 0;
                    g.m_nSizeIndex = 5;
                });
            sets << worksheetSet<MSimilarFigureWordProblemsGenerator>(
                6, 4, [](MSimilarFigureWordProblemsGenerator& g) { g.m_bUseDecimals = 1; });
        }
        // The first row gives the name "ratio-proportion-word-problems".
        QVERIFY_KIT(worksheetWrittenProblem(QStringLiteral("ratio-") + name, sets, title, 6));
    }
};

VELTO_TEST_CLASS(TstRatioWordProblemWorksheets)
#include "tst_ratiowordproblemworksheets.moc"
