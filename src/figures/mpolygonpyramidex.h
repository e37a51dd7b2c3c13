#pragma once

#include "mpyramidex.h"

#include <cstdint>

// A pyramid variant over a polygon, made only by loading; its four numbers are kept as stored.
class MPolygonPyramidEx : public MPyramidEx
{
    VELTO_DECLARE_SERIAL(MPolygonPyramidEx)

public:
    MPolygonPyramidEx(const MPolygonPyramidEx& other);
    MPolygonPyramidEx& operator=(const MPolygonPyramidEx& other);
    ~MPolygonPyramidEx() override;

    int parameter1() const { return m_parameter1; }
    double parameter2() const { return m_parameter2; }
    double parameter3() const { return m_parameter3; }
    int parameter4() const { return m_parameter4; }

    // The pyramid's form, then int32 version 1 and parameter1, parameter2, parameter3, parameter4.
    void serialize(CArchive& ar) override;

private:
    // The factory's object: named " Ex" (trimmed), every number 0, no children.
    MPolygonPyramidEx();

    std::int32_t m_parameter1 = 0;
    double m_parameter2 = 0;
    double m_parameter3 = 0;
    std::int32_t m_parameter4 = 0;
};
