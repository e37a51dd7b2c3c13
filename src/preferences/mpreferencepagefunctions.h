#pragma once

#include "mpreferencepage.h"
#include "ovxformhost.h"

class OvxFormRecord;

// The page "Notation": how the greatest-integer function, permutations and combinations, and
// vectors are written, each choice a picture of the notation that follows the colour scheme.
class MPreferencePageFunctions : public MPreferencePage, public OvxFormHost
{
    Q_OBJECT

public:
    MPreferencePageFunctions(MPreferences* edited, QWidget* parent);
    ~MPreferencePageFunctions() override;

    OvxFormRecord* formRecord() const { return m_record; }
    void onFormEvent(OvxWidget* node, int event) override;

public slots:
    void restoreDefaults() override;

private slots:
    void on_floor_clicked();
    void on_bracket_clicked();
    void on_hollow_clicked();
    void on_combSubscript_clicked();
    void on_combFunction_clicked();
    void on_vectBold_clicked();
    void on_vectArrow_clicked();

public slots:
    // 2 (dark) puts the dark pictures on the seven buttons, any other scheme the light ones.
    void updateWidgets(int scheme);

private:
    void loadControls();
    OvxWidget* node(const char* name) const;

    OvxFormRecord* m_record = nullptr;
};
