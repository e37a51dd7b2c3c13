#pragma once

// Message boxes answered with OK, their texts kept in the order shown. Header-only: only test
// programs that link the widgets library include it.

#include "prompts.h"

#include <QStringList>

inline void recordShownMessages(QStringList& shown)
{
    setMessagePrompt([&shown](QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                              QMessageBox::StandardButtons) {
        shown << text;
        return QMessageBox::Ok;
    });
}
