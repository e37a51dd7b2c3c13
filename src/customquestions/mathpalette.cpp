/*
 * Keeps the math palette in process-wide tables: the entries by number, and one icon per entry
 * text for light and one for dark. buildMathPaletteEntries must run first, because
 * loadMathPaletteIcons walks the entry table to learn which pictures to look for. Loading only
 * checks that the picture files exist and records their paths and sizes; the first request for a
 * pixmap reads the one file that suits it. The lookup functions read the tables and find nothing
 * until these two steps have run.
 */
#include "mathpalette.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <cmath>

namespace {

// One palette entry as plain C strings, so that the table needs no Qt objects before the
// application starts. buildMathPaletteEntries turns the rows into MMathPaletteEntry values.
struct PaletteRow
{
    // Key in the entry table, so it must be unique: a second row with the same number would
    // replace the first.
    int number;
    // The source text for translation. QT_TRANSLATE_NOOP only marks it for extraction; the lookup
    // happens in buildMathPaletteEntries, under the same context.
    const char* label;
    // Must differ from row to row, because the icon tables are keyed by it. Labels do repeat:
    // "Derivative" stands in rows 26 and 27.
    const char* text;
};

// Number 5 is not used; entry 53 ("Parallel") inserts "[line A] || [line B]".
const PaletteRow paletteRows[] = {
    {0, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Division"), "\u00f7"},
    {1, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Multiplication x"), "\u00d7"},
    {2, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Multiplication dot"), "\u00b7"},
    {3, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Degrees"), "\u00b0"},
    {4, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Cents"), "\u00a2"},
    {6, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Congruent to"), "A [is congruent to] B"},
    {7, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Line"), "[line LN]"},
    {8, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Ray"), "[ray RY]"},
    {9, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Segment"), "[segment SM]"},
    {10, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Arc"), "[arc AR]"},
    {11, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Angle"), "[angle AN]"},
    {12, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Triangle"), "[triangle TRN]"},
    {13, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Circle"), "[circle C]"},
    {14, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Measure of segment"), "[measure of segment SM]"},
    {15, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Measure of arc"), "[measure of arc AR]"},
    {16, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Measure of angle"), "[measure of angle AN]"},
    {17, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Equation"), "[y = x + 1]"},
    {18, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Inequality"), "[x >= 2]"},
    {19, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Compound inequality"), "[1 < x and x <= 3]"},
    {20, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Absolute value"), "[abs( x )]"},
    {21, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Floor"), "[int( x )]"},
    {22, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Summation"), "[[sum from [ n = 1 ] to [ 6 ] of [ x ]]]"},
    {23, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Function"), "[eval( f, x )]"},
    {24, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Function evaluation"), "[eval( x, 1, 2 )]"},
    {25, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Composition of functions"), "[eval( compose( f, g ), x )]"},
    {26, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Derivative"), "[leibniz( 1, y, x )]"},
    {27, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Derivative"), "[eval( lagrange(1, f), x )]"},
    {28, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Indefinite integral"), "[integral( 2x )]"},
    {29, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Definite integral"), "[integral( 3xx, x, 10, 20 )]"},
    {30, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Square root"), "[sqrt( x )]"},
    {31, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Cube root"), "[root( 3, x )]"},
    {32, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Nth root"), "[root( n, x )]"},
    {33, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Common log"), "[log( 10, x )]"},
    {34, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Natural log"), "[ln( x )]"},
    {35, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "General log"), "[log( n, x )]"},
    {36, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "2\u00d72 matrix"), "[[[ 1,  2 ], [ 3,  4 ]]]"},
    {37, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "3\u00d73 matrix"), "[[[ 1,  2,  3 ], [ 4,  5,  6 ], [ 7,  8,  9 ]]]"},
    {38, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "2\u00d72 determinant"), "[det([[ 1,  2 ], [ 3,  4 ]])]"},
    {39, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "3\u00d73 determinant"),
     "[det([[ 1,  2,  3 ], [ 4,  5,  6 ], [ 7,  8,  9 ]])]"},
    {40, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Limit"), "[lim( d, 0, d + 5 )]"},
    {41, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Left-hand limit"), "[lim( a, 7, aaa, -1 )]"},
    {42, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Right-hand limit"), "[lim( n, 5, 2n, 1 )]"},
    {43, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Ordered pair"), "[( x, y )]"},
    {44, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Ordered triple"), "[( x, y, z )]"},
    {45, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Infinity"), "[INFINITY]"},
    {46, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Blank line"), "[BLANK]"},
    {47, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Pi"), "[PI]"},
    {48, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Theta"), "[THETA]"},
    {49, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Phi"), "[PHI]"},
    {50, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Piecewise function"),
     "[piecewise function [x+1] if [x < 0], [xx] if [x >= 0]]"},
    {51, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Approximation"), "[x ~= 5]"},
    {52, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Not equal"), "[x <> y]"},
    {53, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Parallel"), "[line A] || [line B]"},
    {54, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Perpendicular"), "[line A] \u22a5 [line B]"},
    {55, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Function addition"), "[eval( f + g, x )]"},
    {56, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Function subtraction"), "[eval( f - g, x )]"},
    {57, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Function division"), "[eval( f/g, x )]"},
    {58, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Function multiplication"), "[eval( f*g, x )]"},
    {59, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Composition of functions"), "[eval( f, eval( g, x ))]"},
    {60, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Sine"), "[sin( x )]"},
    {61, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Cosine"), "[cos( x )]"},
    {62, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Tangent"), "[tan( x )]"},
    {63, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Secant"), "[sec( x )]"},
    {64, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Cosecant"), "[csc( x )]"},
    {65, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Cotangent"), "[cot( x )]"},
    {66, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Arc sine"), "[arcsin( x )]"},
    {67, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Arc cosine"), "[arccos( x )]"},
    {68, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Arc tangent"), "[arctan( x )]"},
    {69, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Arc secant"), "[arcsec( x )]"},
    {70, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Arc cosecant"), "[arccsc( x )]"},
    {71, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Arc cotangent"), "[arccot( x )]"},
    {72, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Factorial"), "[factorial( n )]"},
    {73, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Permutation"), "[perm( n, r )]"},
    {74, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Combination"), "[comb( n, r )]"},
    {75, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Plus or minus"), "\u00b1"},
    {76, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Right Arrow"), "\u2192"},
    {77, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Left Arrow"), "\u2190"},
    {78, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Up Arrow"), "\u2191"},
    {79, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Down Arrow"), "\u2193"},
    {80, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Vector variable"), "[vector( v )]"},
    {81, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "Norm"), "[norm( vector(u) )]"},
    {82, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "2D Vector"), "[vector( 1, 2 )]"},
    {83, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "3D Vector"), "[vector( 1, 2, 3 )]"},
    {84, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "2D Vector, linear combination"), "[2*vector(i) + 5*vector(j)]"},
    {85, QT_TRANSLATE_NOOP("MCustomQuestionOptions", "3D Vector, linear combination"),
     "[2*vector(i) + 5*vector(j) + 7*vector(k)]"},
};

// The one entry table, shared by the builder, the public accessor and the icon loader. It is
// created empty on the first call.
QMap<int, MMathPaletteEntry>& paletteEntryTable()
{
    static QMap<int, MMathPaletteEntry> table;
    return table;
}

// Both icon tables are keyed by the entry text. The flag picks the table, so a caller must pass
// the same value for storing and looking up.
QHash<QString, QIcon>& paletteIconTable(bool dark)
{
    static QHash<QString, QIcon> light;
    static QHash<QString, QIcon> darkIcons;
    return dark ? darkIcons : light;
}

} // namespace

// The pictures are rendered at build time into a resource of this library.
static void initMathPaletteResource()
{
#ifdef VELTO_HAVE_MATH_PALETTE_PICTURES
    // Refers to the resource by name, which keeps a static link from dropping it. The macro
    // declares a function of the global namespace, so this helper has to stay outside the unnamed
    // one.
    Q_INIT_RESOURCE(velto_mathpalette);
#endif
}

// Labels are translated at the moment of this call, so the translator has to be installed before
// it. A repeated call replaces each entry under its number and so picks up a changed language.
void buildMathPaletteEntries()
{
    QMap<int, MMathPaletteEntry>& table = paletteEntryTable();
    for (const PaletteRow& row : paletteRows)
        table.insert(row.number, {QCoreApplication::translate("MCustomQuestionOptions", row.label),
                                  QString::fromUtf8(row.text)});
}

// Hands out the live table, not a copy: it is empty before buildMathPaletteEntries, and a later
// build shows through references already held.
const QMap<int, MMathPaletteEntry>& mathPaletteEntries()
{
    return paletteEntryTable();
}

QString mathPalettePictureName(const MMathPaletteEntry& entry)
{
    if (entry.text.contains(QLatin1Char('[')) && entry.text.contains(QLatin1Char(']')))
        return entry.text;
    return entry.label;
}

// Turns a picture name into a file name by replacing characters that file systems or resource
// paths handle badly. The pictures must have been saved under exactly these names, so a change
// here needs the files renamed too. For example, "[line A] || [line B]" at scale 1.25 in the dark
// variant gives "[lineA]ll[lineB] Dark (50px).png".
QString mathIconFileName(const QString& name, QSize baseSize, double scale, bool dark)
{
    QString file = name;
    file.remove(QLatin1Char(' '));
    file.remove(QLatin1Char('*'));
    file.replace(QLatin1Char('|'), QLatin1Char('l'));
    // Has to come before the single signs are replaced: "[x <> y]" becomes "[x!=y]", where the
    // later steps alone would give "[x_lt__gt_y]".
    file.replace(QStringLiteral("<>"), QStringLiteral("!="));
    file.replace(QChar(0x22a5), QStringLiteral("_perp_"));
    file.replace(QLatin1Char('/'), QStringLiteral("_div_"));
    // Only the sign itself is replaced, so "[x >= 2]" becomes "[x_gt_=2]".
    file.replace(QLatin1Char('>'), QStringLiteral("_gt_"));
    file.replace(QLatin1Char('<'), QStringLiteral("_lt_"));
    // Added after the spaces were removed, so the space in front of "Dark" stays in the file name.
    if (dark)
        file += QStringLiteral(" Dark");
    // Only the width counts, as the pictures are square. loadMathPaletteIcons rounds the same
    // product for the size it records, and the two must agree.
    const long pixels = std::lround(baseSize.width() * scale);
    return file + QStringLiteral(" (%1px).png").arg(pixels);
}

namespace {

// An icon of picture files of known sizes that reads a file only when a pixmap near its size is
// asked for: the palette has 1530 pictures, and an editor shows one size of one variant. Picks
// the size as QIcon's own file engine does: the smallest at least as large as asked for, else the
// largest, scaled down to fit.
class LazyFileIconEngine : public QIconEngine
{
public:
    // Records the file without opening it. The size is taken on the caller's word and steers the
    // choice of file, so it should be the picture's real pixel size.
    void addFile(const QString& path, QSize size) { m_files.append({path, size, QPixmap(), false}); }

    // The size pixmap() will deliver: the chosen picture's own size, shrunk to fit the request
    // with its proportions kept, and never enlarged. With sides from 40 to 120, a request for
    // 45x45 picks the 50 file and gives 45x45, 200x200 gives 120x120, and 100x30 picks the 60 file
    // and gives 30x30.
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const Entry* entry = bestMatch(size, mode, state);
        if (!entry)
            return QSize();
        QSize actual = entry->size;
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    // Chooses a file, reads it if this is its first use, then scales it and adapts it to the mode.
    // The result is null when there is no file for the state or the file cannot be read.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // One set of pictures serves every mode, so the choice is made for Normal and the mode's
        // look is added at the end.
        Entry* entry = bestMatch(size, QIcon::Normal, state);
        if (!entry)
            return QPixmap();
        if (!entry->loaded) {
            entry->pixmap = QPixmap(entry->path);
            // Set even when reading failed, so that a bad file is tried once and not on every
            // repaint.
            entry->loaded = true;
        }
        // A copy, so scaling and mode changes leave the stored picture at full size for the next
        // request.
        QPixmap result = entry->pixmap;
        if (result.isNull())
            return result;
        const QSize actual = actualSize(size, QIcon::Normal, state);
        // The target already has the right proportions, so ignoring the aspect ratio distorts
        // nothing; it only makes the result match that size exactly.
        if (result.size() != actual && actual.isValid())
            result = result.scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Disabled and Selected are derived from the normal picture by the application's style.
        // Without a style the plain picture is returned.
        if (mode != QIcon::Normal && mode != QIcon::Active) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            if (QStyle* style = QApplication::style())
                result = style->generatedIconPixmap(mode, result, &option);
        }
        return result;
    }

    // Asks for device pixels instead of logical ones, so that the picture stays sharp on a scaled
    // screen: a 40x40 rectangle at ratio 1.5 asks for 60x60 and gets the 60-pixel file unscaled.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        // Tells the painter that the pixmap is already in device pixels. Both calls must use the
        // same ratio.
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, picture);
    }

    // Answers from the recorded sizes without reading a file. Only Normal and Off have files of
    // their own, so other combinations report none.
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        QList<QSize> sizes;
        if (mode != QIcon::Normal || state != QIcon::Off)
            return sizes;
        for (const Entry& entry : m_files)
            sizes.append(entry.size);
        return sizes;
    }

    QString key() const override { return QStringLiteral("LazyFileIconEngine"); }
    // The copy takes over the file list with the pictures read so far; from then on each engine
    // loads for itself. The caller owns the copy.
    QIconEngine* clone() const override { return new LazyFileIconEngine(*this); }

private:
    // One picture file and, after its first use, its contents.
    struct Entry
    {
        QString path;
        // In pixels, as given to addFile; it is not read from the file.
        QSize size;
        // Null until the first request, and still null after a failed read.
        QPixmap pixmap;
        // Whether reading was tried. The pixmap alone cannot tell, since it is null both before
        // the first try and after a failure.
        bool loaded;
    };

    // Compares areas, not sides. A request for 45x45 (2025) passes over 40x40 (1600) and takes
    // 50x50 (2500); one for 150x150 (22500) exceeds 120x120 (14400) and falls back to that largest
    // file. There are no pictures for the On state. The pointer goes into m_files and holds only
    // until the list changes.
    Entry* bestMatch(const QSize& size, QIcon::Mode, QIcon::State state)
    {
        if (state != QIcon::Off || m_files.isEmpty())
            return nullptr;
        const long wanted = long(size.width()) * size.height();
        Entry* smallestLarger = nullptr;
        Entry* largest = nullptr;
        // Iterates by non-const reference because pixmap() stores the loaded picture through the
        // returned pointer.
        for (Entry& entry : m_files) {
            const long area = long(entry.size.width()) * entry.size.height();
            if (!largest || area > long(largest->size.width()) * largest->size.height())
                largest = &entry;
            if (area >= wanted
                && (!smallestLarger || area < long(smallestLarger->size.width()) * smallestLarger->size.height()))
                smallestLarger = &entry;
        }
        return smallestLarger ? smallestLarger : largest;
    }

    QList<Entry> m_files;
};

} // namespace

// Gives each entry a light and a dark icon with up to nine sizes each. It needs a filled entry
// table; with an empty one it does nothing. That makes 18 file checks per entry, 1530 for the 85
// entries, and no picture is decoded here.
void loadMathPaletteIcons()
{
    initMathPaletteResource();
    const QSize base(mathIconBaseSize, mathIconBaseSize);
    const QMap<int, MMathPaletteEntry>& table = paletteEntryTable();
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        const QString name = mathPalettePictureName(it.value());
        auto* light = new LazyFileIconEngine;
        auto* dark = new LazyFileIconEngine;
        for (double scale : mathIconScales) {
            const int side = int(std::lround(mathIconBaseSize * scale));
            for (bool isDark : {false, true}) {
                const QString path = QStringLiteral(":/res/Math/") + mathIconFileName(name, base, scale, isDark);
                // A missing size is left out and not recorded, so the engine chooses among the
                // sizes that are there.
                if (!QFile::exists(path)) {
                    qWarning("Icon file not found: %s", qPrintable(path));
                    continue;
                }
                (isDark ? dark : light)->addFile(path, QSize(side, side));
            }
        }
        // The QIcon takes ownership of its engine. An entry whose pictures are all missing still
        // gets an icon, but one that yields null pixmaps.
        paletteIconTable(false).insert(it.value().text, QIcon(light));
        paletteIconTable(true).insert(it.value().text, QIcon(dark));
    }
}

// The text must match the entry's text exactly, spaces included. An unknown text gives a null
// icon, as does any text before loadMathPaletteIcons has run.
QIcon mathPaletteIcon(const QString& text, bool dark)
{
    return paletteIconTable(dark).value(text);
}
