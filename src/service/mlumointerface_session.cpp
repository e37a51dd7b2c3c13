// The teacher's session with the service: signing in and out, the web token and its renewal, and
// keeping the token (in the secret store) and the e-mail address (in the settings) across runs.

#include "mlumointerface.h"

#include "applicationwindow.h"
#include "checksums.h"
#include "mlogfile.h"
#include "mlumosignindlg.h"
#include "mpreferences.h"
#include "msecretstore.h"
#include "servicehelpers.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QNetworkReply>
#include <QSettings>

#include <cmath>

namespace {

const char lumoSettingsGroup[] = "Lumo";
const char lumoEraseFiller[] = "tfbkkavdfycjtdfydqancuajqe-89-6-6-5-9-8-8-4-9-7-3-ltsbs-iqpv-lqttu-ozzoj-ldmoilx-ijrj-"
                               "lpz-kus-wxzct-ls-ubsop-KL-Kiyqjxju-Yeieqqv-Zhrtnscxlldxk";
// The size counts the terminating zero, hence the one taken off.
static_assert(sizeof(lumoEraseFiller) - 1 == 142, "the filler overwrites with 142 characters");

// The timer is never armed further ahead than a day; a later refresh is armed again then.
constexpr qint64 lumoLongestTimerMs = 24LL * 60 * 60 * 1000;
// A refresh is due 1200 seconds, or 20 minutes, before the expiry, which leaves time for several
// retries.
constexpr qint64 lumoRefreshLeadSeconds = 1200;
constexpr int lumoRetryMs = 120000;
// Ten seconds more than the retry delay of 120: with 130 seconds left, a retry still starts 10
// seconds before the expiry.
constexpr qint64 lumoRetryLeastSeconds = 130;

void lumoLog(int level, const QString& text)
{
    if (MLogFile* log = MLogFile::application())
        log->add(level, CString(text));
}

// Compares with the ASCII ranges themselves, as QChar's letter test would also accept letters that
// toLatin1 cannot keep. Padding with "=" is refused too.
bool lumoIsTokenCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'-' || u == u'_';
}

} // namespace

// Counts the characters since the last dot, so an empty part shows at the dot that ends it or, for
// the last part, at the return. "a.b.c" passes; "a..c", "a.b." and "a.b.c.d" do not, nor does an
// empty string.
bool MLumoInterface::isWellFormedToken(const QString& token)
{
    int dots = 0;
    qsizetype partLength = 0;
    for (const QChar c : token) {
        if (c == QLatin1Char('.')) {
            if (partLength == 0)
                return false;
            ++dots;
            partLength = 0;
        } else if (lumoIsTokenCharacter(c)) {
            ++partLength;
        } else {
            return false;
        }
    }
    return dots == 2 && partLength > 0;
}

QString MLumoInterface::tokenSecretName()
{
    return QStringLiteral("Lumo/token");
}

bool MLumoInterface::isSignedIn() const
{
    // At the very moment of expiry the teacher already counts as signed out.
    return m_tokenExpiry.isValid() && m_tokenExpiry > now();
}

// Turns negative once the expiry has passed, so callers must compare with a range and not with
// zero alone.
qint64 MLumoInterface::secondsUntilExpiry() const
{
    return m_tokenExpiry.isValid() ? now().secsTo(m_tokenExpiry) : 0;
}

void MLumoInterface::startRefreshTimer(qint64 ms)
{
    // The upper bound of 86,400,000 ms fits an int, which makes the cast lossless. A caller asking
    // for more has to set m_refreshDeferred, or the refresh would be sent a day from now instead
    // of when it is due.
    m_refreshTimer.start(int(qBound<qint64>(0, ms, lumoLongestTimerMs)));
}

// Settings ----------------------------------------------------------------------------------------

void MLumoInterface::eraseSetting(const QString& key)
{
    // Overwrites the value, empties it and then removes the key. The sync after each step writes
    // that step out; without it QSettings could merge them in memory and store just the removal.
    QSettings settings;
    settings.beginGroup(QLatin1String(lumoSettingsGroup));
    settings.setValue(key, QString::fromLatin1(lumoEraseFiller));
    settings.sync();
    settings.setValue(key, QString());
    settings.sync();
    settings.remove(key);
    settings.sync();
    // Erasing "token" covers the secret store as well, so a token that is to be kept must be
    // written there after this call, not before.
    if (key == QLatin1String("token"))
        MSecretStore::instance().remove(tokenSecretName());
}

void MLumoInterface::restoreSession()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(lumoSettingsGroup));
    QString legacyToken = settings.value(QStringLiteral("token")).toString();
    m_email = settings.value(QStringLiteral("email")).toString();
    settings.endGroup();

    // Whatever token was held is dropped first.
    wipeString(m_token);
    if (!legacyToken.isEmpty()) {
        // An older run kept the token in the settings file: it moves into the secret store.
        eraseSetting(QStringLiteral("token"));
        // Has to follow eraseSetting, which also removes this entry from the secret store; the
        // other way round the token would be lost.
        MSecretStore::instance().write(tokenSecretName(), legacyToken);
        m_token = legacyToken;
        wipeString(legacyToken);
    } else {
        MSecretStore::instance().read(tokenSecretName(), m_token);
    }

    // A missing, unreadable or expired token ends in signOut, which erases the stored copy too, so
    // the next start does not try it again.
    if (parseWebToken())
        scheduleTokenRefresh();
    else
        signOut();
}

void MLumoInterface::saveSession()
{
    const MPreferences& preferences = MPreferences::global();
    // With automatic sign-out on, nothing is stored here; removing a token stored earlier is left
    // to applyPreferences.
    if (preferences.lumoAutoSignOut == 0) {
        MSecretStore& store = MSecretStore::instance();
        QDateTime expiry;
        // Signed out now means signed out at the next start, so an older stored token must not
        // survive.
        if (m_token.isEmpty()) {
            store.remove(tokenSecretName());
        } else if (!readTokenExpiry(m_token, expiry)) {
            // An unreadable token is never kept, nor does it take the place of a stored one.
            lumoLog(2, QStringLiteral("The sign-in token is unreadable and is not kept"));
        } else {
            store.write(tokenSecretName(), m_token);
            if (!store.isPersistent())
                lumoLog(1, QStringLiteral("No secret service keeps the sign-in: the next start is signed out"));
        }
    }
    if (preferences.lumoRememberEmail != 0) {
        QSettings settings;
        settings.beginGroup(QLatin1String(lumoSettingsGroup));
        settings.setValue(QStringLiteral("email"), m_email);
    }
}

// Removes what the preferences no longer allow to be kept. The token goes from storage alone:
// m_token is untouched, so the running session goes on.
void MLumoInterface::applyPreferences()
{
    const MPreferences& preferences = MPreferences::global();
    if (preferences.lumoRememberEmail == 0) {
        wipeString(m_email);
        eraseSetting(QStringLiteral("email"));
    }
    if (preferences.lumoAutoSignOut != 0)
        eraseSetting(QStringLiteral("token"));
}

// Signing in and out ------------------------------------------------------------------------------

bool MLumoInterface::runSignInDialog()
{
    MLumoSignInDlg dialog(*this, applicationMainWindow());
    if (MPreferences::global().lumoRememberEmail != 0)
        dialog.setEmail(m_email);
    return dialog.exec() == QDialog::Accepted;
}

// Ends the current session, then sends the enciphered address and password; the outcome comes
// through doneSignIn. A refusal for an unusable key returns before signOut and leaves a running
// session as it was.
void MLumoInterface::signIn(const QString& email, QString password)
{
    const QString unusableKey = unusableServiceKey();
    if (!unusableKey.isEmpty()) {
        // Nothing is sent without the keys the service checks.
        lumoLog(2, QStringLiteral("Sign-in refused: the service key setting %1 is missing or unusable").arg(unusableKey));
        wipeString(password);
        // Queued, so doneSignIn comes after signIn has returned, just as it does for a network
        // reply. With this object as context, the call is dropped if the interface is destroyed
        // first.
        QMetaObject::invokeMethod(
            this, [this] { emit doneSignIn(false, NoNextStep); }, Qt::QueuedConnection);
        return;
    }

    signOut();
    // The address stored earlier is erased at once; the new one is held in memory until
    // saveSession writes it.
    if (MPreferences::global().lumoRememberEmail != 0) {
        m_email = email;
        eraseSetting(QStringLiteral("email"));
    }

    QNetworkRequest request = buildRequest(SignIn);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QJsonObject body = appInfoJson();
    QString enciphered = encipherCredential(password);
    body.insert(QStringLiteral("email"), encipherCredential(email));
    body.insert(QStringLiteral("password"), enciphered);
    body.insert(QStringLiteral("userType"), QStringLiteral("faculty"));
    QByteArray bytes = QJsonDocument(body).toJson(QJsonDocument::Compact);
    send(request, "POST", bytes, &MLumoInterface::replyFinishedSignIn);

    wipeString(enciphered);
    wipeByteArray(bytes);
    for (int n = 1; n <= 19; ++n)
        body.insert(QStringLiteral("password"), QString(n, QLatin1Char('-')));
    wipeString(password);
}

void MLumoInterface::replyFinishedSignIn()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    QJsonDocument document;
    QByteArray body;
    const MLumoActionResult result = readReply(reply, document, &body);
    bool success = false;
    SignInNextStep nextStep = NoNextStep;
    if (result.failed) {
        // The status comes from the reply itself, because a 400 is a network error to Qt and
        // initActionResult then leaves httpStatus unset.
        nextStep = replyNextStep(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), body);
    } else {
        wipeString(m_token);
        m_token = document.object().value(QLatin1String("Token")).toString();
        // A reply without a token leaves m_token empty and fails here. On success this call emits
        // signedIn before the user info is stored, so receivers that need the teacher's name
        // should wait for doneSignIn.
        if (parseWebToken()) {
            scheduleTokenRefresh();
            storeUserInfo(document.object());
            success = true;
        }
    }
    wipeByteArray(body);
    reply->deleteLater();
    emit doneSignIn(success, nextStep);
}

// Reads what the teacher has to do from a refused sign-in. A status other than 400, a body that is
// not JSON and an unknown step all give NoNextStep; a 400 with nextStep "update-app" gives
// UpdateApp.
MLumoInterface::SignInNextStep MLumoInterface::replyNextStep(int httpStatus, const QByteArray& body)
{
    if (httpStatus != 400)
        return NoNextStep;
    const QJsonValue step = QJsonDocument::fromJson(body).object().value(QLatin1String("nextStep"));
    if (!step.isString())
        return NoNextStep;
    if (step.toString() == QLatin1String("sign-in-on-web"))
        return SignInOnWeb;
    if (step.toString() == QLatin1String("update-app"))
        return UpdateApp;
    return NoNextStep;
}

void MLumoInterface::storeUserInfo(const QJsonObject& object)
{
    // Emptied first, so that a field missing from this reply does not keep the value of the
    // teacher before.
    m_userInfo.wipe();
    const struct
    {
        const char* key;
        QString* field;
    } fields[] = {{"FirstName", &m_userInfo.firstName},
                  {"LastName", &m_userInfo.lastName},
                  {"Location", &m_userInfo.location},
                  {"Phone", &m_userInfo.phone}};
    for (const auto& field : fields) {
        const auto it = object.constFind(QLatin1String(field.key));
        if (it != object.constEnd())
            *field.field = it->toVariant().toString();
    }
}

// Ends the session locally, in memory and in storage, without sending a request. It emits
// signedOut even when nobody was signed in, and it keeps the course cache.
void MLumoInterface::signOut()
{
    wipeString(m_token);
    m_tokenExpiry = QDateTime();
    m_userInfo.wipe();
    m_refreshTimer.stop();
    m_refreshDeferred = false;
    eraseSetting(QStringLiteral("token"));
    emit signedOut();
}

void MLumoInterface::signOutAndForgetCourses()
{
    signOut();
    // Cleared after signOut, so receivers of signedOut still find the old courses.
    m_courseCache.clear();
}

// The token ---------------------------------------------------------------------------------------

bool MLumoInterface::readTokenExpiry(const QString& token, QDateTime& expiry, QString* failure)
{
    // Reset before any check, so each failing path leaves an invalid expiry. parseWebToken passes
    // m_tokenExpiry itself and relies on this.
    expiry = QDateTime();
    if (token.isEmpty())
        return false;

    // What goes wrong is told by its kind and lengths only; the token's content never is.
    QString why;
    // Empty parts are kept, so "a..c" counts as three parts and is reported for its empty part,
    // not for its number of parts.
    const QStringList parts = token.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    qint64 exp = 0;
    if (parts.size() != 3) {
        why = QStringLiteral("Token has unexpected format, %1 part(s)").arg(parts.size());
    } else if (!isWellFormedToken(token)) {
        why = QStringLiteral("Token has unexpected characters or an empty part (%1 characters)").arg(token.size());
    } else {
        QByteArray decoded = QByteArray::fromBase64(parts.at(1).toLatin1(), QByteArray::Base64UrlEncoding);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(decoded, &error);
        if (!document.isObject()) {
            why = QStringLiteral("Failed to decode part[1] of token: %1 bytes / %2")
                      .arg(decoded.size())
                      .arg(error.errorString());
        } else if (!document.object().contains(QLatin1String("exp"))) {
            why = QStringLiteral("Failed to find exp in part[1] of token (%1 bytes)").arg(decoded.size());
        } else {
            const QJsonValue value = document.object().value(QLatin1String("exp"));
            const double seconds = value.toDouble(-1.0);
            // The upper limit is the largest signed 32-bit number, so the multiplication by 1000
            // below cannot overflow. A fraction such as 1700000000.5 is refused.
            if (!value.isDouble() || seconds < 0 || seconds > 2147483647.0 || std::floor(seconds) != seconds)
                why = QStringLiteral("The exp of the token is not a whole number of seconds from 0 to 2147483647");
            else
                exp = qint64(seconds);
        }
        wipeByteArray(decoded);
    }
    if (!why.isEmpty()) {
        if (failure)
            *failure = why;
        return false;
    }
    // One second early: an exp of 1700000000 gives 1699999999000 ms.
    expiry = QDateTime::fromMSecsSinceEpoch(exp * 1000 - 1000);
    return true;
}

bool MLumoInterface::parseWebToken()
{
    QString failure;
    if (!readTokenExpiry(m_token, m_tokenExpiry, &failure)) {
        // An empty token has no failure text and is not logged; it just means that nobody is
        // signed in.
        if (!failure.isEmpty())
            lumoLog(2, QStringLiteral("MLumoInterface::parseWebToken -- %1").arg(failure));
        return false;
    }
    // An expired token returns false but leaves its past expiry in m_tokenExpiry, which isSignedIn
    // answers with false.
    if (m_tokenExpiry < now())
        return false;
    emit signedIn();
    return true;
}

// Arms the timer from the current expiry, which must be set before. With 3600 seconds left it
// fires in 2400. With three days left, 258,000 seconds exceed the one-day limit, so the wait is
// marked as deferred and worked out again when the timer fires.
void MLumoInterface::scheduleTokenRefresh()
{
    const qint64 seconds = secondsUntilExpiry();
    m_refreshDeferred = false;
    if (seconds <= 0) {
        signOut();
        return;
    }
    if (seconds > lumoRefreshLeadSeconds) {
        const qint64 ms = (seconds - lumoRefreshLeadSeconds) * 1000;
        m_refreshDeferred = ms > lumoLongestTimerMs;
        startRefreshTimer(ms);
    } else {
        // The refresh moment has already passed, so the request goes out as soon as the event loop
        // runs.
        startRefreshTimer(0);
    }
}

void MLumoInterface::jwtRefreshTriggered()
{
    if (m_refreshDeferred) {
        scheduleTokenRefresh();
        return;
    }
    send(buildRequest(RefreshToken), "GET", QByteArray(), &MLumoInterface::replyFinishedRefreshToken);
}

void MLumoInterface::replyFinishedRefreshToken()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    QJsonDocument document;
    const MLumoActionResult result = readReply(reply, document);
    bool refreshed = false;
    if (!result.failed && document.isObject()) {
        // The new token replaces the current one only once it is known to be readable and unexpired.
        const QJsonValue value = document.object().value(QLatin1String("Token"));
        QString token = value.isString() ? value.toString() : QString();
        QDateTime expiry;
        QString failure;
        // An empty token brings no text of its own, so one is supplied; the test below takes an
        // empty failure as success.
        if (!readTokenExpiry(token, expiry, &failure))
            failure = failure.isEmpty() ? QStringLiteral("The reply holds no token") : failure;
        else if (expiry < now())
            failure = QStringLiteral("The new token has already expired");
        if (failure.isEmpty()) {
            wipeString(m_token);
            m_token = std::move(token);
            // Token and expiry are both in place before signedIn is emitted and the next refresh
            // is worked out from them.
            m_tokenExpiry = expiry;
            emit signedIn();
            scheduleTokenRefresh();
            refreshed = true;
        } else {
            lumoLog(2, QStringLiteral("MLumoInterface::replyFinishedRefreshToken -- %1; the current token is kept")
                           .arg(failure));
            wipeString(token);
        }
    }
    // Covers failed requests and unusable tokens alike. With 500 seconds left, another attempt
    // follows in 120; with 129 left, signedOut is emitted and no timer is armed.
    if (!refreshed) {
        if (secondsUntilExpiry() < lumoRetryLeastSeconds)
            emit signedOut();
        else
            startRefreshTimer(lumoRetryMs);
    }
    reply->deleteLater();
}
