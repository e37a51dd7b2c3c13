// Roots, absolute values and powers of negative and imaginary values, checked against the
// principal complex value of the input.

#include "expressionbuilders.h"
#include "mexpression.h"
#include "mnumber.h"
#include "mterm.h"
#include "mvariablelist.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>
#include <complex>
#include <numbers>

namespace {

using Complex = std::complex<double>;

struct Point
{
    double x;
    double y;
};

QString rootText(const MExpression& e)
{
    if (e.kind() == KindIllegal)
        return "ILLEGAL";
    return QString::fromUtf8(e.toLinearText(false).data());
}

bool isWhole(double v, long long* out)
{
    if (std::fabs(v - std::round(v)) > 1e-12 || std::fabs(v) > 1e6)
        return false;
    *out = std::llround(v);
    return true;
}

// A real exponent p/q with a small odd q: the real odd root of a negative base is meant.
bool oddDenominator(double b, long long* p, long long* q)
{
    for (long long d = 3; d < 100; d += 2) {
        long long n = 0;
        if (isWhole(b * double(d), &n)) {
            *p = n;
            *q = d;
            return true;
        }
    }
    return false;
}

Complex realOddRoot(double a, long long p, long long q)
{
    const double r = a < 0.0 ? -std::pow(-a, 1.0 / double(q)) : std::pow(a, 1.0 / double(q));
    return std::pow(Complex(r, 0.0), double(p));
}

bool isRealValue(Complex z)
{
    return std::fabs(z.imag()) <= 1e-9 * (1.0 + std::fabs(z.real()));
}

// The value of the tree at the point: principal values throughout, except that an odd root
// (or a power whose exponent has an odd denominator) of a negative real is the real root.
bool valueOf(const MExpression& e, Point at, Complex* out)
{
    const MOperandList& ops = e.operands();
    Complex v[2];
    auto operandValues = [&](int needed) {
        if (ops.count() != needed)
            return false;
        for (int i = 0; i < needed; ++i) {
            if (!valueOf(*ops.at(i), at, &v[i]))
                return false;
        }
        return true;
    };
    switch (e.kind()) {
    case KindTerm: {
        const MTerm& t = e.term();
        if (t.coefficient().kind() == MNumber::Illegal)
            return false;
        Complex r(t.coefficient().toDouble(), 0.0);
        if (t.coefficient().isImaginary())
            r *= Complex(0.0, 1.0);
        for (int i = 0; i < t.variables().count(); ++i) {
            const MVariablePower f = t.variables().factorAt(i);
            if (f.subscript())
                return false;
            if (f.code() == 'i') {
                r *= std::pow(Complex(0.0, 1.0), f.exponent());
                continue;
            }
            double base = 0.0;
            if (f.code() == 'e')
                base = std::numbers::e;
            else if (f.code() == char(SpecialPi))
                base = std::numbers::pi;
            else if (f.code() == 'x')
                base = at.x;
            else if (f.code() == 'y' || f.code() == 'a')
                base = at.y;
            else
                return false;
            r *= std::pow(base, double(f.exponent()));
        }
        *out = Complex(r.real(), r.imag() == 0.0 ? 0.0 : r.imag());
        break;
    }
    case KindSum:
    case KindProduct: {
        Complex r = e.kind() == KindSum ? 0.0 : 1.0;
        for (const MExpression* operand : ops) {
            Complex z;
            if (!valueOf(*operand, at, &z))
                return false;
            r = e.kind() == KindSum ? r + z : r * z;
        }
        *out = r;
        break;
    }
    case KindQuotient:
        if (!operandValues(2) || std::abs(v[1]) < 1e-12)
            return false;
        *out = v[0] / v[1];
        break;
    case KindAbsoluteValue:
        if (!operandValues(1))
            return false;
        *out = std::abs(v[0]);
        break;
    case KindPower: {
        if (!operandValues(2) || !isRealValue(v[1]))
            return false;
        const double b = v[1].real();
        long long n = 0;
        long long p = 0;
        long long q = 0;
        if (std::abs(v[0]) < 1e-12)
            return false;
        if (isWhole(b, &n))
            *out = std::pow(v[0], double(n));
        else if (isRealValue(v[0]) && v[0].real() < 0.0 && oddDenominator(b, &p, &q))
            *out = realOddRoot(v[0].real(), p, q);
        else
            *out = std::exp(b * std::log(v[0]));
        break;
    }
    case KindRoot: {
        long long n = 0;
        if (!operandValues(2) || !isRealValue(v[0]) || !isWhole(v[0].real(), &n) || n < 1)
            return false;
        if (isRealValue(v[1]) && v[1].real() < 0.0 && n % 2 == 1)
            *out = realOddRoot(v[1].real(), 1, n);
        else
            *out = std::abs(v[1]) == 0.0 ? Complex(0.0) : std::exp(std::log(v[1]) / double(n));
        break;
    }
    case KindLog:
        if (!operandValues(2) || std::abs(v[0]) == 0.0 || std::abs(v[1]) == 0.0)
            return false;
        *out = std::log(v[1]) / std::log(v[0]);
        break;
    case KindArcsin:
    case KindArccos:
    case KindArcsec:
    case KindArccsc: {
        if (!operandValues(1))
            return false;
        // arcsec v = arccos(1/v), arccsc v = arcsin(1/v); a real 1/v keeps +0 as its imaginary part.
        Complex w = v[0];
        if (e.kind() == KindArcsec || e.kind() == KindArccsc) {
            if (std::abs(w) < 1e-12)
                return false;
            w = isRealValue(w) ? Complex(1.0 / w.real(), 0.0) : 1.0 / w;
        }
        *out = (e.kind() == KindArcsin || e.kind() == KindArccsc) ? std::asin(w) : std::acos(w);
        if (e.angleUnit() != AngleRadians)
            *out *= 180.0 / std::numbers::pi;
        break;
    }
    default:
        return false;
    }
    // −0 as imaginary part would put a logarithm on the wrong side of its branch cut.
    if (out->imag() == 0.0)
        *out = Complex(out->real(), 0.0);
    return std::isfinite(out->real()) && std::isfinite(out->imag()) && std::abs(*out) < 1e9;
}

bool closeTo(Complex a, Complex b)
{
    return std::abs(a - b) <= 1e-7 * (1.0 + std::abs(b));
}

const int modes[] = {SIMPLIFY_STANDARD, SIMPLIFY_FACTORED, SIMPLIFY_DIVIDED_OUT, SIMPLIFY_SHORTEST};

// The simplified input in the mode must be legal and equal the input wherever the input is real
// (or wherever it has a value, with everyValue); a constant must equal its principal value.
// Returns an empty string or the first difference.
QString compareInMode(const QByteArray& input, int mode, bool everyValue = false)
{
    const MExpression original(input.constData());
    MExpression result(original);
    result.simplify(mode);
    const QString shown = QString("%1 in mode %2 gave %3").arg(QString::fromLatin1(input)).arg(mode).arg(rootText(result));
    if (testtrees::holdsIllegalNode(result))
        return shown + " (illegal)";

    static const double xs[] = {-3.7, -1.3, -0.45, 0.35, 1.6, 4.2};
    static const double ys[] = {-2.2, -0.8, 0.6, 2.9};
    int realPoints = 0;
    for (const double x : xs) {
        for (const double y : ys) {
            Complex expected;
            if (!valueOf(original, {x, y}, &expected))
                continue;
            const bool constant = !original.containsVariable(true);
            if (!constant && !everyValue && !isRealValue(expected))
                continue;
            ++realPoints;
            Complex actual;
            if (!valueOf(result, {x, y}, &actual))
                return shown + QString(" (no value at x=%1, y=%2)").arg(x).arg(y);
            if (!closeTo(actual, expected))
                return shown + QString(" (at x=%1, y=%2: %3 %4i, right %5 %6i)")
                                   .arg(x)
                                   .arg(y)
                                   .arg(actual.real())
                                   .arg(actual.imag())
                                   .arg(expected.real())
                                   .arg(expected.imag());
        }
    }
    if (realPoints == 0)
        return shown + " (the input has no value at the test points)";
    return {};
}

// compareInMode in every mode, each difference a failure.
void keepsItsValueInEveryMode(const QByteArray& input, bool everyValue = false)
{
    for (const int mode : modes) {
        const QString difference = compareInMode(input, mode, everyValue);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
}

} // namespace

class TstRootsAbs : public QObject
{
    Q_OBJECT

private slots:
    void keepsTheValue_data();
    void keepsTheValue();
    void principalValues_data();
    void principalValues();
    void exactForm_data();
    void exactForm();
    void realInputsStayLegal_data();
    void realInputsStayLegal();
};

void TstRootsAbs::keepsTheValue_data()
{
    QTest::addColumn<QByteArray>("input");

    // Even roots of quotients that are real only where the denominator is negative.
    QTest::newRow("sqrt(-1/x)") << QByteArray("sqrt(-1/x)");
    QTest::newRow("(-x)^(-1/2)") << QByteArray("(-x)^(-1/2)");
    QTest::newRow("sqrt(-7/x)") << QByteArray("sqrt(-7/x)");
    QTest::newRow("sqrt(7/(-y))") << QByteArray("sqrt(7/(-y))");
    QTest::newRow("sqrt(-4x^2/(3x^3))") << QByteArray("sqrt((-4x^2)/(3x^3))");
    QTest::newRow("root(4,-2/x)") << QByteArray("root(4,-2/x)");
    QTest::newRow("(-(-8-3x^2))^(-1/2)") << QByteArray("(-(-8-3x^2))^(-1/2)");

    // Absolute values of roots of negative values and of non-real values.
    QTest::newRow("6abs(sqrt(-x^2-1))") << QByteArray("6*abs(sqrt(-x^2-1))");
    QTest::newRow("abs(ln(-x^2)^2)") << QByteArray("abs(ln(-x^2)^2)");
    QTest::newRow("abs(sqrt(-x^2-4))*x") << QByteArray("abs(sqrt(-x^2-4))*x");

    // Perfect powers spread over factors with opposite bases; roots of roots.
    QTest::newRow("root(3,x/(-6-x))") << QByteArray("root(3,x/(-6-x))");
    QTest::newRow("(x^(-1/2))^(1/3)") << QByteArray("(x^(-1/2))^(1/3)");

    // A negative factor beside a factor of unknown sign keeps its sign inside the even root.
    QTest::newRow("sqrt(-5ln(x))") << QByteArray("sqrt(-5*ln(x))");
    QTest::newRow("(-ln(y))^(-1/2)") << QByteArray("(-ln(y))^(-1/2)");

    // Even roots of quotients whose denominator may be negative.
    QTest::newRow("sqrt(x/y)") << QByteArray("sqrt(x/y)");
    QTest::newRow("sqrt((x+1)/(2x))") << QByteArray("sqrt((x+1)/(2x))");
    QTest::newRow("sqrt(-5/y)") << QByteArray("sqrt(-5/y)");

    // Principal values of roots of negatives that multiply into a real value: even roots merge
    // only beside a radicand known to be at least 0, x^(−1/2) is 1/√x, (√x)⁻² has no sign.
    QTest::newRow("sqrt(-7)sqrt(x)sqrt(x)sqrt(x)") << QByteArray("sqrt(-7)*sqrt(x)*sqrt(x)*sqrt(x)");
    QTest::newRow("sqrt(x)sqrt(x+1)") << QByteArray("sqrt(x)*sqrt(x+1)");
    QTest::newRow("|-1-3i|x^(-1/2)/x^(1/2)") << QByteArray("abs(-1-3i)*(x^(-1/2)/x^(1/2))");
    QTest::newRow("x^(-1/2)*y^(1/2)") << QByteArray("x^(-1/2)*y^(1/2)");
    QTest::newRow("|(x^(1/2))^(-2)| in a sum")
        << QByteArray("x+8*ln(2)*x^2+root(3,log(10,-2x^3))-abs((x^(1/2))^(-2))");

    // Even roots of radicands that may be negative have no sign: the bars stay.
    QTest::newRow("|sqrt(x - 8)|") << QByteArray("abs(sqrt(x-8))");
    QTest::newRow("|(-9 - x)^(3/2)|") << QByteArray("abs((-9-x)^(3/2))");
    QTest::newRow("|sqrt(x)| + x") << QByteArray("abs(sqrt(x))+x");

    // z^(3/2) = z·√z for every z, a number or not: (−9)^(3/2) = −27i, (−y²)^(3/2) = −i|y|³.
    QTest::newRow("i(-y^2)^(3/2)") << QByteArray("i*(-y^2)^(3/2)");
    QTest::newRow("i(-9 - x)^(3/2)") << QByteArray("i*(-9-x)^(3/2)");
    QTest::newRow("i(-x)^(5/2)") << QByteArray("i*(-x)^(5/2)");
    QTest::newRow("real quotient over (-4y^2)^(3/2)")
        << QByteArray("sqrt(4(2x+3)x^(1/3))/(-sqrt(y)/(-4y^2)^(3/2))");

    // Negative powers p/2 of quotients that may be negative: (x/3)^(−1/2) is −i·√(3/|x|) for x < 0.
    QTest::newRow("sqrt(x)(x/3)^(-1/2)") << QByteArray("sqrt(x)*(x/3)^(-1/2)");
    QTest::newRow("i(x/3)^(-1/2)") << QByteArray("i*(x/3)^(-1/2)");
    QTest::newRow("i(x/3)^(-5/2)") << QByteArray("i*(x/3)^(-5/2)");
    QTest::newRow("i(3/x)^(-1/2)") << QByteArray("i*(3/x)^(-1/2)");
    QTest::newRow("i(-y/3)^(-1/2)") << QByteArray("i*(-y/3)^(-1/2)");

    // A logarithm of a value that may be negative is not real: log₃(−1) = iπ/ln 3.
    QTest::newRow("|log3(x) + sqrt(-9)|") << QByteArray("abs(log(3,x)+sqrt(-9))");
    QTest::newRow("|ln(y) + 2i|") << QByteArray("abs(ln(y)+2i)");
    QTest::newRow("|log_x(2) + i|") << QByteArray("abs(log(x,2)+i)");
    QTest::newRow("|ln(x)|^2") << QByteArray("abs(ln(x))^2");

    // arcsin and arccos leave the reals outside [−1, 1], arcsec and arccsc inside (−1, 1):
    // |arcsin(−3) + i| is 3.178, not √(arcsin²(−3) + 1).
    QTest::newRow("|arcsin x + i|") << QByteArray("abs(arcsin(x)+i)");
    QTest::newRow("|arccos x - 2i|") << QByteArray("abs(arccos(x)-2i)");
    QTest::newRow("|arcsec x + i|") << QByteArray("abs(arcsec(x)+i)");
    QTest::newRow("|arccsc y + 3i|") << QByteArray("abs(arccsc(y)+3i)");
    QTest::newRow("|arcsin 2 + i|") << QByteArray("abs(arcsin(2)+i)");
    QTest::newRow("|arccos(-3/2) + i|") << QByteArray("abs(arccos(-3/2)+i)");
    QTest::newRow("|arcsec(1/2) + i|") << QByteArray("abs(arcsec(1/2)+i)");
    QTest::newRow("|arccsc(-1/3) - i|") << QByteArray("abs(arccsc(-1/3)-i)");
    QTest::newRow("|arcsin(x/2)|^2") << QByteArray("abs(arcsin(x/2))^2");

    // x^(p/q) with an even q is root(q, x)^p for x < 0, not root(q, x^p): x^(3/4)·x^(1/4) = x.
    QTest::newRow("x^(3/4)x^(1/4)") << QByteArray("x^(3/4)*x^(1/4)");
    QTest::newRow("x^(5/4)x^(3/4)") << QByteArray("x^(5/4)*x^(3/4)");
    QTest::newRow("x^(5/6)x^(1/6)") << QByteArray("x^(5/6)*x^(1/6)");
    QTest::newRow("(1+i)x^(3/4)") << QByteArray("(1+i)*x^(3/4)");
    QTest::newRow("(1-i)(-y)^(5/4)") << QByteArray("(1-i)*(-y)^(5/4)");
    QTest::newRow("x^(7/8)root(8,x)") << QByteArray("x^(7/8)*root(8,x)");

    // An even root of a value that may be negative is not real: √x + 3i is i(√|x| + 3) for x < 0.
    QTest::newRow("|sqrt(x) + 3i|") << QByteArray("abs(sqrt(x)+3i)");
    QTest::newRow("|root(4,y) + i|") << QByteArray("abs(root(4,y)+i)");
    QTest::newRow("|x^(1/2) + 2i|") << QByteArray("abs(x^(1/2)+2i)");
    QTest::newRow("|sqrt(x - 1) - i|") << QByteArray("abs(sqrt(x-1)-i)");
    QTest::newRow("|sqrt(x)|^2") << QByteArray("abs(sqrt(x))^2");
    QTest::newRow("|sqrt(y)||sqrt(y)|") << QByteArray("abs(sqrt(y))*abs(sqrt(y))");
    // A power with an exponent that is not p/q with q odd leaves the reals the same way.
    QTest::newRow("|x^y + i|") << QByteArray("abs(x^y+i)");
    QTest::newRow("|(x - 1)^(y/2) + i|") << QByteArray("abs((x-1)^(y/2)+i)");
    QTest::newRow("|x^y|^2") << QByteArray("abs(x^y)^2");
    QTest::newRow("|x^y||x^y|") << QByteArray("abs(x^y)*abs(x^y)");

    // log_b(u^k) = k·log_b(u) only for u ≥ 0: at x < 0, 2·ln(x) − ln(x²) = 2πi.
    QTest::newRow("(2ln(x) - ln(x^2))i") << QByteArray("(2*ln(x)-ln(x^2))*i");
    QTest::newRow("(log2(x^3) - 3log2(x))i") << QByteArray("(log(2,x^3)-3*log(2,x))*i");
}

// Roots and fractional powers of non-real values keep the principal value wherever the input has
// one, real or not: the sign of a non-real radicand stays inside (√(−6i) is not i·√(6i)), an odd
// power of x leaves an odd root of a non-real value only as an even power, and principal odd roots
// of non-real values do not multiply into one root (∛i·∛i is not ∛(−1)).
void TstRootsAbs::principalValues_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("(-6i*sqrt(6))^(3/2)") << QByteArray("((-6)*i*sqrt(6))^(3/2)");
    QTest::newRow("(-6i*sqrt(6))^(5/2)") << QByteArray("((-6)*i*sqrt(6))^(5/2)");
    QTest::newRow("sqrt(-6i*sqrt(6))") << QByteArray("sqrt(-6*i*sqrt(6))");
    QTest::newRow("sqrt(-2ix^2)") << QByteArray("sqrt(-2*i*x^2)");
    QTest::newRow("sqrt(-4ix^4)") << QByteArray("sqrt(-4*i*x^4)");
    QTest::newRow("(-2ix^2)^(3/2)") << QByteArray("(-2*i*x^2)^(3/2)");
    QTest::newRow("root(4,-16ix^4)") << QByteArray("root(4,-16*i*x^4)");
    QTest::newRow("root(3,8ix^3)") << QByteArray("root(3,8*i*x^3)");
    QTest::newRow("root(3,-8iy^3)") << QByteArray("root(3,-8*i*y^3)");
    QTest::newRow("(-8i)^(2/3)") << QByteArray("(-8*i)^(2/3)");
    QTest::newRow("root(3,i)^2") << QByteArray("root(3,i)^2");
    QTest::newRow("root(3,-i)root(3,-i)") << QByteArray("root(3,-i)*root(3,-i)");
    QTest::newRow("root(5,-32i)^3") << QByteArray("root(5,-32*i)^3");
    // The same beside a non-real sum, and for a power of one: √((−1 + i)²) is 1 − i.
    QTest::newRow("root(3,-8(1+i))") << QByteArray("root(3,-8*(1+i))");
    QTest::newRow("root(3,y^3(1+i))") << QByteArray("root(3,y^3*(1+i))");
    QTest::newRow("root(3,(x-2)^3(2-i))") << QByteArray("root(3,(x-2)^3*(2-i))");
    QTest::newRow("root(3,-i)root(3,-4(1+i))") << QByteArray("root(3,-i)*root(3,-4*(1+i))");
    QTest::newRow("sqrt((-1+i)^2)") << QByteArray("sqrt((-1+i)^2)");
    QTest::newRow("root(3,-6i)sqrt(-6i)") << QByteArray("root(3,-6*i)*sqrt(-6*i)");
}

void TstRootsAbs::principalValues()
{
    QFETCH(QByteArray, input);
    keepsItsValueInEveryMode(input, true);
}

void TstRootsAbs::keepsTheValue()
{
    QFETCH(QByteArray, input);
    keepsItsValueInEveryMode(input);
}

void TstRootsAbs::exactForm_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");

    // Absolute values of non-real constants.
    QTest::newRow("abs(sqrt(-1))") << QByteArray("abs(sqrt(-1))") << QByteArray("1");
    QTest::newRow("abs(sqrt(-9))") << QByteArray("abs(sqrt(-9))") << QByteArray("3");
    QTest::newRow("abs(root(4,-7))") << QByteArray("abs(root(4,-7))") << QByteArray("root(4,7)");
    QTest::newRow("abs(i)") << QByteArray("abs(i)") << QByteArray("1");
    QTest::newRow("abs(3+4i)") << QByteArray("abs(3+4i)") << QByteArray("5");
    QTest::newRow("abs(sqrt(-8))^(2/3)") << QByteArray("abs(sqrt(-8))^(2/3)") << QByteArray("2");
    // A radicand that is an unevaluated sum of numbers is as negative as its value.
    QTest::newRow("abs(sqrt(1-2))") << QByteArray("abs(sqrt(1-2))") << QByteArray("1");
    QTest::newRow("abs(sqrt(3-8))") << QByteArray("abs(sqrt(3-8))") << QByteArray("sqrt(5)");
    QTest::newRow("abs(sqrt(3/4-8))") << QByteArray("abs(sqrt(3/4-8))") << QByteArray("sqrt(29)/2");
    QTest::newRow("abs(sqrt(-29/4))") << QByteArray("abs(sqrt(-29/4))") << QByteArray("sqrt(29)/2");

    // A negative base to p/q with q even is the principal value root(q, a)^p, however written.
    QTest::newRow("(-9)^(3/2)") << QByteArray("(-9)^(3/2)") << QByteArray("-27i");
    QTest::newRow("sqrt(-9)^3") << QByteArray("sqrt(-9)^3") << QByteArray("-27i");
    QTest::newRow("(-3)^(-1/2)") << QByteArray("(-3)^(-1/2)") << QByteArray("-i*sqrt(3)/3");
    QTest::newRow("1/sqrt(-3)") << QByteArray("1/sqrt(-3)") << QByteArray("-i*sqrt(3)/3");
    QTest::newRow("(-4)^(-3/2)") << QByteArray("(-4)^(-3/2)") << QByteArray("i/8");

    // Rationalised with a factor per prime: (6/7)^(1/4) = root(4, 2·3·7³)/7.
    QTest::newRow("1/root(4,7/6)") << QByteArray("1/root(4,7/6)") << QByteArray("root(4,2058)/7");
    QTest::newRow("1/root(3,-2)") << QByteArray("1/root(3,-2)") << QByteArray("-root(3,4)/2");
    // The sign of a denominator of unknown sign stays in bars.
    QTest::newRow("sqrt(-7/x)") << QByteArray("sqrt(-7/x)") << QByteArray("sqrt(-7x)/abs(x)");
    // x^(−1/2) = 1/√x keeps the sign of the principal value for x < 0; √x/|x| would not.
    QTest::newRow("x^(-1/2)") << QByteArray("x^(-1/2)") << QByteArray("sqrt(x)/x");
    QTest::newRow("(x/3)^(-1/2)") << QByteArray("(x/3)^(-1/2)") << QByteArray("sqrt(3x)/x");
    // Inside their real range the values are exact: |arcsec 2 + i| = √(60² + 1) in degrees.
    QTest::newRow("abs(arcsec(2)+i)") << QByteArray("abs(arcsec(2)+i)") << QByteArray("sqrt(3601)");
    QTest::newRow("abs(arcsin(-1/2)+i)") << QByteArray("abs(arcsin(-1/2)+i)") << QByteArray("sqrt(901)");
    QTest::newRow("sqrt(-7)sqrt(x)^3") << QByteArray("sqrt(-7)*sqrt(x)*sqrt(x)*sqrt(x)") << QByteArray("i*x*sqrt(7x)");
}

void TstRootsAbs::exactForm()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    for (const int mode : modes) {
        const QString difference = compareInMode(input, mode);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        MExpression result(input.constData());
        result.simplify(mode);
        MExpression right(expected.constData());
        right.simplify(mode);
        QVERIFY2(result.isSameTree(right),
                 qPrintable(QString("%1 in mode %2 gave %3, right %4")
                                .arg(QString::fromLatin1(input))
                                .arg(mode)
                                .arg(rootText(result), rootText(right))));
    }
}

// Real inputs whose denominator holds a radical: cleared where an exact factor exists (4th roots of
// fractions without overflow), otherwise left in the denominator, never illegal.
void TstRootsAbs::realInputsStayLegal_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("1/root(4,7/6)") << QByteArray("1/root(4,7/6)");
    QTest::newRow("x/root(4,7/6)") << QByteArray("x/root(4,7/6)");
    QTest::newRow("root(3,x/abs(x))") << QByteArray("root(3,x/abs(x))");
    QTest::newRow("(y/abs(y))^(1/3)") << QByteArray("(y/abs(y))^(1/3)");
    QTest::newRow("(x/(-4+x+y))^(2/3)") << QByteArray("(x/(-4+x+y))^(2/3)");
    QTest::newRow("x/((y-x+1)^(2/3))") << QByteArray("x/((y-x+1)^(2/3))");
    QTest::newRow("root(3,abs(x))^(-1)") << QByteArray("root(3,abs(x))^(-1)");
    QTest::newRow("sqrt(root(4,3/8+1/9))") << QByteArray("sqrt(root(4,3/8+1/9))");
    QTest::newRow("root(4,root(4,5/6))") << QByteArray("root(4,root(4,5/6))");
    QTest::newRow("1/root(16,6)") << QByteArray("1/root(16,6)");
    QTest::newRow("1/root(3,-2)") << QByteArray("1/root(3,-2)");
    QTest::newRow("1/root(3,x^2*abs(x)^2)") << QByteArray("1/root(3,x^2*abs(x)^2)");

    // Negative fractional powers of products with a perfect power in the coefficient: the even root
    // of the reciprocal takes only what completes its denominator, not the denominator cubed.
    QTest::newRow("(16x^3)^(-3/4)") << QByteArray("(16x^3)^(-3/4)");
    QTest::newRow("(16a^3)^(-5/4)") << QByteArray("(16a^3)^(-5/4)");
    QTest::newRow("(27x^3)^(-3/4)") << QByteArray("(27x^3)^(-3/4)");
    QTest::newRow("root(4,1/(4096x^3))") << QByteArray("root(4,1/(4096x^3))");
    QTest::newRow("root(4,-5/(19683y^9))") << QByteArray("root(4,-5/(19683y^9))");
    QTest::newRow("sqrt(x^2)|x|(16x^3)^(-3/4)") << QByteArray("sqrt(x^2)*abs(x)*(16x^3)^(-3/4)");
    QTest::newRow("|1|+|7/7|-3|x|+(27x^3)^(-5/4)") << QByteArray("abs(1)+abs(7/7)-3abs(x)+(27x^3)^(-5/4)");
    QTest::newRow("(2a-4)^2(-5a+3)(16x^3)^(-5/4)") << QByteArray("(2a-4)^2*(-5a+3)*(16x^3)^(-5/4)");
    // Dividing out would need coefficients past the number range (5¹³): the quotient stays whole.
    QTest::newRow("divided out past the number range") << QByteArray("((2x-4)(x+3)/((2x-4)(x-5)))*(2x^4)^3");
    // Rewrites whose numbers would pass the number range are skipped: the conjugate step squares the
    // coefficient beside the root, the power of a quotient multiplies out N²·D under a cube root.
    QTest::newRow("1/((x+1)sqrt(2)32768)") << QByteArray("1/((x+1)*sqrt(2)*32768)");
    QTest::newRow("1/((x+1)sqrt(3)26755)") << QByteArray("1/((x+1)*sqrt(3)*26755)");
    QTest::newRow("((9x^2+334x+9072)/(36x+324))^(2/3)") << QByteArray("((9x^2+334x+9072)/(36x+324))^(2/3)");
}

void TstRootsAbs::realInputsStayLegal()
{
    QFETCH(QByteArray, input);
    keepsItsValueInEveryMode(input);
}

VELTO_TEST_CLASS(TstRootsAbs)
#include "tst_rootsabs.moc"
