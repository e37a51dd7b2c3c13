/*
 * Copies and archives a shape that carries a number, an int and three vectors beside what MShape
 * holds. Copying and archiving both let MShape do its part first, then handle these values.
 */
#include "m3dgraph.h"

#include "carchive.h"
#include "mexception.h"

VELTO_IMPLEMENT_SERIAL(M3DGraph, "MShape", 1)

namespace {

constexpr std::int32_t graph3DArchiveVersion = 1;

} // namespace

M3DGraph::M3DGraph(const CString& name) : MShape(name) {}

M3DGraph::M3DGraph(const M3DGraph& other)
    : MShape(other), m_doubleValue(other.m_doubleValue), m_intValue(other.m_intValue),
      m_vectorA(other.m_vectorA), m_vectorB(other.m_vectorB), m_vectorC(other.m_vectorC)
{
}

M3DGraph& M3DGraph::operator=(const M3DGraph& other)
{
    if (&other != this) {
        MShape::operator=(other);
        m_doubleValue = other.m_doubleValue;
        m_intValue = other.m_intValue;
        m_vectorA = other.m_vectorA;
        m_vectorB = other.m_vectorB;
        m_vectorC = other.m_vectorC;
    }
    return *this;
}

M3DGraph::~M3DGraph() = default;

void M3DGraph::serialize(CArchive& ar)
{
    MShape::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(graph3DArchiveVersion);
        ar.writeDouble(m_doubleValue);
        ar.writeInt32(m_intValue);
    } else {
        // Checked before any value is read, because a later layout may differ from here on.
        if (ar.readInt32() > graph3DArchiveVersion)
            throwFutureVersionError();
        m_doubleValue = ar.readDouble();
        m_intValue = ar.readInt32();
    }
    // The vectors serve both directions through one call each, so their order here is the stored
    // order.
    m_vectorA.serialize(ar);
    m_vectorB.serialize(ar);
    m_vectorC.serialize(ar);
}
