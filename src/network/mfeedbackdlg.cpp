/*
 * Builds a feedback message, posts it as a signed request and closes only when the transfer
 * succeeded. The check boxes choose which diagnostics diagnosticsText collects; the same method
 * feeds the preview and the message, so the two agree. Sending runs through checks that can each
 * stop it, then waits in an MDownloader for the reply. The font and display sections measure real
 * drawing on small off-screen pixmaps, so they report what this machine's fonts and scaling
 * produce.
 */
#include "mfeedbackdlg.h"

#include "mbinaryrelation.h"
#include "mdownloader.h"
#include "mexpression.h"
#include "mlogfile.h"
#include "networksettings.h"
#include "mpaintcontext.h"
#include "mprograminfo.h"
#include "prompts.h"
#include "signedrequest.h"
#include "textfunctions.h"
#include "textruns.h"
#include "ui_mfeedbackdlg.h"

#include "coblist.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QJsonObject>
#include <QNetworkReply>
#include <QPainter>
#include <QPixmap>
#include <QPrinterInfo>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QUuid>

namespace {

// Stands between the diagnostics and the typed message, and is added only when diagnostics are
// included.
const QString feedbackSeparator = QStringLiteral("\n---------------------------------------------------\n\n");

// Qt's default format keeps up to six significant digits and drops trailing zeros: 1.0 becomes
// "1", 1.25 stays "1.25" and 96.0 becomes "96".
QString feedbackNumber(double value)
{
    return QString::number(value);
}

} // namespace

MFeedbackDlg::MFeedbackDlg(QWidget* parent)
    : MFixedSizeDialog(parent)
    , m_ui(new Ui::MFeedbackDlg)
{
    // setupUi also connects the on_<object>_<signal> slots by name, so renaming a widget in the
    // form or a slot here silently breaks the link.
    m_ui->setupUi(this);
    const int left = style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    const int top = style()->pixelMetric(QStyle::PM_LayoutTopMargin);
    const int right = style()->pixelMetric(QStyle::PM_LayoutRightMargin);
    m_ui->horizontalLayout_2->setContentsMargins(left, top, right, 6);

    refreshExtraInfo();
    // A style may answer -1 when it has no single spacing value; that, like 0, falls back to 6.
    const int spacing = style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing);
    m_ui->verticalLayout_2->setSpacing(spacing > 0 ? spacing : 6);
    // No edit has triggered the slot yet, so the first state of the Send button is set by hand.
    on_message_textChanged();

    // The preview always shows what Send would add.
    connect(m_ui->includeSysInfo, &QCheckBox::toggled, this, &MFeedbackDlg::refreshExtraInfo);
    connect(m_ui->includeFontInfo, &QCheckBox::toggled, this, &MFeedbackDlg::refreshExtraInfo);
}

MFeedbackDlg::~MFeedbackDlg()
{
    delete m_ui;
}

// Runs at construction, when a check box is toggled and after setScreens. The widget is only a
// view: sending calls diagnosticsText again instead of reading the text back from here.
void MFeedbackDlg::refreshExtraInfo()
{
    m_ui->extraInfo->setPlainText(diagnosticsText());
    const int documentHeight = qRound(m_ui->extraInfo->document()->size().height());
    m_ui->extraInfo->setMinimumHeight(documentHeight +
                                      m_ui->extraInfo->fontMetrics().horizontalAdvance(QLatin1Char('i')));
}

void MFeedbackDlg::setScreens(const QList<MScreenDescription>& screens)
{
    m_screens = screens;
    // A separate flag lets an empty list count as set; testing m_screens for emptiness would bring
    // the real screens back.
    m_screensSet = true;
    refreshExtraInfo();
}

QList<MScreenDescription> MFeedbackDlg::screens() const
{
    if (m_screensSet)
        return m_screens;
    QList<MScreenDescription> list;
    const QScreen* primary = QGuiApplication::primaryScreen();
    // QScreen gives its geometry in device-independent pixels, so a 3840 x 2160 screen with ratio
    // 2 is listed as 1920 x 1080. The ratio beside it is needed to get back to physical pixels.
    for (const QScreen* screen : QGuiApplication::screens())
        list.append({screen->geometry(), screen->devicePixelRatio(), screen->logicalDotsPerInch(), screen == primary});
    return list;
}

// Creates the identity on first use and stores it at once, so later calls return the same 36
// characters, upper-case hexadecimal digits and hyphens. Removing the setting gives the
// installation a new identity.
QString MFeedbackDlg::machineId()
{
    QSettings settings;
    QString id = settings.value(QStringLiteral("WebService/MachineId")).toString();
    if (id.isEmpty()) {
        id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        settings.setValue(QStringLiteral("WebService/MachineId"), id);
    }
    return id;
}

void MFeedbackDlg::on_message_textChanged()
{
    // At least six characters are needed, blanks included: "Hello" leaves Send disabled, "Hello!"
    // enables it.
    m_ui->sendButton->setEnabled(m_ui->message->toPlainText().length() > 5);
}

// The checks come first and each return leaves the dialog open with its text: no address and no
// consent, no signing key, no reply object, or a failed transfer. Only a successful transfer
// reaches accept.
void MFeedbackDlg::on_sendButton_clicked()
{
    QString text = m_ui->message->toPlainText();

    // The search sees the typed message alone, before diagnostics are put in front, so nothing in
    // them can pass for the sender's address. The addresses found serve only this question; they
    // are not sent separately.
    CStringArray addresses;
    findEmailAddresses(CString(text), addresses);
    if (addresses.isEmpty()) {
        const QMessageBox::StandardButton answer = promptMessage(
            this, QMessageBox::Question, tr("No Email Address"),
            tr("You did not include an email address.  We will have no way to reply to your feedback.\n\nSend the "
               "message anyway?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // No, Cancel and closing the box all return to the dialog; only Yes sends without an
        // address.
        if (answer != QMessageBox::Yes)
            return;
    }

    // Checked before the request is built, so a copy without a key gets a message that says whom
    // to ask instead of a network error.
    if (!requestSigningKeyAvailable()) {
        promptMessage(this, QMessageBox::Warning, windowTitle(),
                      tr("Feedback cannot be sent from this copy of Velto: it is not set up to send feedback. "
                         "Please ask whoever installed Velto, for example your school's IT support, to set it up."),
                      QMessageBox::Ok);
        return;
    }

    // Either box is enough, since diagnosticsText itself leaves out the section that is not
    // ticked. With both off the message goes out exactly as typed.
    if (m_ui->includeSysInfo->isChecked() || m_ui->includeFontInfo->isChecked())
        text = diagnosticsText() + feedbackSeparator + text;

    QJsonObject message;
    message.insert(QStringLiteral("action"), QStringLiteral("Feedback"));
    message.insert(QStringLiteral("machineId"), machineId());
    message.insert(QStringLiteral("message"), text);

    if (MLogFile* log = MLogFile::application())
        log->add(1, CString("Sending feedback"));

    MProgramInfo info;
    info.version = MProgramInfo::buildVersion();
    info.editionId = MProgramInfo::buildEditionId;
    info.loadEdition(info.editionId);
    const QString agent = info.userAgent(QStringLiteral("Velto Software LLC Customer Feedback Agent"));

    QNetworkReply* reply = postSignedRequest(message, agent);
    if (!reply) {
        promptMessage(this, QMessageBox::Warning, windowTitle(), tr("Feedback cannot be sent: the network is not ready."),
                      QMessageBox::Ok);
        return;
    }
    // Stays Rejected unless the downloader reports success, which also covers Cancel.
    int result = Rejected;
    QString errorName;
    {
        // The inner block destroys the downloader before the reply is released below, because it
        // holds a plain pointer to the reply. With showDelay at 2000, a transfer that ends within
        // two seconds shows no window.
        MDownloader downloader(reply, this);
        downloader.autoClose = true;
        downloader.showDelay = 2000;
        result = downloader.exec();
    }
    const bool sent = result == Accepted && replyErrorCode(reply) == QNetworkReply::NoError;
    // The error text is copied while the reply is still held; the prompt further down then works
    // without it.
    if (!sent)
        errorName = replyErrorText(reply);
    // MDownloader does not delete the reply, so this slot has to, on success and failure alike.
    reply->deleteLater();
    if (!sent) {
        // Keep the dialog and its text so the teacher can try again.
        promptMessage(this, QMessageBox::Warning, windowTitle(),
                      tr("Your feedback could not be sent (%1). Please try again later.").arg(errorName),
                      QMessageBox::Ok);
        return;
    }
    accept();
}

// Diagnostics --------------------------------------------------------------------------------------

QString MFeedbackDlg::diagnosticsText() const
{
    QStringList lines;
    if (m_ui->includeSysInfo->isChecked())
        lines += systemInformation();
    if (m_ui->includeFontInfo->isChecked())
        lines += fontInformation();
    // Each section ends with a line holding one blank, which sets it apart from the next. The last
    // one has nothing to separate and is dropped; with no box ticked the list is empty and so is
    // the text.
    if (!lines.isEmpty() && lines.last() == QLatin1String(" "))
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}

// Numbering and the Primary mark appear only with two or more screens. One screen gives "Screen:
// 1920 x 1080 (DPR 1 / DPI 96)"; two give "Num screens: 2", then "Screen 1: ..." and "Screen 2:
// ...", with " Primary" after the main one. An empty list gives no lines.
QStringList MFeedbackDlg::screenLines(const QList<MScreenDescription>& screens)
{
    QStringList lines;
    const bool several = screens.size() >= 2;
    if (several)
        lines.append(QStringLiteral("Num screens: %1").arg(screens.size()));
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const MScreenDescription& screen = screens.at(i);
        lines.append(QStringLiteral("Screen%1: %2 x %3 (DPR %4 / DPI %5)%6")
                         .arg(several ? QStringLiteral(" %1").arg(i + 1) : QString())
                         .arg(screen.geometry.width())
                         .arg(screen.geometry.height())
                         .arg(feedbackNumber(screen.devicePixelRatio), feedbackNumber(screen.logicalDpi),
                              several && screen.primary ? QStringLiteral(" Primary") : QString()));
    }
    return lines;
}

QStringList MFeedbackDlg::systemInformation() const
{
    // Filled the same way as for the user agent in on_sendButton_clicked, so the heading and the
    // request describe the same version and edition. A change to one belongs in the other.
    MProgramInfo info;
    info.version = MProgramInfo::buildVersion();
    info.editionId = MProgramInfo::buildEditionId;
    info.loadEdition(info.editionId);

    QStringList lines;
    lines.append(QStringLiteral("%1 - %2 (Version %3)")
                     .arg(info.fullName.toQString(), info.productCode().toQString(), info.version.print(2).toQString()));
    lines.append(operatingSystemDescription());
    lines += screenLines(screens());
    // Without a default printer Qt returns an empty description, and the line ends after the
    // colon.
    lines.append(QStringLiteral("Default printer: ") + QPrinterInfo::defaultPrinter().makeAndModel());
    lines.append(QStringLiteral(" "));
    return lines;
}

QStringList MFeedbackDlg::fontInformation() const
{
    QStringList lines = displayInformation();
    lines += relevantFontsInformation();
    // The brackets are Qt's notation for a foundry: "Symbol [Monotype]" asks for that maker's
    // Symbol, plain "Symbol" for whichever one Qt picks.
    for (const char* family : {"Times New Roman", "Symbol", "Symbol [Monotype]", "Arial"})
        lines += fontFamilyInformation(QString::fromLatin1(family));
    return lines;
}

QStringList MFeedbackDlg::displayInformation() const
{
    const double ratio = devicePixelRatioF();
    QStringList lines;
    lines << QStringLiteral("Widget Properties") << QStringLiteral("-----------------")
          << QStringLiteral("Device pixel ratio: %1 (%2)").arg(devicePixelRatio()).arg(feedbackNumber(ratio))
          << QStringLiteral("Device pixel ratio scale: %1").arg(feedbackNumber(QPaintDevice::devicePixelRatioFScale()))
          << QStringLiteral(" ");

    // These values belong to an off-screen pixmap, not to the dialog's screen, so they may differ
    // from the widget properties above. A new QPixmap has undefined content until it is filled.
    QPixmap pixmap(100, 100);
    pixmap.fill(Qt::white);
    lines << QStringLiteral("Device Properties (pixmap)") << QStringLiteral("--------------------------")
          << QStringLiteral("Logical DPI: %1 x %2").arg(pixmap.logicalDpiX()).arg(pixmap.logicalDpiY())
          << QStringLiteral("Physical DPI: %1 x %2").arg(pixmap.physicalDpiX()).arg(pixmap.physicalDpiY())
          << QStringLiteral("Color count: %1").arg(pixmap.colorCount())
          << QStringLiteral("Bit depth: %1").arg(pixmap.depth())
          << QStringLiteral("Device pixel ratio: %1 (%2)")
                 .arg(feedbackNumber(pixmap.devicePixelRatio()), feedbackNumber(pixmap.devicePixelRatioF()))
          << QStringLiteral("Device pixel ratio scale: %1").arg(feedbackNumber(QPaintDevice::devicePixelRatioFScale()))
          << QStringLiteral("Size (pixels): %1 x %2").arg(pixmap.width()).arg(pixmap.height())
          << QStringLiteral("Size (mm): %1 x %2").arg(pixmap.widthMM()).arg(pixmap.heightMM()) << QStringLiteral(" ");

    // Window and viewport are read before setupTwipMapping, so these lines describe the painter as
    // it was created. The context is declared after the pixmap and is therefore destroyed before
    // the device it paints on.
    MPaintContext context(&pixmap);
    lines << QStringLiteral("Painter Properties") << QStringLiteral("------------------")
          << QStringLiteral("Window: %1").arg(rectDescription(context.window()))
          << QStringLiteral("Viewport: %1").arg(rectDescription(context.viewport())) << QStringLiteral(" ");

    context.setupTwipMapping(0, ratio);
    // Measures by really painting the object and keeping the box that paint returns. Each call has
    // its own origin at 0, 0, so one object cannot shift the next. The formulas are fixed, which
    // lets reports from two machines be compared line by line.
    auto measured = [&context](MPrintable& printable) {
        int origin[2] = {0, 0};
        return printable.paint(&context, origin, 1).debugText().toQString();
    };
    MExpression x("x");
    MExpression xPlusOne("x+1");
    MExpression xHalf("x/2");
    MEquation equation("xx+2x+1 = 9");
    lines << QStringLiteral("Standard Objects") << QStringLiteral("----------------")
          << QStringLiteral("MExpression('x'): %1").arg(measured(x))
          << QStringLiteral("MExpression('x+1'): %1").arg(measured(xPlusOne))
          << QStringLiteral("MExpression('x/2'): %1").arg(measured(xHalf))
          << QStringLiteral("MEquation('xx+2x+1 = 9'): %1").arg(measured(equation)) << QStringLiteral(" ");
    return lines;
}

QStringList MFeedbackDlg::relevantFontsInformation() const
{
    QStringList lines;
    lines << QStringLiteral("Relevant Fonts") << QStringLiteral("--------------")
          << QStringLiteral("Smallest Readable Font: %1")
                 .arg(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont).family())
          << QStringLiteral("Title Font: %1").arg(QFontDatabase::systemFont(QFontDatabase::TitleFont).family())
          << QStringLiteral("General Font: %1").arg(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    for (const QString& family : QFontDatabase::families()) {
        // Matches part of the name in any letter case, so "Arial Narrow" and "Segoe UI Symbol" are
        // listed while "Verdana" is skipped.
        if (!family.contains(QLatin1String("Arial"), Qt::CaseInsensitive) &&
            !family.contains(QLatin1String("Times New Roman"), Qt::CaseInsensitive) &&
            !family.contains(QLatin1String("Symbol"), Qt::CaseInsensitive))
            continue;
        QStringList properties;
        // Private is mentioned only when it applies; the other four properties are stated either
        // way, as in "Arial (not bitmap scalable, not fixed pitch, scalable, smoothly scalable)".
        if (QFontDatabase::isPrivateFamily(family))
            properties << QStringLiteral("private");
        properties << (QFontDatabase::isBitmapScalable(family) ? QStringLiteral("bitmap scalable")
                                                               : QStringLiteral("not bitmap scalable"))
                   << (QFontDatabase::isFixedPitch(family) ? QStringLiteral("fixed pitch")
                                                           : QStringLiteral("not fixed pitch"))
                   << (QFontDatabase::isScalable(family) ? QStringLiteral("scalable") : QStringLiteral("not scalable"))
                   << (QFontDatabase::isSmoothlyScalable(family) ? QStringLiteral("smoothly scalable")
                                                                 : QStringLiteral("not smoothly scalable"));
        lines << QStringLiteral("%1 (%2)").arg(family, properties.join(QStringLiteral(", ")));
    }
    lines << QStringLiteral(" ");
    return lines;
}

// QFontInfo describes the font that Qt really chose. When the family is not installed,
// fontInfo.family names the substitute and differs from the heading, which keeps the requested
// name.
QStringList MFeedbackDlg::fontFamilyInformation(const QString& family) const
{
    QFont font(family);
    // The size is set in pixels, so the point size that QFontInfo reports depends on the
    // resolution: 240 pixels at 96 DPI are 180 points.
    font.setPixelSize(240);
    font.setStyleStrategy(QFont::PreferQuality);
    const QFontInfo info(font);

    QStringList lines;
    lines << QStringLiteral("Info For Font '%1'").arg(family) << QStringLiteral("--------------------")
          << QStringLiteral("fontInfo.exactMatch: %1").arg(info.exactMatch() ? QStringLiteral("true") : QStringLiteral("false"))
          << QStringLiteral("fontInfo.pointSize: %1 (%2)").arg(info.pointSize()).arg(feedbackNumber(info.pointSizeF()))
          << QStringLiteral("fontInfo.pixelSize: %1").arg(info.pixelSize())
          << QStringLiteral("fontInfo.family: '%1'").arg(info.family())
          << QStringLiteral("fontInfo.styleName: '%1'").arg(info.styleName())
          << QStringLiteral("font.defaultFamily: '%1'").arg(font.defaultFamily())
          << QStringLiteral("font.key: '%1'").arg(font.key()) << QStringLiteral(" ");

    QPixmap pixmap(100, 100);
    pixmap.fill(Qt::white);
    MPaintContext context(&pixmap);
    context.setupTwipMapping(0, devicePixelRatioF());
    // Box and origin start afresh for each text, so the sizes do not add up from one run to the
    // next.
    for (const char* text : {" ", "x", "Quotient", "angle", "Angle"}) {
        MLayoutBox box;
        int origin[2] = {0, 0};
        drawTextRun(box, &context, font, QString::fromLatin1(text), origin, true);
        lines << QStringLiteral("Size of '%1': %2").arg(QString::fromLatin1(text), box.debugText().toQString());
    }
    lines << QStringLiteral(" ");
    return lines;
}
