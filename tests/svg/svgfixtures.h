#pragma once

// Small SVG inputs and readers of the optimiser's output for the SVG tests.

#include "msvgoptimizer.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

#include <functional>

inline const QString svgDeclaration = QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>");

// The written document without its XML declaration.
inline QString written(const MSvgOptimizer& optimizer, int indent = -1)
{
    QString text = QString::fromUtf8(optimizer.toBytes(indent));
    if (text.startsWith(svgDeclaration))
        text.remove(0, svgDeclaration.size());
    return text;
}

// An optimiser on "<svg>" + body + "</svg>".
inline MSvgOptimizer svgWith(const QString& body)
{
    return MSvgOptimizer(QStringLiteral("<svg>%1</svg>").arg(body).toUtf8());
}

// One step run on "<svg>" + body + "</svg>", and the document written on one line.
inline QString afterStep(const QString& body, const std::function<void(MSvgOptimizer&)>& step)
{
    MSvgOptimizer optimizer = svgWith(body);
    step(optimizer);
    return written(optimizer);
}

// What Qt's SVG generator writes for a painting at 96 dpi.
inline QByteArray generatedSvg(const std::function<void(QPainter&)>& paint)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setResolution(96);
    QPainter painter(&generator);
    paint(painter);
    painter.end();
    return bytes;
}

// The whole road of a drawing: prepare, optimise, size and view box, one line.
inline QByteArray optimizedSvg(const QByteArray& svg, const QRect& view)
{
    MSvgOptimizer optimizer(svg);
    optimizer.prepare();
    optimizer.optimize();
    optimizer.setSize(view.size());
    optimizer.setViewBox(view);
    return optimizer.toBytes(-1);
}
