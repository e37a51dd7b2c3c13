/*
 * Makes the math engine's classes known at start-up by naming them one after another in a single
 * function. Once the core classes are registered, control runs straight down the list:
 * MMathObject, then math objects, figures, solids and graphs. Each call in the list goes to a
 * static method of the class concerned and its result is dropped, so it matters only for what it
 * does on the way. There are no branches and no state is kept here.
 */
#include "mathclasses.h"

#include "coreclasses.h"

#include "m3dgraph.h"
#include "mcone.h"
#include "mcylinder.h"
#include "mfixedcharactergrid.h"
#include "mpolygonprismex.h"
#include "mpolygonpyramidex.h"
#include "mrectangularprism.h"
#include "mrectangularprismex.h"
#include "mrectangularpyramid.h"
#include "mrectangularpyramidex.h"
#include "mroundedrect.h"
#include "msphere.h"
#include "mtriangularprismex.h"
#include "mtriangularpyramidex.h"

#include "marc.h"
#include "mbezierfigure.h"
#include "mcircle.h"
#include "mcompoundinequality.h"
#include "mconiccircle.h"
#include "mellipse.h"
#include "melementstyle.h"
#include "mevaluation.h"
#include "mexpvector.h"
#include "mfancytext.h"
#include "mgeometrygraph.h"
#include "mgraph.h"
#include "mgraphfeature.h"
#include "mhyperbola.h"
#include "mintegral.h"
#include "mlinearequation.h"
#include "minterval.h"
#include "mlabel.h"
#include "mlinegraph.h"
#include "mlinesegment.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mmathset.h"
#include "mmatrix.h"
#include "morderedntuple.h"
#include "morderedpair.h"
#include "mparabola.h"
#include "mparallelandtransversal.h"
#include "mpoint.h"
#include "mpointelement.h"
#include "mpolygon.h"
#include "mpolyline.h"
#include "mquadrilaterals.h"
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
#include "msummation.h"
#include "msvgelement.h"
#include "mtriangle.h"
#include "mvectorvar.h"
#include "mverticallist.h"

// A new class that must be registered at start-up needs a line in its group here and an include
// that declares it. Forgetting the line still compiles, since nothing ties the includes to the
// calls.
void registerMathClasses()
{
    // The header asks for the core records first, so this call has to stay above the whole list.
    registerCoreClasses();
    MMathObject::classRecord();

    // Math objects
    MMathList::classRecord();
    MVerticalList::classRecord();
    MFancyText::classRecord();
    MCompoundInequality::classRecord();
    MMathSet::classRecord();
    MOrderedPair::classRecord();
    MLinearEquation::classRecord();
    // No include is named after MLinearInequality. Its declaration comes in through one of the
    // other headers, so removing an include that looks unneeded can break this line.
    MLinearInequality::classRecord();
    MOrderedNTuple::classRecord();
    MSciNumber::classRecord();
    MMatrix::classRecord();
    MSummation::classRecord();
    MIntegral::classRecord();
    MEvaluation::classRecord();
    MVectorVar::classRecord();
    // The two vector classes are separate types, so the line for one does not cover the other.
    MExpVector2D::classRecord();
    MExpVector3D::classRecord();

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
    MSvgElement::classRecord();
    MLineSegment::classRecord();
    MArc::classRecord();
    MCircle::classRecord();
    MParallelAndTransversal::classRecord();
    MPolygon::classRecord();
    MTriangle::classRecord();
    // The include list has a single header, mquadrilaterals.h, for the four-sided kinds, but each
    // kind still needs its own line.
    MRectangle::classRecord();
    MSquare::classRecord();
    MTrapezoid::classRecord();
    MParallelogram::classRecord();
    MRhombus::classRecord();
    MQuadrilateral::classRecord();
    MKite::classRecord();
    MBezierFigure::classRecord();
    MSpiral::classRecord();
    MPolyLine::classRecord();

    // Solids and the figure kinds that only stored documents make
    MPrism::classRecord();
    // This is a different class from MRectangularPrismEx below, and the same holds for the two
    // rectangular pyramids. Neither line replaces the other.
    MRectangularPrism::classRecord();
    MPyramid::classRecord();
    MRectangularPyramid::classRecord();
    MSphere::classRecord();
    MCylinder::classRecord();
    MCone::classRecord();
    MPolygonPrismEx::classRecord();
    MRectangularPrismEx::classRecord();
    MTriangularPrismEx::classRecord();
    MPolygonPyramidEx::classRecord();
    MRectangularPyramidEx::classRecord();
    MTriangularPyramidEx::classRecord();
    M3DGraph::classRecord();
    MFixedCharacterGrid::classRecord();
    MRoundedRect::classRecord();
    // Graphs
    MInterval::classRecord();
    MLineGraph::classRecord();
    MGraphFeature::classRecord();
    MVerticalLine::classRecord();
    MGraphFunction::classRecord();
    MGraphPoint::classRecord();
    MGraph::classRecord();
    MGeometryGraph::classRecord();
    MParabola::classRecord();
    MHyperbola::classRecord();
    MEllipse::classRecord();
    MConicCircle::classRecord();
}
