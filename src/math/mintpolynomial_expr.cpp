#include "mexpression.h"
#include "mintpolynomial.h"
#include "mnumber.h"
#include "mterm.h"

#include <climits>
#include <cstdlib>
#include <vector>

// Builds the polynomial from a term leaf (only when minTerms ≤ 1) or from a sum of at least minTerms
// term leaves in at most one variable (e and π count as variables), every coefficient a real integer.
// Each term adds its coefficient at the index of its exponent sum. Anything else leaves the
// polynomial invalid (no coefficients, degree −1), as does a negative exponent sum or a coefficient,
// single or accumulated, outside ±polynomialGuard. Returns isValid().
bool MIntPolynomial::fromExpression(const MExpression* expression, int minTerms)
{
    std::free(m_coefficients);
    m_coefficients = nullptr;
    m_slots = 0;
    m_degree = -1;
    if (!expression)
        return false;

    std::vector<const MTerm*> terms;
    if (expression->kind() == KindTerm) {
        if (minTerms > 1)
            return false;
        terms.push_back(&expression->term());
    } else if (expression->kind() == KindSum) {
        if (expression->operands().count() < minTerms)
            return false;
        for (const MExpression* operand : expression->operands()) {
            if (!operand || operand->kind() != KindTerm)
                return false;
            terms.push_back(&operand->term());
        }
    } else {
        return false;
    }
    if (expression->variableCount(false, false) > 1)
        return false;

    int degree = 0;
    for (const MTerm* term : terms) {
        // The coefficient as stored: a fraction equal to an integer does not count.
        const MNumber& coefficient = term->coefficient();
        if (coefficient.kind() != MNumber::Integer || coefficient.isImaginary())
            return false;
        const int value = coefficient.intValue();
        if (value < -polynomialGuard || value > polynomialGuard)
            return false;
        // A negative power has no slot; INT_MAX slots would overflow the count.
        const int power = term->exponentSum(false);
        if (power < 0 || power == INT_MAX)
            return false;
        if (power > degree)
            degree = power;
    }

    allocate(degree + 1);
    for (const MTerm* term : terms) {
        const int power = term->exponentSum(false);
        const long long sum = static_cast<long long>(m_coefficients[power]) + term->coefficient().intValue();
        if (sum < -polynomialGuard || sum > polynomialGuard) {
            std::free(m_coefficients);
            m_coefficients = nullptr;
            m_slots = 0;
            return false;
        }
        m_coefficients[power] = static_cast<int>(sum);
    }
    m_degree = degree;
    return true;
}
