#pragma once

#include "mfixedsizedialog.h"
#include "ovxformhost.h"

class OvxForm;
class OvxFormRecord;

// The dialog "Page Setup": paper size, orientation and four margins in inches or centimetres. It
// keeps the margins consistent when the unit or the orientation changes and remembers the unit in
// "Defaults/MarginUnits". Whoever opens it fills and reads its controls through form().
class MPageSetupDialog : public MFixedSizeDialog, public OvxFormHost
{
    Q_OBJECT

public:
    explicit MPageSetupDialog(QWidget* parent = nullptr);
    // Stores the unit, also after Cancel.
    ~MPageSetupDialog() override;

    OvxForm* form() const;

    void onFormEvent(OvxWidget* node, int event) override;

private slots:
    void on_pageOrientation_currentIndexChanged(int index);
    void on_unitsCombo_currentIndexChanged(int index);

private:
    OvxWidget* node(const char* name) const;

    OvxFormRecord* m_record = nullptr;
};
