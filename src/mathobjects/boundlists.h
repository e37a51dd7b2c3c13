#pragma once

#include "cstring.h"

class MExpression;
class MMathList;

// The bounds and points of integrals and evaluations are math lists: one expression, or marked
// text in which math stands in its own square brackets.

// A new list holding a copy of the expression.
MMathList* newListHolding(const MExpression& e);
// A new list read from marked text at the width bounds are laid out in, its items tidied.
MMathList* newListFromMarkedText(const CString& text);
// The list's markup as written without a font size.
CString markupWithoutFontSize(const MMathList& list, int notation);
// The expression of the list's only item; null unless the list holds exactly one expression.
const MExpression* onlyExpressionOf(const MMathList* list);

// A new copy, or null for null.
template <class T>
T* copyOrNull(const T* part)
{
    return part ? new T(*part) : nullptr;
}
