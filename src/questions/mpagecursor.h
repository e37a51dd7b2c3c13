#pragma once

#include "mintgeometry.h"

class CObList;

// The flow cursor that one walk over the assignment places its boxes into: pages are filled from
// the top left in rows of boxes, and a row is as high as its lowest box. Twips, y upward: the top
// edge of the paper is y = 0, so everything on a page has a negative y.
//
// A value type: layout decisions are tried out on copies. Besides the page geometry it carries what
// the question sets' layout reads from the document being laid out (printable width, tight-layout
// flag, the list of sets); the document fills that in when it starts a walk.
class MPageCursor
{
public:
    // How place sizes a box.
    enum PlaceMode : int {
        PlaceColumn = 0,      // n equal columns, n from the box's requested width
        PlaceFullWidth = 1,
        PlaceHalfWidth = 2,
        PlaceThirdWidth = 3,
    };
    // Requested width of a box that asks for none.
    static constexpr int DefaultColumnWidth = 4320;

    // Letter size (11520 x 15120) with half-inch margins, at the top of page 1.
    MPageCursor();

    // False (and no change) when the width or height is negative; otherwise back to the top of page 1.
    // The footer band (twips above the bottom margin) holds the page number and the footer: no box
    // reaches into it.
    bool setPage(const MIntSize& size, const MIntRect& margins, int footerBand = 0);
    // Gives the box its width (box in: requested width and height; out: the width given) and its
    // top-left position; moves to a new row or page when it does not fit. True when a new page was
    // started for it.
    bool place(MIntSize* box, MIntPoint* position, int mode);
    void newPage();
    int currentPage() const { return m_page; }
    // Whether place would keep the box on the current page; the cursor stays where it is, the box's
    // width is still rewritten.
    bool fitsOnPage(MIntSize* box, int mode);
    // Whether a column box (null: 0 x 180) would go into the current row; the cursor stays where it
    // is, a given box's width is rewritten to its column width.
    bool staysInRow(MIntSize* box) const;
    bool rowIsFull() const { return !staysInRow(nullptr); }
    // Whole pages used plus the used part of the current one.
    double pageExtent() const;

    // Geometry
    const MIntSize& pageSize() const { return m_pageSize; }
    const MIntRect& margins() const { return m_margins; }
    int rowTop() const { return m_rowTop; }
    int rowBottom() const { return m_rowBottom; }
    int x() const { return m_x; }
    int usableWidth() const { return m_pageSize.width - m_margins.left - m_margins.right; }
    int rightEdge() const { return m_pageSize.width - m_margins.right; }
    // The lowest y a box may reach: the top of the footer band.
    int bottomLimit() const { return m_margins.bottom + m_footerBand - m_pageSize.height; }
    int footerBand() const { return m_footerBand; }

    // What the sets' layout reads from the document: its printable width (negative: the usable
    // width of this cursor's page), its tight-layout flag and its list of sets in order (not owned).
    void setDocumentLayout(int printableWidth, int tightLayout, const CObList* sets);
    int printableWidth() const { return m_printableWidth >= 0 ? m_printableWidth : usableWidth(); }
    int tightLayout() const { return m_tightLayout; }
    const CObList* documentSets() const { return m_documentSets; }

private:
    // Top of a new page with the box as the first of its row.
    void startPageWith(const MIntSize& box, MIntPoint* position);

    MIntSize m_pageSize{11520, 15120};
    MIntRect m_margins{720, 720, 720, 720};
    int m_footerBand = 0;
    int m_page = 1;
    int m_rowTop = -720;
    int m_rowBottom = -720;
    int m_x = 720;

    int m_printableWidth = -1;
    int m_tightLayout = 0;
    const CObList* m_documentSets = nullptr;
};
