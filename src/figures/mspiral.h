#pragma once

#include "mbezierfigure.h"

// A spiral about (0, 0) whose radius changes linearly with the angle, one cubic piece per
// quarter turn and one more for the rest; with equal radii a circular arc.
class MSpiral : public MBezierFigure
{
    VELTO_DECLARE_SERIAL(MSpiral)

public:
    explicit MSpiral(const CString& name = CString());
    // Angles in degrees, counter-clockwise from the positive x axis.
    MSpiral(double startAngle, double endAngle, double startRadius, double endRadius,
            const CString& name = CString());
    explicit MSpiral(const MShape& other);
    MSpiral(const MSpiral& other);
    MSpiral& operator=(const MShape& other);
    MSpiral& operator=(const MSpiral& other);
    ~MSpiral() override;

    // Replaces the points by the spiral; nothing (not even cleared) for a negative radius or
    // equal angles.
    void build(double startAngle, double endAngle, double startRadius, double endRadius);

    void serialize(CArchive& ar) override;
};

// The spiral's tangent at (angle, radius) for a radius change of g per radian; reversed
// orientation when the angle falls.
MVector spiralTangent(double g, double radius, double angle, bool decreasing);
