// The main window's files: the current file and title, recent files, the save question, opening and
// saving, window settings and the event filter.

#include "cstring.h"
#include "mainwindow.h"
#include "mdocument.h"
#include "mglobalobject.h"
#include "mlogfile.h"
#include "mpreferences.h"
#include "mprograminfo.h"
#include "mscreenassignment.h"
#include "prompts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QShortcutEvent>
#include <QSplitter>
#include <QStandardPaths>
#include <QTimer>
#include <QToolTip>

namespace {

MLogFile* log()
{
    return MLogFile::application();
}

// Callers take constData() from the returned temporary. That pointer lasts only to the end of the
// full expression, so it has to be used within the same logging call.
QByteArray local8(const QString& text)
{
    return text.toLocal8Bit();
}

} // namespace

QString MainWindow::productName()
{
    return MGlobalObject::application().programInfo().fullNameTranslated;
}

void MainWindow::warn(const QString& text)
{
    promptMessage(this, QMessageBox::Warning, productName(), text, QMessageBox::Ok);
}

// Drops the characters that Windows forbids in file names, without putting anything in their
// place: "Unit 3: A/B" becomes "Unit 3 AB". The result is empty when the name holds nothing else,
// and printing builds its own file names on this too.
QString MainWindow::withoutReservedCharacters(const QString& name)
{
    static const QString reserved = QStringLiteral("<>:\"/\\|?*");
    QString cleaned;
    for (QChar c : name) {
        if (!reserved.contains(c))
            cleaned += c;
    }
    return cleaned;
}

// Tries the last used folder, then the folder that contained it, then the documents folder and
// last the home folder, and returns the first that can be used.
QString MainWindow::dialogStartFolder() const
{
    if (!m_lastFolder.isEmpty()) {
        const QFileInfo folder(m_lastFolder);
        if (folder.isDir())
            return m_lastFolder;
        // Reached when the last folder was removed or renamed: for "/work/unit1" this looks at
        // "/work". Only one level up is tried.
        const QFileInfo parent(folder.path());
        if (parent.isDir())
            return parent.absoluteFilePath();
    }
    // A file dialog given a folder that does not exist starts in the working folder: the documents
    // folder is made when it is missing, and the home folder stands in when it cannot be.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // mkpath also returns true when the folder is already there.
    if (!documents.isEmpty() && QDir().mkpath(documents))
        return documents;
    return QDir::homePath();
}

QString MainWindow::suggestedFileName() const
{
    // Only the last suffix is cut off, so "quiz.v2.old" suggests "quiz.v2". An assignment without
    // a file gives an empty name here and falls back to the heading's title.
    QString name = QFileInfo(m_currentFile).completeBaseName();
    if (name.isEmpty())
        name = QString::fromUtf8(MGlobalObject::application().document().heading().title.data());
    return withoutReservedCharacters(name);
}

// True means that the caller may go on and replace the document. An unmodified window, the answer
// No and a successful save all give true; Cancel, a closed box and a save that fails or is
// cancelled give false.
bool MainWindow::maybeSave()
{
    if (!isWindowModified())
        return true;
    const QMessageBox::StandardButton answer =
        promptMessage(this, QMessageBox::Warning, productName(),
                      tr("This assignment has been modified.  Do you want to save your changes?"),
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::No)
        return true;
    if (answer != QMessageBox::Yes)
        return false;
    // The result of the save is passed on, so unsaved work is not discarded when the save does not
    // go through.
    return m_currentFile.isEmpty() ? on_actionSaveAs_triggered() : saveFile(m_currentFile);
}

void MainWindow::on_actionNew_triggered()
{
    if (!maybeSave())
        return;
    // The flag has to be cleared before markSavedPoint, which keeps nothing for a modified
    // document. The undo history is reset as well, because its steps belong to the assignment just
    // left.
    document().reset();
    setCurrentFile(QString());
    document().setModified(false);
    resetUndoHistory();
    markSavedPoint();
    m_ui->scrollArea->verticalScrollBar()->setValue(0);
    updateActions();
}

void MainWindow::on_actionOpen_triggered()
{
    // Asked before the file dialog, so Cancel here never leads to a choice of file.
    if (!maybeSave())
        return;
    const QString path = promptOpenFileName(this, tr("Open Assignment"), dialogStartFolder(),
                                            MGlobalObject::application().programInfo().openFilter);
    if (!path.isEmpty())
        openFile(path);
}

// Loads the file and makes it the current one, returning true only when both happened. Callers ask
// maybeSave first, since nothing here protects unsaved changes. Until the load succeeds, the file
// name, undo history and saved point stay as they are.
bool MainWindow::openFile(const QString& path)
{
    QFile file(path);
    // Opened only to get the system's reason when the file cannot be read, and to test its size;
    // it is closed again before the document reads the path itself.
    if (!file.open(QIODevice::ReadOnly)) {
        log()->addFormatted(2, "Could not open file '%s': %s", local8(path).constData(),
                            local8(file.errorString()).constData());
        warn(tr("Could not open file %1\n\n%2").arg(path, file.errorString()));
        return false;
    }
    if (file.size() == 0) {
        warn(tr("Could not open file %1\n\nThe file is empty.").arg(path));
        return false;
    }
    file.close();

    // The file is read into a fresh document and swapped in only when it loads: a damaged file
    // leaves the open assignment, and its name, as they were. One message names what was found.
    MDocument::LoadFailure failure;
    const bool loaded = document().loadFromFile(path, &failure);
    if (!loaded) {
        log()->addFormatted(2, "Failed to deserialize file '%s'", local8(path).constData());
        // The loader's own title and text are preferred when it gives a reason; the general
        // message covers a failure without one.
        if (failure.text.isEmpty())
            warn(tr("Could not open file %1\n\nThe file may be corrupted or from an incompatible version.").arg(path));
        else
            promptMessage(this, QMessageBox::Warning, failure.title, failure.text, QMessageBox::Ok);
        return false;
    }
    // The window's state follows in order: the name, a clear modified flag, an empty undo history
    // and then the saved point, which depends on that flag.
    setCurrentFile(path);
    document().setModified(false);
    resetUndoHistory();
    markSavedPoint();
    updateActions();
    // The pages of the opened assignment, laid out afresh from its top.
    pageView()->docChanged();
    pageView()->updateGeometry();
    m_ui->scrollArea->verticalScrollBar()->setValue(0);
    return true;
}

void MainWindow::onRecentFile_triggered()
{
    if (!maybeSave())
        return;
    // The action's data holds the full path, while its text shows only a number and the file name.
    if (auto* action = qobject_cast<QAction*>(sender()))
        openFile(action->data().toString());
}

bool MainWindow::on_actionSave_triggered()
{
    return m_currentFile.isEmpty() ? on_actionSaveAs_triggered() : saveFile(m_currentFile);
}

bool MainWindow::on_actionSaveAs_triggered()
{
    // The proposed name has no extension; saveFile adds it when the chosen name comes back without
    // one.
    const QString proposed = QDir(dialogStartFolder()).filePath(suggestedFileName());
    const QString path =
        promptSaveFileName(this, QString(), proposed, MGlobalObject::application().programInfo().saveFilter);
    if (path.isEmpty())
        return false;
    return saveFile(path);
}

// Saves to the requested path, or to one with the program's extension, and returns true only after
// a successful write. Declining a replacement or failing to write returns false before the
// modified flag, saved point and current file are touched.
bool MainWindow::saveFile(const QString& requestedPath)
{
    QString path = requestedPath;
    const QFileInfo info(path);
    const QString extension = MGlobalObject::application().programInfo().extension;
    // A suffix that starts with "ovx-", in either case, is kept as it is. Any other name gets a
    // new one, so the file written may differ from the one requested.
    if (!info.suffix().startsWith(QLatin1String("ovx-"), Qt::CaseInsensitive)) {
        QString folder = info.path();
        // The path of a file in the root folder already ends with a slash, and a second one must
        // not be added.
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        // completeBaseName drops only the last suffix: "quiz.v2.old" becomes "quiz.v2." plus the
        // extension, and a bare "quiz" becomes "quiz." plus the extension.
        path = folder + info.completeBaseName() + QLatin1Char('.') + extension;
        const QString newName = QFileInfo(path).fileName();
        log()->add(1, CString(QStringLiteral("Changing file name from '%1' to '%2'").arg(info.fileName(), newName)));
        // A name typed without an extension just gets ours: only a file of another kind is
        // being converted to the new format.
        const bool converting = !info.suffix().isEmpty();
        // The name has changed since it was chosen, so any question the file dialog asked about
        // replacing a file was about another name. The new name has to be checked here.
        if (!converting) {
            if (QFileInfo::exists(path)
                && promptMessage(this, QMessageBox::Question, productName(),
                                 tr("'%1' already exists.  Do you want to replace it?").arg(newName),
                                 QMessageBox::Yes | QMessageBox::No)
                       != QMessageBox::Yes)
                return false;
        } else if (QFileInfo::exists(path)) {
            const QMessageBox::StandardButton answer = promptMessage(
                this, QMessageBox::Question, tr("New File Name"),
                tr("This file is being saved in a new format with the extension '%1'.\n\n'%2' already exists.  "
                   "Do you want to replace it?")
                    .arg(extension, newName),
                QMessageBox::Yes | QMessageBox::No);
            if (answer != QMessageBox::Yes)
                return false;
        } else {
            // This box only informs; the save goes on once it is closed.
            promptMessage(this, QMessageBox::Information, tr("New File Name"),
                          tr("This file is being saved in a new format with the extension '%1'.").arg(extension),
                          QMessageBox::Ok);
        }
    }

    // Written to memory first and then through a save file: a failed save leaves the old file.
    QString reason;
    if (!document().saveToFile(path, &reason)) {
        log()->addFormatted(2, "Failed to serialize document to file '%s': %s", local8(path).constData(),
                            local8(reason).constData());
        // Whether a file is still at the path decides which outcome is reported.
        const QString outcome = QFileInfo::exists(path) ? tr("The previous version of the file is unchanged.")
                                                        : tr("No file was written.");
        warn(tr("Could not save file %1\n\n%2\n\n%3").arg(path, reason, outcome));
        return false;
    }

    // With the signal disconnected, clearing the flag does not run the connected slot in the
    // middle of a save. The refresh is done by hand below instead.
    setDocChangedSignalConnected(false);
    document().setModified(false);
    setDocChangedSignalConnected(true);
    // Must follow the cleared flag, or the kept content would be empty and undo could not
    // recognize the saved state.
    markSavedPoint();
    setWindowModified(document().isModified());
    updateActions();
    updateStatusLabels();
    updateQuestionSetList();
    setColumnsComboFromDocument();
    pageView()->redrawAllPages();
    pageView()->update();
    // Uses the path actually written, so that the title, the recent files and the next Save all
    // follow a changed extension.
    setCurrentFile(path);
    return true;
}

// Sets the name, title and modified mark of the window. An empty path stands for an unsaved
// assignment: the title falls back to a general word, and the recent files and last folder are
// left alone.
void MainWindow::setCurrentFile(const QString& path)
{
    m_currentFile = path;
    setWindowModified(false);
    QString shown = tr("Assignment");
    if (!path.isEmpty()) {
        const QFileInfo info(path);
        shown = info.fileName();
        // Removing the path before putting it in front moves a known file to the top without
        // listing it twice.
        m_recentFiles.removeAll(path);
        m_recentFiles.prepend(path);
        updateRecentFileActions();
        const QString folder = info.absolutePath();
        if (!folder.isEmpty())
            m_lastFolder = folder;
    }
    // Qt replaces [*] with the modified mark according to setWindowModified. Passing both texts in
    // one arg call keeps a "%2" in a file name from being taken for a placeholder.
    setWindowTitle(tr("%1[*] - %2").arg(shown, productName()));
}

// Drops files that cannot be found and then fills the fixed set of menu actions from the list. A
// file on a drive that is not connected counts as missing and is dropped too.
void MainWindow::updateRecentFileActions()
{
    // Runs from the end, so that a removal does not shift entries still to be tested.
    for (qsizetype i = m_recentFiles.size() - 1; i >= 0; --i) {
        if (!QFileInfo::exists(m_recentFiles.at(i)))
            m_recentFiles.removeAt(i);
    }
    for (int i = 0; i < m_recentFileActions.size(); ++i) {
        QAction* action = m_recentFileActions.at(i);
        // Actions beyond the end of the list are hidden. Paths beyond the number of actions stay
        // in the list without a menu entry.
        if (i < m_recentFiles.size()) {
            // The ampersand makes the digit a keyboard mnemonic, so the first entry reads "1" and
            // its file name with the 1 underlined.
            action->setText(tr("&%1 %2").arg(i + 1).arg(QFileInfo(m_recentFiles.at(i)).fileName()));
            action->setData(m_recentFiles.at(i));
            action->setVisible(true);
        } else {
            action->setVisible(false);
        }
    }
    m_recentFileSeparator->setVisible(!m_recentFiles.isEmpty());
}

// Appends the question sets of the chosen files to the open document. A file that cannot be opened
// or loaded is skipped and the rest go on: open errors are shown one by one, load errors gathered
// into a single message at the end.
void MainWindow::on_actionMerge_triggered()
{
    const MProgramInfo& info = MGlobalObject::application().programInfo();
    const QStringList paths = promptOpenFileNames(this, tr("Merge Assignments"), dialogStartFolder(), info.openFilter);
    if (paths.isEmpty())
        return;
    const int method = MPreferences::global().askMergeMethod();
    // Only 0 and 1 continue, and any other answer ends the merge before a file is read. Method 0
    // groups the sets by directions afterwards, and method 1 leaves them in the order they were
    // added.
    if (method != 0 && method != 1)
        return;

    MDocument& doc = document();
    // Kept so that, after the merge, the whole document can be given the state it had before new
    // sets came in.
    const bool answersRevealed = doc.answersRevealed();
    QStringList failed;
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            log()->addFormatted(2, "Could not open file '%s' during merge: %s", local8(path).constData(),
                                local8(file.errorString()).constData());
            warn(tr("Could not open file %1\n\n%2").arg(path, file.errorString()));
            continue;
        }
        file.close();
        // Each file gets its own document, so a load that fails part way leaves nothing behind in
        // the open one.
        MDocument merged;
        MDocument::LoadFailure failure;
        if (!merged.loadFromFile(path, &failure)) {
            log()->addFormatted(2, "Failed to deserialize file '%s' during merge", local8(path).constData());
            failed << tr("%1: %2").arg(QFileInfo(path).fileName(), failure.text);
            continue;
        }
        // Each set leaves the loaded document before joining the tail of the open one. The order
        // within the file is kept, and the temporary document is destroyed with an empty list.
        while (!merged.sets().isEmpty())
            doc.sets().addTail(merged.sets().takeHead());
    }
    if (!failed.isEmpty()) {
        warn(tr("The following file(s) could not be merged:\n\n%1").arg(failed.join(QLatin1Char('\n'))));
    }
    doc.setAnswersRevealed(answersRevealed);
    if (method == 0)
        doc.groupByDirections();
    // Follows the grouping, which can change the order that the numbers depend on.
    doc.renumberQuestionSets();
    doc.setModified(true);
}

// Window settings -----------------------------------------------------------------------------------

void MainWindow::loadSettings()
{
    QSettings settings;
    restoreGeometry(settings.value(QStringLiteral("mwGeometry")).toByteArray());
    // The 1 is a state version and must equal the one in saveSettings; when they differ, Qt
    // ignores the stored layout.
    restoreState(settings.value(QStringLiteral("mwState")).toByteArray(), 1);
    m_ui->splitter->restoreGeometry(settings.value(QStringLiteral("dwSplitterGeometry")).toByteArray());
    m_ui->splitter->restoreState(settings.value(QStringLiteral("dwSplitterState")).toByteArray());
    m_lastFolder = settings.value(QStringLiteral("lastDir"), QString()).toString();
    // saveSettings writes this key each time, so its absence means that no settings have been
    // stored yet.
    if (!settings.allKeys().contains(QStringLiteral("mwGeometry"), Qt::CaseSensitive))
        m_firstRun = true;
    // Shown whatever the restored state says, so a dock hidden in the last session comes back.
    m_ui->dockWidget->setVisible(true);
    m_recentFiles = settings.value(QStringLiteral("recentFiles")).toStringList();
    updateRecentFileActions();

    bool isNumber = false;
    const int stored = settings.value(QStringLiteral("zoom")).toInt(&isNumber);
    // A missing or unreadable zoom, or one no longer offered in the list, falls back to 100.
    int index = isNumber ? m_zoomCombo->findData(stored) : -1;
    if (index < 0)
        index = m_zoomCombo->findData(100);
    {
        // Signals are blocked while the entry is chosen, and the zoom is then applied directly
        // below. This way it is set even when the index does not change and no signal would come.
        const QSignalBlocker blocker(m_zoomCombo);
        m_zoomCombo->setCurrentIndex(index);
    }
    bool isInt = false;
    const int zoom = m_zoomCombo->itemData(index).toInt(&isInt);
    if (isInt)
        pageView()->setZoom(zoom);
}

void MainWindow::saveSettings()
{
    QSettings settings;
    settings.setValue(QStringLiteral("mwGeometry"), saveGeometry());
    settings.setValue(QStringLiteral("mwState"), saveState(1));
    settings.setValue(QStringLiteral("dwSplitterGeometry"), m_ui->splitter->saveGeometry());
    settings.setValue(QStringLiteral("dwSplitterState"), m_ui->splitter->saveState());
    settings.setValue(QStringLiteral("recentFiles"), m_recentFiles);
    settings.setValue(QStringLiteral("zoom"), m_zoomCombo->currentData());
    settings.setValue(QStringLiteral("lastDir"), m_lastFolder);
    // Forces the write now, so that the status tested next covers it.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        log()->addFormatted(2, "Failed to save settings to '%s' (status %d)",
                            local8(settings.fileName()).constData(), int(settings.status()));
    }
}

void MainWindow::saveAssignmentScrollPosition(int)
{
    // The argument is ignored and the scroll bar read directly, so the kept value is the bar's
    // current one.
    m_savedScrollPosition = m_ui->scrollArea->verticalScrollBar()->value();
}

void MainWindow::restoreAssignmentScrollPosition()
{
    // Waits until control returns to the event loop, so the position is set after any scrolling
    // done by the event now being handled. The kept value is read when the timer fires, and with
    // the window as context the call is dropped if the window is gone.
    QTimer::singleShot(0, this, [this] { m_ui->scrollArea->verticalScrollBar()->setValue(m_savedScrollPosition); });
}

// Event filter -----------------------------------------------------------------------------------------

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The cast holds only for focus events, so each use tests the event type first and relies on
    // && to stop there.
    const auto byTab = [event] {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    };

    // Reaching the list by Tab selects its first row when there is no current one, so the arrow
    // keys have a place to start. Focus gained by a mouse click is left to the list.
    if (type == QEvent::FocusIn && watched == m_ui->listWidget && byTab()) {
        if (!m_ui->listWidget->currentItem())
            m_ui->listWidget->setCurrentRow(0);
        return true;
    }
    if (type == QEvent::FocusIn && watched == m_ui->currentGenerators && byTab()) {
        if (m_ui->currentGenerators->count() > 0 && !m_ui->currentGenerators->currentItem())
            m_ui->currentGenerators->setCurrentRow(0);
        return true;
    }
    if (type == QEvent::KeyPress && watched == m_ui->searchFilter) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int n = m_ui->listWidget->count();
        const int r = m_ui->listWidget->currentRow();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            // Keeps the row inside the list: with 5 rows, Down on row 4 stays at 4 and Up on row 0
            // stays at 0. With no current row, r is -1 and Down goes to row 0. Focus stays in the
            // search field throughout.
            const int next = std::max(0, std::min(key == Qt::Key_Down ? r + 1 : r - 1, n - 1));
            m_ui->listWidget->setCurrentRow(next);
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The marked row: the filter marks its best match, the arrow keys another.
            if (r >= 0 && r < n && m_ui->listWidget->item(r)->isSelected()) {
                on_listWidget_itemActivated(m_ui->listWidget->item(r));
                return true;
            }
        }
    }
    if (type == QEvent::KeyPress && watched == m_ui->scrollArea) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Home || key == Qt::Key_End) {
            QScrollBar* bar = m_ui->scrollArea->verticalScrollBar();
            bar->setValue(key == Qt::Key_Home ? bar->minimum() : bar->maximum());
            // Kept as well, so that a later restore returns to this end and not to the position
            // before the key.
            m_savedScrollPosition = bar->value();
            return true;
        }
    }
    if (type == QEvent::FocusOut && watched == pageView() && byTab()) {
        // Leaving the pages by Tab may scroll the area, so the kept position is put back
        // afterwards.
        restoreAssignmentScrollPosition();
        return true;
    }
    // The platform asks the program to open a file through this event, as macOS does for a
    // document opened from the Finder. It is consumed even when the user cancels at the save
    // question.
    if (type == QEvent::FileOpen) {
        auto* open = static_cast<QFileOpenEvent*>(event);
        const QString name = open->file();
        if (name.isEmpty()) {
            log()->add(1, "File open event, file name is empty");
            log()->add(1, CString(QStringLiteral("File open event, url = ") + open->url().toString()));
        } else if (maybeSave()) {
            log()->add(1, CString(QStringLiteral("File open event, file name = ") + name));
            openFile(name);
        }
        return true;
    }
    // Tests the action pointer first, since events can pass through here when it is null.
    if (type == QEvent::Shortcut && m_setActions.toFreeResponse) {
        const QKeySequence key = static_cast<QShortcutEvent*>(event)->key();
        if (key == QKeySequence(Qt::ALT | Qt::Key_F)) {
            m_setActions.toFreeResponse->trigger();
            return true;
        }
        // On many keyboards plus is the shifted equals key, so both are accepted. With questions
        // selected, the shortcut is not taken here and goes on.
        if ((key == QKeySequence(Qt::ALT | Qt::Key_Plus) || key == QKeySequence(Qt::ALT | Qt::Key_Equal))
            && pageView()->selectedQuestions().isEmpty()) {
            m_setActions.increaseSpace->trigger();
            return true;
        }
    }
    // Escape closes a visible tooltip and is consumed, so the same key press does not also act on
    // the widget below. With no tooltip showing, it passes through.
    if (type == QEvent::KeyPress && QToolTip::isVisible() && !QToolTip::text().isEmpty()
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        QToolTip::hideText();
        return true;
    }
    return MUndoRedoWindow::eventFilter(watched, event);
}
