/*
 * Shows the progress of a generation run and, on a shortfall, a second dialog that offers more
 * tries. The first show event starts the controller, either threaded or on the interface thread.
 * Its progress and finished signals then come back through the event loop to update the label and
 * bar or to end the run. onFinished may send the controller round again, so it can run several
 * times before the dialog closes. The form structs build the widgets with sample values, which the
 * dialogs replace before or while they are shown.
 */
#include "mgenerateprogress.h"

#include "mgeneratorthread.h"
#include "mpreferences.h"
#include "prompts.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

// Forms ------------------------------------------------------------------------------------------

void MGenerateProgressForm::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("MGenerateProgress"));
    dialog->resize(304, 64);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    label = new QLabel(dialog);
    label->setObjectName(QStringLiteral("label"));
    label->setMinimumSize(QSize(280, 0));
    label->setWordWrap(true);
    verticalLayout->addWidget(label);
    progressBar = new QProgressBar(dialog);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    // A sample value, like the label text set in retranslateUi; the first show event overwrites
    // both through onProgress.
    progressBar->setValue(24);
    progressBar->setTextVisible(false);
    verticalLayout->addWidget(progressBar);
    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

void MGenerateProgressForm::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("MGenerateProgress", "Generating..."));
    label->setText(QCoreApplication::translate("MGenerateProgress", "Generating 1 of 10..."));
}

void MRegenerateFailedForm::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("MRegenerateFailedDlg"));
    dialog->resize(409, 113);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    policy.setHeightForWidth(dialog->sizePolicy().hasHeightForWidth());
    dialog->setSizePolicy(policy);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setSpacing(20);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // The dialog follows the layout's size hint, so it grows or shrinks with the label text and
    // the size given to resize does not last.
    verticalLayout->setSizeConstraint(QLayout::SetFixedSize);
    label = new QLabel(dialog);
    label->setObjectName(QStringLiteral("label"));
    label->setFocusPolicy(Qt::NoFocus);
    label->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    verticalLayout->addWidget(label);
    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    QSizePolicy boxPolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    boxPolicy.setHeightForWidth(buttonBox->sizePolicy().hasHeightForWidth());
    buttonBox->setSizePolicy(boxPolicy);
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Retry);
    verticalLayout->addWidget(buttonBox);
    retranslateUi(dialog);
    // Ok and Retry both have the accept role, so accepted() fires for either. The slot is virtual:
    // for MRegenerateFailedDlg the call lands in its empty accept.
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, qOverload<>(&QDialog::accept));
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, qOverload<>(&QDialog::reject));
    QMetaObject::connectSlotsByName(dialog);
}

void MRegenerateFailedForm::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("MRegenerateFailedDlg", "Possibilities Exhausted"));
    label->setText(QCoreApplication::translate(
        "MRegenerateFailedDlg", "Only 2 questions could be generated.\n\nThis must be near the theoretical maximum "
                                "number of questions.  Try relaxing the question parameters."));
}

// Progress dialog --------------------------------------------------------------------------------

MGenerateProgress::MGenerateProgress(MRegenerateThreadController* controller, QWidget* parent, bool offerRetry)
    : QDialog(parent), m_controller(controller), m_offerRetry(offerRetry)
{
    m_form.setupUi(this);
    // With CustomizeWindowHint the title bar gets just what is listed here, and no close button is
    // asked for.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    m_form.verticalLayout->setSizeConstraint(QLayout::SetFixedSize);
    // Queued, so both slots run from the event loop and not inside the controller's emit. A retry
    // or finish called from onFinished therefore never nests in the call that reported the end.
    connect(m_controller, &MGeneratorThreadController::progress, this, &MGenerateProgress::onProgress,
            Qt::QueuedConnection);
    connect(m_controller, &MGeneratorThreadController::finished, this, &MGenerateProgress::onFinished,
            Qt::QueuedConnection);
}

// QDialog sends a window close request through reject as well, so the empty body swallows that
// too. The way out is QDialog::accept in onFinished.
void MGenerateProgress::reject()
{
}

void MGenerateProgress::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Shown again (after a minimise, say): the controller runs already.
    if (m_started)
        return;
    // Set before the controller starts, so that another show event cannot launch a second run.
    m_started = true;
    if (MPreferences::global().multiThreaded) {
        const int total = m_controller->start();
        // Called directly to show question 1 at once. Reports from the workers are queued and so
        // arrive after this one.
        onProgress(0, total);
    } else {
        onProgress(0, m_controller->target());
        // Painted first: the synchronous run keeps the interface thread busy.
        QTimer::singleShot(0, this, [this] { m_controller->startSync(); });
    }
}

void MGenerateProgress::onProgress(int done, int total)
{
    // The label names the question in work, the bar the number completed. With 10 wanted, done 0
    // shows #1 and done 9 shows #10; done 10 would give 11 and is held at 10. A total of 0 shows
    // 0.
    int current = std::min(total, done + 1);
    if (current < 1)
        current = 0;
    m_form.label->setText(tr("Generating question #%1 of %2...").arg(current).arg(total));
    m_form.progressBar->setMaximum(total);
    m_form.progressBar->setValue(done);
}

void MGenerateProgress::onFinished(int done, int total)
{
    // A set given up because it only drew repeats cannot gain from more tries: say how many it holds.
    const QList<QPair<MGenerator*, int>> exhausted = done < total ? m_controller->exhaustedSets()
                                                                  : QList<QPair<MGenerator*, int>>();
    // Without timed-out sets the offer is skipped even if questions are missing, and the run goes
    // straight to finish.
    if (m_offerRetry && done < total && m_controller->hasTimedOutSets()) {
        onProgress(done, total);
        auto failed = std::make_unique<MRegenerateFailedDlg>(this);
        failed->setNumGenerated(done);
        // Any other result, OK or a closed dialog, falls through to finish.
        if (failed->exec() == MRegenerateFailedDlg::ResultKeepTrying) {
            // Destroyed before the run goes on, because retrySync keeps this thread busy until it
            // returns.
            failed.reset();
            if (MPreferences::global().multiThreaded)
                m_controller->retry();
            else
                m_controller->retrySync();
            // The progress dialog stays open; the next finished signal enters this slot again.
            return;
        }
    }
    m_controller->finish();
    // Reports the count of the first exhausted set, from the list read before finish was called.
    if (!exhausted.isEmpty()) {
        promptMessage(this, QMessageBox::Information, MRegenerateFailedDlg::tr("Possibilities Exhausted"),
                      tr("Only %1 different questions are possible with these options.")
                          .arg(exhausted.first().second),
                      QMessageBox::Ok);
    }
    // Comes last, so that this dialog is still open as the message's parent.
    QDialog::accept();
}

// Failure dialog ---------------------------------------------------------------------------------

MRegenerateFailedDlg::MRegenerateFailedDlg(QWidget* parent) : QDialog(parent)
{
    m_form.setupUi(this);
    if (QPushButton* retry = m_form.buttonBox->button(QDialogButtonBox::Retry)) {
        retry->setText(tr("Keep trying..."));
        // Measured after the text change, so the hint fits the new label. With a margin of 6, a
        // hint of 90 gives a minimum width of 114.
        const int margin = retry->style() ? retry->style()->pixelMetric(QStyle::PM_ButtonMargin) : 6;
        retry->setMinimumWidth(retry->sizeHint().width() + 4 * margin);
    }
    // clicked passes the button itself, which accepted() does not, and so can tell Ok from Retry.
    connect(m_form.buttonBox, &QDialogButtonBox::clicked, this, &MRegenerateFailedDlg::buttonClicked);
}

QAbstractButton* MRegenerateFailedDlg::keepTryingButton() const
{
    return m_form.buttonBox->button(QDialogButtonBox::Retry);
}

QAbstractButton* MRegenerateFailedDlg::okButton() const
{
    return m_form.buttonBox->button(QDialogButtonBox::Ok);
}

// One press emits both clicked and accepted. A working accept would end the dialog with 1 and
// could replace the ResultKeepTrying set by buttonClicked.
void MRegenerateFailedDlg::accept()
{
}

// Call before exec, since the label holds sample text until then. The accessible name repeats the
// whole message on one line for screen readers.
void MRegenerateFailedDlg::setNumGenerated(int n)
{
    const QString first = tr("Only %n unique question(s) could be generated.", nullptr, n);
    const QString second = tr("This must be near the theoretical maximum for the selected options.  To generate "
                              "more questions, relax the options or keep trying.");
    m_form.label->setText(first + QStringLiteral("\n\n") + second);
    setAccessibleName(tr("Possibilities exhausted. ") + first + QLatin1Char(' ') + second);
}

void MRegenerateFailedDlg::buttonClicked(QAbstractButton* button)
{
    if (button == keepTryingButton())
        done(ResultKeepTrying);
    else if (button == okButton())
        done(QDialog::Accepted);
}
