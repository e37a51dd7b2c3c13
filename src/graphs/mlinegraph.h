#pragma once

#include "cobject.h"
#include "cstring.h"
#include "minterval.h"
#include "mprintable.h"

#include <QList>

#include <cstdint>

class QFont;

class CArchive;
class MShape;

// The largest drawing a number line or a printable graph makes, in twips: 100 inches, the whole
// window of the twip mapping. A line or graph whose size (read from a file, say) is larger
// measures as an empty box and draws nothing.
constexpr int GraphMaxDrawnTwips = 144000;

// The tick step of an axis of `units` range units drawn over `inches`: the smallest power of ten
// whose ticks lie at least 0.12 inch apart, divided by 5 or else by 2 while they stay more than
// 0.12 inch apart. 0 when there is none: a range or length that is not positive, or a step that
// does not fit an int.
int graphTickStep(double inches, double units);

// A number line: an integer range drawn as a horizontal axis of a given length in inches, with
// arrowheads, tick marks on the multiples of the tick step, numeric labels and a list of
// intervals drawn over it. It measures and paints itself straight onto a paint context in twips
// with y upward; toShape and intervalsShape (mlinegraph_shape.cpp) turn it into figures.
//
// Drawing needs min < max and 0 < length; the range setters refuse anything else, the
// constructors and loading do not check. A line that breaks it draws nothing.
class MLineGraph : public CObject, public MPrintable
{
    VELTO_DECLARE_SERIAL(MLineGraph)

public:
    // Colour modes: normal, answer colours, question line with the answer's intervals.
    enum ColorMode : int {
        ColorNormal = 0,
        ColorAnswer = 1,
        ColorAnswerOverlay = 2,
    };

    // -10..10, 2 inches, normal colours, no intervals.
    MLineGraph();
    // Stored unchecked.
    MLineGraph(int min, int max, double length);
    MLineGraph(const MLineGraph& other) = default;
    MLineGraph& operator=(const MLineGraph& other) = default;
    ~MLineGraph() override;

    // Takes the other's range, length and colour mode and appends copies of its intervals to
    // this line's own.
    void copyFrom(const MLineGraph& other);

    int min() const { return m_min; }
    int max() const { return m_max; }
    double length() const { return m_length; }
    int colorMode() const { return m_colorMode; }
    void setColorMode(int mode) { m_colorMode = mode; }

    // Intervals, drawn in list order.
    const QList<MInterval>& intervals() const { return m_intervals; }
    void addInterval(const MInterval& interval);
    // Appends the other line's intervals (its range, length and mode are not used).
    void appendIntervalsFrom(const MLineGraph& other);
    void clearIntervals();
    // Same number of intervals, and each of this line's equals one of the other's. Range, length
    // and colour mode are not compared.
    bool hasSameIntervals(const MLineGraph& other) const;

    // Range and length: 1 when applied, 0 when refused (nothing changes).
    // Refused when min >= max or the current length is not positive.
    int setRange(int min, int max);
    // Refused when min >= max or length <= 0.
    int setRange(int min, int max, double length);
    // Refused unless length > 0.
    int setLength(double length);
    // A range narrower than n becomes exactly n wide, the extra split at random between the sides.
    void widenRange(int n);
    // Widens the range so that the outermost finite ends lie margin units inside it, rounded
    // outward to whole numbers.
    void fitRangeToIntervals(int margin);

    // The distance between ticks in range units; 0 for a line that cannot be drawn.
    int tickStep() const;
    // The drawn length of n range units, rounded to whole twips.
    int unitsToTwips(int n) const;
    // The x of a value in the frame of the figures: 250 at min, length * 1440 + 250 at max; 0 left
    // of the range and length * 1440 + 501 more than one twip right of it (and for NaN).
    double positionOf(double value) const;
    // Whether the line can be measured and drawn: min < max, 0 < length, at most
    // GraphMaxDrawnTwips long, and a tick step that fits an int.
    bool isDrawable() const;

    // Figures (mlinegraph_shape.cpp); the caller owns them.
    // The bare number line "Line Graph" (axis, ticks, labels) in the colour (0x00BBGGRR) and
    // alpha, labels at |pointSize| points, the axis extra twips longer at each end; null for a
    // line that cannot be drawn.
    MShape* toShape(int colour, int alpha, double pointSize, int extra) const;
    // The intervals as "Intervals": thick segments with open or closed circles at finite ends
    // and arrowheads at unbounded ones. Never null.
    MShape* intervalsShape(int colour, int alpha) const;
    // "On the number line: " and the intervals' words joined by ", and ", then "."; empty
    // without intervals.
    CString describeIntervals() const;
    static CString describeInterval(const MInterval& interval);
    // The line as a figure reads: "A blank number line from -7 to 7." (the tick step named where
    // it is not 1), or "A number line ..." followed by describeIntervals; empty for a line that
    // cannot be drawn.
    CString accessibleText() const;

    // Printable: origin is the top-left corner. Drawing advances origin x by the width; a line
    // that cannot be drawn gives the empty box.
    MLayoutBox paint(MPaintContext* ctx, int* origin, int measureOnly) override;

    // Version 1, min, max, length, colour mode, then the intervals as an object list.
    void serialize(CArchive& ar) override;

private:
    // The ticks of a drawable line: step, first and last multiple of the step in the range, and
    // the drawn length in twips.
    struct Ticks
    {
        std::int64_t step = 0;
        std::int64_t first = 0;
        std::int64_t last = 0;
        int drawnLength = 0;
    };
    // False for a line that cannot be drawn.
    bool ticks(Ticks& out) const;
    // The range and tick step in words, as a blank line or one with intervals.
    CString describeRange(const Ticks& t, bool blank) const;
    // max - min without overflow.
    std::int64_t span() const { return std::int64_t(m_max) - std::int64_t(m_min); }
    void paintIntervals(MPaintContext* ctx, int ox, int oy, int drawnLength) const;

    std::int32_t m_min = -10;
    std::int32_t m_max = 10;
    double m_length = 2.0;
    std::int32_t m_colorMode = ColorNormal;
    QList<MInterval> m_intervals;
};

// The smallest power of two m (up to 2^30) with m * spacing >= needed: how many tick steps lie
// between two labels so that labels do not run into each other.
std::int64_t graphLabelMultiplier(std::int64_t spacing, std::int64_t needed);
// The whole twips a tick label's text advances in the font (pixel size in twips), the fraction
// dropped as the spacing rule counts it; measured from the font itself, on any context.
int graphLabelTextWidth(const QFont& font, const QString& text);
