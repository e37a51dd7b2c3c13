/*
 * Pins down how the SVG optimiser reads attributes and which of them its single steps move, merge
 * or drop. The first tests query a parsed DOM directly: the property table, inherited values, the
 * comparison of attributes and the search for text. The later ones run one step on a small
 * document and compare the whole written text, so an unwanted change elsewhere in the output fails
 * them as well. Qt Test calls a slot that has a matching _data slot once per row, and QTEST
 * compares a result with the named column of that row.
 */
#include "msvgnodes.h"
#include "msvgoptimizer.h"
#include "msvgproperty.h"
#include "svgfixtures.h"
#include "testregistry.h"

#include <QTest>

namespace {

QDomDocument parsed(const QString& text)
{
    QDomDocument document;
    document.setContent(text);
    return document;
}

// Gives the first match in the order of elementsInOrder, or a null element when no id matches.
// inheritedValues relies on the null result to turn to its second document.
QDomElement elementWithId(const QDomDocument& document, const QString& id)
{
    for (const QDomElement& element : elementsInOrder(document)) {
        if (element.attribute(QStringLiteral("id")) == id)
            return element;
    }
    return QDomElement();
}

} // namespace

class TstSvgAttributes : public QObject
{
    Q_OBJECT

private slots:
    void propertyTable()
    {
        buildSvgPropertyIndex();
        const auto& table = svgPropertyTable();
        QStringList names;
        for (const MSvgProperty& row : table)
            names.append(row.name);
        // The order counts as well as the names, because the checks below address rows by number.
        QCOMPARE(names, QStringList({"fill", "fill-opacity", "fill-rule", "font-family", "font-size", "font-style",
                                     "font-variant", "font-weight", "stroke", "stroke-dasharray", "stroke-dashoffset",
                                     "stroke-linecap", "stroke-linejoin", "stroke-miterlimit", "stroke-opacity",
                                     "stroke-width", "transform", "vector-effect", "xml:space"}));
        // Rows 0 to 15, fill to stroke-width, are the inherited ones; transform, vector-effect and
        // xml:space close the table as rows 16 to 18. Comparing addresses demands that a lookup
        // returns the table's own row and not an equal copy.
        for (int i = 0; i < svgPropertyCount; ++i) {
            QCOMPARE(table[i].inherited, i < 16);
            QCOMPARE(findSvgProperty(table[i].name), &table[i]);
        }
        // Row 3 is font-family, which has a marker in place of a fixed initial value; row 13 is
        // stroke-miterlimit.
        QCOMPARE(table[3].initialValue, QStringLiteral("<Depends>"));
        QCOMPARE(table[13].initialValue, QStringLiteral("4"));
        QCOMPARE(svgPropertyIndex().size(), svgPropertyCount);
        // A name without a row gives null. opacity has none, and names are matched with their
        // case.
        QVERIFY(!findSvgProperty("opacity"));
        QVERIFY(!findSvgProperty("Fill"));
    }

    void inheritedValues_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("inherited");
        QTest::addColumn<bool>("strokeNone");
        QTest::addColumn<bool>("fillNone");
        // The element p has its own blue stroke, which beats the none set two levels up, so
        // strokeNone is false; its fill comes from the group directly around it.
        QTest::newRow("own stroke, fill from the nearest group") << "p" << "fill" << "none" << false << true;
        QTest::newRow("stroke from a group further up") << "q" << "stroke" << "none" << true << true;
        QTest::newRow("fill from the root") << "r" << "fill" << "red" << true << false;
        QTest::newRow("initial value") << "s" << "stroke-width" << "1" << false << true;
        // inheritedValue passes over the element's own fill="none" and, with nothing set above,
        // gives the initial #000. fillIsNone does count the own value, hence true in the same row.
        QTest::newRow("own value is not inherited") << "s" << "fill" << "#000" << false << true;
    }
    void inheritedValues()
    {
        QFETCH(QString, id);
        QFETCH(QString, property);
        const QDomDocument document = parsed(
            "<svg fill=\"red\"><g stroke=\"none\"><g fill=\"none\"><path id=\"p\" stroke=\"blue\"/><path id=\"q\"/></g>"
            "<path id=\"r\"/></g></svg><!-- -->");
        const QDomDocument plain = parsed("<svg><path id=\"s\" fill=\"none\" stroke=\"red\"/></svg>");
        QDomElement element = elementWithId(document, id);
        // The ids p, q and r are in the first document and s only in the second, whose root sets
        // nothing, so that initial values can show through.
        if (element.isNull())
            element = elementWithId(plain, id);
        QVERIFY(!element.isNull());
        QTEST(MSvgOptimizer::inheritedValue(element, *findSvgProperty(property)), "inherited");
        QTEST(MSvgOptimizer::strokeIsNone(element), "strokeNone");
        QTEST(MSvgOptimizer::fillIsNone(element), "fillNone");
    }

    void sameAttributes_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("except");
        QTest::addColumn<bool>("same");
        QTest::newRow("equal") << "fill=\"red\" d=\"M0,0\"" << "d=\"M0,0\" fill=\"red\"" << "" << true;
        QTest::newRow("value differs") << "fill=\"red\"" << "fill=\"Red\"" << "" << false;
        QTest::newRow("count differs") << "fill=\"red\"" << "fill=\"red\" stroke=\"none\"" << "" << false;
        QTest::newRow("excepted value differs") << "fill=\"red\" d=\"M0,0\"" << "fill=\"red\" d=\"M1,1\"" << "d" << true;
        // Both sides have two attributes, so equal counts prove nothing: without d, the fill on
        // one side faces fill and stroke on the other.
        QTest::newRow("excepted on one side only") << "fill=\"red\" d=\"M0,0\"" << "fill=\"red\" stroke=\"none\"" << "d" << false;
        QTest::newRow("none at all") << "" << "" << "" << true;
    }
    void sameAttributes()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, except);
        // Passing both values to one arg call fills the two places in a single pass, so a percent
        // sign in the first could not be taken for a place of the second.
        const QDomDocument document = parsed(QStringLiteral("<svg><path %1/><path %2/></svg>").arg(a, b));
        const QDomElement first = document.documentElement().firstChildElement();
        QTEST(sameAttributesExcept(first, first.nextSiblingElement(), except), "same");
    }

    void textTests()
    {
        // Three groups under the root: an a around a textarea, a text element, and a path followed
        // by bare character data.
        const QDomDocument document = parsed("<svg><g><a><textarea/></a></g><g><text/></g><g><path/>text</g></svg>");
        const QDomElement root = document.documentElement();
        const QDomElement first = root.firstChildElement();
        QVERIFY(containsText(root));
        QVERIFY(containsText(first));
        QVERIFY(containsText(first.nextSiblingElement()));
        // Character data directly in a group does not count as text; it takes an element that
        // shows text.
        QVERIFY(!containsText(root.lastChildElement()));
        QVERIFY(isTextElement(first.nextSiblingElement().firstChild()));
        QVERIFY(!isTextElement(root.lastChildElement().lastChild()));
        // Only what lies below the given element is searched, so an empty text element does not
        // contain text although it is one.
        QVERIFY(!containsText(first.nextSiblingElement().firstChild()));
    }

    // The second path collects from both levels: stroke-width from the inner group, fill and
    // stroke from the outer one. The first path keeps its green and takes only the stroke, and the
    // order of the children, with the text between them, is unchanged.
    void ungroupEverything()
    {
        // Own values stay, missing ones come from the group; text nodes move along.
        QCOMPARE(afterStep("<g fill=\"red\" stroke=\"blue\"><path fill=\"green\"/><g stroke-width=\"2\"><path/></g>text</g><path/>",
                           [](MSvgOptimizer& o) { o.ungroup(); }),
                 QStringLiteral("<svg><path fill=\"green\" stroke=\"blue\"/><path fill=\"red\" stroke=\"blue\" stroke-width=\"2\"/>"
                                "text<path/></svg>"));
    }

    // A group's transform applies around its child's own transform.
    void ungroupComposesTransforms_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("child");
        QTest::addColumn<QString>("expected");
        QTest::newRow("child without transform") << "transform=\"scale(2)\"" << "" << "transform=\"scale(2)\"";
        // The group's transform must come first in the list: the point 0,0 is moved to 1,1 and
        // then scaled to 2,2. In the other order it would end at 1,1.
        QTest::newRow("both") << "transform=\"scale(2)\"" << "transform=\"translate(1,1)\""
                              << "transform=\"scale(2) translate(1,1)\"";
        // A none on either side is left out of the list, because none beside a transform function
        // is not a valid value.
        QTest::newRow("child none") << "transform=\"scale(2)\"" << "transform=\"none\"" << "transform=\"scale(2)\"";
        QTest::newRow("group none") << "transform=\"none\"" << "transform=\"scale(3)\"" << "transform=\"scale(3)\"";
    }
    void ungroupComposesTransforms()
    {
        QFETCH(QString, group);
        QFETCH(QString, child);
        QFETCH(QString, expected);
        QCOMPARE(afterStep(QStringLiteral("<g %1><path %2/></g>").arg(group, child), [](MSvgOptimizer& o) { o.ungroup(); }),
                 QStringLiteral("<svg><path %1/></svg>").arg(expected));
    }

    void inapplicableAttributes()
    {
        // The first path loses stroke-width for want of a stroke, and font-size because it shows
        // no text, but keeps fill-rule since its default black fill is painted. The text keeps
        // fill="none", which differs from the initial black, and loses fill-opacity with it. The
        // last path keeps both attributes: it stands in a group, where this step leaves them
        // alone.
        QCOMPARE(afterStep("<path stroke=\"none\" stroke-width=\"2\" fill=\"#000\" font-size=\"3\" fill-rule=\"evenodd\"/>"
                           "<text stroke=\"none\" font-size=\"3\" fill=\"none\" fill-opacity=\".5\" xml:space=\"default\" "
                           "vector-effect=\"none\" transform=\"none\" stroke-linecap=\"round\"/>"
                           "<path stroke=\"red\" stroke-width=\"2\" fill=\"none\" fill-rule=\"evenodd\" stroke-opacity=\"1\"/>"
                           "<g><path font-size=\"2\" stroke-width=\"2\"/></g>",
                           [](MSvgOptimizer& o) { o.removeInapplicableAttributes(); }),
                 QStringLiteral("<svg><path fill-rule=\"evenodd\"/><text fill=\"none\" font-size=\"3\"/>"
                                "<path fill=\"none\" stroke=\"red\" stroke-width=\"2\"/><g><path font-size=\"2\" stroke-width=\"2\"/></g></svg>"));
    }

    // An initial value set under a root that sets another is not a repetition.
    void inapplicableAttributesUnderPaintedRoot()
    {
        MSvgOptimizer optimizer("<svg fill=\"red\"><path fill=\"#000\" stroke=\"none\"/></svg>");
        // stroke="none" goes because the root leaves the stroke at its initial none. Without
        // fill="#000" the path would turn red.
        optimizer.removeInapplicableAttributes();
        QCOMPARE(written(optimizer), QStringLiteral("<svg fill=\"red\"><path fill=\"#000\"/></svg>"));
    }

    void redundantAttributes()
    {
        // Inside the groups a value goes when it repeats what would apply without it, whether
        // inherited, like the red fill, or initial, like stroke-width 1. The last path, outside
        // the groups, keeps its initial fill; there removeInapplicableAttributes drops it.
        QCOMPARE(afterStep("<g fill=\"red\" stroke-width=\"1\" transform=\"none\"><path fill=\"red\" stroke=\"none\"/>"
                           "<g fill=\"blue\"><path fill=\"blue\" vector-effect=\"none\" id=\"a\" stroke-width=\"1\"/></g></g>"
                           "<path fill=\"#000\"/>",
                           [](MSvgOptimizer& o) { o.removeRedundantAttributes(); }),
                 QStringLiteral("<svg><g fill=\"red\"><path/><g fill=\"blue\"><path id=\"a\"/></g></g><path fill=\"#000\"/></svg>"));
    }

    void fontOnTextlessGroups()
    {
        // The outer group keeps font-size because a text lies two levels down. The group with only
        // a path loses font-weight but not its fill.
        QCOMPARE(afterStep("<g font-size=\"3\"><g font-family=\"A\"><text>t</text></g><g font-weight=\"700\" fill=\"red\"><path/></g></g>",
                           [](MSvgOptimizer& o) { o.removeFontFromTextlessGroups(); }),
                 QStringLiteral("<svg><g font-size=\"3\"><g font-family=\"A\"><text>t</text></g><g fill=\"red\"><path/></g></g></svg>"));
    }

    void identicalGroups()
    {
        // A run of equal neighbours collapses into the first group, here three into one, and the
        // groups inside are merged too. The last blue group stays apart because a path lies
        // between: merging across it would change the painting order.
        QCOMPARE(afterStep("<g><g fill=\"red\"><path d=\"1\"/></g><g fill=\"red\"><path d=\"2\"/></g>"
                           "<g fill=\"red\"><path d=\"3\"/></g><g fill=\"blue\"><g x=\"1\"><b/></g><g x=\"1\"><c/></g></g>"
                           "<path/><g fill=\"blue\"/></g>",
                           [](MSvgOptimizer& o) { o.mergeIdenticalGroups(); }),
                 QStringLiteral("<svg><g><g fill=\"red\"><path d=\"1\"/><path d=\"2\"/><path d=\"3\"/></g>"
                                "<g fill=\"blue\"><g x=\"1\"><b/><c/></g></g><path/><g fill=\"blue\"/></g></svg>"));
    }

    void hoisting_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("shared fill")
            << "<g><path fill=\"red\" stroke=\"blue\" d=\"M0,0\"/><path fill=\"red\" stroke=\"green\" d=\"M1,1\"/></g>"
            << "<g fill=\"red\"><path d=\"M0,0\" stroke=\"blue\"/><path d=\"M1,1\" stroke=\"green\"/></g>";
        QTest::newRow("a text node blocks") << "<g><path fill=\"red\"/>x<path fill=\"red\"/></g>"
                                            << "<g><path fill=\"red\"/>x<path fill=\"red\"/></g>";
        // The inner group has to take the red fill first; only then do both children of the outer
        // group carry it, so that it can rise once more.
        QTest::newRow("children first") << "<g><g><path fill=\"red\"/><path fill=\"red\"/></g><path fill=\"red\"/></g>"
                                        << "<g fill=\"red\"><g><path/><path/></g><path/></g>";
        // transform is not an inherited property, so equal transforms stay on the children.
        QTest::newRow("transforms stay") << "<g><path transform=\"scale(2)\"/><path transform=\"scale(2)\"/></g>"
                                         << "<g><path transform=\"scale(2)\"/><path transform=\"scale(2)\"/></g>";
        QTest::newRow("single child stays") << "<g><path fill=\"red\"/></g>" << "<g><path fill=\"red\"/></g>";
    }
    void hoisting()
    {
        QFETCH(QString, body);
        QFETCH(QString, expected);
        QCOMPARE(afterStep(body, [](MSvgOptimizer& o) { o.hoistCommonAttributes(); }), "<svg>" + expected + "</svg>");
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
VELTO_TEST_CLASS(TstSvgAttributes)
#include "tst_svgattributes.moc"
