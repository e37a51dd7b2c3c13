#pragma once

#include "mpreferencepage.h"
#include "ovxformhost.h"

class OvxFormRecord;

// The page "Velto Works": whether the online service's sign-in keeps the e-mail address it used,
// and whether the session signs out when the program closes. It never vetoes the acceptance.
class MPreferencePageLumo : public MPreferencePage, public OvxFormHost
{
    Q_OBJECT

public:
    MPreferencePageLumo(MPreferences* edited, QWidget* parent);
    ~MPreferencePageLumo() override;

    OvxFormRecord* formRecord() const { return m_record; }
    void onFormEvent(OvxWidget* node, int event) override;

public slots:
    void restoreDefaults() override;

private slots:
    void on_rememberEmail_clicked(bool checked);
    void on_autoSignOut_clicked(bool checked);

private:
    void loadControls();
    OvxWidget* node(const char* name) const;

    OvxFormRecord* m_record = nullptr;
};
