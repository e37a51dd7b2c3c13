/*
 * Makes greatest-common-factor questions: it draws the numbers into m_numbers, computes their GCF
 * and LCM, and puts the GCF among wrong answers. The attempt budget is restarted once per question
 * and then spent while wrong answers are sought. A failed draw or a shortage of wrong answers ends
 * in cannotMakeQuestion, while a repeated question just gives null.
 */
#include "mgcfgenerator.h"

#include "carchive.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"

VELTO_IMPLEMENT_SERIAL(MGCFGenerator, "CObject", 1)

VELTO_IMPLEMENT_SERIAL_FACTORY(MGCFMonomialsGenerator, "MGCFGenerator", 1, []() -> CObject* {
    auto* g = new MGCFMonomialsGenerator;
    g->monomials = 1;
    return g;
})

MGCFGenerator::MGCFGenerator()
{
    m_directions = "DIRECTIONS NOT SET";
    m_description = "DESCRIPTION NOT SET";
}

MGCFGenerator::~MGCFGenerator() = default;

bool MGCFGenerator::buildNumbers(MMathList& list, MExpression& gcf, MExpression& lcm, int* identity)
{
    const MCommonFactorDraw d = draw();
    MExpression common;
    int c = 1;
    d.beginNumbers(identity, common, c);
    if (!d.drawNumbers(common, c, m_numbers, identity))
        return false;
    gcf = d.greatestCommonFactor(m_numbers);
    lcm = d.leastCommonMultiple(m_numbers);
    d.fillMathList(m_numbers, list);
    return true;
}

bool MGCFGenerator::addChoices(MExpQuestion* question, const MExpression& gcf, const MExpression& lcm) const
{
    int a = 1;
    gcf.termIntegerValue(&a);
    question->setChoice(0, MMathObject(gcf), 1);
    // When all the numbers are equal, say 6 and 6, the LCM is also 6; the repeat is refused and
    // the first made-up answer takes place 1.
    int index = question->setChoice(1, MMathObject(lcm), 0) ? 2 : 1;
    // The index moves on only when a choice is accepted, so a refused answer costs an attempt and
    // the same place is tried again.
    while (index <= 4) {
        if (!m_attempts.next())
            return false;
        const MExpression wrong = makeDistractor(gcf, a);
        if (!wrong.isLegal())
            return false;
        if (question->setChoice(index, MMathObject(wrong), 0))
            ++index;
    }
    return true;
}

MExpQuestion* MGCFGenerator::generateQuestion()
{
    const MGCFSettings& s = current();
    m_attempts.restart();
    MMathList list;
    MExpression gcf;
    MExpression lcm;
    int ids[6] = {};
    if (!buildNumbers(list, gcf, lcm, ids))
        return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());

    auto* q = new MExpQuestion;
    q->setFormat(s.multipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);
    q->setNumChoices(MPreferences::global().numChoices);
    q->setAnswersRevealed(m_answersRevealed);
    q->setIdentityConstants(IdentityKind, ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
    q->setPrompt("Find the GCF: ");
    m_directions = "Find the GCF of each.";
    m_description = CString("Finding the GCF of ") + (s.threeNumbers ? "Three" : "Two")
        + (s.monomials ? " Monomials" : " Numbers");
    q->setQuestionMath(list);
    // The question still belongs to this method, so it is deleted before each early return.
    // Testing for a repeat here saves making wrong answers for a question that is dropped.
    if (dropsRepeat(*q)) {
        delete q;
        return nullptr;
    }
    if (!addChoices(q, gcf, lcm)) {
        delete q;
        return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
    }
    q->shuffleChoices(1);
    return q;
}
