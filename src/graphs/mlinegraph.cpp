/*
 * Measures and paints a number line in twips, and works out the tick and label spacing that the
 * figure version uses too. Drawing passes through ticks(), which checks range, length and step
 * together; when it refuses, paint returns an empty box. Otherwise paint sizes the box, draws the
 * axis, ticks and labels, and lays the intervals on top. The range setters refuse unusable values,
 * while construction and loading store what they get, so the measuring code has to check the
 * fields itself. The span is held in 64 bits because max - min can exceed an int.
 */
#include "mlinegraph.h"

#include "carchive.h"
#include "graphpainting.h"
#include "mathglyphs.h"
#include "mexception.h"
#include "mpaintcontext.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"
#include "textruns.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

VELTO_IMPLEMENT_SERIAL(MLineGraph, "CObject", 1)

namespace {

constexpr std::int32_t linegraphArchiveVersion = 1;
constexpr double minimumTickInches = 0.12;
// Room left of min and right of max, and the arrowheads' reach.
constexpr int lineMargin = 250;
// From the axis down to the top of a tick label.
constexpr int labelGap = 64;

// Rounded down and up to multiples of step (> 0).
std::int64_t floorToMultiple(std::int64_t value, std::int64_t step)
{
    // Integer division truncates toward zero, so a negative value with a remainder needs one more
    // step down: -7 with step 5 gives -1, then -2, hence -10.
    std::int64_t q = value / step;
    if (value % step != 0 && value < 0)
        --q;
    return q * step;
}

std::int64_t ceilToMultiple(std::int64_t value, std::int64_t step)
{
    // The mirror case: 7 with step 5 gives 1, then 2, hence 10, while -7 is already rounded up by
    // truncation to -5.
    std::int64_t q = value / step;
    if (value % step != 0 && value > 0)
        ++q;
    return q * step;
}

QColor lineAxisColour(int mode)
{
    // ColorAnswerOverlay keeps the black axis here but gets the red of the answer in
    // lineIntervalColour.
    return mode == MLineGraph::ColorAnswer ? QColor(210, 4, 4) : QColor(0, 0, 0);
}

QColor lineIntervalColour(int mode)
{
    return mode == MLineGraph::ColorAnswer || mode == MLineGraph::ColorAnswerOverlay ? QColor(250, 10, 10)
                                                                                     : QColor(10, 10, 240);
}

} // namespace

int graphTickStep(double inches, double units)
{
    // Written as negated comparisons so that NaN is refused as well.
    if (!(inches > 0) || !(units > 0))
        return 0;
    // The spacing grows tenfold each round, so this ends once the power leaves the int range.
    double power = 1.0;
    double spacing = power * inches / units;
    while (!(spacing >= minimumTickInches)) {
        power *= 10.0;
        if (power > std::numeric_limits<int>::max())
            return 0;
        spacing = power * inches / units;
    }
    const int s = int(power);
    if (s <= 1)
        return s;
    // Two inches over 20 units: one unit is 0.1 inch, too tight, so the power becomes 10 with a
    // spacing of 1 inch. A fifth of that is 0.2 inch, still wide enough, so the step is 2.
    if (spacing / 5 > minimumTickInches)
        return s / 5;
    // Two inches over 40 units: ten units take 0.5 inch, a fifth is only 0.1, but half is 0.25, so
    // the step is 5.
    if (spacing * 0.5 > minimumTickInches)
        return s / 2;
    return s;
}

std::int64_t graphLabelMultiplier(std::int64_t spacing, std::int64_t needed)
{
    std::int64_t m = 1;
    // The cap on m ends the loop even when spacing is 0. With a spacing of 288 and 400 needed, m
    // becomes 2.
    while (m * spacing < needed && m < (std::int64_t(1) << 30))
        m *= 2;
    return m;
}

int graphLabelTextWidth(const QFont& font, const QString& text)
{
    // Each piece is measured in its own font, and the fraction is dropped once from the sum, not
    // from each piece.
    double width = 0;
    for (const MDrawnTextPiece& piece : drawnTextPieces(font, text))
        width += QFontMetricsF(piece.font).horizontalAdvance(piece.text);
    return int(width);
}

// Construction ----------------------------------------------------------------------------------

MLineGraph::MLineGraph() = default;

MLineGraph::MLineGraph(int min, int max, double length) : m_min(min), m_max(max), m_length(length) {}

MLineGraph::~MLineGraph() = default;

// The scalar fields are replaced but the intervals are added to, so copying a line from itself
// doubles its list.
void MLineGraph::copyFrom(const MLineGraph& other)
{
    m_min = other.m_min;
    m_max = other.m_max;
    m_length = other.m_length;
    m_colorMode = other.m_colorMode;
    // A copy first: the other line may be this one.
    const QList<MInterval> added = other.m_intervals;
    m_intervals.append(added);
}

// Intervals -------------------------------------------------------------------------------------

void MLineGraph::addInterval(const MInterval& interval)
{
    m_intervals.append(interval);
}

void MLineGraph::appendIntervalsFrom(const MLineGraph& other)
{
    // Copied first for the same reason as in copyFrom: the source list may be the one being
    // extended.
    const QList<MInterval> added = other.m_intervals;
    m_intervals.append(added);
}

void MLineGraph::clearIntervals()
{
    m_intervals.clear();
}

bool MLineGraph::hasSameIntervals(const MLineGraph& other) const
{
    // Order does not matter, and duplicates are not paired off: the lists A, A, B and A, B, B
    // count as the same.
    if (m_intervals.size() != other.m_intervals.size())
        return false;
    for (const MInterval& interval : m_intervals) {
        if (!other.m_intervals.contains(interval))
            return false;
    }
    return true;
}

// Range and length ------------------------------------------------------------------------------

int MLineGraph::setRange(int min, int max)
{
    // The stored length is tested too, since the constructor and loading accept any value; success
    // therefore means an ordered range and a positive length.
    if (min >= max || !(m_length > 0))
        return 0;
    m_min = min;
    m_max = max;
    return 1;
}

int MLineGraph::setRange(int min, int max, double length)
{
    // Everything is checked before the first assignment, so a refusal leaves no half-changed line.
    if (min >= max || !(length > 0))
        return 0;
    m_min = min;
    m_max = max;
    m_length = length;
    return 1;
}

int MLineGraph::setLength(double length)
{
    if (!(length > 0))
        return 0;
    m_length = length;
    return 1;
}

void MLineGraph::widenRange(int n)
{
    const std::int64_t extra = std::int64_t(n) - span();
    // Nothing to do when the range is already n wide or wider; an extra beyond int could not be
    // passed to randomInt.
    if (extra <= 0 || extra > std::numeric_limits<int>::max())
        return;
    // Widening 0..10 to 14 leaves 4 extra units; a draw of 1 gives -1..13.
    const int below = randomInt(0, int(extra));
    const std::int64_t newMin = std::int64_t(m_min) - below;
    const std::int64_t newMax = std::int64_t(m_max) + (extra - below);
    // The sums are made in 64 bits so that a bound leaving the 32-bit range is noticed, and the
    // range is then left alone.
    if (newMin < std::numeric_limits<std::int32_t>::min() || newMax > std::numeric_limits<std::int32_t>::max())
        return;
    m_min = std::int32_t(newMin);
    m_max = std::int32_t(newMax);
}

void MLineGraph::fitRangeToIntervals(int margin)
{
    bool haveLow = false;
    bool haveHigh = false;
    double lowest = 0.0;
    double highest = 0.0;
    for (const MInterval& interval : m_intervals) {
        // Sentinel and NaN ends are passed over, so a ray contributes just its finite end. The
        // flags are needed because 0.0 is a possible end and cannot stand for none found.
        if (!interval.isLowUnbounded() && !std::isnan(interval.low()) && (!haveLow || interval.low() < lowest)) {
            lowest = interval.low();
            haveLow = true;
        }
        if (!interval.isHighUnbounded() && !std::isnan(interval.high()) && (!haveHigh || interval.high() > highest)) {
            highest = interval.high();
            haveHigh = true;
        }
    }
    // Each end is given room on both sides, and the range never shrinks. With -10..10, margin 2
    // and one interval 9..12, the low end moves max to 11 and the high end then moves it to 14.
    auto include = [this, margin](double end) {
        if (m_min > end - margin)
            m_min = floorToInt(end - margin);
        if (end + margin > m_max)
            m_max = ceilToInt(end + margin);
    };
    if (haveLow)
        include(lowest);
    if (haveHigh)
        include(highest);
}

// Measures --------------------------------------------------------------------------------------

int MLineGraph::tickStep() const
{
    if (m_min >= m_max)
        return 0;
    return graphTickStep(m_length, double(span()));
}

int MLineGraph::unitsToTwips(int n) const
{
    return roundToInt(m_length * 1440.0 * n / double(span()));
}

double MLineGraph::positionOf(double value) const
{
    const double drawn = m_length * 1440.0;
    // On the default line, -10..10 over 2 inches, the value 0 lands at 10 * 2880 / 20 + 250 =
    // 1690.
    const double p = (value - m_min) * drawn / double(span()) + lineMargin;
    if (p < lineMargin)
        return 0.0;
    // The spare twip keeps a value at max from being pushed outside by rounding. NaN fails the
    // comparison above, so it has to be caught here.
    if (p > drawn + lineMargin + 1 || std::isnan(p))
        return drawn + 2 * lineMargin + 1;
    return p;
}

bool MLineGraph::isDrawable() const
{
    Ticks unused;
    return ticks(unused);
}

bool MLineGraph::ticks(Ticks& out) const
{
    // The upper limit also turns away an infinite length and keeps the int conversion of the drawn
    // length below in range.
    if (m_min >= m_max || !(m_length > 0) || !(m_length * 1440.0 <= GraphMaxDrawnTwips))
        return false;
    const int step = tickStep();
    if (step <= 0)
        return false;
    out.step = step;
    // A very short line may hold no multiple of its step: 11..19 over 0.1 inch has step 10, so
    // first is 20 and last is 10, and the tick loop runs zero times.
    out.first = ceilToMultiple(m_min, step);
    out.last = floorToMultiple(m_max, step);
    out.drawnLength = int(m_length * 1440.0);
    return true;
}

// Painting --------------------------------------------------------------------------------------

MLayoutBox MLineGraph::paint(MPaintContext* ctx, int* origin, int measureOnly)
{
    Ticks t;
    if (!ticks(t))
        return MLayoutBox();
    const int ox = origin[0];
    const int oy = origin[1];
    const int drawn = t.drawnLength;
    // With y upward the axis lies 72 below the top of the box, half the 144 height of the
    // arrowheads.
    const int axisY = oy - 72;
    const int right = ox + drawn + 2 * lineMargin;
    const std::int64_t units = span();

    const QFont font = smallSymbolFont();
    // A scratch origin for the measuring calls, so that the caller's origin is not handed to them.
    int probe[2] = {0, 0};
    MLayoutBox firstBox;
    MLayoutBox lastBox;
    drawTextRun(firstBox, ctx, font, QString::number(t.first), probe, true);
    drawTextRun(lastBox, ctx, font, QString::number(t.last), probe, true);
    // The box reaches down to the labels' bottom: their tops lie 64 below the axis.
    const int h = lastBox.height();
    const MLayoutBox box(drawn + 2 * lineMargin, 72 + labelGap + h, (3 * h) / 4);
    // Measuring leaves before the paint state is touched and before the origin advances.
    if (measureOnly)
        return box;

    ctx->save();
    const std::int64_t spacing = (t.step * drawn) / units;
    const std::int64_t widest =
        std::max(graphLabelTextWidth(font, QString::number(t.first)), graphLabelTextWidth(font, QString::number(t.last)));
    // Asking for four thirds of the widest end label leaves a gap between neighbours. On the
    // default line a tick takes 288 twips; a label 300 wide needs 400, so every second tick is
    // labelled, every 4 units.
    const std::int64_t labelStep = graphLabelMultiplier(spacing, (4 * widest) / 3) * t.step;

    const QPen pen(lineAxisColour(m_colorMode), 24, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    ctx->setPen(pen);
    ctx->drawLine(ox, axisY, right, axisY);
    QPainterPath arrows;
    arrows.moveTo(right - 60, oy);
    arrows.lineTo(right + 20, axisY);
    arrows.lineTo(right - 60, oy - 144);
    arrows.moveTo(ox + 60, oy);
    arrows.lineTo(ox - 20, axisY);
    arrows.lineTo(ox + 60, oy - 144);
    strokeGraphPath(ctx, arrows, pen);

    for (std::int64_t v = t.first; v <= t.last; v += t.step) {
        // Multiplying before dividing, and starting from min each time, keeps rounding from piling
        // up along the axis. On the default line -8 lies 2 * 2880 / 20 = 288 twips past the
        // margin.
        const int x = int(ox + lineMargin + ((v - m_min) * drawn) / units);
        ctx->drawLine(x, axisY + 48, x, axisY - 48);
        // Labels fall on multiples of labelStep rather than on every nth tick from the left, so 0
        // is labelled whenever it is in range.
        if (v % labelStep != 0)
            continue;
        const QString text = QString::number(v);
        MLayoutBox label;
        drawTextRun(label, ctx, font, text, probe, true);
        // Centred on the tick; the ascent is subtracted because the run is placed by its baseline
        // and y grows upward.
        int at[2] = {x - label.width() / 2, axisY - label.ascent() - labelGap};
        drawTextRun(label, ctx, font, text, at, false);
    }
    ctx->restore();

    // Painted after the restore and after the ticks, so the intervals cover the axis.
    paintIntervals(ctx, ox, oy, drawn);
    origin[0] += box.width();
    return box;
}

void MLineGraph::paintIntervals(MPaintContext* ctx, int ox, int oy, int drawnLength) const
{
    if (m_intervals.isEmpty())
        return;
    const int axisY = oy - 72;
    const int right = ox + drawnLength + 2 * lineMargin;
    const std::int64_t units = span();
    const QColor colour = lineIntervalColour(m_colorMode);
    const QPen linePen(colour, 56, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    const QPen circlePen(colour, 8, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);

    // Ends beyond the range (and NaN) sit at the ends of the axis.
    auto endX = [&](double v) -> int {
        // Truncates just as the tick loop does, so an end at a whole number sits exactly on its
        // tick. NaN fails both tests and falls to the right end.
        if (v >= m_min && v <= m_max)
            return int(ox + lineMargin + std::int64_t(std::trunc((v - m_min) * drawnLength)) / units);
        if (v < m_min)
            return ox;
        return right;
    };
    auto circle = [&](int x, int closed) {
        ctx->setPen(circlePen);
        ctx->setBrush(QBrush(closed ? colour : QColor(255, 255, 255)));
        ctx->drawEllipseAt(x, axisY, 72, 72);
    };

    ctx->save();
    for (const MInterval& interval : m_intervals) {
        const int x1 = endX(interval.low());
        const int x2 = endX(interval.high());
        // Wholly beyond one end of the range.
        if (x1 == x2 && (x1 == ox || x1 == right))
            continue;
        ctx->setPen(linePen);
        ctx->drawLine(x1, axisY, x2, axisY);
        // A finite end outside the range also gets an arrowhead, since the interval runs on past
        // what is visible.
        if (x1 == ox) {
            QPainterPath arrow;
            arrow.moveTo(ox + 60, oy);
            arrow.lineTo(ox - 20, axisY);
            arrow.lineTo(ox + 60, oy - 144);
            strokeGraphPath(ctx, arrow, linePen);
        } else {
            // Drawn after the segment, so the white inside of an open circle hides the line under
            // it.
            circle(x1, interval.lowClosed());
        }
        if (x2 == right) {
            // The circle at the low end may have left its thin pen selected.
            ctx->setPen(linePen);
            QPainterPath arrow;
            arrow.moveTo(right - 60, oy);
            arrow.lineTo(right + 20, axisY);
            arrow.lineTo(right - 60, oy - 144);
            strokeGraphPath(ctx, arrow, linePen);
        } else {
            circle(x2, interval.highClosed());
        }
    }
    ctx->restore();
}

// Archive ---------------------------------------------------------------------------------------

void MLineGraph::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        ar.writeInt32(linegraphArchiveVersion);
        ar.writeInt32(m_min);
        ar.writeInt32(m_max);
        ar.writeDouble(m_length);
        ar.writeInt32(m_colorMode);
        ar.writeCount(quint32(m_intervals.size()));
        for (const MInterval& interval : std::as_const(m_intervals))
            ar.writeValueObject(interval);
        return;
    }
    if (ar.readInt32() > linegraphArchiveVersion)
        throwFutureVersionError();
    m_min = ar.readInt32();
    m_max = ar.readInt32();
    m_length = ar.readDouble();
    m_colorMode = ar.readInt32();
    // The list holds intervals and nothing else; every entry takes at least its two-byte tag.
    const quint32 count = ar.readBoundedCount(2);
    for (quint32 i = 0; i < count; ++i) {
        MInterval interval;
        // An entry that readValueObject does not accept is skipped, and the loop goes on with the
        // next one.
        if (ar.readValueObject(interval))
            m_intervals.append(interval);
    }
}
