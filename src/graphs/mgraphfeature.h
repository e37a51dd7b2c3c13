#pragma once

#include "cobject.h"
#include "mexpression.h"
#include "morderedpair.h"

#include <QBrush>
#include <QPen>

#include <cstdint>

class CArchive;

// Relation codes of curves and vertical lines: a plain line, or the boundary of the region where
// y (curves) or x (vertical lines) stands in that relation to it.
enum MGraphRelation : int {
    GraphRelationLess = 40,
    GraphRelationGreater = 50,
    GraphRelationLessEqual = 60,
    GraphRelationGreaterEqual = 70,
    GraphRelationNone = 90,
};

// Line styles of graph features: solid, and (any other value) dashed with a cross-hatched brush.
enum MGraphLineStyle : int {
    GraphLineSolid = 10,
    GraphLineDashed = 20,
};

// Something plotted on a printable graph, with its own colour (0x00BBGGRR), pen width in twips and
// line style.
class MGraphFeature : public CObject
{
    VELTO_DECLARE_SERIAL(MGraphFeature)

public:
    // Blue, 18 twips, solid.
    MGraphFeature() = default;
    MGraphFeature(const MGraphFeature& other) = default;
    MGraphFeature& operator=(const MGraphFeature& other) = default;
    MGraphFeature(int color, int width, int lineStyle);

    int color() const { return m_color; }
    void setColor(int color) { m_color = color; }
    int width() const { return m_width; }
    void setWidth(int width) { m_width = width; }
    int lineStyle() const { return m_lineStyle; }
    void setLineStyle(int style) { m_lineStyle = style; }

    // Colour, width, miter join, flat cap; dashed unless the style is solid.
    virtual QPen makePen() const;
    // Solid in the colour; cross-hatched unless the style is solid.
    virtual QBrush makeBrush() const;

    // Version 1, colour, width, line style.
    void serialize(CArchive& ar) override;

private:
    std::int32_t m_color = 0xFF0000;
    std::int32_t m_width = 18;
    std::int32_t m_lineStyle = GraphLineSolid;
};

// The line x = value.
class MVerticalLine : public MGraphFeature
{
    VELTO_DECLARE_SERIAL(MVerticalLine)

public:
    // x = -1, no shading.
    MVerticalLine() = default;
    MVerticalLine(const MVerticalLine& other) = default;
    MVerticalLine& operator=(const MVerticalLine& other) = default;
    // A strict relation (< or >) always draws dashed.
    MVerticalLine(double x, int color, int width, int lineStyle, int relation);

    double x() const { return m_x; }
    int relation() const { return m_relation; }
    // The same x exactly; colour, width, style and relation are not compared.
    bool isEqual(const MVerticalLine& other) const { return m_x == other.m_x; }

    // The base part, then version 1, x, relation.
    void serialize(CArchive& ar) override;

private:
    double m_x = -1.0;
    std::int32_t m_relation = GraphRelationNone;
};

// The curve y = f(variable) of an expression in at most one variable.
class MGraphFunction : public MGraphFeature
{
    VELTO_DECLARE_SERIAL(MGraphFunction)

public:
    // The constant 1, no variable, no shading.
    MGraphFunction();
    MGraphFunction(const MGraphFunction& other) = default;
    MGraphFunction& operator=(const MGraphFunction& other) = default;
    // An expression in two or more variables becomes the constant 1 without a variable.
    MGraphFunction(const MExpression& expression, int color, int width, int lineStyle, int relation);

    const MExpression& expression() const { return m_expression; }
    // The variable's letter; 0 for none.
    char variable() const { return m_variable; }
    int relation() const { return m_relation; }

    // The value at x; false (result untouched) where the function has none.
    bool evaluateAt(double x, double* result) const;
    // Same relation, and the expressions, each with its own variable written as x, equivalent.
    // Colours and styles are not compared.
    bool isEqual(const MGraphFunction& other) const;

    // The base part, then version 1, the expression, the variable byte, relation.
    void serialize(CArchive& ar) override;

private:
    MExpression m_expression;
    char m_variable = 0;
    std::int32_t m_relation = GraphRelationNone;
};

// A dot at an ordered pair.
class MGraphPoint : public MGraphFeature
{
    VELTO_DECLARE_SERIAL(MGraphPoint)

public:
    // (0, 0).
    MGraphPoint() = default;
    MGraphPoint(const MGraphPoint& other) = default;
    MGraphPoint& operator=(const MGraphPoint& other) = default;
    MGraphPoint(const MOrderedPair& point, int color, int width, int lineStyle);

    const MOrderedPair& point() const { return m_point; }
    // Both coordinates equivalent.
    bool isEqual(const MGraphPoint& other) const { return m_point.isEqual(other.m_point); }

    // The base part, then version 1 and the pair.
    void serialize(CArchive& ar) override;

private:
    MOrderedPair m_point;
};
