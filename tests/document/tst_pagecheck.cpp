// The page check on small written PDFs: glyphs printed over glyphs collide; stacked rows whose
// font boxes touch while their glyphs stay apart pass the glyph check, not the font-box check; a
// PDF that prints no word fails.

#include "pagecheck.h"
#include "testregistry.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct PrintedWord
{
    int page = 1;
    QString text;
    int size = 12; // points
    QPointF baseline; // start of the baseline, points from the top-left corner
};

struct PrintedPage
{
    QList<PrintedWord> words;
    QList<QLineF> rules;
};

// Sized in pixels, which are points on the 72-dpi writer.
QFont serif(int size)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(size);
    return font;
}

// Letter pages in points, the words in the serif font and the rules as thin lines.
bool writePdf(const QString& path, const PrintedPage& printed)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    painter.setPen(QPen(Qt::black, 0.6));
    int page = 1;
    for (const PrintedWord& word : printed.words) {
        for (; page < word.page; ++page)
            writer.newPage();
        painter.setFont(serif(word.size));
        painter.drawText(word.baseline, word.text);
    }
    for (const QLineF& rule : printed.rules)
        painter.drawLine(rule);
    return painter.end();
}

// "page: a / b", the two words in text order.
QStringList named(const QList<PdfWordCollision>& collisions)
{
    QStringList names;
    for (const PdfWordCollision& c : collisions) {
        QStringList pair{c.first.text, c.second.text};
        pair.sort();
        names << QStringLiteral("%1: %2").arg(c.first.page).arg(pair.join(QStringLiteral(" / ")));
    }
    names.sort();
    return names;
}

} // namespace

Q_DECLARE_METATYPE(PrintedPage)

class TstPageCheck : public QObject
{
    Q_OBJECT

private slots:
    void collisions_data()
    {
        QTest::addColumn<PrintedPage>("printed");
        QTest::addColumn<QStringList>("overGlyphs");
        QTest::addColumn<QStringList>("overFontBoxes");

        const QString prime = QStringLiteral("W\u2032");
        QTest::newRow("word over word") << PrintedPage{{{1, "Name", 12, {72, 100}}, {1, "Date", 12, {75, 103}}}, {}}
                                        << QStringList{"1: Date / Name"} << QStringList{"1: Date / Name"};
        QTest::newRow("image on its point's letter")
            << PrintedPage{{{1, "W", 12, {72, 100}}, {1, prime, 12, {74, 101}}}, {}}
            << QStringList{"1: W / " + prime} << QStringList{"1: W / " + prime};
        // pdftotext reads a glyph printed on the very spot of its like as one (a bold stroke).
        QTest::newRow("letter printed twice on one spot")
            << PrintedPage{{{1, "W", 12, {72, 100}}, {1, "W", 12, {72.5, 100.5}}}, {}}
            << QStringList{"1: " + pdfGlyphOutsideWords + " / W"} << QStringList{"1: " + pdfGlyphOutsideWords + " / W"};
        // Font boxes 12 * 1.107 pt high, baselines 10 pt apart: the boxes overlap, the capitals not.
        QTest::newRow("image above its point's letter")
            << PrintedPage{{{1, prime, 12, {72, 100}}, {1, "W", 12, {72, 110}}}, {}} << QStringList{}
            << QStringList{"1: W / " + prime};
        QTest::newRow("stacked fraction")
            << PrintedPage{{{1, "12", 12, {72, 100}}, {1, "35", 12, {72, 112}}}, {{71, 103, 85, 103}}} << QStringList{}
            << QStringList{"1: 12 / 35"};
        QTest::newRow("stacked rows of digits")
            << PrintedPage{{{1, "504,899,240", 12, {72, 100}}, {1, "504,899,000", 12, {72, 111.8}}}, {}}
            << QStringList{} << QStringList{"1: 504,899,000 / 504,899,240"};
        // The exponent raised to the base's x-height and drawn a point into the base's advance.
        const QFontMetricsF base(serif(12));
        const double beside = 72 + base.horizontalAdvance(QStringLiteral("x")) - 1.0;
        QTest::newRow("exponent beside its base")
            << PrintedPage{{{1, "x", 12, {72, 100}}, {1, "2", 8, {beside, 100 - base.xHeight()}}}, {}} << QStringList{}
            << QStringList{"1: 2 / x"};
        QTest::newRow("words over words on the second page only")
            << PrintedPage{{{1, "Name", 12, {72, 100}}, {2, "Name", 12, {72, 100}}, {2, "Date", 12, {75, 103}}}, {}}
            << QStringList{"2: Date / Name"} << QStringList{"2: Date / Name"};
    }

    void collisions()
    {
        if (!pdfWordBoxesAvailable() || !pdfGlyphInkAvailable())
            QSKIP("poppler's pdftotext and pdftocairo are not installed");
        QFETCH(PrintedPage, printed);
        QFETCH(QStringList, overGlyphs);
        QFETCH(QStringList, overFontBoxes);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("words.pdf"));
        QVERIFY(writePdf(pdf, printed));

        QString error;
        QList<PdfWord> words = pdfWords(pdf, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        error = pdfGlyphInk(pdf, &words);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(words.size(), printed.words.size());
        for (const PdfWord& word : words)
            QCOMPARE(word.glyphs.size(), word.text == pdfGlyphOutsideWords ? 1 : word.text.size());
        QCOMPARE(named(wordCollisions(words, PdfWordBoxes::Glyphs)), overGlyphs);
        QCOMPARE(named(wordCollisions(words, PdfWordBoxes::Font)), overFontBoxes);

        // The report names the file, the page and both words.
        const QString report = pdfPageCheck(pdf, PdfWordBoxes::Glyphs);
        QCOMPARE(report.isEmpty(), overGlyphs.isEmpty());
        if (!overGlyphs.isEmpty()) {
            QVERIFY2(report.startsWith(QStringLiteral("words.pdf page ") + overGlyphs.first().left(1)), qPrintable(report));
            for (const QString& name : overGlyphs.first().mid(3).split(QStringLiteral(" / ")))
                QVERIFY2(report.contains(QLatin1Char('"') + name + QLatin1Char('"')), qPrintable(report));
        }
    }

    // A page with a rule and no word has nothing over anything, and nothing printed either.
    void noWordsFails()
    {
        if (!pdfWordBoxesAvailable())
            QSKIP("poppler's pdftotext is not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("blank.pdf"));
        QVERIFY(writePdf(pdf, PrintedPage{{}, {{72, 100, 300, 100}}}));
        for (const PdfWordBoxes boxes : {PdfWordBoxes::Font, PdfWordBoxes::Glyphs})
            QCOMPARE(pdfPageCheck(pdf, boxes), QStringLiteral("blank.pdf prints no word"));
    }
};

VELTO_TEST_CLASS(TstPageCheck)
#include "tst_pagecheck.moc"
