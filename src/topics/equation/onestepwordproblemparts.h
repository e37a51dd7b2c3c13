#pragma once

// Pieces the one-step word problem builders share: amounts read back as whole cents or tenths, the
// texts of money and values, a typeset fraction and the wrapped story.

#include "cstring.h"
#include "expressionvaluetext.h"
#include "mexpquestion.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"

#include <cmath>

namespace onestepword {

// The expression's value in hundredths (or tenths with scale 10), rounded; the drawn amounts have
// at most that many places, so the result is exact.
inline long long scaledValue(const MExpression& e, int scale)
{
    double v = 0.0;
    if (!e.approximate(&v, 0, 0.0))
        return 0;
    return std::llround(v * scale);
}

// Money from whole cents: "$12" or "$12.50".
inline CString centsText(long long cents)
{
    return formatExpressionDollars(MExpression(double(cents) / 100.0));
}

inline CString dollarsText(double value)
{
    return formatExpressionDollars(MExpression(value));
}

// A value as "%g".
inline CString valueText(double value)
{
    return approximationText(MExpression(value));
}

// n/d as a typeset fraction.
inline MExpression fractionExpression(int n, int d)
{
    MExpression f = MExpression::makeQuotient(MExpression(n), MExpression(d));
    f.simplify(600);
    return f;
}

// The story built as a list of texts and math objects, wrapped to the column question width.
inline void wrapStory(MMathList& question)
{
    question.wordWrap(MExpQuestion::columnQuestionWidth(), nullptr);
}

inline void appendText(MMathList& list, const CString& text)
{
    list.append(MMathObject(text));
}

} // namespace onestepword
