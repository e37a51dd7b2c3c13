// Symbolic differentiation: each node kind by its own rule, the chain rule through the inner
// argument. The result is left unsimplified; callers simplify it as they need.

#include "mexpression.h"

#include "mterm.h"
#include "mvariablelist.h"
#include "simplifywork.h"

#include <memory>

namespace {

// The node counts as the constant k: equivalent to it.
bool equalsConstant(const MExpression& e, int k)
{
    // Derivatives arrive unsimplified, so the test is for equivalence rather than for a plain
    // number leaf; a sum that amounts to k should count as well.
    return MExpression::isEquivalent(e, MExpression(k));
}

// The node counts as −1: equivalent to the product (−1)·1.
bool equalsMinusOne(const MExpression& e)
{
    return MExpression::isEquivalent(e, MExpression::makeNegative(MExpression::one));
}

// Some term leaf holds the variable without subscript.
bool dependsOn(const MExpression& e, char variable)
{
    return e.containsPlainVariable(variable);
}

// A differentiated copy of e.
MExpression derivativeOf(const MExpression& e, char variable)
{
    MExpression copy(e);
    copy.differentiate(variable);
    return copy;
}

MExpression naturalLog(const MExpression& e)
{
    MExpression out;
    MExpression::makeNaturalLog(&out, e);
    return out;
}

MExpression squareOf(const MExpression& e)
{
    return MExpression::makePower(e, MExpression::two);
}

MExpression squareRootNode(const MExpression& e)
{
    MExpression out;
    MExpression::squareRootOf(&out, e);
    return out;
}

MExpression productSkippingTrivial(const MExpression& a, const MExpression& b)
{
    MExpression out;
    MExpression::makeProductSkippingTrivial(&out, a, b);
    return out;
}

MExpression function(int kind, const MExpression& argument)
{
    MExpression out;
    makeUnaryNode(out, kind, argument);
    return out;
}

// The only variable of the tree other than e and π; 0 when there is none or several.
char onlyVariableOfTree(const MExpression& e)
{
    MVariableList variables;
    e.collectVariables(variables);
    if (variables.countVariables(true, true) != 1)
        return 0;
    // The buffer is sized by the count taken with both flags off, plus one zeroed place for the
    // end, while letters below is called with both flags on. The letter is used only if exactly
    // one was written.
    const int count = variables.countVariables(false, false);
    std::unique_ptr<char[]> letters(new char[size_t(count) + 1]());
    int written = 0;
    variables.letters(&written, letters.get(), true, true);
    return written == 1 ? letters[0] : 0;
}

} // namespace

// Builders --------------------------------------------------------------------------------------------

MExpression* MExpression::makeLogarithm(MExpression* out, const MExpression& base, const MExpression& argument)
{
    // Built apart first: base or argument may be out itself or lie inside it.
    MExpression logarithm(KindLog, new MExpression(base), new MExpression(argument));
    out->moveAssign(logarithm);
    return out;
}

MExpression* MExpression::makeNaturalLog(MExpression* out, const MExpression& argument)
{
    return makeLogarithm(out, MExpression("e"), argument);
}

// Entry -----------------------------------------------------------------------------------------------

int MExpression::differentiate(char variable)
{
    // Variable 0 asks the method to find the letter itself. With no variable, or with several, it
    // returns 0 and leaves the tree as it was.
    if (variable == 0) {
        variable = onlyVariableOfTree(*this);
        if (variable == 0)
            return 0;
    }
    // These letters stand for constants, so there is nothing to differentiate by; the tree stays
    // unchanged.
    if (variable == 'e' || variable == 'i')
        return 0;
    // A derivative can grow with every level: past the work bound of the simplification it runs
    // in, it is not worked out.
    if (SimplifyWorkScope::exhausted()) {
        makeIllegal();
        return 0;
    }

    switch (m_kind) {
    case KindSum:
        // Each operand is differentiated in place. Constants turn into zeros that are then
        // removed: x^2 + 5 becomes 2x + 0 and then 2x.
        for (MExpression* operand : m_operands)
            operand->differentiate(variable);
        setState(StateChanged);
        eliminateZeroOperand();
        // The kind is tested again because removing zeros may have changed the node; a sum or
        // product of a single operand gives way to that operand.
        if ((m_kind == KindSum || m_kind == KindProduct) && m_operands.count() == 1)
            replaceByOperand(0);
        return 1;
    case KindTerm:
        m_term.derivativeByPowerRule(variable, 0);
        setState(StateChanged);
        return 1;
    case KindProduct:
        // The rule methods return nothing, so the 1 here and below says that a rule was applied. A
        // rule that finds the wrong number of operands marks the node as illegal, which callers
        // have to look for in the node.
        differentiateProduct(variable);
        return 1;
    case KindQuotient:
        differentiateQuotient(variable);
        return 1;
    case KindPower:
        differentiatePower(variable);
        return 1;
    case KindRoot:
        differentiateRoot(variable);
        return 1;
    case KindLog:
        differentiateLogarithm(variable);
        return 1;
    case KindSin:
    case KindCos:
    case KindTan:
    case KindSec:
    case KindCsc:
    case KindCot:
    case KindArcsin:
    case KindArccos:
    case KindArctan:
    case KindArcsec:
    case KindArccsc:
    case KindArccot:
        differentiateTrig(variable);
        return 1;
    case KindLeibnizDerivative:
        // Without its variable operand the node does not say what it differentiates by.
        if (m_operands.count() < 3) {
            makeIllegal();
            return 0;
        }
        // Operand 0 is the order of the derivative and operand 2 its variable. Differentiating
        // leibniz(2, f, t) by t adds one to the order 2 and leaves the function alone.
        if (isEquivalent(*m_operands.at(2), MExpression(MTerm(variable, 1)))) {
            m_operands.at(0)->add(one);
            markChanged();
        }
        return 1;
    default:
        // Kinds without a rule, such as the absolute value or the greatest integer, become illegal
        // rather than staying undifferentiated.
        makeIllegal();
        return 0;
    }
}

// Rules -----------------------------------------------------------------------------------------------

void MExpression::differentiateProduct(char variable)
{
    // The product rule needs two factors. A product of one is replaced by its factor, which may be
    // of another kind, so it goes back through differentiate; an empty product is illegal.
    if (m_operands.count() < 2) {
        if (m_operands.count() == 1) {
            replaceByOperand(0);
            differentiate(variable);
        } else {
            makeIllegal();
        }
        return;
    }
    const MExpression first(*m_operands.at(0));
    // The remaining factors form a product of their own, reduced to the bare factor when one is
    // left. Three factors are thus handled by recursion: for x * sin(x) * ln(x), first is x and
    // rest is sin(x) * ln(x), which is split again when it is differentiated.
    MExpression rest(*this);
    rest.operands().deleteAt(0);
    rest.setState(StateChanged);
    if (rest.operands().count() == 1)
        rest.replaceByOperand(0);

    const MExpression firstDerivative = derivativeOf(first, variable);
    const MExpression restDerivative = derivativeOf(rest, variable);

    MExpression result;
    // The rule is first * rest' + rest * first'. It is built in a separate node from the copies
    // above and only then moved into this one.
    makeSumSkippingZero(&result, productSkippingTrivial(first, restDerivative),
                        productSkippingTrivial(rest, firstDerivative));
    takeContents(result);
}

void MExpression::differentiateQuotient(char variable)
{
    if (m_operands.count() != 2) {
        makeIllegal();
        return;
    }
    const bool numeratorDepends = dependsOn(*m_operands.at(0), variable);
    const bool denominatorDepends = dependsOn(*m_operands.at(1), variable);

    // With the variable in the denominator alone, the node is first rewritten with the variable
    // raised out of it, if that is possible. It may then be of another kind, so it starts again at
    // differentiate instead of continuing with the quotient rule.
    if (denominatorDepends && !numeratorDepends && raiseVariableFromDenominator(variable)) {
        differentiate(variable);
        return;
    }

    const MExpression N(*m_operands.at(0));
    const MExpression D(*m_operands.at(1));
    MExpression result;

    if (denominatorDepends && numeratorDepends) {
        const MExpression dN = derivativeOf(N, variable);
        const MExpression dD = derivativeOf(D, variable);
        MExpression top;
        // The full rule is (D * N' - N * D') / D^2. The first three branches leave out a factor of
        // 1 or -1: for x / (x + 1), N' is 1 and the top is (x + 1) - x * D'. When D' is -1, the
        // subtraction turns into adding N.
        if (equalsConstant(dN, 1))
            top = D.makeDifference(makeProduct(N, dD));
        else if (equalsConstant(dD, 1))
            top = makeProduct(D, dN).makeDifference(N);
        else if (equalsMinusOne(dD))
            top = makeSum(makeProduct(D, dN), N);
        else
            top = makeProduct(D, dN).makeDifference(makeProduct(N, dD));
        result = makeQuotient(top, squareOf(D));
    } else if (denominatorDepends) {
        const MExpression dD = derivativeOf(D, variable);
        MExpression top;
        // With a constant numerator the rule shrinks to -N * D' / D^2. The branches again avoid
        // factors of 1: N = 1 gives -D', N = -1 gives D', and D' = 1 gives -N.
        if (equalsConstant(N, 1))
            top = makeNegative(dD);
        else if (equalsMinusOne(N))
            top = dD;
        else if (!equalsConstant(dD, 1))
            top = makeProduct(makeNegative(N), dD);
        else
            top = makeNegative(N);
        result = makeQuotient(top, squareOf(D));
    } else if (numeratorDepends) {
        // A denominator free of the variable is just a constant factor, so only the numerator is
        // differentiated: x^2 / 3 gives 2x / 3.
        result = makeQuotient(derivativeOf(N, variable), D);
    } else {
        // A constant quotient has derivative 0, but over a zero denominator there is no value to
        // begin with, so 5/0 becomes illegal instead of 0.
        const bool zeroDenominator = equalsConstant(D, 0);
        result = MExpression(0);
        result.markChanged();
        if (zeroDenominator)
            result.makeIllegal();
    }
    takeContents(result);
}

void MExpression::differentiatePower(char variable)
{
    if (m_operands.count() != 2) {
        makeIllegal();
        return;
    }
    const MExpression B(*m_operands.at(0));
    const MExpression E(*m_operands.at(1));
    // Which rule applies depends on the two derivatives and not on how base and exponent are
    // written: an exponent counts as constant when its derivative is equivalent to 0.
    const MExpression dB = derivativeOf(B, variable);
    const MExpression dE = derivativeOf(E, variable);

    MExpression result;
    if (equalsConstant(dE, 0)) {
        MExpression lowered = E.makeDifference(one);
        // The lowered exponent is simplified at once so that makePowerSkippingOne can recognise a
        // 1. For (3x)^2 the exponent 2 - 1 becomes 1, the power is just 3x, and the result is 2 *
        // 3x times the derivative 3.
        lowered.standardPass();
        MExpression power;
        makePowerSkippingOne(&power, B, lowered);
        result = productSkippingTrivial(productSkippingTrivial(E, power), dB);
    } else {
        const MExpression self(*this);
        // With a constant base the rule is B^E * ln B * E', so 2^x gives 2^x * ln 2 * 1. For base
        // e the logarithm is 1 and is left out.
        if (equalsConstant(dB, 0)) {
            if (isEquivalent(B, constantE))
                result = makeProduct(self, dE);
            else
                result = makeProduct(makeProduct(self, naturalLog(B)), dE);
        } else if (equalsConstant(dB, 1)) {
            // With both parts varying, the rule is B^E * (E' * ln B + E * B' / B). Here B' is 1
            // and is left out: x^x gives x^x * (1 * ln x + x/x). The last branch keeps B'.
            result = makeProduct(self, makeSum(makeProduct(dE, naturalLog(B)), makeQuotient(E, B)));
        } else {
            result = makeProduct(
                self, makeSum(makeProduct(dE, naturalLog(B)), makeQuotient(makeProduct(E, dB), B)));
        }
    }
    takeContents(result);
}

void MExpression::differentiateLogarithm(char variable)
{
    if (m_operands.count() != 2) {
        makeIllegal();
        return;
    }
    const MExpression B(*m_operands.at(0));
    const MExpression A(*m_operands.at(1));
    // These flags ask whether an operand has variables at all, not whether it holds the one
    // differentiated by. A logarithm of y differentiated by x still takes an argument branch,
    // where dA is carried as a factor.
    const bool baseVaries = B.variableCount(true, true) > 0;
    const bool argumentVaries = A.variableCount(true, true) > 0;
    const MExpression dB = derivativeOf(B, variable);
    const MExpression dA = derivativeOf(A, variable);

    MExpression result;
    if (baseVaries && !argumentVaries) {
        // With a constant argument, ln A / ln B varies through the base alone: the base x with
        // argument 5 gives -1 * ln 5 / (x * (ln x)^2).
        result = makeQuotient(makeProduct(makeNegative(dB), naturalLog(A)),
                              makeProduct(B, squareOf(naturalLog(B))));
    } else if (argumentVaries && !baseVaries && isEquivalent(B, constantE)) {
        result = makeProduct(makeQuotient(one, A), dA);
    } else if (argumentVaries && !baseVaries) {
        // For another constant base its logarithm joins the denominator: base 2 with argument x
        // gives 1 / (x * ln 2) * 1.
        result = makeProduct(makeQuotient(one, makeProduct(A, naturalLog(B))), dA);
    } else {
        // The general case is the quotient rule on ln A / ln B. It also takes logarithms without
        // variables, where both derivatives are factors of the numerator.
        const MExpression left = makeQuotient(makeProduct(dA, naturalLog(B)), A);
        const MExpression right = makeQuotient(makeProduct(dB, naturalLog(A)), B);
        result = makeQuotient(left.makeDifference(right), squareOf(naturalLog(B)));
    }
    takeContents(result);
}

void MExpression::differentiateRoot(char variable)
{
    if (m_operands.count() != 2) {
        makeIllegal();
        return;
    }
    // These point at the node's own operands, which are edited in place below; they must not be
    // used once takeContents has replaced the node.
    MExpression* index = m_operands.at(0);
    MExpression* radicand = m_operands.at(1);
    if (!dependsOn(*index, variable) && !dependsOn(*radicand, variable)) {
        MExpression zeroConstant(0);
        zeroConstant.markChanged();
        takeContents(zeroConstant);
        return;
    }

    // Rewritten as the power R^(k/n) first. An even power under an even root stays whole:
    // √(x²) is |x|, not x.
    int n = 0;
    const bool evenIndex = index->integerValue(&n) && n % 2 == 0;
    auto isEven = [](const MExpression& e) {
        int value = 0;
        return e.integerValue(&value) && value % 2 == 0;
    };
    MExpression k(1);
    if (radicand->kind() == KindPower && radicand->operands().count() == 2) {
        // The cube root of x^2 becomes x^(2/3) and the square root of x^3 becomes x^(3/2). The
        // square root of x^2 keeps k = 1 and its whole radicand, so the chain rule works on
        // (x^2)^(1/2).
        if (!(evenIndex && isEven(*radicand->operands().at(1)))) {
            k = *radicand->operands().at(1);
            radicand->replaceByOperand(0);
        }
    } else if (radicand->kind() == KindTerm) {
        // A term carries its exponent inside itself instead of in an operand. The split is tried
        // on a copy, so a refused split leaves the radicand as it was.
        MTerm base(radicand->term());
        MExpression exponent;
        if (base.splitOffExponent(&exponent) && !(evenIndex && isEven(exponent))) {
            radicand->term() = base;
            k = exponent;
            radicand->markChanged();
        }
    }
    MExpression exponent = makeQuotient(k, *index);
    exponent.flattenTree();
    MExpression power = makePower(*radicand, exponent);
    power.flattenTree();
    takeContents(power);

    // The power rule is called directly if the node is still a power; if flattening left some
    // other kind, the general entry chooses the rule.
    if (m_kind == KindPower)
        differentiatePower(variable);
    else
        differentiate(variable);
}

void MExpression::differentiateTrig(char variable)
{
    if (m_operands.count() != 1) {
        makeIllegal();
        return;
    }
    const MExpression u(*m_operands.at(0));
    const MExpression du = derivativeOf(u, variable);
    // The derivatives of secant and cosecant contain the function itself, so the node is copied
    // before its contents are replaced.
    const MExpression self(*this);

    MExpression result;
    // The branches build the outer derivative at u and multiply it by du, the chain rule: sin(x^2)
    // gives cos(x^2) times the derivative of x^2.
    switch (m_kind) {
    case KindSin:
        result = makeProduct(function(KindCos, u), du);
        break;
    case KindCos:
        result = makeProduct(makeNegative(function(KindSin, u)), du);
        break;
    case KindTan:
        result = makeProduct(squareOf(function(KindSec, u)), du);
        break;
    case KindSec:
        result = makeProduct(makeProduct(self, function(KindTan, u)), du);
        break;
    case KindCsc:
        result = makeProduct(makeProduct(makeNegative(self), function(KindCot, u)), du);
        break;
    case KindCot:
        result = makeProduct(makeNegative(squareOf(function(KindCsc, u))), du);
        break;
    case KindArcsin:
        result = makeProduct(makeQuotient(one, squareRootNode(one.makeDifference(squareOf(u)))), du);
        break;
    case KindArccos:
        result = makeProduct(makeQuotient(makeNegative(one), squareRootNode(one.makeDifference(squareOf(u)))), du);
        break;
    case KindArctan:
        result = makeProduct(makeQuotient(one, makeSum(squareOf(u), one)), du);
        break;
    case KindArcsec:
    // The two derivatives differ only in sign, so they share the denominator |u| * √(u^2 - 1). The
    // bars matter for negative u: without them the sign of the result would flip there.
    case KindArccsc: {
        MExpression bars;
        absoluteValueOf(bars, u);
        const MExpression denominator = makeProduct(bars, squareRootNode(squareOf(u).makeDifference(one)));
        const MExpression top = m_kind == KindArcsec ? MExpression(one) : makeNegative(one);
        result = makeProduct(makeQuotient(top, denominator), du);
        break;
    }
    case KindArccot:
        result = makeProduct(makeQuotient(makeNegative(one), makeSum(squareOf(u), one)), du);
        break;
    default:
        makeIllegal();
        return;
    }
    takeContents(result);
}
