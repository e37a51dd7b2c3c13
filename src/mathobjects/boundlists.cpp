/*
 * Creates the lists used as bounds and reads or writes them without changing the source; both
 * builders return a list made with new, which the caller then owns.
 */
#include "boundlists.h"

#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"

namespace {

// Bounds and points are laid out as marked text this wide.
constexpr int boundTextWidth = 8640;

} // namespace

MMathList* newListHolding(const MExpression& e)
{
    return new MMathList(MMathObject(e));
}

MMathList* newListFromMarkedText(const CString& text)
{
    auto* list = new MMathList;
    list->setText(text, boundTextWidth, nullptr);
    list->simplifyItems(SIMPLIFY_TIDY);
    return list;
}

CString markupWithoutFontSize(const MMathList& list, int notation)
{
    MMathList copy(list);
    // The size is cleared on a copy, so the caller's list keeps its own.
    copy.setFontSize(0);
    return copy.markup(notation);
}

const MExpression* onlyExpressionOf(const MMathList* list)
{
    if (!list || list->count() != 1)
        return nullptr;
    const MMathObject* item = list->at(0);
    return item->kind() == MathObjectExpression ? item->expression() : nullptr;
}
