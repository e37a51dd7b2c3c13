// The global object: start-up, colour scheme, proxy choice and its log lines, the stored proxy
// password, the banner.

#include "mglobalobject.h"

#include "cobject.h"
#include "colorscheme.h"
#include "mexpquestion.h"
#include "mlogfile.h"
#include "mprograminfo.h"
#include "msecretstore.h"
#include "scopedlog.h"
#include "testhelpers.h"
#include "testpalettes.h"
#include "testregistry.h"
#include "textfunctions.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTest>

namespace {

// Fills the Proxy settings group for one test; host, port and user name stay fixed, so the tests
// can compare against literal values. cleanup() removes the group again.
void writeProxyGroup(int choice, int type, const QString& password)
{
    // A default QSettings takes its storage place from the organization and application names, so
    // this helper relies on startUpPreparesTheProgram() having run first.
    QSettings settings;
    settings.beginGroup(QStringLiteral("Proxy"));
    settings.setValue(QStringLiteral("ProxyChoice"), choice);
    settings.setValue(QStringLiteral("HostName"), QStringLiteral("proxy.school.example"));
    settings.setValue(QStringLiteral("Port"), 3128u);
    settings.setValue(QStringLiteral("Type"), type);
    settings.setValue(QStringLiteral("UserName"), QStringLiteral("teacher"));
    // The entry holds the encoded bytes, not the text, because customProxy() is expected to hand
    // back the clear password.
    settings.setValue(QStringLiteral("Design"), encodeProxyPassword(password));
}

// The port is deliberately not 0: when chooseSystemProxy() answers NoProxy, a port of 0 then shows
// that nothing was carried over from a rejected entry.
QNetworkProxy proxyOf(QNetworkProxy::ProxyType type, const char* host)
{
    return QNetworkProxy(type, QString::fromLatin1(host), 1080);
}

} // namespace

// Exercises the one application-wide MGlobalObject, first by starting it and then by calling its
// colour, proxy, logging and window functions on the started program. Qt Test runs the private
// slots in the order they are declared, so the start-up test must stay ahead of the tests that
// need the application names or the program information. Proxy tests write their input to the
// stored settings, call the object, and compare the resulting proxy or the lines caught by a
// ScopedLog. A slot ending in _data supplies the rows for the slot of the same name.
class TstGlobalObject : public QObject
{
    Q_OBJECT

private slots:
    // The proxy password lives in a secret store; this class keeps it in memory.
    void initTestCase() { MSecretStore::setInstance(&m_secrets); }
    // The store is a member of this test object, so its address is withdrawn before the object
    // goes away.
    void cleanupTestCase() { MSecretStore::setInstance(nullptr); }

    // Runs first: the rest of the class sees a started program.
    void startUpPreparesTheProgram()
    {
        MGlobalObject& global = MGlobalObject::application();
        // Before start-up the application's document already publishes a usable page layout.
        QCOMPARE(MDocument::application(), &global.document());
        // Checked separately because the comparison below would also hold if both sides were zero
        // or negative.
        QVERIFY(MExpQuestion::printableHeight() > 0);
        QCOMPARE(MExpQuestion::printableHeight(),
                 global.document().printableSize().height - MDocument::footerBandHeight());

        // Qt has no call that merely reads the current handler. Installing nullptr returns it, and
        // the next line puts it straight back, so start-up begins with the test's own handler in
        // place.
        QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(testHandler);

        // Stored preferences the loader corrects: its lines reach the log file, though the
        // preferences are read before the log has its path.
        MProgramInfo identity;
        // The identity comes before the settings are written, because QSettings chooses its
        // storage from the names in force when it is constructed. startUp() must find these values
        // in the same place.
        identity.initialize();
        {
            QSettings settings;
            settings.beginGroup(QStringLiteral("Defaults"));
            settings.setValue(QStringLiteral("Left"), QStringLiteral("abc"));
            // This is a valid number, unlike "abc", but too large for the page. It therefore takes
            // the second correction, the one for margins that leave no room.
            settings.setValue(QStringLiteral("Right"), 11520);
        }

        global.startUp();

        // One call does two jobs: it returns the handler startUp() installed and restores the
        // test's own. Doing this before the checks means that a failing check cannot leave the
        // program's handler in place.
        const QtMessageHandler installed = qInstallMessageHandler(testHandler);
        QVERIFY(installed == &logQtMessage);

        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Velto Software"));
        QVERIFY(!global.programInfo().fullName.isEmpty());
        QCOMPARE(QCoreApplication::applicationName(), global.programInfo().fullName.toQString());
        QCOMPARE(global.programInfo().version.print(2).toQString(), QStringLiteral("3.07"));

        QCOMPARE(MLogFile::application(), &global.log());
        // Worked out after startUp(), since AppLocalDataLocation contains the organization and
        // application names.
        const QString logPath =
            logFilePathInFolder(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
        QCOMPARE(global.log().path().toQString(), logPath);
        QFile logFile(logPath);
        QVERIFY(logFile.open(QIODevice::ReadOnly));
        // The file is read through a second handle while the log is in use, so the lines must
        // already have reached the file by the time startUp() returns.
        const QByteArray logText = logFile.readAll();
        QVERIFY(logText.contains("Running on Qt "));
        QVERIFY(logText.contains("Available network backends: "));
        QVERIFY(logText.contains("(W) Preferences - \"Left\" holds \"abc\", not a whole number; using 972\n"));
        QVERIFY(logText.contains("(W) Preferences - margins 972, 576, 11520, 432 leave no room on the page; "
                                 "using 972, 576, 720, 432\n"));
        // Left became 972 because its text was not a number, and right fell from 11520 to 720
        // because it left no room. The other two margins, 576 and 432, stay as they were.
        QCOMPARE(global.preferences().margins, MIntRect(972, 576, 720, 432));
        // cleanup() clears just the Proxy group, so this test removes its own group, or later
        // readers of the preferences would meet the bad margins.
        QSettings().remove(QStringLiteral("Defaults"));

        QVERIFY(global.networkManager() != nullptr);
        // As a child of the application object, the manager is deleted along with it and needs no
        // other owner.
        QCOMPARE(global.networkManager()->parent(), QCoreApplication::instance());
        QVERIFY(!global.document().isModified());
        QVERIFY(findRuntimeClass(CString("MExpQuestion")) != nullptr);
    }

    void logPathJoinsWithOneSlash_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("no slash") << QStringLiteral("/home/t/.local/share/Velto");
        QTest::newRow("slash") << QStringLiteral("/home/t/.local/share/Velto/");
    }

    // Both rows expect the same path: a slash is added when the folder lacks one and is not
    // doubled when it is there.
    void logPathJoinsWithOneSlash()
    {
        QFETCH(QString, folder);
        QCOMPARE(logFilePathInFolder(folder), QStringLiteral("/home/t/.local/share/Velto/debug.log"));
    }

    // Choices 0, 1 and 2 mean system, light and dark, and the scheme uses the same numbers. The
    // windows11 style, in upper or lower case, passes them through and turns an unknown choice
    // such as 7 into 0. The other styles here give 1, whatever the choice.
    void colorSchemeFollowsStyleAndChoice_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("scheme");
        QTest::newRow("windows11 dark") << QStringLiteral("windows11") << 2 << 2;
        QTest::newRow("Windows11 dark") << QStringLiteral("Windows11") << 2 << 2;
        QTest::newRow("WINDOWS11 system") << QStringLiteral("WINDOWS11") << 0 << 0;
        QTest::newRow("windows11 light") << QStringLiteral("windows11") << 1 << 1;
        QTest::newRow("windows11 unknown choice") << QStringLiteral("windows11") << 7 << 0;
        QTest::newRow("fusion dark") << QStringLiteral("Fusion") << 2 << 1;
        QTest::newRow("fusion system") << QStringLiteral("Fusion") << 0 << 1;
        QTest::newRow("windowsvista dark") << QStringLiteral("windowsvista") << 2 << 1;
        // The whole style name has to match: windows11x begins like the known name but is treated
        // as another style, so dark becomes 1.
        QTest::newRow("windows11 prefix") << QStringLiteral("windows11x") << 2 << 1;
    }

    void colorSchemeFollowsStyleAndChoice()
    {
        QFETCH(QString, style);
        QFETCH(int, choice);
        QFETCH(int, scheme);
        QCOMPARE(MGlobalObject::colorSchemeForChoice(style, choice), scheme);
    }

    void darkChoiceIsLightOutsideWindows11Style()
    {
        MGlobalObject& global = MGlobalObject::application();
        // A precondition: under the windows11 style, choice 2 would stay 2 and the checks below
        // would not apply.
        QVERIFY(global.isNotWindows11Style());
        const QPalette saved = QApplication::palette();
        // Starting from a dark palette means the light result below has to come from
        // applyColorScheme(), not from the palette that happened to be set.
        QApplication::setPalette(darkPalette());
        global.applyColorScheme(2);
        QCOMPARE(global.chosenColorScheme(), 1);
        QCOMPARE(global.colorScheme(), 1);
        QVERIFY(!global.isDarkMode());
        // The palette follows, so what judges by the palette agrees.
        QVERIFY(!platformIsDarkColorScheme());
        // The palette belongs to the whole application, so the saved one is put back for later
        // tests.
        QApplication::setPalette(saved);
    }

    void proxyPasswordRoundTrip_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("ascii") << QStringLiteral("hunter2!");
        QTest::newRow("repeated") << QStringLiteral("aaaaaaaa");
        QTest::newRow("non-ascii") << QStringLiteral("Pässwörd ñ 密码 🙂");
        QTest::newRow("empty") << QString();
    }

    // Encoding works on the UTF-8 bytes and yields one stored byte for each, so the lengths are
    // compared in bytes, not characters. The non-ascii row has characters of two, three and four
    // bytes.
    void proxyPasswordRoundTrip()
    {
        QFETCH(QString, password);
        const QByteArray clear = password.toUtf8();
        const QByteArray stored = encodeProxyPassword(password);
        QCOMPARE(stored.size(), clear.size());
        // An empty password encodes to an empty array, which equals its clear form, so the
        // difference is required for non-empty ones alone.
        if (!clear.isEmpty())
            QVERIFY(stored != clear);
        QCOMPARE(decodeProxyPassword(stored), password);
    }

    // A round trip would still pass if encoder and decoder changed together; fixed bytes catch
    // that. In decimal, 65 * 167 + 91 = 10946 leaves 194, which is c2, and 66 * 167 + 65 + 91 =
    // 11178 leaves 170, which is aa.
    void proxyPasswordStoredForm()
    {
        // 'A' * 0xA7 + 0x5B, then 'B' * 0xA7 + 'A' + 0x5B, modulo 256.
        QCOMPARE(encodeProxyPassword(QStringLiteral("AB")), hexBytes("c2 aa"));
        QVERIFY(encodeProxyPassword(QString()).isEmpty());
    }

    // A SOCKS5 entry wins even when it comes after an HTTP one. Without SOCKS5 the first HTTP
    // entry is taken, and an answer with neither gives NoProxy with an empty host.
    void systemProxyPrefersSocks5_data()
    {
        QTest::addColumn<QList<QNetworkProxy>>("answer");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("host");
        QTest::newRow("http before socks5")
            << QList<QNetworkProxy>{proxyOf(QNetworkProxy::HttpProxy, "web"), proxyOf(QNetworkProxy::Socks5Proxy, "socks")}
            << int(QNetworkProxy::Socks5Proxy) << QStringLiteral("socks");
        QTest::newRow("first of two http")
            << QList<QNetworkProxy>{proxyOf(QNetworkProxy::NoProxy, ""), proxyOf(QNetworkProxy::HttpProxy, "one"),
                                    proxyOf(QNetworkProxy::HttpProxy, "two")}
            << int(QNetworkProxy::HttpProxy) << QStringLiteral("one");
        QTest::newRow("caching only")
            << QList<QNetworkProxy>{proxyOf(QNetworkProxy::HttpCachingProxy, "cache")} << int(QNetworkProxy::NoProxy)
            << QString();
        QTest::newRow("empty answer") << QList<QNetworkProxy>{} << int(QNetworkProxy::NoProxy) << QString();
    }

    void systemProxyPrefersSocks5()
    {
        QFETCH(QList<QNetworkProxy>, answer);
        QFETCH(int, type);
        QFETCH(QString, host);
        const QNetworkProxy proxy = MGlobalObject::chooseSystemProxy(answer);
        QCOMPARE(int(proxy.type()), type);
        QCOMPARE(proxy.hostName(), host);
        // In the caching-only row the candidate has port 1080, so changing just the type of that
        // entry would fail here.
        if (type == QNetworkProxy::NoProxy)
            QCOMPARE(proxy.port(), quint16(0));
    }

    void customProxyFromSettings_data()
    {
        QTest::addColumn<int>("storedType");
        QTest::addColumn<int>("type");
        QTest::newRow("0 is SOCKS5") << 0 << int(QNetworkProxy::Socks5Proxy);
        QTest::newRow("1 is HTTP") << 1 << int(QNetworkProxy::HttpProxy);
        QTest::newRow("other is HTTP") << 5 << int(QNetworkProxy::HttpProxy);
    }

    // Each row rewrites the group just before the call, so customProxy() has to read the stored
    // settings afresh, not keep an earlier result. The password's ampersand, spaces and umlaut
    // must survive decoding.
    void customProxyFromSettings()
    {
        QFETCH(int, storedType);
        QFETCH(int, type);
        writeProxyGroup(2, storedType, QStringLiteral("Kreide & Tafel ü"));
        const QNetworkProxy proxy = MGlobalObject::application().customProxy();
        QCOMPARE(int(proxy.type()), type);
        QCOMPARE(proxy.hostName(), QStringLiteral("proxy.school.example"));
        QCOMPARE(proxy.port(), quint16(3128));
        QCOMPARE(proxy.user(), QStringLiteral("teacher"));
        QCOMPARE(proxy.password(), QStringLiteral("Kreide & Tafel ü"));
    }

    void proxyChoiceGivesManagerItsProxy_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("none") << 0 << int(QNetworkProxy::NoProxy)
                              << QStringList{QStringLiteral("Proxy selection: None")};
        QTest::newRow("custom")
            << 2 << int(QNetworkProxy::HttpProxy)
            << QStringList{QStringLiteral("Using a custom proxy"),
                   QStringLiteral("Host: 'proxy.school.example'  /  Port: 3128  /  Type: HTTP  /  User Name: "
                                  "'teacher'  /  Password: '***'")};
        // An unknown choice leaves the manager's proxy alone and says nothing.
        QTest::newRow("unknown") << 3 << int(QNetworkProxy::FtpCachingProxy) << QStringList{};
    }

    void proxyChoiceGivesManagerItsProxy()
    {
        QFETCH(int, choice);
        QFETCH(int, type);
        QFETCH(QStringList, lines);
        writeProxyGroup(choice, 1, QStringLiteral("s3cret-Pass"));
        QNetworkAccessManager manager;
        // A type that neither known choice in the rows produces, so finding it afterwards proves
        // that the unknown choice left the manager alone.
        manager.setProxy(QNetworkProxy(QNetworkProxy::FtpCachingProxy, QStringLiteral("before"), 21));

        // Opened after the set-up, so that it catches just the lines of the call under test.
        ScopedLog log;
        MGlobalObject::application().applyProxySettingsTo(&manager);

        QCOMPARE(int(manager.proxy().type()), type);
        // Choosing no proxy must also drop the earlier host "before" and port 21, not just change
        // the type.
        if (choice == 0) {
            QVERIFY(manager.proxy().hostName().isEmpty());
            QCOMPARE(manager.proxy().port(), quint16(0));
        }
        QCOMPARE(log.messages(), lines);
        QVERIFY(!log.text().contains("s3cret"));
        if (lines.isEmpty())
            QVERIFY(log.text().isEmpty());
    }

    // Host and password contain %1 and %2 on purpose. If the line were built by chained arg()
    // calls, a later value could replace a marker inside an earlier one; 'cache%2' must come out
    // unchanged. A set password shows as '***' and a missing one as '', so the log still tells
    // them apart.
    void proxyLineHidesPassword_data()
    {
        QTest::addColumn<QNetworkProxy>("proxy");
        QTest::addColumn<QString>("line");
        QTest::newRow("socks5 with password")
            << QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("10.0.0.1"), 1080, QStringLiteral("ms. o"),
                   QStringLiteral("%1 secret"))
            << QStringLiteral("Host: '10.0.0.1'  /  Port: 1080  /  Type: SOCKS5  /  User Name: 'ms. o'  /  "
                              "Password: '***'");
        QTest::newRow("no password")
            << QNetworkProxy(QNetworkProxy::HttpCachingProxy, QStringLiteral("cache%2"), 80)
            << QStringLiteral("Host: 'cache%2'  /  Port: 80  /  Type: Http-caching  /  User Name: ''  /  "
                              "Password: ''");
        QTest::newRow("default") << QNetworkProxy(QNetworkProxy::DefaultProxy)
                                 << QStringLiteral("Host: ''  /  Port: 0  /  Type: Default  /  User Name: ''  /  "
                                                   "Password: ''");
    }

    void proxyLineHidesPassword()
    {
        QFETCH(QNetworkProxy, proxy);
        QFETCH(QString, line);
        ScopedLog log;
        MGlobalObject::application().logProxy(proxy);
        QCOMPARE(log.messages(), QStringList{line});
        // An empty byte array counts as contained in any text, so the search makes sense just for
        // a non-empty password.
        if (!proxy.password().isEmpty())
            QVERIFY(!log.text().contains(proxy.password().toUtf8()));
    }

    void mainWindowPointerDoesNotOutliveTheWindow()
    {
        MGlobalObject& global = MGlobalObject::application();
        auto* window = new QWidget;
        global.setMainWindow(window);
        QCOMPARE(global.mainWindow(), window);
        // The window is destroyed without telling the global object, which must notice by itself
        // and return null, not a dangling pointer.
        delete window;
        QCOMPARE(global.mainWindow(), nullptr);
    }

    void bannerLines()
    {
        ScopedLog log;
        MGlobalObject& global = MGlobalObject::application();
        global.logStartupBanner();
        // The full list is compared, so order and number of lines count too. QT_VERSION_STR is the
        // version compiled against, while qVersion() is the library loaded at run time; the two
        // may differ.
        const QStringList expected{
            QStringLiteral(" "),
            QStringLiteral(" "),
            QString(75, QLatin1Char('-')),
            global.programInfo().fullName.toQString() + QStringLiteral(" v3.07"),
            operatingSystemDescription(),
            QStringLiteral("Built with Qt %1 (%2)").arg(QStringLiteral(QT_VERSION_STR), QSysInfo::buildAbi()),
            QStringLiteral("Running on Qt %1").arg(QString::fromLatin1(qVersion())),
            QStringLiteral("Build architecture: %1").arg(QSysInfo::buildCpuArchitecture()),
            QStringLiteral("Current CPU architecture: %1").arg(QSysInfo::currentCpuArchitecture()),
        };
        QCOMPARE(log.messages(), expected);
    }

    // Qt Test calls this after every test function and after every data row, so no row sees the
    // proxy settings of the one before.
    void cleanup()
    {
        QSettings().remove(QStringLiteral("Proxy"));
    }

private:
    MMemorySecretStore m_secrets;
};

VELTO_TEST_CLASS(TstGlobalObject)
#include "tst_globalobject.moc"
