#pragma once

#include "mfixedsizedialog.h"

#include <QPixmap>
#include <QUrl>

#include <memory>

namespace Ui {
class MNotificationsDlg;
}

// Shows a notice's picture with a Close button; clicking the picture opens the notice's address.
class MNotificationsDlg : public MFixedSizeDialog
{
    Q_OBJECT
public:
    MNotificationsDlg(const QPixmap& image, const QUrl& clickUrl, QWidget* parent);
    ~MNotificationsDlg() override;

public slots:
    void imageLabel_clicked();

private:
    std::unique_ptr<Ui::MNotificationsDlg> m_ui;
    QUrl m_clickUrl;
};
