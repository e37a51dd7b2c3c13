#pragma once

#include "cobject.h"
#include "cstring.h"

#include <QList>
#include <QStringList>

struct CListNode
{
    void* data;
    CListNode* next;
    CListNode* previous;
};

// Opaque place of an element in a list; null is before the first or after the last.
using CPosition = CListNode*;

// Doubly linked list of untyped pointers. It never deletes what it holds.
class CPtrList : public CObject
{
public:
    CPtrList() = default;
    ~CPtrList() override;

    CPtrList(const CPtrList&) = delete;
    CPtrList& operator=(const CPtrList&) = delete;

    int count() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }

    CPosition addHead(void* pointer);
    CPosition addTail(void* pointer);
    void addHeadAll(const CPtrList& other);
    void addTailAll(const CPtrList& other);
    CPosition insertBefore(CPosition position, void* pointer);
    CPosition insertAfter(CPosition position, void* pointer);

    CPosition headPosition() const { return m_head; }
    CPosition tailPosition() const { return m_tail; }
    void*& next(CPosition& position);
    void* nextValue(CPosition& position) const;
    void*& previous(CPosition& position);
    void*& at(CPosition position) { return position->data; }
    void* valueAt(CPosition position) const { return position->data; }
    void setAt(CPosition position, void* pointer) { position->data = pointer; }

    CPosition find(const void* pointer, CPosition start = nullptr) const;
    CPosition findIndex(int n) const;

    void removeAt(CPosition position);
    void* takeHead();
    void* takeTail();
    void removeAll();

private:
    CListNode* m_head = nullptr;
    CListNode* m_tail = nullptr;
    int m_count = 0;
};

// List of objects: the collection of every owner in the program. Stored as a count and object references.
class CObList : public CPtrList
{
    VELTO_DECLARE_SERIAL(CObList)

public:
    CObList() = default;
    ~CObList() override;

    void serialize(CArchive& ar) override;

    CPosition addHead(CObject* object) { return CPtrList::addHead(object); }
    CPosition addTail(CObject* object) { return CPtrList::addTail(object); }
    CPosition insertBefore(CPosition position, CObject* object) { return CPtrList::insertBefore(position, object); }
    CPosition insertAfter(CPosition position, CObject* object) { return CPtrList::insertAfter(position, object); }
    // Elements come out by value; replace one through setAt.
    CObject* next(CPosition& position) const { return static_cast<CObject*>(CPtrList::nextValue(position)); }
    CObject* nextValue(CPosition& position) const { return static_cast<CObject*>(CPtrList::nextValue(position)); }
    CObject* previous(CPosition& position) { return static_cast<CObject*>(CPtrList::previous(position)); }
    CObject* at(CPosition position) const { return static_cast<CObject*>(CPtrList::valueAt(position)); }
    CObject* valueAt(CPosition position) const { return static_cast<CObject*>(CPtrList::valueAt(position)); }
    void setAt(CPosition position, CObject* object) { CPtrList::setAt(position, object); }
    CObject* takeHead() { return static_cast<CObject*>(CPtrList::takeHead()); }
    CObject* takeTail() { return static_cast<CObject*>(CPtrList::takeTail()); }

    // Reorders the elements at random (the shared shuffle generator); fewer than two stay as they are.
    void shuffle();
};

CObject* newObList();

// Deletes every object the list holds (each once, however often it appears), then empties the list.
void destroyOwningObList(CObList* list);
// Deletes an object with what it owns, where lists own their elements: a list (nested lists too)
// deletes each element once, however often it appears.
void destroyWithOwnedElements(CObject* object);

// Array of strings; owns its strings.
class CStringArray : public CObject
{
public:
    CStringArray() = default;
    ~CStringArray() override;

    int size() const { return int(m_strings.size()); }
    bool isEmpty() const { return m_strings.isEmpty(); }
    const CString& at(int index) const { return m_strings.at(index); }
    CString& operator[](int index) { return m_strings[index]; }
    const CString& operator[](int index) const { return m_strings[index]; }

    int add(const CString& text);
    int addAll(const CStringArray& other);
    void removeAt(int index);
    void removeAll() { m_strings.clear(); }
    void removeDuplicates(bool exact);
    QStringList toQStringList() const;

    const QList<CString>& strings() const { return m_strings; }

private:
    QList<CString> m_strings;
};
