// New groups for runs of siblings that share presentation values, made where the estimated
// number of characters saved is positive.
#include "msvgoptimizer.h"

#include "msvgnodes.h"

#include <algorithm>

namespace {

// Stands in the statistics for elements that take the inherited value. It shares a map with real
// attribute values, so it must be a string that no property takes.
const QString inheritedMarker = QStringLiteral("ovx-Inherited");
const QString reservedMarker = QStringLiteral("ovx-N/A");
const QString transformName = QStringLiteral("transform");
const QString groupName = QStringLiteral("g");

// Characters of an empty group's start and end tags.
constexpr int emptyGroupLength = 7;
// Characters of ` transform=""` around a transform value.
constexpr int transformAttributeLength = 13;

// What decides whether an inherited property can take effect at an element, taken before the
// element changes.
struct Applicability
{
    bool strokeNone = false;
    bool fillNone = false;
    bool fonts = false;
    bool group = false;

    // Stroke and fill are resolved through the ancestors, so this has to be built while the
    // element still has its old parent and attributes.
    explicit Applicability(const QDomElement& element)
        : strokeNone(MSvgOptimizer::strokeIsNone(element)), fillNone(MSvgOptimizer::fillIsNone(element)),
          fonts(isTextElement(element) || element.tagName() == groupName), group(element.tagName() == groupName)
    {
    }

    // The prefixes end in a hyphen, so stroke and fill themselves fall through to true, as does
    // transform.
    bool applies(const QString& name) const
    {
        // A group hands its values on to children that may set their own stroke or fill.
        if (name.startsWith(QLatin1String("stroke-")))
            return group || !strokeNone;
        if (name.startsWith(QLatin1String("font-")))
            return fonts;
        if (name.startsWith(QLatin1String("fill-")))
            return group || !fillNone;
        return true;
    }
};

// The run: first and the sibling elements after it, count of them (all for count <= 0).
QList<QDomElement> runFrom(const QDomElement& first, int count)
{
    // Collecting the run first lets callers move its elements without losing the way to the next
    // sibling.
    QList<QDomElement> run;
    for (QDomElement element = first; !element.isNull() && (count <= 0 || run.size() < count);
         element = element.nextSiblingElement())
        run.append(element);
    return run;
}

} // namespace

// Only inherited properties and transform are counted, as only these may move to a new parent. An
// element to which a property cannot apply is left out of that property's counts altogether.
MSvgAttributeStatistics MSvgOptimizer::collectAttributeStatistics(const QDomElement& first, int count) const
{
    MSvgAttributeStatistics statistics;
    statistics.insert(transformName, {});
    for (const MSvgProperty& property : svgPropertyTable()) {
        if (property.inherited)
            statistics.insert(property.name, {});
    }

    for (const QDomElement& element : runFrom(first, count)) {
        const Applicability applicability(element);
        // A missing transform counts as "none", so the transform counts add up to the whole run.
        statistics[transformName][element.hasAttribute(transformName) ? element.attribute(transformName)
                                                                         : QStringLiteral("none")] += 1;
        for (const MSvgProperty& property : svgPropertyTable()) {
            if (!property.inherited || !applicability.applies(property.name))
                continue;
            // An own value that merely repeats the inherited one is counted as inherited, not as a
            // value worth grouping by.
            QString value = inheritedMarker;
            if (element.hasAttribute(property.name)) {
                const QString own = element.attribute(property.name);
                if (own != inheritedValue(element, property))
                    value = own;
            }
            statistics[property.name][value] += 1;
        }
    }
    return statistics;
}

// Estimates the characters saved by wrapping the run in a new group, and builds the group unless
// evaluateOnly is set or nothing would be saved. Returns the estimate, never below 0.
int MSvgOptimizer::groupSiblings(QDomElement first, int count, bool evaluateOnly)
{
    if (first.isNull())
        first = m_document.documentElement().firstChildElement();
    if (first.isNull())
        return 0;
    QDomNode parent = first.parentNode();
    // A group around an only child could share nothing.
    if (elementChildCount(parent) == 1)
        return 0;

    const MSvgAttributeStatistics statistics = collectAttributeStatistics(first, count);
    QMap<QString, QString> chosen;
    QMap<QString, QString> inheritedAtFirst;
    int total = 0;
    for (auto property = statistics.cbegin(); property != statistics.cend(); ++property) {
        const QString& name = property.key();
        const QMap<QString, int>& values = property.value();
        int best = 0;
        if (name == transformName) {
            // transform is combined with a parent's rather than overridden, so no element could
            // opt out of it. It moves up only when the whole run has the same one.
            if (values.size() == 1 && values.firstKey() != QLatin1String("none")) {
                chosen.insert(name, values.firstKey());
                best = (int(values.firstKey().size()) + transformAttributeLength) * (values.first() - 1);
            }
        } else {
            const int inheriting = values.value(inheritedMarker, 0);
            for (auto value = values.cbegin(); value != values.cend(); ++value) {
                if (value.key() == inheritedMarker || value.key() == reservedMarker || value.value() <= 1)
                    continue;
                // The run shares one parent, so the value inherited by the first element holds for
                // the others too.
                if (!inheritedAtFirst.contains(name))
                    inheritedAtFirst.insert(name, inheritedValue(first, *findSvgProperty(name)));
                // The 4 stands for the space, the equals sign and the two quotes.
                const int attributeLength = int(name.size()) + 4;
                // One copy moves to the group and the others are saved, but each inheriting
                // element may need its old value written out. Three elements with stroke "red" and
                // one inheriting "none" give 2 * (3 + 10) - (4 + 10) = 12; less the 7 for the
                // group's tags, 5 characters remain.
                const int gain = (value.value() - 1) * (int(value.key().size()) + attributeLength)
                    - (int(inheritedAtFirst.value(name).size()) + attributeLength) * inheriting;
                // Starting from 0, this skips values that would cost more than they save; on a tie
                // the earlier value in map order stays.
                if (gain > best) {
                    best = gain;
                    chosen.insert(name, value.key());
                }
            }
        }
        total += best;
    }

    const int result = std::max(total - emptyGroupLength, 0);
    if (evaluateOnly || result <= 0)
        return result;

    QDomElement group = m_document.createElement(groupName);
    // Inserted before the first element, the group takes over its place among the siblings.
    parent.insertBefore(group, first);
    for (auto it = chosen.cbegin(); it != chosen.cend(); ++it)
        group.setAttribute(it.key(), it.value());

    for (QDomElement element : runFrom(first, count)) {
        // Read before the loop below changes the element and before it moves under the new group,
        // whose stroke or fill could turn the answer.
        const Applicability applicability(element);
        for (auto it = chosen.cbegin(); it != chosen.cend(); ++it) {
            const QString& name = it.key();
            if (!applicability.applies(name))
                continue;
            // An element that relied on inheritance would now pick up the group's value, so its
            // former value is written on it. One with a different value of its own keeps that
            // untouched.
            if (!element.hasAttribute(name))
                element.setAttribute(name, inheritedAtFirst.value(name));
            else if (element.attribute(name) == it.value())
                element.removeAttribute(name);
        }
        group.appendChild(element);
    }
    return result;
}

// Greedy search among the node's children: from each position the run grows while the saving
// grows, and the best run becomes a group. Returns the estimated saving at this level; what the
// nested calls save is not added.
int MSvgOptimizer::regroup(QDomNode node)
{
    if (node.isNull()) {
        const QDomElement root = m_document.documentElement();
        node = root;
        // If groupSiblings has wrapped everything in one group, the work goes on inside it, as the
        // root then has only that child.
        if (root.childNodes().count() == 1 && root.firstChild().nodeName() == groupName && root.firstChild().isElement())
            node = root.firstChild();
    }
    if (node.isNull())
        return 0;

    int length = node.childNodes().count();
    if (length < 2)
        return 0;
    int total = 0;
    int passSaving = 0;
    // New groups are siblings like any others and may share values with their neighbours, so
    // passes repeat until one saves nothing.
    do {
        passSaving = 0;
        for (int i = 0; i < length - 1; ++i) {
            const QDomElement first = node.childNodes().at(i).toElement();
            if (first.isNull())
                continue;
            int best = 0;
            int bestSize = 1;
            // Growth stops at the first size that brings no gain. Savings of 5, 12 and 12 for
            // sizes 2, 3 and 4 choose size 3; a pair that saves nothing ends the search from this
            // position.
            for (int size = 2; i + size <= length; ++size) {
                const int saving = groupSiblings(first, size, true);
                if (saving <= best)
                    break;
                best = saving;
                bestSize = size;
            }
            if (best <= 0)
                continue;
            passSaving += best;
            total += best;
            groupSiblings(first, bestSize, false);
            // The run has shrunk to one child, so the old count would reach past the end of the
            // list.
            length = node.childNodes().count();
            // The new group now stands at position i. Only a run of three or more can contain a
            // shorter run worth its own group.
            if (bestSize > 2)
                regroup(node.childNodes().at(i));
        }
    } while (passSaving > 0);
    return total;
}
