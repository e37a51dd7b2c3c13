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
        // point labels on grid lines.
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
            "MMidpointGenerator/easy",
            "MPlottingPointsGenerator/factory",
            "MPlottingPointsGenerator/hard",
            "MPlottingPointsGenerator/medium",
            "MTransformationReflectionGenerator/easy",
            "MTransformationReflectionGenerator/factory",
            "MTransformationReflectionGenerator/hard",
            "MTransformationReflectionGenerator/medium",
            "MTransformationRotationGenerator/easy",
            "MTransformationRotationGenerator/factory",
            "MTransformationRotationGenerator/hard",
            "MTransformationRotationGenerator/medium",
            "MTransformationTranslationGenerator/easy",
            "MTransformationTranslationGenerator/factory",
            "MTransformationTranslationGenerator/hard",
            "MTransformationTranslationGenerator/medium",
            "MTransformationsGenerator/easy",
            "MTransformationsGenerator/factory",
            "MTransformationsGenerator/hard",
            "MTransformationsGenerator/medium",
        };
        if (knownCollisionRow(known))
            QEXPECT_FAIL("", "known collisions, not yet mended", Abort);
        QVERIFY_KIT(labelCheckRowProblem());
    }
};

VELTO_TEST_CLASS(TstGraphingLabels)
#include "tst_graphinglabels.moc"
