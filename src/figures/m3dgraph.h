#pragma once

#include "mpoint.h"
#include "mshape.h"

#include <cstdint>

// A three-dimensional graph, made only by loading or copying: a shape drawn, measured and described
// from the children that were stored, with a number, an int and three vectors that are carried
// along unchanged.
class M3DGraph : public MShape
{
    VELTO_DECLARE_SERIAL(M3DGraph)

public:
    explicit M3DGraph(const CString& name = CString());
    M3DGraph(const M3DGraph& other);
    M3DGraph& operator=(const M3DGraph& other);
    ~M3DGraph() override;

    double doubleValue() const { return m_doubleValue; }
    int intValue() const { return m_intValue; }
    const MVector& vectorA() const { return m_vectorA; }
    const MVector& vectorB() const { return m_vectorB; }
    const MVector& vectorC() const { return m_vectorC; }

    // The shape part, then int32 version 1, the number, the int and the three vectors.
    void serialize(CArchive& ar) override;

private:
    double m_doubleValue = 0;
    std::int32_t m_intValue = 0;
    MVector m_vectorA;
    MVector m_vectorB;
    MVector m_vectorC;
};
