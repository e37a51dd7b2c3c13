#pragma once

#include <QColor>
#include <QFont>
#include <QPen>

// Pens and fonts the expression layout derives from the current math font.

// The pen of fraction bars and radical signs: the colour, width pixel size / 24 (whole
// division, so small fonts get a cosmetic pen), flat caps and miter joins.
QPen makeMathPen(const QFont& font, const QColor& colour);
// A copy in the math-symbol family at half the pixel size.
QFont halfSizeFont(const QFont& font);
// A copy at three fifths of the pixel size.
QFont threeFifthsSizeFont(const QFont& font);
