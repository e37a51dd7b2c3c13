// The figures, graphs and charts of every graphing topic at its factory settings and each preset
// carry no label over another label or across a line that is not its own, and paint nothing
// outside the boxes the page measures for them.

#include "paintcheck.h"

class TstGraphingLabels : public QObject
{
    Q_OBJECT

private slots:
    void labelsClear_data() { addLabelCheckRows("graphing"); }
    void labelsClear()
    {
        // Not yet mended: point and vertex letters on grid lines, axis numbers under plotted points
        // and segments.
        static const QSet<QByteArray> known = {
            "MDistanceGenerator/easy",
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
        const LabelCheckRowProblems found = labelCheckRowProblems();
        if (knownCollisionRow(known))
            QEXPECT_FAIL("", "known collisions, not yet mended", Continue);
        QVERIFY_KIT(found.collisions);
        QVERIFY_KIT(found.overflows);
    }
};

VELTO_TEST_CLASS(TstGraphingLabels)
#include "tst_graphinglabels.moc"
