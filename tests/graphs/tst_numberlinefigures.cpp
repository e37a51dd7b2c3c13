// Number lines as figures, and the words that describe them.

#include "graphdescriptions.h"
#include "graphtesthelpers.h"
#include "mathclasses.h"
#include "mlabel.h"
#include "mlinegraph.h"
#include "mlinesegment.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpointelement.h"
#include "mshape.h"
#include "msimplecircle.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "figuretesthelpers.h"
#include "testregistry.h"

#include <QTest>

#include <limits>
#include <cstdlib>
#include <memory>

namespace {

// Turns number lines into figures and checks the tree of shapes that results, along with the
// sentences describing it. toShape yields the axis, ticks and labels, while intervalsShape yields
// one group per interval with its segment, arrowheads and circles. Positions use the same twip
// layout as painting, but the axis lies at y = 0 and y grows upward. The describing functions feed
// both the figures' descriptions and the accessible text, so their wording is compared in full.
// The constant marks an interval end without bound.
constexpr double rayEnd = 9999999.9;

template <class T>
QList<T*> childrenOfClass(const MShape& shape)
{
    // Looks at direct children, not deeper ones, and keeps their order, which several tests rely
    // on. The pointers still belong to the shape and must not outlive it.
    QList<T*> found;
    for (MGeometryElement* child : shape.children()) {
        if (auto* typed = dynamic_cast<T*>(child))
            found.append(typed);
    }
    return found;
}

std::unique_ptr<MShape> intervalsOf(const MInterval& interval, int colour = 0xFF0000)
{
    MLineGraph line;
    line.addInterval(interval);
    // intervalsShape hands over a new shape, so it goes straight into a unique_ptr. It does not
    // depend on the local line afterwards. The default line's range of -10 to 10 sets the
    // positions the tests expect.
    return std::unique_ptr<MShape>(line.intervalsShape(colour, 200));
}

} // namespace

class TstNumberLineFigures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }

    void toShapeOfTheDefaultLine_data()
    {
        QTest::addColumn<int>("extra");
        QTest::newRow("no extra length") << 0;
        QTest::newRow("100 beyond each end") << 100;
    }

    void toShapeOfTheDefaultLine()
    {
        QFETCH(int, extra);
        // The colour number keeps red in its lowest byte: 0x0000C8 is red 200, as the QColor
        // checks below expect. The next argument is the opacity, then come the label size in
        // points and the extra axis length.
        std::unique_ptr<MShape> shape(MLineGraph().toShape(0x0000C8, 128, 7.0, extra));
        QVERIFY(shape);
        QCOMPARE(shape->name(), CString("Line Graph"));
        QCOMPARE(shape->layoutMode(), int(MShape::KeepOwnCoordinates));
        QCOMPARE(shape->description(), CString("A blank number line from -10 to 10, tick marks every 2 units."));

        // The axis runs from -extra to 3380 + extra; pulled-in arrowheads move its ends 60 inward.
        auto* axis = dynamic_cast<MLineSegment*>(shape->childAt(0));
        QVERIFY(axis);
        QCOMPARE(axis->segment()->name(), CString("Axis"));
        // With an extra length of 100 the axis would start at -100, and the arrowhead pulls that
        // in to -40. The ticks do not move with the extra length.
        COMPARE_POINT(axis->startPoint(), MPoint(-extra + 60, 0));
        COMPARE_POINT(axis->endPoint(), MPoint(3380 + extra - 60, 0));
        QCOMPARE(axis->segment()->style().width(), 24);
        QCOMPARE(axis->segment()->style().penCode(), MElementStyle::normalizePenCode(0));
        QCOMPARE(axis->segment()->style().color(), QColor(200, 0, 0, 128));
        const QList<MSimplePolygon*> arrows = childrenOfClass<MSimplePolygon>(*axis);
        QCOMPARE(arrows.size(), 2);
        for (MSimplePolygon* arrow : arrows)
            QCOMPARE(arrow->style().color(), QColor(200, 0, 0, 128));

        // The axis's own line sits inside the axis group and not directly in the shape, so this
        // finds the ticks alone.
        const QList<MSimpleLineSegment*> ticks = childrenOfClass<MSimpleLineSegment>(*shape);
        QCOMPARE(ticks.size(), 11);
        for (int i = 0; i < 11; ++i) {
            CString name;
            name.format("x = %i Tick", -10 + 2 * i);
            QCOMPARE(ticks.at(i)->name(), name);
            // Tick i stands for -10 + 2 * i, and two units are 288 twips: i = 5 is the value 0 at
            // 250 + 1440 = 1690.
            COMPARE_POINT(ticks.at(i)->start(), MPoint(250 + 288 * i, 48));
            COMPARE_POINT(ticks.at(i)->end(), MPoint(250 + 288 * i, -48));
            QCOMPARE(ticks.at(i)->style().width(), 16);
        }
        // Each label comes right after its tick, hung from 64 below the axis.
        const QList<MLabel*> labels = childrenOfClass<MLabel>(*shape);
        // Without this check a figure with no labels would pass, as the loop would have nothing to
        // look at.
        QVERIFY(!labels.isEmpty());
        for (MLabel* label : labels) {
            const int index = shape->children().indexOf(label);
            // A label's tick is found by its place in the child list, so the order of tick, then
            // label is part of what is checked.
            auto* tick = dynamic_cast<MSimpleLineSegment*>(shape->childAt(index - 1));
            QVERIFY(tick);
            QCOMPARE(label->anchor().x, tick->start().x);
            QCOMPARE(label->anchor().y, -64.0);
            QCOMPARE(label->alignment(), 12);
            // Text sizes are in twentieths of a point: 7 * 20 = 140.
            QCOMPARE(label->content().at(0)->size(), 140);
            QCOMPARE(label->content().at(0)->color(), 0x0000C8);
            CString name = tick->name();
            name.replaceAll(" Tick", " Label");
            QCOMPARE(label->name(), name);
        }
    }

    // At 7 points the default line labels every tick, -10 and 10 included.
    void defaultLineLabelsEveryTick()
    {
        std::unique_ptr<MShape> shape(MLineGraph().toShape(0, 255, 7.0, 0));
        QStringList names;
        for (MLabel* label : childrenOfClass<MLabel>(*shape))
            names << label->name().toQString();
        QCOMPARE(names.size(), 11);
        QCOMPARE(names.first(), QStringLiteral("x = -10 Label"));
        QCOMPARE(names.last(), QStringLiteral("x = 10 Label"));
    }

    // An open end's ring is filled with the page colour over the axis and its tick; a closed end
    // is a disc of the interval's colour.
    void openCirclesAreFilled()
    {
        std::unique_ptr<MShape> shape = intervalsOf(MInterval(0, -1.5, 2, 1));
        auto* figure = dynamic_cast<MLineSegment*>(shape->childAt(0));
        QVERIFY(figure);
        const QList<MPointElement*> insides = childrenOfClass<MPointElement>(*figure);
        QCOMPARE(insides.size(), 1);
        // -1.5 is 8.5 units from min, so the centre is at 250 + 8.5 * 144 = 1474.
        COMPARE_POINT(insides.first()->point(), MPoint(1474, 0));
        QCOMPARE(insides.first()->style().color(), QColor(0xFE, 0xFE, 0xFF));
        // Out to the ring's middle, drawn before the ring.
        QCOMPARE(insides.first()->style().width(), 120);
        const QList<MGeometryElement*> children = figure->children();
        const QList<MSimpleCircle*> circles = childrenOfClass<MSimpleCircle>(*figure);
        // Later children are drawn over earlier ones, so the filling has to come first or it would
        // hide the inner half of the ring.
        QVERIFY(children.indexOf(insides.first()) < children.indexOf(circles.first()));

        // The answer colouring leaves the inside alone.
        MShape coloured(*shape);
        // With red in the lowest byte, this number is the same colour as the QColor with FE, FE
        // and FF. It is passed as a list of one colour that the recolouring must leave alone.
        const int spared = 0xFFFEFE;
        coloured.setColorDeep(240, &spared, 1);
        auto* colouredFigure = dynamic_cast<MLineSegment*>(coloured.childAt(0));
        QCOMPARE(childrenOfClass<MPointElement>(*colouredFigure).first()->style().color(), QColor(0xFE, 0xFE, 0xFF));
    }

    void labelSizeIgnoresTheSign()
    {
        // A negative size counts by its magnitude, so -7 gives the same 140 as 7.
        std::unique_ptr<MShape> shape(MLineGraph(0, 10, 2.0).toShape(0, 255, -7.0, 0));
        const QList<MLabel*> labels = childrenOfClass<MLabel>(*shape);
        QCOMPARE(labels.size(), 11);
        QCOMPARE(labels.first()->content().at(0)->size(), 140);
        // The ticks are one unit apart here, and the description then leaves out the tick step.
        QCOMPARE(shape->description(), CString("A blank number line from 0 to 10."));
    }

    // Labels of five digits and more are grouped by thousands as data lists print them, with a
    // minus sign; shorter ones stay as they are.
    void longLabelsGrouped_data()
    {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("six digits") << 440000 << 480000;
        QTest::newRow("negative") << -30000 << -10000;
        QTest::newRow("across ten thousand") << 8000 << 12000;
        QTest::newRow("years") << 1990 << 2010;
    }
    void longLabelsGrouped()
    {
        QFETCH(int, low);
        QFETCH(int, high);
        std::unique_ptr<MShape> shape(MLineGraph(low, high, 3.0).toShape(0, 255, 10.0, 0));
        QVERIFY(shape);
        const QList<MLabel*> labels = childrenOfClass<MLabel>(*shape);
        // At least two labels are required, so the comparison below cannot pass for lack of
        // anything to compare.
        QVERIFY(labels.size() >= 2);
        for (MLabel* label : labels) {
            const QString name = label->name().toQString();
            // The value is read from the label's name, which stays ungrouped: "x = -30000 Label"
            // without its first 4 characters and the ending gives -30000.
            const int value = name.mid(4, name.indexOf(QLatin1String(" Label")) - 4).toInt();
            QString digits = QString::number(std::abs(value));
            if (digits.size() >= 5) {
                // Commas go in from the right, so an insertion never shifts the places still to
                // come. For 440000 k is 3, giving 440,000, and then 0, which ends the loop.
                for (int k = digits.size() - 3; k > 0; k -= 3)
                    digits.insert(k, QLatin1Char(','));
            }
            // The sign is added after grouping so that it is not counted as a digit, and it is the
            // true minus sign U+2212, not a hyphen.
            const QString expected = value < 0 ? QChar(0x2212) + digits : digits;
            QCOMPARE(label->content().toPlainText().toQString(), expected);
        }
    }

    void noShapeForAnUnusableLine()
    {
        // An unusable line yields a null pointer, not an empty shape, so callers have to test the
        // result.
        QVERIFY(!MLineGraph(0, 10, 0.0).toShape(0, 255, 7, 0));
        QVERIFY(!MLineGraph(4, 4, 2.0).toShape(0, 255, 7, 0));
    }

    void rayToTheLeft()
    {
        std::unique_ptr<MShape> shape = intervalsOf(MInterval(0, -rayEnd, 3, 1));
        QCOMPARE(shape->name(), CString("Intervals"));
        QCOMPARE(shape->description(),
                 CString("On the number line: a shaded ray from a closed circle at 3 extending left."));
        auto* figure = dynamic_cast<MLineSegment*>(shape->childAt(0));
        QVERIFY(figure);
        QCOMPARE(figure->name(), CString("Interval 1 Group"));
        QCOMPARE(figure->segment()->style().width(), 50);
        // The start went from 0 to -31, then the pulled-in arrowhead moved it 1.75 * 50 + 18 inward.
        COMPARE_POINT(figure->startPoint(), MPoint(-31 + 105.5, 0));
        COMPARE_POINT(figure->endPoint(), MPoint(2122, 0));
        QCOMPARE(childrenOfClass<MSimplePolygon>(*figure).size(), 1);
        const QList<MSimpleCircle*> circles = childrenOfClass<MSimpleCircle>(*figure);
        QCOMPARE(circles.size(), 1);
        QCOMPARE(circles.first()->name(), CString("Closed Circle"));
        COMPARE_POINT(circles.first()->centre(), MPoint(2122, 0));
        QCOMPARE(circles.first()->radius(), 36.0);
        // A radius of 36 stroked 72 wide reaches from the centre out to 72, which makes a solid
        // disc without any fill.
        QCOMPARE(circles.first()->style().width(), 72);
        // The helper's default colour 0xFF0000 is blue, since red is in the lowest byte.
        QCOMPARE(circles.first()->style().color(), QColor(0, 0, 255, 200));
    }

    void openAndClosedEnds_data()
    {
        QTest::addColumn<double>("thickness");
        QTest::newRow("factor 1") << 1.0;
        QTest::newRow("factor 1.5") << 1.5;
    }

    void openAndClosedEnds()
    {
        QFETCH(double, thickness);
        // The factor has to be in force before the shape is built, because the sizes are fixed at
        // that point.
        GraphThicknessGuard guard(thickness);
        std::unique_ptr<MShape> shape = intervalsOf(MInterval(0, -1.5, 2, 1));
        QCOMPARE(MLineGraph::describeInterval(MInterval(0, -1.5, 2, 1)),
                 CString("a shaded segment from an open circle at -1.5 to a closed circle at 2"));
        auto* figure = dynamic_cast<MLineSegment*>(shape->childAt(0));
        // At an open end the segment stops at the ring, so it does not run through the hole: 1474
        // + 60 = 1534, or 1564 at factor 1.5. At a closed end it runs to the centre, under the
        // disc.
        COMPARE_POINT(figure->startPoint(), MPoint(1474 + 60 * thickness, 0));
        COMPARE_POINT(figure->endPoint(), MPoint(1978, 0));
        const QList<MSimpleCircle*> circles = childrenOfClass<MSimpleCircle>(*figure);
        QCOMPARE(circles.size(), 2);
        QCOMPARE(circles.at(0)->name(), CString("Open Circle"));
        COMPARE_POINT(circles.at(0)->centre(), MPoint(1474, 0));
        QCOMPARE(circles.at(0)->radius(), 60 * thickness);
        // The ring's radius grows with the factor, but its line stays 24 wide.
        QCOMPARE(circles.at(0)->style().width(), 24);
        QCOMPARE(circles.at(1)->name(), CString("Closed Circle"));
    }

    void singlePointAndEmptyList()
    {
        std::unique_ptr<MShape> point = intervalsOf(MInterval(1, 4, 4, 1));
        QCOMPARE(point->description(), CString("On the number line: a closed circle at 4."));
        const QList<MSimpleCircle*> circles = childrenOfClass<MSimpleCircle>(*dynamic_cast<MShape*>(point->childAt(0)));
        // Both ends of a single point draw a circle on the same spot, while the description
        // mentions one.
        QCOMPARE(circles.size(), 2);
        QCOMPARE(circles.at(0)->centre().x, circles.at(1)->centre().x);

        // A line without intervals still gives a shape, with no children and no description,
        // whereas toShape gives null for an unusable line.
        std::unique_ptr<MShape> empty(MLineGraph().intervalsShape(0, 255));
        QCOMPARE(empty->childCount(), 0);
        QVERIFY(empty->description().isEmpty());
    }

    void describeIntervals_data()
    {
        QTest::addColumn<QList<double>>("ends");   // low, high, low flag, high flag per interval
        QTest::addColumn<QString>("words");
        QTest::newRow("whole line") << QList<double>{-rayEnd, rayEnd, 0, 0}
                                    << "On the number line: the entire number line shaded.";
        QTest::newRow("ray right, open")
            << QList<double>{2.5, rayEnd, 0, 0}
            << "On the number line: a shaded ray from an open circle at 2.5 extending right.";
        QTest::newRow("two items") << QList<double>{-rayEnd, -1, 0, 0, 4, 4, 1, 1}
                                   << "On the number line: a shaded ray from an open circle at -1 extending left, and "
                                      "a closed circle at 4.";
        // Every item after the first is joined with ", and", not just the last. A point with both
        // flags 0 reads as an open circle.
        QTest::newRow("three items") << QList<double>{0, 1, 1, 1, 2, 3, 0, 0, 5, 5, 0, 0}
                                     << "On the number line: a shaded segment from a closed circle at 0 to a closed "
                                        "circle at 1, and a shaded segment from an open circle at 2 to an open circle "
                                        "at 3, and an open circle at 5.";
    }

    void describeIntervals()
    {
        QFETCH(QList<double>, ends);
        QFETCH(QString, words);
        GermanLocale german;
        MLineGraph line;
        for (qsizetype i = 0; i + 3 < ends.size(); i += 4)
            line.addInterval(MInterval(int(ends.at(i + 2)), ends.at(i), ends.at(i + 1), int(ends.at(i + 3))));
        QCOMPARE(line.describeIntervals().toQString(), words);
    }

    // The line as a figure reads: blank, or with its intervals; the tick step where it is not 1.
    void accessibleText()
    {
        // Six units on 2 inches are 480 twips each, so the ticks step by 1 and the text does not
        // mention them.
        MLineGraph line(-3, 3, 2.0);
        QCOMPARE(line.accessibleText().toQString(), QString("A blank number line from -3 to 3."));
        line.addInterval(MInterval(1, 2, rayEnd, 0));
        QCOMPARE(line.accessibleText().toQString(),
                 QString("A number line from -3 to 3.  On the number line: a shaded ray from a closed circle at 2 "
                         "extending right."));
        // -10 to 10 on two inches steps its ticks by 2, as its figure does.
        const MLineGraph wide;
        std::unique_ptr<MShape> figure(wide.toShape(0, 255, 8, 0));
        // The accessible text and the figure's description must agree word for word, so a change
        // to one wording has to reach the other.
        QCOMPARE(wide.accessibleText(), figure->description());
        QVERIFY(figure->description().toQString().contains(QLatin1String("tick marks every 2 units")));
        // A reversed range cannot be drawn and is described by no text at all.
        QVERIFY(MLineGraph(3, -3, 2.0).accessibleText().isEmpty());
    }

    void formatNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("2") << 2.0 << "2";
        QTest::newRow("2.5") << 2.5 << "2.5";
        QTest::newRow("-3") << -3.0 << "-3";
        // Every digit, never an exponent: "%g" would give 1e+20, 2.14748e+09 and -7.39645e-05.
        QTest::newRow("10^20") << 1e20 << "100000000000000000000";
        QTest::newRow("just above the int range") << 2147483648.0 << "2147483648";
        // The expected text stops after 16 decimals, which is 12 significant digits for this
        // value.
        QTest::newRow("-1/13520") << -1.0 / 13520 << "-0.0000739644970414";
        QTest::newRow("millions and a half") << 2383030.5 << "2383030.5";
        QTest::newRow("lowest int") << -2147483648.0 << "-2147483648";
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "nan";
        // Negative zero loses its sign, so a reader does not see "-0".
        QTest::newRow("-0") << -0.0 << "0";
    }

    // Values beyond the int range are never truncated; "." under a comma-decimal locale.
    void formatNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        GermanLocale german;
        // Inside the class the plain name means this test slot; the leading :: is needed to reach
        // the function under test.
        QCOMPARE(::formatNumber(value).toQString(), text);
    }

    void formatPoint()
    {
        GermanLocale german;
        // The comma separates the coordinates, so a decimal comma taken from the locale would make
        // the pair unreadable: (1, -2,5).
        QCOMPARE(::formatPoint(1, -2.5), CString("(1, -2.5)"));
    }
};

VELTO_TEST_CLASS(TstNumberLineFigures)
#include "tst_numberlinefigures.moc"
