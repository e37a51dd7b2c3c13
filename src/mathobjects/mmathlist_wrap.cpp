/*
 * Breaks a math list into lines that fit a width and turns such lines back into one flat list.
 * Wrapping leaves either plain items or a single item holding a vertical list, and that single
 * item is what unwrapping looks for. A separate constructor packs ready-made pieces into rows, and
 * the enumeration builder feeds it pieces joined by commas and "and".
 */
#include "mmathlist.h"

#include "mfancytext.h"
#include "mmathobject.h"
#include "mpaintcontext.h"
#include "mverticallist.h"

#include <memory>
#include <utility>

namespace {

// A text or rich-text item holding exactly one line feed.
bool isLineFeed(const MMathObject& item)
{
    return item.textEquals(CString("\n"), true);
}

// The list's width measured on a scratch context with the standard mapping.
int measuredWidth(MMathList& list)
{
    MPaintContext scratch;
    scratch.setupTwipMapping(0, 1.0);
    int origin[2] = {0, 0};
    return list.paint(&scratch, origin, 1).width();
}

} // namespace

void MMathList::wordWrap(int width, MPaintContext* ctx)
{
    if (isEmpty())
        return;

    MMathList pieces;
    for (const MMathObject* item : std::as_const(m_items))
        item->appendLinesTo(pieces);
    deleteAll();
    // The items still to place, in order; each is taken over by a line or deleted.
    QList<MMathObject*> remaining;
    remaining.swap(pieces.m_items);
    int next = 0;
    std::unique_ptr<MMathObject> carry;
    int lines = 0;
    MMathList line;
    MVerticalList stack;

    auto itemsRemain = [&]() { return next < remaining.size() || carry != nullptr; };

    while (true) {
        // Start of a line.
        line.deleteAll();
        int avail = width;
        bool atStart = true;

        while (true) {
            // A carried item goes first, and next advances only when there is none. Moving from
            // carry leaves it null, which itemsRemain depends on.
            std::unique_ptr<MMathObject> item = carry ? std::move(carry) : std::unique_ptr<MMathObject>(remaining[next++]);
            if (isLineFeed(*item))
                break;
            MMathObject* head = nullptr;
            MMathObject* rest = nullptr;
            if (item->splitToWidth(avail, head, rest, atStart)) {
                line.appendOwned(head);
                atStart = false;
                if (rest) {
                    carry.reset(rest);
                    break;
                }
                // With width 1000 and a head 400 wide, the next item gets 600.
                avail -= head->measure(ctx).width();
                if (avail > 0 && itemsRemain())
                    continue;
                break;
            }
            if (atStart) {
                // Nothing fits: the item overflows its own line.
                line.appendOwned(item.release());
                break;
            }
            // The next line begins with atStart set, where an item is either split or placed
            // whole, so it cannot be put off twice.
            carry = std::move(item);
            break;
        }

        // End of a line.
        if (itemsRemain() || lines > 0) {
            if (line.isEmpty())
                line.appendOwned(new MMathObject(CString(" ")));
            stack.appendLine(line);
            ++lines;
        }
        if (!itemsRemain())
            break;
    }

    if (lines == 0) {
        takeItems(line);
        return;
    }
    appendOwned(new MMathObject(stack));
}

MMathList MMathList::unwrapped() const
{
    // Any lone vertical list is flattened, whether or not wordWrap made it; otherwise a copy of
    // this list comes back.
    const MVerticalList* lines = count() == 1 ? at(0)->verticalList() : nullptr;
    if (!lines)
        return *this;
    MMathList whole;
    for (int i = 0; i < lines->lineCount(); ++i) {
        const MMathList& line = *lines->line(i);
        for (int k = 0; k < line.count(); ++k) {
            if (k == 0 && !whole.isEmpty()) {
                MMathObject* last = whole.m_items.last();
                if (last->joinSplitText(*line.at(k)))
                    continue;
                // A text split at its closing blank lost it and left nothing for the next line.
                last->restoreClosingBlank();
            }
            whole.append(*line.at(k));
        }
    }
    return whole;
}

void MMathList::trimLeadingBlank()
{
    if (m_items.isEmpty())
        return;
    MMathObject* first = m_items.first();
    if (CString* text = first->text()) {
        text->trimLeading(' ');
    } else if (MFancyText* rich = first->fancyText()) {
        CString trimmed = rich->text();
        trimmed.trimLeading(' ');
        rich->setText(trimmed);
    }
    // The blanks removed may have changed the width, so the stored size is dropped.
    m_sizeCached = 0;
}

MMathList::MMathList(const MVerticalList& lines, int width)
{
    // A list is as wide as its items together, so the line being filled keeps its width as a sum
    // instead of being measured again for every piece it takes.
    const auto widthOf = [](const MMathList& pieces) {
        MMathList copy(pieces);
        copy.clearCachedSizes(0);
        return measuredWidth(copy);
    };
    MMathList current;
    int currentWidth = 0;
    MVerticalList output;
    for (int i = 0; i < lines.lineCount(); ++i) {
        const MMathList& next = *lines.line(i);
        const int nextWidth = widthOf(next);
        // For pieces 400, 500 and 300 wide and a width of 1000, the first two make 900 and share a
        // row; the third would make 1200 and starts the next row, without its leading blank. An
        // exact fit stays on the row.
        if (currentWidth + nextWidth > width) {
            output.appendLine(current);
            current.deleteAll();
            MMathList trimmed(next);
            trimmed.trimLeadingBlank();
            currentWidth = widthOf(trimmed);
            current.appendCopies(trimmed);
        } else {
            MMathList copy(next);
            if (i == 0)
                copy.trimLeadingBlank();
            currentWidth += i == 0 ? widthOf(copy) : nextWidth;
            current.appendCopies(copy);
        }
    }
    if (output.lineCount() > 0) {
        output.appendLine(current);
        appendOwned(new MMathObject(output));
        return;
    }
    takeItems(current);
}

void MMathList::makeEnumeration(MMathList* out, const MVerticalList& lines, int width)
{
    const int c = lines.lineCount();
    if (c == 0) {
        out->deleteAll();
        return;
    }
    MVerticalList parts;
    if (c == 1) {
        parts.appendLine(*lines.line(0));
    } else {
        for (int i = 0; i < c; ++i) {
            MMathList part(*lines.line(i));
            // Three parts read "A, B and C", two read "A and B". Separators close the part before
            // them, so a row cannot start with a separating comma, while "and " is a piece of its
            // own and may begin a row.
            if (i <= c - 3)
                part.append(MMathObject(CString(", ")));
            else if (i == c - 2)
                part.append(MMathObject(CString(" ")));
            if (i == c - 1)
                parts.appendLine(MMathObject(CString("and ")));
            parts.appendLine(part);
        }
    }
    MMathList flowed(parts, width);
    out->takeItems(flowed);
}
