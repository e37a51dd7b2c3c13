/*
 * Makes order-of-operations questions, either in plain numbers or with letters and values to put
 * in for them. Recursive builders make candidate expressions, and the question methods reject
 * those that are too large, too close to zero or not exactly evaluable. The key is then written
 * from the exact value of the printed expression, and the wrong answers are stepped off from that
 * same exact value. The retry loops share one attempt budget, restarted for each question. Failure
 * travels upwards as an illegal expression, and generateQuestion turns it into cannotMakeQuestion.
 */
#include "morderofopgenerator.h"

#include "carchive.h"
#include "choiceforms.h"
#include "mbinaryrelation.h"
#include "mexactvalue.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mnumber.h"
#include "mpreferences.h"
#include "numberfunctions.h"
#include "randomexpressions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"

#include <QtGlobal>

#include <cmath>
#include <cstdlib>
#include <numeric>

namespace {

// A builder asked for more operations than this gives the constant 1.
constexpr int MaxOperations = 20;

int clampInt(int value, int low, int high)
{
    return value < low ? low : (value > high ? high : value);
}

bool exactValueOf(const MExpression& e, double* out)
{
    *out = 0.0;
    return e.approximate(out, 'x', 0.0);
}

// Folds a failed evaluation into 0, so callers cannot tell it from a true zero. Where the numeric
// builder needs a usable integer part or divisor it rejects 0, which covers both cases.
double valueOrZero(const MExpression& e)
{
    double v = 0.0;
    return exactValueOf(e, &v) ? v : 0.0;
}

// The letter a variable of pickVariables stands for: the first character of its text, 0 when it
// has none. A lone plain letter is read off its term; writing the text out costs far more.
char letterOf(const MExpression& letter)
{
    if (letter.kind() == KindTerm) {
        const MTerm& term = letter.term();
        if (term.variables().count() == 1) {
            const MVariablePower& factor = term.variables().factorAt(0);
            const char code = factor.code();
            // The cast matters where char is signed: a code above 127 would otherwise be negative
            // and fail the test. Control codes, subscripts, powers and coefficients other than 1
            // go to the slower text route below.
            if (static_cast<unsigned char>(code) > 31 && !factor.subscript() && factor.exponent() == 1
                && term.coefficient().isInteger(1))
                return code;
        }
    }
    MExpression copy(letter);
    const CString text = copy.toPlainText();
    return text.isEmpty() ? 0 : text.charAt(0);
}

// The builders' failure value; numericQuestion and generateQuestion recognize it with isLegal.
MExpression illegalExpression()
{
    MExpression e;
    e.makeIllegal();
    return e;
}

bool within(double a, double b)
{
    // The tolerance grows with b and does not vanish at zero: 1e-6 for b = 0 and 1e-4 for b = 99.
    // The reference value therefore belongs in b.
    return std::fabs(a - b) <= (std::fabs(b) + 1.0) * 1e-6;
}

// The exact value of a numeric expression, decimals read as fractions: the one value a key and
// its distractors are written from. False when it leaves 32-bit fractions or has no exact form.
bool exactKeyValue(const MExpression& e, MExactValue* out)
{
    // Stricter than the other calls of evaluateExact here, which refuse only a result of 0: a key
    // must also be marked exact.
    return evaluateExact(e, false, out) == 1 && out->exact;
}

bool isWhole(const MExactValue& v)
{
    // Reads the denominator alone, so a value held as 6/3 would not count as whole.
    return v.denominator == 1;
}

// The value written as one number in the form of the number kind: a decimal in decimals mode,
// else an integer, a fraction, or a mixed number where the kind shows improper fractions so.
// Negative numbers are drawn without parentheses, as every answer is.
MExpression numberFromExact(const MExactValue& v, int kind, bool decimals)
{
    MExpression number;
    if (isWhole(v))
        number = MExpression(int(v.numerator));
    else if (decimals)
        number = MExpression(MNumber(double(v.numerator) / double(v.denominator)));
    else {
        // For 7/2 the decimal branch above divides as doubles and gives 3.5; this one gives the
        // fraction 7/2. The mixed number form is applied last, to the simplified fraction.
        number = MExpression::makeQuotient(MExpression(int(v.numerator)), MExpression(int(v.denominator)));
        number.simplify(SIMPLIFY_STANDARD);
        applyMixedNumberForm(number, kind);
    }
    number.setDisplayOption(NegativeConstantsBare);
    return number;
}

// a + b (or a - b) exactly; false when a scaled numerator, the sum or the difference leaves the
// 32-bit range.
bool addExact(const MExactValue& a, const MExactValue& b, bool subtract, MExactValue* out)
{
    // The work is done in 64 bits and checked against the 32-bit limit. For 1/4 and 1/6 the common
    // denominator is 12 and the numerators are 3 and 2, giving 5/12 for the sum and 1/12 for the
    // difference. Both results must fit, whichever one was asked for.
    const qint64 limit = 2147483647LL;
    const qint64 lcm = std::lcm(a.denominator, b.denominator);
    if (lcm > limit)
        return false;
    const qint64 na = a.numerator * (lcm / a.denominator);
    const qint64 nb = b.numerator * (lcm / b.denominator);
    if (std::llabs(na) > limit || std::llabs(nb) > limit || std::llabs(na + nb) > limit
        || std::llabs(na - nb) > limit)
        return false;
    return makeExactRational(subtract ? na - nb : na + nb, lcm, out) == 1;
}

} // namespace

// A value outside its range moves to the nearer end, so a numberType of 7 becomes 4 and one of -1
// becomes 0.
void MOrderOfOpSettings::clamp()
{
    multipleChoice = clampInt(multipleChoice, 0, 1);
    numberType = clampInt(numberType, 0, 4);
    multiplicationStyle = clampInt(multiplicationStyle, 0, 2);
    divisionStyle = clampInt(divisionStyle, 0, 1);
    avoidNegatives = clampInt(avoidNegatives, 0, 1);
    useAbsoluteValue = clampInt(useAbsoluteValue, 0, 1);
    algebraic = clampInt(algebraic, 0, 1);
    stepsIndex = clampInt(stepsIndex, 0, 3);
    sizeIndex = clampInt(sizeIndex, 0, 5);
    parenthesizeNegatives = clampInt(parenthesizeNegatives, 0, 1);
}

// A sizeIndex of 2 gives -10 to 10, or 1 to 10 when negatives are avoided. An index outside the
// table falls back to a high of 10.
void MOrderOfOpSettings::numberRangeOf(int& low, int& high) const
{
    static const int highs[] = {4, 6, 10, 15, 20, 30};
    high = sizeIndex >= 0 && sizeIndex <= 5 ? highs[sizeIndex] : 10;
    low = avoidNegatives ? 1 : -high;
}

// Generators ------------------------------------------------------------------------------------

VELTO_IMPLEMENT_SERIAL(MOrderOfOpGenerator, "CObject", 1)

VELTO_IMPLEMENT_SERIAL_FACTORY(MOrderOfOpDecimalsGenerator, "MOrderOfOpGenerator", 1, []() -> CObject* {
    // Each of these factories presets a single setting on the object it creates: numberType 1 to
    // 4, or algebraic for the last one.
    auto* g = new MOrderOfOpDecimalsGenerator;
    g->numberType = 1;
    return g;
})
VELTO_IMPLEMENT_SERIAL_FACTORY(MOrderOfOpFractionsGenerator, "MOrderOfOpGenerator", 1, []() -> CObject* {
    auto* g = new MOrderOfOpFractionsGenerator;
    g->numberType = 2;
    return g;
})
VELTO_IMPLEMENT_SERIAL_FACTORY(MOrderOfOpMixedNumbersGenerator, "MOrderOfOpGenerator", 1, []() -> CObject* {
    auto* g = new MOrderOfOpMixedNumbersGenerator;
    g->numberType = 3;
    return g;
})
VELTO_IMPLEMENT_SERIAL_FACTORY(MOrderOfOpImproperFractionsGenerator, "MOrderOfOpGenerator", 1, []() -> CObject* {
    auto* g = new MOrderOfOpImproperFractionsGenerator;
    g->numberType = 4;
    return g;
})
VELTO_IMPLEMENT_SERIAL_FACTORY(MEvaluatingExpressionsGenerator, "MOrderOfOpGenerator", 1, []() -> CObject* {
    auto* g = new MEvaluatingExpressionsGenerator;
    g->algebraic = 1;
    return g;
})

MOrderOfOpGenerator::MOrderOfOpGenerator()
{
    m_directions = "DIRECTIONS NOT INITIALIZED (MOrderOfOpGenerator)";
    m_description = "Order of Operations";
    m_spaceTrailing = 800;
}

MOrderOfOpGenerator::~MOrderOfOpGenerator() = default;

void MOrderOfOpGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // The order of these addresses is the order in the archive. Moving one would load stored
    // values into the wrong settings.
    const int version = serializeFields(ar, ArchiveVersion,
                                        {&multipleChoice, &numberType, &multiplicationStyle, &divisionStyle,
                                         &avoidNegatives, &useAbsoluteValue, &algebraic, &stepsIndex, &sizeIndex,
                                         &parenthesizeNegatives});
    if (ar.isStoring())
        return;
    // Must run before settingsLoaded: version 1 numbered the kinds differently, and clamping first
    // could change an old value before it is converted.
    if (version == 1)
        upgradeNumberTypeOption(numberType);
    // A stored file may hold any values; clamp keeps them to what the dialog can set.
    settingsLoaded();
}

void MOrderOfOpGenerator::numberRange(int& low, int& high) const
{
    current().numberRangeOf(low, high);
}

int MOrderOfOpGenerator::kind() const
{
    return numberKindFromFourWayOption(current().numberType);
}

// The limit replaces only the upper end of the range, and 0 stands for the setting's own upper
// end. With negatives avoided, a limit of 7 draws from 1 to 7.
MExpression MOrderOfOpGenerator::randomOperand(int limit) const
{
    const int type = current().numberType;
    if (type < 0 || type > 4)
        return MExpression(-99);
    int low = 0;
    int high = 0;
    numberRange(low, high);
    MExpression out;
    randomNumberExpression(out, low, limit == 0 ? high : limit, kind(), true);
    return out;
}

// Fills all three letters and values, even when the question will use two; m_variableCount decides
// how many letters the builder may pick.
void MOrderOfOpGenerator::pickVariables(MExpression* letters, MExpression* values) const
{
    randomVariableTriple(letters[0], letters[1], letters[2]);
    int low = 0;
    int high = 0;
    numberRange(low, high);
    for (int i = 0; i < 3; ++i)
        randomNumberExpression(values[i], low, high, kind(), true);
}

void MOrderOfOpGenerator::applyDisplayOptions(MExpression& e) const
{
    const MOrderOfOpSettings& s = current();
    // Under style 1, integers and decimals get the division sign, while the fraction kinds get the
    // built-up form for terms.
    if (s.divisionStyle == 0)
        e.setDisplayOption(QuotientBuiltUp);
    else if (s.divisionStyle == 1)
        e.setDisplayOption(s.numberType <= 1 ? QuotientDivisionSign : QuotientBuiltUpForTerms);
    if (s.multiplicationStyle == 0)
        e.setDisplayOption(ProductSignCross);
    else if (s.multiplicationStyle == 1)
        e.setDisplayOption(ProductSignNone);
    else if (s.multiplicationStyle == 2)
        e.setDisplayOption(ProductSignDot);
    if (s.parenthesizeNegatives)
        e.setDisplayOption(NegativeConstantsInParentheses);
}

// Builds an expression recursively: one operation is placed here and the other count - 1 are
// shared between its two sides. A target of 0 leaves the value free; any other target makes the
// parts combine to that value. The integer division at the end depends on this to get a numerator
// its divisor divides evenly.
MExpression MOrderOfOpGenerator::buildNumericExpression(int count, int target, bool noDivision,
                                                        bool noAbsolute) const
{
    const MOrderOfOpSettings& s = current();
    // Compared as unsigned, a negative count becomes a huge number, so this single test refuses
    // both ends.
    if (unsigned(count) > unsigned(MaxOperations))
        return MExpression(1);
    if (count == 0)
        return target != 0 ? MExpression(target) : randomOperand(0);

    int low = 0;
    int high = 0;
    numberRange(low, high);
    const int k = kind();

    // A power uses up one operation, so its base gets count - 1. With a target, only a perfect
    // square qualifies: 36 becomes 6 squared, and any operations left over are not placed.
    if (chance(10) && count <= 2) {
        if (target == 0) {
            const MExpression base = buildNumericExpression(count - 1, 0, noDivision, false);
            return MExpression::makePower(base, MExpression(chance(70) ? 2 : 3));
        }
        if (target > 0) {
            const int r = int(std::sqrt(double(target)));
            if (r * r == target)
                return MExpression::makePower(MExpression(r), MExpression(2));
        }
    }

    // With count 3, a left share of 1 leaves 1 for the right; the operation that joins them is the
    // third.
    const int left = randomInt(0, count - 1);
    const int right = count - 1 - left;

    // The targeted parts below all get targets other than 0, so they stay in this branch or end in
    // a plain number. The division and absolute value code further down is not reached from them,
    // and the false flags passed here make no difference.
    if (target != 0) {
        int split = threadRand() % 3;
        if (split == 0) {
            // Target 35 gives 7 x 5. A target equal to the prime or its negative is passed over,
            // as the other factor would be 1 or -1. When no prime fits, as with 17, the method
            // goes on to a sum.
            for (int p : {2, 3, 5, 7, 11, 13}) {
                if (target % p == 0 && target != p && target != -p)
                    return MExpression::makeProduct(buildNumericExpression(left, target / p, false, false),
                                                    MExpression(p));
            }
            split = 1;
        }
        // With negatives avoided, a target of 1 cannot be split into two positive integers. The
        // limit target - 1 would also be 0, which randomOperand takes as no limit. A difference is
        // built instead.
        bool sum = split == 1 && !(target == 1 && s.avoidNegatives);
        if (sum) {
            MExpression c;
            if (s.avoidNegatives) {
                c = randomOperand(target - 1);
            } else {
                do {
                    randomNumberExpression(c, low, high, k, true);
                } while (truncateToInt(valueOrZero(c)) == target && m_attempts.next());
            }
            const int cv = truncateToInt(valueOrZero(c));
            // The loop above may stop on a spent budget with an unusable value. If cv were 0 or
            // equal to the target, one part would get target 0, which means a free value, and the
            // sum would miss its target.
            if (cv == 0 || cv == target)
                return illegalExpression();
            // Argument order is unspecified: the right part draws first, on every compiler.
            const MExpression b = buildNumericExpression(right, cv, false, false);
            const MExpression a = buildNumericExpression(left, target - cv, false, false);
            return MExpression::makeSum(a, b);
        }
        MExpression c;
        // For target 5 and a drawn 3 the left part is built to 8 and the right to 3, giving 8 - 3.
        // A draw of -5 would leave the left part with target 0, so it is drawn again.
        do {
            randomNumberExpression(c, low, high, k, true);
        } while (truncateToInt(valueOrZero(c)) == -target && m_attempts.next());
        const int cv = truncateToInt(valueOrZero(c));
        if (cv == 0 || cv == -target)
            return illegalExpression();
        return buildNumericExpression(left, cv + target, false, false)
            .makeDifference(buildNumericExpression(right, cv, false, false));
    }

    // The true passed down keeps one absolute value from standing directly inside another.
    if (s.useAbsoluteValue && count <= 2 && chance(15) && !noAbsolute) {
        MExpression result;
        MExpression::absoluteValueOf(result, buildNumericExpression(count - 1, 0, noDivision, true));
        return result;
    }

    // The quotient is number 3, so leaving it out of the range is enough to forbid division at
    // this level.
    const int op = randomInt(0, noDivision ? 2 : 3);
    switch (op) {
    case 0: {
        const MExpression b = buildNumericExpression(right, 0, noDivision, false);
        const MExpression a = buildNumericExpression(left, 0, noDivision, false);
        return MExpression::makeSum(a, b);
    }
    case 1: {
        const MExpression a = buildNumericExpression(left, 0, noDivision, false);
        const MExpression b = buildNumericExpression(right, 0, noDivision, false);
        // Swapping the sides keeps the result from going below zero: 3 - 8 becomes 8 - 3.
        if (s.avoidNegatives && valueOrZero(b) > valueOrZero(a))
            return b.makeDifference(a);
        return a.makeDifference(b);
    }
    case 2: {
        MExpression a = buildNumericExpression(left, 0, noDivision, false);
        // Only a single operand is drawn again for being 1 or -1, since it would make the
        // multiplication trivial. A part with operations of its own may come to 1 and is kept.
        while (left == 0 && (nearlyEqual(valueOrZero(a), 1.0) || nearlyEqual(valueOrZero(a), -1.0))) {
            if (!m_attempts.next())
                return illegalExpression();
            a = buildNumericExpression(left, 0, noDivision, false);
        }
        MExpression b = buildNumericExpression(right, 0, noDivision, false);
        while (right == 0 && nearlyEqual(valueOrZero(b), 1.0)) {
            if (!m_attempts.next())
                return illegalExpression();
            b = buildNumericExpression(right, 0, noDivision, false);
        }
        return MExpression::makeProduct(a, b);
    }
    default:
        break;
    }

    // Integer division is built backwards so that it comes out even: first the divisor, then the
    // quotient, then a numerator whose target is their product. A divisor of 4 and a quotient of 3
    // ask for a numerator worth 12, such as 5 + 7.
    if (s.numberType == 0) {
        MExpression divisor;
        int d = 0;
        for (;;) {
            if (!m_attempts.next())
                return illegalExpression();
            // Division is forbidden inside the divisor, so with integer operands its value is an
            // integer and the truncation below loses nothing.
            divisor = buildNumericExpression(right, 0, true, false);
            d = truncateToInt(valueOrZero(divisor));
            if (!MExpression::isEquivalent(divisor, MExpression::zero)
                && !MExpression::isEquivalent(divisor, MExpression::one) && d >= low && d <= high && d != 0
                && d != 1)
                break;
        }
        const int q = truncateToInt(valueOrZero(randomOperand(0)));
        // A quotient of 0 would give the numerator target 0, which means any value, and the
        // division might no longer come out even.
        if (q == 0)
            return illegalExpression();
        const MExpression numerator = buildNumericExpression(left, q * d, true, false);
        return MExpression::makeQuotient(numerator, divisor);
    }
    MExpression divisor;
    // For the other number kinds the quotient need not be whole, so the numerator is built freely
    // and only a divisor of 0 or 1 is drawn again.
    for (;;) {
        if (!m_attempts.next())
            return illegalExpression();
        divisor = buildNumericExpression(right, 0, true, false);
        if (!MExpression::isEquivalent(divisor, MExpression::zero) && !divisor.equalsInteger(1))
            break;
    }
    return MExpression::makeQuotient(buildNumericExpression(left, 0, true, false), divisor);
}

bool MOrderOfOpGenerator::evaluateWithValues(const MExpression& e, const MExpression* letters,
                                             const MExpression* values, double* out) const
{
    MExpression copy = withValues(e, letters, values);
    MExactValue exact;
    // The exact evaluation serves as a gate here and its value is dropped; the result comes from
    // the simplified copy. When the gate fails, the caller gets false and 0.
    if (evaluateExact(copy, current().numberType == 1, &exact) == 0) {
        *out = 0.0;
        return false;
    }
    copy.simplify(SIMPLIFY_STANDARD);
    return exactValueOf(copy, out);
}

// The counterpart of buildNumericExpression with letters as operands. There is no target here: the
// parts are built first, then evaluated with the given values and drawn again when the operation
// does not suit them.
MExpression MOrderOfOpGenerator::buildAlgebraicExpression(int count, const MExpression* letters,
                                                          const MExpression* values, bool noDivision,
                                                          bool noAbsolute) const
{
    const MOrderOfOpSettings& s = current();
    if (unsigned(count) > unsigned(MaxOperations))
        return MExpression(1);
    int low = 0;
    int high = 0;
    numberRange(low, high);
    if (count == 0) {
        if (chance(75)) {
            // With m_variableCount at 2 the third letter is never picked. The bound keeps the
            // index within the three letters whatever the count holds.
            const int t = randomInt(1, m_variableCount);
            return MExpression(letters[qBound(1, t, 3) - 1]);
        }
        return MExpression(randomInt(low, high, true));
    }
    if (count <= 2) {
        // Unlike in the numeric builder, the ban on absolute values is handed on to every deeper
        // part, because the part helper below passes noAbsolute along. Bases of powers get the
        // same ban.
        if (s.useAbsoluteValue && chance(15) && !noAbsolute) {
            MExpression result;
            MExpression::absoluteValueOf(result,
                                         buildAlgebraicExpression(count - 1, letters, values, noDivision, true));
            return result;
        }
        if (chance(15)) {
            // The exponent draws first, on every compiler.
            const int exponent = chance(70) ? 2 : 3;
            const MExpression base = buildAlgebraicExpression(count - 1, letters, values, noDivision, true);
            return MExpression::makePower(base, MExpression(exponent));
        }
    }

    const int left = randomInt(0, count - 1);
    const int right = count - 1 - left;
    auto part = [&](int n, bool forbidDivision) {
        return buildAlgebraicExpression(n, letters, values, forbidDivision, noAbsolute);
    };

    while (m_attempts.next()) {
        // The numbers 0 to 3 stand for sum, difference, product and quotient. A 4 or 5, or a 3
        // while division is forbidden, costs an attempt and draws again.
        const int op = randomInt(0, 5);
        if (op == 0) {
            const MExpression b = part(right, noDivision);
            const MExpression a = part(left, noDivision);
            return MExpression::makeSum(a, b);
        }
        if (op == 1 || op == 2) {
            // The chosen operation is kept while both parts are rebuilt until they suit it. A
            // difference needs both values, and no negative result when negatives are avoided.
            while (m_attempts.next()) {
                const MExpression a = part(left, noDivision);
                const MExpression b = part(right, noDivision);
                double va = 0.0;
                double vb = 0.0;
                const bool okA = evaluateWithValues(a, letters, values, &va);
                const bool okB = evaluateWithValues(b, letters, values, &vb);
                if (op == 1) {
                    if (!okA || !okB || (s.avoidNegatives && vb > va))
                        continue;
                    return a.makeDifference(b);
                }
                // The test truncates, so a factor worth 1.5 is refused along with one worth
                // exactly 1.
                if ((okA && truncateToInt(va) == 1) || (okB && truncateToInt(vb) == 1))
                    continue;
                return MExpression::makeProduct(a, b);
            }
            return illegalExpression();
        }
        if (op != 3 || noDivision)
            continue;
        if (s.numberType > 0) {
            const MExpression b = part(right, true);
            const MExpression a = part(left, true);
            return MExpression::makeQuotient(a, b);
        }
        // An integer quotient is divided by a plain number, so this works only when the right side
        // has no operations to place.
        if (right != 0)
            continue;
        const MExpression a = part(left, true);
        double va = 0.0;
        if (!evaluateWithValues(a, letters, values, &va))
            va = 0.0;
        const int t = truncateToInt(va);
        // The first divisor that fits is taken: 12 is divided by 6, 8 by 4, 10 by 2 and 25 by 5.
        // For 7 none fits, and the outer loop draws another operation.
        for (int d : {6, 3, 4, 2, 5}) {
            if (t % d == 0)
                return MExpression::makeQuotient(a, MExpression(d));
        }
    }
    return illegalExpression();
}

MExpression MOrderOfOpGenerator::numericQuestion(int decimalLimit, double* v)
{
    const MOrderOfOpSettings& s = current();
    int low = 0;
    int high = 0;
    numberRange(low, high);
    const bool decimals = s.numberType == 1;
    while (m_attempts.next()) {
        // The four step settings give 2 to 5 operations.
        MExpression q = buildNumericExpression(s.stepsIndex + 2, 0, false, false);
        if (!q.isLegal() || !exactValueOf(q, v))
            continue;
        const int tv = truncateToInt(*v);
        double largest = 0.0;
        MExactValue exact;
        // With a high of 10 the value may reach 100 and no number in the expression may exceed 30.
        // The lower bound follows low, so it is -100, or -10 when negatives are avoided. Values
        // within 0.1 of zero are refused, and addDistractors counts on that.
        if (tv > 10 * high || std::fabs(*v) < 0.1 || tv < -10 * std::abs(low) || !q.largestMagnitude(&largest)
            || largest > 3.0 * high || q.maxDecimalPlaces() > decimalLimit
            || evaluateExact(q, decimals, &exact) == 0)
            continue;
        applyDisplayOptions(q);
        return q;
    }
    return illegalExpression();
}

// Returns the answer and fills in the question, its substituted form and the exact key. The
// letters and values are input and output: the caller must list them only after this returns,
// since they may have been replaced.
MExpression MOrderOfOpGenerator::algebraicQuestion(int decimalLimit, MExpression* letters, MExpression* values,
                                                   MExpression* s, MExpression* q, MExactValue* key)
{
    const MOrderOfOpSettings& st = current();
    int low = 0;
    int high = 0;
    numberRange(low, high);
    int attempts = 0;
    while (!m_attempts.spent()) {
        // After 100 failed rounds, fresh letters and values are drawn, in case the present ones
        // seldom lead to an acceptable question.
        if (++attempts > 100) {
            pickVariables(letters, values);
            attempts = 1;
        }
        double v = 0.0;
        bool found = false;
        while (m_attempts.next()) {
            *q = buildAlgebraicExpression(st.stepsIndex + 2, letters, values, false, false);
            // A failed evaluation counts as 0, which the test against 0.1 below then rejects.
            if (!evaluateWithValues(*q, letters, values, &v))
                v = 0.0;
            const int tv = truncateToInt(v);
            if (q->variableCount(true, true) >= 2 && tv >= -10 * std::abs(low) && tv <= 10 * high
                && std::fabs(v) >= 0.1) {
                found = true;
                break;
            }
        }
        if (!found)
            continue;
        *s = withValues(*q, letters, values);
        double sv = 0.0;
        // The substituted form was taken before tidying, so its value is an independent reference:
        // answerFor refuses the key if the printed, tidied question comes to something else.
        const bool sFound = exactValueOf(*s, &sv);
        q->simplify(SIMPLIFY_TIDY_PRODUCTS);
        // Checked as printed: tidying gathers the terms of nested sums into one.
        if (hasCancellingLetter(*q, letters, values))
            continue;
        applyDisplayOptions(*q);
        // The key is the value of the question as printed, values put in.
        MExpression a;
        if (sFound && answerFor(withValues(*q, letters, values), decimalLimit, sv, &a, key))
            return a;
    }
    return illegalExpression();
}

// Finds a letter whose value has no effect on the result, such as m in m + n - m. Each letter is
// moved alone while the others keep their values. An expression that has no value to begin with is
// not judged and gives false.
bool MOrderOfOpGenerator::hasIdleLetter(const MExpression& e, const MExpression* letters,
                                        const MExpression* values) const
{
    const bool decimals = current().numberType == 1;
    MExactValue given;
    if (evaluateExact(withValues(e, letters, values), decimals, &given) == 0)
        return false;
    for (int i = 0; i < 3; ++i) {
        const char letter = letterOf(letters[i]);
        if (letter == 0 || !e.containsKindOrVariable(letter))
            continue;
        // Three other values; a value that changes the result, or leaves none, shows the letter counts.
        bool counts = false;
        // One trial value could match the letter's own value and seem to change nothing. With
        // three different ones, at least two are real changes.
        for (int other : {2, 3, 7}) {
            MExpression moved[3] = {values[0], values[1], values[2]};
            moved[i] = MExpression(other);
            MExactValue value;
            if (evaluateExact(withValues(e, letters, moved), decimals, &value) == 0) {
                counts = true;
                break;
            }
            // Two exact values are compared as fractions, without tolerance; otherwise the
            // approximate values are compared.
            const bool same = value.exact && given.exact
                                  ? value.numerator == given.numerator && value.denominator == given.denominator
                                  : within(value.value, given.value);
            if (!same) {
                counts = true;
                break;
            }
        }
        if (!counts)
            return true;
    }
    return false;
}

// Looks for idle letters in the whole expression, then in pairs of terms of a sum, then in each
// operand by recursion. The smaller parts matter because a letter that cancels in one place may
// still count through another.
bool MOrderOfOpGenerator::hasCancellingLetter(const MExpression& e, const MExpression* letters,
                                              const MExpression* values) const
{
    if (hasIdleLetter(e, letters, values))
        return true;
    const MOperandList& operands = e.operands();
    // Two terms of a sum that cancel each other (m + nm² − m) leave the letter elsewhere.
    if (e.kind() == KindSum) {
        for (int i = 0; i < operands.count(); ++i) {
            for (int j = i + 1; j < operands.count(); ++j) {
                // Both terms must hold a letter, as a plain number cannot cancel one. In m + nm² -
                // m the pair m and -m adds up to 0 whatever m is, so the question is refused.
                if (operands.at(i)->variableCount(true, true) > 0 && operands.at(j)->variableCount(true, true) > 0
                    && hasIdleLetter(MExpression::makeSum(*operands.at(i), *operands.at(j)), letters, values))
                    return true;
            }
        }
    }
    for (const MExpression* operand : operands) {
        if (operand && hasCancellingLetter(*operand, letters, values))
            return true;
    }
    return false;
}

// Works on a copy, so the question keeps its letters. The values are numbers without letters, so
// one replacement cannot feed the next.
MExpression MOrderOfOpGenerator::withValues(const MExpression& e, const MExpression* letters,
                                            const MExpression* values) const
{
    MExpression copy(e);
    // A letter the expression does not hold has nothing to replace: the walk is saved. An i, which
    // may also be read as the imaginary unit, is put in whatever the search finds, as before.
    for (int i = 0; i < 3; ++i) {
        const char letter = letterOf(letters[i]);
        if (letter != 0 && (letter == 'i' || copy.containsKindOrVariable(letter)))
            copy.substitute(letter, values[i], 1);
    }
    return copy;
}

bool MOrderOfOpGenerator::answerFor(const MExpression& valued, int decimalLimit, double reference,
                                    MExpression* answer, MExactValue* key) const
{
    // Written from the exact value, never from a simplified copy: simplification can stop short
    // of one number ("0 + 2") and a double can round a decimal key (30.000000000002 to 30).
    if (!exactKeyValue(valued, key))
        return false;
    const int type = current().numberType;
    // An integer question must have an integer answer, so a key of 7/2 is refused here.
    if (type == 0 && !isWhole(*key))
        return false;
    // A key of 1/8 is 0.125 with three places: it passes under a limit of 3 and fails under a
    // limit of 2.
    const int places = choiceforms::decimalPlaces(*key);
    if (type == 1 && (places < 0 || places > decimalLimit))
        return false;
    // Distractors of a key that is not whole may have to step up to 12 away from it.
    MExactValue twelve;
    MExactValue beyond;
    makeExactRational(12, 1, &twelve);
    if (!isWhole(*key) && !addExact(*key, twelve, false, &beyond))
        return false;
    *answer = numberFromExact(*key, kind(), type == 1);
    // The finished number is read back and compared with the value found separately by the caller,
    // so a key that was written differently from its question is refused.
    double av = 0.0;
    return answer->maxDecimalPlaces() <= decimalLimit && exactValueOf(*answer, &av) && within(av, reference);
}

bool MOrderOfOpGenerator::addDistractors(MExpQuestion* question, const MExactValue& key,
                                         const MExpression& keyNumber) const
{
    const MOrderOfOpSettings& s = current();
    const bool decimals = s.numberType == 1;
    int low = 0;
    int high = 0;
    numberRange(low, high);
    const int k = kind();
    // Every choice is printed as the key is (whole, so many decimal places, fraction or mixed
    // number): a choice printed otherwise could never be the answer, or would single the key out.
    const choiceforms::NumberForm form = choiceforms::printedForm(keyNumber);
    // When the form of the key is not recognized, the form test and the nearby values are both
    // skipped, leaving random offsets and then small integers.
    const bool formKnown = form.kind != choiceforms::NumberForm::None;
    int nearby = 0;
    int index = 1;
    // The first 500 tries, counted over all places together, add or subtract a random number.
    // Later ones ask for nearby values printed like the key, and small integers come last.
    for (int attempt = 1; index <= 4 && m_attempts.next(); ++attempt) {
        MExactValue value;
        if (attempt <= 500) {
            MExpression c;
            randomNumberExpression(c, low, high, k, true);
            MExactValue offset;
            if (!exactKeyValue(c, &offset))
                continue;
            // Kept within 32-bit fractions, computed exactly: no rounding noise in a choice.
            const bool add = chance(50);
            if (!addExact(key, offset, !add, &value))
                continue;
            // For a decimal key of 3.5 an offset of 0.5 leads to 4 or 3, which print as whole
            // numbers and are refused; an offset of 1 leads to 4.5 or 2.5, which fit.
            if (formKnown && !(choiceforms::printedForm(numberFromExact(value, k, decimals)) == form))
                continue;
        } else if (!formKnown || !choiceforms::nearbyValueInForm(key, form, ++nearby, &value)) {
            // The last resort: small integers, which always fill the choices.
            makeExactRational(randomInt(0, 12), 1, &value);
        }
        const double u = double(value.numerator) / double(value.denominator);
        // No answer lies within 0.1 of zero.
        if (std::fabs(u) < 0.1)
            continue;
        if (u < 0 && s.avoidNegatives)
            continue;
        // The place advances only when the choice is accepted, so a refused one is followed by
        // another try for the same place.
        if (question->setChoice(index, MMathObject(numberFromExact(value, k, decimals)), 0))
            ++index;
    }
    return index > 4;
}

MExpQuestion* MOrderOfOpGenerator::generateQuestion()
{
    const MOrderOfOpSettings& s = current();
    m_attempts.restart();
    const int decimalLimit = chanceAgainst(95) ? 3 : 2;

    MExpression q;
    MExpression a;
    // The exact value of the key.
    MExactValue e;
    MMathList math;
    int sixth = 0;
    if (!s.algebraic) {
        double v = 0.0;
        bool accepted = false;
        // This loop ends even if no answer is ever accepted: numericQuestion spends the budget and
        // then returns an illegal expression.
        while (!accepted) {
            q = numericQuestion(decimalLimit, &v);
            if (!q.isLegal())
                return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
            accepted = answerFor(q, decimalLimit, v, &a, &e);
        }
        math.append(MMathObject(q));
        sixth = truncateToInt(v);
    } else {
        MExpression letters[3];
        MExpression values[3];
        pickVariables(letters, values);
        // Must be set before algebraicQuestion is called, as the builder reads it when it picks
        // letters.
        m_variableCount = chance(75) ? 2 : 3;
        MExpression substituted;
        a = algebraicQuestion(decimalLimit, letters, values, &substituted, &q, &e);
        if (!a.isLegal())
            return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
        math.append(MMathObject(q));
        math.append(MMathObject("; use "));
        bool used[3] = {};
        int listed = 0;
        // The letters in use are counted first, because the separators below depend on how many
        // are still to come.
        for (int i = 0; i < 3; ++i) {
            const char letter = letterOf(letters[i]);
            used[i] = letter != 0 && q.usesVariable(letter);
            if (used[i])
                ++listed;
        }
        for (int i = 0; i < 3; ++i) {
            if (!used[i])
                continue;
            math.append(MMathObject(MEquation(letters[i], values[i])));
            // With three letters the count falls to 2, 1 and 0, giving a comma, then a comma with
            // "and", then nothing. With two it starts at 1, so "and" follows the first.
            --listed;
            if (listed == 1)
                math.append(MMathObject(", and "));
            else if (listed == 2)
                math.append(MMathObject(", "));
        }
        // The last varying identity number is the code of the first letter here and the truncated
        // value for numeric questions.
        sixth = int(static_cast<unsigned char>(letterOf(letters[0])));
    }

    auto* question = new MExpQuestion;
    question->setFormat(s.multipleChoice ? 8 : 9);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(102, truncateToInt(valueOrZero(a)), q.kind(), q.firstNonTermOperandKind(),
                                   q.firstNonTermKindInFirstComplexOperand(), sixth, 0);

    static const char* const typeNames[] = {" with Integers", " with Decimals", " with Fractions",
                                            " with Mixed Numbers", " with Improper Fractions"};
    m_description = CString(s.algebraic ? "Evaluating Expressions" : "Order of Operations")
        + CString(typeNames[clampInt(s.numberType, 0, 4)]);
    if (s.algebraic) {
        question->setPrompt("Evaluate using the values given: ");
        m_directions = "Evaluate each using the values given.";
    } else {
        question->setPrompt("Evaluate: ");
        m_directions = "Evaluate each expression.";
    }
    question->setQuestionMath(math);
    // Tested before the choices are made, so no distractors are built for a question that is
    // dropped. The question is still owned here and has to be deleted on this path and on the
    // failure below.
    if (dropsRepeat(*question, true)) {
        delete question;
        return nullptr;
    }
    question->setChoice(0, MMathObject(a), 1);
    // Takes the exact value for the arithmetic and the written answer for its printed form.
    if (!addDistractors(question, e, a)) {
        delete question;
        return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
    }
    question->setSpaceAfter(m_spaceTrailing);
    question->shuffleChoices(1);
    return question;
}
