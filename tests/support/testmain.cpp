// Shared main of every test executable: a clean environment, pinned fonts, then every registered test class.
#include "testregistry.h"

#include <QApplication>
#include <QFont>
#include <QList>
#include <QMetaObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

int main(int argc, char** argv)
{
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
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The sanitizers run the same work about ten times slower (as the question budget allows for):
    // so does Qt Test's 300 s limit on one test function, unless one is set.
    if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "3000000");
#endif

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
    return failures == 0 ? 0 : 1;
}
