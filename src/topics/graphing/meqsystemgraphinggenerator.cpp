#include "meqsystemgraphinggenerator.h"

#include "graphingplanes.h"
#include "mbinaryrelation.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mgeometrygraph.h"
#include "mintgeometry.h"
#include "mlabel.h"
#include "mlinearequation.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "morderedpair.h"
#include "mpaintcontext.h"
#include "mpointelement.h"
#include "mpreferences.h"
#include "mverticallist.h"
#include "randomfunctions.h"
#include "systemwronganswer.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

// Twips a paper made smaller to fit its page leaves below the question's last line.
constexpr int PaperRoomToSpare = 20;

const char* const eqSystemGraphingDescriptions[] = {
    "Solving Systems of Equations, Graphing/Standard Form",
    "Solving Systems of Equations, Graphing/Slope-Intercept Form",
    "Solving Systems of Equations, Graphing/Any Form",
};

MEquation eqSystemGraphingShown(const MLinearEquation& line, int form)
{
    if (form == 0)
        return line.standardForm();
    if (form == 1)
        return line.slopeInterceptForm(nullptr);
    return line.scrambledForm();
}

// What the paper's answer shows: the two lines, how they meet (MLinearSystemOutcome) and where,
// the answer written under them, and the half-width of the window.
struct EqSystemDrawn
{
    MLinearEquation first;
    MLinearEquation second;
    int outcome;
    MOrderedPair solution;
    MMathObject answer;
    int extent;
};

// The paper of the window, size twips square, as the work figure, and the lines (with their common
// point) drawn on it in red with the answer under them as the answer figure.
void providePaper(MExpQuestion& question, const EqSystemDrawn& drawn, int size)
{
    const int e = drawn.extent;
    MGeometryGraph paper{CString()};
    paper.setWindow(-e, e, -e, e, size, size);
    paper.buildAxes(1, 1, 1, 1, GraphUnitsPlain, GraphUnitsPlain, 0);
    question.setWorkShapeCopy(paper);
    question.setWorkShapePlacement(1);
    // The answer graph carries the answer as its label: no second answer line beside it.
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    paper.extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 0);
    paper.deleteAllChildren();
    paper.plotLinearEquation(&drawn.first, GraphingRed, 0.01, nullptr);
    paper.plotLinearEquation(&drawn.second, GraphingRed, 0.01, nullptr);
    if (drawn.outcome == LinearSystemOneSolution) {
        if (MPointElement* point = paper.plotPoint(&drawn.solution, 0))
            point->style().setColor(GraphingRed, 255);
    }
    paper.addChild(new MLabel(drawn.answer, MPoint(minX, minY - 144), MLabel::AlignLeft | MLabel::AlignTop, CString()));
    paper.setColorDeep(GraphingRed, nullptr, 1);
    question.setAnswerShapeCopy(paper);
}

// The paper at its size, or that much smaller where the page is too short for the question with it.
void fitPaper(MExpQuestion& question, const EqSystemDrawn& drawn)
{
    const int size = MEqSystemGraphingGenerator::paperSize(drawn.extent);
    providePaper(question, drawn, size);
    // On a page too short for the question with its paper (A4 on its side with two-inch margins,
    // say), the paper is drawn that much smaller.
    MScratchContext ctx;
    ctx->setupTwipMapping(0, 1.0);
    const MIntRect printed = question.printedArea(ctx.get(), MIntPoint(0, 0));
    const int over = printed.top - printed.bottom - MExpQuestion::printableHeight();
    if (over > 0) {
        providePaper(question, drawn, std::max(size / 2, size - over - PaperRoomToSpare));
        question.invalidateLayout();
    }
}

} // namespace

void MEqSystemGraphingSettings::clamp()
{
    if (p_nRange < 0 || p_nRange > 2)
        p_nRange = 0;
    p_nForm = std::clamp(p_nForm, 0, 2);
}

int eqSystemGraphingExtent(int range)
{
    return range == 1 ? 10 : range == 2 ? 20 : 5;
}

VELTO_IMPLEMENT_SERIAL(MEqSystemGraphingGenerator, "CObject", 1)

MEqSystemGraphingGenerator::MEqSystemGraphingGenerator()
{
    m_directions = "SET DIRECTIONS BASED ON p_bXOnly";
    m_description = "Solving Systems of Equations by Graphing";
}

MEqSystemGraphingGenerator::~MEqSystemGraphingGenerator() = default;

void MEqSystemGraphingGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    serializeSettings(ar, ArchiveVersion,
                      {&p_bMultipleChoice, &p_nRange, &p_bProvideGraph, &p_bIncludeSpecial, &p_bXOnly, &p_nForm});
}

int MEqSystemGraphingGenerator::paperSize(int extent)
{
    return extent >= 20 ? 5256 : extent >= 10 ? 3600 : 2880;
}

MExpQuestion* MEqSystemGraphingGenerator::generateQuestion()
{
    const MEqSystemGraphingSettings& st = current();
    m_attempts.restart();
    const int e = eqSystemGraphingExtent(st.p_nRange);
    const int form = std::clamp(st.p_nForm, 0, 2);
    int parallel = 0;
    int sameLine = 0;
    if (st.p_bIncludeSpecial) {
        parallel = form == 2 ? 7 : 14;
        sameLine = form == 2 ? 7 : 0;
    }
    MLinearEquation line1;
    MLinearEquation line2;
    int outcome = LinearSystemFailed;
    MOrderedPair solution;
    for (;;) {
        if (!m_attempts.next())
            return m_attempts.cannotMakeQuestion("MEqSystemGraphingGenerator");
        if (MLinearEquation::randomSystem(&line1, &line2, &outcome, &solution, parallel, sameLine, 6, 1, e, 30))
            break;
    }

    MVerticalList system;
    system.appendLine(MMathObject(eqSystemGraphingShown(line1, form)));
    system.appendLine(MMathObject(eqSystemGraphingShown(line2, form)));
    MMathList math;
    math.append(MMathObject(system));

    MMathObject answer;
    if (outcome == LinearSystemOneSolution)
        answer = st.p_bXOnly ? MMathObject(solution.x()) : MMathObject(solution);
    else if (outcome == LinearSystemSameLine)
        answer = MMathObject("Infinite number of solutions");
    else
        answer = MMathObject("No solution");

    auto question = std::make_unique<MExpQuestion>();
    question->setFormat(st.p_bMultipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);
    if (st.p_bXOnly) {
        m_directions = "Use graphing to find the x-coordinate of the solution to each system.";
        question->setPrompt("Find x by graphing: ");
    } else {
        m_directions = "Solve each system by graphing.";
        question->setPrompt("Solve by graphing: ");
    }
    m_description = eqSystemGraphingDescriptions[form];
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(IdentityKind, line1.a(), line1.b(), line1.c(), line2.a(), line2.b(), line2.c());
    if (dropsRepeat(*question))
        return nullptr;

    question->setQuestionMath(math);
    question->setChoice(0, answer, 1);
    MOrderedPair pair = solution;
    if (outcome != LinearSystemOneSolution)
        pair = MOrderedPair(MExpression(randomInt(-e, e, true)), MExpression(randomInt(-e, e, true)));
    for (int i = 1; i <= 4; ++i) {
        MMathObject candidate;
        do {
            if (!m_attempts.next())
                return m_attempts.cannotMakeQuestion("MEqSystemGraphingGenerator");
            makeSystemWrongAnswer(pair, candidate, e, st.p_bXOnly != 0);
        } while (!question->setChoice(i, candidate, 0));
    }
    question->shuffleChoices(1);

    if (st.p_bProvideGraph)
        fitPaper(*question, {line1, line2, outcome, solution, answer, e});
    return question.release();
}

bool MEqSystemGraphingGenerator::fitFiguresToPage(MExpQuestion* question)
{
    int lo = 0;
    int e = 0;
    double unit = 0;
    const MMathList* key = question->choice(question->correctChoice());
    if (!question->workShape() || !planeXWindow(*question->workShape(), &lo, &e, &unit) || lo != -e || !key
        || key->count() != 1)
        return false;
    // The lines are the question's record; their common point, where they meet in one, is whole.
    EqSystemDrawn drawn{MLinearEquation(question->identityConstant(1), question->identityConstant(2),
                                question->identityConstant(3), 0),
                MLinearEquation(question->identityConstant(4), question->identityConstant(5),
                                question->identityConstant(6), 0),
                LinearSystemParallel, MOrderedPair(), *key->at(0), e};
    const std::int64_t a1 = drawn.first.a(), b1 = drawn.first.b(), c1 = drawn.first.c();
    const std::int64_t a2 = drawn.second.a(), b2 = drawn.second.b(), c2 = drawn.second.c();
    const std::int64_t det = a1 * b2 - a2 * b1;
    if (det != 0) {
        const std::int64_t x = c1 * b2 - c2 * b1;
        const std::int64_t y = a1 * c2 - a2 * c1;
        if (x % det != 0 || y % det != 0)
            return false;
        drawn.outcome = LinearSystemOneSolution;
        drawn.solution = MOrderedPair(MExpression(int(x / det)), MExpression(int(y / det)));
    } else if (a1 * c2 == a2 * c1 && b1 * c2 == b2 * c1) {
        drawn.outcome = LinearSystemSameLine;
    }
    // The choices are fitted to the page without the paper, as a question made on it is.
    question->setWorkShape(nullptr);
    question->setAnswerShape(nullptr);
    MScratchContext ctx;
    ctx->setupTwipMapping(0, 1.0);
    question->printedArea(ctx.get(), MIntPoint(0, 0));
    fitPaper(*question, drawn);
    return true;
}
