// The figures, graphs and charts of every graphing topic at its factory settings and each preset
// carry no label over another label or across a line that is not its own.

#include "labelcheck.h"

class TstGraphingLabels : public QObject
{
    Q_OBJECT

private slots:
    void labelsClear_data() { addLabelCheckRows("graphing"); }
    void labelsClear()
    {
        // Not yet mended: axis numbers crossed by grid lines and graphed lines in choice and answer planes;
        // point letters on grid lines in the small choice planes and under the answer drawn over a work
        // plane; axis numbers under the points of the answer drawn over a work plane.
        static const QSet<QByteArray> known = {
            "MDistanceGenerator/easy",
            "MGraphLineGenerator/easy",
            "MGraphLineGenerator/factory",
            "MGraphLineGenerator/hard",
            "MGraphLineGenerator/medium",
            "MGraphLinearInequalityGenerator/easy",
            "MGraphLinearInequalityGenerator/factory",
            "MGraphLinearInequalityGenerator/hard",
            "MGraphLinearInequalityGenerator/medium",
            "MLinearEquationsGenerator/factory",
            "MLinearEquationsGenerator/medium",
            "MMidpointGenerator/easy",
            "MPlottingPointsGenerator/factory",
            "MPlottingPointsGenerator/medium",
            "MTransformationReflectionGenerator/factory",
            "MTransformationRotationGenerator/factory",
            "MTransformationTranslationGenerator/factory",
            "MTransformationsGenerator/factory",
        };
        if (knownCollisionRow(known))
            QEXPECT_FAIL("", "known collisions, not yet mended", Abort);
        QVERIFY_KIT(labelCheckRowProblem());
    }
};

VELTO_TEST_CLASS(TstGraphingLabels)
#include "tst_graphinglabels.moc"
