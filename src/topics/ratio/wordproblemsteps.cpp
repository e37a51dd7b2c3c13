/*
 * Supplies the small steps that a word problem generator runs in turn to get from an empty record
 * to a finished question. The record, the two lists and the attempt budget belong to the caller
 * and are passed by reference, so nothing is kept here between calls. The kind draw and the wrong
 * answers take their tries from an MAttemptBudget, and running out is reported by 0 or null.
 */
#include "wordproblemsteps.h"

#include "mattemptbudget.h"
#include "mexpquestion.h"
#include "mgenerator.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "mwordproblemdata.h"
#include "numberwords.h"
#include "randomfunctions.h"
#include "textfunctions.h"
#include "wordbank.h"

int wordProblemSizeLimit(int sizeIndex)
{
    static const int limits[] = {5, 10, 15, 20, 25, 30, 50, 100, 200, 500};
    // Index 9 gives 500; -1 and 10 both fall outside the table and give 13.
    return sizeIndex >= 0 && sizeIndex <= 9 ? limits[sizeIndex] : 13;
}

int drawWordProblemKind(int kind1On, int kind11On, int kind21On, MAttemptBudget& attempts)
{
    while (attempts.next()) {
        // b is 0, 10 or 20. A kind that is off costs an attempt and is drawn again, which keeps
        // the kinds that are on equally likely.
        const int b = randomInt(0, 2) * 10;
        if ((b == 0 && !kind1On) || (b == 10 && !kind11On) || (b == 20 && !kind21On))
            continue;
        return b + 1;
    }
    return 0;
}

void resetWordProblem(MWordProblemData& data, MMathList& question, MMathList& answer)
{
    data.reset();
    question.deleteAll();
    answer.deleteAll();
}

void drawWordProblemPerson(MWordProblemData& data)
{
    randomPersonName(data.personName, data.subjectPronoun, data.possessivePronoun);
    data.subjectPronounCapitalized = capitalizeFirstLetter(data.subjectPronoun);
    data.possessivePronounCapitalized = capitalizeFirstLetter(data.possessivePronoun);
}

void setWordProblemSentence(MMathList& question, const CString& sentence)
{
    question.setText(withNumberArticles(sentence), MExpQuestion::columnQuestionWidth(), nullptr);
}

void setWordProblemAnswer(MMathList& answer, const CString& text)
{
    answer.deleteAll();
    answer.append(MMathObject(text));
}

CString wordProblemValueText(double value, const CString& suffix)
{
    CString text;
    // "%g" drops trailing zeros, so 4.0 with " cm" reads "4 cm", and it keeps six significant
    // digits.
    text.format("%g%s", value, suffix.data());
    return text;
}

MExpQuestion* makeWordProblemQuestion(MGenerator& generator, const MMathList& question, const MMathList& answer,
                                      int identityKind, const int identity[5], bool multipleChoice, int answersRevealed,
                                      const CString& leadText, MWordProblemData& data, MAttemptBudget& attempts)
{
    auto* made = new MExpQuestion;
    made->setFormat(multipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);
    made->setNumChoices(MPreferences::global().numChoices);
    made->setAnswersRevealed(answersRevealed);
    made->setIdentityConstants(identityKind, identity[0], identity[1], identity[2], identity[3], identity[4], 0);
    made->setPrompt(leadText);
    made->setQuestionMath(question);
    // The identity and the question must be set before this test. Each early return deletes the
    // question, so the caller owns one only when the result is not null.
    if (generator.dropsRepeat(*made)) {
        delete made;
        return nullptr;
    }
    made->setChoice(0, answer, 1);
    if (!fillWordProblemChoices(data, *made, &attempts)) {
        delete made;
        return nullptr;
    }
    made->shuffleChoices(true);
    return made;
}
