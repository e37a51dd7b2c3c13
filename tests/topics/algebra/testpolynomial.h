/*
 * Reduces expression trees to a canonical form so that tests can compare written mathematics by
 * value. polynomialOf walks a tree and combines TestPolynomial values from the leaves up; trouble
 * is carried as error text inside the value, passed on by sums and products, and makes a value
 * equal to nothing. keyIsExpansion builds on this to judge a multiple-choice question and returns
 * a problem text, empty when the key holds. The remaining helpers look at single written terms, at
 * how numbers are written and at dialog presets.
 */
#pragma once

// The test's own polynomial arithmetic for the algebra topics: an expression tree of sums,
// products, quotients by numbers and whole powers is expanded and collected into exact rational
// coefficients per monomial, with nothing of the simplifier or of the generators' answer code.

#include "mexpquestion.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mnumber.h"
#include "mterm.h"
#include "mvariablelist.h"
#include "printedvalue.h"
#include "topictestkit.h"

#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <map>

// The map holds no zero coefficient, so the zero polynomial is the empty map and equal polynomials
// have equal maps. Once the error text is set, the terms no longer count.
class TestPolynomial
{
public:
    // A monomial: letter -> exponent (no zero exponents).
    using Monomial = std::map<char, int>;

    // A constant 0 leaves the map empty, so its termCount() is 0 and not 1.
    static TestPolynomial constant(const ExactFraction& c)
    {
        TestPolynomial p;
        p.addTerm(Monomial(), c);
        return p;
    }
    static TestPolynomial failed(const QString& why)
    {
        TestPolynomial p;
        p.m_error = why;
        return p;
    }

    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    const std::map<Monomial, ExactFraction>& terms() const { return m_terms; }
    int termCount() const { return int(m_terms.size()); }

    // Adds c to whatever m already has. Adding 3x and then -3x removes the entry again, which
    // keeps the map free of zeros.
    void addTerm(const Monomial& m, const ExactFraction& c)
    {
        if (!c.ok) {
            m_error = QStringLiteral("a coefficient beyond 64 bits");
            return;
        }
        auto it = m_terms.find(m);
        const ExactFraction sum = it == m_terms.end() ? c : it->second + c;
        // Two coefficients that fit can still have a sum that does not, hence a second check after
        // the addition.
        if (!sum.ok) {
            m_error = QStringLiteral("a coefficient beyond 64 bits");
            return;
        }
        // Erasing a monomial that is absent does nothing, so adding a zero term is harmless.
        if (sum.isZero())
            m_terms.erase(m);
        else
            m_terms[m] = sum;
    }

    TestPolynomial operator+(const TestPolynomial& o) const
    {
        if (!ok())
            return *this;
        if (!o.ok())
            return o;
        TestPolynomial r = *this;
        for (const auto& [m, c] : o.m_terms)
            r.addTerm(m, c);
        return r;
    }
    TestPolynomial operator*(const TestPolynomial& o) const
    {
        // Errors are settled before the loops: a failed factor has few or no terms and would
        // otherwise multiply as if it were zero.
        if (!ok())
            return *this;
        if (!o.ok())
            return o;
        TestPolynomial r;
        for (const auto& [ma, ca] : m_terms) {
            for (const auto& [mb, cb] : o.m_terms) {
                // Starts from the left monomial and adds the right one's exponents; a letter not
                // yet there starts at 0, so x^2 times xy gives x^3y.
                Monomial m = ma;
                for (const auto& [letter, e] : mb)
                    m[letter] += e;
                // Like products collect here: (x + 1)(x - 1) yields x and -x, which cancel and
                // leave x^2 - 1.
                r.addTerm(m, ca * cb);
            }
        }
        return r;
    }
    bool operator==(const TestPolynomial& o) const
    {
        // Two failed polynomials are unequal as well, so a caller that wants to tell failure from
        // difference must ask ok() first.
        if (!ok() || !o.ok() || m_terms.size() != o.m_terms.size())
            return false;
        for (const auto& [m, c] : m_terms) {
            // With equal sizes, finding each of this side's monomials on the other side is enough;
            // no extra one can remain there.
            auto it = o.m_terms.find(m);
            if (it == o.m_terms.end() || !(it->second == c))
                return false;
        }
        return true;
    }
    bool operator!=(const TestPolynomial& o) const { return !(*this == o); }

    // Sums the exponents of all letters, so x^2y has degree 3 and the empty monomial of a constant
    // degree 0.
    static int degreeOf(const Monomial& m)
    {
        int d = 0;
        for (const auto& entry : m)
            d += entry.second;
        return d;
    }
    // The largest exponent of any one letter.
    int largestExponent() const
    {
        // Looks at letters one by one: x^2y^3 gives 3, not 5. A constant or the zero polynomial
        // gives 0.
        int e = 0;
        for (const auto& entry : m_terms)
            for (const auto& factor : entry.first)
                e = std::max(e, factor.second);
        return e;
    }

    // Meant for messages. Terms follow the map's order, not descending degree: the constant comes
    // first, then x, then x^2.
    QString text() const
    {
        if (!ok())
            return QStringLiteral("(") + m_error + QStringLiteral(")");
        if (m_terms.empty())
            return QStringLiteral("0");
        QStringList parts;
        for (const auto& [m, c] : m_terms) {
            QString part = c.text();
            for (const auto& [letter, e] : m)
                part += QLatin1Char(letter) + (e == 1 ? QString() : QLatin1Char('^') + QString::number(e));
            parts << part;
        }
        return parts.join(QStringLiteral(" + "));
    }

private:
    std::map<Monomial, ExactFraction> m_terms;
    QString m_error;
};

// The expansion of an expression tree: sums, products, quotients by numbers, whole powers and term
// leaves of real numbers times letters.
inline TestPolynomial polynomialOf(const MExpression& e, int depth = 0)
{
    // Each level of the tree adds one, so an overly deep tree ends in a failed result instead of
    // exhausting the stack.
    if (depth > 100)
        return TestPolynomial::failed(QStringLiteral("too deep"));
    const auto& ops = e.operands();
    switch (e.kind()) {
    case KindTerm: {
        const MTerm& term = e.term();
        if (!term.coefficient().isReal())
            return TestPolynomial::failed(QStringLiteral("an imaginary coefficient"));
        const ExactFraction c = exactFromNumberText(term.coefficient().plainText().toQString());
        if (!c.ok)
            return TestPolynomial::failed(QStringLiteral("the number ") + term.coefficient().plainText().toQString());
        TestPolynomial::Monomial m;
        const MVariableList& variables = term.variables();
        for (int i = 0; i < variables.count(); ++i) {
            const MVariablePower factor = variables.factorAt(i);
            // A monomial is keyed by a bare letter and could not tell a subscripted x from a plain
            // one, so such factors fail instead of being merged.
            if (factor.subscript() || factor.exponent() < 0 || factor.isSpecial())
                return TestPolynomial::failed(QStringLiteral("a factor that is no plain letter power"));
            // Zero exponents are left out to keep the monomial free of them, and += joins a letter
            // that is listed twice.
            if (factor.exponent() > 0)
                m[factor.code()] += factor.exponent();
        }
        TestPolynomial p;
        p.addTerm(m, c);
        return p;
    }
    case KindSum: {
        TestPolynomial sum;
        for (const MExpression* o : ops)
            sum = sum + polynomialOf(*o, depth + 1);
        return sum;
    }
    case KindProduct: {
        // An empty product is 1, just as an empty sum above is 0.
        TestPolynomial product = TestPolynomial::constant(ExactFraction::of(1));
        for (const MExpression* o : ops)
            product = product * polynomialOf(*o, depth + 1);
        return product;
    }
    case KindQuotient: {
        if (ops.count() != 2)
            return TestPolynomial::failed(QStringLiteral("a quotient without two parts"));
        const TestPolynomial denominator = polynomialOf(*ops.at(1), depth + 1);
        // Just a nonzero number may divide. A denominator that expands to 0 has no terms, so the
        // count check also keeps the division below from dividing by zero.
        if (!denominator.ok() || denominator.termCount() != 1 || !denominator.terms().begin()->first.empty())
            return TestPolynomial::failed(QStringLiteral("a quotient by no number"));
        const ExactFraction d = denominator.terms().begin()->second;
        return polynomialOf(*ops.at(0), depth + 1) * TestPolynomial::constant(ExactFraction::of(1) / d);
    }
    case KindPower: {
        if (ops.count() != 2)
            return TestPolynomial::failed(QStringLiteral("a power without two parts"));
        const TestPolynomial exponent = polynomialOf(*ops.at(1), depth + 1);
        // The zero polynomial passes here, because an exponent written as 0 has no terms at all;
        // one term with letters does not.
        if (!exponent.ok() || exponent.termCount() > 1
            || (exponent.termCount() == 1 && !exponent.terms().begin()->first.empty()))
            return TestPolynomial::failed(QStringLiteral("a power with no number as exponent"));
        const ExactFraction n = exponent.termCount() == 0 ? ExactFraction::of(0) : exponent.terms().begin()->second;
        // The power is built by repeated multiplication, so the exponent must be a whole number
        // from 0 to 12.
        if (!n.isWhole() || n.n < 0 || n.n > 12)
            return TestPolynomial::failed(QStringLiteral("a power with exponent ") + n.text());
        const TestPolynomial base = polynomialOf(*ops.at(0), depth + 1);
        TestPolynomial power = TestPolynomial::constant(ExactFraction::of(1));
        for (int i = 0; i < int(n.n); ++i)
            power = power * base;
        return power;
    }
    default:
        return TestPolynomial::failed(QStringLiteral("a node of kind %1").arg(e.kind()));
    }
}

// The coefficient of a written term of one monomial.
inline ExactFraction coefficientOf(const MExpression& term)
{
    // The term may be a product such as 2 times 3x, which gives 6. A written 0 has no monomial and
    // comes back as failed, as does a sum of unlike terms.
    const TestPolynomial p = polynomialOf(term);
    return p.ok() && p.termCount() == 1 ? p.terms().begin()->second : ExactFraction::failed();
}

// The operands of a sum, or the expression itself.
inline QList<const MExpression*> writtenTerms(const MExpression& e)
{
    // The pointers lead into e and are valid as long as e is. Just the top sum is opened; a sum
    // nested in it counts as one term.
    QList<const MExpression*> terms;
    if (e.kind() == KindSum) {
        for (const MExpression* o : e.operands())
            terms << o;
    } else {
        terms << &e;
    }
    return terms;
}

// The degree of a written term (one monomial), -1 when it is none.
inline int writtenDegree(const MExpression& term)
{
    const TestPolynomial p = polynomialOf(term);
    // A constant has degree 0, so -1 stays free to mean that this is no single monomial.
    if (!p.ok() || p.termCount() != 1)
        return -1;
    return TestPolynomial::degreeOf(p.terms().begin()->first);
}

// A coefficient 1 or -1 written before letters ("+1b", "-1x^2"), in the plain text or the
// AsciiMath of a choice; empty when there is none.
inline QString writtenUnitCoefficient(const MExpQuestion& q)
{
    // The 1 must stand at the start or after a sign or opening parenthesis, with zeros at most
    // after its point: "-1x" and "1.0y" match, "21x" and "1.5x" do not.
    static const QRegularExpression unit(QStringLiteral("(^|[-+(])1(\\.0*)?[a-z]"));
    for (int i = 0; i < 5; ++i) {
        const MMathList* choice = q.choice(i);
        if (!choice || choice->count() != 1 || !choice->at(0)->expression())
            continue;
        MExpression e(*choice->at(0)->expression());
        for (const QString& text : {choice->toPlainText().toQString(), e.toMarkup(1).toQString()}) {
            // Blanks are removed from a copy, so "- 1x" is found too while the message shows the
            // text as written.
            if (unit.match(QString(text).remove(QLatin1Char(' '))).hasMatch())
                return text;
        }
    }
    return QString();
}

// The answer check of the polynomial topics: the correct choice is the question's expansion, every
// other filled choice is not, and with inOrder the answer's terms are written one monomial each in
// descending degree. No choice writes a coefficient 1 before letters.
inline QString keyIsExpansion(const MExpQuestion& q, bool inOrder)
{
    const QString unitShown = writtenUnitCoefficient(q);
    if (!unitShown.isEmpty())
        return QStringLiteral("a coefficient 1 is written: ") + unitShown;
    const MMathList& math = q.questionMath();
    if (math.count() != 1 || !math.at(0)->expression())
        return QStringLiteral("the question is not one expression");
    const TestPolynomial expected = polynomialOf(*math.at(0)->expression());
    // Without this check a question that fails to expand would be reported as a wrong answer,
    // since a failed polynomial equals nothing.
    if (!expected.ok())
        return QStringLiteral("the question does not expand: ") + expected.error();
    const MExpression* key = choiceExpression(&q, q.correctChoice());
    if (!key)
        return QStringLiteral("the correct choice is not one expression");
    const TestPolynomial answer = polynomialOf(*key);
    if (answer != expected)
        return QStringLiteral("the answer %1 is not the expansion %2").arg(answer.text(), expected.text());
    // A zero expansion has no monomials, yet its answer still has one written term, so the count
    // below would not fit it.
    if (inOrder && expected.termCount() > 0) {
        const QList<const MExpression*> terms = writtenTerms(*key);
        // Catches like terms left apart: 2x + 3x + 1 equals 5x + 1 but has three written terms for
        // two monomials.
        if (terms.size() != expected.termCount())
            return QStringLiteral("the answer has %1 written terms for %2 monomials").arg(terms.size()).arg(expected.termCount());
        // Lets the first term have any degree. Equal degrees may follow each other, such as x^2
        // and xy; just a rise is refused.
        int previous = INT_MAX;
        for (const MExpression* term : terms) {
            const int degree = writtenDegree(*term);
            if (degree < 0 || degree > previous)
                return QStringLiteral("the answer is not in descending degree");
            previous = degree;
        }
    }
    for (int i = 0; i < 5; ++i) {
        if (i == q.correctChoice() || !q.choice(i) || q.choice(i)->count() == 0)
            continue;
        const MExpression* choice = choiceExpression(&q, i);
        if (!choice)
            return QStringLiteral("choice %1 is not one expression").arg(i);
        const TestPolynomial other = polynomialOf(*choice);
        // A choice that does not expand compares unequal to the key and would pass as a proper
        // distractor, so it is reported by itself.
        if (!other.ok())
            return QStringLiteral("choice %1 does not expand: %2").arg(i).arg(other.error());
        if (other == expected)
            return QStringLiteral("choice %1 equals the answer").arg(i);
    }
    return QString();
}

// The question's expression (its only item).
inline const MExpression& questionExpressionOf(const MExpQuestion& q)
{
    // Requires a question with an expression as its first item; nothing is checked here.
    return *q.questionMath().at(0)->expression();
}

// The presets of the options dialogs, for tables of settings.
enum TopicPreset { NoPreset, Easy, Medium, Hard };

// The settings the preset's button gives a fresh set's dialog (its defaults for NoPreset).
template <class Generator, class Settings>
Settings dialogPresetSettings(int preset)
{
    Generator generator;
    // The dialog takes over the generator's settings first, because a preset button may leave some
    // fields as they are.
    generator.settingsToDialog();
    auto* dialog = generator.dialog();
    if (preset == Easy)
        dialog->setEasyOptions();
    else if (preset == Medium)
        dialog->setMediumOptions();
    else if (preset == Hard)
        dialog->setHardOptions();
    // Copies the settings part by value before the local generator goes away.
    return *dialog;
}

// Every quotient of two whole numbers in the tree is a proper fraction (improper ones show as mixed
// numbers).
inline bool onlyProperNumericQuotients(const MExpression& e)
{
    if (e.kind() == KindQuotient && e.operands().count() == 2 && e.operands().at(0)->kind() == KindTerm
        && e.operands().at(1)->kind() == KindTerm) {
        const ExactFraction n = exactValueOfTree(*e.operands().at(0));
        const ExactFraction d = exactValueOfTree(*e.operands().at(1));
        // Signs are ignored: 7/3 and -7/3 fail, 2/3 passes.
        if (n.isWhole() && d.isWhole() && std::llabs(n.n) > std::llabs(d.n))
            return false;
    }
    for (const MExpression* o : e.operands()) {
        if (!onlyProperNumericQuotients(*o))
            return false;
    }
    return true;
}

// Some number of the tree is a mixed number ("2 1/3").
inline bool containsMixedNumber(const MExpression& e)
{
    if (e.kind() == KindTerm) {
        // Needs a whole part, one blank and a fraction: "-2 1/3" matches, "7/3" does not.
        static const QRegularExpression mixed(QStringLiteral("^-?\\d+ \\d+/\\d+$"));
        return mixed.match(e.term().coefficient().plainText().toQString()).hasMatch();
    }
    for (const MExpression* o : e.operands()) {
        if (containsMixedNumber(*o))
            return true;
    }
    return false;
}

// A value x 1000 truncated toward zero, as the identity constants record coefficients.
inline int thousandths(const ExactFraction& c)
{
    // Widened to 128 bits since the numerator times 1000 can pass 64 bits. Integer division drops
    // the rest: 2/3 gives 666 and -2/3 gives -666.
    return int((__int128(c.n) * 1000) / c.d);
}
