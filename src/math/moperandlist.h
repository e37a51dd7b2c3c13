#pragma once

class MExpression;

// The operand vector of an expression node. Two pointers live inside the list; beyond that the
// pointers move to a heap block that grows by 4 slots. The list does not own what it holds: only
// deleteAll, deleteAt and dropUnitFactors delete items.
class MOperandList
{
public:
    MOperandList();
    MOperandList(const MOperandList& other);
    MOperandList(MOperandList&& other) noexcept;
    ~MOperandList();

    MOperandList& operator=(const MOperandList& other);
    MOperandList& operator=(MOperandList&& other) noexcept;

    // Empty, capacity 2, on the inline slots; a heap block is freed (items are not deleted).
    void init();
    // Frees the heap block, if any, leaving the list empty on its inline slots; items are not deleted.
    void release() { init(); }
    // Copies the other's pointers; the capacity grows to exactly the other's count when smaller.
    void assign(const MOperandList& other);
    // Takes the other's heap block (or copies its inline pointers); the other is left empty.
    void moveAssign(MOperandList& other);

    int count() const { return m_count; }
    int capacity() const { return m_capacity; }
    bool isEmpty() const { return m_count == 0; }
    // Whether the pointers are on the inline slots (no heap block).
    bool isInline() const { return m_items == m_inline; }

    // Unchecked access for loops over 0 … count − 1.
    MExpression* at(int index) const { return m_items[index]; }
    MExpression*& operator[](int index) { return m_items[index]; }
    MExpression* const& operator[](int index) const { return m_items[index]; }
    MExpression** begin() { return m_items; }
    MExpression** end() { return m_items + m_count; }
    MExpression* const* begin() const { return m_items; }
    MExpression* const* end() const { return m_items + m_count; }
    // The first index that holds the pointer, or −1.
    int indexOf(const MExpression* item) const;

    // Adds at the end; a full list grows by 4 slots.
    void append(MExpression* item);
    // Adds the other's pointers at the end; the capacity grows to exactly the sum when needed.
    void appendAll(const MOperandList& other);
    // Puts the pointer at the index (0 … count), moving the later ones back; false out of range.
    bool insertAt(int index, MExpression* item);
    // Grows the capacity to exactly n when it is smaller.
    void reserve(int n);
    // Count 0; storage and items untouched.
    void clear() { m_count = 0; }

    bool removeAt(int index);
    bool remove(const MExpression* item);
    void setNullAt(int index);
    // Removes the null slots, keeping the order.
    void compact();
    // The pointer that was at the index (now replaced), or null with no change when out of range.
    MExpression* replaceAt(int index, MExpression* item);
    // For 1 ≤ index < count: the item moves to the front, the ones before it move back one.
    void moveToFront(int index);

    // Operations on the expressions themselves (moperandlist_expr.cpp, with the expression tree).
    void spliceChildrenAt(int index);
    void deleteAll();
    void deleteAt(int index);
    bool negateProduct();
    MExpression* toProduct();
    bool unwrapUnitPowers();
    bool dropUnitFactors();

private:
    // Makes room for at least n pointers, growing to exactly n.
    void growTo(int n);
    void takeFrom(MOperandList& other);

    int m_capacity = 2;
    int m_count = 0;
    MExpression** m_items = m_inline;
    MExpression* m_inline[2] = {nullptr, nullptr};
};
