/*
 * Copies and archives a Bezier figure subclass that adds no state: each member defers to the base,
 * and serialize only puts a version number after the base's data.
 */
#include "mroundedrect.h"

#include "carchive.h"
#include "mexception.h"

VELTO_IMPLEMENT_SERIAL(MRoundedRect, "MBezierFigure", 1)

namespace {

constexpr std::int32_t roundedRectArchiveVersion = 1;

} // namespace

MRoundedRect::MRoundedRect() : MBezierFigure(CString()) {}

MRoundedRect::MRoundedRect(const MRoundedRect& other) : MBezierFigure(other) {}

MRoundedRect& MRoundedRect::operator=(const MRoundedRect& other)
{
    MBezierFigure::operator=(other);
    return *this;
}

MRoundedRect::~MRoundedRect() = default;

void MRoundedRect::serialize(CArchive& ar)
{
    MBezierFigure::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(roundedRectArchiveVersion);
        return;
    }
    // Nothing follows the number, so versions up to 1 load alike.
    if (ar.readInt32() > roundedRectArchiveVersion)
        throwFutureVersionError();
}
