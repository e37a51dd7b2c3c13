/*
 * Gives table-driven tests their rows by turning a family name into the class names to test. One
 * function lists the family names, and the other maps a name to its classes through a chain of
 * string comparisons, so a new family needs an entry in both. Callers such as
 * addTopicRoundTripRows and addKeyFormRows expand each class into rows per preset and format, and
 * the names later reach findRuntimeClass, so they must match the registered spelling exactly.
 */
#pragma once

// The topic classes of each family, by the folder of their sources (src/topics/<family>/), in
// registration order. The topic kit's own tests hold the lists to what registerTopicClasses registers
// and to the folders that declare the classes.

#include <QByteArray>
#include <QList>

// The list is built on the first call and shared from then on, so callers get a reference to one
// constant object. The class lists below are returned by value instead, a new one for each call.
inline const QList<QByteArray>& topicFamilies()
{
    static const QList<QByteArray> families = {"number",   "fraction", "ratio",    "algebra",
                                                 "equation", "graphing", "geometry", "statistics"};
    return families;
}

// Empty for a name that is no family.
inline QList<QByteArray> topicFamilyClasses(const QByteArray& family)
{
    // The comparison is exact and case-sensitive. Position matters to addKeyFormRows, which takes
    // every parts-th class from part on: with parts 3, part 1 takes the classes at 1, 4, 7 and so
    // on. Inserting a name in the middle therefore moves the later classes to other parts, though
    // seeds drawn from a row's tag stay the same.
    if (family == "number")
        return {
            "MOrderOfOpGenerator", "MOrderOfOpDecimalsGenerator", "MOrderOfOpFractionsGenerator",
            "MOrderOfOpMixedNumbersGenerator", "MOrderOfOpImproperFractionsGenerator",
            "MEvaluatingExpressionsGenerator", "MDivisibilityGenerator", "MFactoringGenerator",
            "MFactoringMonomialsGenerator", "MGCFGenerator", "MGCFMonomialsGenerator", "MLCMGenerator",
            "MLCMMonomialsGenerator", "MRoundingGenerator", "MRoundingIntegersGenerator", "MNamingPlacesGenerator",
            "MWritingWholeNumbersGenerator", "MReadingWholeNumbersGenerator", "MWritingDecimalsGenerator",
            "MReadingDecimalsGenerator", "MScientificNotationGenerator", "MSciNotOperationsGenerator",
            "MSquareRootGenerator"
        };
    // Conversions between fractions, decimals and percents belong here, while percent problems and
    // percent change are listed under ratio.
    if (family == "fraction")
        return {
            "MAddRationalGenerator", "MAddDecimalsGenerator", "MAddFractionsGenerator", "MAddMixedNumGenerator",
            "MAddImproperFractionsGenerator", "MSimplifyingNumericFractionsGenerator",
            "MSimplifyMixedNumbersGenerator", "MSimplifyImproperFractionsGenerator", "MMultiplyRationalGenerator",
            "MMultiplyDecimalsGenerator", "MMultiplyFractionsGenerator", "MMultiplyMixedNumbersGenerator",
            "MMultiplyImproperFractionsGenerator", "MDivideRationalGenerator", "MDivideDecimalsGenerator",
            "MDivideFractionsGenerator", "MDivideMixedNumbersGenerator", "MDivideImproperFractionsGenerator",
            "MFractionsDecimalsPercentsGenerator", "MFractionToDecimalGenerator", "MDecimalToFractionGenerator",
            "MDecimalToPercentGenerator", "MPercentToDecimalGenerator", "MPercentToFractionGenerator"
        };
    // The similar-figure word problems are here, but MSimilarFiguresGenerator is under geometry.
    // With nine classes, the family gets 72 round-trip rows (four presets in two formats each)
    // before any option rows.
    if (family == "ratio")
        return {
            "MProportionsGenerator", "MCheckProportionGenerator", "MPercentGenerator", "MPercentChangeGenerator",
            "MInterestGenerator", "MCompoundInterestGenerator", "MMarkupDiscountTaxGenerator",
            "MProportionWordProblemsGenerator", "MSimilarFigureWordProblemsGenerator"
        };
    if (family == "algebra")
        return {
            "MAddPolynomialGenerator", "MMultiplyPolyGenerator", "MDistributivePropGenerator",
            "MSimplifyVariableExpressionsGenerator", "MExponentGenerator", "MDividingExponentsGenerator",
            "MNegativeExponentsGenerator", "MPowerPropertyGenerator", "MVerbalExpressionGenerator"
        };
    // Equation systems are split: substitution and word problems are here, solving by graphing is
    // in the next family.
    if (family == "equation")
        return {
            "MOneStepEquationsGenerator", "MOneStepInequalitiesGenerator", "MMultiStepEquationsGenerator",
            "MMultiStepInequalitiesGenerator", "MOneStepWordProblemsGenerator", "MTwoStepEquationsGenerator",
            "MTwoStepInequalitiesGenerator", "MTwoStepWordProblemsGenerator", "MEqSystemSubstitutionGenerator",
            "MEqSystemWordProblemsGenerator"
        };
    if (family == "graphing")
        return {
            "MGraphLineGenerator", "MSlopeGenerator", "MLinearEquationsGenerator", "MEqSystemGraphingGenerator",
            "MPlottingPointsGenerator", "MDistanceGenerator", "MMidpointGenerator", "MGraphInequalitiesGenerator",
            "MInequalityForGraphGenerator", "MGraphLinearInequalityGenerator", "MTransformationsGenerator",
            "MTransformationTranslationGenerator", "MTransformationReflectionGenerator",
            "MTransformationRotationGenerator"
        };
    // This is the longest list, at 30 classes, so its tables grow fastest: 120 multiple-choice
    // rows come from the presets alone.
    if (family == "geometry")
        return {
            "MAngleMeasureGenerator", "MMeasuringAnglesGenerator", "MAngleRelationshipsGenerator",
            "MTriangleClassificationsGenerator", "MTriangleAngleSumGenerator", "MPythagoreanGenerator",
            "MSimpleAreasGenerator", "MAreaTrianglesGenerator", "MAreaSquaresGenerator", "MAreaRectanglesGenerator",
            "MAreaParallelogramsGenerator", "MAreaTrapezoidsGenerator", "MQuadrilateralAreaGenerator",
            "MCirclesGenerator", "MQuadrilateralsGenerator", "MQuadrilateralAngleSumGenerator",
            "MSimilarFiguresGenerator", "MSolidsGenerator", "MSurfaceAreaConesGenerator",
            "MSurfaceAreaCylindersGenerator", "MSurfaceAreaPrismsGenerator", "MSurfaceAreaPyramidsGenerator",
            "MSurfaceAreaSolidsGenerator", "MSurfaceAreaSphereGenerator", "MVolumeConesGenerator",
            "MVolumeCylindersGenerator", "MVolumePrismsGenerator", "MVolumePyramidsGenerator",
            "MVolumeSolidsGenerator", "MVolumeSphereGenerator"
        };
    // The ZPV mark stands after Generator in some names and before it in others, and both
    // spellings must be kept. dialogFormProblem replaces Generator wherever it stands, so
    // MMeanGeneratorZPV is expected to have a dialog named MMeanOptionsZPV, and
    // MCorrelationZPVGenerator one named MCorrelationZPVOptions.
    if (family == "statistics")
        return {
            "MCenterAndSpreadGeneratorZPV", "MModeGeneratorZPV", "MMedianGeneratorZPV", "MMeanGeneratorZPV",
            "MRangeGeneratorZPV", "MQuartilesGeneratorZPV", "MInterquartileRangeGeneratorZPV",
            "MMeanAbsoluteDeviationGeneratorZPV", "MReadingBarGraphGeneratorZPV", "MReadingDotPlotGeneratorZPV",
            "MReadingFrequencyTableGeneratorZPV", "MReadingLineGraphGeneratorZPV",
            "MReadingStemAndLeafPlotGeneratorZPV", "MRepresentingDataGeneratorZPV", "MBoxWhiskersPlotGeneratorZPV",
            "MStemLeafPlotGeneratorZPV", "MScatterPlotsZPVGenerator", "MCorrelationZPVGenerator",
            "MFindLinearRegressionZPVGenerator", "MApplyingStatModelsZPVGenerator"
        };
    // A mistyped family does not pass unnoticed in the row tables: addClassPresetRows answers an
    // empty list with one row that has no class name, and newTopicSet reports that row as a
    // problem.
    return {};
}
