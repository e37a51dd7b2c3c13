// The page setup dialog: margin conversion between units, the turn of the margins with the
// orientation, the limits of the margins and the remembered unit.

#include "mpagesetupdlg.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxwidget.h"
#include "testregistry.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSettings>
#include <QTest>

namespace {

const QString unitsKey = QStringLiteral("Defaults/MarginUnits");

// Looks the spin box up by its object name. A missing one ends the program through qFatal, so
// callers can use the result without a null check.
QDoubleSpinBox* margin(QDialog& dialog, const char* name)
{
    auto* spin = dialog.findChild<QDoubleSpinBox*>(QLatin1String(name));
    if (!spin)
        qFatal("no margin %s", name);
    return spin;
}

QComboBox* combo(QDialog& dialog, const char* name)
{
    auto* box = dialog.findChild<QComboBox*>(QLatin1String(name));
    if (!box)
        qFatal("no combo box %s", name);
    return box;
}

} // namespace

class TstPageSetupDlg : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row. Without it a unit remembered by one row
    // would open the next dialog in centimetres.
    void init() { QSettings().remove(unitsKey); }
    void cleanupTestCase() { QSettings().remove(unitsKey); }

    void controls()
    {
        MPageSetupDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Page Setup"));
        QCOMPARE(combo(dialog, "paperSize")->itemText(0), QStringLiteral("Letter (8.5\" - 11\")"));
        QCOMPARE(combo(dialog, "paperSize")->itemText(1), QStringLiteral("A4 (210mm - 297mm)"));
        QCOMPARE(combo(dialog, "unitsCombo")->currentIndex(), 0);
        QCOMPARE(combo(dialog, "unitsCombo")->accessibleName(), QStringLiteral("Margin units"));
        for (const char* name : {"topMargin", "bottomMargin", "leftMargin", "rightMargin"}) {
            QDoubleSpinBox* spin = margin(dialog, name);
            QCOMPARE(spin->minimum(), 0.0);
            QCOMPARE(spin->maximum(), 10.0);
            QCOMPARE(spin->decimals(), 3);
            QCOMPARE(spin->singleStep(), 0.1);
            QCOMPARE(spin->value(), 0.0);
        }
        QCOMPARE(hostForm(&dialog), dialog.form());
    }

    // The range is 0 to 10 in either unit, so a conversion may clamp.
    void unitConversion_data()
    {
        QTest::addColumn<double>("inches");
        QTest::addColumn<double>("centimetres");
        QTest::addColumn<double>("back");
        QTest::newRow("1.5 in") << 1.5 << 3.81 << 1.5;
        QTest::newRow("1 in") << 1.0 << 2.54 << 1.0;
        // 0.333 * 2.54 is 0.84582, shown as 0.846; back again, 0.846 / 2.54 is 0.33307, shown as
        // 0.333.
        QTest::newRow("0.333 in rounds to 3 decimals") << 0.333 << 0.846 << 0.333;
        // 12.7 cm is beyond the range and becomes 10. The way back starts from the clamped value,
        // 10 / 2.54 = 3.937, so the 5 inches are not restored.
        QTest::newRow("5 in clamps at 10 cm") << 5.0 << 10.0 << 3.937;
    }
    void unitConversion()
    {
        QFETCH(double, inches);
        QFETCH(double, centimetres);
        QFETCH(double, back);

        MPageSetupDialog dialog;
        const char* names[] = {"leftMargin", "topMargin", "rightMargin", "bottomMargin"};
        for (const char* name : names)
            margin(dialog, name)->setValue(inches);
        // Changing the index is all the test does; the dialog must notice it and convert all four
        // margins.
        combo(dialog, "unitsCombo")->setCurrentIndex(1);
        for (const char* name : names)
            QCOMPARE(margin(dialog, name)->value(), centimetres);
        combo(dialog, "unitsCombo")->setCurrentIndex(0);
        for (const char* name : names)
            QCOMPARE(margin(dialog, name)->value(), back);
    }

    void marginsTurnWithOrientation()
    {
        MPageSetupDialog dialog;
        // Four different values, so that each margin can be followed through the turn.
        margin(dialog, "leftMargin")->setValue(1);
        margin(dialog, "topMargin")->setValue(2);
        margin(dialog, "rightMargin")->setValue(3);
        margin(dialog, "bottomMargin")->setValue(4);

        // The margins turn clockwise with the sheet: the left one goes to the top, the top to the
        // right, the right to the bottom and the bottom to the left. Turning back has to run the
        // other way, since a second clockwise turn would leave 3 on the left instead of 1.
        combo(dialog, "pageOrientation")->setCurrentIndex(1);
        QCOMPARE(margin(dialog, "leftMargin")->value(), 4.0);
        QCOMPARE(margin(dialog, "bottomMargin")->value(), 3.0);
        QCOMPARE(margin(dialog, "rightMargin")->value(), 2.0);
        QCOMPARE(margin(dialog, "topMargin")->value(), 1.0);

        combo(dialog, "pageOrientation")->setCurrentIndex(0);
        QCOMPARE(margin(dialog, "leftMargin")->value(), 1.0);
        QCOMPARE(margin(dialog, "topMargin")->value(), 2.0);
        QCOMPARE(margin(dialog, "rightMargin")->value(), 3.0);
        QCOMPARE(margin(dialog, "bottomMargin")->value(), 4.0);
    }

    // The unit is remembered however the dialog closes.
    void unitRemembered_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void unitRemembered()
    {
        QFETCH(bool, accepted);
        {
            // The inner block destroys the dialog before the setting is read and the next dialog
            // opens.
            MPageSetupDialog dialog;
            combo(dialog, "unitsCombo")->setCurrentIndex(1);
            if (accepted)
                dialog.accept();
            else
                dialog.reject();
        }
        QCOMPARE(QSettings().value(unitsKey).toInt(), 1);
        MPageSetupDialog next;
        QCOMPARE(combo(next, "unitsCombo")->currentIndex(), 1);
    }

    // A stored unit the box does not offer opens in inches and is not written back.
    void storedUnitOutsideTheItems_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("2") << QVariant(2);
        QTest::newRow("7") << QVariant(7);
        QTest::newRow("-1") << QVariant(-1);
    }
    void storedUnitOutsideTheItems()
    {
        QFETCH(QVariant, stored);
        QSettings().setValue(unitsKey, stored);
        {
            MPageSetupDialog dialog;
            QCOMPARE(combo(dialog, "unitsCombo")->currentIndex(), 0);
        }
        // The dialog was neither accepted nor rejected, yet once it is gone the setting holds 0,
        // the unit it really showed.
        QCOMPARE(QSettings().value(unitsKey).toInt(), 0);
    }

    // Without Qt widgets the tree's nodes round and clamp like the spin boxes.
    void runsOnControlTreeAlone()
    {
        // The switch applies beyond this dialog, so its old value is kept and put back. It must be
        // set before the dialog is built, as that is when the widgets would be created.
        const bool saved = formWidgetsSuppressed();
        setFormWidgetsSuppressed(true);
        {
            MPageSetupDialog dialog;
            QVERIFY(dialog.findChild<QDoubleSpinBox*>() == nullptr);
            OvxForm* form = dialog.form();
            OvxWidget* left = form->findByName(QStringLiteral("leftMargin"));
            OvxWidget* top = form->findByName(QStringLiteral("topMargin"));
            left->setValue(1.5);
            top->setValue(5);
            OvxWidget* units = form->findByName(QStringLiteral("unitsCombo"));
            units->setCurrentIndex(1);
            // With no combo box to send a signal, the test sets the node's index and then passes
            // the event to the dialog itself.
            dialog.onFormEvent(units, 0);
            QCOMPARE(left->value(), 3.81);
            // 5 inches are 12.7 cm, which the node clamps to 10 just as the spin box does.
            QCOMPARE(top->value(), 10.0);

            OvxWidget* orientation = form->findByName(QStringLiteral("pageOrientation"));
            orientation->setCurrentIndex(1);
            dialog.onFormEvent(orientation, 0);
            // The turn works on the converted values: the top takes 3.81 from the left, and the
            // right takes the clamped 10 from the top.
            QCOMPARE(top->value(), 3.81);
            QCOMPARE(form->findByName(QStringLiteral("rightMargin"))->value(), 10.0);
        }
        setFormWidgetsSuppressed(saved);
        // The unit is remembered without widgets too; it is read after the dialog's block has
        // ended.
        QCOMPARE(QSettings().value(unitsKey).toInt(), 1);
    }
};

VELTO_TEST_CLASS(TstPageSetupDlg)
#include "tst_pagesetupdlg.moc"
