#include "mathclasses.h"

#include "marc.h"
#include "mbezierfigure.h"
#include "mcircle.h"
#include "mcompoundinequality.h"
#include "melementstyle.h"
#include "mfancytext.h"
#include "mlabel.h"
#include "mlinesegment.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mmathset.h"
#include "morderedntuple.h"
#include "morderedpair.h"
#include "mpoint.h"
#include "mpointelement.h"
#include "mpolygon.h"
#include "mquadrilaterals.h"
#include "mpolyline.h"
#include "mscinumber.h"
#include "mshape.h"
#include "msimplearc.h"
#include "msimplebezierfigure.h"
#include "msimplecircle.h"
#include "msimpleellipse.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "msimplepolyline.h"
#include "msimpleroundedrect.h"
#include "mspiral.h"
#include "mtriangle.h"
#include "mverticallist.h"

void registerMathClasses()
{
    MMathObject::classRecord();

    // Math objects
    MMathList::classRecord();
    MVerticalList::classRecord();
    MFancyText::classRecord();
    MCompoundInequality::classRecord();
    MMathSet::classRecord();
    MOrderedPair::classRecord();
    MOrderedNTuple::classRecord();
    MSciNumber::classRecord();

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
    MLineSegment::classRecord();
    MArc::classRecord();
    MCircle::classRecord();
    MPolygon::classRecord();
    MTriangle::classRecord();
    MRectangle::classRecord();
    MSquare::classRecord();
    MTrapezoid::classRecord();
    MParallelogram::classRecord();
    MRhombus::classRecord();
    MQuadrilateral::classRecord();
    MBezierFigure::classRecord();
    MSpiral::classRecord();
    MPolyLine::classRecord();
}
