// The installer launcher: what it starts for a package whose digest matches, and that it starts
// nothing for a changed or missing file or without an installer program.

#include "installerlauncher.h"
#include "testregistry.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Runs launchInstaller against a real file on disk, with a recording starter in place of a real
// process, so a test can tell both the result and whether anything would have started.
class TstInstallerLauncher : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("update-package.msi"));
        QFile file(m_path);
        // The package is written anew for each row, because the "file gone" row deletes it.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(m_package);
        file.close();
        m_started.clear();
        // Program and arguments are joined with '|' so that one string comparison covers both.
        // Returning true reports a successful start.
        setInstallerStarter([this](const QString& program, const QStringList& arguments) {
            m_started << program + QLatin1Char('|') + arguments.join(QLatin1Char('|'));
            return true;
        });
        QSettings().setValue(QStringLiteral("Update/InstallerProgram"), QStringLiteral("/opt/installer/run"));
    }

    void cleanup()
    {
        // The starter captures this object, so it must not stay installed after the tests.
        setInstallerStarter({});
        QSettings().remove(QStringLiteral("Update/InstallerProgram"));
    }

    void startsTheProgramOnAMatchingPackage()
    {
        QVERIFY(launchInstaller(m_path, digest(m_package)));
        // Exactly one start is expected, with the package path as the sole argument.
        QCOMPARE(m_started, QStringList{QStringLiteral("/opt/installer/run|") + m_path});
    }

    void refuses_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("missingFile");
        // Each row spoils one condition and keeps the others good, so a refusal can be traced to
        // that condition.
        QTest::newRow("other digest") << QStringLiteral("/opt/installer/run") << digest("other") << false;
        QTest::newRow("no digest") << QStringLiteral("/opt/installer/run") << QByteArray() << false;
        QTest::newRow("no installer program") << QString() << digest(m_package) << false;
        QTest::newRow("file gone") << QStringLiteral("/opt/installer/run") << digest(m_package) << true;
    }

    void refuses()
    {
        QFETCH(QString, setting);
        QFETCH(QByteArray, expected);
        QFETCH(bool, missingFile);
        // Replaces the program that init() stored; the "no installer program" row stores an empty
        // one.
        QSettings().setValue(QStringLiteral("Update/InstallerProgram"), setting);
        if (missingFile)
            QVERIFY(QFile::remove(m_path));
        QVERIFY(!launchInstaller(m_path, expected));
        QVERIFY(m_started.isEmpty());
    }

private:
    static QByteArray digest(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }

    QTemporaryDir m_dir;
    QString m_path;
    // The same bytes are written to disk and hashed in memory, so digest(m_package) is the
    // matching digest.
    QByteArray m_package = QByteArray(5000, 'k');
    QStringList m_started;
};

VELTO_TEST_CLASS(TstInstallerLauncher)
#include "tst_installerlauncher.moc"
