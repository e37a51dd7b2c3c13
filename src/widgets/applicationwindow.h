#pragma once

class QWidget;

// The program's main window while it exists, null before it is set and once it is destroyed.
// Dialogs built outside the window (a topic's options dialog, the progress dialog) take it as
// their parent. GUI thread only.
QWidget* applicationMainWindow();
void setApplicationMainWindow(QWidget* window);
