#include "mainwindow.h"
#include "mglobalobject.h"
#include "veltoapplication.h"

#include <QTimer>

int main(int argc, char** argv)
{
    std::unique_ptr<VeltoApplication> application = startApplication(argc, argv);
    int result = 0;
    {
        MainWindow window;
        MGlobalObject::application().setMainWindow(&window);
        // Start-up measurements end the run once the window is shown.
        const bool exitWhenShown = qEnvironmentVariableIsSet("VELTO_EXIT_WHEN_SHOWN");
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
