// The steps with which a sum becomes a product: common factors, integer polynomials, squares and cubes
// of monomials, rational roots and grouping; sums of fractions become one fraction.

#include "mexpression.h"

#include "coblist.h"
#include "mintpolynomial.h"
#include "mnumber.h"
#include "mterm.h"
#include "numberfunctions.h"

#include <cstdint>
#include <vector>

namespace {

bool isTermNode(const MExpression* e)
{
    return e && e->kind() == KindTerm;
}

// A sum whose operands are all term leaves, count of them between low and high.
bool isSumOfTerms(const MExpression& e, int low, int high)
{
    if (e.kind() != KindSum || e.operands().count() < low || e.operands().count() > high)
        return false;
    for (const MExpression* operand : e.operands()) {
        if (!isTermNode(operand))
            return false;
    }
    return true;
}

// The coefficient of a term leaf when it is a real integer (kind integer, as stored).
bool integerCoefficient(const MExpression* e, MNumber* out)
{
    // The caller must pass a term leaf. When the answer is false, out keeps its former value.
    MNumber c = e->term().normalizedCoefficient();
    if (c.kind() != MNumber::Integer || c.isImaginary())
        return false;
    *out = c;
    return true;
}

MTerm variablePartOf(const MExpression* e)
{
    return e->term().variablePart(false, false);
}

// The square (n = 2) or cube (n = 3) root of a variable part; false when it is not a perfect power.
bool rootOfPart(const MTerm& part, int n, MTerm* out)
{
    return part.variablesRootOf(n, out);
}

// A term leaf number × term.
MExpression* newFactorLeaf(const MNumber& number, const MTerm& term)
{
    auto* leaf = new MExpression(MTerm::product(MTerm(number), term));
    leaf->markChanged();
    return leaf;
}

// (p·M + q·N) × (r·M + u·N).
MExpression linearPairProduct(const MNumber& p, const MNumber& q, const MNumber& r, const MNumber& u,
                              const MTerm& m, const MTerm& n)
{
    // The leaves and both sums are heap nodes handed over to the product. With p, q, r, u = 2, 3,
    // 2, -3 and M = x, N = y it is (2x + 3y)(2x - 3y).
    auto* first = new MExpression(KindSum, newFactorLeaf(p, m), newFactorLeaf(q, n));
    auto* second = new MExpression(KindSum, newFactorLeaf(r, m), newFactorLeaf(u, n));
    return MExpression(KindProduct, first, second);
}

// The single variable factor (code) of a variable part that has one, else 0.
char firstCodeOf(const MTerm& term)
{
    if (term.variables().count() == 0)
        return 0;
    return term.variables().factorAt(0).code();
}

bool hasSubscript(const MTerm& term)
{
    for (int i = 0; i < term.variables().count(); ++i) {
        if (term.variables().factorAt(i).subscript())
            return true;
    }
    return false;
}

void deletePolynomials(CPtrList& list)
{
    // takeHead empties the list while it deletes, so no dangling pointer stays behind. The list
    // must own heap polynomials; a stack object must not be in it.
    while (!list.isEmpty())
        delete static_cast<MIntPolynomial*>(list.takeHead());
}

} // namespace

// Common factor ----------------------------------------------------------------------------------------

void MExpression::factorOutCommonFactor()
{
    if (m_kind != KindSum || m_operands.isEmpty())
        return;
    for (const MExpression* operand : m_operands) {
        if (operand->kind() == KindTerm && operand->term().equalsInteger(1))
            return;
    }
    auto isUnit = [](const MExpression& g) { return g.kind() == KindTerm && g.term().equalsInteger(1); };
    // The common factor is narrowed operand by operand: for 6x + 9x·y it starts as 6x and becomes
    // 3x. Reaching 1 ends the search with the sum unchanged.
    MExpression g(*m_operands.at(0));
    for (int i = 1; i < m_operands.count(); ++i) {
        g = greatestCommonFactor(g, *m_operands.at(i));
        if (isUnit(g))
            return;
    }
    // A zero or undefined common factor divides nothing.
    if (!g.isLegal() || isEquivalent(g, zero))
        return;

    for (int i = 0; i < m_operands.count(); ++i) {
        // Each operand becomes a reduced quotient by g: 6x / 3x gives 2 and 9x·y / 3x gives 3y.
        // Coefficients are reduced again after the factors have cancelled, and unit operands are
        // stripped until none is left.
        auto* quotient = new MExpression(makeQuotient(*m_operands.at(i), g));
        quotient->reduceQuotientCoefficients();
        quotient->cancelCommonFactors(SIMPLIFY_STANDARD);
        quotient->reduceQuotient();
        quotient->reduceQuotientCoefficients();
        while (quotient->eliminateUnitOperand()) {
        }
        delete m_operands.replaceAt(i, quotient);
    }

    auto* sum = new MExpression;
    // The contents move into a new sum node so that this node can become the product g × sum
    // without its address changing.
    sum->takeContents(*this);
    sum->setDisplayOption(m_angleUnit, true);
    sum->markChanged();
    MExpression product(KindProduct, new MExpression(g), sum);
    becomeBuilt(product);
    tidyTree();
    factoredPass();
}

// Integer polynomials ----------------------------------------------------------------------------------

int MExpression::factorIntegerPolynomial(int bound)
{
    // Returns 0 when the sum cannot be treated as an integer polynomial here, and 1 when it can,
    // with or without a factor found.
    if (containsFunctionNode() || containsImaginary() || !hasConstantDenominatorsAndExponents())
        return 0;
    MIntPolynomial p;
    if (!p.fromExpression(this, 2))
        return 0;
    const MTerm variable = firstVariable(false, false);
    // A variable with a subscript cannot be rebuilt from its letter.
    if (hasSubscript(variable))
        return 0;

    CPtrList factors;
    // factor moves the factors it finds into the list and leaves the cofactor in p, so list and p
    // together make up the polynomial.
    p.factor(factors, bound, true);
    if (factors.isEmpty())
        return 1;

    const char letter = firstCodeOf(variable);
    // Written lowest degree first: the degrees never decrease from one operand to the next.
    bool ascending = true;
    // The factors are written in the order of the sum: 1 + 2x + x^2 has degrees 0, 1, 2 and stays
    // ascending, while in x^2 + 2x + 1 the step from 2 to 1 clears the flag.
    for (int i = 1; i < m_operands.count(); ++i) {
        if (m_operands.at(i)->term().exponentSum(false) < m_operands.at(i - 1)->term().exponentSum(false))
            ascending = false;
    }

    CPtrList considered;
    // This list only borrows its pointers: the polynomials belong to factors, and p lives on the
    // stack. Adding p to factors instead would make deletePolynomials free it.
    considered.addTailAll(factors);
    if (p.degree() != 0)
        considered.addTail(&p);
    normalizeFactorSigns(considered, ascending);

    MExpression product;
    product.setKind(KindProduct);
    for (CPosition at = factors.headPosition(); at;) {
        const auto* factor = static_cast<const MIntPolynomial*>(factors.nextValue(at));
        product.operands().append(new MExpression(*factor, letter, ascending));
    }
    // A constant cofactor other than 1 (a sign left over) is a factor too.
    if (p.degree() != 0 || p.coefficient(0) != 1)
        product.operands().append(new MExpression(p, letter, ascending));
    deletePolynomials(factors);

    // A list of one factor and a cofactor of 1 gives a product with one operand, which is replaced
    // by that operand.
    product.unwrapSingleOperand();
    becomeBuilt(product);
    return 1;
}

// Sums of fractions -------------------------------------------------------------------------------------

int MExpression::combineFractionsInSum(int passCode)
{
    // Returns 0 and leaves the node alone when it is not a sum or has no two-operand quotient;
    // otherwise the fractions are combined and the pass named by passCode is run.
    if (m_kind != KindSum)
        return 0;
    auto firstQuotient = [this]() {
        for (int i = 0; i < m_operands.count(); ++i) {
            if (m_operands.at(i)->kind() == KindQuotient && m_operands.at(i)->operands().count() == 2)
                return i;
        }
        return -1;
    };
    if (firstQuotient() < 0)
        return 0;

    auto runPass = [this, passCode]() {
        if (passCode == PassFactored)
            factoredPass();
        else
            standardPass();
    };

    // Each merge leaves one operand fewer.
    for (int rounds = m_operands.count(); rounds > 0 && m_kind == KindSum && addQuotients(); --rounds) {
    }

    // A quotient n/d that could not be merged is joined with the rest r as (r·d + n)/d: x + 1/y
    // becomes (x·y + 1)/y.
    const int at = m_kind == KindSum ? firstQuotient() : -1;
    if (at >= 0) {
        MExpression* quotient = m_operands.at(at);
        m_operands.removeAt(at);
        const MExpression n(*quotient->operands().at(0));
        const MExpression d(*quotient->operands().at(1));
        delete quotient;
        unwrapSingleOperand();
        multiplyBy(d);
        add(n);
        divideBy(d);
        runPass();
        flattenSameKind();
        addLikeOperands();
        combineLikeFunctionTerms();
        addLikeOperands();
        eliminateZeroOperand();
    } else {
        markChanged();
        runPass();
    }
    return 1;
}

// Squares and quadratic forms of monomials ---------------------------------------------------------------

int MExpression::factorBinomialSquares()
{
    // Treats a·M^2 + c·N^2 as a quadratic with middle coefficient 0. For 4x^2 - 9y^2 the roots are
    // M = x and N = y, and factorQuadratic gets 4, 0, -9, which splits into (2x + 3y)(2x - 3y).
    if (!isSumOfTerms(*this, 2, 2) || variableCount(true, true) < 1)
        return 0;
    const MExpression* first = m_operands.at(0);
    const MExpression* second = m_operands.at(1);
    MNumber a, c;
    MTerm m, n;
    if (!integerCoefficient(first, &a) || !integerCoefficient(second, &c)
        || !rootOfPart(variablePartOf(first), 2, &m) || !rootOfPart(variablePartOf(second), 2, &n))
        return 0;
    MNumber p, q, r, u;
    if (!factorQuadratic(a, MNumber(0), c, p, q, r, u))
        return 0;
    MExpression product = linearPairProduct(p, q, r, u, m, n);
    becomeBuilt(product);
    factoredPass();
    return 1;
}

int MExpression::factorQuadraticForm()
{
    // Looks for three terms of which two are squares of M and N and the third is their product.
    // For x^2 + 5x·y + 6y^2 the coefficients 1, 5, 6 give (x + 2y)(x + 3y).
    if (!isSumOfTerms(*this, 3, 3))
        return 0;
    MNumber a[3];
    MTerm v[3];
    MTerm s[3];
    bool square[3];
    for (int i = 0; i < 3; ++i) {
        if (!integerCoefficient(m_operands.at(i), &a[i]))
            return 0;
        v[i] = variablePartOf(m_operands.at(i));
        square[i] = rootOfPart(v[i], 2, &s[i]);
    }
    // Later arrangements replace earlier ones.
    int match = -1;
    // match tells where the middle term stands: 0 for the second place, 1 for the first, 2 for the
    // third.
    if (square[0] && square[2] && v[1].equals(MTerm::product(s[0], s[2])))
        match = 0;
    if (square[1] && square[2] && v[0].equals(MTerm::product(s[1], s[2])))
        match = 1;
    if (square[0] && square[1] && v[2].equals(MTerm::product(s[0], s[1])))
        match = 2;
    if (match < 0)
        return 0;

    // Each row lists the operand indexes as leading, middle, last term; the roots table names the
    // two squares in the same order. With match 1 the coefficients are read as a[1], a[0], a[2]
    // and the roots as s[1], s[2].
    static const int order[3][3] = {{0, 1, 2}, {1, 0, 2}, {0, 2, 1}};
    static const int roots[3][2] = {{0, 2}, {1, 2}, {0, 1}};
    MNumber p, q, r, u;
    if (!factorQuadratic(a[order[match][0]], a[order[match][1]], a[order[match][2]], p, q, r, u))
        return 0;
    MExpression product = linearPairProduct(p, q, r, u, s[roots[match][0]], s[roots[match][1]]);
    becomeBuilt(product);
    factoredPass();
    return 1;
}

// Cubes ------------------------------------------------------------------------------------------------------

bool factorIntegerCubicCoefficients(MNumber A, MNumber B, MNumber C, MNumber D, MNumber* p, MNumber* q, MNumber* r,
                                    MNumber* s, MNumber* t)
{
    // Finds (p·x + q)(r·x^2 + s·x + t) when exactly one linear factor splits off and a quadratic
    // remains. The results are written only on success.
    int ia = 0, ib = 0, ic = 0, id = 0;
    if (!A.getInteger(&ia) || !B.getInteger(&ib) || !C.getInteger(&ic) || !D.getInteger(&id))
        return false;
    MIntPolynomial polynomial(ia, ib, ic, id);
    if (polynomial.degree() != 3)
        return false;
    CPtrList factors;
    const bool hasContent = polynomial.extractCommonFactor(factors);
    polynomial.findLinearFactors(factors);

    std::vector<MIntPolynomial*> list;
    for (CPosition at = factors.headPosition(); at;)
        list.push_back(static_cast<MIntPolynomial*>(factors.nextValue(at)));

    bool success = false;
    // A common factor is extracted first, so it stands at the head of the list and is not counted
    // as a linear factor.
    const int linearCount = int(list.size()) - (hasContent ? 1 : 0);
    // The content must be a number (no power of x split off with it).
    const bool numericContent = !hasContent || list.front()->degree() == 0;
    if (linearCount == 1 && numericContent && polynomial.isValid() && polynomial.degree() == 2) {
        const MIntPolynomial* linear = list.back();
        const long long g = hasContent ? list.front()->coefficient(0) : 1;
        // The content is multiplied into the linear factor. For 2x^3 + 16 the content 2 and the
        // factor x + 2 give m = 2 and n = 4, with x^2 - 2x + 4 remaining. The products are formed
        // in long long, and values outside the int range count as failure.
        const long long m = g * linear->coefficient(1);
        const long long n = g * linear->coefficient(0);
        if (m >= INT32_MIN && m <= INT32_MAX && n >= INT32_MIN && n <= INT32_MAX) {
            *p = MNumber(int(m));
            *q = MNumber(int(n));
            *r = MNumber(polynomial.coefficient(2));
            *s = MNumber(polynomial.coefficient(1));
            *t = MNumber(polynomial.coefficient(0));
            success = true;
        }
    }
    deletePolynomials(factors);
    return success;
}

bool factorCubicCoefficients(MNumber A, MNumber B, MNumber C, MNumber D, MNumber* p, MNumber* q, MNumber* r,
                             MNumber* s, MNumber* t)
{
    if (A.kind() == MNumber::Integer && B.kind() == MNumber::Integer && C.kind() == MNumber::Integer
        && D.kind() == MNumber::Integer)
        return factorIntegerCubicCoefficients(A, B, C, D, p, q, r, s, t);
    if (A.isZero() || D.isZero())
        return false;

    // (p, r) through the factor pairs of A from (A, 1), (q, t) through those of D from (1, D).
    MNumber pr(1);
    MNumber pp(A);
    do {
        MNumber qq(1);
        MNumber tt(D);
        do {
            // Expanding (pp·M + qq·N)(pr·M^2 + ss·M·N + tt·N^2) gives B = pp·ss + qq·pr, hence ss,
            // and C = pp·tt + qq·ss, which is the test. A and D hold by the choice of pairs. In
            // this do loop continue goes to the condition, so the next pair is still taken.
            MNumber difference;
            if (!B.subtract(qq.multiply(pr), difference))
                continue;
            const MNumber ss = difference.divide(pp);
            MNumber sum;
            if (ss.kind() != MNumber::Illegal && pp.multiply(tt).add(qq.multiply(ss), sum) && sum.equals(C)) {
                *p = pp;
                *q = qq;
                *r = pr;
                *s = ss;
                *t = tt;
                return true;
            }
        } while (qq.nextFactorPair(tt));
    } while (pr.nextFactorPair(pp));
    return false;
}

int MExpression::factorCubicForm()
{
    // Matches A·M^3 + B·M^2·N + C·M·N^2 + D·N^3 with two to four terms. For 8x^3 + 27y^3 the roots
    // are x and y, and the coefficients 8, 0, 0, 27 give (2x + 3y)(4x^2 - 6x·y + 9y^2).
    if (!isSumOfTerms(*this, 2, 4))
        return 0;
    for (const MExpression* operand : m_operands) {
        MNumber c;
        if (!integerCoefficient(operand, &c))
            return 0;
    }

    char letter = 0;
    for (const MExpression* operand : m_operands) {
        letter = firstCodeOf(operand->term().variablePart(false, false));
        if (letter)
            break;
    }
    if (!letter)
        letter = firstCodeOf(m_operands.at(m_operands.count() - 1)->term().variablePart(false, false));
    // The terms are ordered in a copy, so a failed match leaves the order of this sum untouched.
    MExpression copy(*this);
    copy.orderTermsByExponent(letter, 501);

    const int count = copy.operands().count();
    const MExpression* first = copy.operands().at(0);
    const MExpression* last = copy.operands().at(count - 1);
    MTerm m, n;
    if (!rootOfPart(variablePartOf(first), 3, &m) || !rootOfPart(variablePartOf(last), 3, &n))
        return 0;
    // B and C start at 0 because a missing middle term has that coefficient.
    MNumber A, B(0), C(0), D;
    integerCoefficient(first, &A);
    integerCoefficient(last, &D);
    const MTerm mmn = MTerm::product(MTerm::product(m, m), n);
    const MTerm mnn = MTerm::product(m, MTerm::product(n, n));
    if (count == 4) {
        if (!variablePartOf(copy.operands().at(1)).equals(mmn) || !variablePartOf(copy.operands().at(2)).equals(mnn))
            return 0;
        integerCoefficient(copy.operands().at(1), &B);
        integerCoefficient(copy.operands().at(2), &C);
    } else if (count == 3) {
        const MTerm middle = variablePartOf(copy.operands().at(1));
        if (middle.equals(mmn))
            integerCoefficient(copy.operands().at(1), &B);
        else if (middle.equals(mnn))
            integerCoefficient(copy.operands().at(1), &C);
        else
            return 0;
    }

    MNumber p, q, r, s, t;
    if (!factorCubicCoefficients(A, B, C, D, &p, &q, &r, &s, &t))
        return 0;
    auto* linear = new MExpression(KindSum, newFactorLeaf(p, m), newFactorLeaf(q, n));
    auto* quadratic = new MExpression(KindSum, newFactorLeaf(r, MTerm::product(m, m)), newFactorLeaf(s, MTerm::product(m, n)));
    quadratic->operands().append(newFactorLeaf(t, MTerm::product(n, n)));
    MExpression product(KindProduct, linear, quadratic);
    becomeBuilt(product);
    simplify(SIMPLIFY_FACTORED);
    return 1;
}

// Rational roots ---------------------------------------------------------------------------------------------

int MExpression::factorByRationalRoots(int degree)
{
    // Lower degrees are left to the quadratic and cubic steps that factorSum runs before.
    if (m_kind != KindSum || degree < 4)
        return 0;
    MExpression f(*this);
    if (!f.isPolynomial() || f.variableCount(true, true) != 1)
        return 0;
    const MTerm variable = f.firstVariable(true, true);
    if (hasSubscript(variable))
        return 0;
    const char letter = firstCodeOf(variable);
    if (!letter || !f.orderTermsByExponent(letter, 501))
        return 0;
    // After ordering, the first operand is taken as the leading term and the last as the constant;
    // their coefficients supply the denominators and numerators of the candidate roots p/q.
    const MExpression* leading = f.operands().at(0);
    const MExpression* constant = f.operands().at(f.operands().count() - 1);
    if (!isTermNode(leading) || !isTermNode(constant))
        return 0;
    const MNumber a = leading->term().normalizedCoefficient();
    const MNumber c = constant->term().normalizedCoefficient();
    const MExpression x{MTerm(letter, 1)};

    MExpression found(MExpression::one);
    int roots = 0;
    MNumber q(1);
    MNumber qPartner(a);
    do {
        MNumber p(1);
        MNumber pPartner(c);
        do {
            // An imaginary candidate has no real value to test.
            if (p.isImaginary() || q.isImaginary())
                continue;
            const MNumber v = p.divide(q);
            if (v.kind() == MNumber::Illegal)
                continue;
            // A repeated root divides out again; each division lowers the degree.
            while (roots < degree) {
                MExpression value(f);
                // The candidate is put into a copy of f. A numeric value near zero is only a
                // filter, and the polynomial division below must confirm the root with remainder
                // zero.
                value.substitute(letter, MExpression(v), 0);
                double y = 0.0;
                if (!value.approximate(&y, 0, 0.0) || !nearlyEqual(y, 0.0, 4))
                    break;
                // A root v gives the divisor x - v, so v = 2 builds x + (-2).
                MExpression divisor = makeSum(x, MExpression(MTerm(v.negated())));
                MExpression quotient;
                MExpression remainder;
                if (!polynomialDivide(f, divisor, quotient, remainder) || !isEquivalent(remainder, zero))
                    return 0;
                if (roots == 0)
                    found = divisor;
                else
                    found.multiplyBy(divisor);
                ++roots;
                // f shrinks but the candidates still come from the first coefficients: each root
                // of the quotient is also a root of the polynomial before it.
                f = quotient;
            }
        } while (p.nextFactorPair(pPartner));
    } while (q.nextFactorPair(qPartner));

    if (roots == 0)
        return 0;
    MExpression product(KindProduct, new MExpression(found), new MExpression(f));
    becomeBuilt(product);
    simplify(SIMPLIFY_FACTORED);
    return 1;
}

// Grouping ------------------------------------------------------------------------------------------------------

int MExpression::factorByGrouping()
{
    if (!isSumOfTerms(*this, 4, 6) || variableCount(false, false) <= 1)
        return 0;
    const int count = m_operands.count();
    if (count != 4 && count != 6)
        return 0;

    // Operand 0 stays in the first group, so no split is tried twice with the groups swapped: six
    // terms leave C(5, 2) = 10 ways to choose its two companions.
    static const int fourSplits[2][2] = {{0, 1}, {0, 2}};
    static const int sixSplits[10][3] = {{0, 1, 2}, {0, 1, 3}, {0, 1, 4}, {0, 1, 5}, {0, 2, 3},
                                         {0, 2, 4}, {0, 2, 5}, {0, 3, 4}, {0, 3, 5}, {0, 4, 5}};
    const int splits = count == 4 ? 2 : 10;
    const int size = count / 2;
    for (int k = 0; k < splits; ++k) {
        bool inFirst[6] = {};
        for (int j = 0; j < size; ++j)
            inFirst[count == 4 ? fourSplits[k][j] : sixSplits[k][j]] = true;
        auto* group1 = new MExpression;
        auto* group2 = new MExpression;
        group1->setKind(KindSum);
        group2->setKind(KindSum);
        group1->markChanged();
        group2->markChanged();
        // The groups are made of copies, so a split that leads nowhere is dropped with trial,
        // which owns both groups.
        for (int i = 0; i < count; ++i)
            (inFirst[i] ? group1 : group2)->operands().append(new MExpression(*m_operands.at(i)));
        group1->flattenTree();
        MExpression trial(KindSum, group1, group2);
        // Two groups with a shared factor become a product: a·x + a·y and b·x + b·y share x + y,
        // which gives (x + y)(a + b).
        trial.factorOutCommonFactor();
        if (trial.kind() == KindProduct) {
            becomeBuilt(trial);
            return 1;
        }
    }
    return 0;
}

// Factor list ------------------------------------------------------------------------------------------------------

CObList* MExpression::factorList(CObList* out) const
{
    // Appends the factors of a factored copy to out, which receives new heap nodes. An illegal
    // expression adds nothing, and a quotient adds only the factors of its numerator.
    if (!out)
        return out;
    MExpression copy(*this);
    copy.factoredPass();
    switch (copy.kind()) {
    case KindIllegal:
        break;
    case KindProduct:
        for (const MExpression* factor : copy.operands()) {
            // Powers are listed by repeated base, so x^3·y gives x, x, x, y; the recursion lets
            // the power case do this.
            if (factor->kind() == KindPower)
                factor->factorList(out);
            else
                out->CPtrList::addTail(new MExpression(*factor));
        }
        break;
    case KindQuotient:
        if (copy.operands().count() == 2)
            copy.operands().at(0)->factorList(out);
        break;
    case KindPower: {
        // Beyond a bound a power is listed as itself: typed text such as e^8888888 would otherwise
        // make millions of copies, and the common-factor search compares them pairwise.
        constexpr int maxListedCopies = 64;
        int n = 0;
        // An exponent of 64 still gives 64 copies, 65 gives the power once; an exponent without an
        // integer value also lists the power itself.
        if (copy.operands().count() == 2 && copy.operands().at(1)->integerValue(&n) && n <= maxListedCopies) {
            for (int i = 0; i < n; ++i)
                out->CPtrList::addTail(new MExpression(*copy.operands().at(0)));
            break;
        }
        out->CPtrList::addTail(new MExpression(copy));
        break;
    }
    default:
        out->CPtrList::addTail(new MExpression(copy));
        break;
    }
    return out;
}
