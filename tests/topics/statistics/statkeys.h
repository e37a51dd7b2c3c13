#pragma once

// Answer checks of the statistics topics shared by their tests: each reads the data a question
// shows (its data table, the points of its plot, the model it states) and the key's value (a
// fitted line, a correlation, a chart, a predicted value), and recomputes the key with the test's
// own exact arithmetic. A check returns an empty text when it passes and the first fault otherwise.

#include "exactdecimal.h"
#include "labelcheck.h"
#include "mlabel.h"
#include "mpointelement.h"
#include "mverticallist.h"
#include "plottedgrid.h"
#include "topictestkit.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

// Reading what a question shows -------------------------------------------------------------------

// The plain texts of a list, one per line (the lines of a vertical list spelled out).
inline QStringList statLines(const MMathList& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) {
        const MMathObject* item = list.at(i);
        if (const MVerticalList* lines = item->verticalList()) {
            for (int l = 0; l < lines->lineCount(); ++l)
                texts << statLines(*lines->line(l));
        } else {
            texts << item->plainText().toQString();
        }
    }
    return texts;
}

// The text of a list on one line, the lines of a vertical list joined by a space.
inline QString statFlat(const MMathList& list)
{
    QString text;
    for (int i = 0; i < list.count(); ++i) {
        const MMathObject* item = list.at(i);
        if (const MVerticalList* lines = item->verticalList()) {
            QStringList parts;
            for (int l = 0; l < lines->lineCount(); ++l)
                parts << statFlat(*lines->line(l));
            text += parts.join(QLatin1Char(' '));
        } else {
            text += item->plainText().toQString();
        }
    }
    return text.simplified();
}

// A list holding one vertical list gives its lines, any other list one line.
inline QStringList statKeyLines(const MMathList& list)
{
    QStringList lines;
    if (list.count() == 1 && list.at(0)->verticalList()) {
        const MVerticalList* vertical = list.at(0)->verticalList();
        for (int l = 0; l < vertical->lineCount(); ++l)
            lines << statFlat(*vertical->line(l));
    } else {
        lines << statFlat(list);
    }
    return lines;
}

// Every figure a list holds: its shape items, those in the lines of vertical lists, and the figures
// that labels inside those show, in order.
inline void statShapesOf(const MShape* shape, QList<const MShape*>& out);

inline void statShapesOf(const MMathList& list, QList<const MShape*>& out)
{
    for (int i = 0; i < list.count(); ++i) {
        const MMathObject* item = list.at(i);
        if (const MVerticalList* lines = item->verticalList()) {
            for (int l = 0; l < lines->lineCount(); ++l)
                statShapesOf(*lines->line(l), out);
        } else if (const MShape* figure = item->shape()) {
            statShapesOf(figure, out);
        }
    }
}

inline void statShapesOf(const MShape* shape, QList<const MShape*>& out)
{
    if (!shape)
        return;
    out << shape;
    for (MGeometryElement* child : shape->children()) {
        if (auto* label = dynamic_cast<const MLabel*>(child))
            statShapesOf(label->content(), out);
        else if (auto* sub = dynamic_cast<const MShape*>(child))
            statShapesOf(sub, out);
    }
}

// The first figure named so among the list's figures; null when there is none.
inline const MShape* statFigureNamed(const MMathList& list, const char* name)
{
    QList<const MShape*> shapes;
    statShapesOf(list, shapes);
    for (const MShape* shape : shapes) {
        if (shape->name() == CString(name))
            return shape;
    }
    return nullptr;
}

// The texts of a table's cells in row order (every cell a shape holding its label); figures that
// are no table cell (rules, titles) are left out.
inline QStringList statCellTexts(const MShape* table)
{
    QStringList cells;
    for (MGeometryElement* child : table->children()) {
        auto* cell = dynamic_cast<const MShape*>(child);
        if (!cell)
            continue;
        for (MGeometryElement* part : cell->children()) {
            if (auto* label = dynamic_cast<const MLabel*>(part)) {
                cells << statFlat(label->content());
                break;
            }
        }
    }
    return cells;
}

// A shown number ("12,345.6", "−3", "$1,200", "45%", "6.5 ft") as an exact decimal: the first
// number in the text, grouping commas dropped. False when the text holds none.
inline bool statNumber(QString text, ExactDecimal* value)
{
    text.replace(QChar(0x2212), QLatin1Char('-'));
    static const QRegularExpression number(QStringLiteral("-?\\d{1,3}(?:,\\d{3})+(?:\\.\\d+)?|-?\\d*\\.?\\d+"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return false;
    *value = exactDecimal(m.captured(0).remove(QLatin1Char(',')));
    return true;
}

// The pairs of a data list shown as label and value columns side by side (each group of columns
// headed xHeading and another heading, groups apart by an empty column), in group order; or, for
// a list without labels (no cell reads xHeading), every value in row order. False when a cell that
// should hold a number does not.
inline bool statDataListPairs(const MShape* list, const QString& xHeading, QList<ExactDecimal>* labels,
                              QList<ExactDecimal>* values)
{
    const QStringList cells = statCellTexts(list);
    const int groups = xHeading.isEmpty() ? 0 : int(cells.count(xHeading));
    ExactDecimal v;
    if (groups == 0) {
        for (const QString& cell : cells) {
            if (cell.trimmed().isEmpty())
                continue;
            if (!statNumber(cell, &v))
                return false;
            *values << v;
        }
        return true;
    }
    const int columns = 3 * groups - 1;
    if (cells.size() % columns != 0)
        return false;
    for (int g = 0; g < groups; ++g) {
        for (int row = 1; row < cells.size() / columns; ++row) {
            const QString& label = cells[row * columns + 3 * g];
            const QString& value = cells[row * columns + 3 * g + 1];
            if (label.trimmed().isEmpty() && value.trimmed().isEmpty())
                continue;
            ExactDecimal x;
            if (!statNumber(value, &v) || (labels && !statNumber(label, &x)))
                return false;
            if (labels)
                *labels << x;
            *values << v;
        }
    }
    return true;
}

// Exact numbers -----------------------------------------------------------------------------------

// The whole number of 10^exponent units in a (exponent at most a's own).
inline __int128 statScaled(const ExactDecimal& a, int exponent)
{
    return a.digits * exactPowerOfTen(a.exponent - exponent);
}

inline int statLeastExponent(const QList<ExactDecimal>& values)
{
    int e = 0;
    for (const ExactDecimal& v : values)
        e = std::min(e, v.exponent);
    return e;
}

// numerator/denominator rounded to a multiple of 10^exponent, halves away from zero.
inline ExactDecimal statRoundedTo(__int128 numerator, __int128 denominator, int exponent)
{
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const bool negative = numerator < 0;
    __int128 a = negative ? -numerator : numerator;
    if (exponent < 0)
        a *= exactPowerOfTen(-exponent);
    else
        denominator *= exactPowerOfTen(exponent);
    __int128 q = a / denominator;
    if (2 * (a % denominator) >= denominator)
        ++q;
    ExactDecimal r;
    r.digits = negative ? -q : q;
    r.exponent = exponent;
    r.normalise();
    return r;
}

inline QString statText(const ExactDecimal& d)
{
    if (d.exponent >= 0)
        return QString::number(double(d.digits * exactPowerOfTen(d.exponent)), 'f', 0);
    return QString::number(d.toDouble(), 'f', -d.exponent);
}

// Scatter plots -------------------------------------------------------------------------------------

// The slope and intercept of a shown line "y = 0.5x − 3.2" (a bare "x" a slope of 1, no constant
// an intercept of 0); false for any other text.
inline bool statShownLine(QString text, ExactDecimal* slope, ExactDecimal* intercept)
{
    for (const char* noise : {" ", "(", ")", "*"})
        text.remove(QLatin1String(noise));
    text.replace(QChar(0x2212), QLatin1Char('-'));
    text.replace(QLatin1String("+-"), QLatin1String("-"));
    static const QRegularExpression form(QStringLiteral("^y=(-?[0-9.]*)x(([+-])([0-9.]+))?$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return false;
    const QString slopeText = m.captured(1);
    *slope = exactDecimal(slopeText.isEmpty() ? QStringLiteral("1") : slopeText == QLatin1String("-") ? QStringLiteral("-1") : slopeText);
    *intercept = m.capturedLength(2) > 0 ? exactDecimal(m.captured(3) + m.captured(4)) : ExactDecimal();
    return true;
}

// A fitted-line key against the test's own least squares of the points, both coefficients to 5
// significant digits (halves away from zero) and written in plain digits.
inline QString statFitLineProblem(const QString& key, const QList<double>& xs, const QList<double>& ys)
{
    ExactDecimal slope, intercept, shownSlope, shownIntercept;
    if (!exactLeastSquaresLine(xs, ys, 5, &slope, &intercept))
        return QStringLiteral("the points are no decimals with a line through them");
    if (!statShownLine(key, &shownSlope, &shownIntercept))
        return QStringLiteral("the line \"%1\" is not written y = mx + b in plain digits").arg(key);
    if (!(shownSlope == slope) || !(shownIntercept == intercept))
        return QStringLiteral("the line \"%1\", the least-squares line has slope %2 and intercept %3")
            .arg(key, slope.toString(), intercept.toString());
    return QString();
}

// The squared correlation and the sign of the covariance of the points.
inline double statCorrelation(const QList<double>& xs, const QList<double>& ys, int* sign)
{
    const int n = int(xs.size());
    double mx = 0, my = 0;
    for (int i = 0; i < n; ++i) {
        mx += xs[i] / n;
        my += ys[i] / n;
    }
    double sxx = 0, syy = 0, sxy = 0;
    for (int i = 0; i < n; ++i) {
        sxx += (xs[i] - mx) * (xs[i] - mx);
        syy += (ys[i] - my) * (ys[i] - my);
        sxy += (xs[i] - mx) * (ys[i] - my);
    }
    *sign = sxy > 0 ? 1 : sxy < 0 ? -1 : 0;
    return sxx > 0 && syy > 0 ? sxy * sxy / (sxx * syy) : 0.0;
}

// The ranks of the values, 1 for the smallest; equal values share the mean of their ranks.
inline QList<double> statRanks(const QList<double>& values)
{
    QList<int> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return values[a] < values[b]; });
    QList<double> ranks(values.size());
    for (qsizetype i = 0; i < order.size();) {
        qsizetype j = i;
        while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]])
            ++j;
        for (qsizetype k = i; k <= j; ++k)
            ranks[order[k]] = (double(i + j) / 2) + 1;
        i = j + 1;
    }
    return ranks;
}

// The correlation a key names against the points: none for r² of at most 0.1 (the data drawn
// without correlation), else the sign of the slope with a clear linear trend (r² at least 0.5).
// Points along a rising or falling curve (nonlinear data, where the options allow it) may fit a
// line less well: then their ranks must go together (|rank correlation| at least 0.8), and the
// key names their direction.
inline QString statCorrelationProblem(const QString& key, const QList<double>& xs, const QList<double>& ys)
{
    int sign = 0;
    const double r2 = statCorrelation(xs, ys, &sign);
    int rankSign = 0;
    const double rank2 = statCorrelation(statRanks(xs), statRanks(ys), &rankSign);
    if (r2 > 0.1 && r2 < 0.5 && rank2 >= 0.64)
        sign = rankSign;
    const QString expected = r2 <= 0.1                      ? QStringLiteral("No correlation")
                             : r2 < 0.5 && rank2 < 0.64 ? QString()
                             : sign > 0                   ? QStringLiteral("Positive correlation")
                                                          : QStringLiteral("Negative correlation");
    if (key != expected)
        return QStringLiteral("the key says \"%1\" of points with r² %2, rank correlation² %3 and slope sign %4")
            .arg(key)
            .arg(r2)
            .arg(rank2)
            .arg(sign);
    return QString();
}

// The centres of the dots of a plot (its figure named "Dots").
inline QList<MPoint> statDots(const MShape* plot)
{
    QList<MPoint> dots;
    QList<const MShape*> shapes;
    statShapesOf(plot, shapes);
    for (const MShape* shape : shapes) {
        if (shape->name() != CString("Dots"))
            continue;
        for (MGeometryElement* child : shape->children()) {
            if (auto* dot = dynamic_cast<const MPointElement*>(child))
                dots << dot->point();
        }
        break;
    }
    return dots;
}

// The points a scatter-plot question shows: its X–Y table, else the dots of its plot (exact is
// cleared then: the dots stand at the points' places on the page, not at their values).
inline bool statScatterPoints(const MExpQuestion& q, QList<double>* xs, QList<double>* ys, bool* exact)
{
    const MMathList& math = q.questionMath();
    if (const MShape* table = statFigureNamed(math, "Data List")) {
        QList<ExactDecimal> labels, values;
        if (!statDataListPairs(table, QStringLiteral("X"), &labels, &values) || labels.size() < 2)
            return false;
        for (int i = 0; i < labels.size(); ++i) {
            *xs << labels[i].toDouble();
            *ys << values[i].toDouble();
        }
        *exact = true;
        return true;
    }
    if (const MShape* plot = statFigureNamed(math, "Scatter Plot")) {
        for (const MPoint& p : statDots(plot)) {
            *xs << p.x;
            *ys << p.y;
        }
        *exact = false;
        return xs->size() >= 2;
    }
    return false;
}

// The dots of an answer plot stand at the points: one dot per point, each place an increasing
// linear function of the point's x and of its y (to a twip).
inline QString statDotsShowPoints(const QList<MPoint>& dots, const QList<double>& xs, const QList<double>& ys)
{
    if (dots.size() != xs.size())
        return QStringLiteral("%1 dots for %2 points").arg(dots.size()).arg(xs.size());
    for (int axis = 0; axis < 2; ++axis) {
        const QList<double>& v = axis == 0 ? xs : ys;
        const auto low = std::min_element(v.begin(), v.end()) - v.begin();
        const auto high = std::max_element(v.begin(), v.end()) - v.begin();
        auto place = [&](int i) { return axis == 0 ? dots[i].x : dots[i].y; };
        const double scale = (place(int(high)) - place(int(low))) / (v[high] - v[low]);
        if (!(scale > 0))
            return QStringLiteral("the dots do not rise with the values along axis %1").arg(axis);
        for (int i = 0; i < v.size(); ++i) {
            if (std::fabs(place(low) + (v[i] - v[low]) * scale - place(i)) > 1.0)
                return QStringLiteral("dot %1 is not at its point (%2, %3)").arg(i).arg(xs[i]).arg(ys[i]);
        }
    }
    return QString();
}

// What one scatter-plot choice says: its text lines (those of the label beside an answer plot) and
// its plot's dots.
struct StatScatterChoice
{
    QStringList lines;
    QList<MPoint> dots;
    bool plotted = false;
};

inline StatScatterChoice statScatterChoice(const MMathList& choice)
{
    StatScatterChoice read;
    if (choice.count() == 1 && choice.at(0)->shape()) {
        const MShape* plot = choice.at(0)->shape();
        read.plotted = true;
        read.dots = statDots(plot);
        for (MGeometryElement* child : plot->children()) {
            auto* label = dynamic_cast<const MLabel*>(child);
            if (label && label->name() == CString("Info"))
                read.lines = statLines(label->content());
        }
        return read;
    }
    read.lines = statLines(choice);
    return read;
}

// The answer check of a scatter-plot question: the key's plot shows the table's points, its
// correlation is the points' and its line their least-squares line (the linear-or-not answer is
// left unchecked); in multiple choice no two choices say the same.
inline QString statScatterKeyProblem(const MExpQuestion& q)
{
    QList<double> xs, ys;
    bool exact = false;
    if (!statScatterPoints(q, &xs, &ys, &exact))
        return QStringLiteral("the question shows no points to read");
    const StatScatterChoice key = statScatterChoice(*q.choice(q.correctChoice()));
    if (key.plotted && exact) {
        const QString problem = statDotsShowPoints(key.dots, xs, ys);
        if (!problem.isEmpty())
            return QStringLiteral("the answer plot: ") + problem;
    }
    bool uncorrelated = false;
    for (const QString& line : key.lines) {
        QString problem;
        if (line.endsWith(QLatin1String("correlation"))) {
            problem = statCorrelationProblem(line, xs, ys);
            uncorrelated = line == QLatin1String("No correlation");
        } else if (line.startsWith(QLatin1Char('y'))) {
            problem = exact ? statFitLineProblem(line, xs, ys) : QString();
        } else if (line != QLatin1String("Linear") && line != QLatin1String("Nonlinear")) {
            problem = QStringLiteral("a line of the key reads \"%1\"").arg(line);
        }
        if (!problem.isEmpty())
            return problem;
    }
    if (uncorrelated && key.lines.size() != 1)
        return QStringLiteral("the key of uncorrelated points says more: %1").arg(key.lines.join(QLatin1String("; ")));
    if (!key.plotted && key.lines.isEmpty())
        return QStringLiteral("the key says nothing");

    // No two choices say the same: the same texts (a line by its coefficients) on the same dots.
    QStringList seen;
    QList<int> seenAt;
    for (int i = 0; i < std::min(5, q.availableChoices()); ++i) {
        const MMathList* choice = q.choice(i);
        if (!choice || choice->count() == 0)
            continue;
        const StatScatterChoice read = statScatterChoice(*choice);
        QStringList says;
        for (const QString& line : read.lines) {
            ExactDecimal m, b;
            says << (statShownLine(line, &m, &b) ? QStringLiteral("line %1 %2").arg(m.toString(), b.toString()) : line);
        }
        for (const MPoint& p : read.dots)
            says << QStringLiteral("dot %1 %2").arg(p.x, 0, 'f', 1).arg(p.y, 0, 'f', 1);
        const QString signature = says.join(QLatin1Char('|'));
        const int earlier = int(seen.indexOf(signature));
        if (earlier >= 0)
            return QStringLiteral("choices %1 and %2 say the same (%3)").arg(seenAt[earlier]).arg(i).arg(signature);
        seen << signature;
        seenAt << i;
    }
    return QString();
}

// Plots on a grid ------------------------------------------------------------------------------------

// Every figure of a question plots inside its grid (figurePlotOffGridProblem): those that
// labelcheck::questionFigures lists, the work figure with its answer drawn over it, and every
// figure inside them (statShapesOf). *plotted counts the gridded figures that plot something.
inline QString statQuestionPlotsOffGridProblem(const MExpQuestion& q, int* plotted)
{
    QList<QPair<QString, const MShape*>> figures = labelcheck::questionFigures(q);
    MShape answered;
    if (q.workShape() && q.answerShape()) {
        q.workWithAnswer(&answered);
        figures.append({QStringLiteral("work figure with its answer"), &answered});
    }
    for (const auto& [where, figure] : figures) {
        QList<const MShape*> shapes;
        statShapesOf(figure, shapes);
        for (const MShape* shape : shapes) {
            const QString problem = figurePlotOffGridProblem(*shape, plotted);
            if (!problem.isEmpty())
                return where + QStringLiteral(": ") + problem;
        }
    }
    return QString();
}

// Every chart of a question keeps its marks inside its grid and numbers (chartMarksOffGridProblem):
// those of the figures labelcheck::questionFigures lists, of the work figure with its answer drawn
// over it, and of every figure inside them. kinds gets the kind of each chart shown; the first
// problem met, or empty.
inline QString statQuestionChartsOffGridProblem(const MExpQuestion& q, QSet<QString>* kinds)
{
    QList<QPair<QString, const MShape*>> figures = labelcheck::questionFigures(q);
    MShape answered;
    if (q.workShape() && q.answerShape()) {
        q.workWithAnswer(&answered);
        figures.append({QStringLiteral("work figure with its answer"), &answered});
    }
    QString found;
    for (const auto& [where, figure] : figures) {
        QList<const MShape*> shapes;
        statShapesOf(figure, shapes);
        for (const MShape* shape : shapes) {
            const QString kind = chartKindOf(*shape);
            if (kind.isEmpty())
                continue;
            kinds->insert(kind);
            const QString problem = chartMarksOffGridProblem(*shape);
            if (found.isEmpty() && !problem.isEmpty())
                found = where + QStringLiteral(": ") + problem;
        }
    }
    return found;
}

// Statistical models ----------------------------------------------------------------------------------

// The plain texts of the equations a list holds (in its lines and in the labels of its figures).
inline void statEquationsOf(const MMathList& list, QStringList& out);

inline void statEquationsOfShape(const MShape* shape, QStringList& out)
{
    if (!shape)
        return;
    for (MGeometryElement* child : shape->children()) {
        if (auto* label = dynamic_cast<const MLabel*>(child))
            statEquationsOf(label->content(), out);
        else if (auto* sub = dynamic_cast<const MShape*>(child))
            statEquationsOfShape(sub, out);
    }
}

inline void statEquationsOf(const MMathList& list, QStringList& out)
{
    for (int i = 0; i < list.count(); ++i) {
        const MMathObject* item = list.at(i);
        if (const MVerticalList* lines = item->verticalList()) {
            for (int l = 0; l < lines->lineCount(); ++l)
                statEquationsOf(*lines->line(l), out);
        } else if (const MShape* figure = item->shape()) {
            statEquationsOfShape(figure, out);
        } else if (item->equation()) {
            out << item->plainText().toQString();
        }
    }
}

// The texts of a figure's labels that hold no figure, in drawing order.
inline void statLabelTexts(const MShape* shape, QStringList& out)
{
    if (!shape)
        return;
    for (MGeometryElement* child : shape->children()) {
        if (auto* label = dynamic_cast<const MLabel*>(child)) {
            if (label->content().count() > 0 && !label->content().at(0)->shape())
                out << statFlat(label->content());
        } else if (auto* sub = dynamic_cast<const MShape*>(child)) {
            statLabelTexts(sub, out);
        }
    }
}

// The rounding a question asks for ("Round your answer to the nearest tenth.") as a power of ten;
// a whole unit (dollar, year, whole number, …) is 10^0.
inline int statRoundingExponent(const QString& question)
{
    static const QRegularExpression nearest(QStringLiteral("nearest ([a-z]+)( of)?"));
    const QRegularExpressionMatch m = nearest.match(question);
    const QString unit = m.captured(1);
    if (unit == QLatin1String("hundredth"))
        return -2;
    if (unit == QLatin1String("tenth"))
        return -1;
    if (unit == QLatin1String("hundred"))
        return 2;
    return 0;
}

// The one number a model question states (a fixed "sample of 1,000" left out).
inline bool statAskedNumber(QString question, ExactDecimal* value)
{
    question.remove(QRegularExpression(QStringLiteral("^[a-e]\\) ")));
    question.remove(QLatin1String("sample of 1,000"));
    return statNumber(question, value);
}

// The asked parts of a statistical-model question, in the order the question asks them.
struct StatModelParts
{
    bool slope = false;
    bool intercept = false;
    bool interpolate = false;
    bool extrapolate = false;
    bool givenY = false;
};

// The answer check of a statistical-model question: the model the question states is read (the
// equation y = mx + b), and, when the question shows the data table, it is the table's
// least-squares line to its shown digits; each value the key gives is the model's y at the number
// the sub-question states (interpolation and extrapolation), or the x at which the model gives the
// stated y, rounded as the sub-question asks (halves away from zero); the meanings come labelled
// when more than one part is asked.
inline QString statModelKeyProblem(const MExpQuestion& q, const StatModelParts& parts)
{
    QStringList equations;
    statEquationsOf(q.questionMath(), equations);
    statEquationsOfShape(q.workShape(), equations);
    ExactDecimal m, b;
    bool stated = false;
    for (const QString& e : equations)
        stated = stated || statShownLine(e, &m, &b);
    if (!stated)
        return QStringLiteral("the question states no model y = mx + b (%1)").arg(equations.join(QLatin1String("; ")));
    if (m.digits == 0)
        return QStringLiteral("the model has slope 0");

    // The model against the shown table, to as many significant digits as it shows (at most 5).
    if (const MShape* table = statFigureNamed(q.questionMath(), "Data List")) {
        const QStringList cells = statCellTexts(table);
        QList<ExactDecimal> xs, ys;
        if (!cells.isEmpty() && statDataListPairs(table, cells.first(), &xs, &ys) && xs.size() >= 2) {
            QList<double> x, y;
            for (int i = 0; i < xs.size(); ++i) {
                x << xs[i].toDouble();
                y << ys[i].toDouble();
            }
            bool fits = false;
            for (int digits = 1; digits <= 5 && !fits; ++digits) {
                ExactDecimal slope, intercept;
                fits = exactLeastSquaresLine(x, y, digits, &slope, &intercept) && slope == m && intercept == b;
            }
            if (!fits)
                return QStringLiteral("the model y = %1x + %2 is not the least-squares line of the table")
                    .arg(m.toString(), b.toString());
        }
    }

    // The sub-questions: the lettered rows of the work shape, or its last text for a single part.
    QStringList texts;
    statLabelTexts(q.workShape(), texts);
    const int asked = int(parts.slope) + int(parts.intercept) + int(parts.interpolate) + int(parts.extrapolate)
                      + int(parts.givenY);
    QStringList rows;
    static const QRegularExpression lettered(QStringLiteral("^[a-e]\\) "));
    for (const QString& t : texts) {
        if (asked > 1 && lettered.match(t).hasMatch())
            rows << t;
    }
    if (asked == 1 && !texts.isEmpty())
        rows << texts.last();
    if (rows.size() != asked)
        return QStringLiteral("%1 sub-questions for %2 parts: %3").arg(rows.size()).arg(asked).arg(texts.join(QLatin1String(" | ")));

    const QStringList key = statKeyLines(*q.choice(q.correctChoice()));
    int line = 0;
    if (parts.slope && parts.intercept + parts.interpolate + parts.extrapolate + parts.givenY > 0
        && !key.value(line++).startsWith(QLatin1String("Slope: ")))
        return QStringLiteral("the key's slope meaning is not labelled: %1").arg(key.join(QLatin1String(" / ")));
    if (parts.intercept && asked > 1 && !key.value(line++).startsWith(QLatin1String("Y-intercept: ")))
        return QStringLiteral("the key's y-intercept meaning is not labelled: %1").arg(key.join(QLatin1String(" / ")));
    if (asked == 1 && (parts.slope || parts.intercept))
        return key.size() >= 1 && !key.first().isEmpty() ? QString() : QStringLiteral("the key holds no meaning");

    const int valueParts = int(parts.interpolate) + int(parts.extrapolate) + int(parts.givenY);
    // Meanings alone: the key holds their lines, then its values line is empty.
    if (valueParts == 0)
        return key.size() == line + 1 && key.last().trimmed().isEmpty()
                   ? QString()
                   : QStringLiteral("the key holds more than the meanings: %1").arg(key.join(QLatin1String(" / ")));
    const QStringList pieces = key.value(key.size() - 1).split(QStringLiteral(", "));
    if (pieces.size() != valueParts)
        return QStringLiteral("the key's values \"%1\" for %2 value parts").arg(key.last()).arg(valueParts);
    for (int i = 0; i < valueParts; ++i) {
        const QString& question = rows[asked - valueParts + i];
        ExactDecimal n, shown;
        if (!statAskedNumber(question, &n))
            return QStringLiteral("no number in \"%1\"").arg(question);
        if (!statNumber(pieces[i], &shown))
            return QStringLiteral("no number in the key's \"%1\"").arg(pieces[i]);
        const int e = statRoundingExponent(question);
        const bool inverse = parts.givenY && i == valueParts - 1;
        // y = m·n + b; x = (n − b) / m; in units of 10^lowest.
        const int lowest = std::min({m.exponent + n.exponent, b.exponent, n.exponent, m.exponent});
        ExactDecimal expected;
        if (!inverse) {
            const __int128 mn = m.digits * n.digits * exactPowerOfTen(m.exponent + n.exponent - lowest);
            expected = statRoundedTo((mn + statScaled(b, lowest)), 1, e - lowest);
            expected.exponent += lowest;
        } else {
            const int top = std::min(n.exponent, b.exponent);
            const __int128 numerator = statScaled(n, top) - statScaled(b, top);
            // (numerator·10^top) / (m.digits·10^m.exponent) = (numerator / m.digits)·10^(top − m.exponent)
            expected = statRoundedTo(numerator, m.digits, e - (top - m.exponent));
            expected.exponent += top - m.exponent;
        }
        expected.normalise();
        if (!(expected == shown))
            return QStringLiteral("the key gives %1 for \"%2\", the model y = %3x + %4 gives %5")
                .arg(pieces[i], question, statText(m), statText(b), statText(expected));
    }
    return QString();
}

// Data displays -----------------------------------------------------------------------------------

// The values the question's data list shows; false when it shows none that can be read.
inline bool statShownValues(const MExpQuestion& q, QList<ExactDecimal>* values)
{
    const MShape* list = statFigureNamed(q.questionMath(), "Data List");
    if (!list)
        return false;
    const QStringList cells = statCellTexts(list);
    ExactDecimal first;
    // A labelled list starts with its heading; a plain one with a value.
    const QString heading = !cells.isEmpty() && !statNumber(cells.first(), &first) ? cells.first() : QString();
    return statDataListPairs(list, heading, nullptr, values) && values->size() >= 2;
}

// The values as whole multiples of 10^exponent (exponent the least of theirs).
inline QList<__int128> statUnits(const QList<ExactDecimal>& values, int* exponent)
{
    *exponent = statLeastExponent(values);
    QList<__int128> units;
    for (const ExactDecimal& v : values)
        units << statScaled(v, *exponent);
    std::sort(units.begin(), units.end());
    return units;
}

inline ExactDecimal statDecimal(__int128 digits, int exponent)
{
    ExactDecimal d;
    d.digits = digits;
    d.exponent = exponent;
    d.normalise();
    return d;
}

// A number of a chart's description ("12", "4.5", "1.23457e+06") against an exact value: equal
// when the description writes whole numbers in full and others to 6 significant digits.
inline bool statDescribes(const QString& text, const ExactDecimal& value)
{
    const double shown = text.toDouble();
    const double exact = value.toDouble();
    return std::fabs(shown - exact) <= 5e-6 * std::max(1.0, std::fabs(exact));
}

// What a chart choice shows, read from its description: the chart kind's numbers in a fixed form
// (the number line's ends left out), for comparing choices.
inline QString statChartContent(const MShape* chart)
{
    QString text = chart ? chart->description().toQString() : QString();
    text.remove(QRegularExpression(QStringLiteral("a number line from -?\\d+ to -?\\d+ (with )?")));
    text.remove(QRegularExpression(QStringLiteral("^[^:]*:")));
    return text;
}

// A dot plot's description against the values: one stack per distinct value, as many dots as it
// occurs, and a number line that reaches every value.
inline QString statDotPlotProblem(const QString& description, const QList<ExactDecimal>& values)
{
    int exponent = 0;
    const QList<__int128> units = statUnits(values, &exponent);
    static const QRegularExpression line(QStringLiteral("number line from (-?\\d+) to (-?\\d+) with (.*)\\.$"));
    const QRegularExpressionMatch m = line.match(description);
    if (!m.hasMatch())
        return QStringLiteral("the dot plot reads \"%1\"").arg(description);
    const ExactDecimal low = statDecimal(units.first(), exponent), high = statDecimal(units.last(), exponent);
    if (m.captured(1).toDouble() > low.toDouble() || m.captured(2).toDouble() < high.toDouble())
        return QStringLiteral("the number line %1 to %2 misses a value").arg(m.captured(1), m.captured(2));
    QStringList expected;
    for (int i = 0; i < units.size();) {
        int j = i;
        while (j < units.size() && units[j] == units[i])
            ++j;
        expected << QStringLiteral("%1 %2 above %3").arg(j - i).arg(j - i == 1 ? "dot" : "dots").arg(statText(statDecimal(units[i], exponent)));
        i = j;
    }
    if (m.captured(3) != expected.join(QLatin1String(", ")))
        return QStringLiteral("the dot plot shows \"%1\", the values \"%2\"").arg(m.captured(3), expected.join(QLatin1String(", ")));
    return QString();
}

// A box-and-whisker plot's description against the values: the quartiles are the medians of the
// halves (the middle value in neither half), outliers lie strictly beyond 1.5 interquartile ranges
// and the whiskers reach the extremes of the other values.
inline QString statBoxPlotProblem(const QString& description, const QList<ExactDecimal>& values)
{
    int exponent = 0;
    const QList<__int128> u = statUnits(values, &exponent);
    const int n = int(u.size());
    // Twice a median of the sorted units from..to (exclusive).
    auto twiceMedian = [&u](int from, int to) {
        const int k = to - from;
        return k % 2 ? 2 * u[from + k / 2] : u[from + k / 2 - 1] + u[from + k / 2];
    };
    const int half = n / 2;
    const __int128 q1 = twiceMedian(0, half), q2 = twiceMedian(0, n), q3 = twiceMedian(n - half, n);
    const __int128 iqr = q3 - q1;
    QList<__int128> outliers, inside;
    for (const __int128 v : u) {
        // v < q1 − 1.5·iqr or v > q3 + 1.5·iqr, all doubled twice over.
        if (4 * v < 2 * q1 - 3 * iqr || 4 * v > 2 * q3 + 3 * iqr) {
            if (!outliers.contains(v))
                outliers << v;
        } else {
            inside << v;
        }
    }
    auto half2 = [exponent](__int128 twice) { return twice % 2 ? statDecimal(twice * 5, exponent - 1) : statDecimal(twice / 2, exponent); };
    static const QRegularExpression form(QStringLiteral(
        "number line from (-?\\d+) to (-?\\d+); the left whisker runs from (\\S+) to (\\S+); the box runs from (\\S+) "
        "to (\\S+) with the median line at (\\S+); the right whisker runs to ([^;]+?)(?:; separate outlier points at (.*))?\\.$"));
    const QRegularExpressionMatch m = form.match(description);
    if (!m.hasMatch())
        return QStringLiteral("the box plot reads \"%1\"").arg(description);
    if (inside.isEmpty())
        return QStringLiteral("every value is an outlier");
    const ExactDecimal expected[] = {statDecimal(inside.first(), exponent), half2(q1), half2(q1), half2(q3), half2(q2),
                                     statDecimal(inside.last(), exponent)};
    const char* names[] = {"low whisker end", "lower quartile", "box start", "upper quartile", "median", "high whisker end"};
    for (int i = 0; i < 6; ++i) {
        if (!statDescribes(m.captured(3 + i), expected[i]))
            return QStringLiteral("the %1 is %2, the values give %3").arg(names[i], m.captured(3 + i), statText(expected[i]));
    }
    const QStringList shownOutliers = m.captured(9).isEmpty() ? QStringList() : m.captured(9).split(QStringLiteral(", "));
    if (shownOutliers.size() != outliers.size())
        return QStringLiteral("outliers %1, the values have %2").arg(m.captured(9)).arg(outliers.size());
    for (const __int128 o : outliers) {
        const ExactDecimal value = statDecimal(o, exponent);
        if (std::none_of(shownOutliers.begin(), shownOutliers.end(), [&](const QString& s) { return statDescribes(s, value); }))
            return QStringLiteral("the outlier %1 is not shown (%2)").arg(statText(value), m.captured(9));
    }
    if (m.captured(1).toDouble() > statDecimal(u.first(), exponent).toDouble()
        || m.captured(2).toDouble() < statDecimal(u.last(), exponent).toDouble())
        return QStringLiteral("the number line %1 to %2 misses a value").arg(m.captured(1), m.captured(2));
    return QString();
}

// A stem-and-leaf plot's description against the values: the leaf unit the power of ten whose stem
// count is nearest 7 (the smaller on a tie), every value rounded to it (halves away from zero) and
// split into a stem (truncated toward zero) and a leaf digit, every stem from the least to the
// greatest listed with its leaves ascending, stems shown in the leaf unit's digits above the leaf
// (or at their value, for units of a hundredth and less on stems beyond its reach), and the key one
// of the values split so.
inline QString statStemLeafProblem(const QString& description, const QList<ExactDecimal>& values)
{
    int exponent = 0;
    const QList<__int128> u = statUnits(values, &exponent);
    // units(v) in leaf units of 10^k.
    auto unitsOf = [&](__int128 v, int k) {
        if (k <= exponent)
            return v * exactPowerOfTen(exponent - k);
        const __int128 p = exactPowerOfTen(k - exponent);
        const __int128 a = v < 0 ? -v : v;
        __int128 q = a / p;
        if (2 * (a % p) >= p)
            ++q;
        return v < 0 ? -q : q;
    };
    int unit = 0;
    __int128 chosenRows = 0;
    for (int k = -7; k <= 5; ++k) {
        const __int128 d = unitsOf(u.last(), k) / 10 - unitsOf(u.first(), k) / 10;
        const __int128 score = d > 6 ? d - 6 : 6 - d;
        const __int128 best = chosenRows > 7 ? chosenRows - 7 : 7 - chosenRows;
        if (score < best) {
            unit = k;
            chosenRows = d + 1;
        }
    }
    const __int128 low = unitsOf(u.first(), unit) / 10, high = unitsOf(u.last(), unit) / 10;
    // Stems shown at their value: units of 10^-2 and less unless both ends lie within 1/(100·10^unit).
    bool atValue = false;
    if (unit <= -2) {
        const __int128 l = exactPowerOfTen(-unit - 2);
        atValue = !((low < 0 ? -low : low) < l && (high < 0 ? -high : high) < l);
    }
    // Read as a student reads it, stem s and leaf l stand for 10s + l, or 10s − l on a stem shown
    // below zero: stem 0 shows no sign, so a value of -9 to -1 leaf units has no row that reads it.
    for (const __int128 v : u) {
        const __int128 units = unitsOf(v, unit);
        const __int128 stem = units / 10, leaf = units < 0 ? -(units % 10) : units % 10;
        const __int128 read = stem < 0 ? stem * 10 - leaf : stem * 10 + leaf;
        if (read != units)
            return QStringLiteral("the plot shows %1 as %2").arg(statText(statDecimal(units, unit)), statText(statDecimal(read, unit)));
    }
    QStringList rows;
    for (__int128 s = low; s <= high; ++s) {
        QStringList leaves;
        for (const __int128 v : u) {
            const __int128 units = unitsOf(v, unit);
            if (units / 10 == s)
                leaves << QString::number(int(units < 0 ? -(units % 10) : units % 10));
        }
        const ExactDecimal stem = atValue ? statDecimal(s, unit + 1) : statDecimal(s, 0);
        rows << QStringLiteral("Stem %1: %2.").arg(statText(stem), leaves.isEmpty() ? QStringLiteral("no leaves") : leaves.join(QLatin1String(", ")));
    }
    static const QRegularExpression form(QStringLiteral("key (\\S+) vertical bar (\\d+) means (\\S+)\\.  (.*)$"));
    const QRegularExpressionMatch m = form.match(description);
    if (!m.hasMatch())
        return QStringLiteral("the stem-and-leaf plot reads \"%1\"").arg(description);
    QString shownRows = m.captured(4);
    shownRows.remove(QLatin1Char(','), Qt::CaseSensitive);
    QString expectedRows = rows.join(QLatin1String("  "));
    expectedRows.remove(QLatin1Char(','));
    if (shownRows != expectedRows)
        return QStringLiteral("the plot shows \"%1\", the values in leaf units of 10^%2 \"%3\"")
            .arg(m.captured(4)).arg(unit).arg(rows.join(QLatin1String("  ")));
    // The key: its stem and leaf make its value, and that is one of the rounded values.
    ExactDecimal keyStem, keyValue;
    if (!statNumber(m.captured(1), &keyStem) || !statNumber(m.captured(3), &keyValue))
        return QStringLiteral("the key reads \"%1\"").arg(m.captured(0));
    const __int128 stemUnits = atValue ? statScaled(keyStem, unit + 1) : statScaled(keyStem, 0);
    const __int128 keyUnits = stemUnits * 10 + (stemUnits < 0 ? -1 : 1) * m.captured(2).toInt();
    if (!(statDecimal(keyUnits, unit) == keyValue))
        return QStringLiteral("the key %1|%2 does not mean %3").arg(m.captured(1), m.captured(2), m.captured(3));
    if (std::none_of(u.begin(), u.end(), [&](__int128 v) { return unitsOf(v, unit) == keyUnits; }))
        return QStringLiteral("the key's value %1 is none of the values").arg(m.captured(3));
    return QString();
}

// The answer check of a data-display question: the key chart is the chart of the values the data
// list shows; in multiple choice no two choices show the same.
inline QString statChartKeyProblem(const MExpQuestion& q)
{
    QList<ExactDecimal> values;
    if (!statShownValues(q, &values))
        return QStringLiteral("the question shows no data list to read");
    const MMathList* key = q.choice(q.correctChoice());
    const MShape* chart = key && key->count() == 1 ? key->at(0)->shape() : nullptr;
    if (!chart)
        return QStringLiteral("the answer is not one chart");
    const QString description = chart->description().toQString();
    QString problem;
    if (chart->name() == CString("Dot Plot"))
        problem = statDotPlotProblem(description, values);
    else if (chart->name() == CString("Box and Whiskers Plot"))
        problem = statBoxPlotProblem(description, values);
    else if (chart->name() == CString("Stem and Leaf Plot"))
        problem = statStemLeafProblem(description, values);
    else
        problem = QStringLiteral("the answer is a chart named %1").arg(chart->name().toQString());
    if (!problem.isEmpty())
        return problem;
    QStringList seen;
    for (int i = 0; i < std::min(5, q.availableChoices()); ++i) {
        const MMathList* choice = q.choice(i);
        if (!choice || choice->count() != 1 || !choice->at(0)->shape())
            continue;
        const QString content = statChartContent(choice->at(0)->shape());
        if (seen.contains(content))
            return QStringLiteral("choice %1 shows what an earlier one shows: %2").arg(i).arg(content);
        seen << content;
    }
    return QString();
}
