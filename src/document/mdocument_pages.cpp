// The page routine: one walk lays the whole assignment out from the top and draws one page of it.

#include "mdocument.h"

#include "mathfonts.h"
#include "mgenerator.h"
#include "mpagecursor.h"
#include "mpaintcontext.h"
#include "mpreferences.h"
#include "roundingfunctions.h"
#include "textruns.h"

#include <QDate>
#include <QPagedPaintDevice>
#include <QPrinter>

#include <algorithm>
#include <limits>

namespace {

MLayoutBox measureText(MPaintContext* ctx, const QFont& font, const QString& text)
{
    int origin[2] = {0, 0};
    MLayoutBox box;
    return drawTextRun(box, ctx, font, text, origin, true);
}

// The widest of the filler letters drawInterleavedText may put between characters.
int widestFillerLetter(MPaintContext* ctx, const QFont& font)
{
    int widest = 0;
    for (char16_t c = 65; c < 65 + 58; ++c)
        widest = std::max(widest, measureText(ctx, font, QString(QChar(c))).width());
    return widest;
}

// The most an interleaved run of text can take: its characters one by one, and a widest filler
// between each two.
int interleavedWidthBound(MPaintContext* ctx, const QFont& font, const QString& text, int filler)
{
    int width = 0;
    for (const QChar c : text)
        width += measureText(ctx, font, QString(c)).width() + filler;
    return text.isEmpty() ? 0 : width - filler;
}

// The text broken between words into lines whose interleaved runs fit room; a word wider than
// room takes a line of its own.
QStringList interleavedLines(MPaintContext* ctx, const QFont& font, const QString& text, int room, int filler)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (line.isEmpty() || interleavedWidthBound(ctx, font, longer, filler) <= room) {
            line = longer;
        } else {
            lines << line;
            line = word;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

QFont pageNumberFont()
{
    return scaledFont(*defaultMathFont(), 5, 6);
}

QFont footerFont()
{
    QFont font = *defaultMathFont();
    font.setPixelSize(120);
    return font;
}

} // namespace

int MDocument::footerBandHeight()
{
    MPaintContext ctx;
    ctx.setupTwipMapping(0, 1.0);
    const int number = measureText(&ctx, pageNumberFont(), QStringLiteral("-0123456789-")).height();
    const int footer = measureText(&ctx, footerFont(), QStringLiteral("Copyright \u00a9 Velto")).height();
    return std::max(number, footer);
}

void MDocument::drawPage(MPaintContext* ctx, int page, bool oddAnswersOnly, bool includeAnswerKey,
                         MPageCursor* givenCursor, bool noFooter)
{
    MPageCursor ownCursor;
    if (!givenCursor)
        ownCursor = initPageCursor();
    MPageCursor& cursor = givenCursor ? *givenCursor : ownCursor;
    cursor.setDocumentLayout(printableSize().width, m_tightLayout, &m_sets);

    // The page number stands centred on the bottom edge of the content area. The measuring page
    // is never drawn: it gets no number either.
    const MIntRect content = pageContentRect();
    const bool numbered = MPreferences::global().pageNum && m_pageCount > 1 && page != MeasuringPage;
    const QFont numberFont = pageNumberFont();
    const QString number = QStringLiteral("-%1-").arg(page);
    int numberAt[2] = {std::numeric_limits<int>::max(), 0};
    if (numbered) {
        const MLayoutBox box = measureText(ctx, numberFont, number);
        numberAt[0] = (content.left + content.right - box.width()) / 2;
        numberAt[1] = content.bottom + box.descent();
    }

    if (!noFooter)
        drawFooter(ctx, numberAt[0]);

    // The heading is drawn on page 1 only but takes its room in every pass.
    int origin[2] = {0, 0};
    MIntSize headingBox = m_heading.paint(ctx, origin, page != 1).size();
    MIntPoint position;
    cursor.place(&headingBox, &position, MPageCursor::PlaceFullWidth);

    if (numbered) {
        MLayoutBox drawn;
        drawTextRun(drawn, ctx, numberFont, number, numberAt, false);
    }

    // Sets a running generation is filling belong to its workers until it ends.
    if (isBeingGenerated())
        return;

    // Questions made on another page get this page's figures before any of them is measured.
    for (CPosition pos = m_sets.headPosition(); pos;)
        static_cast<MGenerator*>(m_sets.next(pos))->fitToPage();

    // Drawing a page records anew which directions stand on it: those recorded there by an
    // earlier drawing may have moved since, to a page not drawn again yet.
    CString lastDirections;
    for (CPosition pos = m_sets.headPosition(); pos;) {
        auto* set = static_cast<MGenerator*>(m_sets.next(pos));
        if (set->directionsPlacement().page == page)
            set->directionsPlacement().clear();
        if (cursor.currentPage() > page)
            continue;
        auto* next = pos ? static_cast<MGenerator*>(m_sets.valueAt(pos)) : nullptr;
        const CString directions = set->effectiveDirections();
        set->layoutQuestions(ctx, &cursor, directions == lastDirections ? 1 : 0, page, next);
        if (set->questionCount() > 0)
            lastDirections = directions;
    }

    if (!includeAnswerKey || cursor.currentPage() > page)
        return;

    // The answer key always starts on a fresh page.
    cursor.newPage();
    CString title = m_heading.title;
    title.trim(" \t");
    const QString text = m_heading.includeVersion
        ? tr("Answers to %1 (ID: %2)").arg(title.toQString()).arg(m_heading.version)
        : tr("Answers to %1").arg(title.toQString());
    const QFont titleFont = largeMathFont();
    const MLayoutBox measured = measureText(ctx, titleFont, text);
    MIntSize titleBox = measured.size();
    cursor.place(&titleBox, &position, MPageCursor::PlaceFullWidth);
    if (cursor.currentPage() == page) {
        const int contentWidth = content.right - content.left;
        int at[2] = {content.left + (contentWidth - measured.width()) / 2, position.y - measured.ascent()};
        MLayoutBox drawn;
        drawTextRun(drawn, ctx, titleFont, text, at, false);
    }
    // Half a title line of room below the title.
    MIntSize gap(measured.width(), measured.height() / 2);
    cursor.place(&gap, &position, MPageCursor::PlaceFullWidth);

    for (CPosition pos = m_sets.headPosition(); pos && cursor.currentPage() <= page;)
        static_cast<MGenerator*>(m_sets.next(pos))->paintAnswerKey(ctx, &cursor, page, oddAnswersOnly ? 1 : 0);
}

void MDocument::drawScreenPage(MPaintContext* ctx, int page)
{
    drawPage(ctx, page, false, true, nullptr, true);
}

void MDocument::printPages(MPaintContext* ctx, int from, int to, bool oddAnswersOnly, bool firstPageStarted)
{
    QPainter* painter = ctx->painter();
    if (painter && !dynamic_cast<QPagedPaintDevice*>(painter->device()))
        return;
    for (int i = from; i <= to; ++i) {
        if (!(i == from && firstPageStarted))
            ctx->newPage();
        drawPage(ctx, i, oddAnswersOnly, true, nullptr, false);
    }
}

void MDocument::drawFooter(MPaintContext* ctx, int stopX)
{
    const QFont font = footerFont();
    const QColor textColour = ctx->isPrintingToFile() ? QColor(Qt::black) : QColor(254, 254, 254);
    const QColor fillerColour(Qt::white);

    MIntRect margins = m_margins;
    QPainter* painter = ctx->painter();
    if (auto* printer = painter ? dynamic_cast<QPrinter*>(painter->device()) : nullptr) {
        const QMarginsF inches = printer->pageLayout().margins(QPageLayout::Inch);
        margins.set(roundToInt(inches.left() * 1440), roundToInt(inches.top() * 1440),
                    roundToInt(inches.right() * 1440), roundToInt(inches.bottom() * 1440));
    }
    const MIntSize page = pageSizeInTwips();
    const MIntRect rect(margins.left, -std::abs(margins.top), page.width - margins.right,
                        std::abs(margins.bottom) - page.height);

    const QString text = tr("Copyright \u00a9 %1 Velto Software. Made with Velto.").arg(QDate::currentDate().year());
    const MLayoutBox box = measureText(ctx, font, text);
    // The letter-spaced line stays inside the rectangle and a filler's width short of stopX; what
    // does not fit goes on below, line by line.
    const int filler = widestFillerLetter(ctx, font);
    const int right = stopX == std::numeric_limits<int>::max() ? rect.right : std::min(rect.right, stopX - filler);
    int baseline = rect.bottom + box.descent();
    for (const QString& line : interleavedLines(ctx, font, text, right - rect.left, filler)) {
        int origin[2] = {rect.left, baseline};
        drawInterleavedText(ctx, font, line, origin, textColour, fillerColour);
        baseline -= box.height();
    }
}
