/*
 * Keeps a graph's typed commands in an archive and runs them on a plane. The list holds raw
 * pointers and owns what they point to: copying clones each element, and clearing, assigning or
 * destroying the list deletes them. Null is turned away on entry, which is why the loops
 * dereference without a check. Storing and loading share one serialize per class, with the
 * archive's direction choosing the branch, so both branches must keep the same field order.
 */
#include "musergraphelement.h"

#include "carchive.h"
#include "mexception.h"
#include "mgeometrygraph.h"

#include <algorithm>

namespace {

constexpr qint32 kUserGraphElementVersion = 1;
constexpr qint32 kUserGraphListVersion = 1;
// The fewest bytes one stored element takes: version, two empty strings, colour and thickness.
constexpr qint64 kUserGraphElementMinBytes = 4 + 1 + 4 + 8 + 1;

} // namespace

void MUserGraphElement::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        ar.writeInt32(kUserGraphElementVersion);
        ar.writeString(command);
        ar.writeInt32(color);
        ar.writeDouble(thickness);
        ar.writeString(name);
        return;
    }
    // Only a higher number is refused, so a changed layout needs a raised version and a reader
    // that still takes the old one.
    if (ar.readInt32() > kUserGraphElementVersion)
        throwFutureVersionError();
    ar.readString(command);
    color = ar.readInt32();
    thickness = ar.readDouble();
    ar.readString(name);
    errorText = CString();
    lastShape = nullptr;
}

MUserGraphElementList::MUserGraphElementList(const MUserGraphElementList& other)
{
    m_elements.reserve(other.m_elements.size());
    for (const MUserGraphElement* element : other.m_elements)
        m_elements.push_back(new MUserGraphElement(*element));
}

MUserGraphElementList& MUserGraphElementList::operator=(const MUserGraphElementList& other)
{
    // Without this test, deleteAll would free the very elements about to be copied.
    if (this == &other)
        return *this;
    deleteAll();
    for (const MUserGraphElement* element : other.m_elements)
        m_elements.push_back(new MUserGraphElement(*element));
    return *this;
}

MUserGraphElementList::~MUserGraphElementList()
{
    deleteAll();
}

void MUserGraphElementList::deleteAll()
{
    for (MUserGraphElement* element : m_elements)
        delete element;
    m_elements.clear();
}

void MUserGraphElementList::append(MUserGraphElement* element)
{
    if (element)
        m_elements.push_back(element);
}

MUserGraphElement* MUserGraphElementList::elementAt(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return m_elements[size_t(index)];
}

void MUserGraphElementList::ensureCount(int n)
{
    while (count() < n)
        m_elements.push_back(new MUserGraphElement);
}

void MUserGraphElementList::setAllColors(int colour)
{
    for (MUserGraphElement* element : m_elements)
        element->color = colour;
}

void MUserGraphElementList::setAllCommands(const CString& text)
{
    for (MUserGraphElement* element : m_elements)
        element->command = text;
}

void MUserGraphElementList::setAllThicknesses(double factor)
{
    for (MUserGraphElement* element : m_elements)
        element->thickness = factor;
}

void MUserGraphElementList::detachAll()
{
    // The pointers must be fetched through elementAt beforehand, since the list keeps no trace of
    // them afterwards.
    m_elements.clear();
}

int MUserGraphElementList::plotAll(MGeometryGraph& plane)
{
    // One string serves all elements and is dropped at the end; an element that fails is not
    // counted and does not stop those after it.
    CString error;
    int shapes = 0;
    for (MUserGraphElement* element : m_elements) {
        if (plane.plotUserElement(*element, error))
            ++shapes;
    }
    return shapes;
}

void MUserGraphElementList::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        ar.writeInt32(kUserGraphListVersion);
        ar.writeInt32(qint32(m_elements.size()));
        for (MUserGraphElement* element : m_elements)
            element->serialize(ar);
        return;
    }
    if (ar.readInt32() > kUserGraphListVersion)
        throwFutureVersionError();
    // Runs after the version check, so a list that is too new leaves the present elements in
    // place, while a negative count leaves the list empty.
    deleteAll();
    const qint32 stored = ar.readInt32();
    if (stored < 0)
        throw MArchiveInvalidSchema();
    // A count beyond what the remaining bytes can hold is cut, so a damaged file cannot make the
    // list grow without end.
    const qint64 count = std::min<qint64>(stored, ar.bytesRemaining() / kUserGraphElementMinBytes);
    // With 90 bytes left, a stored count of 1000 becomes 90 / 18 = 5.
    for (qint64 i = 0; i < count; ++i) {
        auto* element = new MUserGraphElement;
        // Added before it is read, so that the list already owns the element if reading throws.
        m_elements.push_back(element);
        element->serialize(ar);
    }
}
