#pragma once

#include "applicationwindow.h"
#include "mdocument.h"
#include "mlogfile.h"
#include "mprograminfo.h"

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class MLumoInterface;
class MPreferences;
class MThreadFontCache;

// The application-wide object: the services every part of the program reaches without being
// handed them, the start-up sequence, the colour-scheme and style queries and the proxy choice of
// the program's network manager. Process-wide services that exist on their own (font cache,
// preferences, glyph switch) are handed out, not copied. GUI thread only.
class MGlobalObject : public QObject
{
public:
    // The program's one global object, built on first use and destroyed after main returns.
    static MGlobalObject& application();

    ~MGlobalObject() override;
    MGlobalObject(const MGlobalObject&) = delete;
    MGlobalObject& operator=(const MGlobalObject&) = delete;

    // Product identity, preferences, colour scheme, document, tables, log, banner, network manager,
    // proxy and the online service's saved sign-in, in that order. Called once, after the
    // application object exists.
    void startUp();

    // Members ------------------------------------------------------------------------------------

    MThreadFontCache& fontCache() const { return m_fontCache; }
    MProgramInfo& programInfo() { return m_programInfo; }
    const MProgramInfo& programInfo() const { return m_programInfo; }
    MDocument& document() { return m_document; }
    MPreferences& preferences() const { return m_preferences; }
    MLogFile& log() { return m_log; }
    // Null until start-up; owned by the application object.
    QNetworkAccessManager* networkManager() const { return m_networkManager; }
    // The one client of the online service, made on first use (start-up restores its session);
    // it goes while the application object is destroyed.
    MLumoInterface& lumoInterface();
    void releaseLumoInterface();

    // The main window while it exists (null before it is set and once it is destroyed); dialogs
    // built outside the window take it as their parent.
    QWidget* mainWindow() const { return applicationMainWindow(); }
    void setMainWindow(QWidget* window) { setApplicationMainWindow(window); }

    // While on, math glyphs are Unicode characters instead of Symbol-font positions.
    bool useUnicodeGlyphs() const;
    void setUseUnicodeGlyphs(bool on);

    // Platform word of the product description and the online-service client header.
    const QString& platformTag() const { return m_platformTag; }

    // Colour scheme -----------------------------------------------------------------------------

    // The scheme in effect: 1 light, 2 dark; with no scheme chosen, the platform's.
    int colorScheme() const;
    // The scheme chosen by applyColorScheme: 0 follow the platform, 1 light, 2 dark.
    int chosenColorScheme() const { return m_colorScheme; }
    bool isDarkMode() const;
    bool isWindows11Style() const;
    bool isNotWindows11Style() const;
    // Records the scheme for a ColorScheme preference (0 system, 1 light, 2 dark).
    void applyColorScheme(int choice);
    // The scheme a preference gives under a style: light unless the style is "windows11" (any
    // case); there 1 light, 2 dark, anything else 0.
    static int colorSchemeForChoice(const QString& styleName, int choice);

    // Proxy --------------------------------------------------------------------------------------

    // Gives the program's network manager the proxy of the "Proxy" settings group.
    void applyProxySettings();
    // The same for a given manager; with none, the choice is only made and logged.
    void applyProxySettingsTo(QNetworkAccessManager* manager);
    QNetworkProxy systemProxy() const;
    // The manual proxy of the "Proxy" group; its password comes from the secret store.
    QNetworkProxy customProxy() const;
    // The port a text names: 1 to 65535 in decimal, else 0.
    static quint16 proxyPortFromText(const QString& text);
    // The secret-store name of the manual proxy's password.
    static QString proxyPasswordSecretName();
    // Moves a password stored under "Proxy/Design" into the secret store and erases the key.
    static void migrateLegacyProxyPassword();
    // One information line describing a proxy; a password shows as "***".
    void logProxy(const QNetworkProxy& proxy) const;
    // The proxy taken from the system's answer: the first SOCKS5 entry, else the first HTTP one,
    // else no proxy.
    static QNetworkProxy chooseSystemProxy(const QList<QNetworkProxy>& proxies);
    static QString proxyTypeName(QNetworkProxy::ProxyType type);

    // Log reports --------------------------------------------------------------------------------

    void logStartupBanner();
    void logNetworkSupport();

    // The maker's web host, the peer of the system-proxy query.
    static QString makerHost();

private:
    MGlobalObject();

    void createNetworkManager();

    // In construction order; the process-wide font cache and preferences are built first so that
    // they outlive this object.
    MThreadFontCache& m_fontCache;
    MProgramInfo m_programInfo;
    MDocument m_document;
    MPreferences& m_preferences;
    MLogFile m_log;
    QPointer<QNetworkAccessManager> m_networkManager;
    std::unique_ptr<MLumoInterface> m_lumo;
    int m_colorScheme = 0;
    QString m_platformTag = QStringLiteral("Win");
};

// The former stored form of a proxy password (same length as its UTF-8 bytes) and its inverse, an
// obfuscation, not encryption; read only to move an old password into the secret store.
QByteArray encodeProxyPassword(const QString& password);
QString decodeProxyPassword(const QByteArray& stored);
