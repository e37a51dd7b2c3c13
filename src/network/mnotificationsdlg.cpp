#include "mnotificationsdlg.h"

#include "ui_mnotificationsdlg.h"

#include <QDesktopServices>

namespace {

MNotificationsDlg::UrlOpener& notificationUrlOpener()
{
    static MNotificationsDlg::UrlOpener opener;
    return opener;
}

} // namespace

MNotificationsDlg::MNotificationsDlg(const QPixmap& image, const QUrl& clickUrl, QWidget* parent)
    : MFixedSizeDialog(parent)
    , m_ui(std::make_unique<Ui::MNotificationsDlg>())
    , m_clickUrl(clickUrl)
{
    m_ui->setupUi(this);
    // A picture with a device pixel ratio of 2 shows at half its pixel size.
    m_ui->imageLabel->setPixmap(image);
    if (m_clickUrl.isValid())
        m_ui->imageLabel->setCursor(Qt::PointingHandCursor);
    connect(m_ui->imageLabel, &MClickableLabel::clicked, this, &MNotificationsDlg::imageLabel_clicked);
    setMacFixedSize();
}

MNotificationsDlg::~MNotificationsDlg() = default;

void MNotificationsDlg::setUrlOpener(UrlOpener opener)
{
    notificationUrlOpener() = std::move(opener);
}

void MNotificationsDlg::imageLabel_clicked()
{
    if (!m_clickUrl.isValid())
        return;
    if (const UrlOpener& opener = notificationUrlOpener())
        opener(m_clickUrl);
    else
        QDesktopServices::openUrl(m_clickUrl);
}
