#pragma once

// A paint sink that records what a paint context hands it, with the pen, font and brush in force,
// so that tests check drawing by positions and boxes instead of pixels.

#include "mpaintcontext.h"
#include "ovxpaintsink.h"
#include "testhelpers.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <memory>
#include <QStringList>

class RecordingSink : public OvxPaintSink
{
public:
    struct Text
    {
        QPointF point;   // as the sink receives it: y flipped downward
        QString text;
        QFont font;
        QColor colour;
        QTransform transform;   // the context's transform at the call
    };
    struct Stroke
    {
        QPolygonF points;
        QRectF rect;
        QPen pen;
    };
    struct RoundedRect
    {
        QRectF rect;
        double xRadius = 0;
        double yRadius = 0;
        int penWidth = 0;
        QColor colour;
        Qt::BrushStyle brush = Qt::NoBrush;
    };

    struct Arc
    {
        QRectF rect;
        int start = 0;   // sixteenths of a degree
        int span = 0;
        QPen pen;
        QTransform transform;   // the context's transform at the call
    };
    struct Path
    {
        QPainterPath path;
        QPen pen;
    };
    struct Polygon
    {
        QPolygonF points;
        int fillRule = 0;
        QPen pen;
        QBrush brush;   // the context's brush at the call
    };
    struct FilledPath
    {
        QPainterPath path;
        QBrush brush;
        QPen contextPen;   // the context's pen at the call
    };
    struct SvgRender
    {
        QByteArray svg;
        QRectF target;
        QString key;
        QTransform transform;   // the context's transform at the call
    };

    void drawText(MPaintContext* ctx, const QPointF& point, const QString& text) override
    {
        texts.append({point, text, ctx->font(), ctx->pen().color(), ctx->transform()});
    }
    void drawLines(MPaintContext* ctx, const QLineF& line) override
    {
        lines.append({QPolygonF({line.p1(), line.p2()}), QRectF(), ctx->pen()});
    }
    void drawPolyline(MPaintContext* ctx, const QPolygonF& polyline) override
    {
        polylines.append({polyline, QRectF(), ctx->pen()});
    }
    void drawEllipse(MPaintContext* ctx, const QRectF& rect) override
    {
        ellipses.append({QPolygonF(), rect, ctx->pen()});
    }
    void drawRoundedRect(MPaintContext* ctx, const QRectF& rect, double xRadius, double yRadius) override
    {
        rects.append({rect, xRadius, yRadius, ctx->pen().width(), ctx->pen().color(), ctx->brush().style()});
    }

    void drawArc(MPaintContext* ctx, const QRectF& rect, int start, int span) override
    {
        arcs.append({rect, start, span, ctx->pen(), ctx->transform()});
    }
    void strokePath(MPaintContext* ctx, const QPainterPath& path, const QPen& pen) override
    {
        strokedPaths.append({path, pen});
    }
    void drawPolygon(MPaintContext* ctx, const QPolygonF& polygon, int fillRule) override
    {
        polygons.append({polygon, fillRule, ctx->pen(), ctx->brush()});
    }
    void fillPath(MPaintContext* ctx, const QPainterPath& path, const QBrush& brush) override
    {
        filledPaths.append({path, brush, ctx->pen()});
    }
    void drawSvg(MPaintContext* ctx, const QByteArray& svg, const QRectF& target, const CString& key) override
    {
        svgs.append({svg, target, key.toQString(), ctx->transform()});
    }

    QString allText() const
    {
        QString all;
        for (const Text& text : texts)
            all += text.text;
        return all;
    }
    QStringList textList() const
    {
        QStringList list;
        for (const Text& text : texts)
            list << text.text;
        return list;
    }
    // The first text run equal to s, or null.
    const Text* find(const QString& s) const
    {
        for (const Text& text : texts) {
            if (text.text == s)
                return &text;
        }
        return nullptr;
    }

    QList<Text> texts;
    QList<Stroke> lines;
    QList<Stroke> polylines;
    QList<Stroke> ellipses;
    QList<RoundedRect> rects;
    QList<Arc> arcs;
    QList<Path> strokedPaths;
    QList<Polygon> polygons;
    QList<FilledPath> filledPaths;
    QList<SvgRender> svgs;
};

// A 96-dpi image context with the twip mapping at scale 1, recording into its sink.
struct RecordingImageContext
{
    RecordingImageContext() : image(imageAt96Dpi(200, 200, Qt::white)), ctx(std::make_unique<MPaintContext>(&image))
    {
        ctx->setupTwipMapping(0, 1.0);
        ctx->setSink(&sink);
    }
    QImage image;
    RecordingSink sink;
    std::unique_ptr<MPaintContext> ctx;
};

// Measures or draws an object that has layout(out, ctx, origin, font, measureOnly) on a 96-dpi
// image, its context recording into sink when one is given; returns the box.
template <class T>
MLayoutBox layoutOnImage(T& object, int* origin, QFont font, bool measureOnly, RecordingSink* sink = nullptr)
{
    QImage image = imageAt96Dpi(600, 200, Qt::white);
    MPaintContext ctx(&image);
    ctx.setupTwipMapping(0, 1.0);
    if (sink)
        ctx.setSink(sink);
    MLayoutBox box;
    object.layout(&box, &ctx, origin, &font, measureOnly);
    return box;
}
