#pragma once

#include "msvgproperty.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QMap>
#include <QRect>
#include <QSize>
#include <QString>

// Counts of the values a property takes over a run of sibling elements: property name -> value
// (or a marker such as "ovx-Inherited") -> number of elements.
using MSvgAttributeStatistics = QMap<QString, QMap<QString, int>>;

// Turns the SVG text that Qt's SVG generator writes for one drawing into a much shorter document
// that draws the same picture. One optimiser serves one drawing: construct, prepare, optimize,
// set the size and view box, write with toBytes. Characters that XML 1.0 forbids are left out
// before parsing; text that still does not parse gives an empty document on which every step does
// nothing and toBytes returns no bytes.
class MSvgOptimizer
{
public:
    explicit MSvgOptimizer(const QByteArray& svg);
    // Copies of a QDomDocument share one tree, so an optimiser is not copied.
    MSvgOptimizer(const MSvgOptimizer&) = delete;
    MSvgOptimizer& operator=(const MSvgOptimizer&) = delete;

    // Pre-pass: fixTextSpaces, then normalizeMiterLimit.
    void prepare();
    // Runs the full pipeline when the groups allow dissolving them all, else the conservative one.
    void optimize();
    void setSize(const QSize& size);
    void setViewBox(const QRect& rect);
    // The document behind "<?xml version='1.0' encoding='UTF-8'?>": on one line for indent < 0,
    // else one element per line, indented by indent spaces per level.
    QByteArray toBytes(int indent) const;

    // Pre-pass steps.
    void fixTextSpaces();
    void normalizeMiterLimit();

    // Tests that choose the pipeline.
    bool groupsCarryOnlyInheritedProperties() const;
    bool transformsAreNotNested() const;
    bool groupsHoldOnlyElements() const;

    // Structural steps.
    void removeEmptyGroups();
    void removeMetadata();
    void removeRedundantXmlSpace();

    // Presentation attributes.
    static QString inheritedValue(const QDomElement& element, const MSvgProperty& property);
    static bool strokeIsNone(const QDomElement& element);
    static bool fillIsNone(const QDomElement& element);
    // Dissolves every group below the node and the node itself when it is a group; a null node
    // stands for the root.
    void ungroup(QDomNode node = QDomNode());
    void removeInapplicableAttributes();
    // The following three start at the root's first group when given a null node.
    void removeRedundantAttributes(QDomNode node = QDomNode());
    void removeFontFromTextlessGroups();
    void mergeIdenticalGroups(QDomElement start = QDomElement());
    void hoistCommonAttributes(QDomNode node = QDomNode());

    // Path, transform and colour rewriting.
    void optimizePaths();
    void convertPolylines();
    // Joins runs of compatible paths from the start (null: the root's first child element).
    void mergePaths(QDomElement start = QDomElement());
    void shortenTransforms();
    void shortenColors();

    // Regrouping by estimated saving. A count of 0 or less means the first element and all its
    // following sibling elements.
    MSvgAttributeStatistics collectAttributeStatistics(const QDomElement& first, int count) const;
    int groupSiblings(QDomElement first, int count, bool evaluateOnly);
    int regroup(QDomNode node = QDomNode());

private:
    void runFullPipeline();
    void runConservativePipeline();
    QDomElement firstGroupOfRoot() const;
    void mergeSiblingGroups(QDomElement start);
    void mergeGroupsBelow(const QDomElement& element);

    QDomDocument m_document;
};

// The node is a text or textarea element.
bool isTextElement(const QDomNode& node);
// Some descendant of the node is a text or textarea element.
bool containsText(const QDomNode& node);
// Both elements carry the same attributes with equal values, ignoring the one named except
// (an empty name ignores none).
bool sameAttributesExcept(const QDomElement& a, const QDomElement& b, const QString& except);
