/*
 * Gives measure and draw code one drawing surface: state and primitives go to a QPainter, and
 * primitives also to an optional sink. Without a painter the same setters fill the context's own
 * fields, and the conversions read window and viewport through the same getters, so a mapping has
 * to be set before they are used. Measuring contexts are costly to begin, so MScratchContext
 * borrows them from a pool held per thread and gives them back in their first state. That state is
 * the bottom entry of the context's own save stack, which is why saves and restores must balance.
 */
#include "mpaintcontext.h"

#include "mlogfile.h"
#include "ovxpaintsink.h"
#include "roundingfunctions.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QWidget>
#include <cmath>
#include <cstdlib>

namespace {

// 96 dots per inch in dots per metre (QImage rounds back to 96).
constexpr int kScratchDotsPerMetre = 3780;

void logKey(const char* key)
{
    MLogFile::application()->addFormatted(1, "%s", key);
}

// The printer tests of isPrintingToFile; every test is evaluated and logged when it holds.
bool printerTestsHold(QPaintDevice* device)
{
    // A null device stays null through the cast and counts as no printer. A QPdfWriter is not a
    // QPrinter either, so it fails here and is recognised by deviceKind() instead.
    QPrinter* printer = dynamic_cast<QPrinter*>(device);
    if (!printer)
        return false;
    bool any = false;
    if (printer->printerName().contains(QLatin1String("PDF"), Qt::CaseInsensitive)) {
        logKey("iptf2");
        any = true;
    }
    QPageLayout layout = printer->pageLayout();
    // The unit is changed on a local copy, so the printer keeps its layout. The limits below are
    // therefore inches: 0.05 is 1.27 mm, and all four margins must be under it.
    layout.setUnits(QPageLayout::Inch);
    const QMarginsF minimum = layout.minimumMargins();
    if (minimum.left() < 0.05 && minimum.top() < 0.05 && minimum.right() < 0.05 && minimum.bottom() < 0.05) {
        logKey("iptf3");
        any = true;
    }
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        logKey("iptf4");
        any = true;
    }
    if (!printer->outputFileName().isEmpty()) {
        logKey("iptf5");
        any = true;
    }
    return any;
}

// One coordinate mapped from the source interval (start, length) onto the target interval.
double mapCoordinate(double v, int sourceStart, int sourceLength, int targetStart, int targetLength)
{
    // The length becomes a double before the product, so neither overflow nor integer division can
    // occur. With window height -144000 and viewport height 9600, y = 1440 gives 9600 * 1440 /
    // -144000 = -96: the negative length turns the axis over. sourceLength must not be zero.
    return targetStart + double(targetLength) * (v - sourceStart) / double(sourceLength);
}

void mapPoint(MIntPoint& point, const QRect& source, const QRect& target)
{
    point.x = roundToInt(mapCoordinate(point.x, source.left(), source.width(), target.left(), target.width()));
    point.y = roundToInt(mapCoordinate(point.y, source.top(), source.height(), target.top(), target.height()));
}

void mapRect(MIntRect& rect, const QRect& source, const QRect& target)
{
    // The corners are mapped, not the width and height, and are rounded separately. Between
    // mappings of opposite y direction, top and bottom swap their order; they are not put back in
    // order here.
    MIntPoint topLeft(rect.left, rect.top);
    MIntPoint bottomRight(rect.right, rect.bottom);
    mapPoint(topLeft, source, target);
    mapPoint(bottomRight, source, target);
    rect.set(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

void mapSize(MIntSize& size, const QRect& source, const QRect& target)
{
    // Mapping a rectangle and subtracting its corners cancels the target's origin. A size of 1440
    // x 720 twips at 96 dpi maps to the corners (0, 0) and (96, -48); the absolute values make
    // that 96 x 48.
    MIntRect rect(0, 0, size.width, size.height);
    mapRect(rect, source, target);
    size.width = std::abs(rect.right - rect.left);
    size.height = std::abs(rect.bottom - rect.top);
}

void mapRectF(QRectF& rect, const QRect& source, const QRect& target)
{
    const double left = mapCoordinate(rect.left(), source.left(), source.width(), target.left(), target.width());
    const double right = mapCoordinate(rect.right(), source.left(), source.width(), target.left(), target.width());
    const double top = mapCoordinate(rect.top(), source.top(), source.height(), target.top(), target.height());
    const double bottom = mapCoordinate(rect.bottom(), source.top(), source.height(), target.top(), target.height());
    // A flipped axis leaves a negative width or height here. It is kept on purpose: alignInterval
    // and growInterval read the direction from the sign, and mapping back restores it.
    rect = QRectF(left, top, right - left, bottom - top);
}

// The smallest whole-pixel interval that contains (start, start + length), keeping its direction.
void alignInterval(double& start, double& length)
{
    const double end = start + length;
    double alignedStart, alignedEnd;
    // Rounding goes outward for either direction. Start 2.3 with length 1.5 becomes 2 with length
    // 2; the same span backwards, start 3.8 with length -1.5, becomes 4 with length -2.
    if (length >= 0) {
        alignedStart = std::floor(start);
        alignedEnd = std::ceil(end);
    } else {
        alignedStart = std::ceil(start);
        alignedEnd = std::floor(end);
    }
    start = alignedStart;
    length = alignedEnd - alignedStart;
}

QRectF alignedRect(const QRectF& rect)
{
    double x = rect.x(), width = rect.width(), y = rect.y(), height = rect.height();
    alignInterval(x, width);
    alignInterval(y, height);
    return QRectF(x, y, width, height);
}

// Moves both ends of (start, length) outward by amount.
void growInterval(double& start, double& length, double amount)
{
    // Outward depends on the sign of the length: (10, 4) grown by 1 is (9, 6), and (10, -4) is
    // (11, -6).
    if (length >= 0) {
        start -= amount;
        length += 2 * amount;
    } else {
        start += amount;
        length -= 2 * amount;
    }
}

} // namespace

// Construction ----------------------------------------------------------------

MPaintContext::MPaintContext()
    : m_scratch(std::make_unique<QImage>(5, 5, QImage::Format_ARGB32_Premultiplied))
{
    // The resolution is set before begin(), so that the painter starts on a device that already
    // reports 96 dpi.
    m_scratch->setDotsPerMeterX(kScratchDotsPerMetre);
    m_scratch->setDotsPerMeterY(kScratchDotsPerMetre);
    // A new QImage holds uninitialised pixels.
    m_scratch->fill(Qt::transparent);
    m_embeddedPainter.begin(m_scratch.get());
    m_painter = &m_embeddedPainter;
}

MPaintContext::MPaintContext(QPaintDevice* device)
{
    // With a null device the painter stays inactive although m_painter is set. activeDevice() then
    // returns null and the DPI queries answer 96.
    if (device)
        m_embeddedPainter.begin(device);
    m_painter = &m_embeddedPainter;
}

MPaintContext::~MPaintContext()
{
    m_savedStates.clear();
    // The painter has to end before the reset below frees the image it was begun on.
    if (m_embeddedPainter.isActive())
        m_embeddedPainter.end();
    m_scratch.reset();
}

// Reusable measuring contexts ---------------------------------------------------

namespace {

thread_local MMeasuringContextReuse* t_measuringReuse = nullptr;

// Idle contexts kept per thread: deeper nesting than this is rare.
constexpr std::size_t kMaxIdleMeasuringContexts = 8;

} // namespace

MMeasuringContextReuse::MMeasuringContextReuse()
{
    // Only the first object on a thread installs itself. A nested one leaves m_installed false, so
    // its destructor does not remove the outer one.
    if (!t_measuringReuse) {
        t_measuringReuse = this;
        m_installed = true;
    }
}

MMeasuringContextReuse::~MMeasuringContextReuse()
{
    // The pointer is thread-local, so the object must be destroyed on the thread that created it.
    // Its idle contexts are freed with m_idle afterwards.
    if (m_installed)
        t_measuringReuse = nullptr;
}

MScratchContext::MScratchContext() : m_reuse(t_measuringReuse)
{
    if (m_reuse && !m_reuse->m_idle.empty()) {
        // The context moves out of the pool, so a nested measurement cannot be given the same one.
        // The most recently returned context is lent first.
        m_context = std::move(m_reuse->m_idle.back());
        m_reuse->m_idle.pop_back();
        return;
    }
    m_context = std::make_unique<MPaintContext>();
    // Must be set before the save() at the end: it sends that state to m_savedStates rather than
    // to the painter's own stack.
    m_context->m_measuringStates = true;
    // Without a pool the context lives for one measurement, so neither private pen data nor a
    // saved first state is needed.
    if (!m_reuse)
        return;
    // Every save and restore copies the painter's pen, brush and font; a kept context gets data of
    // its own instead of the process-wide defaults, whose counts every thread would otherwise share.
    QPainter* painter = m_context->m_painter;
    QPen pen = painter->pen();
    // The colour is written back unchanged: the write is there to separate this copy from the
    // shared data, not to change the value. The brush and font below are treated likewise.
    pen.setColor(pen.color());
    // QPainter ignores a pen equal to the one it has: the own copy goes in by way of another pen.
    painter->setPen(Qt::NoPen);
    painter->setPen(pen);
    QBrush brush = painter->brush();
    brush.setTransform(brush.transform());
    painter->setBrush(brush);
    QFont font = painter->font();
    font.setStyleStrategy(font.styleStrategy());
    painter->setFont(font);
    // This entry is the state to return to. The destructor expects to find exactly this one on the
    // stack.
    m_context->save();
}

MScratchContext::~MScratchContext()
{
    // Kept only while it is still the measuring context it was lent as.
    MPaintContext* ctx = m_context.get();
    // The pool pointer is compared with the thread's current one before it is dereferenced, since
    // the pool may have been destroyed while the context was out. A stack size other than 1 means
    // saves and restores did not balance; such a context is destroyed instead of kept.
    if (!m_reuse || m_reuse != t_measuringReuse || m_reuse->m_idle.size() >= kMaxIdleMeasuringContexts
        || ctx->m_painter != &ctx->m_embeddedPainter || !ctx->m_painter->isActive() || ctx->m_sink
        || ctx->m_savedStates.size() != 1)
        return;
    // The entry is applied but not popped, so it is still there for the next borrower.
    ctx->applyState(ctx->m_savedStates.constFirst());
    m_reuse->m_idle.push_back(std::move(m_context));
}

// State -----------------------------------------------------------------------

QPen MPaintContext::pen() const
{
    // The painter and the context's own fields are separate stores, here and in the accessors
    // below. After setPainter(nullptr) the getters answer from the fields, not from what the
    // painter last held.
    return m_painter ? m_painter->pen() : m_pen;
}

void MPaintContext::setPen(const QPen& pen)
{
    if (m_painter)
        m_painter->setPen(pen);
    else
        m_pen = pen;
}

QBrush MPaintContext::brush() const
{
    return m_painter ? m_painter->brush() : m_brush;
}

void MPaintContext::setBrush(const QBrush& brush)
{
    if (m_painter)
        m_painter->setBrush(brush);
    else
        m_brush = brush;
}

void MPaintContext::setBrushStyle(Qt::BrushStyle style)
{
    if (m_painter)
        m_painter->setBrush(style);
    else
        m_brush = QBrush(style);
}

QFont MPaintContext::font() const
{
    return m_painter ? m_painter->font() : m_font;
}

void MPaintContext::setFont(const QFont& font)
{
    if (m_painter)
        m_painter->setFont(font);
    else
        m_font = font;
}

int MPaintContext::backgroundMode() const
{
    return m_painter ? int(m_painter->backgroundMode()) : m_backgroundMode;
}

void MPaintContext::setBackgroundMode(int mode)
{
    if (m_painter)
        m_painter->setBackgroundMode(Qt::BGMode(mode));
    else
        m_backgroundMode = mode;
}

QRect MPaintContext::window() const
{
    return m_painter ? m_painter->window() : m_window;
}

void MPaintContext::setWindow(const QRect& rect)
{
    if (m_painter)
        m_painter->setWindow(rect);
    else
        m_window = rect;
}

QRect MPaintContext::viewport() const
{
    return m_painter ? m_painter->viewport() : m_viewport;
}

void MPaintContext::setViewport(const QRect& rect)
{
    if (m_painter)
        m_painter->setViewport(rect);
    else
        m_viewport = rect;
}

QTransform MPaintContext::transform() const
{
    return m_painter ? m_painter->worldTransform() : m_transform;
}

void MPaintContext::scale(double sx, double sy)
{
    if (m_painter)
        m_painter->scale(sx, sy);
    else
        m_transform.scale(sx, sy);
}

void MPaintContext::translate(double dx, double dy)
{
    if (m_painter)
        m_painter->translate(dx, dy);
    else
        m_transform.translate(dx, dy);
}

void MPaintContext::setTransform(const QTransform& t, bool combine)
{
    // With combine, t acts on a point first. If the current transform moves by 10 and t scales by
    // 2, x = 3 goes to 6 and then to 16.
    if (m_painter)
        m_painter->setWorldTransform(t, combine);
    else
        m_transform = combine ? t * m_transform : t;
}

void MPaintContext::resetTransform()
{
    if (m_painter) {
        m_painter->resetTransform();
        return;
    }
    m_transform = QTransform();
    // QPainter's reset also drops its window and viewport, so the fields follow suit. There is no
    // device to ask for a size, so the far edge of the viewport stands in: (10, 20, 100, 50) gives
    // (0, 0, 110, 70). Equal rectangles map one to one, so the twip mapping has to be set up again
    // after this.
    const QRect rect(0, 0, m_viewport.x() + m_viewport.width(), m_viewport.y() + m_viewport.height());
    m_window = rect;
    m_viewport = rect;
}

MPaintContextState MPaintContext::currentState() const
{
    // Made from the current values: a default QFont would ask the application for its font, under
    // a process-wide lock.
    return MPaintContextState{pen(), brush(), font(), backgroundMode(), transform(), window(), viewport()};
}

void MPaintContext::applyState(const MPaintContextState& state)
{
    if (!m_painter) {
        m_pen = state.pen;
        m_brush = state.brush;
        m_font = state.font;
        m_backgroundMode = state.backgroundMode;
        m_transform = state.transform;
        m_window = state.window;
        m_viewport = state.viewport;
        return;
    }
    // Only what changed is set again: each setter marks the painter's state for an update.
    if (m_painter->pen() != state.pen)
        m_painter->setPen(state.pen);
    if (m_painter->brush() != state.brush)
        m_painter->setBrush(state.brush);
    if (m_painter->font() != state.font)
        m_painter->setFont(state.font);
    if (int(m_painter->backgroundMode()) != state.backgroundMode)
        m_painter->setBackgroundMode(Qt::BGMode(state.backgroundMode));
    if (m_painter->window() != state.window)
        m_painter->setWindow(state.window);
    if (m_painter->viewport() != state.viewport)
        m_painter->setViewport(state.viewport);
    if (m_painter->worldTransform() != state.transform)
        m_painter->setWorldTransform(state.transform);
}

void MPaintContext::save()
{
    // restore() repeats this test to choose the stack. The painter must therefore not be set or
    // cleared between a save and its restore, or the two would use different stacks.
    if (m_painter && !m_measuringStates)
        m_painter->save();
    else
        m_savedStates.append(currentState());
}

void MPaintContext::restore()
{
    if (m_painter && !m_measuringStates) {
        m_painter->restore();
        return;
    }
    if (m_savedStates.isEmpty())
        return;
    // On a pooled context one restore too many removes the first state as well; the context then
    // has an empty stack and is not taken back.
    applyState(m_savedStates.takeLast());
}

// Queries ---------------------------------------------------------------------

QPaintDevice* MPaintContext::activeDevice() const
{
    // An ended painter still names its old device, which may be gone by now.
    return (m_painter && m_painter->isActive()) ? m_painter->device() : nullptr;
}

int MPaintContext::logicalDpiX() const
{
    QPaintDevice* device = activeDevice();
    return device ? device->logicalDpiX() : 96;
}

int MPaintContext::logicalDpiY() const
{
    QPaintDevice* device = activeDevice();
    return device ? device->logicalDpiY() : 96;
}

MPaintDeviceKind MPaintContext::deviceKind() const
{
    // A context without a painter is described by its sink: PDF if the sink says so, otherwise
    // SVG, even when there is no sink.
    if (!m_painter)
        return (m_sink && m_sink->isPdfEmitter()) ? PaintDevicePdf : PaintDeviceSvg;
    QPaintDevice* device = activeDevice();
    if (!device)
        return PaintDeviceNone;
    if (dynamic_cast<QPdfWriter*>(device))
        return PaintDevicePdf;
    // A QPrinter is reported as a printer even when its output format is PDF. printerTestsHold
    // looks at that format separately.
    if (dynamic_cast<QPrinter*>(device))
        return PaintDevicePrinter;
    if (dynamic_cast<QSvgGenerator*>(device))
        return PaintDeviceSvg;
    if (device->devType() == QInternal::Image || device->devType() == QInternal::Pixmap)
        return PaintDeviceImage;
    if (dynamic_cast<QWidget*>(device))
        return PaintDeviceWidget;
    return PaintDeviceNone;
}

bool MPaintContext::isPrintingToFile() const
{
    bool any = false;
    if (deviceKind() == PaintDevicePdf) {
        logKey("iptf1");
        any = true;
    }
    // The call comes first and is not joined to the test above with ||, so its keys are logged
    // even when the PDF test has already held.
    if (printerTestsHold(activeDevice()))
        any = true;
    return any;
}

bool isPrinterToFile(QPaintDevice* device)
{
    // Unlike isPrintingToFile this makes no deviceKind test, so a QPdfWriter gives false here.
    return printerTestsHold(device);
}

// Drawing ---------------------------------------------------------------------

void MPaintContext::drawLine(int x1, int y1, int x2, int y2)
{
    // Painter and sink are tested independently, as in the other primitives: with both present,
    // the line goes to both.
    if (m_painter)
        m_painter->drawLine(x1, y1, x2, y2);
    if (m_sink)
        m_sink->drawLines(this, QLineF(x1, y1, x2, y2));
}

void MPaintContext::drawLine(const QPointF& p1, const QPointF& p2)
{
    if (m_painter)
        m_painter->drawLine(p1, p2);
    if (m_sink)
        m_sink->drawLines(this, QLineF(p1, p2));
}

void MPaintContext::drawEllipseAt(double cx, double cy, double rx, double ry)
{
    const QRectF rect(cx - rx, cy - ry, 2 * rx, 2 * ry);
    if (m_painter)
        m_painter->drawEllipse(rect);
    if (m_sink)
        m_sink->drawEllipse(this, rect);
}

void MPaintContext::drawImage(int x, int y, const QImage& image, int sx, int sy, int sw, int sh)
{
    if (m_painter)
        m_painter->drawImage(x, y, image, sx, sy, sw, sh);
    if (m_sink) {
        // QPainter resolves negative sizes itself, but the sink is given explicit ones: for an
        // image 100 wide, sx = 30 and sw = -1 make 70.
        const int width = sw < 0 ? image.width() - sx : sw;
        const int height = sh < 0 ? image.height() - sy : sh;
        m_sink->drawImage(this, QRectF(x, y, width, height), image, QRectF(sx, sy, width, height));
    }
}

void MPaintContext::renderSvg(const QRectF& target, const QByteArray& svg, const CString& key)
{
    if (m_painter) {
        QSvgRenderer renderer(svg);
        renderer.render(m_painter, target);
    }
    if (m_sink)
        m_sink->drawSvg(this, svg, target, key);
}

bool MPaintContext::newPage()
{
    if (m_painter) {
        // Widgets and images are not paged devices, so the cast gives null and the answer is
        // false. When there is a painter, a sink beside it is not told of the page.
        QPagedPaintDevice* paged = dynamic_cast<QPagedPaintDevice*>(activeDevice());
        return paged ? paged->newPage() : false;
    }
    if (!m_sink)
        return false;
    m_sink->newPage(this);
    return true;
}

void MPaintContext::drawBoxOutline(const int* origin, const MLayoutBox& box, QRgb colour)
{
    // Pen and brush change below, so the caller's state is put aside and comes back with
    // restore().
    save();
    setPen(QPen(QBrush(QColor(colour)), 10, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    setBrush(Qt::NoBrush);
    const int x = origin[0];
    const int y = origin[1];
    // Above the baseline: y ... y + ascent; below it: y - descent ... y.
    const QRectF rects[2] = {
        QRectF(x, y, box.width(), box.ascent()),
        QRectF(x, y - box.descent(), box.width(), box.descent()),
    };
    // For y = 1000, ascent 200 and descent 50, the rectangles span 1000 to 1200 and 950 to 1000
    // and share the baseline edge.
    for (const QRectF& rect : rects) {
        if (m_painter)
            m_painter->drawRects(&rect, 1);
        if (m_sink)
            m_sink->drawRect(this, rect);
    }
    restore();
}

void MPaintContext::drawDebugGrid()
{
    constexpr int extent = 40000;
    constexpr int step = 360;   // a quarter inch
    const QPen previous = pen();

    setPen(QPen(QColor(Qt::black), 3));
    // Both directions count from 0 so that grid lines fall on the axes. Since 40000 is not a
    // multiple of 360, a single loop from -extent would miss them.
    for (int x = 0; x <= extent; x += step)
        drawLine(x, -extent, x, extent);
    for (int x = 0; x >= -extent; x -= step)
        drawLine(x, -extent, x, extent);
    for (int y = 0; y <= extent; y += step)
        drawLine(-extent, y, extent, y);
    for (int y = 0; y >= -extent; y -= step)
        drawLine(-extent, y, extent, y);

    // The axes come after the grid so that they lie on top. Blue marks the negative halves and red
    // the positive ones.
    setPen(QPen(QColor(Qt::blue), 30));
    drawLine(0, -extent, 0, 0);
    drawLine(-extent, 0, 0, 0);

    setPen(QPen(QColor(Qt::red), 30));
    drawLine(0, 0, 0, extent);
    drawLine(0, 0, extent, 0);

    setPen(previous);
}

// Set-up ----------------------------------------------------------------------

void MPaintContext::setupTwipMapping(int rgb, double scale)
{
    // 144000 twips are 100 inches at 1440 to the inch. The negative height makes y grow upward.
    setWindow(QRect(0, 0, 144000, -144000));
    // At 96 dpi and scale 1.5 the viewport is 14400 pixels, so an inch of 1440 twips covers 144.
    // Spreading the rounding to whole pixels over 100 inches keeps the error per inch small.
    setViewport(QRect(0, 0, roundToInt(std::abs(logicalDpiX()) * 100.0 * scale),
                      roundToInt(std::abs(logicalDpiY()) * 100.0 * scale)));
    if (m_painter) {
        m_painter->setRenderHint(QPainter::Antialiasing, true);
        m_painter->setRenderHint(QPainter::TextAntialiasing, true);
    }
    QPen current = pen();
    const QColor colour = colorFromBgr(rgb);
    // A pen already of that colour is kept: setting the colour copies the pen's data.
    if (!current.isSolid() || current.color() != colour) {
        // A pen with a patterned brush also reports a colour, which is why isSolid() is asked
        // besides the comparison.
        current.setColor(colour);
        setPen(current);
    }
    setBackgroundMode(Qt::TransparentMode);
}

void MPaintContext::snapRectToDevicePixels(QRectF& rect) const
{
    // Whole pixels exist only in device space, so the rectangle goes there and back. At 15 twips a
    // pixel, x from 20 to 50 is 1.33 to 3.33 pixels, snaps to 1 to 4 and returns as 15 to 60.
    logicalToDeviceRectF(rect);
    rect = alignedRect(rect);
    deviceToLogicalRectF(rect);
}

void MPaintContext::padRectByHalfWidth(QRectF& rect, int width) const
{
    logicalToDeviceRectF(rect);
    rect = alignedRect(rect);
    // Logical units per device pixel, taken from the x axis and used for y as well. With 144000
    // over 9600 it is 15, so a width of 30 pads by 30 / 15 / 2 = 1 pixel a side. The padding
    // follows the snapping, so the final edges may fall between pixels.
    const double unitsPerPixel = double(window().width()) / double(viewport().width());
    const double pad = width / unitsPerPixel / 2;
    double x = rect.x(), w = rect.width(), y = rect.y(), h = rect.height();
    growInterval(x, w, pad);
    growInterval(y, h, pad);
    rect = QRectF(x, y, w, h);
    deviceToLogicalRectF(rect);
}

// Conversions -----------------------------------------------------------------

int MPaintContext::deviceToLogicalX(int x) const
{
    // The conversions differ only in which rectangle is source and which is target. They use
    // window and viewport alone: scale() and translate() have no effect on them.
    const QRect source = viewport();
    const QRect target = window();
    return roundToInt(mapCoordinate(x, source.left(), source.width(), target.left(), target.width()));
}

void MPaintContext::deviceToLogicalPoint(MIntPoint& point) const
{
    mapPoint(point, viewport(), window());
}

void MPaintContext::deviceToLogicalRect(MIntRect& rect) const
{
    mapRect(rect, viewport(), window());
}

void MPaintContext::deviceToLogicalSize(MIntSize& size) const
{
    mapSize(size, viewport(), window());
}

void MPaintContext::deviceToLogicalRectF(QRectF& rect) const
{
    mapRectF(rect, viewport(), window());
}

void MPaintContext::logicalToDevicePoint(MIntPoint& point) const
{
    // Rounding makes this lossy: at 15 twips a pixel, x = 20 becomes pixel 1, which converts back
    // to 15. Use the QRectF variants where fractions must survive.
    mapPoint(point, window(), viewport());
}

void MPaintContext::logicalToDeviceRect(MIntRect& rect) const
{
    mapRect(rect, window(), viewport());
}

void MPaintContext::logicalToDeviceSize(MIntSize& size) const
{
    mapSize(size, window(), viewport());
}

void MPaintContext::logicalToDeviceRectF(QRectF& rect) const
{
    mapRectF(rect, window(), viewport());
}

QColor colorFromBgr(int colour, int alpha)
{
    // For 0x00FF8000 red is 0, green 128 and blue 255. The masks discard the top byte, so alpha
    // comes only from the parameter.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, alpha);
}

int bgrFromColor(const QColor& colour)
{
    // Red 1, green 2 and blue 3 give 0x00030201, which colorFromBgr turns back into the same three
    // values.
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}
