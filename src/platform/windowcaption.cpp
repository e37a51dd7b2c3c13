/*
 * Ignores both arguments and leaves the window as it is.
 */
#include "windowcaption.h"

#include <QtGlobal>

void setWindowCaptionVisible(QWindow* window, bool visible)
{
    Q_UNUSED(window);
    Q_UNUSED(visible);
}
