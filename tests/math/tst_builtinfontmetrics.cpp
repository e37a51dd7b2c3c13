/*
 * Checks the built-in font tables and the text measuring that rests on them. One group reads the
 * tables directly: header values, glyph boxes, kerning pairs and the sort order needed for
 * lookups. The next covers how a family, weight and slant select a face and how a pixel size
 * becomes a fixed-point scale. The rest measures strings and single characters, where kerning,
 * skipped characters, unknown characters and tabs each change the result.
 */
#include "mbuiltinfontmetrics.h"
#include "testregistry.h"

#include <QFont>
#include <QTest>

namespace {

// A string from UTF-32 code points, so that surrogate pairs are built by Qt.
QString text(std::initializer_list<char32_t> codePoints)
{
    // The length is passed explicitly because an initializer list has no terminating zero.
    return QString::fromUcs4(codePoints.begin(), qsizetype(codePoints.size()));
}

// Subtracting pointers gives the index because face() points into the builtinFaces array; -1
// stands for no face.
int faceIndex(const MBuiltinFontMetrics& metrics)
{
    return metrics.face() ? int(metrics.face() - builtinFaces) : -1;
}

// Goes through the normal selection by family, bold and italic rather than using the index
// directly. That returns the same face only while each combination occurs once in the table. The
// index is not checked and must lie within the table.
MBuiltinFontMetrics metricsOfFace(int index, int pixelSize)
{
    const MBuiltinFace& face = builtinFaces[index];
    return MBuiltinFontMetrics(QString::fromLatin1(face.family), face.bold != 0, face.italic != 0, pixelSize);
}

} // namespace

class TstBuiltinFontMetrics : public QObject
{
    Q_OBJECT

private slots:
    void faceTable_data();
    void faceTable();
    void sampleGlyphs_data();
    void sampleGlyphs();
    void kerningPairs_data();
    void kerningPairs();
    void faceSelection_data();
    void faceSelection();
    void selectionFromQFont();
    void scale();
    void withoutFace();
    void widths_data();
    void widths();
    void tabStops();
    void stringRectangles_data();
    void stringRectangles();
    void characterRectangles_data();
    void characterRectangles();
    void defaultIgnorable_data();
    void defaultIgnorable();
};

// Each family takes four consecutive entries, so the index is the family's first entry plus 1 for
// bold plus 2 for italic: Symbol Velto italic is 4 + 2 = 6. Descents are negative, as they are
// measured upward from the baseline.
void TstBuiltinFontMetrics::faceTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("unitsPerEm");
    QTest::addColumn<int>("ascent");
    QTest::addColumn<int>("descent");
    QTest::addColumn<QString>("resource");
    QTest::addColumn<int>("glyphs");
    QTest::addColumn<int>("kerningPairs");
    QTest::addColumn<uint>("lastCodePoint");

    const QString ambrel = QStringLiteral("velto-ambrel-1");
    const QString symbol = QStringLiteral("Symbol Velto");
    const QString arimo = QStringLiteral("Arimo");
    // The last code point lies above 0xFFFF, so reaching this glyph from a QString takes a
    // surrogate pair. The Arimo faces end at 0xFFFD and need none.
    QTest::newRow("0") << 0 << ambrel << false << false << 1 << 1000 << 891 << -216
                       << ":/fonts/velto-ambrel-1-regular.otf" << 1200 << 104 << 0x1F12Fu;
    QTest::newRow("1") << 1 << ambrel << true << false << 1 << 1000 << 891 << -216
                       << ":/fonts/velto-ambrel-1-bold.otf" << 1200 << 109 << 0x1F12Fu;
    QTest::newRow("2") << 2 << ambrel << false << true << 1 << 1000 << 891 << -216
                       << ":/fonts/velto-ambrel-1-italic.otf" << 1200 << 103 << 0x1F12Fu;
    QTest::newRow("3") << 3 << ambrel << true << true << 1 << 1000 << 891 << -216
                       << ":/fonts/velto-ambrel-1-bolditalic.otf" << 1200 << 99 << 0x1F12Fu;
    QTest::newRow("4") << 4 << symbol << false << false << 1 << 1000 << 1005 << -220
                       << ":/fonts/velto-ambrel-2-regular.otf" << 1200 << 6635 << 0x1F12Fu;
    QTest::newRow("5") << 5 << symbol << true << false << 1 << 1000 << 1005 << -220
                       << ":/fonts/velto-ambrel-2-bold.otf" << 1200 << 6523 << 0x1F12Fu;
    QTest::newRow("6") << 6 << symbol << false << true << 1 << 1000 << 1005 << -220
                       << ":/fonts/velto-ambrel-2-italic.otf" << 1200 << 6425 << 0x1F12Fu;
    QTest::newRow("7") << 7 << symbol << true << true << 1 << 1000 << 1005 << -220
                       << ":/fonts/velto-ambrel-2-bolditalic.otf" << 1200 << 6533 << 0x1F12Fu;
    QTest::newRow("8") << 8 << arimo << false << false << 0 << 2048 << 1854 << -434
                       << ":/fonts/Arimo-Regular.ttf" << 3008 << 922 << 0xFFFDu;
    QTest::newRow("9") << 9 << arimo << true << false << 0 << 2048 << 1854 << -434
                       << ":/fonts/Arimo-Bold.ttf" << 3008 << 922 << 0xFFFDu;
    QTest::newRow("10") << 10 << arimo << false << true << 0 << 2048 << 1854 << -434
                        << ":/fonts/Arimo-Italic.ttf" << 3008 << 873 << 0xFFFDu;
    QTest::newRow("11") << 11 << arimo << true << true << 0 << 2048 << 1854 << -434
                        << ":/fonts/Arimo-BoldItalic.ttf" << 3008 << 873 << 0xFFFDu;
}

// Header values and counts, and the ordering the binary searches rely on.
void TstBuiltinFontMetrics::faceTable()
{
    QFETCH(int, index);
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(int, flag);
    QFETCH(int, unitsPerEm);
    QFETCH(int, ascent);
    QFETCH(int, descent);
    QFETCH(QString, resource);
    QFETCH(int, glyphs);
    QFETCH(int, kerningPairs);
    QFETCH(uint, lastCodePoint);

    const MBuiltinFace& face = builtinFaces[index];
    QCOMPARE(QString::fromLatin1(face.family), family);
    QCOMPARE(face.bold != 0, bold);
    QCOMPARE(face.italic != 0, italic);
    QCOMPARE(int(face.ownFamily), flag);
    QCOMPARE(int(face.unitsPerEm), unitsPerEm);
    QCOMPARE(int(face.ascent), ascent);
    QCOMPARE(int(face.descent), descent);
    QCOMPARE(face.reserved[0], 0);
    QCOMPARE(face.reserved[1], 0);
    QCOMPARE(face.reserved[2], 0);
    QCOMPARE(QString::fromLatin1(face.resourcePath), resource);
    QCOMPARE(face.glyphCount, glyphs);
    QCOMPARE(face.kernPairCount, kerningPairs);

    QCOMPARE(face.glyphs[0].codePoint, 0x20u);
    QCOMPARE(face.glyphs[face.glyphCount - 1].codePoint, lastCodePoint);
    // The comparison is strict, so a duplicate code point fails as well as a wrong order; a binary
    // search could otherwise miss a glyph or pick either of two.
    for (int i = 1; i < face.glyphCount; ++i)
        QVERIFY2(face.glyphs[i - 1].codePoint < face.glyphs[i].codePoint, qPrintable(QString::number(i)));
    for (int i = 0; i < face.glyphCount; ++i) {
        const MBuiltinGlyph& g = face.glyphs[i];
        // Equal limits are allowed, because blank glyphs such as the space have an empty box.
        QVERIFY(g.xMin <= g.xMax && g.yMin <= g.yMax);
    }
    for (int i = 0; i < face.kernPairCount; ++i) {
        const MBuiltinKernPair& p = face.kernPairs[i];
        // A stored zero would look the same as the 0 that kerning() returns for an absent pair.
        QVERIFY(p.value != 0);
        if (i > 0) {
            const MBuiltinKernPair& q = face.kernPairs[i - 1];
            // Pairs are ordered by left character, then by right, without duplicates, so a search
            // has to compare in that same order.
            QVERIFY2(q.left < p.left || (q.left == p.left && q.right < p.right), qPrintable(QString::number(i)));
        }
    }
}

// Advances and boxes are in font units, the box as xMin, yMin, xMax, yMax with y pointing up. The
// zero reaches from -14 below the baseline to 676 above it.
void TstBuiltinFontMetrics::sampleGlyphs_data()
{
    QTest::addColumn<int>("face");
    QTest::addColumn<uint>("codePoint");
    QTest::addColumn<int>("advance");
    QTest::addColumn<QList<int>>("box");  // empty: not checked

    // Four zeros are a real expectation, an empty box; only a list without elements skips the
    // check.
    QTest::newRow("space") << 0 << 0x20u << 250 << QList<int>{0, 0, 0, 0};
    QTest::newRow("A") << 0 << 0x41u << 722 << QList<int>{15, 0, 706, 674};
    QTest::newRow("zero") << 0 << 0x30u << 500 << QList<int>{36, -14, 488, 676};
    QTest::newRow("plus") << 0 << 0x2Bu << 564 << QList<int>{18, -6, 531, 506};
    QTest::newRow("minus") << 0 << 0x2212u << 564 << QList<int>{18, 224, 531, 276};
    QTest::newRow("pi") << 0 << 0x3C0u << 505 << QList<int>{};
    // Arimo has 2048 units per em against 1000 for face 0, so 569 here is about 0.28 em and the
    // 250 above is 0.25 em.
    QTest::newRow("Arimo space") << 8 << 0x20u << 569 << QList<int>{};
    QTest::newRow("Arimo A") << 8 << 0x41u << 1366 << QList<int>{4, 0, 1362, 1409};
}

// The pixel size of 12 has no influence, because glyph() returns the table entry unscaled. The
// pointer is tested first, since a missing glyph gives null.
void TstBuiltinFontMetrics::sampleGlyphs()
{
    QFETCH(int, face);
    QFETCH(uint, codePoint);
    QFETCH(int, advance);
    QFETCH(QList<int>, box);

    const MBuiltinGlyph* g = metricsOfFace(face, 12).glyph(codePoint);
    QVERIFY(g);
    QCOMPARE(g->codePoint, codePoint);
    QCOMPARE(int(g->advance), advance);
    if (!box.isEmpty())
        QCOMPARE((QList<int>{g->xMin, g->yMin, g->xMax, g->yMax}), box);
}

// Values are in font units, and a negative one moves the right character closer.
void TstBuiltinFontMetrics::kerningPairs_data()
{
    QTest::addColumn<int>("face");
    QTest::addColumn<uint>("left");
    QTest::addColumn<uint>("right");
    QTest::addColumn<int>("value");

    QTest::newRow("space A") << 0 << 0x20u << 0x41u << -55;
    QTest::newRow("A V") << 0 << 0x41u << 0x56u << -129;
    QTest::newRow("T o") << 0 << 0x54u << 0x6Fu << -70;
    QTest::newRow("L space") << 0 << 0x4Cu << 0x20u << -37;
    QTest::newRow("space L: order matters") << 0 << 0x20u << 0x4Cu << 0;
    QTest::newRow("absent pair") << 0 << 0x41u << 0x42u << 0;
    QTest::newRow("absent left") << 0 << 0x4E00u << 0x41u << 0;
    QTest::newRow("Arimo A V") << 8 << 0x41u << 0x56u << -152;
    QTest::newRow("Arimo T o") << 8 << 0x54u << 0x6Fu << -227;
}

// The result stays in font units at any pixel size: A V gives -129 here although the metrics are
// made for 12 pixels.
void TstBuiltinFontMetrics::kerningPairs()
{
    QFETCH(int, face);
    QFETCH(uint, left);
    QFETCH(uint, right);
    QFETCH(int, value);
    QCOMPARE(int(metricsOfFace(face, 12).kerning(left, right)), value);
}

// The family name must match in full and in case; there is no fallback to a similar face, only -1.
void TstBuiltinFontMetrics::faceSelection_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<int>("face");

    QTest::newRow("ambrel regular") << "velto-ambrel-1" << false << false << 0;
    QTest::newRow("ambrel bold italic") << "velto-ambrel-1" << true << true << 3;
    QTest::newRow("symbol italic") << "Symbol Velto" << false << true << 6;
    QTest::newRow("Arimo bold") << "Arimo" << true << false << 9;
    QTest::newRow("Arimo bold italic") << "Arimo" << true << true << 11;
    QTest::newRow("case matters") << "arimo" << false << false << -1;
    QTest::newRow("no prefix match") << "Arim" << false << false << -1;
    QTest::newRow("Times New Roman") << "Times New Roman" << false << false << -1;
    QTest::newRow("empty") << "" << false << false << -1;
}

void TstBuiltinFontMetrics::faceSelection()
{
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(int, face);

    const MBuiltinFontMetrics metrics(family, bold, italic, 20);
    QCOMPARE(faceIndex(metrics), face);
    // A failed selection also drops the requested size, so 20 is reported only together with a
    // face.
    QCOMPARE(metrics.pixelSize(), face < 0 ? 0 : 20);
}

// The switch to bold lies between Medium and DemiBold, and both oblique and italic select the
// italic face. Each step changes the same font object, so the order of the setters matters for the
// expected index.
void TstBuiltinFontMetrics::selectionFromQFont()
{
    QFont font(QStringLiteral("Arimo"));
    font.setPixelSize(30);
    font.setWeight(QFont::Medium);
    QCOMPARE(faceIndex(MBuiltinFontMetrics(font)), 8);
    QCOMPARE(MBuiltinFontMetrics(font).pixelSize(), 30);
    font.setWeight(QFont::DemiBold);
    QCOMPARE(faceIndex(MBuiltinFontMetrics(font)), 9);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleOblique);
    QCOMPARE(faceIndex(MBuiltinFontMetrics(font)), 10);
    font.setStyle(QFont::StyleItalic);
    font.setWeight(QFont::Black);
    QCOMPARE(faceIndex(MBuiltinFontMetrics(font)), 11);

    // A later selection that matches nothing leaves no face behind.
    MBuiltinFontMetrics metrics(font);
    metrics.selectFace(QStringLiteral("Times New Roman"), false, false, 30);
    QVERIFY(!metrics.face());
    QCOMPARE(metrics.pixelSize(), 0);
    QCOMPARE(metrics.scale(), 0);
}

void TstBuiltinFontMetrics::scale()
{
    // (pixel size * 2^22 + units / 2) / units
    QCOMPARE(metricsOfFace(0, 1000).scale(), 4194304);
    // 240 * 4194304 = 1006632960; adding 500 and dividing by 1000 gives 1006633, where plain
    // truncation would give 1006632.
    QCOMPARE(metricsOfFace(0, 240).scale(), 1006633);
    QCOMPARE(metricsOfFace(0, 12).scale(), 50332);
    // 2048 is a power of two, so nothing is rounded: one pixel is 2^22 / 2^11 = 2048, and 240 of
    // them make 491520.
    QCOMPARE(metricsOfFace(8, 240).scale(), 491520);
    QCOMPARE(metricsOfFace(8, 13).scale(), 26624);
}

// Without a face each measure must come out as zero, null or an empty rectangle instead of reading
// a table. The tab is tested separately because its width comes from tab stops, not from a glyph.
void TstBuiltinFontMetrics::withoutFace()
{
    const MBuiltinFontMetrics metrics(QStringLiteral("Times New Roman"), false, false, 240);
    QVERIFY(!metrics.face());
    QCOMPARE(metrics.scale(), 0);
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("AV")), 0);
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("\t")), 0);
    QVERIFY(metrics.boundingRect(QStringLiteral("AV")).isNull());
    QVERIFY(metrics.boundingRect(QChar(u'A')).isNull());
    QCOMPARE(int(metrics.kerning(0x41, 0x56)), 0);
    QVERIFY(!metrics.glyph(0x41));
}

// At 1000 pixels for face 0 and 2048 for Arimo one font unit equals one pixel, so expected widths
// can be added up straight from the glyph and kerning values.
void TstBuiltinFontMetrics::widths_data()
{
    QTest::addColumn<int>("face");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");

    QTest::newRow("A") << 0 << 1000 << "A" << 722;
    QTest::newRow("AV kerned") << 0 << 1000 << "AV" << 722 + 722 - 129;
    QTest::newRow("space at 240") << 0 << 240 << " " << 60;
    QTest::newRow("empty") << 0 << 240 << "" << 0;
    // 2 * 554 + round(12 * -129 * 64 / 1000) = 1009 in 1/64 pixel; unkerned it would be 17
    QTest::newRow("AV at 12 rounds once") << 0 << 12 << "AV" << 16;
    // An ignorable character adds no width and does not separate its neighbours, so A and V still
    // meet: 722 + 722 - 129 = 1315.
    QTest::newRow("soft hyphen keeps kerning") << 0 << 1000 << text({'A', 0xAD, 'V'}) << 1315;
    QTest::newRow("zero width space keeps kerning") << 0 << 1000 << text({'A', 0x200B, 'V'}) << 1315;
    // A character without a glyph adds no width either, but it ends the pair, which leaves 722 +
    // 722 = 1444.
    QTest::newRow("unknown character breaks kerning") << 0 << 1000 << text({'A', 0x4E00, 'V'}) << 1444;
    // The surrogate is appended as a single UTF-16 unit, because alone it is not a code point. It
    // is handled like an unknown character.
    QTest::newRow("lone surrogate breaks kerning") << 0 << 1000 << text({'A'}) + QChar(0xD83C) + "V" << 1444;
    // Treating the two units separately would find no glyph and give 0 instead of 760.
    QTest::newRow("surrogate pair is one code point") << 0 << 1000 << text({0x1F12F}) << 760;
    QTest::newRow("Arimo AV") << 8 << 2048 << "AV" << 1366 + 1366 - 152;
    QTest::newRow("Arimo To") << 8 << 2048 << "To" << 1251 + 1139 - 227;
}

// The fetched variable text hides the helper text() inside this slot, so special strings have to
// be built in the data slot.
void TstBuiltinFontMetrics::widths()
{
    QFETCH(int, face);
    QFETCH(int, pixelSize);
    QFETCH(QString, text);
    QFETCH(int, width);
    QCOMPARE(metricsOfFace(face, pixelSize).horizontalAdvance(text), width);
}

void TstBuiltinFontMetrics::tabStops()
{
    // At this size the letter a ends before the first stop at 80, so the tab moves b to exactly
    // 80. A second tab starting on a stop goes on to the next one.
    const MBuiltinFontMetrics small = metricsOfFace(0, 24);
    QCOMPARE(small.horizontalAdvance(QStringLiteral("\t")), 80);
    QCOMPARE(small.horizontalAdvance(QStringLiteral("\t\t")), 160);
    QCOMPARE(small.horizontalAdvance(QStringLiteral("a\tb")), 80 + small.horizontalAdvance(QStringLiteral("b")));
    // past the first stop the text moves to the next one
    const MBuiltinFontMetrics large = metricsOfFace(0, 1000);
    // Stops stay 80 pixels apart whatever the font size: a ends before 480 = 6 * 80, and the 722
    // of an A is carried on to 800 = 10 * 80.
    QCOMPARE(large.horizontalAdvance(QStringLiteral("a\tb")), 480 + 500);
    // no kerning across a tab
    QCOMPARE(large.horizontalAdvance(QStringLiteral("A\tV")), 800 + 722);
}

// Rectangles have y pointing down from the baseline, so the top is -yMax and the height yMax -
// yMin. The box 15, 0, 706, 674 of A becomes x 15, y -674, width 706 - 15 = 691 and height 674.
void TstBuiltinFontMetrics::stringRectangles_data()
{
    QTest::addColumn<int>("face");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("rect");

    QTest::newRow("A") << 0 << 1000 << "A" << QRect(15, -674, 691, 674);
    // Edges are rounded outward so that no ink is cut off. At 0.24 pixel per unit the box 36, -14,
    // 488, 676 becomes 8.64, -3.36, 117.12, 162.24; left goes to 8, right to 118, top to -163 and
    // bottom to 4, hence 110 by 167.
    QTest::newRow("zero at 240") << 0 << 240 << "0" << QRect(8, -163, 110, 167);
    QTest::newRow("minus") << 0 << 1000 << text({0x2212}) << QRect(18, -276, 513, 52);
    // V (box 11, -15, 711, 655) starts at 722 - 129
    QTest::newRow("AV kerned") << 0 << 1000 << "AV" << QRect(15, -674, 593 + 711 - 15, 674 + 15);
    QTest::newRow("soft hyphen keeps kerning") << 0 << 1000 << text({'A', 0xAD, 'V'}) << QRect(15, -674, 1289, 689);
    // Without kerning V starts at 722, so the right edge is 722 + 711 = 1433 and the width 1433 -
    // 15 = 1418.
    QTest::newRow("unknown character breaks kerning") << 0 << 1000 << text({'A', 0x4E00, 'V'}) << QRect(15, -674, 1418, 689);
    QTest::newRow("empty") << 0 << 1000 << "" << QRect();
    // Characters without a glyph contribute no box, so the result is the same null rectangle as
    // for an empty string.
    QTest::newRow("only unknown characters") << 0 << 1000 << text({0x4E00, 0x4E01}) << QRect();
    QTest::newRow("Arimo A") << 8 << 2048 << "A" << QRect(4, -1409, 1358, 1409);
}

void TstBuiltinFontMetrics::stringRectangles()
{
    QFETCH(int, face);
    QFETCH(int, pixelSize);
    QFETCH(QString, text);
    QFETCH(QRect, rect);
    QCOMPARE(metricsOfFace(face, pixelSize).boundingRect(text), rect);
}

void TstBuiltinFontMetrics::characterRectangles_data()
{
    QTest::addColumn<int>("face");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QChar>("character");
    QTest::addColumn<QRect>("rect");

    // Outward rounding again: 15 to 706 units scale to 3.6 and 169.44, which become 3 and 170, a
    // width of 167.
    QTest::newRow("A at 240") << 0 << 240 << QChar(u'A') << QRect(3, -162, 167, 162);
    QTest::newRow("zero at 240") << 0 << 240 << QChar(u'0') << QRect(8, -163, 110, 167);
    QTest::newRow("unknown") << 0 << 240 << QChar(0x4E00) << QRect();
    // the one-character form does not skip ignorable characters
    QTest::newRow("soft hyphen") << 0 << 1000 << QChar(0xAD) << QRect(37, -273, 260, 75);
    // the single unit is looked up, never paired
    QTest::newRow("high surrogate") << 0 << 240 << QChar(0xD83C) << QRect();
}

// Compares the one-character overload with the expected rectangle and then with the string
// overload. The two must agree for visible characters and must differ for ignorable ones, where
// the string form returns a null rectangle while the single character keeps its box.
void TstBuiltinFontMetrics::characterRectangles()
{
    QFETCH(int, face);
    QFETCH(int, pixelSize);
    QFETCH(QChar, character);
    QFETCH(QRect, rect);
    const MBuiltinFontMetrics metrics = metricsOfFace(face, pixelSize);
    QCOMPARE(metrics.boundingRect(character), rect);
    if (!rect.isNull() && !isDefaultIgnorable(character.unicode()))
        QCOMPARE(metrics.boundingRect(QString(character)), rect);
    if (isDefaultIgnorable(character.unicode()))
        QVERIFY(metrics.boundingRect(QString(character)).isNull());
}

// Most rows come in pairs on either side of a range end, such as 200A and 200B or 206F and 2070,
// so a limit that is off by one fails. The range starting at E0000 is ignorable as far as E0FFF.
void TstBuiltinFontMetrics::defaultIgnorable_data()
{
    QTest::addColumn<uint>("codePoint");
    QTest::addColumn<bool>("ignorable");

    QTest::newRow("A") << 0x41u << false;
    QTest::newRow("soft hyphen") << 0xADu << true;
    QTest::newRow("U+00AC") << 0xACu << false;
    QTest::newRow("U+034F") << 0x34Fu << true;
    QTest::newRow("U+115F") << 0x115Fu << true;
    QTest::newRow("U+1160") << 0x1160u << true;
    QTest::newRow("U+1161") << 0x1161u << false;
    QTest::newRow("U+200A") << 0x200Au << false;
    QTest::newRow("U+200B") << 0x200Bu << true;
    QTest::newRow("U+200F") << 0x200Fu << true;
    QTest::newRow("U+2010") << 0x2010u << false;
    QTest::newRow("U+202E") << 0x202Eu << true;
    QTest::newRow("U+206F") << 0x206Fu << true;
    QTest::newRow("U+2070") << 0x2070u << false;
    QTest::newRow("U+FE0F") << 0xFE0Fu << true;
    QTest::newRow("U+FEFF") << 0xFEFFu << true;
    QTest::newRow("U+FFF8") << 0xFFF8u << true;
    QTest::newRow("U+FFF9") << 0xFFF9u << false;
    QTest::newRow("U+1D17A") << 0x1D17Au << true;
    QTest::newRow("U+1D17B") << 0x1D17Bu << false;
    QTest::newRow("U+E0000") << 0xE0000u << true;
    QTest::newRow("U+E0FFF") << 0xE0FFFu << true;
    QTest::newRow("U+E1000") << 0xE1000u << false;
}

// Takes whole code points rather than UTF-16 units, as the rows above 0xFFFF need.
void TstBuiltinFontMetrics::defaultIgnorable()
{
    QFETCH(uint, codePoint);
    QFETCH(bool, ignorable);
    QCOMPARE(isDefaultIgnorable(codePoint), ignorable);
}

// As the class with Q_OBJECT has no header of its own, the moc output is included below it, where
// the full definition is visible.
VELTO_TEST_CLASS(TstBuiltinFontMetrics)
#include "tst_builtinfontmetrics.moc"
