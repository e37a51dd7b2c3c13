#pragma once

#include "cobject.h"
#include "cstring.h"
#include "mlayoutbox.h"
#include "mprintable.h"

#include <QFont>
#include <QList>

#include <cstdint>

class CArchive;
class MEquation;
class MExpression;
class MPaintContext;

// A sum written with a capital sigma: the index equation (i = 1) below it, the upper bound above
// it and the summand to its right. The payload of a summation node. A summation lacking any of
// its three parts is incomplete and is treated as a whole: copied, stored and drawn as incomplete.
class MSummation : public CObject, public MPrintable
{
    VELTO_DECLARE_SERIAL(MSummation)

public:
    // Incomplete.
    MSummation();
    MSummation(const MSummation& other);
    // "sum from [i = 1] to [n] of [i^2]", with or without enclosing square brackets; text that
    // cannot be read leaves the summation incomplete.
    explicit MSummation(const char* text);
    ~MSummation() override;
    MSummation& operator=(const MSummation& other);

    static CObject* createObject();

    MEquation* indexEquation() const { return m_indexEquation; }
    MExpression* upperBound() const { return m_upperBound; }
    MExpression* summand() const { return m_summand; }

    bool isComplete() const;
    bool isWellFormed() const;
    // Equal index equations and equivalent bounds and summands. Two incomplete summations are
    // equal; an incomplete and a complete one are not.
    bool isEqual(const MSummation& other) const;
    bool containsKindOrVariable(int code) const;
    bool largestMagnitude(double* out) const;
    // 0 when incomplete.
    std::uint32_t hashCode() const;
    void clearCachedSizes();

    // "[sum from [i = 1] to [ n ] of [ i^2 ]]"; "[Invalid Summation]" when incomplete. Reads back
    // through the text constructor.
    CString toLinearText() const;
    // The same without the enclosing brackets.
    CString toPlainText() const;

    // The fonts of the sigma (Symbol, twice the pixel size) and of the limits (7/12 of it).
    static QFont sigmaFont(const QFont& font);
    static QFont limitFont(const QFont& font);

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
    void deleteParts();

    MEquation* m_indexEquation = nullptr;
    MExpression* m_upperBound = nullptr;
    MExpression* m_summand = nullptr;
};
