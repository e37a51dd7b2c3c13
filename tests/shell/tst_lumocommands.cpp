// The main window's online-service commands: sign in and out follow the sign-in state, sign-out
// forgets the courses, and the service's web site opens in the browser.

#include "commandfixture.h"
#include "displayhelpers.h"
#include "mlumointerface.h"
#include "msecretstore.h"
#include "prompts.h"
#include "shownmessages.h"
#include "testregistry.h"

#include <QAction>
#include <QDateTime>
#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

// Drives the main window's online-service actions through the shared MLumoInterface and checks
// what they change. A test signs in by writing a home-made token to the in-memory secret store and
// calling restoreSession(), so the store must be installed first. Opened https addresses come back
// to openUrl(), which records them instead of starting a browser. The sign-in state belongs to the
// application object and outlives a single window, so the tests sign out around their work.
class TstLumoCommands : public QObject
{
    Q_OBJECT

    MMemorySecretStore m_secrets;
    QList<QUrl> m_opened;

    // A token that runs out in two hours.
    static QString lumoCommandsToken()
    {
        // The exp claim counts seconds since 1970, hence 7200 for two hours.
        const QByteArray exp = QByteArray::number(QDateTime::currentSecsSinceEpoch() + 7200);
        // Token parts use the URL-safe base64 alphabet without padding: {} becomes e30, not e30=.
        const auto part = [](const QByteArray& bytes) {
            return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
        };
        return QString::fromLatin1(part("{}") + '.' + part("{\"exp\":" + exp + '}') + '.' + part("s"));
    }

public slots:
    // QDesktopServices calls this by name, so it has to be a slot. Being public keeps Qt Test from
    // running it as a test, since that takes private slots.
    void openUrl(const QUrl& url) { m_opened.append(url); }

private slots:
    void initTestCase()
    {
        CommandFixture::initOnce();
        MSecretStore::setInstance(&m_secrets);
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
    }

    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        // Signs out while this class's store is still installed, not after it has been withdrawn.
        MGlobalObject::application().lumoInterface().signOut();
        MSecretStore::setInstance(nullptr);
    }

    void commandsFollowTheSignInState()
    {
        MLumoInterface& lumo = MGlobalObject::application().lumoInterface();
        // An earlier test may have left a session, and the window must start in the signed-out
        // state.
        lumo.signOut();
        std::unique_ptr<MainWindow> window = CommandFixture::newWindow();
        MainWindowUi* ui = window->ui();
        QVERIFY(ui->actionLumoSignIn->isEnabled());
        QVERIFY(!ui->actionLumoSignOut->isEnabled());
        QVERIFY(ui->actionAboutVeltoWorks->isEnabled());

        m_secrets.write(MLumoInterface::tokenSecretName(), lumoCommandsToken());
        // The window already exists here, so its actions have to follow the change without being
        // rebuilt.
        lumo.restoreSession();
        QVERIFY(lumo.isSignedIn());
        QVERIFY(!ui->actionLumoSignIn->isEnabled());
        QVERIFY(ui->actionLumoSignOut->isEnabled());

        // Gives the cache one course, so that finding it empty after sign-out means something.
        lumo.courseCache().update(QJsonArray{QJsonObject{{QStringLiteral("courseId"), QStringLiteral("c1")}}});
        ui->actionLumoSignOut->trigger();
        QVERIFY(!lumo.isSignedIn());
        QVERIFY(lumo.courseCache().courses().isEmpty());
        QVERIFY(ui->actionLumoSignIn->isEnabled());
        QVERIFY(!ui->actionLumoSignOut->isEnabled());

        m_opened.clear();
        ui->actionAboutVeltoWorks->trigger();
        QCOMPARE(m_opened, QList<QUrl>{MLumoInterface::webSiteUrl()});
    }

    // Without a browser, "Using Velto Works..." gives the web site's address in a message.
    void usingVeltoWorksWithoutABrowserShowsTheAddress()
    {
        std::unique_ptr<MainWindow> window = CommandFixture::newWindow();
        // An opener that returns false plays the part of a missing browser.
        setHelpPageOpener([](const QUrl&) { return false; });
        QStringList shown;
        recordShownMessages(shown);
        window->ui()->actionAboutVeltoWorks->trigger();
        // Both hooks are reset before the comparison, because a failing QCOMPARE returns at once
        // and would leave them set for later tests.
        setHelpPageOpener({});
        setMessagePrompt({});
        QCOMPARE(shown, QStringList{QStringLiteral("The page could not be opened in a web browser. You can find it at:\n\n")
                                    + MLumoInterface::webSiteUrl().toString()});
    }

    void closingSavesTheSession()
    {
        MLumoInterface& lumo = MGlobalObject::application().lumoInterface();
        // With 0 here, closing the window is expected to keep the session.
        MPreferences::global().lumoAutoSignOut = 0;
        std::unique_ptr<MainWindow> window = CommandFixture::newWindow();
        m_secrets.write(MLumoInterface::tokenSecretName(), lumoCommandsToken());
        lumo.restoreSession();
        // The session now exists in memory alone, so a token found after close() must have been
        // written by closing.
        m_secrets.remove(MLumoInterface::tokenSecretName());
        QVERIFY(window->close());
        QString saved;
        QVERIFY(m_secrets.read(MLumoInterface::tokenSecretName(), saved));
        lumo.signOut();
    }
};

VELTO_TEST_CLASS(TstLumoCommands)
#include "tst_lumocommands.moc"
