// Which markup notations an expression can be written in, the printables held outside the
// operands, and two integer services of the factoring code.

#include "coblist.h"
#include "mexpression.h"
#include "mintpolynomial.h"
#include "mnumber.h"
#include "mpreferences.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// A null pointer simply counts as no match, so operand entries can be passed in without a check.
bool isBigOperatorNode(const MExpression* e)
{
    return e && (e->kind() == KindIntegral || e->kind() == KindSummation);
}

// Looks at the direct operands only; an integral buried deeper, say inside a sum, is not found
// here.
bool hasBigOperatorOperand(const MExpression& e)
{
    return std::any_of(e.operands().begin(), e.operands().end(), isBigOperatorNode);
}

// A quotient that the layout draws as numerator over denominator.
bool drawsStacked(const MExpression& e)
{
    if (e.quotientStyle() == QuotientBuiltUp)
        return true;
    if (e.quotientStyle() != QuotientBuiltUpForTerms || e.operands().count() != 2)
        return false;
    // The terms-only style stacks a quotient only when both operands are plain terms: 3/x
    // qualifies, (x+1)/2 does not, and a mixed number on either side rules it out too.
    for (const MExpression* operand : e.operands()) {
        if (!operand || operand->kind() != KindTerm || operand->term().coefficient().kind() == MNumber::Mixed)
            return false;
    }
    return true;
}

// AsciiMath cannot show a big operator inside these constructions.
bool refusesAsciiMath(const MExpression& e)
{
    switch (e.kind()) {
    case KindGreatestInteger:
        return MPreferences::global().greatIntStyle == 2;
    case KindQuotient:
        return drawsStacked(e) && hasBigOperatorOperand(e);
    case KindPower: {
        // Unlike the direct-operand test used for quotients and combinatorics, the exponent is
        // searched through its whole subtree. A power with no second operand refuses nothing.
        const MExpression* exponent = e.operands().count() > 1 ? e.operands().at(1) : nullptr;
        return exponent && (exponent->containsKind(KindIntegral) || exponent->containsKind(KindSummation));
    }
    case KindPermutations:
    case KindCombinations:
        return MPreferences::global().combinatoricsStyle == 0 && hasBigOperatorOperand(e);
    default:
        return false;
    }
}

} // namespace

// One refusal anywhere below makes the whole tree unsupported. A term answers for itself, a
// payload node asks its payload and answers no when there is none, and other nodes require a yes
// from each operand that is not null.
bool MExpression::supportsNotation(int notation)
{
    if (m_kind == KindTerm)
        return m_term.supportsNotation(notation);
    if (m_kind == KindIllegal)
        return false;
    if (isPayloadKind(m_kind)) {
        MPrintable* payload = payloadPrintable();
        return payload && payload->supportsNotation(notation);
    }
    // Judges this node's own construction; nested nodes get the same test when the loop below
    // recurses into them.
    if (notation == NotationAsciiMath && refusesAsciiMath(*this))
        return false;
    for (MExpression* operand : m_operands) {
        if (operand && !operand->supportsNotation(notation))
            return false;
    }
    return true;
}

// Ordinary operator nodes give an empty list, because their operands are not payload children and
// have to be walked separately.
QList<MPrintable*> MExpression::payloadChildPrintables()
{
    if (m_kind == KindTerm)
        return m_term.childPrintables();
    if (MPrintable* payload = payloadPrintable())
        return payload->childPrintables();
    return {};
}

// The largest count found at any leaf, not a sum. Payload nodes are measured through their child
// printables instead of m_operands; a node with nothing to measure gives 0.
int MExpression::maxDigitCount()
{
    if (m_kind == KindTerm)
        return m_term.maxDigitCount();
    int most = 0;
    if (isPayloadKind(m_kind)) {
        for (MPrintable* child : payloadChildPrintables()) {
            if (child)
                most = std::max(most, child->maxDigitCount());
        }
        return most;
    }
    for (MExpression* operand : m_operands) {
        if (operand)
            most = std::max(most, operand->maxDigitCount());
    }
    return most;
}

// Takes the same route through the tree as maxDigitCount(), so a new kind of node has to be
// handled in both.
int MExpression::maxDecimalPlaces()
{
    if (m_kind == KindTerm)
        return m_term.maxDecimalPlaces();
    int most = 0;
    if (isPayloadKind(m_kind)) {
        for (MPrintable* child : payloadChildPrintables()) {
            if (child)
                most = std::max(most, child->maxDecimalPlaces());
        }
        return most;
    }
    for (MExpression* operand : m_operands) {
        if (operand)
            most = std::max(most, operand->maxDecimalPlaces());
    }
    return most;
}

// Steps the pair to the next factorisation of its fixed product and returns false at the end. For
// 6 starting at (1, 6) it gives (2, 3), (3, 2), (6, 1), then (−1, −6) and so on to (−6, −1), then
// the same sizes with imaginary factors, ending after −6i.
bool MNumber::nextFactorPair(MNumber& b)
{
    if (m_kind != Integer || b.kind() != Integer)
        return false;
    const MNumber product = multiply(b);
    // A product beyond the integer range cannot be enumerated.
    if (product.kind() != Integer || product.isZero())
        return false;
    const std::int64_t size = std::llabs(static_cast<std::int64_t>(product.intValue()));
    const std::int64_t value = intValue();
    if (value == -size && isImaginary())
        return false;

    // Real non-negative, real negative, imaginary non-negative, imaginary negative.
    int phase = (isImaginary() ? 3 : 1) + (value < 0 ? 1 : 0);
    std::int64_t next = 1;
    // The largest divisor closes a phase, so the next one starts again from 1.
    if (std::llabs(value) == size) {
        ++phase;
    } else {
        std::int64_t a = std::llabs(value);
        std::int64_t partner = std::llabs(static_cast<std::int64_t>(b.intValue()));
        // Below its partner the factor counts up, stopping at the partner at the latest. Otherwise
        // the partner counts down, which takes fewer steps: from 50·2 = 100 it drops to 1 and
        // gives 100 at once.
        if (a < partner) {
            do
                ++a;
            while (size % a != 0);
            next = a;
        } else {
            do
                --partner;
            while (partner > 1 && size % partner != 0);
            next = size / partner;
        }
    }

    MNumber a(static_cast<int>(next), phase >= 3);
    if (phase == 2 || phase == 4)
        a.negate();
    *this = a;
    // Dividing the product saved at the start keeps it constant across calls, with the sign and
    // imaginary unit of the new factor carried into b.
    b = product.divide(a);
    return true;
}

// Flips all the negative-leading factors or none. In descending order (−x+2)(−x−3) has two and
// becomes (x−2)(x+3); with one or three the list stays as it was. The list must hold
// MIntPolynomial objects, since its entries are cast without a check.
void normalizeFactorSigns(CPtrList& factors, bool ascending)
{
    // Each factor's first-written coefficient: the constant one in ascending order, else the leading one.
    auto leadsNegative = [ascending](const MIntPolynomial* factor) {
        // A null or invalid factor counts as not negative, so it is neither counted nor negated.
        return factor && factor->isValid() && factor->coefficient(ascending ? 0 : factor->degree()) < 0;
    };
    int negativeCount = 0;
    for (CPosition at = factors.headPosition(); at;) {
        if (leadsNegative(static_cast<const MIntPolynomial*>(factors.nextValue(at))))
            ++negativeCount;
    }
    // An odd number of sign changes would change the product.
    if (negativeCount % 2 != 0)
        return;
    for (CPosition at = factors.headPosition(); at;) {
        auto* factor = static_cast<MIntPolynomial*>(factors.nextValue(at));
        if (leadsNegative(factor))
            factor->negate();
    }
}
