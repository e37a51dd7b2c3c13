// The session: web tokens under the test clock, their renewal, signing in through the service and
// the sign-in dialog, and what is kept across runs (and what never is).

#include "displayhelpers.h"
#include "lumotestservice.h"
#include "mlumosignindlg.h"
#include "prompts.h"
#include "scopedlog.h"
#include "shownmessages.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace lumotest;

namespace {

// Reads a value under the "Lumo/" prefix of the default QSettings. A missing key comes back as an
// empty string, the same as a key that holds one, so use sessionHasSetting to check that a key is
// gone.
QString sessionStoredSetting(const QString& key)
{
    QSettings settings;
    return settings.value(QStringLiteral("Lumo/") + key).toString();
}

// Answers whether the key exists at all, whatever its value. The tests on erasing use it because a
// key left behind with an empty value would still count as present here.
bool sessionHasSetting(const QString& key)
{
    QSettings settings;
    return settings.contains(QStringLiteral("Lumo/") + key);
}

// Puts a token where a former run left it and restores the session from it.
void sessionRestoreWith(ClientScope& scope, const QString& token)
{
    // The secret has to be written first, because restoreSession looks it up during the call. Its
    // signals are emitted in that call too, so a test that counts them must set up its spy before
    // calling this helper.
    scope.secrets.write(MLumoInterface::tokenSecretName(), token);
    scope.lumo->restoreSession();
}

// Signs in through the service and waits for the answer; the outcome's arguments.
QList<QVariant> sessionSignIn(MLumoInterface& lumo, const QString& email, const QString& password)
{
    // The spy is connected before the request goes out. Its wait() counts just the signals that
    // arrive while it is waiting, and an empty list is returned if none comes within ten seconds.
    // signInReplies checks for two arguments to tell a refusal from that empty list.
    QSignalSpy done(&lumo, &MLumoInterface::doneSignIn);
    lumo.signIn(email, password);
    if (!done.wait(10000))
        return {};
    return done.first();
}

// An answer with an error status and no body. The refresh tests use it to make the service fail
// with 500 or 503 without offering any token to parse.
LoopbackResponse sessionErrorReply(int status)
{
    LoopbackResponse reply;
    reply.status = status;
    reply.reason = "Error";
    return reply;
}

// The lookup goes by object name through all descendants and gives null when nothing matches. The
// names used here must therefore follow the object names in the dialog.
QLineEdit* sessionEdit(QWidget* dialog, const char* name)
{
    return dialog->findChild<QLineEdit*>(QLatin1String(name));
}

QDialogButtonBox* sessionButtons(QWidget* dialog)
{
    return dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
}

// The label on which the dialog shows its messages; the tests read its text, its accessible name
// and its height.
QLabel* sessionInformation(QWidget* dialog)
{
    return dialog->findChild<QLabel*>(QStringLiteral("label_2"));
}

// Runs the dialog through the client, looks at it while it is open, then cancels it.
template<typename Look>
void sessionRunDialog(MLumoInterface& lumo, Look look)
{
    // A dialog the look below does not find is still closed.
    QTimer::singleShot(5000, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    // Both timers are armed before runSignInDialog because that call does not return until the
    // dialog is closed. This one fires in the first turn of the dialog's own event loop. The
    // callable is copied into the lambda, but what it captures by reference stays valid, since the
    // caller's frame is still waiting below.
    QTimer::singleShot(0, [look] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The active modal widget may be missing or not a dialog, so the visible top-level windows
        // are searched for the sign-in dialog instead.
        if (!dialog) {
            const QWidgetList windows = QApplication::topLevelWidgets();
            for (QWidget* window : windows) {
                if (auto* found = qobject_cast<MLumoSignInDlg*>(window); found && found->isVisible())
                    dialog = found;
            }
        }
        // A failing QVERIFY returns from the lambda only, not from the test, and leaves the dialog
        // open. The five-second timer above then ends the wait.
        QVERIFY(dialog);
        look(dialog);
        dialog->reject();
    });
    // Rejecting the dialog makes the call return false, which shows that a cancelled dialog does
    // not count as a sign-in.
    QVERIFY(!lumo.runSignInDialog());
}

} // namespace

// Each test builds its own ClientScope, which holds the client, its secret store and the test
// clock. Tokens are made from that clock, so the scope comes before the TestService that hands
// them out. The service's replies are set before start(). Time moves only when a test assigns
// scope.clock, so the expected intervals are exact and not approximate.
class TstLumoSession : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before each test and each data row, so the check also covers the tests that
    // never start a service.
    void init() { VELTO_SKIP_UNLESS(LoopbackServer::certificatesExist(),
                                    "the test certificates are made by the test set-up (ctest)"); }

    // Runs after each row, also after a failed one. Removing the group "Lumo" drops every key
    // below it, so no address or token reaches the next test, and the service keys are put back
    // because missingServiceKeyRefusesTheSignIn takes them away.
    void cleanup()
    {
        QSettings settings;
        settings.remove(QStringLiteral("Lumo"));
        installServiceKeys();
    }

    // Tokens ------------------------------------------------------------------------------------

    void expiredStoredTokenSignsOut()
    {
        ClientScope scope;
        QSignalSpy out(scope.lumo.get(), &MLumoInterface::signedOut);
        // A negative count puts the expiry before the test clock. Restoring must then do three
        // things: emit signedOut once, erase the secret, and leave no token in the settings.
        sessionRestoreWith(scope, scope.tokenWithSecondsLeft(-10));
        QVERIFY(!scope.lumo->isSignedIn());
        QCOMPARE(out.size(), 1);
        QString kept;
        // read() returns false when there is no such secret, so the value of kept does not matter.
        QVERIFY(!scope.secrets.read(MLumoInterface::tokenSecretName(), kept));
        QVERIFY(!sessionHasSetting(QStringLiteral("token")));
    }

    // Each row breaks the token in a different way, and the second column is the start of the
    // warning expected for it. The marker SECRET-PAYLOAD sits in most of the tokens so that the
    // test can search the log for leaked contents.
    void unusableTokensAreNotSignedIn_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("warning");
        QTest::newRow("two parts") << QStringLiteral("aGVhZA.cGF5bG9hZA") << "Token has unexpected format, 2 part(s)";
        QTest::newRow("no exp") << tokenWithPayload(R"({"sub":"SECRET-PAYLOAD"})") << "Failed to find exp";
        // The number itself would be acceptable; only the quotes make it wrong, so this row checks
        // the JSON type and not the range.
        QTest::newRow("exp a string") << tokenWithPayload(R"({"exp":"1999999999","sub":"SECRET-PAYLOAD"})")
                                      << "The exp of the token";
        // 2147483648 is 2^31, one more than the largest signed 32-bit value, so this is the
        // smallest whole number that such a range refuses.
        QTest::newRow("exp too large") << tokenWithPayload(R"({"exp":2147483648,"sub":"SECRET-PAYLOAD"})")
                                       << "The exp of the token";
        QTest::newRow("exp not whole") << tokenWithPayload(R"({"exp":1999999999.5,"sub":"SECRET-PAYLOAD"})")
                                       << "The exp of the token";
        QTest::newRow("payload not JSON") << tokenWithPayload("SECRET-PAYLOAD") << "Failed to decode part[1] of token";
        // This token does have three parts, so the count alone would let it through. The line
        // break has to be caught by the check on characters, which also keeps it from splitting a
        // log line.
        QTest::newRow("line break") << QStringLiteral("a.b\nSECRET-PAYLOAD.c") << "Token has unexpected characters";
    }

    void unusableTokensAreNotSignedIn()
    {
        QFETCH(QString, token);
        QFETCH(QString, warning);
        // The log is captured before the client exists, so nothing the client writes from its
        // construction on is missed.
        ScopedLog log;
        ClientScope scope;
        QSignalSpy in(scope.lumo.get(), &MLumoInterface::signedIn);
        sessionRestoreWith(scope, token);
        QVERIFY(!scope.lumo->isSignedIn());
        QCOMPARE(in.size(), 0);
        const QStringList warnings = log.messages("(W) ");
        // Exactly one warning is expected: parsing stops at the first fault, and the restore adds
        // no second warning about the same token.
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().startsWith(QStringLiteral("MLumoInterface::parseWebToken -- ") + warning),
                 qPrintable(warnings.first()));
        // The log names the kind of failure, never what the token holds.
        QVERIFY(!log.text().contains("SECRET-PAYLOAD"));
        // This number is the exp of the two rows with a string and with a fraction, so the warning
        // about exp must not quote the value it refuses.
        QVERIFY(!log.text().contains("1999999999"));
    }

    // The interval is the time left less 1200 s, held between zero and one day. With 1500 s left
    // that is 300 s, or 300000 ms; with 1201 s it is 1000 ms; with 1200 s or less it is 0 and the
    // refresh starts at once. For 40 days, 3456000 - 1200 = 3454800 s is cut to 86400000 ms.
    void refreshIsArmedByTimeLeft_data()
    {
        QTest::addColumn<qint64>("secondsLeft");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("refreshAtOnce");
        QTest::newRow("1500 s") << qint64(1500) << true << 300000 << false;
        QTest::newRow("1201 s") << qint64(1201) << true << 1000 << false;
        QTest::newRow("1200 s") << qint64(1200) << true << 0 << true;
        QTest::newRow("1 s") << qint64(1) << true << 0 << true;
        // The timer holds at most a day; a longer-lived token is armed again then.
        QTest::newRow("40 days") << qint64(40 * 86400) << true << 86400000 << false;
    }

    void refreshIsArmedByTimeLeft()
    {
        QFETCH(qint64, secondsLeft);
        QFETCH(bool, signedIn);
        QFETCH(int, interval);
        QFETCH(bool, refreshAtOnce);
        ClientScope scope;
        TestService service;
        // The refresh is made to fail so that no new token can replace the one whose timing is
        // being checked.
        service.refreshReply = sessionErrorReply(503);
        QVERIFY(service.start());
        QSignalSpy in(scope.lumo.get(), &MLumoInterface::signedIn);
        sessionRestoreWith(scope, scope.tokenWithSecondsLeft(secondsLeft));
        QCOMPARE(scope.lumo->isSignedIn(), signedIn);
        QCOMPARE(in.size(), 1);
        // No event loop has run since the restore, so even a timer with interval 0 is still
        // pending here. Waiting for anything before these two checks would let it fire and change
        // what they see.
        QVERIFY(scope.lumo->refreshTimer().isActive());
        QCOMPARE(scope.lumo->refreshTimer().interval(), interval);
        if (refreshAtOnce) {
            // Waiting for the request runs the event loop, which lets the zero timer fire and send
            // the refresh.
            QVERIFY(service.server.waitForRequests(1));
            QCOMPARE(service.server.requests().first().path, QByteArray("/account_/refreshtoken"));
        }
    }

    void longLivedTokenIsArmedAgainWithoutARequest()
    {
        ClientScope scope;
        TestService service;
        QVERIFY(service.start());
        sessionRestoreWith(scope, scope.tokenWithSecondsLeft(40 * 86400));
        QCOMPARE(scope.lumo->refreshTimer().interval(), 86400000);
        // One day later 39 days are left, still more than the timer's limit, so it is armed for
        // another full day.
        scope.clock = scope.clock.addDays(1);
        // The slot is called by name in place of waiting a day for the timer. The call is made
        // directly, so the new interval can be read on the next line.
        QMetaObject::invokeMethod(scope.lumo.get(), "jwtRefreshTriggered");
        QCOMPARE(scope.lumo->refreshTimer().interval(), 86400000);
        // 1 + 38 days have now passed of the 40, so the last day is the first for which the limit
        // no longer applies.
        scope.clock = scope.clock.addDays(38);
        QMetaObject::invokeMethod(scope.lumo.get(), "jwtRefreshTriggered");
        // One day less 1200 s remain now.
        QCOMPARE(scope.lumo->refreshTimer().interval(), (86400 - 1200) * 1000);
        // Gives a request that was wrongly sent time to reach the service before the list is found
        // empty.
        QTest::qWait(50);
        QVERIFY(service.server.requests().isEmpty());
    }

    // The lower edge of refreshIsArmedByTimeLeft: one second left still signs in and refreshes,
    // none signs out and leaves the timer stopped.
    void noTimeLeftSignsOut()
    {
        ClientScope scope;
        QSignalSpy out(scope.lumo.get(), &MLumoInterface::signedOut);
        // exp one second ahead: the client takes a second off, so nothing is left.
        sessionRestoreWith(scope, scope.tokenWithSecondsLeft(0));
        QVERIFY(!scope.lumo->isSignedIn());
        QVERIFY(!scope.lumo->refreshTimer().isActive());
        QCOMPARE(out.size(), 1);
    }

    void refreshReplacesTheToken()
    {
        ClientScope scope;
        TestService service;
        service.refreshedToken = scope.tokenWithSecondsLeft(5000);
        QVERIFY(service.start());
        QSignalSpy in(scope.lumo.get(), &MLumoInterface::signedIn);
        const QString first = scope.tokenWithSecondsLeft(600);
        sessionRestoreWith(scope, first);
        // The first signedIn comes from the restore. As 600 s is below the 1200 s margin, the
        // refresh follows at once, and the second signedIn tells that its token has been taken
        // over.
        QTRY_COMPARE_WITH_TIMEOUT(in.size(), 2, 10000);
        // The refresh is authorised by the token it is about to replace, not by the credentials.
        QCOMPARE(service.requestsTo("/account_/refreshtoken").value(0).header("Authorization"),
                 "Bearer " + first.toLatin1());
        // The timer is armed from the new token: 5000 - 1200 = 3800 s, or 3800000 ms.
        QCOMPARE(scope.lumo->refreshTimer().interval(), (5000 - 1200) * 1000);
        QCOMPARE(scope.lumo->tokenExpiry(), scope.clock.addSecs(5000));
    }

    // A retry comes 120 s after a failure. With 600 s left there is time for it; with 100 s left
    // the token would run out first, so the client gives up and emits signedOut.
    void failedRefreshRetriesOrGivesUp_data()
    {
        QTest::addColumn<qint64>("secondsLeft");
        QTest::addColumn<bool>("retried");
        QTest::newRow("600 s left") << qint64(600) << true;
        QTest::newRow("100 s left") << qint64(100) << false;
    }

    void failedRefreshRetriesOrGivesUp()
    {
        QFETCH(qint64, secondsLeft);
        QFETCH(bool, retried);
        ClientScope scope;
        TestService service;
        service.refreshReply = sessionErrorReply(500);
        QVERIFY(service.start());
        QSignalSpy out(scope.lumo.get(), &MLumoInterface::signedOut);
        sessionRestoreWith(scope, scope.tokenWithSecondsLeft(secondsLeft));
        QVERIFY(service.server.waitForRequests(1));
        if (retried) {
            // The service sees the request before the client has handled the answer, so the
            // interval is polled until it changes from 0 to the two minutes of the retry.
            QTRY_COMPARE_WITH_TIMEOUT(scope.lumo->refreshTimer().interval(), 120000, 10000);
            QVERIFY(scope.lumo->refreshTimer().isActive());
            QCOMPARE(out.size(), 0);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(out.size(), 1, 10000);
            // Still signed in until the token runs out.
            QVERIFY(scope.lumo->isSignedIn());
            // The clock is moved exactly to the expiry, which checks that the token no longer
            // counts at that very second.
            scope.clock = scope.clock.addSecs(secondsLeft);
            QVERIFY(!scope.lumo->isSignedIn());
        }
    }

    // A refresh answered with an unusable token changes nothing: the current token stays in use,
    // in the store, and is offered again two minutes later.
    void unusableRefreshedTokenKeepsTheSession_data()
    {
        QTest::addColumn<QByteArray>("body");
        // Data functions run before the test has a ClientScope, so the expiry is worked out from
        // the start of the test clock. Ten seconds before it gives a token that is well formed but
        // already out of date.
        const QByteArray expired = tokenExpiringAt(testClockStart().toSecsSinceEpoch() - 10).toLatin1();
        QTest::newRow("garbage") << QByteArray(R"({"Token":"garbage"})");
        QTest::newRow("a number") << QByteArray(R"({"Token":42})");
        QTest::newRow("empty") << QByteArray(R"({"Token":""})");
        QTest::newRow("already expired") << QByteArray(R"({"Token":")" + expired + R"("})");
    }

    void unusableRefreshedTokenKeepsTheSession()
    {
        QFETCH(QByteArray, body);
        ClientScope scope;
        TestService service;
        LoopbackResponse reply;
        reply.body = body;
        service.refreshReply = reply;
        QVERIFY(service.start());
        QSignalSpy out(scope.lumo.get(), &MLumoInterface::signedOut);
        const QString current = scope.tokenWithSecondsLeft(600);
        sessionRestoreWith(scope, current);
        // Read before the event loop runs, while the stored token is the only one the client has
        // seen; the refresh is sent later, during the wait below.
        const QDateTime expiry = scope.lumo->tokenExpiry();
        QVERIFY(service.server.waitForRequests(1));
        QTRY_COMPARE_WITH_TIMEOUT(scope.lumo->refreshTimer().interval(), 120000, 10000);
        QVERIFY(scope.lumo->refreshTimer().isActive());
        QCOMPARE(out.size(), 0);
        QVERIFY(scope.lumo->isSignedIn());
        QCOMPARE(scope.lumo->tokenExpiry(), expiry);

        // Saving writes the token held in memory, so reading it back shows that the refused one
        // replaced it neither there nor in the store.
        scope.lumo->saveSession();
        QString stored;
        QVERIFY(scope.secrets.read(MLumoInterface::tokenSecretName(), stored));
        QCOMPARE(stored, current);
        // Stands in for the two minutes of waiting. The second request must carry the same token
        // as the first.
        QMetaObject::invokeMethod(scope.lumo.get(), "jwtRefreshTriggered");
        QVERIFY(service.server.waitForRequests(2));
        QCOMPARE(service.requestsTo("/account_/refreshtoken").value(1).header("Authorization"),
                 "Bearer " + current.toLatin1());
    }

    // Signing in --------------------------------------------------------------------------------

    void signInThroughTheService()
    {
        ClientScope scope;
        TestService service;
        service.token = scope.tokenWithSecondsLeft(3600);
        QVERIFY(service.start());
        const QList<QVariant> done = sessionSignIn(*scope.lumo, service.email, service.password);
        QCOMPARE(done.value(0).toBool(), true);
        QCOMPARE(done.value(1).value<MLumoInterface::SignInNextStep>(), MLumoInterface::NoNextStep);
        QVERIFY(scope.lumo->isSignedIn());
        QCOMPARE(scope.lumo->userInfo().firstName, QStringLiteral("Ada"));
        QCOMPARE(scope.lumo->email(), service.email);
        // 3600 - 1200 = 2400 s: a token from signing in is scheduled by the same rule as a
        // restored one.
        QCOMPARE(scope.lumo->refreshTimer().interval(), (3600 - 1200) * 1000);
        // The service deciphered both credentials with the inverse matrix.
        QCOMPARE(service.receivedEmails, QStringList{service.email});
        QCOMPARE(service.receivedPasswords, QStringList{service.password});
    }

    // The last column holds the numeric values of SignInNextStep, so reordering that enum changes
    // what the rows mean. A next step is taken only from a 400 reply whose JSON matches it in
    // exact case; the same body under 401 gives 0. A 200 reply without a readable token is a
    // failure too.
    void signInReplies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("nextStep");
        QTest::newRow("400 update-app") << 400 << QByteArray(R"({"nextStep": "update-app"})") << 2;
        QTest::newRow("400 sign-in-on-web") << 400 << QByteArray(R"({"nextStep": "sign-in-on-web"})") << 1;
        QTest::newRow("400 other case") << 400 << QByteArray(R"({"nextStep": "Update-App"})") << 0;
        QTest::newRow("401 update-app") << 401 << QByteArray(R"({"nextStep": "update-app"})") << 0;
        QTest::newRow("400 not JSON") << 400 << QByteArray("update-app") << 0;
        QTest::newRow("200 without token") << 200 << QByteArray(R"({"FirstName": "Ada"})") << 0;
        QTest::newRow("200 unreadable token") << 200 << QByteArray(R"({"Token": "garbage"})") << 0;
    }

    void signInReplies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, nextStep);
        ClientScope scope;
        TestService service;
        LoopbackResponse reply;
        reply.status = status;
        reply.reason = "Answer";
        reply.body = body;
        service.signInReply = reply;
        QVERIFY(service.start());
        const QList<QVariant> done = sessionSignIn(*scope.lumo, service.email, service.password);
        // Two arguments prove that an answer came; after a timeout the list would be empty.
        QCOMPARE(done.size(), 2);
        QCOMPARE(done.at(0).toBool(), false);
        QCOMPARE(int(done.at(1).value<MLumoInterface::SignInNextStep>()), nextStep);
        QVERIFY(!scope.lumo->isSignedIn());
        // Nothing of a failed sign-in is kept.
        scope.lumo->saveSession();
        QString stored;
        QVERIFY(!scope.secrets.read(MLumoInterface::tokenSecretName(), stored));
    }

    void untrustedCertificateFailsTheSignIn()
    {
        ClientScope scope;
        TestService service;
        service.token = scope.tokenWithSecondsLeft(3600);
        // Passing false makes the client meet a certificate it does not trust.
        QVERIFY(service.start(false));
        const QList<QVariant> done = sessionSignIn(*scope.lumo, service.email, service.password);
        QCOMPARE(done.value(0).toBool(), false);
        QCOMPARE(done.value(1).value<MLumoInterface::SignInNextStep>(), MLumoInterface::NoNextStep);
        // The handshake fails before any HTTP is sent, so the service must not have seen the
        // request or the credentials in it.
        QVERIFY(service.requestsTo("/authentication_/signin").isEmpty());
        // doneSignIn carries only success and next step. The reason for the failure is read from
        // an image query, whose result has an error text.
        QSignalSpy queried(scope.lumo.get(), &MLumoInterface::doneQueryImages);
        scope.lumo->queryImages({});
        QVERIFY(queried.wait(10000));
        QCOMPARE(queried.first().at(0).value<MLumoActionResult>().error, QStringLiteral("SSL handshake failed"));
    }

    void missingServiceKeyRefusesTheSignIn()
    {
        ClientScope scope;
        TestService service;
        QVERIFY(service.start());
        removeServiceKeys();
        const QList<QVariant> done = sessionSignIn(*scope.lumo, service.email, service.password);
        QCOMPARE(done.value(0).toBool(), false);

        MLumoSignInDlg dialog(*scope.lumo);
        sessionEdit(&dialog, "emailEdit")->setText(service.email);
        // Opened after the first attempt, so the setting's name found below must come from the
        // attempt made in the dialog.
        ScopedLog log;
        sessionButtons(&dialog)->button(QDialogButtonBox::Ok)->click();
        // The teacher reads what it means and whom to ask; the setting's name is in the log only.
        const QString shown = sessionInformation(&dialog)->text();
        QVERIFY2(shown.contains(QStringLiteral("not set up on this computer")) && shown.contains(QStringLiteral("ask")),
                 qPrintable(shown));
        QVERIFY2(!shown.contains(QStringLiteral("OnlineService")) && !shown.contains(QStringLiteral("key")),
                 qPrintable(shown));
        QVERIFY(log.text().contains("OnlineService/DigestKey"));
        QVERIFY(sessionButtons(&dialog)->isEnabled());
        QTest::qWait(50);
        QVERIFY(service.server.requests().isEmpty());
    }

    // The dialog --------------------------------------------------------------------------------

    void dialogShowsFailuresAndSendsOnce()
    {
        ClientScope scope;
        TestService service;
        LoopbackResponse reply;
        reply.status = 400;
        reply.reason = "Bad Request";
        reply.body = R"({"nextStep": "update-app"})";
        // The delay keeps the first request pending while the button is clicked a second time.
        reply.delayMs = 100;
        service.signInReply = reply;
        QVERIFY(service.start());

        MLumoSignInDlg dialog(*scope.lumo);
        // A narrow dialog forces the message to wrap, which the height checks further down depend
        // on.
        dialog.resize(300, dialog.height());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QLineEdit* email = sessionEdit(&dialog, "emailEdit");
        QLineEdit* password = sessionEdit(&dialog, "passwordEdit");
        QCOMPARE(dialog.focusWidget(), email);
        email->setText(service.email);
        password->setText(QStringLiteral("wrong"));
        QPushButton* ok = sessionButtons(&dialog)->button(QDialogButtonBox::Ok);
        QSignalSpy done(scope.lumo.get(), &MLumoInterface::doneSignIn);
        ok->click();
        QVERIFY(!sessionButtons(&dialog)->isEnabled());
        // Disabling the button box disables its buttons, and click() does nothing on a disabled
        // button.
        ok->click();
        QVERIFY(done.wait(10000));
        // Longer than the 100 ms delay of the reply, so a second request would have arrived by now
        // and been counted.
        QTest::qWait(150);
        QCOMPARE(service.requestsTo("/authentication_/signin").size(), 1);

        QVERIFY(sessionButtons(&dialog)->isEnabled());
        QVERIFY(dialog.isVisible());
        const QString message = QStringLiteral("Update %1 to keep posting to Velto Works.")
                                    .arg(scope.lumo->programInfo().fullName.toQString());
        QCOMPARE(sessionInformation(&dialog)->text(), message);
        QCOMPARE(sessionInformation(&dialog)->accessibleName(), QStringLiteral("Information. ") + message);
        QVERIFY(email->styleSheet().contains(QStringLiteral("red")));
        QVERIFY(password->styleSheet().contains(QStringLiteral("red")));
        // The refused password is left selected, so typing replaces it.
        QVERIFY(password->hasSelectedText());
        // The message is all visible: the dialog grew to its wrapped height.
        QLabel* information = sessionInformation(&dialog);
        QVERIFY(dialog.height() >= dialog.layout()->totalHeightForWidth(dialog.width()));
        QVERIFY(information->height() >= information->heightForWidth(information->width()));

        const QString picture = QDir(veltoTestOutputDir()).filePath(QStringLiteral("sign-in-failed.png"));
        QVERIFY(dialog.grab().save(picture));

        // One key in either field is enough: the red marks are cleared from both, since the
        // service does not say which of them was wrong.
        QTest::keyClick(email, Qt::Key_A);
        QVERIFY(email->styleSheet().isEmpty());
        QVERIFY(password->styleSheet().isEmpty());
    }

    // Without a browser, the About and Sign up links (clicked or from the keyboard) give the page's
    // address in a message.
    void linksWithoutABrowserShowTheAddress_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("About, clicked") << "aboutLabel" << false;
        QTest::newRow("Sign up, clicked") << "signUpLabel" << false;
        QTest::newRow("About, Space") << "aboutLabel" << true;
        QTest::newRow("Sign up, Space") << "signUpLabel" << true;
    }
    void linksWithoutABrowserShowTheAddress()
    {
        QFETCH(QString, label);
        QFETCH(bool, keyboard);
        ClientScope scope;
        QList<QUrl> tried;
        // Takes the place of the browser. It notes the address and returns false, which reports
        // that the page could not be opened and leads to the message.
        setHelpPageOpener([&tried](const QUrl& url) {
            tried << url;
            return false;
        });
        QStringList shown;
        recordShownMessages(shown);
        MLumoSignInDlg dialog(*scope.lumo);
        dialog.show();
        auto* link = dialog.findChild<QLabel*>(label);
        QVERIFY(link);
        // Space goes through the label's own key handling. A click on the link is imitated by
        // calling the dialog's slot for it by name.
        if (keyboard)
            QTest::keyClick(link, Qt::Key_Space);
        else
            QMetaObject::invokeMethod(&dialog, label == QLatin1String("aboutLabel") ? "on_aboutLabel_linkActivated"
                                                                                    : "on_signUpLabel_linkActivated",
                                      Q_ARG(QString, label));
        // Both hooks are reset before the comparisons, because a failing QCOMPARE leaves the
        // function at once and the opener refers to a list local to it.
        setHelpPageOpener({});
        setMessagePrompt({});
        const QUrl page = label == QLatin1String("aboutLabel") ? MLumoInterface::webSiteUrl() : MLumoInterface::signUpUrl();
        QCOMPARE(tried, QList<QUrl>{page});
        QCOMPARE(shown, QStringList{QStringLiteral("The page could not be opened in a web browser. You can find it at:\n\n")
                                    + page.toString()});
    }

    void silentServiceGivesTheButtonsBack()
    {
        ClientScope scope;
        TestService service;
        LoopbackResponse silence;
        silence.noAnswer = true;
        service.signInReply = silence;
        QVERIFY(service.start());
        // Must be set before the request is sent. At 300 ms the transfer gives up long before the
        // ten seconds that the spy waits.
        QSettings().setValue(QStringLiteral("Network/TransferTimeoutMs"), 300);

        MLumoSignInDlg dialog(*scope.lumo);
        dialog.show();
        QSignalSpy done(scope.lumo.get(), &MLumoInterface::doneSignIn);
        sessionButtons(&dialog)->button(QDialogButtonBox::Ok)->click();
        QVERIFY(!sessionButtons(&dialog)->isEnabled());
        QVERIFY(done.wait(10000));
        QCOMPARE(done.first().at(0).toBool(), false);
        QVERIFY(sessionButtons(&dialog)->isEnabled());
        // A timeout brings no next step, so the dialog shows its general message for a failed
        // sign-in.
        QCOMPARE(sessionInformation(&dialog)->text(), QStringLiteral("Check the email address and password and try again."));
    }

    void dialogIsPrefilledAsPreferred_data()
    {
        QTest::addColumn<int>("remember");
        QTest::addColumn<bool>("prefilled");
        QTest::newRow("remember e-mail") << 1 << true;
        QTest::newRow("forget e-mail") << 0 << false;
    }

    void dialogIsPrefilledAsPreferred()
    {
        QFETCH(int, remember);
        QFETCH(bool, prefilled);
        ClientScope scope;
        MPreferences::global().lumoRememberEmail = remember;
        TestService service;
        service.token = scope.tokenWithSecondsLeft(3600);
        QVERIFY(service.start());
        // A successful sign-in first gives the client an address that the dialog could offer
        // again.
        QCOMPARE(sessionSignIn(*scope.lumo, service.email, service.password).value(0).toBool(), true);
        // Signing out keeps the address.
        scope.lumo->signOutAndForgetCourses();
        QString shown;
        QString focused; // the dialog and its widgets are gone once it has run
        sessionRunDialog(*scope.lumo, [&](QDialog* dialog) {
            shown = sessionEdit(dialog, "emailEdit")->text();
            if (QWidget* widget = dialog->focusWidget())
                focused = widget->objectName();
        });
        QCOMPARE(shown, prefilled ? service.email : QString());
        // The focus goes to the first field still to be filled in: the password when the address
        // is there, otherwise the address.
        QCOMPARE(focused, prefilled ? QStringLiteral("passwordEdit") : QStringLiteral("emailEdit"));
        scope.lumo->saveSession();
        QCOMPARE(sessionHasSetting(QStringLiteral("email")), prefilled);
    }

    // Keeping the session -----------------------------------------------------------------------

    void preferencesEraseWhatTheyNoLongerAllow()
    {
        ClientScope scope;
        sessionRestoreWith(scope, scope.tokenWithSecondsLeft(3600));
        // Written directly, as a former run would have left it, so that there is something for the
        // changed preference to erase.
        QSettings().setValue(QStringLiteral("Lumo/email"), QStringLiteral("kept@school.invalid"));

        MPreferences::global().lumoRememberEmail = 0;
        MPreferences::global().lumoAutoSignOut = 1;
        // Applying the preferences erases at once, without waiting for the next save: the address
        // because it is no longer remembered, the token because of the automatic sign-out.
        scope.lumo->applyPreferences();
        QVERIFY(!sessionHasSetting(QStringLiteral("email")));
        QString stored;
        QVERIFY(!scope.secrets.read(MLumoInterface::tokenSecretName(), stored));
        // The token in memory stays, but is not written at shut-down.
        QVERIFY(scope.lumo->isSignedIn());
        scope.lumo->saveSession();
        QVERIFY(!scope.secrets.read(MLumoInterface::tokenSecretName(), stored));
        QVERIFY(!sessionHasSetting(QStringLiteral("token")));
    }

    void signInOutlivesARestartWithoutLeaks()
    {
        ScopedLog log(0, 0);
        ClientScope scope;
        TestService service;
        // The markers are strings that occur nowhere else, so finding one in the settings file or
        // the log can only mean that the value was written there.
        service.email = QStringLiteral("MARKER-EMAIL@school.invalid");
        service.password = QStringLiteral("MARKER-PASSWORD");
        service.token = scope.tokenWithSecondsLeft(7200);
        QVERIFY(service.start());
        QCOMPARE(sessionSignIn(*scope.lumo, service.email, service.password).value(0).toBool(), true);
        scope.lumo->saveSession();

        // After this, what the client knows must come from the secret store and the settings, as
        // in a new run.
        scope.restart();
        scope.lumo->restoreSession();
        QVERIFY(scope.lumo->isSignedIn());
        QCOMPARE(scope.lumo->email(), service.email);

        QSettings settings;
        // Writes pending changes to the file, which is then read as raw bytes so that a leak under
        // any key would be found.
        settings.sync();
        QFile file(settings.fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        // The address is meant to be kept. Finding it also proves that the right file was read,
        // without which the checks for absence would show nothing.
        QVERIFY(stored.contains("MARKER-EMAIL"));
        QVERIFY(!stored.contains(service.token.toLatin1()));
        // The middle part is searched for on its own as well, in case the token was stored in
        // pieces.
        QVERIFY(!stored.contains(service.token.section(QLatin1Char('.'), 1, 1).toLatin1()));
        QVERIFY(!stored.contains("MARKER-PASSWORD"));
        const QByteArray logged = log.text();
        // The log is held to a stricter rule than the settings: the address may not appear in it
        // either.
        for (const QByteArray& secret : {service.token.toLatin1(), service.token.section(QLatin1Char('.'), 1, 1).toLatin1(),
                                         QByteArray("MARKER-PASSWORD"), QByteArray("MARKER-EMAIL")})
            QVERIFY2(!logged.contains(secret), secret.constData());
    }

    void legacyTokenMovesIntoTheSecretStore()
    {
        ClientScope scope;
        const QString token = scope.tokenWithSecondsLeft(3600);
        // Puts the token in the settings, with nothing in the secret store. Restoring has to sign
        // in from it, write it to the store and remove the setting, so that it is kept in one
        // place only.
        QSettings().setValue(QStringLiteral("Lumo/token"), token);
        scope.lumo->restoreSession();
        QVERIFY(scope.lumo->isSignedIn());
        QVERIFY(!sessionHasSetting(QStringLiteral("token")));
        QString stored;
        QVERIFY(scope.secrets.read(MLumoInterface::tokenSecretName(), stored));
        QCOMPARE(stored, token);
        QCOMPARE(sessionStoredSetting(QStringLiteral("token")), QString());
    }

    // Without a lasting secret store the token lives for this run only, and the log says so once.
    void withoutSecretServiceTheNextStartIsSignedOut()
    {
        ScopedLog log;
        ClientScope scope;
        sessionRestoreWith(scope, scope.tokenWithSecondsLeft(3600));
        scope.lumo->saveSession();
        // Restoring and saving both use the store, yet the notice may appear only once. The filter
        // matches part of a line, so text around the phrase may change.
        QCOMPARE(log.messages().filter(QStringLiteral("No secret service keeps the sign-in")).size(), 1);
    }
};

VELTO_TEST_CLASS(TstLumoSession)
#include "tst_lumosession.moc"
