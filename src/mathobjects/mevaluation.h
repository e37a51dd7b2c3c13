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

// An expression evaluated at a point (form 1, f'(2)) or between a lower and an upper bound
// (form 2, a vertical bar carrying the bounds). The payload of an evaluation node. Complete when
// the expression and the first list are present and the form is 1 or 2.
class MEvaluation : public CObject, public MPrintable
{
    VELTO_DECLARE_SERIAL(MEvaluation)

public:
    // Form 1, no parts.
    MEvaluation();
    // f at the point (form as given; eval(f, a) passes 1).
    MEvaluation(const MExpression& f, const MExpression& point, int form);
    // f between a and b (form 2).
    MEvaluation(const MExpression& f, const MExpression& a, const MExpression& b);
    // "eval [x^2] from [[0]] to [[1]]", "eval [f(x)] at [[2]]"; other text leaves it incomplete.
    explicit MEvaluation(const char* text);
    MEvaluation(const MEvaluation& other);
    ~MEvaluation() override;
    MEvaluation& operator=(const MEvaluation& other);

    static CObject* createObject();

    // Deletes the parts; form 1.
    void clear();

    int form() const { return m_evaluationForm; }
    MExpression* expression() const { return m_expression; }
    MMathList* firstList() const { return m_firstList; }
    MMathList* secondList() const { return m_secondList; }

    bool isComplete() const;
    bool isWellFormed() const;
    // Equivalent expressions and equal lists (the form is not compared). Two incomplete
    // evaluations are equal; an incomplete and a complete one are not.
    bool isEqual(const MEvaluation& other) const;
    bool containsKindOrVariable(int code) const;
    bool largestMagnitude(double* out) const;
    // 0 when incomplete.
    std::uint32_t hashCode() const;
    void clearCachedSizes();

    // The point is one flat expression, relation or compound inequality.
    bool pointIsFlat() const;
    // Form 1 with a flat expression and a flat point.
    bool isFlat() const;
    // The list holds one equation "variable = value" whose left side is a single variable.
    static bool boundBinding(const MMathList* list, MExpression& variable, MExpression& value);
    // Form 2 with bounds that evaluate can substitute.
    bool hasComputableBounds() const;
    // F(upper) - F(lower), not simplified; false (out untouched) when it cannot be formed.
    bool evaluate(MExpression& out) const;
    bool approximate(double* out, char variable, double value) const;

    // "eval [ x^2 ] at [[2]]", "eval [ x^2 ] from [[1]] to [[3]]"; "Invalid Evaluation".
    CString toPlainText() const;
    // "eval(x^2, 2)", "eval(x^2, 1, 3)", or the plain text in square brackets.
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
    std::int32_t m_evaluationForm = 1;
    MExpression* m_expression = nullptr;
    MMathList* m_firstList = nullptr;
    MMathList* m_secondList = nullptr;
};
