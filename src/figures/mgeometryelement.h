#pragma once

#include "cobject.h"
#include "cstring.h"
#include "melementstyle.h"
#include "mintgeometry.h"
#include "mpoint.h"
#include "mprintable.h"

#include <cstdint>

class CArchive;
class MPaintContext;
class MSimpleLineSegment;

// Base of everything drawn in a figure: primitives and shapes. Coordinates are doubles in twips
// with y upward; drawing adds an integer origin and measuring reports integer extents, inclusive
// at both ends (a size is extent + 1).
class MGeometryElement : public CObject, public MPrintable
{
public:
    explicit MGeometryElement(const CString& name = CString());
    MGeometryElement(const MGeometryElement& other);
    MGeometryElement& operator=(const MGeometryElement& other);
    ~MGeometryElement() override;

    // Spoken text: empty for an answer-coloured element when answers are left out, else the description.
    virtual CString accessibleText(int includeAnswers) const;

    // Transforms of every defining point. The style width is never scaled.
    virtual void scale(double factor) = 0;
    virtual void rotate(MPoint centre, double degrees) = 0;
    void translateBy(const MVector& v) { translate(v.x, v.y); }
    virtual void translate(double dx, double dy) = 0;
    // Mirror across the whole line through the segment's two end points.
    virtual void reflect(const MSimpleLineSegment& mirror) = 0;
    // Turned about the x and y axes (degrees) at height z and seen in perspective.
    virtual void rotate3D(double z, double angleX, double angleY) = 0;
    // (x, y) becomes x·a + y·b.
    virtual void mapToBasis(const MVector& a, const MVector& b) = 0;

    // Paints at the integer origin unless measureOnly; always returns the size.
    virtual MIntSize draw(MPaintContext* ctx, MIntPoint origin, int measureOnly) = 0;
    // Extreme integer coordinates offset by origin; false when there is nothing to measure. With
    // ink set, circles and ellipses add half their pen and labels measure their painted pixels.
    virtual bool extents(MIntPoint origin, int& minX, int& maxX, int& minY, int& maxY, int ink) const = 0;

    // {left = minX, top = maxY, right = maxX, bottom = minY}; all 0 without extents.
    virtual MIntRect boundingRect(MIntPoint origin) const;
    // (maxX − minX + 1, maxY − minY + 1) at (0, 0); (0, 0) without extents.
    virtual MIntSize size() const;
    // Moves the element so that corner 1 bottom left, 2 bottom right, 3 top right or 4 top left
    // lies at (0, 0); other numbers do nothing.
    virtual void alignCorner(int corner);
    // Fingerprint of the position (32-bit sums that wrap around).
    virtual int positionKey() const;
    // One line of the figure dump at a nesting depth.
    virtual CString debugText(int depth) const;
    // Every label this element is or holds measures again on its next use.
    virtual void invalidateLabelLayouts() {}

    // Both elements' extents at (0, 0), each grown by margin on every side, meet (touching counts).
    bool extentsOverlap(const MGeometryElement& other, int margin, int ink) const;

    // Style, name and description
    MElementStyle& style() { return m_style; }
    const MElementStyle& style() const { return m_style; }
    void setStyle(const MElementStyle& style) { m_style = style; }
    const CString& name() const { return m_name; }
    // The name trimmed of blanks, tabs and line feeds at both ends.
    void setName(const CString& name);
    int nameMatches(const CString& text, int ignoreCase) const;
    const CString& description() const { return m_description; }
    void setDescription(const CString& text) { m_description = text; }
    // Appends text, two blanks apart from what is there.
    void appendDescription(const CString& text);
    // The name becomes "ManualEdit=" + text (nothing for an empty text).
    void setManualEditName(const CString& text);
    // The typed text of a manual-edit name, else empty.
    CString manualEditText() const;
    // 1 when the name carries a typed text.
    int hasManualEditText() const;
    // Moves other so that it is centred vertically on this element and starts gap twips right of it.
    void placeToRight(MGeometryElement* other, double gap);

    // Element part of the archive: version, name, style, then the element's own description when it
    // has one (version 2).
    void serialize(CArchive& ar) override;
    void selfTest() override {}

    // Printable: draws at origin, which then advances by the width; the element hangs below the baseline.
    MLayoutBox paint(MPaintContext* ctx, int* origin, int measureOnly) override;

protected:
    // Position key of a rectangle: left·10300000 + bottom·115000 + right·7000 + top, wrapping.
    static int rectPositionKey(const MIntRect& r);

private:
    MElementStyle m_style;
    CString m_name;
    CString m_description;
};
