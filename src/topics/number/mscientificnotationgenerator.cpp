#include "mscientificnotationgenerator.h"

#include "carchive.h"
#include "choiceforms.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mnumber.h"
#include "mscinumber.h"
#include "scinotationtopics.h"

#include <vector>

VELTO_IMPLEMENT_SERIAL(MScientificNotationGenerator, "CObject", 1)

MScientificNotationGenerator::MScientificNotationGenerator()
{
    m_directions = "DIRECTIONS NOT SET";
    m_description = "Writing Using Scientific Notation";
}

MScientificNotationGenerator::~MScientificNotationGenerator() = default;

void MScientificNotationGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    serializeSciNotationSettings(ar, multipleChoice, sizeIndex, notation, includeAlmost);
    if (ar.isLoading())
        settingsLoaded();
}

void MScientificNotationGenerator::writeProblem(const MSciNumber& drawn, bool almost, int notation,
                                                MMathObject* question, MMathObject* answer, MSciNumber* number)
{
    if (notation == 1) {
        *question = MMathObject(drawn.toExpression());
        *answer = drawn.toDecimalText();
        *number = drawn;
        return;
    }
    *question = almost ? MMathObject(drawn.toExpression()) : drawn.toDecimalText();
    *number = sciNotationNormalised(drawn);
    *answer = MMathObject(number->toExpression());
}

void MScientificNotationGenerator::makeProblem(MMathObject* question, MMathObject* answer, MSciNumber* number,
                                               int identity[2]) const
{
    const MScientificNotationSettings& s = current();
    MSciNumber drawn;
    const bool almost =
        MSciNumber::random(&drawn, s.includeAlmost ? AlmostPercent : 0, sciNotationMaxExponent(s.sizeIndex));
    writeProblem(drawn, almost, s.notation, question, answer, number);
    identity[0] = s.notation;
    identity[1] = number->identityKey();
}

MExpQuestion* MScientificNotationGenerator::generateQuestion()
{
    m_attempts.restart();
    const bool standard = current().notation == 1;
    MMathObject question;
    MMathObject answer;
    MSciNumber number;
    int identity[2] = {0, 0};
    makeProblem(&question, &answer, &number, identity);

    MExpQuestion* q = newSciNotationQuestion(current().multipleChoice, m_answersRevealed, IdentityKind, identity[0],
                                             identity[1], 0);
    if (standard) {
        q->setPrompt("Write in standard notation: ");
        m_directions = "Write each number in standard notation.";
        m_description = "Changing Scientific Notation To Decimal Notation";
    } else {
        q->setPrompt("Write in scientific notation: ");
        m_directions = "Write each number in scientific notation.";
        m_description = "Writing Numbers in Scientific Notation";
    }
    q->setQuestionMath(MMathList(question));
    if (dropsRepeat(*q)) {
        delete q;
        return nullptr;
    }
    q->setChoice(0, answer, 1);

    // Wrong answers follow the typical mistakes, one more on top of the last: a refused attempt
    // is not undone. The numbers offered are compared by value as they print, besides the
    // question's own comparison, and one whose mantissa drifted into exponent form is not offered.
    // A shifted mantissa (88 for 8.8) changes how it prints and stays so for the mistakes on top
    // of it, which would leave the key alone in its form: until a wrong choice prints as the key
    // does, one that does not starts the mistakes over from the key.
    auto printedFormOf = [standard](const MSciNumber& n) {
        return standard ? choiceforms::printedForm(MMathList(n.toDecimalText()))
                        : choiceforms::printedForm(MExpression(MNumber(n.mantissa())));
    };
    const choiceforms::NumberForm keyForm = printedFormOf(number);
    bool keyFormShared = keyForm.kind == choiceforms::NumberForm::None;
    int misses = 0;
    std::vector<MSciNumber> offered{number};
    MSciNumber working = number;
    for (int i = 1; i <= 4;) {
        if (!m_attempts.next()) {
            delete q;
            return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
        }
        working.perturb();
        working = sciNotationTidied(working);
        bool refused = !sciNotationPrintsPlainly(working);
        for (const MSciNumber& earlier : offered)
            refused = refused || sciNotationSameValue(earlier, working);
        if (refused)
            continue;
        const bool asKey = printedFormOf(working) == keyForm;
        if (!keyFormShared && !asKey && misses < 40) {
            ++misses;
            working = number;
            continue;
        }
        const MMathObject choice = standard ? working.toDecimalText() : MMathObject(working.toExpression());
        if (q->setChoice(i, choice, 0)) {
            offered.push_back(working);
            keyFormShared = keyFormShared || asKey;
            ++i;
        }
    }
    q->shuffleChoices(1);
    return q;
}
