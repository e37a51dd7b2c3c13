#pragma once

#include "mpolygon.h"
#include "mshape.h"

class MLabel;

// A right prism over a polygon as a line figure. The base lies in the plane z = 0 with the height
// along +z towards the eye; the solid is turned either about the x axis (seen from above) or about
// the y axis (seen from the side, then the whole figure is turned by 8 degrees) and projected in
// perspective. Children: 0 the drawn base "<name> Base", 1 the top "<name> Top" (the drawn base
// moved by the projected height), then the lateral edges "<own name> Edge <i>" from vertex i of the
// base to vertex i of the top. Base sides and edges that the solid hides are dashed grey. The base
// polygon is taken to run clockwise.
class MPrism : public MShape
{
    VELTO_DECLARE_SERIAL(MPrism)

public:
    // Placements of labelBaseSide: the base side, or the top's side when the base side is hidden.
    enum BaseLabelPlacement : int {
        VisibleBaseOrTop = 2005,
        AlwaysBase = 2007,
    };

    explicit MPrism(const CString& name = CString());
    // An empty prism with the name, then build(); the int is not used.
    MPrism(const MPolygon& base, double height, double tiltX, double tiltY, const CString& name, int unused);
    MPrism(const MPrism& other);
    MPrism& operator=(const MPrism& other);
    ~MPrism() override;

    // Run once on an empty prism. A tilt of 0 about both axes picks one view at random; a given tiltY
    // wins over a given tiltX; a view without its angle draws one (20 … 65 about x, −50 … −20 about y).
    void build(const MPolygon& base, double height, double tiltX, double tiltY, const CString& name);

    double height() const { return m_height; }
    double tiltX() const { return m_tiltX; }
    double tiltY() const { return m_tiltY; }
    // The polygon given to build, before any turn.
    const MPolygon& storedBase() const { return m_storedBase; }

    // 1 when side j of the drawn base (edge i) is hidden from the eye (indices from 1).
    int isBaseSideHidden(int j) const;
    int isEdgeHidden(int i) const;
    // 1 when some side of the drawn base runs within tolerance degrees of the lateral edges.
    int hasSideAlongEdges(double tolerance) const;
    // A copy of label beside the silhouette edge on the right (rightFlag) or the left, outside it.
    void labelHeightEdge(const MLabel& label, double fraction, double distance, int rightFlag);
    // A copy of label outside the middle of side j of the base, or of the top (see the placements).
    void labelBaseSide(int j, const MLabel& label, double distance, int placement);
    // Every lateral edge runs the other way.
    void reverseEdges();

    // The shape part, then int32 version 1, height, tiltX, tiltY and the stored base.
    void serialize(CArchive& ar) override;

protected:
    // The view of a prism built elsewhere (its height and stored base stay as they are).
    void setTilts(double tiltX, double tiltY)
    {
        m_tiltX = tiltX;
        m_tiltY = tiltY;
    }

private:
    // The drawn base; null when child 0 is no polygon.
    const MPolygon* drawnBase() const;
    // The two extreme vertices that end the hidden chain of the drawn base; false without a base.
    bool hiddenChainEnds(int& b, int& c) const;
    // Lowest and highest vertex of the base as seen before the side view's 8-degree turn.
    void sideViewExtremes(const MPolygon& base, int& lowest, int& highest) const;

    double m_height = 0;
    double m_tiltX = 0;
    double m_tiltY = 0;
    MPolygon m_storedBase;
};
