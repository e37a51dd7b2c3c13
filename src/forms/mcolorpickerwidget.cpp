/*
 * Draws a round colour swatch and lets the user change its colour through a modal dialog. Mouse
 * release and key press both end in click, which is where the widget emits changedByUser. The
 * event handlers only record state such as hovering and the dark scheme and request a repaint;
 * paintEvent turns that state into ring colours. Hit testing and painting share swatchRect, so the
 * clickable circle follows the drawn one.
 */
#include "mcolorpickerwidget.h"

#include "colorscheme.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

MColorPickerWidget::MColorPickerWidget(QWidget* parent) : QWidget(parent)
{
    setFixedSize(20, 20);
    // Without tracking, move events arrive only while a button is held, and the cursor would not
    // change on plain hovering.
    setMouseTracking(true);
    // Focus comes with the Tab key but not with a mouse click.
    setFocusPolicy(Qt::TabFocus);
    setToolTip(tr("Select color..."));
    setAccessibleName(tr("Color picker"));
    setAccessibleDescription(tr("Select a different color"));
    m_dark = platformIsDarkColorScheme();
    if (MColorSchemeWatcher* watcher = MColorSchemeWatcher::application()) {
        // Passing this as the context ends the connection when the widget is destroyed, so the
        // lambda cannot run on a dead object.
        connect(watcher, &MColorSchemeWatcher::colorSchemeChanged, this, [this](MColorScheme scheme) {
            m_dark = scheme == MColorScheme::Dark;
            update();
        });
    }
}

void MColorPickerWidget::setColor(const QColor& color)
{
    m_color = color;
    update();
}

QRectF MColorPickerWidget::swatchRect() const
{
    // Without contents margins the 20 by 20 widget gives a 16 by 16 swatch. The 2 pixels left on
    // each side hold the outer half of the ring and the focus circle.
    return QRectF(contentsRect().adjusted(2, 2, -2, -2));
}

bool MColorPickerWidget::isOverSwatch(const QPointF& point) const
{
    const QRectF rect = swatchRect();
    const QPointF centre = rect.center();
    const double dx = point.x() - centre.x();
    const double dy = point.y() - centre.y();
    const double radius = rect.width() / 2;
    // Compares squares to avoid a root; the edge counts as inside. With centre (10, 10) and radius
    // 8, the point (15, 16) gives 25 + 36 = 61, within 64, while (16, 16) gives 72 and is outside.
    return dx * dx + dy * dy <= radius * radius;
}

void MColorPickerWidget::click()
{
    QColorDialog dialog(m_color, this);
    // Cancelling keeps the old colour and emits nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Stored before the signal goes out, so a slot that calls color() gets the new value. The
    // signal is also sent when the user accepts the same colour again.
    m_color = dialog.currentColor();
    update();
    emit changedByUser(m_color);
}

void MColorPickerWidget::enterEvent(QEnterEvent*)
{
    m_hovered = true;
    update();
}

void MColorPickerWidget::leaveEvent(QEvent*)
{
    m_hovered = false;
    m_overSwatch = false;
    update();
}

void MColorPickerWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF position = event->position().toPoint();
    const bool over = isOverSwatch(position);
    // The cursor is touched only when the pointer crosses the circle's edge; other moves go to the
    // base class.
    if (over == m_overSwatch) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    m_overSwatch = over;
    if (over)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    event->accept();
}

void MColorPickerWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Only the place of the release is tested, not where the button was pressed.
    if (event->button() == Qt::LeftButton && isOverSwatch(event->position().toPoint())) {
        event->accept();
        click();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void MColorPickerWidget::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        event->accept();
        click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void MColorPickerWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rect = swatchRect();
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    QPalette::ColorRole ringRole;
    if (m_hovered)
        ringRole = m_dark ? QPalette::Light : QPalette::Dark;
    else
        ringRole = m_dark ? QPalette::Midlight : QPalette::Mid;
    painter.setPen(QPen(palette().color(group, ringRole), 2, Qt::SolidLine));
    painter.setBrush(m_color);
    painter.drawEllipse(rect);
    if (hasFocus()) {
        const QPalette::ColorRole focusRole = m_dark ? QPalette::HighlightedText : QPalette::Highlight;
        painter.setPen(QPen(palette().color(group, focusRole), 1, Qt::SolidLine));
        // Without this the swatch colour would fill the larger circle too and cover the ring just
        // drawn.
        painter.setBrush(Qt::NoBrush);
        // The circle lies 1.5 outside the swatch and its pen adds 0.5, which uses up the 2 pixel
        // margin exactly.
        painter.drawEllipse(rect.adjusted(-1.5, -1.5, 1.5, 1.5));
    }
}
