#pragma once

// The test's own reading of printed numbers, monomials, factor lists and factorizations, and its
// own divisibility, factors, GCF and LCM, for the factors-and-multiples topics. Nothing here calls
// the generators' answer code.

#include "mexpquestion.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "printedvalue.h"

#include <QMap>
#include <QSet>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <numeric>

// A monomial as printed: "-63xy", "8x^2y", "12", "x^{10}".
struct PrintedMonomial
{
    bool ok = false;
    qint64 coefficient = 0;
    QMap<QChar, int> exponents;
    // The letters in the order printed.
    QString letters;

    bool lettersInOrder() const
    {
        QString sorted = letters;
        std::sort(sorted.begin(), sorted.end());
        return sorted == letters;
    }

    int degree() const
    {
        int sum = 0;
        for (int e : exponents)
            sum += e;
        return sum;
    }
    bool operator==(const PrintedMonomial& other) const
    {
        return ok && other.ok && coefficient == other.coefficient && exponents == other.exponents;
    }
    QString text() const
    {
        QString t = QString::number(coefficient);
        for (auto it = exponents.cbegin(); it != exponents.cend(); ++it)
            t += it.key() + (it.value() == 1 ? QString() : QStringLiteral("^%1").arg(it.value()));
        return t;
    }
};

inline PrintedMonomial readMonomial(QString tex)
{
    PrintedMonomial m;
    tex.remove(QLatin1Char(' '));
    static const QRegularExpression whole(QStringLiteral("^(-?)(\\d*)((?:[a-z](?:\\^\\{?\\d+\\}?)?)*)$"));
    static const QRegularExpression power(QStringLiteral("([a-z])(?:\\^\\{?(\\d+)\\}?)?"));
    const QRegularExpressionMatch match = whole.match(tex);
    if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty()))
        return m;
    m.coefficient = match.captured(2).isEmpty() ? 1 : match.captured(2).toLongLong();
    if (!match.captured(1).isEmpty())
        m.coefficient = -m.coefficient;
    for (auto it = power.globalMatch(match.captured(3)); it.hasNext();) {
        const QRegularExpressionMatch p = it.next();
        m.exponents[p.captured(1).at(0)] += p.captured(2).isEmpty() ? 1 : p.captured(2).toInt();
        m.letters += p.captured(1);
    }
    m.ok = true;
    return m;
}

inline PrintedMonomial readMonomial(const MExpression& e)
{
    return readMonomial(printedTeX(e));
}

inline bool ownIsPrime(qint64 n)
{
    if (n < 2)
        return false;
    for (qint64 d = 2; d * d <= n; ++d) {
        if (n % d == 0)
            return false;
    }
    return true;
}

// "1, 2, 3, 4, 6, 12": the factors of |n| by trial division.
inline QString ownFactorList(qint64 n)
{
    const qint64 a = std::llabs(n);
    QStringList factors;
    for (qint64 d = 1; d <= a; ++d) {
        if (a % d == 0)
            factors << QString::number(d);
    }
    return factors.join(QStringLiteral(", "));
}

inline QList<qint64> listNumbers(const QString& text, bool* ok)
{
    QList<qint64> numbers;
    *ok = true;
    for (const QString& part : text.split(QStringLiteral(", "))) {
        bool good = false;
        numbers << part.toLongLong(&good);
        *ok = *ok && good;
    }
    return numbers;
}

// GCF and LCM of monomials: of the coefficients, and the smaller or larger exponent of each
// letter (a letter missing from one counts with exponent 0).
inline PrintedMonomial ownCommonFactor(const QList<PrintedMonomial>& ms, bool multiple)
{
    PrintedMonomial r;
    r.ok = true;
    r.coefficient = multiple ? 1 : 0;
    QSet<QChar> letters;
    for (const PrintedMonomial& m : ms) {
        r.ok = r.ok && m.ok;
        r.coefficient = multiple ? std::lcm(r.coefficient, m.coefficient) : std::gcd(r.coefficient, m.coefficient);
        for (auto it = m.exponents.cbegin(); it != m.exponents.cend(); ++it)
            letters.insert(it.key());
    }
    for (QChar letter : letters) {
        int e = multiple ? 0 : INT_MAX;
        for (const PrintedMonomial& m : ms)
            e = multiple ? std::max(e, m.exponents.value(letter)) : std::min(e, m.exponents.value(letter));
        if (e > 0)
            r.exponents[letter] = e;
    }
    return r;
}

inline PrintedMonomial ownProduct(const QList<PrintedMonomial>& ms)
{
    PrintedMonomial r;
    r.ok = true;
    r.coefficient = 1;
    for (const PrintedMonomial& m : ms) {
        r.ok = r.ok && m.ok;
        r.coefficient *= m.coefficient;
        for (auto it = m.exponents.cbegin(); it != m.exponents.cend(); ++it)
            r.exponents[it.key()] += it.value();
    }
    return r;
}

// A factorization as printed ("-2\cdot2\cdot3", "2^3\cdot x^2") multiplied back; form receives
// what is wrong with its form: a number factor that is not prime, primes out of increasing order,
// with exponents a base twice or an exponent of 1, without exponents any exponent.
inline PrintedMonomial readFactorization(QString tex, bool withExponents, QString* form)
{
    tex.remove(QLatin1Char(' '));
    PrintedMonomial product;
    product.ok = true;
    product.coefficient = 1;
    if (tex.startsWith(QLatin1Char('-'))) {
        product.coefficient = -1;
        tex = tex.mid(1);
    }
    // Factors are separated by \cdot or written side by side ("89y").
    static const QRegularExpression factorPattern(QStringLiteral("(\\d+|[a-z])(?:\\^\\{?(\\d+)\\}?)?"));
    QSet<QString> bases;
    qint64 lastPrime = 0;
    for (const QString& piece : tex.split(QStringLiteral("\\cdot"))) {
        qsizetype covered = 0;
        for (auto it = factorPattern.globalMatch(piece); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.capturedStart() != covered)
                break;
            covered = m.capturedEnd();
            const QString base = m.captured(1);
            const int exponent = m.captured(2).isEmpty() ? 1 : m.captured(2).toInt();
            if (form->isEmpty() && !m.captured(2).isEmpty() && (!withExponents || exponent < 2))
                *form = QStringLiteral("exponent in %1").arg(tex);
            if (form->isEmpty() && withExponents && bases.contains(base))
                *form = QStringLiteral("%1 repeated in %2").arg(base, tex);
            bases.insert(base);
            if (base.at(0).isDigit()) {
                const qint64 p = base.toLongLong();
                if (form->isEmpty() && !ownIsPrime(p))
                    *form = QStringLiteral("%1 not prime in %2").arg(base, tex);
                if (form->isEmpty() && p < lastPrime)
                    *form = QStringLiteral("primes out of order in %1").arg(tex);
                lastPrime = p;
                for (int i = 0; i < exponent; ++i)
                    product.coefficient *= p;
            } else {
                product.exponents[base.at(0)] += exponent;
            }
        }
        if (piece.isEmpty() || covered != piece.size()) {
            *form = QStringLiteral("factor %1 of %2").arg(piece, tex);
            product.ok = false;
            return product;
        }
    }
    return product;
}

// The factorization is of the right form and multiplies back to the monomial it factors.
inline QString factorizationProblem(const QString& tex, const PrintedMonomial& of, bool withExponents)
{
    if (!of.ok)
        return QStringLiteral("unreadable question");
    QString form;
    const PrintedMonomial product = readFactorization(tex, withExponents, &form);
    if (!form.isEmpty())
        return form;
    if (!(product == of))
        return QStringLiteral("%1 multiplies to %2, not %3").arg(tex, product.text(), of.text());
    return QString();
}

// The text of a choice: printed TeX of a single expression, else the plain text.
inline QString choiceText(const MExpQuestion& q, int index)
{
    const MMathList* list = q.choice(index);
    if (!list || list->count() == 0)
        return QString();
    if (list->count() == 1 && list->at(0)->expression())
        return printedTeX(*list->at(0)->expression());
    return list->toPlainText().toQString();
}

inline QString keyText(const MExpQuestion& q)
{
    return choiceText(q, q.correctChoice());
}

// The shown choices other than the key.
inline QStringList wrongChoiceTexts(const MExpQuestion& q)
{
    QStringList texts;
    for (int i = 0; i < q.numChoices(); ++i) {
        if (i != q.correctChoice())
            texts << choiceText(q, i);
    }
    return texts;
}

// The expressions of the question's math list, printed.
inline QStringList questionNumbers(const MExpQuestion& q)
{
    QStringList numbers;
    const MMathList& math = q.questionMath();
    for (int i = 0; i < math.count(); ++i) {
        if (const MExpression* e = math.at(i)->expression())
            numbers << printedTeX(*e);
    }
    return numbers;
}

// Answer checks of the four topics ------------------------------------------------------------------

#include "mdivisibilitygenerator.h"
#include "mfactoringgenerator.h"

// The divisors in force: 2, 3, 5, [6], [9], 10.
inline QList<qint64> ownDivisors(bool six, bool nine)
{
    QList<qint64> divisors = {2, 3, 5};
    if (six)
        divisors << 6;
    if (nine)
        divisors << 9;
    divisors << 10;
    return divisors;
}

// One divisor: "Yes" exactly when d divides n, the two choices "Yes" and "No", n above d. The
// rules: the divisors in force that divide n, or "None"; a wrong choice names only divisors in
// force.
inline QString divisibilityKeyProblem(const MExpQuestion& q, const MDivisibilitySettings& s)
{
    const QList<qint64> divisors = ownDivisors(s.useRuleFor6, s.useRuleFor9);
    const QStringList numbers = questionNumbers(q);
    bool ok = false;
    const qint64 n = numbers.value(0).toLongLong(&ok);
    if (!ok)
        return QStringLiteral("no number in the question");
    if (s.complexity == 0) {
        const qint64 d = numbers.value(1).toLongLong(&ok);
        if (numbers.size() != 2 || !ok || !divisors.contains(d))
            return QStringLiteral("divisor %1").arg(numbers.value(1));
        if (n <= d)
            return QStringLiteral("%1 does not exceed its divisor %2").arg(n).arg(d);
        if (q.availableChoices() != 2 || q.numChoices() != 2
            || QSet<QString>{choiceText(q, 0), choiceText(q, 1)} != QSet<QString>{QStringLiteral("Yes"), QStringLiteral("No")})
            return QStringLiteral("the choices are not Yes and No");
        const QString expected = n % d == 0 ? QStringLiteral("Yes") : QStringLiteral("No");
        return keyText(q) == expected ? QString() : QStringLiteral("%1 by %2 answers %3").arg(n).arg(d).arg(keyText(q));
    }
    QStringList dividing;
    for (qint64 d : divisors) {
        if (n % d == 0)
            dividing << QString::number(d);
    }
    const QString expected = dividing.isEmpty() ? QStringLiteral("None") : dividing.join(QStringLiteral(", "));
    if (keyText(q) != expected)
        return QStringLiteral("%1 answers %2, not %3").arg(n).arg(keyText(q), expected);
    for (int i = 0; i < q.availableChoices(); ++i) {
        const QString text = choiceText(q, i);
        if (text == QLatin1String("None"))
            continue;
        const QList<qint64> listed = listNumbers(text, &ok);
        for (qint64 d : listed) {
            if (!ok || !divisors.contains(d))
                return QStringLiteral("choice %1 names %2").arg(text).arg(d);
        }
    }
    return QString();
}

// All factors: the factor list of |n| by trial division, at most 55 characters. The
// factorizations: of the printed number or monomial, and every wrong one of another. The number
// lies in range, is prime only with "Include prime numbers" and a monomial has a letter.
inline QString factoringKeyProblem(const MExpQuestion& q, const MFactoringSettings& s)
{
    const QStringList numbers = questionNumbers(q);
    const PrintedMonomial m = readMonomial(numbers.value(0));
    if (numbers.size() != 1 || !m.ok)
        return QStringLiteral("unreadable question %1").arg(numbers.join(QLatin1Char(' ')));
    const qint64 magnitude = std::llabs(m.coefficient);
    const qint64 largest = s.largestNumber();
    if (magnitude > largest || (!s.useNegatives && m.coefficient < 0) || (!s.includePrimes && ownIsPrime(magnitude)))
        return QStringLiteral("number %1 out of range").arg(m.coefficient);
    const bool monomial = s.monomials && s.complexity != 0;
    if (monomial != !m.exponents.isEmpty() || m.degree() > 3)
        return QStringLiteral("%1 is not a %2").arg(m.text(), monomial ? QStringLiteral("monomial") : QStringLiteral("number"));
    if (!monomial && (magnitude < 6 || (!s.useNegatives && magnitude < largest / 2)))
        return QStringLiteral("number %1 out of range").arg(m.coefficient);
    if (s.complexity == 0) {
        const QString expected = ownFactorList(m.coefficient);
        if (expected.size() > 55)
            return QStringLiteral("%1 has %2 characters of factors").arg(m.coefficient).arg(expected.size());
        return keyText(q) == expected ? QString()
                                      : QStringLiteral("%1 lists %2, not %3").arg(m.coefficient).arg(keyText(q), expected);
    }
    const bool withExponents = s.complexity == 2;
    const QString keyProblem = factorizationProblem(keyText(q), m, withExponents);
    if (!keyProblem.isEmpty())
        return QStringLiteral("key: ") + keyProblem;
    for (int i = 0; i < q.availableChoices(); ++i) {
        if (i == q.correctChoice())
            continue;
        QString form;
        const PrintedMonomial other = readFactorization(choiceText(q, i), withExponents, &form);
        if (!form.isEmpty() || !other.ok || other == m)
            return QStringLiteral("wrong choice %1 %2").arg(choiceText(q, i), form);
    }
    return QString();
}

// The key is the GCF (or LCM) of the printed numbers; the LCM (or GCF) of the same numbers is
// among the choices, and so is the product of an LCM question unless it equals the LCM. The
// numbers are pairwise different, within the largest number, with a letter in a monomial question
// and none in an integer one.
inline QString commonFactorKeyProblem(const MExpQuestion& q, bool multiple, bool threeNumbers, bool monomials,
                                      int largest)
{
    const QStringList numbers = questionNumbers(q);
    QList<PrintedMonomial> ms;
    bool anyLetter = false;
    for (const QString& text : numbers) {
        ms << readMonomial(text);
        if (!ms.last().ok || ms.last().coefficient < 2 || ms.last().coefficient > largest)
            return QStringLiteral("number %1").arg(text);
        anyLetter = anyLetter || !ms.last().exponents.isEmpty();
    }
    if (ms.size() != (threeNumbers ? 3 : 2))
        return QStringLiteral("%1 numbers").arg(ms.size());
    if (monomials != anyLetter)
        return QStringLiteral("letters in %1").arg(numbers.join(QStringLiteral(", ")));
    for (int i = 0; i < ms.size(); ++i) {
        for (int j = i + 1; j < ms.size(); ++j) {
            if (ms.at(i) == ms.at(j))
                return QStringLiteral("%1 twice").arg(numbers.at(i));
        }
    }
    const PrintedMonomial expected = ownCommonFactor(ms, multiple);
    const PrintedMonomial key = readMonomial(keyText(q));
    if (!(key == expected))
        return QStringLiteral("the %1 of %2 is %3, not %4")
            .arg(multiple ? QStringLiteral("LCM") : QStringLiteral("GCF"), numbers.join(QStringLiteral(", ")),
                 expected.text(), keyText(q));
    QList<PrintedMonomial> choices;
    for (int i = 0; i < q.availableChoices(); ++i)
        choices << readMonomial(choiceText(q, i));
    // Letters as a teacher writes them: 80x^2y, never 80yx^2.
    for (const PrintedMonomial& m : ms + choices) {
        if (!m.lettersInOrder())
            return QStringLiteral("the letters %1 out of order").arg(m.letters);
    }
    if (!choices.contains(ownCommonFactor(ms, !multiple)))
        return QStringLiteral("the %1 is not offered").arg(multiple ? QStringLiteral("GCF") : QStringLiteral("LCM"));
    if (multiple && !(ownProduct(ms) == expected) && !choices.contains(ownProduct(ms)))
        return QStringLiteral("the product is not offered");
    return QString();
}
