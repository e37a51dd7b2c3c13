/*
 * Each drawing function tests the context's painter and its sink separately, so a context that has
 * both gets the path twice and one that has neither draws nothing.
 */
#include "graphpainting.h"

#include "mpaintcontext.h"
#include "ovxpaintsink.h"

void strokeGraphPath(MPaintContext* ctx, const QPainterPath& path, const QPen& pen)
{
    if (QPainter* painter = ctx->painter())
        painter->strokePath(path, pen);
    if (OvxPaintSink* sink = ctx->sink())
        sink->strokePath(ctx, path, pen);
}

void fillGraphPath(MPaintContext* ctx, const QPainterPath& path, const QBrush& brush)
{
    if (QPainter* painter = ctx->painter())
        painter->fillPath(path, brush);
    if (OvxPaintSink* sink = ctx->sink())
        sink->fillPath(ctx, path, brush);
}
