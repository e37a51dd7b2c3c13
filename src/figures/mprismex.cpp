/*
 * Passes construction and copying on to the prism, and reverses the lateral edges after each
 * reflection.
 */
#include "mprismex.h"

MPrismEx::MPrismEx(const CString& name) : MPrism(name) {}

MPrismEx::MPrismEx(const MPrismEx& other) : MPrism(other) {}

MPrismEx& MPrismEx::operator=(const MPrismEx& other)
{
    MPrism::operator=(other);
    return *this;
}

MPrismEx::~MPrismEx() = default;

void MPrismEx::reflect(const MSimpleLineSegment& mirror)
{
    MShape::reflect(mirror);
    reverseEdges();
}
