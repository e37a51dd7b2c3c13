// The main window's document and view commands.

#include "displayhelpers.h"
#include "mainwindow.h"
#include "mdocument.h"
#include "mexpquestion.h"
#include "mfeedbackdlg.h"
#include "mheadingoptions.h"
#include "mpresentationview.h"
#include "mpreferences.h"
#include "mpreferencesdlg.h"
#include "mquerynumquestionsdlg.h"
#include "mscreenassignment.h"
#include "prompts.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QToolBar>

#include <cmath>

// Carries out the window's menu, toolbar and combo box commands on the open document and its page
// view. Commands that change the document make the change first and then set its modified flag,
// several of them only when the change reports success; commands that affect only the display
// redraw the page view and leave the flag alone. Undo and redo rely on state shared with the file
// commands: markSavedPoint keeps the saved content, and after a restore that content is compared
// with the document to decide whether it still counts as modified.
void MainWindow::on_actionToggleAnswers_triggered()
{
    document().toggleAnswers();
    pageView()->redrawAllPages();
    pageView()->update();
}

void MainWindow::on_actionPresentation_View_triggered()
{
    // From the first selected question, else from the first number when a question carries it.
    int first = 0;
    const QList<MExpQuestion*>& selection = pageView()->selectedQuestions();
    if (!selection.isEmpty())
        first = selection.first()->number();
    else if (document().findQuestionByNumber(document().startNumber()))
        first = document().startNumber();
    else
        return;
    // show() returns at once, so the view is created on the heap to outlive this handler.
    auto* view = new MPresentationView(this, first);
    view->show();
}

void MainWindow::on_actionStartingNumber_triggered()
{
    int value = 0;
    if (!promptInt(this, tr("Starting Number"), tr("Enter number for first question"), document().startNumber(), 1,
                   999, 1, &value))
        return;
    // The start number has to be stored before the renumbering, which takes no argument and can
    // find it only in the document.
    document().setStartNumber(value);
    document().renumberQuestionSets();
    document().setModified(true);
}

void MainWindow::on_actionAllFreeResponse_triggered()
{
    // The flag below is set whether or not any question had another format before.
    document().setQuestionFormatAll(9);
    document().setModified(true);
}

void MainWindow::on_actionAllMultipleChoice_triggered()
{
    document().setQuestionFormatAll(8);
    document().setModified(true);
}

void MainWindow::on_actionScrambleChoices_triggered()
{
    document().shuffleAllChoices();
    document().setModified(true);
}

void MainWindow::on_actionScrambleQuestionsBySet_triggered()
{
    document().scrambleQuestionsBySet();
    document().setModified(true);
}

void MainWindow::on_actionScrambleQuestionsAll_triggered()
{
    // Only a true result sets the modified flag here, unlike the scramble by set above, which sets
    // it unconditionally.
    if (document().scrambleAllQuestions())
        document().setModified(true);
}

void MainWindow::on_actionScrambleQuestionsByDirections_triggered()
{
    if (document().scrambleQuestionsByDirections())
        document().setModified(true);
}

void MainWindow::on_actionConsolidateQuestionSets_triggered()
{
    if (document().consolidateQuestionSets())
        document().setModified(true);
}

void MainWindow::on_actionRegroupByDirections_triggered()
{
    if (document().regroupByDirections())
        document().setModified(true);
}

void MainWindow::on_actionRegenerateAll_triggered()
{
    // A false result leaves both the numbering and the modified flag as they were.
    if (!document().regenerateAll(true))
        return;
    document().renumberQuestionSets();
    document().setModified(true);
}

void MainWindow::on_respaceWithinEachPage_clicked()
{
    document().respace(-1);
    document().setModified(true);
}

void MainWindow::on_actionScale_triggered()
{
    MDocument& doc = document();
    int current = 0;
    int minimum = 0;
    int maximum = 0;
    // Fills all three values by reference, with the current count first; the dialog's setRange
    // takes that count in the middle, so the arguments change order between the two calls.
    doc.scaleRange(current, minimum, maximum);
    MQueryNumQuestionsDlg dialog(this);
    dialog.setRange(minimum, current, maximum);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The document is left unmarked when it refuses the requested number.
    if (!doc.scaleTo(dialog.numQuestions()))
        return;
    doc.renumberQuestionSets();
    doc.setModified(true);
}

// A QPrinter serves as the carrier for the page setup: it is loaded from the document, edited by
// the dialog and read back. The document is not touched until a standard paper size has been
// found, so a cancelled dialog or an unsupported size changes nothing.
void MainWindow::on_actionPageSetup_triggered()
{
    MDocument& doc = document();
    QPrinter printer(QPrinter::HighResolution);
    // Full page mode must come before the margins: in the standard mode Qt rejects margins below
    // the printer's minimum, and the document's own values might not reach the dialog.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(doc.pageSizeCode())));
    printer.setPageOrientation(doc.orientation() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    const MIntRect& old = doc.margins();
    // The document keeps margins in twips, 1440 to the inch, so a stored 2160 is shown as 1.5
    // inches.
    printer.setPageMargins(QMarginsF(old.left / 1440.0, old.top / 1440.0, old.right / 1440.0, old.bottom / 1440.0),
                           QPageLayout::Inch);
    if (!promptPageSetup(this, &printer))
        return;

    const QPageLayout layout = printer.pageLayout();
    const QMarginsF inches = layout.margins(QPageLayout::Inch);
    QPageSize::PageSizeId id = layout.pageSize().id();
    const QSizeF size = layout.pageSize().size(QPageSize::Inch);
    const QPageLayout::Orientation orientation = layout.orientation();
    // Most standard ids are defined upright. A landscape size that comes back as Custom, say 11 by
    // 8.5 inches, is turned to 8.5 by 11 and looked up again, which finds Letter; the fuzzy match
    // tolerates small rounding differences.
    if (id == QPageSize::Custom && orientation == QPageLayout::Landscape)
        id = QPageSize::id(size.transposed(), QPageSize::Inch, QPageSize::FuzzyMatch);
    // The document knows paper sizes by their standard id only.
    if (id == QPageSize::Custom) {
        warn(tr("This paper size is not supported. Please choose a standard paper size."));
        return;
    }
    // Rounds rather than truncates, so that margins survive the trip through inches: 0.3333 inch
    // is 479.952 twips and becomes 480, where a plain cast would give 479.
    const auto twips = [](qreal value) { return int(std::round(value * 1440.0)); };
    const MIntRect margins(twips(inches.left()), twips(inches.top()), twips(inches.right()), twips(inches.bottom()));

    if (!doc.setPageSetup(id, orientation == QPageLayout::Landscape ? 1 : 0, margins)) {
        warn(tr("The margins leave no room on the page for the questions."));
        return;
    }
    doc.setModified(true);
}

void MainWindow::onDesiredLengthChanged(QAction* pAction)
{
    bool isInt = false;
    const int pages = pAction ? pAction->data().toInt(&isInt) : 0;
    // Actions without a whole, positive page count in their data are ignored, as is a null action.
    if (!isInt || pages <= 0)
        return;
    document().fitToLength(pages, true);
    document().setModified(true);
}

// Finds the whole page count to aim for from a measured, fractional one. Going longer, 2.5 gives
// 3, while 2.98 is within 0.035 of 3, counts as 3 and gives 4. Going shorter, 2.5 and 2.98 both
// give 2. Zero means that no shorter whole page is left, as for 0.5 or 0.98, and the caller must
// handle it.
double MainWindow::onePageTarget(double pages, bool longer)
{
    // A count just under a whole number counts as that number.
    const double nearest = std::round(pages);
    const bool justUnder = nearest > pages && std::fabs(pages - nearest) < 0.035;
    if (longer)
        return justUnder ? nearest + 1 : std::ceil(pages);
    if (justUnder)
        return nearest < 2 ? 0 : nearest - 1;
    return pages > 1 ? std::floor(pages) : 0;
}

void MainWindow::on_onePageLonger_clicked()
{
    MDocument& doc = document();
    doc.fitToLength(onePageTarget(doc.measurePages(false, false), true), true);
    doc.setModified(true);
}

void MainWindow::on_onePageShorter_clicked()
{
    MDocument& doc = document();
    const double target = onePageTarget(doc.measurePages(false, false), false);
    // With no whole page left to aim for, the space after the questions is taken out instead of
    // fitting to a length of zero.
    if (target > 0)
        doc.fitToLength(target, true);
    else
        doc.setSpaceAfterAll(0);
    doc.setModified(true);
}

void MainWindow::on_actionFeedback_triggered()
{
    MFeedbackDlg dialog(this);
    dialog.exec();
}

// An accepted dialog may have changed the assignment's choices, letters, layout or heading.
void MainWindow::on_actionPreferences_triggered()
{
    MPreferencesDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The title's modified mark is taken from the document again, since the dialog may have
    // changed the flag.
    setWindowModified(document().isModified());
    updateActions();
    updateStatusLabels();
    updateQuestionSetList();
    setColumnsComboFromDocument();
    pageView()->redrawAllPages();
    pageView()->update();
}

void MainWindow::on_actionHelp_triggered()
{
    showHelpPage(this, 0, productName());
}

void MainWindow::on_actionUndo_triggered()
{
    onUndo();
    refreshAfterRestore();
}

void MainWindow::on_actionRedo_triggered()
{
    onRedo();
    refreshAfterRestore();
}

// Callers clear the modified flag first. While it is set the kept content is empty, and
// refreshAfterRestore then never treats a restored state as the saved one.
void MainWindow::markSavedPoint()
{
    // The service form leaves out the save time, which would differ from one second to the next.
    m_savedBody = document().isModified() ? QByteArray() : document().serviceBytes();
}

void MainWindow::refreshAfterRestore()
{
    MDocument& doc = document();
    // Undoing or redoing back to exactly the saved content makes the assignment count as
    // unmodified again. The document is serialized only when it is modified and a saved point
    // exists.
    if (doc.isModified() && !m_savedBody.isEmpty() && doc.serviceBytes() == m_savedBody) {
        // Nobody is told: the window refreshes itself below.
        const bool wasSuppressed = doc.documentChanged().suppressed;
        doc.documentChanged().suppressed = true;
        doc.pageSetupChanged().suppressed = true;
        doc.setModified(false);
        doc.documentChanged().suppressed = wasSuppressed;
        doc.pageSetupChanged().suppressed = wasSuppressed;
    }
    refreshAfterQuietChange();
}

// Brings the window up to date after changes made while the document's notifications were
// suppressed, as in refreshAfterRestore and after printing several versions.
void MainWindow::refreshAfterQuietChange()
{
    MDocument& doc = document();
    setWindowModified(doc.isModified());
    updateActions();
    updateStatusLabels();
    updateQuestionSetList();
    setColumnsComboFromDocument();
    // The selection holds pointers to questions, so it is dropped before the view takes in a
    // document whose questions may have been replaced.
    pageView()->clearSelectedQuestions();
    pageView()->docChanged();
}

void MainWindow::onZoomComboChanged(int index)
{
    bool isInt = false;
    // An index of -1 gives an invalid variant, for which isInt stays false and the zoom is kept.
    const int percent = m_zoomCombo->itemData(index).toInt(&isInt);
    if (isInt)
        pageView()->setZoom(percent);
}

void MainWindow::onNumColumnsComboChanged(int index)
{
    bool isInt = false;
    const int columns = m_columnsCombo->itemData(index).toInt(&isInt);
    // The columns are set inside the condition, and the document is marked only when it accepts
    // the number.
    if (isInt && document().setNumColumns(columns))
        document().setModified(true);
}

void MainWindow::on_actionResetLayout_triggered()
{
    m_ui->dockWidget->setVisible(true);
    m_ui->dockWidget->setFloating(false);
    addDockWidget(Qt::LeftDockWidgetArea, m_ui->dockWidget);
    m_ui->mainToolBar->setVisible(true);
    addToolBar(Qt::TopToolBarArea, m_ui->mainToolBar);
    // Looks the entry up by its percentage, so the order of the list may change freely.
    m_zoomCombo->setCurrentIndex(m_zoomCombo->findData(100));
}

void MainWindow::on_actionPunchHoles_triggered()
{
    MPreferences& preferences = MPreferences::global();
    // Any nonzero value counts as on and becomes 0. This is a saved preference and not part of the
    // assignment, so the document is not marked modified.
    preferences.showPunchHoles = preferences.showPunchHoles != 0 ? 0 : 1;
    preferences.save();
    pageView()->redrawAllPages();
    pageView()->update();
}

void MainWindow::on_actionModifyHeading_triggered()
{
    // Cancelling the heading editor, or any other false result, leaves the modified flag alone.
    if (MHeadingOptions::editHeading(document(), this))
        document().setModified(true);
}
