// The chart base: texts, labels around the figure, the spoken description, and the plane of the
// two-axis charts with its category labels and best-fit curve.

#include "mchart.h"

#include "datastatistics.h"
#include "graphdescriptions.h"
#include "mexpression.h"
#include "mgeometrygraph.h"
#include "mlabel.h"
#include "mlinegraph.h"
#include "mlinesegment.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mrealworlddata.h"
#include "mregression.h"
#include "numberfunctions.h"
#include "roundingfunctions.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

// Holds what the charts share: labels placed around a figure, a description in words with the
// parser that reads it back, number line ranges, and the plane of the two-axis charts. A chart
// builds its figure first, then adds labels measured from the bounds so far, so the order of those
// calls decides where they land. describe() and readDescribed() are two halves of one text format
// and must change together. Numbers in descriptions go through chartNumberText(), and readNumber()
// has to be able to read its output.
CString chartNumberText(double x)
{
    return formatNumber(x);
}

// MChart ----------------------------------------------------------------------------------------

MChart::MChart(MRealWorldData& data, const CString& name) : MShape(name), values(&data.values) {}

// Keeps the caller's pointer rather than a copy, so the list must outlive the chart and later
// changes to it show in the statistics.
MChart::MChart(QList<double>* values, const CString& name) : MShape(name), values(values) {}

MChart::~MChart() = default;

// Without a frame the result covers whatever the chart holds at the time of the call, so labels
// added earlier push later ones outwards.
MIntRect MChart::frameOrBounds(const MIntRect* frame) const
{
    return frame ? *frame : boundingRect(MIntPoint(0, 0));
}

MLabel* MChart::addTextLabel(const QString& text, const MPoint& anchor, int alignment, int points,
                             const CString& labelName)
{
    MMathList content{MMathObject(CString(text))};
    // Font sizes are given in points and set in twips, 20 to the point: 12 becomes 240.
    content.setFontSize(points * 20);
    auto* label = new MLabel(content, anchor, alignment, labelName);
    addChild(label);
    return label;
}

void MChart::addTitleLabel(const MIntRect* frame)
{
    if (title.isEmpty())
        return;
    const MIntRect r = frameOrBounds(frame);
    // Heights grow upwards here: the title sits above the top by adding its gap, and the
    // horizontal axis name sits below the bottom by subtracting one.
    addTextLabel(title.toQString(), MPoint(r.centerX(), r.top + titleGap), MLabel::AlignCentre | MLabel::AlignBottom,
                 titleFontSize, CString("Chart Title Label"));
}

void MChart::addHorizontalAxisLabel(const MIntRect* frame)
{
    if (horizontalAxisName.isEmpty())
        return;
    const MIntRect r = frameOrBounds(frame);
    addTextLabel(horizontalAxisName.toQString(), MPoint(r.centerX(), r.bottom - horizontalLabelGap),
                 MLabel::AlignCentre | MLabel::AlignTop, horizontalAxisFontSize, CString("Horizontal Axis Label"));
}

void MChart::addVerticalAxisLabel(const MIntRect* frame, bool rotated)
{
    if (verticalAxisName.isEmpty())
        return;
    const MIntRect r = frameOrBounds(frame);
    MLabel* label = addTextLabel(verticalAxisName.toQString(), MPoint(r.left - verticalLabelGap, r.centerY()),
                                 MLabel::AlignRight | MLabel::AlignMiddle, verticalAxisFontSize,
                                 CString("Vertical Axis Label"));
    // Upright text ends at the anchor with its right edge; turned text is held by the middle of
    // its bottom edge instead, so the alignment has to change with the rotation.
    if (rotated) {
        label->setAlignment(MLabel::AlignCentre | MLabel::AlignBottom);
        label->setRotation(90);
    }
}

// The order title, horizontal, vertical is fixed, because readDescribed() strips the parts from
// the end. A full result is "A bar graph titled Pets, horizontal axis Kind, vertical axis Count".
CString MChart::describe(const char* lead) const
{
    CString text(lead);
    if (!title.isEmpty())
        text += " titled " + title;
    if (!horizontalAxisName.isEmpty())
        text += ", horizontal axis " + horizontalAxisName;
    if (!verticalAxisName.isEmpty())
        text += ", vertical axis " + verticalAxisName;
    return text;
}

// Tries each match of body as the end of the heading and takes the first whose parts add up. On
// false, out and rest are untouched, but match may hold a rejected try.
bool MChart::readDescribed(const MShape& stored, const char* lead, const QRegularExpression& body,
                           MChartReading* out, QRegularExpressionMatch* match, QString* rest)
{
    const QString whole = stored.description().toQString();
    const QString start = QString::fromUtf8(lead);
    if (!whole.startsWith(start))
        return false;
    // The title and axis names as the chart drew them, where it did.
    static const char* const labelNames[] = {"Chart Title Label", "Horizontal Axis Label", "Vertical Axis Label"};
    // An unset entry means no such label was drawn, so any name is accepted for that part; a drawn
    // one must agree exactly. The first label of each name counts.
    std::optional<QString> drawn[3];
    for (const MLabel* label : MShape::labelList(&stored)) {
        for (int k = 0; k < 3; ++k) {
            if (!drawn[k] && label->name() == CString(labelNames[k]))
                drawn[k] = label->content().toPlainText().toQString();
        }
    }
    const QString vertical = QStringLiteral(", vertical axis ");
    const QString horizontal = QStringLiteral(", horizontal axis ");
    const QString titled = QStringLiteral(" titled ");
    // With the title "Sales: May" drawn and ": " as body, the first match gives the title "Sales",
    // which disagrees with the label; the next match gives the full title and is accepted.
    for (QRegularExpressionMatchIterator it = body.globalMatch(whole, start.size()); it.hasNext();) {
        *match = it.next();
        QString head = whole.mid(start.size(), match->capturedStart() - start.size());
        // The parts come in describe()'s order; each runs to the next one's marker.
        QString names[3];
        // Cutting at the last marker keeps an earlier copy of the same words inside the title or
        // the other axis name.
        if (const qsizetype at = head.lastIndexOf(vertical); at >= 0) {
            names[2] = head.mid(at + vertical.size());
            head.truncate(at);
        }
        if (const qsizetype at = head.lastIndexOf(horizontal); at >= 0) {
            names[1] = head.mid(at + horizontal.size());
            head.truncate(at);
        }
        if (head.startsWith(titled)) {
            names[0] = head.mid(titled.size());
            head.clear();
        }
        // Text left over after the three parts are cut away means that this match does not end the
        // heading.
        bool agrees = head.isEmpty();
        for (int k = 0; k < 3 && agrees; ++k)
            agrees = !drawn[k] || *drawn[k] == names[k];
        if (!agrees)
            continue;
        *out = MChartReading();
        out->title = CString(names[0]);
        out->horizontalAxisName = CString(names[1]);
        out->verticalAxisName = CString(names[2]);
        *rest = whole.mid(match->capturedEnd());
        return true;
    }
    return false;
}

bool MChart::readNumber(const QString& text, double* out)
{
    bool ok = false;
    *out = text.toDouble(&ok);
    return ok && std::isfinite(*out) && !text.contains(QLatin1Char(' '));
}

// Labels may contain the separator: with "; " and ": ", the text "a; b: 3; c: 4" gives "a; b" with
// 3 and "c" with 4. On false, out may already hold some of the items.
bool MChart::readItems(const QString& items, const QString& separator, const QString& divider, MChartReading* out)
{
    QString pending;
    for (const QString& piece : items.split(separator)) {
        const QString item = pending.isEmpty() ? piece : pending + separator + piece;
        double v = 0;
        // A bare number is a value only when no label is pending; otherwise it may be part of that
        // label.
        if (pending.isEmpty() && readNumber(item, &v)) {
            out->values.append(v);
            continue;
        }
        // The last divider splits the item, so "x: y: 5" is the label "x: y" with 5. An item that
        // starts with its only divider has no label and is not accepted.
        const qsizetype at = item.lastIndexOf(divider);
        if (at > 0 && readNumber(item.mid(at + divider.size()), &v)) {
            out->labels.append(item.left(at));
            out->values.append(v);
            pending.clear();
            continue;
        }
        // The label runs on into the next piece.
        pending = item;
    }
    // Refuses an unfinished label, an empty list, and a mixture of labelled and bare values, since
    // labels and values are paired by position.
    return pending.isEmpty() && !out->values.isEmpty()
           && (out->labels.isEmpty() || out->labels.size() == out->values.size());
}

void MChart::setCategoryLabelsFromValues(const QList<double>& numbers, bool grouped)
{
    categoryLabels.clear();
    for (double x : numbers)
        categoryLabels.append(grouped ? formatNumberGrouped(x, false).decodeToQString("UTF-8")
                                      : QString::number(x, 'g', 6));
}

void MChart::alignToChartBaseline()
{
    alignToTextBaseline(title.isEmpty() ? 12 * 20 : titleFontSize * 20);
}

void MChart::setChartDescription(const CString& text)
{
    setDescription(text);
    clearDescriptions();
}

// MOneAxisChart ---------------------------------------------------------------------------------

MOneAxisChart::MOneAxisChart(MRealWorldData& data, const CString& name) : MChart(data, name)
{
    titleGap = 160;
    horizontalLabelGap = 72;
    verticalLabelGap = 72;
    title = data.chartTitle();
    horizontalAxisName = data.valueName;
}

MOneAxisChart::MOneAxisChart(QList<double>* values, const CString& name) : MChart(values, name)
{
    titleGap = 160;
    horizontalLabelGap = 72;
    verticalLabelGap = 72;
}

MOneAxisChart::~MOneAxisChart() = default;

void MOneAxisChart::addCategoryTickLabels(const MLineGraph& line)
{
    if (categoryLabels.isEmpty() || !values || !dataAllIntegers(*values))
        return;
    // One label is needed for each whole number on the line, so 1 to 5 takes exactly five. The
    // 64-bit sum keeps a very long line from overflowing; on a mismatch the line's own labels
    // stay.
    if (qint64(categoryLabels.size()) != qint64(line.max()) - qint64(line.min()) + 1)
        return;
    takeLabels(nullptr);
    for (int i = 0; i < categoryLabels.size(); ++i)
        addTextLabel(categoryLabels[i], MPoint(line.positionOf(double(line.min()) + i), -categoryLabelDrop),
                     MLabel::AlignCentre | MLabel::AlignTop, tickLabelFontSize, CString());
}

bool MOneAxisChart::numberLineRange(int* lo, int* hi) const
{
    if (!values || values->isEmpty())
        return false;
    *lo = floorToInt(dataMinimum(*values));
    *hi = ceilToInt(dataMaximum(*values));
    // A line needs some length: equal values of 5 give 5 to 6. At INT_MAX the lower end moves
    // instead, as the upper one cannot.
    if (*hi == *lo) {
        if (*lo == INT_MAX)
            --*lo;
        else
            ++*hi;
    }
    return true;
}

bool MOneAxisChart::tickedNumberLineRange(int* lo, int* hi) const
{
    if (!numberLineRange(lo, hi))
        return false;
    // A longer line may take a longer step: again until the ends stay; the steps only grow.
    for (int round = 0; round < 16; ++round) {
        const std::int64_t step = MLineGraph(*lo, *hi, widthInches).tickStep();
        if (step <= 1)
            return true;
        // Integer division rounds towards zero, so the ends are corrected outwards: with step 5,
        // -7 gives -5 and then -10, and 12 gives 10 and then 15.
        std::int64_t low = *lo / step * step;
        if (low > *lo)
            low -= step;
        std::int64_t high = *hi / step * step;
        if (high < *hi)
            high += step;
        // Ends that no longer fit an int are dropped and the last range that did is kept, still
        // with a true result.
        if (low < INT_MIN || high > INT_MAX || (low == *lo && high == *hi))
            return true;
        *lo = int(low);
        *hi = int(high);
    }
    return true;
}

// MTwoAxisChart ---------------------------------------------------------------------------------

MTwoAxisChart::MTwoAxisChart(MRealWorldData& data, const CString& name) : MChart(data, name)
{
    title = data.title;
    horizontalAxisName = data.itemName;
    verticalAxisName = data.valueName;
    categoryLabels = data.labels;
}

MTwoAxisChart::MTwoAxisChart(QList<double>* values, const CString& name) : MChart(values, name) {}

MTwoAxisChart::~MTwoAxisChart()
{
    delete m_graph;
}

// Takes ownership and deletes the plane held before. Without the test for the same pointer, the
// plane being kept would be deleted.
void MTwoAxisChart::setGraph(MGeometryGraph* g)
{
    if (g == m_graph)
        return;
    delete m_graph;
    m_graph = g;
}

void MTwoAxisChart::addCategoryLabels(int first, int count, const QList<QString>* labels)
{
    if (!m_graph)
        return;
    const QList<QString>& texts = labels ? *labels : categoryLabels;
    // Too few texts leave the plane's own labels in place; surplus ones are ignored.
    if (texts.size() < count)
        return;
    m_graph->takeXLabels(nullptr);
    const double unit = m_graph->xToPixels(1) - m_graph->xToPixels(0);
    auto* group = new MShape(CString("Category Labels"));
    bool tooWide = false;
    QList<MLabel*> made;
    for (int e = 1; e <= count; ++e) {
        // Label e stands at x = first - 1 + e on the zero line, so below that line bars of
        // negative values share the space with it.
        MPoint anchor = m_graph->pointToPixels(MPoint(first - 1 + e, 0));
        anchor.y -= categoryLabelDrop;
        MMathList content{MMathObject(CString(texts[e - 1]))};
        content.setFontSize(tickLabelFontSize * 20);
        CString labelName;
        labelName.format("Category %i", e);
        auto* label = new MLabel(content, anchor, MLabel::AlignCentre | MLabel::AlignTop, labelName);
        group->addChild(label);
        made.append(label);
        // Leaves 170 twips between neighbours: with a unit of 720, a label wider than 550 turns
        // the whole row, which is why the turning waits until the loop has ended.
        if (label->size().width > unit - 170)
            tooWide = true;
    }
    if (tooWide) {
        for (MLabel* label : made) {
            label->setAlignment(MLabel::AlignRight | MLabel::AlignMiddle);
            label->setRotation(90);
        }
    }
    m_graph->addChild(group);
}

void MTwoAxisChart::finishLayout(int first, int count, const QList<QString>* labels)
{
    if (!m_graph)
        return;
    // Taken before the category labels exist, so the vertical axis name is placed against the
    // plane alone. The horizontal name keeps this width but uses the later bottom, which clears
    // the category labels.
    const MIntRect g = m_graph->boundingRect(MIntPoint(0, 0));
    addCategoryLabels(first, count, labels);
    takeChildren(m_graph);
    const MIntRect c = boundingRect(MIntPoint(0, 0));
    addVerticalAxisLabel(&g, true);
    MIntRect below = g;
    below.bottom = c.bottom;
    addHorizontalAxisLabel(&below);
    addTitleLabel(nullptr);
}

void MTwoAxisChart::addAxisLabelsAndTitle()
{
    // One frame serves the three labels, so the title is centred on the figure without the
    // vertical axis name; finishLayout() centres it on everything added so far.
    const MIntRect r = boundingRect(MIntPoint(0, 0));
    addVerticalAxisLabel(&r, true);
    addHorizontalAxisLabel(&r);
    addTitleLabel(&r);
}

bool MTwoAxisChart::valuesReadable() const
{
    return m_graph && values && m_graph->valuesReadable(*values);
}

void MTwoAxisChart::widenValueWindowToGrid(int xmin, int xmax, int* ymin, int* ymax, bool drawGrid,
                                           bool squareAspect, bool integerGridOnly) const
{
    // A taller window may take a longer step: again until the ends stay; the steps only grow. Only
    // a whole step has whole gridlines to reach.
    for (int round = 0; round < 16; ++round) {
        const double step = MGeometryGraph::yGridSpacingFor(xmin, xmax, *ymin, *ymax, heightInches * 1440,
                                                            widthInches * 1440, drawGrid, squareAspect, GraphUnitsPlain,
                                                            GraphUnitsPlain, integerGridOnly);
        // Written as a negation so that a NaN step also stops here. With step 10, a window of -3
        // to 47 becomes -10 to 50, and the next round checks the step for that taller window.
        if (!(step > 1) || step != std::floor(step))
            return;
        const int low = floorToInt(std::floor(*ymin / step) * step);
        const int high = ceilToInt(std::ceil(*ymax / step) * step);
        if (low == *ymin && high == *ymax)
            return;
        *ymin = low;
        *ymax = high;
    }
}

// Run this after setChartDescription(), which would replace the sentence appended here. The curve
// returned stays part of the drawing.
MShape* MTwoAxisChart::addBestFitCurve(MRegression* model, int colour)
{
    if (!m_graph || !model)
        return nullptr;
    MExpression equation = model->equation();
    // The plane's x becomes x * xScale + xOffset before the model sees it, and the model's result
    // is divided by yScale, then shifted by yOffset. Scales of 1 and offsets of 0 skip this.
    if (!nearlyEqual(xScale, 1, 4) || !nearlyEqual(xOffset, 0, 4))
        equation.substitute('x',
                            MExpression::makeSum(MExpression::makeProduct(MExpression("x"),
                                                                          MExpression(xScale)),
                                                 MExpression(xOffset)),
                            1);
    if (!nearlyEqual(yScale, 1, 4) || !nearlyEqual(yOffset, 0, 4)) {
        equation.divideBy(MExpression(yScale));
        equation.add(MExpression(yOffset));
    }
    MShape* curve = m_graph->plotFunction(equation, colour, colour, 1, 1, 1, 1, 0.01, nullptr);
    if (curve) {
        // Relies on the chart's first two children being the axis lines, so the layout must have
        // run and their order must hold; a child of another type gives a shift of 0 in its
        // direction.
        const auto* yAxisLine = dynamic_cast<const MLineSegment*>(childAt(1));
        const auto* xAxisLine = dynamic_cast<const MLineSegment*>(childAt(0));
        curve->translate(yAxisLine ? yAxisLine->startPoint().x : 0.0, xAxisLine ? xAxisLine->startPoint().y : 0.0);
    }
    takeChildren(m_graph);
    if (curve) {
        m_graph->setDescription(CString());
        const int degree = equation.polynomialDegree(false, false);
        appendDescription(CString(degree == 0 || degree == 1 ? "A line of best fit is drawn through the points."
                                                             : "A curve of best fit is drawn through the points."));
    }
    return curve;
}
