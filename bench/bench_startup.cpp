// Start-up of the whole program until its main window is shown, with empty settings: offscreen, and
// on the display this benchmark runs on (when there is one, e.g. under xvfb-run).
//
// The program is found beside this benchmark in the build tree (VELTO_PROGRAM_RELATIVE, relative to
// the benchmark's own folder), or named by the first argument left after the benchmark's options.
// The time reported is the child's wall time; child_cpu_ms is the CPU the child used.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace {

QString& programPath()
{
    static QString path;
    return path;
}

// CPU seconds used by the children that have been waited for.
double childrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void startUp(benchmark::State& state, bool onScreen)
{
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    if (onScreen && !system.contains(QStringLiteral("DISPLAY")) && !system.contains(QStringLiteral("WAYLAND_DISPLAY"))) {
        state.SkipWithError("no display (run under xvfb-run for this figure)");
        return;
    }
    double cpu = 0.0;
    for (auto _ : state) {
        QTemporaryDir home;
        QProcessEnvironment environment = system;
        if (onScreen)
            environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        else
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("VELTO_EXIT_WHEN_SHOWN"), QStringLiteral("1"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        QProcess program;
        program.setProcessEnvironment(environment);
        const double cpuBefore = childrenCpuSeconds();
        QElapsedTimer clock;
        clock.start();
        program.start(programPath(), {});
        const bool ended = program.waitForFinished(60000);
        const qint64 elapsed = clock.nsecsElapsed();
        if (!ended || program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0) {
            state.SkipWithError("the program did not start and end cleanly");
            return;
        }
        cpu += childrenCpuSeconds() - cpuBefore;
        state.SetIterationTime(double(elapsed) / 1e9);
    }
    state.counters["child_cpu_ms"] = benchmark::Counter(cpu * 1e3 / double(state.iterations()));
}
void startUpToShownWindow(benchmark::State& state)
{
    startUp(state, false);
}

void startUpToShownWindowOnScreen(benchmark::State& state)
{
    startUp(state, true);
}

BENCHMARK(startUpToShownWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(startUpToShownWindowOnScreen)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    programPath() = argc > 1 ? QString::fromLocal8Bit(argv[1])
                             : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(VELTO_PROGRAM_RELATIVE));
    if (!QFileInfo(programPath()).isExecutable()) {
        std::fprintf(stderr, "no program at %s\n", qPrintable(programPath()));
        return 1;
    }
    benchmark::AddCustomContext("program", QDir::cleanPath(programPath()).toStdString());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
