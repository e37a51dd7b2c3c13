/*
 * Builds one question from two linear equations a·x + b·y = c that have one whole-number solution,
 * none, or infinitely many. generateQuestion restarts the attempt budget, has buildSystem draw the
 * coefficients and derive the constants from a drawn solution, then wraps the result in a question
 * and adds four wrong choices. Every redraw loop spends from that one budget, so an unlucky run
 * ends in a failed question and not in an endless loop. The system's kind decides the answer and
 * where the wrong choices start from.
 */
#include "meqsystemsubstitutiongenerator.h"

#include "carchive.h"
#include "mbinaryrelation.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mlinearequation.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "morderedpair.h"
#include "mpreferences.h"
#include "mverticallist.h"
#include "randomfunctions.h"
#include "systemwronganswer.h"

#include <cstdlib>

int eqSystemNumberLimit(int numberSize)
{
    static const int limits[] = {4, 6, 8, 10, 12, 14, 20, 50, 100};
    // The index is tested here because the settings' clamp changes nothing, so an archived size
    // outside 0..8 gets this far.
    return numberSize >= 0 && numberSize <= 8 ? limits[numberSize] : 13;
}

VELTO_IMPLEMENT_SERIAL(MEqSystemSubstitutionGenerator, "CObject", 1)

MEqSystemSubstitutionGenerator::MEqSystemSubstitutionGenerator()
{
    m_directions = "DIRECTIONS NOT SET";
    m_description = "Solving Systems of Equations by Substitution";
}

MEqSystemSubstitutionGenerator::~MEqSystemSubstitutionGenerator() = default;

void MEqSystemSubstitutionGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // One array serves both directions, so fields are read in the order they were written.
    // Reordering it would make existing archives load into the wrong settings.
    int* fields[] = {&multipleChoice, &complexity, &numberSize, &xOnly, &includeSpecialCases, &includeHorizontalLines};
    if (ar.isStoring()) {
        ar.writeInt32(ArchiveVersion);
        for (int* field : fields)
            ar.writeInt32(*field);
        return;
    }
    if (ar.readInt32() > ArchiveVersion)
        throwFutureVersionError();
    for (int* field : fields)
        *field = ar.readInt32();
    settingsLoaded();
}

int MEqSystemSubstitutionGenerator::numberLimit() const
{
    return eqSystemNumberLimit(current().numberSize);
}

bool MEqSystemSubstitutionGenerator::buildSystem(MMathList& list, MMathObject& answer, MOrderedPair& answerPair,
                                                 int& kind, int coefficients[6])
{
    const MEqSystemSubstitutionSettings& st = current();
    const int n = numberLimit();
    // Redraws a coefficient while it is 1. False means the budget ran out, and the caller has to
    // give up too.
    auto drawCoefficient = [&](int& out) {
        do {
            if (!m_attempts.next())
                return false;
            out = randomInt(-n, n, true);
        } while (out == 1);
        return true;
    };

    int a1 = 0, b1 = 0, c1 = 0, a2 = 0, b2 = 0, c2 = 0, x0 = 0, y0 = 0;
    for (;;) {
        if (!m_attempts.next())
            return false;
        // Chosen outside the inner loop, so a redraw for parallel lines does not change the
        // decision.
        const bool horizontal = chance(50);
        int t = 0, u = 0;
        // Repeats until a1·b2 - a2·b1 is not 0, which makes the lines cross in exactly one point.
        // For example 2x + 3y with 4x + 6y is refused, since 4·3 = 2·6.
        do {
            if (!drawCoefficient(a1) || !drawCoefficient(t) || !drawCoefficient(a2) || !drawCoefficient(u))
                return false;
            // With t = 1 as well, b1 is 1 at every complexity, so the first equation is simply y =
            // c1.
            if (st.includeHorizontalLines && horizontal) {
                a1 = 0;
                t = 1;
            }
            if (st.complexity == 0) {
                b1 = 1;
                b2 = 1;
            } else if (st.complexity == 1) {
                b1 = 1;
                b2 = u;
            } else {
                b1 = t;
                b2 = u;
            }
        } while (a2 * b1 == a1 * b2);
        x0 = randomInt(-n, n);
        // Deriving y0 from x0 gives c1 = a1·x0·(1 - b1). With a1 = 2, b1 = 3 and x0 = -1, y0 is 2
        // and c1 is -2 + 6 = 4; with b1 = 1, c1 is 0. A horizontal first line needs its own y0,
        // because a1 = 0 would always give 0.
        y0 = a1 != 0 ? -a1 * x0 : randomInt(-n, n);
        c1 = a1 * x0 + b1 * y0;
        // Constants beyond three times the limit are refused; continue starts again with fresh
        // coefficients, not just a new point.
        if (std::abs(c1) > 3 * n)
            continue;
        c2 = a2 * x0 + b2 * y0;
        if (std::abs(c2) > 3 * n)
            continue;
        break;
    }

    kind = EqSystemOneSolution;
    // Replaces the second equation in 14% of the systems that allow it. Two equations both shown
    // solved for y would give the case away at a glance, and a first equation y = c1 is left
    // alone.
    if (st.includeSpecialCases && st.complexity != 0 && (a1 != 0 || b1 != 1) && chance(14)) {
        int k = 0;
        do {
            if (!m_attempts.next())
                return false;
            k = randomInt(-3, 3, true);
        } while (k == 1);
        // Multiplying the left side by k keeps the slope. From 2x + 3y = 4 and k = -2 comes -4x -
        // 6y, which is the same line when c2 = -8 and a parallel one otherwise.
        a2 = k * a1;
        b2 = k * b1;
        if (chance(50)) {
            do {
                if (!m_attempts.next())
                    return false;
                c2 = randomInt(-n, n);
            } while (c2 == k * c1);
            kind = EqSystemParallel;
        } else {
            c2 = k * c1;
            kind = EqSystemSameLine;
        }
    }

    MEquation e1 = MLinearEquation(a1, b1, c1, 0).standardForm();
    MEquation e2 = MLinearEquation(a2, b2, c2, 0).standardForm();
    if (st.complexity == 0 || st.complexity == 1) {
        MEquation solved;
        // An equation that cannot be solved for y stays in standard form.
        if (e1.solveForVariable('y', &solved, 603))
            e1 = solved;
        if (st.complexity == 0 && e2.solveForVariable('y', &solved, 603))
            e2 = solved;
    }
    // Swapped only for display, after the solving: the solved equation may stand first or second,
    // while the coefficients are reported in the order they were built.
    if (chance(50))
        std::swap(e1, e2);
    MVerticalList lines;
    lines.appendLine(MMathObject(e1));
    lines.appendLine(MMathObject(e2));
    list.deleteAll();
    list.append(MMathObject(lines));

    const int built[6] = {a1, b1, c1, a2, b2, c2};
    for (int i = 0; i < 6; ++i)
        coefficients[i] = built[i];
    // The special kinds leave answerPair untouched, so a caller must check kind before using it.
    if (kind == EqSystemOneSolution) {
        answerPair = MOrderedPair(MExpression(x0), MExpression(y0));
        answer = st.xOnly ? MMathObject(MExpression(x0)) : MMathObject(answerPair);
    } else {
        answer = MMathObject(kind == EqSystemSameLine ? "Infinite number of solutions" : "No solution");
    }
    return true;
}

MExpQuestion* MEqSystemSubstitutionGenerator::generateQuestion()
{
    const MEqSystemSubstitutionSettings& st = current();
    m_attempts.restart();
    const int n = numberLimit();
    MMathList list;
    MMathObject answer;
    MOrderedPair pair;
    int kind = 0;
    int coefficients[6] = {};
    if (!buildSystem(list, answer, pair, kind, coefficients))
        return m_attempts.cannotMakeQuestion("MEqSystemSubstitutionGenerator");

    auto* question = new MExpQuestion;
    question->setFormat(st.multipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(IdentityKind, coefficients[0], coefficients[1], coefficients[2], coefficients[3],
                                   coefficients[4], coefficients[5]);
    if (st.xOnly) {
        m_directions = "Use substitution to find the x-coordinate of the solution to each system.";
        question->setPrompt("Find x by substitution: ");
    } else {
        m_directions = "Solve each system by substitution.";
        question->setPrompt("Solve by substitution: ");
    }
    question->setQuestionMath(list);
    // The question belongs to this method until it is returned, so each early exit from here on
    // deletes it.
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    question->setChoice(0, answer, 1);

    // A special system has no single solution to disturb, so a random point stands in as the base
    // of the wrong choices.
    if (kind != EqSystemOneSolution)
        pair = MOrderedPair(MExpression(randomInt(-n, n, true)), MExpression(randomInt(-n, n, true)));
    // Four wrong choices are made whatever the preferred number of choices; a candidate that
    // setChoice refuses is drawn again.
    for (int i = 1; i <= 4; ++i) {
        MMathObject candidate;
        do {
            if (!m_attempts.next()) {
                delete question;
                return m_attempts.cannotMakeQuestion("MEqSystemSubstitutionGenerator");
            }
            makeSystemWrongAnswer(pair, candidate, n, st.xOnly != 0);
        } while (!question->setChoice(i, candidate, 0));
    }
    question->shuffleChoices(1);
    return question;
}
