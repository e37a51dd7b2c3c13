// Linear text (the parser's own language) and plain text of expression trees.

#include "expressionwriters.h"

#include "mevaluation.h"
#include "mexpression.h"
#include "mexpvector.h"
#include "mintegral.h"
#include "mmatrix.h"
#include "mnumber.h"
#include "msummation.h"
#include "mterm.h"
#include "mvariablelist.h"
#include "mvectorvar.h"
#include "simplifywork.h"
#include "textfunctions.h"

namespace {

// Whether some term leaf has a fraction or mixed-number coefficient; those are written as
// quotients. Stops after maxLevels levels.
bool hasFractionCoefficient(const MExpression& e, int maxLevels)
{
    // Reaching the limit counts as "no fraction". toLinearText rules out deeper trees beforehand,
    // so no fraction is missed there.
    if (maxLevels <= 0)
        return false;
    if (e.kind() == KindTerm) {
        const int kind = e.term().coefficient().kind();
        return kind == MNumber::Fraction || kind == MNumber::Mixed;
    }
    for (const MExpression* operand : e.operands()) {
        if (hasFractionCoefficient(*operand, maxLevels - 1))
            return true;
    }
    return false;
}

// A term leaf that stands bare as a power base: a number that is not negative, or π or e alone.
// 2π or πe would read back as 2·π^n.
bool isBareBase(const MExpression& e)
{
    if (e.kind() != KindTerm)
        return false;
    // A term that is not normalised is judged by a normalised copy, since the tree being written
    // must not change; term then points into scratch, which therefore has to outlive it.
    MTerm scratch;
    const MTerm* term = &e.term();
    if (!term->isNormalized()) {
        scratch = *term;
        scratch.normalize();
        term = &scratch;
    }
    const MNumber& coefficient = term->coefficient();
    if (!term->isConstant(true, true) || !coefficient.isReal() || coefficient.isNegative())
        return false;
    const MVariableList& variables = term->variables();
    // A single constant such as π qualifies only with exponent 1 and coefficient 1; otherwise '^'
    // would bind to the last part of the text alone.
    return variables.count() == 0
           || (variables.count() == 1 && variables.factorAt(0).exponent() == 1 && coefficient.equals(MNumber::one));
}

// A term leaf whose text is a product ("3PI*x") is bracketed where '*' would bind to its
// neighbour: as an operand of a quotient and as an exponent.
bool isStarredTerm(const MExpression& e)
{
    // The test looks at the text the term will really produce, so it follows any change in how
    // terms are written.
    return e.kind() == KindTerm && e.term().linearText().indexOfChar('*') >= 0;
}

// The text edits made once on a complete linear text.
void tidyLinearText(CString& text, bool bracketed)
{
    // Sums are joined with " + " whatever the sign of the operand, so x and -3 arrive as "x + -3"
    // and leave as "x - 3".
    text.replaceAll("+ -", "- ");

    // A factor in parentheses follows its neighbour without a sign, except after a matrix.
    int hit = text.indexOf("* (", 0);
    while (hit >= 0) {
        // Cutting two characters takes the star and the blank after it: "(a) * (b)" becomes "(a)
        // (b)". The character two places before the star is the end of the left neighbour, and a
        // ']' there keeps the star.
        if (hit == 0)
            text.removeRange(0, 2);
        else if (hit >= 2 && text.charAt(hit - 2) != ']')
            text.removeRange(hit, 2);
        hit = text.indexOf("* (", hit + 1);
    }

    // Sums, products, quotients and powers bring their own parentheses, which the outermost node
    // does not need: "(x + 3)" becomes "x + 3".
    if (text.length() >= 2 && isWrappedInParentheses(text.data()))
        text = text.middle(1, text.length() - 2);

    // The square brackets go on last, because the text inside them would no longer count as
    // wrapped in parentheses.
    if (bracketed)
        text = "[ " + text + " ]";
}

// Builds the text from the leaves up. write calls node for the text of one kind, and node comes
// back to write through child for each operand, one depth and one level further down. Inner texts
// keep their parentheses, since only a text at depth 0 is tidied. A limit restarts depth at 0 for
// its parts but lets level run on, so the cap on nesting holds across limits too.
class LinearWriter
{
public:
    // depth decides the edits (made at 0 only); level counts the levels actually followed.
    static CString write(const MExpression& e, bool bracketed, int depth, int level)
    {
        CString text = level > maxWriterDepth ? CString(linearIllegalText) : node(e, depth, level);
        if (depth == 0)
            tidyLinearText(text, bracketed);
        return text;
    }

private:
    static CString child(const MExpression& e, int index, int depth, int level)
    {
        // An operand that is not there gives an empty text, so a node with too few operands can
        // still be written.
        if (index >= e.operands().count())
            return CString();
        return write(*e.operands().at(index), false, depth + 1, level + 1);
    }

    static CString joined(const MExpression& e, const char* separator, int depth, int level)
    {
        CString text;
        for (int i = 0; i < e.operands().count(); ++i) {
            if (i > 0)
                text += separator;
            text += child(e, i, depth, level);
        }
        return text;
    }

    static CString quotient(const MExpression& e, int depth, int level)
    {
        CString text("(");
        for (int i = 0; i < e.operands().count(); ++i) {
            if (i > 0)
                text += " / ";
            // Without these brackets 3PI*x over y would be written as "3PI*x / y"; with them it is
            // "(3PI*x) / y".
            if (isStarredTerm(*e.operands().at(i)))
                text += "(" + child(e, i, depth, level) + ")";
            else
                text += child(e, i, depth, level);
        }
        return text + ")";
    }

    static CString call(const char* name, const CString& arguments)
    {
        CString text(name);
        text += '(';
        text += arguments;
        text += ')';
        return text;
    }

    // Writes "(base ^ exponent)" and adds brackets where a part does not delimit itself. A sum
    // base brings its own: x + 1 squared is "((x + 1) ^ 2)", and the outer pair goes at depth 0. A
    // base of -2 becomes "(-2)", so the minus sign stays inside the power.
    static CString power(const MExpression& e, int depth, int level)
    {
        CString text("(");
        const MExpression* base = e.operands().count() > 0 ? e.operands().at(0) : nullptr;
        if (base) {
            // The kinds listed write themselves as "(...)" or "name(...)" and need no second pair.
            // All others are bracketed unless isBareBase accepts them.
            switch (base->kind()) {
            case KindSum:
            case KindAbsoluteValue:
            case KindNorm:
            case KindRoot:
            case KindLog:
            case KindGreatestInteger:
            case KindFactorial:
            case KindPermutations:
            case KindCombinations:
                text += child(e, 0, depth, level);
                break;
            default:
                if (isBareBase(*base)) {
                    text += child(e, 0, depth, level);
                } else {
                    text += '(';
                    text += child(e, 0, depth, level);
                    text += ')';
                }
                break;
            }
        }
        text += " ^ ";

        const MExpression* exponent = e.operands().count() > 1 ? e.operands().at(1) : nullptr;
        if (exponent) {
            // A term written with a star is treated as a product, which takes it to the default
            // case and so into brackets.
            switch (isStarredTerm(*exponent) ? KindProduct : exponent->kind()) {
            case KindTerm:
            case KindSum:
            case KindFactorial:
            case KindPermutations:
            case KindCombinations:
                text += child(e, 1, depth, level);
                break;
            default:
                text += '(';
                text += child(e, 1, depth, level);
                text += ')';
                break;
            }
        }
        text += ')';
        return text;
    }

    static CString limit(const MExpression& e, int level)
    {
        // Each part is a complete text of its own, edited and bracketed.
        auto part = [&](int index) {
            // Depth 0 makes each part tidy itself and take square brackets, while level keeps
            // counting. A missing part gives an empty text.
            return index < e.operands().count() ? write(*e.operands().at(index), true, 0, level + 1) : CString();
        };
        CString text("lim(as ");
        text += part(0);
        text += " approaches ";
        text += part(1);
        // The direction is the optional fourth operand: -1 is from the left and 1 from the right.
        // Any other value adds no words, as if the limit were two-sided.
        if (e.operands().count() == 4) {
            const MExpression& direction = *e.operands().at(3);
            if (direction.equalsInteger(-1))
                text += " from the left";
            else if (direction.equalsInteger(1))
                text += " from the right";
        }
        text += " of ";
        text += part(2);
        text += ')';
        return text;
    }

    // Chooses the text form by kind. Kinds that keep their content in an object of their own, such
    // as matrices and integrals, let that object write itself, and give the illegal text when it
    // is null.
    static CString node(const MExpression& e, int depth, int level)
    {
        switch (e.kind()) {
        case KindSum:
            return "(" + joined(e, " + ", depth, level) + ")";
        case KindProduct:
            return "(" + joined(e, " * ", depth, level) + ")";
        case KindQuotient:
            return quotient(e, depth, level);
        case KindPower:
            return power(e, depth, level);
        case KindTerm:
            return e.term().linearText();
        case KindAbsoluteValue:
            return call("abs", child(e, 0, depth, level));
        case KindRoot:
            return call("root", joined(e, ", ", depth, level));
        case KindLog:
            return call("log", joined(e, ", ", depth, level));
        case KindSin:
        case KindCos:
        case KindTan:
        case KindSec:
        case KindCsc:
        case KindCot:
            return call(trigFunctionName(trigFunctionIndex(e.kind())).data(), child(e, 0, depth, level));
        case KindArcsin:
        case KindArccos:
        case KindArctan:
        case KindArcsec:
        case KindArccsc:
        case KindArccot:
            // A function and its inverse share an index, so the inverse is the plain name with "a"
            // in front: KindArcsin gives "asin". The temporary string lives until call returns,
            // and call copies the name.
            return call(("a" + trigFunctionName(trigFunctionIndex(e.kind()))).data(), child(e, 0, depth, level));
        case KindLimit:
            return limit(e, level);
        case KindComposition:
            return call("compose", joined(e, ", ", depth, level));
        case KindPrimeDerivative:
            return call("lagrange", joined(e, ", ", depth, level));
        case KindLeibnizDerivative:
            return call("leibniz", joined(e, ", ", depth, level));
        case KindGreatestInteger:
            return call("int", child(e, 0, depth, level));
        case KindFactorial:
            return call("factorial", child(e, 0, depth, level));
        case KindPermutations:
            return call("perm", joined(e, ", ", depth, level));
        case KindCombinations:
            return call("comb", joined(e, ", ", depth, level));
        case KindNorm:
            return call("norm", child(e, 0, depth, level));
        case KindMatrix:
            return e.matrix() ? e.matrix()->toLinearText() : CString(linearIllegalText);
        case KindSummation:
            return e.summation() ? e.summation()->toLinearText() : CString(linearIllegalText);
        case KindEvaluation:
            return e.evaluation() ? e.evaluation()->toLinearText() : CString(linearIllegalText);
        case KindIntegral:
            return e.integral() ? e.integral()->toLinearText() : CString(linearIllegalText);
        case KindVectorVariable:
            return e.vectorVariable() ? e.vectorVariable()->toLinearText() : CString(linearIllegalText);
        case KindVector2D:
            return e.vector2D() ? e.vector2D()->toLinearText() : CString(linearIllegalText);
        case KindVector3D:
            return e.vector3D() ? e.vector3D()->toLinearText() : CString(linearIllegalText);
        case KindIllegal:
            return CString(linearIllegalText);
        default:
            return CString(linearUnknownText);
        }
    }
};

} // namespace

// The numbers are positions in the names array of trigFunctionName, with csc before sec; the two
// have to be changed together.
int trigFunctionIndex(int kind)
{
    switch (kind) {
    case KindSin:
    case KindArcsin:
        return 0;
    case KindCos:
    case KindArccos:
        return 1;
    case KindTan:
    case KindArctan:
        return 2;
    case KindCsc:
    case KindArccsc:
        return 3;
    case KindSec:
    case KindArcsec:
        return 4;
    case KindCot:
    case KindArccot:
        return 5;
    default:
        return -1;
    }
}

CString trigFunctionName(int index)
{
    static const char* const names[] = {"sin", "cos", "tan", "csc", "sec", "cot"};
    // Also catches the -1 that trigFunctionIndex returns for a kind that is not trigonometric.
    if (index < 0 || index > 5)
        return CString("Error 5722");
    return CString(names[index]);
}

// A leaf is one level, so a sum of terms has two: it is deeper than 1 but not deeper than 2. The
// walk stops at the limit, which bounds its own recursion on very deep trees.
bool treeDeeperThan(const MExpression& e, int maxLevels)
{
    if (maxLevels <= 0)
        return true;
    for (const MExpression* operand : e.operands()) {
        if (treeDeeperThan(*operand, maxLevels - 1))
            return true;
    }
    return false;
}

CString MExpression::toLinearText(bool bracketed, int depth) const
{
    // A depth other than 0 means the text becomes part of a larger one: it skips the tidying and
    // the conversion of fractions, and the depth also serves as the starting level.
    if (depth != 0)
        return LinearWriter::write(*this, bracketed, depth, depth);
    // Terms normalised for writing simplify their subscripts: the whole text shares one work budget.
    const SimplifyWorkScope work;

    // Tested before the tree is copied or converted. A tree that is too deep gives the illegal
    // text as a whole, not a long text with an illegal piece inside it.
    if (treeDeeperThan(*this, maxWriterDepth)) {
        CString text(linearIllegalText);
        tidyLinearText(text, bracketed);
        return text;
    }
    // Fraction coefficients are written as quotients; the caller's tree stays as it is.
    if (hasFractionCoefficient(*this, maxWriterDepth)) {
        MExpression copy(*this);
        copy.coefficientFractionsToQuotients();
        return LinearWriter::write(copy, bracketed, 0, 0);
    }
    return LinearWriter::write(*this, bracketed, 0, 0);
}

// Makes the same kinds of edits as tidyLinearText, but on the raw plain text and without the
// exception for matrices: every "* (" loses its star, so "2 * (x)" becomes "2 (x)".
CString MExpression::toPlainText()
{
    CString text = rawPlainText();
    text.replaceAll("+ -", "- ");
    text.replaceAll("* (", "(");
    if (text.length() >= 2 && isWrappedInParentheses(text.data()))
        text = text.middle(1, text.length() - 2);
    return text;
}
