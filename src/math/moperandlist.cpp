/*
 * Keeps a growable array of expression pointers, with short lists held inside the object and
 * longer ones in a malloc block. m_items points at the storage in use, and comparing it with
 * m_inline tells whether there is a block to free. Once on a block, a list returns to its inline
 * slots only through init or by being moved from. Expressions are handled purely as pointers here:
 * none is created or deleted.
 */
#include "moperandlist.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Must match the size of m_inline and the initial m_capacity in the class.
constexpr int inlineSlots = 2;
constexpr int growthStep = 4;

// Room for one more item: small lists grow by a few slots, long ones by half again, so appending
// stays linear however long a sum or product gets.
int grownCapacity(int capacity)
{
    // A capacity of 2 grows to 6, and 20 grows to 30; the two rules meet at 8, which gives 12.
    return std::max(capacity + growthStep, capacity + capacity / 2);
}

MExpression** allocateSlots(int n)
{
    // It has to come from malloc, because growTo resizes the block with realloc and init releases
    // it with free.
    auto* block = static_cast<MExpression**>(std::malloc(size_t(n) * sizeof(MExpression*)));
    Q_CHECK_PTR(block);
    return block;
}

} // namespace

MOperandList::MOperandList() = default;

MOperandList::MOperandList(const MOperandList& other)
{
    // The count decides, not the other's storage: a copy of a heap list with two items stays
    // inline.
    if (other.m_count > inlineSlots) {
        m_items = allocateSlots(other.m_count);
        m_capacity = other.m_count;
    }
    std::memcpy(m_items, other.m_items, size_t(other.m_count) * sizeof(MExpression*));
    m_count = other.m_count;
}

MOperandList::MOperandList(MOperandList&& other) noexcept
{
    takeFrom(other);
}

MOperandList::~MOperandList()
{
    init();
}

MOperandList& MOperandList::operator=(const MOperandList& other)
{
    assign(other);
    return *this;
}

MOperandList& MOperandList::operator=(MOperandList&& other) noexcept
{
    moveAssign(other);
    return *this;
}

void MOperandList::init()
{
    if (m_items != m_inline)
        std::free(m_items);
    m_items = m_inline;
    m_inline[0] = m_inline[1] = nullptr;
    m_capacity = inlineSlots;
    m_count = 0;
}

// Takes the other's heap block or copies its inline pointers; this list must hold no heap block.
void MOperandList::takeFrom(MOperandList& other)
{
    // Inline storage cannot be handed over, since its address lies inside the other object; those
    // pointers are copied instead.
    if (other.m_items != other.m_inline) {
        m_items = other.m_items;
        m_capacity = other.m_capacity;
    } else {
        m_items = m_inline;
        m_capacity = inlineSlots;
        m_inline[0] = other.m_inline[0];
        m_inline[1] = other.m_inline[1];
    }
    m_count = other.m_count;
    // The other list must let go of the block, or both destructors would free it.
    other.m_items = other.m_inline;
    other.m_capacity = inlineSlots;
    other.m_count = 0;
}

void MOperandList::assign(const MOperandList& other)
{
    // memcpy must not be given overlapping ranges, as assigning a list to itself would do.
    if (&other == this)
        return;
    growTo(other.m_count);
    std::memcpy(m_items, other.m_items, size_t(other.m_count) * sizeof(MExpression*));
    m_count = other.m_count;
}

void MOperandList::moveAssign(MOperandList& other)
{
    if (&other == this)
        return;
    if (other.m_items != other.m_inline) {
        // Frees this list's own block first; takeFrom overwrites m_items and would leak it.
        init();
        takeFrom(other);
        return;
    }
    // Inline pointers fit whatever storage this list has.
    std::memcpy(m_items, other.m_inline, size_t(other.m_count) * sizeof(MExpression*));
    m_count = other.m_count;
    other.m_count = 0;
}

void MOperandList::growTo(int n)
{
    if (n <= m_capacity)
        return;
    // The inline slots are not a malloc block, so realloc cannot be used on them; the first move
    // to the heap copies by hand.
    if (m_items == m_inline) {
        MExpression** block = allocateSlots(n);
        std::memcpy(block, m_inline, size_t(m_count) * sizeof(MExpression*));
        m_items = block;
    } else {
        auto* block = static_cast<MExpression**>(std::realloc(m_items, size_t(n) * sizeof(MExpression*)));
        Q_CHECK_PTR(block);
        m_items = block;
    }
    m_capacity = n;
}

int MOperandList::indexOf(const MExpression* item) const
{
    // Searching for null finds the first emptied slot.
    for (int i = 0; i < m_count; ++i) {
        if (m_items[i] == item)
            return i;
    }
    return -1;
}

void MOperandList::append(MExpression* item)
{
    if (m_count == m_capacity)
        growTo(grownCapacity(m_capacity));
    m_items[m_count++] = item;
}

void MOperandList::appendAll(const MOperandList& other)
{
    const int added = other.m_count;
    growTo(m_count + added);
    // other may be this list: read its items only after growing.
    std::memcpy(m_items + m_count, other.m_items, size_t(added) * sizeof(MExpression*));
    // Raised only after the copy, so a list appended to itself doubles: a, b becomes a, b, a, b.
    m_count += added;
}

bool MOperandList::insertAt(int index, MExpression* item)
{
    // An index equal to the count is allowed and appends, with nothing to move.
    if (index < 0 || index > m_count)
        return false;
    if (m_count == m_capacity)
        growTo(grownCapacity(m_capacity));
    // The ranges overlap, hence memmove. Inserting at 1 into a, b, c moves two pointers back.
    std::memmove(m_items + index + 1, m_items + index, size_t(m_count - index) * sizeof(MExpression*));
    m_items[index] = item;
    ++m_count;
    return true;
}

void MOperandList::reserve(int n)
{
    growTo(n);
}

bool MOperandList::removeAt(int index)
{
    if (index < 0 || index >= m_count)
        return false;
    std::memmove(m_items + index, m_items + index + 1, size_t(m_count - index - 1) * sizeof(MExpression*));
    --m_count;
    return true;
}

bool MOperandList::remove(const MExpression* item)
{
    // A missing item gives index -1, which removeAt turns down with false. Of duplicates, only the
    // first goes.
    return removeAt(indexOf(item));
}

void MOperandList::setNullAt(int index)
{
    // The count stays the same, so other indexes remain valid until compact closes the gaps.
    if (index >= 0 && index < m_count)
        m_items[index] = nullptr;
}

void MOperandList::compact()
{
    int kept = 0;
    for (int i = 0; i < m_count; ++i) {
        // kept never runs ahead of i, so no unread pointer is overwritten.
        if (m_items[i])
            m_items[kept++] = m_items[i];
    }
    m_count = kept;
}

MExpression* MOperandList::replaceAt(int index, MExpression* item)
{
    if (index < 0 || index >= m_count)
        return nullptr;
    // The old pointer goes back to the caller. Null can also mean that the slot itself was empty.
    MExpression* old = m_items[index];
    m_items[index] = item;
    return old;
}

void MOperandList::moveToFront(int index)
{
    if (index < 1 || index >= m_count)
        return;
    MExpression* item = m_items[index];
    // Index 2 in a, b, c shifts a and b back over c, which was saved first, giving c, a, b.
    std::memmove(m_items + 1, m_items, size_t(index) * sizeof(MExpression*));
    m_items[0] = item;
}
