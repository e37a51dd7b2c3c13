#include "mgraphlinearinequalitygenerator.h"

#include "graphingplanes.h"
#include "mbinaryrelation.h"
#include "mexpquestion.h"
#include "mgeometrygraph.h"
#include "mlinearequation.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "randomfunctions.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

namespace {

// A choice shows its inequality shaded in blue, its tick labels off the shading; the answer, the
// key's in red. Both are drawn in slope-intercept form, at shading level 50.
const ChoicePlanes<MLinearInequality> inequalityPlanes{
    MGraphLinearInequalityGenerator::PlaneRange,
    MGraphLinearInequalityGenerator::ChoicePlaneSize,
    MGraphLinearInequalityGenerator::AnswerPlaneSize,
    inequalityOnPlane,
    [](const MGeometryGraph& bare, const MLinearInequality& inequality) {
        const MInequality shown = inequality.slopeInterceptForm();
        auto* plane = new MGeometryGraph(bare);
        if (const MShape* drawn = plane->plotInequality(&shown, GraphingBlue, GraphingBlue,
                                                        MGraphLinearInequalityGenerator::ChoiceShading, 50, 1, 1, 1,
                                                        0.01))
            plane->moveTickLabelsOffLineArt(*drawn);
        return plane;
    },
    [](MGeometryGraph& answer, const MLinearInequality& inequality) {
        const MInequality plotted = inequality.slopeInterceptForm();
        answer.plotInequality(&plotted, GraphingRed, GraphingRed, GraphingRed, 50, 1, 1, 1, 0.01);
    },
};

} // namespace

void MGraphLinearInequalitySettings::clamp()
{
    p_nForm = std::clamp(p_nForm, 0, 1);
}

VELTO_IMPLEMENT_SERIAL(MGraphLinearInequalityGenerator, "CObject", 1)

MGraphLinearInequalityGenerator::MGraphLinearInequalityGenerator()
{
    m_directions = "Sketch the graph of each linear inequality.";
    m_description = "Graphing Linear Inequalities";
    m_spaceTrailing = SpaceTrailing;
}

MGraphLinearInequalityGenerator::~MGraphLinearInequalityGenerator() = default;

void MGraphLinearInequalityGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    serializeSettings(ar, ArchiveVersion, {&p_bMultipleChoice, &p_nForm, &p_bProvideGraph});
}

bool MGraphLinearInequalityGenerator::fitFiguresToPage(MExpQuestion* question)
{
    return inequalityPlanes.fitFiguresToPage(*question);
}

MExpQuestion* MGraphLinearInequalityGenerator::generateQuestion()
{
    const MGraphLinearInequalitySettings& st = current();
    m_attempts.restart();
    MLinearInequality inequality(10, 1, 5);
    while (inequality.a() == 0 && inequality.b() == 0) {
        if (!m_attempts.next())
            return m_attempts.cannotMakeQuestion("MGraphLinearInequalityGenerator");
        inequality = MLinearInequality(10, 1, 5);
    }
    const int form = st.p_nForm == 0 ? 0 : 1;
    const MInequality shown = form == 0 ? inequality.standardForm() : inequality.slopeInterceptForm();
    const int a = inequality.a();
    const int b = inequality.b();
    const int c = inequality.c();
    const int relation = inequality.relation();

    auto question = std::make_unique<MExpQuestion>();
    question->setFormat(st.p_bMultipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(IdentityKind, a, b, c, relation, 0, 0);
    if (dropsRepeat(*question))
        return nullptr;

    if (st.p_bProvideGraph)
        inequalityPlanes.setWorkPlanes(*question, inequality);

    // The choice planes share their axes: made once, copied for each inequality.
    const std::unique_ptr<MGeometryGraph> bare(inequalityPlanes.newChoicePlane());
    const auto choiceOf = [&bare](const MLinearInequality& shaded) { return inequalityPlanes.choice(*bare, shaded); };

    question->setPrompt("Graph: ");
    m_description = form == 0 ? "Graphing Linear Inequalities Using Standard Form"
                              : "Graphing Linear Inequalities Using Slope-Intercept Form";
    question->setQuestionMath(MMathList(MMathObject(shown)));
    question->setChoice(0, choiceOf(inequality), 1);

    // No feature of the answer may be its alone among the shown choices: its boundary line, the
    // side shaded (above, below, left or right of the line) and the line's style (solid or dashed)
    // each belong to some wrong choice too, or a student picks the odd one out.
    const auto towardsLess = [](int r) { return r == RELATION_LESS || r == RELATION_LESS_EQUAL; };
    const auto strict = [](int r) { return r == RELATION_LESS || r == RELATION_GREATER; };
    const auto relationOf = [](bool less, bool isStrict) {
        if (less)
            return isStrict ? RELATION_LESS : RELATION_LESS_EQUAL;
        return isStrict ? RELATION_GREATER : RELATION_GREATER_EQUAL;
    };
    // The side shaded as drawn: a vertical line's two sides, or below (1) and above (0) another.
    const auto sideOf = [&](const MLinearInequality& p) {
        return (p.b() == 0 ? 2 : 0) + (towardsLess(p.relation()) != (p.b() < 0) ? 1 : 0);
    };
    const int shownChoices = std::clamp(question->numChoices(), 1, 5);
    const int keySide = sideOf(inequality);
    bool sharedLine = false;
    bool sharedSide = false;
    bool sharedStyle = false;
    const auto sharesAll = [&](const MLinearInequality& p) {
        return (sharedLine || linesCoincide(p, inequality)) && (sharedSide || sideOf(p) == keySide)
               && (sharedStyle || strict(p.relation()) == strict(relation));
    };
    // A half-plane on a line and side already offered draws the same plane (the style of the line
    // aside), which the question refuses.
    QList<MLinearInequality> offered = {inequality};
    int choicePlots = 0;
    int g = 1;
    // Offers the wrong choice at g (a plane already offered is passed over); false once the plots
    // are spent.
    const auto offer = [&](const MLinearInequality& wrong) {
        if ((wrong.a() == 0 && wrong.b() == 0)
            || std::any_of(offered.begin(), offered.end(), [&](const MLinearInequality& earlier) {
                   return linesCoincide(earlier, wrong) && sideOf(earlier) == sideOf(wrong);
               }))
            return true;
        // Each try plots a plane: a question whose choices keep coming out alike is given up.
        if (++choicePlots > MaxChoicePlots)
            return false;
        if (question->setChoice(g, choiceOf(wrong), 0)) {
            offered.append(wrong);
            if (g < shownChoices) {
                sharedLine = sharedLine || linesCoincide(wrong, inequality);
                sharedSide = sharedSide || sideOf(wrong) == keySide;
                sharedStyle = sharedStyle || strict(wrong.relation()) == strict(relation);
            }
            ++g;
        }
        return true;
    };

    // The answer's line shaded on its other side, with either style; at least one is offered, so
    // that the line is not the answer's alone. The last shown place is kept for a missing feature.
    const int otherSide[2] = {relationOf(!towardsLess(relation), strict(relation)),
                              relationOf(!towardsLess(relation), !strict(relation))};
    for (const int r2 : otherSide) {
        const MLinearInequality wrong(inequality, r2);
        if (!chance(60) || (g == shownChoices - 1 && shownChoices >= 3 && !sharesAll(wrong)))
            continue;
        if (!offer(wrong))
            return m_attempts.cannotMakeQuestion("MGraphLinearInequalityGenerator");
    }
    if (g == 1 && !offer(MLinearInequality(inequality, otherSide[randomInt(0, 1)])))
        return m_attempts.cannotMakeQuestion("MGraphLinearInequalityGenerator");

    // Then lines with a and b swapped, c or a negated (each at 25 %), now and then a new line, with
    // the answer's relation at 75 %. The last shown place takes the side or the style that no
    // other shares with the answer: for the side, a line of the answer's kind (vertical or not)
    // moved off it.
    while (g < 5) {
        if (!m_attempts.next())
            return m_attempts.cannotMakeQuestion("MGraphLinearInequalityGenerator");
        int a2 = a;
        int b2 = b;
        int c2 = c;
        if (chance(25))
            std::swap(a2, b2);
        if (chance(25))
            c2 = -c2;
        if (chance(25))
            a2 = -a2;
        const int r2 = chance(75) ? relation : randomInequalityRelation();
        MLinearInequality wrong(MLinearEquation(a2, b2, c2, 1), r2);
        if (chance(5))
            wrong = MLinearInequality(10, 1, 5);
        if (g == shownChoices - 1 && !sharesAll(wrong)) {
            if (!sharedSide && (linesCoincide(wrong, inequality) || (wrong.b() == 0) != (b == 0))) {
                // Where the answer's line cuts its axis (y, or x for a vertical line), another
                // whole number from -5 to 5.
                const int along = b != 0 ? b : a;
                int shift = chance(50) ? 1 : -1;
                if (c % along == 0 && std::abs(c / along) <= 5) {
                    const int cut = c / along;
                    int moved = randomInt(-5, 4);
                    if (moved >= cut)
                        ++moved;
                    shift = moved - cut;
                }
                wrong = MLinearInequality(MLinearEquation(a, b, c + along * shift, 1), relation);
            }
            const bool less = sharedSide ? (sideOf(wrong) & 1) != 0 : (keySide & 1) != 0;
            const bool isStrict = sharedStyle ? strict(wrong.relation()) : strict(relation);
            wrong = MLinearInequality(wrong, relationOf(less != (wrong.b() < 0), isStrict));
        }
        if (!offer(wrong))
            return m_attempts.cannotMakeQuestion("MGraphLinearInequalityGenerator");
    }
    if (!st.p_bProvideGraph)
        question->setSpaceAfter(m_spaceTrailing);
    question->shuffleChoices(1);
    return question.release();
}
