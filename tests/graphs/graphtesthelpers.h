#pragma once

// Drawing of number lines and graphs checked through a recording sink.

#include "mpaintcontext.h"
#include "mpreferences.h"
#include "recordingsink.h"
#include "testhelpers.h"

#include <QBrush>
#include <QList>
#include <QPen>
#include <QRectF>

#include <memory>

// Also records the brush in force for every ellipse (filled or white circles, dots).
class GraphSink : public RecordingSink
{
public:
    struct Dot
    {
        QRectF rect;
        QPen pen;
        QBrush brush;
    };
    void drawEllipse(MPaintContext* ctx, const QRectF& rect) override
    {
        RecordingSink::drawEllipse(ctx, rect);
        dots.append({rect.normalized(), ctx->pen(), ctx->brush()});
    }

    // Lines drawn with a pen of that width.
    QList<QLineF> linesOfWidth(int width) const
    {
        QList<QLineF> found;
        for (const Stroke& stroke : lines) {
            if (stroke.pen.width() == width)
                found.append(QLineF(stroke.points.at(0), stroke.points.at(1)));
        }
        return found;
    }
    bool isEmpty() const
    {
        return texts.isEmpty() && lines.isEmpty() && ellipses.isEmpty() && strokedPaths.isEmpty()
               && filledPaths.isEmpty() && polygons.isEmpty() && polylines.isEmpty();
    }

    QList<Dot> dots;
};

// A 96-dpi image context with the twip mapping at scale 1, recording into its sink.
struct GraphDrawing
{
    GraphDrawing() : image(imageAt96Dpi(400, 400, Qt::white)), ctx(std::make_unique<MPaintContext>(&image))
    {
        ctx->setupTwipMapping(0, 1.0);
        ctx->setSink(&sink);
    }
    QImage image;
    GraphSink sink;
    std::unique_ptr<MPaintContext> ctx;
};

// The line-thickness factor of the preferences while this lives.
class GraphThicknessGuard
{
public:
    explicit GraphThicknessGuard(double factor) : m_saved(MPreferences::global().lineThickness.load())
    {
        MPreferences::global().lineThickness = factor;
    }
    ~GraphThicknessGuard() { MPreferences::global().lineThickness = m_saved; }
    GraphThicknessGuard(const GraphThicknessGuard&) = delete;
    GraphThicknessGuard& operator=(const GraphThicknessGuard&) = delete;

private:
    double m_saved;
};
