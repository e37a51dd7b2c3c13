/*
 * Starts the application, runs the event loop for either a developer tool or the main window, and
 * returns the loop's exit code. On both paths the window is destroyed before the application
 * object, because widgets need a living QApplication.
 */
#include "mainwindow.h"
#include "mglobalobject.h"
#include "mprintablewidgetgroup.h"
#include "mrotatescalelabeldemo.h"
#include "veltoapplication.h"

#include <QTimer>

namespace {

// Developer switches: a tool window in place of the main window.
std::unique_ptr<QWidget> developerTool(const QStringList& arguments)
{
    // The first match wins, so with both switches given the print viewer opens.
    if (arguments.contains(QLatin1String("--print-test-viewer")))
        return std::make_unique<MPrintableWidgetGroup>();
    if (arguments.contains(QLatin1String("--rotate-scale-demo")))
        return std::make_unique<MRotateScaleLabelDemo>();
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    std::unique_ptr<VeltoApplication> application = startApplication(argc, argv);
    int result = 0;
    if (std::unique_ptr<QWidget> tool = developerTool(QCoreApplication::arguments())) {
        tool->show();
        result = application->exec();
        tool.reset();
        application.reset();
        return result;
    }
    {
        // The inner block ends the window's life before the application is reset below.
        MainWindow window;
        MGlobalObject::application().setMainWindow(&window);
        // Start-up measurements end the run once the window is shown.
        const bool exitWhenShown = qEnvironmentVariableIsSet("VELTO_EXIT_WHEN_SHOWN");
        // The zero timer delays the start-up work until exec() is running; a quit() issued before
        // that would have no effect.
        QTimer::singleShot(0, &window, [&window, exitWhenShown] {
            window.applicationStartup();
            if (exitWhenShown)
                QCoreApplication::quit();
        });
        result = application->exec();
    }
    application.reset();
    return result;
}
