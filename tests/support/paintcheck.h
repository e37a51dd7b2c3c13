#pragma once

// The painted-extent check: every math object a question carries that the page lays out (the
// question's items, each choice's, the special answer's, the question graph and number line, the
// work, answer and choices figures, and the items on the lines of vertical lists) is measured as
// the page measures it and painted as the page paints it onto a 96 dpi image; an object whose
// painted pixels reach more than one pixel out of its measured box is reported. In a figure the
// elements that reach out of the figure's extents are named.

#include "labelcheck.h"
#include "mexpquestion.h"
#include "mgenerator.h"
#include "mgeometryelement.h"
#include "mgraph.h"
#include "mlabel.h"
#include "mlinegraph.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpaintcontext.h"
#include "mshape.h"
#include "mverticallist.h"
#include "paintedextent.h"
#include "randomfunctions.h"
#include "topictestkit.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace paintcheck {

inline QString shortened(QString text)
{
    text = text.simplified();
    return text.size() > 40 ? text.left(37) + QStringLiteral("...") : text;
}

inline QString elementName(const MGeometryElement* e)
{
    const QString name = e->name().toQString();
    if (const auto* label = dynamic_cast<const MLabel*>(e)) {
        const QString text = shortened(label->content().toPlainText().toQString());
        return name.isEmpty() ? QStringLiteral("label \"%1\"").arg(text)
                              : QStringLiteral("label \"%1\" (%2)").arg(text, name);
    }
    const QString kind = e->runtimeClass()->className().toQString();
    return name.isEmpty() ? kind : QStringLiteral("%1 \"%2\"").arg(kind, name);
}

inline QString itemName(const MMathObject& item)
{
    const char* kind = "item";
    switch (item.kind()) {
    case MathObjectExpression: kind = "expression"; break;
    case MathObjectEquation: kind = "equation"; break;
    case MathObjectInequality: kind = "inequality"; break;
    case MathObjectSolutionSet: kind = "solution set"; break;
    case MathObjectText: kind = "text"; break;
    case MathObjectGraph: kind = "graph"; break;
    case MathObjectLineGraph: kind = "number line"; break;
    case MathObjectCompoundInequality: kind = "compound inequality"; break;
    case MathObjectOrderedPair: kind = "ordered pair"; break;
    case MathObjectVerticalList: kind = "vertical list"; break;
    case MathObjectRichText: kind = "rich text"; break;
    case MathObjectShape: kind = "figure"; break;
    case MathObjectOrderedNTuple: kind = "n-tuple"; break;
    case MathObjectApproximation: kind = "approximation"; break;
    default: break;
    }
    const QString text = shortened(item.plainText().toQString());
    return text.isEmpty() ? QLatin1String(kind) : QStringLiteral("%1 \"%2\"").arg(QLatin1String(kind), text);
}

inline void collectLeaves(const MShape& shape, QList<MGeometryElement*>* out)
{
    for (MGeometryElement* child : shape.children()) {
        if (const auto* sub = dynamic_cast<const MShape*>(child))
            collectLeaves(*sub, out);
        else
            out->append(child);
    }
}

// The elements of a figure whose ink reaches out of the figure's extents.
inline QStringList figureCulprits(const MShape& shape)
{
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (!shape.extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 0))
        return {};
    const Box box{minX, maxX + 1, minY - 1, maxY};
    QList<MGeometryElement*> leaves;
    collectLeaves(shape, &leaves);
    QStringList out;
    for (MGeometryElement* leaf : leaves) {
        const Overflow o = paintedOverflow(box, [leaf](MPaintContext* ctx, int dx, int dy) {
            leaf->draw(ctx, MIntPoint(dx, dy), 0);
        });
        if (o.exceeds())
            out << QStringLiteral("%1 (%2)").arg(elementName(leaf), o.text());
    }
    return out;
}

// A figure placed by its top-left corner, as the page places the work and choices figures.
inline Overflow cornerFigureOverflow(MShape& shape)
{
    const MIntSize size = shape.size();
    const Box box{0, size.width, -size.height, 0};
    return paintedOverflow(box, [&shape](MPaintContext* ctx, int dx, int dy) {
        shape.drawAt(ctx, MIntPoint(dx, dy), 0);
    });
}

// A number line placed by its top-left corner, as the page places a question's number line.
inline Overflow numberLineOverflow(MLineGraph& line)
{
    MScratchContext scratch;
    scratch->setupTwipMapping(0, 1.0);
    int origin[2] = {0, 0};
    const MLayoutBox measured = line.paint(scratch.get(), origin, 1);
    const Box box{0, measured.width(), -measured.height(), 0};
    return paintedOverflow(box, [&line](MPaintContext* ctx, int dx, int dy) {
        int at[2] = {dx, dy};
        line.paint(ctx, at, 0);
    });
}

inline QString figureReport(const QString& name, const Overflow& o, const MShape& shape)
{
    QString text = QStringLiteral("%1 leaves its box (%2)").arg(name, o.text());
    const QStringList culprits = figureCulprits(shape);
    if (!culprits.isEmpty())
        text += QStringLiteral(": ") + culprits.mid(0, 4).join(QStringLiteral("; "));
    return text;
}

inline void checkList(const MMathList& list, const QString& where, QStringList* found);

// The item; for a vertical list the items on its lines, and the list itself when none of them
// leaves its box.
inline void checkItem(MMathObject& item, const QString& where, QStringList* found)
{
    if (item.kind() == MathObjectEmpty)
        return;
    const int before = found->size();
    if (const MVerticalList* lines = std::as_const(item).verticalList()) {
        for (int k = 0; k < lines->lineCount(); ++k)
            if (const MMathList* line = lines->line(k))
                checkList(*line, QStringLiteral("%1, line %2").arg(where).arg(k + 1), found);
        if (found->size() > before)
            return;
    }
    const Overflow o = printableOverflow(item);
    if (!o.exceeds())
        return;
    if (const MShape* shape = std::as_const(item).shape())
        *found << QStringLiteral("%1: %2").arg(where, figureReport(itemName(item), o, *shape));
    else
        *found << QStringLiteral("%1: %2 leaves its box (%3)").arg(where, itemName(item), o.text());
}

// Painting fills layout caches only; what the list shows stays as it is.
inline void checkList(const MMathList& list, const QString& where, QStringList* found)
{
    for (int i = 0; i < list.count(); ++i)
        checkItem(*const_cast<MMathObject*>(list.at(i)), where, found);
}

// A list or figure whose kept size differs from a fresh measurement of a copy: its page would be
// laid out from a stale size.
inline void checkKeptSize(const MMathList& list, const QString& where, QStringList* found)
{
    MMathList fresh(list);
    fresh.clearCachedSizes(1);
    const MLayoutBox kept = const_cast<MMathList&>(list).measure();
    const MLayoutBox measured = fresh.measure();
    if (!(kept == measured))
        *found << QStringLiteral("%1 keeps the size %2×%3 (descent %4), measured afresh %5×%6 (descent %7)")
                      .arg(where)
                      .arg(kept.width())
                      .arg(kept.height())
                      .arg(kept.descent())
                      .arg(measured.width())
                      .arg(measured.height())
                      .arg(measured.descent());
}

inline void checkKeptSize(const MShape& shape, const QString& where, QStringList* found)
{
    // Both plain copies, which keep the labels' measured boxes, so that only the caches differ.
    const MShape keptCopy(shape);
    MShape fresh(shape);
    fresh.invalidateLabelLayouts();
    const MIntSize kept = keptCopy.size();
    const MIntSize measured = fresh.size();
    if (!(kept == measured))
        *found << QStringLiteral("%1 keeps the size %2×%3, measured afresh %4×%5")
                      .arg(where)
                      .arg(kept.width)
                      .arg(kept.height)
                      .arg(measured.width)
                      .arg(measured.height);
}

// The objects of one question that leave their boxes, and the lists and figures whose kept sizes
// are stale, each with where it is.
inline QStringList questionOverflows(const MExpQuestion& q)
{
    QStringList found;
    // Before anything is painted: painting fills the caches it finds empty.
    checkKeptSize(q.questionMath(), QStringLiteral("question"), &found);
    for (int i = 0; i < 5; ++i)
        if (const MMathList* choice = q.choice(i))
            checkKeptSize(*choice, QStringLiteral("choice %1").arg(i + 1), &found);
    if (q.workShape())
        checkKeptSize(*q.workShape(), QStringLiteral("work figure"), &found);
    if (q.answerShape())
        checkKeptSize(*q.answerShape(), QStringLiteral("answer figure"), &found);

    checkList(q.questionMath(), QStringLiteral("question"), &found);
    for (int i = 0; i < 5; ++i)
        if (const MMathList* choice = q.choice(i))
            checkList(*choice, QStringLiteral("choice %1").arg(i + 1), &found);
    checkList(q.specialFreeResponseAnswer(), QStringLiteral("answer"), &found);
    if (MGraph* graph = q.questionGraph()) {
        const Overflow o = printableOverflow(*graph);
        if (o.exceeds())
            found << QStringLiteral("question graph leaves its box (%1)").arg(o.text());
    }
    if (MLineGraph* line = q.numberLine()) {
        const Overflow o = numberLineOverflow(*line);
        if (o.exceeds())
            found << QStringLiteral("number line leaves its box (%1)").arg(o.text());
    }
    // The work figure is drawn in the box of the work and answer figures together.
    auto figure = [&found](const QString& where, MShape& shape) {
        const Overflow o = cornerFigureOverflow(shape);
        if (o.exceeds())
            found << figureReport(where, o, shape);
    };
    if (q.workShape()) {
        MShape combined;
        q.workWithAnswer(&combined);
        figure(QStringLiteral("work figure"), combined);
    } else if (q.answerShape()) {
        figure(QStringLiteral("answer figure"), *q.answerShape());
    }
    if (q.multipleChoiceShape())
        figure(QStringLiteral("choices figure"), *q.multipleChoiceShape());
    return found;
}

} // namespace paintcheck

// What the label check finds in the current row (addLabelCheckRows), one pass over the set as its
// dialog makes it (optionTopicSettings), count questions from seeds 1 onwards (or as
// catalogueScale says): labels that collide (labelcheck::questionCollisions) and objects painted
// out of their boxes or kept at stale sizes (paintcheck::questionOverflows); each empty when there
// is none. Seeds that make no question make both fail: the check never passes on nothing.
struct LabelCheckRowProblems
{
    QString collisions;
    QString overflows;
};

inline LabelCheckRowProblems labelCheckRowProblems(int count = labelCheckQuestionCount)
{
    QFETCH(QByteArray, className);
    QFETCH(QString, preset);
    QFETCH(int, option);
    LabelCheckRowProblems out;
    std::unique_ptr<MGenerator> set =
        optionTopicSettings(className, preset, QuestionMultipleChoice, option, &out.collisions);
    if (!set) {
        out.overflows = out.collisions;
        return out;
    }
    // An option row checks fewer questions: the rows are many, and the soak runs them all at scale.
    const CatalogueScale scale = catalogueScale(option < 0 ? count : std::min(count, labelCheckOptionQuestionCount), 1);
    count = scale.count;
    QStringList collisions, overflows;
    QList<unsigned> none;
    for (int i = 0; i < count; ++i) {
        const unsigned seed = scale.seed + unsigned(i);
        threadSrand(seed);
        std::unique_ptr<MExpQuestion> q(set->generateQuestion());
        if (!q) {
            none << seed;
            continue;
        }
        collisions << labelcheck::questionCollisions(*q, seed);
        for (const QString& o : paintcheck::questionOverflows(*q))
            overflows << QStringLiteral("seed %1, %2").arg(seed).arg(o);
    }
    const auto summary = [&](const QStringList& found, const char* what) {
        if (found.isEmpty())
            return QString();
        return QStringLiteral("%1: %2 %3 in %4 questions:\n  %5")
            .arg(topicRowName(className, preset, option))
            .arg(found.size())
            .arg(QLatin1String(what))
            .arg(count)
            .arg(found.mid(0, 8).join(QStringLiteral("\n  ")));
    };
    out.collisions = summary(collisions, "collisions");
    out.overflows = summary(overflows, "objects out of their boxes or at stale sizes");
    if (!none.isEmpty()) {
        QStringList seeds;
        for (const unsigned seed : std::as_const(none).mid(0, 8))
            seeds << QString::number(seed);
        const QString unmade = QStringLiteral("%1: no question from %2 of %3 seeds (%4%5)")
                                   .arg(topicRowName(className, preset, option))
                                   .arg(none.size())
                                   .arg(count)
                                   .arg(seeds.join(QStringLiteral(", ")), none.size() > 8 ? QStringLiteral(", ...") : QString());
        for (QString* found : {&out.collisions, &out.overflows})
            *found = found->isEmpty() ? unmade : unmade + QLatin1Char('\n') + *found;
    }
    return out;
}
