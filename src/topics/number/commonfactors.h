#pragma once

// What the greatest-common-factor and least-common-multiple topics share: their settings, size
// table, random factors, the numbers of a question (a common factor times distinct cofactors),
// their wrong answers and the data exchange of their dialogs.

#include "mattemptbudget.h"
#include "mexpression.h"
#include "mqueryoptions.h"
#include "ovxexchange.h"

#include <QtGlobal>

class MMathList;

// The four settings in archive order; the topics differ in the default size.
template <int DefaultSizeIndex>
struct MCommonFactorSettings
{
    int sizeIndex = DefaultSizeIndex;   // index into the largest numbers 20 ... 1000
    int threeNumbers = 0;
    int monomials = 0;
    int multipleChoice = 0;

    // The switches brought into what the dialog can set; sizeIndex stays (13 beyond the table).
    void clamp()
    {
        threeNumbers = qBound(0, threeNumbers, 1);
        monomials = qBound(0, monomials, 1);
        multipleChoice = qBound(0, multipleChoice, 1);
    }
};

// The letters of every term in alphabetical order, as a teacher writes 80x²y.
void alphabetizeLetters(MExpression& e);

// The largest number of a size; 13 for an index outside 0 ... 9.
int commonFactorLargestNumber(int sizeIndex);

// The draws of one question: its settings, its two letters (variable A and variable B) and the
// attempt budget every redraw takes from.
struct MCommonFactorDraw
{
    int largest = 13;
    bool monomials = false;
    bool threeNumbers = false;
    MExpression* variableA = nullptr;
    MExpression* variableB = nullptr;
    MAttemptBudget* attempts = nullptr;

    int count() const { return threeNumbers ? 3 : 2; }

    // An integer 2 ... largest / divisor, or for monomials such a coefficient times 1, A, A², B, B²
    // or AB; its value (a monomial's coefficient) x 1000 and degree go to the out-parameters.
    MExpression randomFactor(int divisor, int& value1000, int& degree) const;
    // The letters (drawn for every question), the variant code into identity[0] and the common
    // factor: 1 with 5 % chance, else a random factor with divisor 4; c is its coefficient.
    void beginNumbers(int* identity, MExpression& common, int& c) const;
    // Distinct cofactors times the common factor, in generation order, with the identity entries
    // (coefficient and cofactor degree of each, largest coefficient first). A monomial question
    // always holds a letter. False when the attempts ran out.
    bool drawNumbers(const MExpression& common, int c, MExpression* numbers, int* identity) const;
    // The numbers separated by ", ".
    void fillMathList(const MExpression* numbers, MMathList& list) const;
    MExpression greatestCommonFactor(const MExpression* numbers) const;
    MExpression leastCommonMultiple(const MExpression* numbers) const;
    // A wrong answer made from the answer and its coefficient a: a proper divisor or a number
    // 2 ... a - 1 in place of a, 2 to 5 times the answer, and for monomials a letter more or less.
    // The illegal expression when the attempts ran out.
    MExpression makeDistractor(const MExpression& answer, int a) const;
};

// The data exchange of both dialogs.
template <class Settings>
void exchangeCommonFactorSettings(const MQueryOptions& dialog, const ExchangeContext& context, Settings& s,
                                  int& numQuestions)
{
    auto node = [&dialog](const char* name) { return dialog.findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), numQuestions);
    exchangeValue(context, node("numRange"), s.sizeIndex);
    exchangeRadioIndex(context, node("IDC_TWO"), s.threeNumbers);
    exchangeRadioIndex(context, node("IDC_NUMBERS"), s.monomials);
    exchangeRadioIndex(context, node("freeResponse"), s.multipleChoice);
}
