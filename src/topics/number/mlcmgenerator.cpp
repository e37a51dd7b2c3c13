/*
 * Makes least-common-multiple questions: it draws numbers into m_numbers until their LCM is
 * acceptable, then offers the GCF, the product and made-up values as wrong answers. The attempt
 * budget is restarted once per question and then spent while wrong answers are sought. A question
 * that repeats an earlier one is dropped before any choices are made for it.
 */
#include "mlcmgenerator.h"

#include "carchive.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "randomfunctions.h"

VELTO_IMPLEMENT_SERIAL(MLCMGenerator, "CObject", 1)

VELTO_IMPLEMENT_SERIAL_FACTORY(MLCMMonomialsGenerator, "MLCMGenerator", 1, []() -> CObject* {
    auto* g = new MLCMMonomialsGenerator;
    g->monomials = 1;
    return g;
})

MLCMGenerator::MLCMGenerator()
{
    m_directions = "DIRECTIONS NOT SET";
    m_description = "DESCRIPTION NOT SET";
}

MLCMGenerator::~MLCMGenerator() = default;

// The LCM comes before the GCF here, the reverse of the GCF generator. Both have the same type, so
// swapped arguments would still compile.
bool MLCMGenerator::buildNumbers(MMathList& list, MExpression& lcm, MExpression& gcf, MExpression& product,
                                 int* identity)
{
    const MCommonFactorDraw d = draw();
    MExpression common;
    int c = 1;
    d.beginNumbers(identity, common, c);
    // Drawn once, before the loop. Drawing it again for each set of numbers would let far more
    // questions through in which the LCM is one of the numbers.
    const bool waiver = chance(d.threeNumbers ? 13 : 8);
    // The loop has no attempt check of its own; it relies on drawNumbers to return false when the
    // budget is spent.
    for (;;) {
        if (!d.drawNumbers(common, c, m_numbers, identity))
            return false;
        lcm = d.leastCommonMultiple(m_numbers);
        bool lcmIsANumber = false;
        // For 4 and 12 the LCM is 12, one of the numbers, so without the waiver they are drawn
        // again; 4 and 6 also give 12 but are kept.
        for (int i = 0; i < d.count(); ++i)
            lcmIsANumber = lcmIsANumber || MExpression::isEquivalent(lcm, m_numbers[i]);
        if (waiver || !lcmIsANumber)
            break;
    }
    gcf = d.greatestCommonFactor(m_numbers);
    product = m_numbers[0];
    for (int i = 1; i < d.count(); ++i)
        product.multiplyBy(m_numbers[i]);
    product.simplify(SIMPLIFY_STANDARD);
    alphabetizeLetters(product);
    d.fillMathList(m_numbers, list);
    return true;
}

bool MLCMGenerator::addChoices(MExpQuestion* question, const MExpression& lcm, const MExpression& gcf,
                               const MExpression& product) const
{
    int a = 1;
    lcm.termIntegerValue(&a);
    question->setChoice(0, MMathObject(lcm), 1);
    // A GCF equal to the LCM is refused, and the product is then tried at place 1 instead of 2.
    int index = question->setChoice(1, MMathObject(gcf), 0) ? 2 : 1;
    // A product equal to the LCM (pairwise co-prime numbers) is refused and takes no place.
    if (question->setChoice(index, MMathObject(product), 0))
        ++index;
    while (index <= 4) {
        if (!m_attempts.next())
            return false;
        const MExpression wrong = makeDistractor(lcm, a);
        if (!wrong.isLegal())
            return false;
        if (question->setChoice(index, MMathObject(wrong), 0))
            ++index;
    }
    return true;
}

MExpQuestion* MLCMGenerator::generateQuestion()
{
    const MLCMSettings& s = current();
    m_attempts.restart();
    MMathList list;
    MExpression lcm;
    MExpression gcf;
    MExpression product;
    int ids[6] = {};
    if (!buildNumbers(list, lcm, gcf, product, ids))
        return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());

    auto* q = new MExpQuestion;
    q->setFormat(s.multipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);
    q->setNumChoices(MPreferences::global().numChoices);
    q->setAnswersRevealed(m_answersRevealed);
    q->setIdentityConstants(IdentityKind, ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
    q->setPrompt("Find the LCM: ");
    m_directions = "Find the LCM of each.";
    m_description = CString("Finding the LCM of ") + (s.threeNumbers ? "Three" : "Two")
        + (s.monomials ? " Monomials" : " Numbers");
    q->setQuestionMath(list);
    if (dropsRepeat(*q)) {
        delete q;
        return nullptr;
    }
    if (!addChoices(q, lcm, gcf, product)) {
        delete q;
        return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
    }
    q->shuffleChoices(1);
    return q;
}
