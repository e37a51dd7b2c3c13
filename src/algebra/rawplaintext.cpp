// Raw plain text: the whole structure of a tree, fully parenthesised, on one line.

#include "expressionwriters.h"
#include "mevaluation.h"
#include "mexpression.h"
#include "mexpvector.h"
#include "mintegral.h"
#include "mmatrix.h"
#include "mnumber.h"
#include "msummation.h"
#include "mterm.h"
#include "mvectorvar.h"
#include "simplifywork.h"

namespace {

// A term leaf that is real, has no variables besides π and e and a coefficient of at least 0.
bool isBareBaseTerm(const MExpression& e)
{
    // Anything but a term leaf is refused, so powerText puts such a base in parentheses unless it
    // is a sum.
    if (e.kind() != KindTerm)
        return false;
    MTerm scratch;
    const MTerm* term = &e.term();
    // The coefficient is read from a normalised term. The node is const, so the normalising
    // happens on a local copy and the tree keeps its own form.
    if (!term->isNormalized()) {
        scratch = *term;
        scratch.normalize();
        term = &scratch;
    }
    const MNumber& coefficient = term->coefficient();
    return term->isConstant(true, true) && coefficient.isReal() && !coefficient.isNegative();
}

// Declared ahead because the recursion runs through two functions: plainText asks operandText for
// each child, and operandText calls plainText again.
CString plainText(const MExpression& e, int level);

// Callers pass their own level unchanged. The step down is counted here and nowhere else, which
// keeps the depth test in plainText exact.
CString operandText(const MExpression& e, int index, int level)
{
    // A missing operand gives empty text instead of a read past the end of the list, so a sine
    // node without operands comes out as "sin()".
    if (index >= e.operands().count())
        return CString();
    return plainText(*e.operands().at(index), level + 1);
}

// The separator goes between operands only: a, b and c with " + " give "a + b + c", one operand
// stands alone and none gives empty text. Enclosing parentheses are left to the caller.
CString joinedOperands(const MExpression& e, const char* separator, int level)
{
    CString text;
    for (int i = 0; i < e.operands().count(); ++i) {
        if (i > 0)
            text += separator;
        text += operandText(e, i, level);
    }
    return text;
}

CString call(const char* name, const CString& arguments)
{
    CString text(name);
    text += '(';
    text += arguments;
    text += ')';
    return text;
}

// The whole power gets parentheses of its own, so it can stand inside any other operator. With an
// operand missing, its side of the sign stays empty.
CString powerText(const MExpression& e, int level)
{
    CString text("(");
    if (e.operands().count() > 0) {
        const MExpression& base = *e.operands().at(0);
        // A sum already arrives in parentheses from plainText, and a plain constant such as 2
        // needs none. Other bases are wrapped, so that a leading minus sign or a product of
        // variables can't be read as only partly raised.
        if (base.kind() == KindSum || isBareBaseTerm(base))
            text += operandText(e, 0, level);
        else
            text += "(" + operandText(e, 0, level) + ")";
    }
    text += " ^ ";
    if (e.operands().count() > 1) {
        const MExpression& exponent = *e.operands().at(1);
        // The exponent is treated more loosely than the base: any term goes in bare, even a
        // negative one, because it is closed off by the final parenthesis of the power.
        if (exponent.kind() == KindTerm || exponent.kind() == KindSum)
            text += operandText(e, 1, level);
        else
            text += "(" + operandText(e, 1, level) + ")";
    }
    text += ')';
    return text;
}

// The text doesn't follow the operand order: operands 0 and 1 stand around the arrow, the optional
// operand 3 gives the side, and operand 2, the expression itself, comes last.
CString limitText(const MExpression& e, int level)
{
    CString text("lim(");
    text += operandText(e, 0, level);
    text += " --> ";
    text += operandText(e, 1, level);
    if (e.operands().count() > 3) {
        const MExpression& direction = *e.operands().at(3);
        // The side is found by equivalence with −1 or 1, not by node identity. Any other direction
        // adds no words.
        if (MExpression::isEquivalent(direction, MExpression::minusOne))
            text += " from the left";
        else if (MExpression::isEquivalent(direction, MExpression::one))
            text += " from the right";
    }
    text += " of ";
    text += operandText(e, 2, level);
    text += ')';
    return text;
}

CString plainText(const MExpression& e, int level)
{
    // Bounds the recursion: a node below the limit is replaced by the marker and its operands are
    // not entered.
    if (level > maxWriterDepth)
        return CString(plainIllegalText);

    switch (e.kind()) {
    case KindSum:
        return "(" + joinedOperands(e, " + ", level) + ")";
    case KindProduct: {
        // A later factor with a minus sign of its own is kept apart from the product sign.
        CString text("(");
        for (int i = 0; i < e.operands().count(); ++i) {
            // The factor is written out first because the choice of parentheses depends on its
            // first character. Factors x and -3 give "(x * (-3))", while a leading -3 stays bare
            // as in "(-3 * x)".
            CString factor = operandText(e, i, level);
            if (i > 0) {
                text += " * ";
                if (factor.startsWith("-"))
                    factor = "(" + factor + ")";
            }
            text += factor;
        }
        return text + ")";
    }
    case KindQuotient:
        return "(" + joinedOperands(e, " / ", level) + ")";
    case KindPower:
        return powerText(e, level);
    case KindTerm:
        return e.term().toPlainText();
    case KindAbsoluteValue:
        return "|" + operandText(e, 0, level) + "|";
    case KindRoot:
        // The index is operand 0 and the radicand operand 1, so a cube root of x reads "root(3,
        // x)".
        return call("root", joinedOperands(e, ", ", level));
    case KindLog:
        return call("log", joinedOperands(e, ", ", level));
    case KindSin:
        // The functions of one argument write operand 0 only; those that take several go through
        // joinedOperands.
        return call("sin", operandText(e, 0, level));
    case KindCos:
        return call("cos", operandText(e, 0, level));
    case KindTan:
        return call("tan", operandText(e, 0, level));
    case KindSec:
        return call("sec", operandText(e, 0, level));
    case KindCsc:
        return call("csc", operandText(e, 0, level));
    case KindCot:
        return call("cot", operandText(e, 0, level));
    case KindArcsin:
        return call("asin", operandText(e, 0, level));
    case KindArccos:
        return call("acos", operandText(e, 0, level));
    case KindArctan:
        return call("atan", operandText(e, 0, level));
    case KindArcsec:
        return call("asec", operandText(e, 0, level));
    case KindArccsc:
        return call("acsc", operandText(e, 0, level));
    case KindArccot:
        return call("acot", operandText(e, 0, level));
    case KindLimit:
        return limitText(e, level);
    case KindComposition:
        return call("compose", joinedOperands(e, ", ", level));
    case KindPrimeDerivative:
        return call("lagrange", joinedOperands(e, ", ", level));
    case KindLeibnizDerivative:
        return call("leibniz", joinedOperands(e, ", ", level));
    case KindGreatestInteger:
        return call("int", operandText(e, 0, level));
    case KindFactorial:
        return call("factorial", operandText(e, 0, level));
    case KindPermutations:
        return call("perm", joinedOperands(e, ", ", level));
    case KindCombinations:
        return call("comb", joinedOperands(e, ", ", level));
    case KindNorm:
        return call("norm", operandText(e, 0, level));
    case KindMatrix:
        // From here on the content sits in an object attached to the node, not in its operands. A
        // node without that object gives the illegal marker instead of a null dereference.
        return e.matrix() ? e.matrix()->toLinearText() : CString(plainIllegalText);
    case KindSummation:
        return e.summation() ? e.summation()->toPlainText() : CString(plainIllegalText);
    case KindEvaluation:
        return e.evaluation() ? e.evaluation()->toPlainText() : CString(plainIllegalText);
    case KindIntegral:
        return e.integral() ? e.integral()->toPlainText() : CString(plainIllegalText);
    case KindVectorVariable:
        return e.vectorVariable() ? e.vectorVariable()->toPlainText() : CString(plainIllegalText);
    case KindVector2D:
        return e.vector2D() ? e.vector2D()->toPlainText() : CString(plainIllegalText);
    case KindVector3D:
        return e.vector3D() ? e.vector3D()->toPlainText() : CString(plainIllegalText);
    case KindIllegal:
        return CString(plainIllegalText);
    default:
        // A kind without a case above gets a marker different from the illegal one, so the two can
        // be told apart in the output.
        return CString(plainUnknownText);
    }
}

} // namespace

CString MExpression::rawPlainText() const
{
    // Terms normalised for writing simplify their subscripts: the whole text shares one work budget.
    const SimplifyWorkScope work;
    // Tested before any text is built, so a tree that is too deep gives the marker alone and not a
    // long text with markers buried in it.
    if (treeDeeperThan(*this, maxWriterDepth))
        return CString(plainIllegalText);
    return plainText(*this, 0);
}
