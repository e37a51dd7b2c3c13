/*
 * Lets the user pick no proxy, the system's or a manual one, and keeps that pick across runs. The
 * constructor fills the widgets from the stored choice and from the two proxies that MGlobalObject
 * reports, and the toggle slots enable the fields of the selected option. On OK a manual entry is
 * checked first, then the values are stored, and MGlobalObject reads them back to set up the
 * network manager. The dialog never hands over a proxy object itself, so the stored keys and their
 * values must stay in step with what MGlobalObject reads.
 */
#include "mconfigureproxy.h"

#include "checksums.h"
#include "mglobalobject.h"
#include "msecretstore.h"
#include "ui_mconfigureproxy.h"

#include <initializer_list>

namespace {

const QString proxyErrorBorder = QStringLiteral("QLineEdit {border:1px solid red}");

// True for the blank proxy that MGlobalObject::systemProxy() returns when it finds neither a
// SOCKS5 nor an HTTP proxy.
bool isEmptyNoProxy(const QNetworkProxy& proxy)
{
    return proxy.type() == QNetworkProxy::NoProxy && proxy.hostName().isEmpty() && proxy.port() == 0 &&
           proxy.user().isEmpty() && proxy.password().isEmpty();
}

} // namespace

MConfigureProxy::MConfigureProxy(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::MConfigureProxy)
    , m_systemWatcher(this, nullptr)
{
    // The group stays open for the life of the dialog, so the keys here and in
    // on_buttonBox_accepted() are relative to it.
    m_settings.beginGroup(QStringLiteral("Proxy"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_ui->setupUi(this);

    // 0 is no proxy, 1 the system's and 2 a manual one. A missing value counts as 1, as it does in
    // MGlobalObject::applyProxySettingsTo().
    const int choice = m_settings.value(QStringLiteral("ProxyChoice"), 1).toInt();
    if (choice == 0)
        m_ui->noProxy->setChecked(true);
    else if (choice == 1)
        m_ui->useSystem->setChecked(true);
    else
        m_ui->useCustom->setChecked(true);

    MGlobalObject& global = MGlobalObject::application();
    systemProxy = global.systemProxy();
    if (isEmptyNoProxy(systemProxy)) {
        m_ui->useSystem->setText(QStringLiteral("Use system proxy (None detected)"));
        for (QWidget* widget : {static_cast<QWidget*>(m_ui->sysHostLabel), static_cast<QWidget*>(m_ui->sysHost),
                                static_cast<QWidget*>(m_ui->sysPortLabel), static_cast<QWidget*>(m_ui->sysPort),
                                static_cast<QWidget*>(m_ui->sysTypeLabel), static_cast<QWidget*>(m_ui->sysType)})
            widget->hide();
        // Deleting a layout leaves its widgets alive, since they belong to their parent widget.
        // They are hidden already, and without the layout their empty rows take no space.
        delete m_ui->gridLayout;
        m_ui->gridLayout = nullptr;
        resize(sizeHint());
    }

    m_ui->sysHost->setText(systemProxy.hostName());
    m_ui->sysPort->setText(systemProxy.port() == 0 ? QString() : QString::number(systemProxy.port()));
    m_ui->sysType->setText(systemProxy.type() == QNetworkProxy::Socks5Proxy ? QStringLiteral("Socks5")
                                                                            : QStringLiteral("HTTP"));

    // Port 0 stands for "no port" and is shown as an empty field.
    customProxy = global.customProxy();
    m_ui->usrHost->setText(customProxy.hostName());
    m_ui->usrPort->setText(customProxy.port() == 0 ? QString() : QString::number(customProxy.port()));
    // The list index is also what gets saved as "Type", and customProxy() reads 0 as SOCKS5, so
    // the order of the list entries must not change.
    m_ui->usrType->setCurrentIndex(customProxy.type() == QNetworkProxy::Socks5Proxy ? 0 : 1);
    m_ui->usrUserName->setText(customProxy.user());
    m_ui->usrPassword->setText(customProxy.password());
    m_ui->passwordNote->setVisible(!MSecretStore::instance().isPersistent());
    setMaximumHeight(sizeHint().height());

    // Called directly because setChecked() emits toggled() only on a change: a button that stayed
    // unchecked has sent no signal, and its fields would remain enabled.
    on_useSystem_toggled(m_ui->useSystem->isChecked());
    on_useCustom_toggled(m_ui->useCustom->isChecked());
    connect(&m_systemWatcher, &MSystemWatcher::paletteChanged, this, &MConfigureProxy::refreshErrorBorders);
}

MConfigureProxy::~MConfigureProxy()
{
    delete m_ui;
}

// Setting the same style sheet again makes Qt style the field afresh after a palette change. A
// field without an error has an empty sheet and stays unmarked.
void MConfigureProxy::refreshErrorBorders()
{
    m_ui->usrHost->setStyleSheet(m_ui->usrHost->styleSheet());
    m_ui->usrPort->setStyleSheet(m_ui->usrPort->styleSheet());
}

void MConfigureProxy::on_useSystem_toggled(bool checked)
{
    for (QWidget* widget : {static_cast<QWidget*>(m_ui->sysHostLabel), static_cast<QWidget*>(m_ui->sysHost),
                            static_cast<QWidget*>(m_ui->sysPortLabel), static_cast<QWidget*>(m_ui->sysPort),
                            static_cast<QWidget*>(m_ui->sysTypeLabel), static_cast<QWidget*>(m_ui->sysType)})
        widget->setEnabled(checked);
}

void MConfigureProxy::on_useCustom_toggled(bool checked)
{
    for (QWidget* widget :
         {static_cast<QWidget*>(m_ui->usrHostLabel), static_cast<QWidget*>(m_ui->usrHost),
          static_cast<QWidget*>(m_ui->usrUserNameLabel), static_cast<QWidget*>(m_ui->usrUserName),
          static_cast<QWidget*>(m_ui->usrPortlabel), static_cast<QWidget*>(m_ui->usrPort),
          static_cast<QWidget*>(m_ui->usrPassLabel), static_cast<QWidget*>(m_ui->usrPassword),
          static_cast<QWidget*>(m_ui->usrTypeLabel), static_cast<QWidget*>(m_ui->usrType)})
        widget->setEnabled(checked);
    // The error marks belong to the manual entry, so they go when another option is chosen.
    if (!checked) {
        m_ui->usrHost->setStyleSheet(QString());
        m_ui->usrPort->setStyleSheet(QString());
    }
}

// A manual entry needs a host and a port from 1 to 65535. Both are checked before anything is
// written, so a refused entry marks the faulty fields, keeps the dialog open and leaves the stored
// settings alone. Choosing one of the other two options changes just "ProxyChoice", so the manual
// details are still there later.
void MConfigureProxy::on_buttonBox_accepted()
{
    if (m_ui->noProxy->isChecked()) {
        m_settings.setValue(QStringLiteral("ProxyChoice"), 0);
    } else if (m_ui->useSystem->isChecked()) {
        m_settings.setValue(QStringLiteral("ProxyChoice"), 1);
    } else {
        const bool noHost = m_ui->usrHost->text().isEmpty();
        const quint16 port = MGlobalObject::proxyPortFromText(m_ui->usrPort->text());
        const bool noPort = port == 0;
        m_ui->usrHost->setStyleSheet(noHost ? proxyErrorBorder : QString());
        m_ui->usrPort->setStyleSheet(noPort ? proxyErrorBorder : QString());
        if (noHost || noPort)
            return;
        m_settings.setValue(QStringLiteral("ProxyChoice"), 2);
        m_settings.setValue(QStringLiteral("HostName"), m_ui->usrHost->text());
        m_settings.setValue(QStringLiteral("Port"), int(port));
        m_settings.setValue(QStringLiteral("Type"), m_ui->usrType->currentIndex());
        m_settings.setValue(QStringLiteral("UserName"), m_ui->usrUserName->text());
        QString password = m_ui->usrPassword->text();
        MSecretStore& store = MSecretStore::instance();
        // An empty field removes the stored password, so that an old one is not used again.
        if (password.isEmpty())
            store.remove(MGlobalObject::proxyPasswordSecretName());
        else
            store.write(MGlobalObject::proxyPasswordSecretName(), password);
        wipeString(password);
    }
    m_settings.sync();
    // Must follow the writes above, because it takes the choice from the settings.
    MGlobalObject::application().applyProxySettings();
    accept();
}
