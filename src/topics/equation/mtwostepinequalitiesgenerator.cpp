/*
 * Makes two-step inequalities from the same sides as the two-step equations, joined by a random
 * relation. generateQuestion isolates the variable to get the answer, plots it on number lines,
 * and then derives four wrong choices by altering that isolated inequality step by step. A cover
 * object can steer each candidate and is told of each accepted one. The attempt budget is shared
 * by building, isolating and choosing, and is restarted once per question.
 */
#include "mtwostepinequalitiesgenerator.h"

#include "carchive.h"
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
#include "mtwostepequationsgenerator.h"
#include "randomexpressions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"

#include <cmath>

namespace {

constexpr int twoStepIneqBlue = 0xFF0000;

} // namespace

VELTO_IMPLEMENT_SERIAL(MTwoStepInequalitiesGenerator, "CObject", 1)

MTwoStepInequalitiesGenerator::MTwoStepInequalitiesGenerator()
{
    // generateQuestion passes m_directions by address to setInequalitySolveForm, which can replace
    // this starting text.
    m_directions = "SET THE DIRECTIONS";
    m_description = "Solving Two-Step Inequalities";
    m_spaceTrailing = SpaceTrailing;
}

MTwoStepInequalitiesGenerator::~MTwoStepInequalitiesGenerator() = default;

void MTwoStepInequalitiesGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // Reading and writing share this list, so its order is the archive format and must stay fixed.
    int* all[] = {&p_bMultipleChoice,   &p_nSizeIndex,     &p_nNumberFormat, &p_nVariableSide,
                  &p_bNegativeDivisors, &p_bMultiplyFirst, &p_nDirections,   &p_bProvideGraph};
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

bool MTwoStepInequalitiesGenerator::buildInequality(MInequality* inequality, int identity[6]) const
{
    const MTwoStepInequalitiesSettings& st = current();
    MExpression variableSide;
    MExpression valueSide;
    if (!buildTwoStepSides(st.p_nSizeIndex, st.p_nNumberFormat, st.p_bNegativeDivisors, st.p_bMultiplyFirst,
                           m_attempts, &variableSide, &valueSide, identity))
        return false;
    const int relation = randomInequalityRelation();
    // buildTwoStepSides sets entry 4 to zero, so the relation has to be stored after that call.
    identity[4] = relation;
    // The relation is not reversed when the sides trade places: with <, 2x + 3 and 7 give either
    // 2x + 3 < 7 or 7 < 2x + 3, which have different solutions. The answer must therefore come
    // from the inequality as built.
    if (st.p_nVariableSide == 0 || (st.p_nVariableSide == 2 && chance(50)))
        *inequality = MInequality(variableSide, relation, valueSide);
    else
        *inequality = MInequality(valueSide, relation, variableSide);
    return true;
}

MExpQuestion* MTwoStepInequalitiesGenerator::generateQuestion()
{
    const MTwoStepInequalitiesSettings& st = current();
    m_attempts.restart();
    const int limit = twoStepSizeLimit(st.p_nSizeIndex);
    const int kind = numberKindFromThreeWayOption(st.p_nNumberFormat);
    const bool graphing = st.p_nDirections != 1;

    MInequality shown;
    MInequality isolated;
    int identity[6] = {};
    for (;;) {
        if (!m_attempts.next() || !buildInequality(&shown, identity))
            return m_attempts.cannotMakeQuestion("MTwoStepInequalitiesGenerator");
        // Isolation uses a copy so that the inequality shown to the student stays unsolved. If it
        // fails, new numbers are drawn.
        MInequality copy(shown);
        if (copy.isolateVariable(&isolated))
            break;
    }
    if (st.p_nNumberFormat == 1) {
        isolated.sidesToMixedNumbers();
    } else if (kind == RandomDecimal) {
        double boundary = 0.0;
        // Only the right side is converted, since it holds the boundary once the variable is
        // isolated. If no number can be had, the exact form stays.
        if (isolated.right().approximate(&boundary, 0, 0.0))
            isolated.right() = MExpression(boundary);
    }

    MMathSet usedAnswers;
    // The answer is entered before any wrong choice is made, so the set handed to
    // plotWrongInequalityChoice already contains it.
    usedAnswers.insert(MMathObject(isolated));
    MLineGraph answerLine(-10, 10, 2.0);
    MLineGraph choiceLine(-10, 10, 2.0);
    // This exit comes before the question is allocated, so there is nothing to delete.
    if (!plotInequalityOnNumberLines(isolated, &answerLine, &choiceLine))
        return m_attempts.cannotMakeQuestion("MTwoStepInequalitiesGenerator");

    auto* question = new MExpQuestion;
    question->setFormat(st.p_bMultipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(IdentityKind, identity[0], identity[1], identity[2], identity[3], identity[4],
                                   identity[5]);

    MMathList correct{MMathObject(isolated)};
    setInequalitySolveForm(question, &m_directions, graphing, st.p_bProvideGraph, correct, choiceLine, answerLine,
                           MMathObject(isolated));

    static const char* const byFormat[] = {"Solving Two-Step Inequalities Containing Integers",
                                           "Solving Two-Step Inequalities Containing Fractions",
                                           "Solving Two-Step Inequalities Containing Decimals"};
    m_description = byFormat[st.p_nNumberFormat == 0 || st.p_nNumberFormat == 1 ? st.p_nNumberFormat : 2];

    question->setQuestionMath(MMathList(MMathObject(shown)));
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    question->setChoice(0, correct, 1);

    // Wrong answers: each attempt changes the isolated inequality further (its relation or its
    // boundary), so later attempts start from the earlier changes.
    const int answerRelation = isolated.relation();
    double answerValue = 0.0;
    isolated.right().approximate(&answerValue, 0, 0.0);
    MInequalityChoiceCover cover(isolated, question->numChoices(), true);
    MInequality& wrong = isolated;
    // Only the strictness of current matters below. Isolating may turn < into >, but it can't turn
    // < into ≤, so the relation of the original inequality serves as a start.
    int current = identity[4];
    int index = 1;
    while (index < 5) {
        if (!m_attempts.next()) {
            delete question;
            return m_attempts.cannotMakeQuestion("MTwoStepInequalitiesGenerator");
        }
        MMathList list;
        if (chance(50)) {
            // The new relation stays in the same class, strict or inclusive, so a choice doesn't
            // differ from the answer merely by its endpoint. The draw may return the relation it
            // already had.
            if (current == RELATION_LESS_EQUAL || current == RELATION_GREATER_EQUAL)
                wrong.setRelation(chance(50) ? RELATION_LESS_EQUAL : RELATION_GREATER_EQUAL);
            else
                wrong.setRelation(chance(50) ? RELATION_LESS : RELATION_GREATER);
        } else {
            MExpression boundary;
            randomNumberExpression(boundary, -5 * limit, limit, kind);
            applyMixedNumberForm(boundary, kind);
            double v = 0.0;
            // An unusable boundary is dropped before wrong is touched, and v is needed to place
            // the number line.
            if (!boundary.approximate(&v, 0, 0.0) || !std::isfinite(v))
                continue;
            wrong.right() = boundary;
            const int centre = truncateToInt(v);
            const int below = randomInt(2, 5);
            choiceLine.setRange(centre - below, centre + randomInt(2, 5));
        }
        // Steering comes after the random change and before the comparison with the answer, so the
        // checks below see the inequality that will really be offered.
        if (cover.steer(index, &wrong)) {
            // Moved to the answer's boundary: the line is centred on it as for a wrong boundary.
            const int centre = truncateToInt(answerValue);
            const int below = randomInt(2, 5);
            choiceLine.setRange(centre - below, centre + randomInt(2, 5));
        }
        list.append(MMathObject(wrong));
        const bool printedAsAnswer = sameIsolatedInequality(wrong, answerRelation, answerValue);
        // Without a graph this stays the printed relation; with one, the plotting call receives
        // its address and can change it, and the cover is told the result.
        int graphedRelation = wrong.relation();
        if (graphing) {
            current = wrong.relation();
            // The answer in another form (a fraction beside a mixed number) counts as used.
            if (!plotWrongInequalityChoice(wrong, printedAsAnswer, answerRelation, usedAnswers, choiceLine,
                                           !cover.pinned(index), &graphedRelation))
                continue;
            list.append(MMathObject(" :  "));
            choiceLine.widenRange(10);
            if (MShape* figure = numberLineChoiceFigure(choiceLine, twoStepIneqBlue))
                list.appendShape(figure);
        } else if (printedAsAnswer) {
            // Without a graph a printed answer in another form would be a second right choice.
            continue;
        }
        // accepted receives the index just filled, and the increment then moves to the next slot.
        // A refused choice leaves both cover and index unchanged.
        if (question->setChoice(index, list, 0))
            cover.accepted(index++, wrong, graphedRelation);
    }
    question->setSpaceAfter(m_spaceTrailing);
    // The right answer has to stay at choice 0 until all the slots are filled, so shuffling comes
    // at the end.
    question->shuffleChoices(1);
    return question;
}
