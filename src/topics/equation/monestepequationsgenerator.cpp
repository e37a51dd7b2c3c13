#include "monestepequationsgenerator.h"

#include "carchive.h"
#include "mbinaryrelation.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreferences.h"
#include "msolutionset.h"
#include "numberfunctions.h"
#include "randomexpressions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"

#include <QList>

#include <cmath>

namespace {

// The value times 1000 truncated toward zero (2.5 gives 2500, 1/3 gives 333). A product a rounding
// error below a whole number (1.005 × 1000 gives 1004.9999999999999) counts as that number.
int oneStepThousandths(const MExpression& e)
{
    double v = 0.0;
    if (!e.approximate(&v, 0, 0.0))
        return 0;
    const double scaled = v * 1000.0;
    const double nearest = std::round(scaled);
    return truncateToInt(nearlyEqual(scaled, nearest) ? nearest : scaled);
}

// a becomes -a (an improper fraction shown as a mixed number when mixedNumber is set) and a1000
// follows it.
void makeOneStepConstantPositive(MExpression& a, int& a1000, bool mixedNumber)
{
    a = MExpression::makeNegative(a);
    a.simplify(SIMPLIFY_STANDARD);
    a1000 = -a1000;
    MExpression mixed;
    if (mixedNumber && a.quotientToMixedNumber(mixed))
        a = mixed;
}

// A finite set of the one value, an improper fraction shown as a mixed number.
MSolutionSet oneValueSolutionSet(const MExpression& value)
{
    MSolutionSet set;
    set.addValue(value, 1);
    set.valuesToMixedNumbers();
    return set;
}

// Offers the set at index, which moves on when it is accepted. The question refuses a set equal to
// an earlier choice, but it tells a mixed number from the equal fraction and a decimal from the
// equal fraction, so a value nearly equal to an earlier choice's (values) is refused here first.
void offerOneStepChoice(MExpQuestion* question, int& index, const MSolutionSet& set, const MExpression& value,
                        QList<double>& values)
{
    double v = 0.0;
    if (!value.approximate(&v, 0, 0.0))
        return;
    for (double earlier : values) {
        if (nearlyEqual(v, earlier))
            return;
    }
    if (question->setChoice(index, MMathObject(set), 0)) {
        values.append(v);
        ++index;
    }
}

} // namespace

int MOneStepEquationsSettings::limit() const
{
    static const int limits[] = {5, 10, 15, 20, 30, 40, 50, 100, 1000};
    return numberSize >= 0 && numberSize <= 8 ? limits[numberSize] : 13;
}

VELTO_IMPLEMENT_SERIAL(MOneStepEquationsGenerator, "CObject", 1)

MOneStepEquationsGenerator::MOneStepEquationsGenerator()
{
    m_directions = "Solve each equation.";
    m_description = "Solving One-Step Equations";
}

MOneStepEquationsGenerator::~MOneStepEquationsGenerator() = default;

void MOneStepEquationsGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    int* all[] = {&multipleChoice,        &numberSize,           &numberFormat,     &variableSide, &complexity,
                  &constantMinusVariable, &negativePlusVariable, &subtractNegative, &addNegative,
                  &negativesInParentheses};
    if (ar.isStoring()) {
        ar.writeInt32(ArchiveVersion);
        for (int* field : all)
            ar.writeInt32(*field);
        return;
    }
    if (ar.readInt32() > ArchiveVersion)
        throwFutureVersionError();
    for (int* field : all)
        *field = ar.readInt32();
    settingsLoaded();
}

int MOneStepEquationsGenerator::numberLimit() const
{
    return current().limit();
}

bool buildOneStepSides(const MOneStepEquationsSettings& st, int g, bool inequality, MAttemptBudget& attempts,
                       const MExpression& x, MExpression* variableSide, MExpression* rightSide, MExpression* constant,
                       int* operation, int* constant1000, int* solution1000)
{
    const int kind = numberKindFromThreeWayOption(st.numberFormat);
    const bool integers = st.numberFormat == 0;
    // Any other format draws decimals and is treated as decimals throughout.
    const bool decimals = kind == RandomDecimal;

    int op = MOneStepEquationsGenerator::Addition;
    if (st.complexity == 0)
        op = randomInt(0, 1);
    else if (st.complexity == 1)
        op = randomInt(2, 3);
    else if (st.complexity == 2)
        op = randomInt(0, 3);

    MExpression a;
    randomNumberExpression(a, -g, g, kind, true);
    if (op == MOneStepEquationsGenerator::Multiplication || op == MOneStepEquationsGenerator::Division) {
        while (MExpression::isEquivalent(a, MExpression::one) || MExpression::isEquivalent(a, MExpression::minusOne)) {
            if (!attempts.next())
                return false;
            randomNumberExpression(a, -g, g, kind, true);
        }
    }
    int a1000 = oneStepThousandths(a);
    MExpression s;
    randomNumberExpression(s, -g, g, kind);

    MExpression v;
    MExpression b;
    switch (op) {
    case MOneStepEquationsGenerator::Addition:
        if (chance(50) && (a1000 > 0 || st.negativePlusVariable)) {
            v = MExpression::makeSum(a, x);
        } else {
            if (a1000 < 0 && !st.addNegative)
                makeOneStepConstantPositive(a, a1000, !inequality);
            // x + 1·a: the 1 is not drawn, and a negative a can show in parentheses.
            v = MExpression::makeSum(x, MExpression::makeProduct(MExpression(1), a));
            if (st.negativesInParentheses)
                v.setDisplayOption(NegativeConstantsInParentheses, false);
        }
        b = MExpression::makeSum(s, a);
        break;
    case MOneStepEquationsGenerator::Subtraction:
        if ((st.subtractNegative && chance(15)) || (st.constantMinusVariable && chance(40))) {
            v = a.makeDifference(x);
            b = a.makeDifference(s);
        } else {
            if (a1000 < 0 && !st.subtractNegative)
                makeOneStepConstantPositive(a, a1000, !inequality);
            v = x.makeDifference(a);
            if (st.negativesInParentheses)
                v.setDisplayOption(NegativeConstantsInParentheses, false);
            b = s.makeDifference(a);
        }
        break;
    case MOneStepEquationsGenerator::Multiplication:
        if (decimals) {
            // Decimals whose product needs no more than three places.
            do {
                if (!attempts.next())
                    return false;
                randomNumberExpressionWithValue(a, -g, g, RandomDecimal, a1000, true, 1);
                randomNumberExpression(s, -g, g, RandomDecimal);
            } while (a.maxDecimalPlaces() + s.maxDecimalPlaces() > 3 || a.equalsInteger(-1));
        }
        v = MExpression::makeProduct(a, x);
        if (inequality) {
            v.simplify(SIMPLIFY_STANDARD);
            v.pullCoefficientsOutOfQuotients(0);
        } else if (a.isNumericFraction()) {
            v.pullCoefficientsOutOfQuotients(0);
        }
        b = MExpression::makeProduct(a, s);
        break;
    default: {
        if (a1000 < 0 && !a.isNumericFraction())
            makeOneStepConstantPositive(a, a1000, !inequality);
        MExpression quotient;
        if (decimals) {
            // A positive one-place divisor and a one-place quotient, not both whole, the quotient
            // not -1; the solution is their product.
            int b1000 = 0;
            do {
                if (!attempts.next())
                    return false;
                randomNumberExpressionWithValue(b, -g, g, RandomDecimal, b1000, true, 1, 0, 1);
                randomNumberExpressionWithValue(a, 0, g, RandomDecimal, a1000, true, 1, 0, 1);
            } while ((b1000 % 1000 == 0 && a1000 % 1000 == 0) || b1000 == -1000);
            s = MExpression::makeProduct(a, b);
            s.simplify(SIMPLIFY_STANDARD);
            quotient = b;
        }
        v = MExpression::makeQuotient(x, a);
        v.simplify(SIMPLIFY_STANDARD);
        if (a.isNumericFraction())
            v.pullCoefficientsOutOfQuotients(0);
        // Mostly a whole quotient of 2 to g in size.
        if (chance(80) && integers)
            s = MExpression(randomInt(2, g) * randomInt(-1, 1, true) * (a1000 / 1000));
        // The drawn quotient is s / a; simplifying s / a afresh could write it as a fraction.
        b = decimals ? quotient : MExpression::makeQuotient(s, a);
        break;
    }
    }

    *solution1000 = oneStepThousandths(s);
    b.simplify(SIMPLIFY_STANDARD);
    *variableSide = v;
    *constant = a;
    *rightSide = b;
    *operation = op;
    *constant1000 = a1000;
    return true;
}

bool MOneStepEquationsGenerator::buildEquation(const MExpression& x, MEquation* equation, MExpression* constant,
                                               MExpression* rightSide, int* operation, int* constant1000,
                                               int* solution1000) const
{
    const MOneStepEquationsSettings& st = current();
    MExpression v;
    if (!buildOneStepSides(st, numberLimit(), false, m_attempts, x, &v, rightSide, constant, operation, constant1000,
                           solution1000))
        return false;
    MExpression& b = *rightSide;
    if (st.numberFormat == 1 && chance(60)) {
        MExpression mixed;
        if (b.quotientToMixedNumber(mixed))
            b = mixed;
    }
    if (st.variableSide == 0 || (st.variableSide == 2 && chance(50)))
        *equation = MEquation(v, b);
    else
        *equation = MEquation(b, v);
    return true;
}

MExpQuestion* MOneStepEquationsGenerator::generateQuestion()
{
    const MOneStepEquationsSettings& st = current();
    m_attempts.restart();
    const int g = numberLimit();
    const int kind = numberKindFromThreeWayOption(st.numberFormat);
    const bool decimals = kind == RandomDecimal;

    MExpression x;
    randomVariableExpression(x);

    MEquation equation;
    MExpression a;
    MExpression b;
    int op = 0;
    int a1000 = 0;
    int s1000 = 0;
    MSolutionSet answer;
    for (;;) {
        if (!m_attempts.next() || !buildEquation(x, &equation, &a, &b, &op, &a1000, &s1000))
            return m_attempts.cannotMakeQuestion("MOneStepEquationsGenerator");
        answer = MSolutionSet();
        MEquation solved(equation);
        if (solved.solve(&answer, nullptr, true) && answer.kind() == SOLUTION_FINITE && answer.count() == 1)
            break;
    }
    if (decimals)
        answer.approximateValues();
    answer.valuesToMixedNumbers();

    auto* question = new MExpQuestion;
    question->setFormat(st.multipleChoice == 1 ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(IdentityKind, op, a1000, s1000, 0, 0, 0);
    question->setPrompt("Solve: ");

    static const char* const byComplexity[] = {"Solving One-Step Equations By Adding/Subtracting",
                                               "Solving One-Step Equations By Multiplying/Dividing",
                                               "Solving One-Step Equations Containing"};
    static const char* const byFormat[] = {" Integers", " Fractions", " Decimals"};
    // An unknown complexity makes additions, an unknown format decimals.
    m_description = CString(byComplexity[st.complexity >= 0 && st.complexity <= 2 ? st.complexity : 0])
        + CString(byFormat[st.numberFormat == 0 || st.numberFormat == 1 ? st.numberFormat : 2]);

    question->setQuestionMath(MMathList(MMathObject(equation)));
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    question->setChoice(0, MMathObject(answer), 1);
    MExpression key;
    answer.valueAt(0, &key);
    QList<double> values;
    double keyValue = 0.0;
    if (key.approximate(&keyValue, 0, 0.0))
        values.append(keyValue);

    // The other operations on the right side and the constant; the inverse one gives the answer
    // and is refused as equal to it. Numbers of three or more digits are skipped.
    int index = 1;
    const MExpression candidates[] = {MExpression::makeSum(b, a), b.makeDifference(a), MExpression::makeQuotient(b, a),
                                      MExpression::makeProduct(a, b)};
    for (MExpression candidate : candidates) {
        candidate.simplify(SIMPLIFY_STANDARD);
        if (!candidate.isLegal() || candidate.maxDigitCount() >= 3)
            continue;
        offerOneStepChoice(question, index, oneValueSolutionSet(candidate), candidate, values);
    }
    // Random values fill up the choices; decimals are written as the key is, whole or in its
    // places.
    const int places = decimals ? answer.maxDecimalPlaces() : 0;
    const int fillKind = decimals && places == 0 ? RandomInteger : kind;
    while (index < 5) {
        if (!m_attempts.next()) {
            delete question;
            return m_attempts.cannotMakeQuestion("MOneStepEquationsGenerator");
        }
        MExpression value;
        randomNumberExpression(value, -g, g, fillKind, true, 0, 0, places);
        // Fractions are written as the key is, an improper one as a mixed number.
        MSolutionSet set = decimals ? MSolutionSet() : oneValueSolutionSet(value);
        if (decimals)
            set.addValue(value, 1);
        if (decimals && set.maxDecimalPlaces() != places)
            continue;
        offerOneStepChoice(question, index, set, value, values);
    }
    question->shuffleChoices(1);
    return question;
}
