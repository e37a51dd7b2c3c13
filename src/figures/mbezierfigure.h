#pragma once

#include "mshape.h"

class MLabel;
class MSimpleBezierFigure;
class MSimplePolygon;

// A curve of cubic Bezier pieces held as a shape around one Bezier primitive (child 0), so that
// arrowheads, labels and control-point marks sit beside the curve. The shape is named
// name + " Group", the primitive name.
class MBezierFigure : public MShape
{
    VELTO_DECLARE_SERIAL(MBezierFigure)

public:
    explicit MBezierFigure(const CString& name = CString());
    explicit MBezierFigure(const MShape& other);
    MBezierFigure(const MBezierFigure& other);
    MBezierFigure& operator=(const MShape& other);
    MBezierFigure& operator=(const MBezierFigure& other);
    ~MBezierFigure() override;

    // The primitive (child 0); null when the shape has no Bezier primitive first.
    MSimpleBezierFigure* curve() const { return m_curve; }

    // All four points on an empty figure; otherwise start is ignored and the piece continues
    // from the last point.
    void addCurve(MPoint start, MPoint control1, MPoint control2, MPoint end);
    // Appends the three points when the figure already has points.
    void continueCurve(MPoint control1, MPoint control2, MPoint end);
    // Number of pieces; 0 without a primitive.
    int curveCount() const;
    // Deletes every point of the primitive.
    void clear();

    // Arrowheads with their tips on the curve's ends (named own name + " Start Arrow" /
    // " End Arrow"); null when there is nothing to point along.
    MSimplePolygon* addStartArrow(double size);
    MSimplePolygon* addEndArrow(double size);
    void addArrows(double size);

    // A copy of label placed beside knot k (0 … knot count − 1), pointing away from the curve;
    // null for any other k.
    MLabel* labelAtKnot(int k, const MLabel& label, double distance, int placement, CString name);
    MLabel* labelAtEnd(const MLabel& label, double distance, int placement, CString name);

    // Dots at the knots, green dots at the control points and dashed green lines from each knot
    // to its control point.
    void showControlPoints();

    void serialize(CArchive& ar) override;

protected:
    // Points the primitive field at child 0 again (null when child 0 is not a Bezier primitive).
    void refreshCurve();

private:
    MSimpleBezierFigure* m_curve = nullptr;
};
