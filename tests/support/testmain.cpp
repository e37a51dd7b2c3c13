// Shared main of every test executable: a clean environment, pinned fonts, then every registered test class.
#include "testregistry.h"

#include <QApplication>
#include <QFont>
#include <QList>
#include <QMetaObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <unistd.h>

namespace {

// The sanitizers run the same work about ten times slower: the limits on time grow with it.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int slowdown = 10;
#else
constexpr int slowdown = 1;
#endif

// A test program that stops making progress (a lock never released, a worker that never ends and
// holds up the exit) is ended with the stacks of its threads in its output, where the log of a
// build that only sees a timeout would show nothing. Qt Test's own limit covers one test function
// and is off under a debugger; this one covers the whole run and the exit after the last class.
class HangMonitor
{
public:
    HangMonitor()
    {
        m_runLimit = std::chrono::seconds(runLimitSeconds());
        m_thread = std::thread([this] { watch(); });
        m_thread.detach();
    }

    // The classes are done: what is left is the exit, which takes well under a second.
    void ending()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ending = true;
        m_endingSince = std::chrono::steady_clock::now();
        m_changed.notify_all();
    }

private:
    static long runLimitSeconds()
    {
        bool ok = false;
        const long set = qEnvironmentVariable("VELTO_TEST_HANG_SECONDS").toLong(&ok);
        if (ok && set > 0)
            return set;
        return 3600L * slowdown;
    }

    void watch()
    {
        const auto start = std::chrono::steady_clock::now();
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            const auto deadline = m_ending ? m_endingSince + ExitLimit : start + m_runLimit;
            if (m_changed.wait_until(lock, deadline) == std::cv_status::timeout
                && std::chrono::steady_clock::now() >= deadline)
                break;
        }
        const bool ending = m_ending;
        lock.unlock();
        std::fprintf(stderr, ending ? "\nThe test program did not end within %lld s of its last class; its threads:\n"
                                    : "\nThe test program still ran after %lld s; its threads:\n",
                     (long long)std::chrono::duration_cast<std::chrono::seconds>(ending ? ExitLimit : m_runLimit).count());
        std::fflush(stdout);
        std::fflush(stderr);
        const std::string command = "timeout -k 10 120 gdb -p " + std::to_string(getpid())
                                    + " -batch -nx -ex 'thread apply all bt 40' 1>&2 2>/dev/null";
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "(gdb could not show them)\n");
        std::fflush(stderr);
        killChildren();
        _exit(3);
    }

    // A process the program started and left running would hold its output open past its end. Plain
    // system calls: a hung thread may hold a lock that Qt's file classes take.
    static void killChildren()
    {
        DIR* proc = opendir("/proc");
        if (!proc)
            return;
        const pid_t own = getpid();
        while (const dirent* entry = readdir(proc)) {
            char* end = nullptr;
            const long pid = std::strtol(entry->d_name, &end, 10);
            if (pid <= 0 || *end != '\0')
                continue;
            const std::string path = "/proc/" + std::string(entry->d_name) + "/stat";
            FILE* stat = std::fopen(path.c_str(), "r");
            if (!stat)
                continue;
            char line[512] = {};
            const size_t read = std::fread(line, 1, sizeof line - 1, stat);
            std::fclose(stat);
            line[read] = '\0';
            // "pid (name) state ppid ...": the name may hold spaces, so read after its last ')'.
            const char* close = std::strrchr(line, ')');
            char state = 0;
            long parent = 0;
            if (close && std::sscanf(close + 1, " %c %ld", &state, &parent) == 2 && parent == own)
                kill(pid_t(pid), SIGKILL);
        }
        closedir(proc);
    }

    static constexpr std::chrono::seconds ExitLimit{300 * slowdown};
    std::chrono::seconds m_runLimit{0};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_ending = false;
    std::chrono::steady_clock::time_point m_endingSince;
    std::thread m_thread;
};

} // namespace

int main(int argc, char** argv)
{
    // Never destroyed: its thread may still wait on it while the program's statics go.
    static auto* hangMonitor = new HangMonitor;
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "cannot create a temporary home folder\n");
        return 2;
    }
    const QByteArray homePath = home.path().toLocal8Bit();
    qputenv("HOME", homePath);
    qputenv("XDG_CONFIG_HOME", homePath + "/config");
    qputenv("XDG_DATA_HOME", homePath + "/data");
    qputenv("XDG_CACHE_HOME", homePath + "/cache");
    qputenv("XDG_RUNTIME_DIR", homePath + "/runtime");
    qputenv("TZ", "UTC");
    // No session bus: the keyring is never reached, so no test touches a developer's own secrets.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + homePath + "/no-session-bus");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt Test's stacks on a crash or a timed-out function wait for the debugger with no limit, so a
    // debugger that hangs would hang the run; the hang monitor above shows them with a limit.
    if (!qEnvironmentVariableIsSet("QTEST_DISABLE_STACK_DUMP"))
        qputenv("QTEST_DISABLE_STACK_DUMP", "1");
    // Qt Test's 300 s limit on one test function grows as the sanitizers slow the work (as the
    // question budget allows for), unless one is set.
    if (slowdown > 1 && qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(300000 * slowdown));

    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velto Tests"));
    QCoreApplication::setApplicationName(QStringLiteral("Velto Tests"));
    // Every network address points at a closed loopback port: a test that forgets to start its
    // server fails at once instead of looking a name up.
    {
        QSettings settings;
        for (const char* key : {"Network/WebServiceUrl", "Network/DownloadUrl"})
            settings.setValue(QLatin1String(key), QStringLiteral("http://127.0.0.1:1/"));
        // The online service is reached over https only.
        settings.setValue(QStringLiteral("Network/ServiceApiUrl"), QStringLiteral("https://127.0.0.1:1/"));
    }
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Tinos"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Arimo"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));

    // "tst_x ClassName [qtest args]" runs one class; otherwise all of them with the given args.
    // "--only-functions a,b,..." first runs just those test functions of every class that has them.
    const char* only = nullptr;
    QList<QByteArray> onlyFunctions;
    int firstArg = 1;
    if (argc > 2 && std::strcmp(argv[1], "--only-functions") == 0) {
        onlyFunctions = QByteArray(argv[2]).split(',');
        firstArg = 3;
    }
    if (argc > firstArg && argv[firstArg][0] != '-') {
        only = argv[firstArg];
        ++firstArg;
    }
    std::vector<char*> args;
    args.push_back(argv[0]);
    for (int i = firstArg; i < argc; ++i)
        args.push_back(argv[i]);

    int failures = 0;
    int ran = 0;
    for (const VeltoTestEntry& entry : veltoTestEntries()) {
        if (only && std::strcmp(only, entry.name) != 0)
            continue;
        std::unique_ptr<QObject> test(entry.create());
        std::vector<char*> classArgs = args;
        QList<QByteArray> functions;
        if (!onlyFunctions.isEmpty()) {
            const QMetaObject* meta = test->metaObject();
            for (const QByteArray& name : std::as_const(onlyFunctions))
                if (meta->indexOfMethod(name + "()") >= 0)
                    functions.append(name);
            if (functions.isEmpty())
                continue;
            for (QByteArray& name : functions)
                classArgs.push_back(name.data());
        }
        failures += QTest::qExec(test.get(), int(classArgs.size()), classArgs.data());
        ++ran;
        // What the test's objects left to the event loop (the options dialogs of its sets) goes
        // with it, as the program's event loop would take it.
        test.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (ran == 0) {
        std::fprintf(stderr, "no test class ran\n");
        return 2;
    }
    std::printf("%d test classes ran, %d failures\n", ran, failures);
    std::fflush(stdout);
    hangMonitor->ending();
    return failures == 0 ? 0 : 1;
}
