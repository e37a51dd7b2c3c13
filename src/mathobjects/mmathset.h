#pragma once

#include "coblist.h"
#include "cobject.h"

class MMathObject;

// Math items without repeats, two items being the same when they are mathematically equivalent
// (MMathObject::isEquivalent). Members keep their insertion order; the set owns copies of them.
// A working object: it is neither drawn nor stored.
class MMathSet : public CObject
{
    VELTO_DECLARE_SERIAL(MMathSet)

public:
    MMathSet();
    // The intersection: copies of the smaller set's members (the first set's on a tie) that
    // have an equivalent member in the other set, in the smaller set's order.
    MMathSet(const MMathSet& a, const MMathSet& b);
    ~MMathSet() override;

    MMathSet(const MMathSet&) = delete;
    MMathSet& operator=(const MMathSet&) = delete;

    static CObject* createObject();

    int count() const { return m_elements.count(); }
    // The member, or null out of range.
    MMathObject* at(int index) const;

    bool contains(const MMathObject& item) const;
    // Appends a copy unless an equivalent member exists; true when appended.
    bool insert(const MMathObject& item);
    // Removes and deletes the first equivalent member; true when one was found.
    bool remove(const MMathObject& item);
    // Appends copies of the other set's members that have no equivalent here yet.
    void unite(const MMathSet& other);
    // For each member of the other set, removes the first equivalent member here, if any.
    void subtract(const MMathSet& other);
    void deleteAll();

private:
    // The first member equivalent to the item, or null.
    CPosition find(const MMathObject& item) const;

    CObList m_elements;
};
