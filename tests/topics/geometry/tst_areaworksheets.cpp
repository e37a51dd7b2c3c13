// For a person to look at: one figure of each area kind with and without extra information and
// mixed units, and the three circle diagrams; the circle to measure is drawn at its true size.

#include "mcirclesgenerator.h"
#include "msimpleareasgenerator.h"
#include "msimplecircle.h"
#include "topictestkit.h"

#include <QTest>

#include <cmath>

class TstAreaWorksheets : public QObject
{
    Q_OBJECT

private slots:
    void worksheet()
    {
        QList<MGenerator*> sets;
        for (int kind = 0; kind < 5; ++kind) {
            for (int extra = 0; extra <= 1; ++extra) {
                // Seeds run from 70 to 79 without repeats: kind 4 with extra information gives 70
                // + 8 + 1 = 79. The ten sets built here take list positions 0 to 9, which the
                // lookup of the circle further down relies on.
                sets << worksheetSet<MSimpleAreasGenerator>(1, unsigned(70 + kind * 2 + extra),
                                                            [kind, extra](MSimpleAreasGenerator& g) {
                                                                int* flags[] = {&g.useTriangles, &g.useSquares,
                                                                                &g.useRectangles, &g.useParallelograms,
                                                                                &g.useTrapezoids};
                                                                for (int k = 0; k < 5; ++k)
                                                                    *flags[k] = k == kind ? 1 : 0;
                                                                g.extraInfo = extra;
                                                                g.mixUnits = extra ? 2 : 0;
                                                            });
            }
        }
        // These sets follow the ten area sets, so given = 0, the circle to measure, stands at
        // position 10. Adding an area kind or another variant above moves it.
        for (int given = 0; given <= 2; ++given) {
            MGenerator* set = worksheetSet<MCirclesGenerator>(1, unsigned(90 + given), [given](MCirclesGenerator& g) {
                g.given = given;
                g.roundTo = 2;
                // The circle to measure asks for the diameter (3), the two labelled ones for the
                // area (0).
                g.find = given == 0 ? 3 : 0;
            });
            sets << set;
        }
        // The circle to measure: its radius in twips is the centimetres times 1440 / 2.54.
        MGenerator* measuring = sets.at(10);
        QCOMPARE(measuring->questionCount(), 1);
        const MExpQuestion* q = measuring->questionAt(0);
        const MShape* shape = q->questionMath().at(0)->shape();
        // The cast gives null both when no shape has this name and when the shape is not a circle,
        // so the pointer is checked before its radius is read.
        auto* circle =
            dynamic_cast<const MSimpleCircle*>(MShape::findByName(const_cast<MShape*>(shape), CString("Work Shape"), 0));
        QVERIFY(circle);
        // The question keeps its radius in hundredths of a centimetre: 320 stands for 3.2 cm,
        // which has to be drawn with a radius of about 1814.17 twips.
        const double centimetres = q->identityConstant(1) / 100.0;
        QVERIFY(std::fabs(circle->radius() - centimetres * 566.9291338582677) < 1e-6);
        QVERIFY_KIT(worksheetWrittenProblem(QStringLiteral("geometry-areas-circles"), sets,
                                            QStringLiteral("Areas and Circles"), 1));
    }
};

VELTO_TEST_CLASS(TstAreaWorksheets)
#include "tst_areaworksheets.moc"
