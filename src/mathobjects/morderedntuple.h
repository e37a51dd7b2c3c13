#pragma once

#include "cobject.h"
#include "cstring.h"
#include "mexpression.h"
#include "mlayoutbox.h"
#include "mprintable.h"

#include <QList>

#include <cstdint>
#include <memory>

class CArchive;
class MOrderedPair;
class MPaintContext;
class QFont;

// A tuple (a, b, c, ...) of expressions; the empty tuple has no components.
class MOrderedNTuple : public CObject, public MPrintable
{
    VELTO_DECLARE_SERIAL(MOrderedNTuple)

public:
    // The empty tuple.
    MOrderedNTuple();
    MOrderedNTuple(const MOrderedNTuple& other);
    MOrderedNTuple(const MExpression& a, const MExpression& b, const MExpression& c);
    ~MOrderedNTuple() override;
    MOrderedNTuple& operator=(const MOrderedNTuple& other);

    static CObject* createObject();

    int count() const { return m_count; }
    // Component index (0-based); 0 <= index < count().
    const MExpression& component(int index) const { return m_components[index]; }

    // n components, each the constant 0 (none for n <= 0).
    void setCount(int n);
    void setComponents(const MExpression& a, const MExpression& b, const MExpression& c);
    // False when index is out of range.
    bool setComponent(int index, const MExpression& value);
    // Only a tuple of exactly two components fills out; otherwise out is left alone.
    bool toOrderedPair(MOrderedPair& out) const;

    // Equal counts and equivalent components at every index.
    bool isEqual(const MOrderedNTuple& other) const;
    // h = hash(component) - 3h over the components, wrapping at 32 bits; 0 for the empty tuple.
    std::uint32_t hash() const;
    bool containsKindOrVariable(int code) const;
    bool isMalformed() const;
    // False for the empty tuple and as soon as a component fails (out then holds the largest so far).
    bool largestMagnitude(double* out) const;
    void clearCachedSizes();

    // "(1, 2, 3)"; "(Empty n-tuple)" for the empty tuple.
    CString toPlainText() const;
    // The plain text in square brackets.
    CString toLinearText() const;

    // Drawing: the components in the default math font between parentheses in font, stretched to
    // them; the empty tuple draws "(Empty N-Tuple)" in font. paint uses the default math font.
    MLayoutBox layout(MLayoutBox* out, MPaintContext* ctx, int* origin, QFont* font, bool measureOnly);

    // CObject
    void serialize(CArchive& ar) override;

    // Printable slots
    MLayoutBox paint(MPaintContext* ctx, int* origin, int measureOnly) override;
    bool supportsNotation(int notation) override;
    CString markup(int notation) override;
    QList<MPrintable*> childPrintables() override;

private:
    void copyComponentsFrom(const MOrderedNTuple& other);

    std::unique_ptr<MExpression[]> m_components;
    std::int32_t m_count = 0;
};
