#pragma once

#include "mpreferencepage.h"
#include "ovxformhost.h"

class OvxFormRecord;
class QRegularExpressionValidator;

// The page "Multiple Choice": the number of choices, "None of these", the choice letters (a
// preset or the teacher's own) and whether scrambling always moves the answer. It vetoes the
// dialog's acceptance when custom letters are chosen but are neither five nor ten characters, and
// remembers in "Defaults/CustomLetters" whether the custom letters were chosen.
class MPreferencePageChoices : public MPreferencePage, public OvxFormHost
{
    Q_OBJECT

public:
    MPreferencePageChoices(MPreferences* edited, QWidget* parent);
    // Stores whether "Custom:" is checked, however the dialog closes.
    ~MPreferencePageChoices() override;

    OvxFormRecord* formRecord() const { return m_record; }
    void onFormEvent(OvxWidget* node, int event) override;

private slots:
    void on_numChoices_currentIndexChanged(int index);
    void on_noneOfThese_currentIndexChanged(int index);
    void on_presetLettersRadio_clicked(bool checked);
    void on_customLettersRadio_clicked(bool checked);
    void on_letterChoices_currentIndexChanged(int index);
    void on_alwaysChangeAnswers_clicked(bool checked);
    void on_customLetters_textEdited(const QString& text);

public slots:
    void restoreDefaults() override;
    bool okToAccept() override;

private:
    void loadControls();
    OvxWidget* node(const char* name) const;

    OvxFormRecord* m_record = nullptr;
    QRegularExpressionValidator* m_validator = nullptr;
};
