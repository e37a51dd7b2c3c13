#pragma once

#include <QDialog>

class OvxForm;
class OvxFormRecord;

// The question "Merge Method": group the merged sets with those of the same directions or append
// them, and optionally make the choice the standing "MergeMethod" preference.
class MQueryMergeBehaviorDlg : public QDialog
{
    Q_OBJECT

public:
    explicit MQueryMergeBehaviorDlg(QWidget* parent = nullptr);
    ~MQueryMergeBehaviorDlg() override;

    OvxForm* form() const;

    // 1 when "Place the assignments end to end" is chosen, else 0.
    int appendChosen() const;
    // The chosen method when "Always do it this way" is checked, else 2 (ask every time).
    int rememberedMethod() const;

    // Makes this dialog, parented to the main window, the question MPreferences::askMergeMethod
    // puts while "MergeMethod" is 2. Called once at start-up.
    static void installAsMergeMethodQuestion();

private:
    OvxFormRecord* m_record = nullptr;
};
