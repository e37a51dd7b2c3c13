#pragma once

#include <QList>
#include <QRectF>
#include <QString>

// A check on written PDF pages: no two words printed over each other. The words and their boxes
// come from poppler's pdftotext (-bbox): a word's box runs over its glyphs' advances and from the
// font's ascent to its descent, in points from the page's top-left corner. The glyphs' ink comes
// from poppler's pdftocairo (-svg), which writes every glyph as its outline at its place.

struct PdfWord
{
    int page = 0; // from 1
    QString text;
    QRectF box;
    // The ink boxes of the word's visible glyphs; empty until read by pdfGlyphInk.
    QList<QRectF> glyphs;
};

struct PdfWordCollision
{
    PdfWord first;
    PdfWord second;
};

// Which boxes collide. Font: the words' font boxes, and their glyphs' ink where read (the strict
// check for plain text). Glyphs: only the glyphs' ink, so stacked rows of math whose font boxes
// touch (fractions, stacked digits, stretched brackets) pass while glyphs over glyphs fail.
enum class PdfWordBoxes
{
    Font,
    Glyphs,
};

// Boxes must overlap by more than this in both directions to collide: half a point, about two
// pixels of the 300-dpi writers' rounding, far less than any glyph.
inline constexpr double pdfWordOverlapTolerance = 0.5;

// Whether pdftotext is installed.
bool pdfWordBoxesAvailable();
// Whether pdftocairo is installed.
bool pdfGlyphInkAvailable();
// The words of every page; an empty list and a message in error when the file cannot be read.
QList<PdfWord> pdfWords(const QString& pdf, QString* error);
// The text of the word made for a glyph in none of pdftotext's words (it reads a glyph printed
// on the very spot of its like as one, a bold stroke).
inline const QString pdfGlyphOutsideWords = QStringLiteral("(a glyph in no word)");

// Gives each word the ink boxes of its glyphs: a glyph goes to the word whose font box holds it
// best, no word taking more glyphs than it has characters; a glyph left over becomes a word of
// its own. Empty, or a message when the file cannot be read.
QString pdfGlyphInk(const QString& pdf, QList<PdfWord>* words);
// The pairs of words on the same page whose boxes overlap beyond the tolerance.
QList<PdfWordCollision> wordCollisions(const QList<PdfWord>& words, PdfWordBoxes boxes = PdfWordBoxes::Font);
// Empty when no two words of the PDF collide (or pdftotext is missing: then a note is logged
// once); else one line per collision naming the file, page and the two words, or that the PDF
// prints no word at all. Without pdftocairo
// the glyph check falls back to the font boxes.
QString pdfPageCheck(const QString& pdf, PdfWordBoxes boxes = PdfWordBoxes::Font);
