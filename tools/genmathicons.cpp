// Renders the pictures of the custom question editor's math palette with the program's own
// typesetter: every entry light and dark at nine sizes, as 8-bit grey PNGs with alpha, named as the
// editor looks them up, plus the two graph tool-button pictures and a resource file listing them all.
//
//   genmathicons <output folder>

#include "cstring.h"
#include "mathfonts.h"
#include "markuphelpers.h"
#include "mathpalette.h"
#include "mmathlist.h"
#include "printablerender.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <zlib.h>

#include <cmath>
#include <cstdio>

namespace {

void appendBigEndian(QByteArray& out, quint32 value)
{
    out.append(char(value >> 24)).append(char(value >> 16)).append(char(value >> 8)).append(char(value));
}

void appendChunk(QByteArray& png, const char* type, const QByteArray& data)
{
    appendBigEndian(png, quint32(data.size()));
    QByteArray body(type, 4);
    body += data;
    png += body;
    appendBigEndian(png, quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))));
}

// A PNG of colour type 4 (grey with alpha, 8 bits each) from grey = 255 - luminance for dark
// pictures (luminance for light ones) and the image's alpha.
bool writeGreyAlphaPng(const QImage& source, const QString& path, bool dark)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    QByteArray raw;
    raw.reserve((image.width() * 2 + 1) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        raw.append(char(0));
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(line[x]);
            raw.append(char(dark ? 255 - grey : grey));
            raw.append(char(qAlpha(line[x])));
        }
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    QByteArray packed(int(packedSize), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(raw.constData()), uLong(raw.size()), 9) != Z_OK)
        return false;
    packed.truncate(int(packedSize));

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    appendBigEndian(header, quint32(image.width()));
    appendBigEndian(header, quint32(image.height()));
    header.append(char(8)).append(char(4)).append(char(0)).append(char(0)).append(char(0));
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", QByteArray());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(png) == png.size();
}

// The typeset text, black on transparent, cropped to its ink, drawn large.
QImage typeset(const QString& text)
{
    MMathList list;
    list.setText(CString(text.toUtf8().constData()), 100000, nullptr);
    QImage image;
    MIntRect margins(20, 20, 20, 20);
    renderPrintableToImage(&list, &image, 400, &margins, 18, 4);
    return image;
}

// The picture centred in a transparent square of side pixels, two pixels clear of every edge, with
// text no taller than textHeight (the typeset height of "Ag") would make a line of 60 % of the side,
// so that small symbols keep their size relative to letters.
QImage fitInSquare(const QImage& picture, int side, int textHeight)
{
    QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return square;
    const double room = side - 4;
    double scale = std::min(room / picture.width(), room / picture.height());
    if (textHeight > 0)
        scale = std::min(scale, 0.6 * side / textHeight);
    const QSizeF size(picture.width() * scale, picture.height() * scale);
    QPainter painter(&square);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF((side - size.width()) / 2, (side - size.height()) / 2), size), picture);
    return square;
}

// "Include Graph": a small coordinate plane with a plotted line and a plus sign.
QImage includeGraphPicture(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double u = side / 32.0;
    p.setPen(QPen(QColor(90, 90, 90), 1.5 * u));
    p.drawLine(QPointF(3 * u, 16 * u), QPointF(25 * u, 16 * u));
    p.drawLine(QPointF(14 * u, 4 * u), QPointF(14 * u, 28 * u));
    p.setPen(QPen(QColor(0, 105, 180), 2.5 * u, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5 * u, 26 * u), QPointF(23 * u, 6 * u));
    p.setPen(QPen(QColor(30, 150, 60), 3 * u, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(26 * u, 21 * u), QPointF(26 * u, 29 * u));
    p.drawLine(QPointF(22 * u, 25 * u), QPointF(30 * u, 25 * u));
    return image;
}

// "Configure Graph": the plane with a small gear.
QImage configureGraphPicture(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double u = side / 32.0;
    p.setPen(QPen(QColor(90, 90, 90), 1.5 * u));
    p.drawLine(QPointF(3 * u, 14 * u), QPointF(25 * u, 14 * u));
    p.drawLine(QPointF(12 * u, 3 * u), QPointF(12 * u, 25 * u));
    const QPointF centre(23 * u, 23 * u);
    QPainterPath gear;
    for (int i = 0; i < 16; ++i) {
        const double angle = i * M_PI / 8;
        const double radius = (i % 2 == 0 ? 8.0 : 6.0) * u;
        const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        i == 0 ? gear.moveTo(point) : gear.lineTo(point);
    }
    gear.closeSubpath();
    gear.addEllipse(centre, 2.5 * u, 2.5 * u);
    gear.setFillRule(Qt::OddEvenFill);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 110, 120));
    p.drawPath(gear);
    return image;
}

QString xmlEscaped(const QString& text)
{
    return text.toHtmlEscaped();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: genmathicons <output folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    pinFontSubstitutions();
    initAsciiMathKeywords();

    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("Math")) || !out.mkpath(QStringLiteral("Toolbar"))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    buildMathPaletteEntries();
    QString qrc = QStringLiteral("<RCC>\n<qresource prefix=\"/res\">\n");
    const QSize base(mathIconBaseSize, mathIconBaseSize);
    const QMap<int, MMathPaletteEntry>& entries = mathPaletteEntries();
    int written = 0;
    const int textHeight = typeset(QStringLiteral("Ag")).height();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const QImage picture = typeset(it.value().text);
        const QString name = mathPalettePictureName(it.value());
        for (double scale : mathIconScales) {
            const QImage square = fitInSquare(picture, int(std::lround(mathIconBaseSize * scale)), textHeight);
            for (bool dark : {false, true}) {
                const QString file = mathIconFileName(name, base, scale, dark);
                // Written under a plain numbered name; the resource alias carries the real one.
                const QString stored = QStringLiteral("Math/%1.png").arg(written, 4, 10, QLatin1Char('0'));
                if (!writeGreyAlphaPng(square, out.filePath(stored), dark)) {
                    std::fprintf(stderr, "cannot write %s\n", qPrintable(stored));
                    return 1;
                }
                qrc += QStringLiteral("<file alias=\"Math/%1\">%2</file>\n").arg(xmlEscaped(file), stored);
                ++written;
            }
        }
    }
    const struct
    {
        const char* name;
        QImage picture;
    } toolbar[] = {{"Include Graph.png", includeGraphPicture(32)}, {"Configure Graph.png", configureGraphPicture(32)}};
    for (const auto& button : toolbar) {
        const QString stored = QStringLiteral("Toolbar/") + QLatin1String(button.name);
        if (!button.picture.save(out.filePath(stored), "PNG"))
            return 1;
        qrc += QStringLiteral("<file alias=\"Toolbar/%1\">%2</file>\n").arg(QLatin1String(button.name), stored);
    }
    qrc += QStringLiteral("</qresource>\n</RCC>\n");
    QFile qrcFile(out.filePath(QStringLiteral("mathpalette.qrc")));
    if (!qrcFile.open(QIODevice::WriteOnly) || qrcFile.write(qrc.toUtf8()) < 0)
        return 1;
    std::printf("%d palette pictures\n", written);
    return 0;
}
