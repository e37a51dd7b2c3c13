#include "mathclasses.h"

#include "melementstyle.h"
#include "mmathobject.h"
#include "mpoint.h"
#include "mpointelement.h"
#include "mshape.h"
#include "msimplearc.h"
#include "msimplebezierfigure.h"
#include "msimplecircle.h"
#include "msimpleellipse.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "msimplepolyline.h"
#include "msimpleroundedrect.h"

void registerMathClasses()
{
    MMathObject::classRecord();

    // Figures
    MPoint::classRecord();
    MVector::classRecord();
    MElementStyle::classRecord();
    MShape::classRecord();
    MSimpleLineSegment::classRecord();
    MPointElement::classRecord();
    MSimpleCircle::classRecord();
    MSimpleEllipse::classRecord();
    MSimpleArc::classRecord();
    MSimpleBezierFigure::classRecord();
    MSimplePolygon::classRecord();
    MSimplePolyLine::classRecord();
    MSimpleRoundedRect::classRecord();
}
