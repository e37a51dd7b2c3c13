#pragma once

#include "mgeometryelement.h"
#include "mmathlist.h"
#include "mpoint.h"

#include <cstdint>

class MMathObject;

// Text or typeset math placed in a figure. The content's box sits on the anchor as the alignment
// code says; a label given a direction picks its own alignment so that it stays on that side of
// its anchor through every transform. A label may be turned by whole degrees and may remember the
// figure point it belongs to, so that scaling keeps the gap between label and point.
class MLabel : public MGeometryElement
{
    VELTO_DECLARE_SERIAL(MLabel)

public:
    // Alignment bits: which part of the content's box lies on the anchor. Without 2 or 4 the left
    // edge; without 8, 0x20 or 0x40 the baseline. Along mode centres the content on alongCentre.
    enum Alignment : int {
        AlignLeft = 1,
        AlignRight = 2,
        AlignCentre = 4,
        AlignTop = 8,
        AlignBottom = 0x20,
        AlignMiddle = 0x40,
        AlignCentred = AlignCentre | AlignMiddle,   // 68, the default
        AlignAlong = 128,
    };

    MLabel(const MMathList& content, const MPoint& anchor, int code, const CString& name = CString());
    MLabel(const MMathObject& item, const MPoint& anchor, int code, const CString& name = CString());
    // The alignment follows the direction (from the anchor towards the label).
    MLabel(const MMathObject& item, const MPoint& anchor, const MVector& direction, const CString& name = CString());
    // One rich text of the text in "Arial" at 8 points.
    MLabel(const char* text, const MPoint& anchor, int code, const CString& name = CString());
    MLabel(const CString& text, const MPoint& anchor, int code, const CString& name = CString());
    // Empty content.
    explicit MLabel(const MPoint& anchor = MPoint(), int code = AlignCentred, const CString& name = CString());
    MLabel(const MLabel& other);
    MLabel& operator=(const MLabel& other);
    ~MLabel() override;

    const MMathList& content() const { return m_content; }
    // Changes through the returned list are taken to change the ink too.
    MMathList& content()
    {
        m_inkMeasured = m_layoutMeasured = false;
        return m_content;
    }
    const MPoint& anchor() const { return m_anchor; }
    void setAnchor(const MPoint& anchor) { m_anchor = anchor; }
    const MPoint& alongCentre() const { return m_alongCentre; }
    int alignment() const { return m_alignment; }
    const MPoint& attachPoint() const { return m_attachPoint; }
    int hasAttachPoint() const { return m_hasAttachPoint; }
    int rotation() const { return m_rotation; }
    // Degrees, counter-clockwise.
    void setRotation(int degrees) { m_rotation = degrees; }
    const MVector& direction() const { return m_direction; }
    bool hasDirection() const { return m_direction.x != 0 || m_direction.y != 0; }

    // Sets the code and drops the direction.
    void setAlignment(int code);
    // Keeps the direction and aligns towards its angle.
    void setDirection(const MVector& direction);
    // Chooses the code (in along mode the along centre) that puts the label in that direction
    // (degrees) from the anchor. An empty label keeps its code.
    void alignTowards(double degrees);
    void setAttachPoint(const MPoint& point);
    // Colour (0x00BBGGRR) of every item of the content.
    void setTextColor(int colour);
    // The content measures again on its next use.
    void invalidateLayout();
    bool hasIllFormedItem() const;
    bool largestMagnitude(double* out) const;
    // Start of the content's baseline for a content box.
    MPoint textOrigin(const MLayoutBox& box) const;
    // Same anchor and equal contents; alignment, direction and rotation are not compared.
    int equals(const MLabel& other) const;

    // MGeometryElement
    CString accessibleText(int includeAnswers) const override;
    void scale(double factor) override;
    void rotate(MPoint centre, double degrees) override;
    void translate(double dx, double dy) override;
    void reflect(const MSimpleLineSegment& mirror) override;
    void rotate3D(double z, double angleX, double angleY) override;
    void mapToBasis(const MVector& a, const MVector& b) override;
    MIntSize draw(MPaintContext* ctx, MIntPoint origin, int measureOnly) override;
    // With ink set, the box of the content's painted pixels.
    bool extents(MIntPoint origin, int& minX, int& maxX, int& minY, int& maxY, int ink) const override;
    int positionKey() const override;
    void invalidateLabelLayouts() override { invalidateLayout(); }

    // Printable: the content's printables.
    QList<MPrintable*> childPrintables() override;

    // Version 3 when turned, else 2.
    void serialize(CArchive& ar) override;

private:
    // Along mode: the centre moves from the anchor in that direction until the box clears it.
    void placeAlong(double degrees);
    // The pivot of a turned label.
    MPoint pivot() const;
    // The content's box: painted pixels with ink, else the layout box on a scratch context.
    MLayoutBox contentBox(int ink) const;

    // Measuring fills the content's size cache, so it changes even in const members.
    mutable MMathList m_content;
    // The content's ink box, painted once and kept until the content may change.
    mutable MLayoutBox m_inkBox;
    mutable bool m_inkMeasured = false;
    // The content's layout box, kept the same way (measuring sets up a scratch context each time).
    mutable MLayoutBox m_layoutBox;
    mutable bool m_layoutMeasured = false;
    MPoint m_anchor;
    MPoint m_alongCentre;
    std::int32_t m_alignment = AlignCentred;
    MPoint m_attachPoint;
    std::int32_t m_hasAttachPoint = 0;
    std::int32_t m_rotation = 0;
    MVector m_direction;
};

// Half the diagonal of the label's box: how far a centred label reaches from its anchor.
double labelHalfDiagonal(const MLabel& label);
