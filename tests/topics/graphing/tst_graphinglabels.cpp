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
        // Not yet mended: over the blank work plane, the answer's points on the work plane's axis
        // numbers and its letters on gridlines (nothing of the work plane may move); a few letters
        // of the small choice planes with no free diagonal; one or two image letters per
        // transformation row with no free place.
        static const QSet<QByteArray> known = {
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
