// Rewriting of path data, polylines, transforms and colours in the document.
#include "msvgoptimizer.h"

#include "msvgnodes.h"
#include "msvgrewriting.h"

namespace {

const QString pathName = QStringLiteral("path");
const QString dName = QStringLiteral("d");

// The check for d matters as well as the name: a path without it has no data to join.
bool isPathWithData(const QDomElement& element)
{
    return element.tagName() == pathName && element.hasAttribute(dName);
}

bool closesSubpath(const QString& data)
{
    return data.contains(QLatin1Char('z'), Qt::CaseInsensitive);
}

// One path draws its subpaths as a single shape: where two filled or see-through outlines
// overlap, joining them would change the picture (even-odd holes, single blending).
bool joiningKeepsPicture(const QDomElement& path)
{
    if (!MSvgOptimizer::fillIsNone(path))
        return false;
    // Nothing is drawn without fill and stroke, so overlap cannot matter.
    if (MSvgOptimizer::strokeIsNone(path))
        return true;
    const MSvgProperty& opacity = *findSvgProperty(QStringLiteral("stroke-opacity"));
    // The value is compared as text, so a spelling such as "1.0" counts as see-through and keeps
    // the paths apart.
    const QString value = path.hasAttribute(opacity.name) ? path.attribute(opacity.name)
                                                          : MSvgOptimizer::inheritedValue(path, opacity);
    return value == QLatin1String("1");
}

// Touches only elements that already have the attribute; none gains one.
void rewriteAttribute(const QDomDocument& document, const QString& name, QString (*rewrite)(const QString&))
{
    for (QDomElement element : elementsInOrder(document)) {
        if (element.hasAttribute(name))
            element.setAttribute(name, rewrite(element.attribute(name)));
    }
}

} // namespace

void MSvgOptimizer::optimizePaths()
{
    for (QDomElement path : elementsInOrder(m_document, pathName))
        path.setAttribute(dName, optimizePathData(path.attribute(dName), true));
}

// Renames each polyline in place, keeping its other attributes, so that mergePaths can treat it as
// a path. In both pipelines this follows optimizePaths, so the new data stays as
// polylinePointsToPathData returns it.
void MSvgOptimizer::convertPolylines()
{
    const QString pointsName = QStringLiteral("points");
    for (QDomElement polyline : elementsInOrder(m_document, QStringLiteral("polyline"))) {
        const QString points = polyline.attribute(pointsName);
        polyline.removeAttribute(pointsName);
        polyline.setAttribute(dName, polylinePointsToPathData(points));
        polyline.setTagName(pathName);
    }
}

// Compares neighbours from start onward, then does the same inside each group of this sibling
// list, and so on downwards.
void MSvgOptimizer::mergePaths(QDomElement start)
{
    if (start.isNull())
        start = m_document.documentElement().firstChildElement();
    if (start.isNull())
        return;

    QDomElement previous = start;
    QDomElement current = previous.nextSiblingElement();
    while (!current.isNull()) {
        // Nothing is joined across another kind of element, which would alter the drawing order.
        // The comparison resumes with the next path as previous and whatever follows it as
        // current; without a further path the loop ends.
        if (!isPathWithData(current)) {
            previous = current.nextSiblingElement(pathName);
            current = previous.isNull() ? QDomElement() : previous.nextSiblingElement();
            continue;
        }
        const QString currentData = current.attribute(dName);
        // Attributes equal except for d let one element stand for both. A z in either data, large
        // or small, keeps them separate. Testing the picture on previous alone is enough, since
        // siblings with equal attributes also inherit the same values.
        if (isPathWithData(previous) && sameAttributesExcept(previous, current, dName)
            && !closesSubpath(previous.attribute(dName)) && !closesSubpath(currentData)
            && (currentData.startsWith(QLatin1Char('M')) || currentData.startsWith(QLatin1Char('m')))
            && joiningKeepsPicture(previous)) {
            previous.setAttribute(dName, previous.attribute(dName) + currentData);
            current.parentNode().removeChild(current);
            // previous remains the same element, so a longer run is gathered into its first path.
            current = previous.nextSiblingElement();
        } else {
            previous = current;
            current = current.nextSiblingElement();
        }
    }

    // The groups are looked up from the parent, so those standing before start are visited too.
    const QDomNode parent = start.parentNode();
    for (QDomElement group = parent.firstChildElement(QStringLiteral("g")); !group.isNull();
         group = group.nextSiblingElement(QStringLiteral("g"))) {
        const QDomElement first = group.firstChildElement();
        if (!first.isNull())
            mergePaths(first);
    }
}

void MSvgOptimizer::shortenTransforms()
{
    rewriteAttribute(m_document, QStringLiteral("transform"), shortenTransform);
}

// Both pipelines run this early because later steps compare colours as text, and two spellings
// that shorten to the same one can then match.
void MSvgOptimizer::shortenColors()
{
    rewriteAttribute(m_document, QStringLiteral("stroke"), shortenColor);
    rewriteAttribute(m_document, QStringLiteral("fill"), shortenColor);
}
