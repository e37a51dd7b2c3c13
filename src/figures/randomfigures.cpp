#include "randomfigures.h"

#include "mshape.h"
#include "msimplelinesegment.h"

void angleFigure(MShape& out, double degrees, double rayLength, const CString& name)
{
    out.deleteAllChildren();
    out.setName(name);
    out.addChild(new MSimpleLineSegment(MPoint(0, 0), MPoint(rayLength, 0), name + " Angle Start Ray"));
    auto* endRay = new MSimpleLineSegment(MPoint(0, 0), MPoint(rayLength, 0), name + " Angle End Ray");
    endRay->rotate(MPoint(0, 0), degrees);
    out.addChild(endRay);
    CString description;
    description.format("An angle of about %g degrees, drawn as two rays from a common vertex.", degrees);
    out.setDescription(description);
}
