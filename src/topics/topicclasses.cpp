/*
 * Gathers the class records of the topic generators by asking each listed class for its own
 * record. Control runs one way: registerTopicClasses calls topicClassRecords just for the effect
 * of those calls, while a caller that wants the records takes the list it returns. The position of
 * an entry in the list is also its place in the registration order, and the short headings inside
 * the list divide the entries by subject. Including a generator's header adds nothing by itself; a
 * class is reached from here only through its own line in the list.
 */
#include "topicclasses.h"

#include "maddpolynomialgenerator.h"
#include "maddrationalgenerator.h"
#include "manglemeasuregenerator.h"
#include "manglerelationshipsgenerator.h"
#include "mcheckproportiongenerator.h"
#include "mcenterandspreadgenerator.h"
#include "mrepresentingdatagenerator.h"
#include "mscatterplotsgenerator.h"
#include "mapplyingstatmodelsgenerator.h"
#include "mcirclesgenerator.h"
#include "mdistancegenerator.h"
#include "mdistributivepropgenerator.h"
#include "mdividerationalgenerator.h"
#include "mdivisibilitygenerator.h"
#include "meqsystemsubstitutiongenerator.h"
#include "meqsystemwordproblemsgenerator.h"
#include "mexponentgenerator.h"
#include "mfactoringgenerator.h"
#include "mfractionsdecimalspercentsgenerator.h"
#include "mgcfgenerator.h"
#include "minterestgenerator.h"
#include "mlcmgenerator.h"
#include "mmarkupdiscounttaxgenerator.h"
#include "mmidpointgenerator.h"
#include "mmultiplypolygenerator.h"
#include "mmultiplyrationalgenerator.h"
#include "mmultistepequationsgenerator.h"
#include "mmultistepinequalitiesgenerator.h"
#include "monestepequationsgenerator.h"
#include "monestepinequalitiesgenerator.h"
#include "monestepwordproblemsgenerator.h"
#include "morderofopgenerator.h"
#include "mpercentchangegenerator.h"
#include "mpercentgenerator.h"
#include "mplottingpointsgenerator.h"
#include "mproportionsgenerator.h"
#include "mproportionwordproblemsgenerator.h"
#include "mpythagoreangenerator.h"
#include "mquadrilateralsgenerator.h"
#include "mroundinggenerator.h"
#include "mscientificnotationgenerator.h"
#include "mscinotoperationsgenerator.h"
#include "msimilarfiguresgenerator.h"
#include "msimilarfigurewordproblemsgenerator.h"
#include "msimpleareasgenerator.h"
#include "msimplifyingnumericfractionsgenerator.h"
#include "msolidsgenerator.h"
#include "msquarerootgenerator.h"
#include "mtriangleclassificationsgenerator.h"
#include "mtwostepequationsgenerator.h"
#include "mtwostepinequalitiesgenerator.h"
#include "mtwostepwordproblemsgenerator.h"
#include "mverbalexpressiongenerator.h"
#include "mwritingwholenumbersgenerator.h"
// Graphing
#include "meqsystemgraphinggenerator.h"
#include "mgraphlinegenerator.h"
#include "mlinearequationsgenerator.h"
#include "mslopegenerator.h"
// Graphing: inequalities and transformations
#include "mgraphinequalitiesgenerator.h"
#include "mgraphlinearinequalitygenerator.h"
#include "mtransformationsgenerator.h"

// Builds a new list on each call, so a caller may sort or trim its copy without changing what the
// next caller gets. The list holds plain pointers: destroying it frees the array of pointers and
// leaves the records alone, and a caller must not delete the records through it. To add a topic,
// include the header that declares its generator and add one classRecord() line in the group where
// it belongs. Both are needed, since the line does not compile without the declaration.
QList<CRuntimeClass*> topicClassRecords()
{
    // The calls in a braced list run from left to right, a rule of the language for such lists, so
    // the records are asked for in exactly the order written: MOrderOfOpGenerator first,
    // MOrderOfOpDecimalsGenerator second, and MApplyingStatModelsZPVGenerator last. Moving a line
    // therefore changes both the position in the returned list and the moment of the call. Nothing
    // here filters the results: a class written twice would appear twice, and a null record would
    // be kept as a null entry. The class names must be copied exactly, as some statistics classes
    // end in GeneratorZPV and others in ZPVGenerator.
    return {
        // Number sense
        MOrderOfOpGenerator::classRecord(),
        MOrderOfOpDecimalsGenerator::classRecord(),
        MOrderOfOpFractionsGenerator::classRecord(),
        MOrderOfOpMixedNumbersGenerator::classRecord(),
        MOrderOfOpImproperFractionsGenerator::classRecord(),
        MEvaluatingExpressionsGenerator::classRecord(),
        MDivisibilityGenerator::classRecord(),
        MFactoringGenerator::classRecord(),
        MFactoringMonomialsGenerator::classRecord(),
        MGCFGenerator::classRecord(),
        MGCFMonomialsGenerator::classRecord(),
        MLCMGenerator::classRecord(),
        MLCMMonomialsGenerator::classRecord(),
        MRoundingGenerator::classRecord(),
        MRoundingIntegersGenerator::classRecord(),
        MNamingPlacesGenerator::classRecord(),
        MWritingWholeNumbersGenerator::classRecord(),
        MReadingWholeNumbersGenerator::classRecord(),
        MWritingDecimalsGenerator::classRecord(),
        MReadingDecimalsGenerator::classRecord(),
        MScientificNotationGenerator::classRecord(),
        MSciNotOperationsGenerator::classRecord(),
        MSquareRootGenerator::classRecord(),
        // Equations
        MOneStepEquationsGenerator::classRecord(),
        MOneStepInequalitiesGenerator::classRecord(),
        MMultiStepEquationsGenerator::classRecord(),
        MMultiStepInequalitiesGenerator::classRecord(),
        MOneStepWordProblemsGenerator::classRecord(),
        MTwoStepEquationsGenerator::classRecord(),
        MTwoStepInequalitiesGenerator::classRecord(),
        MTwoStepWordProblemsGenerator::classRecord(),
        MEqSystemSubstitutionGenerator::classRecord(),
        MEqSystemWordProblemsGenerator::classRecord(),
        // Algebraic expressions
        MAddPolynomialGenerator::classRecord(),
        MMultiplyPolyGenerator::classRecord(),
        MDistributivePropGenerator::classRecord(),
        MSimplifyVariableExpressionsGenerator::classRecord(),
        MExponentGenerator::classRecord(),
        MDividingExponentsGenerator::classRecord(),
        MNegativeExponentsGenerator::classRecord(),
        MPowerPropertyGenerator::classRecord(),
        MVerbalExpressionGenerator::classRecord(),
        // Fractions
        MAddRationalGenerator::classRecord(),
        MAddDecimalsGenerator::classRecord(),
        MAddFractionsGenerator::classRecord(),
        MAddMixedNumGenerator::classRecord(),
        MAddImproperFractionsGenerator::classRecord(),
        MSimplifyingNumericFractionsGenerator::classRecord(),
        MSimplifyMixedNumbersGenerator::classRecord(),
        MSimplifyImproperFractionsGenerator::classRecord(),
        MMultiplyRationalGenerator::classRecord(),
        MMultiplyDecimalsGenerator::classRecord(),
        MMultiplyFractionsGenerator::classRecord(),
        MMultiplyMixedNumbersGenerator::classRecord(),
        MMultiplyImproperFractionsGenerator::classRecord(),
        MDivideRationalGenerator::classRecord(),
        MDivideDecimalsGenerator::classRecord(),
        MDivideFractionsGenerator::classRecord(),
        MDivideMixedNumbersGenerator::classRecord(),
        MDivideImproperFractionsGenerator::classRecord(),
        MFractionsDecimalsPercentsGenerator::classRecord(),
        MFractionToDecimalGenerator::classRecord(),
        MDecimalToFractionGenerator::classRecord(),
        MDecimalToPercentGenerator::classRecord(),
        MPercentToDecimalGenerator::classRecord(),
        MPercentToFractionGenerator::classRecord(),
        // Ratios and proportions
        MProportionsGenerator::classRecord(),
        MCheckProportionGenerator::classRecord(),
        // Percents
        MPercentGenerator::classRecord(),
        MPercentChangeGenerator::classRecord(),
        MInterestGenerator::classRecord(),
        MCompoundInterestGenerator::classRecord(),
        MMarkupDiscountTaxGenerator::classRecord(),
        // Ratio word problems
        MProportionWordProblemsGenerator::classRecord(),
        MSimilarFigureWordProblemsGenerator::classRecord(),
        // Geometry: angles
        MAngleMeasureGenerator::classRecord(),
        MMeasuringAnglesGenerator::classRecord(),
        MAngleRelationshipsGenerator::classRecord(),
        // Geometry: triangles
        MTriangleClassificationsGenerator::classRecord(),
        MTriangleAngleSumGenerator::classRecord(),
        MPythagoreanGenerator::classRecord(),
        // Geometry: areas and circles
        MSimpleAreasGenerator::classRecord(),
        MAreaTrianglesGenerator::classRecord(),
        MAreaSquaresGenerator::classRecord(),
        MAreaRectanglesGenerator::classRecord(),
        MAreaParallelogramsGenerator::classRecord(),
        MAreaTrapezoidsGenerator::classRecord(),
        MQuadrilateralAreaGenerator::classRecord(),
        MCirclesGenerator::classRecord(),
        // Geometry: quadrilaterals and similar figures
        MQuadrilateralsGenerator::classRecord(),
        MQuadrilateralAngleSumGenerator::classRecord(),
        MSimilarFiguresGenerator::classRecord(),
        // Geometry: solids, volume and surface area
        MSolidsGenerator::classRecord(),
        MSurfaceAreaConesGenerator::classRecord(),
        MSurfaceAreaCylindersGenerator::classRecord(),
        MSurfaceAreaPrismsGenerator::classRecord(),
        MSurfaceAreaPyramidsGenerator::classRecord(),
        MSurfaceAreaSolidsGenerator::classRecord(),
        MSurfaceAreaSphereGenerator::classRecord(),
        MVolumeConesGenerator::classRecord(),
        MVolumeCylindersGenerator::classRecord(),
        MVolumePrismsGenerator::classRecord(),
        MVolumePyramidsGenerator::classRecord(),
        MVolumeSolidsGenerator::classRecord(),
        MVolumeSphereGenerator::classRecord(),
        // Graphing: lines, slope, linear equations, systems
        MGraphLineGenerator::classRecord(),
        MSlopeGenerator::classRecord(),
        MLinearEquationsGenerator::classRecord(),
        MEqSystemGraphingGenerator::classRecord(),
        // Graphing: plotting points, distance, midpoint
        MPlottingPointsGenerator::classRecord(),
        MDistanceGenerator::classRecord(),
        MMidpointGenerator::classRecord(),
        // Graphing: inequalities and transformations
        MGraphInequalitiesGenerator::classRecord(),
        MInequalityForGraphGenerator::classRecord(),
        MGraphLinearInequalityGenerator::classRecord(),
        MTransformationsGenerator::classRecord(),
        MTransformationTranslationGenerator::classRecord(),
        MTransformationReflectionGenerator::classRecord(),
        MTransformationRotationGenerator::classRecord(),
        // Statistics: center and spread, reading data displays
        MCenterAndSpreadGeneratorZPV::classRecord(),
        MModeGeneratorZPV::classRecord(),
        MMedianGeneratorZPV::classRecord(),
        MMeanGeneratorZPV::classRecord(),
        MRangeGeneratorZPV::classRecord(),
        MQuartilesGeneratorZPV::classRecord(),
        MInterquartileRangeGeneratorZPV::classRecord(),
        MMeanAbsoluteDeviationGeneratorZPV::classRecord(),
        MReadingBarGraphGeneratorZPV::classRecord(),
        MReadingDotPlotGeneratorZPV::classRecord(),
        MReadingFrequencyTableGeneratorZPV::classRecord(),
        MReadingLineGraphGeneratorZPV::classRecord(),
        MReadingStemAndLeafPlotGeneratorZPV::classRecord(),
        // Statistics: drawing data displays
        MRepresentingDataGeneratorZPV::classRecord(),
        MBoxWhiskersPlotGeneratorZPV::classRecord(),
        MStemLeafPlotGeneratorZPV::classRecord(),
        // Statistics: scatter plots
        MScatterPlotsZPVGenerator::classRecord(),
        MCorrelationZPVGenerator::classRecord(),
        MFindLinearRegressionZPVGenerator::classRecord(),
        // Statistics: statistical models
        MApplyingStatModelsZPVGenerator::classRecord(),
    };
}

// Goes through the same list as topicClassRecords rather than keeping a second one, so the classes
// registered at start-up and the classes returned to callers cannot drift apart. A new line in
// that list is enough for both uses, and nothing has to be added here. Code that depends on the
// topics being registered has to run after this call, or ask for the list itself.
void registerTopicClasses()
{
    // The returned list is a temporary that goes away at the end of this statement. Only the calls
    // made while filling it matter, so the line has to stay even though its result is not used.
    topicClassRecords();
}
