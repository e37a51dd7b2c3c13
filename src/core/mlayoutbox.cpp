/*
 * Resizes boxes, joins them on a shared baseline and prints them for debugging.
 */
#include "mlayoutbox.h"

#include <algorithm>

void MLayoutBox::grow(int dw, int dh, int dd)
{
    m_width += dw;
    m_height += dh;
    m_descent += dd;
}

MLayoutBox MLayoutBox::joinHorizontally(const MLayoutBox& other) const
{
    // Ascent and descent are maximised separately: heights 10 and 8 with descents 3 and 5 have
    // ascents 7 and 3, so the result is 12 high, not 10.
    const int descent = std::max(m_descent, other.m_descent);
    const int ascent = std::max(this->ascent(), other.ascent());
    return MLayoutBox(m_width + other.m_width, descent + ascent, descent);
}

void MLayoutBox::joinHorizontallyInPlace(const MLayoutBox& other)
{
    *this = joinHorizontally(other);
}

CString MLayoutBox::debugText() const
{
    CString text;
    text.format("H:%i (%i/%i)  W:%i", m_height, ascent(), m_descent, m_width);
    return text;
}
