#pragma once

#include "mpreferences.h"

#include <QDialog>
#include <QList>

class MPreferencePage;
class OvxFormRecord;

// The Preferences dialog: eight pages that edit a private copy of the preferences. OK asks every
// page whether it may close; once all agree the copy becomes the program's preferences, reaches
// the open assignment and the online service's session, and is saved. Cancel drops the copy and
// brings back the saved colour scheme.
class MPreferencesDlg : public QDialog
{
    Q_OBJECT

public:
    explicit MPreferencesDlg(QWidget* parent);
    ~MPreferencesDlg() override;

    OvxFormRecord* formRecord() const { return m_record; }
    MPreferences& edited() { return m_edited; }
    // The pages in list order.
    const QList<MPreferencePage*>& pages() const { return m_pages; }
    MPreferencePage* currentPage() const;

public slots:
    void accept() override;
    void onRestoreDefaults_clicked();
    void wasAccepted();

private:
    void setCurrentPage(int index);

    MPreferences m_edited;
    OvxFormRecord* m_record = nullptr;
    QList<MPreferencePage*> m_pages;
};
