/*
 * Builds a prism over a rectangle by letting a temporary MPrism do the drawing and then taking
 * over its tilts and children. The stored form puts this class's version in front of the MPrism
 * part, and loading must keep that order.
 */
#include "mrectangularprism.h"

#include "carchive.h"
#include "mexception.h"
#include "mquadrilaterals.h"
#include "randomfunctions.h"

#include <memory>

VELTO_IMPLEMENT_SERIAL(MRectangularPrism, "MPrism", 1)

namespace {

constexpr std::int32_t rectangularPrismArchiveVersion = 1;

} // namespace

MRectangularPrism::MRectangularPrism(const CString& name) : MPrism(name) {}

MRectangularPrism::MRectangularPrism(double baseHeight, double baseWidth, double height, double baseRotation,
                                     double tiltX, double tiltY, const CString& name, int randomTilt)
    : MPrism(name)
{
    MRectangle rect(baseHeight, baseWidth, name + " Intial Base");
    // Centring comes first, so that the turn about the origin is a turn about the rectangle's own
    // middle.
    rect.centerAtOrigin();
    rect.rotate(MPoint(0, 0), baseRotation);
    if (randomTilt) {
        tiltX = randomInt(30, 80);
        tiltY = 0;
    }
    // The temporary must live until its tilts and children have been taken; the unique_ptr then
    // frees it, also when something throws in between.
    auto inner = std::make_unique<MPrism>(rect, height, tiltX, tiltY, name, 0);
    setTilts(inner->tiltX(), inner->tiltY());
    takeChildren(inner.get());
}

MRectangularPrism::MRectangularPrism(const MRectangularPrism& other) : MPrism(other) {}

MRectangularPrism& MRectangularPrism::operator=(const MRectangularPrism& other)
{
    MPrism::operator=(other);
    return *this;
}

MRectangularPrism::~MRectangularPrism() = default;

void MRectangularPrism::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        ar.writeInt32(rectangularPrismArchiveVersion);
    } else if (ar.readInt32() > rectangularPrismArchiveVersion) {
        throwFutureVersionError();
    }
    MPrism::serialize(ar);
}
