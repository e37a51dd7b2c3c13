#pragma once

#include "mpyramidex.h"

// A pyramid variant over a triangle, made only by loading; its four lengths scale with the figure.
class MTriangularPyramidEx : public MPyramidEx
{
    VELTO_DECLARE_SERIAL(MTriangularPyramidEx)

public:
    MTriangularPyramidEx(const MTriangularPyramidEx& other);
    MTriangularPyramidEx& operator=(const MTriangularPyramidEx& other);
    ~MTriangularPyramidEx() override;

    double parameter1() const { return m_parameter1; }
    double parameter2() const { return m_parameter2; }
    double parameter3() const { return m_parameter3; }
    double parameter4() const { return m_parameter4; }

    // The four numbers, then the pyramid variant's scaling.
    void scale(double factor) override;

    // The pyramid's form, then int32 version 1 and the four numbers.
    void serialize(CArchive& ar) override;

private:
    // The factory's object: named " Ex" (trimmed), every number 0, no children.
    MTriangularPyramidEx();

    double m_parameter1 = 0;
    double m_parameter2 = 0;
    double m_parameter3 = 0;
    double m_parameter4 = 0;
};
