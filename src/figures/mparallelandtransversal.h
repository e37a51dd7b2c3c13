#pragma once

#include "mshape.h"

#include <cstdint>

class MLineSegment;

// One to three horizontal parallel lines crossed by a transversal, all with arrowheads at both ends.
// The shape is named base name N + " Group"; child 0 is the transversal (base name
// N + " Transversal"), children 1 to lineCount() the lines (N + " Parallel Line <i>"), then whatever
// is added later. The angles at each crossing are numbered four per line: on line k, 4k − 3 above
// left of the transversal, 4k − 2 above right, 4k − 1 below left and 4k below right.
//
// The line count is not stored: a loaded figure has a count of 0, so it finds no lines, numbers no
// angles and adds no marks.
class MParallelAndTransversal : public MShape
{
    VELTO_DECLARE_SERIAL(MParallelAndTransversal)

public:
    // Line 1 runs from (0, 0) to (length, 0), line 2 gap1 below it, line 3 gap2 below line 2. The
    // transversal leaves the lines at angle degrees (taken as 70 below 1 or above 179) and reaches
    // length / 2 beyond the outer lines' span, centred between them at x = length / 2. A count
    // outside 1…3 is taken as 2.
    MParallelAndTransversal(unsigned count, double gap1, double gap2, double length, double angle,
                            const CString& name);
    // The shape part of other, and its line count when it is a figure of this class.
    explicit MParallelAndTransversal(const MShape& other);
    MParallelAndTransversal(const MParallelAndTransversal& other);
    MParallelAndTransversal& operator=(const MParallelAndTransversal& other);
    ~MParallelAndTransversal() override;

    int lineCount() const { return m_lineCount; }
    // Child i for 1 ≤ i ≤ lineCount(); null otherwise or when that child is no segment figure.
    MLineSegment* parallelLine(int i) const;
    // Child 0; null when it is no segment figure.
    MLineSegment* transversal() const;
    // Fills spec with the numbered angle n (never reflex) and returns it: the vertex where the line
    // crosses the transversal, the arms running to the segments' ends (where the crossing lies
    // beyond an end, an arm of the segment's length that way). For n outside 1…4·lineCount(), or
    // when the line or the transversal is missing or parallel to the other, spec is returned
    // untouched.
    MAngleSpec& angleSpec(MAngleSpec& spec, int n) const;
    // count parallel marks on every line at that fraction of its length; a fraction of −1 chooses
    // 0.5 when angle 2 is below 35 or above 145 degrees, else 0.15. Colours are 0x00BBGGRR.
    void addParallelMarks(int count, double fraction, double size, int colour);

private:
    // The factory's object: " Group", no children, no lines.
    MParallelAndTransversal();

    std::int32_t m_lineCount = 0;
};
