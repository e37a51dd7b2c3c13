/*
 * Makes multi-step inequality questions whose choices are printed inequalities or solution sets,
 * with number line graphs when the directions mode asks for them. generateQuestion draws sides
 * through buildInequality, then isolates the variable or, if none remains, settles the statement
 * as true or false. The resulting working inequality is then altered step by step to give the
 * wrong choices. The attempt budget and the decimal limit are members shared between the two
 * methods: generateQuestion restarts the budget, and buildInequality sets the limit that is later
 * applied to the answer.
 */
#include "mmultistepinequalitiesgenerator.h"

#include "carchive.h"
#include "choiceforms.h"
#include "mbinaryrelation.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "minterval.h"
#include "mlinegraph.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mmathset.h"
#include "monestepinequalitiesgenerator.h"
#include "mpreferences.h"
#include "mshape.h"
#include "msolutionset.h"
#include "numberfunctions.h"
#include "randomexpressions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int multiStepIneqBlue = 0xFF0000;

// The line fitted to its intervals with a margin of one unit, widened to ten units, as a choice's
// figure.
void appendMultiStepIneqGraph(MMathList* list, MLineGraph* line)
{
    list->append(MMathObject(" :  "));
    line->fitRangeToIntervals(1);
    line->widenRange(10);
    // Without a figure the separator text stays in the list and nothing follows it.
    if (MShape* figure = numberLineChoiceFigure(*line, multiStepIneqBlue))
        list->appendShape(figure);
}

MSolutionSet multiStepIneqSettled(const char* text, MLineGraph* line)
{
    MSolutionSet set;
    // The text must be free of variables, otherwise the set is returned empty. The line is changed
    // too: it takes on the range and interval of the settled statement.
    settleInequalityWithoutVariable(MInequality(text), &set, line);
    return set;
}

} // namespace

bool settleInequalityWithoutVariable(const MInequality& inequality, MSolutionSet* solutions, MLineGraph* line)
{
    // The relation is judged by comparing left minus right with zero. For 2 < 10 the difference is
    // -8, so every number is a solution; for 3x + 1 <= 3x - 4 it is 5, so there is none.
    MExpression d = inequality.left().makeDifference(inequality.right());
    d.simplify(SIMPLIFY_STANDARD);
    double v = 0.0;
    // Returning here leaves the solution set and the line untouched, so the caller can simply draw
    // again.
    if (d.polynomialDegree(false, false) != 0 || !d.approximate(&v, 0, 0.0))
        return false;
    bool none = false;
    switch (inequality.relation()) {
    case RELATION_LESS:
        none = v >= 0;
        break;
    case RELATION_GREATER:
        none = v <= 0;
        break;
    case RELATION_LESS_EQUAL:
        none = v > 0;
        break;
    default:
        // Greater-or-equal is handled here: only a negative difference makes it false.
        none = v < 0;
        break;
    }
    // The line spans ten units from a random start; a start of -3 shows -3 to 7.
    const int lo = randomInt(-10, 10);
    line->setRange(lo, lo + 10);
    line->clearIntervals();
    *solutions = MSolutionSet();
    // With no solution the set stays empty and the line has no interval; otherwise one interval
    // unbounded at both ends covers the line.
    if (none) {
        line->setLength(1.0);
    } else {
        solutions->setKind(SOLUTION_ALL_REALS);
        line->addInterval(MInterval(0, MInterval::UnboundedLow, MInterval::UnboundedHigh, 0));
        line->setLength(0.6);
    }
    return true;
}

void MMultiStepInequalitiesSettings::clamp()
{
    complexity = std::clamp(complexity, 0, 2);
    // The mode is forced to 0 or 1; generateQuestion graphs for every value but 1.
    directionsMode = std::clamp(directionsMode, 0, 1);
}

VELTO_IMPLEMENT_SERIAL(MMultiStepInequalitiesGenerator, "CObject", 1)

MMultiStepInequalitiesGenerator::MMultiStepInequalitiesGenerator()
{
    // An initial text only: generateQuestion hands its address to setInequalitySolveForm together
    // with the graph settings.
    m_directions = "SET THE DIRECTIONS";
    m_description = "Solving Multi-Step Inequalities";
    m_spaceTrailing = SpaceTrailing;
}

MMultiStepInequalitiesGenerator::~MMultiStepInequalitiesGenerator() = default;

void MMultiStepInequalitiesGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // The array fixes the archive order for both directions, which differs from that of a plain
    // grouping by topic, so new fields cannot be slipped in between without breaking stored data.
    int* all[] = {&multipleChoice, &numberSize,   &variableSide,   &complexity,  &bothSides,
                  &includeSpecial, &numberFormat, &directionsMode, &provideGraph};
    if (ar.isStoring()) {
        ar.writeInt32(ArchiveVersion);
        for (int* field : all)
            ar.writeInt32(*field);
        return;
    }
    if (ar.readInt32() > ArchiveVersion)
        throwFutureVersionError();
    for (int* field : all)
        *field = ar.readInt32();
    settingsLoaded();
}

bool MMultiStepInequalitiesGenerator::buildInequality(const MExpression& v, bool special, MInequality* inequality,
                                                      int* record, int* relation) const
{
    const MMultiStepInequalitiesSettings& st = current();
    const int r = range();
    const int kind = numberKindFromThreeWayOption(st.numberFormat);
    // Set once per call and kept in a member, because generateQuestion holds the isolated boundary
    // to the same limit. It must therefore be read after this call.
    m_decimalLimit = 2 + (chanceAgainst(95) ? 1 : 0);
    MExpression a;
    MExpression b;
    do {
        if (!m_attempts.next())
            return false;
        std::fill(record, record + 6, 0);
        // Both the setting and the caller's wish are needed before sides without a unique solution
        // may be drawn.
        if (!buildMultiStepSides(st.complexity, v, r, kind, st.bothSides != 0, st.includeSpecial != 0 && special, &a,
                                 &b, record, m_attempts))
            return false;
    } while (kind == RandomDecimal && (a.maxDecimalPlaces() > m_decimalLimit || b.maxDecimalPlaces() > m_decimalLimit));
    // The relation is written as drawn whichever side comes first, not mirrored. With sides 2x and
    // 6 and the relation <, the result is 2x < 6 or 6 < 2x, and the second isolates to x > 3. The
    // relation handed back is thus the displayed one.
    const int rel = randomInequalityRelation();
    if (st.variableSide == 0 || (st.variableSide == 2 && chance(50)))
        *inequality = MInequality(a, rel, b);
    else
        *inequality = MInequality(b, rel, a);
    *relation = rel;
    return true;
}

MExpQuestion* MMultiStepInequalitiesGenerator::generateQuestion()
{
    const MMultiStepInequalitiesSettings& st = current();
    m_attempts.restart();
    const int r = range();
    const int kind = numberKindFromThreeWayOption(st.numberFormat);
    const bool decimals = kind == RandomDecimal;
    const bool graphing = st.directionsMode != 1;
    const bool wantSpecial = st.includeSpecial && chance(20);

    MInequality shown;
    MInequality working;
    MSolutionSet settled;
    MMathList answer;
    MMathSet used;
    MLineGraph lineA;
    MLineGraph lineB;
    MultiStepRecord record = {};
    int drawnRelation = RELATION_LESS_EQUAL;
    int lastRelation = RELATION_LESS_EQUAL;
    bool special = false;
    for (int attempt = 1;; ++attempt) {
        if (!m_attempts.next())
            return m_attempts.cannotMakeQuestion("MMultiStepInequalitiesGenerator");
        // Answer, intervals and used items are emptied on each pass, since a rejected attempt may
        // have filled them.
        answer = MMathList();
        lineA.clearIntervals();
        lineB.clearIntervals();
        used.deleteAll();
        MExpression v;
        randomVariableExpression(v);
        // Sides without a unique solution, costly to draw, only for a question that wants them.
        if (!buildInequality(v, wantSpecial, &shown, record, &drawnRelation))
            return m_attempts.cannotMakeQuestion("MMultiStepInequalitiesGenerator");
        // Isolation works on a copy, so the inequality shown keeps its drawn form.
        MInequality copy(shown);
        bool tooManyDecimals = false;
        if (copy.isolateVariable(&working)) {
            special = false;
            if (!plotInequalityOnNumberLines(working, &lineA, &lineB))
                continue;
            if (decimals) {
                double boundary = 0.0;
                // The boundary is turned into a decimal before its places are counted: 5/4 becomes
                // 1.25 and passes a limit of 2, while 1/3 is drawn again.
                if (working.right().approximate(&boundary, 0, 0.0))
                    working.right() = MExpression(boundary);
                tooManyDecimals = working.maxDecimalPlaces() > m_decimalLimit;
            }
            answer.append(MMathObject(working));
            used.insert(MMathObject(working));
            // Remembered even if this attempt is rejected below, as a later statement without a
            // variable borrows it.
            lastRelation = working.relation();
        } else {
            if (!settleInequalityWithoutVariable(shown, &settled, &lineB))
                continue;
            special = true;
            lineA = lineB;
            lineA.setLength(2.0);
            MExpression boundary;
            // A settled statement has no boundary to vary, so a stand-alone inequality is made up
            // here, with both bounds of the draw at r. It serves as the starting point for the
            // wrong choices and is not the answer.
            randomNumberExpression(boundary, r, r, kind);
            working = MInequality(v, lastRelation, boundary);
            answer.append(MMathObject(settled));
            used.insert(MMathObject(settled));
        }
        if (tooManyDecimals)
            continue;
        // For the first 19 attempts the outcome must match the wish for a special case. From the
        // 20th on either outcome is accepted, so a wish that is hard to meet does not use up the
        // budget.
        if (attempt < 20 && special != wantSpecial)
            continue;
        break;
    }

    auto* question = new MExpQuestion;
    question->setFormat(st.multipleChoice == 1 ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(IdentityKind, record[0], record[1], record[2], record[3], record[4], record[5]);

    const MMathObject answerItem = special ? MMathObject(settled) : MMathObject(working);
    if (graphing) {
        lineB.fitRangeToIntervals(1);
        if (st.provideGraph)
            lineA.fitRangeToIntervals(1);
    }
    // This call takes lineB while it still holds the answer's graph; further down the same line is
    // overwritten for the wrong choices.
    setInequalitySolveForm(question, &m_directions, graphing, st.provideGraph, answer, lineB, lineA, answerItem);
    static const char* const byFormat[] = {"Solving Multi-Step Inequalities Containing Integers",
                                           "Solving Multi-Step Inequalities Containing Fractions",
                                           "Solving Multi-Step Inequalities Containing Decimals"};
    m_description = byFormat[st.numberFormat == 0 || st.numberFormat == 1 ? st.numberFormat : 2];
    question->setQuestionMath(MMathList(MMathObject(shown)));
    // The comparison needs the question math set above. A repeat is deleted and reported as null.
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    question->setChoice(0, answer, 1);

    int index = 1;
    if (st.includeSpecial) {
        // The first statement yields the empty set and the second all real numbers; each is
        // offered with a 20 percent chance.
        for (const char* text : {"2 < 0", "2 < 10"}) {
            if (!chance(20))
                continue;
            MMathList list;
            const MSolutionSet set = multiStepIneqSettled(text, &lineB);
            list.append(MMathObject(set));
            if (graphing) {
                // When the answer itself is a settled set, it was entered in the used items
                // earlier, so the same set is not offered again beside a graph.
                if (!used.insert(MMathObject(set)))
                    continue;
                appendMultiStepIneqGraph(&list, &lineB);
            }
            if (question->setChoice(index, list, 0))
                ++index;
        }
    }

    // The other choices change the working inequality further, each from where the last one left
    // it. One that reads as the answer in another form is refused (with its graph, the printed
    // answer over a wrong ray is a wrong choice).
    const int answerRelation = working.relation();
    // Value, relation and boundary of the answer are saved now, because the loop below overwrites
    // the working inequality.
    double answerValue = 0.0;
    working.right().approximate(&answerValue, 0, 0.0);
    const MExpression answerBoundary = working.right();
    choiceforms::NumberForm fractionForm = choiceforms::printedForm(answerBoundary);
    // A mixed answer keeps wrong fractions mixed; any other answer form makes them plain
    // fractions.
    if (fractionForm.kind != choiceforms::NumberForm::Mixed)
        fractionForm = choiceforms::NumberForm{choiceforms::NumberForm::Fraction, 0};
    // Isolating can turn < into > but does not make it <=, so the drawn relation tells whether
    // redrawn relations are strict.
    const bool strict = drawnRelation == RELATION_LESS || drawnRelation == RELATION_GREATER;
    lineB.setLength(1.3);
    // Built while the working inequality is still the unaltered starting point; a special answer
    // is flagged because that inequality is then not the answer.
    MInequalityChoiceCover cover(working, question->numChoices(), !special);
    while (index < 5) {
        if (!m_attempts.next()) {
            delete question;
            return m_attempts.cannotMakeQuestion("MMultiStepInequalitiesGenerator");
        }
        MMathList list;
        // Each pass changes either the relation or the boundary and keeps the other. Starting from
        // x > 3, one pass may give x < 3 and the next x < -4.
        if (chance(50)) {
            if (strict)
                working.setRelation(chance(50) ? RELATION_LESS : RELATION_GREATER);
            else
                working.setRelation(chance(50) ? RELATION_LESS_EQUAL : RELATION_GREATER_EQUAL);
        } else {
            MExpression n;
            // The draw reaches further down than up: a range of 13 gives -65 to 13.
            randomNumberExpression(n, -5 * r, r, kind);
            // A fraction is written as the answer's is, as a mixed number or improper (so too
            // beside a whole answer), so that no value prints both ways.
            choiceforms::rewriteInForm(n, fractionForm);
            double nv = 0.0;
            if (!n.approximate(&nv, 0, 0.0))
                continue;
            working.right() = n;
            const int x = truncateToInt(nv);
            const int below = randomInt(2, 5);
            // For a boundary of 7/2 the whole part is 3; offsets of 2 below and 4 above give a
            // line from 1 to 7.
            lineB.setRange(x - below, x + randomInt(2, 5));
        }
        if (cover.steer(index, &working)) {
            // Moved to the answer's boundary: the line is centred on it as for a wrong boundary.
            const int centre = truncateToInt(answerValue);
            const int below = randomInt(2, 5);
            lineB.setRange(centre - below, centre + randomInt(2, 5));
        }
        // The answer's boundary, or its opposite, is written as the answer writes it (7/2 and
        // -7/2, not 3 1/2 beside it).
        double boundaryValue = 0.0;
        // Relative for large answers, with a floor of 1e-9: an answer of 250 allows 2.5e-7, one of
        // 0.25 allows 1e-9.
        const double tolerance = 1e-9 * std::max(1.0, std::abs(answerValue));
        // A zero answer is left out because it equals its own opposite, and a special answer
        // because its boundary is made up.
        if (!special && answerValue != 0.0 && working.right().approximate(&boundaryValue, 0, 0.0)) {
            if (std::abs(boundaryValue - answerValue) <= tolerance) {
                working.right() = answerBoundary;
            } else if (std::abs(boundaryValue + answerValue) <= tolerance) {
                working.right() = MExpression::makeNegative(answerBoundary);
                // Simplifying resolves the double sign when the answer's boundary is itself
                // negative.
                working.right().simplify(SIMPLIFY_STANDARD);
            }
        }
        list.append(MMathObject(working));
        const bool printedAsAnswer = !special && sameIsolatedInequality(working, answerRelation, answerValue);
        int graphedRelation = working.relation();
        if (graphing) {
            // With graphs, a choice that prints like the answer can remain if its ray is wrong, so
            // the plot decides. A refusal goes back to the loop with the altered inequality kept.
            if (!plotWrongInequalityChoice(working, printedAsAnswer, answerRelation, used, lineB, !cover.pinned(index),
                                           &graphedRelation))
                continue;
            appendMultiStepIneqGraph(&list, &lineB);
        } else if (printedAsAnswer) {
            // Without graphs nothing would tell this choice from the key, so it is drawn again.
            continue;
        }
        if (question->setChoice(index, list, 0))
            cover.accepted(index++, working, graphedRelation);
    }
    question->setSpaceAfter(m_spaceTrailing);
    question->shuffleChoices(1);
    return question;
}
