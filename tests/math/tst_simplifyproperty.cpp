// Simplification keeps the value: random polynomial and rational expressions in x, simplified in
// the standard mode, approximate to the value of the input wherever both are defined. Mixed random
// expressions (radicals, absolute values, logarithms, exact angles, i, several letters) are
// simplified in every mode: the result is well formed or illegal as a whole, and keeps the value.
#include "expressionbuilders.h"
#include "mexpression.h"
#include "randomfunctions.h"
#include "testregistry.h"

#include <QMap>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// lo … hi from the per-thread generator.
int draw(int lo, int hi)
{
    return lo + threadRand() % (hi - lo + 1);
}

CString number(int n)
{
    CString text;
    text.format("%d", n);
    return text;
}

// 1 to 3 terms c*x^e with c in −9 … 9 (0 allowed: zero terms must vanish cleanly) and e in 0 … 3.
CString polynomial()
{
    CString text;
    const int terms = draw(1, 3);
    for (int i = 0; i < terms; ++i) {
        const int c = draw(-9, 9);
        const int e = draw(0, 3);
        if (i > 0 && c >= 0)
            text += "+";
        text += number(c);
        if (e >= 1)
            text += "*x";
        if (e >= 2)
            text += "^" + number(e);
    }
    return text;
}

CString randomExpression()
{
    const CString p = polynomial();
    const CString q = polynomial();
    switch (draw(0, 7)) {
    case 0:
        return p + "+" + q;
    case 1:
        return "(" + p + ")*(" + q + ")";
    case 2:
        return "(" + p + ")-(" + q + ")";
    case 3:
        return "(" + p + ")/(" + q + ")";
    case 4:
        return "(" + p + ")/(" + q + ")+(" + polynomial() + ")/(" + polynomial() + ")";
    case 5:
        return p + "+" + number(draw(1, 9)) + "/(" + q + ")";
    case 6:
        return "(" + p + ")^2-(" + q + ")";
    default:
        return "1/(" + number(draw(1, 4)) + "*x+" + number(draw(0, 5)) + ")+1/(" + q + ")";
    }
}

// A value well inside the range where both sides can be compared.
bool valueAt(const MExpression& e, double x, double* out)
{
    return e.approximate(out, 'x', x) && std::isfinite(*out) && std::fabs(*out) < 1e7;
}

// Mixed expressions ------------------------------------------------------------------------------------

CString mixedExpression(int depth);

CString mixedAtom()
{
    switch (draw(0, 9)) {
    case 0:
    case 1:
        return "x";
    case 2:
        return "y";
    case 3:
        return "a";
    case 4:
        return "pi";
    case 5:
        return draw(0, 3) == 0 ? "i" : "x";
    case 6:
        return "(" + number(draw(-9, -1)) + ")";
    case 7:
        return "(" + number(draw(1, 9)) + "/" + number(draw(2, 9)) + ")";
    default:
        return number(draw(1, 9));
    }
}

// A trigonometric function at a multiple of π/12, π/6 or π/4: mostly exact values, some undefined.
CString exactTrigValue()
{
    static const char* const functions[] = {"sin", "cos", "tan", "sec", "csc", "cot"};
    // Exact zeros are left out: their rounding noise (sin π ≈ 1e−16) would make ln(sin π) look defined.
    for (;;) {
        const int step = draw(0, 2) == 0 ? 12 : (draw(0, 1) ? 6 : 4);
        const int k = draw(-12, 12);
        const int function = draw(0, 5);
        const double angle = k * std::numbers::pi / step;
        // sin and tan vanish with the sine, cos and cot with the cosine; sec and csc never vanish.
        const bool sineZero = std::fabs(std::sin(angle)) < 1e-9;
        const bool cosineZero = std::fabs(std::cos(angle)) < 1e-9;
        if (((function == 0 || function == 2) && sineZero) || ((function == 1 || function == 5) && cosineZero))
            continue;
        return CString(functions[function]) + "(" + number(k) + "*pi/" + number(step) + ")";
    }
}

CString mixedExpression(int depth)
{
    if (depth <= 0)
        return draw(0, 5) == 0 ? exactTrigValue() : mixedAtom();
    const CString a = mixedExpression(depth - 1);
    switch (draw(0, 17)) {
    case 0:
    case 1:
        return "(" + a + ")+(" + mixedExpression(depth - 1) + ")";
    case 2:
        return "(" + a + ")-(" + mixedExpression(depth - 1) + ")";
    case 3:
    case 4:
        return "(" + a + ")*(" + mixedExpression(depth - 1) + ")";
    case 5:
    case 6:
        return "(" + a + ")/(" + mixedExpression(depth - 1) + ")";
    case 7: {
        static const char* const exponents[] = {"2", "3", "(-1)", "(-2)", "(1/2)", "(-1/2)", "(2/3)", "(-3/2)"};
        return "(" + a + ")^" + exponents[draw(0, 7)];
    }
    case 8:
        return "sqrt(" + a + ")";
    case 9:
        return "root(3," + a + ")";
    case 10:
        return "abs(" + a + ")";
    case 11:
        return "ln(" + a + ")";
    case 12: {
        static const char* const bases[] = {"2", "3", "10", "8", "(1/2)"};
        return "log(" + CString(bases[draw(0, 4)]) + "," + a + ")";
    }
    case 13:
        return number(draw(1, 4)) + "*log(3," + a + ")-log(3,(" + a + ")^" + number(draw(2, 3)) + ")";
    case 14:
        return exactTrigValue() + "^2*(" + a + ")";
    case 15:
        return number(draw(-5, 5)) + "*(" + a + ")";
    default:
        return a;
    }
}

// The letters y and a take fixed values, x the given one.
bool valueWithLetters(const MExpression& e, double x, double y, double a, double* out)
{
    MExpression copy(e);
    copy.substitute('y', MExpression(y), 0);
    copy.substitute('a', MExpression(a), 0);
    return copy.approximate(out, 'x', x) && std::isfinite(*out) && std::fabs(*out) < 1e7;
}

} // namespace

class TstSimplifyProperty : public QObject
{
    Q_OBJECT

private slots:
    void standardFormKeepsTheValue();
    void everyModeKeepsTheValue();
};

void TstSimplifyProperty::standardFormKeepsTheValue()
{
    threadSrand(7);
    const double points[] = {-2.35, -0.61, 0.43, 1.27, 2.9};
    bool comparedAny = false;
    for (int round = 0; round < 3000; ++round) {
        const CString text = randomExpression();
        const MExpression input(text.data());
        QVERIFY2(input.kind() != KindIllegal, text.data());
        MExpression simplified(input);
        simplified.simplify(SIMPLIFY_STANDARD);
        for (const double x : points) {
            double expected = 0.0;
            if (!valueAt(input, x, &expected))
                continue;
            double actual = 0.0;
            const bool defined = simplified.approximate(&actual, 'x', x);
            const QByteArray where = QByteArray(text.data()) + " at x = " + QByteArray::number(x) + " became "
                + QByteArray(simplified.toLinearText(false).data());
            QVERIFY2(defined, where.constData());
            QVERIFY2(std::fabs(actual - expected) <= 1e-7 * std::max({1.0, std::fabs(expected), std::fabs(actual)}),
                     (where + ": " + QByteArray::number(actual) + " instead of " + QByteArray::number(expected))
                         .constData());
            comparedAny = true;
        }
    }
    QVERIFY(comparedAny);
}

void TstSimplifyProperty::everyModeKeepsTheValue()
{
    threadSrand(11);
    const int modes[] = {SIMPLIFY_STANDARD, SIMPLIFY_FACTORED, SIMPLIFY_DIVIDED_OUT, SIMPLIFY_SHORTEST,
                         SIMPLIFY_TIDY,     SIMPLIFY_TIDY_PRODUCTS, SIMPLIFY_STRUCTURE};
    // (x, y, a): y and a positive and negative, so that logarithms and roots meet both signs.
    const double points[][3] = {{-2.35, 1.7, 0.8}, {-0.61, -1.3, 2.2}, {0.43, 2.6, -0.7}, {1.27, 0.9, 1.4},
                                {2.9, -2.1, 3.3}};
    // The failures, by mode and kind, each with its shortest input.
    QMap<QByteArray, QByteArray> shortest;
    QMap<QByteArray, int> counts;
    QSet<QByteArray> failing;
    const auto fail = [&](const QByteArray& group, const QByteArray& input, const QByteArray& detail) {
        ++counts[group];
        failing.insert(input);
        const auto found = shortest.constFind(group);
        if (found == shortest.constEnd() || input.size() < found->indexOf(" ->"))
            shortest[group] = input + " -> " + detail;
    };
    int compared = 0;
    for (int round = 0; round < 3000; ++round) {
        const CString text = mixedExpression(draw(1, 3));
        const QByteArray input(text.data());
        MExpression parsed(text.data());
        // Mostly radians, where π multiples have exact values; sometimes degrees.
        parsed.setDisplayOption(round % 4 == 3 ? AngleDegrees : AngleRadians);
        if (parsed.kind() == KindIllegal)
            continue;
        for (const int mode : modes) {
            MExpression simplified(parsed);
            simplified.simplify(mode);
            const QByteArray modeName = QByteArray::number(mode);
            const QByteArray result(simplified.toLinearText(false).data());
            if (simplified.kind() != KindIllegal && testtrees::holdsIllegalNode(simplified)) {
                fail(modeName + " illegal inside", input, result);
                continue;
            }
            for (const auto& point : points) {
                double expected = 0.0;
                if (!valueWithLetters(parsed, point[0], point[1], point[2], &expected))
                    continue;
                // Rounding noise where the exact value is undefined or 0 (ln(2·log₃a − log₃a²))
                // makes the input's value unstable: such points prove nothing. Every letter is
                // nudged both ways, since the noise (and whether it is exactly 0) depends on the
                // compiler's rounding.
                bool stable = true;
                for (const double nudge : {1.0 + 1e-9, 1.0 - 1e-9}) {
                    double nearby = 0.0;
                    stable = stable
                             && valueWithLetters(parsed, point[0] * nudge, point[1] * nudge, point[2] * nudge, &nearby)
                             && std::fabs(nearby - expected) <= 1e-5 * std::max(1.0, std::fabs(expected));
                }
                if (!stable)
                    continue;
                double actual = 0.0;
                if (!valueWithLetters(simplified, point[0], point[1], point[2], &actual)) {
                    fail(modeName + (simplified.kind() == KindIllegal ? " illegal" : " undefined"), input,
                         result + " at x = " + QByteArray::number(point[0]));
                    break;
                }
                ++compared;
                // A root magnifies the noise of an exact 0 (∛sin(2π) evaluates to about −6e−6), hence
                // the loose tolerance; wrong signs and lost terms still differ by far more.
                if (std::fabs(actual - expected) > 1e-4 * std::max({1.0, std::fabs(expected), std::fabs(actual)})) {
                    fail(modeName + " value", input,
                         result + " at x = " + QByteArray::number(point[0]) + ": " + QByteArray::number(actual)
                             + " instead of " + QByteArray::number(expected));
                    break;
                }
            }
        }
    }
    QByteArray report;
    for (auto it = shortest.constBegin(); it != shortest.constEnd(); ++it)
        report += "\n" + it.key() + " (" + QByteArray::number(counts.value(it.key())) + "): " + it.value();
    for (const QByteArray& input : std::as_const(failing))
        report += "\n  \"" + input + "\",";
    if (!shortest.isEmpty())
        qWarning("%s", report.constData());
    QVERIFY2(shortest.isEmpty(), "inputs that lose their value or legality (listed above)");
    QVERIFY(compared > 3000);
}

VELTO_TEST_CLASS(TstSimplifyProperty)
#include "tst_simplifyproperty.moc"
