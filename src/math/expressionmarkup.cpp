// TeX and AsciiMath markup of expression trees.

#include "mexpression.h"

#include "expressionwriters.h"
#include "markuphelpers.h"
#include "mfancytext.h"
#include "mnumber.h"
#include "mpreferences.h"
#include "mvariablelist.h"
#include "simplifywork.h"
#include "textfunctions.h"

#include <vector>

namespace {

// Levels of toMarkup in progress on this thread. A node may be entered twice (once to add its
// parentheses), and payloads call back into the writer, so the bound leaves room above the tree check.
thread_local int t_markupDepth = 0;
constexpr int maxMarkupCalls = 2 * maxWriterDepth + 16;

// Counts one toMarkup call for as long as the object lives, so every return path gives its level
// back. Copying is deleted because a copy would lower the counter a second time without having
// raised it.
class MarkupLevel
{
public:
    MarkupLevel() { ++t_markupDepth; }
    ~MarkupLevel() { --t_markupDepth; }
    MarkupLevel(const MarkupLevel&) = delete;
    MarkupLevel& operator=(const MarkupLevel&) = delete;
};

// Whether the tree has more than maxLevels levels; looks no deeper than that.
bool deeperThan(const MExpression& e, int maxLevels)
{
    // The limit is spent one level at a time: a lone leaf passes with maxLevels 1, and an operand
    // below it would arrive here with 0 and report true.
    if (maxLevels <= 0)
        return true;
    for (const MExpression* operand : e.operands()) {
        if (operand && deeperThan(*operand, maxLevels - 1))
            return true;
    }
    return false;
}

bool isAsciiMath(int notation)
{
    // Every other notation value is written as TeX.
    return notation == NotationAsciiMath;
}

CString illegalMarkup(int notation)
{
    return CString(isAsciiMath(notation) ? "text(Illegal Expression)" : "\\text{Illegal Expression}");
}

CString join(int notation, const CString& a, const CString& b)
{
    return joinNotationText(notation, a, b);
}

CString join(int notation, const CString& a, const CString& b, const CString& c)
{
    return joinNotationText(notation, a, b, c);
}

CString join(int notation, const CString& a, const CString& b, const CString& c, const CString& d)
{
    return joinNotationText(notation, a, b, c, d);
}

bool isTrigKind(int kind)
{
    // Relies on the six direct functions lying together between KindSin and KindCot, with the
    // inverse ones outside. trig() takes a kind outside this range as an inverse function.
    return kind >= KindSin && kind <= KindCot;
}

// Below 0 by value; an imaginary coefficient counts by its factor of i.
bool coefficientIsBelowZero(const MTerm& term)
{
    return term.normalizedCoefficient().lessThan(MNumber::zero);
}

// A term leaf with a coefficient below 0, or a product or quotient that leads with one.
bool isNegativeLeading(const MExpression& e)
{
    // A sum gives false even when its first term is negative, so its sign is not pulled out by the
    // callers below.
    if (e.kind() == KindTerm)
        return coefficientIsBelowZero(e.term());
    if (e.kind() == KindProduct || e.kind() == KindQuotient)
        return e.leadingCoefficientIsNegative();
    return false;
}

// A term leaf equal to the integer n, without variables.
bool isIntegerLeaf(const MExpression& e, int n)
{
    return e.kind() == KindTerm && e.term().equalsInteger(n);
}

// n's value when n is a term leaf without variables whose coefficient is a real integer ≥ 1.
bool positiveIntegerOrder(const MExpression& n, int* out)
{
    // Zero, a negative number or anything that is not an integer leaves out untouched.
    int value = 0;
    if (n.kind() != KindTerm || !n.term().integerValue(&value) || value < 1)
        return false;
    *out = value;
    return true;
}

// The non-null operands, in order.
std::vector<MExpression*> presentOperands(MExpression& e)
{
    // Dropping null operands first lets the writers put signs between neighbours by index without
    // a gap or a stray operator.
    std::vector<MExpression*> list;
    for (MExpression* operand : e.operands()) {
        if (operand)
            list.push_back(operand);
    }
    return list;
}

// The markup of one node; every operand goes back through toMarkup, which bounds the depth.
class MarkupWriter
{
public:
    MarkupWriter(MExpression& node, int notation) : e(node), notation(notation), ascii(isAsciiMath(notation)) {}

    // omitSign is for a caller that writes the minus itself. keepNegativeBare stops a negative
    // constant leaf from getting its own parentheses. fractionStyle selects the frac( )( ) form of
    // an AsciiMath quotient.
    CString write(bool parenthesize, bool omitSign, bool omitOne, bool keepNegativeBare, bool fractionStyle);

private:
    MExpression* operand(int index) const
    {
        // A missing operand comes back as null, so each writer must test the pointers it gets
        // before using them.
        return index < e.operands().count() ? e.operands().at(index) : nullptr;
    }
    // "(" text ")" in AsciiMath and for flat TeX, else the stretching TeX parentheses.
    CString parenthesized(const CString& text, bool flat) const
    {
        if (ascii || flat)
            return "(" + text + ")";
        return "\\left(" + text + "\\right)";
    }
    CString wrappedUnlessSingleAscii(const CString& text, bool allowSubscript, bool allowSuperscript) const
    {
        return isSingleAsciiMathOperand(text, allowSubscript, allowSuperscript) ? text : "(" + text + ")";
    }
    CString bracedUnlessSingleTeX(const CString& text) const
    {
        return isSingleTeXOperand(text) ? text : "{" + text + "}";
    }
    // An exponent or base text after "^" or "_": parentheses in AsciiMath, braces in TeX.
    CString scriptText(const CString& text) const
    {
        return ascii ? wrappedUnlessSingleAscii(text, true, true) : bracedUnlessSingleTeX(text);
    }

    CString term(bool parenthesize, bool omitSign, bool omitOne, bool keepNegativeBare);
    CString sum();
    CString product(bool omitSign);
    CString quotient(bool omitSign, bool fractionStyle);
    CString power();
    CString bars();
    CString root();
    CString logarithm();
    CString trig(MExpression& function, MExpression* exponent);
    CString limit();
    CString composition();
    CString primeDerivative();
    CString leibnizDerivative();
    CString greatestInteger();
    CString factorial();

    MExpression& e;
    const int notation;
    const bool ascii;
};

CString MarkupWriter::write(bool parenthesize, bool omitSign, bool omitOne, bool keepNegativeBare,
                            bool fractionStyle)
{
    const int kind = e.kind();
    // The same node is entered again with parenthesize off, which takes a second level of the
    // depth counter, and the text is wrapped here. Term leaves are left out because term() wraps
    // them itself, by the flatness of the term. fractionStyle is dropped, as the parentheses
    // already bound the quotient.
    if (parenthesize && kind != KindTerm) {
        const CString inner = e.toMarkup(notation, false, omitSign, omitOne, keepNegativeBare, false);
        return parenthesized(inner, e.isFlat());
    }

    switch (kind) {
    case KindTerm:
        return term(parenthesize, omitSign, omitOne, keepNegativeBare);
    case KindSum:
        return sum();
    case KindProduct:
        return product(omitSign);
    case KindQuotient:
        return quotient(omitSign, fractionStyle);
    case KindPower:
        return power();
    case KindAbsoluteValue:
    case KindNorm:
        return bars();
    case KindRoot:
        return root();
    case KindLog:
        return logarithm();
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
        return trig(e, nullptr);
    case KindLimit:
        return limit();
    case KindComposition:
        return composition();
    case KindPrimeDerivative:
        return primeDerivative();
    case KindLeibnizDerivative:
        return leibnizDerivative();
    case KindGreatestInteger:
        return greatestInteger();
    case KindFactorial:
        return factorial();
    case KindPermutations:
    case KindCombinations: {
        CString out;
        return e.toCombinatoricsMarkup(out, notation, kind == KindPermutations ? 'P' : 'C');
    }
    case KindMatrix:
    case KindSummation:
    case KindEvaluation:
    case KindIntegral:
    case KindVectorVariable:
    case KindVector2D:
    case KindVector3D:
        // Parentheses, when asked for, were added above.
        if (MPrintable* payload = e.payloadPrintable())
            return payload->markup(notation);
        return illegalMarkup(notation);
    default:
        return illegalMarkup(notation);
    }
}

CString MarkupWriter::term(bool parenthesize, bool omitSign, bool omitOne, bool keepNegativeBare)
{
    const MTerm& t = e.term();
    const CString text = t.markupText(notation, omitSign, omitOne);
    bool enclose = parenthesize;
    // With the parentheses style −3 is written (-3), but under omitSign just 3, as there is no
    // minus left to enclose. The second branch applies the separate style for imaginary terms.
    if (!enclose && !keepNegativeBare && e.negativeConstantStyle() == NegativeConstantsInParentheses
        && t.isConstant(true, true) && coefficientIsBelowZero(t) && !omitSign)
        enclose = true;
    else if (!enclose && e.imaginaryStyle() == ImaginaryInParentheses && t.isImaginary())
        enclose = true;
    return enclose ? parenthesized(text, t.isFlat()) : text;
}

CString MarkupWriter::sum()
{
    const std::vector<MExpression*> terms = presentOperands(e);
    if (terms.empty())
        return illegalMarkup(notation);
    CString result;
    for (size_t i = 0; i < terms.size(); ++i) {
        MExpression& o = *terms[i];
        // Only the first operand can still show its own minus sign; later ones have it turned into
        // the operator between the terms.
        const bool enclose = e.negativeConstantStyle() == NegativeConstantsInParentheses && i == 0
            && o.isConstantQuotient() && isNegativeLeading(o);
        // This must use the same test as the operator written below. For 2 + (−3x) the first round
        // writes "2" and "-", and the second writes "3x". If the tests differed, a minus would be
        // lost or doubled.
        const bool omitSign = i > 0 && isNegativeLeading(o);
        result = join(notation, result, o.toMarkup(notation, enclose, omitSign, false, false, false));
        // The operator depends on the sign of the next term, so it is written one round ahead and
        // never after the last term.
        if (i + 1 < terms.size())
            result = join(notation, result, CString(isNegativeLeading(*terms[i + 1]) ? "-" : "+"));
    }
    return result;
}

CString MarkupWriter::product(bool omitSign)
{
    const std::vector<MExpression*> factors = presentOperands(e);
    if (factors.empty())
        return illegalMarkup(notation);
    const int style = e.productSignStyle();
    CString sign;
    // With any other style the sign stays empty, and the factors stand side by side.
    if (style == ProductSignDot)
        sign = ascii ? "*" : "\\cdot";
    else if (style == ProductSignCross)
        sign = ascii ? "xx" : "\\times";

    const bool negativeInParentheses = e.negativeConstantStyle() == NegativeConstantsInParentheses;
    bool firstOmitOne = false;
    bool afterSign = false;
    CString result;
    for (size_t i = 0; i < factors.size(); ++i) {
        MExpression& f = *factors[i];
        const int kind = f.kind();
        // The omitted sign belongs to the whole product, so it is passed to the first factor
        // alone, and only to kinds that can lead with a coefficient.
        const bool omitSignHere =
            i == 0 && omitSign && (kind == KindTerm || kind == KindProduct || kind == KindQuotient);
        bool omitOneHere = i == 0 && (isIntegerLeaf(f, 1) || isIntegerLeaf(f, -1));
        // A leading 1 can go, as 1·x reads as x. A leading −1 can go without a product sign only
        // if the caller writes the minus; otherwise dropping the factor would change the sign of
        // the product.
        if (omitOneHere) {
            if (style == ProductSignNone && isIntegerLeaf(f, -1) && !omitSign)
                omitOneHere = false;
            else if (!omitSignHere && negativeInParentheses && isIntegerLeaf(f, -1))
                omitOneHere = false;
        }
        if (i == 0)
            firstOmitOne = omitOneHere;

        bool enclose;
        // When the leading ±1 is dropped, the second factor is all that remains and needs fewer
        // parentheses. A sum still gets them, because the caller may have put a minus in front: −1
        // times x + 2 must read −(x + 2).
        if (factors.size() == 2 && i == 1 && firstOmitOne && style == ProductSignNone) {
            enclose = kind == KindSum || kind == KindComposition
                || (f.negativeConstantStyle() == NegativeConstantsInParentheses && f.isNumericFraction()
                    && isNegativeLeading(f))
                || (kind == KindProduct && f.containsKind(KindMatrix));
        } else {
            enclose = f.needsParenthesesAsFactor(i == 0, omitSign, style);
        }
        // After a product sign a factor that starts with a minus sign would read as a subtraction.
        if (afterSign && isNegativeLeading(f))
            enclose = true;

        // Without a product sign an omitted one is skipped as a whole; with a dot or cross the
        // factor is still written, with omitOne passed along.
        if (!(style == ProductSignNone && omitOneHere))
            result = join(notation, result, f.toMarkup(notation, enclose, omitSignHere, omitOneHere, false, false));

        // Reset each round, so that only the factor directly after a written sign is affected.
        // needsProductSign decides for each pair of neighbours, and so a product may show the sign
        // in some places and not in others.
        afterSign = false;
        if ((style == ProductSignDot || style == ProductSignCross) && i + 1 < factors.size()) {
            MExpression scratch;
            if (e.needsProductSign(f, *factors[i + 1], int(i), omitOneHere, &scratch)) {
                result = join(notation, result, sign);
                afterSign = true;
            }
        }
    }
    return result;
}

CString MarkupWriter::quotient(bool omitSign, bool fractionStyle)
{
    MExpression* n = operand(0);
    MExpression* d = operand(1);
    if (!n || !d)
        return illegalMarkup(notation);
    const bool negativeInParentheses = e.negativeConstantStyle() == NegativeConstantsInParentheses;
    // The minus of a negative numerator moves in front of the fraction: −3 over 4 becomes
    // -\frac{3}{4}. It stays in the numerator when the denominator is negative too, when the
    // numerator is itself a quotient, or when the node asks to keep it there.
    const bool negativeFraction = isNegativeLeading(*n) && !isNegativeLeading(*d) && n->kind() != KindQuotient
        && e.quotientStyle() == QuotientBuiltUp && !e.keepsNumeratorSign();
    // The numerator loses its minus in both cases, but only for negativeFraction without omitSign
    // is it written again below. Under omitSign the caller has already put it before the quotient.
    const bool numeratorOmitsSign = omitSign || negativeFraction;
    const auto negativeNumericFraction = [](const MExpression& part) {
        return part.isNumericFraction() && isNegativeLeading(part);
    };

    if (e.drawsAsBuiltUpFraction()) {
        // There is no sign left to enclose in the numerator once it has been moved or omitted. The
        // denominator never gives up its sign, so its test has no such condition.
        const bool encloseN = !numeratorOmitsSign && negativeInParentheses && negativeNumericFraction(*n);
        const bool encloseD = negativeInParentheses && negativeNumericFraction(*d);
        CString top = n->toMarkup(notation, encloseN, numeratorOmitsSign, false, false, false);
        CString bottom = d->toMarkup(notation, encloseD, false, false, false, false);
        CString form;
        if (!ascii) {
            // TeX sets the parts of a fraction in a smaller style, so a part with a big operator
            // is switched back to display style.
            top = n->containsBigOperator() ? join(notation, "{\\displaystyle", top, "}") : texBraced(top);
            bottom = d->containsBigOperator() ? join(notation, "{\\displaystyle", bottom, "}") : texBraced(bottom);
            form = join(notation, "\\frac", top, bottom);
        } else if (fractionStyle) {
            // Used for the arguments of logarithms and trigonometric functions, where a plain
            // slash, as in ln x/2, could also be read as (ln x)/2.
            form = "frac(" + top + ")(" + bottom + ")";
        } else {
            // A negative number already in its own parentheses is not wrapped twice.
            const bool bareLeadingMinus = !numeratorOmitsSign && n->leadingCoefficientIsNegative()
                && !isWrappedInParenthesesStrict(top.data());
            if (encloseN || !isSingleAsciiMathOperand(top, true, true) || bareLeadingMinus)
                top = "(" + top + ")";
            if (encloseD || !isSingleAsciiMathOperand(bottom, true, true))
                bottom = "(" + bottom + ")";
            form = top + "/" + bottom;
        }
        // Written before the finished fraction and not when the caller omits the sign, so the
        // minus appears exactly once.
        return negativeFraction && !omitSign ? join(notation, CString("-"), form) : form;
    }

    // On one line the division sign alone separates the parts, so each side is asked about
    // parentheses; the boolean tells the denominator from the numerator. The denominator keeps its
    // sign.
    const CString top = n->toMarkup(notation, e.needsParenthesesInInlineQuotient(*n, false, numeratorOmitsSign),
                                    numeratorOmitsSign, false, false, false);
    const CString bottom =
        d->toMarkup(notation, e.needsParenthesesInInlineQuotient(*d, true, false), false, false, false, false);
    return join(notation, top, CString(ascii ? "-:" : "\\div"), bottom);
}

CString MarkupWriter::power()
{
    MExpression* base = operand(0);
    MExpression* exponent = operand(1);
    if (!base || !exponent)
        return illegalMarkup(notation);
    // The exponent of a trigonometric power goes between the name and the argument, as in \sin^2
    // x, so the base is handed over as the function instead of being written first.
    if (e.isTrigPower())
        return trig(*base, exponent);

    const CString baseText = base->toMarkup(notation, base->needsParenthesesAsBase());
    CString exponentText = exponent->toMarkup(notation);
    if (ascii) {
        // An exponent with a subscript or superscript of its own does not count as single here, so
        // a tower is written with its upper part in parentheses.
        if (!isSingleAsciiMathOperand(exponentText, false, false))
            exponentText = "(" + exponentText + ")";
        return join(notation, baseText, CString("^"), exponentText);
    }
    if (exponent->containsBigOperator())
        return join(notation, baseText, CString("^{\\displaystyle"), exponentText, CString("}"));
    // TeX takes a single token after ^, so a longer exponent such as 12 needs the braces of the
    // last form; without them only the 1 would be raised.
    if (isSingleTeXOperand(exponentText))
        return join(notation, baseText, CString("^"), exponentText);
    return join(notation, baseText, CString("^{"), exponentText, CString("}"));
}

CString MarkupWriter::bars()
{
    MExpression* argument = operand(0);
    if (!argument)
        return illegalMarkup(notation);
    const CString text = argument->toMarkup(notation);
    if (ascii) {
        // Opening and closing bars look the same, so bars inside bars could not be paired. abs( )
        // is used as soon as the argument holds another absolute value at some depth.
        if (argument->containsKind(KindAbsoluteValue))
            return join(notation, CString("abs("), text, CString(")"));
        return join(notation, CString("|"), text, CString("|"));
    }
    if (argument->isFlat())
        return join(notation, CString("|"), text, CString("|"));
    return join(notation, CString("\\left|"), text, CString("\\right|"));
}

CString MarkupWriter::root()
{
    MExpression* index = operand(0);
    MExpression* radicand = operand(1);
    if (!index || !radicand)
        return illegalMarkup(notation);
    // Compared by value, so an index written as 4/2 also gives the plain root sign.
    const bool square = MExpression::isEquivalent(*index, MExpression::two);
    CString radicandText = radicand->toMarkup(notation);
    if (ascii) {
        if (square)
            return "sqrt(" + radicandText + ")";
        return "root(" + index->toMarkup(notation) + ")(" + radicandText + ")";
    }
    // A root directly inside a root needs braces, as \sqrt would otherwise take the inner command
    // alone for its argument.
    if (radicand->kind() == KindRoot || !isSingleTeXOperand(radicandText))
        radicandText = "{" + radicandText + "}";
    if (square)
        return join(notation, CString("\\sqrt"), radicandText);
    return "\\sqrt[" + index->toMarkup(notation) + "]" + radicandText;
}

CString MarkupWriter::logarithm()
{
    MExpression* base = operand(0);
    MExpression* argument = operand(1);
    if (!base || !argument)
        return illegalMarkup(notation);
    // Base e gives ln and base 10 gives log without a subscript; any other base is written after
    // the underscore. The base is compared by value, not by the way it is written.
    const bool natural = MExpression::isEquivalent(*base, MExpression::constantE);
    CString name(ascii ? "" : "\\");
    name += natural ? "ln" : "log";
    if (!natural && !MExpression::isEquivalent(*base, MExpression::ten))
        name += "_" + scriptText(base->toMarkup(notation));

    // Sums and products are enclosed so that the logarithm covers all of the argument: log(x + 1),
    // not log x + 1.
    const bool enclose = argument->kind() == KindSum || argument->kind() == KindProduct;
    const bool fraction = ascii && !enclose && argument->kind() == KindQuotient;
    return join(notation, name, argument->toMarkup(notation, enclose, false, false, false, fraction));
}

CString MarkupWriter::trig(MExpression& function, MExpression* exponent)
{
    MExpression* argument =
        function.operands().count() > 0 ? function.operands().at(0) : nullptr;
    if (!argument)
        return illegalMarkup(notation);
    const int kind = function.kind();
    CString name(ascii ? "" : "\\");
    name += trigFunctionName(trigFunctionIndex(kind));
    // The superscript after the name holds either the −1 of an inverse function or the exponent
    // handed over by power(), not both.
    const bool inverse = !isTrigKind(kind);
    if (inverse)
        name += "^" + scriptText(CString("-1"));
    else if (exponent)
        name += "^" + scriptText(exponent->toMarkup(notation));

    const int argumentKind = argument->kind();
    // A direct function inside another is enclosed too, which gives sin(cos x).
    const bool enclose = argumentKind == KindSum || argumentKind == KindProduct || isTrigKind(argumentKind);
    const bool fraction = ascii && !enclose && argumentKind == KindQuotient;
    return join(notation, name, argument->toMarkup(notation, enclose, false, false, false, fraction));
}

CString MarkupWriter::limit()
{
    MExpression* variable = operand(0);
    MExpression* value = operand(1);
    MExpression* function = operand(2);
    if (!variable || !value || !function) {
        // An incomplete limit writes itself as red rich text.
        MFancyText invalid("Invalid Limit", FancyTextBold | FancyTextItalic, 12, "Times New Roman", 255);
        return invalid.delimitedMarkup(notation);
    }
    // Stays null for a limit with three operands, or when the fourth is neither −1 nor 1; the
    // limit is then written as two-sided.
    const char* direction = nullptr;
    if (MExpression* side = operand(3)) {
        if (MExpression::isEquivalent(*side, MExpression::minusOne))
            direction = "-";
        else if (MExpression::isEquivalent(*side, MExpression::one))
            direction = "+";
    }
    // Without parentheses the limit of x + 1 would read as the limit of x, plus 1. A quotient
    // drawn with a division sign has the same problem.
    const bool encloseFunction = function->kind() == KindSum
        || (function->kind() == KindQuotient && function->quotientStyle() == QuotientDivisionSign);

    const CString valueText = value->toMarkup(notation);
    CString result;
    // The group opened here is closed only after the direction sign has been added, so the sign
    // belongs to the value under the limit.
    if (ascii)
        result = join(notation, "lim_(" + variable->toMarkup(notation), CString("->"), valueText);
    else
        result = join(notation, "\\lim_{" + variable->toMarkup(notation) + "\\to", valueText);
    if (direction) {
        // A value that already has a superscript cannot take a second one directly, which TeX
        // rejects. The sign is then attached to an empty element in AsciiMath or a thin negative
        // space in TeX.
        const bool plainValue = value->kind() == KindTerm && valueText.indexOfChar('^') < 0;
        CString script(plainValue ? "^" : (ascii ? "{::}^" : "\\!^"));
        script += direction;
        result = join(notation, result, script);
    }
    result += ascii ? ")" : "}";
    return join(notation, result, function->toMarkup(notation, encloseFunction));
}

CString MarkupWriter::composition()
{
    const std::vector<MExpression*> members = presentOperands(e);
    if (members.empty())
        return illegalMarkup(notation);
    const CString ring(ascii ? "@" : "\\circ");
    CString result;
    for (size_t i = 0; i < members.size(); ++i) {
        MExpression& member = *members[i];
        // Term leaves stand without parentheses. A power or prime derivative does so only when its
        // base or function is a single variable; everything else is enclosed so that the ring
        // clearly joins whole functions.
        bool bare = member.kind() == KindTerm;
        if (member.kind() == KindPower || member.kind() == KindPrimeDerivative) {
            // The base of a power is operand 0, but a prime derivative holds its order there and
            // its function at 1.
            const int inner = member.kind() == KindPower ? 0 : 1;
            MExpression* part = inner < member.operands().count() ? member.operands().at(inner) : nullptr;
            bare = part && part->isSingleVariable(true, false);
        }
        if (i > 0)
            result = join(notation, result, ring);
        result = join(notation, result, member.toMarkup(notation, !bare));
    }
    return result;
}

CString MarkupWriter::primeDerivative()
{
    MExpression* order = operand(0);
    MExpression* function = operand(1);
    // An incomplete derivative gives an empty text, not the illegal expression text of the other
    // writers.
    if (!order || !function)
        return CString();
    const CString functionText = function->toMarkup(notation, !function->isSingleVariable(true, false));
    int primes = 0;
    // The order is at least 1 when the call succeeds, so primes − 1 lies between 0 and 2 and fits
    // both arrays. Order 2 gives two marks, while order 4 or a symbolic order is written as a
    // superscript in parentheses.
    if (positiveIntegerOrder(*order, &primes) && primes <= 3) {
        static const char* const asciiPrimes[] = {"^'", "^\u2033", "^\u2034"};
        static const char* const texPrimes[] = {"'", "''", "'''"};
        return join(notation, functionText, CString(ascii ? asciiPrimes[primes - 1] : texPrimes[primes - 1]));
    }
    const CString orderText = order->toMarkup(notation, true);
    if (ascii)
        return join(notation, functionText, "^(" + orderText + ")");
    return join(notation, functionText, "^{" + orderText + "}");
}

CString MarkupWriter::leibnizDerivative()
{
    MExpression* order = operand(0);
    MExpression* function = operand(1);
    MExpression* variable = operand(2);
    if (!order || !function || !variable)
        return CString();

    MExpression d(MTerm('d', 1));
    const bool first = MExpression::isEquivalent(*order, MExpression::one);
    // The first derivative uses d and the variable as they are, so no exponent 1 appears.
    MExpression dd = first ? d : MExpression::makePower(d, *order);
    MExpression xx = first ? *variable : MExpression::makePower(*variable, *order);

    const bool singleFunction = function->isSingleVariable(true, false);
    const int functionKind = function->kind();
    // Logarithms and direct trigonometric functions show by their name where they begin, so they
    // follow the fraction without parentheses; sums and other kinds are enclosed.
    const bool encloseFunction = !singleFunction && functionKind != KindLog && !isTrigKind(functionKind);
    const CString functionText = function->toMarkup(notation, encloseFunction);

    int c = 0;
    const bool counted = positiveIntegerOrder(*order, &c);
    MVariablePower factor;
    CString top;
    // A single function variable goes into the numerator: for order 2 the term d²y is built and
    // written as a whole. If the order is not a positive integer, the two parts are joined as text
    // instead.
    if (singleFunction && counted && function->onlyVariableFactor(factor, true, true, true)) {
        MTerm t(MNumber::one, MVariablePower('d', c));
        t.multiplyBy(MTerm(factor));
        top = t.markupText(notation, false, false);
    } else if (singleFunction) {
        top = join(notation, dd.toMarkup(notation), functionText);
    } else {
        top = dd.toMarkup(notation);
    }
    CString bottom;
    MVariablePower variableFactor;
    if (variable->isSingleVariable(false, false) && counted
        && variable->onlyVariableFactor(variableFactor, true, true, true)) {
        // The order replaces the exponent of the variable, while d keeps the exponent 1: order 2
        // gives dx² in the denominator.
        variableFactor.setExponent(c);
        MTerm t(MNumber::one, MVariablePower('d', 1));
        t.multiplyBy(MTerm(MNumber::one, variableFactor));
        bottom = t.markupText(notation, false, false);
    } else {
        bottom = join(notation, d.toMarkup(notation), xx.toMarkup(notation));
    }

    CString result;
    if (ascii) {
        result = join(notation, wrappedUnlessSingleAscii(top, true, true), CString("/"),
                      wrappedUnlessSingleAscii(bottom, true, true));
    } else {
        result = join(notation, CString("\\frac"), texBraced(top), texBraced(bottom));
    }
    // The function follows the fraction only if it was not already placed in the numerator.
    return singleFunction ? result : join(notation, result, functionText);
}

CString MarkupWriter::greatestInteger()
{
    MExpression* argument = operand(0);
    if (!argument)
        return illegalMarkup(notation);
    const CString text = argument->toMarkup(notation);
    // The brackets come from a global preference read on each call, so the same tree can give
    // different text after the setting changes.
    const int style = MPreferences::global().greatIntStyle;
    const bool flat = ascii || argument->isFlat();
    if (style == 1 || style == 2) {
        if (ascii)
            return "[" + text + "]";
        if (style == 1)
            return flat ? "[" + text + "]" : "\\left[" + text + "\\right]";
        if (flat)
            return join(notation, CString("\\llbracket"), text, CString("\\rrbracket"));
        return join(notation, CString("\\llbracketstr"), text, CString("\\rrbracketstr"));
    }
    if (ascii)
        return join(notation, CString("|__"), text, CString("__|"));
    if (flat)
        return join(notation, CString("\\lfloor"), text, CString("\\rfloor"));
    return join(notation, CString("\\left\\lfloor"), text, CString("\\right\\rfloor"));
}

CString MarkupWriter::factorial()
{
    MExpression* argument = operand(0);
    if (!argument)
        return illegalMarkup(notation);
    // The factorial binds only what stands directly before it, so an argument such as n + 1 must
    // be enclosed to give (n + 1)!.
    return join(notation, argument->toMarkup(notation, argument->needsParenthesesAsBase()), CString("!"));
}

} // namespace

CString MExpression::toMarkup(int notation, bool parenthesize, bool omitSign, bool omitOne, bool keepNegativeBare,
                              bool fractionStyle)
{
    // The whole tree is checked once on entry, so the queries below never meet an overly deep tree.
    if (t_markupDepth >= maxMarkupCalls || (t_markupDepth == 0 && deeperThan(*this, maxWriterDepth)))
        return illegalMarkup(notation);
    // Raised only after the test above, so the outermost call still sees depth 0 and checks the
    // whole tree. Nested calls compare just the counter, which spares a new walk at each node.
    MarkupLevel level;
    // Terms normalised for writing simplify their subscripts: the whole text shares one work budget.
    const SimplifyWorkScope work;
    return MarkupWriter(*this, notation).write(parenthesize, omitSign, omitOne, keepNegativeBare, fractionStyle);
}
