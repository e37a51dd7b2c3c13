// Features of printable graphs: pens and brushes, construction rules, equality, evaluation and
// the stored form.

#include "carchive.h"
#include "mathclasses.h"
#include "mexception.h"
#include "mexpression.h"
#include "mgraphfeature.h"
#include "archivehelpers.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <functional>
#include <memory>

// Checks the graph feature classes: creation by class name, the pen and brush made from colour,
// width and line style, the rules applied on construction, equality, evaluation and byte layout.
// Several tests take their rows from the _data slot of the same name, which Qt Test pairs with
// them, and build a new feature for each row. The tests share no state beyond the class
// registration done once at the start. Line style 10 means solid, and the relation codes of a
// vertical line are 40 for <, 50 for >, 60 for <=, 70 for >= and 90 for a plain line.
class TstGraphFeatures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }

    void registeredByName_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QByteArray>("baseName");
        QTest::newRow("MGraphFeature") << QByteArray("MGraphFeature") << QByteArray("CObject");
        QTest::newRow("MVerticalLine") << QByteArray("MVerticalLine") << QByteArray("MGraphFeature");
        QTest::newRow("MGraphFunction") << QByteArray("MGraphFunction") << QByteArray("MGraphFeature");
        QTest::newRow("MGraphPoint") << QByteArray("MGraphPoint") << QByteArray("MGraphFeature");
        QTest::newRow("MGraph") << QByteArray("MGraph") << QByteArray("CObject");
        QTest::newRow("MLineGraph") << QByteArray("MLineGraph") << QByteArray("CObject");
        QTest::newRow("MInterval") << QByteArray("MInterval") << QByteArray("CObject");
    }

    // Each graph class is found by its name and makes an object of its own class.
    void registeredByName()
    {
        QFETCH(QByteArray, className);
        QFETCH(QByteArray, baseName);
        CRuntimeClass* record = findRuntimeClass(CString(className.constData()));
        QVERIFY(record);
        QCOMPARE(record->baseClassName(), CString(baseName.constData()));
        // The caller owns what createObject returns, so it goes straight into a unique_ptr and is
        // released even when a check below returns early.
        std::unique_ptr<CObject> made(record->createObject());
        QVERIFY(made);
        QCOMPARE(made->runtimeClass(), record);
    }

    void defaultPenAndBrush()
    {
        // The defaults are blue, 18 wide and solid. Flat caps and mitred joins are pinned too,
        // because Qt's own QPen defaults differ from both.
        const MGraphFeature feature;
        const QPen pen = feature.makePen();
        QCOMPARE(pen.color(), QColor(0, 0, 255));
        QCOMPARE(pen.width(), 18);
        QCOMPARE(pen.style(), Qt::SolidLine);
        QCOMPARE(pen.capStyle(), Qt::FlatCap);
        QCOMPARE(pen.joinStyle(), Qt::MiterJoin);
        QCOMPARE(feature.makeBrush().style(), Qt::SolidPattern);
        QCOMPARE(feature.makeBrush().color(), QColor(0, 0, 255));
    }

    void colourAndStyle_data()
    {
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("lineStyle");
        QTest::addColumn<QColor>("expected");
        QTest::addColumn<bool>("dashed");
        // The colour integer holds red in its low byte, then green, then blue: 0x0A0AFF gives red
        // 255, green 10, blue 10. Swapping the byte order would turn this row blue.
        QTest::newRow("red, solid") << 0x0A0AFF << 10 << QColor(255, 10, 10) << false;
        QTest::newRow("style 20") << 0x00FF00 << 20 << QColor(0, 255, 0) << true;
        // Only 10 counts as solid in these rows. A style that is neither 10 nor 20, here 3, is
        // treated like 20 and not rejected.
        QTest::newRow("any other style") << 0 << 3 << QColor(0, 0, 0) << true;
    }

    void colourAndStyle()
    {
        QFETCH(int, colour);
        QFETCH(int, lineStyle);
        QFETCH(QColor, expected);
        QFETCH(bool, dashed);
        const MGraphFeature feature(colour, 25, lineStyle);
        QCOMPARE(feature.makePen().color(), expected);
        QCOMPARE(feature.makePen().width(), 25);
        QCOMPARE(feature.makeBrush().color(), expected);
        QCOMPARE(feature.makePen().style(), dashed ? Qt::DashLine : Qt::SolidLine);
        // The brush follows the same style test as the pen, so a dashed outline goes with a
        // cross-hatched fill and a solid one with a solid fill.
        QCOMPARE(feature.makeBrush().style(), dashed ? Qt::CrossPattern : Qt::SolidPattern);
    }

    void strictVerticalLinesAreDashed_data()
    {
        QTest::addColumn<int>("relation");
        QTest::addColumn<int>("lineStyle");
        QTest::newRow("<") << 40 << 20;
        QTest::newRow(">") << 50 << 20;
        QTest::newRow("<=") << 60 << 10;
        QTest::newRow(">=") << 70 << 10;
        QTest::newRow("plain") << 90 << 10;
    }

    void strictVerticalLinesAreDashed()
    {
        QFETCH(int, relation);
        QFETCH(int, lineStyle);
        // The constructor is handed style 10 in every row, so the 20 expected for relations 40 and
        // 50 can come only from the constructor overriding its argument. The inclusive and plain
        // relations keep the 10.
        const MVerticalLine line(2.5, 0, 18, 10, relation);
        QCOMPARE(line.lineStyle(), lineStyle);
        QCOMPARE(line.relation(), relation);
        QCOMPARE(line.makePen().style(), lineStyle == 10 ? Qt::SolidLine : Qt::DashLine);
    }

    void functionVariable_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("variable");
        QTest::addColumn<QString>("kept");
        QTest::newRow("x^2 + 3") << "x^2+3" << int('x') << "x^2+3";
        QTest::newRow("2t - 1") << "2t-1" << int('t') << "2t-1";
        // Two different letters leave no single variable, so the expression is replaced by the
        // constant 1 and the variable becomes 0. The constant 7 also has variable 0 but keeps its
        // expression, so a 0 alone does not show that the input was replaced.
        QTest::newRow("x + y") << "x+y" << 0 << "1";
        QTest::newRow("7") << "7" << 0 << "7";
    }

    void functionVariable()
    {
        QFETCH(QString, typed);
        QFETCH(int, variable);
        QFETCH(QString, kept);
        const MGraphFunction function(MExpression(typed.toLatin1().constData()), 0, 18, 10, 60);
        QCOMPARE(int(function.variable()), variable);
        // The comparison is by mathematical equivalence, so the test does not depend on how the
        // kept expression is arranged internally.
        QVERIFY(MExpression::isEquivalent(function.expression(), MExpression(kept.toLatin1().constData())));
        // The relation must survive even in the row where the expression was replaced.
        QCOMPARE(function.relation(), 60);
    }

    void evaluateAt()
    {
        double result = -1;
        QVERIFY(MGraphFunction(MExpression("7"), 0, 18, 10, 90).evaluateAt(123.5, &result));
        QCOMPARE(result, 7.0);
        // The value is substituted for whichever letter the function uses, here t: 2 * 0.25 - 1 =
        // -0.5.
        QVERIFY(MGraphFunction(MExpression("2t-1"), 0, 18, 10, 90).evaluateAt(0.25, &result));
        QCOMPARE(result, -0.5);
        // The marker 42 shows that a failed evaluation leaves the output untouched: 1/x at 0
        // returns false and must not write a result.
        result = 42;
        QVERIFY(!MGraphFunction(MExpression("1/x"), 0, 18, 10, 90).evaluateAt(0, &result));
        QCOMPARE(result, 42.0);
        // A default function is the constant 1, the same expression that replaces one with two
        // variables.
        QVERIFY(MGraphFunction().evaluateAt(-3, &result));
        QCOMPARE(result, 1.0);
    }

    void equality()
    {
        // This differs from the next function in letter, order of terms, colour, width and style,
        // yet the two must be equal. Only the curve and the relation count.
        const MGraphFunction t(MExpression("2t+1"), 0xFF, 30, 20, 70);
        const MGraphFunction x(MExpression("1+2x"), 0, 18, 10, 70);
        QVERIFY(t.isEqual(x));
        QVERIFY(!t.isEqual(MGraphFunction(MExpression("1+2x"), 0, 18, 10, 60)));
        QVERIFY(!MGraphFunction(MExpression("1+2x"), 0, 18, 10, 90).isEqual(
            MGraphFunction(MExpression("1+2x"), 0, 18, 10, 60)));
        QVERIFY(!t.isEqual(MGraphFunction(MExpression("2x"), 0, 18, 10, 70)));

        // For vertical lines the relation is ignored as well: 90 equals 40 here, unlike the
        // functions above.
        QVERIFY(MVerticalLine(1.5, 0, 18, 10, 90).isEqual(MVerticalLine(1.5, 0xFF, 30, 20, 40)));
        // The position is compared exactly, so even the next representable double after 1.5 makes
        // a different line.
        QVERIFY(!MVerticalLine(1.5, 0, 18, 10, 90).isEqual(MVerticalLine(std::nextafter(1.5, 2.0), 0, 18, 10, 90)));

        // Coordinates compare as mathematics.
        const MGraphPoint p(MOrderedPair(MExpression(1), MExpression("1/2")), 0, 18, 10);
        // 2/2 matches 1 and 2/4 matches 1/2, while the differing colour is ignored. The next check
        // swaps the coordinates to show that their order matters.
        QVERIFY(p.isEqual(MGraphPoint(MOrderedPair(MExpression("2/2"), MExpression("2/4")), 0xFF, 18, 10)));
        QVERIFY(!p.isEqual(MGraphPoint(MOrderedPair(MExpression("1/2"), MExpression(1)), 0, 18, 10)));
    }

    // Every kind reads back what it wrote, found by its class name.
    void storedForm()
    {
        std::vector<std::unique_ptr<MGraphFeature>> features;
        features.push_back(std::make_unique<MGraphFeature>(0x123456, 22, 20));
        features.push_back(std::make_unique<MVerticalLine>(-2.25, 0xFF, 30, 10, 60));
        features.push_back(std::make_unique<MGraphFunction>(MExpression("x^2-3"), 0xAA, 12, 20, 50));
        // The values 1, 2 and 3 differ from each other and from the defaults, so fields read back
        // in the wrong order would show up.
        features.push_back(std::make_unique<MGraphPoint>(MOrderedPair(MExpression(3), MExpression("-1/2")), 1, 2, 3));
        for (const auto& feature : features) {
            const QByteArray bytes = objectBytes(feature.get());
            std::unique_ptr<CObject> back(loadedObject(bytes));
            QVERIFY(back);
            QCOMPARE(back->runtimeClass(), feature->runtimeClass());
            // Writing the loaded object again must give identical bytes, which also covers stored
            // values that the checks below do not read one by one.
            QCOMPARE(objectBytes(back.get()), bytes);
            // The cast relies on the class comparison above, since QCOMPARE returns from the test
            // when it fails. A plain MGraphFeature matches none of the branches below and is
            // covered by the common fields alone.
            auto* loaded = static_cast<MGraphFeature*>(back.get());
            QCOMPARE(loaded->color(), feature->color());
            QCOMPARE(loaded->width(), feature->width());
            QCOMPARE(loaded->lineStyle(), feature->lineStyle());
            if (auto* line = dynamic_cast<MVerticalLine*>(loaded)) {
                QVERIFY(line->isEqual(*static_cast<MVerticalLine*>(feature.get())));
                // The relation needs its own check because isEqual on vertical lines does not look
                // at it.
                QCOMPARE(line->relation(), 60);
            } else if (auto* function = dynamic_cast<MGraphFunction*>(loaded)) {
                QVERIFY(function->isEqual(*static_cast<MGraphFunction*>(feature.get())));
                QCOMPARE(function->variable(), 'x');
            } else if (auto* point = dynamic_cast<MGraphPoint*>(loaded)) {
                QVERIFY(point->isEqual(*static_cast<MGraphPoint*>(feature.get())));
            }
        }
        // The base part comes first: version 1, colour 0xFF, width 0x12 = 18 and style 0x14 = 20,
        // which is the dashed style forced by relation 40 and not the 10 passed in. Then follow
        // the line's own version 1, the position 1.0 as a little-endian double and the relation
        // 0x28 = 40, 32 bytes in total.
        QCOMPARE(spacedHex(serializedBytes(MVerticalLine(1.0, 0xFF, 18, 10, 40))),
                 spacedHex(hexBytes("01 00 00 00  ff 00 00 00  12 00 00 00  14 00 00 00"
                                    "  01 00 00 00  00 00 00 00 00 00 f0 3f  28 00 00 00")));
    }

    void futureVersions_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<bool>("basePart");
        for (const char* name : {"MGraphFeature", "MVerticalLine", "MGraphFunction", "MGraphPoint"}) {
            QTest::addRow("%s base part", name) << QByteArray(name) << true;
            // The base class has no further part of its own, so the four names give seven rows.
            if (QByteArray(name) != "MGraphFeature")
                QTest::addRow("%s own part", name) << QByteArray(name) << false;
        }
    }

    // A part's version above 1 is refused before its fields are read.
    void futureVersions()
    {
        QFETCH(QByteArray, className);
        QFETCH(bool, basePart);
        QByteArray data;
        {
            CArchive ar(&data, CArchive::Store);
            if (basePart) {
                ar.writeInt32(2);
            } else {
                MGraphFeature base;
                // The derived part carries its own version after the base fields. A complete,
                // valid base part is written first, so that loading gets past it and meets the 2
                // in the second version.
                base.MGraphFeature::serialize(ar);
                ar.writeInt32(2);
            }
            ar.detach();
        }
        // The zeros supply more bytes after the version, so that the refusal comes from the
        // version number and not from running out of data.
        data.append(QByteArray(64, '\0'));
        std::unique_ptr<CObject> object(findRuntimeClass(CString(className.constData()))->createObject());
        CArchive ar(&data, CArchive::Load);
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, object->serialize(ar));
    }
};

VELTO_TEST_CLASS(TstGraphFeatures)
#include "tst_graphfeatures.moc"
