// Mouse gestures on the on-screen assignment: selecting by clicks, the context menu, the hover
// outline, dragging a question within its set and the double-click dialogs.

#include "mscreenassignment.h"

#include "mdocument.h"
#include "mheadingoptions.h"
#include "mscreenpage.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>

namespace {

// The event's position with its coordinates truncated toward zero.
QPoint truncatedPosition(const QMouseEvent* event)
{
    // Truncating differs from toPoint(), which rounds: a pointer at x = 10.7 gives 10 here and 11
    // there.
    return QPoint(int(event->position().x()), int(event->position().y()));
}

} // namespace

// Emits generatorSelected for the set that holds the question; nothing is emitted without a main
// window, or when the document finds no set for the question.
void MScreenAssignment::notifySetSelected(MExpQuestion* question)
{
    if (!m_mainWindow || !m_document)
        return;
    if (MGenerator* set = m_document->generatorOfQuestion(question))
        emit generatorSelected(set);
}

// Qt keeps override cursors on a stack. Only the first call of a drag pushes an entry and later
// calls replace the top one, so the single pop in restoreDragCursor is enough however many moves
// the drag took.
void MScreenAssignment::setDragCursor(Qt::CursorShape shape)
{
    if (!m_ownsOverrideCursor) {
        QGuiApplication::setOverrideCursor(QCursor(shape));
        m_ownsOverrideCursor = true;
        return;
    }
    const QCursor* current = QGuiApplication::overrideCursor();
    if (!current || current->shape() != shape)
        QGuiApplication::changeOverrideCursor(QCursor(shape));
}

void MScreenAssignment::restoreDragCursor()
{
    // Only the cursor the view pushed: one set elsewhere (a wait cursor) stays.
    if (!m_ownsOverrideCursor)
        return;
    QGuiApplication::restoreOverrideCursor();
    m_ownsOverrideCursor = false;
}

// Drawing a page records positions that the hit tests read, such as where the directions stand, so
// a page whose document changed is drawn again before its position is used. Every mouse handler
// goes through here before it asks the document what lies under the pointer.
MPagePosition MScreenAssignment::drawnPageAt(const QMouseEvent* event)
{
    const QPoint at = truncatedPosition(event);
    const MPagePosition position = pageAt(at.x(), at.y());
    if (MScreenPage* page = pageWidget(position.page))
        page->renderIfLayoutStale();
    return position;
}

void MScreenAssignment::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        leftButtonPressed(event);
    else if (event->button() == Qt::RightButton)
        rightButtonPressed(event);
}

// On a question, a plain click selects it alone, Shift selects the run from the last selected one,
// Ctrl+Shift adds that run and Ctrl toggles. Elsewhere a click clears the selection, except that
// Shift on neither heading nor directions takes all questions of the page, with Ctrl in addition
// to the selection.
void MScreenAssignment::leftButtonPressed(QMouseEvent* event)
{
    if (!m_document)
        return;
    const MPagePosition position = drawnPageAt(event);
    MExpQuestion* question = nullptr;
    MIntRect box;
    if (m_document->questionAtPoint(position.page, position.point, &question, &box) && question) {
        const Qt::KeyboardModifiers modifiers = event->modifiers();
        const bool shift = modifiers & Qt::ShiftModifier;
        const bool control = modifiers & Qt::ControlModifier;
        if (shift && !control) {
            selectFromLastToGivenExclusive(question);
        } else if (shift && control) {
            selectFromLastToGivenAdditional(question);
        } else if (control) {
            toggleSelection(question);
        } else {
            selectQuestionExclusive(question);
            // Only a plain press starts a drag. The flag and the source stay set until
            // mouseReleaseEvent resets them.
            m_dragging = true;
            m_dragSource = question;
        }
        notifySetSelected(question);
        return;
    }

    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    MGenerator* set = nullptr;
    const bool onHeadingOrDirections = m_document->headingAt(position.page, position.point, &box)
                                       || m_document->directionsAt(position.page, position.point, &set, &box);
    if (!(modifiers & Qt::ShiftModifier) || onHeadingOrDirections)
        clearSelectedQuestions();
    else if (modifiers & Qt::ControlModifier)
        selectPageAdditional(position.page);
    else
        selectPageExclusive(position.page);
}

// A question already in the selection keeps the whole selection for the menu; one outside it is
// first selected alone.
void MScreenAssignment::rightButtonPressed(QMouseEvent* event)
{
    if (m_dragging || !m_document)
        return;
    const MPagePosition position = drawnPageAt(event);
    MExpQuestion* question = nullptr;
    MIntRect box;
    if (!m_document->questionAtPoint(position.page, position.point, &question, &box) || !question) {
        clearSelectedQuestions();
        return;
    }
    if (!m_selection.contains(question))
        selectQuestionExclusive(question);
    notifySetSelected(question);
    prepareContextMenu();
    // The call blocks in its own event loop until the menu closes, so the question pointer must
    // not be relied on after it.
    m_contextMenu->exec(mapToGlobal(event->position().toPoint()));
}

void MScreenAssignment::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_document)
        return;
    const MPagePosition position = drawnPageAt(event);
    // Null when the pointer is over something other than a page, so each use below is guarded.
    MScreenPage* page = qobject_cast<MScreenPage*>(childAt(event->position().toPoint()));

    if (m_dragging) {
        MExpQuestion* target = nullptr;
        MIntRect box;
        const bool hit = m_document->questionAtPoint(position.page, position.point, &target, &box) && target;
        // A question can move only within its own set; mouseReleaseEvent applies the same rule
        // before it moves anything.
        if (hit && target != m_dragSource
            && m_document->generatorOfQuestion(target) == m_document->generatorOfQuestion(m_dragSource)) {
            setDragCursor(Qt::DragMoveCursor);
            if (page)
                page->setDragDropIndicator(box.toQRect(), target->number(), m_dragSource->number());
        } else {
            // Also reached over the dragged question itself, over another set and over empty
            // paper, so a bracket from an earlier move disappears.
            setDragCursor(Qt::ForbiddenCursor);
            clearAllDragDropIndicatorRects();
        }
    }

    MIntRect box;
    MGenerator* set = nullptr;
    MExpQuestion* question = nullptr;
    // The first test that succeeds fills the box: heading, then directions, then question. This
    // runs during a drag as well, so the outline follows the pointer there too.
    const bool hit = m_document->headingAt(position.page, position.point, &box)
                     || m_document->directionsAt(position.page, position.point, &set, &box)
                     || m_document->questionAtPoint(position.page, position.point, &question, &box);
    if (hit && page)
        page->setOutlineRect(box.toQRect());
    else if (!hit)
        clearAllOutlineRects();
}

// The clean-up at the end runs for every button: releasing another button during a drag ends it
// without moving the question.
void MScreenAssignment::mouseReleaseEvent(QMouseEvent* event)
{
    const MPagePosition position = drawnPageAt(event);
    if (m_dragging && m_document && event->button() == Qt::LeftButton) {
        MExpQuestion* target = nullptr;
        MIntRect box;
        if (m_document->questionAtPoint(position.page, position.point, &target, &box) && target
            && target != m_dragSource) {
            MGenerator* set = m_document->generatorOfQuestion(m_dragSource);
            // The null test comes first because two questions without a set would otherwise
            // compare as equal.
            if (set && set == m_document->generatorOfQuestion(target)) {
                // Renumbering comes after the move so that the numbers can follow the new order.
                set->moveQuestion(m_dragSource, target);
                m_document->renumberQuestionSets();
                m_document->setModified(true);
            }
        }
    }
    restoreDragCursor();
    clearAllDragDropIndicatorRects();
    m_dragging = false;
    m_dragSource = nullptr;
}

// Qt sends a press and a release before the double click. A plain double click on a question
// therefore finds that question selected alone, and one on empty paper finds the selection already
// cleared, which the size test relies on.
void MScreenAssignment::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!m_document)
        return;
    const MPagePosition position = drawnPageAt(event);
    MIntRect box;
    MGenerator* set = nullptr;
    if (m_document->headingAt(position.page, position.point, &box)) {
        editHeading();
    } else if (m_document->directionsAt(position.page, position.point, &set, &box) && set) {
        editDirections(set);
    } else if (m_selection.size() == 1) {
        editSelectedQuestion();
    }
}

void MScreenAssignment::editHeading()
{
    if (MHeadingOptions::editHeading(*m_document, dialogParent()))
        m_document->setModified(true);
    // Cleared whatever the dialog returned, since an outline around the old heading may no longer
    // fit.
    clearAllOutlineRects();
}
