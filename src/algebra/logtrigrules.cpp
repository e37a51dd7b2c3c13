// Logarithm and trigonometric rules: undefined logarithms, log of 1, merging logarithms, exact
// values of trigonometric functions at special angles and the angles of inverse functions.

#include "mexpression.h"

#include "exacttrig.h"
#include "expressionwriters.h"
#include "mnumber.h"
#include "mterm.h"
#include "mvariablelist.h"
#include "numberfunctions.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numeric>

namespace {

// (π·degrees)/180, left for the next pass to reduce; the angle is an integer when it is whole.
MExpression radiansFromDegrees(double degrees)
{
    const MExpression angle(MTerm(MNumber(degrees), MVariablePower(char(SpecialPi), 1)));
    return MExpression::makeQuotient(angle, MExpression(180));
}

// A positive rational constant, exactly: a real integer or fraction leaf without variables (π and
// e count as variables), or the quotient of two such leaves.
bool positiveRational(const MExpression& e, std::int64_t* numerator, std::int64_t* denominator, bool allowQuotient = true)
{
    if (e.kind() == KindTerm) {
        const MTerm& term = e.term();
        const MNumber& c = term.coefficient();
        if (!term.isConstant(false, false) || term.isImaginary() || c.isImaginary())
            return false;
        if (c.kind() != MNumber::Integer && c.kind() != MNumber::Fraction && c.kind() != MNumber::Mixed)
            return false;
        *numerator = c.numerator().intValue();
        *denominator = c.denominator().intValue();
    } else if (allowQuotient && e.kind() == KindQuotient && e.operands().count() == 2) {
        std::int64_t n1 = 0, d1 = 1, n2 = 0, d2 = 1;
        if (!positiveRational(*e.operands().at(0), &n1, &d1, false)
            || !positiveRational(*e.operands().at(1), &n2, &d2, false))
            return false;
        *numerator = n1 * d2;
        *denominator = d1 * n2;
    } else {
        return false;
    }
    if (*denominator < 0) {
        *numerator = -*numerator;
        *denominator = -*denominator;
    }
    return *numerator > 0 && *denominator > 0;
}

// n^k, false on overflow.
bool checkedPower(std::int64_t n, std::int64_t k, __int128* out)
{
    __int128 result = 1;
    for (std::int64_t i = 0; i < k; ++i) {
        if (__builtin_mul_overflow(result, __int128(n), &result))
            return false;
    }
    *out = result;
    return true;
}

// (xn/xd)^q = (yn/yd)^p for q > 0, p ≥ 0, checked in whole numbers.
bool samePowers(std::int64_t xn, std::int64_t xd, std::int64_t q, std::int64_t yn, std::int64_t yd, std::int64_t p)
{
    __int128 a = 0, b = 0, c = 0, d = 0, left = 0, right = 0;
    if (!checkedPower(xn, q, &a) || !checkedPower(yd, p, &b) || !checkedPower(xd, q, &c) || !checkedPower(yn, p, &d))
        return false;
    if (__builtin_mul_overflow(a, b, &left) || __builtin_mul_overflow(c, d, &right))
        return false;
    return left == right;
}

// log_base(argument) = p/q with q > 1 for positive rational constants, such as log₈2 = 1/3 and
// log₄8 = 3/2. Whole values are left to the integer rule.
bool rationalLogarithm(const MExpression& base, const MExpression& argument, std::int64_t* p, std::int64_t* q)
{
    std::int64_t bn = 0, bd = 1, an = 0, ad = 1;
    if (!positiveRational(base, &bn, &bd) || !positiveRational(argument, &an, &ad) || bn == bd)
        return false;
    const long double value = (std::log((long double)an) - std::log((long double)ad))
                              / (std::log((long double)bn) - std::log((long double)bd));
    for (std::int64_t denominator = 2; denominator <= 12; ++denominator) {
        const long double scaled = value * denominator;
        if (std::fabs(scaled) > 64.0L)
            return false;
        const std::int64_t numerator = std::llround(scaled);
        if (std::fabs(scaled - numerator) > 1e-9L || std::gcd(numerator, denominator) != 1)
            continue;
        // argument^q = base^p, with a negative p moved to the other side.
        const bool exact = numerator >= 0 ? samePowers(an, ad, denominator, bn, bd, numerator)
                                          : samePowers(an, ad, denominator, bd, bn, -numerator);
        if (exact) {
            *p = numerator;
            *q = denominator;
            return true;
        }
    }
    return false;
}

// The logarithm factor of a sum operand: the operand itself or a factor of a product operand (the
// first one; a product with two logarithm factors is not taken).
MExpression* logarithmOf(MExpression* operand)
{
    const auto isLog = [](const MExpression* e) { return e->kind() == KindLog && e->operands().count() == 2; };
    if (isLog(operand))
        return operand;
    if (operand->kind() != KindProduct)
        return nullptr;
    MExpression* found = nullptr;
    for (MExpression* factor : operand->operands()) {
        if (isLog(factor)) {
            if (found)
                return nullptr;
            found = factor;
        }
    }
    return found;
}

// k with argument = reference^k when k is a constant.
bool constantExponent(const MExpression& argument, const MExpression& reference, MExpression* k)
{
    return argument.exactLogarithm(&reference, k) && !k->containsVariable(true) && k->kind() != KindIllegal
           && !k->equalsInteger(0);
}

} // namespace

bool MExpression::expressLogarithmsOverCommonArguments()
{
    if (m_kind != KindSum)
        return false;
    bool changed = false;
    MOperandList& operands = m_operands;
    for (int i = 0; i + 1 < operands.count(); ++i) {
        for (int j = i + 1; j < operands.count(); ++j) {
            MExpression* first = logarithmOf(operands.at(i));
            MExpression* later = logarithmOf(operands.at(j));
            if (!first || !later || !MExpression::isEquivalent(*first->operands().at(0), *later->operands().at(0))
                || MExpression::isEquivalent(*first->operands().at(1), *later->operands().at(1)))
                continue;
            MExpression laterK;
            MExpression firstK;
            const bool laterOverFirst = constantExponent(*later->operands().at(1), *first->operands().at(1), &laterK);
            const bool firstOverLater = constantExponent(*first->operands().at(1), *later->operands().at(1), &firstK);
            if (!laterOverFirst && !firstOverLater)
                continue;
            // A whole exponent is preferred: log(a²) becomes 2·log(a), not log(a) = ½·log(a²).
            const bool rewriteLater =
                laterOverFirst && (laterK.isIntegerConstant() || !firstOverLater || !firstK.isIntegerConstant());
            const int rewritten = rewriteLater ? j : i;
            const MExpression& k = rewriteLater ? laterK : firstK;
            const MExpression* reference = rewriteLater ? first->operands().at(1) : later->operands().at(1);
            // log_b(reference^k) = k·log_b(reference) only for a real reference at least 0: the
            // logarithm of a negative value is complex, and 2·ln(x) − ln(x²) is 2πi at x < 0.
            if (!reference->isNonNegative() || reference->mayBeNonReal())
                continue;
            MExpression* logarithm = rewritten == i ? first : later;
            const MExpression argument(*reference);
            *logarithm->operands().at(1) = argument;
            logarithm->markChanged();
            MExpression* operand = operands.at(rewritten);
            operand->markChanged();
            operand->multiplyBy(k);
            operand->standardPass();
            markChanged();
            changed = true;
        }
    }
    return changed;
}

// Logarithms ---------------------------------------------------------------------------------------------

bool MExpression::evaluateLogarithm()
{
    if (m_kind != KindLog || m_operands.count() != 2)
        return false;
    double base = 0.0;
    double argument = 0.0;
    const bool baseKnown = m_operands.at(0)->approximate(&base, 0, 0.0) && !std::isnan(base);
    const bool argumentKnown = m_operands.at(1)->approximate(&argument, 0, 0.0) && !std::isnan(argument);
    if ((baseKnown && (nearlyEqual(base, 1.0, 4) || base <= 0.0)) || (argumentKnown && argument <= 0.0)) {
        makeIllegal();
        return false;
    }
    if (isEquivalent(*m_operands.at(1), MExpression::one)) {
        MExpression zeroConstant(0);
        takeContentsKeepingUnit(zeroConstant);
        return true;
    }
    // Constants that are powers of one number have a rational logarithm: log₈2 = 1/3.
    std::int64_t p = 0;
    std::int64_t q = 1;
    if (rationalLogarithm(*m_operands.at(0), *m_operands.at(1), &p, &q)) {
        MExpression value = makeQuotient(MExpression(int(p)), MExpression(int(q)));
        takeContentsKeepingUnit(value);
        standardPass();
        return true;
    }
    return false;
}

bool MExpression::combineLogarithms()
{
    if (m_kind == KindProduct) {
        if (m_operands.count() < 2)
            return false;
        int index = -1;
        for (int i = 0; i < m_operands.count(); ++i) {
            const MExpression* factor = m_operands.at(i);
            if (factor->kind() == KindLog && factor->operands().count() == 2) {
                index = i;
                break;
            }
        }
        if (index < 0)
            return false;
        MExpression* logarithm = m_operands.at(index);
        m_operands.removeAt(index);
        // The rest of the product, even a single factor, becomes the argument's exponent.
        MExpression* argument = logarithm->operands().at(1);
        MExpression power = makePower(*argument, *this);
        *argument = power;
        logarithm->markChanged();
        takeContentsKeepingUnit(*logarithm);
        delete logarithm;
        markChanged();
        return true;
    }
    if (m_kind != KindSum)
        return false;

    for (MExpression* operand : m_operands) {
        if (operand->kind() == KindProduct)
            operand->combineLogarithms();
    }
    bool merged = false;
    for (int i = 0; i < m_operands.count(); ++i) {
        MExpression* first = m_operands.at(i);
        if (first->kind() != KindLog || first->operands().count() != 2)
            continue;
        int j = i + 1;
        while (j < m_operands.count()) {
            MExpression* later = m_operands.at(j);
            if (later->kind() == KindLog && later->operands().count() == 2
                && isEquivalent(*later->operands().at(0), *first->operands().at(0))) {
                m_operands.removeAt(j);
                first->operands().at(1)->multiplyBy(*later->operands().at(1));
                delete later;
                first->markChanged();
                markChanged();
                merged = true;
            } else {
                ++j;
            }
        }
    }
    return merged;
}

// Trigonometric functions ----------------------------------------------------------------------------------

void MExpression::simplifyTrig()
{
    if (!isDirectTrigKind(m_kind) || m_operands.count() != 1)
        return;
    const MExpression* x = m_operands.at(0);
    if (x->angleUnit() == AngleDegrees) {
        if (x->variableCount(false, false) > 0)   // π and e are variables here
            return;
    } else if (x->angleUnit() == AngleRadians) {
        if (x->variableCount(false, true) > 0)    // π allowed, e not
            return;
    } else {
        return;
    }
    double angle = 0.0;
    if (!x->approximate(&angle, 0, 0.0) || !std::isfinite(angle))
        return;
    if (m_angleUnit == AngleRadians)
        angle = radiansToDegrees(angle);

    // An undefined value such as tan 90° comes back illegal (1/0 simplified).
    MExpression exact;
    if (!exactTrigValue(trigFunctionIndex(m_kind), &exact, angle, true))
        return;
    if (exact.kind() == KindQuotient && exact.operands().count() == 2 && exact.operands().at(1)->equalsInteger(0))
        exact.makeIllegal();
    takeContentsKeepingUnit(exact);
}

void MExpression::simplifyInverseTrig()
{
    if (!isInverseTrigKind(m_kind) || m_operands.count() != 1)
        return;
    const MExpression* v = m_operands.at(0);
    if (v->variableCount(false, false) > 0)
        return;
    if (m_angleUnit != AngleDegrees && m_angleUnit != AngleRadians)
        return;

    double degrees = 0.0;
    if (!exactInverseTrigAngle(trigFunctionIndex(m_kind), &degrees, *v, nullptr))
        return;
    const bool radians = m_angleUnit == AngleRadians;
    MExpression angle = radians ? radiansFromDegrees(degrees) : MExpression(degrees);
    takeContentsKeepingUnit(angle);
    markChanged();
    // π·30/180 is reduced now (π/6), so that one simplification gives the standard form.
    if (radians)
        standardPass();
}

bool MExpression::containsTrigFunction() const
{
    for (int kind = KindSin; kind <= KindCot; ++kind) {
        if (containsKind(kind))
            return true;
    }
    return false;
}
