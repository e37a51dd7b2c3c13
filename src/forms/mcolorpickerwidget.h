#pragma once

#include <QColor>
#include <QWidget>

// A circular colour swatch; clicking it (or Space, Return, Enter, Select) opens a colour dialog.
class MColorPickerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MColorPickerWidget(QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    // Stores and repaints; emits nothing.
    void setColor(const QColor& color);

    // Whether the point (widget coordinates) lies on the swatch circle.
    bool isOverSwatch(const QPointF& point) const;

signals:
    void changedByUser(QColor color);

public slots:
    void click();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF swatchRect() const;

    QColor m_color = Qt::white;
    bool m_hovered = false;
    bool m_overSwatch = false;
    bool m_dark = false;
};
