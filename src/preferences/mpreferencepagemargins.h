#pragma once

#include "mintgeometry.h"
#include "mpreferencepage.h"
#include "ovxformhost.h"

class OvxFormRecord;

// The page "Default Page Settings": paper size, orientation and margins of new assignments, with
// the margins shown in inches or centimetres. The unit is the program's one remembered unit
// ("Defaults/MarginUnits"), stored when the page goes, however the dialog closes.
class MPreferencePageMargins : public MPreferencePage, public OvxFormHost
{
    Q_OBJECT

public:
    MPreferencePageMargins(MPreferences* edited, QWidget* parent);
    ~MPreferencePageMargins() override;

    OvxFormRecord* formRecord() const { return m_record; }
    void onFormEvent(OvxWidget* node, int event) override;

private slots:
    void on_leftMargin_valueChanged(double value);
    void on_topMargin_valueChanged(double value);
    void on_rightMargin_valueChanged(double value);
    void on_bottomMargin_valueChanged(double value);
    void on_unitsCombo_currentIndexChanged(int index);
    void on_paperSize_currentIndexChanged(int index);
    void on_pageOrientation_currentIndexChanged(int index);

public slots:
    void restoreDefaults() override;
    // Refuses margins that leave no room on the chosen paper.
    bool okToAccept() override;

private:
    void loadControls();
    void applyUnit();
    double twipsPerUnit() const;
    OvxWidget* node(const char* name) const;
    void setMargin(int MIntRect::*side, double shown);
    // Puts a value into a margin box as the user's change would: a changed value is stored.
    void moveIntoBox(const char* name, double value);

    OvxFormRecord* m_record = nullptr;
};
