/*
 * Places boxes on pages from left to right in rows and top to bottom, with y falling as the page
 * fills. place sizes a box, then puts it in the current row, in a new row or, through
 * startPageWith, on a new page; fitsOnPage and staysInRow run the same place and leave the cursor
 * unmoved. Call setPage before placing, since it returns the cursor to page 1.
 */
#include "mpagecursor.h"

#include <algorithm>

MPageCursor::MPageCursor() = default;

bool MPageCursor::setPage(const MIntSize& size, const MIntRect& margins, int footerBand)
{
    if (size.width < 0 || size.height < 0)
        return false;
    m_pageSize = size;
    m_margins = margins;
    m_footerBand = std::max(0, footerBand);
    m_page = 1;
    m_rowTop = m_rowBottom = -margins.top;
    m_x = margins.left;
    return true;
}

void MPageCursor::startPageWith(const MIntSize& box, MIntPoint* position)
{
    position->set(m_margins.left, -m_margins.top);
    m_x = m_margins.left + box.width;
    m_rowTop = -m_margins.top;
    m_rowBottom = -m_margins.top - box.height;
    ++m_page;
}

bool MPageCursor::place(MIntSize* box, MIntPoint* position, int mode)
{
    const int usable = usableWidth();
    switch (mode) {
    case PlaceFullWidth:
        box->width = usable;
        break;
    case PlaceHalfWidth:
        box->width = usable / 2;
        break;
    case PlaceThirdWidth:
        box->width = usable / 3;
        break;
    default: {
        if (box->width < 1)
            box->width = DefaultColumnWidth;
        // With 10080 usable and 4320 requested, two columns fit and each box becomes 5040 wide; a
        // request above the usable width gives one column.
        const int columns = std::max(1, usable / box->width);
        box->width = usable / columns;
        break;
    }
    }

    const int height = box->height;
    const int limit = bottomLimit();
    // A box ending exactly at the right edge still fits: 5760 + 5040 = 10800 on the default page.
    if (rightEdge() < m_x + box->width) {
        if (m_rowBottom - height < limit) {
            startPageWith(*box, position);
            return true;
        }
        position->set(m_margins.left, m_rowBottom);
        m_x = m_margins.left + box->width;
        m_rowTop = m_rowBottom;
        m_rowBottom = m_rowTop - height;
        return false;
    }
    if (m_rowTop - height < limit) {
        startPageWith(*box, position);
        return true;
    }
    position->set(m_x, m_rowTop);
    m_x += box->width;
    // y runs upward, so the smaller value is the lower edge; the row keeps the bottom of its
    // tallest box.
    m_rowBottom = std::min(m_rowBottom, m_rowTop - height);
    return false;
}

void MPageCursor::newPage()
{
    ++m_page;
    m_x = m_margins.left;
    m_rowTop = m_rowBottom = -m_margins.top;
}

bool MPageCursor::fitsOnPage(MIntSize* box, int mode)
{
    const MPageCursor saved = *this;
    MIntPoint position;
    const bool startedPage = place(box, &position, mode);
    // These four are what place changes, so restoring them undoes the trial.
    m_page = saved.m_page;
    m_rowTop = saved.m_rowTop;
    m_rowBottom = saved.m_rowBottom;
    m_x = saved.m_x;
    return !startedPage;
}

bool MPageCursor::staysInRow(MIntSize* box) const
{
    // Where place would put the box's top: this row, the row below it, or the top of a new page.
    MPageCursor scratch = *this;
    MIntSize size = box ? *box : MIntSize(0, 180);
    MIntPoint position;
    scratch.place(&size, &position, PlaceColumn);
    if (box)
        box->width = size.width;
    return position.y == m_rowTop;
}

double MPageCursor::pageExtent() const
{
    const int usableHeight = m_pageSize.height - m_margins.bottom - m_footerBand - m_margins.top;
    // Margins that leave no room: count whole pages only rather than divide by zero.
    if (usableHeight <= 0)
        return m_page - 1;
    // m_rowBottom is negative: with 13680 usable, -7560 plus the 720 margin is -6840, which adds
    // half a page.
    return (m_page - 1) - double(m_rowBottom + m_margins.top) / usableHeight;
}

void MPageCursor::setDocumentLayout(int printableWidth, int tightLayout, const CObList* sets)
{
    m_printableWidth = printableWidth;
    m_tightLayout = tightLayout;
    m_documentSets = sets;
}
