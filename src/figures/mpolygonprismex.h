#pragma once

#include "mprismex.h"

#include <cstdint>

// A prism variant over a polygon, made only by loading; its three numbers are kept as stored.
class MPolygonPrismEx : public MPrismEx
{
    VELTO_DECLARE_SERIAL(MPolygonPrismEx)

public:
    MPolygonPrismEx(const MPolygonPrismEx& other);
    MPolygonPrismEx& operator=(const MPolygonPrismEx& other);
    ~MPolygonPrismEx() override;

    int parameter1() const { return m_parameter1; }
    double parameter2() const { return m_parameter2; }
    double parameter3() const { return m_parameter3; }

    // The prism's form, then int32 version 1 and parameter1, parameter2, parameter3.
    void serialize(CArchive& ar) override;

private:
    // The factory's object: named " Ex" (trimmed), every number 0, no children.
    MPolygonPrismEx();

    std::int32_t m_parameter1 = 0;
    double m_parameter2 = 0;
    double m_parameter3 = 0;
};
