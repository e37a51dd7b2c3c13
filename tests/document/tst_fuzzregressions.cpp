// Every input kept in fuzz/regressions/<target>/ goes through the same checks as in its fuzz target,
// so that a fault found by fuzzing stays fixed without a fuzzing build.

#include "archivecheck.h"
#include "documentcheck.h"
#include "parsercheck.h"
#include "testregistry.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <functional>

namespace {

using FuzzCheck = std::function<void(const uint8_t*, size_t)>;

// The inputs of both folders: regressions/ (also the fuzz runs' seeds) and slow-regressions/ (too
// slow under the sanitizers to seed a run with).
void addInputRows(const char* target)
{
    for (const char* kept : {"regressions", "slow-regressions"}) {
        const QDir folder(QStringLiteral(VELTO_FUZZ_DIR "/") + QLatin1String(kept) + QLatin1Char('/')
                          + QLatin1String(target));
        const QStringList names = folder.entryList(QDir::Files, QDir::Name);
        for (const QString& name : names) {
            if (name.startsWith(QLatin1Char('.')) || name.endsWith(QLatin1String(".md")))
                continue;
            QTest::newRow(qPrintable(QLatin1String(kept) + QLatin1Char('/') + QLatin1String(target) + QLatin1Char('/')
                                     + name))
                << folder.filePath(name);
        }
    }
}

void replay(const QString& path, const FuzzCheck& run)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray bytes = file.readAll();
    try {
        run(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    } catch (const fuzzcheck::FuzzCheckFailure& failure) {
        QFAIL(failure.what());
    } catch (const std::exception& error) {
        QFAIL(qPrintable(QStringLiteral("uncaught exception: ") + QString::fromUtf8(error.what())));
    }
}

} // namespace

class TstFuzzRegressions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        fuzzcheck::registerArchiveCheckClasses();
        fuzzcheck::setUpDocumentChecks();
        // Each target keeps its inputs; an empty folder would test nothing.
        for (const char* target : {"parser", "archive", "document"}) {
            const QDir folder(QStringLiteral(VELTO_FUZZ_DIR "/regressions/") + QLatin1String(target));
            QVERIFY2(!folder.entryList(QDir::Files).isEmpty(), target);
        }
    }

    void parser_data()
    {
        QTest::addColumn<QString>("path");
        addInputRows("parser");
    }

    void parser()
    {
        QFETCH(QString, path);
        replay(path, fuzzcheck::checkParserInput);
    }

    void archive_data()
    {
        QTest::addColumn<QString>("path");
        addInputRows("archive");
    }

    void archive()
    {
        QFETCH(QString, path);
        replay(path, fuzzcheck::checkArchiveInput);
    }

    void document_data()
    {
        QTest::addColumn<QString>("path");
        addInputRows("document");
    }

    void document()
    {
        QFETCH(QString, path);
        replay(path, fuzzcheck::checkDocumentInput);
    }
};

VELTO_TEST_CLASS(TstFuzzRegressions)
#include "tst_fuzzregressions.moc"
