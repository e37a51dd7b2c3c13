/*
 * Holds a width, height and descent, and derives the ascent as height minus descent instead of
 * storing it. Boxes set side by side are aligned on their baselines, not their tops.
 */
#pragma once

#include "cstring.h"
#include "mintgeometry.h"

// The box a measured printable occupies around its baseline, in twips.
class MLayoutBox
{
public:
    MLayoutBox() = default;
    MLayoutBox(int width, int height, int descent) : m_width(width), m_height(height), m_descent(descent) {}

    int width() const { return m_width; }
    int height() const { return m_height; }
    int descent() const { return m_descent; }
    int ascent() const { return m_height - m_descent; }

    void setWidth(int width) { m_width = width; }
    void setHeight(int height) { m_height = height; }
    // Leaves the height alone, so a larger descent shrinks the ascent by the same amount.
    void setDescent(int descent) { m_descent = descent; }
    // Builds the height on the current descent, so the descent has to be set first.
    void setAscent(int ascent) { m_height = ascent + m_descent; }

    void grow(int dw, int dh, int dd);
    // This box followed by the other on one baseline.
    MLayoutBox joinHorizontally(const MLayoutBox& other) const;
    void joinHorizontallyInPlace(const MLayoutBox& other);

    MIntSize size() const { return MIntSize(m_width, m_height); }
    CString debugText() const;

    bool operator==(const MLayoutBox& other) const = default;

private:
    int m_width = 0;
    int m_height = 0;
    int m_descent = 0;
};
