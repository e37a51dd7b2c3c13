#pragma once

// The value of printed math found with the test's own exact arithmetic: the TeX the program writes
// for an expression (the text form that follows the drawing's display options) is turned into the
// parser's text language, read back through the parser, and the tree is evaluated in exact
// fractions of 64-bit integers. Nothing here calls the generators' own answer code.

#include "mexpression.h"
#include "mnumber.h"
#include "mprintable.h"
#include "mterm.h"

#include <QHash>
#include <QRegularExpression>
#include <QString>

#include <cstdlib>
#include <limits>

// An exact fraction of 64-bit integers, computed through 128-bit intermediates; ok is cleared by a
// result beyond 64 bits, division by zero or anything not understood.
struct ExactFraction
{
    qint64 n = 0;
    qint64 d = 1;
    bool ok = true;

    static ExactFraction failed()
    {
        ExactFraction f;
        f.ok = false;
        return f;
    }
    // num / den reduced, the sign on top.
    static ExactFraction of(__int128 num, __int128 den = 1)
    {
        if (den == 0)
            return failed();
        if (den < 0) {
            num = -num;
            den = -den;
        }
        const __int128 g = gcd(num, den);
        if (g > 1) {
            num /= g;
            den /= g;
        }
        const __int128 limit = std::numeric_limits<qint64>::max();
        if (num > limit || num < -limit || den > limit)
            return failed();
        ExactFraction f;
        f.n = qint64(num);
        f.d = qint64(den);
        return f;
    }

    static __int128 gcd(__int128 a, __int128 b)
    {
        if (a < 0)
            a = -a;
        if (b < 0)
            b = -b;
        while (b != 0) {
            const __int128 t = a % b;
            a = b;
            b = t;
        }
        return a;
    }

    ExactFraction operator+(const ExactFraction& o) const
    {
        if (!ok || !o.ok)
            return failed();
        return of(__int128(n) * o.d + __int128(o.n) * d, __int128(d) * o.d);
    }
    ExactFraction operator-() const { return ok ? of(-__int128(n), d) : failed(); }
    ExactFraction operator*(const ExactFraction& o) const
    {
        if (!ok || !o.ok)
            return failed();
        return of(__int128(n) * o.n, __int128(d) * o.d);
    }
    ExactFraction operator/(const ExactFraction& o) const
    {
        if (!ok || !o.ok || o.n == 0)
            return failed();
        return of(__int128(n) * o.d, __int128(d) * o.n);
    }
    bool operator==(const ExactFraction& o) const { return ok && o.ok && n == o.n && d == o.d; }
    bool isWhole() const { return ok && d == 1; }
    bool isZero() const { return ok && n == 0; }
    double toDouble() const { return double(n) / double(d); }
    QString text() const
    {
        if (!ok)
            return QStringLiteral("(no value)");
        const QString num = QString::number(qint64(n));
        return d == 1 ? num : num + QLatin1Char('/') + QString::number(qint64(d));
    }
};

// "12", "-2.5", "3/4", "3 1/2", "-3 1/2" exactly.
inline ExactFraction exactFromNumberText(QString text)
{
    text = text.trimmed();
    bool negative = false;
    if (text.startsWith(QLatin1Char('-'))) {
        negative = true;
        text = text.mid(1).trimmed();
    }
    static const QRegularExpression integer(QStringLiteral("^(\\d+)$"));
    static const QRegularExpression decimal(QStringLiteral("^(\\d*)\\.(\\d+)$"));
    static const QRegularExpression fraction(QStringLiteral("^(?:(\\d+) )?(\\d+)/(\\d+)$"));
    ExactFraction value = ExactFraction::failed();
    QRegularExpressionMatch m;
    if ((m = integer.match(text)).hasMatch()) {
        value = ExactFraction::of(m.captured(1).toLongLong());
    } else if ((m = decimal.match(text)).hasMatch()) {
        __int128 scale = 1;
        for (int i = 0; i < m.captured(2).size(); ++i)
            scale *= 10;
        value = ExactFraction::of(__int128(m.captured(1).toLongLong()) * scale + m.captured(2).toLongLong(), scale);
    } else if ((m = fraction.match(text)).hasMatch()) {
        value = ExactFraction::of(m.captured(2).toLongLong(), m.captured(3).toLongLong());
        if (!m.captured(1).isEmpty())
            value = value + ExactFraction::of(m.captured(1).toLongLong());
    }
    return negative ? -value : value;
}

// The exact value of a tree without variables: sums, products, quotients, whole powers, absolute
// values and number leaves.
inline ExactFraction exactValueOfTree(const MExpression& e, int depth = 0)
{
    if (depth > 200)
        return ExactFraction::failed();
    const auto& ops = e.operands();
    switch (e.kind()) {
    case KindTerm: {
        const MTerm& term = e.term();
        if (term.variables().count() != 0 || !term.coefficient().isReal())
            return ExactFraction::failed();
        return exactFromNumberText(term.coefficient().plainText().toQString());
    }
    case KindSum: {
        ExactFraction sum = ExactFraction::of(0);
        for (const MExpression* o : ops)
            sum = sum + exactValueOfTree(*o, depth + 1);
        return sum;
    }
    case KindProduct: {
        ExactFraction product = ExactFraction::of(1);
        for (const MExpression* o : ops)
            product = product * exactValueOfTree(*o, depth + 1);
        return product;
    }
    case KindQuotient:
        if (ops.count() != 2)
            return ExactFraction::failed();
        return exactValueOfTree(*ops.at(0), depth + 1) / exactValueOfTree(*ops.at(1), depth + 1);
    case KindPower: {
        if (ops.count() != 2)
            return ExactFraction::failed();
        const ExactFraction base = exactValueOfTree(*ops.at(0), depth + 1);
        const ExactFraction exponent = exactValueOfTree(*ops.at(1), depth + 1);
        if (!exponent.isWhole() || exponent.n < 0 || exponent.n > 12)
            return ExactFraction::failed();
        ExactFraction power = ExactFraction::of(1);
        for (int i = 0; i < int(exponent.n); ++i)
            power = power * base;
        return power;
    }
    case KindAbsoluteValue: {
        if (ops.count() != 1)
            return ExactFraction::failed();
        const ExactFraction inner = exactValueOfTree(*ops.at(0), depth + 1);
        return inner.ok && inner.n < 0 ? -inner : inner;
    }
    default:
        return ExactFraction::failed();
    }
}

// The printed TeX of an expression as the drawing shows it.
inline QString printedTeX(const MExpression& e)
{
    MExpression copy(e);
    return copy.toMarkup(NotationTeX).toQString();
}

// TeX of the order-of-operations kind turned into the parser's language. A letter with a value in
// values is replaced by that value's text in parentheses; a digit run directly before \frac is the
// whole part of a mixed number. Empty with a reason in error for anything not understood.
class TeXReader
{
public:
    TeXReader(const QString& tex, const QHash<QChar, QString>& values) : m_tex(tex), m_values(values) {}

    QString linear(QString* error)
    {
        const QString out = until(QString());
        if (!m_error.isEmpty()) {
            *error = m_error + QStringLiteral(" in ") + m_tex;
            return QString();
        }
        return out;
    }

private:
    bool at(const QString& word) const { return m_tex.mid(m_pos).startsWith(word); }
    bool at(const char* word) const { return at(QString::fromLatin1(word)); }
    bool atEnd() const { return m_pos >= m_tex.size(); }
    void skipBlanks()
    {
        while (!atEnd() && m_tex.at(m_pos) == QLatin1Char(' '))
            ++m_pos;
    }
    void fail(const QString& why)
    {
        if (m_error.isEmpty())
            m_error = why;
    }

    // Items up to the closing word (the whole text when close is empty), which is consumed.
    QString until(const QString& close)
    {
        QString out;
        for (;;) {
            skipBlanks();
            if (!m_error.isEmpty())
                return out;
            if (atEnd()) {
                if (!close.isEmpty())
                    fail(QStringLiteral("missing ") + close);
                return out;
            }
            if (!close.isEmpty() && at(close)) {
                m_pos += close.size();
                return out;
            }
            out += item();
        }
    }

    // One item: a bracket pair, a fraction, an operator, a number or a letter.
    QString item()
    {
        const QChar c = m_tex.at(m_pos);
        if (at("\\left(")) {
            m_pos += 6;
            return QLatin1Char('(') + until(QStringLiteral("\\right)")) + QLatin1Char(')');
        }
        if (at("\\left|")) {
            m_pos += 6;
            return QStringLiteral("abs(") + until(QStringLiteral("\\right|")) + QLatin1Char(')');
        }
        if (c == QLatin1Char('|')) {
            ++m_pos;
            return QStringLiteral("abs(") + until(QStringLiteral("|")) + QLatin1Char(')');
        }
        if (c == QLatin1Char('(')) {
            ++m_pos;
            return QLatin1Char('(') + until(QStringLiteral(")")) + QLatin1Char(')');
        }
        if (c == QLatin1Char('{')) {
            ++m_pos;
            return QLatin1Char('(') + until(QStringLiteral("}")) + QLatin1Char(')');
        }
        if (at("\\frac"))
            return fraction();
        if (at("\\div")) {
            m_pos += 4;
            return QStringLiteral("/");
        }
        if (at("\\times")) {
            m_pos += 6;
            return QStringLiteral("*");
        }
        if (at("\\cdot")) {
            m_pos += 5;
            return QStringLiteral("*");
        }
        if (c.isDigit() || c == QLatin1Char('.')) {
            QString digits;
            while (!atEnd() && (m_tex.at(m_pos).isDigit() || m_tex.at(m_pos) == QLatin1Char('.')))
                digits += m_tex.at(m_pos++);
            // A mixed number: the whole part and the fraction are one number.
            if (at("\\frac"))
                return QLatin1Char('(') + digits + QLatin1Char('+') + fraction() + QLatin1Char(')');
            return digits;
        }
        if (c.isLetter()) {
            ++m_pos;
            if (!m_values.contains(c)) {
                fail(QStringLiteral("letter %1 without a value").arg(c));
                return QString();
            }
            return QLatin1Char('(') + m_values.value(c) + QLatin1Char(')');
        }
        if (c == QLatin1Char('^')) {
            ++m_pos;
            return QLatin1Char('^') + argument();
        }
        if (c == QLatin1Char('+') || c == QLatin1Char('-')) {
            ++m_pos;
            return QString(c);
        }
        fail(QStringLiteral("unexpected '%1' at %2").arg(c).arg(m_pos));
        return QString();
    }

    // A TeX argument: a braced group or a single character.
    QString argument()
    {
        skipBlanks();
        if (atEnd()) {
            fail(QStringLiteral("missing argument"));
            return QString();
        }
        const QChar c = m_tex.at(m_pos);
        if (c == QLatin1Char('{')) {
            ++m_pos;
            return QLatin1Char('(') + until(QStringLiteral("}")) + QLatin1Char(')');
        }
        if (c.isDigit()) {
            ++m_pos;
            return QString(c);
        }
        if (c.isLetter())
            return item();
        fail(QStringLiteral("unexpected argument '%1' at %2").arg(c).arg(m_pos));
        return QString();
    }

    QString fraction()
    {
        m_pos += 5;
        const QString top = argument();
        const QString bottom = argument();
        return QStringLiteral("((") + top + QStringLiteral(")/(") + bottom + QStringLiteral("))");
    }

    QString m_tex;
    QHash<QChar, QString> m_values;
    int m_pos = 0;
    QString m_error;
};

// The exact value of printed TeX read back through the parser.
inline ExactFraction valueOfPrintedTeX(const QString& tex, const QHash<QChar, QString>& values, QString* why)
{
    QString error;
    const QString text = TeXReader(tex, values).linear(&error);
    if (text.isEmpty()) {
        *why = error;
        return ExactFraction::failed();
    }
    const MExpression parsed(text.toLatin1().constData());
    const ExactFraction value = exactValueOfTree(parsed);
    if (!value.ok)
        *why = QStringLiteral("no exact value for %1 (read from %2)").arg(text, tex);
    return value;
}
