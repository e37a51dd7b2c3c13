#pragma once

// Pieces the graphing topics share: the planes their lines are drawn on, and the choice and work
// planes of questions that show a line or an inequality on each choice.

class MExpQuestion;
class MGeometryGraph;
class MLinearEquation;
class MLinearInequality;
class MMathList;
class MShape;

// Colours are 0x00BBGGRR.
constexpr int GraphingBlue = 0xFF0000;
constexpr int GraphingRed = 0x0000FF;

// A bare plane with the window −range..range on both axes, size × size twips, axes with names,
// gridlines, equal scale and numbers along them; the caller owns it.
MGeometryGraph* newGraphingPlane(int range, double size);

// A copy of the bare plane with the line drawn on it in colour, its tick labels off the line; the
// caller owns it.
MGeometryGraph* newPlaneWithLine(const MGeometryGraph& plane, const MLinearEquation& line, int colour);

// Both state the same line (the coefficients of one a multiple of the other's).
bool linesCoincide(const MLinearEquation& p, const MLinearEquation& q);

// What a plane made by newGraphingPlane(range, …) shows, read back from it or from a plain copy of
// it (its first child the x axis), in graph units: the line drawn on it (false when none is), and
// the inequality shaded on it, boundary and shaded side (false when none is). The coefficients come
// out normalised, as the line's own constructors leave them.
bool lineOnPlane(const MShape& plane, int range, MLinearEquation* line);
bool inequalityOnPlane(const MShape& plane, int range, MLinearInequality* inequality);

// The shape that is choice i of the question, alone; null when the choice holds anything else.
const MShape* choiceShape(const MExpQuestion& question, int i);

// The planes of a question whose choices each show one Shown (a line, an inequality) on a small
// plane, with a larger blank plane to work on and the key drawn over it as the answer. Sizes are
// twips on a full page, scaled to the page the question prints on; both planes have the window
// −range..range.
template <class Shown>
struct ChoicePlanes
{
    int range;
    int choiceSize;
    int workSize;
    // What a choice plane shows, read back; false when it shows none.
    bool (*read)(const MShape& plane, int range, Shown* shown);
    // A copy of the bare choice plane with shown drawn on it; the caller owns it.
    MGeometryGraph* (*drawChoice)(const MGeometryGraph& bare, const Shown& shown);
    // The key drawn over a copy of the work plane without its axes.
    void (*drawKey)(MGeometryGraph& answer, const Shown& key);

    // The bare choice plane for the page, which each choice copies; the caller owns it.
    MGeometryGraph* newChoicePlane() const;
    MMathList choice(const MGeometryGraph& bare, const Shown& shown) const;
    // The blank work plane for the page, and the key drawn over it as the answer.
    void setWorkPlanes(MExpQuestion& question, const Shown& key) const;
    // The choices drawn again for the page from what their planes show, and the work planes for
    // the key's where the question has them. False, the question left as it is, when a choice is
    // no longer such a plane (edited, say).
    bool fitFiguresToPage(MExpQuestion& question) const;
};

extern template struct ChoicePlanes<MLinearEquation>;
extern template struct ChoicePlanes<MLinearInequality>;
