// For a person to look at: a two-column worksheet with its answer key per ratio word-problem topic,
// as pictures and a PDF in the test output folder (wrapped sentences, units and dollar choices).

#include "mproportionwordproblemsgenerator.h"
#include "msimilarfigurewordproblemsgenerator.h"
#include "topictestkit.h"

#include <QTest>

namespace {

// A filled set of the generator class with the settings put in by setUp.
template <class Generator, class SetUp>
MGenerator* wordProblemWorksheetSet(int count, unsigned seed, SetUp setUp)
{
    auto* set = new Generator;
    setUp(*set);
    set->settingsToDialog();
    set->setAnswersRevealed(0);
    fillSet(*set, count, seed);
    return set;
}

} // namespace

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
        if (name.startsWith(QLatin1String("proportion"))) {
            title = QStringLiteral("Proportion Word Problems");
            sets << wordProblemWorksheetSet<MProportionWordProblemsGenerator>(
                8, 1, [](MProportionWordProblemsGenerator& g) {
                    g.m_bMultipleChoice = 1;
                    g.m_bUnitRatesOnly = 0;
                    g.m_nSizeIndex = 6;
                });
            sets << wordProblemWorksheetSet<MProportionWordProblemsGenerator>(
                6, 2, [](MProportionWordProblemsGenerator& g) { g.m_bUseDecimals = 1; });
        } else {
            title = QStringLiteral("Similar Figure Word Problems");
            sets << wordProblemWorksheetSet<MSimilarFigureWordProblemsGenerator>(
                8, 3, [](MSimilarFigureWordProblemsGenerator& g) {
                    g.m_bMultipleChoice = 1;
                    g.m_bUnitRatiosOnly = 0;
                    g.m_nSizeIndex = 5;
                });
            sets << wordProblemWorksheetSet<MSimilarFigureWordProblemsGenerator>(
                6, 4, [](MSimilarFigureWordProblemsGenerator& g) { g.m_bUseDecimals = 1; });
        }
        for (MGenerator* set : sets)
            QVERIFY(set->questionCount() >= 6);
        WorksheetFiles files;
        QVERIFY_KIT(writeWorksheet(QStringLiteral("ratio-") + name, sets, title, &files));
        QVERIFY(files.pages >= 1);
        QCOMPARE(files.pictures.size(), files.pages);
    }
};

VELTO_TEST_CLASS(TstRatioWordProblemWorksheets)
#include "tst_ratiowordproblemworksheets.moc"
