// The print options dialog: its defaults, the enabling rules, the choices it reports and the
// "PrintOptions" settings it keeps.

#include "mprintoptionsdlg.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxwidget.h"
#include "testregistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSettings>
#include <QTest>

namespace {

// Finds a child control of the dialog by its C++ type and object name together, so a control with
// the right name but another class counts as missing.
template <typename T>
T* printControl(QDialog& dialog, const char* name)
{
    T* widget = dialog.findChild<T*>(QLatin1String(name));
    // A missing control ends the whole run with its name in the message. QVERIFY can't serve here
    // because on failure it returns without a value, and callers use the pointer unchecked.
    if (!widget)
        qFatal("no printControl %s", name);
    return widget;
}

// Removes the whole group, so the next dialog built finds no stored choice and falls back to its
// defaults.
void clearStore()
{
    QSettings().remove(QStringLiteral("PrintOptions"));
}

} // namespace

// Each test builds its own dialog, sets controls found by name and compares what the dialog's
// getters report. The settings store is the one thing shared between tests, so it has to be
// emptied around them.
class TstPrintOptionsDlg : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each data row as well as each plain test, so choices kept by the OK
    // row of choicesPersist can't reach the Cancel row.
    void init() { clearStore(); }
    void cleanupTestCase() { clearStore(); }

    void defaultsWithoutStoredSettings()
    {
        MPrintOptionsDlg dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Printing Options"));
        auto* toPrint = printControl<QComboBox>(dialog, "toPrint");
        QCOMPARE(toPrint->currentText(), QStringLiteral("Print assignment and answers"));
        QCOMPARE(toPrint->count(), 3);
        auto* ansFormat = printControl<QComboBox>(dialog, "ansFormat");
        QCOMPARE(ansFormat->currentText(), QStringLiteral("Answers in context"));
        QVERIFY(ansFormat->isEnabled());
        QCOMPARE(printControl<QLineEdit>(dialog, "numVersions")->text(), QStringLiteral("1"));
        QVERIFY(!printControl<QGroupBox>(dialog, "variationBox")->isEnabled());
        QVERIFY(printControl<QCheckBox>(dialog, "regenQuestions")->isChecked());
        QVERIFY(!printControl<QCheckBox>(dialog, "scrambleChoices")->isChecked());
        QVERIFY(!printControl<QCheckBox>(dialog, "scrambleQuestions")->isChecked());
        auto* scope = printControl<QComboBox>(dialog, "scrambleType");
        // Tests the box's own disabled state. isEnabled() would be false here anyway, because with
        // one version the whole variation group is disabled.
        QVERIFY(scope->testAttribute(Qt::WA_ForceDisabled));
        QCOMPARE(scope->accessibleName(), QStringLiteral("Scramble scope"));

        QVERIFY(dialog.printsAssignment());
        // The format is the index in ansFormat, so 2 stands for "Answers in context".
        QCOMPARE(dialog.answerFormat(), 2);
        QCOMPARE(dialog.numVersions(), 1);
        QVERIFY(!dialog.saveVersions());
        // 1 comes from regenQuestions alone. The flags are reported even while one version keeps
        // the group disabled.
        QCOMPARE(dialog.variationFlags(), 1);

        // The tree is bound to the form.
        QCOMPARE(hostForm(&dialog), dialog.form());
        QCOMPARE(dialog.form()->findByName(QStringLiteral("toPrint"))->boundWidget(), toPrint);
    }

    void whatToPrintGovernsAnswers_data()
    {
        QTest::addColumn<int>("toPrint");
        QTest::addColumn<int>("ansFormat");
        QTest::addColumn<bool>("printsAssignment");
        QTest::addColumn<int>("answerFormat");
        QTest::newRow("both, answer sheet") << 0 << 0 << true << 0;
        QTest::newRow("both, odds only") << 0 << 1 << true << 1;
        // With only the assignment printed, the format reads 3 whatever ansFormat holds; here the
        // box stays at index 0.
        QTest::newRow("just the assignment") << 1 << 0 << true << 3;
        QTest::newRow("just the answers, in context") << 2 << 2 << false << 2;
    }
    void whatToPrintGovernsAnswers()
    {
        QFETCH(int, toPrint);
        QFETCH(int, ansFormat);
        QFETCH(bool, printsAssignment);
        QFETCH(int, answerFormat);

        MPrintOptionsDlg dialog;
        auto* what = printControl<QComboBox>(dialog, "toPrint");
        auto* answers = printControl<QComboBox>(dialog, "ansFormat");
        answers->setCurrentIndex(ansFormat);
        what->setCurrentIndex(toPrint);
        QCOMPARE(answers->isEnabled(), toPrint != 1);
        QCOMPARE(dialog.printsAssignment(), printsAssignment);
        QCOMPARE(dialog.answerFormat(), answerFormat);

        // Choosing both again gives the answer format back, with its index kept.
        what->setCurrentIndex(0);
        // For the "just the assignment" row this goes from disabled and 3 back to enabled and 0,
        // so the override must not touch the box's own index.
        QVERIFY(answers->isEnabled());
        QCOMPARE(dialog.answerFormat(), ansFormat);
    }

    void versionsEnableVariation_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("variation");
        QTest::addColumn<int>("versions");
        QTest::newRow("two") << QStringLiteral("2") << QStringLiteral("2") << true << 2;
        QTest::newRow("one") << QStringLiteral("1") << QStringLiteral("1") << false << 1;
        QTest::newRow("empty") << QString() << QString() << false << 1;
        // The refused key leaves the field empty, and an empty field counts as one version, so the
        // variation group stays disabled.
        QTest::newRow("leading zero refused") << QStringLiteral("0") << QString() << false << 1;
        // The first two digits are taken and the third is dropped: "123" leaves "12", which gives
        // 12 versions.
        QTest::newRow("third digit refused") << QStringLiteral("123") << QStringLiteral("12") << true << 12;
        QTest::newRow("ten") << QStringLiteral("10") << QStringLiteral("10") << true << 10;
    }
    void versionsEnableVariation()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, variation);
        QFETCH(int, versions);

        MPrintOptionsDlg dialog;
        auto* edit = printControl<QLineEdit>(dialog, "numVersions");
        // The field starts with "1", so it is emptied first; otherwise typing "2" would give "12".
        // Real key presses are used because setText() bypasses a line edit's validator, and the
        // refused rows depend on keys being turned away.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(printControl<QGroupBox>(dialog, "variationBox")->isEnabled(), variation);
        QCOMPARE(dialog.numVersions(), versions);
    }

    void variationFlags_data()
    {
        QTest::addColumn<bool>("regenerate");
        QTest::addColumn<bool>("choices");
        QTest::addColumn<bool>("questions");
        QTest::addColumn<int>("scope");
        QTest::addColumn<int>("flags");
        QTest::newRow("nothing") << false << false << false << 2 << 0;
        QTest::newRow("scope without scrambling counts nothing") << false << false << false << 1 << 0;
        // Regenerating adds 1 and scrambling choices adds 2. Scrambling questions adds 4, 8 or 16
        // for scope 0, 1 or 2, so the scope picks one bit instead of adding its index.
        QTest::newRow("within each set") << false << false << true << 0 << 4;
        // 2 for the choices plus 8 for scope 1 makes 10.
        QTest::newRow("by directions") << false << true << true << 1 << 10;
        // 1 + 2 + 16 makes 19.
        QTest::newRow("all, across entire assignment") << true << true << true << 2 << 19;
    }
    void variationFlags()
    {
        QFETCH(bool, regenerate);
        QFETCH(bool, choices);
        QFETCH(bool, questions);
        QFETCH(int, scope);
        QFETCH(int, flags);

        MPrintOptionsDlg dialog;
        // More than one version is needed first: a Qt widget reads as disabled while a parent is,
        // so without this the scope box's isEnabled() below would be false in every row.
        printControl<QLineEdit>(dialog, "numVersions")->setText(QStringLiteral("3"));
        printControl<QCheckBox>(dialog, "regenQuestions")->setChecked(regenerate);
        printControl<QCheckBox>(dialog, "scrambleChoices")->setChecked(choices);
        printControl<QCheckBox>(dialog, "scrambleQuestions")->setChecked(questions);
        auto* scopeBox = printControl<QComboBox>(dialog, "scrambleType");
        scopeBox->setCurrentIndex(scope);
        QCOMPARE(scopeBox->isEnabled(), questions);
        QCOMPARE(dialog.variationFlags(), flags);
    }

    // OK keeps the six choices, even with the variation group disabled; Cancel keeps nothing.
    void choicesPersist_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void choicesPersist()
    {
        QFETCH(bool, accepted);
        {
            MPrintOptionsDlg dialog;
            // Setters work on disabled widgets too, so the variation choices can be changed here
            // although the dialog still has one version.
            printControl<QComboBox>(dialog, "toPrint")->setCurrentIndex(2);
            printControl<QComboBox>(dialog, "ansFormat")->setCurrentIndex(1);
            printControl<QCheckBox>(dialog, "scrambleChoices")->setChecked(true);
            printControl<QCheckBox>(dialog, "scrambleQuestions")->setChecked(true);
            printControl<QComboBox>(dialog, "scrambleType")->setCurrentIndex(1);
            printControl<QCheckBox>(dialog, "regenQuestions")->setChecked(false);
            printControl<QCheckBox>(dialog, "saveVersions")->setChecked(true);
            if (accepted)
                dialog.accept();
            else
                dialog.reject();
        }
        QSettings settings;
        settings.beginGroup(QStringLiteral("PrintOptions"));
        if (!accepted) {
            // The store was emptied before this row, so any key found would have been written by
            // building or cancelling the dialog.
            QVERIFY(settings.childKeys().isEmpty());
            return;
        }
        // saveVersions was checked above too, yet it is not among the six stored keys.
        QCOMPARE(settings.childKeys().size(), 6);
        QCOMPARE(settings.value(QStringLiteral("WhatToPrint")).toInt(), 2);
        QCOMPARE(settings.value(QStringLiteral("ansFormat")).toInt(), 1);
        QCOMPARE(settings.value(QStringLiteral("scrambleChoices")).toBool(), true);
        QCOMPARE(settings.value(QStringLiteral("scrambleQuestions")).toBool(), true);
        QCOMPARE(settings.value(QStringLiteral("scrambleType")).toInt(), 1);
        QCOMPARE(settings.value(QStringLiteral("regenQuestions")).toBool(), false);

        // The next dialog starts from them, with one version and without saving versions.
        MPrintOptionsDlg next;
        QCOMPARE(printControl<QComboBox>(next, "toPrint")->currentIndex(), 2);
        QCOMPARE(printControl<QComboBox>(next, "ansFormat")->currentIndex(), 1);
        // Asks whether the box would be enabled if its group were. Plain isEnabled() would be
        // false, since the new dialog starts with one version and a disabled group.
        QVERIFY(printControl<QComboBox>(next, "scrambleType")->isEnabledTo(printControl<QGroupBox>(next, "variationBox")));
        QCOMPARE(printControl<QLineEdit>(next, "numVersions")->text(), QStringLiteral("1"));
        QVERIFY(!next.saveVersions());
        // Scrambled choices give 2 and scope 1 gives 8; regenerating was stored as off, so its 1
        // is absent.
        QCOMPARE(next.variationFlags(), 2 + 8);
    }

    // Hand-edited choices the boxes do not offer read as the defaults.
    void storedChoicesOutOfRange()
    {
        QSettings settings;
        settings.setValue(QStringLiteral("PrintOptions/WhatToPrint"), 99);
        // The expected result is the default index 2, so pulling -5 up to the nearest valid index,
        // 0, would fail. In the same way scrambleType 7 must give 0, not the last entry.
        settings.setValue(QStringLiteral("PrintOptions/ansFormat"), -5);
        settings.setValue(QStringLiteral("PrintOptions/scrambleType"), 7);
        MPrintOptionsDlg dialog;
        // The dialog has already read its choices, so emptying the store now leaves its boxes as
        // they are.
        settings.remove(QStringLiteral("PrintOptions"));
        QCOMPARE(printControl<QComboBox>(dialog, "toPrint")->currentIndex(), 0);
        QCOMPARE(printControl<QComboBox>(dialog, "ansFormat")->currentIndex(), 2);
        QCOMPARE(printControl<QComboBox>(dialog, "scrambleType")->currentIndex(), 0);
    }

    // Without Qt widgets the same rules run on the printControl tree, driven by form events.
    void runsOnControlTreeAlone()
    {
        // Stored before the dialog is built, so that scrambleType starts out enabled.
        QSettings().setValue(QStringLiteral("PrintOptions/scrambleQuestions"), true);
        const bool saved = formWidgetsSuppressed();
        // Must be set before the dialog is constructed, as the findChild check below expects no
        // combo box to have been made.
        setFormWidgetsSuppressed(true);
        {
            MPrintOptionsDlg dialog;
            QVERIFY(dialog.findChild<QComboBox*>() == nullptr);
            OvxForm* form = dialog.form();
            OvxWidget* versions = form->findByName(QStringLiteral("numVersions"));
            OvxWidget* box = form->findByName(QStringLiteral("variationBox"));
            QVERIFY(!box->isEnabled());
            // Unlike the Qt widget, the tree's control reads as enabled while variationBox is
            // disabled.
            QVERIFY(form->findByName(QStringLiteral("scrambleType"))->isEnabled());
            versions->setText(QStringLiteral("4"));
            // With no line edit to signal the change, the event is passed by hand; the dialog
            // applies its enabling rules in response.
            dialog.onFormEvent(versions, 0);
            QVERIFY(box->isEnabled());
            QCOMPARE(dialog.numVersions(), 4);

            OvxWidget* toPrint = form->findByName(QStringLiteral("toPrint"));
            toPrint->setCurrentIndex(1);
            dialog.onFormEvent(toPrint, 0);
            QVERIFY(!form->findByName(QStringLiteral("ansFormat"))->isEnabled());
            QCOMPARE(dialog.answerFormat(), 3);
            // 1 is the default regenerating and 4 is the stored question scrambling at scope 0.
            QCOMPARE(dialog.variationFlags(), 1 + 4);
            dialog.accept();
        }
        setFormWidgetsSuppressed(saved);
        // Shows that accept() stores the tree's own index when no combo box exists to read it
        // from.
        QCOMPARE(QSettings().value(QStringLiteral("PrintOptions/WhatToPrint")).toInt(), 1);
    }
};

VELTO_TEST_CLASS(TstPrintOptionsDlg)
#include "tst_printoptionsdlg.moc"
