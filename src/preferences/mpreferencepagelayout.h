#pragma once

#include "mpreferencepage.h"
#include "ovxformhost.h"

class OvxFormRecord;

// The page "Question Layout": a spacious or a tight layout of the questions, each shown as a
// picture of a worksheet page that follows the light or dark colour scheme.
class MPreferencePageLayout : public MPreferencePage, public OvxFormHost
{
    Q_OBJECT

public:
    MPreferencePageLayout(MPreferences* edited, QWidget* parent);
    ~MPreferencePageLayout() override;

    OvxFormRecord* formRecord() const { return m_record; }
    void onFormEvent(OvxWidget* node, int event) override;

public slots:
    void restoreDefaults() override;

private slots:
    void on_spacious_clicked();
    void on_tight_clicked();

public slots:
    // 2 (dark) puts the dark pictures on the buttons, any other scheme the light ones.
    void updateIcons(int scheme);

private:
    void checkLayout();
    OvxWidget* node(const char* name) const;

    OvxFormRecord* m_record = nullptr;
    QString m_spaciousPicture;
    QString m_tightPicture;
    QString m_spaciousDarkPicture;
    QString m_tightDarkPicture;
};
