/*
 * Loads the generated SVG into one DOM tree, which the other methods then edit in place, and fixes
 * the order of those edits. The bytes pass a character filter and a depth check before the DOM
 * parser sees them. prepare settles text spaces and the miter limit; optimize then tests the
 * groups and picks either the pipeline that dissolves them all and builds new ones, or the one
 * that starts from the groups as they are. The steps share nothing but m_document, so each one
 * sees what the earlier ones left behind.
 */
#include "msvgoptimizer.h"

#include "msvgnodes.h"

#include <QXmlStreamReader>

namespace {

// Deeper documents are not drawings of ours; refusing them keeps every walk (and the DOM
// parser itself) far from the end of a worker thread's stack.
constexpr int maxElementDepth = 256;

// Streams through the tokens and counts open elements, before any tree is built from them.
bool nestsTooDeeply(const QByteArray& svg)
{
    QXmlStreamReader reader(svg);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // The root counts as level 1, so 256 nested elements pass and the 257th start tag ends
            // the check.
            if (++depth > maxElementDepth)
                return true;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // The reader also stops on a parse error, so malformed text gives false here and is left for
    // setContent to reject.
    return false;
}

// Qt's SVG generator writes text as it is given, so a control character pasted into a question
// would make the whole document unparsable. The UTF-8 bytes without the characters XML 1.0
// forbids: C0 controls other than tab, line feed and carriage return, and U+FFFE and U+FFFF.
QByteArray withoutForbiddenXmlCharacters(const QByteArray& svg)
{
    // Gives the number of bytes to leave out at i: 0 keeps the byte, 1 drops a control character,
    // 3 drops a whole encoded noncharacter.
    const auto forbiddenAt = [&svg](qsizetype i) -> int {
        const auto byte = static_cast<unsigned char>(svg[i]);
        if (byte < 0x20)
            return byte == '\t' || byte == '\n' || byte == '\r' ? 0 : 1;
        // U+FFFE is EF BF BE and U+FFFF is EF BF BF; masking the last bit lets one comparison
        // cover both, while U+FFFD (EF BF BD) gives BC and is kept. The size test keeps a sequence
        // cut off at the end from being read past the buffer.
        if (byte == 0xEF && i + 2 < svg.size() && static_cast<unsigned char>(svg[i + 1]) == 0xBF
            && (static_cast<unsigned char>(svg[i + 2]) & 0xFE) == 0xBE)
            return 3;
        return 0;
    };
    qsizetype first = 0;
    // Input without a forbidden character is returned as it came, without building a second array.
    while (first < svg.size() && forbiddenAt(first) == 0)
        ++first;
    if (first == svg.size())
        return svg;
    QByteArray cleaned;
    cleaned.reserve(svg.size());
    cleaned.append(svg.constData(), first);
    for (qsizetype i = first; i < svg.size();) {
        if (const int skip = forbiddenAt(i)) {
            i += skip;
        } else {
            cleaned.append(svg[i]);
            ++i;
        }
    }
    return cleaned;
}

const QChar noBreakSpace(0x00A0);

// The text is drawn in the "Symbol" family, whose text holds the font's 8-bit positions: there
// U+00A0 is a glyph of its own (the euro sign), not a space.
bool drawnInSymbolFont(const QDomElement& text)
{
    // The nearest font-family decides, the text's own before an ancestor's. Above the root stands
    // the document node, whose toElement is null, which ends the loop.
    for (QDomElement element = text; !element.isNull(); element = element.parentNode().toElement()) {
        if (element.hasAttribute(QStringLiteral("font-family")))
            return element.attribute(QStringLiteral("font-family")).startsWith(QLatin1String("Symbol"));
    }
    return false;
}

// The no-break space counts because fixTextSpaces turns a run of spaces into plain and no-break
// spaces in turn, and removeRedundantXmlSpace has to recognise that as a run.
bool isTextWhitespace(QChar c)
{
    return c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char(' ') || c == noBreakSpace;
}

// An explicit "none" is treated like a missing attribute, so it does not count as nesting in
// transformsAreNotNested.
bool hasTransform(const QDomElement& element)
{
    return element.hasAttribute(QStringLiteral("transform")) && element.attribute(QStringLiteral("transform")) != QLatin1String("none");
}

// Whether some attribute of the subtree uses the xlink prefix (image references do).
bool usesXlink(const QDomElement& root)
{
    for (const QDomElement& element : elementsInOrder(QDomNode(root))) {
        for (const QString& name : attributeNames(element)) {
            if (name.startsWith(QLatin1String("xlink:")))
                return true;
        }
    }
    return false;
}

} // namespace

MSvgOptimizer::MSvgOptimizer(const QByteArray& generated)
{
    const QByteArray svg = withoutForbiddenXmlCharacters(generated);
    // A parse error leaves whatever was read so far in the document: start again from nothing.
    if (nestsTooDeeply(svg) || !m_document.setContent(svg))
        m_document = QDomDocument();
}

void MSvgOptimizer::prepare()
{
    fixTextSpaces();
    normalizeMiterLimit();
}

void MSvgOptimizer::optimize()
{
    // Dissolving a group copies its attributes to its child elements. That suits inherited
    // properties, but a value such as opacity acts on the group as a whole, and a bare text node
    // could not carry the attributes at all; one failed test therefore rules out the full
    // pipeline.
    if (groupsCarryOnlyInheritedProperties() && transformsAreNotNested() && groupsHoldOnlyElements())
        runFullPipeline();
    else
        runConservativePipeline();
}

// The order matters. Values are shortened first because later steps compare them as text. ungroup
// must precede removeInapplicableAttributes, which visits only the root's direct children, and
// mergePaths profits from attributes already being stripped. groupSiblings tries one group around
// everything before regroup looks for shorter runs.
void MSvgOptimizer::runFullPipeline()
{
    removeEmptyGroups();
    removeMetadata();
    shortenColors();
    optimizePaths();
    convertPolylines();
    shortenTransforms();
    removeRedundantXmlSpace();
    ungroup();
    removeInapplicableAttributes();
    mergePaths();
    groupSiblings(QDomElement(), 0, false);
    regroup();
}

// Repeated attributes go before mergeIdenticalGroups, so groups that differed only by them can
// match. Merging groups in turn makes their paths siblings, which mergePaths needs, and hoisting
// comes after the paths are joined.
void MSvgOptimizer::runConservativePipeline()
{
    removeEmptyGroups();
    removeMetadata();
    shortenColors();
    optimizePaths();
    convertPolylines();
    shortenTransforms();
    removeRedundantXmlSpace();
    removeRedundantAttributes();
    removeFontFromTextlessGroups();
    mergeIdenticalGroups();
    mergePaths();
    hoistCommonAttributes();

    // Dissolve single-child groups; the list is read again after each change, and the group
    // that moves into the dissolved one's place is looked at next.
    qsizetype position = 0;
    for (;;) {
        const QList<QDomElement> groups = elementsInOrder(m_document, QStringLiteral("g"));
        if (position >= groups.size())
            break;
        if (groups[position].childNodes().count() == 1 && groups[position].parentNode().isElement())
            ungroup(groups[position]);
        else
            ++position;
    }
}

void MSvgOptimizer::setSize(const QSize& size)
{
    QDomElement root = m_document.documentElement();
    if (root.isNull())
        return;
    root.setAttribute(QStringLiteral("width"), QString::number(size.width()));
    root.setAttribute(QStringLiteral("height"), QString::number(size.height()));
}

void MSvgOptimizer::setViewBox(const QRect& rect)
{
    QDomElement root = m_document.documentElement();
    if (root.isNull())
        return;
    root.setAttribute(QStringLiteral("viewBox"), QStringLiteral("%1 %2 %3 %4")
                                                     .arg(QString::number(rect.left()), QString::number(rect.top()),
                                                          QString::number(rect.width()), QString::number(rect.height())));
}

// Only a direct child of the root counts. The result is null for an empty document or a root
// without groups, and callers test for that.
QDomElement MSvgOptimizer::firstGroupOfRoot() const
{
    return m_document.documentElement().firstChildElement(QStringLiteral("g"));
}

void MSvgOptimizer::fixTextSpaces()
{
    // The elements are gathered in a list first, so removing a childless text does not disturb the
    // loop.
    for (QDomElement text : elementsInOrder(m_document, QStringLiteral("text"))) {
        if (!text.hasChildNodes()) {
            text.parentNode().removeChild(text);
            continue;
        }
        QDomNode first = text.firstChild();
        if (!first.isText() || drawnInSymbolFont(text))
            continue;
        QDomText node = first.toText();
        QString data = node.data();
        // Leading and repeated plain spaces would collapse without xml:space, so one of each pair
        // becomes a no-break space. Two spaces, "a", three spaces, "b" turns into no-break, plain,
        // "a", plain, no-break, plain, "b": no two plain spaces stay adjacent.
        if (data.startsWith(QLatin1Char(' ')))
            data[0] = noBreakSpace;
        data.replace(QLatin1String("  "), QString(QLatin1Char(' ')) + noBreakSpace);
        node.setData(data);
    }
}

// Leaves a single miter limit on the root's first group, which everything inside it then inherits.
void MSvgOptimizer::normalizeMiterLimit()
{
    QDomElement group = firstGroupOfRoot();
    if (group.isNull())
        return;
    const QString name = QStringLiteral("stroke-miterlimit");
    group.setAttribute(name, QStringLiteral("5"));
    // The list may hold the group itself, whose fresh value must survive; without the test below
    // it would be removed again.
    for (QDomElement element : elementsInOrder(QDomNode(group))) {
        if (element != group)
            element.removeAttribute(name);
    }
}

bool MSvgOptimizer::groupsCarryOnlyInheritedProperties() const
{
    for (const QDomElement& group : elementsInOrder(m_document, QStringLiteral("g"))) {
        // transform is let through because ungroup combines it with the child's own. A name
        // missing from the property table, such as an id, makes the test fail.
        for (const QString& name : attributeNames(group)) {
            if (name == QLatin1String("transform"))
                continue;
            const MSvgProperty* property = findSvgProperty(name);
            if (!property || !property->inherited)
                return false;
        }
    }
    return true;
}

bool MSvgOptimizer::transformsAreNotNested() const
{
    // Depth-first with the number of transformed ancestors of each element.
    QDomElement root = m_document.documentElement();
    if (root.isNull())
        return true;
    // An explicit stack replaces recursion; the flag beside each element tells whether some
    // ancestor is transformed. Siblings do not affect each other, so the order of the visit is
    // irrelevant.
    QList<QPair<QDomElement, bool>> pending{{root, false}};
    while (!pending.isEmpty()) {
        const auto [element, underTransform] = pending.takeLast();
        const bool transformed = hasTransform(element);
        if (transformed && underTransform)
            return false;
        for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
            pending.append({child, underTransform || transformed});
    }
    return true;
}

bool MSvgOptimizer::groupsHoldOnlyElements() const
{
    for (const QDomElement& group : elementsInOrder(m_document, QStringLiteral("g"))) {
        for (QDomNode child = group.firstChild(); !child.isNull(); child = child.nextSibling()) {
            if (!child.isElement())
                return false;
        }
    }
    return true;
}

void MSvgOptimizer::removeEmptyGroups()
{
    for (QDomElement group : elementsInOrder(m_document, QStringLiteral("g"))) {
        if (!group.hasChildNodes())
            group.parentNode().removeChild(group);
    }
}

void MSvgOptimizer::removeMetadata()
{
    QDomElement root = m_document.documentElement();
    if (root.isNull())
        return;
    // Image references still need their namespace declared.
    if (!usesXlink(root))
        root.removeAttribute(QStringLiteral("xmlns:xlink"));
    // Only the first of each name directly under the root is removed.
    for (const char* name : {"title", "desc", "defs"}) {
        const QDomElement child = root.firstChildElement(QLatin1String(name));
        if (!child.isNull())
            root.removeChild(child);
    }
}

void MSvgOptimizer::removeRedundantXmlSpace()
{
    const QString name = QStringLiteral("xml:space");
    for (QDomElement text : elementsInOrder(m_document, QStringLiteral("text"))) {
        if (!text.hasAttribute(name))
            continue;
        const QString content = text.text();
        // xml:space stays when the text starts with whitespace or has two whitespace characters in
        // a row: "a b" loses the attribute, " a" and "a  b" keep it. Empty text has nothing to
        // preserve.
        bool redundant = content.isEmpty() || !isTextWhitespace(content[0]);
        for (qsizetype i = 1; redundant && i < content.size(); ++i) {
            if (isTextWhitespace(content[i - 1]) && isTextWhitespace(content[i]))
                redundant = false;
        }
        if (redundant)
            text.removeAttribute(name);
    }
}
