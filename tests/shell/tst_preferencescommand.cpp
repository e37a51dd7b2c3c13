// The main window's Preferences command: it runs the eight-page dialog, an accepted dialog reaches
// the open assignment and the window, and the General page's link opens the proxy settings.
// Pictures of every page are kept for a person to look at.

#include "commandfixture.h"
#include "mconfigureproxy.h"
#include "mpreferencepage.h"
#include "mpreferencesdlg.h"
#include "testregistry.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The visible top-level widget of the class, or null.
template <typename T>
T* preferencesCommandFind()
{
    // Hidden windows are passed over, so a dialog that has been closed but not yet deleted does
    // not count as found.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(window); found && found->isVisible())
            return found;
    }
    return nullptr;
}

// While it lives, closes whatever modal dialog is still open after a while, so that a failed
// look cannot hang.
std::unique_ptr<QTimer> preferencesCommandWatchdog()
{
    // The caller has to hold on to the returned pointer: destroying the timer cancels the
    // watchdog, and that is how it ends with the test.
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    QObject::connect(timer.get(), &QTimer::timeout, [] {
        // Repeats because closing one dialog can make another one below it the active modal
        // dialog, as with the proxy dialog over the preferences.
        while (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    timer->start(10000);
    return timer;
}

} // namespace

// Both tests trigger the command, which does not return while the dialog runs. The work on the
// dialog is therefore queued beforehand with a zero timer, and a flag tells the test afterwards
// that this work was really reached.
class TstPreferencesCommand : public QObject
{
    Q_OBJECT

    CommandFixture m_fixture;

private slots:
    void initTestCase() { CommandFixture::initOnce(); }
    void init()
    {
        // Comes before the window is started, so that it starts from the default preferences and
        // not from what another test left.
        MPreferences::global().setDefaults();
        m_fixture.start();
    }
    void cleanup()
    {
        m_fixture.stop();
        MPreferences::global().setDefaults();
        // Removing a group name removes all keys below it, so nothing an accepted dialog stored
        // under "Defaults" reaches the next test.
        QSettings().remove(QStringLiteral("Defaults"));
    }

    void acceptedDialogReachesTheAssignment()
    {
        QAction* action = m_fixture.window->ui()->actionPreferences;
        QVERIFY(action->isEnabled());
        m_fixture.addSet(3, 'a');
        m_fixture.settle();
        // The starting point for the checks below: if the set just added already counted as a
        // change, the later modified state would prove nothing.
        QVERIFY(!m_fixture.window->isWindowModified());

        bool looked = false;
        const std::unique_ptr<QTimer> watchdog = preferencesCommandWatchdog();
        // Must be queued before trigger(), since it can only fire inside the dialog's event loop.
        // A failed check returns from the lambda alone, leaving the dialog open for the watchdog
        // and the flag false.
        QTimer::singleShot(0, [&looked, this] {
            auto* dialog = preferencesCommandFind<MPreferencesDlg>();
            QVERIFY(dialog);
            QCOMPARE(dialog->parentWidget(), m_fixture.window.get());
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("listWidget"));
            auto* stack = dialog->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
            QVERIFY(list && stack);
            QCOMPARE(list->count(), 8);
            for (int row = 0; row < list->count(); ++row) {
                list->setCurrentRow(row);
                QCOMPARE(stack->currentIndex(), row);
                // Lets the newly chosen page lay itself out and paint before its picture is taken.
                QApplication::processEvents();
                // The row's text becomes part of the file name: a text "Page Setup" in row 2 would
                // give preferences-dialog-3-page-setup.png.
                QString name = list->item(row)->text().toLower();
                name.replace(QLatin1Char(' '), QLatin1Char('-'));
                const QString path =
                    veltoTestOutputDir() + QStringLiteral("/preferences-dialog-%1-%2.png").arg(row + 1).arg(name);
                QVERIFY2(dialog->grab().save(path), qPrintable(path));
            }
            // The change is made in the dialog's own edited preferences; only the click on OK may
            // carry it to the global ones.
            dialog->edited().letters = "abcde";
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            looked = true;
        });
        action->trigger();
        QVERIFY(looked);
        QVERIFY(!preferencesCommandFind<MPreferencesDlg>());
        QCOMPARE(MPreferences::global().letters.toQString(), QStringLiteral("abcde"));
        QVERIFY(CommandFixture::document().isModified());
        QVERIFY(m_fixture.window->isWindowModified());
        // Filled with zeros and one longer than the five letters that are read back.
        char letters[6] = {};
        // Asks a question of the open set itself, which shows that the new letters reached the
        // assignment and not just the preferences.
        static_cast<MGenerator*>(CommandFixture::document().sets().at(CommandFixture::document().sets().headPosition()))
            ->questionAt(0)
            ->choiceLetters(letters);
        QCOMPARE(QString::fromLatin1(letters, 5), QStringLiteral("abcde"));
    }

    void proxyLinkOpensTheProxyDialog()
    {
        bool proxyShown = false;
        const std::unique_ptr<QTimer> watchdog = preferencesCommandWatchdog();
        QTimer::singleShot(0, [&proxyShown] {
            auto* dialog = preferencesCommandFind<MPreferencesDlg>();
            QVERIFY(dialog);
            auto* link = dialog->findChild<QLabel*>(QStringLiteral("proxySettings"));
            QVERIFY(link);
            // Looks until the proxy dialog runs (its construction may let timers fire first).
            auto* poll = new QTimer(dialog);
            // The dialog is the timer's parent, so the timer goes with it even if the proxy dialog
            // never appears.
            poll->setInterval(20);
            QObject::connect(poll, &QTimer::timeout, [&proxyShown, dialog, poll] {
                auto* proxy = preferencesCommandFind<MConfigureProxy>();
                if (!proxy)
                    return;
                // Stopped before the checks, so a failing one is not repeated every 20 ms.
                poll->stop();
                proxyShown = true;
                // Its parent is the General page.
                QVERIFY(qobject_cast<MPreferencePage*>(proxy->parentWidget()));
                QCOMPARE(proxy->parentWidget()->window(), dialog);
                // Ends the proxy dialog, which lets the key press below return and the preferences
                // dialog be rejected in turn.
                proxy->reject();
            });
            poll->start();
            // The link is used from the keyboard: it needs the focus first, then Space activates
            // it.
            link->setFocus();
            QTest::keyClick(link, Qt::Key_Space);
            dialog->reject();
        });
        m_fixture.window->ui()->actionPreferences->trigger();
        QVERIFY(proxyShown);
        // Opening the proxy settings and leaving the preferences by rejecting them must not count
        // as a change.
        QVERIFY(!CommandFixture::document().isModified());
    }
};

VELTO_TEST_CLASS(TstPreferencesCommand)
#include "tst_preferencescommand.moc"
