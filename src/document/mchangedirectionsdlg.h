#pragma once

#include "cstring.h"
#include "ovxformhost.h"

#include <QDialog>

#include <cstdint>

class MDocument;
class MGenerator;
class MMathListWidget;
class MSystemWatcher;
class OvxForm;
class OvxFormRecord;

// The dialog "Change Directions": edits the directions of one question set in a plain-text editor
// with a live preview of the text typeset in bold at the width the set's directions get on the
// page. The caller hands in the set's directions with setDirections, runs the dialog and, after
// Accepted, reads directions().
class MChangeDirectionsDlg : public QDialog, public OvxFormHost
{
    Q_OBJECT

public:
    explicit MChangeDirectionsDlg(QWidget* parent = nullptr);
    ~MChangeDirectionsDlg() override;

    // Runs the dialog on the set's effective directions; after OK hands the edited text to the
    // document's changeDirections (dontAsk: the following sets that shared the old directions
    // change without a question). True when the document changed; the caller marks it modified.
    static bool changeSetDirections(MDocument& document, MGenerator* set, QWidget* parent, bool dontAsk);

    // The directions given, or after OK the editor's text.
    const CString& directions() const { return m_directions; }
    OvxForm* form() const;
    MMathListWidget* preview() const { return m_preview; }
    // 0x00BBGGRR.
    int32_t textColor() const { return m_textColor; }

    // The editor's node rebuilds the preview; other nodes are ignored.
    void onFormEvent(OvxWidget* node, int event) override;

    // Typesets the marked text into the preview.
    void updatePreview(const CString& text);

public slots:
    void setDirections(const CString& text);
    void on_plainTextEdit_textChanged();
    void dialogAccepted();
    void updateForDarkLightMode();

private:
    CString editorText() const;

    CString m_directions;
    OvxFormRecord* m_record = nullptr;
    MMathListWidget* m_preview = nullptr;
    MSystemWatcher* m_watcher = nullptr;
    int32_t m_textColor = 0;
};
