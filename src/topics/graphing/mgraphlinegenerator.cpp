/*
 * Makes a question that asks for the graph of a line. chooseLine draws the line and fills the
 * shown text and the identity numbers; generateQuestion then adds the planes, the key as choice 0
 * and four wrong lines varied from it. Both draw on one attempt budget, which generateQuestion
 * restarts first, and a question is given up when it runs out.
 */
#include "mgraphlinegenerator.h"

#include "graphingplanes.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mgeometrygraph.h"
#include "mlinearequation.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "morderedpair.h"
#include "mpreferences.h"
#include "randomexpressions.h"
#include "randomfunctions.h"

#include <QList>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Indexed by p_nComplexity, so the order must follow its values 0 to 3.
const char* const graphLineDescriptions[] = {
    "Graphing Lines Given The Intercepts",
    "Graphing Lines From Standard Form",
    "Graphing Lines Using Slope-Intercept Form",
    "Graphing Lines Given Any Equation",
};

// A choice shows its line in blue; the answer, the key's line in red.
const ChoicePlanes<MLinearEquation> linePlanes{
    MGraphLineGenerator::PlaneRange,
    MGraphLineGenerator::ChoicePlaneSize,
    MGraphLineGenerator::AnswerPlaneSize,
    lineOnPlane,
    [](const MGeometryGraph& bare, const MLinearEquation& line) { return newPlaneWithLine(bare, line, GraphingBlue); },
    [](MGeometryGraph& answer, const MLinearEquation& line) {
        answer.plotLinearEquation(&line, GraphingRed, 0.01, nullptr);
    },
};

} // namespace

void MGraphLineSettings::clamp()
{
    p_nComplexity = std::clamp(p_nComplexity, 0, 3);
}

VELTO_IMPLEMENT_SERIAL(MGraphLineGenerator, "CObject", 1)

MGraphLineGenerator::MGraphLineGenerator()
{
    m_directions = "Sketch the graph of each line.";
    m_description = "Graphing Lines";
    m_spaceTrailing = SpaceTrailing;
}

MGraphLineGenerator::~MGraphLineGenerator() = default;

void MGraphLineGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    const int stored = serializeFields(ar, ArchiveVersion, {&p_bMultipleChoice, &p_bProvideGraph, &p_nComplexity});
    if (ar.isStoring()) {
        ar.writeInt32(p_bSpecialLines);
        return;
    }
    // Version 1 ends before this field, and reading it there would consume whatever follows in the
    // archive; special lines are then on.
    p_bSpecialLines = stored == 1 ? 1 : ar.readInt32();
    // Runs on loading only, once the last field is in, because the storing path has already
    // returned.
    settingsLoaded();
}

// identity[0] is 1 for a line given by intercepts and 2 for one given by an equation, so records
// of the two kinds differ even when the numbers after it agree. The budget must have been
// restarted by the caller.
bool MGraphLineGenerator::chooseLine(MMathList& list, MLinearEquation& line, int identity[6])
{
    const MGraphLineSettings& st = current();
    std::fill(identity, identity + 6, 0);
    list.deleteAll();
    if (st.p_nComplexity == 0) {
        identity[0] = 1;
        MExpression p;
        MExpression q;
        randomNumberExpressionWithValue(p, -5, 5, RandomInteger, identity[1], true);
        randomNumberExpressionWithValue(q, -5, 5, RandomInteger, identity[2], true);
        list.append(MMathObject(MExpression("x")));
        list.append(MMathObject("-intercept = "));
        list.append(MMathObject(p));
        list.append(MMathObject(", "));
        list.append(MMathObject(MExpression("y")));
        list.append(MMathObject("-intercept = "));
        list.append(MMathObject(q));
        line = MLinearEquation(MOrderedPair(p, MExpression(0)), MOrderedPair(MExpression(0), q));
    } else {
        identity[0] = 2;
        // A draw with a and b both zero is no line and is repeated, each time at the cost of one
        // attempt.
        do {
            if (!m_attempts.next())
                return false;
            line = MLinearEquation::randomLine(st.p_bSpecialLines ? 15 : 0, 1, 5);
        } while (line.a() == 0 && line.b() == 0);
        identity[1] = line.a();
        identity[2] = line.b();
        identity[3] = line.c();
        if (st.p_nComplexity == 1)
            list.append(MMathObject(line.standardForm()));
        else if (st.p_nComplexity == 2)
            list.append(MMathObject(line.slopeInterceptForm(nullptr)));
        else
            list.append(MMathObject(line.scrambledForm()));
    }
    // The intercept branch draws only once, so a pair that yields no line is reported here; the
    // loop of the other branch has already ruled that out.
    return line.a() != 0 || line.b() != 0;
}

bool MGraphLineGenerator::fitFiguresToPage(MExpQuestion* question)
{
    return linePlanes.fitFiguresToPage(*question);
}

MExpQuestion* MGraphLineGenerator::generateQuestion()
{
    const MGraphLineSettings& st = current();
    m_attempts.restart();
    MMathList list;
    MLinearEquation line;
    int identity[6] = {};
    if (!chooseLine(list, line, identity))
        return m_attempts.cannotMakeQuestion("MGraphLineGenerator");

    auto question = std::make_unique<MExpQuestion>();
    question->setFormat(st.p_bMultipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(IdentityKind, identity[0], identity[1], identity[2], identity[3], identity[4],
                                   identity[5]);
    // Tested once the identity is set but before a plane is drawn, so a dropped question costs no
    // plotting.
    if (dropsRepeat(*question))
        return nullptr;
    question->setPrompt("Graph: ");
    m_description = graphLineDescriptions[std::clamp(st.p_nComplexity, 0, 3)];

    if (st.p_bProvideGraph)
        linePlanes.setWorkPlanes(*question, line);

    // The choice planes share their axes: made once, copied for each line.
    const std::unique_ptr<MGeometryGraph> bare(linePlanes.newChoicePlane());
    const auto choiceOf = [&bare](const MLinearEquation& shown) { return linePlanes.choice(*bare, shown); };
    question->setQuestionMath(list);
    question->setChoice(0, choiceOf(line), 1);
    // A line already offered draws the same plane, which the question refuses: it is dropped
    // before its plane is drawn and compared.
    QList<MLinearEquation> offered = {line};
    for (int i = 1; i <= 4; ++i) {
        for (;;) {
            if (!m_attempts.next())
                return m_attempts.cannotMakeQuestion("MGraphLineGenerator");
            int a = line.a();
            int b = line.b();
            int c = line.c();
            // The three changes are drawn independently and can combine: (2, 3, 6) swapped is (3,
            // 2, 6), and with both negations (-3, 2, -6). In about 42 percent of draws (0.75
            // cubed) none happens, and the unchanged key is rejected below.
            if (chance(25))
                std::swap(a, b);
            if (chance(25))
                c = -c;
            if (chance(25))
                a = -a;
            MLinearEquation wrong(a, b, c, 1);
            // Some keys have too few variants to fill four choices: (1, 1, 0) yields only one
            // other line, (-1, 1, 0). The occasional random line keeps the loop from spending the
            // whole budget on repeats.
            if (chance(5))
                wrong = MLinearEquation::randomLine(10, 1, 5);
            if (wrong.a() == 0 && wrong.b() == 0)
                continue;
            if (std::any_of(offered.begin(), offered.end(),
                            [&wrong](const MLinearEquation& earlier) { return linesCoincide(earlier, wrong); }))
                continue;
            // A line joins the offered ones only once its plane is accepted; after a refusal the
            // same slot is drawn again.
            if (question->setChoice(i, choiceOf(wrong), 0)) {
                offered.append(wrong);
                break;
            }
        }
    }
    // Without a work plane the question gets empty space after it instead.
    if (!st.p_bProvideGraph)
        question->setSpaceAfter(m_spaceTrailing);
    // Shuffled last, because the choices above are placed by index with the key at 0.
    question->shuffleChoices(1);
    return question.release();
}
