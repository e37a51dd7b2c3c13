#pragma once

#include "cobject.h"
#include "cstring.h"
#include "mlayoutbox.h"
#include "mprintable.h"
#include "mvariablelist.h"

#include <QList>

#include <cstdint>

class CArchive;
class MMathObject;
class MPaintContext;
class QFont;

// A vector named by a letter (v, bold or with an arrow by the VectorStyle preference, with an
// optional subscript) or by a longer name (AB, always with an arrow). The payload of a
// vector-variable node.
class MVectorVar : public CObject, public MPrintable
{
    VELTO_DECLARE_SERIAL(MVectorVar)

public:
    // The character 0 (code 48), exponent 1, no subscript, no name.
    MVectorVar();
    MVectorVar(const MVectorVar& other);
    // The code with exponent 1; the subscript is taken over.
    MVectorVar(int code, MMathObject* subscript);
    ~MVectorVar() override;
    MVectorVar& operator=(const MVectorVar& other);

    static CObject* createObject();

    const MVariablePower& variable() const { return m_variable; }
    CString name() const { return m_name; }

    // "v" or "v_1": the variable; "AB": a name; false (nothing changed) for anything else.
    bool setFromText(const CString& text);

    // The same variable (same base) and the same name.
    bool isEqual(const MVectorVar& other) const;

    CString toPlainText() const;
    // "vector(v)", "vector(AB)".
    CString toLinearText() const;
    std::uint32_t hash() const;
    bool isWellFormed() const;
    bool hasSubscript() const;
    bool isFlat() const;
    // Only the subscript is searched.
    bool containsKindOrVariable(int code) const;
    bool largestMagnitude(double* out) const;
    void clearCachedSizes();

    MLayoutBox* layout(MLayoutBox* out, MPaintContext* ctx, int* origin, QFont* font, bool measureOnly);

    // CObject
    void serialize(CArchive& ar) override;
    void selfTest() override {}

    // Printable slots
    MLayoutBox paint(MPaintContext* ctx, int* origin, int measureOnly) override;
    bool supportsNotation(int notation) override;
    CString markup(int notation) override;
    QList<MPrintable*> childPrintables() override;

private:
    // 1 (arrow) with a name, else the VectorStyle preference.
    int style() const;

    MVariablePower m_variable;
    CString m_name;
};
