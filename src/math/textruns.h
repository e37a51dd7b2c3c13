#pragma once

#include "mlayoutbox.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

#include <functional>

class MPaintContext;

// Text and signs on a paint context. origin is two ints (x, y) in logical units, y upward: the left
// end of the baseline. Drawing advances origin[0] by the width drawn; measuring leaves it alone.

// Measures text in font and, unless measureOnly, draws it on the baseline at origin. The box's
// height and descent come from the pixel size s alone: descent s x 29 / 120 and height
// s x 9 / 10 + descent, for the Symbol family s x 53 / 240 and s + descent.
MLayoutBox drawTextRun(MLayoutBox& box, MPaintContext* ctx, const QFont& font, const QString& text, int* origin,
                       bool measureOnly);

// A glyph stretched to the height of content, widened by widenPercent and turned by angle degrees.
// fitVertically enlarges the drawn glyph so that its ink covers the content. The box is the
// content's height and descent.
MLayoutBox drawStretchedGlyph(MLayoutBox& box, MPaintContext* ctx, const QFont& font, const QString& glyph,
                              int* origin, const MLayoutBox& content, bool fitVertically, bool measureOnly,
                              int widenPercent, double angle);
// "(" or ")" stretched around content.
MLayoutBox drawStretchedParenthesis(MLayoutBox& box, MPaintContext* ctx, int* origin, const QFont& font,
                                    const MLayoutBox& content, bool opening, bool measureOnly);
// Parentheses stretched around the row that drawRow lays out (drawRow(measuring) returns the row's
// box and, unless measuring, draws it and advances origin).
MLayoutBox drawParenthesizedRow(MPaintContext* ctx, int* origin, const QFont& font, bool measureOnly,
                                const std::function<MLayoutBox(bool)>& drawRow);
// An angle bracket drawn as a polyline beside content, one blank wide.
MLayoutBox drawAngleBracket(MLayoutBox& box, const MLayoutBox& content, bool opening, MPaintContext* ctx,
                            int* origin, const QFont& font, bool measureOnly);

// Fills the radical sign of a root. origin is the bottom of the radicand's box where the sign
// begins, radicalWidth the room left for the sign, covered the radicand box with its margins.
void drawRadicalSign(MPaintContext* ctx, const QFont& font, const int* origin, int radicalWidth,
                     const MLayoutBox& covered);

// Draws text one character at a time with a random filler letter between characters.
void drawInterleavedText(MPaintContext* ctx, const QFont& font, const QString& text, int* origin,
                         const QColor& textColour, const QColor& fillerColour);
// The same, ending at origin: the last character's right edge is the starting x, and x ends at
// the left edge of the first character.
void drawInterleavedTextLeftward(MPaintContext* ctx, const QFont& font, const QString& text, int* origin,
                                 const QColor& textColour, const QColor& fillerColour);

// What is actually handed to the painter for text in font: the Symbol family's positions are
// turned into Unicode where the installed face is Unicode-encoded, and characters that a
// Symbol-encoded face cannot show go to "Times New Roman". Other fonts give the text unchanged.
struct MDrawnTextPiece
{
    QFont font;
    QString text;
};
QList<MDrawnTextPiece> drawnTextPieces(const QFont& font, const QString& text);
