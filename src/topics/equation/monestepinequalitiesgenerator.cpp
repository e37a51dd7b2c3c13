/*
 * Builds one-step inequality questions: the printed inequality, its isolated form as the correct
 * choice, four wrong choices and, in graphing mode, their number line figures. generateQuestion
 * drives the work: buildInequality makes the sides, the variable is isolated, two number lines are
 * set around the boundary, and a loop then alters that same isolated inequality to get wrong
 * choices. One attempt budget is shared by building and by the wrong-choice loop, so a question
 * that uses it up is abandoned. MInequalityChoiceCover follows the accepted wrong choices and
 * steers the last shown ones so that the answer does not stand out.
 */
#include "monestepinequalitiesgenerator.h"

#include "carchive.h"
#include "mbinaryrelation.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "minterval.h"
#include "mlabel.h"
#include "mlinegraph.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mmathset.h"
#include "mpreferences.h"
#include "mshape.h"
#include "numberfunctions.h"
#include "randomexpressions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"

#include <algorithm>
#include <cmath>

namespace {

// Colours are laid out as 0x00BBGGRR, so 0xFF0000 is blue and 0x0000FF is red.
constexpr int inequalityBlack = 0x000000;
constexpr int inequalityBlue = 0xFF0000;
constexpr int inequalityRed = 0x0000FF;

// The value of a constant expression truncated toward zero; false when it has none.
bool oneStepIneqTruncatedValue(const MExpression& e, int* out)
{
    // The finite check must come before truncateToInt, because an infinity or NaN has no integer
    // to become. On false *out is left as it was.
    double v = 0.0;
    if (!e.approximate(&v, 0, 0.0) || !std::isfinite(v))
        return false;
    *out = truncateToInt(v);
    return true;
}

} // namespace

bool sameIsolatedInequality(const MInequality& inequality, int relation, double value)
{
    // The relation is compared exactly but the boundary only nearly, so 0.5 and 1/2 count as the
    // same boundary although they print differently.
    double v = 0.0;
    return inequality.relation() == relation && inequality.right().approximate(&v, 0, 0.0) && nearlyEqual(v, value);
}

bool plotInequalityOnNumberLines(const MInequality& inequality, MLineGraph* firstLine, MLineGraph* secondLine)
{
    int boundary = 0;
    if (!oneStepIneqTruncatedValue(inequality.right(), &boundary))
        return false;
    // Truncating and then stepping back 2 to 8 keeps the boundary more than one unit inside both
    // ends. With 7.5 the boundary is 7, and a draw of 3 gives a line from 4 to 14. Both lines
    // share lo, so the answer choice and the answer figure show the same range.
    const int lo = boundary - randomInt(2, 8);
    const MInterval ray(inequality);
    firstLine->setRange(lo, lo + 10, 2.0);
    firstLine->addInterval(ray);
    secondLine->setRange(lo, lo + 10, 1.3);
    secondLine->addInterval(ray);
    return true;
}

MShape* numberLineChoiceFigure(const MLineGraph& line, int intervalColour)
{
    // The axis and the rays are separate shapes: toShape gives the line in black and the rays are
    // added over it in their own colour. Null is passed on when there is no axis, so callers test
    // the result before appending it.
    MShape* figure = line.toShape(inequalityBlack, 255, 7.0, 0);
    if (!figure)
        return nullptr;
    figure->addChild(line.intervalsShape(intervalColour, 255));
    return figure;
}

void setInequalitySolveForm(MExpQuestion* question, CString* directions, bool graphing, bool provideGraph,
                            MMathList& answer, const MLineGraph& choiceLine, const MLineGraph& answerLine,
                            const MMathObject& answerItem)
{
    // Returning here means that provideGraph has no effect in solve-only mode.
    if (!graphing) {
        question->setPrompt("Solve: ");
        *directions = "Solve each inequality.";
        return;
    }
    question->setPrompt("Solve and graph: ");
    *directions = "Solve each inequality and graph its solution.";
    // The answer list is extended in place, so this has to run before the caller hands the list to
    // setChoice.
    answer.append(MMathObject(" :  "));
    if (MShape* figure = numberLineChoiceFigure(choiceLine, inequalityBlue))
        answer.appendShape(figure);
    if (provideGraph) {
        // toShape is used without the intervals, which leaves the work figure blank; the answer
        // figure supplies the rays and label that belong on it.
        question->setWorkShape(answerLine.toShape(inequalityBlack, 255, 7.0, 0));
        question->setAnswerShape(numberLineAnswerFigure(answerLine, answerItem));
    }
}

bool plotWrongInequalityChoice(MInequality& wrong, bool printedAsAnswer, int answerRelation, MMathSet& used,
                               MLineGraph& line, bool mayRedraw, int* graphedRelation)
{
    // The line is reused from choice to choice, so the previous ray goes first; a refused graph
    // then leaves the line empty.
    line.clearIntervals();
    const int printed = wrong.relation();
    // The new relation is drawn at random and may turn out to be the printed one again.
    if (mayRedraw && chance(30))
        wrong.setRelation(randomInequalityRelation());
    if (graphedRelation)
        *graphedRelation = wrong.relation();
    const bool graphedAsAnswer = printedAsAnswer && wrong.relation() == answerRelation;
    // The key is the inequality with its graphed relation, so two choices that print differently
    // but would show the same ray count as duplicates. The graph stays in used even if the caller
    // later refuses the choice for another reason.
    const bool duplicate = graphedAsAnswer || !used.insert(MMathObject(wrong));
    if (!duplicate)
        line.addInterval(MInterval(wrong));
    // The caller prints this inequality and goes on altering it in later rounds, so the printed
    // relation is put back on both outcomes.
    wrong.setRelation(printed);
    return !duplicate;
}

MInequalityChoiceCover::MInequalityChoiceCover(const MInequality& answer, int shownChoices, bool active)
    : m_answer(answer)
{
    // m_shown stays 0 when the answer has no numeric value. With 0 neither pinned nor accepted
    // lets an index through, which is what makes the object idle.
    if (active && answer.isValid() && answer.right().approximate(&m_value, 0, 0.0))
        m_shown = std::clamp(shownChoices, 0, 5);
    if (m_shown < 3)
        m_shown = 0;
}

bool MInequalityChoiceCover::sharesBoundary(const MInequality& wrong) const
{
    double v = 0.0;
    return wrong.right().approximate(&v, 0, 0.0) && nearlyEqual(v, m_value);
}

bool MInequalityChoiceCover::pinned(int index) const
{
    // A choice that follows its printed relation has the answer's end, and one more feature.
    const int missing = int(!m_boundaryShared) + int(!m_directionShared);
    // With four choices shown, the wrong places are 1 to 3. At index 2 two places are left, so the
    // choice is pinned if boundary and direction are both missing; at index 3 one missing feature
    // is enough. The end is counted only once the other two are covered.
    const int needed = missing > 0 ? missing : int(!m_endShared);
    return index >= 1 && index < m_shown && needed >= m_shown - index;
}

bool MInequalityChoiceCover::steer(int index, MInequality* wrong) const
{
    if (!pinned(index))
        return false;
    const bool sameWay = wrong->sameDirection(m_answer);
    // A choice that already brings a missing feature is left alone.
    if ((!m_boundaryShared && sharesBoundary(*wrong)) || (!m_directionShared && sameWay))
        return false;
    // If the direction is still missing here, the choice must point the other way, so reversing it
    // gives the answer's direction.
    if (!m_directionShared) {
        wrong->reverseRelation();
        return false;
    }
    if (m_boundaryShared)
        return false;
    // Copying the boundary of the answer while keeping its direction could reproduce the answer
    // itself, so a choice that points the same way is turned round as well.
    wrong->right() = m_answer.right();
    if (sameWay)
        wrong->reverseRelation();
    return true;
}

void MInequalityChoiceCover::accepted(int index, const MInequality& wrong, int graphedRelation)
{
    // Wrong choices are made up to index 4 even when fewer are shown; those beyond m_shown cover
    // nothing, because the reader doesn't see them.
    if (index < 1 || index >= m_shown)
        return;
    MInequality graphed(wrong);
    graphed.setRelation(graphedRelation);
    m_boundaryShared = m_boundaryShared || sharesBoundary(wrong);
    // Direction and end count only if print and graph agree on them. For the answer x < 7, a
    // choice printed as x < 4 but drawn with a ray for > does not cover the direction. The
    // boundary needs one test, since a redraw changes only the relation.
    m_directionShared = m_directionShared || (wrong.sameDirection(m_answer) && graphed.sameDirection(m_answer));
    const bool closed = m_answer.includesEquality();
    m_endShared = m_endShared || (wrong.includesEquality() == closed && graphed.includesEquality() == closed);
}

MShape* numberLineAnswerFigure(const MLineGraph& line, const MMathObject& answer)
{
    // Only the rays and the label are drawn, without the axis, so the line must already hold its
    // interval.
    MShape* figure = line.intervalsShape(inequalityRed, 255);
    auto* label = new MLabel(answer, MPoint(0, -300), 9, CString());
    label->content().setColor(inequalityRed);
    label->content().setFontSize(-200);
    figure->addChild(label);
    return figure;
}

void MOneStepInequalitiesSettings::clamp()
{
    directionsMode = std::clamp(directionsMode, 0, 1);
}

int MOneStepInequalitiesSettings::limit() const
{
    static const int limits[] = {5, 10, 15, 20, 30, 40, 50, 100, 200};
    // The range test keeps a stored numberSize from indexing outside the table; 3 gives 20, while
    // -1 or 9 gives 13.
    return numberSize >= 0 && numberSize <= 8 ? limits[numberSize] : 13;
}

MOneStepEquationsSettings MOneStepInequalitiesSettings::equationSettings() const
{
    // A setting that the equation builder reads has to be copied here as well, or the builder sees
    // its default instead of the user's choice.
    MOneStepEquationsSettings s;
    s.multipleChoice = multipleChoice;
    s.numberSize = numberSize;
    s.numberFormat = numberFormat;
    s.variableSide = variableSide;
    s.complexity = complexity;
    s.constantMinusVariable = constantMinusVariable;
    s.negativePlusVariable = negativePlusVariable;
    s.subtractNegative = subtractNegative;
    s.addNegative = addNegative;
    s.negativesInParentheses = negativesInParentheses;
    return s;
}

VELTO_IMPLEMENT_SERIAL(MOneStepInequalitiesGenerator, "CObject", 1)

MOneStepInequalitiesGenerator::MOneStepInequalitiesGenerator()
{
    // setInequalitySolveForm overwrites the directions, and generateQuestion the description, for
    // each question that gets as far as its number lines.
    m_directions = "SET THE DIRECTIONS DYNAMICALLY";
    m_description = "Solving One-Step Inequalities";
    m_spaceTrailing = SpaceTrailing;
}

MOneStepInequalitiesGenerator::~MOneStepInequalitiesGenerator() = default;

// Storing and loading walk the same pointer array, so its order is the archive layout. Moving or
// removing an entry would make existing archives load values into the wrong fields.
void MOneStepInequalitiesGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // The two mode options come last.
    int* all[] = {&multipleChoice,        &numberSize,           &numberFormat,     &variableSide,
                  &complexity,            &constantMinusVariable, &negativePlusVariable,
                  &subtractNegative,      &addNegative,          &negativesInParentheses,
                  &directionsMode,        &provideGraph};
    if (ar.isStoring()) {
        ar.writeInt32(ArchiveVersion);
        for (int* field : all)
            ar.writeInt32(*field);
        return;
    }
    // The version is compared before the fields are read, so that a later layout is not taken for
    // this one.
    if (ar.readInt32() > ArchiveVersion)
        throwFutureVersionError();
    for (int* field : all)
        *field = ar.readInt32();
    settingsLoaded();
}

int MOneStepInequalitiesGenerator::numberLimit() const
{
    return current().limit();
}

bool MOneStepInequalitiesGenerator::buildInequality(const MExpression& x, MInequality* inequality,
                                                    MExpression* constant, MExpression* rightSide, int* operation,
                                                    int* constant1000, int* solution1000, int* relation) const
{
    const MOneStepInequalitiesSettings& st = current();
    MExpression v;
    // The const method can spend attempts because the budget is mutable.
    if (!buildOneStepSides(st.equationSettings(), numberLimit(), true, m_attempts, x, &v, rightSide, constant,
                           operation, constant1000, solution1000))
        return false;
    // The relation is returned as printed, which can differ from the isolated one: 7 < x + 3 has
    // relation <, but isolates to x > 4. Code that needs the direction of the answer must read it
    // from the isolated inequality.
    const int r = randomInequalityRelation();
    if (st.variableSide == 0 || (st.variableSide == 2 && chance(50)))
        *inequality = MInequality(v, r, *rightSide);
    else
        *inequality = MInequality(*rightSide, r, v);
    *relation = r;
    return true;
}

MExpQuestion* MOneStepInequalitiesGenerator::generateQuestion()
{
    const MOneStepInequalitiesSettings& st = current();
    m_attempts.restart();
    const int g = numberLimit();
    const int kind = numberKindFromThreeWayOption(st.numberFormat);
    const bool decimals = kind == RandomDecimal;
    const bool graphing = st.directionsMode != 1;

    MExpression x;
    randomVariableExpression(x);

    MInequality shown;
    MInequality isolated;
    MExpression a;
    MExpression b;
    int op = 0;
    int a1000 = 0;
    int s1000 = 0;
    int r = RELATION_LESS;
    for (;;) {
        if (!m_attempts.next() || !buildInequality(x, &shown, &a, &b, &op, &a1000, &s1000, &r))
            return m_attempts.cannotMakeQuestion("MOneStepInequalitiesGenerator");
        // Isolation runs on a copy, so shown keeps the form that is printed as the question.
        MInequality copy(shown);
        if (copy.isolateVariable(&isolated))
            break;
    }
    // The decimal form is set before the answer is recorded, plotted and printed, so all later
    // steps work with the same boundary.
    if (decimals) {
        double boundary = 0.0;
        if (isolated.right().approximate(&boundary, 0, 0.0))
            isolated.right() = MExpression(boundary);
    }

    MMathSet usedGraphs;
    // Starting the set with the answer refuses a wrong choice whose graph would equal the correct
    // one.
    usedGraphs.insert(MMathObject(isolated));
    MLineGraph answerLine;
    MLineGraph choiceLine;
    // This can fail, so it comes before the question is allocated; every failure after that point
    // has to delete the question.
    if (!plotInequalityOnNumberLines(isolated, &answerLine, &choiceLine))
        return m_attempts.cannotMakeQuestion("MOneStepInequalitiesGenerator");

    auto* question = new MExpQuestion;
    question->setFormat(st.multipleChoice == 1 ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(IdentityKind, op, a1000, s1000, r, 0, 0);

    MMathList correct{MMathObject(isolated)};
    setInequalitySolveForm(question, &m_directions, graphing, st.provideGraph, correct, choiceLine, answerLine,
                           MMathObject(isolated));

    static const char* const byComplexity[] = {"Solving One-Step Inequalities by Adding/Subtracting",
                                               "Solving One-Step Inequalities by Multiplying/Dividing",
                                               "Solving One-Step Inequalities Containing"};
    static const char* const byFormat[] = {" Integers", " Fractions", " Decimals"};
    m_description = CString(byComplexity[st.complexity >= 0 && st.complexity <= 2 ? st.complexity : 0])
        + CString(byFormat[st.numberFormat == 0 || st.numberFormat == 1 ? st.numberFormat : 2]);

    question->setQuestionMath(MMathList(MMathObject(shown)));
    // The repeat test comes after the identity constants and the question text are set, but before
    // the costly wrong choices are made.
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    question->setChoice(0, correct, 1);

    // Wrong answers: every attempt changes the isolated inequality further (its relation or its
    // boundary), so later attempts start from the earlier changes.
    double bv = 0.0;
    b.approximate(&bv, 0, 0.0);
    const int decimalLimit = chanceAgainst(95) ? 3 : 2;
    // Reversing a relation never changes its strictness, so the printed relation serves here
    // although the isolated one may point the other way.
    const bool strict = r == RELATION_LESS || r == RELATION_GREATER;
    // The relation and value of the answer are saved now, because wrong below is a reference to
    // isolated and the loop overwrites it. The cover holds its own copy.
    const int answerRelation = isolated.relation();
    double answerValue = 0.0;
    isolated.right().approximate(&answerValue, 0, 0.0);
    MInequalityChoiceCover cover(isolated, question->numChoices(), true);
    MInequality& wrong = isolated;
    int index = 1;
    // A refused round leaves index alone and tries the same place again; n counts the rounds and
    // the attempt budget ends the loop if nothing fits.
    for (int n = 1; index < 5; ++n) {
        if (!m_attempts.next()) {
            delete question;
            return m_attempts.cannotMakeQuestion("MOneStepInequalitiesGenerator");
        }
        MMathList list;
        if (chance(50)) {
            if (strict)
                wrong.setRelation(chance(50) ? RELATION_LESS : RELATION_GREATER);
            else
                wrong.setRelation(chance(50) ? RELATION_LESS_EQUAL : RELATION_GREATER_EQUAL);
        } else {
            MExpression w;
            // The first 49 rounds combine the two numbers of the question. For x + 3 < 7 they give
            // 10, 4, 21 and 7/3, or their negatives. That is at most eight boundaries, so later
            // rounds draw random numbers instead of repeating them.
            if (n < 50) {
                switch (randomInt(0, 3)) {
                case 0:
                    w = MExpression::makeSum(b, a);
                    break;
                case 1:
                    w = b.makeDifference(a);
                    break;
                case 2:
                    w = MExpression::makeProduct(b, a);
                    break;
                default:
                    w = MExpression::makeQuotient(b, a);
                    break;
                }
            } else {
                double wv = 0.0;
                do {
                    if (!m_attempts.next()) {
                        delete question;
                        return m_attempts.cannotMakeQuestion("MOneStepInequalitiesGenerator");
                    }
                    randomNumberExpression(w, -g, g, kind, true);
                } while (!w.approximate(&wv, 0, 0.0) || std::fabs(wv - bv) < 1.0);
            }
            if (chance(25))
                w = MExpression::makeNegative(w);
            w.simplify(SIMPLIFY_STANDARD);
            // Beside a decimal key a wrong boundary is a decimal too (a quotient left as a
            // fraction would also print the key's own value in another form).
            double decimalValue = 0.0;
            if (decimals && w.approximate(&decimalValue, 0, 0.0))
                w = MExpression(decimalValue);
            int centre = 0;
            // An illegal or non-finite result, such as a quotient by zero, is dropped before wrong
            // is touched.
            if (!w.isLegal() || !oneStepIneqTruncatedValue(w, &centre))
                continue;
            wrong.right() = w;
            const int below = randomInt(2, 5);
            // Range and boundary change together, so a later round that alters only the relation
            // still has its boundary on the line. With centre 4 and draws of 3 and 5 the line runs
            // from 1 to 9.
            choiceLine.setRange(centre - below, centre + randomInt(2, 5));
        }
        // Steering must precede the printing and plotting below, since both have to show the
        // steered inequality.
        if (cover.steer(index, &wrong)) {
            // Moved to the answer's boundary: the line is centred on it as for a wrong boundary.
            const int centre = truncateToInt(answerValue);
            const int below = randomInt(2, 5);
            choiceLine.setRange(centre - below, centre + randomInt(2, 5));
        }
        list.append(MMathObject(wrong));
        const bool printedAsAnswer = sameIsolatedInequality(wrong, answerRelation, answerValue);
        int graphedRelation = wrong.relation();
        if (graphing) {
            // A pinned choice may not be redrawn with another relation, or it would fail to cover
            // the feature it is needed for.
            if (!plotWrongInequalityChoice(wrong, printedAsAnswer, answerRelation, usedGraphs, choiceLine,
                                           !cover.pinned(index), &graphedRelation))
                continue;
            list.append(MMathObject(" :  "));
            // The two draws can leave as few as 4 units, so the range is widened before the figure
            // is taken from it.
            choiceLine.widenRange(10);
            if (MShape* figure = numberLineChoiceFigure(choiceLine, inequalityBlue))
                list.appendShape(figure);
        }
        // A choice that is the answer in another form is refused (with its graph, the printed
        // answer over a wrong ray is a wrong choice).
        if (!graphing && printedAsAnswer)
            continue;
        // A choice at the answer's boundary has the answer's own places.
        double wrongValue = 0.0;
        // Without this exception an answer such as 1.2345 would make each choice steered to its
        // boundary fail the limit of 2 or 3 places, and the loop would run until its attempts were
        // gone.
        const bool atAnswerBoundary =
            wrong.right().approximate(&wrongValue, 0, 0.0) && nearlyEqual(wrongValue, answerValue);
        if (list.maxDecimalPlaces() > decimalLimit && !atAnswerBoundary)
            continue;
        // Only a choice that the question took is reported to the cover, under its own index,
        // before the index moves on.
        if (question->setChoice(index, list, 0))
            cover.accepted(index++, wrong, graphedRelation);
    }
    question->setSpaceAfter(m_spaceTrailing);
    // Shuffling waits until the end because the loop and the cover both identify choices by index,
    // with the answer at 0.
    question->shuffleChoices(1);
    return question;
}
