/*
 * Gives the scientific-notation topics their common helpers for storing settings, setting up
 * questions, reacting in the dialogs and comparing numbers. The numeric part rests on
 * sciNotationTidied: normalising, comparing and the plain-print test go through it, so they judge
 * a number by its printed digits and not by its binary remainder.
 */
#include "scinotationtopics.h"

#include "carchive.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mpreferences.h"
#include "mqueryoptions.h"
#include "ovxwidget.h"

#include <cmath>

namespace {

constexpr int sciNotationArchiveVersion = 1;

// 10^k for 0 <= k <= 22, exact in a double.
double sciNotationPowerOfTen(int k)
{
    double p = 1.0;
    for (int i = 0; i < k; ++i)
        p *= 10.0;
    return p;
}

} // namespace

int sciNotationMaxExponent(int sizeIndex)
{
    return sizeIndex >= 0 && sizeIndex <= 8 ? sizeIndex + 2 : 5;
}

void serializeSciNotationSettings(CArchive& ar, int& multipleChoice, int& sizeIndex, int& third, int& includeAlmost)
{
    // One table serves storing and loading, so both keep the same field order.
    int* all[] = {&multipleChoice, &sizeIndex, &third, &includeAlmost};
    if (ar.isStoring()) {
        ar.writeInt32(sciNotationArchiveVersion);
        for (int* field : all)
            ar.writeInt32(*field);
        return;
    }
    // Checked before any field is read, so a later version leaves the settings as they were.
    if (ar.readInt32() > sciNotationArchiveVersion)
        throwFutureVersionError();
    for (int* field : all)
        *field = ar.readInt32();
}

MExpQuestion* newSciNotationQuestion(int multipleChoice, int answersRevealed, int kind, int v1, int v2, int v3)
{
    auto* q = new MExpQuestion;
    q->setFormat(multipleChoice == 1 ? 8 : 9);
    q->setNumChoices(MPreferences::global().numChoices);
    q->setAnswersRevealed(answersRevealed);
    q->setIdentityConstants(kind, v1, v2, v3, 0, 0, 0);
    return q;
}

MSciNumber sciNotationTidied(const MSciNumber& n)
{
    const double m = n.mantissa();
    // Zero has no finite logarithm, and an infinite or NaN mantissa has no digits to round.
    if (m == 0.0 || !std::isfinite(m))
        return n;
    // The first of the 12 digits stands at 10^x; scaled, the digits form a whole number.
    const int x = int(std::floor(std::log10(std::fabs(m))));
    const int k = 11 - x;
    // Beyond 10^22 a power of ten is no longer exact in a double, so mantissas below 1e-11 or from
    // 1e34 up come back unchanged.
    if (k < -22 || k > 22)
        return n;
    const double scale = sciNotationPowerOfTen(std::abs(k));
    // For 4.56, x is 0 and k is 11: the digits become 456000000000, and dividing by 10^11 gives
    // the double nearest to 4.56. Equal digits thus end in the same double, which the == in
    // sciNotationSameValue relies on.
    const double digits = std::round(k >= 0 ? m * scale : m / scale);
    return MSciNumber(k >= 0 ? digits / scale : digits * scale, n.exponent());
}

MSciNumber sciNotationNormalised(const MSciNumber& n)
{
    MSciNumber normal = sciNotationTidied(n);
    normal.normalize();
    normal = sciNotationTidied(normal);
    // Rounding can carry: at 12 digits 9.9999999999996 becomes 10, so the ten moves into the
    // exponent.
    if (std::fabs(normal.mantissa()) >= 10.0) {
        normal.setMantissa(normal.mantissa() / 10.0);
        normal.setExponent(normal.exponent() + 1);
        normal = sciNotationTidied(normal);
    }
    return normal;
}

bool sciNotationSameValue(const MSciNumber& a, const MSciNumber& b)
{
    const MSciNumber x = sciNotationNormalised(a);
    const MSciNumber y = sciNotationNormalised(b);
    // 45.6 × 10^3 and 4.56 × 10^4 both normalise to 4.56 with exponent 4. A zero mantissa is zero
    // at any exponent, so the exponents are then ignored.
    return x.mantissa() == y.mantissa() && (x.exponent() == y.exponent() || x.mantissa() == 0.0);
}

bool sciNotationPrintsPlainly(const MSciNumber& n)
{
    // Tidied before the test: 999999999999.9 rounds to 1e12 and is refused.
    const double m = std::fabs(sciNotationTidied(n).mantissa());
    return m == 0.0 || (m >= 0.0001 && m < 1e12);
}

void sciNotationOptionsChanged(MQueryOptions& dialog, const int& sizeIndex)
{
    dialog.transferData(true);
    // sizeIndex has to refer to the dialog's field; a copy would still hold the size from before
    // the transfer.
    if (OvxWidget* label = dialog.findFormNode(QStringLiteral("rangeLabel")))
        label->setText(QStringLiteral("\u00b1%1").arg(sciNotationMaxExponent(sizeIndex)));
    dialog.transferData(true);
    dialog.updateExamples();
}

void sciNotationHardPreset(int& sizeIndex, int& third, int& includeAlmost)
{
    // Size 6 allows exponents up to 8.
    sizeIndex = 6;
    third = 0;
    includeAlmost = 1;
}
