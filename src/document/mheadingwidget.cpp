/*
 * Paints the top of a page on a shaded backdrop and lets the heading draw itself there at zoom
 * 1.0. The document, if set, supplies the page width through sizeHint(), which also gives
 * paintPreview() the size of the strip, so layout and drawing agree. Each shape goes to the
 * context's painter and to its sink, whichever are present. The heading is borrowed and must
 * outlive its use here.
 */
#include "mheadingwidget.h"

#include "mdocument.h"
#include "mheading.h"
#include "mpaintcontext.h"
#include "ovxpaintsink.h"
#include "roundingfunctions.h"
#include "colorscheme.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr int letterWidthTwips = 12240;
constexpr int stripHeightTwips = 3600;
constexpr int stripInset = 24;   // pixels between the widget's edges and the page strip

void fillRect(MPaintContext* ctx, const QRectF& rect, const QBrush& brush)
{
    if (QPainter* painter = ctx->painter())
        painter->fillRect(rect, brush);
    if (OvxPaintSink* sink = ctx->sink())
        sink->fillRect(ctx, rect, brush);
}

} // namespace

MHeadingWidget::MHeadingWidget(QWidget* parent)
    : QFrame(parent)
{
}

void MHeadingWidget::setDocument(MDocument* document)
{
    if (document == m_document)
        return;
    m_document = document;
    // The page width feeds sizeHint(), so the layout has to ask again.
    updateGeometry();
    update();
}

void MHeadingWidget::setHeading(MHeading* pHeading)
{
    // Passing the same pointer again does nothing, so a heading edited in place needs its own
    // update() call.
    if (pHeading == m_heading)
        return;
    m_heading = pHeading;
    update();
}

QSize MHeadingWidget::sizeHint() const
{
    int pageWidth = m_document ? m_document->pageSizeInTwips().width : letterWidthTwips;
    // A document whose page size is not set up yet shows a Letter page.
    if (pageWidth <= 0)
        pageWidth = letterWidthTwips;
    // Converts twips to pixels without a paint device. At 96 pixels to the inch a Letter page
    // gives 816 + 48 = 864 by 240.
    MPaintContext scratch;
    scratch.setupTwipMapping(0, 1.0);
    MIntSize size(pageWidth, stripHeightTwips);
    scratch.logicalToDeviceSize(size);
    return QSize(size.width + 2 * stripInset, size.height);
}

QSize MHeadingWidget::minimumSizeHint() const
{
    return sizeHint();
}

void MHeadingWidget::paintPreview(MPaintContext* ctx, int width, int height)
{
    // Until the application's global object exists, dark mode is the platform's colour scheme.
    const bool dark = platformIsDarkColorScheme();
    const double ratio = devicePixelRatioF();

    QLinearGradient backdrop(width / 10, 0, (width - 1) - width / 10, 0);
    backdrop.setColorAt(0, dark ? QColor(50, 50, 50) : QColor(200, 200, 200));
    backdrop.setColorAt(1, dark ? QColor(30, 30, 30) : QColor(160, 160, 160));
    fillRect(ctx, QRectF(0, 0, width, height), backdrop);

    // Centres the strip: with a hint of 864 in a widget 1000 wide, it starts at 136 / 2 + 24 = 92
    // and is 816 wide.
    const QSize hint = sizeHint();
    const QRect strip((width - hint.width()) / 2 + stripInset, stripInset, hint.width() - 2 * stripInset,
                      hint.height());
    fillRect(ctx, strip, QColor(QRgb(dark ? 0xF0F0F0 : 0xFFFFFF)));

    // Rings around the strip, fading outward, their corners rounder the further out they lie.
    ctx->save();
    if (QPainter* painter = ctx->painter())
        painter->setRenderHint(QPainter::Antialiasing, true);
    ctx->setBrush(Qt::NoBrush);
    QRectF ring = QRectF(strip).adjusted(0.5, 0.5, -0.5, -0.5);
    const int rings = roundToInt(ratio * 12);
    for (int i = 0; i < rings; ++i) {
        ring.adjust(-1, -1, 1, 1);
        QColor colour = dark ? QColor(10, 10, 10) : QColor(150, 150, 150);
        // Squared falloff in integers: with 12 rings the alpha is 150 at i = 0, 37 at i = 6 and 1
        // at i = 11.
        colour.setAlpha((i - rings) * (i - rings) * 150 / (rings * rings));
        ctx->setPen(QPen(colour));
        const double radius = ratio * 20 * i / rings;
        if (QPainter* painter = ctx->painter())
            painter->drawRoundedRect(ring, radius, radius);
        if (OvxPaintSink* sink = ctx->sink())
            sink->drawRoundedRect(ctx, ring, radius, radius);
    }
    ctx->restore();

    if (m_heading == nullptr)
        return;
    ctx->setupTwipMapping(0, 1.0);
    // The pixel corner can be converted only once the twip mapping is set; the translation then
    // puts the heading's origin there.
    MIntPoint corner(strip.x(), stripInset);
    ctx->deviceToLogicalPoint(corner);
    ctx->translate(corner.x, corner.y);
    int origin[2] = {0, 0};
    m_heading->paint(ctx, origin, 0);
}

void MHeadingWidget::paintEvent(QPaintEvent*)
{
    MPaintContext ctx(this);
    paintPreview(&ctx, width(), height());
}
