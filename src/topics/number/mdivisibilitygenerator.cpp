/*
 * Makes divisibility questions of two kinds, chosen by complexity: whether one number is divisible
 * by one divisor, or which divisors of a list divide a number. generateQuestion restarts the
 * attempt budget, lets one of the two make functions fill question, answer, prompt and identity,
 * checks for a repeat and then adds the choices. Settings are read through current(), so an open
 * dialog's values count before the stored ones. Each question made also rewrites the set's
 * directions and description.
 */
#include "mdivisibilitygenerator.h"

#include "carchive.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "numberfunctions.h"
#include "randomfunctions.h"

#include <QtGlobal>

void MDivisibilitySettings::clamp()
{
    multipleChoice = qBound(0, multipleChoice, 1);
    complexity = qBound(0, complexity, 1);
    useRuleFor6 = qBound(0, useRuleFor6, 1);
    useRuleFor9 = qBound(0, useRuleFor9, 1);
}

int MDivisibilitySettings::largestNumber() const
{
    static const int largest[] = {25, 50, 75, 100, 150, 200, 500, 1000, 2500, 10000};
    return sizeIndex >= 0 && sizeIndex <= 9 ? largest[sizeIndex] : 13;
}

std::vector<int> MDivisibilitySettings::divisors() const
{
    // Ascending order matters: the right answer is written in this order and so are the lists in
    // randomDivisorListChoice, so equal sets of divisors give equal text.
    std::vector<int> list = {2, 3, 5};
    if (useRuleFor6)
        list.push_back(6);
    if (useRuleFor9)
        list.push_back(9);
    list.push_back(10);
    return list;
}

CString MDivisibilitySettings::divisorListText() const
{
    CString text;
    for (int d : divisors())
        text += text.isEmpty() ? formatCString("%i", d) : formatCString(", %i", d);
    return text;
}

VELTO_IMPLEMENT_SERIAL(MDivisibilityGenerator, "CObject", 1)

MDivisibilityGenerator::MDivisibilityGenerator()
{
    m_directions = "DIRECTIONS NOT SET";
    m_description = "Divisibility";
}

MDivisibilityGenerator::~MDivisibilityGenerator() = default;

void MDivisibilityGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // The order of the fields is the file format; moving one would load existing files into the
    // wrong settings.
    serializeSettings(ar, ArchiveVersion, {&multipleChoice, &sizeIndex, &useRuleFor6, &useRuleFor9, &complexity});
}

int MDivisibilityGenerator::largestNumber() const
{
    return current().largestNumber();
}

CString MDivisibilityGenerator::randomDivisorListChoice() const
{
    // No list begins with 6 or 9, so cutting ", 6" and ", 9" is enough to remove them. With both
    // rules off "2, 3, 6, 9" becomes "2, 3". A result may therefore match another entry or the
    // right answer, and the caller must be ready to draw again.
    static const char* const lists[] = {"None",      "2",          "3",     "5",
                                        "2, 3, 6",   "3, 9",       "2, 5, 10", "2, 3, 6, 9",
                                        "2, 3, 5, 6, 10", "3, 5, 9", "3, 5",  "2, 3, 5, 6, 9, 10"};
    CString text(lists[randomInt(0, 11)]);
    if (text == "None")
        return text;
    if (!current().useRuleFor6)
        text.replaceAll(", 6", "");
    if (!current().useRuleFor9)
        text.replaceAll(", 9", "");
    return text;
}

bool MDivisibilityGenerator::makeSingleQuestion(MMathList& question, MMathList& answer, CString& prompt,
                                                int* identity)
{
    const int largest = largestNumber();
    const std::vector<int> list = current().divisors();
    int n = 0;
    int d = 0;
    for (;;) {
        if (!m_attempts.next())
            return false;
        n = randomInt(largest / 2, largest);
        d = list[size_t(randomInt(0, int(list.size()) - 1))];
        // Rounds n down to a multiple of d; in 33 of 100 draws a remainder of 1 to d - 1 is then
        // added, which makes the answer "No". For example 83 with d = 9 becomes 81, and adding 4
        // gives 85.
        n -= n % d;
        if (chance(33))
            n += randomInt(1, d - 1);
        // Keeps out 0 and the number equal to its divisor: 12 with d = 10 is rounded to 10 and
        // drawn again.
        if (n > d)
            break;
    }
    answer.append(MMathObject(n % d == 0 ? "Yes" : "No"));
    question.append(MMathObject(MExpression(n)));
    question.append(MMathObject(" by "));
    question.append(MMathObject(MExpression(d)));
    // The leading 0 marks a single-divisor question and the 1 in makeRulesQuestion a rules
    // question, so the same n gives different identities.
    const int ids[6] = {0, n, d, 0, 0, 0};
    std::copy(ids, ids + 6, identity);
    m_directions = "State if the first number is divisible by the second number.";
    prompt = "Is this divisible: ";
    m_description = "Divisibility with a Single Number";
    return true;
}

bool MDivisibilityGenerator::makeRulesQuestion(MMathList& question, MMathList& answer, CString& prompt,
                                               int* identity)
{
    // Any number will do here, so no attempt is spent and the function cannot fail: with the rule
    // for 9 on and 6 off, 90 gives "2, 3, 5, 9, 10" and 77 gives "None".
    const int largest = largestNumber();
    const int n = randomInt(largest / 2, largest);
    CString text;
    for (int d : current().divisors()) {
        if (n % d == 0)
            text += text.isEmpty() ? formatCString("%i", d) : formatCString(", %i", d);
    }
    answer.append(MMathObject(text.isEmpty() ? CString("None") : text));
    question.append(MMathObject(MExpression(n)));
    const int ids[6] = {1, n, 0, 0, 0, 0};
    std::copy(ids, ids + 6, identity);
    const CString listText = current().divisorListText();
    m_directions = "Each number is divisible by which of the following: " + listText + "?";
    prompt = "Which, of " + listText + ", are factors of: ";
    m_description = "Divisibility Rules for " + listText;
    return true;
}

MExpQuestion* MDivisibilityGenerator::generateQuestion()
{
    const MDivisibilitySettings& s = current();
    m_attempts.restart();
    const bool rules = s.complexity != 0;
    MMathList question;
    MMathList answer;
    CString prompt;
    int ids[6] = {};
    const bool made = rules ? makeRulesQuestion(question, answer, prompt, ids)
                            : makeSingleQuestion(question, answer, prompt, ids);
    if (!made)
        return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());

    auto* q = new MExpQuestion;
    q->setFormat(s.multipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);
    q->setAnswersRevealed(m_answersRevealed);
    q->setIdentityConstants(IdentityKind, ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
    q->setPrompt(prompt);
    q->setQuestionMath(question);
    // The check comes after the identity and the question are set and before work goes into
    // choices. The question is deleted here because it is not handed on.
    if (dropsRepeat(*q)) {
        delete q;
        return nullptr;
    }
    if (rules) {
        q->setNumChoices(MPreferences::global().numChoices);
        q->setChoice(0, answer, 1);
        // i moves on only when setChoice accepts the text. Each try costs an attempt, so the loop
        // ends even if too few different lists turn up.
        for (int i = 1; i <= 4;) {
            if (!m_attempts.next()) {
                delete q;
                return m_attempts.cannotMakeQuestion(runtimeClass()->name().data());
            }
            if (q->setChoice(i, MMathObject(randomDivisorListChoice()), 0))
                ++i;
        }
    } else {
        // Always the two choices "Yes" and "No", whatever the preference.
        q->setAvailableChoices(2);
        q->setNumChoices(2);
        q->setChoice(0, answer, 1);
        // "No" is tried first; when it is refused because the answer is already "No", the other
        // choice is "Yes".
        if (!q->setChoice(1, MMathObject("No"), 0))
            q->setChoice(1, MMathObject("Yes"), 0);
    }
    // The right answer sits at index 0 until here, so the shuffle has to follow the last
    // setChoice.
    q->shuffleChoices(1);
    return q;
}
