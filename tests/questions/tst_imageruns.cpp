// Service images written in separate processes, whose hash seeds differ, come out byte for byte
// the same: svg, compressed bytes and name.

#include "servicehelpers.h"
#include "testregistry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTest>

// Runs the imagewriter program three times with differing hash seeds and compares what it prints,
// so that output depending on the iteration order of a hash shows up as a difference. The keys are
// put in the settings before the runs, because each writer is a process of its own and shares no
// memory with this one.
class TstImageRuns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The writer reads these from the same settings file.
        QSettings settings;
        settings.setValue(QStringLiteral("OnlineService/DigestKey"), QByteArray(37, 'k').toBase64());
        settings.setValue(QStringLiteral("OnlineService/DigestTrailer"), QByteArray(44, 't').toBase64());
        // Flushed to the file now, before any writer starts and reads it.
        settings.sync();
    }
    void cleanupTestCase()
    {
        QSettings settings;
        // Removes the whole group, both keys included, before the service keys are reloaded.
        settings.remove(QStringLiteral("OnlineService"));
        settings.sync();
        reloadServiceKeys();
    }

    void sameBytesWhateverTheHashSeed()
    {
        const QString writer = QCoreApplication::applicationDirPath() + QStringLiteral("/imagewriter");
        QVERIFY2(QFileInfo::exists(writer), qPrintable(writer));

        // Qt 6 takes any QT_HASH_SEED number as seed 0; without it every process draws its own seed.
        const QStringList seedSettings = {QStringLiteral("0"), QString(), QString()};
        QSet<QByteArray> seeds;
        QList<QList<QByteArray>> outputs;
        for (const QString& seed : seedSettings) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // An inherited value would otherwise reach the two runs meant to draw their own seed.
            environment.remove(QStringLiteral("QT_HASH_SEED"));
            if (!seed.isNull())
                environment.insert(QStringLiteral("QT_HASH_SEED"), seed);
            QProcess process;
            process.setProcessEnvironment(environment);
            process.start(writer, QStringList());
            QVERIFY(process.waitForFinished(300000));
            // Checked before the exit code, which means nothing after a crash.
            QCOMPARE(process.exitStatus(), QProcess::NormalExit);
            QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
            QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
            QVERIFY(lines.size() > 1);
            // The first line holds the seed; taken out here, since it differs between runs and
            // would spoil the comparison.
            seeds.insert(lines.takeFirst());
            outputs.append(lines);
        }
        // With one seed throughout, equal outputs would prove nothing.
        QVERIFY2(seeds.size() >= 2, "every run had the same hash seed");

        const QList<QByteArray>& first = outputs.first();
        // Twelve lines plus the piece split() leaves after the last newline, which the loop below
        // does not require to be filled.
        QCOMPARE(first.size(), 4 * 3 + 1);
        for (int line = 0; line < 12; ++line)
            QVERIFY2(!first.at(line).isEmpty(), qPrintable(QString::number(line)));
        for (const QList<QByteArray>& output : outputs) {
            QCOMPARE(output.size(), first.size());
            for (int line = 0; line < first.size(); ++line)
                QVERIFY2(output.at(line) == first.at(line), qPrintable(QStringLiteral("line %1 differs").arg(line)));
        }
    }
};

VELTO_TEST_CLASS(TstImageRuns)
#include "tst_imageruns.moc"
