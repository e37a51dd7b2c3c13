/*
 * Keeps the main window in one function-local QPointer, which turns null when the window is
 * destroyed.
 */
#include "applicationwindow.h"

#include <QPointer>
#include <QWidget>

namespace {

QPointer<QWidget>& mainWindowPointer()
{
    static QPointer<QWidget> window;
    return window;
}

} // namespace

QWidget* applicationMainWindow()
{
    return mainWindowPointer();
}

void setApplicationMainWindow(QWidget* window)
{
    mainWindowPointer() = window;
}
