#pragma once

#include "cobject.h"
#include "cstring.h"
#include "mlayoutbox.h"
#include "mmatrix.h"
#include "morderedntuple.h"
#include "mpoint.h"
#include "mprintable.h"

#include <QList>

#include <cstdint>

class CArchive;
class MExpression;
class MPaintContext;
class MShape;
class QFont;

// A vector given by its components, written <a, b> or <a, b, c>; the components are the column of
// an n x 1 matrix.
class MExpVectorBase : public CObject, public MPrintable
{
public:
    // n zero components.
    explicit MExpVectorBase(int n);
    MExpVectorBase(const MExpVectorBase& other);
    ~MExpVectorBase() override;
    MExpVectorBase& operator=(const MExpVectorBase& other);

    int dimension() const { return m_dimension; }
    MMatrix& components() { return m_components; }
    const MMatrix& components() const { return m_components; }
    // 1-based; null outside.
    MExpression* component(int i) { return m_components.entry(i, 1); }
    const MExpression* component(int i) const { return m_components.entry(i, 1); }

    // Every component multiplied in place.
    MExpVectorBase& multiplyBy(const MExpression& scalar);
    // Entry by entry; the caller has checked the dimensions agree.
    MExpVectorBase& add(const MExpVectorBase& other);
    // sqrt(c1^2 + c2^2 (+ c3^2)), not simplified.
    MExpression magnitude() const;
    bool isFlat() const;
    bool containsKindOrVariable(int code) const;
    std::uint32_t hash() const;
    // "vector(1, 2)".
    CString toLinearText() const;
    // "<1, 2>".
    CString toPlainText() const;

    MLayoutBox* layout(MLayoutBox* out, MPaintContext* ctx, int* origin, QFont* font, bool measureOnly);

    // CObject
    void serialize(CArchive& ar) override {}
    void selfTest() override {}

    // Printable slots
    MLayoutBox paint(MPaintContext* ctx, int* origin, int measureOnly) override;
    bool supportsNotation(int notation) override;
    CString markup(int notation) override;
    QList<MPrintable*> childPrintables() override;

protected:
    // The version, then the components' archive record.
    void serializeComponents(CArchive& ar);

    MMatrix m_components;
    std::int32_t m_dimension = 0;
};

// A 2-D vector; it can also be drawn as an arrow in a coordinate plane.
class MExpVector2D : public MExpVectorBase
{
    VELTO_DECLARE_SERIAL(MExpVector2D)

public:
    MExpVector2D();
    // Components a and b; the tip holds their approximate values (0 where that fails).
    MExpVector2D(const MExpression& a, const MExpression& b);
    MExpVector2D(const MExpVector2D& other);
    ~MExpVector2D() override;
    MExpVector2D& operator=(const MExpVector2D& other);

    static CObject* createObject();

    const MPoint& tip() const { return m_tip; }
    const MPoint& tail() const { return m_tail; }

    // A blue arrow (0xFF0000 in 0x00BBGGRR) named "Vector": from `from` along the components
    // scaled to length x 1000 when from and to are both (0, 0), else from `from` to `to`. The
    // caller owns it.
    virtual MShape* toArrow(double length, MPoint from, MPoint to, double width);

    void serialize(CArchive& ar) override;

private:
    MPoint m_tip;
    MPoint m_tail;
};

// A 3-D vector.
class MExpVector3D : public MExpVectorBase
{
    VELTO_DECLARE_SERIAL(MExpVector3D)

public:
    MExpVector3D();
    MExpVector3D(const MExpression& a, const MExpression& b, const MExpression& c);
    MExpVector3D(const MExpVector3D& other);
    ~MExpVector3D() override;
    MExpVector3D& operator=(const MExpVector3D& other);

    static CObject* createObject();

    void serialize(CArchive& ar) override;

private:
    MOrderedNTuple m_first;
    MOrderedNTuple m_second;
};
