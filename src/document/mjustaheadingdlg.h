#pragma once

#include "mfixedsizedialog.h"

class OvxForm;
class OvxFormRecord;

// The notice "Not a Topic", shown when a catalogue row that is only a heading is activated. OK
// with "Don't show this again" checked switches the notice off (the "WarnOnHeadingClick"
// preference); closing it any other way changes nothing.
class MJustAHeadingDlg : public MFixedSizeDialog
{
    Q_OBJECT

public:
    // Builds its control tree and, unless form widgets are suppressed, the Qt form bound to it.
    explicit MJustAHeadingDlg(QWidget* parent = nullptr);
    ~MJustAHeadingDlg() override;

    OvxForm* form() const;

public slots:
    // Stores the check box in the preference and saves the preferences when the value changes.
    void dialogAccepted();

private:
    OvxFormRecord* m_record = nullptr;
};
