#pragma once

#include "cstring.h"

#include <memory>
#include <vector>

class CArchive;
class MGeometryGraph;
class MShape;

// One typed graph command with its colour (0x00BBGGRR), line-thickness factor and element name.
// The error text and the shape of the last run are kept for the editor, never stored. The shape
// belongs to the plane it was drawn on and dangles once that plane is gone: read it only while the
// plane lives. Copies carry both.
class MUserGraphElement
{
public:
    MUserGraphElement() = default;
    MUserGraphElement(const MUserGraphElement& other) = default;
    MUserGraphElement& operator=(const MUserGraphElement& other) = default;
    virtual ~MUserGraphElement() = default;

    // Version 1: command, colour, thickness, name. Reading clears the error text and the shape.
    virtual void serialize(CArchive& ar);

    CString command;
    int color = 0xAA0000;
    double thickness = 1.0;
    CString name;
    CString errorText;
    MShape* lastShape = nullptr;
};

// The ordered elements of one graph, owned by the list.
class MUserGraphElementList
{
public:
    MUserGraphElementList() = default;
    MUserGraphElementList(const MUserGraphElementList& other);
    MUserGraphElementList& operator=(const MUserGraphElementList& other);
    virtual ~MUserGraphElementList();

    int count() const { return int(m_elements.size()); }
    // Takes the element over.
    void append(MUserGraphElement* element);
    // Null out of range.
    MUserGraphElement* elementAt(int index) const;
    // Appends default elements until there are at least n.
    void ensureCount(int n);
    void setAllColors(int colour);
    void setAllCommands(const CString& text);
    void setAllThicknesses(double factor);
    // Empties the list without deleting the elements, which the caller has taken over.
    void detachAll();
    // Draws every element in order; the number that produced a shape.
    int plotAll(MGeometryGraph& plane);

    // Version 1, an int32 count, then the elements. Reading replaces the elements.
    virtual void serialize(CArchive& ar);

private:
    void deleteAll();

    std::vector<MUserGraphElement*> m_elements;
};
