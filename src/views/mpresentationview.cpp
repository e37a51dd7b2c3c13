// The presentation window: construction, the shown questions, moving between them, Regenerate with
// Replace, Add and Discard, zoom, layouts, keys and settings. Printing is in mpresentationview_print.cpp.

#include "mpresentationview.h"
#include "mpresentationviewform.h"

#include "colorscheme.h"
#include "mcustomquestionhook.h"
#include "mdocument.h"
#include "mexpquestion.h"
#include "mgenerator.h"
#include "mpreferences.h"
#include "mpresentationviewwidget.h"
#include "mprograminfo.h"
#include "mreadonlygenerator.h"
#include "msystemwatcher.h"
#include "prompts.h"
#include "widgetrefresh.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QSettings>
#include <QShortcut>
#include <QSlider>
#include <QSplitter>
#include <QToolBar>

#include <utility>

namespace {

// Settings of the window: group, subgroup and keys.
const char* const isolateGroup = "Isolate";
const char* const windowGroup = "Window";
const char* const printNumberKey = "PrintNumber";
const char* const printDirectionsKey = "PrintDirections";
const char* const printAnswerKey = "PrintAnswer";
const char* const autoHideAnswerKey = "AutoHideAnswer";
const char* const drawLinesKey = "DrawLines";
const char* const sizeKey = "Size";
// Stores m_problemSetup as a number, so renumbering the layouts would change the meaning of
// settings already saved.
const char* const nUpKey = "N-up";
const char* const defaultPrintOrientationKey = "DefaultPrintOrientation";
const char* const geometryKey = "Geometry";
const char* const stateKey = "State";
// Step 7 is 275 %, as onZoomChanged computes 100 + 25 * 7.
constexpr int defaultZoomStep = 7;

// Sizes that make a splitter's two parts equal.
const QList<int> equalHalves = {2000, 2000};

// Builds the resource path from the bare name: "Show Hide" becomes ":/res/Toolbar/Show Hide.svg".
QIcon presentationIcon(const char* name)
{
    return QIcon(QStringLiteral(":/res/Toolbar/") + QLatin1String(name) + QStringLiteral(".svg"));
}

} // namespace

// The order of the steps matters: the form comes first because the rest works on its widgets, the
// zoom group comes before the tool bar buttons because the tab order runs through the slider, and
// loadSettings comes after both because it sets the slider and the actions.
MPresentationView::MPresentationView(QWidget* parent, int firstNumber)
    : QMainWindow(parent)
    , m_form(std::make_unique<MPresentationViewForm>())
{
    m_watcher = new MSystemWatcher(this, this);

    // The icon constants index this array, so the names must stand in the order of those
    // constants; updateForDarkLightMode picks the icons by the same constants.
    const char* const iconNames[IconCount] = {"Print", "Show Hide", "Hide Answer Change",
                                              "Show Directions", "Show Lines", "Show Numbers"};
    for (int i = 0; i < IconCount; ++i) {
        m_lightIcons[i] = presentationIcon(iconNames[i]);
        // The dark variant has the same name with " Dark" added, as in "Print Dark". The temporary
        // byte array lives until the call returns, which is long enough for constData().
        m_darkIcons[i] = presentationIcon((QByteArray(iconNames[i]) + " Dark").constData());
    }
    m_pendingQuestions.fill(nullptr);

    m_form->setupForm(this);
    // Closing the window deletes it, so it must be created with new and not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    // Takes the tool bar out of the window's context menu, so it cannot be switched off there.
    m_form->toolBar->toggleViewAction()->setVisible(false);
    updateForDarkLightMode();
    connect(m_watcher, &MSystemWatcher::paletteChanged, this, &MPresentationView::updateForDarkLightMode);
    m_form->menuBar->installEventFilter(this);
    m_form->toolBar->setIconSize(MPreferences::global().toolbarIconSize());

    setUpZoomGroup();
    connect(m_zoomSlider, &QSlider::valueChanged, this, &MPresentationView::onZoomChanged);
    connect(m_form->toolBar, &QToolBar::orientationChanged, this, &MPresentationView::onToolbarOrientationChanged);
    m_zoomSlider->installEventFilter(this);

    // Remembered so that closeEvent can give the document back the answer state it had before this
    // window opened.
    if (MDocument* doc = document())
        m_answersRevealedAtOpen = doc->answersRevealed();
    setWindowTitle(productName());
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowMaximizeButtonHint);
    setWindowState(Qt::WindowMaximized);
    connect(m_form->splitter, &QSplitter::splitterMoved, this, &MPresentationView::on_splitterMoved);
    connect(m_form->splitter_2, &QSplitter::splitterMoved, this, &MPresentationView::on_splitterMoved);

    // A first number of 0 means no particular question and starts at question 1.
    m_currentNumber = firstNumber == 0 ? 1 : firstNumber;
    for (QFrame* frame : frames())
        frame->setAutoFillBackground(true);
    setUpToolBarButtons();

    showNavigation(true);
    loadSettings();
    // Called directly because the slider signals only a changed value: a saved step of 0 equals
    // the slider's starting value, and without this call the label would stay empty.
    onZoomChanged(m_zoomSlider->value());
    updateNavigation();
    updateRegenerateAction();
    watchColorSchemeChanges(this);
}

// Covers a window destroyed without a close event. After closeEvent the slots are already null, so
// nothing is deleted twice.
MPresentationView::~MPresentationView()
{
    deletePendingQuestions();
}

// Inserts spacer, slider, label and separator before the Regenerate action. As each goes directly
// before that action, they end up on the bar in the order of the calls.
void MPresentationView::setUpZoomGroup()
{
    QToolBar* bar = m_form->toolBar;
    QAction* before = m_form->actionRegenerate;

    auto* spacer = new QLabel(QStringLiteral("  "), bar);
    spacer->setAccessibleName(QStringLiteral("Spacer1"));
    bar->insertWidget(before, spacer);

    m_zoomSlider = new QSlider(Qt::Horizontal, bar);
    m_zoomSlider->setRange(0, maxZoomStep);
    m_zoomSlider->setMinimumWidth(50);
    m_zoomSlider->setMaximumSize(120, 120);
    m_zoomSlider->setToolTip(tr("Zoom"));
    m_zoomSlider->setAccessibleName(tr("Zoom"));
    m_zoomSlider->setFocusPolicy(Qt::StrongFocus);
    bar->insertWidget(before, m_zoomSlider);

    m_zoomLabel = new QLabel(bar);
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    // Reserves room for three digits, so the tool bar does not shift when the zoom text changes
    // its length.
    const QSize widest = m_zoomLabel->fontMetrics().size(0, QStringLiteral("  888% "));
    m_zoomLabel->setMinimumWidth(widest.width());
    m_zoomLabel->setMaximumHeight(widest.height());
    m_zoomLabel->setText(QString());
    bar->insertWidget(before, m_zoomLabel);
    bar->insertSeparator(before);
}

// Makes the tool bar usable from the keyboard: the buttons take the focus, pass their key presses
// to eventFilter, react to Return, and follow one another in a fixed tab order.
void MPresentationView::setUpToolBarButtons()
{
    QToolBar* bar = m_form->toolBar;
    for (QAction* action : toolBarActions()) {
        QWidget* button = bar->widgetForAction(action);
        if (!button)
            continue;
        button->setFocusPolicy(Qt::StrongFocus);
        button->installEventFilter(this);
        auto* onReturn = new QShortcut(QKeySequence(Qt::Key_Return), button);
        // Limits the shortcut to the button that has the focus. With a wider context the Return
        // shortcuts of all the buttons would be ambiguous.
        onReturn->setContext(Qt::WidgetShortcut);
        connect(onReturn, &QShortcut::activated, action, &QAction::trigger);
    }

    // The tab order follows this list, with the slider between the display options and Regenerate.
    // Discard, Replace and Add are not linked in here.
    const MPresentationViewForm& f = *m_form;
    QList<QWidget*> chain;
    for (QAction* action : {f.actionPrint, f.actionShowNumbers, f.actionShowDirections, f.actionShowLines,
                            f.actionShowAnswers, f.actionAutoHide})
        chain << bar->widgetForAction(action);
    chain << m_zoomSlider;
    for (QAction* action : {f.actionRegenerate, f.actionPrevious, f.actionJump, f.actionNext})
        chain << bar->widgetForAction(action);
    for (QAction* action : layoutActions())
        chain << bar->widgetForAction(action);
    for (qsizetype i = 1; i < chain.size(); ++i) {
        // An action without a button leaves a null in the chain, and both links that touch it are
        // skipped.
        if (chain[i - 1] && chain[i])
            QWidget::setTabOrder(chain[i - 1], chain[i]);
    }
}

// Parts -----------------------------------------------------------------------------------------

MDocument* MPresentationView::document() const
{
    return MDocument::application();
}

QString MPresentationView::productName()
{
    MProgramInfo info;
    info.loadEdition(MProgramInfo::buildEditionId);
    return info.fullNameTranslated;
}

// Any value without a case of its own counts as four questions, which also covers an unexpected
// number read from the settings.
int MPresentationView::shownCount(int setup)
{
    switch (setup) {
    case OneQuestion:
        return 1;
    case TwoLeftRight:
    case TwoTopBottom:
        return 2;
    case ThreeQuestions:
        return 3;
    default:
        return 4;
    }
}

// Gives null both for a slot out of range and for a slot with no new question. The window keeps
// ownership of what it returns.
MExpQuestion* MPresentationView::pendingQuestion(int slot) const
{
    return slot >= 0 && slot < slotCount ? m_pendingQuestions[slot] : nullptr;
}

// Maps a slot to its widget under the current layout. Slot 1 is the top right widget in most
// layouts but the bottom left one in TwoTopBottom. The result is null for a slot the layout does
// not show, so callers that use it unchecked must stay below shownCount(m_problemSetup).
MPresentationViewWidget* MPresentationView::slotWidget(int slot) const
{
    const MPresentationViewForm& f = *m_form;
    if (slot < 0 || slot >= shownCount(m_problemSetup))
        return nullptr;
    if (slot == 0)
        return f.questionWidgetTL;
    switch (m_problemSetup) {
    case TwoLeftRight:
        return f.questionWidgetTR;
    case TwoTopBottom:
        return f.questionWidgetBL;
    default: {
        MPresentationViewWidget* const order[] = {f.questionWidgetTL, f.questionWidgetTR, f.questionWidgetBL,
                                                  f.questionWidgetBR};
        return order[slot];
    }
    }
}

QList<QFrame*> MPresentationView::frames() const
{
    return {m_form->frameTL, m_form->frameTR, m_form->frameBL, m_form->frameBR};
}

QList<MPresentationViewWidget*> MPresentationView::questionWidgets() const
{
    return {m_form->questionWidgetTL, m_form->questionWidgetTR, m_form->questionWidgetBL, m_form->questionWidgetBR};
}

// The order must match the layout values, because setProblemSetup checks the action whose index
// equals the layout.
QList<QAction*> MPresentationView::layoutActions() const
{
    return {m_form->actionShowOneQuestion, m_form->actionShowTwoQuestionsLeftRight,
            m_form->actionShowTwoQuestionsTopBottom, m_form->actionShowThreeQuestions,
            m_form->actionShowFourQuestions};
}

QList<QAction*> MPresentationView::toolBarActions() const
{
    const MPresentationViewForm& f = *m_form;
    QList<QAction*> actions = {f.actionPrint,      f.actionShowNumbers, f.actionShowDirections, f.actionShowLines,
                               f.actionShowAnswers, f.actionAutoHide,   f.actionRegenerate,     f.actionDiscard,
                               f.actionReplace,    f.actionAdd,         f.actionPrevious,       f.actionJump,
                               f.actionNext};
    return actions + layoutActions();
}

// Showing ---------------------------------------------------------------------------------------------

void MPresentationView::showQuestions()
{
    MDocument* doc = document();
    const int shown = shownCount(m_problemSetup);
    for (int k = 0; k < shown; ++k) {
        // A new question waiting in the slot hides the document's own. Otherwise slot k shows
        // number m_currentNumber + k: from question 5, slots 0 to 2 show 5, 6 and 7. Past the last
        // question the lookup gives null, which is passed on so that the slot does not keep an
        // earlier question.
        MQuestion* question = m_pendingQuestions[k];
        if (!question && doc)
            question = doc->findQuestionByNumber(m_currentNumber + k);
        slotWidget(k)->setQuestion(question);
    }
    const MPresentationViewForm& f = *m_form;
    for (MPresentationViewWidget* widget : questionWidgets()) {
        widget->setPrintNumber(f.actionShowNumbers->isChecked() ? 1 : 0);
        widget->showAnswers(f.actionShowAnswers->isChecked() ? 1 : 0);
        widget->showLines(f.actionShowLines->isChecked() ? 1 : 0);
    }
    // Directions belong to the questions shown, so they are worked out again whenever those
    // change.
    on_actionShowDirections_toggled(f.actionShowDirections->isChecked());
}

void MPresentationView::on_actionShowDirections_toggled(bool checked)
{
    // All four are emptied first, so a slot that no longer has a question, or is no longer shown,
    // does not keep old directions.
    for (MPresentationViewWidget* widget : questionWidgets())
        widget->setDirections(CString());
    MDocument* doc = document();
    if (!checked || !doc)
        return;
    const int shown = shownCount(m_problemSetup);
    for (int k = 0; k < shown; ++k) {
        // Looks at the document's question even while a new one waits in the slot; the new one was
        // generated by the same set, so the directions hold for both.
        MExpQuestion* question = doc->findQuestionByNumber(m_currentNumber + k);
        if (MGenerator* set = question ? doc->generatorOfQuestion(question) : nullptr)
            slotWidget(k)->setDirections(set->effectiveDirections());
    }
}

void MPresentationView::on_actionShowNumbers_toggled(bool checked)
{
    for (MPresentationViewWidget* widget : questionWidgets())
        widget->setPrintNumber(checked ? 1 : 0);
}

void MPresentationView::on_actionShowLines_toggled(bool checked)
{
    for (MPresentationViewWidget* widget : questionWidgets())
        widget->showLines(checked ? 1 : 0);
}

void MPresentationView::on_actionShowAnswers_toggled(bool checked)
{
    for (MPresentationViewWidget* widget : questionWidgets())
        widget->showAnswers(checked ? 1 : 0);
}

// Switches the layout. The member is set first because showQuestions and updateRegenerateAction
// read it. The Previous, Next and Jump actions need no update, since they depend on the current
// number and not on how many questions are shown.
void MPresentationView::setProblemSetup(int setup)
{
    m_problemSetup = setup;
    const MPresentationViewForm& f = *m_form;
    for (QSplitter* splitter : {f.splitter, f.splitter_2, f.splitter_3})
        splitter->setSizes(equalHalves);

    const int shown = shownCount(setup);
    // One question uses only the top left frame and TwoTopBottom adds the bottom left one; the
    // other layouts need the right column. With three questions the bottom right frame alone stays
    // hidden.
    const bool rightColumn = setup != OneQuestion && setup != TwoTopBottom;
    f.frameTL->setVisible(true);
    f.frameTR->setVisible(rightColumn);
    f.frameBL->setVisible(setup == TwoTopBottom || shown >= 3);
    f.frameBR->setVisible(shown == 4);
    f.splitter_2->setVisible(rightColumn);

    const QList<QAction*> layouts = layoutActions();
    // Sets every layout action, so the chosen one ends up checked even if the click on it has just
    // unchecked it.
    for (int i = 0; i < layouts.size(); ++i)
        layouts[i]->setChecked(i == setup);
    showQuestions();
    updateRegenerateAction();
}

void MPresentationView::on_actionShowOneQuestion_triggered()
{
    setProblemSetup(OneQuestion);
}

void MPresentationView::on_actionShowTwoQuestionsLeftRight_triggered()
{
    setProblemSetup(TwoLeftRight);
}

void MPresentationView::on_actionShowTwoQuestionsTopBottom_triggered()
{
    setProblemSetup(TwoTopBottom);
}

void MPresentationView::on_actionShowThreeQuestions_triggered()
{
    setProblemSetup(ThreeQuestions);
}

void MPresentationView::on_actionShowFourQuestions_triggered()
{
    setProblemSetup(FourQuestions);
}

// Moving --------------------------------------------------------------------------------------------------

void MPresentationView::updateNavigation()
{
    MDocument* doc = document();
    const MPresentationViewForm& f = *m_form;
    f.actionPrevious->setEnabled(doc && doc->findQuestionByNumber(m_currentNumber - 1));
    // Moving goes by one question however many are shown. With five questions and four slots
    // starting at 4, slots 2 and 3 are empty, yet Next still leads to 5.
    f.actionNext->setEnabled(doc && doc->findQuestionByNumber(m_currentNumber + 1));
    f.actionJump->setEnabled(doc && doc->questionCount() > 1);
}

// Finds the document's question for a slot and the set that can make another like it. Both members
// are empty if there is no such question, or if its set is read-only or custom; callers test set.
// The lookup goes by number, so it must be made before the document is renumbered.
MPresentationView::SlotTarget MPresentationView::regenerableTarget(int slot) const
{
    MDocument* doc = document();
    MExpQuestion* question = doc ? doc->findQuestionByNumber(m_currentNumber + slot) : nullptr;
    MGenerator* set = question ? doc->generatorOfQuestion(question) : nullptr;
    if (!set || dynamic_cast<MReadOnlyGenerator*>(set) || MCustomQuestionHook::instance().isCustomSet(set))
        return {};
    return {question, set};
}

// One shown question that can be made anew is enough to enable the action;
// on_actionRegenerate_triggered passes over the other slots.
void MPresentationView::updateRegenerateAction()
{
    bool any = false;
    const int shown = shownCount(m_problemSetup);
    for (int k = 0; k < shown && !any; ++k)
        any = regenerableTarget(k).set != nullptr;
    m_form->actionRegenerate->setEnabled(any);
}

// Switches between browsing and deciding about new questions. While new ones wait, the actions for
// moving and for changing the layout are hidden, because each waiting question belongs to a slot
// counted from m_currentNumber. Regenerate is left visible, so it can be used again to get other
// questions.
void MPresentationView::showNavigation(bool on)
{
    m_pending = !on;
    const MPresentationViewForm& f = *m_form;
    for (QAction* action : {f.actionDiscard, f.actionReplace, f.actionAdd})
        action->setVisible(!on);
    for (QAction* action : {f.actionPrevious, f.actionNext, f.actionJump})
        action->setVisible(on);
    for (QAction* action : layoutActions())
        action->setVisible(on);
}

// Works through the action, whose state showQuestions copies to the widgets, so callers run it
// before showQuestions to keep the next question's answer from appearing.
void MPresentationView::autoHideAnswers()
{
    if (m_form->actionAutoHide->isChecked() && m_form->actionShowAnswers->isChecked())
        m_form->actionShowAnswers->setChecked(false);
}

// A number the document does not have leaves everything as it is, so the callers need not check
// for the first or last question.
void MPresentationView::moveTo(int target)
{
    MDocument* doc = document();
    if (!doc || !doc->findQuestionByNumber(target))
        return;
    autoHideAnswers();
    m_currentNumber = target;
    showQuestions();
    updateNavigation();
    updateRegenerateAction();
}

void MPresentationView::on_actionPrevious_triggered()
{
    moveTo(m_currentNumber - 1);
}

void MPresentationView::on_actionNext_triggered()
{
    moveTo(m_currentNumber + 1);
}

void MPresentationView::on_actionJump_triggered()
{
    MDocument* doc = document();
    if (!doc)
        return;
    const int first = doc->startNumber();
    // The last number is inclusive: a document starting at 11 with 10 questions offers 11-20.
    const int last = first + doc->questionCount() - 1;
    const QString label = QStringLiteral("Jump to problem # (%1-%2):").arg(first).arg(last);
    int chosen = m_currentNumber;
    if (!promptInt(this, productName(), label, m_currentNumber, first, last, 1, &chosen,
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint))
        return;
    moveTo(chosen);
}

// New questions ----------------------------------------------------------------------------------------

void MPresentationView::deletePendingQuestions()
{
    // Taken by reference so that the slot itself becomes null, which makes repeated calls
    // harmless.
    for (MExpQuestion*& question : m_pendingQuestions) {
        delete question;
        question = nullptr;
    }
}

void MPresentationView::on_actionRegenerate_triggered()
{
    showNavigation(false);
    const int shown = shownCount(m_problemSetup);
    for (int k = 0; k < shown; ++k) {
        const SlotTarget target = regenerableTarget(k);
        if (!target.set)
            continue;
        // Tries again while the new question equals the one in the document. When the tries run
        // out, the last one is kept although it is equal, since a set with few possible questions
        // may have no other.
        for (int attempt = 0; attempt < regenerateTries; ++attempt) {
            // Frees the previous try, or on the first pass the question left from an earlier
            // Regenerate.
            delete m_pendingQuestions[k];
            m_pendingQuestions[k] = target.set->generateCheckedQuestion();
            // The set produced nothing; the slot stays null and goes on showing the document's
            // question.
            if (!m_pendingQuestions[k])
                break;
            // Gives the new question the number of the one it stands in for, so the slot's number
            // stays the same on screen.
            m_pendingQuestions[k]->setNumber(m_currentNumber + k);
            if (!m_pendingQuestions[k]->identityEquals(*target.question))
                break;
        }
    }
    autoHideAnswers();
    showQuestions();
}

void MPresentationView::on_actionReplace_triggered()
{
    showNavigation(true);
    // Every slot's question and set are found before any of them changes.
    std::array<SlotTarget, slotCount> targets;
    for (int k = 0; k < slotCount; ++k) {
        if (m_pendingQuestions[k])
            targets[k] = regenerableTarget(k);
    }
    for (int k = 0; k < slotCount; ++k) {
        // Empties the slot before the question is handed over, so the window no longer owns it
        // whatever the outcome. It is deleted here only if no set was found or the set turned it
        // down.
        MExpQuestion* pending = std::exchange(m_pendingQuestions[k], nullptr);
        if (pending && !(targets[k].set && targets[k].set->replaceQuestion(targets[k].question, pending)))
            delete pending;
    }
    if (MDocument* doc = document()) {
        doc->setAnswersRevealed(doc->answersRevealed());
        doc->setModified(true);
    }
    // The slots hold no new questions any more, so this shows what the document now has under the
    // same numbers.
    showQuestions();
}

void MPresentationView::on_actionAdd_triggered()
{
    showNavigation(true);
    // Found first: an added question takes a number that a later slot's question still carries.
    std::array<SlotTarget, slotCount> targets;
    for (int k = 0; k < slotCount; ++k) {
        if (m_pendingQuestions[k])
            targets[k] = regenerableTarget(k);
    }
    for (int k = 0; k < slotCount; ++k) {
        MExpQuestion* pending = std::exchange(m_pendingQuestions[k], nullptr);
        // The set may turn the question down, and then it still has to be deleted here. After a
        // true result it must be left alone.
        if (pending && !(targets[k].set && targets[k].set->addQuestionIfAcceptable(pending)))
            delete pending;
    }
    if (MDocument* doc = document()) {
        doc->setAnswersRevealed(doc->answersRevealed());
        // Runs once after the last slot, when all accepted questions are in their sets.
        doc->renumberQuestionSets();
        doc->setModified(true);
    }
    showQuestions();
    // Adding raises the question count, unlike replacing: a document that had a single question
    // can now enable Next and Jump.
    updateNavigation();
}

void MPresentationView::on_actionDiscard_triggered()
{
    showNavigation(true);
    deletePendingQuestions();
    showQuestions();
}

// Zoom, splitters, tool bar, colours ----------------------------------------------------------------------

void MPresentationView::onZoomChanged(int value)
{
    // Step 0 is 100 % and each step adds 25, so step 4 gives 200 %.
    const int zoom = 100 + 25 * value;
    m_zoomLabel->setText(QString::asprintf(" %i%%", zoom));
    for (MPresentationViewWidget* widget : questionWidgets())
        widget->setZoom(zoom);
}

void MPresentationView::stepZoom(int delta)
{
    // The slider keeps the value within its range, so stepping past either end does nothing. Its
    // signal brings the change to onZoomChanged.
    m_zoomSlider->setValue(m_zoomSlider->value() + delta);
}

void MPresentationView::onToolbarOrientationChanged(Qt::Orientation orientation)
{
    // Length and thickness change places with the orientation: 50 to 120 along the bar, 19 across
    // it.
    m_zoomSlider->setOrientation(orientation);
    if (orientation == Qt::Horizontal) {
        m_zoomSlider->setMinimumSize(50, 19);
        m_zoomSlider->setMaximumSize(120, 19);
    } else {
        m_zoomSlider->setMinimumSize(19, 50);
        m_zoomSlider->setMaximumSize(19, 120);
    }
}

// Keeps the dividers of the two splitters in line by copying the sizes of the one moved to the
// other. It relies on sender(), so a direct call, which has no sender, does nothing.
void MPresentationView::on_splitterMoved()
{
    auto* from = qobject_cast<QSplitter*>(sender());
    if (!from || (from != m_form->splitter && from != m_form->splitter_2))
        return;
    QSplitter* other = from == m_form->splitter ? m_form->splitter_2 : m_form->splitter;
    // Keeps the other splitter silent while it takes the sizes, so the copy cannot lead back here.
    const QSignalBlocker blocker(other);
    other->setSizes(from->sizes());
}

void MPresentationView::updateForDarkLightMode()
{
    const bool dark = platformIsDarkColorScheme();
    const auto& icons = dark ? m_darkIcons : m_lightIcons;
    const MPresentationViewForm& f = *m_form;
    f.actionPrint->setIcon(icons[PrintIcon]);
    f.actionShowAnswers->setIcon(icons[ShowAnswersIcon]);
    f.actionAutoHide->setIcon(icons[AutoHideIcon]);
    f.actionShowDirections->setIcon(icons[ShowDirectionsIcon]);
    f.actionShowLines->setIcon(icons[ShowLinesIcon]);
    f.actionShowNumbers->setIcon(icons[ShowNumbersIcon]);

    // Starts from the application's current palette, so colours other than the background follow
    // the new mode. The frames stay light in dark mode too, only slightly greyer (240 instead of
    // 255).
    QPalette palette = QApplication::palette("QFrame");
    const int grey = dark ? 240 : 255;
    palette.setColor(QPalette::All, QPalette::Window, QColor(grey, grey, grey));
    for (QFrame* frame : frames())
        frame->setPalette(palette);
}

// Keys ---------------------------------------------------------------------------------------------------------

bool MPresentationView::eventFilter(QObject* watched, QEvent* event)
{
    // Gets the events of the menu bar, the zoom slider and the tool bar buttons, on which the
    // filter is installed. A paint event is only used as the moment to check the focus and goes on
    // to be handled as usual.
    if (watched == m_form->menuBar && event->type() == QEvent::Paint) {
        // The menu bar keeps the focus after Alt; without an open menu the window takes it back.
        if (m_form->menuBar->hasFocus() && !m_form->menuBar->activeAction())
            setFocus();
    } else if (event->type() == QEvent::KeyPress) {
        // Returning true keeps a key from the watched widget, so an arrow key does not also move
        // the slider by its own rules.
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool alt = key->modifiers() & Qt::AltModifier;
        switch (key->key()) {
        case Qt::Key_Escape:
            close();
            return true;
        case Qt::Key_Plus:
        // On many keyboards plus is typed as Shift with the equals key, so the plain key zooms in
        // as well.
        case Qt::Key_Equal:
        case Qt::Key_Up:
            stepZoom(1);
            return true;
        case Qt::Key_Minus:
        case Qt::Key_Down:
            stepZoom(-1);
            return true;
        case Qt::Key_Right:
        case Qt::Key_Left: {
            const int step = key->key() == Qt::Key_Right ? 1 : -1;
            if (alt)
                stepZoom(step);
            else if (!m_pending) // new questions wait for their own slots' questions
                moveTo(m_currentNumber + step);
            // The key is used up even when nothing moves, as while new questions wait.
            return true;
        }
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Settings and closing -----------------------------------------------------------------------------------------

void MPresentationView::loadSettings()
{
    // Without saved settings the window shows one question with number, directions and lines,
    // keeps the answer hidden and has auto-hide on.
    QSettings settings;
    settings.beginGroup(QLatin1String(isolateGroup));
    const int autoHide = settings.value(QLatin1String(autoHideAnswerKey), 1).toInt();
    const int printAnswer = settings.value(QLatin1String(printAnswerKey), 0).toInt();
    setProblemSetup(settings.value(QLatin1String(nUpKey), 0).toInt());
    m_defaultPrintOrientation = settings.value(QLatin1String(defaultPrintOrientationKey), 0).toInt();
    m_zoomSlider->setValue(settings.value(QLatin1String(sizeKey), defaultZoomStep).toInt());
    const MPresentationViewForm& f = *m_form;
    f.actionShowNumbers->setChecked(settings.value(QLatin1String(printNumberKey), 1).toInt() != 0);
    f.actionShowDirections->setChecked(settings.value(QLatin1String(printDirectionsKey), 1).toInt() != 0);
    // Auto-hide wins over a saved visible answer: with both stored as 1 the window opens with the
    // answers hidden.
    f.actionShowAnswers->setChecked(autoHide == 0 && printAnswer != 0);
    f.actionAutoHide->setChecked(autoHide != 0);
    f.actionShowLines->setChecked(settings.value(QLatin1String(drawLinesKey), 1).toInt() != 0);
    settings.beginGroup(QLatin1String(windowGroup));
    // Without saved bytes the restore calls change nothing, so the first window stays maximized as
    // the constructor set it. The version 0 for the state must be the one saveSettings passes.
    restoreGeometry(settings.value(QLatin1String(geometryKey)).toByteArray());
    restoreState(settings.value(QLatin1String(stateKey)).toByteArray(), 0);
    settings.endGroup();
    settings.endGroup();

    // A restored state can include a hidden tool bar, and with its toggle action invisible there
    // would be no way to bring it back.
    if (f.toolBar->isHidden())
        f.toolBar->show();
    // Docks the bar at the top if the restored state left it in none of the four areas.
    const Qt::ToolBarArea area = toolBarArea(f.toolBar);
    if (area != Qt::LeftToolBarArea && area != Qt::RightToolBarArea && area != Qt::TopToolBarArea
        && area != Qt::BottomToolBarArea)
        addToolBar(Qt::TopToolBarArea, f.toolBar);
}

// Writes the keys loadSettings reads, in the same nested groups, with check states as 1 or 0. A
// key added in one method needs its partner in the other.
void MPresentationView::saveSettings()
{
    const MPresentationViewForm& f = *m_form;
    QSettings settings;
    settings.beginGroup(QLatin1String(isolateGroup));
    settings.setValue(QLatin1String(printNumberKey), f.actionShowNumbers->isChecked() ? 1 : 0);
    settings.setValue(QLatin1String(printDirectionsKey), f.actionShowDirections->isChecked() ? 1 : 0);
    settings.setValue(QLatin1String(printAnswerKey), f.actionShowAnswers->isChecked() ? 1 : 0);
    settings.setValue(QLatin1String(autoHideAnswerKey), f.actionAutoHide->isChecked() ? 1 : 0);
    settings.setValue(QLatin1String(drawLinesKey), f.actionShowLines->isChecked() ? 1 : 0);
    settings.setValue(QLatin1String(sizeKey), m_zoomSlider->value());
    settings.setValue(QLatin1String(nUpKey), m_problemSetup);
    settings.setValue(QLatin1String(defaultPrintOrientationKey), m_defaultPrintOrientation);
    settings.beginGroup(QLatin1String(windowGroup));
    settings.setValue(QLatin1String(geometryKey), saveGeometry());
    settings.setValue(QLatin1String(stateKey), saveState(0));
    settings.endGroup();
    settings.endGroup();
}

void MPresentationView::closeEvent(QCloseEvent* event)
{
    // Saved first, while the window still has its geometry, layout and check states.
    saveSettings();
    if (MDocument* doc = document())
        doc->setAnswersRevealed(m_answersRevealedAtOpen);
    // The widgets let go of their questions before the new ones among them are deleted.
    for (MPresentationViewWidget* widget : questionWidgets())
        widget->setQuestion(nullptr);
    deletePendingQuestions();
    event->accept();
}
