/*
 * Stores and loads a pyramid followed by four extra numbers, which copying carries along and
 * nothing here interprets.
 */
#include "mpolygonpyramidex.h"

#include "carchive.h"
#include "mexception.h"
#include "mpoint.h"

VELTO_IMPLEMENT_SERIAL(MPolygonPyramidEx, "MPyramid", 1)

namespace {

constexpr std::int32_t polygonPyramidExArchiveVersion = 1;

} // namespace

MPolygonPyramidEx::MPolygonPyramidEx() : MPyramidEx(CString(" Ex")) {}

MPolygonPyramidEx::MPolygonPyramidEx(const MPolygonPyramidEx& other)
    : MPyramidEx(other), m_parameter1(other.m_parameter1), m_parameter2(other.m_parameter2),
      m_parameter3(other.m_parameter3), m_parameter4(other.m_parameter4)
{
}

MPolygonPyramidEx& MPolygonPyramidEx::operator=(const MPolygonPyramidEx& other)
{
    if (&other != this) {
        MPyramidEx::operator=(other);
        m_parameter1 = other.m_parameter1;
        m_parameter2 = other.m_parameter2;
        m_parameter3 = other.m_parameter3;
        m_parameter4 = other.m_parameter4;
    }
    return *this;
}

MPolygonPyramidEx::~MPolygonPyramidEx() = default;

void MPolygonPyramidEx::serialize(CArchive& ar)
{
    // The call names MPyramid directly, so the stored form is the pyramid's part and then the
    // fields below, with nothing from the class between.
    MPyramid::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(polygonPyramidExArchiveVersion);
        ar.writeInt32(m_parameter1);
        ar.writeDouble(m_parameter2);
        ar.writeDouble(m_parameter3);
        ar.writeInt32(m_parameter4);
        return;
    }
    // A newer version stops the load before the four fields change, although the pyramid part has
    // been read by then.
    if (ar.readInt32() > polygonPyramidExArchiveVersion)
        throwFutureVersionError();
    m_parameter1 = ar.readInt32();
    m_parameter2 = readFigureCoordinate(ar);
    m_parameter3 = readFigureCoordinate(ar);
    // Read last because it is written last; the two integers stand on either side of the doubles.
    m_parameter4 = ar.readInt32();
}
