/*
 * Packs and unpacks gzip and zlib data in single zlib calls, and turns images into bitmap, PNG and
 * clipboard forms. Each unpacking function reads the length the data declares, refuses it above a
 * limit, allocates that much and then accepts only a stream that reaches its end. The image
 * functions build on each other: flattening on white and the conversion of resolution feed both
 * the bitmap writer and the clipboard function, which also takes the PNG bytes. Failures come back
 * as an empty array, a null image or false, without a reason.
 */
#include "compression.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMimeData>
#include <QPainter>
#include <QThread>

#include <zlib.h>

#include <climits>
#include <cstdint>
#include <new>

namespace {

// Window bits 15 with the gzip wrapper (and nothing else) around the deflate data.
constexpr int gzipWindowBits = 31;
// Header (10) and trailer (8) of the smallest possible member.
constexpr qsizetype minGzipStreamSize = 18;

} // namespace

QByteArray gzipCompress(const QByteArray& bytes, int level)
{
    // zlib counts its input in a uInt, so a longer array would be cut when avail_in is set.
    if (bytes.size() > qsizetype(UINT_MAX))
        return QByteArray();
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, gzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return QByteArray();

    // deflateBound gives the worst-case size for this stream's settings, gzip wrapper included, so
    // one deflate call with Z_FINISH can write everything and no loop is needed.
    const uLong bound = deflateBound(&stream, uLong(bytes.size()));
    QByteArray out;
    try {
        out.resize(qsizetype(bound));
    } catch (const std::bad_alloc&) {
        deflateEnd(&stream);
        return QByteArray();
    }

    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    const uLong written = stream.total_out;
    // deflateEnd comes first in the condition so that the stream is released whichever result
    // deflate gave.
    if (deflateEnd(&stream) != Z_OK || result != Z_STREAM_END)
        return QByteArray();
    out.truncate(qsizetype(written));
    return out;
}

QByteArray gzipDecompress(const QByteArray& bytes)
{
    // The lower bound also keeps the read of the last four bytes inside the array.
    if (bytes.size() < minGzipStreamSize || bytes.size() > qsizetype(UINT_MAX))
        return QByteArray();

    // The trailer's length is only a claim: it sizes the buffer, and anything over the cap is
    // refused. zlib checks it against the real content before the end of the stream is reported.
    const auto* tail = reinterpret_cast<const unsigned char*>(bytes.constData() + bytes.size() - 4);
    // The length is stored low byte first: the bytes 10 27 00 00 give 0x2710, or 10000.
    const std::uint32_t declared = std::uint32_t(tail[0]) | (std::uint32_t(tail[1]) << 8)
        | (std::uint32_t(tail[2]) << 16) | (std::uint32_t(tail[3]) << 24);
    if (qsizetype(declared) > maxGzipContentSize)
        return QByteArray();

    QByteArray out;
    try {
        out = QByteArray(qsizetype(declared), '\0');
    } catch (const std::bad_alloc&) {
        return QByteArray();
    }

    z_stream stream{};
    if (inflateInit2(&stream, gzipWindowBits) != Z_OK)
        return QByteArray();
    // zlib refuses a null output pointer, which an empty array may have.
    Bytef spare = 0;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = out.isEmpty() ? &spare : reinterpret_cast<Bytef*>(out.data());
    // For a declared length of 0 this is 0, so nothing is written to spare, and a stream that does
    // hold content cannot reach Z_STREAM_END.
    stream.avail_out = uInt(out.size());
    const int result = inflate(&stream, Z_FINISH);
    if (inflateEnd(&stream) != Z_OK || result != Z_STREAM_END)
        return QByteArray();
    return out;
}

QByteArray zlibUncompressBounded(const QByteArray& compressed, qsizetype maxSize)
{
    if (compressed.size() <= 4 || compressed.size() - 4 > qsizetype(UINT_MAX))
        return QByteArray();
    const auto* head = reinterpret_cast<const unsigned char*>(compressed.constData());
    const std::uint32_t declared = (std::uint32_t(head[0]) << 24) | (std::uint32_t(head[1]) << 16)
        | (std::uint32_t(head[2]) << 8) | std::uint32_t(head[3]);
    // Compared in 64 bits, so a length of 2^31 or more stays positive. This runs before the
    // allocation, which a false length could otherwise make huge.
    if (declared == 0 || qint64(declared) > qint64(maxSize))
        return QByteArray();

    QByteArray out;
    try {
        // Left unfilled, because the array is returned only when zlib has written all of its
        // bytes.
        out = QByteArray(qsizetype(declared), Qt::Uninitialized);
    } catch (const std::bad_alloc&) {
        return QByteArray();
    }
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return QByteArray();
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData() + 4));
    stream.avail_in = uInt(compressed.size() - 4);
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(declared);
    // With the output full and the stream not at its end, inflate returns Z_BUF_ERROR.
    const int result = inflate(&stream, Z_FINISH);
    const uLong written = stream.total_out;
    inflateEnd(&stream);
    // A stream that ends early leaves unfilled bytes at the back of the array, so reaching the end
    // is not enough: the count must match as well.
    if (result != Z_STREAM_END || written != declared)
        return QByteArray();
    return out;
}

int dotsPerInchToPixelsPerMetre(int dotsPerInch)
{
    // dpi * 393700787 / 10000000 rounded half away from zero.
    constexpr std::int64_t numerator = 393700787;
    constexpr std::int64_t denominator = 10000000;
    // 64 bits are needed: from 6 dots per inch on, the product exceeds a 32-bit int. For 96 it is
    // 37795275552; adding 5000000 and dividing gives 3780.
    const std::int64_t product = std::int64_t(dotsPerInch) * numerator;
    const std::int64_t half = denominator / 2;
    // Integer division cuts towards zero, so half is subtracted for a negative product to round it
    // away from zero.
    const std::int64_t result = product >= 0 ? (product + half) / denominator : (product - half) / denominator;
    return int(result);
}

QImage imageOnWhite(const QImage& image)
{
    if (image.isNull())
        return QImage();
    QImage opaque(image.size(), QImage::Format_RGB32);
    if (opaque.isNull())
        return QImage();
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, image);
    painter.end();
    return opaque;
}

namespace {

// Writing byte by byte, low byte first, makes the result independent of the machine's byte order
// and of the alignment of the address.
void putUint16(char* at, std::uint16_t value)
{
    at[0] = char(value & 0xFF);
    at[1] = char(value >> 8);
}

void putUint32(char* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = char((value >> (8 * i)) & 0xFF);
}

void putInt32(char* at, std::int32_t value)
{
    putUint32(at, std::uint32_t(value));
}

constexpr int dibV5HeaderSize = 124;

} // namespace

QByteArray imageToDibV5(const QImage& image, int dotsPerInch)
{
    const QImage opaque = imageOnWhite(image);
    if (opaque.isNull())
        return QByteArray();

    const qsizetype width = opaque.width();
    const qsizetype height = opaque.height();
    // With 4 bytes a pixel each row is already a multiple of four bytes, so no row padding is
    // added: 2 by 3 pixels take 24 bytes, and the block 148.
    const qsizetype pixelBytes = width * height * 4;
    if (pixelBytes > qsizetype(UINT32_MAX) - dibV5HeaderSize)
        return QByteArray();
    QByteArray block;
    try {
        // The zero fill supplies the header fields that are not set below.
        block = QByteArray(dibV5HeaderSize + pixelBytes, '\0');
    } catch (const std::bad_alloc&) {
        return QByteArray();
    }

    const int pixelsPerMetre = dotsPerInchToPixelsPerMetre(dotsPerInch);
    char* header = block.data();
    putUint32(header + 0, dibV5HeaderSize);            // size
    putInt32(header + 4, std::int32_t(width));         // width
    putInt32(header + 8, -std::int32_t(height));       // height: negative, rows top-down
    putUint16(header + 12, 1);                         // planes
    putUint16(header + 14, 32);                        // bits per pixel
    putUint32(header + 16, 3);                         // compression: bit fields
    putUint32(header + 20, std::uint32_t(pixelBytes)); // image size
    putInt32(header + 24, pixelsPerMetre);             // horizontal resolution
    putInt32(header + 28, pixelsPerMetre);             // vertical resolution
    // 32 colours used, 36 important colours: 0
    putUint32(header + 40, 0x00FF0000);                // red mask
    putUint32(header + 44, 0x0000FF00);                // green mask
    putUint32(header + 48, 0x000000FF);                // blue mask
    putUint32(header + 52, 0xFF000000);                // alpha mask
    putUint32(header + 56, 0x73524742);                // colour space: sRGB
    // 60..95 end points, 96..107 gammas: 0
    putUint32(header + 108, 4);                        // rendering intent: images
    // 112 profile offset, 116 profile size, 120 reserved: 0

    char* pixels = header + dibV5HeaderSize;
    for (int y = 0; y < opaque.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(opaque.constScanLine(y));
        for (int x = 0; x < opaque.width(); ++x) {
            const QRgb pixel = row[x];
            *pixels++ = char(qBlue(pixel));
            *pixels++ = char(qGreen(pixel));
            *pixels++ = char(qRed(pixel));
            *pixels++ = char(qAlpha(pixel));
        }
    }
    return block;
}

QByteArray imageToPngBytes(const QImage& image, int dotsPerInch)
{
    if (image.isNull())
        return QByteArray();
    QImage copy = image;
    const int pixelsPerMetre = dotsPerInchToPixelsPerMetre(dotsPerInch);
    copy.setDotsPerMeterX(pixelsPerMetre);
    copy.setDotsPerMeterY(pixelsPerMetre);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(copy))
        return QByteArray();
    return png;
}

bool copyImageToClipboard(const QImage& image, int dotsPerInch)
{
    // The clipboard belongs to the GUI thread.
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // The cast gives null without an application or with one that has no GUI; the thread is
    // compared before the clipboard is touched.
    if (!application || QThread::currentThread() != application->thread())
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;

    QImage opaque = imageOnWhite(image);
    const QByteArray png = imageToPngBytes(image, dotsPerInch);
    // One form is enough, for example when the memory for the flattened copy cannot be had but the
    // PNG was written.
    if (opaque.isNull() && png.isEmpty())
        return false;

    auto* mime = new QMimeData;
    if (!opaque.isNull()) {
        const int pixelsPerMetre = dotsPerInchToPixelsPerMetre(dotsPerInch);
        opaque.setDotsPerMeterX(pixelsPerMetre);
        opaque.setDotsPerMeterY(pixelsPerMetre);
        mime->setImageData(opaque);
    }
    if (!png.isEmpty())
        mime->setData(QStringLiteral("image/png"), png);
    // The clipboard takes ownership of mime, so it is not deleted here.
    clipboard->setMimeData(mime);
    return true;
}
