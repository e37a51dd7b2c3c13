// The question commands of the on-screen assignment: its actions with their keys, the context
// menu and what each command does to the selected questions.

#include "mscreenassignment.h"

#include "applicationwindow.h"
#include "imagemargins.h"
#include "mchangedirectionsdlg.h"
#include "mcustomquestionhook.h"
#include "mdocument.h"
#include "mpaintcontext.h"
#include "mpresentationview.h"
#include "mreadonlygenerator.h"
#include "printablerender.h"

#include <QAccessible>
#include <QAction>
#include <QDateTime>
#include <QImage>
#include <QKeySequence>
#include <QMenu>

#include <algorithm>

namespace {

// Matches classes derived from MReadOnlyGenerator too. A null set gives false, so callers test for
// null separately before treating a set as editable.
bool isReadOnlySet(const MGenerator* set)
{
    return dynamic_cast<const MReadOnlyGenerator*>(set) != nullptr;
}

// Format values as the questions store them. changeSelectedFormat() sends 8 through the checked
// setter and 9 through the plain one.
constexpr int multipleChoiceFormat = 8;
constexpr int freeResponseFormat = 9;

} // namespace

void MScreenAssignment::createActions()
{
    // Builds one action owned by the view and wired to its slot; an empty key list leaves it
    // without a shortcut.
    const auto make = [this](const QString& text, const QList<QKeySequence>& keys, bool shownInMenu,
                             void (MScreenAssignment::*slot)()) {
        auto* action = new QAction(text, this);
        if (!keys.isEmpty()) {
            action->setShortcuts(keys);
            // Keys fire only while the view itself has the focus, so single letters such as E or M
            // stay free for typing in other widgets.
            action->setShortcutContext(Qt::WidgetShortcut);
        }
        action->setShortcutVisibleInContextMenu(shownInMenu);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    using K = QKeySequence;
    // A reference, so the assignments below fill m_actions itself, which prepareContextMenu() and
    // contextMenuHidden() dereference without a null test.
    QuestionActions& a = m_actions;
    a.changeOptions = make(tr("Change options for set"), {K(Qt::Key_Enter), K(Qt::Key_Return)}, true,
                           &MScreenAssignment::onActionQuestionChangeOptions);
    a.changeDirections = make(tr("Change directions for set"), {K(Qt::Key_I)}, true,
                              &MScreenAssignment::onActionQuestionChangeDirections);
    a.edit = make(tr("Edit"), {K(Qt::Key_E)}, true, &MScreenAssignment::onActionQuestionEdit);
    a.regenerate = make(tr("Regenerate"), {K(Qt::Key_Space)}, true, &MScreenAssignment::onActionQuestionRegen);
    a.moveUp = make(tr("Move up"), {K(Qt::Key_U)}, true, &MScreenAssignment::onActionQuestionMoveUp);
    a.moveDown = make(tr("Move down"), {K(Qt::Key_D)}, true, &MScreenAssignment::onActionQuestionMoveDown);
    // Has no text because it is never put into the menu; it exists for its keys alone.
    a.context = make(QString(), {K(Qt::SHIFT | Qt::Key_F10)}, false, &MScreenAssignment::onActionQuestionContext);
    a.remove = make(tr("Delete"), {K(Qt::Key_Delete)}, true, &MScreenAssignment::onActionQuestionDelete);
    a.toFreeResponse = make(tr("Change to free response"), {K(Qt::Key_F)}, true,
                            &MScreenAssignment::onActionQuestionToFreeResponse);
    a.toMultipleChoice = make(tr("Change to multiple-choice"), {K(Qt::Key_M)}, true,
                              &MScreenAssignment::onActionQuestionToMultipleChoice);
    a.scrambleChoices = make(tr("Scramble choices"), {K(Qt::Key_S)}, true,
                             &MScreenAssignment::onActionQuestionScrambleChoices);
    a.increaseSpace = make(tr("Increase space"), {K(Qt::Key_Plus), K(Qt::Key_Equal)}, true,
                           &MScreenAssignment::onActionQuestionIncreaseSpace);
    a.decreaseSpace = make(tr("Decrease space"), {K(Qt::Key_Minus)}, true,
                           &MScreenAssignment::onActionQuestionDecreaseSpace);
    // A menu shows the text after the tab in its shortcut column. It is a label only: the empty
    // key list means this action does not bind F11.
    a.presentation = make(tr("Show in presentation mode\tF11"), {}, false,
                          &MScreenAssignment::onActionQuestionPresentationMode);
    a.exportImage = make(tr("Export to clipboard as bitmap"), {K(Qt::Key_X)}, true,
                         &MScreenAssignment::onActionQuestionExport);
    a.next = make(tr("Next question"), {K(Qt::Key_Right)}, false, &MScreenAssignment::onActionQuestionNext);
    a.previous = make(tr("Previous question"), {K(Qt::Key_Left)}, false, &MScreenAssignment::onActionQuestionPrevious);

    // A widget shortcut works only for an action that has been added to the widget, so without
    // this call the keys would do nothing.
    addActions({a.changeOptions, a.changeDirections, a.edit, a.moveUp, a.moveDown, a.regenerate, a.remove,
                a.toFreeResponse, a.toMultipleChoice, a.scrambleChoices, a.increaseSpace, a.decreaseSpace,
                a.presentation, a.exportImage, a.context, a.next, a.previous});
}

// Context menu ------------------------------------------------------------------------------------

void MScreenAssignment::prepareContextMenu()
{
    // One menu is built on first use and refilled afterwards. Clearing deletes the separators,
    // which the menu owns, but not the commands, which belong to the view.
    if (!m_contextMenu) {
        m_contextMenu = new QMenu(this);
        connect(m_contextMenu, &QMenu::aboutToHide, this, &MScreenAssignment::contextMenuHidden);
    } else {
        m_contextMenu->clear();
    }

    // The loop collects each set once and notes whether at least one selected question qualifies
    // for a command; one is enough to enable it in a mixed selection.
    QList<MGenerator*> sets;
    bool anyEditableSet = false;
    bool anyMultipleChoice = false;
    bool anyCanBecomeMultipleChoice = false;
    bool anySpaceAfter = false;
    for (MExpQuestion* question : std::as_const(m_selection)) {
        MGenerator* set = m_document ? m_document->generatorOfQuestion(question) : nullptr;
        if (set && !sets.contains(set)) {
            sets.append(set);
            anyEditableSet = anyEditableSet || !isReadOnlySet(set);
        }
        anyMultipleChoice = anyMultipleChoice || question->format() == multipleChoiceFormat;
        anyCanBecomeMultipleChoice = anyCanBecomeMultipleChoice || question->canBecomeMultipleChoice();
        anySpaceAfter = anySpaceAfter || question->spaceAfter() > 0;
    }

    const int n = int(m_selection.size());
    bool editable = false;
    bool hasLower = false;
    bool hasHigher = false;
    if (n == 1 && m_document) {
        MExpQuestion* question = m_selection.first();
        MGenerator* set = m_document->generatorOfQuestion(question);
        const MCustomQuestionHook& hook = MCustomQuestionHook::instance();
        // Both ways of editing count, matching the two branches of editSelectedQuestion(): a
        // custom set is edited as a whole, another question through the hook.
        editable = set && (hook.isCustomSet(set) || hook.canEdit(question));
        // Neighbours are found by number but must share the set. If question 5 is the last of its
        // set, 6 exists but belongs to the next one, so Move down is disabled; a number without a
        // question counts as no neighbour.
        const auto inSameSet = [&](int number) {
            MExpQuestion* neighbour = m_document->findQuestionByNumber(number);
            return set && neighbour && m_document->generatorOfQuestion(neighbour) == set;
        };
        hasLower = inSameSet(question->number() - 1);
        hasHigher = inSameSet(question->number() + 1);
    }

    const QuestionActions& a = m_actions;
    m_contextMenu->addActions({a.changeOptions, a.changeDirections, a.edit, a.moveUp, a.moveDown, a.regenerate,
                               a.remove});
    m_contextMenu->addSeparator();
    m_contextMenu->addActions({a.toFreeResponse, a.toMultipleChoice, a.scrambleChoices});
    m_contextMenu->addSeparator();
    m_contextMenu->addActions({a.increaseSpace, a.decreaseSpace});
    if (n == 1) {
        m_contextMenu->addSeparator();
        m_contextMenu->addActions({a.presentation, a.exportImage});
    }

    // The size test comes first because first() must not be called on an empty list.
    a.changeOptions->setEnabled(sets.size() == 1 && !isReadOnlySet(sets.first()));
    a.edit->setEnabled(n == 1 && editable);
    a.moveUp->setEnabled(n == 1 && hasLower);
    a.moveDown->setEnabled(n == 1 && hasHigher);
    a.regenerate->setEnabled(anyEditableSet);
    a.toFreeResponse->setEnabled(anyMultipleChoice);
    a.toMultipleChoice->setEnabled(anyCanBecomeMultipleChoice);
    a.scrambleChoices->setEnabled(anyMultipleChoice);
    a.decreaseSpace->setEnabled(anySpaceAfter);
}

// Runs on aboutToHide. A disabled action ignores its keys, so without this F and M would stay dead
// after a menu that had disabled them, even for a later selection they suit.
void MScreenAssignment::contextMenuHidden()
{
    m_actions.toFreeResponse->setEnabled(true);
    m_actions.toMultipleChoice->setEnabled(true);
    // The focus has to return to the view for its widget shortcuts to work again; the
    // accessibility event then reports that focus to assistive tools.
    setFocus(Qt::OtherFocusReason);
    QAccessibleEvent focused(this, QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
}

// Shared steps ------------------------------------------------------------------------------------

QWidget* MScreenAssignment::dialogParent()
{
    QWidget* window = applicationMainWindow();
    return window ? window : this;
}

// Move and step commands call this after ensureVisible(), so the position remembered is the one
// scrolled to.
void MScreenAssignment::saveScrollPosition()
{
    if (m_mainWindow)
        emit scrollPositionToSave(0);
}

// Returns a separate list, so callers may change or clear m_selection while looping over it. The
// first occurrence is kept: A, B, A gives A, B.
QList<MExpQuestion*> MScreenAssignment::distinctSelection() const
{
    QList<MExpQuestion*> questions;
    for (MExpQuestion* question : m_selection) {
        if (!questions.contains(question))
            questions.append(question);
    }
    return questions;
}

// Takes the pages by value and adds those of the new selection, so both the old and the new places
// are redrawn. With old questions on page 2 and new ones on page 3, both pages are redrawn. The
// selection must be assigned before the pages are added.
void MScreenAssignment::replaceSelection(const QList<MExpQuestion*>& questions, QSet<int> pages)
{
    m_selection = questions;
    addPagesOfSelection(pages);
    redrawPages(pages);
}

void MScreenAssignment::editSelectedQuestion()
{
    if (m_selection.size() != 1 || !m_document)
        return;
    MExpQuestion* question = m_selection.first();
    MGenerator* set = m_document->generatorOfQuestion(question);
    if (!set)
        return;
    const MCustomQuestionHook& hook = MCustomQuestionHook::instance();
    if (hook.isCustomSet(set)) {
        // A custom set is edited through the document and the questions are renumbered afterwards;
        // the single-question branch below leaves the numbers alone and stamps the question with
        // the time instead.
        if (!isReadOnlySet(set) && m_document->editQuestionSet(set)) {
            m_document->renumberQuestionSets();
            m_document->setModified(true);
        }
    } else {
        if (!hook.canEdit(question))
            return;
        if (hook.edit(question)) {
            question->markModified(QDateTime::currentDateTime());
            m_document->setModified(true);
        }
    }
    // Reached after a cancelled edit as well; only the early returns above leave the outlines in
    // place.
    clearAllOutlineRects();
}

void MScreenAssignment::editDirections(MGenerator* set)
{
    // The document test short-circuits, so no dialog opens without a document.
    if (m_document && MChangeDirectionsDlg::changeSetDirections(*m_document, set, dialogParent(), true))
        m_document->setModified(true);
    clearAllOutlineRects();
}

// Step is -1 or 1. The conditions are checked again here rather than left to the enabled state of
// the actions, which is only refreshed when the context menu is prepared.
void MScreenAssignment::moveSelectedQuestion(int step)
{
    if (m_selection.size() != 1 || !m_document)
        return;
    MExpQuestion* question = m_selection.first();
    MGenerator* set = m_document->generatorOfQuestion(question);
    MExpQuestion* neighbour = m_document->findQuestionByNumber(question->number() + step);
    if (!set || !neighbour || m_document->generatorOfQuestion(neighbour) != set)
        return;
    clearAllOutlineRects();
    set->moveQuestion(question, neighbour);
    // Neighbours are looked up by number, so the numbers must follow the new order before the next
    // move. The selection keeps the same question, so repeated key presses carry it further
    // through its set.
    m_document->renumberQuestionSets();
    m_document->setModified(true);
    ensureVisible(question);
    saveScrollPosition();
}

// Counts from the first selected question, not the last: with 7 and then 3 selected, a step of 1
// goes to 8. With nothing selected, stepping forward selects the document's first number and
// stepping back does nothing.
void MScreenAssignment::stepSelection(int step)
{
    if (!m_document)
        return;
    if (m_selection.isEmpty()) {
        if (step > 0) {
            if (MExpQuestion* first = m_document->findQuestionByNumber(m_document->startNumber()))
                selectQuestionExclusive(first);
        }
        return;
    }
    clearAllOutlineRects();
    MExpQuestion* target = m_document->findQuestionByNumber(m_selection.first()->number() + step);
    // Past either end the selection stays as it was.
    if (!target)
        return;
    ensureVisible(target);
    selectQuestionExclusive(target);
    saveScrollPosition();
}

// Delta is in twips, 1440 to the inch, so one command changes the space by 144 twips or a tenth of
// an inch, and five add half an inch.
void MScreenAssignment::adjustSelectedSpace(int delta)
{
    if (m_selection.isEmpty() || !m_document)
        return;
    clearAllOutlineRects();
    // Looping over distinct questions keeps one listed twice from getting the change twice.
    for (MExpQuestion* question : distinctSelection())
        question->adjustSpaceAfter(delta);
    m_document->setModified(true);
}

// Works in two passes: first each selected question, collecting the sets involved, then those sets
// whose questions are all selected.
void MScreenAssignment::changeSelectedFormat(int format)
{
    if (m_selection.isEmpty() || !m_document)
        return;
    clearAllOutlineRects();
    QList<MGenerator*> sets;
    for (MExpQuestion* question : std::as_const(m_selection)) {
        // Multiple choice goes through the checked setter, since not every question can take that
        // format, as canBecomeMultipleChoice() shows; the other format is set directly.
        if (format == multipleChoiceFormat)
            question->setFormatChecked(format);
        else
            question->setFormat(format);
        MGenerator* set = m_document->generatorOfQuestion(question);
        if (set && !sets.contains(set))
            sets.append(set);
    }
    // With all four questions of a set selected, the set takes the format too; with three selected
    // it keeps its own. The inner loop stops at the first unselected question.
    for (MGenerator* set : std::as_const(sets)) {
        bool allSelected = true;
        for (int i = 0; i < set->questionCount() && allSelected; ++i)
            allSelected = m_selection.contains(set->questionAt(i));
        if (allSelected)
            set->setQuestionFormat(format);
    }
    m_document->setModified(true);
}

// The commands ------------------------------------------------------------------------------------

void MScreenAssignment::onActionQuestionChangeOptions()
{
    // Any number of selected questions, as long as they all belong to one set that can be edited.
    if (m_selection.isEmpty() || !m_document)
        return;
    // The first question's set is the reference for the rest. It may be null, and a selection
    // wholly without sets would pass the loop, so null is tested after it.
    MGenerator* set = m_document->generatorOfQuestion(m_selection.first());
    for (MExpQuestion* question : std::as_const(m_selection)) {
        if (m_document->generatorOfQuestion(question) != set)
            return;
    }
    if (!set || isReadOnlySet(set))
        return;
    if (m_document->editQuestionSet(set)) {
        m_document->renumberQuestionSets();
        m_document->setModified(true);
    }
    clearAllOutlineRects();
}

void MScreenAssignment::onActionQuestionChangeDirections()
{
    if (m_selection.size() != 1 || !m_document)
        return;
    if (MGenerator* set = m_document->generatorOfQuestion(m_selection.first()))
        editDirections(set);
}

void MScreenAssignment::onActionQuestionEdit()
{
    editSelectedQuestion();
}

void MScreenAssignment::onActionQuestionMoveUp()
{
    moveSelectedQuestion(-1);
}

void MScreenAssignment::onActionQuestionMoveDown()
{
    moveSelectedQuestion(1);
}

void MScreenAssignment::onActionQuestionRegen()
{
    if (m_selection.isEmpty() || !m_document)
        return;
    clearAllOutlineRects();
    // Pages are read now: regenerating deletes the questions it replaces.
    QSet<int> pages;
    addPagesOfSelection(pages);
    // Holds the replacements in selection order. Questions without a set or in a read-only set are
    // skipped and so leave the selection.
    QList<MExpQuestion*> regenerated;
    // Each question must come up once only: a second visit would use a pointer to a question
    // already deleted.
    for (MExpQuestion* question : distinctSelection()) {
        MGenerator* set = m_document->generatorOfQuestion(question);
        if (!set || isReadOnlySet(set))
            continue;
        regenerated.append(set->regenerateQuestion(question));
    }
    m_document->renumberQuestionSets();
    // Until here m_selection still holds pointers to the replaced questions, so nothing before
    // this may read through it.
    replaceSelection(regenerated, pages);
    m_document->setModified(true);
}

void MScreenAssignment::onActionQuestionDelete()
{
    if (m_selection.isEmpty() || !m_document)
        return;
    clearAllOutlineRects();
    // The pages come from the questions' placements, so they are gathered while the questions
    // still exist.
    QSet<int> pages;
    addPagesOfSelection(pages);
    const QList<MExpQuestion*> questions = distinctSelection();
    // Emptied before the first deletion, so that m_selection never holds a deleted question; the
    // loop uses the copy taken above.
    m_selection.clear();
    for (MExpQuestion* question : questions) {
        MGenerator* set = m_document->generatorOfQuestion(question);
        // A set goes once its last question has gone. With both questions of a two-question set
        // selected, the first deletion leaves one and the second leaves none, which removes the
        // set.
        if (set && set->deleteQuestion(question) && set->questionCount() == 0)
            m_document->deleteSet(set);
    }
    m_document->renumberQuestionSets();
    // With an empty new selection this only redraws the pages the deleted questions stood on.
    replaceSelection({}, pages);
    m_document->setModified(true);
}

void MScreenAssignment::onActionQuestionToFreeResponse()
{
    changeSelectedFormat(freeResponseFormat);
}

void MScreenAssignment::onActionQuestionToMultipleChoice()
{
    changeSelectedFormat(multipleChoiceFormat);
}

void MScreenAssignment::onActionQuestionScrambleChoices()
{
    if (m_selection.isEmpty() || !m_document)
        return;
    clearAllOutlineRects();
    for (MExpQuestion* question : distinctSelection())
        question->shuffleChoices(0);
    m_document->setModified(true);
}

void MScreenAssignment::onActionQuestionIncreaseSpace()
{
    adjustSelectedSpace(spaceStep);
}

void MScreenAssignment::onActionQuestionDecreaseSpace()
{
    adjustSelectedSpace(-spaceStep);
}

void MScreenAssignment::onActionQuestionPresentationMode()
{
    if (m_selection.isEmpty())
        return;
    // Starts at the first selected question's number, even when several are selected. show() does
    // not wait for the view to close.
    auto* presentation = new MPresentationView(this, m_selection.first()->number());
    presentation->show();
}

// Measures the question at four times its size, paints it into an image with a border, trims the
// image to its content and copies it to the clipboard.
void MScreenAssignment::onActionQuestionExport()
{
    if (m_selection.size() != 1)
        return;
    MExpQuestion* question = m_selection.first();
    // Rendering for the export goes through the question's own placement, so the on-screen one is
    // kept here and put back at the end. Any return added in between must restore it too.
    const MPlacement saved = question->placement();
    // Zoom in percent and scale as a factor state the same magnification and must change together,
    // or the measured extent would not fit the painting.
    constexpr int zoom = 400;
    constexpr double scale = 4.0;
    constexpr int border = 12;
    constexpr int kept = 10;

    QRect ink;
    question->renderExtent(&ink, zoom, 1);
    // Shifts the ink so that its top left corner lands on the border: with ink.left() at -3 the
    // origin is 15, and -3 + 15 = 12.
    MIntPoint origin(border - ink.left(), border - ink.top());
    {
        // Converts the origin in place from pixels to twips. The scratch context needs only the
        // same mapping as the painting below, not an image.
        MPaintContext scratch;
        scratch.setupTwipMapping(0, scale);
        scratch.deviceToLogicalPoint(origin);
    }
    QImage image(ink.width() + 2 * border, ink.height() + 2 * border, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The block ends this context, and with it the painting, before the image is read.
        MPaintContext ctx(&image);
        ctx.setupTwipMapping(0, scale);
        question->paintBody(&ctx, &origin, 0, 0, 1);
    }

    int top = 0, bottom = 0, left = 0, right = 0;
    findImageContentMargins(image, top, bottom, left, right, 0);
    // Trims each side to at most 10 pixels beyond the content. In an image 224 wide with margins
    // of 12, x is 2 and the width is min(224 - 12 + 10, 224) - 2 = 220. The clamps keep the
    // rectangle inside the image when a margin is under 10.
    const int x = std::max(left - kept, 0);
    const int y = std::max(top - kept, 0);
    const int width = std::min(image.width() - right + kept, image.width()) - x;
    const int height = std::min(image.height() - bottom + kept, image.height()) - y;
    copyImageToClipboardAtScale(image.copy(x, y, width, height), scale);

    question->placement() = saved;
}

void MScreenAssignment::onActionQuestionContext()
{
    if (m_selection.size() != 1)
        return;
    const MPlacement& placement = m_selection.first()->placement();
    const MIntPoint topLeft = logicalToWidget(placement.page, placement.position);
    const MIntPoint bottomRight = logicalToWidget(placement.page, placement.bottomRight());
    // Midpoint of the question in view coordinates: corners (100, 200) and (300, 260) give (200,
    // 230). It is worked out before the menu opens, as a command chosen there may delete the
    // question.
    const QPoint centre((topLeft.x + bottomRight.x) / 2, (topLeft.y + bottomRight.y) / 2);
    // Must come before exec(), since it creates the menu on first use.
    prepareContextMenu();
    m_contextMenu->exec(mapToGlobal(centre));
}

void MScreenAssignment::onActionQuestionNext()
{
    stepSelection(1);
}

void MScreenAssignment::onActionQuestionPrevious()
{
    stepSelection(-1);
}
