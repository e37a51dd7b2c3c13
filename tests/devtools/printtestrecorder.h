/*
 * Captures a page's drawing calls as data, so that tests can check positions, sizes and texts
 * without looking at pixels. recordPrintTestPage sets up a canvas, attaches the recorder and draws
 * one page; the lists can then be read directly, filtered for size texts or flattened into one
 * string. Nothing here empties a recorder, so each drawing to be compared needs a new one.
 */
#pragma once

// Records what the print-test pages draw: every text run, and the sample outlines told apart from
// other rectangles by their colour.

#include "mpaintcontext.h"
#include "printtestpages.h"
#include "recordingsink.h"
#include "testhelpers.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

struct PrintTestRecorder : RecordingSink
{
    void drawRect(MPaintContext* ctx, const QRectF& rect) override
    {
        // The pen colour at the time of the call decides the list, so it must match the one the
        // pages use for sample outlines. Normalizing turns y 100 with height -200 into y -100 with
        // height 200.
        if (ctx->pen().color() == QColor(150, 150, 255))
            outlines.append(rect.normalized());
        else
            otherRects.append(rect.normalized());
    }
    void newPage(MPaintContext*) override { ++pageBreaks; }

    // The size texts ("W:..."), in drawing order.
    QList<Text> sizeTexts() const
    {
        QList<Text> found;
        for (const Text& text : texts) {
            if (text.text.startsWith(QLatin1String("W:")))
                found.append(text);
        }
        return found;
    }
    // Everything recorded, as text, for comparing two drawings.
    QString summary() const
    {
        // Entries are grouped by kind, so the order between, say, a text and a rectangle is not
        // kept. Polygons, paths and arcs enter by number only, and page breaks not at all.
        QString all;
        // The text is filled in last, so a "%1" inside it is not taken for a placeholder.
        for (const Text& text : texts)
            all += QStringLiteral("T %1 %2 %3\n").arg(text.point.x()).arg(text.point.y()).arg(text.text);
        for (const QRectF& rect : outlines)
            all += QStringLiteral("O %1 %2 %3 %4\n").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
        for (const QRectF& rect : otherRects)
            all += QStringLiteral("R %1 %2 %3 %4\n").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
        for (const QList<Stroke>* strokes : {&lines, &polylines, &ellipses}) {
            for (const Stroke& stroke : *strokes) {
                all += QStringLiteral("S");
                for (const QPointF& p : stroke.points)
                    all += QStringLiteral(" %1,%2").arg(p.x()).arg(p.y());
                all += QStringLiteral(" %1,%2,%3,%4\n")
                           .arg(stroke.rect.x())
                           .arg(stroke.rect.y())
                           .arg(stroke.rect.width())
                           .arg(stroke.rect.height());
            }
        }
        all += QStringLiteral("P %1 %2 %3 %4\n")
                   .arg(polygons.size())
                   .arg(filledPaths.size())
                   .arg(strokedPaths.size())
                   .arg(arcs.size());
        return all;
    }

    QList<QRectF> outlines;
    QList<QRectF> otherRects;
    int pageBreaks = 0;
};

// A page drawn on a letter-sized 96-dpi image with the twip mapping, recorded.
inline void recordPrintTestPage(PrintTestRecorder& recorder, int test)
{
    // 816 by 1056 pixels at 96 dpi are 8.5 by 11 inches, or 12240 by 15840 twips.
    QImage image = imageAt96Dpi(816, 1056, Qt::white);
    MPaintContext ctx(&image);
    ctx.setupTwipMapping(0, 1.0);
    ctx.setSink(&recorder);
    printTestPage(&ctx, test);
}
