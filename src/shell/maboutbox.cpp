/*
 * Fills and maintains the about box. The constructor sets the texts once, then updateBanner and
 * updateText do the parts that depend on the screen and the palette; both run during construction
 * and again whenever the system watcher reports a change. The Qt credit opens by link or by key,
 * and both ways end in on_qtLabel_linkActivated.
 */
#include "maboutbox.h"

#include "mglobalobject.h"
#include "mprograminfo.h"
#include "msystemwatcher.h"
#include "mversion.h"
#include "ui_maboutbox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSizeF>
#include <QSysInfo>

namespace {

QString aboutProductName()
{
    return MGlobalObject::application().programInfo().fullNameTranslated;
}

} // namespace

MAboutBox::MAboutBox(QWidget* parent) : MFixedSizeDialog(parent), m_ui(new Ui::MAboutBox)
{
    m_ui->setupUi(this);
    m_watcher = new MSystemWatcher(this, this);
    m_banner = QIcon(QStringLiteral(":/AppSpecific/res/AboutBoxLogo.svg"));
    m_designSize = QSize(535, 115);

    const QString product = aboutProductName();
    setWindowTitle(tr("About %1").arg(product));
    m_ui->version->setText(versionText(MProgramInfo::buildVersion(), QSysInfo::buildCpuArchitecture()));
    m_ui->name->setText(product);

    updateBanner();
    connect(m_watcher, &MSystemWatcher::devicePixelRatioChanged, this, &MAboutBox::updateBanner);
    updateText();
    connect(m_watcher, &MSystemWatcher::paletteChanged, this, &MAboutBox::updateText);

    // The credit can be reached and opened with the keyboard.
    m_ui->qtLabel->setFocusPolicy(Qt::StrongFocus);
    m_ui->qtLabel->setAccessibleName(tr("About Qt"));
    m_ui->qtLabel->installEventFilter(this);

    resize(sizeHint());
    // The banner drawn above counts towards the size hint; now that the final width is set, it is
    // drawn again in case the dialog is wider than the design size.
    updateBanner();
}

MAboutBox::~MAboutBox()
{
    // Frees just the structure of pointers; the widgets are children of the dialog and go with it.
    delete m_ui;
}

QString MAboutBox::versionText(const MVersion& version, const QString& cpuArchitecture)
{
    QString text = tr("Version %1").arg(version.print(2).toQString());
    // The architecture names are compared ignoring case.
    const QString architecture = architectureText(cpuArchitecture.toLower());
    if (!architecture.isEmpty())
        text += QStringLiteral(" (") + architecture + QLatin1Char(')');
    return text;
}

void MAboutBox::on_qtLabel_linkActivated(const QString& link)
{
    Q_UNUSED(link);
    QMessageBox::aboutQt(this, tr("About Qt"));
}

void MAboutBox::updateText()
{
    for (QLabel* label : {m_ui->makerNotice, m_ui->qtLabel, m_ui->qtNotice}) {
        // Read from the application, not from the label, whose own palette already carries the
        // colour set by an earlier call.
        const QPalette source = QApplication::palette(label);
        QPalette palette = label->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, QPalette::WindowText, source.color(group, QPalette::PlaceholderText));
        label->setPalette(palette);
    }
}

void MAboutBox::updateBanner()
{
    QSizeF size(m_designSize);
    // Scales both sides by the same factor: a dialog 1070 wide gives 1070 / 535 = 2, so the banner
    // becomes 1070 by 230. A narrower dialog keeps 535 by 115.
    if (size.width() < width())
        size *= width() / size.width();
    m_ui->banner->setPixmap(m_banner.pixmap(size.toSize(), devicePixelRatioF(), QIcon::Normal, QIcon::Off));
}

bool MAboutBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->qtLabel && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            on_qtLabel_linkActivated(QStringLiteral("Qt"));
            // Stops the key here, as Return would otherwise go on to the dialog and could press a
            // default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
