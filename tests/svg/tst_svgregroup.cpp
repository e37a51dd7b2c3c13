/*
 * Covers how the optimizer moves attribute values shared by neighbouring elements onto a new g
 * element. The checks go from the value counts for a run of siblings, through groupSiblings(),
 * which estimates or builds one group, to regroup(), which builds groups over the whole document.
 * Savings are counted in characters of written text, so changing a value or an attribute name in a
 * row also changes its expected number. Values that inherit may be hoisted over an element lacking
 * them if that element gets the old value back.
 */
#include "msvgoptimizer.h"
#include "svgfixtures.h"
#include "testregistry.h"

#include <QTest>

using Counts = QMap<QString, int>;

class TstSvgRegroup : public QObject
{
    Q_OBJECT

private slots:
    void statistics()
    {
        const QByteArray text = "<svg><path fill=\"#F00\" stroke=\"red\" stroke-width=\"2\"/><path fill=\"#F00\" stroke=\"none\" "
                                "stroke-width=\"3\"/><path fill=\"#F00\" transform=\"scale(2)\" font-size=\"9\"/><path/></svg>";
        // The statistics read only the run and its ancestors.
        const MSvgOptimizer optimizer(text);
        QDomDocument document;
        QVERIFY(document.setContent(text));
        const QDomElement first = document.documentElement().firstChildElement();

        // The run covers the first three paths, and the fourth, without attributes, must not show
        // up in the counts. The second path's stroke of none equals the default, so it joins the
        // third under the inherited key.
        const MSvgAttributeStatistics all = optimizer.collectAttributeStatistics(first, 3);
        QCOMPARE(all.size(), 17);
        QVERIFY(!all.contains("vector-effect"));
        QCOMPARE(all["transform"], Counts({{"none", 2}, {"scale(2)", 1}}));
        QCOMPARE(all["fill"], Counts({{"#F00", 3}}));
        // An own value equal to the inherited one counts as inherited.
        QCOMPARE(all["stroke"], Counts({{"ovx-Inherited", 2}, {"red", 1}}));
        // Stroke details count only where a stroke is drawn, font values only on text and groups.
        QCOMPARE(all["stroke-width"], Counts({{"2", 1}}));
        QCOMPARE(all["font-size"], Counts());
        QCOMPARE(all["fill-opacity"], Counts({{"ovx-Inherited", 3}}));

        // The count sets the length of the run. Zero means all siblings to the end, which adds the
        // bare fourth path as one inherited fill, and 9 simply stops at the last sibling.
        QCOMPARE(optimizer.collectAttributeStatistics(first, 2)["fill"], Counts({{"#F00", 2}}));
        QCOMPARE(optimizer.collectAttributeStatistics(first, 0)["fill"], Counts({{"#F00", 3}, {"ovx-Inherited", 1}}));
        QCOMPARE(optimizer.collectAttributeStatistics(first, 9)["transform"], Counts({{"none", 3}, {"scale(2)", 1}}));
    }

    void groupSiblings_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("saving");
        QTest::addColumn<QString>("expected");

        // The fill attribute with its leading space takes 12 characters and the tags of an empty g
        // take 7. Three fills removed and one written back give 36 - 12 - 7 = 17, and two give 24
        // - 12 - 7 = 5.
        QTest::newRow("three equal fills") << "<svg><path fill=\"#F00\"/><path fill=\"#F00\"/><path fill=\"#F00\"/></svg>" << 0 << 17
                                           << "<svg><g fill=\"#F00\"><path/><path/><path/></g></svg>";
        QTest::newRow("two equal fills") << "<svg><path fill=\"#F00\"/><path fill=\"#F00\"/></svg>" << 0 << 5
                                         << "<svg><g fill=\"#F00\"><path/><path/></g></svg>";
        QTest::newRow("count limits the run") << "<svg><path fill=\"#F00\"/><path fill=\"#F00\"/><path fill=\"#F00\"/></svg>" << 2 << 5
                                              << "<svg><g fill=\"#F00\"><path/><path/></g><path fill=\"#F00\"/></svg>";
        // Hoisting would gain 34 - 17 - 7 = 10, but the third path would then need its own
        // stroke-width of 1 for 17 characters. The balance is negative, so nothing changes and the
        // saving is 0.
        QTest::newRow("inheriting element pays for the group")
            << "<svg stroke=\"red\"><path stroke-width=\"2\"/><path stroke-width=\"2\"/><path/></svg>" << 0 << 0
            << "<svg stroke=\"red\"><path stroke-width=\"2\"/><path stroke-width=\"2\"/><path/></svg>";
        // The last path was black by default and would turn blue inside the group, so it gets
        // #000. That costs 12 of the 29 characters gained.
        QTest::newRow("inheriting element gets the inherited value")
            << "<svg><path fill=\"blue\"/><path fill=\"blue\"/><path fill=\"blue\"/><path fill=\"blue\"/><path/></svg>" << 0 << 17
            << "<svg><g fill=\"blue\"><path/><path/><path/><path/><path fill=\"#000\"/></g></svg>";
        QTest::newRow("own other value stays")
            << "<svg><path fill=\"blue\"/><path fill=\"green\"/><path fill=\"blue\"/><path fill=\"blue\"/></svg>" << 0 << 17
            << "<svg><g fill=\"blue\"><path/><path fill=\"green\"/><path/><path/></g></svg>";
        // Nothing here has a stroke, so the differing widths neither join nor hinder the shared
        // fill, and they stay where they are.
        QTest::newRow("no stroke, stroke widths not counted")
            << "<svg><path fill=\"#F00\" stroke-width=\"2\"/><path fill=\"#F00\" stroke-width=\"3\"/><path fill=\"#F00\"/></svg>" << 0 << 17
            << "<svg><g fill=\"#F00\"><path stroke-width=\"2\"/><path stroke-width=\"3\"/><path/></g></svg>";
        QTest::newRow("shared transform hoisted")
            << "<svg><path transform=\"scale(2)\" d=\"M0,0\"/><path transform=\"scale(2)\" d=\"M1,1\"/></svg>" << 0 << 14
            << "<svg><g transform=\"scale(2)\"><path d=\"M0,0\"/><path d=\"M1,1\"/></g></svg>";
        // A transform on a group acts on all its children and cannot be undone by leaving it off
        // one of them. It is therefore hoisted only when the whole run has it.
        QTest::newRow("transform missing on one element")
            << "<svg><path transform=\"scale(2)\"/><path/><path transform=\"scale(2)\"/></svg>" << 0 << 0
            << "<svg><path transform=\"scale(2)\"/><path/><path transform=\"scale(2)\"/></svg>";
        QTest::newRow("only child") << "<svg><path fill=\"#F00\"/></svg>" << 0 << 0 << "<svg><path fill=\"#F00\"/></svg>";
        QTest::newRow("no child") << "<svg/>" << 0 << 0 << "<svg/>";
    }
    void groupSiblings()
    {
        QFETCH(QString, document);
        QFETCH(int, count);
        QFETCH(int, saving);
        MSvgOptimizer optimizer(document.toUtf8());
        const QString before = written(optimizer);
        // A null element makes the run start at the root's first child. With true as the last
        // argument only the estimate is returned and the document must stay as it was; the later
        // call with false must return the same number and build the group.
        QCOMPARE(optimizer.groupSiblings(QDomElement(), count, true), saving);
        QCOMPARE(written(optimizer), before);
        QCOMPARE(optimizer.groupSiblings(QDomElement(), count, false), saving);
        QTEST(written(optimizer), "expected");
    }

    // A group holding a stroke-less group still hands stroke details to the inner group's children.
    void groupsPassValuesOn()
    {
        // The inner path is drawn with the default width of 1. Once the outer group sets 2, that
        // value would reach it through the inner group, so the inner group gets stroke-width 1
        // although it has no stroke itself.
        MSvgOptimizer optimizer("<svg><path stroke=\"red\" stroke-width=\"2\"/><path stroke=\"red\" stroke-width=\"2\"/>"
                                "<path stroke=\"red\" stroke-width=\"2\"/><g stroke=\"none\"><path stroke=\"blue\"/></g></svg>");
        QVERIFY(optimizer.groupSiblings(QDomElement(), 0, false) > 0);
        QCOMPARE(written(optimizer), QStringLiteral("<svg><g stroke=\"red\" stroke-width=\"2\"><path/><path/><path/>"
                                                    "<g stroke=\"none\" stroke-width=\"1\"><path stroke=\"blue\"/></g></g></svg>"));
    }

    void regroup_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("saving");
        QTest::addColumn<QString>("expected");
        // Size 3 does not improve on size 2, so the group stops there.
        QTest::newRow("grows while the estimate rises")
            << "<svg><path fill=\"#F00\" d=\"a\"/><path fill=\"#F00\" d=\"b\"/><path fill=\"blue\" d=\"c\"/></svg>" << 5
            << "<svg><g fill=\"#F00\"><path d=\"a\"/><path d=\"b\"/></g><path d=\"c\" fill=\"blue\"/></svg>";
        // Fill red takes 11 characters, so the outer group saves 33 - 11 - 7 = 15, the expected
        // figure. The two blue strokes are then joined inside it.
        QTest::newRow("new group of three is regrouped inside")
            << "<svg><path fill=\"red\"/><path fill=\"red\" stroke=\"blue\"/><path fill=\"red\" stroke=\"blue\"/></svg>" << 15
            << "<svg><g fill=\"red\"><path/><g stroke=\"blue\"><path/><path/></g></g></svg>";
        // The first pass saves 50 - 25 - 7 = 18 on the two stroked paths and 22 - 11 - 7 = 4 on
        // the others. The next pass finds fill red on both new groups and saves 4 more, 26 in
        // total, leaving the second group without attributes.
        QTest::newRow("passes repeat over new groups")
            << "<svg><path fill=\"red\" stroke=\"blue\"/><path fill=\"red\" stroke=\"blue\"/><path fill=\"red\"/><path fill=\"red\"/></svg>"
            << 26 << "<svg><g fill=\"red\"><g stroke=\"blue\"><path/><path/></g><g><path/><path/></g></g></svg>";
        QTest::newRow("inside the single top group")
            << "<svg><g><path fill=\"#F00\"/><path fill=\"#F00\"/></g></svg>" << 5
            << "<svg><g><g fill=\"#F00\"><path/><path/></g></g></svg>";
        QTest::newRow("nothing shared") << "<svg><path fill=\"red\"/><path fill=\"blue\"/></svg>" << 0
                                        << "<svg><path fill=\"red\"/><path fill=\"blue\"/></svg>";
        // The grouped paths come together where the first one stood, so y ends up behind the
        // group.
        QTest::newRow("positions that are not elements skipped")
            << "<svg>x<path fill=\"#F00\"/>y<path fill=\"#F00\"/></svg>" << 5 << "<svg>x<g fill=\"#F00\"><path/><path/></g>y</svg>";
    }
    void regroup()
    {
        QFETCH(QString, document);
        MSvgOptimizer optimizer(document.toUtf8());
        // This call does the regrouping as well as returning the saving, so it must come before
        // the document is written out.
        QTEST(optimizer.regroup(), "saving");
        QTEST(written(optimizer), "expected");
    }
};

VELTO_TEST_CLASS(TstSvgRegroup)
#include "tst_svgregroup.moc"
