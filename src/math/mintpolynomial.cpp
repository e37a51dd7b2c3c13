/*
 * Factors polynomials with integer coefficients by trial division, keeping coefficients and
 * intermediate results within ±guard. Each polynomial owns an array indexed by power, lowest
 * first, and a degree that shrinks as factors are taken out. The division methods turn the object
 * into the quotient and return the divisor as a new object, which the searches append to the
 * caller's list. factor() runs the steps in order: common factor, then a split as a quadratic in a
 * power of x, or else linear and then quadratic factors. The product of the list and what remains
 * in the object equals the starting polynomial.
 */
#include "mintpolynomial.h"

#include "coblist.h"

#include <QtGlobal>

#include <cstdlib>
#include <iterator>
#include <vector>

namespace {

using Wide = long long;

constexpr Wide guard = MIntPolynomial::polynomialGuard;

bool inGuard(Wide value)
{
    return value >= -guard && value <= guard;
}

Wide magnitude(Wide value)
{
    return value < 0 ? -value : value;
}

// Euclid's algorithm on magnitudes: gcd(12, 18) goes through (18, 12) and (12, 6) to (6, 0) and
// returns 6.
Wide gcd(Wide a, Wide b)
{
    while (b != 0) {
        const Wide r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// The positive divisors of m ≥ 0 in ascending order: 1, those from 2 to m/2, then m itself when it is not 1.
std::vector<Wide> positiveDivisors(Wide m)
{
    std::vector<Wide> small;
    std::vector<Wide> large;
    small.reserve(size_t(divisorCountBound(int(m))));
    small.push_back(1);
    // Zero comes back as 1 and 0, so the linear search can also try the root 0.
    if (m == 0) {
        small.push_back(0);
        return small;
    }
    // Each divisor up to the square root brings its partner m / d. For 36, small gets 1, 2, 3, 4,
    // 6 and large gets 18, 12, 9; the check on d * d keeps 6 from being entered twice.
    for (Wide d = 2; d * d <= m; ++d) {
        if (m % d == 0) {
            small.push_back(d);
            if (d * d != m)
                large.push_back(m / d);
        }
    }
    // Appended last so that it ends up last once large is reversed; for m = 1 the leading 1
    // already covers it.
    if (m != 1)
        large.push_back(m);
    small.insert(small.end(), large.rbegin(), large.rend());
    return small;
}

// The divisors of m with both signs: 1, −1, 2, −2, … in ascending magnitude.
std::vector<Wide> signedDivisors(Wide m)
{
    std::vector<Wide> out;
    for (Wide d : positiveDivisors(m)) {
        out.push_back(d);
        out.push_back(-d);
    }
    return out;
}

// Records of the largest divisor count up to a bound: {smallest number with that count, count}.
struct DivisorRecord
{
    Wide number;
    int count;
};

// The entries must ascend by number, because recordBound stops at the first one above its
// argument.
constexpr DivisorRecord allRecords[] = {
    {1, 1}, {2, 2}, {4, 3}, {6, 4}, {12, 6}, {24, 8}, {36, 9}, {48, 10}, {60, 12}, {120, 16}, {180, 18},
    {240, 20}, {360, 24}, {720, 30}, {840, 32}, {1260, 36}, {1680, 40}, {2520, 48}, {5040, 60},
    {7560, 64}, {10080, 72}, {15120, 80}, {20160, 84}, {25200, 90}, {27720, 96}, {45360, 100},
    {50400, 108}, {55440, 120}, {83160, 128}, {110880, 144}, {166320, 160}, {221760, 168},
    {277200, 180}, {332640, 192}, {498960, 200}, {554400, 216}, {665280, 224}, {720720, 240},
    {1081080, 256}, {1441440, 288}, {2162160, 320}, {2882880, 336}, {3603600, 360}, {4324320, 384},
    {6486480, 400}, {7207200, 432}, {8648640, 448}, {10810800, 480}, {14414400, 504},
    {17297280, 512}, {21621600, 576}, {32432400, 600}, {36756720, 640}, {43243200, 672},
    {61261200, 720}, {73513440, 768}, {110270160, 800}, {122522400, 864}, {147026880, 896},
    {183783600, 960}, {245044800, 1008}, {294053760, 1024}, {367567200, 1152}, {551350800, 1200},
    {698377680, 1280}, {735134400, 1344}, {1102701600, 1440}, {1396755360, 1536},
    {2095133040, 1600},
};

constexpr DivisorRecord oddRecords[] = {
    {1, 1}, {3, 2}, {9, 3}, {15, 4}, {45, 6}, {105, 8}, {225, 9}, {315, 12}, {945, 16}, {1575, 18},
    {2835, 20}, {3465, 24}, {10395, 32}, {17325, 36}, {31185, 40}, {45045, 48}, {121275, 54},
    {135135, 64}, {225225, 72}, {405405, 80}, {675675, 96}, {1576575, 108}, {2027025, 120},
    {2297295, 128}, {3828825, 144}, {6891885, 160}, {11486475, 192}, {26801775, 216},
    {34459425, 240}, {43648605, 256}, {72747675, 288}, {130945815, 320}, {218243025, 384},
    {509233725, 432}, {654729075, 480}, {1003917915, 512}, {1527701175, 576},
};

// Takes the count of the last record not above m, since no number before the next record has more
// divisors. For m = 100 that is the record at 60, so the bound is 12, while 100 itself has 9.
template <size_t N>
int recordBound(const DivisorRecord (&records)[N], Wide m)
{
    int bound = 1;
    for (const DivisorRecord& record : records) {
        if (record.number > m)
            break;
        bound = record.count;
    }
    return bound;
}

} // namespace

int divisorCountBound(int n)
{
    // Widened before the sign is dropped, so the most negative int does not overflow. Odd numbers
    // use their own table, which gives a tighter bound.
    const Wide m = magnitude(n);
    if (m % 2 == 1)
        return recordBound(oddRecords, m);
    return recordBound(allRecords, m);
}

// All coefficients start at zero while the degree is already slotCount - 1, so the caller has to
// fill in the leading coefficient. Without a positive count nothing is allocated.
MIntPolynomial::MIntPolynomial(int slotCount)
{
    if (slotCount > 0) {
        allocate(slotCount);
        m_degree = slotCount - 1;
    }
}

MIntPolynomial::MIntPolynomial(int a1, int a0)
{
    allocate(2);
    m_coefficients[0] = a0;
    m_coefficients[1] = a1;
    // The degree follows the highest non-zero argument; a polynomial that is zero throughout gets
    // degree 0. The longer constructors do the same.
    m_degree = a1 != 0 ? 1 : 0;
}

MIntPolynomial::MIntPolynomial(int a2, int a1, int a0)
{
    allocate(3);
    m_coefficients[0] = a0;
    m_coefficients[1] = a1;
    m_coefficients[2] = a2;
    m_degree = a2 != 0 ? 2 : (a1 != 0 ? 1 : 0);
}

MIntPolynomial::MIntPolynomial(int a3, int a2, int a1, int a0)
{
    allocate(4);
    m_coefficients[0] = a0;
    m_coefficients[1] = a1;
    m_coefficients[2] = a2;
    m_coefficients[3] = a3;
    m_degree = a3 != 0 ? 3 : (a2 != 0 ? 2 : (a1 != 0 ? 1 : 0));
}

MIntPolynomial::~MIntPolynomial()
{
    std::free(m_coefficients);
}

void MIntPolynomial::allocate(int slotCount)
{
    // calloc supplies the zeros that the slot-count constructor relies on, and pairs with free in
    // the destructor. An earlier array is not released here, so this belongs in constructors only.
    m_coefficients = static_cast<int*>(std::calloc(size_t(slotCount), sizeof(int)));
    Q_CHECK_PTR(m_coefficients);
    m_slots = slotCount;
}

int MIntPolynomial::coefficient(int k) const
{
    // Slots above the degree may still hold old values after a division, so they must read as 0.
    if (k < 0 || k > m_degree || k >= m_slots)
        return 0;
    return m_coefficients[k];
}

// Leaves the degree alone: a value stored above it is not seen by coefficient(), and a zero stored
// at the top does not lower it.
void MIntPolynomial::setCoefficient(int k, int value)
{
    if (k >= 0 && k < m_slots)
        m_coefficients[k] = value;
}

int MIntPolynomial::nonZeroCount() const
{
    int count = 0;
    for (int k = 0; k <= m_degree; ++k) {
        if (m_coefficients[k] != 0)
            ++count;
    }
    return count;
}

bool MIntPolynomial::hasNegativeConstant() const
{
    return isValid() && m_coefficients[0] < 0;
}

bool MIntPolynomial::hasNegativeLeading() const
{
    return isValid() && m_coefficients[m_degree] < 0;
}

void MIntPolynomial::negate()
{
    // Unsigned arithmetic: the most negative int stays itself instead of overflowing.
    for (int k = 0; k <= m_degree; ++k)
        m_coefficients[k] = int(0u - unsigned(m_coefficients[k]));
}

bool MIntPolynomial::coefficientsWithinGuard() const
{
    for (int k = 0; k <= m_degree; ++k) {
        if (!inGuard(m_coefficients[k]))
            return false;
    }
    return true;
}

bool MIntPolynomial::evaluate(int x, int* out) const
{
    if (!isValid() || !coefficientsWithinGuard())
        return false;
    // Horner's scheme: 2x² - 3x + 1 at 2 runs 2, then 4 - 3 = 1, then 2 + 1 = 3. It gives up when
    // any intermediate value leaves the guard, even if the final one would fit, and *out is then
    // not written.
    Wide value = m_coefficients[m_degree];
    for (int k = m_degree - 1; k >= 0; --k) {
        value *= x;
        if (!inGuard(value))
            return false;
        value += m_coefficients[k];
        if (!inGuard(value))
            return false;
    }
    *out = int(value);
    return true;
}

// The quotient must hold m_degree - shift + 1 entries. The array is reused and its upper slots are
// not cleared; only the lower degree hides them.
void MIntPolynomial::takeQuotient(const Wide* quotient, int shift)
{
    const int degree = m_degree - shift;
    for (int k = 0; k <= degree; ++k)
        m_coefficients[k] = int(quotient[k]);
    m_degree = degree;
}

namespace {

// Synthetic division of c (degree n ≥ 1) by a·x − b: q(n−1) = c(n)/a, q(k−1) = (c(k) + b·q(k))/a,
// every division exact and every quotient within the guard, remainder c(0) + b·q(0) = 0.
bool linearQuotient(const int* c, int n, Wide a, Wide b, std::vector<Wide>& q)
{
    q.assign(size_t(n), 0);
    // For 2x² + x - 6 divided by 2x - 3 (a = 2, b = 3), top runs 2, 1 + 3·1 = 4 and -6 + 3·2 = 0,
    // giving the quotient x + 2. The input is only read, so a failed attempt changes nothing.
    Wide top = c[n];
    for (int k = n; k >= 1; --k) {
        if (top % a != 0)
            return false;
        q[size_t(k - 1)] = top / a;
        if (!inGuard(q[size_t(k - 1)]))
            return false;
        top = c[k - 1] + b * q[size_t(k - 1)];
    }
    return top == 0;
}

} // namespace

// Note the sign: the divisor is a·x - b, so this asks whether b/a is a root, with a quotient in
// integers.
bool MIntPolynomial::isDivisibleByLinear(int a, int b) const
{
    if (!isValid() || m_degree < 1 || a == 0 || !inGuard(a) || !inGuard(b) || !coefficientsWithinGuard())
        return false;
    std::vector<Wide> quotient;
    return linearQuotient(m_coefficients, m_degree, a, b, quotient);
}

// On success this object becomes the quotient and the caller owns the returned factor a·x - b; on
// null it is unchanged.
MIntPolynomial* MIntPolynomial::divideByLinear(int a, int b)
{
    if (!isValid() || m_degree < 1 || a == 0 || !inGuard(a) || !inGuard(b) || !coefficientsWithinGuard())
        return nullptr;
    // For a = 1 the remainder is the value at b, so most candidates can be turned down without
    // allocating a quotient.
    if (a == 1) {
        int value = 0;
        if (!evaluate(b, &value) || value != 0)
            return nullptr;
    }
    std::vector<Wide> quotient;
    if (!linearQuotient(m_coefficients, m_degree, a, b, quotient))
        return nullptr;
    takeQuotient(quotient.data(), 1);
    return new MIntPolynomial(a, -b);
}

MIntPolynomial* MIntPolynomial::divideByQuadratic(int a, int b, int c)
{
    // With a = 0 the divisor is b·x + c, which divideByLinear expects as b·x - (-c).
    if (a == 0)
        return inGuard(c) ? divideByLinear(b, -c) : nullptr;
    if (!isValid() || m_degree <= 1 || !inGuard(a) || !inGuard(b) || !inGuard(c) || !coefficientsWithinGuard())
        return nullptr;
    const int n = m_degree;
    // The long division works on a copy, so every early return leaves the polynomial as it was.
    std::vector<Wide> rest(m_coefficients, m_coefficients + n + 1);
    std::vector<Wide> quotient(size_t(n - 1), 0);
    // Each round cancels the top term. Dividing x³ + 2x² + 3x + 2 by x² + x + 2 takes q = 1,
    // leaving x² + x + 2, then q = 1 again, leaving 0; the quotient is x + 1.
    for (int k = n; k >= 2; --k) {
        const Wide top = rest[size_t(k)];
        if (top % a != 0)
            return nullptr;
        const Wide q = top / a;
        if (!inGuard(q))
            return nullptr;
        quotient[size_t(k - 2)] = q;
        rest[size_t(k)] = 0;
        rest[size_t(k - 1)] -= q * b;
        rest[size_t(k - 2)] -= q * c;
        if (!inGuard(rest[size_t(k - 1)]) || !inGuard(rest[size_t(k - 2)]))
            return nullptr;
    }
    if (rest[1] != 0 || rest[0] != 0)
        return nullptr;
    takeQuotient(quotient.data(), 2);
    return new MIntPolynomial(a, b, c);
}

// Moves g·x^lowest to the list: 6x³ - 9x² gives 3x² and leaves 2x - 3. The factor is always
// positive, so a negative leading sign stays here. A single term is not split.
bool MIntPolynomial::extractCommonFactor(CPtrList& list)
{
    if (!isValid() || m_degree == 0 || !coefficientsWithinGuard())
        return false;
    if (m_coefficients[0] == 1 || m_coefficients[0] == -1 || nonZeroCount() < 2)
        return false;

    Wide g = magnitude(m_coefficients[m_degree]);
    for (int k = m_degree - 1; k >= 0 && g != 1; --k) {
        if (m_coefficients[k] != 0)
            g = gcd(g, magnitude(m_coefficients[k]));
    }
    int lowest = 0;
    // Ends in time because at least two coefficients are known to be non-zero.
    while (m_coefficients[lowest] == 0)
        ++lowest;
    if (g == 1 && lowest == 0)
        return false;

    auto* monomial = new MIntPolynomial(lowest + 1);
    monomial->m_coefficients[lowest] = int(g);
    list.addTail(monomial);
    // Going upwards is required when shifting in place: each target lies at or below its source,
    // so nothing is overwritten before it is read.
    for (int k = lowest; k <= m_degree; ++k)
        m_coefficients[k - lowest] = int(m_coefficients[k] / g);
    m_degree -= lowest;
    return true;
}

bool MIntPolynomial::findLinearFactors(CPtrList& list)
{
    if (!isValid() || m_degree < 2 || !coefficientsWithinGuard())
        return false;
    const int* c = m_coefficients;
    // A negative discriminant means no real roots, as for x² + x + 1 with 1 - 4 = -3.
    if (m_degree == 2 && Wide(c[1]) * c[1] - 4 * Wide(c[2]) * c[0] < 0)
        return false;

    // A rational root n/d in lowest terms has d dividing the leading coefficient and n dividing
    // the constant. With a non-zero constant the lists stay sufficient while factors are removed,
    // because the quotient's end coefficients divide the original ones.
    const std::vector<Wide> leadingDivisors = positiveDivisors(magnitude(c[m_degree]));
    const std::vector<Wide> constantDivisors = positiveDivisors(magnitude(c[0]));
    const bool allPositiveQuadratic = m_degree == 2 && c[0] > 0 && c[1] > 0 && c[2] > 0;
    bool found = false;
    for (int sign : {1, -1}) {
        // With all three coefficients positive there can be no positive root, so only the negative
        // candidates are tried.
        if (sign == 1 && allPositiveQuadratic)
            continue;
        for (Wide d : leadingDivisors) {
            for (auto n = constantDivisors.rbegin(); n != constantDivisors.rend(); ++n) {
                // Repeats the same candidate to catch multiple roots; each success lowers the
                // degree. The last linear factor is not listed but stays in this object.
                while (MIntPolynomial* linear = divideByLinear(int(d), int(sign * *n))) {
                    list.addTail(linear);
                    found = true;
                    if (m_degree < 2)
                        return true;
                }
            }
        }
    }
    return found;
}

bool MIntPolynomial::findQuadraticFactors(CPtrList& list, bool generalQuadratics)
{
    if (!isValid() || m_degree <= 2 || !coefficientsWithinGuard())
        return false;
    int atMinusOne = 0;
    int atOne = 0;
    if (!evaluate(-1, &atMinusOne) || !evaluate(1, &atOne))
        return false;
    // The roots 0, 1 and −1 belong to the linear search; with one left there is nothing to bound the candidates.
    if (atMinusOne == 0 || atOne == 0 || m_coefficients[0] == 0)
        return false;

    // A factor's values at -1, 0 and 1 divide the polynomial's values there, and three values
    // determine a quadratic. Only positive values are tried at -1, since Q and -Q are the same
    // factor up to sign; x² - 5 is therefore found as -x² + 5.
    const std::vector<Wide> valuesAtMinusOne = positiveDivisors(magnitude(atMinusOne));
    const std::vector<Wide> valuesAtZero = signedDivisors(magnitude(m_coefficients[0]));
    const std::vector<Wide> valuesAtOne = signedDivisors(magnitude(atOne));
    bool found = false;
    for (Wide qMinusOne : valuesAtMinusOne) {
        for (Wide qZero : valuesAtZero) {
            for (Wide qOne : valuesAtOne) {
                // Q = a·x² + b·x + qZero with Q(1) = qOne and Q(−1) = qMinusOne.
                if ((qOne - qMinusOne) % 2 != 0)
                    continue;
                // For x⁴ + 4 the values 1, 2 and 5 at -1, 0 and 1 give a = 3 - 2 = 1 and b = 2,
                // the factor x² + 2x + 2.
                const Wide a = (qOne + qMinusOne) / 2 - qZero;
                const Wide b = (qOne - qMinusOne) / 2;
                // Without generalQuadratics only the form a·x² + c is accepted.
                if (a == 0 || !inGuard(a) || !inGuard(b) || (!generalQuadratics && b != 0))
                    continue;
                if (m_coefficients[m_degree] % a != 0)
                    continue;
                while (MIntPolynomial* quadratic = divideByQuadratic(int(a), int(b), int(qZero))) {
                    list.addTail(quadratic);
                    found = true;
                    // What is left, of degree 2 or less, remains in the object as the last factor.
                    if (m_degree < 3)
                        return true;
                }
            }
        }
    }
    return found;
}

namespace {

// p(x^power): the coefficient of y^k moves to x^(k·power).
MIntPolynomial* substitutePower(const MIntPolynomial& p, int power)
{
    auto* result = new MIntPolynomial(p.degree() * power + 1);
    for (int k = 0; k <= p.degree(); ++k)
        result->setCoefficient(k * power, p.coefficient(k));
    return result;
}

} // namespace

bool MIntPolynomial::splitQuadraticInPower(CPtrList& list, int coefficientLimit, bool generalQuadratics)
{
    // The minimum degree of 4 also ends the recursion: a plain quadratic would produce itself
    // again as the quadratic in y.
    if (!isValid() || m_degree < 4 || m_degree % 2 != 0 || !coefficientsWithinGuard())
        return false;
    const int half = m_degree / 2;
    for (int k = 1; k < m_degree; ++k) {
        if (k != half && m_coefficients[k] != 0)
            return false;
    }

    MIntPolynomial quadratic(m_coefficients[m_degree], m_coefficients[half], m_coefficients[0]);
    CPtrList found;
    quadratic.factor(found, coefficientLimit, generalQuadratics);
    // The polynomial is still untouched here, so factor() can go on with the other searches. x⁴ +
    // 4 takes this path, as y² + 4 does not factor.
    if (found.isEmpty())
        return false;

    // Each factor in y = x^half and what remains of the quadratic are factored again in x.
    auto factorInX = [&](const MIntPolynomial& inY) {
        MIntPolynomial* inX = substitutePower(inY, half);
        inX->factor(list, coefficientLimit, generalQuadratics);
        // Degree 0 means a nested split has already put everything on the list and left the
        // constant 1.
        if (inX->degree() != 0)
            list.addTail(inX);
        else
            delete inX;
    };
    while (!found.isEmpty()) {
        auto* piece = static_cast<MIntPolynomial*>(found.takeHead());
        if (piece->degree() == 0)
            list.addTail(piece); // a constant common factor stays as it is
        else {
            factorInX(*piece);
            delete piece;
        }
    }
    // factor() leaves the last factor in the object itself. For x⁴ - 5x² + 4 the list holds y - 4
    // and quadratic has become y - 1, so both x² - 4 and x² - 1 are factored further.
    factorInX(quadratic);

    // The list now holds the whole product, so this object becomes 1.
    m_coefficients[0] = 1;
    m_degree = 0;
    return true;
}

// What remains here after the call is a factor too and is not in the list; the caller has to take
// it from the object.
void MIntPolynomial::factor(CPtrList& list, int coefficientLimit, bool generalQuadratics)
{
    extractCommonFactor(list);
    if (!isValid() || m_degree <= 1 || !coefficientsWithinGuard())
        return;
    // Applied after the common factor is out: with a limit of 100, 300x² - 1200 still passes as x²
    // - 4. Zero or less means no limit.
    if (coefficientLimit > 0) {
        for (int k = 0; k <= m_degree; ++k) {
            if (m_coefficients[k] >= coefficientLimit || m_coefficients[k] <= -coefficientLimit)
                return;
        }
    }
    if (!splitQuadraticInPower(list, coefficientLimit, generalQuadratics)) {
        // Linear factors go first because the quadratic search gives up when 0, 1 or -1 is still a
        // root.
        findLinearFactors(list);
        findQuadraticFactors(list, generalQuadratics);
    }
}
