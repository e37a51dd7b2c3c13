#pragma once

// Scripting modal dialogs in the end-to-end tests: the action runs on the first visible modal dialog
// of type T, once.

#include "mainwindow.h"
#include "mprintoptionsdlg.h"
#include "prompts.h"

#include <QApplication>
#include <QComboBox>
#include <QObject>
#include <QProcess>
#include <QTimer>

#include <functional>

template <class T>
class WhenShown : public QObject
{
public:
    explicit WhenShown(std::function<void(T*)> action) : m_action(std::move(action))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            m_timer.stop();
            m_action(dialog);
        });
        m_timer.start(5);
    }

private:
    std::function<void(T*)> m_action;
    QTimer m_timer;
};

// The window's assignment printed to the PDF file pdf with its answer key, as File > Print to PDF
// does, and read back with pdftotext; empty when the text could not be read.
inline QString printedPdfText(MainWindow* window, const QString& pdf)
{
    setSaveFileNamePrompt([pdf](QWidget*, const QString&, const QString&, const QString&) { return pdf; });
    WhenShown<MPrintOptionsDlg> print([](MPrintOptionsDlg* dialog) {
        dialog->findChild<QComboBox*>(QStringLiteral("toPrint"))->setCurrentIndex(0);
        dialog->findChild<QComboBox*>(QStringLiteral("ansFormat"))->setCurrentIndex(0);
        dialog->accept();
    });
    window->ui()->actionPrint_to_PDF->trigger();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!text.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(text.readAllStandardOutput());
}
