#pragma once

// Checks shared by the fraction topics' tests: the written form of an answer, the numbers of a
// question, and a run of questions with the kit's exact answer check and further checks.

#include "choiceform.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mnumber.h"
#include "mterm.h"
#include "topictestkit.h"

#include <QRegularExpression>

#include <functional>
#include <numeric>

namespace fractionchecks {

// A shown choice printing its number unlike the key (whole, places, fraction or mixed number),
// with the question; empty when every choice is printed as the key is.
inline QString choicePrintedUnlikeKey(const TopicQuestions& questions)
{
    for (const std::unique_ptr<MExpQuestion>& q : questions) {
        const QString keyForm = choiceform::choiceForm(*q->choice(q->correctChoice()));
        for (int c = 0; c < choiceform::shownChoices(*q); ++c) {
            if (choiceform::choiceForm(*q->choice(c)) != keyForm)
                return QStringLiteral("choice %1 is printed as %2, the key as %3 in %4")
                    .arg(c)
                    .arg(choiceform::choiceForm(*q->choice(c)), keyForm, q->plainText().toQString());
        }
    }
    return QString();
}

// The rows of choicesArePrintedAsTheKeyIs: the number types of the rational classes.
inline void addNumberTypeRows()
{
    QTest::addColumn<int>("numberType");
    for (int type = 0; type <= 4; ++type)
        QTest::addRow("type %d", type) << type;
}

// 120 multiple-choice questions of the rational class at the number type and size, with the checks
// checksFor(settings) gives and the kit's answer check; then every choice printed as the key is
// (choicePrintedUnlikeKey).
template <class Generator, class Settings, class ChecksFor>
QString choicesPrintedAsTheKeyProblem(int numberType, int sizeIndex, int kind, unsigned seed, ChecksFor checksFor)
{
    Settings s;
    s.m_bMultipleChoice = 1;
    s.m_nNumberType = numberType;
    s.m_nSizeIndex = sizeIndex;
    auto generator = generatorWithSettings<Generator>(s);
    TopicQuestions questions;
    const QString problem = generateTopicQuestions(*generator, kindRun(kind, 120, seed, checksFor(s)), &questions);
    return problem.isEmpty() ? choicePrintedUnlikeKey(questions) : problem;
}

// An integer constant leaf's value.
inline bool integerLeaf(const MExpression& e, qint64* out)
{
    if (e.kind() != KindTerm || e.term().variables().count() != 0)
        return false;
    const ExactFraction v = exactValueOf(e);
    if (!v.ok || !v.isWhole() || e.term().coefficient().kind() != MNumber::Integer)
        return false;
    *out = v.n;
    return true;
}

// The written form of one number: "integer", "decimal", "fraction" (a quotient of two integer
// constants), "mixed", or empty for anything else; numerator and denominator of a fraction as
// written, and of a mixed number's fractional part.
inline QString numberForm(const MExpression& e, qint64* numerator = nullptr, qint64* denominator = nullptr)
{
    qint64 n = 0;
    qint64 d = 1;
    QString form;
    if (e.kind() == KindQuotient && e.operands().count() == 2) {
        if (integerLeaf(*e.operands().at(0), &n) && integerLeaf(*e.operands().at(1), &d))
            form = QStringLiteral("fraction");
    } else if (e.kind() == KindTerm && e.term().variables().count() == 0) {
        const MNumber& number = e.term().coefficient();
        if (number.kind() == MNumber::Integer) {
            form = QStringLiteral("integer");
        } else if (number.kind() == MNumber::Decimal) {
            form = QStringLiteral("decimal");
        } else if (number.kind() == MNumber::Mixed) {
            static const QRegularExpression mixed(QStringLiteral("^-?(\\d+) (\\d+)/(\\d+)$"));
            const QRegularExpressionMatch m = mixed.match(number.plainText().toQString());
            if (m.hasMatch()) {
                form = QStringLiteral("mixed");
                n = m.captured(2).toLongLong();
                d = m.captured(3).toLongLong();
            }
        } else if (number.kind() == MNumber::Fraction) {
            form = QStringLiteral("fraction leaf");
        }
    }
    if (numerator)
        *numerator = n;
    if (denominator)
        *denominator = d;
    return form;
}

// The answer's form for the type of numbers (0 integers, 1 decimals, 2 fractions of any type,
// 3 mixed numbers, 4 improper fractions): one number in lowest terms; an improper fraction is a
// mixed number for types 2 and 3 and stays improper for type 4.
inline QString answerFormProblem(const MExpression& key, int numberType)
{
    qint64 n = 0;
    qint64 d = 1;
    const QString form = numberForm(key, &n, &d);
    const QString text = MExpression(key).toPlainText().toQString();
    if (form.isEmpty())
        return QStringLiteral("the answer %1 is not one number").arg(text);
    if (numberType == 0 && form != QLatin1String("integer"))
        return QStringLiteral("the integer answer is %1").arg(text);
    if (numberType == 1 && form != QLatin1String("integer") && form != QLatin1String("decimal"))
        return QStringLiteral("the decimal answer is %1").arg(text);
    if (numberType >= 2) {
        if (form == QLatin1String("decimal"))
            return QStringLiteral("the answer %1 is a decimal").arg(text);
        if (form == QLatin1String("fraction") || form == QLatin1String("mixed")) {
            if (std::abs(d) < 2 || std::gcd(n, d) != 1 || (form == QLatin1String("mixed") && n >= d))
                return QStringLiteral("the answer %1 is not in lowest terms").arg(text);
        }
        const bool improper = form == QLatin1String("fraction") && std::abs(n) > std::abs(d);
        if (numberType <= 3 && improper)
            return QStringLiteral("the answer %1 is not written as a mixed number").arg(text);
        if (numberType == 4 && form == QLatin1String("mixed"))
            return QStringLiteral("the improper-fraction answer is written %1").arg(text);
    }
    return QString();
}

// The correct choice's expression (the kit's run has checked it is one).
inline const MExpression& keyOf(const MExpQuestion& q)
{
    return *choiceExpression(&q, q.correctChoice());
}

// The question's expression.
inline const MExpression& questionOf(const MExpQuestion& q)
{
    return *q.questionMath().at(0)->expression();
}

// Every filled choice is one expression with an exact value.
inline QString choicesHaveValues(const MExpQuestion& q)
{
    for (int i = 0; i < 5; ++i) {
        const MMathList* choice = q.choice(i);
        if (!choice || choice->count() == 0)
            continue;
        const MExpression* e = choiceExpression(&q, i);
        if (!e || !exactValueOf(*e).ok)
            return QStringLiteral("choice %1 (%2) has no value").arg(i).arg(choice->toPlainText().toQString());
    }
    return QString();
}

// Every choice's value is 0 or more.
inline QString choicesNotNegative(const MExpQuestion& q)
{
    for (int i = 0; i < 5; ++i) {
        const MExpression* e = choiceExpression(&q, i);
        if (e && exactValueOf(*e).ok && exactValueOf(*e).n < 0)
            return QStringLiteral("choice %1 is negative").arg(i);
    }
    return QString();
}

// The kit's answer check, the answer's form and the further checks, first fault first.
inline AnswerCheck answerChecks(int numberType, const QList<AnswerCheck>& more = {})
{
    return [numberType, more](const MExpQuestion& q) {
        QString problem = keyIsQuestionValue(q);
        if (problem.isEmpty())
            problem = choicesHaveValues(q);
        if (problem.isEmpty())
            problem = answerFormProblem(keyOf(q), numberType);
        for (const AnswerCheck& check : more) {
            if (!problem.isEmpty())
                break;
            problem = check(q);
        }
        return problem;
    };
}

// How many connections a signal of an object has (QObject::receivers, which is protected).
struct SignalReceivers : QObject
{
    static int of(const QObject* object, const char* signal)
    {
        return (object->*(&SignalReceivers::receivers))(signal);
    }
};

// A box wired to its own click slot has as many connections to its clicked signal as a box wired
// to the common slot: the slot replaces the common one and nothing connects it by name as well.
inline QString wiredOnceProblem(QWidget* dialog, const char* box, const char* plainBox)
{
    const int own = SignalReceivers::of(dialog->findChild<QObject*>(QLatin1String(box)), SIGNAL(clicked(bool)));
    const int plain =
        SignalReceivers::of(dialog->findChild<QObject*>(QLatin1String(plainBox)), SIGNAL(clicked(bool)));
    if (own != plain)
        return QStringLiteral("%1 has %2 connections to clicked, %3 has %4").arg(box).arg(own).arg(plainBox).arg(plain);
    return QString();
}

} // namespace fractionchecks
