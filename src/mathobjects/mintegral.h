#pragma once

#include "cobject.h"
#include "cstring.h"
#include "mlayoutbox.h"
#include "mprintable.h"

#include <QList>

#include <cstdint>

class CArchive;
class MExpression;
class MMathList;
class MPaintContext;
class QFont;

// An integral: integrand, variable of integration and, for a definite integral, lower and upper
// bounds held as math lists. The payload of an integral node. Complete when the integrand and the
// variable are present; the bounds are independent of each other.
class MIntegral : public CObject, public MPrintable
{
    VELTO_DECLARE_SERIAL(MIntegral)

public:
    // No parts.
    MIntegral();
    // integral(f): the variable is f's principal variable (x when it has none); no bounds.
    explicit MIntegral(const MExpression& f);
    // integral(f, a, b): variable as above, bounds a and b.
    MIntegral(const MExpression& f, const MExpression& a, const MExpression& b);
    // integral(f, x, a, b).
    MIntegral(const MExpression& f, const MExpression& x, const MExpression& a, const MExpression& b);
    // "integral of [x^2] with respect to [x] from [[0]] to [[1]]"; without the opening word or an
    // "of" group the integral has no parts.
    explicit MIntegral(const char* text);
    MIntegral(const MIntegral& other);
    ~MIntegral() override;
    MIntegral& operator=(const MIntegral& other);

    static CObject* createObject();

    // Takes both over, deleting the previous integrand and variable.
    void setIntegrandAndVariable(MExpression* f, MExpression* x);
    // Deletes all four parts.
    void clear();

    MExpression* integrand() const { return m_integrand; }
    MExpression* variable() const { return m_variable; }
    MMathList* lowerBound() const { return m_lowerBound; }
    MMathList* upperBound() const { return m_upperBound; }

    bool isComplete() const;
    bool isWellFormed() const;
    // Equivalent integrands and variables and equal bounds. Two incomplete integrals compare
    // their present parts the same way; an incomplete and a complete one are unequal.
    bool isEqual(const MIntegral& other) const;
    // The same with exact tree comparison; bounds must be single expressions.
    bool isSameTree(const MIntegral& other) const;
    bool containsKindOrVariable(int code) const;
    bool largestMagnitude(double* out) const;
    std::uint32_t hashCode() const;
    void clearCachedSizes();

    // The integration variable is the integrand's only variable.
    bool hasImplicitVariable() const;

    // "Integral of [ x^2 ] from [[0]] to [[1]]"; reads back through the text constructor.
    CString toPlainText() const;
    // "integral(x^2)", "integral(x*y, y)", "integral(x^2, 0, 1)", "integral(f, t, 0, 1)", or the
    // plain text in square brackets for anything else.
    CString toLinearText() const;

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
    MExpression* m_integrand = nullptr;
    MExpression* m_variable = nullptr;
    MMathList* m_lowerBound = nullptr;
    MMathList* m_upperBound = nullptr;
};
