#pragma once

#include "mfixedsizedialog.h"

#include <QIcon>
#include <QSize>

class MSystemWatcher;
class MVersion;

namespace Ui {
class MAboutBox;
}

// The about box: the banner picture, the product name and version, the maker's notice and the
// credit for the Qt toolkit. The banner follows the dialog's width and device pixel ratio, the
// dimmed notices the palette.
class MAboutBox : public MFixedSizeDialog
{
    Q_OBJECT

public:
    explicit MAboutBox(QWidget* parent = nullptr);
    ~MAboutBox() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // "Version 3.07", with " (x64)" or " (ARM64)" for those CPU architectures.
    static QString versionText(const MVersion& version, const QString& cpuArchitecture);

public slots:
    void on_qtLabel_linkActivated(const QString& link);
    // The notices take the application palette's placeholder colour as their text colour.
    void updateText();
    // The banner at its design size, or scaled to the dialog's width when that is wider, for the
    // dialog's device pixel ratio.
    void updateBanner();

private:
    Ui::MAboutBox* m_ui = nullptr;
    QIcon m_banner;
    QSize m_designSize;
    MSystemWatcher* m_watcher = nullptr;
};
