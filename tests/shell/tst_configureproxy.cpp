// The proxy settings dialog: what it shows for the stored choice, Cancel, the red borders, the
// password kept in the secret store (never in the settings or the log), the move of an old stored
// password, and a manual proxy that carries requests for the run.

#include "mconfigureproxy.h"
#include "mglobalobject.h"

#include "loopbackserver.h"
#include "msecretstore.h"
#include "scopedlog.h"
#include "testpalettes.h"
#include "testregistry.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>

namespace {

// An in-memory secret store and an empty "Proxy" group while this lives.
struct ProxyDialogScope
{
    // Has to be created before the dialog under test, which takes its first contents from these
    // settings and this store.
    ProxyDialogScope()
    {
        QSettings().remove(QStringLiteral("Proxy"));
        MSecretStore::setInstance(&secrets);
    }
    // The body runs before the members are destroyed, so the store is taken out of use while it
    // still exists. Removing the group again leaves nothing for the next test.
    ~ProxyDialogScope()
    {
        MSecretStore::setInstance(nullptr);
        QSettings().remove(QStringLiteral("Proxy"));
    }
    // Public so that a test can read back directly what the dialog stored.
    MMemorySecretStore secrets;
};

// Gives null when no child has both this type and this name. Callers use the result unchecked, so
// the names must match the dialog's object names.
template <typename T>
T* proxyField(MConfigureProxy& dialog, const char* name)
{
    return dialog.findChild<T*>(QLatin1String(name));
}

// click() runs the connected slots before it returns, so the dialog's result and the settings can
// be checked on the next line without an event loop.
void pressProxyButton(MConfigureProxy& dialog, QDialogButtonBox::StandardButton which)
{
    proxyField<QDialogButtonBox>(dialog, "buttonBox")->button(which)->click();
}

// Reads the raw file, so a password is found under whatever key it was written. sync() comes first
// because QSettings may hold changes back; a file that cannot be opened counts as empty.
QByteArray settingsFileBytes()
{
    QSettings settings;
    settings.sync();
    QFile file(settings.fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fills the manual fields and presses OK.
void acceptManualProxy(MConfigureProxy& dialog, const QString& host, const QString& port, int type,
                       const QString& user, const QString& password)
{
    proxyField<QRadioButton>(dialog, "useCustom")->setChecked(true);
    proxyField<QLineEdit>(dialog, "usrHost")->setText(host);
    proxyField<QLineEdit>(dialog, "usrPort")->setText(port);
    // The index is also the number kept in the settings: 1 is HTTP, as the last row of
    // showsTheStoredChoice_data() has it.
    proxyField<QComboBox>(dialog, "usrType")->setCurrentIndex(type);
    proxyField<QLineEdit>(dialog, "usrUserName")->setText(user);
    proxyField<QLineEdit>(dialog, "usrPassword")->setText(password);
    pressProxyButton(dialog, QDialogButtonBox::Ok);
}

} // namespace

// The tests work on the application's own settings and secret store, so each one declares a
// ProxyDialogScope ahead of its dialog; the dialog is then destroyed first, while the store is
// still in place. No dialog is shown: fields are set and buttons clicked from code.
class TstConfigureProxy : public QObject
{
    Q_OBJECT

private slots:
    void showsTheStoredChoice_data()
    {
        QTest::addColumn<QVariant>("choice");
        QTest::addColumn<QVariant>("type");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("typeText");
        // An invalid QVariant stands for a key that is not written at all. With no keys the dialog
        // falls back to the system proxy and Socks5, and a choice as far out as 5 still counts as
        // manual.
        QTest::newRow("no group") << QVariant() << QVariant() << QStringLiteral("useSystem") << QStringLiteral("Socks5");
        QTest::newRow("choice 0") << QVariant(0) << QVariant() << QStringLiteral("noProxy") << QStringLiteral("Socks5");
        QTest::newRow("choice 5 is manual") << QVariant(5) << QVariant() << QStringLiteral("useCustom")
                                            << QStringLiteral("Socks5");
        QTest::newRow("type 1 is HTTP") << QVariant(2) << QVariant(1) << QStringLiteral("useCustom")
                                        << QStringLiteral("HTTP");
    }

    void showsTheStoredChoice()
    {
        QFETCH(QVariant, choice);
        QFETCH(QVariant, type);
        QFETCH(QString, checked);
        QFETCH(QString, typeText);
        ProxyDialogScope scope;
        QSettings settings;
        // Storing an invalid value would still create the key, and the "no group" row needs it to
        // be absent.
        if (choice.isValid())
            settings.setValue(QStringLiteral("Proxy/ProxyChoice"), choice);
        if (type.isValid())
            settings.setValue(QStringLiteral("Proxy/Type"), type);
        MConfigureProxy dialog(nullptr);
        QVERIFY(dialog.findChild<QRadioButton*>(checked)->isChecked());
        QCOMPARE(proxyField<QComboBox>(dialog, "usrType")->currentText(), typeText);
        // With nothing stored the fields must be blank; a port shown as "0", for example, would
        // fail here.
        if (!choice.isValid()) {
            QVERIFY(proxyField<QLineEdit>(dialog, "usrHost")->text().isEmpty());
            QVERIFY(proxyField<QLineEdit>(dialog, "usrPort")->text().isEmpty());
            QVERIFY(proxyField<QLineEdit>(dialog, "usrPassword")->text().isEmpty());
        }
        // The fields of a choice are enabled only while that choice is checked. For choice 0 both
        // comparisons expect false, so the manual and the system host are both disabled.
        const bool manual = checked == QLatin1String("useCustom");
        QCOMPARE(proxyField<QLineEdit>(dialog, "usrHost")->isEnabled(), manual);
        QCOMPARE(proxyField<QLineEdit>(dialog, "sysHost")->isEnabled(), checked == QLatin1String("useSystem"));
    }

    void cancelWritesNothing()
    {
        ProxyDialogScope scope;
        ScopedLog log;
        // Gives the file a known choice to preserve; had Cancel saved the manual choice, the 0
        // would have become 2.
        QSettings().setValue(QStringLiteral("Proxy/ProxyChoice"), 0);
        MConfigureProxy dialog(nullptr);
        // Taken after the dialog is built, so the comparison covers just the edits and the Cancel
        // that follow.
        const QByteArray before = settingsFileBytes();
        proxyField<QRadioButton>(dialog, "useCustom")->setChecked(true);
        proxyField<QLineEdit>(dialog, "usrHost")->setText(QStringLiteral("proxy.school.example"));
        proxyField<QLineEdit>(dialog, "usrPort")->setText(QStringLiteral("3128"));
        proxyField<QLineEdit>(dialog, "usrPassword")->setText(QStringLiteral("marker-C4nc"));
        pressProxyButton(dialog, QDialogButtonBox::Cancel);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(settingsFileBytes(), before);
        QString stored;
        // read() must report failure, as nothing was ever stored under this name.
        QVERIFY(!scope.secrets.read(MGlobalObject::proxyPasswordSecretName(), stored));
        // Leaving out the first letter lets the filter catch both "Proxy" and "proxy".
        QVERIFY(log.messages().filter(QStringLiteral("roxy")).isEmpty());
    }

    void missingPortGetsTheRedBorder()
    {
        ProxyDialogScope scope;
        MConfigureProxy dialog(nullptr);
        proxyField<QRadioButton>(dialog, "useCustom")->setChecked(true);
        proxyField<QLineEdit>(dialog, "usrHost")->setText(QStringLiteral("proxy.school.example"));
        pressProxyButton(dialog, QDialogButtonBox::Ok);
        // A new QDialog already has the result Rejected, so this shows only that OK did not
        // accept. That nothing was saved is shown by the missing key on the next line.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!QSettings().contains(QStringLiteral("Proxy/ProxyChoice")));
        // Only the empty port is marked; the host was filled in and must keep its plain look.
        QLineEdit* port = proxyField<QLineEdit>(dialog, "usrPort");
        QCOMPARE(port->styleSheet(), QStringLiteral("QLineEdit {border:1px solid red}"));
        QVERIFY(proxyField<QLineEdit>(dialog, "usrHost")->styleSheet().isEmpty());

        // A palette change can make a dialog restyle its fields, and the border has to come
        // through it unchanged.
        dialog.setPalette(darkPalette());
        QCOMPARE(port->styleSheet(), QStringLiteral("QLineEdit {border:1px solid red}"));
        // Leaving the manual choice takes the border away.
        proxyField<QRadioButton>(dialog, "noProxy")->setChecked(true);
        QVERIFY(port->styleSheet().isEmpty());
    }

    // Only a port from 1 to 65535 is taken; anything else marks the field and keeps the dialog open.
    void portMustBeInRange_data()
    {
        // A 0 in the second column means that the typed text is refused; it can stand for that
        // because 0 is itself no valid port.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("1") << QStringLiteral("1") << 1;
        QTest::newRow("65535") << QStringLiteral("65535") << 65535;
        QTest::newRow("0") << QStringLiteral("0") << 0;
        // The range must be checked before the number is cut to 16 bits: 65536 would turn into 0,
        // 70000 into 4464 and -1 into 65535, and the last two would pass for real ports.
        QTest::newRow("65536") << QStringLiteral("65536") << 0;
        QTest::newRow("70000") << QStringLiteral("70000") << 0;
        QTest::newRow("-1") << QStringLiteral("-1") << 0;
        // The whole text has to be a number; leading digits are not enough.
        QTest::newRow("3128x") << QStringLiteral("3128x") << 0;
    }

    void portMustBeInRange()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        ProxyDialogScope scope;
        MConfigureProxy dialog(nullptr);
        acceptManualProxy(dialog, QStringLiteral("proxy.school.example"), typed, 1, QString(), QString());
        QLineEdit* port = proxyField<QLineEdit>(dialog, "usrPort");
        // A refused port must leave the dialog unaccepted, the field marked and the key unwritten.
        // The scope emptied the group beforehand, so a key found here could only come from this
        // dialog.
        if (stored == 0) {
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QCOMPARE(port->styleSheet(), QStringLiteral("QLineEdit {border:1px solid red}"));
            QVERIFY(!QSettings().contains(QStringLiteral("Proxy/Port")));
        } else {
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QVERIFY(port->styleSheet().isEmpty());
            QCOMPARE(QSettings().value(QStringLiteral("Proxy/Port")).toInt(), stored);
            // Beyond being saved, the port has to arrive in the proxy that the application builds
            // from the settings.
            QCOMPARE(MGlobalObject::application().customProxy().port(), quint16(stored));
        }
    }

    // A hand-edited port outside the range is no port, and the log says so.
    void storedPortOutsideTheRangeIsNoPort_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("port");
        QTest::newRow("3128") << QStringLiteral("3128") << 3128;
        QTest::newRow("70000") << QStringLiteral("70000") << 0;
        QTest::newRow("-1") << QStringLiteral("-1") << 0;
        QTest::newRow("0") << QStringLiteral("0") << 0;
        QTest::newRow("3128x") << QStringLiteral("3128x") << 0;
    }

    void storedPortOutsideTheRangeIsNoPort()
    {
        QFETCH(QString, setting);
        QFETCH(int, port);
        ProxyDialogScope scope;
        ScopedLog log;
        // Written straight to the settings, past the dialog's own check, as an edit by hand would
        // be.
        QSettings().setValue(QStringLiteral("Proxy/Port"), setting);
        QCOMPARE(MGlobalObject::application().customProxy().port(), quint16(port));
        // Collected before the dialog is built, so the count belongs to the single customProxy()
        // call above: one warning for a bad port, none for a good one.
        const QStringList warnings = log.messages("(W) ").filter(QStringLiteral("proxy port"));
        QCOMPARE(warnings.size(), port == 0 ? 1 : 0);
        MConfigureProxy dialog(nullptr);
        // A bad port shows as an empty field, neither as 0 nor as the stored text.
        QCOMPARE(proxyField<QLineEdit>(dialog, "usrPort")->text(), port == 0 ? QString() : setting);
    }

    void passwordGoesToTheSecretStore()
    {
        ProxyDialogScope scope;
        ScopedLog log;
        MConfigureProxy dialog(nullptr);
        // The in-memory store keeps the password for this run only, and the dialog says so.
        QVERIFY(!proxyField<QLabel>(dialog, "passwordNote")->isHidden());
        acceptManualProxy(dialog, QStringLiteral("proxy.school.example"), QStringLiteral("3128"), 1,
                          QStringLiteral("teacher"), QStringLiteral("marker-P4ss"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        QSettings settings;
        // 2 is the manual choice, the same number the data rows above use for it.
        QCOMPARE(settings.value(QStringLiteral("Proxy/ProxyChoice")).toInt(), 2);
        QCOMPARE(settings.value(QStringLiteral("Proxy/Port")).toInt(), 3128);
        QCOMPARE(settings.value(QStringLiteral("Proxy/Type")).toInt(), 1);
        // The key that held the password in older settings, moved away in
        // oldStoredPasswordMovesToTheStore(); a new password must not land there.
        QVERIFY(!settings.contains(QStringLiteral("Proxy/Design")));
        QVERIFY(!settingsFileBytes().contains("marker-P4ss"));
        QString stored;
        QVERIFY(scope.secrets.read(MGlobalObject::proxyPasswordSecretName(), stored));
        QCOMPARE(stored, QStringLiteral("marker-P4ss"));
        // The settings do not hold the password, so the application can only have it from the
        // secret store.
        QCOMPARE(MGlobalObject::application().customProxy().password(), QStringLiteral("marker-P4ss"));

        QVERIFY(log.messages().contains(QStringLiteral("Using a custom proxy")));
        // The masked text shows that the line about the password was really logged. Without it,
        // the next check would also pass on a log that said nothing.
        QVERIFY(log.text().contains("Password: '***'"));
        QVERIFY(!log.text().contains("marker-P4ss"));

        // The dialog shows the stored password the next time.
        MConfigureProxy again(nullptr);
        QCOMPARE(proxyField<QLineEdit>(again, "usrPassword")->text(), QStringLiteral("marker-P4ss"));
    }

    // The move happens on demand: asking for customProxy() decodes the old value, puts it in the
    // secret store and removes the key. No dialog is needed for it.
    void oldStoredPasswordMovesToTheStore()
    {
        ProxyDialogScope scope;
        const QByteArray old = encodeProxyPassword(QStringLiteral("marker-L3gacy"));
        QSettings().setValue(QStringLiteral("Proxy/Design"), old);
        // Makes sure that the old key really reached the file; otherwise its absence further down
        // would prove nothing.
        QVERIFY(settingsFileBytes().contains("Design"));
        QCOMPARE(MGlobalObject::application().customProxy().password(), QStringLiteral("marker-L3gacy"));
        QVERIFY(!QSettings().contains(QStringLiteral("Proxy/Design")));
        // The file itself must lose the entry, not only the settings object in memory.
        QVERIFY(!settingsFileBytes().contains("Design"));
        QString stored;
        QVERIFY(scope.secrets.read(MGlobalObject::proxyPasswordSecretName(), stored));
        QCOMPARE(stored, QStringLiteral("marker-L3gacy"));
    }

    // With no secret service the manual proxy, password included, works for the run.
    void manualProxyCarriesRequests()
    {
        ProxyDialogScope scope;
        LoopbackServer proxy;
        // Must come before the dialog is filled in, which needs the port the server listens on.
        QVERIFY(proxy.start());
        // Basic authentication sends user and password joined by a colon, in Base64.
        const QByteArray credentials = "Basic " + QByteArray("teacher:marker-Pr0xy").toBase64();
        // Without the right credentials the answer is 407 with a Basic challenge, the standard way
        // for a proxy to ask for them. "via proxy" therefore comes back only if the user name and
        // password from the dialog were sent.
        proxy.route("/through-proxy", [credentials](const LoopbackRequest& request) {
            LoopbackResponse response;
            if (request.header("Proxy-Authorization") != credentials) {
                response.status = 407;
                response.reason = "Proxy Authentication Required";
                response.extraHeaders = {{"Proxy-Authenticate", "Basic realm=\"school\""}};
                return response;
            }
            response.contentType = "text/plain";
            response.body = "via proxy";
            return response;
        });
        MConfigureProxy dialog(nullptr);
        acceptManualProxy(dialog, QStringLiteral("127.0.0.1"), QString::number(proxy.port()), 1,
                          QStringLiteral("teacher"), QStringLiteral("marker-Pr0xy"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        QNetworkAccessManager manager;
        // A manager made here knows nothing of the dialog, so the settings are applied to it, and
        // before the request starts.
        MGlobalObject::application().applyProxySettingsTo(&manager);
        // A closed port: only the proxy can answer.
        QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:1/through-proxy"))));
        // The reply makes progress only while events are processed. The ten-second limit turns a
        // request that never ends into a failed check instead of a hanging test.
        QDeadlineTimer deadline(10000);
        while (!reply->isFinished() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QVERIFY(reply->isFinished());
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->readAll(), QByteArray("via proxy"));
        // Guards first() on the next line, which must not be called on an empty list.
        QVERIFY(!proxy.requests().isEmpty());
        // A client talking to an HTTP proxy puts the full URL in the request line, where a direct
        // request has just the path, so this start shows that the server was used as a proxy.
        QVERIFY(proxy.requests().first().target.startsWith("http://127.0.0.1:1/"));
        delete reply;
    }
};

VELTO_TEST_CLASS(TstConfigureProxy)
#include "tst_configureproxy.moc"
