#pragma once

#include <QChar>
#include <QFont>
#include <QString>

// Math symbols are drawn by glyph code: as characters at the classic "Symbol" font's 8-bit
// positions (the letter p shows pi), or, while images for the online service are rendered,
// as Unicode characters in "Times New Roman".

// The process-wide switch between the two glyph sets; false at start. Written on the GUI thread
// by the online-service export; read by every thread that lays out math.
bool useUnicodeGlyphs();
void setUseUnicodeGlyphs(bool on);

// The one-character text of a glyph code in the current glyph set; "?" for unknown codes.
QString mathGlyph(int code);

// A copy of font in the family that matches the current glyph set ("Symbol" or "Times New Roman")
// with the given style; size and other attributes stay as they were.
QFont symbolFontCopy(const QFont& font, QFont::Style style);
// A new 140-unit (seven-point) font of the glyph family, used for graph and number-line symbols.
QFont smallSymbolFont();
// The family name begins with "Symbol" (case-sensitive).
bool isSymbolFont(const QFont& font);

// Symbol-font positions ------------------------------------------------------
// Text written for the "Symbol" family holds the font's 8-bit positions. Where the font found for
// that family is Unicode-encoded, the positions are turned into the characters they show.

// The character shown at a Symbol-font position (0x20 ... 0xFE); other characters unchanged.
QChar symbolPositionToUnicode(QChar c);
QString symbolPositionsToUnicode(const QString& text);
// The Symbol-font position that shows the Unicode character, or 0 when the font has none.
int unicodeToSymbolPosition(QChar c);
