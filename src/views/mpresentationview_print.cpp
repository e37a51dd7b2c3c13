// The presentation window's printing: the shown slots scaled together onto one page with separator
// lines between them, and a footer in files.

#include "mpresentationview.h"
#include "mpresentationviewform.h"

#include "colorscheme.h"
#include "mathfonts.h"
#include "mdocument.h"
#include "mpaintcontext.h"
#include "mpresentationviewwidget.h"
#include "prompts.h"
#include "textruns.h"


#include <QApplication>
#include <QDate>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPrinter>

#include <algorithm>

namespace {

// Page margins of the printout, in inches.
const QMarginsF presentationMargins(0.675, 0.4, 0.5, 0.3);
// Highest resolution printed at; a higher one is lowered to printResolution.
constexpr int resolutionCap = 1200;
constexpr int printResolution = 600;
// Screen pixels between printed slots; the separators run through the middle of the gap.
constexpr int slotGap = 100;
// Half of slotGap, so a separator lies midway between two slots; the two values must change
// together.
constexpr int separatorOffset = 50;
// The footer: 6 pt in twips, and the baseline's distance below the paint rectangle.
constexpr int footerPixelSize = 120;
// In twips, about 0.11 inch, which falls within the 0.3 inch bottom margin set before the dialog
// (432 twips).
constexpr int footerDrop = 160;

} // namespace

// Runs the print dialog, remembers the orientation chosen there and prints the shown slots on one
// page.
void MPresentationView::on_actionPrint_triggered()
{
    QPrinter printer(QPrinter::HighResolution);
    // Without a document the printer keeps its default page size.
    if (MDocument* doc = document())
        printer.setPageSize(QPageSize(QPageSize::PageSizeId(doc->pageSizeCode())));
    printer.setPageOrientation(m_defaultPrintOrientation == 0 ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(presentationMargins, QPageLayout::Inch);
    MPrintRange range;
    range.offered = false;
    // A refused dialog leaves here, before the orientation is saved or a page is started.
    if (!promptPrint(this, &printer, &range))
        return;

    // Read back from the printer because the dialog may have changed it. Settings are written only
    // when it differs from the remembered one: 0 is landscape, 1 portrait.
    const QPageLayout::Orientation chosen = printer.pageLayout().orientation();
    if (chosen == QPageLayout::Landscape && m_defaultPrintOrientation == 1) {
        m_defaultPrintOrientation = 0;
        saveSettings();
    } else if (chosen == QPageLayout::Portrait && m_defaultPrintOrientation == 0) {
        m_defaultPrintOrientation = 1;
        saveSettings();
    }
    // Must precede printQuestions, which takes its page size in pixels from the device's
    // resolution. A 1200 dpi printer prints at 600, while a 600 dpi one is left as it is.
    if (printer.resolution() >= resolutionCap)
        printer.setResolution(printResolution);
    printQuestions(&printer);
}

void MPresentationView::printQuestions(QPaintDevice* device)
{
    auto* paged = dynamic_cast<QPagedPaintDevice*>(device);
    if (!paged)
        return;
    const QRect paintRect = paged->pageLayout().paintRectPixels(device->logicalDpiX());
    const double pageW = paintRect.width();
    const double pageH = paintRect.height();

    const MPresentationViewForm& f = *m_form;
    MPresentationViewWidget* tl = f.questionWidgetTL;
    MPresentationViewWidget* tr = f.questionWidgetTR;
    MPresentationViewWidget* bl = f.questionWidgetBL;
    MPresentationViewWidget* br = f.questionWidgetBR;
    // The composite of the shown slots in screen pixels.
    double g = tr->width() + tl->width();
    // Both sums suit three and four questions, where two columns and two rows show. The smaller
    // setups cut them back, since the widgets they leave out must not count towards the scale.
    double h = tl->height() + bl->height();
    switch (m_problemSetup) {
    case OneQuestion:
        g = tl->width();
        h = tl->height();
        break;
    case TwoLeftRight:
        h = tl->height();
        break;
    case TwoTopBottom:
        g = tl->width();
        break;
    default:
        break;
    }
    const double w = tl->width();
    const double t = tl->height();
    // Nothing laid out yet: there is no scale to fit.
    if (g <= 0 || h <= 0)
        return;

    MPaintContext ctx(device);
    QPainter* painter = ctx.painter();
    if (!painter || !painter->isActive())
        return;

    // printSlot fills each slot with its widget's background brush, so in a dark scheme the frames
    // turn white before the first slot is drawn.
    const bool dark = platformIsDarkColorScheme();
    if (dark) {
        QPalette white = QApplication::palette("QFrame");
        white.setColor(QPalette::All, QPalette::Window, QColor(255, 255, 255));
        for (QFrame* frame : frames())
            frame->setPalette(white);
    }

    // The offset is in unscaled screen pixels; printSlot applies the scale to it as well as to the
    // content.
    const auto renderSlot = [&](MPresentationViewWidget* widget, double s, double x, double y) {
        widget->printSlot(&ctx, s, QPointF(x, y));
    };
    // Takes a scale for each axis, so a line can stretch to the page's edge along its length while
    // its position across keeps the slots' scale. The reset stops the previous slot's or line's
    // scale from building up.
    const auto separator = [&](double sx, double sy, double x1, double y1, double x2, double y2) {
        ctx.resetTransform();
        ctx.scale(sx, sy);
        ctx.setPen(QPen());
        ctx.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    };

    const double gapped = slotGap;
    const double middle = separatorOffset;
    switch (m_problemSetup) {
    case OneQuestion: {
        const double s = std::min(pageW / g, pageH / h);
        renderSlot(tl, s, 0, 0);
        break;
    }
    case TwoLeftRight: {
        // The smaller ratio keeps both directions on the page. With two slots of 900 x 1000 on a
        // page of 4000 x 3000, s = min(3, 4000 / 1900) = 2.105: the right slot starts at 1000 x
        // 2.105 = 2105 and the separator stands at 950 x 2.105 = 2000, drawn 3000 high by its own
        // vertical scale of 3.
        const double s = std::min(pageH / h, pageW / (g + gapped));
        renderSlot(tl, s, 0, 0);
        renderSlot(tr, s, w + gapped, 0);
        separator(s, pageH / h, w + middle, 0, w + middle, h);
        break;
    }
    case TwoTopBottom: {
        const double s = std::min(pageH / (h + gapped), pageW / g);
        renderSlot(tl, s, 0, 0);
        renderSlot(bl, s, 0, t + gapped);
        separator(pageW / g, s, 0, t + middle, g, t + middle);
        break;
    }
    case ThreeQuestions: {
        const double s = std::min(pageH / (h + gapped), pageW / (g + gapped));
        renderSlot(tl, s, 0, 0);
        renderSlot(tr, s, w + gapped, 0);
        renderSlot(bl, s, 0, t + gapped);
        // Runs the full page height, beside the empty bottom right quarter too.
        separator(s, pageH / (h + gapped), w + middle, 0, w + middle, h + gapped);
        // Under the left column only.
        separator(s, s, 0, t + middle, w + middle, t + middle);
        break;
    }
    default: {
        const double s = std::min(pageH / (h + gapped), pageW / (g + gapped));
        renderSlot(tl, s, 0, 0);
        renderSlot(tr, s, w + gapped, 0);
        renderSlot(bl, s, 0, t + gapped);
        renderSlot(br, s, w + gapped, t + gapped);
        separator(s, pageH / (h + gapped), w + middle, 0, w + middle, h + gapped);
        separator(pageW / (g + gapped), s, 0, t + middle, g + gapped, t + middle);
        break;
    }
    }

    // Has to wait until the last slot is drawn, because printSlot reads the palette at the time of
    // drawing.
    if (dark)
        updateForDarkLightMode();
    // Needs the painter still active, so it comes before end().
    drawPrintFooter(&ctx, paintRect);
    painter->end();
}

void MPresentationView::drawPrintFooter(MPaintContext* ctx, const QRect& paintRect)
{
    if (!ctx->isPrintingToFile())
        return;
    // The last separator leaves its scale on the context, which would distort the twip mapping set
    // next.
    ctx->resetTransform();
    // Twips from the paint rectangle's top-left corner, y upward.
    ctx->setupTwipMapping(0, 1.0);
    // Converted in place from device pixels to twips: a width of 6000 pixels at 600 dpi becomes
    // 14400.
    MIntSize area(paintRect.width(), paintRect.height());
    ctx->deviceToLogicalSize(area);

    QFont font = *defaultMathFont();
    // A pixel here is one logical unit, a twip under this mapping, so the size is the same at
    // every printer resolution.
    font.setPixelSize(footerPixelSize);
    // With y upward, below the rectangle is negative: a height of 10000 twips puts the baseline at
    // -10160.
    const int baseline = -area.height - footerDrop;
    const QColor filler(Qt::white);

    const QString notice =
        tr("Copyright \u00a9 %1 Velto Software. Made with %2.").arg(QDate::currentDate().year()).arg(productName());
    int left[2] = {0, baseline};
    drawInterleavedText(ctx, font, notice, left, QColor(Qt::black), filler);

    // Nearly white: it reads in the file's text but hardly shows on the page.
    const QString line = tr("Printed from the %1 presentation view").arg(productName());
    int right[2] = {area.width, baseline};
    drawInterleavedTextLeftward(ctx, font, line, right, QColor(254, 254, 254), filler);
}
