#pragma once

#include "mprismex.h"

#include <cstdint>

// A prism variant over a rectangle, made only by loading; its three numbers are kept as stored.
class MRectangularPrismEx : public MPrismEx
{
    VELTO_DECLARE_SERIAL(MRectangularPrismEx)

public:
    MRectangularPrismEx(const MRectangularPrismEx& other);
    MRectangularPrismEx& operator=(const MRectangularPrismEx& other);
    ~MRectangularPrismEx() override;

    double parameter1() const { return m_parameter1; }
    double parameter2() const { return m_parameter2; }
    double parameter3() const { return m_parameter3; }

    // The prism's form, then int32 version 1 and parameter1, parameter2, parameter3.
    void serialize(CArchive& ar) override;

private:
    // The factory's object: named " Ex" (trimmed), every number 0, no children.
    MRectangularPrismEx();

    double m_parameter1 = 0;
    double m_parameter2 = 0;
    double m_parameter3 = 0;
};
