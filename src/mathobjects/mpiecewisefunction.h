#pragma once

#include "cstring.h"
#include "mmathlist.h"

#include <memory>
#include <vector>

class MExpression;
class MGeometryGraph;
class MMathSet;
class MPoint;

// A function given by pieces, each an expression with a condition in its variable, read from
// marked text "piecewise [f1] if [c1], [f2] if [c2], ...". A working record: it is shown as a
// braced table, written as markup or linear text, evaluated and plotted, never stored.
class MPiecewiseFunction
{
public:
    MPiecewiseFunction();
    ~MPiecewiseFunction();
    MPiecewiseFunction(const MPiecewiseFunction&) = delete;
    MPiecewiseFunction& operator=(const MPiecewiseFunction&) = delete;

    void clear();
    // 1 when at least one piece was read; 0 leaves the record empty.
    int parse(CString text);

    int pieceCount() const { return int(m_pieces.size()); }
    const MExpression& piece(int index) const { return *m_pieces[size_t(index)]; }
    const MMathList& condition(int index) const { return *m_conditions[size_t(index)]; }

    // The display option (90 degrees, 91 radians) on every piece.
    void setDisplayOption(int code);

    // One shape item: a left brace before the table of pieces and conditions, carrying the linear
    // text as its manual-edit name.
    MMathList toMathList() const;
    // 0 TeX (cases), 1 AsciiMath.
    CString markup(int notation) const;
    // Every piece and condition has markup in the notation (2 counts as TeX).
    bool supportsNotation(int mode) const;
    // "[piecewise function [f1] if [c1], ...]"; empty when a condition has no marked text.
    CString toLinearText() const;

    // The value of the first piece whose condition holds at value; false when none does.
    bool valueAt(const MExpression& value, const MExpression& variable, MExpression& out) const;
    // Values 0.01 either side lie within 0.1 of the value at the point.
    bool isContinuousAt(const MExpression& value, const MExpression& variable) const;
    // The point of the piece at the boundary: 1 a hole of the piece, 2 a value, 0 none.
    static int endPoint(MExpression piece, MExpression boundary, MPoint& point);

    // Draws every piece and the dots at the pieces' ends (open where excluded, closed where
    // included, none where two pieces join continuously).
    void plot(MGeometryGraph& graph, int colour, int swapped) const;
    // One piece over its condition's domain; its end points go into open and closed. False when
    // the condition cannot be plotted.
    static bool plotPiece(MGeometryGraph& graph, const MExpression& piece, const MMathList& condition, MMathSet& open,
                          MMathSet& closed, int colour, int swapped);

private:
    void appendPiece(const CString& text, int pieceOpen, int pieceClose, int conditionOpen, int conditionClose);

    std::vector<std::unique_ptr<MExpression>> m_pieces;
    std::vector<std::unique_ptr<MMathList>> m_conditions;
};
