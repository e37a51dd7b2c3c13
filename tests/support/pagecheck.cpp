/*
 * Looks for words printed over one another in a PDF. pdftotext gives each word with its font box;
 * pdftocairo's SVG gives the outlines of the glyphs, whose ink boxes are shared out among those
 * words. Pairs of words on the same page are then compared, and each collision becomes a line of
 * the returned text. The steps depend on that order: the ink is matched to words already read, and
 * the comparison needs a list grouped by page. An empty result means no collision was found or a
 * needed tool is not installed.
 */
#include "pagecheck.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLineF>
#include <QPainterPath>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTransform>
#include <QXmlStreamReader>
#include <QtDebug>

#include <algorithm>
#include <optional>
#include <tuple>

namespace {

QString pdftotextPath()
{
    return QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
}

QString pdftocairoPath()
{
    return QStandardPaths::findExecutable(QStringLiteral("pdftocairo"));
}

// Overlap of two boxes beyond the tolerance in both directions.
bool overlaps(const QRectF& a, const QRectF& b)
{
    // Negative when the boxes lie apart: a right edge at 40 and a left edge at 45 give -5. Both
    // directions must exceed the tolerance, so boxes that merely touch do not count.
    const double wide = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
    const double high = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return wide > pdfWordOverlapTolerance && high > pdfWordOverlapTolerance;
}

// Gives a null rectangle for an empty list, which describe() uses to tell that no ink is known.
QRectF unite(const QList<QRectF>& boxes)
{
    QRectF all;
    for (const QRectF& box : boxes)
        all = all.isNull() ? box : all.united(box);
    return all;
}

// Whether a glyph of one word overlaps a glyph of the other.
bool glyphsOverlap(const PdfWord& a, const PdfWord& b)
{
    for (const QRectF& x : a.glyphs) {
        for (const QRectF& y : b.glyphs) {
            if (overlaps(x, y))
                return true;
        }
    }
    return false;
}

// The outline of an SVG path as pdftocairo writes it: absolute M, L, C and Z.
std::optional<QPainterPath> svgPath(QStringView data)
{
    // Numbers need no separator between them: "10-5" reads as 10 and -5.
    static const QRegularExpression token(QStringLiteral("\\s*(?:,\\s*)?([MLCZ]|[-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?)"));
    QPainterPath path;
    QChar command;
    QList<double> v;
    // Draws the numbers read after the command.
    auto flush = [&]() {
        const qsizetype arity = command == u'C' ? 6 : command == u'Z' ? 0 : 2;
        // Rejects a wrong count of numbers: "L 1 2 3" leaves 3 % 2 = 1 over. Z must have none.
        // Before the first command, only an empty list passes.
        if (command.isNull() || (arity == 0 ? !v.isEmpty() : v.isEmpty() || v.size() % arity != 0))
            return command.isNull() && v.isEmpty();
        if (command == u'Z')
            path.closeSubpath();
        for (qsizetype i = 0; i < v.size(); i += arity) {
            // Further pairs after an M are lines, as SVG has it: "M 0 0 5 0" moves to 0, 0 and
            // draws to 5, 0.
            if (command == u'M' && i == 0)
                path.moveTo(v[i], v[i + 1]);
            else if (command == u'C')
                path.cubicTo(v[i], v[i + 1], v[i + 2], v[i + 3], v[i + 4], v[i + 5]);
            else
                path.lineTo(v[i], v[i + 1]);
        }
        v.clear();
        return true;
    };
    qsizetype at = 0;
    for (auto it = token.globalMatch(data); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Each token must start where the last one ended. Otherwise the search would skip what it
        // cannot read, such as a relative "l", and return a wrong outline.
        if (m.capturedStart() != at)
            return std::nullopt;
        at = m.capturedEnd();
        const QStringView t = m.capturedView(1);
        if (t.front().isLetter()) {
            // A command is drawn only when the next letter shows that its numbers are complete;
            // the last one is drawn after the loop.
            if (!flush())
                return std::nullopt;
            command = t.front();
        } else {
            v << t.toDouble();
        }
    }
    if (!data.mid(at).trimmed().isEmpty() || !flush())
        return std::nullopt;
    return path;
}

// An SVG transform list of matrix, translate and scale.
std::optional<QTransform> svgTransform(QStringView text)
{
    static const QRegularExpression item(QStringLiteral("(matrix|translate|scale)\\s*\\(([^)]*)\\)"));
    QTransform all;
    qsizetype consumed = 0;
    for (auto it = item.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Only blanks may stand between items, so an unsupported one such as rotate fails the
        // whole list instead of being dropped. Empty text gives the identity.
        if (!text.mid(consumed, m.capturedStart() - consumed).trimmed().isEmpty())
            return std::nullopt;
        consumed = m.capturedEnd();
        QList<double> v;
        static const QRegularExpression separator(QStringLiteral("[\\s,]+"));
        for (const QStringView n : m.capturedView(2).split(separator, Qt::SkipEmptyParts)) {
            bool ok = false;
            v << n.toDouble(&ok);
            if (!ok)
                return std::nullopt;
        }
        // A missing second number differs by kind: translate(5) moves along x only, while scale(2)
        // scales both axes.
        QTransform t;
        if (m.capturedView(1) == u"matrix" && v.size() == 6)
            t = QTransform(v[0], v[1], v[2], v[3], v[4], v[5]);
        else if (m.capturedView(1) == u"translate" && (v.size() == 1 || v.size() == 2))
            t = QTransform::fromTranslate(v[0], v.size() == 2 ? v[1] : 0.0);
        else if (m.capturedView(1) == u"scale" && (v.size() == 1 || v.size() == 2))
            t = QTransform::fromScale(v[0], v.size() == 2 ? v[1] : v[0]);
        else
            return std::nullopt;
        // A list applies its rightmost item first.
        all = t * all;
    }
    if (!text.mid(consumed).trimmed().isEmpty())
        return std::nullopt;
    return all;
}

// A glyph as it lands on a page, with pages counted from 1. The origin is where the outline's own
// point 0, 0 falls, the start of its baseline.
struct PlacedGlyph
{
    int page = 0;
    QRectF ink;
    QPointF origin;
};

// The glyphs of every page of pdftocairo's SVG, in points from the page's top-left corner: the
// uses of the glyph outlines it defines (ids "glyph…").
QString readGlyphs(const QByteArray& svg, QList<PlacedGlyph>* glyphs)
{
    // What an open element hands down to its children. The transform is the product of its own and
    // those of all its ancestors.
    struct Element
    {
        QTransform transform;
        QString glyph; // the glyph being defined
        bool defining = false;
    };
    QHash<QString, QPainterPath> outlines;
    // The stack starts with a default element that is never removed, so last() is valid even for
    // the root.
    QList<Element> open{{}};
    int page = 0;
    // An SVG without page elements is taken as page 1.
    bool paged = false;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && open.size() > 1)
            open.removeLast();
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QStringView name = xml.name();
        // Starts as a copy of the parent, so the transform, the glyph and the defining state carry
        // down to nested elements.
        Element element = open.last();
        if (name == u"page") {
            ++page;
            paged = true;
        } else if (name == u"defs") {
            element.defining = true;
        } else if (element.defining && a.value(QLatin1String("id")).startsWith(u"glyph")) {
            element.glyph = a.value(QLatin1String("id")).toString();
        }
        if (a.hasAttribute(QLatin1String("transform"))) {
            const std::optional<QTransform> t = svgTransform(a.value(QLatin1String("transform")));
            if (!t)
                return QStringLiteral("unread transform \"%1\"").arg(a.value(QLatin1String("transform")));
            // Qt applies the left factor first: the element's own transform, then its parents'.
            element.transform = *t * element.transform;
        }
        open << element;
        if (name == u"path" && !element.glyph.isEmpty()) {
            const std::optional<QPainterPath> outline = svgPath(a.value(QLatin1String("d")));
            if (!outline)
                return QStringLiteral("unread outline of %1").arg(element.glyph);
            // A glyph may be made of several paths, which add up to one outline.
            outlines[element.glyph].addPath(element.transform.map(*outline));
        } else if (name == u"use" && !element.defining) {
            const QStringView target = a.value(QLatin1String("xlink:href"));
            const auto outline = outlines.constFind(target.mid(1).toString());
            // A use of something other than a known glyph is passed over, and so is a glyph
            // without an outline, such as a space, which leaves no ink.
            if (!target.startsWith(u'#') || outline == outlines.constEnd() || outline->isEmpty())
                continue;
            const QPointF at(a.value(QLatin1String("x")).toDouble(), a.value(QLatin1String("y")).toDouble());
            // The x and y shift comes before the element's transform: x = 10 under scale(2) lands
            // at 20.
            const QTransform place = QTransform::fromTranslate(at.x(), at.y()) * element.transform;
            glyphs->append({paged ? page : 1, place.map(*outline).boundingRect(), place.map(QPointF(0, 0))});
        }
    }
    if (xml.hasError())
        return xml.errorString();
    return QString();
}

// Share of the glyph's ink inside the box.
double inside(const QRectF& ink, const QRectF& box)
{
    const QRectF common = ink.intersected(box);
    // Ink of 4 by 5 with 4 by 3 of it in the box gives 12 / 20 = 0.6. The lower limit keeps the
    // divisor above zero for very thin ink.
    return common.width() * common.height() / std::max(ink.width() * ink.height(), 1e-6);
}

QString corners(const QRectF& box)
{
    return QStringLiteral("%1, %2 - %3, %4")
        .arg(box.left(), 0, 'f', 1)
        .arg(box.top(), 0, 'f', 1)
        .arg(box.right(), 0, 'f', 1)
        .arg(box.bottom(), 0, 'f', 1);
}

QString describe(const PdfWord& word)
{
    const QRectF ink = unite(word.glyphs);
    if (ink.isNull())
        return QStringLiteral("\"%1\" (%2)").arg(word.text, corners(word.box));
    return QStringLiteral("\"%1\" (%2; ink %3)").arg(word.text, corners(word.box), corners(ink));
}

} // namespace

bool pdfWordBoxesAvailable()
{
    return !pdftotextPath().isEmpty();
}

// Sets the error only on failure and then returns an empty list. The caller passes in an empty
// string and tests that, because a PDF without words also gives an empty list.
QList<PdfWord> pdfWords(const QString& pdf, QString* error)
{
    QProcess process;
    // The dash sends the result to standard output, which is parsed below.
    process.start(pdftotextPath(), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("pdftotext failed on %1: %2").arg(pdf, QString::fromLocal8Bit(process.readAllStandardError()));
        return {};
    }
    QList<PdfWord> words;
    int page = 0;
    QXmlStreamReader xml(process.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++page;
        } else if (xml.name() == QLatin1String("word")) {
            const QXmlStreamAttributes a = xml.attributes();
            PdfWord word;
            word.page = page;
            word.box = QRectF(QPointF(a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("yMin")).toDouble()),
                              QPointF(a.value(QLatin1String("xMax")).toDouble(), a.value(QLatin1String("yMax")).toDouble()));
            // Reads on to the word's end tag, so the attributes have to be taken before it.
            word.text = xml.readElementText();
            words << word;
        }
    }
    if (xml.hasError()) {
        *error = QStringLiteral("cannot read the words of %1: %2").arg(pdf, xml.errorString());
        return {};
    }
    return words;
}

bool pdfGlyphInkAvailable()
{
    return !pdftocairoPath().isEmpty();
}

// Returns a problem text, or empty on success. All failures return before the words are touched.
// On success the list may have grown and is in page order, so earlier indexes into it no longer
// hold.
QString pdfGlyphInk(const QString& pdf, QList<PdfWord>* words)
{
    // The folder and the SVG in it are removed when the function returns.
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("pages.svg"));
    QProcess process;
    process.start(pdftocairoPath(), {QStringLiteral("-svg"), pdf, svg});
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("pdftocairo failed on %1: %2").arg(pdf, QString::fromLocal8Bit(process.readAllStandardError()));
    QFile file(svg);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("pdftocairo wrote no outlines of %1").arg(pdf);
    QList<PlacedGlyph> glyphs;
    const QString problem = readGlyphs(file.readAll(), &glyphs);
    if (!problem.isEmpty())
        return QStringLiteral("cannot read the glyphs of %1: %2").arg(pdf, problem);

    // Every glyph goes to the word whose font box holds its ink best, then holds its origin (the
    // baseline's start lies in the box unless the word is turned); a word takes as many glyphs as
    // it has characters, so a word printed on the very spot of another keeps its own glyphs.
    struct Fit
    {
        double score;
        double distance;
        qsizetype glyph;
        qsizetype word;
    };
    QList<Fit> fits;
    QList<qsizetype> room(words->size());
    for (qsizetype w = 0; w < words->size(); ++w) {
        PdfWord& word = (*words)[w];
        word.glyphs.clear();
        // An upper limit, not an exact count: a ligature draws several characters with one glyph.
        room[w] = word.text.size();
        for (qsizetype g = 0; g < glyphs.size(); ++g) {
            const PlacedGlyph& glyph = glyphs.at(g);
            if (glyph.page != word.page || !glyph.ink.intersects(word.box))
                continue;
            // Ranges from 0 to 2. The origin outweighs any share of ink: 0.6 of the ink with the
            // origin scores 1.6 and beats a box that holds all the ink without it, at 1.0.
            const double score = inside(glyph.ink, word.box) + (word.box.contains(glyph.origin) ? 1.0 : 0.0);
            fits << Fit{score, QLineF(glyph.ink.center(), word.box.center()).length(), g, w};
        }
    }
    // The swapped scores put the highest first, while nearer centres win ties. The indexes come
    // last to settle equal fits, so the result is the same on each run.
    std::sort(fits.begin(), fits.end(), [](const Fit& a, const Fit& b) {
        return std::tie(b.score, a.distance, a.glyph, a.word) < std::tie(a.score, b.distance, b.glyph, b.word);
    });
    QList<bool> placed(glyphs.size(), false);
    for (const Fit& fit : fits) {
        // Best fits are served first, each glyph once. Where two words "ab" share a spot with four
        // glyphs, the first word to take two is full, and the other two go to the second word.
        if (placed[fit.glyph] || room[fit.word] == 0)
            continue;
        placed[fit.glyph] = true;
        --room[fit.word];
        (*words)[fit.word].glyphs << glyphs.at(fit.glyph).ink;
    }
    // A word none of whose glyphs were read (an outline pdftocairo wrote otherwise) keeps its font box.
    for (PdfWord& word : *words) {
        if (word.glyphs.isEmpty())
            word.glyphs << word.box;
    }
    // Ink that no word took joins the list as an entry of its own, so that it is compared with the
    // words too.
    for (qsizetype g = 0; g < glyphs.size(); ++g) {
        if (!placed[g])
            words->append({glyphs.at(g).page, pdfGlyphOutsideWords, glyphs.at(g).ink, {glyphs.at(g).ink}});
    }
    // The entries just added stand at the end, but wordCollisions() stops at the first change of
    // page, so pages must be brought together again. The stable sort keeps the order within a
    // page.
    std::stable_sort(words->begin(), words->end(), [](const PdfWord& a, const PdfWord& b) { return a.page < b.page; });
    return QString();
}

QList<PdfWordCollision> wordCollisions(const QList<PdfWord>& words, PdfWordBoxes boxes)
{
    QList<PdfWordCollision> collisions;
    // One box around all the ink of each word, worked out once, spares most pairs the comparison
    // glyph by glyph.
    QList<QRectF> inks;
    for (const PdfWord& word : words)
        inks << unite(word.glyphs);
    for (qsizetype i = 0; i < words.size(); ++i) {
        const PdfWord& a = words.at(i);
        // Starting after i reports each pair once and never compares a word with itself. The loop
        // ends at the first word of another page, so the list must be grouped by page.
        for (qsizetype j = i + 1; j < words.size() && words.at(j).page == a.page; ++j) {
            const PdfWord& b = words.at(j);
            // Font mode reports overlapping font boxes as well as overlapping ink; the other mode
            // reports ink alone. The boxes around the ink can cross where no two glyphs meet,
            // hence the second test.
            if ((boxes == PdfWordBoxes::Font && overlaps(a.box, b.box))
                || (overlaps(inks.at(i), inks.at(j)) && glyphsOverlap(a, b)))
                collisions << PdfWordCollision{a, b};
        }
    }
    return collisions;
}

QString pdfPageCheck(const QString& pdf, PdfWordBoxes boxes)
{
    if (!pdfWordBoxesAvailable()) {
        // Static, so the note appears once per process however many files are checked.
        static bool noted = false;
        if (!noted)
            qInfo("pdftotext is not installed: the printed pages are not checked for words over words");
        noted = true;
        return QString();
    }
    QString error;
    QList<PdfWord> words = pdfWords(pdf, &error);
    if (!error.isEmpty())
        return error;
    // A PDF without words counts as a problem, since it would otherwise pass with nothing
    // compared.
    if (words.isEmpty())
        return QStringLiteral("%1 prints no word").arg(QFileInfo(pdf).fileName());
    // Ink is read in both modes when the tool is there. Without it, Font mode goes on with the
    // font boxes alone, while Glyphs mode has nothing to compare and returns empty.
    if (pdfGlyphInkAvailable()) {
        error = pdfGlyphInk(pdf, &words);
        if (!error.isEmpty())
            return error;
    } else if (boxes == PdfWordBoxes::Glyphs) {
        static bool noted = false;
        if (!noted)
            qInfo("pdftocairo is not installed: the printed pages are not checked for glyphs over glyphs");
        noted = true;
        return QString();
    }
    QStringList lines;
    const QString file = QFileInfo(pdf).fileName();
    for (const PdfWordCollision& c : wordCollisions(words, boxes))
        lines << QStringLiteral("%1 page %2: %3 over %4").arg(file).arg(c.first.page).arg(describe(c.first), describe(c.second));
    return lines.join(QLatin1Char('\n'));
}
