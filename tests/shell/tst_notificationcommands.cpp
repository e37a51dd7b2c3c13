// The main window's notifications: the start-up road with its log lines, and a successful check
// showing its notice in the notifications dialog.

#include "commandfixture.h"
#include "displayhelpers.h"
#include "digestcode.h"
#include "loopbackserver.h"
#include "mnotification.h"
#include "mnotificationsdlg.h"
#include "mnotificationstask.h"
#include "networksettings.h"
#include "scopedlog.h"
#include "sharedconstants.h"
#include "testregistry.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QTest>
#include <QTimer>

namespace {

// Both the task's idea of today and the due dates in startUpRoad come from this one date, so the
// rows give the same result whatever the real clock says.
const QDate notificationRoadToday(2026, 3, 10);

// Gives a table that differs from the standard one: each round constant has all its bits inverted,
// so 0x0000ffff would become 0xffff0000. The fixture stores this table in the settings and also
// computes the document's codes with it, so both uses must keep calling this function.
MDigestCodeTable notificationRoadTable()
{
    Sha256RoundConstants constants = sha256StandardRoundConstants();
    for (std::uint32_t& value : constants)
        value = ~value;
    return MDigestCodeTable{constants, "K2M9P4R7T3V8X5Z6B1D0FGHJLNQSWYC"};
}

// A loopback web service with one notice and its picture, the program's network manager, the
// code table in the settings and a fixed today.
struct NotificationRoadFixture
{
    // Sets up all that a check reads before the window's start-up road runs: preferences,
    // settings, network manager, date and server routes. Build it before calling
    // completeStartup().
    NotificationRoadFixture()
    {
        MPreferences& preferences = MPreferences::global();
        // MPreferences::global() outlives the fixture, so the three values changed here are kept
        // for the destructor to put back.
        savedUseHttps = preferences.useHttps;
        savedAutoCheck = preferences.autoCheckForUpdates;
        savedShow = preferences.showNotifications;
        preferences.useHttps = 2;
        // Update check off and notifications on is the combination that lets a check run.
        // startUpRoad overwrites both values after construction for its own rows.
        preferences.autoCheckForUpdates = 0;
        preferences.showNotifications = 1;
        // The server's address goes into the settings, the picture address and the click address
        // below, so the server is started before baseUrl() is first read.
        server.start();
        QSettings settings;
        settings.setValue(QStringLiteral("Network/WebServiceUrl"), server.baseUrl());
        settings.setValue(QStringLiteral("Notifications/AllowedHosts"), QStringLiteral("127.0.0.1"));
        QStringList constants;
        // Written as hexadecimal words without padding, joined by single spaces, so 0x0000ffff is
        // stored as "ffff".
        for (std::uint32_t value : notificationRoadTable().roundConstants)
            constants << QString::number(value, 16);
        settings.setValue(QLatin1String(digestRoundConstantsKey), constants.join(QLatin1Char(' ')));
        settings.setValue(QLatin1String(digestAlphabetKey), QString::fromLatin1(notificationRoadTable().alphabet));
        // Clears what an earlier test or run may have stored. A leftover date or notice number
        // would otherwise be present when the check decides what to do.
        settings.remove(QLatin1String(lastNotificationReceivedKey));
        settings.remove(QStringLiteral("Defaults/NextNotificationCheck"));
        settings.remove(QStringLiteral("Defaults/LastUpdateCheck"));
        // Hands out the address of a member, so the destructor has to withdraw it before the
        // member is destroyed.
        setApplicationNetworkManager(&manager);
        MNotificationsTask::setToday(notificationRoadToday);
        // A test run's own arguments reach the start-up road as a file to open; its warning is
        // answered here.
        setMessagePrompt([](QWidget*, QMessageBox::Icon, const QString&, const QString&, QMessageBox::StandardButtons) {
            return QMessageBox::Ok;
        });

        // successfulCheckShowsTheNotice expects exactly this size, 90 by 60, in the dialog's
        // label.
        QImage image(90, 60, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        LoopbackResponse picture;
        picture.contentType = "image/png";
        // The buffer writes straight into picture.body, so the PNG must be saved before the
        // response is passed to route().
        QBuffer buffer(&picture.body);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        server.route("/n/31.png", picture);
        // The path is added without a leading slash, so baseUrl() must end in one for the address
        // to meet the "/n/31.png" route.
        const QString imageUrl = server.baseUrl() + QStringLiteral("n/31.png");
        clickUrl = server.baseUrl() + QStringLiteral("news/31");
        LoopbackResponse document;
        document.contentType = "application/xml";
        // Each address travels with its code: hURL belongs to ImageURL and hClickURL to ClickURL.
        // Passing all four values in one arg() call replaces the markers in a single pass, so a
        // percent sign inside an address is not taken for another marker.
        document.body = QStringLiteral("<CurrentNotifications><Notification><ID>31</ID><ImageURL>%1</ImageURL>"
                                       "<hURL>%2</hURL><ClickURL>%3</ClickURL><hClickURL>%4</hClickURL>"
                                       "</Notification></CurrentNotifications>")
                            .arg(imageUrl, notificationUrlCode(QUrl(imageUrl), notificationRoadTable()), clickUrl,
                                 notificationUrlCode(QUrl(clickUrl), notificationRoadTable()))
                            .toUtf8();
        server.route("/notifications/notifications.xml", document);
    }
    // The body runs before the members are destroyed, so the application lets go of the manager
    // while it still exists.
    ~NotificationRoadFixture()
    {
        setMessagePrompt({});
        setApplicationNetworkManager(nullptr);
        MNotificationsTask::setToday(QDate());
        MPreferences& preferences = MPreferences::global();
        preferences.useHttps = savedUseHttps;
        preferences.autoCheckForUpdates = savedAutoCheck;
        preferences.showNotifications = savedShow;
        QSettings settings;
        // These keys are removed, not restored. Unlike the three preferences, values they held
        // before the fixture are not brought back.
        for (const char* key : {"Notifications/AllowedHosts", digestRoundConstantsKey, digestAlphabetKey,
                                lastNotificationReceivedKey, "Defaults/NextNotificationCheck",
                                "Defaults/LastUpdateCheck"})
            settings.remove(QLatin1String(key));
        // The stopped server's address is replaced with a fixed one on this machine instead of
        // leaving the key missing for later tests.
        settings.setValue(QStringLiteral("Network/WebServiceUrl"), QStringLiteral("http://127.0.0.1:1/"));
    }

    // Counts requests for the notifications document alone; fetching the picture at /n/31.png does
    // not raise the number.
    int documentRequests() const
    {
        int count = 0;
        for (const LoopbackRequest& request : server.requests())
            count += request.path == "/notifications/notifications.xml" ? 1 : 0;
        return count;
    }

    QNetworkAccessManager manager;
    LoopbackServer server;
    QString clickUrl;
    int savedUseHttps = 0;
    int savedAutoCheck = 1;
    int savedShow = 1;
};

} // namespace

// Both tests build a NotificationRoadFixture, run completeStartup() on the window and then wait
// for notificationsTask() to become null, which marks the end of a check. The first looks at the
// decision and its log line, the second at a whole check with its dialog.
class TstNotificationCommands : public QObject
{
    Q_OBJECT

    CommandFixture f;

private slots:
    void initTestCase() { CommandFixture::initOnce(); }
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void startUpRoad_data()
    {
        QTest::addColumn<int>("autoCheck");
        QTest::addColumn<int>("show");
        QTest::addColumn<int>("nextInDays");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("checks");
        // A marker, not a real distance: startUpRoad writes a next-check date only for values
        // below 1000.
        const int never = 1000;
        // Both options are on here, which shows that the update check takes precedence over
        // notifications.
        QTest::newRow("update check runs") << 1 << 1 << never
                                           << "Not checking for notifications because we're checking for updates."
                                           << false;
        QTest::newRow("option off") << 0 << 0 << never << "Not checking for notifications.  The option is off." << false;
        QTest::newRow("due tomorrow") << 0 << 1 << 1 << "Not checking for notifications.  It hasn't been long enough."
                                      << false;
        // The boundary case: a next check dated 10 March, equal to today, runs, while the row
        // above with 11 March does not.
        QTest::newRow("due today") << 0 << 1 << 0 << "Checking for notifications" << true;
        QTest::newRow("never checked") << 0 << 1 << never << "Checking for notifications" << true;
    }

    void startUpRoad()
    {
        QFETCH(int, autoCheck);
        QFETCH(int, show);
        QFETCH(int, nextInDays);
        QFETCH(QString, line);
        QFETCH(bool, checks);
        NotificationRoadFixture road;
        // Replaces the document the fixture has just routed. With a 404 the check ends without a
        // notice, so no modal dialog blocks the test.
        road.server.route("/notifications/notifications.xml", LoopbackResponse{404, "Not Found", "text/plain", "", {}});
        // Has to follow the fixture's construction, which sets its own values; the fixture's
        // destructor still restores the ones saved before.
        MPreferences::global().autoCheckForUpdates = autoCheck;
        MPreferences::global().showNotifications = show;
        if (nextInDays < 1000)
            QSettings().setValue(QStringLiteral("Defaults/NextNotificationCheck"),
                                 notificationRoadToday.addDays(nextInDays));
        ScopedLog log;
        f.window->completeStartup();
        // The task exists as soon as completeStartup() returns if a check was started, because the
        // answer arrives later through the event loop.
        QCOMPARE(f.window->notificationsTask() != nullptr, checks);
        // With a check, the loop runs until the task is gone. Without one, 50 ms of event handling
        // give an unwanted request time to reach the server before the requests are counted.
        if (checks)
            QTRY_VERIFY(f.window->notificationsTask() == nullptr);
        else
            QTest::qWait(50);
        const QStringList messages = log.messages();
        QVERIFY2(messages.contains(line), qPrintable(messages.join(QLatin1Char('\n'))));
        QCOMPARE(road.documentRequests(), checks ? 1 : 0);
        // The 404 answer is logged as CannotConnect; rows without a check must not have this line
        // at all.
        QCOMPARE(messages.contains(QStringLiteral("Notifications task finished: CannotConnect")), checks);
    }

    // The notice is shown modally with its picture and address; the task goes once it is closed.
    void successfulCheckShowsTheNotice()
    {
        NotificationRoadFixture road;
        QList<QUrl> opened;
        // Records the address instead of opening it. The lambda refers to a local list, so it is
        // taken out again below once the click has arrived.
        setHelpPageOpener([&opened](const QUrl& url) {
            opened << url;
            return true;
        });
        f.window->show();
        QSize shownSize;
        QTimer driver;
        driver.setInterval(20);
        // The dialog is modal, so the test cannot act on it in sequence. The timer keeps firing
        // inside the dialog's event loop and returns at once until the dialog is there.
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<MNotificationsDlg*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            QCOMPARE(dialog->parentWidget(), f.window.get());
            auto* label = dialog->findChild<QLabel*>(QStringLiteral("imageLabel"));
            // The size is copied now because the dialog and its label may be gone when the test
            // compares it.
            shownSize = label->pixmap().size();
            QTest::mouseClick(label, Qt::LeftButton);
            dialog->reject();
        });
        driver.start();
        f.window->completeStartup();
        // Waits for the whole chain of document, picture, dialog and click, hence the longer limit
        // of 10 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, 10000);
        setHelpPageOpener({});
        QCOMPARE(opened.first(), QUrl(road.clickUrl));
        QCOMPARE(shownSize, QSize(90, 60));
        QTRY_VERIFY(f.window->notificationsTask() == nullptr);
        // The ID of the notice in the document, 31, must have been stored as the last one
        // received.
        QCOMPARE(QSettings().value(QLatin1String(lastNotificationReceivedKey)).toInt(), 31);
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
VELTO_TEST_CLASS(TstNotificationCommands)
#include "tst_notificationcommands.moc"
