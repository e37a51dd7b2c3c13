#pragma once

// What the greatest-common-factor and least-common-multiple sets share: their stored settings,
// the draws for the dialog's current settings and the numbers and letters of the last question.

#include "carchive.h"
#include "commonfactors.h"
#include "msettingsgenerator.h"

template <class Settings, class Options>
class MCommonFactorGenerator : public MSettingsGenerator<Settings, Options>
{
public:
    void serialize(CArchive& ar) override
    {
        MGenerator::serialize(ar);
        this->serializeSettings(ar, ArchiveVersion,
                                {&this->sizeIndex, &this->threeNumbers, &this->monomials, &this->multipleChoice});
    }

    // For the dialog's current settings.
    int largestNumber() const { return commonFactorLargestNumber(this->current().sizeIndex); }
    MExpression randomFactor(int divisor, int& value1000, int& degree) const
    {
        return draw().randomFactor(divisor, value1000, degree);
    }
    // A wrong answer for the correct answer with coefficient a; illegal when the attempts ran out.
    MExpression makeDistractor(const MExpression& answer, int a) const { return draw().makeDistractor(answer, a); }

    const MExpression& number(int index) const { return m_numbers[index]; }

    static constexpr int ArchiveVersion = 1;

protected:
    MCommonFactorDraw draw() const
    {
        MCommonFactorDraw d;
        d.largest = largestNumber();
        d.monomials = this->current().monomials != 0;
        d.threeNumbers = this->current().threeNumbers != 0;
        d.variableA = &m_variableA;
        d.variableB = &m_variableB;
        d.attempts = &m_attempts;
        return d;
    }

    // The numbers of the last question and its two letters.
    MExpression m_numbers[3];
    mutable MExpression m_variableA;
    mutable MExpression m_variableB;
    mutable MAttemptBudget m_attempts;
};
