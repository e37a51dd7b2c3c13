/*
 * Keeps four numbers alongside an inherited pyramid figure through copying, scaling and archiving.
 * Each of these handles both the inherited part and the numbers, so a number added to the class
 * needs a line in all of them.
 */
#include "mtriangularpyramidex.h"

#include "carchive.h"
#include "mexception.h"
#include "mpoint.h"

VELTO_IMPLEMENT_SERIAL(MTriangularPyramidEx, "MPyramid", 1)

namespace {

constexpr std::int32_t triangularPyramidExArchiveVersion = 1;

} // namespace

MTriangularPyramidEx::MTriangularPyramidEx() : MPyramidEx(CString(" Ex")) {}

MTriangularPyramidEx::MTriangularPyramidEx(const MTriangularPyramidEx& other)
    : MPyramidEx(other), m_parameter1(other.m_parameter1), m_parameter2(other.m_parameter2),
      m_parameter3(other.m_parameter3), m_parameter4(other.m_parameter4)
{
}

MTriangularPyramidEx& MTriangularPyramidEx::operator=(const MTriangularPyramidEx& other)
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

MTriangularPyramidEx::~MTriangularPyramidEx() = default;

void MTriangularPyramidEx::scale(double factor)
{
    m_parameter1 *= factor;
    m_parameter2 *= factor;
    m_parameter3 *= factor;
    m_parameter4 *= factor;
    MPyramidEx::scale(factor);
}

void MTriangularPyramidEx::serialize(CArchive& ar)
{
    // MPyramid's form is used directly, passing over MPyramidEx, when storing and when loading
    // alike; changing one direction alone could put the later reads out of step.
    MPyramid::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(triangularPyramidExArchiveVersion);
        ar.writeDouble(m_parameter1);
        ar.writeDouble(m_parameter2);
        ar.writeDouble(m_parameter3);
        ar.writeDouble(m_parameter4);
        return;
    }
    // The inherited part is already loaded by now, but the four numbers still hold their old
    // values when a version of 2 or more is refused.
    if (ar.readInt32() > triangularPyramidExArchiveVersion)
        throwFutureVersionError();
    m_parameter1 = readFigureCoordinate(ar);
    m_parameter2 = readFigureCoordinate(ar);
    m_parameter3 = readFigureCoordinate(ar);
    m_parameter4 = readFigureCoordinate(ar);
}
