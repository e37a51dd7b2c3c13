#pragma once

#include "mmathlist.h"

#include <QColor>
#include <QWidget>

class MPaintContext;

// Paints one math list at a zoom inside a padded box of one colour, aligned as asked.
class MMathListWidget : public QWidget
{
    Q_OBJECT

public:
    // Alignment bits; of the horizontal ones and of the vertical ones the last in this order wins.
    enum Alignment : int {
        AlignLeft = 0x01,
        AlignRight = 0x02,
        AlignHCenter = 0x04,
        AlignTop = 0x08,
        AlignBottom = 0x20,
        AlignVCenter = 0x40,
    };

    explicit MMathListWidget(QWidget* parent = nullptr);

    const MMathList& list() const { return m_list; }
    int alignment() const { return m_alignment; }
    int zoom() const { return m_zoom; }
    int padding() const { return m_padding; }
    QRgb backgroundColor() const { return m_backgroundColor; }

    // Draws the list into a box of width x height pixels on ctx's device.
    void paintList(MPaintContext* ctx, int width, int height);

    QSize sizeHint() const override;

public slots:
    void setList(const MMathList& list);
    void setAlignment(int laAlignment);
    void setZoom(int zoom);
    void setPadding(int padding);
    // The alpha is ignored: the box is always opaque.
    void setBackgroundColor(QRgb color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRgb m_backgroundColor = 0xFFFFFFFF;
    int m_padding = 4;
    int m_alignment = AlignLeft | AlignTop;
    int m_zoom = 100;
    MMathList m_list;
};
