/*
 * Shows one printable through the m_printable pointer, which refers to a holder inside the widget,
 * the owned element or an object of the caller's. The content setters end in showPrintable, which
 * measures with updateLayout and then schedules a repaint. Measuring and painting share
 * drawPrintable, so the size hint and the picture come from the same layout. Dragging changes only
 * m_offset, kept in twips, while the wheel and setZoom change m_zoom, which needs a new
 * measurement.
 */
#include "mprintablewidget.h"

#include "mgeometryelement.h"
#include "mpaintcontext.h"
#include "printablerender.h"
#include "prompts.h"
#include "roundingfunctions.h"

#include <QMouseEvent>
#include <QPaintDevice>
#include <QSaveFile>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int minZoom = 25;
constexpr int maxZoom = 1000;
constexpr QRgb boundingBoxColour = 0xFF9696;   // red 255, green 150, blue 150
constexpr double clipboardMarginInches = 0.05;

} // namespace

MPrintableWidget::MPrintableWidget(QWidget* parent)
    : MLightBackgroundFrame(parent, 1)
    , m_printable(&m_list)
{
    setFrameShape(QFrame::StyledPanel);
    updateLayout();
}

MPrintableWidget::~MPrintableWidget()
{
    // A widget destroyed during a drag still holds the mouse grab taken in mousePressEvent.
    if (m_dragging)
        releaseMouse();
}

void MPrintableWidget::setMargin(int margin)
{
    m_margin = margin;
    updateGeometry();
}

void MPrintableWidget::drawPrintable(QSize* size, MPaintContext* ctx, bool applyOffset, QString* sizeText)
{
    ctx->setupTwipMapping(0, m_zoom / 100.0);

    int origin[2] = {0, 0};
    const MLayoutBox box = m_printable->paint(ctx, origin, 1);
    if (sizeText != nullptr)
        *sizeText = box.debugText().toQString();

    MIntSize pixels = box.size();
    ctx->logicalToDeviceSize(pixels);
    if (size != nullptr)
        *size = QSize(pixels.width, pixels.height);

    const QPaintDevice* device = ctx->painter() != nullptr ? ctx->painter()->device() : nullptr;
    MIntSize deviceSize = device != nullptr ? MIntSize(device->width(), device->height()) : MIntSize(width(), height());
    ctx->deviceToLogicalSize(deviceSize);

    // Centred in the device, y upward from its top edge.
    origin[0] = (deviceSize.width - box.width()) / 2;
    // The box top lies at (box height - device height) / 2: a box 1000 high in a device 3000 high
    // spans -1000 to -2000. Taking off the ascent gives the baseline.
    origin[1] = (box.height() - deviceSize.height) / 2 - box.ascent();
    if (applyOffset) {
        origin[0] += m_offset.x;
        origin[1] += m_offset.y;
    }
    if (m_drawBoundingBox)
        ctx->drawBoxOutline(origin, box, boundingBoxColour);
    if (m_drawGrid)
        ctx->drawDebugGrid();
    m_printable->paint(ctx, origin, 0);
}

void MPrintableWidget::updateLayout()
{
    QSize size;
    QString text;
    {
        // This context has no device, so drawPrintable centres by the widget's own size; only the
        // measured size and text are kept.
        MPaintContext scratch;
        drawPrintable(&size, &scratch, true, &text);
    }
    if (size != m_printableSize) {
        m_printableSize = size;
        updateGeometry();
        emit sizeChanged(text);
    }
}

QSize MPrintableWidget::sizeHint() const
{
    return m_printableSize + QSize(2 * m_margin, 2 * m_margin);
}

void MPrintableWidget::showPrintable(MPrintable* printable)
{
    m_printable = printable;
    updateLayout();
    update();
}

void MPrintableWidget::setNumber(const MNumber& num)
{
    m_number.assign(num);
    showPrintable(&m_number);
}

void MPrintableWidget::setTerm(const MTerm& term)
{
    m_term.copyFrom(term);
    showPrintable(&m_term);
}

void MPrintableWidget::setZoom(int zoom)
{
    // A zoom of 0 or less has no scale to draw at.
    if (zoom == m_zoom || zoom <= 0)
        return;
    m_zoom = zoom;
    updateLayout();
    update();
    // Equal values have returned above, so a control wired both ways to this signal does not loop.
    emit zoomChanged(m_zoom);
}

void MPrintableWidget::setDrawBoundingBox(bool bDraw)
{
    if (bDraw == m_drawBoundingBox)
        return;
    m_drawBoundingBox = bDraw;
    update();
    emit drawBoundingBoxChanged(m_drawBoundingBox);
}

void MPrintableWidget::setDrawGrid(bool bDraw)
{
    if (bDraw == m_drawGrid)
        return;
    m_drawGrid = bDraw;
    update();
    emit drawGridChanged(m_drawGrid);
}

void MPrintableWidget::setMathList(const MMathList& list)
{
    m_list = list;
    showPrintable(&m_list);
}

void MPrintableWidget::setGeometryElement(MGeometryElement* pElement)
{
    if (pElement == nullptr)
        return;
    // Handing over the element already owned must not delete it.
    if (pElement != m_ownedElement.get())
        m_ownedElement.reset(pElement);
    // m_printable may still point at the element just deleted, so it has to be replaced before
    // anything measures or paints.
    showPrintable(pElement);
}

void MPrintableWidget::setObject(MPrintable* pPrintable)
{
    if (pPrintable == nullptr)
        return;
    // Only the pointer is kept, so the object must outlive its display here.
    showPrintable(pPrintable);
}

void MPrintableWidget::copyToClipboard()
{
    copyPrintableToClipboard(m_printable, m_zoom, clipboardMarginInches);
}

void MPrintableWidget::saveSVG()
{
    const QString path = promptSaveFileName(this, QStringLiteral("Save SVG File"), QStringLiteral("Image.svg"),
                                            QStringLiteral("SVG Files (*.svg);;All Files (*.*)"));
    if (path.isEmpty())
        return;

    // A failed write leaves whatever file was there before.
    QSaveFile file(path);
    bool written = false;
    if (file.open(QIODevice::WriteOnly)) {
        const QByteArray svg = printableToSvg(m_printable);
        // The order matters: commit puts the new file in place, so it runs only after a non-empty
        // SVG has been written in full.
        written = !svg.isEmpty() && file.write(svg) == svg.size() && file.commit();
        if (!written)
            file.cancelWriting();
    }
    if (!written) {
        promptMessage(this, QMessageBox::Warning, QStringLiteral("Error"),
                      QStringLiteral("Could not write to file \"%1\".").arg(path), QMessageBox::Ok);
    }
}

void MPrintableWidget::paintEvent(QPaintEvent* event)
{
    MLightBackgroundFrame::paintEvent(event);
    MPaintContext ctx(this);
    // dragTo needs the resolution of the last paint to turn pixels into twips.
    m_dpi = ctx.logicalDpiX();
    QSize size;
    drawPrintable(&size, &ctx, true);
}

void MPrintableWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton && m_userBoundingBox) {
        m_drawBoundingBox = !m_drawBoundingBox;
        update();
        emit drawBoundingBoxChanged(m_drawBoundingBox);
    } else if (event->button() == Qt::LeftButton && m_userDrag) {
        m_dragging = true;
        grabMouse();
        const QPoint pos = event->position().toPoint();
        m_pressPosition = MIntPoint(pos.x(), pos.y());
        // Moves are measured from these press values, not from the previous move, so truncation
        // does not add up.
        m_offsetAtPress = m_offset;
    } else {
        event->ignore();
    }
}

void MPrintableWidget::dragTo(const QPointF& position)
{
    const QPoint pos = position.toPoint();
    // This is 1440 twips per inch times 100 for the percent zoom: at 96 dpi a pixel is 15 twips at
    // zoom 100 and 7.5 at zoom 200, where a move of 3 pixels truncates 22.5 to 22.
    const double twipsPerPixel = 144000.0 / (double(m_zoom) * m_dpi);
    m_offset.x = m_offsetAtPress.x + truncateToInt((pos.x() - m_pressPosition.x) * twipsPerPixel);
    // Widget y grows downward and logical y upward, hence the minus sign.
    m_offset.y = m_offsetAtPress.y - truncateToInt((pos.y() - m_pressPosition.y) * twipsPerPixel);
}

void MPrintableWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        event->ignore();
        return;
    }
    dragTo(event->position());
    update();
}

void MPrintableWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button during a drag leaves the drag running.
    if (event->button() != Qt::LeftButton || !m_dragging) {
        event->ignore();
        return;
    }
    m_dragging = false;
    releaseMouse();
    dragTo(event->position());
    update();
}

void MPrintableWidget::wheelEvent(QWheelEvent* event)
{
    if (!m_userZoom) {
        event->ignore();
        return;
    }
    // A wheel notch is 120 units. From zoom 100, one notch back with Ctrl gives 0, which the clamp
    // raises to 25; setZoom has no such limits.
    const int notches = event->angleDelta().y() / 120;
    const int step = event->modifiers().testFlag(Qt::ControlModifier) ? 100 : 25;
    m_zoom = std::clamp(m_zoom + notches * step, minZoom, maxZoom);
    updateLayout();
    update();
    emit zoomChanged(m_zoom);
}
