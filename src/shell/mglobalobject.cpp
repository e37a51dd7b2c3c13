/*
 * Holds the application's shared state in one object and brings it up in a fixed order: class
 * registration, preferences, colour scheme, document, log, then network. The first call of
 * application() builds the object with default preferences, and startUp() then loads the real ones
 * and does the rest. The proxy code turns the stored choice into a QNetworkProxy for the shared
 * network manager, reading the manual password from the secret store after moving over one kept in
 * the older encoded form. The log reports at the end need the application log to be installed
 * first.
 */
#include "mglobalobject.h"

#include "colorscheme.h"
#include "coreclasses.h"
#include "customquestionclasses.h"
#include "documentclasses.h"
#include "markuphelpers.h"
#include "mathfonts.h"
#include "mathglyphs.h"
#include "mconfigureproxy.h"
#include "mlumointerface.h"
#include "checksums.h"
#include "mpreferences.h"
#include "mquerymergebehaviordlg.h"
#include "msecretstore.h"
#include "msvgproperty.h"
#include "networksettings.h"
#include "preferencehooks.h"
#include "topicclasses.h"
#include "randomfunctions.h"
#include "textfunctions.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>
#include <QSettings>
#include <QSslSocket>
#include <QStringList>
#include <QStyle>
#include <QSysInfo>

#include <cstdint>
#include <utility>

namespace {

// The password obfuscation: stored = clear * multiplier + previous clear + constant (mod 256).
constexpr std::uint8_t passwordMultiplier = 0xA7;
constexpr std::uint8_t passwordConstant = 0x5B;

// Finds x with odd * x = 1 modulo 256, which decodeProxyPassword() needs to undo the
// multiplication. For 167 the first round gives 167 * (2 - 167 * 167) = 23 modulo 256, and 167 *
// 23 = 3841 = 15 * 256 + 1, so later rounds leave it at 23. An even number has no such inverse.
constexpr std::uint8_t inverseModulo256(std::uint8_t odd)
{
    // Newton's iteration doubles the correct low bits each round: 3, 6, 12 bits and beyond.
    std::uint32_t x = odd;
    for (int i = 0; i < 3; ++i)
        x = (x * (2u - odd * x)) & 0xFFu;
    return std::uint8_t(x);
}

constexpr std::uint8_t passwordInverse = inverseModulo256(passwordMultiplier);
static_assert(std::uint8_t(passwordMultiplier * passwordInverse) == 1, "the multiplier must be odd");

// Spelled out because a default-constructed QNetworkProxy has the type DefaultProxy, which means
// the application-wide proxy rather than none.
QNetworkProxy noProxy()
{
    return QNetworkProxy(QNetworkProxy::NoProxy, QString(), 0, QString(), QString());
}

// Uses the log without a test for null, so an application log must be installed before the call.
void logInfo(const QString& text)
{
    MLogFile::application()->add(1, CString(text));
}

} // namespace

// Construction -------------------------------------------------------------------------------------

MGlobalObject& MGlobalObject::application()
{
    // Built on the first call and destroyed at program exit. The constructor must not call
    // application() itself, as that would re-enter this initialisation; the functions it registers
    // call it only when they run.
    static MGlobalObject global;
    return global;
}

MGlobalObject::MGlobalObject()
    : m_fontCache(threadFontCache())
    , m_document(this)
    , m_preferences(MPreferences::global())
{
    // Building the application's document publishes its page layout to the questions and the
    // heading; until start-up loads the preferences, that is the layout of the defaults.
    m_document.reset();
    m_document.setModified(false);

    // The preferences dialog, below this library, previews the colour scheme and opens the proxy
    // settings through these.
    setPreferenceColorSchemeApplier([](int choice) { MGlobalObject::application().applyColorScheme(choice); });
    // The result of exec() is not needed, because the dialog stores and applies the settings
    // itself on OK.
    setPreferenceProxyDialogRunner([](QWidget* parent) {
        MConfigureProxy dialog(parent);
        dialog.exec();
    });
}

// The log is detached only if it is still this object's own m_log, which is about to be destroyed;
// another log installed meanwhile stays in place.
MGlobalObject::~MGlobalObject()
{
    freeRuntimeClassTable();
    if (MLogFile::application() == &m_log)
        MLogFile::setApplication(nullptr);
}

// The leading :: picks the free function of the same name; without it the method would call
// itself.
bool MGlobalObject::useUnicodeGlyphs() const
{
    return ::useUnicodeGlyphs();
}

void MGlobalObject::setUseUnicodeGlyphs(bool on)
{
    ::setUseUnicodeGlyphs(on);
}

QString MGlobalObject::makerHost()
{
    return QStringLiteral("www.velto.invalid");
}

// Start-up -------------------------------------------------------------------------------------------

void MGlobalObject::startUp()
{
    // Stored classes are known before anything can be read, and the fonts the pages ask for
    // resolve to their metric twins before anything is measured.
    registerDocumentClasses();
    registerTopicClasses();
    registerCustomQuestionClasses();
    pinFontSubstitutions();
    // Merging asks for its method through this dialog while the preference says to ask.
    MQueryMergeBehaviorDlg::installAsMergeMethodQuestion();

    // Comes before the banner and lumoInterface(), which both use m_programInfo.
    m_programInfo.initialize();

    // What the loader corrects is logged once the log has its file.
    QStringList preferenceCorrections;
    m_preferences.setDefaults();
    m_preferences.load(&preferenceCorrections);

    applyColorScheme(m_preferences.colorScheme);

    // The constructor built the document with the default layout, so it is built again now that
    // the preferences are loaded. Clearing the modified flag keeps the new document from counting
    // as changed.
    m_document.reset();
    m_document.setModified(false);

    initAsciiMathKeywords();
    buildSvgPropertyIndex();

    // From here on MLogFile::application() returns m_log, which the banner and the proxy messages
    // below rely on.
    MLogFile::setApplication(&m_log);
    startApplicationLog();

    logStartupBanner();
    for (const QString& line : std::as_const(preferenceCorrections))
        m_log.add(2, CString(line));

    // The manager must exist before applyProxySettings(), which would otherwise log the choice and
    // set it on nothing. The password is moved here whatever the proxy choice, whereas
    // customProxy() does so only when it is called.
    createNetworkManager();
    migrateLegacyProxyPassword();
    applyProxySettings();
    logNetworkSupport();

    // The saved sign-in, once the log and the network manager exist.
    lumoInterface().restoreSession();

    // Loads the image writer once, so the first export does not pay for it.
    QImage image(5, 5, QImage::Format_ARGB32_Premultiplied);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", -1);
    buffer.close();
}

// Created on first use. A call after releaseLumoInterface() would create a new one, so nothing
// should ask for it once the application object is going away.
MLumoInterface& MGlobalObject::lumoInterface()
{
    if (!m_lumo) {
        m_lumo = std::make_unique<MLumoInterface>(m_programInfo, m_platformTag);
        // Gone before the application object: its timer and replies need the event loop's thread data.
        qAddPostRoutine([] { MGlobalObject::application().releaseLumoInterface(); });
    }
    return *m_lumo;
}

void MGlobalObject::releaseLumoInterface()
{
    m_lumo.reset();
}

// The application object is the parent and deletes the manager, so this class must not. A second
// call keeps the existing manager and publishes it again.
void MGlobalObject::createNetworkManager()
{
    if (!m_networkManager)
        m_networkManager = new QNetworkAccessManager(QCoreApplication::instance());
    setApplicationNetworkManager(m_networkManager);
}

// Colour scheme --------------------------------------------------------------------------------------

int MGlobalObject::colorScheme() const
{
    // 0 means that the platform decides, so a concrete scheme is looked up on each call and
    // follows a change of the platform's. 1 and 2 are returned as they are.
    if (m_colorScheme != 0)
        return m_colorScheme;
    return int(platformColorScheme());
}

bool MGlobalObject::isDarkMode() const
{
    return colorScheme() == 2;
}

bool MGlobalObject::isWindows11Style() const
{
    return ::isWindows11Style();
}

bool MGlobalObject::isNotWindows11Style() const
{
    return !::isWindows11Style();
}

// Styles other than windows11 get scheme 1 whatever the choice: "fusion" with 2 gives 1. With
// windows11, in any letter case, 1 gives 1, 2 gives 2 and other values give 0, which leaves it to
// the platform.
int MGlobalObject::colorSchemeForChoice(const QString& styleName, int choice)
{
    if (styleName.compare(QLatin1String("windows11"), Qt::CaseInsensitive) != 0 || choice == 1)
        return 1;
    return choice == 2 ? 2 : 0;
}

void MGlobalObject::applyColorScheme(int choice)
{
    QString styleName;
    // QApplication::style() needs a QApplication. With a plain QCoreApplication, or none, the name
    // stays empty and the scheme becomes 1.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) && QApplication::style())
        styleName = QApplication::style()->name();
    m_colorScheme = colorSchemeForChoice(styleName, choice);
    // Qt 6.4 cannot set the scheme: the palette is made to match, so that every widget, and the
    // libraries that judge light or dark by the palette, agree with this choice.
    applyApplicationColorScheme(MColorScheme(m_colorScheme));
}

// Proxy ------------------------------------------------------------------------------------------------

void MGlobalObject::applyProxySettings()
{
    applyProxySettingsTo(m_networkManager);
}

// Reads the stored choice anew on each call, so a change takes effect once it is in the settings.
// A choice other than 0, 1 or 2 leaves the manager's present proxy in force. With a null manager
// the choice is still worked out and logged.
void MGlobalObject::applyProxySettingsTo(QNetworkAccessManager* manager)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Proxy"));
    const int choice = settings.value(QStringLiteral("ProxyChoice"), 1).toInt();
    settings.endGroup();

    QNetworkProxy proxy;
    switch (choice) {
    case 0:
        logInfo(QStringLiteral("Proxy selection: None"));
        proxy = noProxy();
        break;
    case 1:
        proxy = systemProxy();
        if (proxy.type() == QNetworkProxy::NoProxy) {
            proxy = noProxy();
            logInfo(QStringLiteral("No system proxy detected.  Not using a proxy"));
        } else {
            logInfo(QStringLiteral("Using the system proxy"));
            logProxy(proxy);
        }
        break;
    case 2:
        proxy = customProxy();
        logInfo(QStringLiteral("Using a custom proxy"));
        logProxy(proxy);
        break;
    default:
        return;
    }
    if (manager)
        manager->setProxy(proxy);
}

// SOCKS5 is preferred to HTTP wherever it stands in the list, hence two passes: an HTTP entry
// followed by a SOCKS5 entry gives the SOCKS5 one. Within a type the first entry wins. Other
// types, such as the caching proxies, are passed over, and a list without a match gives noProxy().
QNetworkProxy MGlobalObject::chooseSystemProxy(const QList<QNetworkProxy>& proxies)
{
    for (const QNetworkProxy& proxy : proxies) {
        if (proxy.type() == QNetworkProxy::Socks5Proxy)
            return proxy;
    }
    for (const QNetworkProxy& proxy : proxies) {
        if (proxy.type() == QNetworkProxy::HttpProxy)
            return proxy;
    }
    return noProxy();
}

QNetworkProxy MGlobalObject::systemProxy() const
{
    // System rules can differ by host and protocol, so the answer is the one for plain http to
    // makerHost().
    QNetworkProxyQuery query;
    query.setPeerHostName(makerHost());
    query.setProtocolTag(QStringLiteral("http"));
    return chooseSystemProxy(QNetworkProxyFactory::systemProxyForQuery(query));
}

// Builds the manual proxy from the settings and the secret store, whether or not it is the
// selected one. The move of an older password comes first, so that the read below finds it.
QNetworkProxy MGlobalObject::customProxy() const
{
    migrateLegacyProxyPassword();
    QSettings settings;
    settings.beginGroup(QStringLiteral("Proxy"));
    const QString host = settings.value(QStringLiteral("HostName"), QString()).toString();
    const QString portText = settings.value(QStringLiteral("Port")).toString();
    const quint16 port = proxyPortFromText(portText);
    // A missing or empty port is normal before a proxy is entered and passes silently; other
    // unusable text is logged, cut to 20 characters to keep the line short.
    if (port == 0 && !portText.isEmpty()) {
        if (MLogFile* log = MLogFile::application())
            log->add(2, CString(QStringLiteral("The proxy port setting \"%1\" is not a port from 1 to 65535: no port is used")
                                    .arg(portText.left(20))));
    }
    // 0 is SOCKS5 and other values are HTTP, matching the list index that the dialog saves.
    const int type = settings.value(QStringLiteral("Type"), 0).toInt();
    const QString user = settings.value(QStringLiteral("UserName"), QString()).toString();
    settings.endGroup();

    QString password;
    MSecretStore::instance().read(proxyPasswordSecretName(), password);
    QNetworkProxy proxy(type == 0 ? QNetworkProxy::Socks5Proxy : QNetworkProxy::HttpProxy, host, port, user, password);
    wipeString(password);
    return proxy;
}

// Returns 0 for text that is not a port, which callers treat as "no port": "8080" gives 8080,
// while "0", "70000" and "80a" give 0. The range is tested before narrowing to 16 bits, where
// 65616 would otherwise wrap round to 80.
quint16 MGlobalObject::proxyPortFromText(const QString& text)
{
    bool ok = false;
    const int port = text.toInt(&ok);
    return ok && port >= 1 && port <= 65535 ? quint16(port) : 0;
}

// Reading, writing and removing the password share this name. Changing it would leave passwords
// already stored under it unfound.
QString MGlobalObject::proxyPasswordSecretName()
{
    return QStringLiteral("Proxy/Password");
}

// The "Design" entry holds the password as encodeProxyPassword() writes it. Once the entry is gone
// the method returns at once, so customProxy() can call it each time. An entry that decodes to
// nothing is dropped without touching the secret store.
void MGlobalObject::migrateLegacyProxyPassword()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Proxy"));
    if (!settings.contains(QStringLiteral("Design")))
        return;
    QByteArray stored = settings.value(QStringLiteral("Design")).toByteArray();
    QString password = decodeProxyPassword(stored);
    if (!password.isEmpty())
        MSecretStore::instance().write(proxyPasswordSecretName(), password);
    wipeString(password);
    // Overwrite the stored bytes on disk before the key goes.
    settings.setValue(QStringLiteral("Design"), QByteArray(stored.size(), '\0'));
    // Without this sync the overwrite and the removal could merge in memory, and the zero bytes
    // would never be written out.
    settings.sync();
    settings.remove(QStringLiteral("Design"));
    settings.sync();
    wipeByteArray(stored);
}

QString MGlobalObject::proxyTypeName(QNetworkProxy::ProxyType type)
{
    switch (type) {
    case QNetworkProxy::DefaultProxy:
        return QStringLiteral("Default");
    case QNetworkProxy::Socks5Proxy:
        return QStringLiteral("SOCKS5");
    case QNetworkProxy::NoProxy:
        return QStringLiteral("None");
    case QNetworkProxy::HttpProxy:
        return QStringLiteral("HTTP");
    case QNetworkProxy::HttpCachingProxy:
        return QStringLiteral("Http-caching");
    case QNetworkProxy::FtpCachingProxy:
        return QStringLiteral("Ftp-caching");
    }
    // Reached for a value outside the listed types. The switch has no default label, so a compiler
    // can warn when a type is not handled.
    return QStringLiteral("Unknown");
}

void MGlobalObject::logProxy(const QNetworkProxy& proxy) const
{
    // The log shows whether a password is set, but not its text or length.
    const QString password = proxy.password().isEmpty() ? QString() : QStringLiteral("***");
    // One arg() call with several strings fills the places in a single pass, so a "%1" inside a
    // host or user name is not taken for a place to fill.
    logInfo(QStringLiteral("Host: '%1'  /  Port: %2  /  Type: %3  /  User Name: '%4'  /  Password: '%5'")
                .arg(proxy.hostName(), QString::number(proxy.port()), proxyTypeName(proxy.type()), proxy.user(),
                    password));
}

// Works on the UTF-8 bytes, each mixed with the clear byte before it, so equal letters come out
// differently. "AA" is 65, 65: the first gives 65 * 167 + 0 + 91 = 194 modulo 256, the second 65 *
// 167 + 65 + 91 = 3.
QByteArray encodeProxyPassword(const QString& password)
{
    QByteArray bytes = password.toUtf8();
    std::uint8_t previous = 0;
    for (char& c : bytes) {
        const std::uint8_t clear = std::uint8_t(c);
        c = char(std::uint8_t(clear * passwordMultiplier + previous + passwordConstant));
        previous = clear;
    }
    return bytes;
}

// Reverses encodeProxyPassword() from the first byte on, since each step needs the clear byte just
// recovered: 194 gives (194 - 0 - 91) * 23 = 65 modulo 256, then 3 gives (3 - 65 - 91) * 23 = 65.
// The difference can be negative; the cast to 8 bits brings it back into range. A damaged byte
// therefore also spoils those after it.
QString decodeProxyPassword(const QByteArray& stored)
{
    QByteArray bytes = stored;
    std::uint8_t previous = 0;
    for (char& c : bytes) {
        const std::uint8_t clear = std::uint8_t((std::uint8_t(c) - previous - passwordConstant) * passwordInverse);
        c = char(clear);
        previous = clear;
    }
    return QString::fromUtf8(bytes);
}

// Log reports ----------------------------------------------------------------------------------------

void MGlobalObject::logStartupBanner()
{
    MLogFile* log = MLogFile::application();
    log->add(1, CString(" "));
    log->add(1, CString(" "));
    log->add(1, CString(QString(75, QLatin1Char('-'))));
    log->addFormatted(1, "%s v%s", m_programInfo.fullName.data(), m_programInfo.version.print(2).data());
    // The temporary byte array lives until the end of the full statement, so the pointer stays
    // valid during the call.
    log->addFormatted(1, "%s", operatingSystemDescription().toUtf8().constData());
    // The Qt version compiled against and the one loaded at run time can differ, so both are
    // logged. The same goes for the two architectures below, for example an x86_64 build running
    // on an arm64 machine.
    log->addFormatted(1, "Built with Qt %s (%s)", QT_VERSION_STR, QSysInfo::buildAbi().toUtf8().constData());
    log->addFormatted(1, "Running on Qt %s", qVersion());
    log->addFormatted(1, "Build architecture: %s", QSysInfo::buildCpuArchitecture().toUtf8().constData());
    log->addFormatted(1, "Current CPU architecture: %s", QSysInfo::currentCpuArchitecture().toUtf8().constData());
}

void MGlobalObject::logNetworkSupport()
{
    MLogFile* log = MLogFile::application();
    log->addFormatted(1, "Available network backends: %s",
        QNetworkInformation::availableBackends().join(QStringLiteral(", ")).toUtf8().constData());
    // Without SSL support there is no library to describe, so the report ends with this warning.
    if (!QSslSocket::supportsSsl()) {
        log->add(2, CString("SSL is not supported"));
        return;
    }
    // Logs the library loaded at run time, then the one Qt was built with; a mismatch helps to
    // explain failed connections. The casts match the %08lX format.
    log->addFormatted(1, "Using SSL library = %s (%08lX)", QSslSocket::sslLibraryVersionString().toUtf8().constData(),
        static_cast<unsigned long>(QSslSocket::sslLibraryVersionNumber()));
    log->addFormatted(1, "Qt SSL built with = %s (%08lX)",
        QSslSocket::sslLibraryBuildVersionString().toUtf8().constData(),
        static_cast<unsigned long>(QSslSocket::sslLibraryBuildVersionNumber()));
    log->addFormatted(1, "SSL available backends: %s",
        QSslSocket::availableBackends().join(QStringLiteral(", ")).toUtf8().constData());
}
