#pragma once

#include <QBrush>
#include <QPainterPath>
#include <QPen>

class MPaintContext;

// Paths drawn by the number line and the printable graph, on the context's painter and on its
// second sink, whichever it has.
void strokeGraphPath(MPaintContext* ctx, const QPainterPath& path, const QPen& pen);
void fillGraphPath(MPaintContext* ctx, const QPainterPath& path, const QBrush& brush);
