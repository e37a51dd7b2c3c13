/*
 * Draws one page into a pixmap and answers the questions of size and position that depend on the
 * zoom. Changes of zoom, page set-up, pixel ratio or palette only set flags; painting, the image
 * accessors and the view's hit tests then reach renderPage through renderIfStale. There the
 * background is laid down in image pixels, after which the context is switched to twips with its
 * origin at the paper's corner for the remaining layers. Conversions outside drawing share a
 * second context on a scratch pixmap, set up again on each use.
 */
#include "mscreenpage.h"

#include "colorscheme.h"
#include "mdocument.h"
#include "mpaintcontext.h"
#include "mpreferences.h"
#include "mscreenassignment.h"
#include "msystemwatcher.h"
#include "roundingfunctions.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cmath>
#include <cstdlib>

namespace {

// Twips from millimetres or inches, halves away from zero.
constexpr int letterHoleX = 720;        // 0.5 inch
constexpr int letterHoleSpacing = 6120; // 4.25 inches
constexpr int letterHoleRadius = 225;   // 5/32 inch
// An inch is 1440 twips or 25.4 mm, so 12 mm give 12 * 1440 / 25.4 = 680.3, rounded to 680.
constexpr int metricHoleX = 680;        // 12 mm
constexpr int metricHoleSpacing = 4535; // 80 mm
constexpr int metricHoleRadius = 170;   // 3 mm

// Page-size codes of the document.
constexpr int pageSizeLetter = 0;
constexpr int pageSizeA3 = 6;
constexpr int pageSizeA4 = 7;
constexpr int pageSizeA5 = 8;

constexpr int landscape = 1;

// The image size at scale pixels per device-independent pixel.
QSize scaledSize(const QSize& size, double scale)
{
    return QSize(roundToInt(size.width() * scale), roundToInt(size.height() * scale));
}

// Computed in double because the product can exceed an int: 50000 x 50000 is 2.5 billion.
double pixelCount(const QSize& size)
{
    return double(size.width()) * double(size.height());
}

} // namespace

MScreenPage::MScreenPage(int pageNumber, MDocument* document, QWidget* parent)
    : QWidget(parent)
    , m_pageNumber(pageNumber)
    , m_document(document)
    , m_view(qobject_cast<MScreenAssignment*>(parent))
    , m_pagePixmap(1, 1)
    , m_scratchPixmap(5, 5)
{
    m_pagePixmap.fill(Qt::transparent);
    m_scratchPixmap.fill(Qt::transparent);
    // The context paints on the scratch pixmap, so it must be destroyed before that pixmap.
    m_conversion = std::make_unique<MPaintContext>(&m_scratchPixmap);
    m_watcher = new MSystemWatcher(this, this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Moves must arrive without a pressed button for the hover outline. The page handles no mouse
    // events itself, so they pass on to the parent view.
    setMouseTracking(true);
    // The listener captures this, so its id is kept for the destructor to remove it.
    if (m_view)
        m_zoomListenerId = m_view->zoomListeners().add([this] { pixelSizeChanged(); });
    if (m_document)
        m_pageSetupListenerId = m_document->pageSetupChanged().add([this] { pixelSizeChanged(); });
    m_devicePixelRatio = devicePixelRatioF();
    connect(m_watcher, &MSystemWatcher::devicePixelRatioChanged, this, &MScreenPage::onDevicePixelRatioChanged);
    connect(m_watcher, &MSystemWatcher::paletteChanged, this, &MScreenPage::onPaletteChanged);
}

// The view and the document are held by QPointer, so whichever was destroyed first is null here
// and is skipped.
MScreenPage::~MScreenPage()
{
    if (m_view)
        m_view->zoomListeners().remove(m_zoomListenerId);
    if (m_document)
        m_document->pageSetupChanged().remove(m_pageSetupListenerId);
    // Deleted here because the QWidget destructor would delete it as a child only after this
    // class's members are gone.
    delete m_watcher;
    m_conversion.reset();
}

int MScreenPage::zoom() const
{
    return m_view ? m_view->zoom() : 100;
}

// One context is shared by all conversions and mapped again on each call, as the zoom may have
// changed. Use the result at once: the next call may give it another scale.
MPaintContext* MScreenPage::conversionContext(double scale) const
{
    m_conversion->setupTwipMapping(0, scale);
    return m_conversion.get();
}

// The margin does not grow with the zoom: paper 816 pixels wide gives 816 + 2 * 12 = 840.
QSize MScreenPage::sizeHint() const
{
    if (!m_document)
        return QSize(0, 0);
    MIntSize size = m_document->pageSizeInTwips();
    conversionContext(zoom() / 100.0)->logicalToDeviceSize(size);
    return QSize(size.width + 2 * margin, size.height + 2 * margin);
}

// The margin comes off before the conversion because it is in pixels; logicalToWidget does the
// reverse and adds it last.
MIntPoint MScreenPage::widgetToLogical(int x, int y) const
{
    MIntPoint point(x - margin, y - margin);
    conversionContext(zoom() / 100.0)->deviceToLogicalPoint(point);
    return point;
}

MIntPoint MScreenPage::logicalToWidget(const MIntPoint& point) const
{
    MIntPoint result = point;
    conversionContext(zoom() / 100.0)->logicalToDevicePoint(result);
    result.x += margin;
    result.y += margin;
    return result;
}

const QPixmap& MScreenPage::pagePixmap()
{
    renderIfStale();
    return m_pagePixmap;
}

double MScreenPage::renderScale()
{
    renderIfStale();
    return m_renderScale;
}

void MScreenPage::markStale()
{
    m_stale = true;
    update();
}

void MScreenPage::markLayoutStale()
{
    m_layoutStale = true;
    markStale();
}

void MScreenPage::renderIfStale()
{
    // A page never drawn is let through even during a generation. When drawing is held back the
    // flag stays set, so a later call catches up.
    if (m_stale && !(m_drawn && m_document && m_document->isBeingGenerated()))
        renderPage();
}

void MScreenPage::renderIfLayoutStale()
{
    if (m_layoutStale)
        renderIfStale();
}

void MScreenPage::renderPage()
{
    // Cleared before drawing, so a change marked meanwhile is kept. The early returns below leave
    // them cleared too, so a failed allocation is not tried again at every paint.
    m_stale = false;
    m_layoutStale = false;
    // A ratio that makes no sense (never reported by a screen) draws at ratio 1.
    double scale = m_devicePixelRatio;
    if (!std::isfinite(scale) || scale <= 0)
        scale = 1.0;
    const QSize hint = sizeHint();
    QSize pixelSize = scaledSize(hint, scale);
    // A huge page at a high zoom would need gigabytes: draw it smaller and let painting scale it up.
    if (pixelCount(pixelSize) > double(maxImagePixels)) {
        // Both sides shrink by the same factor, hence the square root: 80 million pixels against a
        // limit of 40 million multiply the scale by about 0.707.
        scale *= std::sqrt(double(maxImagePixels) / pixelCount(pixelSize));
        pixelSize = scaledSize(hint, scale);
        // Rounding the sides can leave the image slightly over the limit, so the scale drops by
        // 0.1 percent until it fits.
        while (pixelCount(pixelSize) > double(maxImagePixels)) {
            scale *= 0.999;
            pixelSize = scaledSize(hint, scale);
        }
    }
    m_renderScale = scale;

    if (m_pagePixmap.size() != pixelSize)
        m_pagePixmap = QPixmap(pixelSize);
    // No document (0 x 0) or the allocation failed: there is nothing to draw on.
    if (m_pagePixmap.isNull())
        return;
    m_pagePixmap.fill(QColor(0, 0, 0, 0));

    MPaintContext ctx(&m_pagePixmap);
    if (!ctx.painter()->isActive())
        return;
    const bool dark = platformIsDarkColorScheme();
    const int inset = roundToInt(margin * scale);
    // Must come before the twip mapping, since the background is measured in image pixels.
    drawPageBackground(&ctx, inset, scale, dark);

    ctx.setupTwipMapping(0, zoom() / 100.0 * scale);
    // Moves the origin from the image's corner to the paper's. As y runs upward, going down by the
    // margin is a negative shift; the absolute values make this independent of the signs the
    // conversion returns.
    MIntSize offset(inset, inset);
    ctx.deviceToLogicalSize(offset);
    ctx.translate(std::abs(offset.width), -std::abs(offset.height));

    // Highlights go under and the document's content is drawn last, so the filled boxes do not
    // cover the text.
    drawHighlights(&ctx);
    if (MPreferences::global().showPunchHoles)
        drawPunchHoles(&ctx, inset, dark);
    if (!m_outlineRect.isNull())
        drawOutline(&ctx);
    if (!m_dropRect.isNull())
        drawDragDropIndicator(&ctx);
    if (m_document)
        m_document->drawScreenPage(&ctx, m_pageNumber);
    // Reached only by a complete drawing; from now on renderIfStale may keep this image during a
    // generation.
    m_drawn = true;
}

void MScreenPage::drawPageBackground(MPaintContext* ctx, int inset, double scale, bool dark)
{
    QPainter* painter = ctx->painter();
    const QRect paper(inset, inset, m_pagePixmap.width() - 2 * inset, m_pagePixmap.height() - 2 * inset);
    painter->fillRect(paper, dark ? QColor(240, 240, 240) : QColor(255, 255, 255));

    // Rings around the paper, fading outward while their corners grow round.
    ctx->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    ctx->setBrush(Qt::NoBrush);
    // The half pixel puts the one-pixel lines on pixel centres. Each ring then moves out by one
    // pixel, and the last lies on the outermost pixels of the image.
    QRectF ring = QRectF(paper).adjusted(0.5, 0.5, -0.5, -0.5);
    const int rings = inset;
    const int grey = dark ? 10 : 150;
    for (int i = 0; i < rings; ++i) {
        ring.adjust(-1, -1, 1, 1);
        // The opacity falls with the square of the distance: with 12 rings it is 150 at i = 0, 37
        // at i = 6 and 1 at i = 11. Without rings the loop does not run, so nothing is divided by
        // zero.
        ctx->setPen(QPen(QColor(grey, grey, grey, (i - rings) * (i - rings) * 150 / (rings * rings))));
        const double radius = std::abs(scale * 20 * i / rings);
        painter->drawRoundedRect(ring, radius, radius, Qt::AbsoluteSize);
    }
    ctx->restore();
}

void MScreenPage::drawHighlights(MPaintContext* ctx)
{
    if (!m_view || !m_document)
        return;
    for (MExpQuestion* question : m_view->selectedQuestions()) {
        // Until the view drops them, questions that left the document (undo) are never read.
        if (!m_document->generatorOfQuestion(question))
            continue;
        const MPlacement& placement = question->placement();
        if (placement.page != m_pageNumber)
            continue;
        QRectF box = placement.rect().toQRectF();
        ctx->snapRectToDevicePixels(box);
        box.adjust(0, 0, 0, 30);
        // With y upward the bottom edge has the smaller y and the height is negative; normalized()
        // gives a rectangle with positive height.
        ctx->painter()->fillRect(box.normalized(), QColor(255, 242, 0));
    }
}

void MScreenPage::drawOutline(MPaintContext* ctx)
{
    QRectF box(m_outlineRect);
    ctx->padRectByHalfWidth(box, 15);
    box.adjust(0, 0, 0, 30);
    ctx->save();
    // The width is in twips, so the line grows with the zoom; 15 twips are 0.75 point.
    ctx->setPen(QPen(QBrush(Qt::blue), 15, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    ctx->setBrush(Qt::NoBrush);
    ctx->painter()->drawRect(box.normalized());
    ctx->restore();
}

void MScreenPage::drawDragDropIndicator(MPaintContext* ctx)
{
    ctx->save();
    QPen pen;
    pen.setColor(Qt::blue);
    pen.setWidth(35);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::FlatCap);
    ctx->setPen(pen);
    const QRect& r = m_dropRect;
    // The upright arm is as long as the box is high, but at most 500 twips: a top of -1000 and a
    // bottom of -1300 give 300.
    const int reach = std::min(r.top() - r.bottom(), 500);
    QPainterPath path;
    // Dragging question 5 onto 2 puts it before 2, while dragging 2 onto 5 puts it after 5.
    if (m_targetNumber < m_draggedNumber) {
        // Lands before the target: a bracket at its top-left corner.
        path.moveTo(r.left() + 500, r.top());
        path.lineTo(r.left(), r.top());
        path.lineTo(r.left(), r.top() - reach);
    } else {
        // Lands after the target: a bracket at its bottom-right corner.
        path.moveTo(r.right() - 500, r.bottom());
        path.lineTo(r.right(), r.bottom());
        path.lineTo(r.right(), r.bottom() + reach);
    }
    ctx->painter()->strokePath(path, ctx->pen());
    ctx->restore();
}

void MScreenPage::drawPunchHoles(MPaintContext* ctx, int rings, bool dark)
{
    if (!m_document)
        return;
    const MIntSize paper = m_document->pageSizeInTwips();
    const bool turned = m_document->orientation() == landscape;
    // Half the length of the edge that carries the holes. With y upward from the top corner, -t is
    // the middle of that edge.
    const int t = (turned ? paper.width : paper.height) / 2;

    QList<int> ys;
    int x = 0;
    int radius = 0;
    switch (m_document->pageSizeCode()) {
    case pageSizeLetter:
        x = letterHoleX;
        radius = letterHoleRadius;
        // For paper 15840 twips high t is 7920, so the holes lie at -7920, -1800 and -14040.
        ys = {-t, letterHoleSpacing - t, -letterHoleSpacing - t};
        break;
    case pageSizeA3:
        x = metricHoleX;
        radius = metricHoleRadius;
        // Two holes, half the spacing on either side of the middle.
        ys = {metricHoleSpacing / 2 - t, -metricHoleSpacing / 2 - t};
        break;
    case pageSizeA4:
    case pageSizeA5: {
        // Four holes at equal spacing around the middle: 2267 and 2267 + 4535 = 6802 twips to each
        // side.
        const int inner = metricHoleSpacing / 2;
        const int outer = inner + metricHoleSpacing;
        x = metricHoleX;
        radius = metricHoleRadius;
        ys = {outer - t, inner - t, -inner - t, -outer - t};
        break;
    }
    default:
        return;
    }
    // On a turned page the holes run along the top edge instead of the left one: (720, -7920)
    // becomes (7920, -720).
    QList<QPoint> centres;
    for (int y : ys)
        centres.append(turned ? QPoint(-y, -x) : QPoint(x, y));

    ctx->save();
    ctx->setPen(Qt::NoPen);
    const int hole = dark ? 45 : 180;
    ctx->setBrush(QColor(hole, hole, hole));
    for (const QPoint& centre : centres)
        ctx->drawEllipseAt(centre.x(), centre.y(), radius, radius);

    // An inner shadow: rings one device pixel apart, darkest at the rim.
    ctx->setBrush(Qt::NoBrush);
    // The width of one device pixel in twips, used both as pen width and as step between rings so
    // that they adjoin.
    const int pixel = ctx->deviceToLogicalX(1);
    const int shade = dark ? 25 : 100;
    const std::int64_t cube = std::int64_t(rings) * rings * rings;
    for (int k = 1; k <= rings; ++k) {
        const int inner = radius - k * pixel;
        // At very small zooms the rings would pass the centre.
        if (inner <= 0 || cube <= 0)
            break;
        const std::int64_t depth = std::int64_t(k - 1 - rings);
        // The opacity falls with the cube of the depth: with 12 rings it is 150 at k = 1, 18 at k
        // = 7 and 0 at k = 12.
        const int alpha = int(std::llabs(depth * depth * depth) * 150 / cube);
        ctx->setPen(QPen(QBrush(QColor(shade, shade, shade, alpha)), pixel, Qt::SolidLine, Qt::SquareCap,
                         Qt::BevelJoin));
        for (const QPoint& centre : centres)
            ctx->drawEllipseAt(centre.x(), centre.y(), inner, inner);
    }
    ctx->restore();
}

void MScreenPage::paintEvent(QPaintEvent*)
{
    renderIfStale();
    if (m_pagePixmap.isNull())
        return;
    QPainter painter(this);
    // Smoothing is needed only when the image was drawn at a scale other than the screen's;
    // otherwise its pixels match the screen's one to one.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_renderScale != m_devicePixelRatio);
    // Dividing by the drawing scale gives widget pixels: an image 1680 wide drawn at 2 covers 840.
    const QRect target(0, 0, roundToInt(m_pagePixmap.width() / m_renderScale),
                       roundToInt(m_pagePixmap.height() / m_renderScale));
    painter.drawPixmap(target, m_pagePixmap);
}

void MScreenPage::setOutlineRect(const QRect& rect)
{
    // Pointer moves inside the same box stop here and cost no new drawing.
    if (rect == m_outlineRect)
        return;
    m_outlineRect = rect;
    markStale();
}

void MScreenPage::clearOutlineRect(bool refresh)
{
    if (m_outlineRect.isNull())
        return;
    m_outlineRect = QRect();
    // Without a refresh the cached image keeps showing the outline until something else has it
    // drawn again.
    if (refresh)
        markStale();
}

void MScreenPage::setDragDropIndicator(const QRect& rect, int targetNumber, int draggedNumber)
{
    if (rect == m_dropRect)
        return;
    m_targetNumber = targetNumber;
    m_draggedNumber = draggedNumber;
    m_dropRect = rect;
    markStale();
}

void MScreenPage::clearDragDropIndicatorRect(bool refresh)
{
    if (m_dropRect.isNull())
        return;
    m_dropRect = QRect();
    if (refresh)
        markStale();
}

void MScreenPage::pixelSizeChanged()
{
    // The outline was placed for the old size; the next pointer move brings it back.
    m_outlineRect = QRect();
    markLayoutStale();
    // Makes the layout ask for the new size hint, which the fixed size policy turns into the
    // widget's size.
    updateGeometry();
}

void MScreenPage::onDevicePixelRatioChanged(double ratio)
{
    // A NaN on either side counts as a change.
    if (ratio == m_devicePixelRatio)
        return;
    m_devicePixelRatio = ratio;
    // Only the resolution changes, not the positions on the page, so the layout is not marked.
    markStale();
}

void MScreenPage::onPaletteChanged()
{
    // The paper, shadow and hole colours are chosen while drawing, so a new palette needs a new
    // image.
    markStale();
}
