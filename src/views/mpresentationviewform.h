#pragma once

// The presentation window's Designer form, private to the window's own files.

#include "ui_mpresentationview.h"

// The generated form under the names the window uses.
class MPresentationViewForm : public Ui::MPresentationView
{
public:
    // Builds the widgets, sets the texts and connects the window's on_ slots by name.
    void setupForm(QMainWindow* window) { setupUi(window); }
    void retranslate(QMainWindow* window) { retranslateUi(window); }
};
