/*
 * Turns marked text into a list of pieces and a matching list of conditions, then lays the
 * function out, writes it as markup or text, evaluates it and plots it. Reading comes first: parse
 * fills both lists through appendPiece, and the output methods walk them by a shared index.
 * Evaluation takes the first piece whose condition holds, and the continuity test is built on it.
 * Plotting draws piece by piece, gathers the end points in an open and a closed set, and settles
 * the dots only when all pieces have been drawn.
 */
#include "mpiecewisefunction.h"

#include "markuphelpers.h"
#include "mbinaryrelation.h"
#include "mcompoundinequality.h"
#include "mexpression.h"
#include "mgeometrygraph.h"
#include "mlabel.h"
#include "mmathobject.h"
#include "mmathset.h"
#include "mmathtable.h"
#include "morderedpair.h"
#include "mpointelement.h"
#include "mpoint.h"
#include "mshape.h"
#include "msolutionset.h"
#include "mverticallist.h"

#include <algorithm>
#include <cmath>

namespace {

// Conditions are read as marked text, which may hold a piecewise function again; deeper nesting
// than this reads as no function.
constexpr int kPiecewiseMaxNesting = 16;
// Counted per thread, so a parse on one thread does not use up the depth of another.
thread_local int t_piecewiseNesting = 0;

// Counts one running parse for as long as it lives; the destructor takes the count back on each
// return path. The count includes the guard that asks, so the 16th nested parse is still read and
// the 17th is refused. Copying is barred because a copy would lower the count without having
// raised it.
class PiecewiseNestingGuard
{
public:
    PiecewiseNestingGuard() { ++t_piecewiseNesting; }
    ~PiecewiseNestingGuard() { --t_piecewiseNesting; }
    PiecewiseNestingGuard(const PiecewiseNestingGuard&) = delete;
    PiecewiseNestingGuard& operator=(const PiecewiseNestingGuard&) = delete;
    bool tooDeep() const { return t_piecewiseNesting > kPiecewiseMaxNesting; }
};

// Width the condition lists are laid out to (six inches in twips).
constexpr int kPiecewiseConditionWidth = 8640;

// The only item of a one-item condition list, else null.
const MMathObject* piecewiseSoleItem(const MMathList& condition)
{
    return condition.count() == 1 ? condition.at(0) : nullptr;
}

// False means that no number could be had from the expression; callers then give up on the bound
// or dot in question.
bool piecewiseApproximate(const MExpression& e, double* out)
{
    return e.approximate(out, 0, 0.0);
}

// Points are stored as ordered pairs because plot reads them back through orderedPair().
void piecewiseInsertPoint(MMathSet& set, const MPoint& point)
{
    set.insert(MMathObject(MOrderedPair(point)));
}

// The inequality with the variable on the left; false when neither side is a single variable.
bool piecewiseVariableOnLeft(MInequality& inequality)
{
    if (inequality.left().isSingleVariable(false, false))
        return true;
    if (!inequality.right().isSingleVariable(false, false))
        return false;
    // Callers read the relation as variable against bound, so 3 < x has to come out as x > 3.
    inequality.swapSides();
    return true;
}

} // namespace

// Constructor and destructor are defined here rather than in the header, where MExpression is only
// forward declared: destroying the unique_ptr members needs the complete type.
MPiecewiseFunction::MPiecewiseFunction() = default;

MPiecewiseFunction::~MPiecewiseFunction()
{
    clear();
}

void MPiecewiseFunction::clear()
{
    m_pieces.clear();
    m_conditions.clear();
}

void MPiecewiseFunction::appendPiece(const CString& text, int pieceOpen, int pieceClose, int conditionOpen,
                                     int conditionClose)
{
    auto condition = std::make_unique<MMathList>();
    // The condition keeps its brackets while the piece below loses them. With brackets at 4 and 8
    // the condition would take 5 characters from 4, the piece 3 characters from 5.
    condition->setText(text.middle(conditionOpen, conditionClose - conditionOpen + 1), kPiecewiseConditionWidth,
                       nullptr);
    const CString inner = text.middle(pieceOpen + 1, pieceClose - pieceOpen - 1);
    auto piece = std::make_unique<MExpression>(inner.data());
    piece->simplify(SIMPLIFY_TIDY);
    // Both lists grow together at the end, which keeps piece k and condition k a pair.
    m_pieces.push_back(std::move(piece));
    m_conditions.push_back(std::move(condition));
}

// Finds pieces and conditions by bracket group. Each pair may stand as "[f] if [c]" or as "if [c]
// [f]". The first pair is required; the loop then adds further pairs until one is incomplete, and
// those already read are kept.
int MPiecewiseFunction::parse(CString text)
{
    // Clearing comes before the depth check, so a refused parse leaves no pieces of an earlier
    // one.
    clear();
    // Must be in place before appendPiece runs, since setting a condition's text can lead back
    // into parse.
    PiecewiseNestingGuard guard;
    if (guard.tooDeep())
        return 0;

    text.trim(' ');
    // Accepts the outer brackets that toLinearText writes. The second trim removes spaces that
    // stood just inside them.
    if (text.startsWith("[") && text.endsWith("]") && text.length() >= 2) {
        text = text.middle(1, text.length() - 2);
        text.trim(' ');
    }
    // One pass can leave double spaces behind, as four spaces become two, so it repeats until
    // nothing is replaced.
    while (text.replaceAll("  ", " ") > 0) {
    }
    if (!text.startsWith("piecewise function", false) && !text.startsWith("piecewise", false))
        return 0;

    int conditionOpen = 0;
    int conditionClose = 0;
    int pieceOpen = 0;
    int pieceClose = 0;
    if (text.findBracketGroupAfter("if", conditionOpen, conditionClose, 0) == 0)
        return 0;
    if (text.findBracketGroupAfter("", pieceOpen, pieceClose, 0) == 0)
        return 0;
    // An empty keyword finds the first group of all. If that is the group found after "if", the
    // condition was written first, and the piece is looked for behind it.
    if (pieceOpen == conditionOpen) {
        // "if [c] [f]": the piece follows its condition.
        if (text.findBracketGroupAfter("", pieceOpen, pieceClose, conditionClose + 1) == 0)
            return 0;
    }
    appendPiece(text, pieceOpen, pieceClose, conditionOpen, conditionClose);

    for (;;) {
        // Either group may be the later one, so the search goes on behind whichever ends last.
        const int from = std::max(pieceClose, conditionClose) + 1;
        const bool haveCondition = text.findBracketGroupAfter("if", conditionOpen, conditionClose, from) != 0;
        if (text.findBracketGroupAfter("", pieceOpen, pieceClose, from) == 0)
            break;
        // The same test for condition-first order as above. It needs haveCondition, because
        // without a new "if" the condition positions do not describe a group of this round.
        if (haveCondition && pieceClose == conditionClose) {
            if (text.findBracketGroupAfter("", pieceOpen, pieceClose, conditionClose + 1) == 0)
                break;
        }
        // A trailing piece without a condition is not added.
        if (!haveCondition)
            break;
        appendPiece(text, pieceOpen, pieceClose, conditionOpen, conditionClose);
    }
    return 1;
}

// Conditions keep their own display settings; only the piece expressions are changed.
void MPiecewiseFunction::setDisplayOption(int code)
{
    for (auto& piece : m_pieces)
        piece->setDisplayOption(code);
}

MMathList MPiecewiseFunction::toMathList() const
{
    // Row k holds the piece with a comma in column 0 and its condition in column 1, so the
    // conditions line up under one another.
    MMathTable table;
    for (int k = 0; k < pieceCount(); ++k) {
        MMathList left;
        left.append(MMathObject(piece(k)));
        left.append(MMathObject(CString(",")));
        table.setEntry(k, 0, left);
        table.setEntry(k, 1, condition(k));
    }
    table.setAnchorMode(TableAnchorMathAxis);
    const MMathList rows = table.toMathList();

    MVerticalList lines;
    lines.appendLine(rows);
    lines.setDelimiters(5);

    MShape shape;
    shape.addChild(new MLabel(MMathObject(lines), MPoint(0, 0), 17));
    shape.setLayoutMode(MShape::KeepOwnCoordinates);
    shape.setManualEditName(toLinearText());

    MMathList result;
    result.append(MMathObject(shape));
    return result;
}

CString MPiecewiseFunction::markup(int notation) const
{
    const bool ascii = notation == 1;
    // In AsciiMath the closing ":}" is an invisible bracket, so just the left brace shows. Row
    // separators go in only from the second piece on, and in TeX the ampersand starts the
    // condition column.
    CString text(ascii ? "{" : "\\begin{cases}");
    for (int k = 0; k < pieceCount(); ++k) {
        MExpression& p = const_cast<MExpression&>(piece(k));
        MMathList& c = const_cast<MMathList&>(condition(k));
        if (ascii) {
            if (k > 0)
                text = joinNotationText(notation, text, ",");
            text = joinNotationText(notation, text, "(", p.markup(notation), "text(,),", c.markup(notation), ")");
        } else {
            if (k > 0)
                text = joinNotationText(notation, text, "\\\\");
            text = joinNotationText(notation, text, p.markup(notation), ",&", c.markup(notation));
        }
    }
    return joinNotationText(notation, text, ascii ? ":}" : "\\end{cases}");
}

bool MPiecewiseFunction::supportsNotation(int mode) const
{
    // Support is found by producing the markup and looking for an empty result. A function with no
    // pieces passes.
    const int notation = mode == 2 ? 0 : mode;
    for (int k = 0; k < pieceCount(); ++k) {
        if (const_cast<MExpression&>(piece(k)).markup(notation).isEmpty()
            || const_cast<MMathList&>(condition(k)).markup(notation).isEmpty())
            return false;
    }
    return true;
}

CString MPiecewiseFunction::toLinearText() const
{
    CString joined;
    for (int k = 0; k < pieceCount(); ++k) {
        // One condition that cannot be written empties the whole text, so no partial function is
        // ever returned.
        if (!condition(k).isManuallyEditable())
            return CString();
        CString one;
        // The format adds no brackets itself. Since parse looks for bracket groups, the two texts
        // have to bring their own.
        one.format("%s if %s", piece(k).toLinearText(true, 0).data(), condition(k).toMarkedText().data());
        if (k > 0)
            joined += ", ";
        joined += one;
    }
    return "[piecewise function " + joined + "]";
}

// Pieces are tried in order, so where conditions overlap the earlier piece wins. A condition that
// is not exactly one item is passed over, and out is written only on success.
bool MPiecewiseFunction::valueAt(const MExpression& value, const MExpression& variable, MExpression& out) const
{
    for (int k = 0; k < pieceCount(); ++k) {
        const MMathObject* item = piecewiseSoleItem(condition(k));
        if (item == nullptr)
            continue;
        bool applies = false;
        if (item->kind() == MathObjectInequality) {
            applies = item->inequality() && item->inequality()->isSatisfiedBy(value, variable);
        } else if (item->kind() == MathObjectEquation) {
            // An equation applies when its left side is the variable and its right side equals the
            // value.
            const MEquation* equation = item->equation();
            applies = equation && MExpression::isEquivalent(equation->left(), variable)
                && MExpression::isEquivalent(equation->right(), value);
        } else if (item->kind() == MathObjectCompoundInequality) {
            applies = item->compoundInequality() && item->compoundInequality()->isSatisfiedBy(value, variable);
        }
        if (!applies)
            continue;
        MExpression result(piece(k));
        // The letter comes from the piece itself. A constant piece has none and is used as it
        // stands.
        const char letter = result.onlyVariable();
        if (letter != 0)
            result.substitute(letter, value, 0);
        result.simplify(SIMPLIFY_STANDARD);
        out = std::move(result);
        return true;
    }
    return false;
}

// Each of the three values comes from valueAt, so the two sides may belong to different pieces. A
// side that no condition covers makes the point discontinuous, as does a gap without a numeric
// value.
bool MPiecewiseFunction::isContinuousAt(const MExpression& value, const MExpression& variable) const
{
    MExpression at;
    MExpression below;
    MExpression above;
    if (!valueAt(value, variable, at) || !valueAt(value.makeDifference(MExpression(0.01)), variable, below))
        return false;
    // Subtracting -0.01 gives the point just above.
    if (!valueAt(value.makeDifference(MExpression(-0.01)), variable, above))
        return false;
    for (const MExpression* side : {&below, &above}) {
        MExpression gap;
        MExpression::absoluteValueOf(gap, side->makeDifference(at));
        double d = 0.0;
        if (!piecewiseApproximate(gap, &d) || d > 0.1)
            return false;
    }
    return true;
}

// The piece is taken by value because it may be simplified here. For (x^2-1)/(x-1) at 1 the
// written form has no value, so a removable hole is evaluated after simplifying: x+1 gives the
// point (1, 2) and the result 1.
int MPiecewiseFunction::endPoint(MExpression piece, MExpression boundary, MPoint& point)
{
    MSolutionSet removable;
    MSolutionSet nonRemovable;
    if (!piece.discontinuities(&removable, &nonRemovable, nullptr))
        return 0;
    const char letter = piece.onlyVariableOr('x');
    if (removable.kind() == SOLUTION_FINITE) {
        for (int i = 0; i < removable.count(); ++i) {
            MExpression hole;
            if (!removable.valueAt(i, &hole) || !MExpression::isEquivalent(hole, boundary))
                continue;
            piece.simplify(SIMPLIFY_STANDARD);
            double x = 0.0;
            double y = 0.0;
            double h = 0.0;
            if (!piecewiseApproximate(boundary, &x) || !piecewiseApproximate(hole, &h))
                return 0;
            if (!piece.evaluateAt(&x, &y, letter))
                return 0;
            point = MPoint(x, y);
            return 1;
        }
    }
    double x = 0.0;
    double y = 0.0;
    if (piecewiseApproximate(boundary, &x) && piece.evaluateAt(&x, &y, letter)) {
        point = MPoint(x, y);
        return 2;
    }
    return 0;
}

bool MPiecewiseFunction::plotPiece(MGeometryGraph& graph, const MExpression& piece, const MMathList& condition,
                                   MMathSet& open, MMathSet& closed, int colour, int swapped)
{
    // Both sets are emptied first, so a caller that collects several pieces needs separate sets
    // for each call.
    open.deleteAll();
    closed.deleteAll();
    const MMathObject* item = piecewiseSoleItem(condition);
    if (item == nullptr)
        return false;
    const double xmin = graph.xmin();
    const double xmax = graph.xmax();
    // A null domain puts no limit on the curve.
    auto draw = [&](MSolveDomain* domain) {
        graph.plotFunction(piece, colour, colour, 1 - swapped, 1, 1, 0, 0.01, domain);
    };

    if (item->kind() == MathObjectEquation) {
        const MEquation* equation = item->equation();
        if (!equation || !equation->left().isSingleVariable(false, false))
            return false;
        MPoint point;
        const int end = endPoint(piece, equation->right(), point);
        if (end == 0)
            return false;
        // An equation condition gives a single dot and no curve.
        piecewiseInsertPoint(end == 1 ? open : closed, point);
        return true;
    }

    if (item->kind() == MathObjectInequality) {
        if (!item->inequality())
            return false;
        // A copy, since putting the variable on the left may swap the sides.
        MInequality inequality(*item->inequality());
        if (!piecewiseVariableOnLeft(inequality))
            return false;
        const MExpression& c = inequality.right();
        const int relation = inequality.relation();
        if (relation == RELATION_NOT_EQUAL) {
            // Only one point is excluded, so the curve is drawn unrestricted and an open dot marks
            // the gap.
            draw(nullptr);
            MPoint point;
            if (endPoint(piece, c, point) == 0)
                return false;
            piecewiseInsertPoint(open, point);
            return true;
        }
        if (relation != RELATION_LESS && relation != RELATION_LESS_EQUAL && relation != RELATION_GREATER
            && relation != RELATION_GREATER_EQUAL)
            return false;
        double v = 0.0;
        if (!piecewiseApproximate(c, &v))
            return false;
        MSolveDomain domain(xmin, true, xmax, true);
        // The window is cut on one side: in a window from -10 to 10, x < 2 leaves -10 to 2.
        if (relation == RELATION_LESS || relation == RELATION_LESS_EQUAL)
            domain.high = v;
        else
            domain.low = v;
        // The ray misses the window, as x < -12 does here. That counts as plotted, with no curve
        // and no dot.
        if (domain.low >= domain.high)
            return true;
        draw(&domain);
        MPoint point;
        const int end = endPoint(piece, c, point);
        if (end == 0)
            return false;
        const bool included = relation == RELATION_LESS_EQUAL || relation == RELATION_GREATER_EQUAL;
        // A hole stays open even under <= or >=, because the piece has no value there.
        piecewiseInsertPoint(end == 2 && included ? closed : open, point);
        return true;
    }

    if (item->kind() == MathObjectCompoundInequality) {
        const MCompoundInequality* compound = item->compoundInequality();
        if (!compound)
            return false;
        if (compound->connective() == CONNECTIVE_OR) {
            // Each half is plotted as a one-item condition of its own, with its own sets because
            // the call empties them.
            for (const MInequality* part : {&compound->first(), &compound->second()}) {
                MMathList single;
                single.append(MMathObject(*part));
                MMathSet partOpen;
                MMathSet partClosed;
                plotPiece(graph, piece, single, partOpen, partClosed, colour, swapped);
                open.unite(partOpen);
                closed.unite(partClosed);
            }
            return true;
        }
        if (compound->connective() != CONNECTIVE_AND)
            return false;
        MInequality first(compound->first());
        MInequality second(compound->second());
        if (!piecewiseVariableOnLeft(first) || !piecewiseVariableOnLeft(second))
            return false;
        // Puts the lower bound first, so "x < 5 and x > 1" is handled like "x > 1 and x < 5". Two
        // bounds in the same direction are refused next.
        if (!first.isGreater())
            std::swap(first, second);
        if (!first.isGreater() || !second.isLess())
            return false;
        double a = 0.0;
        double b = 0.0;
        if (!piecewiseApproximate(first.right(), &a) || !piecewiseApproximate(second.right(), &b) || !(a < b))
            return false;
        if (b < xmin || a > xmax)
            return true;
        // The interval is clipped to the window: 0 to 20 in a window from -10 to 10 is drawn from
        // 0 to 10.
        MSolveDomain domain(std::max(a, xmin), false, std::min(b, xmax), false);
        draw(&domain);
        MPoint point;
        if (endPoint(piece, first.right(), point) != 0)
            piecewiseInsertPoint(first.relation() == RELATION_GREATER_EQUAL ? closed : open, point);
        if (endPoint(piece, second.right(), point) != 0)
            piecewiseInsertPoint(second.relation() == RELATION_LESS_EQUAL ? closed : open, point);
        return true;
    }
    return false;
}

void MPiecewiseFunction::plot(MGeometryGraph& graph, int colour, int swapped) const
{
    MMathSet open;
    MMathSet closed;
    for (int k = 0; k < pieceCount(); ++k) {
        MMathSet pieceOpen;
        MMathSet pieceClosed;
        plotPiece(graph, piece(k), condition(k), pieceOpen, pieceClosed, colour, swapped);
        open.unite(pieceOpen);
        closed.unite(pieceClosed);
    }

    // A closed end wins over an open one at the same point; where two pieces join continuously
    // no dot is drawn.
    MMathSet both(open, closed);
    // Shared points now remain in closed alone.
    open.subtract(both);
    const MExpression variable("x");
    for (int i = 0; i < both.count(); ++i) {
        const MOrderedPair* pair = both.at(i)->orderedPair();
        // With x for x < 1 and x^2 for x >= 1, both pieces end at (1, 1). The values at 0.99 and
        // 1.01 differ from 1 by 0.01 and 0.0201, both within 0.1, so the dot is dropped. Removing
        // from closed does not disturb the loop, which runs over both.
        if (pair && isContinuousAt(pair->x(), variable))
            closed.remove(*both.at(i));
    }

    for (int i = 0; i < open.count(); ++i) {
        if (const MOrderedPair* pair = open.at(i)->orderedPair())
            graph.plotOpenCircle(*pair, colour, swapped);
    }
    for (int i = 0; i < closed.count(); ++i) {
        if (const MOrderedPair* pair = closed.at(i)->orderedPair()) {
            // The colour is set afterwards, as plotPoint is not given one, and only if a dot was
            // returned.
            if (MPointElement* dot = graph.plotPoint(pair, swapped))
                dot->style().setColor(colour, 255);
        }
    }
}
