#pragma once

#include "cstring.h"

#include <QBrush>
#include <QByteArray>
#include <QImage>
#include <QLineF>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

class MPaintContext;

// Optional second receiver of everything a paint context draws (SVG or PDF writers of our own).
// Each primitive arrives with the context first, while the context's pen, brush and transform
// are those in force for it. Every operation does nothing by default, so a sink overrides
// only what it records.
class OvxPaintSink
{
public:
    virtual ~OvxPaintSink() = default;

    // True for the sink that writes PDF; any other sink counts as SVG output.
    virtual bool isPdfEmitter() const { return false; }

    virtual void newPage(MPaintContext* ctx) {}
    virtual void drawLines(MPaintContext* ctx, const QLineF& line) {}
    // start and span in sixteenths of a degree, as QPainter::drawArc.
    virtual void drawArc(MPaintContext* ctx, const QRectF& rect, int start, int span) {}
    virtual void drawRect(MPaintContext* ctx, const QRectF& rect) {}
    virtual void fillRect(MPaintContext* ctx, const QRectF& rect, const QBrush& brush) {}
    virtual void drawEllipse(MPaintContext* ctx, const QRectF& rect) {}
    virtual void drawRoundedRect(MPaintContext* ctx, const QRectF& rect, double xRadius, double yRadius) {}
    // fillRule: 0 odd-even, 1 winding (Qt::FillRule).
    virtual void drawPolygon(MPaintContext* ctx, const QPolygonF& polygon, int fillRule) {}
    virtual void drawPolyline(MPaintContext* ctx, const QPolygonF& polyline) {}
    virtual void drawPath(MPaintContext* ctx, const QPainterPath& path) {}
    virtual void fillPath(MPaintContext* ctx, const QPainterPath& path, const QBrush& brush) {}
    virtual void strokePath(MPaintContext* ctx, const QPainterPath& path, const QPen& pen) {}
    // Text with its baseline starting at point.
    virtual void drawText(MPaintContext* ctx, const QPointF& point, const QString& text) {}
    // Text laid into a rectangle with Qt alignment and text flags.
    virtual void drawTextInRect(MPaintContext* ctx, const QRectF& rect, int flags, const QString& text) {}
    virtual void drawImage(MPaintContext* ctx, const QRectF& target, const QImage& image, const QRectF& source) {}
    // An SVG document rendered into target; key names the picture it came from (may be empty).
    virtual void drawSvg(MPaintContext* ctx, const QByteArray& svg, const QRectF& target, const CString& key) {}
};
