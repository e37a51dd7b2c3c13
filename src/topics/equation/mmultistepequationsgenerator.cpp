/*
 * Makes multi-step linear equation questions with one correct and four wrong choices.
 * generateQuestion restarts the attempt budget, has buildEquation draw the two sides, solves a
 * copy and draws again until the decimals are short enough. It then fills the choices with values
 * written in the same form as the key. The outer loop, buildEquation and the search for wrong
 * choices spend one shared budget, so a setting that is hard to satisfy ends in a failure result
 * and not in an endless loop.
 */
#include "mmultistepequationsgenerator.h"

#include "carchive.h"
#include "choiceforms.h"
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

#include <algorithm>
#include <cmath>

namespace {

// Whether the difference of the sides, written out and read back, changes its solution into a
// whole number or loses it: such a pair reads differently from what it means.
bool multiStepEquationReadsBack(const MExpression& a, const MExpression& b)
{
    // A true result accepts the pair; buildEquation draws new sides on false.
    MExpression d = a.makeDifference(b);
    d.simplify(SIMPLIFY_DIVIDED_OUT);
    const CString text = d.toPlainText();
    MExpression parsed(text.data());
    // Equal text lengths before and after parsing count as an unchanged reading, which spares the
    // solving below.
    if (parsed.toPlainText().length() == text.length())
        return true;
    MEquation reread(parsed, MExpression(0));
    MSolutionSet solutions;
    reread.solve(&solutions, nullptr, true);
    MExpression first;
    if (!solutions.valueAt(0, &first))
        return false;
    // The reading has changed at this point, so a whole first solution rejects the pair and
    // another value lets it pass.
    return !first.isIntegerConstant();
}

// Decimals: no part of degree 0 or 1 of the difference that is a whole number but for a rounding
// error.
bool multiStepDecimalsAreClean(const MExpression& a, const MExpression& b, char letter)
{
    MExpression d = a.makeDifference(b);
    d.simplify(SIMPLIFY_DIVIDED_OUT);
    for (int degree = 0; degree <= 1; ++degree) {
        MExpression part;
        d.termsOfDegree(part, degree, false, false);
        // The variable is set to 1, so the part of degree 1 yields its coefficient. A part that
        // has no finite value is skipped and does not reject the pair.
        double value = 0.0;
        if (!part.approximate(&value, letter, 1.0) || !std::isfinite(value))
            continue;
        // The loose test finds values close to a whole number, the tight one passes those that
        // truncate to themselves. A value of 3 passes, while 2.9999999999 truncates to 2 and
        // rejects the pair.
        if (isNearlyInteger(value, 400) && !nearlyEqual(value, std::trunc(value), 4))
            return false;
    }
    return true;
}

} // namespace

void MMultiStepEquationsSettings::clamp()
{
    complexity = std::clamp(complexity, 0, 2);
}

VELTO_IMPLEMENT_SERIAL(MMultiStepEquationsGenerator, "CObject", 1)

MMultiStepEquationsGenerator::MMultiStepEquationsGenerator()
{
    m_directions = "Solve each equation.";
    m_description = "Solving Multi-Step Equations";
}

MMultiStepEquationsGenerator::~MMultiStepEquationsGenerator() = default;

void MMultiStepEquationsGenerator::serialize(CArchive& ar)
{
    MGenerator::serialize(ar);
    // The order of this array is the archive layout, used for both writing and reading. Reordering
    // it or adding a field changes what stored data means.
    int* all[] = {&multipleChoice, &numberSize,     &variableSide, &complexity,
                  &bothSides,      &includeSpecial, &numberFormat};
    if (ar.isStoring()) {
        ar.writeInt32(ArchiveVersion);
        for (int* field : all)
            ar.writeInt32(*field);
        return;
    }
    // A later version is refused before any setting is overwritten; an earlier one is read with
    // the same seven fields.
    if (ar.readInt32() > ArchiveVersion)
        throwFutureVersionError();
    for (int* field : all)
        *field = ar.readInt32();
    settingsLoaded();
}

bool MMultiStepEquationsGenerator::buildEquation(const MExpression& v, MEquation* equation, int* record) const
{
    const MMultiStepEquationsSettings& st = current();
    const int r = range();
    const int kind = numberKindFromThreeWayOption(st.numberFormat);
    const char letter = MExpression(v).toPlainText().charAt(0);
    MExpression a;
    MExpression b;
    for (;;) {
        // The budget is not restarted here, because the caller's loop draws on it too. On false
        // the equation is left untouched, but the record may already have been overwritten.
        if (!m_attempts.next())
            return false;
        // Cleared for each draw, so that constants of a rejected pair cannot end up in the
        // identity of the accepted one.
        std::fill(record, record + 6, 0);
        if (!buildMultiStepSides(st.complexity, v, r, kind, st.bothSides != 0, st.includeSpecial != 0, &a, &b,
                                 record, m_attempts))
            return false;
        // Quotients are rewritten before the checks, so the checks judge the sides as they will be
        // shown.
        a.randomlyMixQuotients(66);
        b.randomlyMixQuotients(66);
        if (!multiStepEquationReadsBack(a, b))
            continue;
        if (kind == RandomDecimal && !multiStepDecimalsAreClean(a, b, letter))
            continue;
        break;
    }
    // Side a is the one that holds the variable: 0 writes it on the left, 1 on the right, and 2
    // picks at random.
    if (st.variableSide == 0 || (st.variableSide == 2 && chance(50)))
        *equation = MEquation(a, b);
    else
        *equation = MEquation(b, a);
    return true;
}

MExpQuestion* MMultiStepEquationsGenerator::generateQuestion()
{
    const MMultiStepEquationsSettings& st = current();
    m_attempts.restart();
    const int r = range();
    const int kind = numberKindFromThreeWayOption(st.numberFormat);
    const bool decimals = kind == RandomDecimal;

    MExpression v;
    randomVariableExpression(v);
    // Drawn once per question, so the equation and its answer are held to the same limit through
    // all redraws.
    const int decimalLimit = chanceAgainst(95) ? 3 : 2;

    MEquation equation;
    MultiStepRecord record = {};
    MSolutionSet answer;
    for (;;) {
        if (!m_attempts.next() || !buildEquation(v, &equation, record))
            return m_attempts.cannotMakeQuestion("MMultiStepEquationsGenerator");
        if (decimals && equation.maxDecimalPlaces() > decimalLimit)
            continue;
        // A fresh set drops values from a rejected attempt, and solving a copy keeps the equation
        // as it was drawn for display.
        answer = MSolutionSet();
        MEquation solved(equation);
        if (!solved.solve(&answer, nullptr, true))
            continue;
        if (decimals && (!answer.approximateValues() || answer.maxDecimalPlaces() > decimalLimit))
            continue;
        break;
    }

    auto* question = new MExpQuestion;
    question->setFormat(st.multipleChoice == 1 ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setNumChoices(MPreferences::global().numChoices);
    question->setAnswersRevealed(m_answersRevealed);
    question->setIdentityConstants(IdentityKind, record[0], record[1], record[2], record[3], record[4], record[5]);
    question->setPrompt("Solve: ");
    static const char* const byFormat[] = {"Solving Multi-Step Equations Containing Integers",
                                           "Solving Multi-Step Equations Containing Fractions",
                                           "Solving Multi-Step Equations Containing Decimals"};
    // Formats other than 0 and 1 use the last entry, so an unexpected stored value such as 7 still
    // indexes within the array.
    m_description = byFormat[st.numberFormat == 0 || st.numberFormat == 1 ? st.numberFormat : 2];
    question->setQuestionMath(MMathList(MMathObject(equation)));
    // A repeated question also gives null, as running out of attempts may, so callers must expect
    // null from either cause. The question is still owned here and has to be deleted.
    if (dropsRepeat(*question)) {
        delete question;
        return nullptr;
    }
    question->setChoice(0, MMathObject(answer), 1);

    // Values already among the choices: a value equal to one of them in another form (a decimal
    // or a mixed number) is refused as well.
    QList<double> values;
    MExpression key;
    double keyValue = 0.0;
    // Only a single finite value is recorded. For an identity or an equation without a solution
    // the list starts empty, and the wrong values keep the number kind of the equation.
    if (answer.kind() == SOLUTION_FINITE && answer.count() == 1 && answer.valueAt(0, &key)
        && key.approximate(&keyValue, 0, 0.0))
        values.append(keyValue);

    // Wrong values are written as the key is: whole, in its decimal places, as a fraction or a
    // mixed number.
    const QString keyForms = choiceforms::printedNumberForms(answer);
    int wrongKind = kind;
    int places = 0;
    bool mixedForm = st.numberFormat == 1;
    if (!values.isEmpty()) {
        if (key.isIntegerConstant()) {
            wrongKind = RandomInteger;
        } else if (key.isDecimalConstant()) {
            wrongKind = RandomDecimal;
            // A key of 2.5 has one decimal place, so the wrong values are requested with one place
            // as well.
            places = answer.maxDecimalPlaces();
        } else if (key.isMixedNumberConstant()) {
            wrongKind = RandomMixedNumber;
        } else {
            wrongKind = RandomFraction;
            mixedForm = false;
        }
    }

    // The key holds slot 0. The index advances only when setChoice accepts a choice, so a refused
    // one leaves no gap.
    int index = 1;
    if (chance(20) && question->setChoice(index, MMathObject(MSolutionSet()), 0))
        ++index;
    if (chance(20)) {
        MSolutionSet all;
        all.setKind(SOLUTION_ALL_REALS);
        if (question->setChoice(index, MMathObject(all), 0))
            ++index;
    }
    while (index < 5) {
        if (!m_attempts.next()) {
            delete question;
            return m_attempts.cannotMakeQuestion("MMultiStepEquationsGenerator");
        }
        MExpression n;
        // Wrong values come from twice the range on both sides of zero: a range of 13 gives -26 to
        // 26.
        randomNumberExpression(n, -2 * r, 2 * r, wrongKind, false, 0, 0, places);
        if (mixedForm)
            applyMixedNumberForm(n, wrongKind);
        double value = 0.0;
        if (!n.approximate(&value, 0, 0.0))
            continue;
        if (std::any_of(values.begin(), values.end(), [value](double earlier) { return nearlyEqual(value, earlier); }))
            continue;
        MSolutionSet set;
        set.addValue(n, 1);
        if (!keyForms.isEmpty() && choiceforms::printedNumberForms(set) != keyForms)
            continue;
        if (question->setChoice(index, MMathObject(set), 0)) {
            values.append(value);
            ++index;
        }
    }
    // Shuffling has to come last, since the key and the wrong choices are placed by index until
    // then.
    question->shuffleChoices(1);
    return question;
}
