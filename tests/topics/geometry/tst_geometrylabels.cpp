// The figures, graphs and charts of every geometry topic at its factory settings and each preset
// carry no label over another label or across a line that is not its own.

#include "labelcheck.h"

class TstGeometryLabels : public QObject
{
    Q_OBJECT

private slots:
    void labelsClear_data() { addLabelCheckRows("geometry"); }
    void labelsClear()
    {
        // Not yet mended: the triangular base's altitude label crosses a side of the base (prisms and the
        // solids that draw them); a circle's radius label crosses the circle.
        static const QSet<QByteArray> known = {
            "MCirclesGenerator/factory",
            "MSolidsGenerator/hard",
            "MSolidsGenerator/medium",
            "MSurfaceAreaConesGenerator/hard",
            "MSurfaceAreaConesGenerator/medium",
            "MSurfaceAreaCylindersGenerator/hard",
            "MSurfaceAreaCylindersGenerator/medium",
            "MSurfaceAreaPrismsGenerator/factory",
            "MSurfaceAreaPrismsGenerator/hard",
            "MSurfaceAreaPrismsGenerator/medium",
            "MSurfaceAreaPyramidsGenerator/hard",
            "MSurfaceAreaPyramidsGenerator/medium",
            "MSurfaceAreaSolidsGenerator/factory",
            "MSurfaceAreaSolidsGenerator/hard",
            "MSurfaceAreaSolidsGenerator/medium",
            "MSurfaceAreaSphereGenerator/hard",
            "MSurfaceAreaSphereGenerator/medium",
            "MVolumeConesGenerator/hard",
            "MVolumeConesGenerator/medium",
            "MVolumeCylindersGenerator/hard",
            "MVolumeCylindersGenerator/medium",
            "MVolumePrismsGenerator/factory",
            "MVolumePrismsGenerator/hard",
            "MVolumePrismsGenerator/medium",
            "MVolumePyramidsGenerator/hard",
            "MVolumePyramidsGenerator/medium",
            "MVolumeSolidsGenerator/factory",
            "MVolumeSolidsGenerator/hard",
            "MVolumeSolidsGenerator/medium",
            "MVolumeSphereGenerator/hard",
            "MVolumeSphereGenerator/medium",
        };
        if (knownCollisionRow(known))
            QEXPECT_FAIL("", "known collisions, not yet mended", Abort);
        QVERIFY_KIT(labelCheckRowProblem());
    }
};

VELTO_TEST_CLASS(TstGeometryLabels)
#include "tst_geometrylabels.moc"
