// The secret store: the keyring without a secret service keeps secrets for the run and says so
// once, naming no secret; the in-memory store.

#include "msecretstore.h"
#include "scopedlog.h"
#include "testregistry.h"

#include <QTest>

class TstSecretStore : public QObject
{
    Q_OBJECT

private slots:
    void memoryStore()
    {
        MMemorySecretStore store;
        QString value = QStringLiteral("stale");
        QVERIFY(!store.read(QStringLiteral("Proxy/Password"), value));
        QVERIFY(value.isEmpty());
        QVERIFY(store.write(QStringLiteral("Proxy/Password"), QStringLiteral("first")));
        QVERIFY(store.write(QStringLiteral("Proxy/Password"), QStringLiteral("second")));
        QVERIFY(store.read(QStringLiteral("Proxy/Password"), value));
        QCOMPARE(value, QStringLiteral("second"));
        QVERIFY(store.remove(QStringLiteral("Proxy/Password")));
        QVERIFY(!store.read(QStringLiteral("Proxy/Password"), value));
        QVERIFY(!store.isPersistent());
    }

    // The test main leaves no session bus, as in CI: every keyring job fails.
    void keyringWithoutSecretServiceKeepsSecretsForTheRun()
    {
        ScopedLog log;
        MKeychainSecretStore store;
        QVERIFY(store.write(QStringLiteral("Proxy/Password"), QStringLiteral("marker-Q8v1")));
        QVERIFY(!store.isPersistent());
        QString value;
        QVERIFY(store.read(QStringLiteral("Proxy/Password"), value));
        QCOMPARE(value, QStringLiteral("marker-Q8v1"));
        QVERIFY(store.write(QStringLiteral("Service/Token"), QStringLiteral("marker-Z3k4")));
        QVERIFY(store.remove(QStringLiteral("Proxy/Password")));
        QVERIFY(!store.read(QStringLiteral("Proxy/Password"), value));

        const QStringList lines = log.messages();
        QCOMPARE(lines.filter(QStringLiteral("No secret service")).size(), 1);
        const QByteArray text = log.text();
        QVERIFY(!text.contains("marker-") && !text.contains("Proxy/Password") && !text.contains("Service/Token"));
    }
};

VELTO_TEST_CLASS(TstSecretStore)
#include "tst_secretstore.moc"
