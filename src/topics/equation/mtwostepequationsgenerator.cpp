/*
 * Builds two-step equations backwards from a chosen solution, so each has a known value side.
 * buildTwoStepSides applies two of the three builder functions to a variable, then substitutes the
 * solution to get the other side. buildEquation places the sides, and generateQuestion solves the
 * result, keeps it only if it has one solution, and adds four wrong values. One attempt budget,
 * restarted for each question, bounds all these loops, so a setting that keeps failing ends in no
 * question instead of an endless loop.
 */
#include "mtwostepequationsgenerator.h"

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

#include <cstdlib>

int twoStepSizeLimit(int sizeIndex)
{
    // The bounds test guards the array, so a stored index such as 9 or -1 gives 13 instead of
    // reading outside it.
    static const int limits[] = {3, 5, 8, 10, 12, 14, 20, 40, 100};
    return sizeIndex >= 0 && sizeIndex <= 8 ? limits[sizeIndex] : 13;
}

void addRandomConstant(MExpression& x, int limit, int kind, int& estimate, int& out)
{
    MExpression b;
    randomNumberExpressionWithValue(b, -limit, limit, kind, out, true);
    x = chance(50) ? MExpression::makeSum(b, x) : MExpression::makeSum(x, b);
    // out is in thousandths and integer division truncates toward zero: 5000 adds 5, but -2500
    // adds -2. The estimate is therefore exact for integers only, the one kind whose divisor is
    // chosen from it.
    estimate += out / 1000;
}

bool divideByRandomDivisor(MExpression& x, int limit, int kind, bool allowNegative, int& estimate, int& out)
{
    MExpression d;
    // An integer divisor must divide the running value so that the quotient stays whole: an
    // estimate of 12 may give 4, leaving 3. With 1 or a prime the only divisors are 1 and the
    // number itself, so the caller has to draw again.
    if (kind == RandomInteger) {
        const int dividend = std::abs(estimate);
        if (dividend == 1 || isPrime(dividend))
            return false;
        out = randomDivisor(dividend);
        d = MExpression(out);
    } else {
        int d1000 = 0;
        randomNumberExpressionWithValue(d, 2, limit, kind, d1000, true, 1);
        // The lower bound of 1 keeps the division of estimate below from dividing by zero.
        out = d1000 / 1000 == 0 ? 1 : d1000 / 1000;
    }
    // The sign changes in both d and out, so the estimate keeps matching the expression: 12 with
    // divisor 4 negated becomes -3.
    if (allowNegative && chance(30)) {
        d.multiplyBy(MExpression(-1));
        d.simplify(SIMPLIFY_STANDARD);
        out = -out;
    }
    x = MExpression::makeQuotient(x, d);
    estimate /= out;
    return true;
}

void multiplyByRandomCoefficient(MExpression& x, int limit, int kind, int& estimate, int& out)
{
    MExpression c;
    randomNumberExpressionWithValue(c, -limit, limit, kind, out, true, 1);
    x = MExpression::makeProduct(c, x);
    // A fractional coefficient loses its fraction here: 1/2 arrives as 500 and makes the estimate
    // 0. This does no harm to the result, because the value side comes from substitution and not
    // from the estimate.
    estimate *= out / 1000;
}

bool buildTwoStepSides(int sizeIndex, int numberFormat, int negativeDivisors, int multiplyFirst,
                       MAttemptBudget& attempts, MExpression* variableSide, MExpression* valueSide, int identity[6])
{
    const int limit = twoStepSizeLimit(sizeIndex);
    const int kind = numberKindFromThreeWayOption(numberFormat);
    const bool decimals = kind == RandomDecimal;
    const char letter = randomVariableLetter();
    const char letterText[2] = {letter, 0};
    // Form 1 is c·v + b, form 2 is v/d + b and form 3 is (v + b)/d. The form is fixed before the
    // loop, so retries change the numbers but not the shape.
    const int form = numberFormat == 1 ? 1 : randomInt(1, multiplyFirst ? 3 : 2);
    identity[0] = form;
    identity[4] = 0;
    identity[5] = 0;
    const int maxPlaces = chanceAgainst(95) ? 3 : 2;

    // Each continue drops the whole draw, solution included. The budget belongs to the caller and
    // is not restarted here.
    while (attempts.next()) {
        MExpression x(letterText);
        MExpression solution;
        // The solution may be twice as large as the other numbers: a limit of 10 allows -20 to 20.
        // identity[1] holds it times 1000.
        randomNumberExpressionWithValue(solution, -2 * limit, 2 * limit, kind, identity[1]);
        int estimate = identity[1] / 1000;
        if (form == 1) {
            multiplyByRandomCoefficient(x, limit, kind, estimate, identity[2]);
            addRandomConstant(x, limit, kind, estimate, identity[3]);
        } else if (form == 2) {
            if (!divideByRandomDivisor(x, limit, kind, negativeDivisors != 0, estimate, identity[2]))
                continue;
            addRandomConstant(x, limit, kind, estimate, identity[3]);
        } else {
            // The constant has to be added before the divisor is chosen, since the divisor must
            // divide v + b. With v = 7 and b = 5 the estimate is 12, a divisor of 4 fits, and the
            // equation is (v + 5)/4 = 3.
            addRandomConstant(x, limit, kind, estimate, identity[2]);
            if (!divideByRandomDivisor(x, limit, kind, negativeDivisors != 0, estimate, identity[3]))
                continue;
        }
        x.simplify(SIMPLIFY_TIDY);
        MExpression value(x);
        // Substituting into a copy of the finished side makes the equation true at the solution by
        // construction, whatever rounding the estimate went through.
        value.substitute(letter, solution, 1);
        if (decimals) {
            double v = 0.0;
            if (!value.approximate(&v, 0, 0.0))
                continue;
            value = MExpression(v);
            // Long decimals are drawn again: 1.25 · 0.3 = 0.375 passes with a maximum of three
            // places but not with two.
            if (value.maxDecimalPlaces() > maxPlaces)
                continue;
        } else {
            value.simplify(SIMPLIFY_STANDARD);
            applyMixedNumberForm(value, kind);
        }
        *variableSide = x;
        *valueSide = value;
        return true;
    }
    return false;
}

VELTO_IMPLEMENT_SERIAL(MTwoStepEquationsGenerator, "CObject", 1)

MTwoStepEquationsGenerator::MTwoStepEquationsGenerator()
{
    m_directions = "Solve each equation.";
    m_description = "Solving Two-Step Equations";
}

MTwoStepEquationsGenerator::~MTwoStepEquationsGenerator() = default;

void MTwoStepEquationsGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // This order is the archive layout for both writing and reading, so moving an entry would
    // assign old archives' values to the wrong settings.
    int* all[] = {&p_bMultipleChoice, &p_nSizeIndex,        &p_nNumberFormat,
                  &p_nVariableSide,   &p_bNegativeDivisors, &p_bMultiplyFirst};
    if (ar.isStoring()) {
        ar.writeInt32(ArchiveVersion);
        for (int* field : all)
            ar.writeInt32(*field);
        return;
    }
    // The version is checked before any of the six fields is overwritten.
    if (ar.readInt32() > ArchiveVersion)
        throwFutureVersionError();
    for (int* field : all)
        *field = ar.readInt32();
    settingsLoaded();
}

bool MTwoStepEquationsGenerator::buildEquation(MEquation* equation, int identity[6]) const
{
    const MTwoStepEquationsSettings& st = current();
    MExpression variableSide;
    MExpression valueSide;
    // m_attempts is mutable so that this const method can spend from the same budget as
    // generateQuestion.
    if (!buildTwoStepSides(st.p_nSizeIndex, st.p_nNumberFormat, st.p_bNegativeDivisors, st.p_bMultiplyFirst,
                           m_attempts, &variableSide, &valueSide, identity))
        return false;
    if (st.p_nVariableSide == 0 || (st.p_nVariableSide == 2 && chance(50)))
        *equation = MEquation(variableSide, valueSide);
    else
        *equation = MEquation(valueSide, variableSide);
    return true;
}

MExpQuestion* MTwoStepEquationsGenerator::generateQuestion()
{
    const MTwoStepEquationsSettings& st = current();
    // The restart belongs here and not in buildEquation, which runs inside the loop below and
    // would otherwise refill the budget on each pass.
    m_attempts.restart();
    const int limit = twoStepSizeLimit(st.p_nSizeIndex);
    const int kind = numberKindFromThreeWayOption(st.p_nNumberFormat);

    MEquation equation;
    int identity[6] = {};
    MSolutionSet answer;
    for (;;) {
        if (!m_attempts.next() || !buildEquation(&equation, identity))
            return m_attempts.cannotMakeQuestion("MTwoStepEquationsGenerator");
        answer = MSolutionSet();
        // Solving works on a copy, because the unsolved equation is what the question shows.
        MEquation solved(equation);
        if (solved.solve(&answer, nullptr, true) && answer.kind() == SOLUTION_FINITE && answer.count() == 1)
            break;
    }
    // The answer is put in the same number form as the question, so that it doesn't stand out
    // among the choices.
    if (st.p_nNumberFormat == 1)
        answer.valuesToMixedNumbers();
    else if (kind == RandomDecimal)
        answer.approximateValues();

    auto* question = new MExpQuestion;
    question->setFormat(st.p_bMultipleChoice ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(IdentityKind, identity[0], identity[1], identity[2], identity[3], identity[4],
                                   identity[5]);
    question->setPrompt("Solve: ");

    static const char* const byFormat[] = {"Solving Two-Step Equations Containing Integers",
                                           "Solving Two-Step Equations Containing Fractions",
                                           "Solving Two-Step Equations Containing Decimals"};
    m_description = byFormat[st.p_nNumberFormat == 0 || st.p_nNumberFormat == 1 ? st.p_nNumberFormat : 2];

    question->setQuestionMath(MMathList(MMathObject(equation)));
    // The question is still owned here, so a repeat is deleted before returning. A null result can
    // thus also mean a repeat, not just a spent budget.
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    question->setChoice(0, MMathObject(answer), 1);

    // Random single values; one equal in value to the answer or an earlier choice in another form
    // (a fraction beside a mixed number) is drawn again.
    QList<double> values;
    MExpression key;
    double keyValue = 0.0;
    // The answer's value goes in first, so that the comparison below also rejects a wrong choice
    // equal to it.
    if (answer.valueAt(0, &key) && key.approximate(&keyValue, 0, 0.0))
        values.append(keyValue);
    int index = 1;
    while (index < 5) {
        if (!m_attempts.next()) {
            delete question;
            return m_attempts.cannotMakeQuestion("MTwoStepEquationsGenerator");
        }
        MExpression value;
        randomNumberExpression(value, -2 * limit, 2 * limit, kind, true);
        applyMixedNumberForm(value, kind);
        double v = 0.0;
        if (!value.approximate(&v, 0, 0.0))
            continue;
        bool taken = false;
        for (double earlier : values)
            taken = taken || nearlyEqual(v, earlier);
        if (taken)
            continue;
        MSolutionSet set;
        set.addValue(value, 1);
        // The value is recorded and the index moves on only when the choice is accepted; otherwise
        // the same slot is tried again.
        if (question->setChoice(index, MMathObject(set), 0)) {
            values.append(v);
            ++index;
        }
    }
    // Shuffling comes last because the filling above relies on the right answer being choice 0.
    question->shuffleChoices(1);
    return question;
}
