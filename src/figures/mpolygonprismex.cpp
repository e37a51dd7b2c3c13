/*
 * Stores and loads a prism followed by three extra numbers, which copying carries along and
 * nothing here interprets.
 */
#include "mpolygonprismex.h"

#include "carchive.h"
#include "mexception.h"
#include "mpoint.h"

// The parent record is MPrism because MPrismEx has no class record of its own.
VELTO_IMPLEMENT_SERIAL(MPolygonPrismEx, "MPrism", 1)

namespace {

constexpr std::int32_t polygonPrismExArchiveVersion = 1;

} // namespace

MPolygonPrismEx::MPolygonPrismEx() : MPrismEx(CString(" Ex")) {}

MPolygonPrismEx::MPolygonPrismEx(const MPolygonPrismEx& other)
    : MPrismEx(other), m_parameter1(other.m_parameter1), m_parameter2(other.m_parameter2),
      m_parameter3(other.m_parameter3)
{
}

MPolygonPrismEx& MPolygonPrismEx::operator=(const MPolygonPrismEx& other)
{
    if (&other != this) {
        MPrismEx::operator=(other);
        m_parameter1 = other.m_parameter1;
        m_parameter2 = other.m_parameter2;
        m_parameter3 = other.m_parameter3;
    }
    return *this;
}

MPolygonPrismEx::~MPolygonPrismEx() = default;

void MPolygonPrismEx::serialize(CArchive& ar)
{
    // MPrismEx has no serialize, so MPrism handles the common part. It must come first, both when
    // storing and when loading.
    MPrism::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(polygonPrismExArchiveVersion);
        ar.writeInt32(m_parameter1);
        ar.writeDouble(m_parameter2);
        ar.writeDouble(m_parameter3);
        return;
    }
    // The version is checked before the three fields are read, so a newer record leaves them
    // unchanged.
    if (ar.readInt32() > polygonPrismExArchiveVersion)
        throwFutureVersionError();
    m_parameter1 = ar.readInt32();
    m_parameter2 = readFigureCoordinate(ar);
    m_parameter3 = readFigureCoordinate(ar);
}
