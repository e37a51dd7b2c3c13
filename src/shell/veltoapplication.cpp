/*
 * Routes event delivery through an exception guard and brings the program up in order: application
 * object, translations, global object, random seed.
 */
#include "veltoapplication.h"

#include "mglobalobject.h"
#include "randomfunctions.h"

#include <QTranslator>

VeltoApplication::VeltoApplication(int& argc, char** argv) : QApplication(argc, argv)
{
}

bool VeltoApplication::notify(QObject* receiver, QEvent* event)
{
    // The explicit QApplication:: calls the base version; an unqualified call would re-enter this
    // override without end.
    return deliverCatchingExceptions([&] { return QApplication::notify(receiver, event); });
}

void VeltoApplication::reportUnhandledException(const char* what)
{
    // Null marks an exception without a message and must not reach %s.
    if (what)
        qCritical("Unhandled exception in event handler: %s", what);
    else
        qCritical("Unhandled (unknown) exception in event handler");
}

bool installTranslationCatalogue(QCoreApplication* app)
{
    auto* translator = new QTranslator(app);
    // Null delimiters and suffix: Qt's default file-name rules (".qm", "_" and "." fallbacks).
    if (translator->load(QStringLiteral("common_en"), QStringLiteral(":/Lang/"), QString(), QString())
        && QCoreApplication::installTranslator(translator))
        return true;
    // Frees the translator now; otherwise it would stay a child of app until app is destroyed.
    delete translator;
    return false;
}

std::unique_ptr<VeltoApplication> startApplication(int& argc, char** argv)
{
    auto app = std::make_unique<VeltoApplication>(argc, argv);
    // The result is ignored, so start-up continues untranslated if loading fails.
    installTranslationCatalogue(app.get());
    MGlobalObject::application().startUp();
    seedRandomFromClock();
    return app;
}
