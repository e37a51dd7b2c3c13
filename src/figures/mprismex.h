#pragma once

#include "mprism.h"

// A prism that also keeps the measurements it was made from (in its subclasses). It has no class
// record of its own: it stores and names itself as the prism variant it is, or as MPrism.
class MPrismEx : public MPrism
{
public:
    MPrismEx(const MPrismEx& other);
    MPrismEx& operator=(const MPrismEx& other);
    ~MPrismEx() override;

    // The shape's reflection, then the edges reversed, so that they run from the top to the base.
    void reflect(const MSimpleLineSegment& mirror) override;

protected:
    explicit MPrismEx(const CString& name);
};
