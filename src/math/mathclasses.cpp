#include "mathclasses.h"

#include "melementstyle.h"
#include "mlabel.h"
#include "mfancytext.h"
#include "mmathlist.h"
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
#include "mverticallist.h"

void registerMathClasses()
{
    MMathObject::classRecord();

    // Math objects
    MMathList::classRecord();
    MVerticalList::classRecord();
    MFancyText::classRecord();

    // Figures
    MPoint::classRecord();
    MVector::classRecord();
    MElementStyle::classRecord();
    MLabel::classRecord();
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
