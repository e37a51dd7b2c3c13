#include "mgraphinequalitiesgenerator.h"

#include "carchive.h"
#include "mbinaryrelation.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "minterval.h"
#include "mlinegraph.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "mshape.h"
#include "numberfunctions.h"
#include "randomexpressions.h"
#include "randomfunctions.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int graphIneqBlack = 0x000000;
constexpr int graphIneqBlue = 0xFF0000;
constexpr int graphIneqRed = 0x0000FF;

// The number line as a question or choice shows it: the bare line in black with its intervals in
// blue as a child.
MShape* graphIneqFigure(const MLineGraph& line)
{
    MShape* figure = line.toShape(graphIneqBlack, 255, 7.0, 0);
    if (!figure)
        return nullptr;
    figure->addChild(line.intervalsShape(graphIneqBlue, 255));
    return figure;
}

MMathList graphIneqFigureList(const MLineGraph& line)
{
    MMathList list;
    if (MShape* figure = graphIneqFigure(line))
        list.appendShape(figure);
    return list;
}

// A candidate choice: the inequality itself (complexity 1) or the line showing it (complexity 0).
MMathList graphIneqCandidate(int complexity, const MInequality& inequality, MLineGraph& line)
{
    if (complexity == 1)
        return MMathList(MMathObject(inequality));
    line.clearIntervals();
    line.addInterval(MInterval(inequality));
    return graphIneqFigureList(line);
}

bool graphIneqPointsLeft(int relation)
{
    return relation == RELATION_LESS || relation == RELATION_LESS_EQUAL;
}

bool graphIneqClosed(int relation)
{
    return relation == RELATION_LESS_EQUAL || relation == RELATION_GREATER_EQUAL;
}

// The relation pointing the given way with the given end.
int graphIneqRelation(bool left, bool closed)
{
    if (left)
        return closed ? RELATION_LESS_EQUAL : RELATION_LESS;
    return closed ? RELATION_GREATER_EQUAL : RELATION_GREATER;
}

} // namespace

void MGraphInequalitiesSettings::clamp()
{
    p_nComplexity = std::clamp(p_nComplexity, 0, 1);
}

int MGraphInequalitiesSettings::bound() const
{
    switch (p_nNumberFormat) {
    case 0:
        return 6;
    case 1:
        return 2;
    case 2:
        return 3;
    default:
        return 13;
    }
}

VELTO_IMPLEMENT_SERIAL(MGraphInequalitiesGenerator, "CObject", 1)
VELTO_IMPLEMENT_SERIAL(MInequalityForGraphGenerator, "MGraphInequalitiesGenerator", 1)

MGraphInequalitiesGenerator::MGraphInequalitiesGenerator()
{
    m_directions = "DIRECTIONS NOT SET";
    m_description = "Graphing Inequalities";
}

MGraphInequalitiesGenerator::~MGraphInequalitiesGenerator() = default;

MInequalityForGraphGenerator::MInequalityForGraphGenerator()
{
    p_nComplexity = 1;
    settingsToDialog();
}

void MGraphInequalitiesGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    serializeSettings(ar, ArchiveVersion,
                      {&p_bMultipleChoice, &p_nNumberFormat, &p_nVariableSide, &p_nNegation, &p_nComplexity,
                       &p_bProvideGraph});
}

MInequality MGraphInequalitiesGenerator::buildInequality(int identity[6]) const
{
    const MGraphInequalitiesSettings& st = current();
    std::fill(identity, identity + 6, 0);
    const int b = st.bound();
    MExpression c;
    randomNumberExpressionWithValue(c, -b, b, numberKindFromThreeWayOption(st.p_nNumberFormat), identity[0]);
    const int r = randomInequalityRelation();
    identity[1] = r;
    MExpression v;
    randomVariableExpression(v);
    if (st.p_nNegation == 2 || (st.p_nNegation == 1 && chance(50))) {
        v = MExpression::makeNegative(v);
        identity[2] = 1;
    }
    MInequality drawn;
    if (st.p_nVariableSide == 0 || (st.p_nVariableSide == 2 && chance(50))) {
        drawn = MInequality(v, r, c);
        identity[3] = 1;
    } else {
        drawn = MInequality(c, r, v);
        identity[3] = 2;
    }
    if (st.p_nComplexity == 1) {
        identity[2] = 0;
        identity[3] = 0;
    }
    return drawn;
}

MExpQuestion* MGraphInequalitiesGenerator::generateQuestion()
{
    const MGraphInequalitiesSettings& st = current();
    m_attempts.restart();
    const int b = st.bound();
    const int kind = numberKindFromThreeWayOption(st.p_nNumberFormat);
    const int complexity = st.p_nComplexity == 1 ? 1 : 0;

    int identity[6] = {};
    MInequality drawn = buildInequality(identity);
    MInequality isolated;
    {
        MInequality copy(drawn);
        if (!copy.isolateVariable(&isolated))
            return m_attempts.cannotMakeQuestion("MGraphInequalitiesGenerator");
    }

    MLineGraph line;
    line.setRange(-(b + 1), b + 1, WorkLineLength);
    line.addInterval(MInterval(isolated));
    const MLineGraph workLine(line);

    auto question = std::make_unique<MExpQuestion>();
    question->setFormat(st.p_bMultipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(IdentityKind, identity[0], identity[1], identity[2], identity[3], identity[4],
                                   identity[5]);
    if (dropsRepeat(*question))
        return nullptr;

    if (complexity == 0) {
        m_description = "Graphing Inequalities";
        m_directions = "Draw a graph for each inequality.";
        question->setPrompt("Graph: ");
        question->setQuestionMath(MMathList(MMathObject(drawn)));
        line.setLength(ChoiceLineLength);
        question->setChoice(0, graphIneqFigureList(line), 1);
        if (st.p_bProvideGraph) {
            question->setWorkShape(workLine.toShape(graphIneqBlack, 255, 7.0, 0));
            question->setAnswerShape(workLine.intervalsShape(graphIneqRed, 255));
        }
    } else {
        m_description = "Writing Inequalities for Graphs";
        m_directions = "Write an inequality for each graph.";
        question->setPrompt("Write an inequality: ");
        question->setQuestionMath(graphIneqFigureList(line));
        question->setChoice(0, MMathList(MMathObject(isolated)), 1);
    }

    // No single feature of the answer (its value, direction or end) may be found in it alone among
    // the shown choices: a student would pick the odd one out.
    const int keyRelation = isolated.relation();
    const int shown = std::clamp(question->numChoices(), 1, 5);
    bool sharedDirection = false;
    bool sharedEnd = false;
    const auto offer = [&](int g) {
        if (!question->setChoice(g, graphIneqCandidate(complexity, isolated, line), 0))
            return false;
        if (g < shown) {
            sharedDirection = sharedDirection || graphIneqPointsLeft(isolated.relation()) == graphIneqPointsLeft(keyRelation);
            sharedEnd = sharedEnd || graphIneqClosed(isolated.relation()) == graphIneqClosed(keyRelation);
        }
        return true;
    };
    // Whether a choice with the relation leaves the answer alone in neither direction nor end.
    const auto sharesAll = [&](int relation) {
        return (sharedDirection || graphIneqPointsLeft(relation) == graphIneqPointsLeft(keyRelation))
               && (sharedEnd || graphIneqClosed(relation) == graphIneqClosed(keyRelation));
    };

    // Another relation at the same value; the answer's own is refused as a repeat. At least one
    // is offered, so that the value is not the answer's alone.
    int g = 1;
    for (const int relation : {RELATION_LESS, RELATION_LESS_EQUAL, RELATION_GREATER, RELATION_GREATER_EQUAL}) {
        if (g >= 5 || !chance(60))
            continue;
        // The last shown place is kept for the direction or the end that is still missing.
        if (g == shown - 1 && shown >= 3 && !sharesAll(relation))
            continue;
        isolated.setRelation(relation);
        if (offer(g))
            ++g;
    }
    if (g == 1) {
        const int others[3] = {graphIneqRelation(graphIneqPointsLeft(keyRelation), !graphIneqClosed(keyRelation)),
                               graphIneqRelation(!graphIneqPointsLeft(keyRelation), graphIneqClosed(keyRelation)),
                               graphIneqRelation(!graphIneqPointsLeft(keyRelation), !graphIneqClosed(keyRelation))};
        isolated.setRelation(others[randomInt(0, 2)]);
        if (offer(g))
            ++g;
    }

    // Then the negated value with random relations; now and then a new value at least 1 away.
    // The value carries over from one attempt and one choice to the next.
    MExpression negated = MExpression::makeNegative(isolated.right());
    negated.simplify(SIMPLIFY_STANDARD);
    isolated.right() = negated;
    while (g < 5) {
        if (!m_attempts.next())
            return m_attempts.cannotMakeQuestion("MGraphInequalitiesGenerator");
        isolated.setRelation(randomInequalityRelation());
        // The last shown choice takes the direction or the end that no other shares with the answer.
        if (g == shown - 1 && !sharesAll(isolated.relation())) {
            const bool left = graphIneqPointsLeft(keyRelation) != sharedDirection;
            const bool closed = graphIneqClosed(keyRelation) != sharedEnd;
            isolated.setRelation(graphIneqRelation(left, closed));
        }
        if (chance(5)) {
            double current = 0.0;
            isolated.right().approximate(&current, 0, 0.0);
            MExpression fresh;
            double value = current;
            do {
                if (!m_attempts.next())
                    return m_attempts.cannotMakeQuestion("MGraphInequalitiesGenerator");
                randomNumberExpression(fresh, -b, b, kind);
                if (!fresh.approximate(&value, 0, 0.0))
                    value = current;
            } while (!(std::abs(value - current) >= 1.0));
            isolated.right() = fresh;
        }
        if (offer(g))
            ++g;
    }
    question->shuffleChoices(1);
    return question.release();
}
