#pragma once

#include "cobject.h"

#include <cstdint>

class CArchive;
class MInequality;

// One interval of real numbers as a number line shows it: a segment, a ray or the whole line,
// each finite end open or closed. A lower end of -9999999.9 runs without limit to the left, an
// upper end of +9999999.9 to the right. Whatever cannot be built is the placeholder 20..20 with
// both ends open, which a number line whose range ends below 20 does not draw.
class MInterval : public CObject
{
    VELTO_DECLARE_SERIAL(MInterval)

public:
    static constexpr double UnboundedLow = -9999999.9;
    static constexpr double UnboundedHigh = 9999999.9;
    static constexpr double PlaceholderEnd = 20.0;

    // The placeholder.
    MInterval();
    MInterval(const MInterval& other) = default;
    MInterval& operator=(const MInterval& other) = default;
    // Ends in order; the placeholder when low > high or either end is NaN. A non-zero flag
    // means closed and is kept as given.
    MInterval(int lowClosed, double low, double high, int highClosed);
    // The solution set of a linear inequality in one variable (a ray); the placeholder when the
    // variable cannot be isolated or the value cannot be approximated.
    explicit MInterval(const MInequality& inequality);

    double low() const { return m_low; }
    double high() const { return m_high; }
    int lowClosed() const { return m_lowClosed; }
    int highClosed() const { return m_highClosed; }
    void getEnds(int& lowClosed, double& low, double& high, int& highClosed) const;
    bool isLowUnbounded() const;
    bool isHighUnbounded() const;
    // Exact ends (a NaN end never matches); closed flags compared as truth values.
    bool operator==(const MInterval& other) const;
    bool operator!=(const MInterval& other) const { return !(*this == other); }

    // Version 1, then low, high, low flag, high flag.
    void serialize(CArchive& ar) override;

private:
    double m_high = PlaceholderEnd;
    double m_low = PlaceholderEnd;
    std::int32_t m_highClosed = 0;
    std::int32_t m_lowClosed = 0;
};
