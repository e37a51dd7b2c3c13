/*
 * Draws a math list with two calls of the same paint method: one with a last argument of 1 to get
 * the layout box, then one with 0 at the aligned origin. Setters that alter the size hint call
 * updateGeometry as well as update; alignment and colour only repaint. Pixel values are converted
 * to logical units before they meet the box.
 */
#include "mmathlistwidget.h"

#include "mpaintcontext.h"

#include <QPainter>

MMathListWidget::MMathListWidget(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
}

void MMathListWidget::setList(const MMathList& list)
{
    m_list = list;
    updateGeometry();
    update();
}

void MMathListWidget::setAlignment(int laAlignment)
{
    if (laAlignment == m_alignment)
        return;
    m_alignment = laAlignment;
    update();
}

void MMathListWidget::setZoom(int zoom)
{
    // A zoom of 0 or less has no scale to draw at.
    if (zoom == m_zoom || zoom <= 0)
        return;
    m_zoom = zoom;
    updateGeometry();
    update();
}

void MMathListWidget::setPadding(int padding)
{
    if (padding == m_padding)
        return;
    m_padding = padding;
    updateGeometry();
    update();
}

void MMathListWidget::setBackgroundColor(QRgb color)
{
    if (color == m_backgroundColor)
        return;
    m_backgroundColor = color;
    update();
}

void MMathListWidget::paintList(MPaintContext* ctx, int width, int height)
{
    ctx->setupTwipMapping(0, m_zoom / 100.0);
    int origin[2] = {0, 0};
    const MLayoutBox box = m_list.paint(ctx, origin, 1);

    MIntPoint pad(m_padding, m_padding);
    ctx->deviceToLogicalPoint(pad);
    MIntRect area(0, 0, width, height);
    ctx->deviceToLogicalRect(area);

    int x = 0;
    if (m_alignment & AlignLeft)
        x = pad.x;
    // With a right edge of 3000, padding 60 and a box 1000 wide, x is 3000 - 60 - 1000 = 1940.
    if (m_alignment & AlignRight)
        x = area.right - pad.x - box.width();
    if (m_alignment & AlignHCenter)
        x = (area.right - area.left - box.width()) / 2;

    // y is the top of the box; y runs upward, so the bottom edge is negative.
    int y = 0;
    if (m_alignment & AlignTop)
        y = pad.y;
    // pad.y is negative here, so subtracting it lifts the box: bottom -2000, height 500 and pad.y
    // -60 put the top at -1440 and the lower edge at -1940.
    if (m_alignment & AlignBottom)
        y = area.bottom + box.height() - pad.y;
    if (m_alignment & AlignVCenter)
        y = (area.bottom + box.height() - area.top) / 2;

    origin[0] = x;
    origin[1] = y - box.ascent();
    m_list.paint(ctx, origin, 0);
}

QSize MMathListWidget::sizeHint() const
{
    // A copy is measured, which leaves m_list untouched. The padding is added in pixels and does
    // not grow with the zoom.
    MMathList copy(m_list);
    MPaintContext scratch;
    scratch.setupTwipMapping(0, m_zoom / 100.0);
    int origin[2] = {0, 0};
    MIntSize size = copy.paint(&scratch, origin, 1).size();
    scratch.logicalToDeviceSize(size);
    return QSize(size.width + 2 * m_padding, size.height + 2 * m_padding);
}

void MMathListWidget::paintEvent(QPaintEvent*)
{
    MPaintContext ctx(this);
    QPainter* painter = ctx.painter();
    painter->fillRect(painter->viewport(), QColor(qRgb(qRed(m_backgroundColor), qGreen(m_backgroundColor),
                                                        qBlue(m_backgroundColor))));
    paintList(&ctx, width(), height());
}
