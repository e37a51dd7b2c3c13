#pragma once

#include "cstring.h"
#include "mlayoutbox.h"
#include "moperandlist.h"
#include "mprintable.h"
#include "mterm.h"

#include <QList>

#include <cstdint>
#include <QMetaType>

class CArchive;
class CObList;
class CPtrList;
class MEvaluation;
class MExpVector2D;
class MExpVector3D;
class MIntPolynomial;
class MIntegral;
class MLabel;
class MMatrix;
class MNumber;
class MPaintContext;
class MSolutionSet;
class MSolveDomain;
class MSummation;
class MVariableList;
class MVariablePower;
class MVectorVar;
class QFont;

// Node kinds of an expression tree.
enum MExpressionKind : int {
    KindSum = 10,                 // two or more terms
    KindProduct = 11,             // two or more factors
    KindQuotient = 12,            // numerator, denominator
    KindPower = 13,               // base, exponent
    KindTerm = 14,                // a leaf; the value is the node's term
    KindAbsoluteValue = 15,
    KindRoot = 16,                // index, radicand
    KindLog = 17,                 // base, argument
    KindMatrix = 18,              // payload
    KindSummation = 19,           // payload
    KindSin = 20,
    KindCos = 21,
    KindTan = 22,
    KindSec = 23,
    KindCsc = 24,
    KindCot = 25,
    KindArcsin = 26,
    KindArccos = 27,
    KindArctan = 28,
    KindLimit = 29,               // variable, approached value, function, optional direction (−1 or 1)
    KindComposition = 30,         // two or more functions in written order
    KindEvaluation = 31,          // payload
    KindPrimeDerivative = 32,     // order, function, optional argument
    KindLeibnizDerivative = 33,   // order, function, variable of differentiation
    KindArcsec = 34,
    KindArccsc = 35,
    KindArccot = 36,
    KindIntegral = 37,            // payload
    KindGreatestInteger = 38,
    KindFactorial = 39,
    KindPermutations = 40,        // n, r
    KindCombinations = 41,        // n, r
    KindVectorVariable = 42,      // payload
    KindVector2D = 43,            // payload
    KindVector3D = 44,            // payload
    KindNorm = 45,
    KindIllegal = -99,            // anything that could not be built
};

// sin, cos, tan, sec, csc, cot.
constexpr bool isDirectTrigKind(int kind)
{
    return kind >= KindSin && kind <= KindCot;
}

// arcsin … arccot.
constexpr bool isInverseTrigKind(int kind)
{
    return (kind >= KindArcsin && kind <= KindArctan) || (kind >= KindArcsec && kind <= KindArccot);
}

// Display options: codes that the writers and the layout obey.
enum MDisplayOption : int {
    QuotientBuiltUp = 101,            // numerator over denominator
    QuotientDivisionSign = 102,       // with the division sign
    QuotientBuiltUpForTerms = 103,    // built up only for two term leaves without mixed numbers
    ProductSignDot = 201,
    ProductSignCross = 202,
    ProductSignNone = 203,
    NegativeConstantsInParentheses = 301,
    NegativeConstantsBare = 302,
    ImaginaryInParentheses = 401,
    ImaginaryBare = 402,
    AngleDegrees = 90,
    AngleRadians = 91,
};

// How far a node has been simplified.
enum SimplifyState : int {
    StateChanged = 850,     // may need simplification
    StateStandard = 851,    // the standard pass has run on this node
    StateFactored = 852,    // the factoring pass has run on this node
};

// The simplification modes callers request.
enum SimplifyMode : int {
    SIMPLIFY_STANDARD = 600,
    SIMPLIFY_FACTORED = 601,
    SIMPLIFY_DIVIDED_OUT = 603,
    SIMPLIFY_SHORTEST = 604,
    SIMPLIFY_TIDY = 605,
    SIMPLIFY_TIDY_PRODUCTS = 606,
    SIMPLIFY_STRUCTURE = 610,
};

// The pass codes handed to rewrite rules, which re-run that pass on a node they rewrote.
enum SimplifyPass : int {
    PassFactored = 800,
    PassStandard = 801,
};

// Options of the simplifier. A null options pointer anywhere means a default record.
struct MSimplifyOptions
{
    std::int32_t option1 = 1;
    std::int32_t option2 = 0;
    std::int32_t option3 = 0;
    std::int32_t option4 = 1;
    std::int32_t baseMode = 0;
    // Levels of the standard pass still allowed; −1 is unlimited, 0 makes the node illegal.
    std::int32_t recursionBudget = -1;
    std::int32_t option7 = 0;
    std::int32_t option8 = 1;
    // 0: an odd power taken out of an even root is written without absolute-value bars.
    std::int32_t absoluteValueBars = 1;
    // 1: polynomial factoring may find quadratic factors with a middle term; 0: only a·x² + c.
    std::int32_t generalQuadratics = 1;
};

// One node of an expression tree, and with its subtree a whole expression: a sum, product,
// quotient or power, a term leaf, a function of its operands, a node holding a math object
// (matrix, summation, evaluation, integral, vector), or the illegal node.
//
// A node owns its operands and its payload. Besides its content it carries five display options,
// a state word saying how far it has been simplified, and the box of its last measurement. Every
// write of the state drops the cached box.
class MExpression : public MPrintable
{
public:
    // Construction
    // The constant 0, simplified.
    MExpression();
    // The integer n, simplified.
    explicit MExpression(int n);
    // The decimal x (an integer when it is whole), simplified; illegal when x is not finite.
    explicit MExpression(double x);
    explicit MExpression(const MNumber& number);
    explicit MExpression(const MTerm& term);
    // Parses the text; the empty text is the constant 0, an invalid text the illegal node.
    explicit MExpression(const char* text);
    // 1 times letter^exponent whose subscript holds a copy of the expression.
    MExpression(char letter, int exponent, const MExpression& subscript);
    // A node of the kind with the two operands, which it takes over.
    MExpression(int kind, MExpression* a, MExpression* b);
    // The polynomial in the letter as a sum of term leaves, in ascending or descending powers.
    MExpression(const MIntPolynomial& polynomial, char letter, bool ascending);
    MExpression(const MExpression& other);
    MExpression(MExpression&& other) noexcept;
    ~MExpression() override;

    MExpression& operator=(const MExpression& other) { return assign(*this, other); }
    MExpression& operator=(MExpression&& other) noexcept { return moveAssign(other); }

    // Takes over the source's children, payloads and options; the source keeps its kind and term
    // and is left without children or payloads.
    MExpression& moveAssign(MExpression& source);
    // target becomes a deep copy of source.
    static MExpression& assign(MExpression& target, const MExpression& source);

    // Shared constants; code that needs to change one copies it.
    static const MExpression zero;
    static const MExpression one;
    static const MExpression two;
    static const MExpression three;
    static const MExpression four;
    static const MExpression ten;
    static const MExpression minusOne;
    static const MExpression constantE;
    static const MExpression imaginaryUnit;

    // Fields
    int kind() const { return m_kind; }
    void setKind(int kind) { m_kind = kind; }
    MTerm& term() { return m_term; }
    const MTerm& term() const { return m_term; }
    MOperandList& operands() { return m_operands; }
    const MOperandList& operands() const { return m_operands; }
    MMatrix* matrix() const { return m_matrix; }
    MSummation* summation() const { return m_summation; }
    MEvaluation* evaluation() const { return m_evaluation; }
    MIntegral* integral() const { return m_integral; }
    MVectorVar* vectorVariable() const { return m_vectorVariable; }
    MExpVector2D* vector2D() const { return m_vector2D; }
    MExpVector3D* vector3D() const { return m_vector3D; }
    int quotientStyle() const { return m_quotientStyle; }
    int productSignStyle() const { return m_productSignStyle; }
    int negativeConstantStyle() const { return m_negativeConstantStyle; }
    int imaginaryStyle() const { return m_imaginaryStyle; }
    int angleUnit() const { return m_angleUnit; }
    int state() const { return m_state; }
    // Writes the state and drops the cached box.
    void setState(int state)
    {
        m_state = state;
        m_sizeCached = 0;
    }
    bool sizeCached() const { return m_sizeCached != 0; }
    const MLayoutBox& sizeBox() const { return m_sizeBox; }
    void setSizeBox(const MLayoutBox& box)
    {
        m_sizeBox = box;
        m_sizeCached = 1;
    }

    // Builders: new nodes (state 850, default options) holding copies of the operands.
    static MExpression makeSum(const MExpression& a, const MExpression& b);
    static MExpression makeProduct(const MExpression& a, const MExpression& b);
    static MExpression makeQuotient(const MExpression& a, const MExpression& b);
    static MExpression makePower(const MExpression& a, const MExpression& b);
    // (−1)·a, a product node.
    static MExpression makeNegative(const MExpression& a);
    // this + (−1)·b, a sum node.
    MExpression makeDifference(const MExpression& b) const;

    // In place, with copies of b; the node is marked changed and not simplified.
    // A product gets b as a further factor; any other node becomes a product whose first factor
    // is its former content.
    MExpression& multiplyBy(const MExpression& b);
    // The node becomes the sum, difference or quotient whose first operand is its former content.
    MExpression& add(const MExpression& b);
    MExpression& subtract(const MExpression& b);
    MExpression& divideBy(const MExpression& b);

    // Archive form, written in place by the holders of expressions (no class tag). Loading reads
    // the current and the older layout and replaces the node's content.
    static CArchive& store(CArchive& ar, const MExpression& e);
    static CArchive& load(CArchive& ar, MExpression& e);

    // Tree utilities
    // This node becomes what source was; source is left without operands or payload of its kind.
    // Source must not lie inside this node's subtree.
    void takeContents(MExpression& source);
    // This node takes over a node a rule built in its place, keeping its own angle unit; marked changed.
    void becomeBuilt(MExpression& built);
    // This node becomes what source was, keeping its angle unit down the new subtree.
    void takeContentsKeepingUnit(MExpression& source);
    // Copies this node into target, appending deep copies of the operands to target's own.
    void copyInto(MExpression& target) const;
    // Deletes every operand; kind −99, state 850. The term and payloads stay. Always true.
    bool makeIllegal();
    static MExpression& absoluteValueOf(MExpression& result, const MExpression& e);
    bool operandsEquivalent(const MExpression& other) const;
    bool containsSubexpression(const MExpression& target) const;
    // A node of the kind, or a variable factor with the code (a letter or a special code),
    // anywhere in the tree, payloads included.
    bool containsKindOrVariable(int code) const;
    // Term leaves holding the letter without subscript.
    int countTermLeavesWithVariable(char letter) const;
    // Distinct variables of the term leaves, e and π left out on request.
    int variableCount(bool excludeE, bool excludePi) const;
    // Down the first operands of products and quotients to a term leaf with a negative coefficient.
    bool leadingCoefficientIsNegative() const;
    // Written with its own minus sign as a term of a sum: a term, product or quotient whose leading
    // coefficient is negative.
    bool writtenWithMinus() const;
    // Down the first operands of products to a term leaf with coefficient 1 and a variable.
    bool leadingTermIsMonic() const;
    // Whether the expression can be written on one line, without raised or lowered parts.
    bool isFlat() const;
    void negateAndSimplify(int mode);

    // Simplification (filled in by the simplification code)
    void simplify(int mode, const MSimplifyOptions* options = nullptr);
    void applySimplifyMode(int mode, const MSimplifyOptions* options = nullptr);
    int sizeMeasure() const;
    void normalizeTermLeaves();
    void standardPass();
    void simplifyChildren();
    // Runs the pass on every operand in order; an operand that turns illegal makes this node illegal.
    void passOnOperands(void (MExpression::*pass)());
    // The standard pass's rule sequences for a product and a power node.
    void productPass();
    void powerPass();
    void absoluteValuePass();
    // |X| with X simplified: X's value decides (a negative X is negated), else the bars go only
    // when X is known to be non-negative.
    void dropBarsWhereSignIsKnown();
    void leibnizDerivativePass();
    void limitPass();
    void mergeNestedLeibniz();
    bool resolveAbsoluteValuesAt(char letter, double x);
    void sumPass();
    void quotientPass();
    void rationalizeDenominator(int pass);
    bool cancelCommonFactors(int mode);
    void rootPass();
    void powerOfRoot(int pass);
    // This factor of an n-th root's radicand as outside · root(n, inside); beside a factor that may
    // not be real, only a part at least 0 leaves the root.
    void splitRootFactor(int n, MExpression* outside, MExpression* inside, bool besideNonReal = false);
    // Takes the perfect n-th powers out of the (factored) radicand of this root: the node becomes
    // outside · root(n, inside), both parts through the given pass. False when nothing came out.
    bool extractRootFactors(int n, int pass);
    // An even root of a/b with b of unknown sign becomes root(n, a·b^(n−1)) / |b| and the pass runs
    // on it; false (nothing done) for any other root.
    bool evenRootOfQuotient(int pass);
    // Product order, like factors and term ordering
    bool mergeLikeFactors();
    void mergeTermFactors();
    void multiplyMatrixFactors(int pass);
    void scaleVectorFactor(int pass);
    bool termFactorFirst();
    bool rootSumLogFactorsLast();
    bool vectorFactorsLast();
    void tidyProducts();
    bool orderSumByDegree();
    bool orderTermsByExponent(char letter, int order);
    // The letters of every term in alphabetical order, as a teacher writes 12x³y⁶; symbols keep
    // their places. The simplifier keeps the order in which letters came; this is for written keys.
    // True when a letter moved.
    bool alphabetizeLetters();
    bool cancelDoubleNegatives();
    // Power rules
    void mergeNestedPower();
    bool dropAbsUnderEvenPower();
    bool powerOfLogarithm();
    bool fractionalExponentToRoot(int pass);
    void invertNegativePowerOfQuotient(int pass);
    bool expandIntegerPower(int pass);
    bool trivialPower();
    bool negativeExponentToQuotient(int pass);
    bool coefficientFractionsToQuotients();
    void expandIntegerPowersDeep();
    int factorCount() const;
    // Root and absolute-value rules
    bool simplifyRoot();
    void mergeNestedRoots();
    void unwrapNestedAbs();
    bool mergeAbsoluteFactors(int pass);
    bool mergeRootFactors(int pass);
    bool hasOnlySquareRoots() const;
    // |z| of a value that may not be real: |a·b| = |a|·|b|, |root(n, r)| = root(n, |r|), |a + bi| = √(a² + b²).
    bool absoluteValueOfNonReal();
    // The value may be non-real where it is defined (an imaginary part, an even root of a negative value).
    bool mayBeNonReal() const;
    // Product rules and structural tidying
    void flattenSameKind();
    void unwrapSingleOperand();
    void replaceByOperand(int index);
    bool eliminateUnitOperand();
    bool eliminateZeroOperand();
    int mergePowersOfSameBase();
    bool mergeTwoQuotientFactors();
    void flattenTree();
    void tidyTree();
    // Quotient rules
    void invertQuotientDenominator(int pass);
    void mergeQuotientNumerator(int pass);
    void divideDecimalConstants();
    bool reduceQuotientCoefficients();
    void reduceQuotient();
    void reduceByCommonFactor(MExpression& other);
    bool divideSumByTerm();
    bool divideOut();
    // Sum rules
    void addLikeOperands();
    void combineLikeFunctionTerms();
    static bool equivalentUpToCoefficients(MExpression a, MExpression b);
    // The quotients of this sum over one common denominator (the first two only, when a
    // denominator does not divide the common one); false with fewer than two quotients.
    bool addQuotients();
    bool addTwoQuotients();
    // Logarithm and trigonometric rules
    // In a sum, a logarithm whose argument is a constant power of another logarithm's argument (same
    // base) is written over that argument: 3·log₃a − log₃(a²) becomes 3·log₃a − 2·log₃a, ready for
    // the like terms to combine. True when an operand was rewritten.
    bool expressLogarithmsOverCommonArguments();
    bool evaluateLogarithm();
    bool combineLogarithms();
    void simplifyTrig();
    void simplifyInverseTrig();
    bool containsTrigFunction() const;
    // Expansion, evaluation and sign rules
    void distributeOverSum(int passCode, bool simplifyRest);
    void expandPowerOfSum();
    int gatherQuotientFactors(int passCode);
    void stripCoefficients();
    int evaluateFactorial();
    int evaluatePermutations();
    int evaluateCombinations();
    int evaluateVectorNorm();
    int logarithmRules();
    // Coefficient pulling, exact logarithms, isolation and other rewrites
    int pullCoefficientsOutOfQuotients(int flag);
    bool exactLogarithm(const MExpression* base, MExpression* out) const;
    bool isolate(const MExpression* target, MExpression* rhs);
    void makeDenominatorPositive();
    bool substituteAndCheck(const MExpression* pattern, const MExpression* replacement, MExpression* out) const;
    bool findJumpEndpoints(double a, double b, char variable, int* first, int* second) const;
    bool cancelMinusOneFactors(const MSimplifyOptions* options);
    bool raiseVariableFromDenominator(char letter);
    void reorderProductFactors(int mode, const MSimplifyOptions* options);
    void simplifyStructure();

    // Factoring (filled in by the factoring code)
    void factoredPass();
    void factoredPassChildren();
    int factorSum();
    void factoredAbsoluteValue();
    void factoredRoot();
    int factorIntegerPolynomial(int bound);
    void factorOutCommonFactor();
    int combineFractionsInSum(int passCode);
    int factorBinomialSquares();
    int factorQuadraticForm();
    int factorCubicForm();
    int factorByRationalRoots(int degree);
    int factorByGrouping();
    // The factors as new expressions appended to out, which the caller owns.
    CObList* factorList(CObList* out) const;

    // Display options, structural equality, substitution and small operations
    void setDisplayOption(int code, bool topOnly);
    void setDisplayOption(int code);
    bool isSameTree(const MExpression& other) const;
    void substitute(char letter, const MExpression& value, int flag);
    bool replaceSubexpression(const MExpression& pattern, const MExpression& replacement);
    static MExpression* makeRoot(MExpression* out, const MExpression& index, const MExpression& radicand);
    static MExpression* squareRootOf(MExpression* out, const MExpression& radicand);
    bool roundTo(int subdivisions);
    static MExpression* makeSumSkippingZero(MExpression* out, const MExpression& a, const MExpression& b);
    static MExpression* makeDifferenceSkippingZero(MExpression* out, const MExpression& a, const MExpression& b);
    static MExpression* makeProductSkippingTrivial(MExpression* out, const MExpression& a, const MExpression& b);
    static MExpression* makeQuotientSkippingOne(MExpression* out, const MExpression& a, const MExpression& b);
    static MExpression* makePowerSkippingOne(MExpression* out, const MExpression& a, const MExpression& b);
    // Deletes every payload object and clears the pointers.
    void deletePayloads();
    // The node becomes a node of the object's kind and takes the object over; its operands and
    // any earlier payload are deleted.
    void setPayload(MMatrix* matrix);
    void setPayload(MSummation* summation);
    void setPayload(MEvaluation* evaluation);
    void setPayload(MIntegral* integral);
    void setPayload(MVectorVar* vector);
    void setPayload(MExpVector2D* vector);
    void setPayload(MExpVector3D* vector);
    // The payload of the node's kind as a printable; null for other kinds or when it is missing.
    MPrintable* payloadPrintable() const;
    // An evaluation node of form 1 (f'(2)).
    bool isEvaluationAtPoint() const;
    void clearCachedSizes();
    // State 850, cached box dropped.
    void markChanged() { setState(StateChanged); }
    void coefficientPart();
    void stripVariables(bool keepE, bool keepPi);
    static bool commonLikeTerms(MExpression a, MExpression b, MExpression* out);
    MExpression* principalVariable(MExpression* out, MVariablePower defaultVariable) const;
    bool splitByVariable(char letter, MExpression* with, MExpression* without) const;

    // Comparison and common factors (filled in by the comparison code)
    static bool isEquivalent(const MExpression& a, const MExpression& b);
    static bool isNotEquivalent(const MExpression& a, const MExpression& b);
    static MExpression greatestCommonFactor(const MExpression& a, const MExpression& b);
    static MExpression leastCommonMultiple(const MExpression& a, const MExpression& b);

    // Numeric approximation (filled in by the approximation code)
    bool approximate(double* result, char variable, double value) const;
    bool evaluateAt(const double* x, double* out, char variable) const;
    void evaluateGreatestInteger();
    void evaluateConstantPowerOrLog();
    bool toExactNumber();
    bool quotientToMixedNumber(MExpression& result) const;
    void randomlyMixQuotients(int percent);
    bool findStepEndpoints(double a, double b, char variable, int* codeA, int* codeB) const;
    bool hasJumpAt(double x, char variable, int side) const;

    // Differentiation (filled in by the differentiation code)
    int differentiate(char variable);
    void differentiateProduct(char variable);
    void differentiateQuotient(char variable);
    void differentiatePower(char variable);
    void differentiateLogarithm(char variable);
    void differentiateRoot(char variable);
    void differentiateTrig(char variable);
    static MExpression* makeLogarithm(MExpression* out, const MExpression& base, const MExpression& argument);
    static MExpression* makeNaturalLog(MExpression* out, const MExpression& argument);

    // Limits and combinatorics notation
    static MExpression* parseLimit(MExpression* out, const char* text);
    static MExpression* makeLimit(MExpression* out, const MExpression& variable, const MExpression& value,
                                  const MExpression& function, int direction);
    bool isLimitFromRight() const;
    bool isTwoSidedLimit() const;
    CString& toCombinatoricsMarkup(CString& out, int notation, char letter);

    // Predicates (filled in by the query code)
    bool isLegal() const;
    bool isWellFormed() const;
    bool equalsInteger(int k) const;
    bool integerValue(int* out) const;
    bool getInteger(int* out) const;
    bool isIntegerConstant() const;
    bool isMixedNumberConstant() const;
    bool isDecimalConstant() const;
    bool isSingleVariable(bool acceptImaginaryUnit, bool acceptE) const;
    bool isConstantQuotient() const;
    bool isNumericFraction() const;
    bool isRealConstant() const;
    bool containsImaginary() const;
    bool isIntegerValued() const;
    bool isNonNegative() const;
    bool isTrigPower() const;
    bool hasConstantDenominatorsAndExponents() const;
    bool isPolynomial() const;
    bool isDescendingIntegerPolynomial() const;
    bool hasProductWithSumFactor() const;
    bool isFreeOfRadicals(bool allowPiAndE) const;
    bool exceedsMagnitude(double limit) const;

    // Queries and extraction (filled in by the query code)
    bool largestMagnitude(double* out) const;
    int termCount() const;
    bool numeratorInto(MExpression& out) const;
    bool denominatorInto(MExpression* out) const;
    bool primeFactorization(MExpression& out, bool withExponents) const;
    std::uint32_t hashCode() const;
    void termsOfDegree(MExpression& out, int degree, bool piIsConstant, bool eIsConstant) const;
    int polynomialDegree(bool piAsConstant, bool eAsConstant) const;
    char onlyVariable() const;
    char onlyVariableOr(char fallback) const;
    bool onlyVariableFactor(MVariablePower& out, bool excludeE, bool excludePi, bool skipZero) const;
    // The term (coefficient 1) of the expression's first variable.
    MTerm firstVariable(bool excludePi, bool excludeE) const;
    CString variableLetters(bool leaveOutE) const;
    void collectVariableLetters(int* count, char* buffer, bool excludeE, bool excludePi) const;
    MTerm productOfTermVariables(bool dropE, bool dropPi) const;
    // Merges the variables of every term leaf other than 0 into the list (largest exponents kept).
    void collectVariables(MVariableList& list) const;
    bool usesVariable(char letter) const;
    bool containsPlainVariable(char letter) const;
    bool containsVariable(bool imaginaryCounts) const;
    bool containsKind(int kind, bool withVariable = false) const;
    bool containsFunctionNode() const;
    bool containsBigOperator() const;
    bool hasVariableExponent() const;
    bool hasNegativeExponent() const;
    bool functionNodesDiffer(const MExpression& other) const;
    bool extractFirstOfKind(int kind, MExpression* out, bool needsVariable) const;
    bool extractFirstOfKindOrBase(int kind, MExpression* out) const;
    void collectFunctionNodes(CPtrList* out) const;
    MExpression* operandAt(int index) const;
    int firstNonTermOperandKind() const;
    int firstNonTermKindInFirstComplexOperand() const;
    bool termIntegerValue(int* out) const;
    bool lastFactorIsRealConstant() const;
    void factorsInto(MExpression out[]);
    void splitQuotientFactors(CPtrList* numerator, CPtrList* denominator);
    bool divideByTerm(const MTerm& divisor, MExpression* out) const;
    // 20↔26, 21↔27, 22↔28, 23↔34, 24↔35, 25↔36; kind 0 means this node's kind.
    int inverseTrigKind(int kind = 0) const;
    MExpression* substituteOnlyVariable(MExpression* out, const MExpression* value) const;

    // Solving (filled in by the solvers)
    // The degree in the variable with e, π and every other number that is not a plain number (ln 5)
    // counted as constants; −1 when not a polynomial in the variable (eˣ included).
    int solvingDegree() const;
    int solveEqualsZero(MSolutionSet& set, MSolveDomain* domain) const;
    int solveLinear(MSolutionSet* out);
    int solveQuadratic(MSolutionSet* out);
    int solveBinomial(MSolutionSet* out);
    int solvePowerEquation(MSolutionSet* out);
    int solveLogEquation(MSolutionSet* out);
    int solveRadical(MSolutionSet* out);
    int solveAbsoluteValue(MSolutionSet* out);
    int solveTrigonometric(MSolutionSet* out, bool degrees);
    MSolutionSet* undefinedValues(MSolutionSet* out, MSolveDomain* domain);
    bool discontinuities(MSolutionSet* removable, MSolutionSet* nonRemovable, MSolveDomain* domain);
    int horizontalAsymptote(MExpression* out);

    // Reading text (filled in by the parser)
    int parse(char* text);
    int parseFunctionCall(int kind, CString text, int minimumArguments, int maximumArguments);
    void parseArguments(CString text);

    // Writing (filled in by the writers)
    CString toLinearText(bool bracketed, int depth = 0) const;
    CString toPlainText();
    CString rawPlainText() const;
    CString toMarkup(int notation, bool parenthesize = false, bool omitSign = false, bool omitOne = false,
                     bool keepNegativeBare = false, bool fractionStyle = false);
    bool needsProductSign(const MExpression& left, const MExpression& right, int leftIndex, bool leadingUnit,
                          MExpression* scratch) const;
    bool needsParenthesesAsFactor(bool isFirst, bool writerFlag, int productSignStyle) const;
    // Whether operand, the dividend or the divisor of this quotient drawn with the division sign, goes
    // in parentheses; omitSign: the operand is drawn without its minus sign.
    bool needsParenthesesInInlineQuotient(const MExpression& operand, bool isDivisor, bool omitSign) const;
    // With negatives in parentheses, whether the negative numerator of this quotient keeps its own
    // sign rather than one drawn in front of the fraction bar: always, except in a fraction of two
    // numbers such as −7/3.
    bool keepsNumeratorSign() const;
    bool needsParenthesesAsBase() const;
    bool drawsAsBuiltUpFraction() const;

    // Typesetting (filled in by the layout code)
    MLayoutBox* layout(MLayoutBox* out, MPaintContext* ctx, int* origin, QFont* font, bool parenthesize,
                       bool omitSign, bool omitOne, bool measureOnly, bool keepNegativeBare);
    static void appendSuperscript(MExpression& script, MPaintContext* ctx, int* origin, QFont* font, MLayoutBox& base,
                                  bool parenthesize, bool measureOnly);
    MLabel& angleLabel(MLabel& out, bool degrees, int size);
    QList<MPrintable*> payloadChildPrintables();

    // Printable slots
    MLayoutBox paint(MPaintContext* ctx, int* origin, int measureOnly) override;
    bool supportsNotation(int notation) override;
    CString markup(int notation) override;
    int maxDigitCount() override;
    int maxDecimalPlaces() override;

private:
    static bool isPayloadKind(int kind);
    // Payload services; the math object classes attach to these.
    void clonePayloadsFrom(const MExpression& source);
    void copyPayloadInto(MExpression& target) const;
    bool hasPayloadOfKind() const;
    void storePayload(CArchive& ar) const;
    // Reads the payload of the kind, reusing an object of that kind the node already holds.
    void loadPayload(CArchive& ar, int kind);
    bool payloadContainsKindOrVariable(int code) const;
    bool payloadIsFlat() const;
    // The payloads of two nodes of the same kind compared: equivalence, or exact comparison when
    // sameTree is set. Nodes lacking their payload are unequal.
    bool payloadEquals(const MExpression& other, bool sameTree) const;
    // Reading and skipping nodes of the archive form.
    static void loadNode(CArchive& ar, MExpression& e);
    static void skipNodes(CArchive& ar, qint64 count);

    std::int32_t m_kind = KindTerm;
    MTerm m_term;
    MMatrix* m_matrix = nullptr;
    MSummation* m_summation = nullptr;
    MEvaluation* m_evaluation = nullptr;
    MIntegral* m_integral = nullptr;
    MVectorVar* m_vectorVariable = nullptr;
    MExpVector2D* m_vector2D = nullptr;
    MExpVector3D* m_vector3D = nullptr;
    MOperandList m_operands;
    std::int32_t m_quotientStyle = QuotientBuiltUp;
    std::int32_t m_productSignStyle = ProductSignDot;
    std::int32_t m_negativeConstantStyle = NegativeConstantsBare;
    std::int32_t m_imaginaryStyle = ImaginaryBare;
    std::int32_t m_angleUnit = AngleDegrees;
    std::int32_t m_state = StateStandard;
    std::int32_t m_sizeCached = 0;
    MLayoutBox m_sizeBox;
};

// For the number kinds that show improper fractions as mixed numbers (2 fraction or mixed number,
// 4 mixed number): a quotient of two integer constants whose numerator exceeds its denominator in
// absolute value becomes the equal mixed number. Other kinds and other expressions stay as they are.
void applyMixedNumberForm(MExpression& e, int kind);

// The factor that clears the radicals (and the imaginary unit) of the denominator e.
bool rationalizingFactor(const MExpression& e, MExpression* out);
// What a term radicand needs to become a perfect k-th power: each prime of its integer coefficient
// and each variable raised to what brings its exponent to a multiple of k. Raising the whole
// radicand to k − 1 instead overflows for 4th roots of modest numbers. False for an imaginary or
// non-integer coefficient, a negative one under an even root, or a factor beyond the int range.
bool completingRootFactor(const MTerm& radicand, int k, MTerm* out);

// The node becomes the integer constant n (state 850), keeping its display options.
void becomeConstant(MExpression& e, int n);

// Node builders: each fills the result (state 850, copies of the inputs) and returns it.
MExpression& makeUnaryNode(MExpression& result, int kind, const MExpression& operand);
// f ∘ g.
MExpression& makeComposition(MExpression& result, const MExpression& f, const MExpression& g);
// order, function and the argument unless it is 0.
MExpression& makePrimeDerivative(MExpression& result, const MExpression& function, const MExpression& argument,
                                 const MExpression& order);
MExpression& makePrimeDerivativeOfOrder(MExpression& result, const MExpression& function,
                                        const MExpression& argument, int order);
// order, function, variable.
MExpression& makeLeibnizDerivative(MExpression& result, const MExpression& function, const MExpression& variable,
                                   const MExpression& order);
MExpression& makeLeibnizDerivativeOfOrder(MExpression& result, const MExpression& function,
                                          const MExpression& variable, int order);

// Polynomial helpers (filled in by the query code)
// (p·x + q)(r·x + s) = a·x² + b·x + c.
bool factorQuadratic(MNumber a, MNumber b, MNumber c, MNumber& p, MNumber& q, MNumber& r, MNumber& s);
bool factorIntegerQuadratic(MNumber a, MNumber b, MNumber c, MNumber& p, MNumber& q, MNumber& r, MNumber& s);
// (p·x + q·y)(r·x² + s·xy + t·y²) = A·x³ + B·x²y + C·xy² + D·y³; the integer case through the polynomial factorizer.
bool factorCubicCoefficients(MNumber A, MNumber B, MNumber C, MNumber D, MNumber* p, MNumber* q, MNumber* r, MNumber* s, MNumber* t);
bool factorIntegerCubicCoefficients(MNumber A, MNumber B, MNumber C, MNumber D, MNumber* p, MNumber* q, MNumber* r, MNumber* s, MNumber* t);
bool polynomialDivide(const MExpression& dividend, const MExpression& divisor, MExpression& quotient,
                      MExpression& remainder);
bool hasSymbolicCommonPower(const MOperandList& a, const MOperandList& b);
// Negates the integer-polynomial factors that lead with a negative sign, when there is an even number of them.
void normalizeFactorSigns(CPtrList& factors, bool ascending);

// Function names of the expression language (filled in by the parser support)
bool isKnownFunctionName(CString word);
bool startsWithFunctionName(const char* text);
// Inserts "1*" after a unary minus in front of a bracket or a function call, in place.
void rewriteUnaryMinus(char* text);

Q_DECLARE_METATYPE(MExpression)
