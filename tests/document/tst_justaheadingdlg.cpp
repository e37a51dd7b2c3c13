// The heading notice: its texts and control tree, and how closing it sets the
// "WarnOnHeadingClick" preference.

#include "mjustaheadingdlg.h"
#include "mpreferences.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxwidget.h"
#include "testregistry.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Queues the action before exec() blocks, so it runs inside the dialog's own event loop. The
// action has to close the dialog, or exec() does not return.
int execWith(QDialog& dialog, const std::function<void()>& action)
{
    QTimer::singleShot(0, &dialog, action);
    return dialog.exec();
}

// Gives null when the dialog has no button box or the box has no OK button.
QPushButton* okButton(QDialog& dialog)
{
    auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    return box ? box->button(QDialogButtonBox::Ok) : nullptr;
}

} // namespace

// The tests change the shared preferences object and the stored settings, so each one that does so
// puts the old preference back and clears the "Defaults" group.
class TstJustAHeadingDlg : public QObject
{
    Q_OBJECT

private slots:
    void textsAndControls()
    {
        MJustAHeadingDlg dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("MJustAHeadingDlg"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Not a Topic"));
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("label"));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("What you selected is just a heading.  Please select a topic below "
                                               "this heading to generate questions."));
        QVERIFY(label->wordWrap());
        // The mask ignores other alignment flags; both left and top must be set.
        QCOMPARE(label->alignment() & (Qt::AlignLeft | Qt::AlignTop), Qt::AlignLeft | Qt::AlignTop);
        auto* check = dialog.findChild<QCheckBox*>(QStringLiteral("dontShowAgain"));
        QVERIFY(check);
        QCOMPARE(check->text(), QStringLiteral("Don't show this again"));
        QVERIFY(!check->isChecked()); // switching the notice off is the teacher's choice
        auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QVERIFY(box);
        // OK is the only button, so rejecting the notice takes Escape or the window's close
        // button.
        QCOMPARE(box->standardButtons(), QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));

        // The control tree is registered for the dialog and bound to the Qt form; the button box's
        // OK node to its OK button, its Cancel node to nothing.
        OvxForm* form = hostForm(&dialog);
        QCOMPARE(form, dialog.form());
        QCOMPARE(form->title(), QStringLiteral("Not a Topic"));
        QCOMPARE(form->findByName(QStringLiteral("dontShowAgain"))->boundWidget(), check);
        QCOMPARE(form->findByName(QStringLiteral("label"))->boundWidget(), label);
        // A change made on the Qt check box must show up in its node, without any call by the test
        // in between.
        check->setChecked(true);
        QVERIFY(form->findByName(QStringLiteral("dontShowAgain"))->isChecked());
    }

    void closingSetsPreference_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("saved");
        // The preference is the inverse of the box: checked stores 0, unchecked stores 1. The
        // settings are written only when the value changes, so 1 staying 1 saves nothing, while 0
        // becoming 1 is saved.
        QTest::newRow("OK, box checked") << 1 << true << QStringLiteral("ok") << 0 << true;
        QTest::newRow("OK, box unchecked") << 1 << false << QStringLiteral("ok") << 1 << false;
        QTest::newRow("OK, box unchecked, notice was off") << 0 << false << QStringLiteral("ok") << 1 << true;
        // Leaving by Escape or the close button discards the tick: the preference stays 1 and
        // nothing is written.
        QTest::newRow("Escape, box checked") << 1 << true << QStringLiteral("escape") << 1 << false;
        QTest::newRow("close button, box checked") << 1 << true << QStringLiteral("close") << 1 << false;
    }
    void closingSetsPreference()
    {
        QFETCH(int, before);
        QFETCH(bool, checked);
        QFETCH(QString, how);
        QFETCH(int, after);
        QFETCH(bool, saved);

        // Clears the group first, so that finding the key later proves that this dialog wrote it.
        QSettings().remove(QStringLiteral("Defaults"));
        MPreferences& preferences = MPreferences::global();
        const int kept = preferences.warnOnHeadingClick;
        preferences.warnOnHeadingClick = before;

        MJustAHeadingDlg dialog;
        dialog.findChild<QCheckBox*>(QStringLiteral("dontShowAgain"))->setChecked(checked);
        const int result = execWith(dialog, [&] {
            if (how == QLatin1String("ok"))
                okButton(dialog)->click();
            else if (how == QLatin1String("escape"))
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                dialog.close();
        });
        // The result is read and the shared value restored before the first comparison, because a
        // failing QCOMPARE returns at once and would leave the changed preference to later tests.
        const int stored = preferences.warnOnHeadingClick;
        preferences.warnOnHeadingClick = kept;

        QCOMPARE(result, how == QLatin1String("ok") ? 1 : 0);
        QCOMPARE(stored, after);
        QSettings settings;
        // Checks for the key itself, since an unwritten preference and one saved with the same
        // value cannot be told apart by the value in memory.
        QCOMPARE(settings.contains(QStringLiteral("Defaults/WarnOnHeadingClick")), saved);
        if (saved)
            QCOMPARE(settings.value(QStringLiteral("Defaults/WarnOnHeadingClick")).toInt(), after);
        settings.remove(QStringLiteral("Defaults"));
    }

    // Without Qt widgets the notice runs on its control tree alone.
    void runsOnControlTreeAlone()
    {
        const bool saved = formWidgetsSuppressed();
        // Must precede the dialog's construction, which is when the form would create its Qt
        // widgets.
        setFormWidgetsSuppressed(true);
        MPreferences& preferences = MPreferences::global();
        const int kept = preferences.warnOnHeadingClick;
        preferences.warnOnHeadingClick = 1;
        {
            // The dialog is gone by the end of this block, before the widget setting is restored.
            MJustAHeadingDlg dialog;
            QVERIFY(dialog.findChild<QCheckBox*>() == nullptr);
            OvxWidget* check = dialog.form()->findByName(QStringLiteral("dontShowAgain"));
            // An unbound node has no Qt widget behind it, so the tick set next is held by the node
            // alone.
            QVERIFY(check && !check->isBound() && !check->isChecked());
            check->setChecked(true);
            // Called directly because there is no OK button to click and no event loop running;
            // accepting must still turn the ticked node into preference 0.
            dialog.accept();
        }
        QCOMPARE(preferences.warnOnHeadingClick, 0);
        preferences.warnOnHeadingClick = kept;
        // Accepting changed the preference from 1 to 0, a change that is also saved, so the stored
        // group is removed again.
        QSettings().remove(QStringLiteral("Defaults"));
        setFormWidgetsSuppressed(saved);
    }
};

VELTO_TEST_CLASS(TstJustAHeadingDlg)
#include "tst_justaheadingdlg.moc"
