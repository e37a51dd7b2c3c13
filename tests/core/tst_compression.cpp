/*
 * Tests gzip packing and unpacking, the conversion from dots per inch to pixels per metre, and the
 * two image forms put on the clipboard. Gzip failures show up as an empty byte array, so the
 * rejection tests damage one part of a good stream at a time and expect nothing back. The image
 * tests compare exact header and pixel bytes first, then read the clipboard back both as an image
 * and as PNG data.
 */
#include "compression.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QTest>

namespace {

QByteArray sampleBytes(int length)
{
    // Compressible but not trivial: a repeating ramp with some noise.
    QByteArray bytes(length, '\0');
    // The fixed start value makes each call with the same length return the same bytes, so
    // failures can be repeated.
    quint32 state = 12345;
    for (int i = 0; i < length; ++i) {
        state = state * 1103515245u + 12345u;
        // A byte gets noise only when four bits of the generator state are all zero, about one
        // time in sixteen; the rest follow the ramp 0 to 250.
        bytes[i] = char((i % 251) ^ (((state >> 16) & 0x0F) == 0 ? (state >> 20) : 0));
    }
    return bytes;
}

// The caller must leave four bytes from at onwards. The tests use it to replace the size field
// that ends a gzip stream.
void putLittleEndian32(QByteArray& bytes, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

QImage pngImage(const QByteArray& png)
{
    // The reader works on the buffer by pointer, so the buffer is declared first and outlives it.
    // Data that cannot be read as PNG gives a null image.
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    return reader.read();
}

} // namespace

class TstCompression : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gzipRoundTrip_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("level");
        for (int length : {0, 1, 100000}) {
            for (int level : {0, 9})
                QTest::addRow("%d bytes, level %d", length, level) << length << level;
        }
    }

    void gzipRoundTrip()
    {
        QFETCH(int, length);
        QFETCH(int, level);
        const QByteArray input = sampleBytes(length);
        const QByteArray packed = gzipCompress(input, level);
        // A gzip stream has at least a 10-byte header and an 8-byte trailer. Level 0 stores
        // without compressing, so the size limit below is checked for level 9 only.
        QVERIFY(packed.size() >= 18);
        QCOMPARE(packed.left(3), hexBytes("1f 8b 08"));
        if (level == 9 && length == 100000)
            QVERIFY(packed.size() < length / 2);
        const QByteArray unpacked = gzipDecompress(packed);
        QCOMPARE(unpacked.size(), input.size());
        QVERIFY(unpacked == input);
    }

    void gzipReadsForeignStream()
    {
        // Written by another gzip implementation (modification time 0).
        const QByteArray stream = hexBytes("1f 8b 08 00 00 00 00 00 02 03 cb 48 cd c9 c9 d7 51 28 4b cd 29 c9 07 00"
                                           " 45 74 07 ae 0c 00 00 00");
        QCOMPARE(gzipDecompress(stream), QByteArray("hello, velto"));
    }

    void gzipRejects_data()
    {
        QTest::addColumn<QByteArray>("stream");
        const QByteArray good = gzipCompress(sampleBytes(1000), 9);
        // One byte short of the 18 that header and trailer take together.
        QTest::newRow("17 bytes") << good.left(17);
        QTest::newRow("empty") << QByteArray();

        QByteArray lastByte = good;
        // The last byte is the highest of the little-endian size field, so flipping its lowest bit
        // turns 1000 into 1000 + 16777216.
        lastByte[lastByte.size() - 1] = char(lastByte.at(lastByte.size() - 1) ^ 0x01);
        QTest::newRow("last byte changed") << lastByte;

        QByteArray crc = good;
        // The trailer is the CRC in four bytes followed by the size in four, so size - 8 is the
        // first CRC byte.
        crc[crc.size() - 8] = char(crc.at(crc.size() - 8) ^ 0x40);
        QTest::newRow("CRC changed") << crc;

        QByteArray body = good;
        // Index 20 lies behind the 10-byte header, inside the compressed data.
        body[20] = char(body.at(20) ^ 0x10);
        QTest::newRow("deflate data changed") << body;

        QTest::newRow("trailer cut off") << good.left(good.size() - 8);

        QByteArray tooLarge = good;
        putLittleEndian32(tooLarge, tooLarge.size() - 4, quint32(maxGzipContentSize + 1));
        QTest::newRow("declared size over the cap") << tooLarge;

        QByteArray huge = good;
        putLittleEndian32(huge, huge.size() - 4, 0xFFFFFFFFu);
        QTest::newRow("declared size 4 GiB") << huge;

        QByteArray larger = good;
        // The content really has 1000 bytes, so a declared size of 1001 must be refused even
        // though the CRC still matches.
        putLittleEndian32(larger, larger.size() - 4, 1001);
        QTest::newRow("declared size one more") << larger;

        // qCompress puts a 4-byte length before its zlib stream; mid(4) drops it, leaving valid
        // deflate data in the wrong wrapper.
        QTest::newRow("zlib wrapper, not gzip") << qCompress(sampleBytes(1000)).mid(4);
    }

    void gzipRejects()
    {
        QFETCH(QByteArray, stream);
        QVERIFY(gzipDecompress(stream).isEmpty());
    }

    void gzipCompressRejectsBadLevel()
    {
        // zlib levels end at 9.
        QVERIFY(gzipCompress(QByteArray("abc"), 10).isEmpty());
    }

    void pixelsPerMetre_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("ppm");
        // An inch is 0.0254 m, so 96 / 0.0254 = 3779.53 rounds to 3780. For 192 the result is
        // 7559.06, hence 7559 and not twice 3780.
        QTest::newRow("96") << 96 << 3780;
        QTest::newRow("192") << 192 << 7559;
        QTest::newRow("384") << 384 << 15118;
        QTest::newRow("72") << 72 << 2835;
        QTest::newRow("0") << 0 << 0;
    }

    void pixelsPerMetre()
    {
        QFETCH(int, dpi);
        QFETCH(int, ppm);
        QCOMPARE(dotsPerInchToPixelsPerMetre(dpi), ppm);
    }

    void dibV5GoldenBytes()
    {
        // Two pixels: a transparent one (blended onto white) and an opaque one.
        QImage image(2, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, qRgba(0x80, 0x40, 0x20, 0x00));
        image.setPixel(1, 0, qRgba(0x11, 0x22, 0x33, 0xFF));
        // Little-endian fields: header size 124, width 2, height -1 for rows stored top down, 1
        // plane, 32 bits, bit-field compression, 8 bytes of pixels, then 3780 (0x0ec4) pixels per
        // metre both ways. The colour masks make each pixel blue, green, red, alpha in memory, so
        // the second pixel ends as 33 22 11 ff.
        const QByteArray expected = hexBytes(
            "7c 00 00 00  02 00 00 00  ff ff ff ff  01 00 20 00  03 00 00 00  08 00 00 00"
            " c4 0e 00 00  c4 0e 00 00  00 00 00 00  00 00 00 00"
            " 00 00 ff 00  00 ff 00 00  ff 00 00 00  00 00 00 ff  42 47 52 73"
            " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
            " 00 00 00 00 00 00 00 00"
            " 00 00 00 00  00 00 00 00  00 00 00 00"
            " 04 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00"
            " ff ff ff ff  33 22 11 ff");
        const QByteArray dib = imageToDibV5(image, 96);
        QCOMPARE(dib.size(), 124 + 8);
        QCOMPARE(spacedHex(dib), spacedHex(expected));
    }

    void dibV5RowsTopDown()
    {
        QImage image(1, 2, QImage::Format_RGB32);
        image.setPixel(0, 0, qRgb(0xAA, 0, 0));
        image.setPixel(0, 1, qRgb(0, 0, 0xBB));
        const QByteArray dib = imageToDibV5(image, 384);
        QCOMPARE(dib.size(), 124 + 8);
        // Height sits at offset 8 and is -2 here; offsets 24 and 28 hold the resolutions, 0x3b0e =
        // 15118. The red top row must come first in the pixel data.
        QCOMPARE(spacedHex(dib.mid(8, 4)), spacedHex(hexBytes("fe ff ff ff")));
        QCOMPARE(spacedHex(dib.mid(24, 8)), spacedHex(hexBytes("0e 3b 00 00 0e 3b 00 00")));
        QCOMPARE(spacedHex(dib.mid(124)), spacedHex(hexBytes("00 00 aa ff bb 00 00 ff")));
        QVERIFY(imageToDibV5(QImage(), 96).isEmpty());
    }

    void clipboardRoundTrip()
    {
        QImage image(4, 3, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        image.setPixel(2, 1, qRgba(255, 0, 0, 255));
        QVERIFY(copyImageToClipboard(image, 384));

        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        QVERIFY(mime);
        QVERIFY(mime->hasImage());
        const QImage pasted = qvariant_cast<QImage>(mime->imageData());
        QCOMPARE(pasted.size(), QSize(4, 3));
        QCOMPARE(pasted.dotsPerMeterX(), 15118);
        QCOMPARE(pasted.dotsPerMeterY(), 15118);
        // The image form has no transparency left, as empty pixels are blended onto white, while
        // the PNG form read below keeps alpha 0 for the same pixel.
        QCOMPARE(pasted.pixel(0, 0), qRgba(255, 255, 255, 255));
        QCOMPARE(pasted.pixel(2, 1), qRgba(255, 0, 0, 255));

        QVERIFY(mime->hasFormat(QStringLiteral("image/png")));
        const QImage png = pngImage(mime->data(QStringLiteral("image/png")));
        QCOMPARE(png.size(), QSize(4, 3));
        QCOMPARE(png.dotsPerMeterX(), 15118);
        QCOMPARE(png.dotsPerMeterY(), 15118);
        QCOMPARE(qAlpha(png.pixel(0, 0)), 0);
        QCOMPARE(png.pixel(2, 1), qRgba(255, 0, 0, 255));
    }

    void clipboardRefusesNullImage()
    {
        QVERIFY(!copyImageToClipboard(QImage(), 96));
    }
};

VELTO_TEST_CLASS(TstCompression)
#include "tst_compression.moc"
