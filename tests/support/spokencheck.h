#pragma once

// The spoken-text check: the text that stands for each figure a question carries (accessibleText)
// agrees with the drawing. Every number the figure's labels show is read in it (as often as it is
// shown), and the length of a drawn altitude is read as "height H on the S side", S the length
// written at the side the altitude is dropped onto: beside the side itself or, for a prism's
// hidden base side, beside the same side of its top.
// The plain-text check of planes: a revealed free-response question's plain text names no
// coordinate plane or number line that is not drawn, and reads an answer drawn over the work
// figure on that figure's plane, with what the answer figure plots.

#include "labelcheck.h"
#include "mlabel.h"
#include "mlinesegment.h"

#include <QMap>
#include <QRegularExpression>

#include <functional>
#include <utility>

namespace spokencheck {

inline QString plain(const QString& text)
{
    static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
    return QString(text).remove(markup).simplified();
}

inline QString labelText(const MLabel* label)
{
    return plain(label->content().toPlainText().toQString());
}

// The numbers of a text with how often each stands in it.
inline QMap<QString, int> numbersIn(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("\\d+(?:[.,]\\d+)*"));
    QMap<QString, int> found;
    for (auto it = number.globalMatch(text); it.hasNext();)
        ++found[it.next().captured()];
    return found;
}

inline bool isSide(const MGeometryElement* e)
{
    const QString n = e->name().toQString();
    return dynamic_cast<const MLineSegment*>(e) && (n.contains(QLatin1String(" Side ")) || n.startsWith(QLatin1String("Side ")))
           && !n.contains(QLatin1String("Bisector"));
}

// The texts of the labels that are the element's own children, joined by blanks.
inline QString ownLabelText(const MShape* shape)
{
    QStringList texts;
    for (MGeometryElement* child : shape->children())
        if (const auto* label = dynamic_cast<const MLabel*>(child))
            texts << labelText(label);
    return texts.join(QLatin1Char(' '));
}

inline QList<const MShape*> sidesOf(const MGeometryElement* e)
{
    QList<const MShape*> sides;
    if (const auto* shape = dynamic_cast<const MShape*>(e))
        for (MGeometryElement* child : shape->children())
            if (isSide(child))
                sides << static_cast<const MShape*>(child);
    return sides;
}

// What one figure's spoken text leaves out or misreads; empty when it agrees.
inline QStringList figureProblems(const MShape& figure)
{
    QStringList found;
    const QString spoken = plain(figure.accessibleText(1).toQString());
    QMap<QString, int> shown;
    for (const MLabel* label : MShape::labelList(&figure))
        for (auto [number, times] : numbersIn(labelText(label)).asKeyValueRange())
            shown[number] += times;
    const QMap<QString, int> read = numbersIn(spoken);
    for (auto [number, times] : shown.asKeyValueRange())
        if (read.value(number) < times)
            found << QStringLiteral("%1 shown %2 times, read %3 times").arg(number).arg(times).arg(read.value(number));

    // The altitudes, each with the length of the side it stands on; top is the shape drawn after
    // shape, a prism's top after its base.
    const std::function<void(const MShape*, const MGeometryElement*)> walk = [&](const MShape* shape,
                                                                                 const MGeometryElement* top) {
        const QList<const MShape*> sides = sidesOf(shape);
        for (int i = 0; i < sides.size(); ++i) {
            QString length = ownLabelText(sides[i]);
            // A prism writes a hidden base side's length beside the top's side.
            if (length.isEmpty() && top && shape->name().toQString().endsWith(QLatin1String(" Base"))
                && top->name().toQString().endsWith(QLatin1String(" Top"))) {
                const QList<const MShape*> topSides = sidesOf(top);
                if (i < topSides.size())
                    length = ownLabelText(topSides[i]);
            }
            for (MGeometryElement* child : sides[i]->children()) {
                const auto* altitude = dynamic_cast<const MLineSegment*>(child);
                if (!altitude || !altitude->name().toQString().contains(QLatin1String("Altitude")))
                    continue;
                QStringList heights;
                for (const MLabel* label : MShape::labelList(altitude))
                    heights << labelText(label);
                if (heights.isEmpty() || length.isEmpty())
                    continue;
                const QString expected =
                    QStringLiteral("height %1 on the %2 side").arg(heights.join(QLatin1Char(' ')), length);
                if (!spoken.contains(expected))
                    found << QStringLiteral("not \"%1\"").arg(expected);
            }
        }
        const QList<MGeometryElement*> children = shape->children();
        for (int c = 0; c < children.size(); ++c)
            if (const auto* sub = dynamic_cast<const MShape*>(children[c]); sub && !isSide(sub))
                walk(sub, c + 1 < children.size() ? children[c + 1] : nullptr);
    };
    walk(&figure, nullptr);
    if (!found.isEmpty())
        found.last() += QStringLiteral(" in: ") + spoken;
    return found;
}

inline QStringList questionProblems(const MExpQuestion& q, unsigned seed)
{
    QStringList found;
    for (const auto& [where, figure] : labelcheck::questionFigures(q))
        for (const QString& p : figureProblems(*figure))
            found << QStringLiteral("seed %1, %2: %3").arg(seed).arg(where, p);
    return found;
}

// The coordinate planes and number lines a text names, each by its first sentence (its window and
// grid), read with the opening it has once something is drawn on it: "A coordinate plane with both
// axes from -6 to 6, gridlines every 1 unit."
inline QStringList namedAxes(const QString& text)
{
    static const QRegularExpression sentence(QStringLiteral(
        "(An empty coordinate plane|A coordinate plane|A blank number line|A number line) ((?:[^.]|\\.\\d)*\\.)"));
    QStringList named;
    for (auto it = sentence.globalMatch(plain(text)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const bool plane = m.captured(1).endsWith(QLatin1String("plane"));
        named << (plane ? QStringLiteral("A coordinate plane ") : QStringLiteral("A number line ")) + m.captured(2);
    }
    return named;
}

inline QStringList namedAxes(const MShape* figure)
{
    return figure ? namedAxes(figure->accessibleText(1).toQString()) : QStringList();
}

// The planes and number lines a revealed free-response question draws: those of its question line
// and its work figure, and those of its answer where the answer is drawn (an answer figure drawn
// over the work figure stands in for it).
inline QStringList drawnAxes(const MExpQuestion& q)
{
    QStringList drawn = namedAxes(q.questionMath().accessibleText(1).toQString());
    drawn << namedAxes(q.workShape());
    if (q.workShape() && q.answerShape() && !q.stillShowAnswerWithWorkShape())
        return drawn;
    if (q.usesSpecialFreeResponseAnswer())
        drawn << namedAxes(q.specialFreeResponseAnswer().accessibleText(1).toQString());
    else if (const MMathList* answer = q.choice(q.correctChoice()))
        drawn << namedAxes(answer->accessibleText(1).toQString());
    return drawn;
}

// What a plane's or number line's text plots, item by item ("a point at (1, 2)", "a shaded ray
// from ..."); empty where it plots nothing.
inline QStringList plottedItems(const QString& text)
{
    for (const auto& [opening, separator] : {std::pair{QLatin1String("Showing "), QLatin1String("; ")},
                                             std::pair{QLatin1String("On the number line: "), QLatin1String(", and ")}}) {
        const int at = text.indexOf(opening);
        if (at < 0)
            continue;
        QString items = text.mid(at + opening.size()).trimmed();
        if (items.endsWith(QLatin1Char('.')))
            items.chop(1);
        return items.split(separator);
    }
    return {};
}

// What the plain text of the question, revealed in free response, misreads of its planes; empty
// when it reads them as drawn.
inline QString plainTextAxesProblem(MExpQuestion& q)
{
    q.setAnswersRevealed(1);
    const QString text = plain(q.plainText().toQString());
    const QStringList drawn = drawnAxes(q);
    for (const QString& named : namedAxes(text)) {
        if (!drawn.contains(named))
            return QStringLiteral("names \"%1\", which is not drawn (%2), in: %3")
                .arg(named, drawn.join(QLatin1String(" | ")), text);
    }
    const QStringList work = namedAxes(q.workShape());
    if (!q.answerShape() || work.isEmpty())
        return QString();
    const int at = text.indexOf(QLatin1String(" Answer: "));
    const QString answer = at < 0 ? QString() : text.mid(at);
    if (!namedAxes(answer).contains(work.first()))
        return QStringLiteral("the answer, drawn on \"%1\", is not read on it: %2").arg(work.first(), text);
    for (const QString& item : plottedItems(plain(q.answerShape()->accessibleText(1).toQString()))) {
        if (!answer.contains(item))
            return QStringLiteral("the answer figure's \"%1\" is not read in: %2").arg(item, text);
    }
    return QString();
}

} // namespace spokencheck

// The current row's set (addLabelCheckRows) in the format and count of its questions from seed 1
// onwards (or as catalogueScale says), each given to check, which returns what it finds wrong with
// the question; empty when nothing is, else the faults, counted as `what`.
inline QString rowQuestionFaults(int format, int count, const char* what,
                                 const std::function<QStringList(MExpQuestion&, unsigned)>& check)
{
    QFETCH(QByteArray, className);
    QFETCH(QString, preset);
    QFETCH(int, option);
    QString problem;
    std::unique_ptr<MGenerator> set = optionTopicSettings(className, preset, format, option, &problem);
    if (!set)
        return problem;
    const CatalogueScale scale = catalogueScale(option < 0 ? count : std::min(count, labelCheckOptionQuestionCount), 1);
    QStringList found;
    for (int i = 0; i < scale.count; ++i) {
        const unsigned seed = scale.seed + unsigned(i);
        threadSrand(seed);
        std::unique_ptr<MExpQuestion> q(set->generateQuestion());
        if (!q)
            return QStringLiteral("%1: no question from seed %2").arg(topicRowName(className, preset, option)).arg(seed);
        found << check(*q, seed);
    }
    if (found.isEmpty())
        return QString();
    return QStringLiteral("%1: %2 %3 in %4 questions:\n  %5")
        .arg(topicRowName(className, preset, option))
        .arg(found.size())
        .arg(QLatin1String(what))
        .arg(scale.count)
        .arg(found.mid(0, 8).join(QStringLiteral("\n  ")));
}

// The plain-text check of planes on the current row (addLabelCheckRows with free-response options):
// its questions revealed in free response; empty when every text reads its planes as drawn.
inline QString plainTextAxesRowProblem(int count = labelCheckQuestionCount)
{
    return rowQuestionFaults(QuestionFreeResponse, count, "plain texts that misread their planes",
                             [](MExpQuestion& q, unsigned seed) {
                                 const QString fault = spokencheck::plainTextAxesProblem(q);
                                 return fault.isEmpty() ? QStringList()
                                                        : QStringList{QStringLiteral("seed %1: %2").arg(seed).arg(fault)};
                             });
}

// The spoken-text check of the current row (addLabelCheckRows) at the format; empty when every
// figure's text agrees.
inline QString spokenCheckRowProblem(int format, int count = labelCheckQuestionCount)
{
    return rowQuestionFaults(format, count, "spoken texts that disagree with their figure",
                             [](MExpQuestion& q, unsigned seed) { return spokencheck::questionProblems(q, seed); });
}
