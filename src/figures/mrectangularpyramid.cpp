/*
 * Builds a pyramid over a rectangle through a temporary MPyramid, whose tilt and children it takes
 * over. The version of this class is stored ahead of the MPyramid part.
 */
#include "mrectangularpyramid.h"

#include "carchive.h"
#include "mexception.h"
#include "mquadrilaterals.h"

#include <memory>

VELTO_IMPLEMENT_SERIAL(MRectangularPyramid, "MPyramid", 1)

namespace {

constexpr std::int32_t rectangularPyramidArchiveVersion = 1;

} // namespace

MRectangularPyramid::MRectangularPyramid(const CString& name) : MPyramid(name) {}

MRectangularPyramid::MRectangularPyramid(double baseHeight, double baseWidth, double height, double baseRotation,
                                         double tilt, const CString& name)
    : MPyramid(name)
{
    // For positive lengths this rectangle runs clockwise, as MPyramid expects; another order would
    // upset which faces count as turned away.
    MRectangle rect(baseHeight, baseWidth, name + " Intial Base");
    rect.centerAtOrigin();
    rect.rotate(MPoint(0, 0), baseRotation);
    auto inner = std::make_unique<MPyramid>(rect, height, tilt, name);
    // A tilt of 0 makes the temporary pick its own, so the value really used is read back instead
    // of copying the argument.
    setTilt(inner->tilt());
    takeChildren(inner.get());
}

MRectangularPyramid::MRectangularPyramid(const MRectangularPyramid& other) : MPyramid(other) {}

MRectangularPyramid& MRectangularPyramid::operator=(const MRectangularPyramid& other)
{
    MPyramid::operator=(other);
    return *this;
}

MRectangularPyramid::~MRectangularPyramid() = default;

void MRectangularPyramid::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        ar.writeInt32(rectangularPyramidArchiveVersion);
    } else if (ar.readInt32() > rectangularPyramidArchiveVersion) {
        throwFutureVersionError();
    }
    MPyramid::serialize(ar);
}
