// The main window's document and view commands.

#include "mainwindow.h"
#include "mdocument.h"
#include "mheadingoptions.h"
#include "mpreferences.h"
#include "mscreenassignment.h"
#include "prompts.h"

#include <QComboBox>
#include <QDockWidget>
#include <QToolBar>

void MainWindow::on_actionToggleAnswers_triggered()
{
    document().toggleAnswers();
    pageView()->redrawAllPages();
    pageView()->update();
}

void MainWindow::on_actionStartingNumber_triggered()
{
    int value = 0;
    if (!promptInt(this, tr("Starting Number"), tr("Enter number for first question"), document().startNumber(), 1,
                   999, 1, &value))
        return;
    document().setStartNumber(value);
    document().renumberQuestionSets();
    document().setModified(true);
}

void MainWindow::on_actionAllFreeResponse_triggered()
{
    document().setQuestionFormatAll(9);
    document().setModified(true);
}

void MainWindow::on_actionAllMultipleChoice_triggered()
{
    document().setQuestionFormatAll(8);
    document().setModified(true);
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

void MainWindow::refreshAfterRestore()
{
    setWindowModified(document().isModified());
    updateActions();
    updateStatusLabels();
    updateQuestionSetList();
    setColumnsComboFromDocument();
    pageView()->clearSelectedQuestions();
    pageView()->docChanged();
}

void MainWindow::onZoomComboChanged(int index)
{
    bool isInt = false;
    const int percent = m_zoomCombo->itemData(index).toInt(&isInt);
    if (isInt)
        pageView()->setZoom(percent);
}

void MainWindow::onNumColumnsComboChanged(int index)
{
    bool isInt = false;
    const int columns = m_columnsCombo->itemData(index).toInt(&isInt);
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
    m_zoomCombo->setCurrentIndex(m_zoomCombo->findData(100));
}

void MainWindow::on_actionPunchHoles_triggered()
{
    MPreferences& preferences = MPreferences::global();
    preferences.showPunchHoles = preferences.showPunchHoles != 0 ? 0 : 1;
    preferences.save();
    pageView()->redrawAllPages();
    pageView()->update();
}

void MainWindow::on_actionModifyHeading_triggered()
{
    MHeadingOptions dialog(&document(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    document().setHeading(dialog.heading());
    document().setModified(true);
}
