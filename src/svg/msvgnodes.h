#pragma once

// Small DOM walks shared by the optimiser's steps.

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>

// The next node after node in document order within the subtree of top (null at its end).
inline QDomNode nextNodeWithin(const QDomNode& node, const QDomNode& top)
{
    if (node.hasChildNodes())
        return node.firstChild();
    QDomNode current = node;
    while (!current.isNull() && current != top) {
        const QDomNode sibling = current.nextSibling();
        if (!sibling.isNull())
            return sibling;
        current = current.parentNode();
    }
    return QDomNode();
}

// The elements of top's subtree, top included, in document order (a snapshot, so steps may
// change the tree while they go through it). An empty name takes every element.
inline QList<QDomElement> elementsInOrder(const QDomNode& top, const QString& name = QString())
{
    QList<QDomElement> elements;
    for (QDomNode node = top; !node.isNull(); node = nextNodeWithin(node, top)) {
        if (node.isElement() && (name.isEmpty() || node.nodeName() == name))
            elements.append(node.toElement());
    }
    return elements;
}

inline QList<QDomElement> elementsInOrder(const QDomDocument& document, const QString& name = QString())
{
    return elementsInOrder(QDomNode(document.documentElement()), name);
}

inline int elementChildCount(const QDomNode& node)
{
    int count = 0;
    for (QDomElement child = node.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        ++count;
    return count;
}

// The attribute names of an element, taken before the step changes them.
inline QStringList attributeNames(const QDomElement& element)
{
    QStringList names;
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.length(); ++i)
        names.append(attributes.item(i).nodeName());
    return names;
}
