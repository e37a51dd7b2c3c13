/*
 * Keeps three stored numbers beside a prism and carries them through copying, assignment and the
 * archive. The MPrism part comes first and this class's version after it, the reverse of
 * MRectangularPrism, so the two forms cannot be read as each other.
 */
#include "mrectangularprismex.h"

#include "carchive.h"
#include "mexception.h"
#include "mpoint.h"

VELTO_IMPLEMENT_SERIAL(MRectangularPrismEx, "MPrism", 1)

namespace {

constexpr std::int32_t rectangularPrismExArchiveVersion = 1;

} // namespace

MRectangularPrismEx::MRectangularPrismEx() : MPrismEx(CString(" Ex")) {}

MRectangularPrismEx::MRectangularPrismEx(const MRectangularPrismEx& other)
    : MPrismEx(other), m_parameter1(other.m_parameter1), m_parameter2(other.m_parameter2),
      m_parameter3(other.m_parameter3)
{
}

MRectangularPrismEx& MRectangularPrismEx::operator=(const MRectangularPrismEx& other)
{
    if (&other != this) {
        MPrismEx::operator=(other);
        m_parameter1 = other.m_parameter1;
        m_parameter2 = other.m_parameter2;
        m_parameter3 = other.m_parameter3;
    }
    return *this;
}

MRectangularPrismEx::~MRectangularPrismEx() = default;

void MRectangularPrismEx::serialize(CArchive& ar)
{
    MPrism::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(rectangularPrismExArchiveVersion);
        ar.writeDouble(m_parameter1);
        ar.writeDouble(m_parameter2);
        ar.writeDouble(m_parameter3);
        return;
    }
    // By now the prism part has been read, so a version that is too new is noticed only after the
    // object is partly filled.
    if (ar.readInt32() > rectangularPrismExArchiveVersion)
        throwFutureVersionError();
    // The numbers carry no labels in the archive; they must be read in the order they were
    // written.
    m_parameter1 = readFigureCoordinate(ar);
    m_parameter2 = readFigureCoordinate(ar);
    m_parameter3 = readFigureCoordinate(ar);
}
