#pragma once

#include "mfixedsizedialog.h"
#include "ovxformhost.h"

class OvxForm;
class OvxFormRecord;

// The dialog "Printing Options": what to print, how answers are printed, how many versions and how
// they differ. Everything but the number of versions and "Save each new version" is kept in the
// settings group "PrintOptions" when the dialog is accepted.
class MPrintOptionsDlg : public MFixedSizeDialog, public OvxFormHost
{
    Q_OBJECT

public:
    explicit MPrintOptionsDlg(QWidget* parent = nullptr);
    ~MPrintOptionsDlg() override;

    OvxForm* form() const;

    void onFormEvent(OvxWidget* node, int event) override;

    // The choices, read after the dialog closed with OK.
    bool printsAssignment() const;
    // 0 answer sheet, 1 answer sheet with odd questions only, 2 answers in context, 3 no answers.
    int answerFormat() const;
    int numVersions() const;
    bool saveVersions() const;
    // 1 regenerate, 2 scramble choices, and when questions are scrambled 4 within each set,
    // 8 by directions or 16 across the entire assignment.
    int variationFlags() const;

private slots:
    void on_numVersions_textChanged(const QString& text);
    void on_toPrint_currentIndexChanged(int index);
    void loadOptions();
    void storeOptions();

private:
    OvxWidget* node(const char* name) const;

    OvxFormRecord* m_record = nullptr;
};
