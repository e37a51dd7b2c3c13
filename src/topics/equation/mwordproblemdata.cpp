#include "mwordproblemdata.h"

#include "choiceforms.h"
#include "mattemptbudget.h"
#include "mexpquestion.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "numberfunctions.h"
#include "randomexpressions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

void MWordProblemData::reset()
{
    personName = CString();
    subjectPronoun = CString();
    possessivePronoun = CString();
    for (CString& text : wrongAnswerTexts)
        text = CString();
    for (MExpression& e : wrongAnswerExpressions)
        e = MExpression(0);
    choicePrefix = CString();
    choiceSuffix = CString();
    choiceSuffixOne = CString();
    moneyAnswer = 0;
    expressionChoices = 0;
    answerValue = 0.0;
    numberKind = 0;
    roundingStep = 1;
}

namespace {

// The first number of the text ("0 ft", "$0.00") has no digit but 0: no student gives it.
bool printsAsZero(const CString& text)
{
    const char* c = text.data();
    while (*c && !(*c >= '0' && *c <= '9'))
        ++c;
    if (!*c)
        return false;
    for (; *c && ((*c >= '0' && *c <= '9') || *c == '.' || *c == ','); ++c) {
        if (*c >= '1' && *c <= '9')
            return false;
    }
    return true;
}

// Offers the list at index: an accepted one moves index on.
void offerWrongAnswer(MExpQuestion& question, int& index, const MMathList& list)
{
    if (question.setChoice(index, list, 0))
        ++index;
}

// The value of the one expression among the list's items; false when it holds none or several.
bool soleExpressionValue(const MMathList& list, double* out)
{
    const MExpression* found = nullptr;
    for (int i = 0; i < list.count(); ++i) {
        if (const MExpression* e = list.at(i)->expression()) {
            if (found)
                return false;
            found = e;
        }
    }
    return found && found->approximate(out, 0, 0.0);
}

// The question refuses a choice equal to an earlier one, but it tells a mixed number from the
// equal fraction; a list whose value is nearly that of an earlier choice (values) is refused here
// first.
void offerExpressionWrongAnswer(MExpQuestion& question, int& index, const MMathList& list, QList<double>& values)
{
    double v = 0.0;
    const bool valued = soleExpressionValue(list, &v);
    if (valued) {
        for (double earlier : values) {
            if (nearlyEqual(v, earlier))
                return;
        }
    }
    if (question.setChoice(index, list, 0)) {
        if (valued)
            values.append(v);
        ++index;
    }
}

bool fillExpressionWrongAnswers(MWordProblemData& data, MExpQuestion& question, MAttemptBudget& attempts)
{
    QList<double> values;
    double answer = 0.0;
    choiceforms::NumberForm keyForm;
    if (const MMathList* correct = question.choice(0); correct && soleExpressionValue(*correct, &answer)) {
        values.append(answer);
        for (int i = 0; i < correct->count(); ++i) {
            if (const MExpression* e = correct->at(i)->expression())
                keyForm = choiceforms::printedForm(*e);
        }
    }
    // The wrong answers are written as the key is where a mistake allows it: a fraction key gets
    // the mistakes as fractions (a mixed number written improper) and random fractions, a whole
    // key whole random answers.
    const bool wholeKey = keyForm.kind == choiceforms::NumberForm::Whole;
    const bool fractionKey = keyForm.kind == choiceforms::NumberForm::Fraction;
    int index = 1;
    for (MExpression mistake : data.wrongAnswerExpressions) {
        if (index >= 5 || !attempts.next())
            break;
        if (fractionKey && choiceforms::printedForm(mistake).kind == choiceforms::NumberForm::Mixed)
            choiceforms::rewriteInForm(mistake, keyForm);
        if (MExpression::isNotEquivalent(mistake, MExpression::zero))
            offerExpressionWrongAnswer(question, index, MMathList(MMathObject(mistake)), values);
    }
    const int randomKind = wholeKey ? RandomInteger : fractionKey ? RandomFraction : RandomMixedNumber;
    while (index < 5 && attempts.next()) {
        MExpression value;
        randomNumberExpression(value, data.randomLow, data.randomHigh, randomKind, true);
        MMathList list;
        if (!data.choicePrefix.isEmpty())
            list.append(MMathObject(data.choicePrefix));
        list.append(MMathObject(value));
        if (!data.choiceSuffix.isEmpty())
            list.append(MMathObject(data.choiceSuffix));
        offerExpressionWrongAnswer(question, index, list, values);
    }
    return index >= 5;
}

// The rounding step of random answers written as the key is: whole for a whole key, the key's
// places for a key with fewer places than step gives; step itself for any other key.
int stepOfKey(const MExpQuestion& question, int step)
{
    const MMathList* key = question.choice(0);
    if (!key)
        return step;
    const QString forms = choiceforms::printedNumberForms(*key);
    if (forms == QLatin1String("whole"))
        return 1;
    static const QRegularExpression places(QStringLiteral("^(\\d+) places$"));
    const QRegularExpressionMatch m = places.match(forms);
    if (!m.hasMatch())
        return step;
    int keyStep = 1;
    for (int i = m.captured(1).toInt(); i > 0 && keyStep < step; --i)
        keyStep *= 10;
    return std::min(keyStep, step);
}

bool fillTextWrongAnswers(MWordProblemData& data, MExpQuestion& question, MAttemptBudget& attempts)
{
    // Whole numbers for integer problems; money in whole dollars for them, else in cents.
    if (data.numberKind == 3)
        data.roundingStep = 1;
    if (data.moneyAnswer == 1)
        data.roundingStep = data.numberKind == 3 ? 1 : 100;
    // Random answers are written as the key is: whole beside a whole key, else in its places.
    const int step = stepOfKey(question, data.roundingStep);

    int index = 1;
    for (const CString& mistake : data.wrongAnswerTexts) {
        if (index >= 5 || !attempts.next())
            break;
        if (!mistake.isEmpty() && !printsAsZero(mistake))
            offerWrongAnswer(question, index, MMathList(MMathObject(mistake)));
    }
    // Each random answer starts from the one before it, so they walk away from the answer.
    while (index < 5 && attempts.next()) {
        double v = data.answerValue;
        if ((v < 8 && step == 1) || (v < 1 && step > 1)) {
            do {
                v = std::fabs(v + randomInt(-2, 2, true));
                data.answerValue = v;
            } while (!(v > 0) && attempts.next());
        }
        const int percent = chance(50) ? randomInt(105, 115) : randomInt(85, 95);
        v = v * percent / 100;
        data.answerValue = v;
        v = roundToSubdivision(v, step);
        data.answerValue = v;
        // Walked down to 0: the next draw moves away from it.
        if (!(v > 0))
            continue;
        const CString& suffix = v == 1.0 && !data.choiceSuffixOne.isEmpty() ? data.choiceSuffixOne : data.choiceSuffix;
        CString text;
        if (data.moneyAnswer == 1)
            text = data.choicePrefix + formatDollars(v) + suffix;
        else
            text.format("%s%g%s", data.choicePrefix.data(), v, suffix.data());
        offerWrongAnswer(question, index, MMathList(MMathObject(text)));
    }
    return index >= 5;
}

} // namespace

bool fillWordProblemChoices(MWordProblemData& data, MExpQuestion& question, MAttemptBudget* attempts)
{
    MAttemptBudget own;
    MAttemptBudget& budget = attempts ? *attempts : own;
    if (data.expressionChoices)
        return fillExpressionWrongAnswers(data, question, budget);
    return fillTextWrongAnswers(data, question, budget);
}
