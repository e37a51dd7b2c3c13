/*
 * Holds an expression together with the point it is evaluated at or the bounds it is taken
 * between, and turns that into text, markup, a drawn box, an archive record or the difference
 * F(upper) - F(lower). The parts are raw pointers owned by the object; clear() frees them, and
 * assignment and loading call it before installing new ones. isComplete() is the gate that text,
 * markup, hashing, layout and storing pass before they dereference the parts. The second list may
 * be null even in form 2, so it is tested separately. Bounds enter the arithmetic as plain
 * expressions or as "variable = value" equations.
 */
#include "mevaluation.h"

#include "boundlists.h"
#include "carchive.h"
#include "markuphelpers.h"
#include "mathfonts.h"
#include "mbinaryrelation.h"
#include "mcompoundinequality.h"
#include "mexception.h"
#include "mexpression.h"
#include "mfancytext.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpaintcontext.h"
#include "mvariablelist.h"
#include "textfunctions.h"
#include "textruns.h"

#include <QFont>

#include <algorithm>
#include <memory>

VELTO_IMPLEMENT_SERIAL_FACTORY(MEvaluation, "CObject", 1, &MEvaluation::createObject)

namespace {

// Written first in each record; serialize() refuses records with a higher number.
constexpr std::int32_t evaluationArchiveVersion = 1;

// Leaves, powers and derivatives stand bare before the point or the bar; anything else gets
// parentheses.
bool needsParentheses(const MExpression* e)
{
    switch (e->kind()) {
    case KindTerm:
    case KindPower:
    case KindPrimeDerivative:
    case KindLeibnizDerivative:
        return false;
    default:
        return true;
    }
}

// TeX applies _ and ^ to the next token alone, so "_12" would lower just the 1; braces keep a
// longer bound together.
CString evaluationTexArgument(const CString& text)
{
    return isSingleTeXOperand(text) ? text : "{" + text + "}";
}

// The expression with every occurrence of x replaced by value; false when x does not occur.
bool substituted(const MExpression& e, const MExpression& x, const MExpression& value, MExpression& out)
{
    // The copy is made first, so out is overwritten even when x does not occur. Callers therefore
    // pass scratch expressions and give up on false.
    out = e;
    return out.replaceSubexpression(x, value);
}

} // namespace

CObject* MEvaluation::createObject()
{
    // The caller owns the object, which stays incomplete until it is loaded or assigned to.
    return new MEvaluation;
}

MEvaluation::MEvaluation() = default;

// Both expressions are copied, so the caller keeps its own. The form is stored unchecked: with a
// value other than 1 or 2 isComplete() is false and the object counts as invalid although it holds
// its parts. Form 2 here means a lower bound without an upper one.
MEvaluation::MEvaluation(const MExpression& f, const MExpression& point, int form)
    : m_evaluationForm(form), m_expression(new MExpression(f)), m_firstList(newListHolding(point))
{
}

MEvaluation::MEvaluation(const MExpression& f, const MExpression& a, const MExpression& b)
    : m_evaluationForm(2), m_expression(new MExpression(f)), m_firstList(newListHolding(a)), m_secondList(newListHolding(b))
{
}

MEvaluation::MEvaluation(const char* text)
{
    CString s(text ? text : "");
    s.trim(' ');
    // Takes off the outer brackets that toLinearText() puts around the plain text, so that "[eval
    // [x^2] at [[2]]]" reads like "eval [x^2] at [[2]]".
    if (s.length() >= 2 && s.startsWith("[") && s.endsWith("]")) {
        s = s.middle(1, s.length() - 2);
        s.trim(' ');
    }
    if (!s.startsWith("eval", false))
        return;
    // Both spellings are brought down to one keyword, which the lookup of the expression below
    // relies on.
    s.replaceAllIgnoringCase("evaluate", "eval");

    CString from;
    CString to;
    CString expression;
    CString at;
    const bool hasFrom = bracketGroupTextAfter(s, "from", from);
    const bool hasTo = bracketGroupTextAfter(s, "to", to);
    const bool hasExpression = bracketGroupTextAfter(s, "eval", expression);
    const bool hasAt = bracketGroupTextAfter(s, "at", at);
    // No part is allocated before the form of the text has been accepted, so each early return
    // leaves the default, incomplete object.
    if (!hasExpression)
        return;
    if (hasAt) {
        // A point and bounds exclude each other; text with "at" and also "from" or "to" is
        // rejected.
        if (hasFrom || hasTo)
            return;
        m_firstList = newListFromMarkedText(at);
        m_evaluationForm = 1;
    } else {
        // "to" without "from" is rejected, while "from" without "to" is accepted and leaves the
        // second list null.
        if (!hasFrom)
            return;
        m_firstList = newListFromMarkedText(from);
        m_evaluationForm = 2;
        if (hasTo)
            m_secondList = newListFromMarkedText(to);
    }
    m_expression = new MExpression(expression.data());
    m_expression->simplify(SIMPLIFY_TIDY);
}

// The member initialisers have already set the pointers to null, so the clear() inside the
// assignment has nothing to free.
MEvaluation::MEvaluation(const MEvaluation& other) : CObject(), MPrintable()
{
    *this = other;
}

MEvaluation::~MEvaluation()
{
    clear();
}

MEvaluation& MEvaluation::operator=(const MEvaluation& other)
{
    // Without this test clear() would delete the very parts that are about to be copied.
    if (this == &other)
        return *this;
    clear();
    // Assigning an incomplete evaluation leaves this one empty with form 1; stray parts or an odd
    // form of the source are not carried over.
    if (other.isComplete()) {
        m_evaluationForm = other.m_evaluationForm;
        m_expression = copyOrNull(other.m_expression);
        m_firstList = copyOrNull(other.m_firstList);
        m_secondList = copyOrNull(other.m_secondList);
    }
    return *this;
}

void MEvaluation::clear()
{
    delete m_expression;
    delete m_firstList;
    delete m_secondList;
    // The pointers are reset because the object lives on after clear(): the destructor, an
    // assignment or a load may call it again, and a stale pointer would be deleted twice.
    m_expression = nullptr;
    m_firstList = nullptr;
    m_secondList = nullptr;
    m_evaluationForm = 1;
}

// Queries ------------------------------------------------------------------------------------------

bool MEvaluation::isComplete() const
{
    // The second list is not required, so code that passes this gate must still test it for null.
    return m_expression && m_firstList && (m_evaluationForm == 1 || m_evaluationForm == 2);
}

bool MEvaluation::isWellFormed() const
{
    // isComplete() has to come first, since the tests after it dereference the expression and the
    // first list.
    return isComplete() && m_expression->isWellFormed() && !m_firstList->hasIllFormedItem()
           && !(m_secondList && m_secondList->hasIllFormedItem());
}

bool MEvaluation::isEqual(const MEvaluation& other) const
{
    // Incomplete evaluations are all alike, and like no complete one, so that equality stays
    // reflexive and agrees with the hash.
    if (!isComplete() || !other.isComplete())
        return isComplete() == other.isComplete();
    if (!MExpression::isEquivalent(*m_expression, *other.m_expression) || !m_firstList->isEqual(*other.m_firstList))
        return false;
    // A missing second list equals just another missing one, not an empty list.
    if (!m_secondList || !other.m_secondList)
        return !m_secondList && !other.m_secondList;
    return m_secondList->isEqual(*other.m_secondList);
}

bool MEvaluation::containsKindOrVariable(int code) const
{
    return (m_expression && m_expression->containsKindOrVariable(code))
           || (m_firstList && m_firstList->containsKindOrVariable(code))
           || (m_secondList && m_secondList->containsKindOrVariable(code));
}

bool MEvaluation::largestMagnitude(double* out) const
{
    bool found = false;
    double largest = 0.0;
    const auto take = [&](bool ok, double value) {
        if (!ok)
            return;
        largest = found ? std::max(largest, value) : value;
        found = true;
    };
    double value = 0.0;
    if (m_expression)
        take(m_expression->largestMagnitude(&value), value);
    if (m_firstList)
        take(m_firstList->largestMagnitude(&value), value);
    if (m_secondList)
        take(m_secondList->largestMagnitude(&value), value);
    // out may be null when the caller just wants to know whether there is a value; it is left
    // alone when nothing was found.
    if (found && out)
        *out = largest;
    return found;
}

std::uint32_t MEvaluation::hashCode() const
{
    if (!isComplete())
        return 0;
    // The form is left out because isEqual() ignores it, and equal evaluations must hash alike.
    // The unsigned arithmetic wraps on overflow. With a first hash of 2, an expression hash of 5
    // and a second hash of 3 the result is 60000 + 5 + 600 = 60605.
    std::uint32_t h = std::uint32_t(m_firstList->hash()) * 30000u + m_expression->hashCode();
    if (m_secondList)
        h += std::uint32_t(m_secondList->hash()) * 200u;
    return h;
}

void MEvaluation::clearCachedSizes()
{
    if (m_expression)
        m_expression->clearCachedSizes();
    if (m_firstList)
        m_firstList->clearCachedSizes(1);
    if (m_secondList)
        m_secondList->clearCachedSizes(1);
}

bool MEvaluation::pointIsFlat() const
{
    // Several items, or none, never count as flat. markup() uses the answer to choose between
    // plain and stretching parentheses, and isFlat() builds on it.
    if (!m_firstList || m_firstList->count() != 1)
        return false;
    const MMathObject* item = m_firstList->at(0);
    switch (item->kind()) {
    case MathObjectExpression:
        return item->expression()->isFlat();
    case MathObjectEquation:
        return item->equation()->isFlat();
    case MathObjectInequality:
        return item->inequality()->isFlat();
    case MathObjectApproximation:
        return item->approximation()->isFlat();
    case MathObjectCompoundInequality:
        return item->compoundInequality()->isFlat();
    default:
        return false;
    }
}

bool MEvaluation::isFlat() const
{
    return m_evaluationForm == 1 && m_expression && m_expression->isFlat() && pointIsFlat();
}

bool MEvaluation::boundBinding(const MMathList* list, MExpression& variable, MExpression& value)
{
    // The kind is tested before equation() is used. For the single item "x = 3" the results are x
    // and 3; both outputs are written after the last check, so a false return leaves them
    // untouched.
    if (!list || list->count() != 1 || list->at(0)->kind() != MathObjectEquation)
        return false;
    const MEquation* equation = list->at(0)->equation();
    if (!equation->left().isSingleVariable(false, false))
        return false;
    equation->left().principalVariable(&variable, MVariablePower('x', 1));
    value = equation->right();
    return true;
}

bool MEvaluation::hasComputableBounds() const
{
    if (m_evaluationForm != 2 || !m_expression)
        return false;
    // The bounds must be of the same sort: two plain expressions, or two equations as tested
    // below. "1" with "x = 3" fails both tests.
    if (onlyExpressionOf(m_firstList) && onlyExpressionOf(m_secondList))
        return true;
    MExpression variable;
    MExpression value;
    // The values are thrown away, so one pair of scratch variables serves both calls. Whether the
    // variable occurs in the expression is not tested here; evaluate() can still return false for
    // that reason.
    return boundBinding(m_firstList, variable, value) && boundBinding(m_secondList, variable, value);
}

bool MEvaluation::evaluate(MExpression& out) const
{
    if (!m_expression || m_evaluationForm != 2)
        return false;
    const MExpression* a = onlyExpressionOf(m_firstList);
    const MExpression* b = onlyExpressionOf(m_secondList);
    MExpression upper;
    MExpression lower;
    if (a && b) {
        // Without a variable the expression has the same value at both bounds, so the difference
        // is 0. Substitution would find nothing to replace and report failure.
        if (m_expression->variableCount(true, true) == 0) {
            out = MExpression(0);
            return true;
        }
        MExpression x;
        // Plain bounds name no variable, so the expression's principal variable takes them. For
        // x^2 from 1 to 3, upper becomes 3^2 and lower 1^2.
        m_expression->principalVariable(&x, MVariablePower('x', 1));
        if (!substituted(*m_expression, x, *b, upper) || !substituted(*m_expression, x, *a, lower))
            return false;
    } else {
        MExpression lowerVariable;
        MExpression lowerValue;
        MExpression upperVariable;
        MExpression upperValue;
        if (!boundBinding(m_firstList, lowerVariable, lowerValue)
            || !boundBinding(m_secondList, upperVariable, upperValue))
            return false;
        // Each bound replaces the variable named in its own equation, and each of these must occur
        // in the expression.
        if (!substituted(*m_expression, upperVariable, upperValue, upper)
            || !substituted(*m_expression, lowerVariable, lowerValue, lower))
            return false;
    }
    // out is written at the very end, after both substitutions have succeeded, which keeps it
    // untouched on failure.
    out = upper.makeDifference(lower);
    return true;
}

bool MEvaluation::approximate(double* out, char variable, double value) const
{
    MExpression difference;
    if (!evaluate(difference))
        return false;
    // The variable and value serve whatever letters remain in the difference after the bounds have
    // been put in.
    return difference.approximate(out, variable, value);
}

// Texts --------------------------------------------------------------------------------------------

CString MEvaluation::toPlainText() const
{
    if (!isComplete())
        return CString("Invalid Evaluation");
    CString text = "eval " + m_expression->toLinearText(true);
    // The marked text brings its own brackets for the items, hence the doubled ones in "at [[2]]".
    // The constructor from text looks for these same keywords and bracket groups.
    if (m_evaluationForm == 1)
        return text + " at [" + m_firstList->toMarkedText() + "]";
    text += " from [" + m_firstList->toMarkedText() + "]";
    if (m_secondList)
        text += " to [" + m_secondList->toMarkedText() + "]";
    return text;
}

CString MEvaluation::toLinearText() const
{
    if (isComplete()) {
        const MExpression* first = onlyExpressionOf(m_firstList);
        const MExpression* second = onlyExpressionOf(m_secondList);
        // The comma form has room for one plain expression per argument. Lists with several items
        // or with relations, and a form 2 without an upper bound, drop through to the bracketed
        // plain text.
        if (m_evaluationForm == 1 && first)
            return "eval(" + m_expression->toLinearText(false) + ", " + first->toLinearText(false) + ")";
        if (m_evaluationForm == 2 && first && second)
            return "eval(" + m_expression->toLinearText(false) + ", " + first->toLinearText(false) + ", "
                   + second->toLinearText(false) + ")";
    }
    return "[" + toPlainText() + "]";
}

CString MEvaluation::markup(int notation)
{
    if (!isComplete())
        return CString();
    // The same parenthesis rule is used by layout(), so markup and drawing agree.
    const CString e = m_expression->toMarkup(notation, needsParentheses(m_expression));
    const CString point = markupWithoutFontSize(*m_firstList, notation);
    if (m_evaluationForm == 1) {
        if (notation == NotationAsciiMath)
            return joinNotationText(notation, e, CString("("), point, CString(")"));
        const bool flat = pointIsFlat();
        return joinNotationText(notation, e, CString(flat ? "(" : "\\left("), point,
                                CString(flat ? ")" : "\\right)"));
    }
    // The bar with bounds has no AsciiMath version here; supportsNotation() refuses the same
    // combination.
    if (notation == NotationAsciiMath)
        return CString();
    // TeX demands a \left for each \right, and "\left." is the invisible partner of the bar. With
    // bounds 1 and 3 the text has the shape \left. x^2 \right|_1^3, with braces around longer
    // bounds.
    CString text = joinNotationText(notation, CString("\\left."), e + "\\right|_" + evaluationTexArgument(point));
    if (m_secondList && m_secondList->count() > 0)
        text = joinNotationText(notation, text, CString("^"), evaluationTexArgument(markupWithoutFontSize(*m_secondList, notation)));
    return text;
}

bool MEvaluation::supportsNotation(int notation)
{
    if (m_evaluationForm == 2 && notation == NotationAsciiMath)
        return false;
    if (!isWellFormed() || !m_expression->supportsNotation(notation))
        return false;
    // The shorter notation is checked through the TeX markup of the lists.
    const int code = notation == NotationShorter ? NotationTeX : notation;
    if (markupWithoutFontSize(*m_firstList, code).isEmpty())
        return false;
    // An absent or empty upper list is no obstacle, because markup() then leaves out the
    // superscript. A list with items but empty markup is one that cannot be expressed.
    return !(m_secondList && m_secondList->count() > 0 && markupWithoutFontSize(*m_secondList, code).isEmpty());
}

QList<MPrintable*> MEvaluation::childPrintables()
{
    QList<MPrintable*> children;
    if (!isComplete())
        return children;
    children << m_expression;
    children += m_firstList->childPrintables();
    if (m_secondList)
        children += m_secondList->childPrintables();
    return children;
}

// Measuring and drawing ----------------------------------------------------------------------------

MLayoutBox* MEvaluation::layout(MLayoutBox* out, MPaintContext* ctx, int* origin, QFont* font, bool measureOnly)
{
    MLayoutBox box;
    if (!isComplete()) {
        drawInvalidObjectText(&box, ctx, origin, *font, CString("Invalid Evaluation"), measureOnly);
        if (out)
            *out = box;
        return out;
    }

    // The lists take their size and weight from the font (a lasting change).
    const bool between = m_evaluationForm == 2;
    // Bounds are set at 13/20 of the font size, rounded down: 20 pixels give 13, 16 give 10. A
    // point in parentheses keeps the full size.
    const int size = between ? fontPixelSize(*font) * 13 / 20 : fontPixelSize(*font);
    const int weight = font->weight() > 500 ? 700 : 400;
    for (MMathList* list : {m_firstList, m_secondList}) {
        if (list) {
            list->setFontSize(size);
            list->setFontWeight(weight);
        }
    }
    const bool parenthesize = needsParentheses(m_expression);

    if (!between) {
        int at[2] = {origin[0], origin[1]};
        // The point is measured ahead of time on a copy of the origin, because the opening
        // parenthesis is drawn before it and must already know its height. The calls after this
        // share origin and have to stay in left to right order.
        const MLayoutBox point = m_firstList->paint(ctx, at, 1);
        m_expression->layout(&box, ctx, origin, font, parenthesize, false, false, measureOnly, false);
        MLayoutBox part;
        drawStretchedParenthesis(part, ctx, origin, *font, point, true, measureOnly);
        box.joinHorizontallyInPlace(part);
        box.joinHorizontallyInPlace(m_firstList->paint(ctx, origin, measureOnly ? 1 : 0));
        drawStretchedParenthesis(part, ctx, origin, *font, point, false, measureOnly);
        box.joinHorizontallyInPlace(part);
        if (out)
            *out = box;
        return out;
    }

    // Measure
    int at[2] = {origin[0], origin[1]};
    MLayoutBox e;
    // Everything is measured before anything is drawn, since the bar and both bounds are placed
    // from the sizes of all three boxes.
    m_expression->layout(&e, ctx, at, font, parenthesize, false, false, true, false);
    const MLayoutBox lower = m_firstList->paint(ctx, at, 1);
    const MLayoutBox upper = m_secondList ? m_secondList->paint(ctx, at, 1) : MLayoutBox();
    const int sp = spaceWidth(ctx, *font);
    const int rw = fontLineHeight(*font) / 25;
    MLayoutBox xBox;
    drawTextRun(xBox, ctx, *font, QStringLiteral("x"), at, true);
    const int g = xBox.ascent() / 20;

    // Positions
    const int x = origin[0];
    const int y = origin[1];
    const int boundsX = x + e.width() + 2 * sp + rw;
    // The vertical coordinate grows upwards. The top of the lower bound lies g above the bottom of
    // the expression, and the bottom of the upper bound g below its top. With y = 0, g = 1, an
    // expression descent of 4 and a lower ascent of 9, the lower baseline is 1 - 4 - 9 = -12 and
    // its top -3.
    int lowerAt[2] = {boundsX, y + g - e.descent() - lower.ascent()};
    int upperAt[2] = {boundsX, y + e.ascent() - g + upper.descent()};
    const int barX = x + e.width() + sp + rw / 2;
    // The bar runs over the full height of both bounds, shortened by half a space at each end.
    const int barBottom = lowerAt[1] + sp / 2 - lower.descent();
    const int barTop = upperAt[1] - sp / 2 + upper.ascent();

    // Expression, space, rule, space and the wider bound, matching boundsX. The overlap g is taken
    // off the ascent and the descent once each.
    const int width = e.width() + 2 * sp + std::max(lower.width(), upper.width()) + rw;
    const int ascent = e.ascent() + upper.height() - g;
    const int descent = e.descent() + lower.height() - g;
    box = MLayoutBox(width, ascent + descent, descent);

    if (!measureOnly) {
        int expressionAt[2] = {x, y};
        MLayoutBox drawn;
        m_expression->layout(&drawn, ctx, expressionAt, font, parenthesize, false, false, false, false);
        m_firstList->paint(ctx, lowerAt, 0);
        if (m_secondList)
            m_secondList->paint(ctx, upperAt, 0);
        // The context is shared with the caller, so its pen is put back after the bar is drawn.
        const QPen previous = ctx->pen();
        ctx->setPen(ruleLinePen(ctx, *font));
        ctx->drawLine(barX, barBottom, barX, barTop);
        ctx->setPen(previous);
        // The parts were drawn at positions of their own, so the caller's origin is moved past the
        // whole box here; measuring leaves it alone.
        origin[0] += width;
    }
    if (out)
        *out = box;
    return out;
}

MLayoutBox MEvaluation::paint(MPaintContext* ctx, int* origin, int measureOnly)
{
    MLayoutBox box;
    // A local copy of the default font, since layout() takes a font it could change.
    QFont font(*defaultMathFont());
    layout(&box, ctx, origin, &font, measureOnly != 0);
    return box;
}

// Archive ------------------------------------------------------------------------------------------

void MEvaluation::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        ar.writeInt32(evaluationArchiveVersion);
        // An incomplete evaluation is stored as the version and a 0, with no parts after them.
        // Loading must read the fields in exactly the order written here.
        ar.writeInt32(isComplete() ? 1 : 0);
        if (!isComplete())
            return;
        ar.writeInt32(m_evaluationForm);
        MExpression::store(ar, *m_expression);
        m_firstList->serialize(ar);
        ar.writeInt32(m_secondList ? 1 : 0);
        if (m_secondList)
            m_secondList->serialize(ar);
        return;
    }
    // Checked before clear(), so a record from a later version throws while the present contents
    // are still intact.
    if (ar.readInt32() > evaluationArchiveVersion)
        throwFutureVersionError();
    clear();
    if (ar.readInt32() != 1)
        return;
    // Read into scratch parts first so that a failing read leaves the evaluation incomplete.
    const std::int32_t form = ar.readInt32();
    auto expression = std::make_unique<MExpression>();
    auto first = std::make_unique<MMathList>();
    MExpression::load(ar, *expression);
    first->serialize(ar);
    std::unique_ptr<MMathList> second;
    if (ar.readInt32() == 1) {
        second = std::make_unique<MMathList>();
        second->serialize(ar);
    }
    // Nothing from here on can throw, so the parts go in together. The form is taken as read; one
    // other than 1 or 2 makes isComplete() false.
    m_evaluationForm = form;
    m_expression = expression.release();
    m_firstList = first.release();
    m_secondList = second.release();
}
