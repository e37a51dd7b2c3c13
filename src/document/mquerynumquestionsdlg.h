#pragma once

#include "colorscheme.h"
#include "mfixedsizedialog.h"
#include "ovxformhost.h"

class OvxForm;
class OvxFormRecord;
class QIntValidator;

// The dialog "Change Assignment Length": asks for the total number of questions of the assignment.
// OK is enabled only for a whole number inside the range; once a number below the minimum has been
// typed, a message line names the minimum for the rest of the dialog's life.
class MQueryNumQuestionsDlg : public MFixedSizeDialog, public OvxFormHost
{
    Q_OBJECT

public:
    explicit MQueryNumQuestionsDlg(QWidget* parent = nullptr);
    ~MQueryNumQuestionsDlg() override;

    OvxForm* form() const;

    // Allowed totals minimum..maximum; the field shows current, selected.
    void setRange(int minimum, int current, int maximum);
    // The field read as a decimal integer; 0 when it is not one.
    int numQuestions() const;

    void onFormEvent(OvxWidget* node, int event) override;

private slots:
    void on_numQuestions_textChanged(const QString& text);
    void updateColors(MColorScheme scheme);

private:
    OvxWidget* node(const char* name) const;

    OvxFormRecord* m_record = nullptr;
    QIntValidator* m_validator = nullptr;
    bool m_showMinimum = false;
};
