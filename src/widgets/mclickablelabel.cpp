#include "mclickablelabel.h"

#include <QMouseEvent>

MClickableLabel::MClickableLabel(QWidget* parent)
    : QLabel(parent)
{
}

void MClickableLabel::mousePressEvent(QMouseEvent* event)
{
    // The press is ours: QLabel does not see it (no text selection, no link activation).
    event->accept();
    emit clicked();
}
