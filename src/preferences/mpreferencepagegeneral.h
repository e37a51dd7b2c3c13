#pragma once

#include "colorscheme.h"
#include "mpreferencepage.h"
#include "ovxformhost.h"

class MPrintableWidget;
class OvxFormRecord;

// The page "General": page numbers on printouts, the update check, notifications, the colour
// scheme (previewed at once), what merging two assignments does, and the thickness of lines in
// diagrams with a live preview; a link opens the proxy settings.
class MPreferencePageGeneral : public MPreferencePage, public OvxFormHost
{
    Q_OBJECT

public:
    MPreferencePageGeneral(MPreferences* edited, QWidget* parent);
    ~MPreferencePageGeneral() override;

    OvxFormRecord* formRecord() const { return m_record; }
    MPrintableWidget* preview() const { return m_preview; }
    void onFormEvent(OvxWidget* node, int event) override;

    // The factor the preview scales its line widths by: the edited thickness over the one drawing
    // already applies; 1 when that ratio is not a positive finite number.
    static double previewLineScale(double edited, double global);

public slots:
    void restoreDefaults() override;

private slots:
    void on_colorSchemeCombo_currentIndexChanged(int index);
    void on_printPageNumbers_clicked(bool checked);
    void on_checkForUpdates_clicked(bool checked);
    void on_lineBoldness_currentIndexChanged(int index);
    void on_mergeMethodCombo_currentIndexChanged(int index);
    void on_showNotifications_clicked(bool checked);
    void on_proxySettings_linkActivated(const QString& link);

public slots:
    // The link colour and the preview follow the palette; the scheme itself is not looked at.
    void updateColors(MColorScheme scheme);

public:
    // Space, Return or Enter on the focused proxy link opens the proxy settings.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void loadControls();
    void updatePreview();
    void showComboIndex(const char* name, int index);
    OvxWidget* node(const char* name) const;

    OvxFormRecord* m_record = nullptr;
    MPrintableWidget* m_preview = nullptr;
};
