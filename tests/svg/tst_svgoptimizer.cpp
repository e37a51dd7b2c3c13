/*
 * Runs the SVG optimiser on small documents, on broken input and on text shaped like the output of
 * Qt's SVG generator. The early tests take single steps and the questions asked about a document's
 * groups; the middle ones cover the writer with its layout, escaping and fallback, then input that
 * does not parse or holds forbidden characters. The last two call prepare and then optimize and
 * compare the complete result, once with the groups dissolved and once with them kept. Expected
 * strings list attributes sorted by name, as the writer puts them out, so they need not follow the
 * order of the input.
 */
#include "mlogfile.h"
#include "msvgoptimizer.h"
#include "svgfixtures.h"
#include "scopedlog.h"
#include "testregistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {


// Being a QString, it lets the expected texts be joined with plus, which two plain literals would
// not allow.
const QString nbsp(QChar(0x00A0));

// Shaped like the generator's text: metadata, an outer group of defaults, one group per state.
const char* generatorShaped = R"svg(<?xml version="1.0" encoding="UTF-8" standalone="no"?>)svg" "\n"
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"  version="1.2" baseProfile="tiny">)svg" "\n"
    R"svg(<title>Qt SVG Document</title>)svg" "\n"
    R"svg(<desc>Generated with Qt</desc>)svg" "\n"
    R"svg(<defs>)svg" "\n"
    R"svg(</defs>)svg" "\n"
    R"svg(<g fill="none" stroke="black" stroke-width="1" fill-rule="evenodd" stroke-linecap="square" stroke-linejoin="bevel" >)svg" "\n"
    R"svg(<g fill="none" stroke="#000000" stroke-opacity="1" stroke-width="2" stroke-linecap="square" stroke-linejoin="bevel" transform="matrix(1,0,0,1,0,0)")svg" "\n"
    R"svg(font-family="Arial" font-size="16" font-weight="400" font-style="normal" >)svg" "\n"
    R"svg(<polyline fill="none" vector-effect="none" points="10,10 20,10 20,20 " />)svg" "\n"
    R"svg(<polyline fill="none" vector-effect="none" points="30,30 40,30 " />)svg" "\n"
    R"svg(</g>)svg" "\n"
    R"svg(<g fill="#ff0000" fill-opacity="1" stroke="none" transform="matrix(1,0,0,1,0,0)")svg" "\n"
    R"svg(font-family="Arial" font-size="16" font-weight="400" font-style="normal" >)svg" "\n"
    R"svg(<text fill="#ff0000" fill-opacity="1" stroke="none" xml:space="preserve" x="5" y="50" font-family="Arial" font-size="16" font-weight="400" font-style="normal" > x  = 1</text>)svg" "\n"
    R"svg(</g>)svg" "\n"
    R"svg(</g>)svg" "\n"
    R"svg(</svg>)svg" "\n";

} // namespace

// Each test builds its own optimiser, so no document state passes from one test to the next.
class TstSvgOptimizer : public QObject
{
    Q_OBJECT

private slots:
    void textSpaces_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");
        // The leading space becomes a no-break space, and of two spaces in a row the second does.
        // White space that XML viewers would strip or collapse thus keeps its width.
        QTest::newRow("leading and double spaces") << "<text> a  b</text>" << "<text>" + nbsp + "a " + nbsp + "b</text>";
        // The spaces alternate: the second is replaced, and the third then follows a no-break
        // space and can stay. No two plain spaces are left side by side.
        QTest::newRow("three spaces") << "<text>a   b</text>" << "<text>a " + nbsp + " b</text>";
        QTest::newRow("single spaces stay") << "<text>a b c</text>" << "<text>a b c</text>";
        // Only the text element goes. The group it leaves empty remains, since removing groups is
        // the work of removeEmptyGroups.
        QTest::newRow("empty text goes") << "<g><text x=\"1\"/></g>" << "<g/>";
        QTest::newRow("only spaces: dropped by the parser, then the element")
            << "<text>   </text><path/>" << "<path/>";
        // The leading space in the tspan is left as it is: text whose first child is an element is
        // not changed.
        QTest::newRow("first child an element") << "<text><tspan> a</tspan></text>" << "<text><tspan> a</tspan></text>";
        // U+00A0 is a glyph of the Symbol font: its spaces stay, kept by the generator's xml:space.
        QTest::newRow("Symbol font on the text") << "<text font-family=\"Symbol\"> a  b</text>"
                                                 << "<text font-family=\"Symbol\"> a  b</text>";
        QTest::newRow("Symbol font inherited") << "<g font-family=\"Symbol\"><text> \u00a3 </text></g>"
                                               << "<g font-family=\"Symbol\"><text> \u00a3 </text></g>";
        // The nearest font-family decides, so the Arial text below a Symbol group is converted
        // like other text.
        QTest::newRow("other font below a Symbol group")
            << "<g font-family=\"Symbol\"><text font-family=\"Arial\"> a</text></g>"
            << "<g font-family=\"Symbol\"><text font-family=\"Arial\">" + nbsp + "a</text></g>";
    }
    void textSpaces()
    {
        QFETCH(QString, body);
        QFETCH(QString, expected);
        QCOMPARE(afterStep(body, [](MSvgOptimizer& o) { o.fixTextSpaces(); }), "<svg>" + expected + "</svg>");
    }

    void miterLimit_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");
        // The title is passed over to find the first group. That group gets 5 in place of 10, and
        // the limits 2 and 3 below it are removed at both depths, so that the 5 applies
        // throughout. The second group keeps its 7.
        QTest::newRow("first group only")
            << "<title/><g stroke-miterlimit=\"10\"><path stroke-miterlimit=\"2\"/><g><path stroke-miterlimit=\"3\"/></g></g>"
               "<g stroke-miterlimit=\"7\"/>"
            << "<title/><g stroke-miterlimit=\"5\"><path/><g><path/></g></g><g stroke-miterlimit=\"7\"/>";
        QTest::newRow("no group") << "<path stroke-miterlimit=\"2\"/>" << "<path stroke-miterlimit=\"2\"/>";
    }
    void miterLimit()
    {
        QFETCH(QString, body);
        QFETCH(QString, expected);
        QCOMPARE(afterStep(body, [](MSvgOptimizer& o) { o.normalizeMiterLimit(); }), "<svg>" + expected + "</svg>");
    }

    void pipelineTests_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<bool>("inheritedOnly");
        QTest::addColumn<bool>("notNested");
        QTest::addColumn<bool>("onlyElements");
        // This input has line breaks between its elements and still passes onlyElements, because
        // the parser drops text made only of white space. Its groups carry transform, which
        // inheritedOnly accepts although transform is not an inherited property.
        QTest::newRow("generator shaped") << QString::fromUtf8(generatorShaped) << true << true << true;
        QTest::newRow("empty group") << "<svg><g/></svg>" << true << true << true;
        // vector-effect and xml:space are in the property table but are not inherited, so on a
        // group they count against inheritedOnly just as an unknown attribute does.
        QTest::newRow("vector-effect on a group") << "<svg><g vector-effect=\"none\"><path/></g></svg>" << false << true << true;
        QTest::newRow("xml:space on a group") << "<svg><g xml:space=\"preserve\"><path/></g></svg>" << false << true << true;
        QTest::newRow("unknown attribute on a group") << "<svg><g opacity=\".5\"><path/></g></svg>" << false << true << true;
        QTest::newRow("unknown attribute elsewhere") << "<svg><g><path opacity=\".5\"/></g></svg>" << true << true << true;
        QTest::newRow("text inside a group") << "<svg><g>x<path/></g></svg>" << true << true << false;
        // A comment is a node without being an element, so it fails onlyElements like loose text.
        QTest::newRow("comment inside a group") << "<svg><g><!--c--><path/></g></svg>" << true << true << false;
        // The middle group has no transform, so the search has to look past the direct parent.
        QTest::newRow("nested transforms") << "<svg><g transform=\"scale(2)\"><g><path transform=\"scale(3)\"/></g></g></svg>"
                                           << true << false << true;
        QTest::newRow("none is no transform") << "<svg><g transform=\"none\"><path transform=\"scale(3)\"/></g></svg>"
                                              << true << true << true;
        QTest::newRow("sibling transforms") << "<svg><g transform=\"scale(2)\"/><g transform=\"scale(3)\"/></svg>"
                                            << true << true << true;
        // A transform on the root counts as an outer one too, not only those on groups.
        QTest::newRow("transform on the root") << "<svg transform=\"scale(2)\"><g transform=\"scale(3)\"/></svg>"
                                               << true << false << true;
    }
    void pipelineTests()
    {
        QFETCH(QString, document);
        MSvgOptimizer optimizer(document.toUtf8());
        // The three answers are checked together in each row, so a document that fails one must
        // still give the right result for the other two.
        QTEST(optimizer.groupsCarryOnlyInheritedProperties(), "inheritedOnly");
        QTEST(optimizer.transformsAreNotNested(), "notNested");
        QTEST(optimizer.groupsHoldOnlyElements(), "onlyElements");
    }

    void structuralSteps()
    {
        // A group emptied by the pass itself stays until the next.
        QCOMPARE(afterStep("<g><g/></g><g/><g><path/></g>", [](MSvgOptimizer& o) { o.removeEmptyGroups(); }),
                 QStringLiteral("<svg><g/><g><path/></g></svg>"));

        // The line break is the white space that XML requires between the two attributes.
        MSvgOptimizer metadata(R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" version="1.2")" "\n"
        R"(baseProfile="tiny"><title>T</title><desc>D</desc><defs></defs><title>second</title><g><defs/></g></svg>)");
        // Among the root's children the first title, desc and defs go. The second title and the
        // defs inside the group stay, and xmlns:xlink goes because nothing uses the prefix.
        metadata.removeMetadata();
        QCOMPARE(written(metadata),
                 QStringLiteral("<svg baseProfile=\"tiny\" version=\"1.2\" xmlns=\"http://www.w3.org/2000/svg\"><title>second</title>"
                                "<g><defs/></g></svg>"));
    }

    // Without its namespace declaration an image reference makes the document ill-formed.
    void metadataKeepsXlinkForImages()
    {
        // The reference sits inside a group, so a look at the root's own children would miss it
        // and drop the declaration.
        MSvgOptimizer optimizer(R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink">)" "\n"
        R"(<g><image xlink:href="data:image/png;base64,AA"/></g></svg>)");
        optimizer.removeMetadata();
        QVERIFY(written(optimizer).contains("xmlns:xlink=\"http://www.w3.org/1999/xlink\""));
    }

    void xmlSpace_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("kept");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("trailing space not examined") << "abc " << false;
        QTest::newRow("tab between letters") << "a\tb" << false;
        // It takes two neighbouring white space characters, and a tab or line feed counts as one
        // of them; a lone tab between letters does not need the attribute.
        QTest::newRow("tab and space") << "a\t b" << true;
        QTest::newRow("leading space") << " ab" << true;
        // fixTextSpaces leaves text like this behind, and its no-break spaces must count too:
        // otherwise the attribute would be lost right after the spaces were saved.
        QTest::newRow("leading no-break space") << nbsp + "a " + nbsp + "b" << true;
        QTest::newRow("two no-break spaces") << "a" + nbsp + nbsp + "b" << true;
        QTest::newRow("line feed and space") << "a\n b" << true;
        QTest::newRow("other whitespace is not counted") << QString("a") + QChar(0x2003) + QChar(0x2003) + "b" << false;
        // The texts of the children are judged as one string. Here it is "a b", and the space that
        // leads the second tspan is neither at the start nor doubled; in the next row the string
        // is "a  b" and the attribute stays.
        QTest::newRow("content of several children") << "<tspan>a</tspan><tspan> b</tspan>" << false;
        QTest::newRow("double space across children") << "<tspan>a </tspan><tspan> b</tspan>" << true;
    }
    void xmlSpace()
    {
        QFETCH(QString, content);
        QFETCH(bool, kept);
        // The attribute is always written with preserve, so its absence from the output can only
        // come from the step.
        const QString out = afterStep("<text xml:space=\"preserve\">" + content + "</text>",
                                      [](MSvgOptimizer& o) { o.removeRedundantXmlSpace(); });
        QCOMPARE(out.contains("xml:space=\"preserve\""), kept);
    }

    void sizeAndViewBox()
    {
        MSvgOptimizer optimizer("<svg><g/></svg>");
        // The arguments are x, y, width and height. The origin goes only into the view box, while
        // 120 by 40 appears in both places, which keeps one user unit equal to one unit of size.
        const QRect view(-2, -2, 120, 40);
        optimizer.setSize(view.size());
        optimizer.setViewBox(view);
        QCOMPARE(optimizer.toBytes(-1),
                 QByteArray("<?xml version='1.0' encoding='UTF-8'?><svg height=\"40\" viewBox=\"-2 -2 120 40\" width=\"120\"><g/></svg>"));
    }

    void writerLayout_data()
    {
        QTest::addColumn<int>("indent");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray declaration = svgDeclaration.toUtf8();
        // A negative indent gives no line breaks at all, not even after the declaration; from 0
        // on, each element starts a new line.
        QTest::newRow("one line") << -1 << declaration + "<svg><g><path d=\"M0,0\"/><text x=\"1\">a</text></g></svg>";
        QTest::newRow("lines without indentation")
            << 0 << declaration + "\n<svg>\n<g>\n<path d=\"M0,0\"/>\n<text x=\"1\">a</text>\n</g>\n</svg>";
        // The text element stays on one line at any indent, since a break inside it would become
        // part of its content. No line break follows the closing tag of the root.
        QTest::newRow("two spaces a level")
            << 2 << declaration + "\n<svg>\n  <g>\n    <path d=\"M0,0\"/>\n    <text x=\"1\">a</text>\n  </g>\n</svg>";
    }
    void writerLayout()
    {
        QFETCH(int, indent);
        MSvgOptimizer optimizer("<svg><g><path d=\"M0,0\"/><text x=\"1\">a</text></g></svg>");
        QTEST(optimizer.toBytes(indent), "expected");
    }

    void writerAttributesAndEscapes()
    {
        ScopedLog log;
        // Attribute values and text are escaped differently: a quotation mark needs escaping only
        // in a value, while a greater-than sign needs it only after ]] in text, where XML forbids
        // the bare sequence. Both comments vanish, but the group that held one is written as a
        // start and end tag because it still has a child node.
        MSvgOptimizer optimizer(R"(<svg><!-- dropped --><path stroke="a&amp;b&lt;c&quot;d" d="M0,0" fill="x&gt;y"/>)"
                                R"(<text xml:space="preserve" x="1" fill-opacity="1" fill="red">say "hi" &amp; &lt;go&gt; ]]&gt;</text>)"
                                "<g><!-- also dropped --></g></svg>");
        QCOMPARE(written(optimizer),
                 QStringLiteral(R"(<svg><path d="M0,0" fill="x>y" stroke="a&amp;b&lt;c&quot;d"/>)"
                                R"(<text fill="red" fill-opacity="1" x="1" xml:space="preserve">say "hi" &amp; &lt;go> ]]&gt;</text>)"
                                "<g></g></svg>"));
        // Comments are dropped without a message, so they do not count as the unknown nodes that
        // set off the fallback.
        QVERIFY(!log.text().contains("Unexpected"));
    }

    void writerEncodesUtf8()
    {
        MSvgOptimizer optimizer(QStringLiteral("<svg><text>%1\u03c0</text></svg>").arg(nbsp).toUtf8());
        // Both characters are written as raw UTF-8 and not as character references: U+00A0 is C2
        // A0 and U+03C0 is CF 80.
        QCOMPARE(optimizer.toBytes(-1), svgDeclaration.toUtf8() + "<svg><text>\xc2\xa0\xcf\x80</text></svg>");
    }

    // A node the writer does not know hands the whole document to the DOM's own writer, with the
    // optimisations made so far.
    void writerFallsBack()
    {
        ScopedLog log;
        MSvgOptimizer optimizer("<svg><path stroke=\"#ff0000\"/><?render fast?></svg>");
        optimizer.shortenColors();
        const QByteArray out = optimizer.toBytes(-1);
        // The instruction shows that the DOM's writer made this text, and the red stroke that it
        // wrote the changed tree, not the input bytes.
        QVERIFY(out.contains("<?render fast?>"));
        QVERIFY(out.contains("stroke=\"red\""));
        QVERIFY(!out.contains("standalone"));
        // Type 7 is QDomNode::ProcessingInstructionNode.
        QVERIFY(log.text().contains("Unexpected SVG node type: 7, nodeName='render', nodeValue='fast'"));
    }

    void malformedInput_data()
    {
        QTest::addColumn<QByteArray>("svg");
        QTest::addColumn<bool>("empty");
        // Well-formed apart from its depth: 400 groups between the root and the path. It is
        // expected to be refused just like text that is not XML.
        QByteArray deep = "<svg>";
        for (int i = 0; i < 400; ++i)
            deep += "<g>";
        deep += "<path d=\"M0,0 L1,1\"/>";
        for (int i = 0; i < 400; ++i)
            deep += "</g>";
        deep += "</svg>";
        QTest::newRow("no bytes") << QByteArray() << true;
        QTest::newRow("not XML") << QByteArray("this is not XML <<") << true;
        // The missing end tags cost the whole document; the part read up to the cut is not kept.
        QTest::newRow("cut short") << QByteArray("<svg><g><path d=\"M0,0 L1,1\"/>") << true;
        QTest::newRow("nested too deeply") << deep << true;
        // From this row on the input is well-formed XML but odd as a drawing. It must come through
        // the whole pipeline and still be written, whatever its root element is called.
        QTest::newRow("root is not svg") << QByteArray("<html><body><g><p/></g></body></html>") << false;
        QTest::newRow("no group") << QByteArray("<svg><path d=\"M0,0 L1,1\"/></svg>") << false;
        QTest::newRow("only a root") << QByteArray("<svg/>") << false;
        QTest::newRow("group as the root") << QByteArray("<g fill=\"red\"><path d=\"M0,0 L1,1\"/></g>") << false;
        QTest::newRow("group as the root, conservative") << QByteArray("<g opacity=\".5\"><path/></g>") << false;
        QTest::newRow("text in the root and a group") << QByteArray("<svg>loose<g>text<text/></g></svg>") << false;
        QTest::newRow("odd path data") << QByteArray("<svg><g><path d=\"M L C , z\"/><polyline points=\" \"/></g></svg>") << false;
    }
    void malformedInput()
    {
        QFETCH(QByteArray, svg);
        QFETCH(bool, empty);
        ScopedLog log;
        // The refused inputs go through prepare, optimize, setSize and setViewBox as well, so each
        // of these has to cope with a document that has no root.
        const QByteArray out = optimizedSvg(svg, QRect(0, 0, 10, 10));
        QCOMPARE(out.isEmpty(), empty);
        // Type 21 is QDomNode::BaseNode, the type a null node reports: the writer was handed a
        // root element that does not exist.
        if (empty)
            QVERIFY(log.text().contains("Unexpected SVG node type: 21, nodeName='', nodeValue=''"));
        else
            QVERIFY(out.startsWith(svgDeclaration.toUtf8()));
        QDomDocument reread;
        // One comparison serves both cases, because parsing an empty byte array fails while every
        // written document must parse again.
        QCOMPARE(reread.setContent(out), !empty);
    }

    // Characters XML 1.0 forbids are left out before parsing, so the rest of the drawing survives.
    void forbiddenCharactersLeftOut_data()
    {
        QTest::addColumn<QByteArray>("svg");
        QTest::addColumn<QByteArray>("written");
        // The length 32 is given because the text holds a zero byte, at which a plain C string
        // would end. The literals are split because b and c are hexadecimal digits and would
        // otherwise be read as part of the escape before them.
        QTest::newRow("control characters in text")
            << QByteArray("<svg><text>a\x01" "b\x1f\x0b\x0c" "c\x00</text></svg>", 32) << QByteArray("<svg><text>abc</text></svg>");
        QTest::newRow("control character in an attribute")
            << QByteArray("<svg><text font-family=\"Ar\x02ial\">x</text></svg>")
            << QByteArray("<svg><text font-family=\"Arial\">x</text></svg>");
        // EF BF BE and EF BF BF are the UTF-8 forms of these two noncharacters.
        QTest::newRow("noncharacters U+FFFE and U+FFFF")
            << QByteArray("<svg><text>\xef\xbf\xbe" "a\xef\xbf\xbf</text></svg>") << QByteArray("<svg><text>a</text></svg>");
        // Close neighbours that are allowed: U+FFFD is EF BF BD and differs only in its last byte,
        // and U+EFBF is EE BE BF. A filter has to compare the full three bytes to tell them apart.
        QTest::newRow("U+FFFD and U+EFBF stay")
            << QByteArray("<svg><text>\xef\xbf\xbd\xee\xbe\xbf</text></svg>")
            << QByteArray("<svg><text>\xef\xbf\xbd\xee\xbe\xbf</text></svg>");
    }
    void forbiddenCharactersLeftOut()
    {
        QFETCH(QByteArray, svg);
        // This local hides the fixture function of the same name, so the output is taken from
        // toBytes and compared with the declaration included.
        QFETCH(QByteArray, written);
        const QByteArray out = MSvgOptimizer(svg).toBytes(-1);
        QCOMPARE(out, svgDeclaration.toUtf8() + written);
        QDomDocument reread;
        QVERIFY(reread.setContent(out));
    }

    // Every step on a document that did not parse finds nothing to do.
    void stepsOnEmptyDocument()
    {
        MSvgOptimizer optimizer("");
        optimizer.fixTextSpaces();
        optimizer.normalizeMiterLimit();
        optimizer.removeEmptyGroups();
        optimizer.removeMetadata();
        optimizer.shortenColors();
        optimizer.optimizePaths();
        optimizer.convertPolylines();
        optimizer.shortenTransforms();
        optimizer.removeRedundantXmlSpace();
        optimizer.ungroup();
        optimizer.removeInapplicableAttributes();
        optimizer.removeRedundantAttributes();
        optimizer.removeFontFromTextlessGroups();
        optimizer.mergeIdenticalGroups();
        optimizer.mergePaths();
        optimizer.hoistCommonAttributes();
        // The count of 0 must come back even for a null parent element, and regroup must report
        // that no group was made.
        QCOMPARE(optimizer.groupSiblings(QDomElement(), 0, false), 0);
        QCOMPARE(optimizer.regroup(), 0);
        optimizer.setSize(QSize(1, 1));
        optimizer.setViewBox(QRect(0, 0, 1, 1));
        // No declaration is written either, so callers can recognise a failed parse by the empty
        // result.
        QCOMPARE(optimizer.toBytes(2), QByteArray());
    }

    void fullPipeline()
    {
        // No size or view box is set here, so the root keeps just its own attributes, less the
        // xlink declaration.
        MSvgOptimizer optimizer(generatorShaped);
        optimizer.prepare();
        // The polyline 10,10 20,10 20,20 becomes M10,10H20V20 and the second one M30,30H40, joined
        // in one path. With fill="none" the path has no use for fill-rule, while the filled text
        // keeps the evenodd of the outer group. The identity matrix is shortened to scale(1) and
        // not removed, which is why a group with it appears.
        optimizer.optimize();
        // Groups dissolved, colours, polylines and the transform shortened, the two outlines joined, the
        // shared transform hoisted onto a new group; the text keeps xml:space for its no-break spaces.
        QCOMPARE(written(optimizer),
                 "<svg baseProfile=\"tiny\" version=\"1.2\" xmlns=\"http://www.w3.org/2000/svg\"><g transform=\"scale(1)\">"
                 "<path d=\"M10,10H20V20M30,30H40\" fill=\"none\" stroke=\"#000\" stroke-linecap=\"square\" "
                 "stroke-linejoin=\"bevel\" stroke-miterlimit=\"5\" stroke-width=\"2\"/>"
                 "<text fill=\"red\" fill-rule=\"evenodd\" font-family=\"Arial\" font-size=\"16\" x=\"5\" xml:space=\"preserve\" "
                 "y=\"50\">" + nbsp + "x " + nbsp + "= 1</text></g></svg>");
    }

    void conservativePipeline()
    {
        // The opacity on a group keeps the groups.
        MSvgOptimizer optimizer(R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink">)svg" "\n"
        R"svg(<title>Qt SVG Document</title><desc>Generated with Qt</desc><defs></defs>)svg" "\n"
        R"svg(<g fill="none" stroke="black" stroke-width="1" stroke-linecap="square">)svg" "\n"
        R"svg(  <g fill="#ff0000" stroke="#000000" stroke-width="1" opacity="0.5" font-family="Arial" font-size="16">)svg" "\n"
        R"svg(    <polyline fill="none" vector-effect="none" points="10,10 20,10 20,20 " />)svg" "\n"
        R"svg(    <polyline fill="none" vector-effect="none" points="30,30 40,30 " />)svg" "\n"
        R"svg(  </g>)svg" "\n"
        R"svg(  <g fill="#ff0000" stroke="#000000" stroke-width="1" opacity="0.5" font-family="Arial" font-size="16">)svg" "\n"
        R"svg(    <path fill="none" vector-effect="none" d="M0,0 L5,5" />)svg" "\n"
        R"svg(  </g>)svg" "\n"
        R"svg(  <g fill="#0000ff" stroke="none" transform="matrix(2,0,0,2,0,0)">)svg" "\n"
        R"svg(    <text fill="#0000ff" xml:space="preserve" x="5" y="50">x</text>)svg" "\n"
        R"svg(  </g>)svg" "\n"
        R"svg(</g></svg>)svg");
        optimizer.prepare();
        // The first two inner groups are equal and merge, so that their three outlines become one
        // path, and its opacity moves onto it when the group dissolves. The text takes over
        // scale(2) and stroke="none", which it needs because the outer group that remains sets a
        // black stroke. Its xml:space goes since "x" has no spaces, and the fonts go with groups
        // that hold no text.
        optimizer.optimize();
        // Equal groups merged, paths joined, single-child groups dissolved onto their children.
        QCOMPARE(written(optimizer),
                 QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\"><g fill=\"none\" stroke=\"#000\" stroke-linecap=\"square\" "
                                "stroke-miterlimit=\"5\"><path d=\"M10,10H20V20M30,30H40M0,0L5,5\" fill=\"none\" opacity=\"0.5\"/>"
                                "<text fill=\"#00F\" stroke=\"none\" transform=\"scale(2)\" x=\"5\" y=\"50\">x</text></g></svg>"));
    }
};

VELTO_TEST_CLASS(TstSvgOptimizer)
#include "tst_svgoptimizer.moc"
