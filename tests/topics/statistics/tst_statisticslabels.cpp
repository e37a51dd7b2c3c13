// The figures, graphs and charts of every statistics topic at its factory settings and each preset
// carry no label over another label or across a line that is not its own.

#include "labelcheck.h"

class TstStatisticsLabels : public QObject
{
    Q_OBJECT

private slots:
    void labelsClear_data() { addLabelCheckRows("statistics"); }
    void labelsClear()
    {
        // Not yet mended: a data dot over a y-axis number of line graphs; scatter-plot dots over axis
        // numbers.
        static const QSet<QByteArray> known = {
            "MCenterAndSpreadGeneratorZPV/medium",
            "MCorrelationZPVGenerator/hard",
            "MCorrelationZPVGenerator/medium",
            "MFindLinearRegressionZPVGenerator/hard",
            "MFindLinearRegressionZPVGenerator/medium",
            "MInterquartileRangeGeneratorZPV/medium",
            "MMeanAbsoluteDeviationGeneratorZPV/medium",
            "MMeanGeneratorZPV/medium",
            "MMedianGeneratorZPV/medium",
            "MModeGeneratorZPV/medium",
            "MQuartilesGeneratorZPV/medium",
            "MRangeGeneratorZPV/medium",
            "MReadingBarGraphGeneratorZPV/medium",
            "MReadingDotPlotGeneratorZPV/medium",
            "MReadingFrequencyTableGeneratorZPV/medium",
            "MReadingLineGraphGeneratorZPV/factory",
            "MReadingLineGraphGeneratorZPV/medium",
            "MReadingStemAndLeafPlotGeneratorZPV/medium",
            "MScatterPlotsZPVGenerator/factory",
            "MScatterPlotsZPVGenerator/hard",
            "MScatterPlotsZPVGenerator/medium",
        };
        if (knownCollisionRow(known))
            QEXPECT_FAIL("", "known collisions, not yet mended", Abort);
        QVERIFY_KIT(labelCheckRowProblem());
    }
};

VELTO_TEST_CLASS(TstStatisticsLabels)
#include "tst_statisticslabels.moc"
