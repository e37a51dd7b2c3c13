#pragma once

#include "busywork.h"
#include "mqueryoptions.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QList>
#include <QRadioButton>
#include <QTest>

// Runs the event loop until the dialog's examples are all in; false when the process has used
// processorMs of processor time first. Time spent waiting for a loaded machine does not count.
inline bool waitForExamples(MQueryOptions* dialog, int processorMs = 30000)
{
    const qint64 start = processProcessorMs();
    while (!QTest::qWaitFor([dialog] { return !dialog->isRefreshingExamples(); }, 50)) {
        if (processProcessorMs() - start >= processorMs)
            return false;
    }
    return true;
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

// The dialog's own check boxes and radio buttons, in creation order: dialogOptionControls without
// the presets and question types.
inline QList<QAbstractButton*> ownOptionControls(MQueryOptions* dialog)
{
    QList<QAbstractButton*> controls = dialogOptionControls(dialog);
    controls.removeIf([](QAbstractButton* button) {
        static const QStringList fixed{"easy", "medium", "hard", "multipleChoice", "freeResponse"};
        return fixed.contains(button->objectName());
    });
    return controls;
}

// Whether a click on the control changes the options: enabled, shown with the dialog, and not a
// radio button already chosen.
inline bool clickChangesOptions(MQueryOptions* dialog, QAbstractButton* control)
{
    const bool radio = qobject_cast<QRadioButton*>(control) != nullptr;
    return control->isEnabled() && control->isVisibleTo(dialog) && !(radio && control->isChecked());
}
