#pragma once

#include <QByteArray>
#include <QImage>

// gzip --------------------------------------------------------------------------------------------

// The largest content gzipDecompress produces; a stream declaring more is refused.
inline constexpr qsizetype maxGzipContentSize = qsizetype(256) * 1024 * 1024;

// bytes as one gzip member (RFC 1952) at level 0 to 9; empty when compression fails.
QByteArray gzipCompress(const QByteArray& bytes, int level);
// The content of one complete, intact gzip member; empty for anything shorter than 18 bytes, a
// damaged or truncated stream, or one declaring more than maxGzipContentSize bytes.
QByteArray gzipDecompress(const QByteArray& bytes);

// qCompress output ---------------------------------------------------------------------------------

// The content of qCompress output (a 4-byte big-endian length, then a zlib stream). zlib unpacks
// straight into a buffer of the declared length and stops when it is full, so a small stream that
// would unpack to far more costs no more time or memory than maxSize. Empty when the declared
// length is 0 or above maxSize, or the stream is damaged, ends early or holds more than declared.
QByteArray zlibUncompressBounded(const QByteArray& compressed, qsizetype maxSize);

// Image bytes ---------------------------------------------------------------------------------------

// Dots per inch as pixels per metre, rounded to the nearest integer (96 gives 3780).
int dotsPerInchToPixelsPerMetre(int dotsPerInch);

// The image on an opaque white background in the 32-bit RGB format.
QImage imageOnWhite(const QImage& image);

// A 32-bit device-independent bitmap: the 124-byte version 5 bitmap header followed by the rows
// of the image composited on white, top row first, 4 bytes a pixel (blue, green, red, 0xFF).
// Empty for a null image or when the memory cannot be had.
QByteArray imageToDibV5(const QImage& image, int dotsPerInch);

// PNG bytes of the image, transparency kept, declaring dotsPerInch; empty when encoding fails.
QByteArray imageToPngBytes(const QImage& image, int dotsPerInch);

// Puts the image on the clipboard in two forms, both declaring dotsPerInch: the image composited
// on white, and "image/png" bytes that keep the transparency. False only when neither form could
// be prepared (a null image) or there is no clipboard.
bool copyImageToClipboard(const QImage& image, int dotsPerInch);
