/*
 * Puts a notice's picture into a fixed-size dialog and opens the notice's address, if it has a
 * valid one, when the picture is clicked.
 */
#include "mnotificationsdlg.h"

#include "ui_mnotificationsdlg.h"

#include "prompts.h"

MNotificationsDlg::MNotificationsDlg(const QPixmap& image, const QUrl& clickUrl, QWidget* parent)
    : MFixedSizeDialog(parent)
    , m_ui(std::make_unique<Ui::MNotificationsDlg>())
    , m_clickUrl(clickUrl)
{
    m_ui->setupUi(this);
    // A picture with a device pixel ratio of 2 shows at half its pixel size.
    m_ui->imageLabel->setPixmap(image);
    // An empty QUrl is not valid, so a notice without a click address gets no hand cursor.
    if (m_clickUrl.isValid())
        m_ui->imageLabel->setCursor(Qt::PointingHandCursor);
    connect(m_ui->imageLabel, &MClickableLabel::clicked, this, &MNotificationsDlg::imageLabel_clicked);
    setMacFixedSize();
}

MNotificationsDlg::~MNotificationsDlg() = default;

void MNotificationsDlg::imageLabel_clicked()
{
    if (!m_clickUrl.isValid())
        return;
    showHelpPage(this, m_clickUrl);
}
