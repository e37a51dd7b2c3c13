// An installer package of tens of megabytes streamed from a loopback server: through the SHA-256
// and the save file of a verified update download, and, for comparison, into a save file without
// the hash. Each run checks that the whole package arrived (and, hashed, that it was kept).

#include "loopbackserver.h"
#include "mupdatepackagedownload.h"
#include "networksettings.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Builds a package in memory, takes its SHA-256 and serves it from a local server, then times
// fetching it again and again through one network manager. DownloadBench holds what both
// benchmarks share and is set up before the timed loop, so filling and hashing the package here
// cost no measured time. Each iteration asks for a new reply, attaches its consumer before the
// event loop runs, waits for the end and compares the byte count with the package size.
struct DownloadBench
{
    explicit DownloadBench(qint64 bytes)
    {
        package = QByteArray(bytes, Qt::Uninitialized);
        // Gives the uninitialised bytes a repeatable pattern: index 42 yields 5502 >> 7 = 42 and
        // index 43 yields 5633 >> 7 = 44, cut to a char.
        for (qint64 i = 0; i < bytes; ++i)
            package[i] = char((i * 131) >> 7);
        digest = QCryptographicHash::hash(package, QCryptographicHash::Sha256);
        server.start();
        LoopbackResponse response;
        response.contentType = "application/octet-stream";
        response.body = package;
        server.route("/dl/pkg.msi", response);
        url = QUrl(server.baseUrl() + QStringLiteral("dl/pkg.msi"));
    }

    QNetworkReply* get()
    {
        QNetworkRequest request(url);
        return manager.get(request);
    }

    QByteArray package;
    QByteArray digest;
    LoopbackServer server;
    QNetworkAccessManager manager;
    QUrl url;
};

void waitForDownload(QNetworkReply* reply)
{
    // Blocks in the event loop instead of spinning. The reply's signals are delivered from here,
    // so a consumer must be connected before this call.
    while (!reply->isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void BM_VerifiedDownload(benchmark::State& state)
{
    DownloadBench bench(state.range(0) << 20);
    for (auto _ : state) {
        QNetworkReply* reply = bench.get();
        MUpdatePackageDownload download(reply, bench.digest, qint64(1) << 30);
        if (!download.begin()) {
            state.SkipWithError("the download folder could not be made");
            break;
        }
        waitForDownload(reply);
        const bool kept = download.finish();
        // Deferred because download, which was given this reply, lives until the end of the
        // iteration.
        reply->deleteLater();
        if (!kept || download.bytesReceived() != bench.package.size()) {
            state.SkipWithError("the package was not kept whole");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * bench.package.size());
}

void BM_UnhashedDownload(benchmark::State& state)
{
    DownloadBench bench(state.range(0) << 20);
    QTemporaryDir dir;
    for (auto _ : state) {
        QNetworkReply* reply = bench.get();
        QSaveFile file(dir.filePath(QStringLiteral("package")));
        file.open(QIODevice::WriteOnly);
        qint64 written = 0;
        QObject::connect(reply, &QIODevice::readyRead, [&] {
            while (reply->bytesAvailable() > 0)
                written += file.write(reply->read(qMin<qint64>(reply->bytesAvailable(), 64 * 1024)));
        });
        waitForDownload(reply);
        // Takes whatever is still buffered after the last readyRead; without it the total could
        // fall short of the package size.
        written += file.write(reply->readAll());
        const bool kept = file.commit();
        reply->deleteLater();
        if (!kept || written != bench.package.size()) {
            state.SkipWithError("the package was not written whole");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * bench.package.size());
}

// The argument 32 is shifted left by 20 bits to 33,554,432 bytes. Wall time is used because CPU
// time leaves out the waiting.
BENCHMARK(BM_VerifiedDownload)->Arg(32)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UnhashedDownload)->Arg(32)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Downloads go below the cache folder: a throw-away one.
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
