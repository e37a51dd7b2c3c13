#pragma once

#include "mlumoactionresult.h"
#include "mlumocourse.h"
#include "mlumoexport.h"
#include "mprograminfo.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>

class MLumoImage;
class QNetworkReply;

// The signed-in teacher as the sign-in reply describes them.
struct MLumoUserInfo
{
    QString firstName;
    QString lastName;
    QString location;
    QString phone;

    void wipe();
};

// The program's one client of the online assignment service: builds and sends every request,
// keeps the sign-in state and the course cache, and reports each outcome by one signal. Requests
// return at once. GUI thread only.
class MLumoInterface : public QObject
{
    Q_OBJECT

public:
    enum SignInNextStep { NoNextStep = 0, SignInOnWeb = 1, UpdateApp = 2 };
    Q_ENUM(SignInNextStep)

    // The endpoints, the index a request passes to buildRequest.
    enum Endpoint {
        QueryImages = 0,
        UploadImages = 1,
        PostAssignment = 2,
        SignIn = 3,
        RefreshToken = 4,
        GetCourses = 5,
        AddCourse = 6,
        EndpointCount = 7
    };

    // info: the running edition (product code, name, version); platformTag: "Win".
    explicit MLumoInterface(const MProgramInfo& info, const QString& platformTag = QStringLiteral("Win"),
                            QObject* parent = nullptr);
    ~MLumoInterface() override;

    // The interface made first and still alive (the application's); null when there is none.
    static MLumoInterface* instance();

    // Core -------------------------------------------------------------------------------------------

    static QString endpointPath(int index);
    QNetworkRequest buildRequest(int index) const;
    QJsonObject appInfoJson() const;
    QString userAgent() const;
    MLumoActionResult initActionResult(QNetworkReply* reply) const;
    MLumoActionResult readReply(QNetworkReply* reply, QJsonDocument& document, QByteArray* body = nullptr) const;

    // Each returns the id of its request (never 0), which currentReplyId gives while its done
    // signal is emitted; a caller ties replies to its own requests with it.
    quint64 queryImages(const QList<QByteArray>& hashes);
    quint64 uploadImages(const MLumoImageTable& images);
    quint64 postAssignment(const QJsonObject& assignment, const QByteArray& assignmentFile);
    // The request whose reply the done signal being emitted reports; 0 outside of one.
    quint64 currentReplyId() const { return m_currentReplyId; }

    // Session ----------------------------------------------------------------------------------------

    void restoreSession();
    void saveSession();
    void applyPreferences();
    bool isSignedIn() const;
    bool runSignInDialog();
    void signIn(const QString& email, QString password);
    void signOut();
    void signOutAndForgetCourses();
    bool parseWebToken();
    void scheduleTokenRefresh();
    void eraseSetting(const QString& key);
    void storeUserInfo(const QJsonObject& object);
    static SignInNextStep replyNextStep(int httpStatus, const QByteArray& body);

    // The expiry of a token (its "exp" less a second); false, with an invalid expiry and the reason
    // in failure (empty for an empty token), when the token is unreadable.
    static bool readTokenExpiry(const QString& token, QDateTime& expiry, QString* failure = nullptr);
    // A token of three dot-separated parts of base64url characters; anything else is never used.
    static bool isWellFormedToken(const QString& token);
    // The secret-store name of the stored web token.
    static QString tokenSecretName();

    const QString& email() const { return m_email; }
    const QDateTime& tokenExpiry() const { return m_tokenExpiry; }
    const MLumoUserInfo& userInfo() const { return m_userInfo; }
    const MProgramInfo& programInfo() const { return m_programInfo; }
    // The refresh timer, for looking at when it fires.
    const QTimer& refreshTimer() const { return m_refreshTimer; }

    // The clock of expiry and refresh times; the system clock unless a test sets one (an empty
    // function brings it back).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    QDateTime now() const;

    // Courses ----------------------------------------------------------------------------------------

    void updateCourseList();
    void addCourse(const QString& title, const QDate& start, const QString& cloneFrom, int numSemesters);
    MLumoCourseCache& courseCache() { return m_courseCache; }
    const MLumoCourseCache& courseCache() const { return m_courseCache; }

    // Web pages --------------------------------------------------------------------------------------

    // The service's web site and its sign-up page, opened in the desktop browser.
    static QUrl webSiteUrl();
    static QUrl signUpUrl();

signals:
    void doneQueryImages(MLumoActionResult result, QList<QByteArray> neededImages);
    void doneUploadImages(MLumoActionResult result);
    void donePostAssignment(MLumoActionResult result);
    void doneSignIn(bool success, MLumoInterface::SignInNextStep nextStep);
    void signedIn();
    void signedOut();
    void doneUpdateCourseList(bool success);
    void doneAddCourse(bool success);

private slots:
    void replyFinishedQueryImages();
    void replyFinishedUploadImages();
    void replyFinishedPostAssignment();
    void replyFinishedSignIn();
    void replyFinishedRefreshToken();
    void jwtRefreshTriggered();
    void replyFinishedUpdateCourseList();
    void replyFinishedAddCourse();

private:
    // Sends a request through the program's network manager with the transfer timeout watching it;
    // the reply's finished() reaches slot. Without a network manager the reply is a failed one.
    QNetworkReply* send(const QNetworkRequest& request, const QByteArray& verb, const QByteArray& body,
                        void (MLumoInterface::*slot)());
    QNetworkReply* sendMultipart(const QNetworkRequest& request, class QHttpMultiPart* multipart,
                                 void (MLumoInterface::*slot)());
    // Tags the reply with a new request id and returns it.
    quint64 tagReply(QNetworkReply* reply);
    // Emits through emitter with currentReplyId set to the reply's request id.
    template <typename Emitter>
    void emitForReply(QNetworkReply* reply, Emitter emitter);
    // Whole seconds from now until the expiry; 0 when it is invalid.
    qint64 secondsUntilExpiry() const;
    void startRefreshTimer(qint64 ms);

    MLumoUserInfo m_userInfo;
    MLumoCourseCache m_courseCache;
    QString m_token;
    QString m_email;
    QDateTime m_tokenExpiry;
    QTimer m_refreshTimer;

    MProgramInfo m_programInfo;
    QString m_platformTag;
    std::function<QDateTime()> m_clock;
    // The timer was armed short of the refresh moment (at most a day ahead): arm it again.
    bool m_refreshDeferred = false;
    bool m_timerConnected = false;
    quint64 m_nextRequestId = 0;
    quint64 m_currentReplyId = 0;
};

