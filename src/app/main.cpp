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
        QTimer::singleShot(0, &window, &MainWindow::applicationStartup);
        result = application->exec();
    }
    application.reset();
    return result;
}
