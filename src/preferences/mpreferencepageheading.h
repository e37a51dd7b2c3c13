#pragma once

#include "mpreferencepage.h"
#include "ovxformhost.h"

class OvxFormRecord;

// The page "Default Heading": the titles, the student lines with their labels and the version
// number that new assignments get in their heading.
class MPreferencePageHeading : public MPreferencePage, public OvxFormHost
{
    Q_OBJECT

public:
    MPreferencePageHeading(MPreferences* edited, QWidget* parent);
    ~MPreferencePageHeading() override;

    OvxFormRecord* formRecord() const { return m_record; }
    void onFormEvent(OvxWidget* node, int event) override;

public slots:
    void restoreDefaults() override;

private slots:
    void on_showNameLine_clicked(bool checked);
    void on_showDateLine_clicked(bool checked);
    void on_showPeriodLine_clicked(bool checked);
    void on_showAdditionalLine_clicked(bool checked);
    void on_showVersionNumber_clicked(bool checked);
    void on_subtitleLineEdit_textEdited(const QString& text);
    void on_titleLineEdit_textEdited(const QString& text);
    void on_nameLineEdit_textEdited(const QString& text);
    void on_dateLineEdit_textEdited(const QString& text);
    void on_periodLineEdit_textEdited(const QString& text);
    void on_additionalLineEdit_textEdited(const QString& text);

private:
    enum HeadingLine { NameLine = 0, DateLine = 1, PeriodLine = 2, AdditionalLine = 3 };

    void loadControls();
    OvxWidget* node(const char* name) const;
    void lineClicked(HeadingLine line, bool checked);
    void labelEdited(HeadingLine line, const QString& text);

    OvxFormRecord* m_record = nullptr;
    // Set once the teacher clicks that line's box; from then on its label no longer moves the box.
    bool m_touched[4] = {false, false, false, false};
};
