// The merge behaviour question: its controls, what it reports, and how the preferences' merge
// question maps its answers to merge methods.

#include "mpreferences.h"
#include "mquerymergebehaviordlg.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxwidget.h"
#include "testregistry.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

// The dialog is tested on its own, then through the preferences that ask it, and last without real
// widgets. Where it runs modally, a timer set beforehand answers it from inside its event loop,
// since the call that opens it does not return until it closes. The question is installed
// globally, so the tests that use it install it themselves and the class takes it out at the end.
class TstMergeBehaviorDlg : public QObject
{
    Q_OBJECT

private slots:
    // The installed question outlives the test that set it. Clearing it keeps later test classes
    // from opening this dialog.
    void cleanupTestCase() { MPreferences::setMergeMethodQuestion(nullptr); }

    void textsAndControls()
    {
        MQueryMergeBehaviorDlg dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Merge Method"));
        QCOMPARE(dialog.layout()->sizeConstraint(), QLayout::SetFixedSize);
        auto* organize = dialog.findChild<QRadioButton*>(QStringLiteral("organize"));
        auto* append = dialog.findChild<QRadioButton*>(QStringLiteral("append"));
        auto* remember = dialog.findChild<QCheckBox*>(QStringLiteral("remember"));
        QVERIFY(organize && append && remember);
        QCOMPARE(organize->text(), QStringLiteral("Group similar topics together"));
        QCOMPARE(append->text(), QStringLiteral("Place the assignments end to end"));
        QCOMPARE(remember->text(), QStringLiteral("Always do it this way"));
        QVERIFY(organize->isChecked() && !append->isChecked() && !remember->isChecked());
        QVERIFY(organize->group() && organize->group() == append->group());
        QCOMPARE(organize->group()->objectName(), QStringLiteral("buttonGroup"));
        QCOMPARE(dialog.appendChosen(), 0);
        // 2 stands for asking again, so an unticked box remembers no method, whichever button is
        // chosen.
        QCOMPARE(dialog.rememberedMethod(), 2);
        QCOMPARE(hostForm(&dialog), dialog.form());
        QCOMPARE(dialog.form()->radioGroup(QStringLiteral("buttonGroup")).size(), 2);
    }

    // The dialog installed as the preferences' question, answered by the teacher.
    void askMergeMethod_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<bool>("chooseAppend");
        QTest::addColumn<bool>("remember");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("after");
        QTest::newRow("OK with defaults asks again next time") << 2 << false << false << true << true << 0 << 2;
        QTest::newRow("append, remembered") << 2 << true << true << true << true << 1 << 1;
        QTest::newRow("group, remembered") << 2 << false << true << true << true << 0 << 0;
        QTest::newRow("append once") << 2 << true << false << true << true << 1 << 2;
        QTest::newRow("Cancel") << 2 << true << true << false << true << 3 << 2;
        QTest::newRow("standing group: no question") << 0 << true << true << true << false << 0 << 0;
        QTest::newRow("standing append: no question") << 1 << false << false << true << false << 1 << 1;
    }
    void askMergeMethod()
    {
        QFETCH(int, before);
        QFETCH(bool, chooseAppend);
        QFETCH(bool, remember);
        QFETCH(bool, ok);
        QFETCH(bool, asked);
        QFETCH(int, result);
        QFETCH(int, after);

        MQueryMergeBehaviorDlg::installAsMergeMethodQuestion();
        MPreferences preferences;
        preferences.setDefaults();
        preferences.mergeMethod = before;

        bool shown = false;
        QTimer answer;
        answer.setSingleShot(true);
        connect(&answer, &QTimer::timeout, this, [&] {
            // The timer fires within the dialog's own event loop, when the dialog is the active
            // modal widget. If something else is on top, nothing is clicked and shown stays false.
            auto* dialog = qobject_cast<MQueryMergeBehaviorDlg*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = true;
            dialog->findChild<QRadioButton*>(chooseAppend ? QStringLiteral("append") : QStringLiteral("organize"))
                ->click();
            dialog->findChild<QCheckBox*>(QStringLiteral("remember"))->setChecked(remember);
            auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            // This click closes the dialog and lets askMergeMethod() return, so the choices have
            // to be made before it.
            box->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        answer.start(0);
        const int got = preferences.askMergeMethod();
        // With a standing method no event loop runs and the timer is still pending. It is stopped
        // so that it cannot fire into a later test.
        answer.stop();

        QCOMPARE(shown, asked);
        QCOMPARE(got, result);
        QCOMPARE(preferences.mergeMethod, after);
    }

    // Closing the window counts as Cancel.
    void closedWindowIsCancel()
    {
        MQueryMergeBehaviorDlg::installAsMergeMethodQuestion();
        MPreferences preferences;
        preferences.setDefaults();
        QTimer::singleShot(0, this, [] {
            if (QWidget* dialog = QApplication::activeModalWidget())
                dialog->close();
        });
        // 3 is the same answer as the Cancel button gives, and the stored method stays at 2.
        QCOMPARE(preferences.askMergeMethod(), 3);
        QCOMPARE(preferences.mergeMethod, 2);
    }

    void runsOnControlTreeAlone()
    {
        // The switch is global, so its old value is put back at the end. The inner block makes
        // sure the dialog is destroyed while the switch is still as it was when the dialog was
        // built.
        const bool saved = formWidgetsSuppressed();
        setFormWidgetsSuppressed(true);
        {
            MQueryMergeBehaviorDlg dialog;
            QVERIFY(dialog.findChild<QRadioButton*>() == nullptr);
            OvxWidget* append = dialog.form()->findByName(QStringLiteral("append"));
            // Checking one radio control has to uncheck the other in the control tree itself, as
            // there is no button group here to do it.
            append->setChecked(true);
            QVERIFY(!dialog.form()->findByName(QStringLiteral("organize"))->isChecked());
            dialog.form()->findByName(QStringLiteral("remember"))->setChecked(true);
            QCOMPARE(dialog.appendChosen(), 1);
            // With the box ticked, the remembered method is the chosen one, here 1 for append.
            QCOMPARE(dialog.rememberedMethod(), 1);
        }
        setFormWidgetsSuppressed(saved);
    }
};

VELTO_TEST_CLASS(TstMergeBehaviorDlg)
#include "tst_mergebehaviordlg.moc"
