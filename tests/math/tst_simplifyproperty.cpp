// Simplification keeps the value: random polynomial and rational expressions in x, simplified in
// the standard mode, approximate to the value of the input wherever both are defined.
#include "mexpression.h"
#include "randomfunctions.h"
#include "testregistry.h"

#include <QTest>

#include <algorithm>
#include <cmath>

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

} // namespace

class TstSimplifyProperty : public QObject
{
    Q_OBJECT

private slots:
    void standardFormKeepsTheValue();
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

VELTO_TEST_CLASS(TstSimplifyProperty)
#include "tst_simplifyproperty.moc"
