#pragma once

#include "mqueryoptions.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QList>
#include <QRadioButton>
#include <QTest>

// Runs the event loop until the dialog's examples are all in; false when timeoutMs passed first.
inline bool waitForExamples(MQueryOptions* dialog, int timeoutMs = 30000)
{
    return QTest::qWaitFor([dialog] { return !dialog->isRefreshingExamples(); }, timeoutMs);
}

// The presets, the question types, then every check box and radio button of the dialog.
inline QList<QAbstractButton*> dialogOptionControls(MQueryOptions* dialog)
{
    QList<QAbstractButton*> buttons;
    for (const char* name : {"easy", "medium", "hard", "multipleChoice", "freeResponse"}) {
        if (auto* button = dialog->findChild<QAbstractButton*>(QLatin1String(name)))
            buttons.append(button);
    }
    for (QAbstractButton* control : dialog->findChildren<QAbstractButton*>()) {
        if ((qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control)) && !buttons.contains(control))
            buttons.append(control);
    }
    return buttons;
}
