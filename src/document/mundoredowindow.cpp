/*
 * Keeps the undo history as whole compressed copies of the document rather than as differences:
 * the present state, a stack of older states and a stack of undone ones. After each change
 * saveUndoState pushes the former present state and takes a new one. Undo and redo load the top of
 * their stack first and move snapshots only once the load has succeeded, so m_current keeps
 * matching the document when a load fails.
 */
#include "mundoredowindow.h"
#include "mdocument.h"
#include "mlogfile.h"
#include "prompts.h"

MUndoRedoWindow::MUndoRedoWindow(QWidget* parent) : QMainWindow(parent) {}

MUndoRedoWindow::~MUndoRedoWindow()
{
    clearUndoHistory();
}

QByteArray MUndoRedoWindow::makeDocumentSnapshot()
{
    MDocument* document = MDocument::application();
    return document ? document->storeCompressedBody() : QByteArray();
}

void MUndoRedoWindow::clearUndoHistory()
{
    m_undoStack.clear();
    m_redoStack.clear();
    m_current.clear();
    m_hasCurrent = false;
}

void MUndoRedoWindow::resetUndoHistory()
{
    clearUndoHistory();
    m_current = makeDocumentSnapshot();
    // With an empty snapshot there is no current state, so canUndo and canRedo stay false, and the
    // next successful save only fills m_current.
    m_hasCurrent = !m_current.isEmpty();
}

void MUndoRedoWindow::saveUndoState()
{
    QByteArray snapshot = makeDocumentSnapshot();
    if (snapshot.isEmpty()) {
        // Without this state every older step would restore the wrong neighbour: start over.
        if (MDocument::application())
            MLogFile::application()->add(2, "Undo - the document could not be stored; the undo history is cleared");
        clearUndoHistory();
        return;
    }
    // After a reset at state A and saves at B and C, the undo stack holds A, B and m_current is C.
    // Undo then loads B and moves C to the redo stack.
    if (m_hasCurrent)
        m_undoStack.append(m_current);
    m_current = snapshot;
    m_hasCurrent = true;
    // The undone states followed from a state that the new change has replaced, so redoing them
    // would discard that change.
    m_redoStack.clear();
    enforceLimits();
}

void MUndoRedoWindow::onUndo()
{
    if (!canUndo())
        return;
    if (!restoreDocumentSnapshot(m_undoStack.last())) {
        dropFailedSteps(m_undoStack, tr("Unable to Undo"),
                        tr("The last change could not be undone, and the assignment is unchanged. It and the changes "
                           "before it can no longer be undone."));
        return;
    }
    // The outgoing state must be pushed before m_current is overwritten, or redo would have
    // nothing to return to.
    m_redoStack.append(m_current);
    m_current = m_undoStack.takeLast();
}

void MUndoRedoWindow::onRedo()
{
    if (!canRedo())
        return;
    if (!restoreDocumentSnapshot(m_redoStack.last())) {
        dropFailedSteps(m_redoStack, tr("Unable to Redo"),
                        tr("The change could not be redone, and the assignment is unchanged. It and the changes "
                           "undone before it can no longer be redone."));
        return;
    }
    m_undoStack.append(m_current);
    m_current = m_redoStack.takeLast();
}

void MUndoRedoWindow::dropFailedSteps(QList<QByteArray>& stack, const QString& title, const QString& text)
{
    // Stepping past the failed snapshot would skip its change unseen, so the steps beyond it go too.
    stack.clear();
    promptMessage(this, QMessageBox::Warning, title, text, QMessageBox::Ok);
}

bool MUndoRedoWindow::restoreDocumentSnapshot(const QByteArray& snapshot)
{
    MDocument* document = MDocument::application();
    if (!document)
        return false;
    const bool wasSuppressed = document->documentChanged().suppressed;
    document->documentChanged().suppressed = true;
    document->pageSetupChanged().suppressed = true;
    // Showing or hiding answers is a view setting: undo keeps the present one.
    const bool answersRevealed = document->answersRevealed();
    const bool restored = document->replaceFromCompressedBody(snapshot);
    if (restored) {
        // A restored document counts as modified even when its content happens to equal what was
        // last saved.
        document->setModified(true);
        document->setAnswersRevealed(answersRevealed);
    } else {
        MLogFile::application()->add(2, "Undo - a snapshot did not load; the document is unchanged");
    }
    document->documentChanged().suppressed = wasSuppressed;
    document->pageSetupChanged().suppressed = wasSuppressed;
    return restored;
}

std::int64_t MUndoRedoWindow::historyBytes() const
{
    std::int64_t total = m_current.size();
    for (const QByteArray& snapshot : m_undoStack)
        total += snapshot.size();
    for (const QByteArray& snapshot : m_redoStack)
        total += snapshot.size();
    return total;
}

void MUndoRedoWindow::setUndoLimits(int maxSteps, std::int64_t maxBytes)
{
    // Negative limits count as 0. With 0 steps, each save leaves the undo stack empty.
    m_maxUndoSteps = qMax(0, maxSteps);
    m_maxUndoBytes = qMax<std::int64_t>(0, maxBytes);
    enforceLimits();
}

// Drops the oldest undo snapshots, first by count, then by size. The size includes m_current and
// the redo stack, but neither is ever trimmed here, so the total can stay above the limit once the
// undo stack is empty. With a limit of 64, undo sizes 30 and 20 and a current size of 25 make 75;
// dropping the 30 leaves 45.
void MUndoRedoWindow::enforceLimits()
{
    while (m_undoStack.size() > m_maxUndoSteps)
        m_undoStack.removeFirst();
    std::int64_t total = historyBytes();
    while (!m_undoStack.isEmpty() && total > m_maxUndoBytes) {
        total -= m_undoStack.first().size();
        m_undoStack.removeFirst();
    }
}
