/*
 * Lays out its outline once, in the constructor, and from then on is an ordinary Bezier figure:
 * the edges and radius are not kept as fields.
 */
#include "msimpleroundedrect.h"

#include "carchive.h"
#include "mexception.h"

VELTO_IMPLEMENT_SERIAL(MSimpleRoundedRect, "MSimpleBezierFigure", 1)

MSimpleRoundedRect::MSimpleRoundedRect(double left, double right, double top, double bottom, double radius,
                                       const CString& name)
    : MSimpleBezierFigure(name)
{
    setRoundedRect(left, right, top, bottom, radius);
}

MSimpleRoundedRect::MSimpleRoundedRect(const MSimpleRoundedRect& other) : MSimpleBezierFigure(other) {}

MSimpleRoundedRect::~MSimpleRoundedRect() = default;

void MSimpleRoundedRect::serialize(CArchive& ar)
{
    MSimpleBezierFigure::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(1);
        return;
    }
    // Only the version is read here, since this class adds no data of its own.
    if (ar.readInt32() > 1)
        throwFutureVersionError();
}
