// Where presentation attributes live: inherited values, dissolving groups, dropping attributes
// that cannot apply or that repeat what the element gets anyway.
#include "msvgoptimizer.h"

#include "msvgnodes.h"

#include <utility>

namespace {

const char* const fontProperties[] = {"font-family", "font-size", "font-style", "font-variant", "font-weight"};
// stroke itself is not in this list: removeInapplicableAttributes drops these because the stroke
// is "none", and that value has to stay where it is set.
const char* const strokeDetailProperties[] = {"stroke-dasharray", "stroke-dashoffset", "stroke-linecap", "stroke-linejoin",
                                              "stroke-miterlimit", "stroke-opacity", "stroke-width"};

// The name must be in the property table, since the lookup result is dereferenced without a test.
const MSvgProperty& propertyNamed(const char* name)
{
    return *findSvgProperty(QLatin1String(name));
}

template <std::size_t N>
void removeAttributes(QDomElement& element, const char* const (&names)[N])
{
    for (const char* name : names)
        element.removeAttribute(QLatin1String(name));
}

// The value a property takes at an element, set there or inherited.
QString effectiveValue(const QDomElement& element, const MSvgProperty& property)
{
    if (element.hasAttribute(property.name))
        return element.attribute(property.name);
    return MSvgOptimizer::inheritedValue(element, property);
}

// A group's transform pushed onto a child: the child's own transform is applied inside the
// group's, so the two are written one after the other.
void pushTransform(QDomElement& child, const QString& groupTransform)
{
    // A child with scale(2) in a group with translate(10,0) ends up with "translate(10,0)
    // scale(2)". The group's part must come first; the reverse order would scale the offset as
    // well. A "none" on either side adds nothing to the other.
    const QString name = QStringLiteral("transform");
    const QString own = child.attribute(name);
    if (!child.hasAttribute(name) || own == QLatin1String("none"))
        child.setAttribute(name, groupTransform);
    else if (groupTransform != QLatin1String("none"))
        child.setAttribute(name, groupTransform + QLatin1Char(' ') + own);
}

} // namespace

bool isTextElement(const QDomNode& node)
{
    if (!node.isElement())
        return false;
    const QString name = node.nodeName();
    return name == QLatin1String("text") || name == QLatin1String("textarea");
}

bool containsText(const QDomNode& node)
{
    for (QDomNode current = node.firstChild(); !current.isNull(); current = nextNodeWithin(current, node)) {
        if (isTextElement(current))
            return true;
    }
    return false;
}

bool sameAttributesExcept(const QDomElement& a, const QDomElement& b, const QString& except)
{
    // With equal attribute counts, finding each of a's attributes in b is enough; b cannot hold an
    // extra one.
    const QDomNamedNodeMap attributes = a.attributes();
    if (attributes.length() != b.attributes().length())
        return false;
    // The excepted attribute may differ in value, not in presence: otherwise a's excepted
    // attribute would stand in for some other attribute of b.
    if (!except.isEmpty() && a.hasAttribute(except) != b.hasAttribute(except))
        return false;
    for (int i = 0; i < attributes.length(); ++i) {
        const QDomNode attribute = attributes.item(i);
        const QString name = attribute.nodeName();
        if (name == except)
            continue;
        if (!b.hasAttribute(name) || b.attribute(name) != attribute.nodeValue())
            return false;
    }
    return true;
}

// The search starts at the parent, so the element's own value never counts. That lets callers
// compare the two to see whether the own value is a repetition.
QString MSvgOptimizer::inheritedValue(const QDomElement& element, const MSvgProperty& property)
{
    for (QDomNode ancestor = element.parentNode(); !ancestor.isNull(); ancestor = ancestor.parentNode()) {
        if (!ancestor.isElement())
            continue;
        const QDomElement e = ancestor.toElement();
        if (e.hasAttribute(property.name))
            return e.attribute(property.name);
    }
    return property.initialValue;
}

// Takes inheritance into account: a path without a stroke attribute inside a group with stroke
// "none" gives true.
bool MSvgOptimizer::strokeIsNone(const QDomElement& element)
{
    return effectiveValue(element, propertyNamed("stroke")) == QLatin1String("none");
}

bool MSvgOptimizer::fillIsNone(const QDomElement& element)
{
    return effectiveValue(element, propertyNamed("fill")) == QLatin1String("none");
}

// Works from the inside out. When a group hands down its attributes, the groups below it are
// already gone, so values land directly on the remaining elements and transforms pile up with the
// outermost in front.
void MSvgOptimizer::ungroup(QDomNode node)
{
    if (node.isNull())
        node = m_document.documentElement();
    if (node.isNull())
        return;
    const QString groupName = QStringLiteral("g");
    // Each call takes the child out of this node and leaves only its non-group content in its
    // place, so asking for the first group again reaches the next one and finally finds none.
    for (QDomElement child = node.firstChildElement(groupName); !child.isNull(); child = node.firstChildElement(groupName))
        ungroup(child);

    // A group at the top of the document has no parent element to hand its children to.
    QDomNode parent = node.parentNode();
    if (!node.isElement() || node.nodeName() != groupName || !parent.isElement())
        return;
    QDomElement group = node.toElement();
    // Copied out once, since the same values are written to each child element.
    QList<std::pair<QString, QString>> attributes;
    for (const QString& name : attributeNames(group))
        attributes.append({name, group.attribute(name)});

    for (QDomNode child = group.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!child.isElement())
            continue;
        QDomElement element = child.toElement();
        // A value already on the child wins, as it would under inheritance; only transform is
        // combined instead of being overridden.
        for (const auto& [name, value] : attributes) {
            if (name == QLatin1String("transform"))
                pushTransform(element, value);
            else if (!element.hasAttribute(name))
                element.setAttribute(name, value);
        }
    }

    // Moving the first child to just before the group, over and over, keeps the children in their
    // drawing order, which decides what covers what.
    while (group.hasChildNodes())
        parent.insertBefore(group.firstChild(), group);
    parent.removeChild(group);
}

// Looks only at the root's direct children, so it relies on ungroup having run; elements inside a
// remaining group would not be visited.
void MSvgOptimizer::removeInapplicableAttributes()
{
    const QDomElement root = m_document.documentElement();
    for (QDomElement element = root.firstChildElement(); !element.isNull(); element = element.nextSiblingElement()) {
        if (!isTextElement(element))
            removeAttributes(element, fontProperties);
        // stroke and fill are judged before the initial values are dropped below, and with
        // inheritance, so a "none" set on the root counts too.
        if (strokeIsNone(element))
            removeAttributes(element, strokeDetailProperties);
        if (fillIsNone(element)) {
            element.removeAttribute(QStringLiteral("fill-rule"));
            element.removeAttribute(QStringLiteral("fill-opacity"));
        }
        for (const QString& name : attributeNames(element)) {
            const MSvgProperty* property = findSvgProperty(name);
            // Attributes missing from the property table, such as d or transform, are left alone.
            if (!property || element.attribute(name) != property->initialValue)
                continue;
            // An initial value only repeats what the element would get when nothing above sets another.
            if (property->inherited && inheritedValue(element, *property) != property->initialValue)
                continue;
            element.removeAttribute(name);
        }
    }
}

// Goes from parent to child and compares each value with what the nearest ancestor still sets.
// With fill "red" on an outer group, an inner group and a path, the inner group loses its copy
// first, and the path then finds the same "red" one level higher and loses its own.
void MSvgOptimizer::removeRedundantAttributes(QDomNode node)
{
    if (node.isNull())
        node = firstGroupOfRoot();
    if (node.isNull())
        return;
    if (node.isElement()) {
        QDomElement element = node.toElement();
        for (const QString& name : attributeNames(element)) {
            const MSvgProperty* property = findSvgProperty(name);
            if (!property)
                continue;
            const QString value = element.attribute(name);
            // A property that is not inherited starts afresh at each element, so only its initial
            // value is a repetition, whatever the parent says.
            const QString repeated = property->inherited ? inheritedValue(element, *property) : property->initialValue;
            if (value == repeated)
                element.removeAttribute(name);
        }
    }
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        removeRedundantAttributes(child);
}

void MSvgOptimizer::removeFontFromTextlessGroups()
{
    // Text at any depth below keeps the group's font attributes, because it may inherit them.
    for (QDomElement group : elementsInOrder(m_document, QStringLiteral("g"))) {
        if (!containsText(group))
            removeAttributes(group, fontProperties);
    }
}

// Handles the start and its following siblings first, then the lists below the start, so children
// brought together by a merge are compared with each other as well.
void MSvgOptimizer::mergeIdenticalGroups(QDomElement start)
{
    if (start.isNull())
        start = firstGroupOfRoot();
    if (start.isNull())
        return;
    mergeSiblingGroups(start);
    mergeGroupsBelow(start);
}

// Runs of adjacent groups with equal attributes become one group, from start onward.
void MSvgOptimizer::mergeSiblingGroups(QDomElement start)
{
    const QString groupName = QStringLiteral("g");
    QDomElement previous = start;
    QDomElement current = previous.nextSiblingElement();
    while (!current.isNull()) {
        // previous stays in place after a merge, so a run of three equal groups collapses into the
        // first one. An element of another kind in between breaks the run, as joining across it
        // would change the drawing order.
        if (previous.tagName() == groupName && current.tagName() == groupName
            && sameAttributesExcept(previous, current, QString())) {
            // appendChild moves the node, so the source group empties step by step and the order
            // of its children is kept.
            while (current.hasChildNodes())
                previous.appendChild(current.firstChild());
            current.parentNode().removeChild(current);
            current = previous.nextSiblingElement();
        } else {
            previous = current;
            current = current.nextSiblingElement();
        }
    }
}

// The same merge among the children of every element below, depth first. Once the first child
// has been merged with its siblings no later sibling can merge any more, so each child list is
// walked once.
void MSvgOptimizer::mergeGroupsBelow(const QDomElement& element)
{
    const QDomElement first = element.firstChildElement();
    if (first.isNull())
        return;
    mergeSiblingGroups(first);
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        mergeGroupsBelow(child);
}

// Inner groups go first: a value they collect from their own children can then be shared with
// their siblings and rise another level.
void MSvgOptimizer::hoistCommonAttributes(QDomNode node)
{
    if (node.isNull())
        node = firstGroupOfRoot();
    if (node.isNull() || !node.isElement())
        return;
    for (QDomElement child = node.firstChildElement(QStringLiteral("g")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("g")))
        hoistCommonAttributes(child);

    // With a single child, moving an attribute up would save no characters.
    if (node.childNodes().count() <= 1)
        return;
    QList<std::pair<QString, QString>> common;
    // The first child's inherited properties are the candidates, since a value common to all
    // children must be there too. If the first child is not an element, the list stays empty and
    // nothing is moved.
    const QDomNode first = node.firstChild();
    if (first.isElement()) {
        const QDomElement element = first.toElement();
        for (const QString& name : attributeNames(element)) {
            const MSvgProperty* property = findSvgProperty(name);
            if (property && property->inherited)
                common.append({name, element.attribute(name)});
        }
    }
    // Each further child strikes out what it lacks or sets differently. A text node or comment
    // converts to a null element and so strikes out everything.
    for (QDomNode child = first.nextSibling(); !child.isNull() && !common.isEmpty(); child = child.nextSibling()) {
        const QDomElement element = child.toElement();
        common.removeIf([&element](const std::pair<QString, QString>& item) {
            return element.isNull() || !element.hasAttribute(item.first) || element.attribute(item.first) != item.second;
        });
    }

    QDomElement group = node.toElement();
    // Overwriting the group's own value is harmless here, because each child had the property set
    // and did not use the group's. With children red, red, red in a blue group, the group becomes
    // red and the children lose the attribute.
    for (const auto& [name, value] : std::as_const(common)) {
        group.setAttribute(name, value);
        for (QDomElement child = group.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
            child.removeAttribute(name);
    }
}
