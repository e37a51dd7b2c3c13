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
#include <array>
#include <memory>
#include <utility>

namespace {

// The shaded inequality on a copy of the bare plane: boundary and shading in the colours, level 50.
MGeometryGraph* linearIneqPlane(const MGeometryGraph& bare, const MInequality& shown, int boundary, int shading)
{
    auto* plane = new MGeometryGraph(bare);
    if (const MShape* drawn = plane->plotInequality(&shown, boundary, boundary, shading, 50, 1, 1, 1, 0.01))
        plane->moveTickLabelsOffLineArt(*drawn);
    return plane;
}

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

MGeometryGraph* MGraphLinearInequalityGenerator::newChoicePlane()
{
    return newGraphingPlane(PlaneRange, ChoicePlaneSize * MExpQuestion::pageFigureScale());
}

MMathList MGraphLinearInequalityGenerator::inequalityChoice(const MGeometryGraph& bare,
                                                            const MLinearInequality& inequality)
{
    MMathList choice;
    choice.appendShape(linearIneqPlane(bare, inequality.slopeInterceptForm(), GraphingBlue, ChoiceShading));
    return choice;
}

void MGraphLinearInequalityGenerator::setWorkPlanes(MExpQuestion& question, const MLinearInequality& inequality)
{
    const double side = AnswerPlaneSize * MExpQuestion::pageFigureScale();
    MGeometryGraph plane(-PlaneRange, PlaneRange, -PlaneRange, PlaneRange, side, side, 1, 1, 1, 1, CString(),
                         GraphUnitsPlain, GraphUnitsPlain, 0);
    question.setWorkShapeCopy(plane);
    // The answer is drawn over the work plane, its boundary whole: the numbers under it move
    // where the two are shown together.
    MGeometryGraph answer(plane);
    answer.deleteAllChildren();
    const MInequality plotted = inequality.slopeInterceptForm();
    answer.plotInequality(&plotted, GraphingRed, GraphingRed, GraphingRed, 50, 1, 1, 1, 0.01);
    question.setAnswerShapeCopy(answer);
}

bool MGraphLinearInequalityGenerator::fitFiguresToPage(MExpQuestion* question)
{
    // The inequalities come back from the choice planes; a question whose choices are no longer
    // such planes (edited, say) keeps its figures.
    std::array<MLinearInequality, 5> shown;
    for (int i = 0; i < 5; ++i) {
        const MMathList* choice = question->choice(i);
        const MShape* plane = choice && choice->count() == 1 ? choice->at(0)->shape() : nullptr;
        if (!plane || !inequalityOnPlane(*plane, PlaneRange, &shown[size_t(i)]))
            return false;
    }
    const std::unique_ptr<MGeometryGraph> bare(newChoicePlane());
    for (int i = 0; i < 5; ++i)
        question->replaceChoiceFigures(i, inequalityChoice(*bare, shown[size_t(i)]));
    if (question->workShape())
        setWorkPlanes(*question, shown[size_t(question->correctChoice())]);
    return true;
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
        setWorkPlanes(*question, inequality);

    // The choice planes share their axes: made once, copied for each inequality.
    const std::unique_ptr<MGeometryGraph> bare(newChoicePlane());
    const auto choiceOf = [&bare](const MLinearInequality& shaded) { return inequalityChoice(*bare, shaded); };

    question->setPrompt("Graph: ");
    m_description = form == 0 ? "Graphing Linear Inequalities Using Standard Form"
                              : "Graphing Linear Inequalities Using Slope-Intercept Form";
    question->setQuestionMath(MMathList(MMathObject(shown)));
    question->setChoice(0, choiceOf(inequality), 1);

    // Each attempt starts again from the answer's line; the relation kept is the answer's. A
    // half-plane already offered draws the same plane, which the question refuses.
    QList<MLinearInequality> offered = {inequality};
    const auto sameHalfPlane = [](const MLinearInequality& p, const MLinearInequality& q) {
        return p.a() == q.a() && p.b() == q.b() && p.c() == q.c() && p.relation() == q.relation();
    };
    int choicePlots = 0;
    for (int i = 1; i <= 4; ++i) {
        for (;;) {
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
            if (wrong.a() == 0 && wrong.b() == 0)
                continue;
            if (std::any_of(offered.begin(), offered.end(),
                            [&](const MLinearInequality& earlier) { return sameHalfPlane(earlier, wrong); }))
                continue;
            // Each try plots a plane: a question whose choices keep coming out alike is given up.
            if (++choicePlots > MaxChoicePlots)
                return m_attempts.cannotMakeQuestion("MGraphLinearInequalityGenerator");
            if (question->setChoice(i, choiceOf(wrong), 0)) {
                offered.append(wrong);
                break;
            }
        }
    }
    if (!st.p_bProvideGraph)
        question->setSpaceAfter(m_spaceTrailing);
    question->shuffleChoices(1);
    return question.release();
}
