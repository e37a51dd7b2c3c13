// The question-set list of the main window: its rows, the set commands of its context menu and
// reordering by drag and drop.

#include "mainwindow.h"
#include "mchangedirectionsdlg.h"
#include "mdocument.h"
#include "mexpquestion.h"
#include "mgenerateprogress.h"
#include "mgenerator.h"
#include "mgeneratorthread.h"
#include "mreadonlygenerator.h"
#include "mscreenassignment.h"

#include <QAction>
#include <QDataStream>
#include <QGuiApplication>
#include <QKeySequence>
#include <QListWidget>
#include <QMenu>
#include <QMetaType>

#include <cstring>
#include <functional>

// Each row of the question-set list carries a raw MGenerator pointer in its UserRole data, and the
// commands find their set by reading it back from the current row. Shortcuts and context menu
// share one group of actions. Slots that alter a set hand a lambda to changeCurrentSet, which runs
// it and then renumbers, marks the document modified and reselects a row as the flags ask. A
// dragged row has already moved in the widget, so its handler repeats the move in the document's
// list. The stream operators copy the pointer's own bytes, which mean something only within the
// running process.
QDataStream& operator<<(QDataStream& out, MGenerator* const& set)
{
    char bytes[sizeof(MGenerator*)];
    std::memcpy(bytes, &set, sizeof bytes);
    out.writeRawData(bytes, sizeof bytes);
    return out;
}

// A short read gives a null pointer, which the slots treat as a row without a set.
QDataStream& operator>>(QDataStream& in, MGenerator*& set)
{
    char bytes[sizeof(MGenerator*)];
    if (in.readRawData(bytes, sizeof bytes) == int(sizeof bytes))
        std::memcpy(&set, bytes, sizeof bytes);
    else
        set = nullptr;
    return in;
}

namespace {

// The static local makes the registration run on the first call; later calls just return the
// stored id.
int generatorMetaTypeId()
{
    static const int id = qRegisterMetaType<MGenerator*>("MGenerator*");
    return id;
}

bool isReadOnly(const MGenerator* set)
{
    return dynamic_cast<const MReadOnlyGenerator*>(set) != nullptr;
}

// An empty set also gives true, because the loop finds nothing to object to.
// questionSetContextMenu therefore tests questionCount() first.
bool allLackChoices(MGenerator* set)
{
    for (int i = 0; i < set->questionCount(); ++i) {
        if (!set->questionAt(i)->lacksChoices())
            return false;
    }
    return true;
}

} // namespace

void MainWindow::createQuestionSetActions()
{
    // Done before the list is wired up, so that the pointer type is registered by the time row
    // data is streamed in a drag.
    generatorMetaTypeId();

    const auto make = [this](const QString& text, const QList<QKeySequence>& shortcuts, void (MainWindow::*slot)()) {
        auto* action = new QAction(text, this);
        if (!shortcuts.isEmpty()) {
            action->setShortcuts(shortcuts);
            action->setShortcutVisibleInContextMenu(true);
        }
        connect(action, &QAction::triggered, this, slot);
        // The window has to hold the action itself, or its shortcut would not work while the
        // context menu is closed.
        addAction(action);
        return action;
    };
    SetActions& a = m_setActions;
    a.modify = make(tr("Change options for this set"), {}, &MainWindow::onSetModify);
    a.regenerate = make(tr("Regenerate this set"), {QKeySequence(Qt::ALT | Qt::Key_8)}, &MainWindow::onSetRegenerate);
    a.remove = make(tr("Delete this set"), {QKeySequence(Qt::ALT | Qt::Key_Delete)}, &MainWindow::onSetDelete);
    a.changeDirections = make(tr("Change the directions"), {}, &MainWindow::onSetChangeDirections);
    a.toFreeResponse =
        make(tr("Change to free response"), {QKeySequence(Qt::ALT | Qt::Key_F)}, &MainWindow::onSetToFreeResponse);
    a.toMultipleChoice = make(tr("Change to multiple choice"), {QKeySequence(Qt::ALT | Qt::Key_M)},
                              &MainWindow::onSetToMultipleChoice);
    a.scrambleQuestions =
        make(tr("Scramble questions"), {QKeySequence(Qt::ALT | Qt::Key_Q)}, &MainWindow::onSetScrambleQuestions);
    a.scrambleChoices =
        make(tr("Scramble choices"), {QKeySequence(Qt::ALT | Qt::Key_C)}, &MainWindow::onSetScrambleChoices);
    // Plus and equals share a key on many keyboards, so the second shortcut lets the command work
    // there without Shift.
    a.increaseSpace = make(tr("Increase space"),
                           {QKeySequence(Qt::ALT | Qt::Key_Plus), QKeySequence(Qt::ALT | Qt::Key_Equal)},
                           &MainWindow::onSetIncreaseSpace);
    a.decreaseSpace =
        make(tr("Decrease space"), {QKeySequence(Qt::ALT | Qt::Key_Minus)}, &MainWindow::onSetDecreaseSpace);
    a.moveUp = make(tr("Move up"), {QKeySequence(Qt::ALT | Qt::Key_Up)}, &MainWindow::onSetMoveUp);
    a.moveDown = make(tr("Move down"), {QKeySequence(Qt::ALT | Qt::Key_Down)}, &MainWindow::onSetMoveDown);
    // The tab puts "Shift-Click" in the menu's shortcut column. It is only a hint: the click
    // itself is handled in on_currentGenerators_clicked.
    a.highlight = make(tr("Highlight these questions\tShift-Click"), {}, &MainWindow::onSetHighlight);

    m_setMenu = new QMenu(this);
    m_setMenu->addActions({a.modify, a.regenerate, a.remove, a.changeDirections});
    m_setMenu->addSeparator();
    m_setMenu->addActions({a.toFreeResponse, a.toMultipleChoice, a.scrambleQuestions, a.scrambleChoices});
    m_setMenu->addSeparator();
    m_setMenu->addActions({a.increaseSpace, a.decreaseSpace});
    m_setMenu->addSeparator();
    m_setMenu->addActions({a.moveUp, a.moveDown});
    m_setMenu->addSeparator();
    m_setMenu->addAction(a.highlight);

    QListWidget* list = m_ui->currentGenerators;
    connect(list, &QListWidget::itemActivated, this, &MainWindow::onSetModify);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this, &MainWindow::questionSetContextMenu);
}

// Rebuilds the rows in document order but reuses an item whose text and set both still match, so
// that the current row survives a reorder. With rows A, B, C, B current and the document now A, C,
// B, all three items are taken out and put back in the new order, and B is made current again.
void MainWindow::updateQuestionSetList()
{
    QListWidget* list = m_ui->currentGenerators;
    MDocument& doc = document();
    if (doc.sets().isEmpty()) {
        list->clear();
        return;
    }
    // Read before the loop, because taking the current item out of the list makes another row
    // current.
    QListWidgetItem* current = list->currentItem();
    QList<QListWidgetItem*> rows;
    for (CPosition pos = doc.sets().headPosition(); pos;) {
        auto* set = static_cast<MGenerator*>(doc.sets().next(pos));
        const QString text =
            QStringLiteral("%1 \u00d7 %2").arg(set->questionCount()).arg(QString::fromUtf8(set->description().data()));
        QListWidgetItem* row = nullptr;
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem* candidate = list->item(i);
            // The text alone is not enough, since two sets may have the same count and
            // description. A changed count alters the text and so leads to a new item.
            if (candidate->text() == text && candidate->data(Qt::UserRole).value<MGenerator*>() == set) {
                // takeItem hands the item over to this function, so the clear() below deletes just
                // the rows that were not reused.
                row = list->takeItem(i);
                break;
            }
        }
        if (!row) {
            row = new QListWidgetItem(text);
            row->setData(Qt::UserRole, QVariant::fromValue(set));
            row->setToolTip(text);
        }
        rows << row;
    }
    // Must be worked out before clear(), which may delete the item; after that the pointer may be
    // used only if this is true.
    const bool keepCurrent = rows.contains(current);
    list->clear();
    for (QListWidgetItem* row : std::as_const(rows))
        list->addItem(row);
    if (keepCurrent)
        list->setCurrentItem(current);
}

// If no row holds the set, the current row stays as it was.
void MainWindow::selectGenerator(MGenerator* pGenerator)
{
    QListWidget* list = m_ui->currentGenerators;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->data(Qt::UserRole).value<MGenerator*>() == pGenerator) {
            list->setCurrentRow(i);
            return;
        }
    }
}

// A plain click only changes the current row. Shift selects the set's questions in the page view
// in place of others, and Ctrl+Shift adds them to the selection.
void MainWindow::on_currentGenerators_clicked(const QModelIndex&)
{
    QListWidgetItem* row = m_ui->currentGenerators->currentItem();
    auto* set = row ? row->data(Qt::UserRole).value<MGenerator*>() : nullptr;
    if (!set)
        return;
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    if (!(modifiers & Qt::ShiftModifier))
        return;
    if (modifiers & Qt::ControlModifier)
        pageView()->selectSetAdditional(set);
    else
        pageView()->selectSetExclusive(set);
    pageView()->ensureVisible(set);
}

// The row under the pointer decides which entries are enabled, while the commands look up the
// current row when they run. The position is in viewport coordinates, hence the mapping through
// the viewport when the menu opens.
void MainWindow::questionSetContextMenu(const QPoint& pos)
{
    QListWidget* list = m_ui->currentGenerators;
    QListWidgetItem* row = list->itemAt(pos);
    auto* set = row ? row->data(Qt::UserRole).value<MGenerator*>() : nullptr;
    if (!set)
        return;
    SetActions& a = m_setActions;
    const bool editable = !isReadOnly(set);
    a.modify->setEnabled(editable);
    a.regenerate->setEnabled(editable);
    a.scrambleQuestions->setEnabled(set->questionCount() > 1);
    const int r = list->row(row);
    a.moveUp->setEnabled(r > 0);
    a.moveDown->setEnabled(r < list->count() - 1);
    // Without the count test an empty set would land in this branch, as allLackChoices is true for
    // it.
    if (set->questionCount() > 0 && allLackChoices(set)) {
        a.toMultipleChoice->setEnabled(false);
        a.toFreeResponse->setEnabled(false);
        a.scrambleChoices->setEnabled(false);
    } else {
        // 9 and 8 are the values that onSetToFreeResponse and onSetToMultipleChoice assign, so a
        // conversion is greyed out when every question already has its format.
        const bool allFreeResponse = set->allQuestionsHaveFormat(9);
        a.toMultipleChoice->setEnabled(!set->allQuestionsHaveFormat(8));
        a.toFreeResponse->setEnabled(!allFreeResponse);
        a.scrambleChoices->setEnabled(!allFreeResponse);
    }
    m_setMenu->exec(list->viewport()->mapToGlobal(pos));
    // exec() returns once the menu has closed. A disabled action also ignores its shortcut, and
    // these three were set for one particular row, so they are released again; their slots check
    // for themselves whether they can act.
    a.moveUp->setEnabled(true);
    a.moveDown->setEnabled(true);
    a.scrambleQuestions->setEnabled(true);
}

// The optional row is set to -1 when there is no current set, so a caller can tell that case from
// row 0.
MGenerator* MainWindow::currentSet(int* row) const
{
    QListWidget* list = m_ui->currentGenerators;
    QListWidgetItem* item = list->currentItem();
    auto* set = item ? item->data(Qt::UserRole).value<MGenerator*>() : nullptr;
    if (row)
        *row = set ? list->row(item) : -1;
    return set;
}

// A row outside the list is ignored and leaves the selection alone.
void MainWindow::setCurrentSetRow(int row)
{
    QListWidget* list = m_ui->currentGenerators;
    if (row >= 0 && row < list->count())
        list->setCurrentRow(row);
}

// Set commands ------------------------------------------------------------------------------------------

void MainWindow::changeCurrentSet(const std::function<bool(MGenerator*)>& change, SetChangeFlags flags, int rowShift)
{
    // The row is noted before the change runs, since the list may look different afterwards.
    int row = -1;
    MGenerator* set = currentSet(&row);
    // A change that returns false leaves the document unnumbered and unmarked. After a successful
    // change the set must not be touched here, because onSetDelete has just deleted it.
    if (!set || !change(set))
        return;
    if (flags & RenumberAfterChange)
        document().renumberQuestionSets();
    document().setModified(true);
    if (flags & KeepRowAfterChange)
        setCurrentSetRow(row + rowShift);
}

void MainWindow::onSetModify()
{
    changeCurrentSet([this](MGenerator* set) { return document().editQuestionSet(set); }, RenumberAfterChange);
}

void MainWindow::onSetRegenerate()
{
    changeCurrentSet(
        [this](MGenerator* set) {
            // The shortcut can reach this slot without the menu having checked the set.
            if (isReadOnly(set))
                return false;
            MRegenerateThreadController controller(true);
            controller.addWork(set, set->questionCount());
            // The controller and the dialog are locals, so the work has to be run through the
            // blocking exec() before they go out of scope.
            if (controller.target() > 0) {
                MGenerateProgress progress(&controller, this, true);
                progress.exec();
            }
            return true;
        },
        RenumberAfterChange | KeepRowAfterChange);
}

void MainWindow::onSetDelete()
{
    changeCurrentSet(
        [this](MGenerator* set) {
            // Selects the neighbour while the doomed row still exists: of three rows, deleting row
            // 1 selects row 2, deleting row 2 selects row 1, and deleting a sole row selects
            // nothing. That is why KeepRowAfterChange is not passed.
            QListWidget* list = m_ui->currentGenerators;
            const int row = list->currentRow();
            if (row + 1 < list->count())
                list->setCurrentRow(row + 1);
            else if (row > 0)
                list->setCurrentRow(row - 1);
            else
                list->setCurrentItem(nullptr);
            // The page view must not keep the deleted questions selected.
            pageView()->clearSelectedQuestions();
            document().deleteSet(set);
            return true;
        },
        RenumberAfterChange);
}

void MainWindow::onSetChangeDirections()
{
    changeCurrentSet(
        [this](MGenerator* set) { return MChangeDirectionsDlg::changeSetDirections(document(), set, this, false); });
}

void MainWindow::onSetToFreeResponse()
{
    changeCurrentSet(
        [](MGenerator* set) {
            set->setQuestionFormat(9);
            return true;
        },
        KeepRowAfterChange);
}

void MainWindow::onSetToMultipleChoice()
{
    changeCurrentSet(
        [](MGenerator* set) {
            set->setQuestionFormat(8);
            return true;
        },
        KeepRowAfterChange);
}

void MainWindow::onSetScrambleQuestions()
{
    changeCurrentSet(
        [](MGenerator* set) {
            if (set->questionCount() <= 1)
                return false;
            // Repeats until the call reports success. The limit of 100 keeps a set for which it
            // never does from looping forever.
            for (int attempt = 0; attempt < 100 && !set->scrambleQuestionOrder(); ++attempt) {
            }
            return true;
        },
        KeepRowAfterChange);
}

void MainWindow::onSetScrambleChoices()
{
    changeCurrentSet(
        [](MGenerator* set) {
            set->shuffleAllChoices();
            return true;
        },
        KeepRowAfterChange);
}

void MainWindow::onSetIncreaseSpace()
{
    changeCurrentSet(
        [](MGenerator* set) {
            // The same step as in onSetDecreaseSpace with the opposite sign; change both together.
            set->adjustSpacing(144);
            return true;
        },
        KeepRowAfterChange);
}

void MainWindow::onSetDecreaseSpace()
{
    changeCurrentSet(
        [](MGenerator* set) {
            set->adjustSpacing(-144);
            return true;
        },
        KeepRowAfterChange);
}

void MainWindow::onSetMoveUp()
{
    changeCurrentSet(
        [this](MGenerator* set) {
            // In A, B, C, moving C finds B as the neighbour, removes C and inserts it before B,
            // giving A, C, B. The first set has no predecessor, so nothing changes. The row shift
            // of -1 lets the selection follow the set.
            CObList& sets = document().sets();
            CPosition pos = sets.find(set);
            CPosition before = pos;
            if (pos)
                sets.previous(before);
            if (!before)
                return false;
            sets.removeAt(pos);
            sets.insertBefore(before, set);
            return true;
        },
        RenumberAfterChange | KeepRowAfterChange, -1);
}

void MainWindow::onSetMoveDown()
{
    changeCurrentSet(
        [this](MGenerator* set) {
            // The neighbour is found before the removal, as pos is no longer usable afterwards. In
            // A, B, C, moving A gives B, A, C; the last set has no successor and stays put.
            CObList& sets = document().sets();
            CPosition pos = sets.find(set);
            CPosition after = pos;
            if (pos)
                sets.next(after);
            if (!after)
                return false;
            sets.removeAt(pos);
            sets.insertAfter(after, set);
            return true;
        },
        RenumberAfterChange | KeepRowAfterChange, 1);
}

void MainWindow::onSetHighlight()
{
    // Only the page view's selection changes, so this bypasses changeCurrentSet and the document
    // is not marked modified.
    if (MGenerator* set = currentSet()) {
        pageView()->selectSetExclusive(set);
        pageView()->ensureVisible(set);
    }
}

// The list widget has moved the row itself; the document follows. The set moved is the one at the
// source row, which is the dragged (current) row.
void MainWindow::onSetDragAndDrop(const QModelIndex&, int srcStart, int, const QModelIndex&, int destStart)
{
    if (!currentSet())
        return;
    CObList& sets = document().sets();
    CPosition node = sets.findIndex(srcStart);
    if (!node)
        return;
    // Fetched before removeAt, which drops the node but not the set.
    CObject* set = sets.at(node);
    sets.removeAt(node);
    // destStart counts rows as they were before the move, so going down it is one too high once
    // the set is out. In A, B, C, D, dragging row 0 to 3 leaves B, C, D; index 1 is C, and
    // inserting after it gives B, C, A, D.
    if (srcStart < destStart) {
        if (CPosition after = sets.findIndex(destStart - 2))
            sets.insertAfter(after, set);
        else
            sets.addHead(set);
    } else {
        // Going up, the rows before the target have not shifted. In A, B, C, D, dragging row 3 to
        // 1 inserts D before B, giving A, D, B, C.
        if (CPosition before = sets.findIndex(destStart))
            sets.insertBefore(before, set);
        else
            sets.addTail(set);
    }
    document().renumberQuestionSets();
    document().setModified(true);
}
