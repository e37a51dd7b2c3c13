/*
 * Keeps three doubles and an integer beside a pyramid and carries them through copying, assignment
 * and the archive. The MPyramid part is stored first, then this class's version and the four
 * values.
 */
#include "mrectangularpyramidex.h"

#include "carchive.h"
#include "mexception.h"
#include "mpoint.h"

// The record names MPyramid as the base although the class derives from MPyramidEx, because
// MPyramidEx has no record of its own.
VELTO_IMPLEMENT_SERIAL(MRectangularPyramidEx, "MPyramid", 1)

namespace {

constexpr std::int32_t rectangularPyramidExArchiveVersion = 1;

} // namespace

MRectangularPyramidEx::MRectangularPyramidEx() : MPyramidEx(CString(" Ex")) {}

MRectangularPyramidEx::MRectangularPyramidEx(const MRectangularPyramidEx& other)
    : MPyramidEx(other), m_parameter1(other.m_parameter1), m_parameter2(other.m_parameter2),
      m_parameter3(other.m_parameter3), m_parameter4(other.m_parameter4)
{
}

MRectangularPyramidEx& MRectangularPyramidEx::operator=(const MRectangularPyramidEx& other)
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

MRectangularPyramidEx::~MRectangularPyramidEx() = default;

void MRectangularPyramidEx::serialize(CArchive& ar)
{
    // Goes straight to MPyramid for the same reason: the level between adds nothing to the
    // archive.
    MPyramid::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(rectangularPyramidExArchiveVersion);
        ar.writeDouble(m_parameter1);
        ar.writeDouble(m_parameter2);
        ar.writeDouble(m_parameter3);
        ar.writeInt32(m_parameter4);
        return;
    }
    if (ar.readInt32() > rectangularPyramidExArchiveVersion)
        throwFutureVersionError();
    m_parameter1 = readFigureCoordinate(ar);
    m_parameter2 = readFigureCoordinate(ar);
    m_parameter3 = readFigureCoordinate(ar);
    // The fourth value is written as an int32, so it must be read as one to stay in step with the
    // archive.
    m_parameter4 = ar.readInt32();
}
