/*
 * Builds the rows of the topic list and decides which of them a list widget shows. Two static
 * tables are turned into rows once, at construction: the index goes through a temporary tree so
 * that headings and entries can be sorted, while the suggested order is taken over line by line.
 * updateTopicList then moves the same row objects in and out of the widget for each search and
 * marks the best match. The catalogue owns the rows, but a list widget destroyed with rows in it
 * deletes them, so m_shownIn and m_shownRows record where they are.
 */
#include "mtopiccatalogue.h"

#include "cobject.h"
#include "mpreferences.h"

#include <QBrush>
#include <QCoreApplication>
#include <QFont>
#include <QListWidget>
#include <QListWidgetItem>
#include <QSet>
#include <QVariant>

#include <algorithm>

namespace {

// The level and the line order are all that tie an entry to its heading: moving a line within a
// table can move the topic to another group.
enum TopicLevel { Heading, Entry };

// One line of a catalogue source: a heading (or chapter) or an entry under the heading above it.
struct TopicSource
{
    TopicLevel level;
    // English source text. The marking macro leaves it unchanged, and the translation happens when
    // the rows are built.
    const char* label;
    // Name by which the generator class is looked up at run time, empty for a heading that opens
    // nothing itself. A heading may have both a class and entries, as "Area" does, and one class
    // may stand under several labels: "Integers" and "Rational numbers" under "Adding and
    // subtracting" both name MAddRationalGenerator.
    const char* className;
};

// The alphabetical index in build order; display order is sorted by label.
const TopicSource indexSource[] = {
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Adding and subtracting"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Decimals"), "MAddDecimalsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Fractions"), "MAddFractionsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Improper fractions"), "MAddImproperFractionsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Integers"), "MAddRationalGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Mixed numbers"), "MAddMixedNumGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Polynomials"), "MAddPolynomialGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Rational numbers"), "MAddRationalGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Angles"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Drawing"), "MAngleMeasureGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Measuring"), "MMeasuringAnglesGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Relationships"), "MAngleRelationshipsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Area"), "MSimpleAreasGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Circles"), "MCirclesGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Parallelograms"), "MAreaParallelogramsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Quadrilaterals"), "MQuadrilateralAreaGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Rectangles"), "MAreaRectanglesGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Squares"), "MAreaSquaresGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Trapezoids"), "MAreaTrapezoidsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Triangles"), "MAreaTrianglesGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Bar graphs"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Reading"), "MReadingBarGraphGeneratorZPV"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Box-and-whisker plots"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Drawing"), "MBoxWhiskersPlotGeneratorZPV"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Circles"), "MCirclesGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Classifying"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Triangles"), "MTriangleClassificationsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Quadrilaterals"), "MQuadrilateralsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Combining like terms"), "MSimplifyVariableExpressionsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Cones"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Surface area"), "MSurfaceAreaConesGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Volume"), "MVolumeConesGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Correlation"), "MCorrelationZPVGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Custom question"), "MCustomQuestionGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Cylinders"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Surface area"), "MSurfaceAreaCylindersGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Volume"), "MVolumeCylindersGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Decimal places"), "MNamingPlacesGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Decimals"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Adding and subtracting"), "MAddDecimalsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "And fractions"), "MDecimalToFractionGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "And percents"), "MDecimalToPercentGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Dividing"), "MDivideDecimalsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Multiplying"), "MMultiplyDecimalsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Rounding"), "MRoundingGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "With the order of operations"), "MOrderOfOpDecimalsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Writing using words"), "MWritingDecimalsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Writing, given words"), "MReadingDecimalsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Distance Formula"), "MDistanceGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Distributive Property"), "MDistributivePropGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Dividing"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Decimals"), "MDivideDecimalsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Divisibility"), "MDivisibilityGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Exponents"), "MDividingExponentsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Fractions"), "MDivideFractionsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Improper fractions"), "MDivideImproperFractionsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Integers"), "MDivideRationalGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Mixed numbers"), "MDivideMixedNumbersGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Monomials"), "MDividingExponentsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Divisibility"), "MDivisibilityGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Dot plots"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Drawing"), "MRepresentingDataGeneratorZPV"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Reading"), "MReadingDotPlotGeneratorZPV"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Equations"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Multi-step"), "MMultiStepEquationsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "One-step"), "MOneStepEquationsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "One-step word problems"), "MOneStepWordProblemsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Proportions"), "MProportionsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Two-step"), "MTwoStepEquationsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Two-step word problems"), "MTwoStepWordProblemsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Evaluating expressions"), "MEvaluatingExpressionsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Exponents"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Applying the properties of"), "MExponentGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Dividing / The Quotient Property"), "MDividingExponentsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Multiplying / The Product Property"), "MExponentGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Negative"), "MNegativeExponentsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Power Property"), "MPowerPropertyGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Factoring"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Integers"), "MFactoringGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Monomials"), "MFactoringMonomialsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Fractions"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Adding and subtracting"), "MAddFractionsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "And decimals"), "MFractionToDecimalGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "And percents"), "MFractionsDecimalsPercentsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Dividing"), "MDivideFractionsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Multiplying"), "MMultiplyFractionsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Simplifying algebraic fractions"), "MDividingExponentsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Simplifying numeric fractions"), "MSimplifyingNumericFractionsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "With the order of operations"), "MOrderOfOpFractionsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Frequency table"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Reading"), "MReadingFrequencyTableGeneratorZPV"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Graphing"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Inequalities"), "MGraphInequalitiesGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Linear equations"), "MGraphLineGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Linear inequalities"), "MGraphLinearInequalityGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Greatest common factor"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Integers"), "MGCFGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Monomials"), "MGCFMonomialsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Improper fractions"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Adding and subtracting"), "MAddImproperFractionsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Dividing"), "MDivideImproperFractionsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Multiplying"), "MMultiplyImproperFractionsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Simplifying"), "MSimplifyImproperFractionsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "With the order of operations"), "MOrderOfOpImproperFractionsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Inequalities"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Graphing"), "MGraphInequalitiesGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Multi-step"), "MMultiStepInequalitiesGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "One-step"), "MOneStepInequalitiesGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Two-step"), "MTwoStepInequalitiesGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Writing, given a graph"), "MInequalityForGraphGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Integers"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Adding and subtracting"), "MAddRationalGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Dividing"), "MDivideRationalGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Divisibility"), "MDivisibilityGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Factoring"), "MFactoringGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Greatest common factor"), "MGCFGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Least common multiple"), "MLCMGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Multiplying"), "MMultiplyRationalGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Rounding"), "MRoundingIntegersGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "With the order of operations"), "MOrderOfOpGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Writing using words"), "MWritingWholeNumbersGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Writing, given words"), "MReadingWholeNumbersGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Interest"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Compound"), "MCompoundInterestGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Simple"), "MInterestGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Interquartile range"), "MInterquartileRangeGeneratorZPV"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Least common multiple"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Integers"), "MLCMGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Monomials"), "MLCMMonomialsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Line graphs"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Reading"), "MReadingLineGraphGeneratorZPV"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Linear equations"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Graphing"), "MGraphLineGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Slope"), "MSlopeGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Writing"), "MLinearEquationsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Linear inequalities"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Graphing"), "MGraphLinearInequalityGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Mean"), "MMeanGeneratorZPV"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Mean absolute deviation"), "MMeanAbsoluteDeviationGeneratorZPV"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Median"), "MMedianGeneratorZPV"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Midpoint Formula"), "MMidpointGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Mixed numbers"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Adding and subtracting"), "MAddMixedNumGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Dividing"), "MDivideMixedNumbersGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Multiplying"), "MMultiplyMixedNumbersGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Simplifying"), "MSimplifyMixedNumbersGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "With the order of operations"), "MOrderOfOpMixedNumbersGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Mode"), "MModeGeneratorZPV"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Monomials"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Dividing"), "MDividingExponentsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Factoring"), "MFactoringMonomialsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Greatest common factor"), "MGCFMonomialsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Least common multiple"), "MLCMMonomialsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Multiplying"), "MExponentGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Powers of"), "MPowerPropertyGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Multiplying"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Decimals"), "MMultiplyDecimalsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Exponents"), "MExponentGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Fractions"), "MMultiplyFractionsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Integers"), "MMultiplyRationalGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Mixed numbers"), "MMultiplyMixedNumbersGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Monomials"), "MExponentGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Polynomials"), "MMultiplyPolyGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Scientific notation"), "MSciNotOperationsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Naming decimal places"), "MNamingPlacesGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Order of operations"), "MOrderOfOpGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Percents"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "And decimals"), "MPercentToDecimalGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "And fractions"), "MPercentToFractionGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Markup, discount, and tax"), "MMarkupDiscountTaxGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Of change"), "MPercentChangeGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Simple and compound interest"), "MInterestGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Questions involving percent"), "MPercentGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Plotting points"), "MPlottingPointsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Polynomials"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Adding and subtracting"), "MAddPolynomialGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Multiplying"), "MMultiplyPolyGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Prisms"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Surface area"), "MSurfaceAreaPrismsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Volume"), "MVolumePrismsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Proportions"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Similar figures"), "MSimilarFiguresGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Similar figure word problems"), "MSimilarFigureWordProblemsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Solving"), "MProportionsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Testing"), "MCheckProportionGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Word problems"), "MProportionWordProblemsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Pyramids"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Surface area"), "MSurfaceAreaPyramidsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Volume"), "MVolumePyramidsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Pythagorean Theorem"), "MPythagoreanGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Quadrilaterals"), "MQuadrilateralsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Angle sum"), "MQuadrilateralAngleSumGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Area"), "MQuadrilateralAreaGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Classifying"), "MQuadrilateralsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Quartiles"), "MQuartilesGeneratorZPV"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Range"), "MRangeGeneratorZPV"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Rational numbers"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Adding and subtracting"), "MAddRationalGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Dividing"), "MDivideRationalGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Multiplying"), "MMultiplyRationalGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "With the order of operations"), "MOrderOfOpGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Reflections"), "MTransformationReflectionGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Regressions"), "MApplyingStatModelsZPVGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Rotations"), "MTransformationRotationGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Rounding"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Decimals"), "MRoundingGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Integers"), "MRoundingIntegersGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Scatter plots"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Drawing and describing"), "MScatterPlotsZPVGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "With statistical models"), "MApplyingStatModelsZPVGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Scientific notation"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Multiplying"), "MSciNotOperationsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Writing"), "MScientificNotationGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Similar figures"), "MSimilarFiguresGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Given a drawing"), "MSimilarFiguresGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Word problems"), "MSimilarFigureWordProblemsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Simplifying variable expressions"), "MSimplifyVariableExpressionsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Slope"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Finding"), "MSlopeGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Slope-intercept form"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Graphing"), "MGraphLineGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Writing"), "MLinearEquationsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Solids"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Classifying"), "MSolidsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Surface area"), "MSurfaceAreaSolidsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Volume"), "MVolumeSolidsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Spheres"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Surface area"), "MSurfaceAreaSphereGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Volume"), "MVolumeSphereGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Squares and square roots"), "MSquareRootGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Statistics"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Center and spread"), "MCenterAndSpreadGeneratorZPV"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Scatter plots"), "MScatterPlotsZPVGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Using statistical models"), "MApplyingStatModelsZPVGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Visualizing data"), "MRepresentingDataGeneratorZPV"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Stem-and-leaf plots"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Drawing"), "MStemLeafPlotGeneratorZPV"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Reading"), "MReadingStemAndLeafPlotGeneratorZPV"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Surface area"), "MSurfaceAreaSolidsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Systems of equations"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Graphing"), "MEqSystemGraphingGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Substitution"), "MEqSystemSubstitutionGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Word problems"), "MEqSystemWordProblemsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Transformations"), "MTransformationsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "All"), "MTransformationsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Reflections"), "MTransformationReflectionGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Rotations"), "MTransformationRotationGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Translations"), "MTransformationTranslationGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Trend lines"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Calculating"), "MFindLinearRegressionZPVGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Using"), "MApplyingStatModelsZPVGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Triangles"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Angle sum"), "MTriangleAngleSumGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Area"), "MAreaTrianglesGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Classifying"), "MTriangleClassificationsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Variable expressions"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Evaluating"), "MEvaluatingExpressionsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Simplifying"), "MSimplifyVariableExpressionsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Verbal expressions"), "MVerbalExpressionGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Volume"), "MVolumeSolidsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Word problems"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "One-step equations"), "MOneStepWordProblemsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Proportions"), "MProportionWordProblemsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Similar figures"), "MSimilarFigureWordProblemsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Systems of equations"), "MEqSystemWordProblemsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Two-step equations"), "MTwoStepWordProblemsGenerator"},
};

// The suggested order: chapters with their topics, shown as listed.
const TopicSource suggestedSource[] = {
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Integers, Decimals, and Fractions"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Naming decimal places and rounding"), "MNamingPlacesGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Writing numbers with words"), "MWritingWholeNumbersGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Adding and subtracting"), "MAddRationalGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Multiplying"), "MMultiplyRationalGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Dividing"), "MDivideRationalGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Factoring"), "MFactoringGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Greatest common factor"), "MGCFGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Least common multiple"), "MLCMGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Simplifying fractions"), "MSimplifyingNumericFractionsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Converting fractions and decimals"), "MFractionToDecimalGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Beginning Algebra"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Verbal expressions"), "MVerbalExpressionGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Order of operations"), "MOrderOfOpGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "The Distributive Property"), "MDistributivePropGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Equations"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "One-step equations"), "MOneStepEquationsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "One-step equations, word problems"), "MOneStepWordProblemsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Two-step equations"), "MTwoStepEquationsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Two-step equations word problems"), "MTwoStepWordProblemsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Multi-step equations"), "MMultiStepEquationsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Inequalities"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Graphing single-variable inequalities"), "MGraphInequalitiesGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "One-step inequalities"), "MOneStepInequalitiesGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Two-step inequalities"), "MTwoStepInequalitiesGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Multi-step inequalities"), "MMultiStepInequalitiesGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Factors and Exponents"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Divisibility"), "MDivisibilityGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Properties of exponents"), "MExponentGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Writing scientific notation"), "MScientificNotationGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Operations and scientific notation"), "MSciNotOperationsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Proportions and Similarity"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Checking for a proportion"), "MCheckProportionGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Solving proportions"), "MProportionsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Proportions word problems"), "MProportionWordProblemsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Similar figures"), "MSimilarFiguresGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Similar figures word problems"), "MSimilarFigureWordProblemsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Percents"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Fractions, decimals, and percents"), "MFractionsDecimalsPercentsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Percents"), "MPercentGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Percent of change"), "MPercentChangeGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Markup, discount, and tax"), "MMarkupDiscountTaxGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Simple and compound interest"), "MInterestGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Linear Equations and Inequalities"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Plotting points"), "MPlottingPointsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "The Midpoint Formula"), "MMidpointGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Slope"), "MSlopeGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Graphing linear equations"), "MGraphLineGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Writing linear equations"), "MLinearEquationsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Graphing linear inequalities"), "MGraphLinearInequalityGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Graphing systems of equations"), "MEqSystemGraphingGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Solving systems of equations by substitution"), "MEqSystemSubstitutionGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Systems of equations word problems"), "MEqSystemWordProblemsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Plane Figures"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Drawing and measuring angles"), "MAngleMeasureGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Angle relationships"), "MAngleRelationshipsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Triangles"), "MTriangleClassificationsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Quadrilaterals"), "MQuadrilateralsGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Area of triangles and quadrilaterals"), "MSimpleAreasGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Circles"), "MCirclesGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Transformations"), "MTransformationsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Solid Figures"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Classifying, volume, and surface area"), "MSolidsGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Right Triangles"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Squares and square roots"), "MSquareRootGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "The Pythagorean Theorem"), "MPythagoreanGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "The Distance Formula"), "MDistanceGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Beginning Polynomials"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Adding and subtracting"), "MAddPolynomialGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Multiplying"), "MMultiplyPolyGenerator"},
    {Heading, QT_TRANSLATE_NOOP("MainWindow", "Statistics"), ""},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Visualizing data"), "MRepresentingDataGeneratorZPV"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Center and spread"), "MCenterAndSpreadGeneratorZPV"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Scatter plots"), "MScatterPlotsZPVGenerator"},
    {Entry, QT_TRANSLATE_NOOP("MainWindow", "Using statistical models"), "MApplyingStatModelsZPVGenerator"},
};

// Kept as source text like the table labels and translated when the tail rows are built.
const char noMatchText[] = QT_TRANSLATE_NOOP("MainWindow", "No topics match your search terms");
// Label of the last row of both tails. Each tail has a row object of its own with this label, as
// the tails are separate lists that each delete their rows.
const char ownQuestionText[] = QT_TRANSLATE_NOOP("MainWindow", "Enter your own question");
const char ownQuestionClass[] = "MCustomQuestionGenerator";
// Not translated.
const char separatorText[] = "- - - - - - - - - - - - - - - - - - - - - - -";

// The class name of a row whose generator class is not registered.
constexpr int unavailableClassRole = Qt::UserRole + 1;

// The context must be the one given to QT_TRANSLATE_NOOP in the tables, or the lookup finds
// nothing and the English source text comes back. Labels are translated while the catalogue is
// constructed, so a translator installed later does not change rows that already exist.
QString translatedLabel(const char* source)
{
    return QCoreApplication::translate("MainWindow", source);
}

// A heading of the index while it is built, and its entries.
struct TopicIndexEntry
{
    // Already translated, since the entries are sorted by what the user reads.
    QString label;
    // Still a name here; the lookup of the class waits until the row is made.
    CString className;
};

// Works as a small tree node handled by the topicNode functions below: topicNodeInit must come
// first, and topicNodeDestroy must run before the heading itself is deleted, because the struct
// has no destructor that frees its entries.
struct TopicIndexHeading
{
    QString label;
    // Empty for a heading without a topic of its own, which then becomes an italic row.
    CString className;
    // Owned by the heading, the list as well as the entries in it. Null before topicNodeInit and
    // after topicNodeDestroy, so the functions that add or sort entries may be called just between
    // the two.
    QList<TopicIndexEntry*>* entries = nullptr;
};

// Allocates a fresh entry list without looking at an old one, so a second call on the same heading
// needs topicNodeDestroy in between or the first list is lost.
void topicNodeInit(TopicIndexHeading* heading, const QString& label, const CString& className)
{
    heading->label = label;
    heading->className = className;
    heading->entries = new QList<TopicIndexEntry*>;
}

// Appends in call order; sorting is a separate step, so that it is done once per heading and not
// for each entry.
void topicNodeAddEntry(TopicIndexHeading* heading, const QString& label, const CString& className)
{
    heading->entries->append(new TopicIndexEntry{label, className});
}

// Moves the entry pointers and leaves the entries where they are. With the English labels,
// "Classifying" is listed as Triangles, Quadrilaterals and comes out as Quadrilaterals, Triangles.
void topicNodeSortEntries(TopicIndexHeading* heading)
{
    // Stable, so that two entries whose labels compare equal, which a translation can bring about,
    // keep the order of the table.
    std::stable_sort(heading->entries->begin(), heading->entries->end(),
                     [](const TopicIndexEntry* a, const TopicIndexEntry* b) { return topicLabelLess(a->label, b->label); });
}

// Frees what the heading owns but not the heading, which the caller deletes. It reads through the
// entry list, so it must not be called twice in a row without topicNodeInit.
void topicNodeDestroy(TopicIndexHeading* heading)
{
    // The entries go first: deleting the list alone would free the pointers and leak the objects
    // behind them.
    qDeleteAll(*heading->entries);
    delete heading->entries;
    heading->entries = nullptr;
    heading->label.clear();
    heading->className = CString();
}

// The headings of the index in build order, each with its entries in the order listed.
QList<TopicIndexHeading*> buildTopicIndex()
{
    // The caller takes over the headings and has to destroy and delete each one;
    // buildIndexTopicList does so as it uses them up.
    QList<TopicIndexHeading*> headings;
    for (const TopicSource& line : indexSource) {
        if (line.level == Heading) {
            auto* heading = new TopicIndexHeading;
            topicNodeInit(heading, translatedLabel(line.label), CString(line.className));
            headings.append(heading);
        } else {
            // The entry goes to the heading read most recently. This needs the table to begin with
            // a heading, because last() must not be called on an empty list.
            topicNodeAddEntry(headings.last(), translatedLabel(line.label), CString(line.className));
        }
    }
    return headings;
}

// Blank rows separate the chapters of the suggested order and frame the separator in the standard
// tail. An indented row with an empty label would count as a spacer too, which is why
// updateTopicList asks this question before isIndented.
bool isSpacer(const QListWidgetItem* row)
{
    return row->text().trimmed().isEmpty();
}

// The leading blank put there by addIndentedTopicItem is the sole mark that a row is an entry; no
// level is stored with the row. A translated heading label must therefore not begin with a blank,
// or the heading would be taken for an entry of the group above it.
bool isIndented(const QListWidgetItem* row)
{
    const QString text = row->text();
    return !text.isEmpty() && text.at(0) == QLatin1Char(' ');
}

// Words are matched as parts of the text, in any order and without regard to case: "sub add" finds
// "Adding and subtracting". With no words the answer is true, and this is how an empty search
// shows the complete list.
bool matchesAll(const QListWidgetItem* row, const QStringList& words)
{
    const QString text = row->text();
    for (const QString& word : words)
        if (!text.contains(word, Qt::CaseInsensitive))
            return false;
    return true;
}

} // namespace

// Compares by the collation rules of the user's locale, so that accented letters land where a
// reader expects them and not after "z". Labels that compare equal give false both ways, as the
// sort algorithms require.
bool topicLabelLess(const QString& a, const QString& b)
{
    return a.localeAwareCompare(b) < 0;
}

// Rows exist from here on without belonging to a widget; the first updateTopicList call puts some
// of them on display.
MTopicCatalogue::MTopicCatalogue()
{
    buildTopicLists();
}

// The order matters: first drop pointers to rows that a destroyed widget has already deleted, then
// empty a widget that is still alive, and delete the rows last. Without the first step those rows
// would be deleted twice.
MTopicCatalogue::~MTopicCatalogue()
{
    forgetRowsOfDestroyedWidget();
    takeRowsOut(m_shownIn);
    qDeleteAll(m_indexRows);
    qDeleteAll(m_suggestedRows);
    // This covers m_noMatchRow as well, which is a second pointer to the first row of this tail
    // and must not be deleted separately.
    qDeleteAll(m_noMatchTail);
    qDeleteAll(m_standardTail);
}

// Brings the catalogue's lists back in line after the widget has died. The test relies on
// m_shownIn reading null once the widget is gone while m_shownRows still names the rows it held.
// If the widget lives, or if takeRowsOut has emptied the record, there is nothing to forget.
void MTopicCatalogue::forgetRowsOfDestroyedWidget()
{
    // A list widget deletes the rows it holds when it is destroyed.
    if (m_shownIn || m_shownRows.isEmpty())
        return;
    // The pointers in this set may refer to deleted rows, so they are compared as addresses and
    // not followed. The set keeps the test cheap while four lists are searched.
    const QSet<QListWidgetItem*> gone(m_shownRows.cbegin(), m_shownRows.cend());
    // The rows are removed without a delete, because the widget has already deleted them. The
    // tails are included since their rows are shown and recorded like the topics.
    for (QList<QListWidgetItem*>* rows : {&m_indexRows, &m_suggestedRows, &m_noMatchTail, &m_standardTail})
        rows->removeIf([&gone](QListWidgetItem* row) { return gone.contains(row); });
    if (gone.contains(m_noMatchRow))
        m_noMatchRow = nullptr;
    // Without this a second call would repeat the work, and a new row that happened to get an old
    // address could be taken for a deleted one.
    m_shownRows.clear();
}

// Makes a row and returns it; despite the name it is added to no list, and the caller must store
// it in one of the row lists that the destructor clears. The class name decides the kind of row:
// empty gives a heading, spacer or plain text, a registered name gives a topic, and an
// unregistered one gives an unavailable topic.
QListWidgetItem* MTopicCatalogue::addTopicItem(const QString& label, const CString& className)
{
    auto* row = new QListWidgetItem(label);
    // Trimmed because the label of an entry arrives with its indentation in front.
    row->setToolTip(label.trimmed());
    // An empty name is not looked up, so that a heading without a topic is told apart from a topic
    // whose class is missing.
    CRuntimeClass* record = className.isEmpty() ? nullptr : findRuntimeClass(className);
    // Stored as a plain void pointer, the type topicClass asks for when it reads the value back;
    // the two casts must stay in step. The role is set for headings too, with a null pointer.
    row->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(record)));
    // The name is kept just for classes that were not found. Its presence is what
    // isUnavailableTopic tests, and it makes activation answer with "not available yet" where a
    // heading would show the heading notice.
    if (!className.isEmpty() && !record)
        row->setData(unavailableClassRole, QString::fromUtf8(className.data()));
    // Blank rows cannot be selected or activated. Headings and the dashed separator have text and
    // keep their flags.
    if (label.isEmpty())
        row->setFlags(row->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    // A missing class makes the row italic whatever the reason, so headings, the separator, the
    // no-match message and unavailable topics share this look.
    if (!record) {
        // Only the italic attribute is set: the rest comes from the list's font.
        QFont font;
        font.setItalic(true);
        row->setFont(font);
    }
    return row;
}

// The blanks become part of the row's text. They are the indentation the user sees and also what
// isIndented looks for, so changing them to another character would break the grouping in
// updateTopicList and bestMatch.
QListWidgetItem* MTopicCatalogue::addIndentedTopicItem(const QString& label, const CString& className)
{
    return addTopicItem(QStringLiteral("   ") + label, className);
}

// Null has several meanings here: no item, a heading or spacer, or a topic whose class is not
// registered. Callers that need to tell the last case apart ask isUnavailableTopic.
CRuntimeClass* MTopicCatalogue::topicClass(const QListWidgetItem* item)
{
    return item ? static_cast<CRuntimeClass*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

// A row counts as unavailable when it names a class but has none. Headings fail the last test
// because addTopicItem stores no name for them, and a null item gives false.
bool MTopicCatalogue::isUnavailableTopic(const QListWidgetItem* item)
{
    return item && !topicClass(item) && !item->data(unavailableClassRole).toString().isEmpty();
}

// Picks the row to mark, in three passes from the closest match to the loosest, and returns null
// when there are no words or no topic is shown. It expects the rows in display order and without
// the tails, since the "own question" row is a topic and could otherwise win the last pass.
QListWidgetItem* MTopicCatalogue::bestMatch(const QList<QListWidgetItem*>& shown, const QStringList& words)
{
    if (words.isEmpty())
        return nullptr;
    // Unavailable topics count, so the mark can land on one and activating it explains why it does
    // not open.
    const auto isTopic = [](const QListWidgetItem* row) { return topicClass(row) || isUnavailableTopic(row); };
    // A row whose label begins with the search text: itself, or for a heading without a topic of
    // its own the first topic under it.
    const QString searchText = words.join(QLatin1Char(' '));
    // Searching the index for "ang" reaches the heading "Angles", which has no class. The inner
    // loop then returns its first entry, "Drawing", although that label does not contain the
    // search text.
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (!shown.at(i)->text().trimmed().startsWith(searchText, Qt::CaseInsensitive))
            continue;
        // A heading with a class, such as "Area", is itself the answer and its entries are not
        // looked at.
        if (isTopic(shown.at(i)))
            return shown.at(i);
        // The walk stops at the first row that is not indented, which is the next heading or a
        // spacer, so a topic of another group is not picked. If the group holds no topic, the
        // outer loop goes on to the next row that begins with the text.
        for (qsizetype j = i + 1; j < shown.size() && isIndented(shown.at(j)); ++j) {
            if (isTopic(shown.at(j)))
                return shown.at(j);
        }
    }
    // Else the first topic that holds every word, else the first topic shown.
    for (QListWidgetItem* row : shown) {
        // Reached when no label begins with the text. For "subtracting" the heading "Adding and
        // subtracting" holds the word but is no topic, so the entry of that name under "Decimals"
        // is returned.
        if (isTopic(row) && matchesAll(row, words))
            return row;
    }
    // Covers a search that matches headings without a class and nothing else: "leaf" finds just
    // "Stem-and-leaf plots" in the index, and the first topic shown is its entry "Drawing".
    for (QListWidgetItem* row : shown) {
        if (isTopic(row))
            return row;
    }
    return nullptr;
}

// Runs once, from the constructor. It appends to the lists without clearing them, so a second call
// would double the rows.
void MTopicCatalogue::buildTopicLists()
{
    buildIndexTopicList();
    buildSuggestedTopicList();

    // Made without a class, so it is no topic and activating it is treated like activating a
    // heading.
    m_noMatchRow = addTopicItem(translatedLabel(noMatchText), CString());
    m_noMatchRow->setForeground(QBrush(Qt::red));
    // The tail holds the owning pointer; m_noMatchRow merely gives quick access to the same row.
    m_noMatchTail.append(m_noMatchRow);
    m_noMatchTail.append(addTopicItem(translatedLabel(ownQuestionText), CString(ownQuestionClass)));

    // The standard tail reads blank row, dashes, blank row, own question. The blank rows here
    // bypass the spacer logic of updateTopicList, which handles just the topic rows.
    m_standardTail.append(addTopicItem(QString(), CString()));
    m_standardTail.append(addTopicItem(QLatin1String(separatorText), CString()));
    m_standardTail.append(addTopicItem(QString(), CString()));
    m_standardTail.append(addTopicItem(translatedLabel(ownQuestionText), CString(ownQuestionClass)));
}

// Turns the index table into rows sorted on two levels: the headings among themselves, and the
// entries within their heading. Sorting the finished rows would not do, because entries would be
// torn from their headings; hence the detour through the heading nodes.
void MTopicCatalogue::buildIndexTopicList()
{
    QList<TopicIndexHeading*> headings = buildTopicIndex();
    // This moves just the heading pointers, and the entries travel along with their heading. Equal
    // labels keep the order of the table.
    std::stable_sort(headings.begin(), headings.end(), [](const TopicIndexHeading* a, const TopicIndexHeading* b) {
        return topicLabelLess(a->label, b->label);
    });
    // Takes the headings out one by one and frees each as soon as its rows exist, so nothing of
    // the temporary tree is left when the loop ends.
    while (!headings.isEmpty()) {
        TopicIndexHeading* heading = headings.takeFirst();
        topicNodeSortEntries(heading);
        // The heading row must come directly before its entries: updateTopicList and bestMatch
        // work out the groups from the row order.
        m_indexRows.append(addTopicItem(heading->label, heading->className));
        for (const TopicIndexEntry* entry : std::as_const(*heading->entries))
            m_indexRows.append(addIndentedTopicItem(entry->label, entry->className));
        // Clears the entries before the delete that follows, which frees nothing but the node
        // itself. The rows hold their own copies of the labels.
        topicNodeDestroy(heading);
        delete heading;
    }
}

// Keeps the order of the table, since it is a teaching sequence and not an alphabetical one.
// Translated labels therefore stay where the table puts them.
void MTopicCatalogue::buildSuggestedTopicList()
{
    bool first = true;
    for (const TopicSource& line : suggestedSource) {
        if (line.level == Heading) {
            // A spacer goes in front of every chapter but the first, so the list neither begins
            // nor ends with a blank row.
            if (!first)
                m_suggestedRows.append(addTopicItem(QString(), CString()));
            first = false;
            // The class column of a chapter line is ignored: chapters are plain headings in this
            // order, and a name entered there would have no effect.
            m_suggestedRows.append(addTopicItem(translatedLabel(line.label), CString()));
        } else {
            m_suggestedRows.append(addIndentedTopicItem(translatedLabel(line.label), CString(line.className)));
        }
    }
}

// Empties the widget without deleting anything, because takeItem hands a row back to the caller,
// whereas clear() would delete the rows the catalogue still needs. Any item another piece of code
// had put into the widget would be taken out as well and deleted by nobody. With a null list just
// the record of shown rows is reset.
void MTopicCatalogue::takeRowsOut(QListWidget* list)
{
    if (list) {
        while (list->count() > 0)
            list->takeItem(0);
    }
    m_shownRows.clear();
}

// Refills the widget for a search text and an order, where 1 is the suggested order and any other
// value the index. A heading that matches brings its whole group, and an entry that matches brings
// its heading. In the suggested order, "area" leaves "Plane Figures" with "Area of triangles and
// quadrilaterals", a spacer, and "Solid Figures" with "Classifying, volume, and surface area",
// followed by the standard tail.
void MTopicCatalogue::updateTopicList(QListWidget* list, const QString& searchText, int order)
{
    MPreferences& preferences = MPreferences::global();
    // Reduced to 0 or 1, so that an unexpected order value is stored as the index, which is also
    // what is shown for it.
    const int sortBy = order == 1 ? 1 : 0;
    // Saved just when the order changes, so a call that differs in nothing but the search text
    // writes no preferences. This happens before the check for a null list, so the choice is kept
    // even then.
    if (preferences.sortBy != sortBy) {
        preferences.sortBy = sortBy;
        preferences.save();
    }

    // Must come before any row is touched: if the previous widget was destroyed, its rows are gone
    // and the lists still point to them.
    forgetRowsOfDestroyedWidget();
    // An item can belong to one list widget at a time, so the rows have to leave the old widget
    // before the new one can accept them.
    if (m_shownIn != list)
        takeRowsOut(m_shownIn);
    m_shownIn = list;
    // Needed even for the same widget, since the list is built anew for each call. It also resets
    // m_shownRows, which is filled again below in step with the widget.
    takeRowsOut(list);
    if (!list)
        return;

    // Splits at blanks and drops empty parts, so an empty or blank search text gives no words.
    // Then every row matches and nothing is marked at the end.
    const QStringList words = searchText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QList<QListWidgetItem*>& rows = order == 1 ? m_suggestedRows : m_indexRows;

    // Starts as true so that a spacer is not shown at the top when the first chapters have no
    // match.
    bool lastWasSpacer = true;
    // True while the current heading itself matches; its entries are then shown without being
    // tested.
    bool headingMatched = false;
    // True once the current heading is in the widget, so that several matching entries bring it in
    // just once.
    bool headingShown = false;
    // The latest heading passed, whether shown or not, held ready in case one of its entries
    // matches.
    QListWidgetItem* topLevel = nullptr;
    // The two additions belong together: m_shownRows must list the rows of the widget in the same
    // order, for bestMatch and for the case that the widget is destroyed.
    auto show = [&](QListWidgetItem* row) {
        list->addItem(row);
        m_shownRows.append(row);
    };
    // For headings and entries. Clearing the flag allows the next spacer to appear; spacers go
    // through show instead and set the flag themselves.
    auto append = [&](QListWidgetItem* row) {
        show(row);
        lastWasSpacer = false;
    };

    for (QListWidgetItem* row : rows) {
        // A spacer is shown just after a visible heading or entry. Chapters without a match leave
        // nothing between their spacers, and the flag reduces such a run to a single blank row.
        if (isSpacer(row)) {
            headingMatched = false;
            if (!lastWasSpacer) {
                show(row);
                lastWasSpacer = true;
            }
        } else if (isIndented(row)) {
            // A search for "angles" in the index matches the heading "Angles", so Drawing,
            // Measuring and Relationships are listed although none of them contains the word.
            if (headingMatched) {
                append(row);
            } else if (matchesAll(row, words)) {
                // With the same search, "Area" does not match but "Rectangles" and "Triangles"
                // below it do. The heading is added in front of "Rectangles" and not again for
                // "Triangles".
                if (!headingShown && topLevel) {
                    append(topLevel);
                    headingShown = true;
                }
                append(row);
            }
        } else {
            // Remembered before the test, because a heading that does not match may still be
            // needed by an entry.
            topLevel = row;
            // Both flags start over with each heading. A heading that matches is shown at once and
            // so counts as shown.
            headingMatched = headingShown = matchesAll(row, words);
            if (headingMatched)
                append(row);
        }
    }

    // Removes a spacer left at the end when the later chapters had no match. The flag is also true
    // when nothing was shown at all, and the count excludes that case.
    if (lastWasSpacer && list->count() > 0) {
        // Taken out but not deleted, since the row still belongs to m_suggestedRows. m_shownRows
        // has to lose its last row too, to stay equal to the widget.
        list->takeItem(list->count() - 1);
        m_shownRows.removeLast();
    }

    // The row Return opens is marked; the tails are never chosen.
    QListWidgetItem* marked = bestMatch(m_shownRows, words);

    // The tail is chosen once, before its first row is added, so the growing count does not switch
    // tails midway. An empty widget means that no topic matched. The tail rows go through show as
    // well, so they are recorded in case the widget is destroyed.
    for (QListWidgetItem* row : list->count() == 0 ? m_noMatchTail : m_standardTail)
        show(row);

    // Done after the tail is in place, so the widget scrolls with its final contents.
    if (marked) {
        list->setCurrentItem(marked);
        list->scrollToItem(marked);
    } else {
        // No search words or no topic to mark: the current row is cleared so that nothing left
        // from the refill stays marked.
        list->setCurrentRow(-1);
    }
}
