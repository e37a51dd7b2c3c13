#pragma once

// What a word problem's builder leaves for its generator once the story is written: the person of
// the story, up to four typical-mistake answers and what the random wrong answers are made from.
// The one-step, proportion and similar-figure word problems each hold one and fill their wrong
// answers with fillWordProblemChoices.

#include "cstring.h"
#include "mexpression.h"

#include <array>
#include <cstdint>

class MAttemptBudget;
class MExpQuestion;

struct MWordProblemData
{
    // The person of the story (a first name or a relative's noun) and the pronouns used for them.
    CString personName;
    CString subjectPronoun;
    CString possessivePronoun;
    // Rewritten whenever a person is drawn; reset keeps them.
    CString subjectPronounCapitalized;
    CString possessivePronounCapitalized;
    // Typical-mistake answers as finished texts; an empty text is none.
    std::array<CString, 4> wrongAnswerTexts;
    // Typical-mistake answers as expressions; one equivalent to 0 is none.
    std::array<MExpression, 4> wrongAnswerExpressions;
    // Put before and after the number of a random wrong answer (never a typical mistake).
    CString choicePrefix;
    CString choiceSuffix;
    // The suffix after the number 1 when it differs (" Pound" beside " Pounds"); empty: choiceSuffix.
    CString choiceSuffixOne;
    // Random wrong answers are amounts of money.
    std::int32_t moneyAnswer = 0;
    // The wrong answers are expressions (random ones mixed numbers), not texts.
    std::int32_t expressionChoices = 0;
    // Bounds of random mixed-number wrong answers; set once by the owner, reset keeps them.
    std::int32_t randomLow = 1;
    std::int32_t randomHigh = 10;
    // The correct answer's value, which the random wrong answers walk away from; the filler
    // overwrites it.
    double answerValue = 0.0;
    // Kind of the problem's numbers: 0 not set, 1 decimal, 3 integer, 4 mixed number.
    std::int32_t numberKind = 0;
    // Random wrong answers are rounded to 1/roundingStep (1 whole numbers, 100 cents).
    std::int32_t roundingStep = 1;

    // Before each problem: no person, no typical mistakes, no prefix or suffix, both flags off,
    // the answer 0 of no kind with step 1.
    void reset();
};

// Fills choices 1 to 4 of a question whose choice 0 holds the correct answer: the typical mistakes
// of the record first, then random wrong answers (texts walking away from answerValue, or mixed
// numbers between randomLow and randomHigh), each offered until one is accepted. No text whose
// number prints as 0 is offered. Every offer takes
// an attempt from attempts (a budget of its own when null); false when the attempts ran out before
// all four were set.
bool fillWordProblemChoices(MWordProblemData& data, MExpQuestion& question, MAttemptBudget* attempts = nullptr);
