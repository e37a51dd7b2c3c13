/*
 * Keeps a list of owned item copies in which no two are equivalent when inserted. Every insertion,
 * from unions and intersections too, passes through one linear search, so the cost of a set
 * operation grows roughly with the product of the two sizes.
 */
#include "mmathset.h"

#include "mmathobject.h"

VELTO_IMPLEMENT_SERIAL_FACTORY(MMathSet, "CObject", 1, &MMathSet::createObject)

CObject* MMathSet::createObject()
{
    return new MMathSet;
}

MMathSet::MMathSet() = default;

MMathSet::MMathSet(const MMathSet& a, const MMathSet& b)
{
    const MMathSet& walked = a.count() <= b.count() ? a : b;
    const MMathSet& other = a.count() <= b.count() ? b : a;
    for (CPosition pos = walked.m_elements.headPosition(); pos;) {
        const auto* item = static_cast<const MMathObject*>(walked.m_elements.next(pos));
        if (other.contains(*item))
            insert(*item);
    }
}

MMathSet::~MMathSet()
{
    deleteAll();
}

MMathObject* MMathSet::at(int index) const
{
    if (index < 0 || index >= m_elements.count())
        return nullptr;
    // Changing a member through this pointer is not checked against the others, so it can make two
    // members equivalent.
    return static_cast<MMathObject*>(m_elements.at(m_elements.findIndex(index)));
}

CPosition MMathSet::find(const MMathObject& item) const
{
    // The position is advanced by hand because next() would already have moved past the matching
    // member.
    for (CPosition pos = m_elements.headPosition(); pos; pos = pos->next) {
        if (static_cast<const MMathObject*>(m_elements.at(pos))->isEquivalent(item))
            return pos;
    }
    return nullptr;
}

bool MMathSet::contains(const MMathObject& item) const
{
    return find(item) != nullptr;
}

bool MMathSet::insert(const MMathObject& item)
{
    if (contains(item))
        return false;
    m_elements.addTail(new MMathObject(item));
    return true;
}

bool MMathSet::remove(const MMathObject& item)
{
    const CPosition pos = find(item);
    if (!pos)
        return false;
    // The member is deleted first, while its position is still valid, and item is not read
    // afterwards, so it may be the stored member itself.
    delete static_cast<MMathObject*>(m_elements.at(pos));
    m_elements.removeAt(pos);
    return true;
}

void MMathSet::unite(const MMathSet& other)
{
    // Every member of the set itself is already present.
    if (&other == this)
        return;
    for (CPosition pos = other.m_elements.headPosition(); pos;)
        insert(*static_cast<const MMathObject*>(other.m_elements.next(pos)));
}

void MMathSet::subtract(const MMathSet& other)
{
    // Each member removes itself; walking the list being emptied is avoided.
    if (&other == this) {
        deleteAll();
        return;
    }
    for (CPosition pos = other.m_elements.headPosition(); pos;)
        remove(*static_cast<const MMathObject*>(other.m_elements.next(pos)));
}

void MMathSet::deleteAll()
{
    // takeHead unlinks the pointer before it is deleted.
    while (!m_elements.isEmpty())
        delete static_cast<MMathObject*>(m_elements.takeHead());
}
