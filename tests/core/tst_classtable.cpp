#include "cobject.h"
#include "coreclasses.h"
#include "sharedconstants.h"
#include "testregistry.h"

#include <QTest>
#include <cstring>

namespace {

struct ClassEntry
{
    const char* name;
    const char* baseName;
};

// Every serialisable class of the program with its recorded base-class name, in start-up order.
const ClassEntry allClasses[] = {
    {"MAddDecimalsGenerator", "MAddRationalGenerator"},
    {"MAddFractionsGenerator", "MAddRationalGenerator"},
    {"MAddImproperFractionsGenerator", "MAddRationalGenerator"},
    {"MAddMixedNumGenerator", "MAddRationalGenerator"},
    {"MAddPolynomialGenerator", "CObject"},
    {"MAddRationalGenerator", "CObject"},
    {"MAngleMeasureGenerator", "CObject"},
    {"MAngleRelationshipsGenerator", "CObject"},
    {"MApplyingStatModelsZPVGenerator", "CObject"},
    {"MAreaParallelogramsGenerator", "MSimpleAreasGenerator"},
    {"MAreaRectanglesGenerator", "MSimpleAreasGenerator"},
    {"MAreaSquaresGenerator", "MSimpleAreasGenerator"},
    {"MAreaTrapezoidsGenerator", "MSimpleAreasGenerator"},
    {"MAreaTrianglesGenerator", "MSimpleAreasGenerator"},
    {"MCenterAndSpreadGeneratorZPV", "CObject"},
    {"MCheckProportionGenerator", "CObject"},
    {"MCirclesGenerator", "CObject"},
    {"MCompoundInterestGenerator", "MInterestGenerator"},
    {"MDecimalToFractionGenerator", "MFractionsDecimalsPercentsGenerator"},
    {"MDecimalToPercentGenerator", "MFractionsDecimalsPercentsGenerator"},
    {"MDistanceGenerator", "CObject"},
    {"MDistributivePropGenerator", "CObject"},
    {"MDivideDecimalsGenerator", "MDivideRationalGenerator"},
    {"MDivideFractionsGenerator", "MDivideRationalGenerator"},
    {"MDivideImproperFractionsGenerator", "MDivideRationalGenerator"},
    {"MDivideMixedNumbersGenerator", "MDivideRationalGenerator"},
    {"MDivideRationalGenerator", "CObject"},
    {"MDividingExponentsGenerator", "MExponentGenerator"},
    {"MDivisibilityGenerator", "CObject"},
    {"MEqSystemGraphingGenerator", "CObject"},
    {"MEqSystemSubstitutionGenerator", "CObject"},
    {"MEqSystemWordProblemsGenerator", "CObject"},
    {"MEvaluatingExpressionsGenerator", "MOrderOfOpGenerator"},
    {"MExponentGenerator", "CObject"},
    {"MFactoringGenerator", "CObject"},
    {"MFactoringMonomialsGenerator", "MFactoringGenerator"},
    {"MFractionToDecimalGenerator", "MFractionsDecimalsPercentsGenerator"},
    {"MFractionsDecimalsPercentsGenerator", "CObject"},
    {"MGCFGenerator", "CObject"},
    {"MGCFMonomialsGenerator", "MGCFGenerator"},
    {"MGraphInequalitiesGenerator", "CObject"},
    {"MGraphLineGenerator", "CObject"},
    {"MGraphLinearInequalityGenerator", "CObject"},
    {"MInequalityForGraphGenerator", "MGraphInequalitiesGenerator"},
    {"MInterestGenerator", "CObject"},
    {"MLCMGenerator", "CObject"},
    {"MLCMMonomialsGenerator", "MLCMGenerator"},
    {"MLinearEquationsGenerator", "CObject"},
    {"MMarkupDiscountTaxGenerator", "CObject"},
    {"MMeasuringAnglesGenerator", "MAngleMeasureGenerator"},
    {"MMidpointGenerator", "CObject"},
    {"MMultiStepEquationsGenerator", "CObject"},
    {"MMultiStepInequalitiesGenerator", "CObject"},
    {"MMultiplyDecimalsGenerator", "MMultiplyRationalGenerator"},
    {"MMultiplyFractionsGenerator", "MMultiplyRationalGenerator"},
    {"MMultiplyImproperFractionsGenerator", "MMultiplyRationalGenerator"},
    {"MMultiplyMixedNumbersGenerator", "MMultiplyRationalGenerator"},
    {"MMultiplyPolyGenerator", "CObject"},
    {"MMultiplyRationalGenerator", "CObject"},
    {"MNamingPlacesGenerator", "MRoundingGenerator"},
    {"MNegativeExponentsGenerator", "MExponentGenerator"},
    {"MOneStepEquationsGenerator", "CObject"},
    {"MOneStepInequalitiesGenerator", "CObject"},
    {"MOneStepWordProblemsGenerator", "CObject"},
    {"MOrderOfOpDecimalsGenerator", "MOrderOfOpGenerator"},
    {"MOrderOfOpFractionsGenerator", "MOrderOfOpGenerator"},
    {"MOrderOfOpGenerator", "CObject"},
    {"MOrderOfOpImproperFractionsGenerator", "MOrderOfOpGenerator"},
    {"MOrderOfOpMixedNumbersGenerator", "MOrderOfOpGenerator"},
    {"MPercentChangeGenerator", "CObject"},
    {"MPercentGenerator", "CObject"},
    {"MPercentToDecimalGenerator", "MFractionsDecimalsPercentsGenerator"},
    {"MPercentToFractionGenerator", "MFractionsDecimalsPercentsGenerator"},
    {"MPlottingPointsGenerator", "CObject"},
    {"MPowerPropertyGenerator", "MExponentGenerator"},
    {"MProportionWordProblemsGenerator", "CObject"},
    {"MProportionsGenerator", "CObject"},
    {"MPythagoreanGenerator", "CObject"},
    {"MQuadrilateralAngleSumGenerator", "MQuadrilateralsGenerator"},
    {"MQuadrilateralAreaGenerator", "MSimpleAreasGenerator"},
    {"MQuadrilateralsGenerator", "CObject"},
    {"MReadingDecimalsGenerator", "MWritingWholeNumbersGenerator"},
    {"MReadingWholeNumbersGenerator", "MWritingWholeNumbersGenerator"},
    {"MRepresentingDataGeneratorZPV", "CObject"},
    {"MRoundingGenerator", "CObject"},
    {"MRoundingIntegersGenerator", "MRoundingGenerator"},
    {"MScatterPlotsZPVGenerator", "CObject"},
    {"MSciNotOperationsGenerator", "CObject"},
    {"MScientificNotationGenerator", "CObject"},
    {"MSimilarFigureWordProblemsGenerator", "CObject"},
    {"MSimilarFiguresGenerator", "CObject"},
    {"MSimpleAreasGenerator", "CObject"},
    {"MSimplifyImproperFractionsGenerator", "MSimplifyingNumericFractionsGenerator"},
    {"MSimplifyMixedNumbersGenerator", "MSimplifyingNumericFractionsGenerator"},
    {"MSimplifyVariableExpressionsGenerator", "MDistributivePropGenerator"},
    {"MSimplifyingNumericFractionsGenerator", "CObject"},
    {"MSlopeGenerator", "CObject"},
    {"MSolidsGenerator", "CObject"},
    {"MSquareRootGenerator", "CObject"},
    {"MSurfaceAreaConesGenerator", "MSolidsGenerator"},
    {"MSurfaceAreaCylindersGenerator", "MSolidsGenerator"},
    {"MSurfaceAreaPrismsGenerator", "MSolidsGenerator"},
    {"MSurfaceAreaPyramidsGenerator", "MSolidsGenerator"},
    {"MSurfaceAreaSolidsGenerator", "MSolidsGenerator"},
    {"MSurfaceAreaSphereGenerator", "MSolidsGenerator"},
    {"MTransformationReflectionGenerator", "MTransformationsGenerator"},
    {"MTransformationRotationGenerator", "MTransformationsGenerator"},
    {"MTransformationTranslationGenerator", "MTransformationsGenerator"},
    {"MTransformationsGenerator", "CObject"},
    {"MTriangleAngleSumGenerator", "MTriangleClassificationsGenerator"},
    {"MTriangleClassificationsGenerator", "CObject"},
    {"MTwoStepEquationsGenerator", "CObject"},
    {"MTwoStepInequalitiesGenerator", "CObject"},
    {"MTwoStepWordProblemsGenerator", "CObject"},
    {"MVerbalExpressionGenerator", "CObject"},
    {"MVolumeConesGenerator", "MSolidsGenerator"},
    {"MVolumeCylindersGenerator", "MSolidsGenerator"},
    {"MVolumePrismsGenerator", "MSolidsGenerator"},
    {"MVolumePyramidsGenerator", "MSolidsGenerator"},
    {"MVolumeSolidsGenerator", "MSolidsGenerator"},
    {"MVolumeSphereGenerator", "MSolidsGenerator"},
    {"MWritingDecimalsGenerator", "MWritingWholeNumbersGenerator"},
    {"MWritingWholeNumbersGenerator", "CObject"},
    {"MStemLeafPlotGeneratorZPV", "MRepresentingDataGeneratorZPV"},
    {"MBoxWhiskersPlotGeneratorZPV", "MRepresentingDataGeneratorZPV"},
    {"MModeGeneratorZPV", "MCenterAndSpreadGeneratorZPV"},
    {"MMedianGeneratorZPV", "MCenterAndSpreadGeneratorZPV"},
    {"MMeanGeneratorZPV", "MCenterAndSpreadGeneratorZPV"},
    {"MRangeGeneratorZPV", "MCenterAndSpreadGeneratorZPV"},
    {"MQuartilesGeneratorZPV", "MCenterAndSpreadGeneratorZPV"},
    {"MInterquartileRangeGeneratorZPV", "MCenterAndSpreadGeneratorZPV"},
    {"MMeanAbsoluteDeviationGeneratorZPV", "MCenterAndSpreadGeneratorZPV"},
    {"MReadingDotPlotGeneratorZPV", "MCenterAndSpreadGeneratorZPV"},
    {"MReadingStemAndLeafPlotGeneratorZPV", "MCenterAndSpreadGeneratorZPV"},
    {"MReadingBarGraphGeneratorZPV", "MCenterAndSpreadGeneratorZPV"},
    {"MReadingLineGraphGeneratorZPV", "MCenterAndSpreadGeneratorZPV"},
    {"MReadingFrequencyTableGeneratorZPV", "MCenterAndSpreadGeneratorZPV"},
    {"MCorrelationZPVGenerator", "MScatterPlotsZPVGenerator"},
    {"MFindLinearRegressionZPVGenerator", "MScatterPlotsZPVGenerator"},
    {"MCustomQuestionGenerator", "CObject"},
    {"CObject", ""},
    {"CObList", "CObject"},
    {"MMathObject", "CObject"},
    {"MSummation", "CObject"},
    {"MMatrix", "CObject"},
    {"MIntegral", "CObject"},
    {"MEvaluation", "CObject"},
    {"MPoint", "CObject"},
    {"MVector", "CObject"},
    {"MFancyText", "CObject"},
    {"MOrderedPair", "CObject"},
    {"MOrderedNTuple", "CObject"},
    {"MLinearEquation", "CObject"},
    {"MGraphFeature", "CObject"},
    {"MVerticalLine", "MGraphFeature"},
    {"MGraphFunction", "MGraphFeature"},
    {"MGraphPoint", "MGraphFeature"},
    {"MElementStyle", "CObject"},
    {"MSimpleLineSegment", "CObject"},
    {"MSimpleCircle", "CObject"},
    {"MSimpleEllipse", "CObject"},
    {"MSimpleArc", "CObject"},
    {"MSimpleBezierFigure", "CObject"},
    {"MSimplePolygon", "CObject"},
    {"MSimplePolyLine", "CObject"},
    {"MLabel", "CObject"},
    {"MVerticalList", "CObject"},
    {"MPointElement", "CObject"},
    {"MShape", "CObject"},
    {"MLineSegment", "MShape"},
    {"MTriangle", "MPolygon"},
    {"MPolygon", "MShape"},
    {"MArc", "MShape"},
    {"MCircle", "MShape"},
    {"MRectangularPyramid", "MPyramid"},
    {"MRectangularPrism", "MPrism"},
    {"MRectangle", "MPolygon"},
    {"MParallelAndTransversal", "MShape"},
    {"MPrism", "MShape"},
    {"MPyramid", "MShape"},
    {"MTrapezoid", "MPolygon"},
    {"MParallelogram", "MPolygon"},
    {"MQuadrilateral", "MPolygon"},
    {"MSquare", "MRectangle"},
    {"MSpiral", "MBezierFigure"},
    {"MSphere", "MShape"},
    {"MRhombus", "MParallelogram"},
    {"MCylinder", "MShape"},
    {"MCone", "MShape"},
    {"MBezierFigure", "MShape"},
    {"MPolyLine", "MShape"},
    {"M3DGraph", "MShape"},
    {"MParabola", "MConicSection"},
    {"MHyperbola", "MConicSection"},
    {"MEllipse", "MConicSection"},
    {"MConicCircle", "MConicSection"},
    {"MMathSet", "CObject"},
    {"MGeometryGraph", "MShape"},
    {"MPolygonPyramidEx", "MPyramid"},
    {"MPolygonPrismEx", "MPrism"},
    {"MKite", "MPolygon"},
    {"MTriangularPrismEx", "MPrism"},
    {"MRectangularPyramidEx", "MPyramid"},
    {"MRectangularPrismEx", "MPrism"},
    {"MTriangularPyramidEx", "MPyramid"},
    {"MGraph", "CObject"},
    {"MLineGraph", "CObject"},
    {"MInterval", "CObject"},
    {"MCompoundInequality", "CObject"},
    {"MMathList", "CObject"},
    {"MMFCDocument", "CObject"},
    {"MReadOnlyGenerator", "CObject"},
    {"MExpQuestion", "CObject"},
    {"MHeading", "CObject"},
    {"MLinearInequality", "MLinearEquation"},
    {"MSciNumber", "CObject"},
    {"MVectorVar", "CObject"},
    {"MExpVector2D", "CObject"},
    {"MExpVector3D", "CObject"},
    {"MFixedCharacterGrid", "MShape"},
    {"MSimpleRoundedRect", "MSimpleBezierFigure"},
    {"MRoundedRect", "MBezierFigure"},
    {"MSvgElement", "CObject"},
};

} // namespace

class TstClassTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerCoreClasses(); }

    // Every name registered so far creates an object of its own class under its recorded base name;
    // the names whose classes are not built yet are listed.
    void registeredClasses()
    {
        QCOMPARE(int(std::size(allClasses)), 223);
        QStringList missing;
        for (const ClassEntry& entry : allClasses) {
            CRuntimeClass* record = findRuntimeClass(entry.name);
            if (!record) {
                missing.append(QString::fromLatin1(entry.name));
                continue;
            }
            QVERIFY2(record->baseClassName() == CString(entry.baseName), entry.name);
            if (std::strcmp(entry.name, "CObject") == 0)
                continue;
            std::unique_ptr<CObject> made(record->createObject());
            QVERIFY2(made, entry.name);
            QVERIFY2(made->runtimeClass() == record, entry.name);
        }
        if (!missing.isEmpty())
            qInfo("%d of 223 classes not registered yet: %s", int(missing.size()), qPrintable(missing.join(u' ')));
    }

    void namesThatAreNotClasses()
    {
        QVERIFY(!findRuntimeClass("MConicSection"));
        QVERIFY(!findRuntimeClass("MGenerator"));
    }

    void svgDefaults()
    {
        QCOMPARE(QByteArray(svgAttributeDefaults[0].name), QByteArray("fill"));
        QCOMPARE(QByteArray(svgAttributeDefaults[0].initialValue), QByteArray("#000"));
        int inherited = 0;
        for (const MSvgAttributeDefault& row : svgAttributeDefaults)
            inherited += row.inherited;
        QCOMPARE(inherited, 16);
        QCOMPARE(QByteArray(svgAttributeDefaults[18].name), QByteArray("xml:space"));
        QCOMPARE(QByteArray(lastNotificationReceivedKey), QByteArray("Notifications/LastNotificationReceived"));
    }
};

VELTO_TEST_CLASS(TstClassTable)
#include "tst_classtable.moc"
