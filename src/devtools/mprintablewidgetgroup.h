#pragma once

#include "colorscheme.h"

#include <QWidget>

class MPaintContext;
class MPrintableWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QToolButton;

// A developer window that shows one printable with zoom, bounding box, grid, copy and SVG controls,
// and prints either that view or the print-test pages.
class MPrintableWidgetGroup : public QWidget
{
    Q_OBJECT

public:
    // The entries of the print list after "Current view" (0) and the test pages (1 to 24).
    enum PrintEntry {
        CurrentView = 0,
        MathListCheck = 25,
        AllTests = 26,
        StyleStrategySampler = 27,
    };

    explicit MPrintableWidgetGroup(QWidget* parent = nullptr);
    ~MPrintableWidgetGroup() override;

    MPrintableWidget* printableWidget() const;

    // The entry of the print list at index (0 to 27) on ctx, whose painter is begun on the printer.
    // Test pages set the twip mapping themselves; pages are separated by new pages.
    void printEntry(MPaintContext* ctx, int index);

public slots:
    void on_printButton_clicked();
    void applyColorScheme(MColorScheme colorScheme);

private:
    struct Form;
    Form* m_form;
};
