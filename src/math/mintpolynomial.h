#pragma once

class CPtrList;

// A polynomial in one variable with 32-bit integer coefficients, and its factoring over the
// integers into monomial, linear and quadratic factors. The caller keeps the variable's letter.
// Arithmetic gives up (false or null, the polynomial unchanged) as soon as an intermediate value
// lies outside ±polynomialGuard.
class MIntPolynomial
{
public:
    static constexpr int polynomialGuard = 2147483645;

    // Invalid: no coefficients, degree −1.
    MIntPolynomial() = default;
    // n zero coefficients, degree n − 1.
    explicit MIntPolynomial(int slotCount);
    // a1·x + a0, a2·x² + a1·x + a0, a3·x³ + …: the degree is the highest non-zero index (0 when all are 0).
    MIntPolynomial(int a1, int a0);
    MIntPolynomial(int a2, int a1, int a0);
    MIntPolynomial(int a3, int a2, int a1, int a0);
    ~MIntPolynomial();
    bool fromExpression(const class MExpression* expression, int minTerms);

    MIntPolynomial(const MIntPolynomial&) = delete;
    MIntPolynomial& operator=(const MIntPolynomial&) = delete;

    bool isValid() const { return m_slots != 0 && m_degree != -1; }
    int degree() const { return m_degree; }
    int slotCount() const { return m_slots; }
    // The coefficient of x^k; 0 above the degree.
    int coefficient(int k) const;
    // Sets the coefficient of x^k for 0 ≤ k < slots; the degree is not changed.
    void setCoefficient(int k, int value);

    int nonZeroCount() const;
    bool hasNegativeConstant() const;
    bool hasNegativeLeading() const;
    void negate();

    bool evaluate(int x, int* out) const;

    // Division by a·x − b (the root b/a) and by a·x² + b·x + c: on success the quotient replaces the
    // coefficients and the factor is returned (the caller owns it); otherwise null and no change.
    bool isDivisibleByLinear(int a, int b) const;
    MIntPolynomial* divideByLinear(int a, int b);
    MIntPolynomial* divideByQuadratic(int a, int b, int c);

    // Factors found are new polynomials appended to the list, which the caller owns and empties.
    bool extractCommonFactor(CPtrList& list);
    void factor(CPtrList& list, int coefficientLimit, bool generalQuadratics);
    bool splitQuadraticInPower(CPtrList& list, int coefficientLimit, bool generalQuadratics);
    bool findLinearFactors(CPtrList& list);
    bool findQuadraticFactors(CPtrList& list, bool generalQuadratics);

private:
    void allocate(int slotCount);
    bool coefficientsWithinGuard() const;
    // Replaces the coefficients by the quotient q (degree of q = degree − shift).
    void takeQuotient(const long long* quotient, int shift);

    int* m_coefficients = nullptr;
    int m_slots = 0;
    int m_degree = -1;
};

// An upper bound on the number of positive divisors of |n|, to size candidate arrays.
int divisorCountBound(int n);
