/*
 * Implements a doubly linked list of untyped pointers, an object list that can be stored in and
 * loaded from an archive, and a string array. The list owns its nodes but not what they point to:
 * removing an entry frees the node alone, and elements are deleted only by the two destroy
 * functions or after a failed load. Each insertion and removal keeps head, tail and count in step.
 * A position is a node pointer, so it is valid only until that node is removed.
 */
#include "coblist.h"

#include "carchive.h"

#include <QSet>

CPtrList::~CPtrList()
{
    removeAll();
}

CPosition CPtrList::addHead(void* pointer)
{
    CListNode* node = new CListNode{pointer, m_head, nullptr};
    if (m_head)
        m_head->previous = node;
    else
        m_tail = node;
    m_head = node;
    ++m_count;
    return node;
}

CPosition CPtrList::addTail(void* pointer)
{
    CListNode* node = new CListNode{pointer, nullptr, m_tail};
    if (m_tail)
        m_tail->next = node;
    else
        m_head = node;
    m_tail = node;
    ++m_count;
    return node;
}

void CPtrList::addHeadAll(const CPtrList& other)
{
    // Walk the other list backwards so that its order is kept; safe when other is this list.
    const int n = other.m_count;
    CListNode* node = other.m_tail;
    for (int i = 0; i < n && node; ++i) {
        CListNode* before = node->previous;
        addHead(node->data);
        node = before;
    }
}

void CPtrList::addTailAll(const CPtrList& other)
{
    // The count is taken before anything is added, so appending a list to itself ends: a, b
    // becomes a, b, a, b.
    const int n = other.m_count;
    CListNode* node = other.m_head;
    for (int i = 0; i < n && node; ++i) {
        CListNode* after = node->next;
        addTail(node->data);
        node = after;
    }
}

CPosition CPtrList::insertBefore(CPosition position, void* pointer)
{
    // A null position means the head here and the tail in insertAfter. Past this test position has
    // a predecessor, so previous can be followed without a check.
    if (!position || position == m_head)
        return addHead(pointer);
    CListNode* node = new CListNode{pointer, position, position->previous};
    position->previous->next = node;
    position->previous = node;
    ++m_count;
    return node;
}

CPosition CPtrList::insertAfter(CPosition position, void* pointer)
{
    if (!position || position == m_tail)
        return addTail(pointer);
    CListNode* node = new CListNode{pointer, position->next, position};
    position->next->previous = node;
    position->next = node;
    ++m_count;
    return node;
}

// Returns the current element by reference and moves position on, to null after the last one.
// position must not be null on entry. As it has already moved, the caller may remove the node just
// visited.
void*& CPtrList::next(CPosition& position)
{
    CListNode* node = position;
    position = node->next;
    return node->data;
}

void* CPtrList::nextValue(CPosition& position) const
{
    CListNode* node = position;
    position = node->next;
    return node->data;
}

void*& CPtrList::previous(CPosition& position)
{
    CListNode* node = position;
    position = node->previous;
    return node->data;
}

CPosition CPtrList::find(const void* pointer, CPosition start) const
{
    // The search begins after start, so passing the previous hit finds the next occurrence; a null
    // start searches from the head.
    for (CListNode* node = start ? start->next : m_head; node; node = node->next) {
        if (node->data == pointer)
            return node;
    }
    return nullptr;
}

CPosition CPtrList::findIndex(int n) const
{
    if (n < 0 || n >= m_count)
        return nullptr;
    // Walks from the nearer end: with 10 nodes, index 7 is reached from the tail (index 9) in two
    // steps back.
    if (n > m_count / 2) {
        CListNode* node = m_tail;
        for (int i = m_count - 1; i > n; --i)
            node = node->previous;
        return node;
    }
    CListNode* node = m_head;
    for (int i = 0; i < n; ++i)
        node = node->next;
    return node;
}

// position must be a node of this very list, since head, tail and count are adjusted here. The
// pointer stored in the node is left to the caller.
void CPtrList::removeAt(CPosition position)
{
    if (position->previous)
        position->previous->next = position->next;
    else
        m_head = position->next;
    if (position->next)
        position->next->previous = position->previous;
    else
        m_tail = position->previous;
    delete position;
    --m_count;
}

void* CPtrList::takeHead()
{
    // Null means an empty list or a stored null pointer; callers that store nulls must check for
    // emptiness first.
    if (!m_head)
        return nullptr;
    void* data = m_head->data;
    removeAt(m_head);
    return data;
}

void* CPtrList::takeTail()
{
    if (!m_tail)
        return nullptr;
    void* data = m_tail->data;
    removeAt(m_tail);
    return data;
}

void CPtrList::removeAll()
{
    CListNode* node = m_head;
    while (node) {
        CListNode* after = node->next;
        delete node;
        node = after;
    }
    m_head = m_tail = nullptr;
    m_count = 0;
}

VELTO_IMPLEMENT_SERIAL_FACTORY(CObList, "CObject", 0, newObList)

CObject* newObList()
{
    return new CObList;
}

CObList::~CObList() = default;

void CObList::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        ar.writeCount(quint32(count()));
        for (CPosition pos = headPosition(); pos;)
            ar.writeObject(next(pos));
    } else {
        // Every element takes at least its two-byte reference tag.
        const quint32 n = ar.readBoundedCount(2);
        // In owning data an element may repeat an earlier element of this list, never refer to the
        // list itself or to an object read elsewhere: the owner deletes each element once.
        const bool owned = ar.listsOwnElements();
        // The set answers membership quickly, while made keeps the objects in the order they were
        // read for the clean-up.
        QSet<CObject*> elements;
        QList<CObject*> made;
        try {
            for (quint32 i = 0; i < n; ++i) {
                bool created = false;
                CObject* object = ar.readObject(nullptr, &created);
                // Null elements pass, and so does a repeat of an object this loop created; it is
                // added to the list again but not to made, which therefore holds each object once.
                if (owned && object && !created && !elements.contains(object))
                    MArchiveBadIndex().throwSelf();
                if (created) {
                    elements.insert(object);
                    made.append(object);
                }
                addTail(object);
            }
        } catch (...) {
            // The elements this read made have no other owner yet: they go with the failed read.
            for (CPosition pos = headPosition(); pos;) {
                // next() moves pos on before removeAt frees the node, so the loop never reads a
                // freed node.
                const CPosition at = pos;
                if (elements.contains(next(pos)))
                    removeAt(at);
            }
            // Runs after the entries are gone, so the list never points to deleted objects.
            // Entries present before the load, or referring to objects read elsewhere, stay in the
            // list.
            ar.discardLoadedObjects(made);
            throw;
        }
    }
}

// Empties the list and deletes each distinct element once: a, b, a deletes a and b one time each.
// The list object itself is not deleted, and the elements of a nested list are not followed.
void destroyOwningObList(CObList* list)
{
    if (!list)
        return;
    QSet<CObject*> deleted;
    while (!list->isEmpty()) {
        CObject* object = list->takeHead();
        if (object && object != list && !deleted.contains(object)) {
            deleted.insert(object);
            delete object;
        }
    }
}

void destroyWithOwnedElements(CObject* object)
{
    if (auto* list = dynamic_cast<CObList*>(object)) {
        // The set covers this one list only, so an object must not also sit in another list of the
        // same tree, or it would be deleted twice.
        QSet<CObject*> deleted;
        while (!list->isEmpty()) {
            CObject* element = list->takeHead();
            if (element && element != list && !deleted.contains(element)) {
                deleted.insert(element);
                // Recursion lets a nested list delete its own elements first. Each element has
                // already been taken out, so no list still refers to it while it is destroyed.
                destroyWithOwnedElements(element);
            }
        }
    }
    delete object;
}

CStringArray::~CStringArray() = default;

int CStringArray::add(const CString& text)
{
    m_strings.append(text);
    return int(m_strings.size()) - 1;
}

int CStringArray::addAll(const CStringArray& other)
{
    const int before = size();
    // The copy keeps the source stable when other is this same array. The returned index is that
    // of the first string added.
    const QList<CString> copy = other.m_strings;
    m_strings.append(copy);
    return before;
}

void CStringArray::removeAt(int index)
{
    if (index >= 0 && index < size())
        m_strings.removeAt(index);
}

void CStringArray::removeDuplicates(bool exact)
{
    for (int i = 0; i < size(); ++i) {
        // Going down from the end, a removal shifts only entries already compared. The first
        // occurrence survives: a, B, A, b without exact becomes a, B.
        for (int j = size() - 1; j > i; --j) {
            const bool same = exact ? m_strings[j] == m_strings[i]
                                    : m_strings[j].compareIgnoringCase(m_strings[i].data()) == 0;
            if (same)
                m_strings.removeAt(j);
        }
    }
}

QStringList CStringArray::toQStringList() const
{
    QStringList list;
    list.reserve(m_strings.size());
    for (const CString& text : m_strings)
        list.append(text.toQString());
    return list;
}
