#pragma once

#include <functional>

class QWidget;

// What the preference pages and dialog ask of the application above them: applying a colour
// scheme choice (0 follow the system, 1 light, 2 dark) and running the proxy settings dialog.
// The application installs both at start-up; without one the call does nothing. GUI thread only.
using MColorSchemeApplier = std::function<void(int choice)>;
using MProxyDialogRunner = std::function<void(QWidget* parent)>;

void setPreferenceColorSchemeApplier(MColorSchemeApplier applier);
void applyPreferenceColorScheme(int choice);

void setPreferenceProxyDialogRunner(MProxyDialogRunner runner);
void runPreferenceProxyDialog(QWidget* parent);
