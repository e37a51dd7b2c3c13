/*
 * Builds, compares and stores the intervals a number line draws. Both converting constructors
 * start from the placeholder set by the member initialisers and return early on unusable input, so
 * an object is either fully set or still the placeholder. An unbounded end is an ordinary double
 * at a sentinel value, so segments and rays share the same four fields.
 */
#include "minterval.h"

#include "carchive.h"
#include "mbinaryrelation.h"
#include "mexception.h"
#include "mexpression.h"
#include "numberfunctions.h"

#include <cmath>

VELTO_IMPLEMENT_SERIAL(MInterval, "CObject", 1)

namespace {

constexpr std::int32_t intervalArchiveVersion = 1;

} // namespace

MInterval::MInterval() = default;

MInterval::MInterval(int lowClosed, double low, double high, int highClosed)
{
    // NaN needs its own test because low > high is false for it. Equal ends pass and give a single
    // point.
    if (std::isnan(low) || std::isnan(high) || low > high)
        return;
    m_low = low;
    m_high = high;
    m_lowClosed = lowClosed;
    m_highClosed = highClosed;
}

MInterval::MInterval(const MInequality& inequality)
{
    MInequality copy(inequality);
    MInequality isolated;
    if (!copy.isolateVariable(&isolated))
        return;
    const int relation = isolated.relation();
    const MExpression value(isolated.right());
    double v = 0.0;
    if (!value.approximate(&v, 0, 0.0))
        return;
    if (relation == RELATION_GREATER || relation == RELATION_GREATER_EQUAL) {
        m_low = v;
        m_high = UnboundedHigh;
        m_lowClosed = relation == RELATION_GREATER_EQUAL ? 1 : 0;
        m_highClosed = 0;
    } else {
        // Relations other than > and >= come here: x < 3 gives -9999999.9 to 3 with both flags 0.
        m_low = UnboundedLow;
        m_high = v;
        m_lowClosed = 0;
        m_highClosed = relation == RELATION_LESS ? 0 : 1;
    }
}

void MInterval::getEnds(int& lowClosed, double& low, double& high, int& highClosed) const
{
    lowClosed = m_lowClosed;
    low = m_low;
    high = m_high;
    highClosed = m_highClosed;
}

bool MInterval::isLowUnbounded() const
{
    return nearlyEqual(m_low, UnboundedLow, 4);
}

bool MInterval::isHighUnbounded() const
{
    return nearlyEqual(m_high, UnboundedHigh, 4);
}

bool MInterval::operator==(const MInterval& other) const
{
    // The constructor keeps flags as given, so a closed flag of 2 must still match a 1.
    return m_low == other.m_low && m_high == other.m_high && (m_lowClosed != 0) == (other.m_lowClosed != 0)
           && (m_highClosed != 0) == (other.m_highClosed != 0);
}

void MInterval::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        ar.writeInt32(intervalArchiveVersion);
        ar.writeDouble(m_low);
        ar.writeDouble(m_high);
        ar.writeInt32(m_lowClosed);
        ar.writeInt32(m_highClosed);
        return;
    }
    // Older versions pass; the reads below must keep the order of the writes above.
    if (ar.readInt32() > intervalArchiveVersion)
        throwFutureVersionError();
    m_low = ar.readDouble();
    m_high = ar.readDouble();
    m_lowClosed = ar.readInt32();
    m_highClosed = ar.readInt32();
}
