#pragma once

#include "mfixedsizedialog.h"

#include <QList>
#include <QRect>
#include <QStringList>

namespace Ui {
class MFeedbackDlg;
}

// What the diagnostics say about one screen.
struct MScreenDescription
{
    QRect geometry;
    double devicePixelRatio = 1.0;
    double logicalDpi = 96.0;
    bool primary = false;
};

// Sends the teacher's comment to the maker as a signed request, with optional diagnostics of the
// system, screens, printer and fonts. GUI thread only.
class MFeedbackDlg : public MFixedSizeDialog
{
    Q_OBJECT
public:
    explicit MFeedbackDlg(QWidget* parent);
    ~MFeedbackDlg() override;

    // The chosen diagnostics as one text, without the trailing blank line.
    QString diagnosticsText() const;
    QStringList systemInformation() const;
    QStringList fontInformation() const;
    QStringList displayInformation() const;
    QStringList relevantFontsInformation() const;
    QStringList fontFamilyInformation(const QString& family) const;

    // The screen lines for a list of screens.
    static QStringList screenLines(const QList<MScreenDescription>& screens);
    // The screens the system information describes; the application's unless set (for tests).
    void setScreens(const QList<MScreenDescription>& screens);

    // The installation's random identity, kept in the settings ("WebService/MachineId").
    static QString machineId();

public slots:
    void on_sendButton_clicked();
    void on_message_textChanged();

private:
    void refreshExtraInfo();
    QList<MScreenDescription> screens() const;

    Ui::MFeedbackDlg* m_ui = nullptr;
    QList<MScreenDescription> m_screens;
    bool m_screensSet = false;
};
