/*
 * Checks that the settings of a coordinate plane agree in three places: their own fields, the
 * controls bound to them and their stored bytes. The control tests attach a fixture's widgets,
 * call updateControls() where the boxes must first show the fields, then act on a widget and read
 * the fields back. A spy on changedByUser counts the signals, which tells a user's change from a
 * mere refresh. The storage tests use no widgets: they fill the fields through setters, pass them
 * through serializedBytes and serializeFrom, and compare values or what the built graph paints.
 */
#include "archivehelpers.h"
#include "graphcontrolsfixture.h"
#include "mexception.h"
#include "mgeometrygraph.h"
#include "mgraphsettings.h"
#include "mmathlist.h"
#include "recordingsink.h"
#include "testregistry.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <limits>

namespace {

// What painting a plane records: every text with its place, and the count of each kind of stroke.
QStringList paintedPlane(MGeometryGraph* plane)
{
    MMathList list;
    // The plane is painted as part of a math list, from origin 0,0, so the recorded positions of
    // two planes can be compared directly.
    list.appendShape(plane);
    RecordingImageContext drawing;
    int origin[2] = {0, 0};
    list.paint(drawing.ctx.get(), origin, 0);
    QStringList out;
    for (const RecordingSink::Text& text : drawing.sink.texts)
        out << QStringLiteral("%1@%2,%3").arg(text.text).arg(text.point.x()).arg(text.point.y());
    out << QStringLiteral("lines %1 polylines %2 paths %3")
               .arg(drawing.sink.lines.size())
               .arg(drawing.sink.polylines.size())
               .arg(drawing.sink.strokedPaths.size());
    return out;
}

} // namespace

// Sizes are kept in twips, 1440 to the inch, whatever unit the boxes show: 2880.0 is 2 inches or
// 5.08 cm.
class TstGraphSettings : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAndGoldenBytes()
    {
        MGraphSettings settings;
        // Numbers are little-endian, so f8ffffff is -8, and a string is a length byte followed by
        // its characters. These bytes fix the stored format: a change in field order, width or
        // default value fails here.
        const QByteArray expected = QByteArray::fromHex(
            "01000000"                          // version
            "000000000080a640" "000000000080a640" // 2880.0, 2880.0
            "f8ffffff" "08000000" "f8ffffff" "08000000" "01000000" "01000000"
            "0178" "0179" "00"                  // "x", "y", ""
            "01000000" "01000000" "00000000" "01000000" "00000000");
        QCOMPARE(serializedBytes(settings).toHex(), expected.toHex());

        QByteArray future = expected;
        // Changes only the low byte of the version, from 1 to 2. Everything after it stays valid,
        // so the exception can come only from the version.
        future[0] = 2;
        MGraphSettings read;
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, serializeFrom(read, future));
    }

    // Copies carry the values, never the bound controls.
    void copiesCarryValuesOnly()
    {
        GraphControlsFixture fixture;
        MGraphSettings bound;
        bound.setStandardSize(4.0, 4.0);
        bound.attachControls(fixture.controls);
        bound.setRange(-3, 5, -2, 7);
        MGraphSettings copy(bound);
        QCOMPARE(copy.xMin, -3);
        QCOMPARE(copy.yMax, 7);
        QVERIFY(!copy.controls().physicalWidth);
        MGraphSettings assigned;
        assigned = bound;
        QVERIFY(!assigned.controls().xMin);
        QCOMPARE(assigned.xMax, 5);
        QSignalSpy spy(&copy, &MGraphSettings::changedByUser);
        // The spin box is still wired to the original, so its xMin becomes -1. The copy must keep
        // -3 and emit nothing.
        fixture.widget<QSpinBox>(fixture.controls.xMin)->setValue(-1);
        QCOMPARE(bound.xMin, -1);
        QCOMPARE(copy.xMin, -3);
        QCOMPARE(spy.count(), 0);
    }

    void unitSwitchConvertsTheBoxesOnly()
    {
        GraphControlsFixture fixture;
        MGraphSettings settings;
        settings.attachControls(fixture.controls);
        settings.updateControls();
        QSignalSpy spy(&settings, &MGraphSettings::changedByUser);
        // Index 1 is centimetres. The boxes go from 2 inches to 5.08, but the twips stay at 2880
        // and no signal is sent, because the size itself has not changed.
        fixture.widget<QComboBox>(fixture.controls.physicalUnits)->setCurrentIndex(1);
        QCOMPARE(fixture.widget<QDoubleSpinBox>(fixture.controls.physicalWidth)->value(), 5.08);
        QCOMPARE(fixture.widget<QDoubleSpinBox>(fixture.controls.physicalHeight)->value(), 5.08);
        QCOMPARE(settings.physicalWidth, 2880.0);
        QCOMPARE(spy.count(), 0);

        // A value typed in centimetres is read in centimetres.
        fixture.widget<QDoubleSpinBox>(fixture.controls.physicalWidth)->setValue(2.54);
        QCOMPARE(settings.physicalWidth, 1440.0);
        QCOMPARE(spy.count(), 1);
    }

    void sizeButtons()
    {
        GraphControlsFixture fixture;
        MGraphSettings settings;
        // The standard size matters only for the reset button further down; the boxes still start
        // at 2 inches.
        settings.setStandardSize(1.3, 1.3);
        settings.attachControls(fixture.controls);
        settings.updateControls();
        QSignalSpy spy(&settings, &MGraphSettings::changedByUser);
        auto* width = fixture.widget<QDoubleSpinBox>(fixture.controls.physicalWidth);
        // One step multiplies by 1.1: 2.0 becomes 2.2 inches, which is 3168 twips. Width and
        // height change together but must send a single signal.
        fixture.widget<QToolButton>(fixture.controls.bigger)->click();
        QCOMPARE(width->value(), 2.2);
        QCOMPARE(settings.physicalWidth, 3168.0);
        QCOMPARE(settings.physicalHeight, 3168.0);
        QCOMPARE(spy.count(), 1);

        // 12 inches is the upper limit. A further step would give 13.2 and is held at 12.
        width->setValue(12);
        fixture.widget<QToolButton>(fixture.controls.bigger)->click();
        QCOMPARE(width->value(), 12.0);
        QCOMPARE(settings.physicalWidth, 12.0 * 1440);

        // The step down divides by 1.1 and does not multiply by 0.9: 12 / 1.1 is 10.909, shown as
        // 10.91, where the other rule would give 10.8.
        fixture.widget<QToolButton>(fixture.controls.smaller)->click();
        QCOMPARE(width->value(), 10.91);

        // Reset in centimetres shows the rounded standard size, and the twips follow what is shown.
        fixture.widget<QComboBox>(fixture.controls.physicalUnits)->setCurrentIndex(1);
        // 1.3 inches is 3.302 cm, shown as 3.30. The twips come from the shown value, about
        // 1870.87, and not from the exact 1872.
        fixture.widget<QToolButton>(fixture.controls.resetPhysicalSize)->click();
        QCOMPARE(width->value(), 3.30);
        QCOMPARE(settings.physicalWidth, 3.30 * 1440 / 2.54);
        QCOMPARE(settings.physicalHeight, 3.30 * 1440 / 2.54);
    }

    void presets_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QList<int>>("window"); // xMin, xMax, xUnits, yMin, yMax, yUnits
        QTest::newRow("+-5") << 0 << QList<int>{-5, 5, 1, -5, 5, 1};
        QTest::newRow("+-8") << 1 << QList<int>{-8, 8, 1, -8, 8, 1};
        QTest::newRow("+-180 degrees") << 2 << QList<int>{-180, 180, 2, -2, 2, 1};
        QTest::newRow("+-360 degrees") << 3 << QList<int>{-360, 360, 2, -2, 2, 1};
        // The ends are whole numbers, so the window is rounded outwards: pi is about 3.14 and
        // gives 4, and 2 pi is about 6.28 and gives 7.
        QTest::newRow("+-pi") << 4 << QList<int>{-4, 4, 3, -2, 2, 1};
        QTest::newRow("+-2pi") << 5 << QList<int>{-7, 7, 3, -2, 2, 1};
    }
    void presets()
    {
        QFETCH(int, number);
        QFETCH(QList<int>, window);
        GraphControlsFixture fixture;
        MGraphSettings settings;
        // A window that matches none of the presets, so each row has to change the range.
        settings.setRange(-1, 1, -1, 1);
        settings.attachControls(fixture.controls);
        settings.updateControls();
        QSignalSpy spy(&settings, &MGraphSettings::changedByUser);
        QMenu* menu = fixture.widget<QPushButton>(fixture.controls.logicalSizePresets)->menu();
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 6);
        menu->actions().at(number)->trigger();
        QCOMPARE((QList<int>{settings.xMin, settings.xMax, settings.xUnits, settings.yMin, settings.yMax, settings.yUnits}),
                 window);
        // Unit kinds start at 1 and combo box entries at 0, hence the subtraction.
        QCOMPARE(fixture.widget<QComboBox>(fixture.controls.xUnits)->currentIndex(), window.at(2) - 1);
        QCOMPARE(fixture.widget<QSpinBox>(fixture.controls.xMin)->value(), window.at(0));
        // A preset changes several fields at once but must count as one user change.
        QCOMPARE(spy.count(), 1);
    }

    void presetMenuTexts()
    {
        GraphControlsFixture fixture;
        MGraphSettings settings;
        settings.attachControls(fixture.controls);
        QStringList texts;
        for (QAction* action : fixture.widget<QPushButton>(fixture.controls.logicalSizePresets)->menu()->actions())
            texts << action->text();
        // The order matters as well as the wording, since presets() picks its menu entries by
        // position.
        QCOMPARE(texts, (QStringList{QStringLiteral("\u00B15"), QStringLiteral("\u00B18"), QStringLiteral("\u00B1180\u00B0"),
                                     QStringLiteral("\u00B1360\u00B0"), QStringLiteral("\u00B1\u03C0"),
                                     QStringLiteral("\u00B12\u03C0")}));
    }

    void checkBoxes()
    {
        GraphControlsFixture fixture;
        MGraphSettings settings;
        settings.attachControls(fixture.controls);
        settings.updateControls();
        auto* fractional = fixture.widget<QCheckBox>(fixture.controls.fractionalGridlines);
        // The box is the inverse of the field: checked means noFractionalGridlines is 0, and the
        // click that clears it sets the field to 1.
        QVERIFY(fractional->isChecked());
        QSignalSpy spy(&settings, &MGraphSettings::changedByUser);
        fractional->click();
        QCOMPARE(settings.noFractionalGridlines, 1);
        fixture.widget<QCheckBox>(fixture.controls.squareAspectRatio)->click();
        QCOMPARE(settings.squareAspectRatio, 1);
        fixture.widget<QCheckBox>(fixture.controls.labelAxes)->click();
        QCOMPARE(settings.labelAxes, 0);
        QCOMPARE(spy.count(), 3);

        // Loading the fields into the controls emits nothing.
        settings.setOptions(1, 1, 0, 1, 0);
        settings.updateControls();
        QVERIFY(fractional->isChecked());
        QCOMPARE(spy.count(), 3);
    }

    void storedSettingsBuildTheSameGraph()
    {
        MGraphSettings settings;
        settings.setPhysicalSize(4320, 2880);
        settings.setRange(-6, 6, -3, 5);
        settings.setAxisUnits(3, 1);
        settings.setOptions(1, 1, 0, 1, 1);
        settings.xAxisName = "t";
        settings.graphName = "Plane";
        MGraphSettings read;
        serializeFrom(read, serializedBytes(settings));
        QVERIFY(!read.controls().physicalWidth);
        QCOMPARE(read.graphName, CString("Plane"));
        const QStringList before = paintedPlane(settings.makeGraph());
        // Two empty pictures would also be equal. The last entry holds the stroke counts, so more
        // than five entries means at least five texts were painted.
        QVERIFY(before.size() > 5);
        QCOMPARE(paintedPlane(read.makeGraph()), before);
    }

    // Stored values no dialog can make: sizes that are no number are refused, the rest read as the
    // boxes would clamp them.
    void storedValuesOutOfReach_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<QList<int>>("window"); // xMin, xMax, yMin, yMax, xUnits, yUnits
        QTest::addColumn<bool>("refused");
        QTest::addColumn<double>("readWidth");
        QTest::addColumn<QList<int>>("readWindow");
        const QList<int> plain{-8, 8, -8, 8, 1, 1};
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        // The load throws for the refused rows, so their last two columns are never compared.
        QTest::newRow("not a number") << nan << plain << true << 0.0 << plain;
        QTest::newRow("infinite") << inf << plain << true << 0.0 << plain;
        // The lower limit is 0.2 cm, about 113.4 twips, and the upper limit in the next row is 12
        // inches, 17280 twips.
        QTest::newRow("negative size") << -2880.0 << plain << false << 0.2 * 1440 / 2.54 << plain;
        QTest::newRow("huge size") << 1e300 << plain << false << 12.0 * 1440 << plain;
        // Reversed ends are not swapped: 5 and -5 both read as 0.
        QTest::newRow("reversed range") << 2880.0 << QList<int>{5, -5, 3, -3, 1, 1} << false << 2880.0
                                        << QList<int>{0, 0, 0, 0, 1, 1};
        QTest::newRow("range past the boxes")
            << 2880.0 << QList<int>{-2000000000, 2000000000, -7, 7, 2, 3} << false << 2880.0
            << QList<int>{-1000000, 1000000, -7, 7, 2, 3};
        // Kinds 0 and 9 both fall back to 1, not to the nearest kind, which for 9 would be 3.
        QTest::newRow("unit kinds 0 and 9") << 2880.0 << QList<int>{-8, 8, -8, 8, 0, 9} << false << 2880.0 << plain;
    }
    void storedValuesOutOfReach()
    {
        QFETCH(double, width);
        QFETCH(QList<int>, window);
        QFETCH(bool, refused);
        QFETCH(double, readWidth);
        QFETCH(QList<int>, readWindow);
        // The setters are given the raw numbers, and the expected values describe what comes out
        // of the load.
        MGraphSettings stored;
        stored.setPhysicalSize(width, 2880);
        stored.setRange(window[0], window[1], window[2], window[3]);
        stored.setAxisUnits(window[4], window[5]);
        MGraphSettings read;
        if (refused) {
            QVERIFY_THROWS_EXCEPTION(MArchiveInvalidSchema, serializeFrom(read, serializedBytes(stored)));
            return;
        }
        serializeFrom(read, serializedBytes(stored));
        QCOMPARE(read.physicalWidth, readWidth);
        // The height is valid in each row, so correcting the width must leave it alone.
        QCOMPARE(read.physicalHeight, 2880.0);
        QCOMPARE((QList<int>{read.xMin, read.xMax, read.yMin, read.yMax, read.xUnits, read.yUnits}), readWindow);
    }
};

VELTO_TEST_CLASS(TstGraphSettings)
#include "tst_graphsettings.moc"
