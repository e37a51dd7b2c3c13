// The main window: construction, appearance, start-up, reactions to document changes and close.

#include "mainwindow.h"
#include "maboutbox.h"
#include "mdocument.h"
#include "mgenerator.h"
#include "mglobalobject.h"
#include "mgraphdialog.h"
#include "mlogfile.h"
#include "mlumointerface.h"
#include "mpreferences.h"
#include "mprograminfo.h"
#include "mreadonlygenerator.h"
#include "mscreenassignment.h"
#include "msystemwatcher.h"
#include "mtopicactivation.h"
#include "mtopiccatalogue.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// Entry i fills m_icons[i], so the order has to match the constants used to index m_icons: "Make
// Longer" stands at position 1 and is read back through MakeLongerIcon. The constructor reads
// IconPairCount entries, so a new icon needs a name here and a constant at the same position.
const char* const iconFiles[] = {
    "Scramble Questions", "Make Longer", "Make Shorter",  "Dist Dead Space", "New",
    "Open",               "Save",        "Merge",         "Print",           "Show Hide",
    "Scramble Answers",   "Multiple Choice", "Free Response", "Presentation View", "Punch Holes",
};

QIcon toolbarIcon(const QString& name)
{
    return QIcon(QStringLiteral(":/res/Toolbar/") + name + QStringLiteral(".svg"));
}

} // namespace

// The steps build on one another. setupUi creates the widgets and actions; addToolBarExtras and
// buildScrambleMenu add the buttons that the shortcut, tab order, icon size and colour steps then
// use; and the catalogue has to exist before updateTopicList asks it to fill the list. A step
// moved further up can reach for something that is not there yet.
MainWindow::MainWindow(QWidget* parent) : MUndoRedoWindow(parent), m_ui(std::make_unique<MainWindowUi>())
{
    m_watcher = new MSystemWatcher(this, this);
    for (int i = 0; i < IconPairCount; ++i) {
        // Each name stands for two pictures: "Save" loads Save.svg for light mode and Save
        // Dark.svg for dark mode. This runs before buildScrambleMenu, which already takes an icon
        // from the array.
        const QString name = QLatin1String(iconFiles[i]);
        m_icons[i].light = toolbarIcon(name);
        m_icons[i].dark = toolbarIcon(name + QStringLiteral(" Dark"));
    }
    m_ui->setupUi(this);

    m_savedScrollPosition = m_ui->scrollArea->verticalScrollBar()->value();
    // Both panes can be made smaller but not dragged shut.
    m_ui->splitter->setCollapsible(0, false);
    m_ui->splitter->setCollapsible(1, false);
    updateStatusLabels();

    addToolBarExtras();
    buildScrambleMenu();
    nameToolBarButtons();
    addToolBarShortcuts();
    setTabOrder();
    createRecentFileActions();
    setStandardShortcuts();

    // setChecked does not emit triggered, so on_actionLargeToolbarIcons_triggered stays out of
    // this and the size is applied by the call below.
    m_ui->actionLargeToolbarIcons->setChecked(MPreferences::global().largeToolbarIcons != 0);
    updateToolbarIconSize();

    const QString product = MGlobalObject::application().programInfo().fullNameTranslated;
    m_ui->actionAbout->setText(tr("About %1...").arg(product));
    m_ui->actionAbout->setToolTip(tr("About %1").arg(product));

    resetUndoHistory();
    markSavedPoint();

    createQuestionSetActions();
    connect(m_ui->currentGenerators->model(), &QAbstractItemModel::rowsMoved, this, &MainWindow::onSetDragAndDrop);

    m_catalogue = std::make_unique<MTopicCatalogue>();
    // A stored value of 1 selects the second entry, any other value the first. The choice is made
    // before the signal is connected, so the list is filled once, by the direct call, and not a
    // second time by the combo box.
    m_ui->listOrder->setCurrentIndex(MPreferences::global().sortBy == 1 ? 1 : 0);
    updateTopicList();
    connect(m_ui->searchFilter, &QLineEdit::textChanged, this, &MainWindow::updateTopicList);
    connect(m_ui->listOrder, &QComboBox::currentIndexChanged, this, &MainWindow::updateTopicList);

    if (m_docChangedListenerId == 0)
        setDocChangedSignalConnected(true);

    // Leaving through close sends the command through closeEvent, with its question about unsaved
    // work and its saving of settings.
    connect(m_ui->actionExit, &QAction::triggered, this, &QWidget::close);
    connect(m_ui->scrollArea->verticalScrollBar(), &QScrollBar::actionTriggered, this,
            &MainWindow::saveAssignmentScrollPosition);
    pageView()->setMainWindow(this);
    connect(pageView(), &MScreenAssignment::generatorSelected, this, &MainWindow::selectGenerator);
    connect(pageView(), &MScreenAssignment::scrollPositionToSave, this, &MainWindow::saveAssignmentScrollPosition);

    // A filter on qApp sees the events of every object in the main thread, so eventFilter has to
    // check which object it was called for. An event for one of the other objects listed can pass
    // through twice, first by way of qApp and then by way of the object itself.
    for (QObject* watched : std::initializer_list<QObject*>{m_ui->searchFilter, m_ui->scrollArea, pageView(),
                                                            qApp, m_ui->currentGenerators, m_ui->dockWidget})
        watched->installEventFilter(this);

    // Called once by hand because paletteChanged reports later changes only. It follows the
    // filling of the topic list, as it also colours the catalogue's no-match row.
    toggleLightDarkMode();
    connect(m_watcher, &MSystemWatcher::paletteChanged, this, &MainWindow::toggleLightDarkMode);
    m_ui->searchFilter->setFocus();
    setCurrentFile(QString());
    // Puts loadSettings off until the event loop runs, when the constructor has returned and the
    // window is complete.
    QTimer::singleShot(0, this, &MainWindow::loadSettings);

    updateActions();

    // The online service's sign-in state decides its two commands.
    MLumoInterface& lumo = MGlobalObject::application().lumoInterface();
    connect(&lumo, &MLumoInterface::signedIn, this, &MainWindow::updateLumoSignedInStatus);
    connect(&lumo, &MLumoInterface::signedOut, this, &MainWindow::updateLumoSignedInStatus);
    // The two signals tell of changes from now on; this call picks up the state that already
    // holds.
    updateLumoSignedInStatus();
}

MainWindow::~MainWindow()
{
    // qApp outlives the window and keeps delivering events, so the filters come off while the
    // members that eventFilter may use still exist.
    for (QObject* watched : std::initializer_list<QObject*>{qApp, m_ui->searchFilter, m_ui->scrollArea, pageView(),
                                                            m_ui->currentGenerators, m_ui->dockWidget})
        watched->removeEventFilter(this);
    // The listener holds a pointer to this window. Left in the registry, it would call into a
    // destroyed object at the next document change.
    setDocChangedSignalConnected(false);
    // Before the list widget: the catalogue takes its rows back out of it.
    m_catalogue.reset();
}

MDocument& MainWindow::document() const
{
    return MGlobalObject::application().document();
}

MScreenAssignment* MainWindow::pageView() const
{
    return m_ui->scrollAreaWidgetContents;
}

// Construction steps --------------------------------------------------------------------------------

void MainWindow::addToolBarExtras()
{
    QToolBar* bar = m_ui->mainToolBar;
    bar->addSeparator();
    bar->addWidget(new QLabel(tr("Zoom:") + QLatin1Char(' '), bar));
    m_zoomCombo = new QComboBox(bar);
    // The items go in before the signal is connected, so filling the box does not call
    // onZoomComboChanged. Each item carries its number as data: "80%" holds 80, and the text need
    // not be parsed.
    for (int percent : {25, 50, 80, 100, 120, 150, 200})
        m_zoomCombo->addItem(QStringLiteral("%1%").arg(percent), percent);
    m_zoomCombo->setAccessibleName(tr("Zoom"));
    connect(m_zoomCombo, &QComboBox::currentIndexChanged, this, &MainWindow::onZoomComboChanged);
    bar->addWidget(m_zoomCombo);
    bar->addSeparator();

    m_desiredLengthButton = new QPushButton(tr("Desired Length"), bar);
    m_desiredLengthButton->setObjectName(QStringLiteral("DesiredLengthButton"));
    m_desiredLengthButton->setFocusPolicy(Qt::StrongFocus);
    auto* lengthMenu = new QMenu(m_desiredLengthButton);
    // The page count travels in the action's data, so the single connection on the menu serves all
    // ten entries.
    for (int pages = 1; pages <= 10; ++pages) {
        QAction* action = lengthMenu->addAction(pages == 1 ? tr("1 page") : tr("%1 pages").arg(pages));
        action->setData(pages);
    }
    connect(lengthMenu, &QMenu::triggered, this, &MainWindow::onDesiredLengthChanged);
    m_desiredLengthButton->setMenu(lengthMenu);
    bar->addWidget(m_desiredLengthButton);
    bar->addSeparator();

    bar->addWidget(new QLabel(tr("Columns:") + QLatin1Char(' '), bar));
    m_columnsCombo = new QComboBox(bar);
    m_columnsCombo->addItem(QStringLiteral("1"), 1);
    m_columnsCombo->addItem(QStringLiteral("2"), 2);
    m_columnsCombo->setAccessibleName(tr("Columns"));
    connect(m_columnsCombo, &QComboBox::currentIndexChanged, this, &MainWindow::onNumColumnsComboChanged);
    bar->addWidget(m_columnsCombo);
    // Blocks the signal until the function ends. Without it, a document with two columns would
    // move the box from index 0 to 1 and call onNumColumnsComboChanged in the middle of
    // construction.
    const QSignalBlocker blocker(m_columnsCombo);
    setColumnsComboFromDocument();
}

void MainWindow::buildScrambleMenu()
{
    m_scrambleMenu = new QMenu(tr("Scramble Menu"), this);
    m_scrambleMenu->addAction(m_ui->actionScrambleQuestionsByDirections);
    m_scrambleMenu->addAction(m_ui->actionScrambleQuestionsBySet);
    m_scrambleMenu->addAction(m_ui->actionScrambleQuestionsAll);
    m_scrambleMenu->addAction(m_ui->actionConsolidateQuestionSets);
    m_scrambleMenu->addAction(m_ui->actionRegroupByDirections);
    m_scrambleMenu->setDefaultAction(m_ui->actionScrambleQuestionsBySet);
    // Styles draw the default entry in bold but size the menu from the action's font: give it the
    // bold font so that its text is not cut short.
    QFont bold = m_ui->actionScrambleQuestionsBySet->font();
    bold.setBold(true);
    m_ui->actionScrambleQuestionsBySet->setFont(bold);
    // The same menu serves both the action here and the toolbar button below, so its entries are
    // set up in one place.
    m_ui->actionScrambleQuestions->setMenu(m_scrambleMenu);

    m_scrambleButton = new QToolButton(this);
    m_scrambleButton->setObjectName(QStringLiteral("ScrambleQuestionsButton"));
    m_scrambleButton->setAccessibleName(tr("Scramble"));
    m_scrambleButton->setIcon(m_icons[ScrambleQuestionsIcon].light);
    m_scrambleButton->setToolTip(tr("Scramble questions within each set"));
    m_scrambleButton->setMenu(m_scrambleMenu);
    // Splits the button in two: the main part triggers scrambling within each set, the arrow opens
    // the menu with the other ways. The click goes through the action, which does nothing while it
    // is disabled.
    m_scrambleButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_scrambleButton->setFocusPolicy(Qt::StrongFocus);
    connect(m_scrambleButton, &QToolButton::clicked, m_ui->actionScrambleQuestionsBySet, &QAction::trigger);
    // Inserted before actionScrambleChoices, which fixes its place on the bar. setTabOrder puts it
    // at the same point in the keyboard order.
    m_ui->mainToolBar->insertWidget(m_ui->actionScrambleChoices, m_scrambleButton);
}

void MainWindow::nameToolBarButtons()
{
    const struct
    {
        QAction* action;
        const char* name;
    } buttons[] = {
        {m_ui->actionNew, "NewToolbarButton"},
        {m_ui->actionOpen, "OpenToolbarButton"},
        {m_ui->actionSave, "SaveToolbarButton"},
        {m_ui->actionMerge, "MergeToolbarButton"},
        {m_ui->actionPrint, "PrintToolbarButton"},
        {m_ui->actionUndo, "UndoToolbarButton"},
        {m_ui->actionRedo, "RedoToolbarButton"},
        {m_ui->actionScale, "ScaleAssignmentToolbarButton"},
        {m_ui->actionModifyHeading, "ModifyHeadingToolbarButton"},
        {m_ui->actionStartingNumber, "StartingNumberToolbarButton"},
        {m_ui->actionToggleAnswers, "ToggleAnswersToolbarButton"},
        {m_ui->actionScrambleChoices, "ScrambleChoicesToolbarButton"},
        {m_ui->actionRegenerateAll, "RegenerateAllToolbarButton"},
        {m_ui->actionAllMultipleChoice, "ChangeToMultipleChoiceToolbarButton"},
        {m_ui->actionAllFreeResponse, "ChangeToFreeResponseToolbarButton"},
        {m_ui->actionPresentation_View, "PresentationViewToolbarButton"},
        {m_ui->actionPunchHoles, "PunchHolesToolbarButton"},
        {m_ui->actionHelp, "HelpToolbarButton"},
    };
    for (const auto& entry : buttons) {
        // The toolbar makes these buttons itself, and widgetForAction is the way to reach them; it
        // gives null for an action that is not on the bar. Qt creates them without keyboard focus,
        // so the focus policy is needed for the tab order and for the Return shortcuts, which work
        // on a focused button.
        if (QWidget* button = m_ui->mainToolBar->widgetForAction(entry.action)) {
            button->setObjectName(QLatin1String(entry.name));
            button->setFocusPolicy(Qt::StrongFocus);
        }
    }
}

void MainWindow::addToolBarShortcuts()
{
    QAction* const returnActions[] = {
        m_ui->actionNew,           m_ui->actionOpen,          m_ui->actionSave,
        m_ui->actionMerge,         m_ui->actionPrint,         m_ui->actionUndo,
        m_ui->actionRedo,          m_ui->actionScale,         m_ui->actionModifyHeading,
        m_ui->actionStartingNumber, m_ui->actionToggleAnswers, m_ui->actionScrambleChoices,
        m_ui->actionRegenerateAll, m_ui->actionAllMultipleChoice, m_ui->actionAllFreeResponse,
        m_ui->actionPresentation_View, m_ui->actionPunchHoles, m_ui->actionHelp,
    };
    for (QAction* action : returnActions) {
        QWidget* button = m_ui->mainToolBar->widgetForAction(action);
        if (!button)
            continue;
        auto* onReturn = new QShortcut(QKeySequence(Qt::Key_Return), button);
        // Restricts the shortcut to the button that has the focus. With a wider context the many
        // Return shortcuts in this window would be ambiguous, and Qt would not activate any of
        // them.
        onReturn->setContext(Qt::WidgetShortcut);
        connect(onReturn, &QShortcut::activated, action, &QAction::trigger);
        // Qt treats the Enter key of the number pad as a different key from Return, so these two
        // buttons get a second shortcut for it.
        if (action == m_ui->actionModifyHeading || action == m_ui->actionScrambleChoices) {
            auto* onEnter = new QShortcut(QKeySequence(Qt::Key_Enter), button);
            onEnter->setContext(Qt::WidgetShortcut);
            connect(onEnter, &QShortcut::activated, action, &QAction::trigger);
        }
    }
    // Down opens the menu from the keyboard, since activating the button itself scrambles at once.
    auto* scrambleDown = new QShortcut(QKeySequence(Qt::Key_Down), m_scrambleButton);
    scrambleDown->setContext(Qt::WidgetWithChildrenShortcut);
    connect(scrambleDown, &QShortcut::activated, m_scrambleButton, &QToolButton::showMenu);
    auto* lengthDown = new QShortcut(QKeySequence(Qt::Key_Down), m_desiredLengthButton);
    lengthDown->setContext(Qt::WidgetWithChildrenShortcut);
    connect(lengthDown, &QShortcut::activated, m_desiredLengthButton, &QPushButton::showMenu);
    // These buttons are given no action in this function, so Return clicks the button itself. A
    // disabled button ignores the click.
    for (QToolButton* button : {m_ui->onePageShorter, m_ui->onePageLonger, m_ui->respaceWithinEachPage}) {
        auto* onReturn = new QShortcut(QKeySequence(Qt::Key_Return), button);
        onReturn->setContext(Qt::WidgetShortcut);
        connect(onReturn, &QShortcut::activated, button, &QToolButton::click);
    }
}

// Links neighbours pairwise, in one chain for the dock and page view and one for the toolbar. The
// calls inside name QWidget explicitly because this method hides the static function of the same
// name.
void MainWindow::setTabOrder()
{
    const QList<QWidget*> dock = {m_ui->searchFilter, m_ui->listOrder, m_ui->listWidget,
                                  m_ui->onePageShorter, m_ui->onePageLonger, m_ui->respaceWithinEachPage,
                                  m_ui->currentGenerators, pageView()};
    for (qsizetype i = 1; i < dock.size(); ++i)
        QWidget::setTabOrder(dock[i - 1], dock[i]);

    QList<QWidget*> bar = {m_desiredLengthButton};
    QAction* const order[] = {
        m_ui->actionNew,   m_ui->actionOpen, m_ui->actionSave,  m_ui->actionMerge, m_ui->actionPrint,
        m_ui->actionUndo,  m_ui->actionRedo, m_ui->actionScale, m_ui->actionModifyHeading,
        m_ui->actionStartingNumber, m_ui->actionToggleAnswers,
    };
    for (QAction* action : order)
        bar << m_ui->mainToolBar->widgetForAction(action);
    bar << m_scrambleButton;
    for (QAction* action : {m_ui->actionScrambleChoices, m_ui->actionRegenerateAll, m_ui->actionAllMultipleChoice,
                            m_ui->actionAllFreeResponse, m_ui->actionPresentation_View, m_ui->actionPunchHoles,
                            m_ui->actionHelp})
        bar << m_ui->mainToolBar->widgetForAction(action);
    for (qsizetype i = 1; i < bar.size(); ++i) {
        // widgetForAction gives null for an action without a button on the bar, and a pair with a
        // null in it is left out.
        if (bar[i - 1] && bar[i])
            QWidget::setTabOrder(bar[i - 1], bar[i]);
    }
}

void MainWindow::createRecentFileActions()
{
    // The entries are made once and start hidden. Inserting each one before Exit keeps them in
    // ascending order, and the separator, inserted last, lands between them and Exit.
    for (int i = 0; i < 4; ++i) {
        auto* action = new QAction(tr("Sample %1").arg(i), this);
        action->setVisible(false);
        connect(action, &QAction::triggered, this, &MainWindow::onRecentFile_triggered);
        m_ui->menu_File->insertAction(m_ui->actionExit, action);
        m_recentFileActions << action;
    }
    m_recentFileSeparator = new QAction(this);
    m_recentFileSeparator->setSeparator(true);
    m_ui->menu_File->insertAction(m_ui->actionExit, m_recentFileSeparator);
}

void MainWindow::setStandardShortcuts()
{
    // The standard keys follow the platform: Save is Ctrl+S on Windows and Command+S on macOS.
    // Where a platform defines no key for one of them, that command is left without a shortcut.
    m_ui->actionNew->setShortcut(QKeySequence::New);
    m_ui->actionOpen->setShortcut(QKeySequence::Open);
    m_ui->actionSave->setShortcut(QKeySequence::Save);
    m_ui->actionSaveAs->setShortcut(QKeySequence::SaveAs);
    m_ui->actionPrint->setShortcut(QKeySequence::Print);
    m_ui->actionExit->setShortcut(QKeySequence::Quit);
    m_ui->actionUndo->setShortcut(QKeySequence::Undo);
    m_ui->actionRedo->setShortcut(QKeySequence::Redo);
    m_ui->actionHelp->setShortcut(QKeySequence::HelpContents);
}

// Appearance ------------------------------------------------------------------------------------------

void MainWindow::toggleLightDarkMode()
{
    // The mode is read once, so every icon set below comes from the same side of its pair. The
    // scramble button is a separate widget from actionScrambleQuestions and needs its icon set on
    // its own.
    const bool dark = MGlobalObject::application().isDarkMode();
    m_scrambleButton->setIcon(m_icons[ScrambleQuestionsIcon].current(dark));
    m_scrambleButton->update();
    m_ui->actionScrambleQuestions->setIcon(m_icons[ScrambleQuestionsIcon].current(dark));
    m_ui->onePageLonger->setIcon(m_icons[MakeLongerIcon].current(dark));
    m_ui->onePageShorter->setIcon(m_icons[MakeShorterIcon].current(dark));
    m_ui->respaceWithinEachPage->setIcon(m_icons[DistDeadSpaceIcon].current(dark));
    m_ui->actionNew->setIcon(m_icons[NewIcon].current(dark));
    m_ui->actionOpen->setIcon(m_icons[OpenIcon].current(dark));
    m_ui->actionSave->setIcon(m_icons[SaveIcon].current(dark));
    m_ui->actionMerge->setIcon(m_icons[MergeIcon].current(dark));
    m_ui->actionPrint->setIcon(m_icons[PrintIcon].current(dark));
    m_ui->actionToggleAnswers->setIcon(m_icons[ShowHideIcon].current(dark));
    m_ui->actionScrambleChoices->setIcon(m_icons[ScrambleAnswersIcon].current(dark));
    m_ui->actionAllMultipleChoice->setIcon(m_icons[MultipleChoiceIcon].current(dark));
    m_ui->actionAllFreeResponse->setIcon(m_icons[FreeResponseIcon].current(dark));
    m_ui->actionPresentation_View->setIcon(m_icons[PresentationViewIcon].current(dark));
    m_ui->actionPunchHoles->setIcon(m_icons[PunchHolesIcon].current(dark));
    // The row can be missing, and so can the catalogue, so both are checked before the colour is
    // set. Dark mode takes a lighter red than the plain red of light mode.
    if (QListWidgetItem* noMatch = m_catalogue ? m_catalogue->noMatchRow() : nullptr)
        noMatch->setForeground(dark ? QColor(241, 102, 125) : QColor(Qt::red));
}

void MainWindow::updateToolbarIconSize()
{
    // Any stored value other than 0 means large icons of 32 by 32; 0 means 16 by 16. The toolbar
    // passes its icon size on only to buttons it made itself, so the scramble button and the three
    // length buttons are set one by one.
    const int side = MPreferences::global().largeToolbarIcons != 0 ? 32 : 16;
    const QSize size(side, side);
    m_ui->mainToolBar->setIconSize(size);
    m_scrambleButton->setIconSize(size);
    m_ui->onePageShorter->setIconSize(size);
    m_ui->onePageLonger->setIconSize(size);
    m_ui->respaceWithinEachPage->setIconSize(size);
}

void MainWindow::on_actionLargeToolbarIcons_triggered(bool checked)
{
    // Changes the setting in memory; closeEvent writes the preferences out.
    MPreferences::global().largeToolbarIcons = checked ? 1 : 0;
    updateToolbarIconSize();
}

// Start-up --------------------------------------------------------------------------------------------

void MainWindow::applicationStartup()
{
    if (m_firstRun)
        showMaximized();
    else
        show();
    // Runs after the window is shown, so a file from the command line opens into a window that is
    // already up.
    completeStartup();
}

void MainWindow::completeStartup()
{
    const QStringList arguments = QCoreApplication::arguments();
    // Argument 0 is the program itself, so a file needs at least two arguments. Just the first one
    // after the program is opened, and an empty one is passed over.
    if (arguments.size() >= 2 && !arguments.at(1).isEmpty()) {
        MLogFile::application()->add(1, "Opening assignment passed as command line parameter");
        openFile(arguments.at(1));
    }
    startUpdateCheckIfDue();
    startNotificationsCheckIfDue();
}

// Reactions to document changes -----------------------------------------------------------------------

void MainWindow::setDocChangedSignalConnected(bool connected)
{
    MListenerRegistry& registry = document().documentChanged();
    if (connected) {
        // An id of 0 stands for no listener, which relies on the registry never handing out 0.
        // Connecting twice would otherwise store two undo states for each change and lose the id
        // needed to remove the first listener.
        if (m_docChangedListenerId != 0)
            return;
        m_docChangedListenerId = registry.add([this] { onDocumentChanged(true); });
    } else if (m_docChangedListenerId != 0) {
        registry.remove(m_docChangedListenerId);
        m_docChangedListenerId = 0;
    }
}

void MainWindow::onDocumentChanged()
{
    onDocumentChanged(true);
}

// The single place that brings the window in line with the document. Passing false refreshes the
// display without storing an undo step, which suits a change that must not be undoable by itself.
void MainWindow::onDocumentChanged(bool doSaveUndoState)
{
    // Comes first because updateActions below asks canUndo and canRedo, whose answers depend on
    // the stored states.
    if (doSaveUndoState)
        saveUndoState();
    setWindowModified(document().isModified());
    updateActions();
    updateStatusLabels();
    updateQuestionSetList();
    setColumnsComboFromDocument();
}

void MainWindow::setColumnsComboFromDocument()
{
    // Index 0 stands for one column and index 1 for two, so the count must be 1 or 2. When this
    // moves the box to another entry, onNumColumnsComboChanged runs as well, unless the signal is
    // blocked as in addToolBarExtras.
    m_columnsCombo->setCurrentIndex(document().numColumns() - 1);
}

// Works every state out afresh from the document and the undo history, without remembering earlier
// ones. It therefore has to run after each change to either, and it can be called at any time.
void MainWindow::updateActions()
{
    MDocument& doc = document();
    const int questions = doc.questionCount();
    const int sets = doc.nonEmptySetCount();
    const auto enable = [](QAction* action, bool enabled) {
        action->setEnabled(enabled);
    };
    const bool any = questions > 0;
    enable(m_ui->actionToggleAnswers, any);
    enable(m_ui->actionScrambleChoices, any);
    enable(m_ui->actionPresentation_View, any);
    enable(m_ui->actionLumoPostAssignment, any);
    m_ui->respaceWithinEachPage->setEnabled(any);
    m_ui->onePageLonger->setEnabled(any);
    m_desiredLengthButton->setEnabled(any);
    enable(m_ui->actionAllFreeResponse, any && !doc.allQuestionsHaveFormat(9));
    enable(m_ui->actionAllMultipleChoice, any && doc.anySetCanBecomeMultipleChoice());
    // Changing the order takes at least two questions. The toolbar button is enabled separately,
    // since its state is not tied to the action it triggers.
    const bool several = questions > 1;
    m_scrambleButton->setEnabled(several);
    for (QAction* action : {m_ui->actionScrambleQuestions, m_ui->actionScrambleQuestionsBySet,
                            m_ui->actionScrambleQuestionsAll, m_ui->actionScrambleQuestionsByDirections})
        enable(action, several);
    // Counts sets that contain questions: five questions in one set can be scrambled, but there is
    // nothing to consolidate or regroup until a second set has some.
    enable(m_ui->actionConsolidateQuestionSets, sets > 1);
    enable(m_ui->actionRegroupByDirections, sets > 1);
    // Needs at least one set that is neither custom nor read-only. Without the check for
    // questions, an empty document could also pass the second test.
    const bool regenerable = any && !doc.allSetsCustomOrReadOnly();
    enable(m_ui->actionRegenerateAll, regenerable);
    enable(m_ui->actionScale, regenerable);
    // Shortening takes space away, so it needs some to be there; making longer needs just a
    // question.
    m_ui->onePageShorter->setEnabled(any && doc.commonSpaceAfter() != 0);
    enable(m_ui->actionUndo, canUndo());
    enable(m_ui->actionRedo, canRedo());
    const int code = doc.pageSizeCode();
    // Punching holes is offered for these four page size codes and no others.
    enable(m_ui->actionPunchHoles, code == 0 || code == 6 || code == 7 || code == 8);
}

void MainWindow::updateStatusLabels()
{
    MDocument& doc = document();
    // The page count keeps its fraction: a measure of 2.5 reads "2.50 pages". The question label
    // below uses %n, which lets a translation choose the right plural form for the count.
    m_ui->statusNumPagesLabel->setText(tr("%1 pages").arg(doc.measurePages(false, false), 0, 'f', 2));
    m_ui->statusNumQuestionsLabel->setText(tr("%n question(s)", nullptr, doc.questionCount()));
    m_ui->statusNumSetsLabel->setText(tr("Current question sets (%1):").arg(doc.nonEmptySetCount()));
}

// Topic catalogue ---------------------------------------------------------------------------------------

void MainWindow::updateTopicList()
{
    // Reads the search text and the order from the widgets, not from signal arguments, so the same
    // slot serves the search box, the order box and the constructor.
    m_catalogue->updateTopicList(m_ui->listWidget, m_ui->searchFilter->text(), m_ui->listOrder->currentIndex());
}

void MainWindow::on_listWidget_itemActivated(QListWidgetItem* pItem)
{
    // Activation covers the keyboard as well as the mouse, so both ways of choosing a topic arrive
    // here.
    activateTopicItem(pItem, document(), this);
}

// Close ---------------------------------------------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event)
{
    // With m_confirmOnClose off, maybeSave is not called and no question appears. When maybeSave
    // returns false the close is called off before anything has been saved or reset, and the
    // window goes on as before.
    if (m_confirmOnClose && !maybeSave()) {
        event->ignore();
        return;
    }
    saveSettings();
    MPreferences::global().save();
    MGlobalObject::application().lumoInterface().saveSession();
    // Placed after the question and the saving steps, so the document is still intact while they
    // run.
    document().reset();
    event->accept();
    MLogFile::application()->add(1, "Program ending normally.");
}

// Commands ------------------------------------------------------------------------------------------------

void MainWindow::on_actionAbout_triggered()
{
    MAboutBox box(this);
    // exec returns when the box is closed, so the local object lives exactly as long as it is on
    // screen.
    box.exec();
}

// A new graph window on every activation; it deletes itself when closed.
void MainWindow::on_actionGraphAndGraphPaper_triggered()
{
    // show returns at once, so the window cannot be a local object like the about box. As a child
    // of this window it is also deleted along with it if still open.
    auto* window = new MGraphDialog(this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}
