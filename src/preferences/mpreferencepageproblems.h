#pragma once

#include "mpreferencepage.h"
#include "ovxformhost.h"

class OvxFormRecord;

// The page "Units and Variables": the unit system of measurements in word problems and whether
// generators prefer the variable x.
class MPreferencePageProblems : public MPreferencePage, public OvxFormHost
{
    Q_OBJECT

public:
    MPreferencePageProblems(MPreferences* edited, QWidget* parent);
    ~MPreferencePageProblems() override;

    OvxFormRecord* formRecord() const { return m_record; }
    void onFormEvent(OvxWidget* node, int event) override;

public slots:
    void restoreDefaults() override;

private slots:
    void on_radioButtonUnitsEither_clicked();
    void on_radioButtonUnitsMetric_clicked();
    void on_radioButtonUnitsImperial_clicked();
    void on_radioButtonDefaultVar_clicked();
    void on_radioButtonPreferX_clicked();

private:
    void checkButtons();
    OvxWidget* node(const char* name) const;

    OvxFormRecord* m_record = nullptr;
};
