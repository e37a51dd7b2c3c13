#pragma once

// The spoken-text check: the text that stands for each figure a question carries (accessibleText)
// agrees with the drawing. Every number the figure's labels show is read in it (as often as it is
// shown), and the length of a drawn altitude is read as "height H on the S side", S the length
// written at the side the altitude is dropped onto: beside the side itself or, for a prism's
// hidden base side, beside the same side of its top.

#include "labelcheck.h"
#include "mlabel.h"
#include "mlinesegment.h"

#include <QMap>
#include <functional>
#include <QRegularExpression>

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

} // namespace spokencheck

// The spoken-text check of the current row (addLabelCheckRows) at the format: count questions from
// seed 1 onwards (or as catalogueScale says); empty when every figure's text agrees.
inline QString spokenCheckRowProblem(int format, int count = labelCheckQuestionCount)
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
        found << spokencheck::questionProblems(*q, seed);
    }
    if (found.isEmpty())
        return QString();
    return QStringLiteral("%1: %2 spoken texts that disagree with their figure in %3 questions:\n  %4")
        .arg(topicRowName(className, preset, option))
        .arg(found.size())
        .arg(scale.count)
        .arg(found.mid(0, 8).join(QStringLiteral("\n  ")));
}
