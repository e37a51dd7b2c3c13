#pragma once

#include "cobject.h"
#include "cstring.h"

#include <QBrush>
#include <QColor>
#include <QPen>

#include <cstdint>

class CArchive;

// Pen-code fields: style in bits 0–3, end cap in bits 8–11, join in bits 12–15.
enum MPenCodeBits : int {
    PenStyleMask = 0x000F,
    PenStyleSolid = 0,
    PenStyleDash = 1,
    PenStyleDot = 2,
    PenStyleDashDot = 3,
    PenStyleDashDotDot = 4,
    PenStyleBigDash = 7,
    PenCapMask = 0x0F00,
    PenCapRound = 0x000,
    PenCapSquare = 0x100,
    PenCapFlat = 0x200,
    PenJoinMask = 0xF000,
    PenJoinRound = 0x0000,
    PenJoinBevel = 0x1000,
    PenJoinMiter = 0x2000,
};

// The drawing style of a figure element: colour with alpha, line width in twips and a pen code.
// Pens are built at paint time, their width multiplied by the teacher's line-thickness factor.
class MElementStyle : public CObject
{
    VELTO_DECLARE_SERIAL(MElementStyle)

public:
    MElementStyle();
    MElementStyle(const MElementStyle& other);
    // colour is 0x00BBGGRR with alpha 255; the pen code is normalised.
    MElementStyle(int colour, int width, int penCode);
    MElementStyle(const QColor& colour, int width, int penCode);
    MElementStyle& operator=(const MElementStyle& other);

    // The fixed styles that mark an element's role.
    static MElementStyle answerStyle();
    static MElementStyle workStyle();
    static MElementStyle arcStyle();
    static MElementStyle auxiliaryStyle();

    // Black, width 10, pen code 0x2000 (solid, round cap, miter join).
    void resetDefaults();
    // Colour (alpha included), width and pen code; the working pen and brush are not compared.
    int operator==(const MElementStyle& other) const;
    int operator!=(const MElementStyle& other) const { return !(*this == other); }

    const QColor& color() const { return m_color; }
    // The colour as 0x00BBGGRR.
    int colorBgr() const;
    int width() const { return m_width; }
    int penCode() const { return m_penCode; }

    void setColor(int colour, int alpha = 255);
    void setQColor(const QColor& colour);
    void setWidth(int width) { m_width = width; }
    void setPenCode(int penCode);
    // width = width·f rounded half away from zero.
    void scaleWidth(double f);

    // The pen for a width (≤ 0: the style's own), times the line-thickness factor.
    QPen makePen(int width = 0);
    // The working brush in the style's colour.
    QBrush makeBrush();

    // Debug-dump texts: "10 x Black x Solid-Miter-Round".
    CString describe() const;
    CString colorName() const;
    CString penDescription() const;

    // A bare style code (0–4, 7) gains a flat cap and a miter join; −1 is solid, round cap, miter.
    static int normalizePenCode(int penCode);
    // The process-wide factor on figure line widths (the "LineThickness" preference).
    static double lineThicknessFactor();

    void serialize(CArchive& ar) override;
    void selfTest() override {}

private:
    QColor m_color;
    std::int32_t m_width = 10;
    std::int32_t m_penCode = 0x2000;
    QPen m_pen;
    QBrush m_brush;
};
