// For a person to look at: the seven relationship diagrams in simple and full form with their
// labels, and a measured and a drawn angle with their answer overlays, as pictures and a PDF in
// the test output folder.

#include "manglemeasuregenerator.h"
#include "manglerelationshipsgenerator.h"
#include "topictestkit.h"

#include <QTest>

namespace {

// The set-up callable writes fields straight into the new generator, so they must be in place
// before settingsToDialog copies them and fillSet makes the questions. The result is a raw pointer
// from new, handed on to the caller.
template <class Generator, class SetUp>
MGenerator* angleWorksheetSet(int count, unsigned seed, SetUp setUp)
{
    auto* set = new Generator;
    setUp(*set);
    set->settingsToDialog();
    fillSet(*set, count, seed);
    return set;
}

} // namespace

class TstAngleWorksheets : public QObject
{
    Q_OBJECT

private slots:
    void worksheet()
    {
        QList<MGenerator*> sets;
        for (int simple = 1; simple >= 0; --simple) {
            for (int r = 1; r <= 7; ++r) {
                // The seed 10r + simple differs for each pair: relationship 3 gets 31 in simple
                // form and 30 in full form.
                sets << angleWorksheetSet<MAngleRelationshipsGenerator>(
                    1, unsigned(10 * r + simple), [r, simple](MAngleRelationshipsGenerator& g) {
                        g.simpleDiagrams = simple;
                        // The remainder runs 1, 2, 0 over the relationships, so all three levels
                        // appear in both the simple and the full form.
                        g.complexity = r % 3;
                        int* flags[] = {&g.useComplementary,     &g.useSupplementary, &g.useVertical,
                                        &g.useAdjacent,          &g.useAlternateInterior, &g.useCorresponding,
                                        &g.useAlternateExterior};
                        // One relationship is left on per set, which fixes the kind of diagram
                        // drawn: r = 3 leaves just useVertical at 1.
                        for (int k = 1; k <= 7; ++k)
                            *flags[k - 1] = k == r ? 1 : 0;
                    });
            }
        }
        for (int complexity = 1; complexity >= 0; --complexity) {
            MGenerator* set = angleWorksheetSet<MAngleMeasureGenerator>(2, unsigned(3 + complexity),
                                                                        [complexity](MAngleMeasureGenerator& g) {
                                                                            g.complexity = complexity;
                                                                            g.rayLength = 2;
                                                                        });
            // The answers are revealed after the set has been filled, so the setting meets
            // questions that already exist.
            set->setAnswersRevealed(1);
            sets << set;
        }
        // Checked before writing, so an empty set fails here and not as a gap on the sheet.
        for (MGenerator* set : sets)
            QVERIFY(set->questionCount() >= 1);
        WorksheetFiles files;
        QVERIFY_KIT(writeWorksheet(QStringLiteral("geometry-angles"), sets, QStringLiteral("Angles"), &files));
        QVERIFY(files.pages >= 1);
        QCOMPARE(files.pictures.size(), files.pages);
    }
};

VELTO_TEST_CLASS(TstAngleWorksheets)
#include "tst_angleworksheets.moc"
