#pragma once

#include "cobject.h"
#include "cstring.h"
#include "mexpression.h"
#include "mlayoutbox.h"
#include "mprintable.h"

#include <QList>

#include <cstdint>

class CArchive;
class MPaintContext;
class MPoint;
class QFont;

// A point (x, y) whose coordinates are expressions. Answers and choices of the point topics,
// points of lines and graphs; also makes the typical wrong answers of those topics.
class MOrderedPair : public CObject, public MPrintable
{
    VELTO_DECLARE_SERIAL(MOrderedPair)

public:
    // (0, 0).
    MOrderedPair();
    MOrderedPair(const MOrderedPair& other);
    MOrderedPair(const MExpression& x, const MExpression& y);
    // Each coordinate a decimal number leaf (an integer when whole).
    explicit MOrderedPair(const MPoint& point);
    ~MOrderedPair() override;
    MOrderedPair& operator=(const MOrderedPair& other);

    static CObject* createObject();

    MExpression& x() { return m_x; }
    const MExpression& x() const { return m_x; }
    MExpression& y() { return m_y; }
    const MExpression& y() const { return m_y; }

    // Both coordinates equivalent.
    bool isEqual(const MOrderedPair& other) const;
    // hash(x) * 5 + hash(y), wrapping at 32 bits.
    std::uint32_t hash() const;
    bool containsKindOrVariable(int code) const;
    // Either coordinate not well formed.
    bool isMalformed() const;
    // The larger of the coordinates' largest magnitudes; false when either fails.
    bool largestMagnitude(double* out) const;
    void clearCachedSizes();

    // "(3, -2)".
    CString toPlainText() const;
    // "[(3, -2)]", the editable form that the typed-text reader reads back.
    CString toLinearText() const;

    // Where the point lies: "origin", "x-axis", "y-axis", "I" ... "IV"; "" when a coordinate has
    // no numeric value.
    CString locationWord() const;
    // A point on the lattice of step within about maxDistance of this one, never this one
    // (unless step is 0). This pair is unchanged.
    MOrderedPair randomNearbyPoint(double maxDistance, MExpression step) const;
    // Turns the point into a typical wrong one: swapped, negated or shifted coordinates (shifts
    // by a whole number from -range to range other than 0). False, with the point unchanged,
    // when no change could be made.
    bool perturb(int range);

    // Drawing: "(", x, ", ", y, ")" with parentheses stretched to the coordinates; paint uses the
    // thread's default math font.
    MLayoutBox layout(MLayoutBox* out, MPaintContext* ctx, int* origin, QFont* font, bool measureOnly);

    // CObject
    void serialize(CArchive& ar) override;

    // Printable slots
    MLayoutBox paint(MPaintContext* ctx, int* origin, int measureOnly) override;
    bool supportsNotation(int notation) override;
    CString markup(int notation) override;
    QList<MPrintable*> childPrintables() override;

private:
    MExpression m_x;
    MExpression m_y;
};

// Whether two entries at different indices are equal points.
bool containsDuplicatePairs(const MOrderedPair* pairs, int count);
