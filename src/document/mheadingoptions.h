#pragma once

#include "mfixedsizedialog.h"
#include "mheading.h"
#include "ovxformhost.h"

class MDocument;
class MHeadingWidget;
class OvxForm;
class OvxFormRecord;

// The dialog "Modify Heading": edits a working copy of the document's heading with a live preview.
// The document is never touched here; after exec() returns 1 the caller hands heading() to it.
class MHeadingOptions : public MFixedSizeDialog, public OvxFormHost
{
    Q_OBJECT

public:
    // Loads the working copy from the document's heading; without a document it stays the
    // default heading.
    explicit MHeadingOptions(MDocument* document, QWidget* parent = nullptr);
    ~MHeadingOptions() override;

    // Runs the dialog on the document's heading and, when accepted, gives the document the edited
    // heading. True when accepted; the caller marks the document modified.
    static bool editHeading(MDocument& document, QWidget* parent);

    const MHeading& heading() const { return m_heading; }
    OvxForm* form() const;
    MHeadingWidget* preview() const { return m_preview; }

    void onFormEvent(OvxWidget* node, int event) override;

private slots:
    void on_title1_textChanged(const QString& text);
    void on_title2_textChanged(const QString& text);
    void on_nameLabel_textChanged(const QString& text);
    void on_dateLabel_textChanged(const QString& text);
    void on_periodLabel_textChanged(const QString& text);
    void on_additionalLabel_textChanged(const QString& text);
    void on_version_valueChanged(int value);
    void on_showName_toggled(bool checked);
    void on_showDate_toggled(bool checked);
    void on_showPeriod_toggled(bool checked);
    void on_showAdditional_toggled(bool checked);
    void on_showVersion_toggled(bool checked);

private:
    OvxWidget* node(const char* name) const;
    void loadControls();

    MHeading m_heading;
    OvxFormRecord* m_record = nullptr;
    MHeadingWidget* m_preview = nullptr;
};
