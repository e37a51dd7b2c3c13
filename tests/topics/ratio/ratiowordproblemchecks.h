#pragma once

// Checks shared by the tests of the proportion and similar-figure word problems: the sentence of a
// question read back from its wrapped lines, the sentence patterns matched with the kit's matcher,
// rounding with the test's own exact arithmetic and the answer read from the correct choice.

#include "mexpquestion.h"
#include "mmathlist.h"
#include "mquestion.h"
#include "randomfunctions.h"
#include "topictestkit.h"

#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <memory>
#include <numeric>

namespace ratiowordchecks {

// Runs of blanks as one blank: the wrapped lines of a sentence are joined with one.
inline QString ratioCollapsedBlanks(QString text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.replace(blanks, QStringLiteral(" ")).trimmed();
}

// The sentence of the question, its wrapped lines joined.
inline QString ratioSentenceOf(const MExpQuestion& q)
{
    MMathList list(q.questionMath());
    QStringList lines;
    for (int i = 0; i < list.lineCount(); ++i)
        lines << list.lineAt(i)->toPlainText().toQString();
    return ratioCollapsedBlanks(lines.join(QLatin1Char(' ')));
}

inline QString ratioChoiceText(const MExpQuestion& q, int index)
{
    return ratioCollapsedBlanks(topickit::listPlainText(*q.choice(index)));
}

// The correct choice's number (before a unit or currency name; "$" allowed) and what follows it.
inline ExactFraction ratioAnswerNumber(const MExpQuestion& q, QString* rest = nullptr)
{
    const QString text = ratioChoiceText(q, q.correctChoice());
    const int blank = int(text.indexOf(QLatin1Char(' ')));
    if (rest)
        *rest = blank < 0 ? QString() : text.mid(blank + 1);
    return statedNumber(blank < 0 ? text : text.left(blank));
}

inline bool ratioLessThan(const ExactFraction& a, const ExactFraction& b)
{
    return __int128(a.n) * b.d < __int128(b.n) * a.d;
}

// Whether one of the question's choices states the value (its number before a unit) as "%g" writes
// it in C, six significant digits. A value not above 0 or from a million on is not offered as a typical
// mistake: true for it.
inline bool ratioOffersValue(const MExpQuestion& q, const ExactFraction& exact)
{
    if (!exact.ok || !ratioLessThan(ExactFraction::of(0), exact) || !ratioLessThan(exact, ExactFraction::of(1000000)))
        return true;
    char printed[64];
    std::snprintf(printed, sizeof printed, "%g", exact.toDouble());
    // Under a comma-decimal locale as well.
    const ExactFraction value = statedNumber(QString::fromLatin1(printed).replace(QLatin1Char(','), QLatin1Char('.')));
    for (int i = 0; i < 5; ++i) {
        const MMathList* choice = q.choice(i);
        if (!choice || choice->count() == 0)
            continue;
        const QString text = ratioChoiceText(q, i);
        if (statedNumber(text.section(QLatin1Char(' '), 0, 0)) == value)
            return true;
    }
    return false;
}

// The sentence's articles agree with its numbers, and no choice states 0 ("0 ft", "$0"): no
// student gives it.
inline QString ratioArticleAndZeroProblem(const MExpQuestion& q)
{
    const QString article = numberArticleProblem(ratioSentenceOf(q));
    if (!article.isEmpty())
        return article;
    for (int i = 0; i < 5; ++i) {
        const MMathList* choice = q.choice(i);
        if (!choice || choice->count() == 0)
            continue;
        const QString text = ratioChoiceText(q, i);
        if (statedNumber(text.section(QLatin1Char(' '), 0, 0)) == ExactFraction::of(0))
            return QStringLiteral("choice %1 is %2").arg(i).arg(text);
    }
    return QString();
}

// x rounded to the nearest 1/n, halves away from zero.
inline ExactFraction ratioRoundedTo(const ExactFraction& x, int n)
{
    if (!x.ok)
        return x;
    const __int128 num = __int128(x.n) * n;
    const __int128 den = x.d;
    const bool negative = (num < 0) != (den < 0);
    const __int128 a = num < 0 ? -num : num;
    const __int128 b = den < 0 ? -den : den;
    const __int128 whole = (2 * a + b) / (2 * b);
    return ExactFraction::of(negative ? -whole : whole, n);
}

// A count as a sentence writes it: digits or "one" to "ten" (any case).
inline qint64 ratioCountWord(const QString& word)
{
    static const QStringList words = {QStringLiteral("one"), QStringLiteral("two"),   QStringLiteral("three"),
                                      QStringLiteral("four"), QStringLiteral("five"), QStringLiteral("six"),
                                      QStringLiteral("seven"), QStringLiteral("eight"), QStringLiteral("nine"),
                                      QStringLiteral("ten")};
    const int at = int(words.indexOf(word.toLower()));
    if (at >= 0)
        return at + 1;
    bool ok = false;
    const qint64 n = word.toLongLong(&ok);
    return ok ? n : -1;
}

// The first of the patterns that reads the sentence; its index in which (-1 when none does). The
// patterns write "a" before every number: "an 8 ft" reads as "a 8 ft" (numberArticleProblem checks
// the article).
inline SentencePattern::Reading ratioReadSentence(const QString& sentence, const QStringList& patterns, int* which)
{
    static const QRegularExpression anBeforeNumber(QStringLiteral("\\b([Aa])n (?=\\$?\\d)"));
    QString plain = sentence;
    plain.replace(anBeforeNumber, QStringLiteral("\\1 "));
    for (int i = 0; i < patterns.size(); ++i) {
        const SentencePattern pattern(ratioCollapsedBlanks(patterns.at(i)));
        SentencePattern::Reading reading = pattern.read(plain);
        if (reading.matched) {
            *which = i;
            return reading;
        }
    }
    *which = -1;
    return SentencePattern::Reading();
}

// The answer as the question states it equals the expected value.
inline QString ratioAnswerIs(const MExpQuestion& q, const ExactFraction& expected, const QString& what)
{
    const ExactFraction key = ratioAnswerNumber(q);
    if (!expected.ok)
        return QStringLiteral("no %1 from the sentence").arg(what);
    if (!(key == expected))
        return QStringLiteral("the answer %1 is not the %2 %3")
            .arg(key.ok ? key.text() : QStringLiteral("(none)"), what, expected.text());
    return QString();
}

// The Units preference for the life of the object.
class RatioScopedUnits
{
public:
    explicit RatioScopedUnits(int units) : m_saved(currentUnits.load()) { currentUnits.store(units); }
    ~RatioScopedUnits() { currentUnits.store(m_saved); }

private:
    int m_saved;
};

// One question drawn from the seed on the calling thread: none, with exactly one warning.
inline QString noQuestionWithOneWarningProblem(MGenerator& generator, unsigned seed)
{
    ScopedLog log;
    threadSrand(seed);
    std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
    if (q)
        return QStringLiteral("a question was made: ") + topickit::describe(*q);
    const int warnings = int(log.messages("(W) ").filter(QStringLiteral("cannot make a question")).size());
    if (warnings != 1)
        return QStringLiteral("%1 warnings, not 1").arg(warnings);
    return QString();
}

// An unset format leaves the settings as they are; multiple choice reaches the set and its dialog.
template <class Generator>
QString multipleChoiceFormatProblem(Generator& generator)
{
    const QByteArray before = generator.settingsData();
    generator.setQuestionFormat(QuestionFormatUnset);
    if (generator.settingsData() != before)
        return QStringLiteral("an unset format changed the settings");
    generator.setQuestionFormat(QuestionMultipleChoice);
    if (generator.m_bMultipleChoice != 1 || generator.dialog()->m_bMultipleChoice != 1)
        return QStringLiteral("multiple choice is %1, in the dialog %2")
            .arg(generator.m_bMultipleChoice)
            .arg(generator.dialog()->m_bMultipleChoice);
    return QString();
}

} // namespace ratiowordchecks
