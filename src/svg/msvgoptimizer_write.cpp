// The compact writer of the optimised document.
#include "msvgoptimizer.h"

#include "mlogfile.h"

#include <algorithm>

namespace {

const char xmlDeclaration[] = "<?xml version='1.0' encoding='UTF-8'?>";

// The result is meant for a value in double quotes, as serializeNode writes it, so an apostrophe
// needs no escape.
QString escapedAttributeValue(QString value)
{
    // The ampersand goes first: replaced later, it would also hit the entities already written,
    // and "<" would end up as "&amp;lt;".
    value.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    value.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    value.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return value;
}

QString escapedText(QString text)
{
    text.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    text.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    // The one place where a bare ">" would end up as ill-formed XML.
    text.replace(QLatin1String("]]>"), QLatin1String("]]&gt;"));
    return text;
}

bool utf16Less(const QString& a, const QString& b)
{
    // Compares UTF-16 code units without regard to locale, so the order is the same on every
    // machine; a name that is the beginning of another sorts before it.
    return std::lexicographical_compare(a.utf16(), a.utf16() + a.size(), b.utf16(), b.utf16() + b.size());
}

// Appends the node to out; false when it holds a node the writer does not know (the caller
// then falls back to the DOM's own serialisation).
bool serializeNode(const QDomNode& node, const QString& prefix, const QString& unit, QString& out)
{
    if (node.isElement()) {
        const QDomElement element = node.toElement();
        const QString tag = element.tagName();
        out += prefix;
        out += QLatin1Char('<');
        out += tag;

        // QDomNamedNodeMap promises no order, so the attributes are copied out and sorted by name
        // to make the output repeatable.
        const QDomNamedNodeMap attributes = element.attributes();
        QList<QDomAttr> sorted;
        for (int i = 0; i < attributes.length(); ++i)
            sorted.append(attributes.item(i).toAttr());
        std::sort(sorted.begin(), sorted.end(),
                  [](const QDomAttr& a, const QDomAttr& b) { return utf16Less(a.name(), b.name()); });
        for (const QDomAttr& attribute : sorted) {
            out += QLatin1Char(' ');
            out += attribute.name();
            out += QLatin1String("=\"");
            out += escapedAttributeValue(attribute.value());
            out += QLatin1Char('"');
        }

        // A comment counts as a child here, so an element holding just a comment gets a start and
        // an end tag although nothing is written between them.
        if (!element.hasChildNodes()) {
            out += QLatin1String("/>");
            return true;
        }
        out += QLatin1Char('>');
        // Each level adds one unit behind the line break: with indent 2 the prefixes are "\n",
        // "\n" and two spaces, "\n" and four spaces.
        const QString childPrefix = prefix + unit;
        for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
            if (!serializeNode(child, childPrefix, unit, out))
                return false;
        }
        // A line break before the end tag of a text element would become part of its character
        // data, so none is written there.
        if (tag != QLatin1String("text"))
            out += prefix;
        out += QLatin1String("</");
        out += tag;
        out += QLatin1Char('>');
        return true;
    }
    if (node.isText()) {
        out += escapedText(node.nodeValue());
        return true;
    }
    // Comments are dropped on purpose and count as success; returning false would send the whole
    // document to the fallback.
    if (node.isComment())
        return true;

    MLogFile::application()->addFormatted(2, "Unexpected SVG node type: %i, nodeName='%s', nodeValue='%s'",
                                          int(node.nodeType()), node.nodeName().toLocal8Bit().constData(),
                                          node.nodeValue().toLocal8Bit().constData());
    return false;
}

} // namespace

QByteArray MSvgOptimizer::toBytes(int indent) const
{
    // A negative indent gives one line, 0 gives line breaks without indentation, and a positive
    // one gives both.
    const QString prefix = indent < 0 ? QString() : QStringLiteral("\n");
    const QString unit = indent <= 0 ? QString() : QString(indent, QLatin1Char(' '));

    QString written;
    // On failure, written holds a half-finished document and is discarded. Writing starts at the
    // root element, so whatever stands before it in the DOM appears only in the fallback.
    if (!serializeNode(QDomNode(m_document.documentElement()), prefix, unit, written)) {
        QByteArray fallback = m_document.toByteArray(indent);
        const qsizetype standalone = fallback.indexOf(" standalone='no'");
        // The text removed is 16 characters long. The bound of 40 confines the removal to the XML
        // declaration, where it starts at 36 after version and encoding; the same words further
        // down are content and stay.
        if (standalone >= 0 && standalone < 40)
            fallback.remove(standalone, 16);
        return fallback;
    }
    return QByteArray(xmlDeclaration) + written.toUtf8();
}
