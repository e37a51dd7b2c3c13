#pragma once

#include <QList>
#include <QRectF>
#include <QString>

// A check on written PDF pages: no two words printed over each other. The words and their boxes
// come from poppler's pdftotext (-bbox): a word's box runs over its glyphs' advances and from the
// font's ascent to its descent, in points from the page's top-left corner.

struct PdfWord
{
    int page = 0; // from 1
    QString text;
    QRectF box;
};

struct PdfWordCollision
{
    PdfWord first;
    PdfWord second;
};

// Boxes must overlap by more than this in both directions to collide: half a point, about two
// pixels of the 300-dpi writers' rounding, far less than any glyph.
inline constexpr double pdfWordOverlapTolerance = 0.5;

// Whether pdftotext is installed.
bool pdfWordBoxesAvailable();
// The words of every page; an empty list and a message in error when the file cannot be read.
QList<PdfWord> pdfWords(const QString& pdf, QString* error);
// The pairs of words on the same page whose boxes overlap beyond the tolerance.
QList<PdfWordCollision> wordCollisions(const QList<PdfWord>& words);
// Empty when no two words of the PDF collide (or pdftotext is missing: then a note is logged
// once); else one line per collision naming the file, page and the two words.
QString pdfPageCheck(const QString& pdf);
