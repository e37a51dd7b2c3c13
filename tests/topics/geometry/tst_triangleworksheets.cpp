// For a person to look at: every triangle kind in appearance, with diagram markings and with its
// angle measures, the angle-sum questions, and Pythagorean figures with their answers shown.

#include "mpythagoreangenerator.h"
#include "mtriangleclassificationsgenerator.h"
#include "topictestkit.h"

#include <QTest>

namespace {

template <class Generator, class SetUp>
MGenerator* triangleWorksheetSet(int count, unsigned seed, SetUp setUp)
{
    auto* set = new Generator;
    setUp(*set);
    set->settingsToDialog();
    fillSet(*set, count, seed);
    return set;
}

} // namespace

class TstTriangleWorksheets : public QObject
{
    Q_OBJECT

private slots:
    void worksheet()
    {
        QList<MGenerator*> sets;
        // Seven questions per way of classifying draw the kinds at random; enough seeds show each.
        for (int using_ = 0; using_ <= 2; ++using_) {
            sets << triangleWorksheetSet<MTriangleClassificationsGenerator>(
                8, unsigned(40 + using_), [using_](MTriangleClassificationsGenerator& g) {
                    g.complexity = 2;
                    g.classifyUsing = using_;
                });
        }
        for (int complexity = 3; complexity <= 4; ++complexity) {
            sets << triangleWorksheetSet<MTriangleClassificationsGenerator>(
                3, unsigned(complexity), [complexity](MTriangleClassificationsGenerator& g) {
                    g.complexity = complexity;
                    g.sizeIndex = 3;
                });
        }
        for (int complexity : {0, 3}) {
            MGenerator* set = triangleWorksheetSet<MPythagoreanGenerator>(
                2, unsigned(60 + complexity), [complexity](MPythagoreanGenerator& g) {
                    g.complexity = complexity;
                    g.given = 0;
                });
            set->setAnswersRevealed(1);
            sets << set;
        }
        for (MGenerator* set : sets)
            QVERIFY(set->questionCount() >= 1);
        WorksheetFiles files;
        QVERIFY_KIT(writeWorksheet(QStringLiteral("geometry-triangles"), sets, QStringLiteral("Triangles"), &files));
        QVERIFY(files.pages >= 1);
        QCOMPARE(files.pictures.size(), files.pages);
    }
};

VELTO_TEST_CLASS(TstTriangleWorksheets)
#include "tst_triangleworksheets.moc"
