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
        // Not yet mended: point letters on grid lines in the small choice planes and under the answer
        // drawn over a work plane; axis numbers under the points of the answer drawn over a work
        // plane, and where a segment crosses its axis at a labelled tick.
        static const QSet<QByteArray> known = {
            "MDistanceGenerator/easy",
            "MMidpointGenerator/easy",
            "MPlottingPointsGenerator/factory",
            "MPlottingPointsGenerator/medium",
            "MTransformationReflectionGenerator/factory",
            "MTransformationRotationGenerator/factory",
            "MTransformationTranslationGenerator/factory",
            "MTransformationsGenerator/factory",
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
