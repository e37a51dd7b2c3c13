// The spoken description of a coordinate plane: its window and grid, its showing list, and the
// words for one plotted line or curve.

#include "mgeometrygraph.h"

#include "graphdescriptions.h"
#include "mexpression.h"
#include "msolutionset.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

struct PlaneCurveSample
{
    // The coordinate the expression is evaluated at: x for a function of x, y for a curve that
    // gives x in terms of y. The computed coordinate goes into the field y in both cases.
    std::int64_t t = 0;
    double y = 0;
    bool inside = false;
    bool whole = false;
};

// ⌈a/b⌉ for b > 0.
std::int64_t planeCeilDivide(std::int64_t a, std::int64_t b)
{
    // Division truncates toward zero, which is already the ceiling for a negative a: -53/5 gives
    // -10. Only a positive a with a remainder needs one more: 7/5 gives 1 and is returned as 2.
    const std::int64_t q = a / b;
    return (a % b != 0 && a > 0) ? q + 1 : q;
}

// A sample's value as it is read out: whole, or to hundredths.
double planeSpokenValue(const PlaneCurveSample& sample)
{
    // A whole sample may be off by up to 1e-6, so it is rounded too: 2.9999999 is read as 3.
    return sample.whole ? std::floor(sample.y + 0.5) : std::floor(100.0 * sample.y + 0.5) / 100.0;
}

} // namespace

void MGeometryGraph::updateDescription()
{
    CString text;
    // A flat or reversed window leaves out the sentences about the plane, but the showing list
    // below is still described.
    if (m_xmin < m_xmax && m_ymin < m_ymax) {
        const char* opening = m_hasContent ? "A coordinate plane" : "An empty coordinate plane";
        if (m_xmin == m_ymin && m_xmax == m_ymax)
            text.format("%s with both axes from %i to %i", opening, int(m_xmin), int(m_xmax));
        else
            text.format("%s with x from %i to %i and y from %i to %i", opening, int(m_xmin), int(m_xmax), int(m_ymin),
                        int(m_ymax));
        if (m_xGridStep > 0 && m_yGridStep > 0) {
            if (m_xGridStep == m_yGridStep)
                text += CString(", gridlines every ") + unitPhrase(m_xGridStep, m_xUnitKind);
            else
                text += CString(", x gridlines every ") + unitPhrase(m_xGridStep, m_xUnitKind)
                        + " and y gridlines every " + unitPhrase(m_yGridStep, m_yUnitKind);
        }
        text += ".";
        if (m_xUnitKind == GraphUnitsDegrees)
            text += "  The horizontal axis is in degrees.";
        else if (m_xUnitKind == GraphUnitsRadians)
            text += "  The horizontal axis is in radians, labeled in multiples of π.";
        if (m_yUnitKind == GraphUnitsDegrees)
            text += "  The vertical axis is in degrees.";
        else if (m_yUnitKind == GraphUnitsRadians)
            text += "  The vertical axis is in radians, labeled in multiples of π.";
        if (!m_xAxisName.isEmpty() && m_xAxisName != "x")
            text += CString("  The horizontal axis is labeled ") + m_xAxisName + ".";
        if (!m_yAxisName.isEmpty() && m_yAxisName != "y")
            text += CString("  The vertical axis is labeled ") + m_yAxisName + ".";
    }
    if (!m_showingText.isEmpty()) {
        if (!text.isEmpty())
            text += "  ";
        // m_showingText is kept without its full stop so that addShowing can go on appending to
        // it; the stop goes only into the finished description.
        text += m_showingText + ".";
    }
    setDescription(text);
}

void MGeometryGraph::markHasContent()
{
    // The flag changes only the opening words of the description, so a rebuild is needed just the
    // first time.
    if (m_hasContent)
        return;
    m_hasContent = 1;
    updateDescription();
}

CString MGeometryGraph::unitPhrase(double step, int unitKind)
{
    if (unitKind == GraphUnitsDegrees)
        return formatNumber(step) + (step == 1 ? " degree" : " degrees");
    // The step is tried as a whole multiple of π, then as π over a whole number. For π/2, r is 0.5
    // and c is 1, which do not match, but 1/r is 2, so the result is "π/2". 3π/4 fits neither form
    // and is read as a plain number of radians.
    if (unitKind == GraphUnitsRadians) {
        const double r = step / std::numbers::pi;
        const double c = std::floor(r + 0.5);
        if (std::fabs(r - c) < 1e-6)
            return c == 1 ? CString("π") : formatNumber(c) + "π";
        const double d = std::floor(1.0 / r + 0.5);
        if (std::fabs(1.0 / r - d) < 1e-6)
            return CString("π/") + formatNumber(d);
        return formatNumber(step) + " radians";
    }
    return formatNumber(step) + (step == 1 ? " unit" : " units");
}

void MGeometryGraph::addShowing(const CString& text, int force)
{
    // While m_plotDepth is above zero a text is dropped unless it is forced, and a dropped text
    // does not mark the graph as having content.
    if ((m_plotDepth > 0 && !force) || text.isEmpty())
        return;
    if (m_showingText.isEmpty())
        m_showingText = CString("Showing ") + text;
    else
        m_showingText += CString("; ") + text;
    // The flag is set directly because markHasContent skips the rebuild when there already was
    // content, and the new text would then miss the description.
    m_hasContent = 1;
    updateDescription();
}

CString MGeometryGraph::describeCurve(MExpression expression, int isFunctionOfX, const MSolveDomain* range,
                                      const char* word) const
{
    expression.simplify(SIMPLIFY_STRUCTURE);
    const int variables = expression.variableCount(true, true);
    if (variables > 1)
        return CString();
    const char fallback = isFunctionOfX ? 'x' : 'y';
    char letter = fallback;
    if (variables == 1) {
        letter = expression.onlyVariable();
        if (letter == 0)
            letter = fallback;
    }
    const CString prefix = word && *word ? CString(word) + " " : CString();

    double u = isFunctionOfX ? m_xmin : m_ymin;
    double v = isFunctionOfX ? m_xmax : m_ymax;
    // u and v bound the axis that is sampled, low and high below bound the computed one. A range
    // can only narrow the window.
    if (range) {
        u = std::max(range->low, u);
        v = std::min(range->high, v);
    }
    const double low = isFunctionOfX ? m_ymin : m_xmin;
    const double high = isFunctionOfX ? m_ymax : m_xmax;

    if (variables == 0) {
        // Without a variable the argument makes no difference, so 0 will do.
        const double at = 0;
        double value = 0;
        if (!expression.evaluateAt(&at, &value, letter))
            return CString();
        return CString("a ") + prefix + (isFunctionOfX ? "horizontal line at y = " : "vertical line at x = ")
               + formatNumber(value);
    }

    const CString curveText = CString("a ") + prefix + "curve";
    // Only whole arguments are sampled. The 1e-9 slack lets an upper bound of 2.9999999999 count
    // as 3, and the negated test below also catches a NaN bound.
    const double first = std::ceil(u - 1e-9);
    const double last = std::floor(v + 1e-9);
    if (!(first <= last))
        return curveText;
    std::int64_t a = std::int64_t(first);
    const std::int64_t b = std::int64_t(last);

    const std::int64_t d = b - a;
    std::int64_t step = 1;
    // Keeps the samples to at most 41, at round arguments. A span of 100 fails with 2 (50 steps)
    // and takes 5 (20 steps); a span of 20000 is too wide even for 360 and keeps (20000 + 39) / 40
    // = 500. The start then moves up to a multiple of the step, from -53 to -50 for a step of 5,
    // so that 0 is sampled whenever it is in range.
    if (d > 40) {
        step = (d + 39) / 40;
        for (std::int64_t g : {2, 5, 10, 15, 30, 45, 90, 180, 360}) {
            if (d / g <= 40) {
                step = g;
                break;
            }
        }
        a = step * planeCeilDivide(a, step);
    }

    std::vector<PlaneCurveSample> samples;
    bool irregular = false;
    for (std::int64_t t = a; t <= b && samples.size() < 64; t += step) {
        const double at = double(t);
        double y = 0;
        if (!expression.evaluateAt(&at, &y, letter) || std::isnan(y) || std::fabs(y) > 1e12) {
            // The argument is skipped, and the gap also rules out the word "line" below, even if
            // the remaining samples line up.
            irregular = true;
            continue;
        }
        PlaneCurveSample sample;
        sample.t = t;
        sample.y = y;
        sample.inside = low - 1e-9 <= y && y <= high + 1e-9;
        sample.whole = std::fabs(y - std::floor(y + 0.5)) < 1e-6;
        samples.push_back(sample);
    }
    if (samples.empty())
        return curveText;

    // Two points always line up, so three are needed. The inner samples are compared with the
    // chord from first to last: |x| on -2..2 has a flat chord at height 2, and its value 0 at x =
    // 0 makes it a curve.
    bool isLine = !irregular && samples.size() >= 3;
    if (isLine) {
        const PlaneCurveSample& s0 = samples.front();
        const PlaneCurveSample& sn = samples.back();
        const double slope = (sn.y - s0.y) / double(sn.t - s0.t);
        for (size_t i = 1; i + 1 < samples.size() && isLine; ++i) {
            const double expected = s0.y + slope * double(samples[i].t - s0.t);
            if (std::fabs(samples[i].y - expected) > std::max(std::fabs(samples[i].y), 1.0) * 1e-6)
                isLine = false;
        }
    }

    std::vector<PlaneCurveSample> inside;
    std::vector<PlaneCurveSample> insideWhole;
    for (const PlaneCurveSample& sample : samples) {
        if (sample.inside) {
            inside.push_back(sample);
            if (sample.whole)
                insideWhole.push_back(sample);
        }
    }
    bool exact = insideWhole.size() >= 2;
    std::vector<PlaneCurveSample> candidates = exact ? insideWhole : inside;
    // Whole values that are all equal would make a curve sound flat. For half the sine of x in
    // degrees on 0..360 only the zeros are whole, so all samples inside the window are used
    // instead and read as approximate.
    if (!isLine && exact) {
        const auto [lowest, highest] = std::minmax_element(
            candidates.begin(), candidates.end(), [](const PlaneCurveSample& p, const PlaneCurveSample& q) { return p.y < q.y; });
        if (highest->y - lowest->y <= 1e-9) {
            candidates = inside;
            exact = false;
        }
    }

    std::vector<PlaneCurveSample> listed;
    const size_t count = candidates.size();
    if (count >= 2) {
        if (!exact) {
            listed.push_back(candidates.front());
            if (count >= 3) {
                // The inner sample farthest from zero, such as a peak, is listed between the two
                // ends. The search starts at the middle one, which stays when no other is larger
                // in size.
                size_t best = count / 2;
                for (size_t i = 1; i + 1 < count; ++i) {
                    if (std::fabs(candidates[i].y) > std::fabs(candidates[best].y))
                        best = i;
                }
                listed.push_back(candidates[best]);
            }
            listed.push_back(candidates.back());
        } else {
            size_t every = 1;
            // 41 candidates give every = 2 and 21 listed points. With 40 the stride stops at index
            // 38, so the last candidate is added separately below.
            while (count / every > 24)
                every *= 2;
            size_t lastListed = 0;
            for (size_t i = 0; i < count; i += every) {
                listed.push_back(candidates[i]);
                lastListed = i;
            }
            if (lastListed != count - 1)
                listed.push_back(candidates.back());
        }
    }

    CString text = CString("a ") + prefix + (isLine ? "line" : "curve");
    if (listed.size() >= 2) {
        text += exact ? " passing through " : " passing approximately through ";
        for (size_t i = 0; i < listed.size(); ++i) {
            if (i > 0)
                text += i + 1 == listed.size() ? "; and " : "; ";
            const double value = planeSpokenValue(listed[i]);
            const double x = isFunctionOfX ? double(listed[i].t) : value;
            const double y = isFunctionOfX ? value : double(listed[i].t);
            text += CString("x = ") + formatNumber(x) + ", y = " + formatNumber(y);
        }
    }
    return text;
}
