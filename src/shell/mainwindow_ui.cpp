// The main window's widget tree, actions, menus and tool bar.

#include "mainwindow.h"
#include "mscreenassignment.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds the main window's widget tree in code. setupUi creates the actions first, then the page
// view, menu bar, tool bar and dock, and finally places the actions in the menus and the tool bar,
// so that one QAction serves both and its state stays in step. Texts and shortcuts come last, from
// retranslateUi, which only sets properties on existing objects and can be run again for another
// language. Object names are part of the wiring: slots are connected by them. An action created
// without an icon file simply has no icon.
QAction* newAction(QMainWindow* window, const char* name, const QString& iconFile = QString())
{
    auto* action = new QAction(window);
    action->setObjectName(QLatin1String(name));
    if (!iconFile.isEmpty())
        action->setIcon(QIcon(QStringLiteral(":/res/Toolbar/") + iconFile + QStringLiteral(".svg")));
    return action;
}

// Looks the text up in the "MainWindow" translation context, so catalogue entries must be filed
// under that name. Without a matching translation the source text comes back unchanged.
QString tr(const char* text)
{
    return QCoreApplication::translate("MainWindow", text);
}

// Makes one of the icon buttons beside the page count. StrongFocus lets it take the keyboard focus
// by click as well as by Tab. The icon name goes into the resource path unchecked, so it must not
// be empty; text and tool tip follow in retranslateUi.
QToolButton* newLengthButton(QWidget* parent, const char* name, const QString& iconFile)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFocusPolicy(Qt::StrongFocus);
    button->setIcon(QIcon(QStringLiteral(":/res/Toolbar/") + iconFile + QStringLiteral(".svg")));
    return button;
}

} // namespace

// Meant to run once per window, since each call would create the whole tree anew. The widgets end
// up under the window, directly or through a layout, so Qt deletes them along with it.
void MainWindowUi::setupUi(QMainWindow* window)
{
    window->setObjectName(QStringLiteral("MainWindow"));
    window->resize(1235, 750);

    // Each name repeats the member's name, because slots such as on_actionLumoSignIn_triggered are
    // found through it. Renaming one without its slot still compiles but leaves the command
    // unconnected.
    actionNew = newAction(window, "actionNew", QStringLiteral("New"));
    actionOpen = newAction(window, "actionOpen", QStringLiteral("Open"));
    actionMerge = newAction(window, "actionMerge", QStringLiteral("Merge"));
    actionSave = newAction(window, "actionSave", QStringLiteral("Save"));
    actionSaveAs = newAction(window, "actionSaveAs");
    actionPrint = newAction(window, "actionPrint", QStringLiteral("Print"));
    actionPrint_to_PDF = newAction(window, "actionPrint_to_PDF");
    actionPageSetup = newAction(window, "actionPageSetup");
    actionExit = newAction(window, "actionExit");
    actionUndo = newAction(window, "actionUndo", QStringLiteral("Undo"));
    actionRedo = newAction(window, "actionRedo", QStringLiteral("Redo"));
    actionToggleAnswers = newAction(window, "actionToggleAnswers", QStringLiteral("Show Hide"));
    actionPunchHoles = newAction(window, "actionPunchHoles", QStringLiteral("Punch Holes"));
    actionPresentation_View = newAction(window, "actionPresentation_View", QStringLiteral("Presentation View"));
    actionLargeToolbarIcons = newAction(window, "actionLargeToolbarIcons");
    // Checkable, so the menu shows a tick, and the state has already flipped by the time triggered
    // is emitted.
    actionLargeToolbarIcons->setCheckable(true);
    actionResetLayout = newAction(window, "actionResetLayout");
    actionModifyHeading = newAction(window, "actionModifyHeading", QStringLiteral("Modify Heading"));
    actionScale = newAction(window, "actionScale", QStringLiteral("Scale"));
    actionStartingNumber = newAction(window, "actionStartingNumber", QStringLiteral("Change Start Number"));
    actionRegenerateAll = newAction(window, "actionRegenerateAll", QStringLiteral("Regen"));
    actionAllFreeResponse = newAction(window, "actionAllFreeResponse", QStringLiteral("Free Response"));
    actionAllMultipleChoice = newAction(window, "actionAllMultipleChoice", QStringLiteral("Multiple Choice"));
    actionScrambleQuestions = newAction(window, "actionScrambleQuestions", QStringLiteral("Scramble Questions"));
    actionScrambleChoices = newAction(window, "actionScrambleChoices", QStringLiteral("Scramble Answers"));
    // This action and the four after it get texts from retranslateUi but no place in the menus or
    // tool bar below. A QAction reacts to its shortcut only once a widget holds it, which matters
    // for the Alt+Shift+Q given to this one.
    actionScrambleQuestionsBySet = newAction(window, "actionScrambleQuestionsBySet");
    actionScrambleQuestionsAll = newAction(window, "actionScrambleQuestionsAll");
    actionScrambleQuestionsByDirections = newAction(window, "actionScrambleQuestionsByDirections");
    actionConsolidateQuestionSets = newAction(window, "actionConsolidateQuestionSets");
    actionRegroupByDirections = newAction(window, "actionRegroupByDirections");
    actionPreferences = newAction(window, "actionPreferences");
    actionGraphAndGraphPaper = newAction(window, "actionGraphAndGraphPaper");
    actionHelp = newAction(window, "actionHelp", QStringLiteral("Help"));
    actionCheckForUpdates = newAction(window, "actionCheckForUpdates");
    actionFeedback = newAction(window, "actionFeedback");
    actionAbout = newAction(window, "actionAbout");
    actionLumoSignIn = newAction(window, "actionLumoSignIn");
    actionLumoPostAssignment = newAction(window, "actionLumoPostAssignment");
    actionLumoSignOut = newAction(window, "actionLumoSignOut");
    actionAboutVeltoWorks = newAction(window, "actionAboutVeltoWorks", QStringLiteral("Velto Works"));

    // Centre: the page view in a scroll area.
    centralWidget = new QWidget(window);
    centralWidget->setObjectName(QStringLiteral("centralWidget"));
    auto* verticalLayout = new QVBoxLayout(centralWidget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // No spacing or margins, so the page view reaches the edges of the central area.
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    scrollArea = new QScrollArea(centralWidget);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    // The scroll area itself stays out of the focus chain, so clicking or tabbing does not move
    // the keyboard focus to it.
    scrollArea->setFocusPolicy(Qt::NoFocus);
    // The scroll area stretches the page view to fill the viewport, within the size limits that
    // the page view sets.
    scrollArea->setWidgetResizable(true);
    // Takes effect only when the page view is smaller than the viewport, for example because of a
    // maximum size; it then sits at the top centre.
    scrollArea->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Created without a parent because setWidget below takes ownership of it.
    scrollAreaWidgetContents = new MScreenAssignment();
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    // Without tracking, the page view would get mouse moves only while a button is held down.
    scrollAreaWidgetContents->setMouseTracking(true);
    scrollArea->setWidget(scrollAreaWidgetContents);
    verticalLayout->addWidget(scrollArea);
    window->setCentralWidget(centralWidget);

    // Menus.
    menuBar = new QMenuBar(window);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    // Being a child of the menu bar only settles ownership. A menu shows up in the bar when its
    // menuAction() is added further down.
    menu_File = new QMenu(menuBar);
    menu_File->setObjectName(QStringLiteral("menu_File"));
    menuEdit = new QMenu(menuBar);
    menuEdit->setObjectName(QStringLiteral("menuEdit"));
    menuView = new QMenu(menuBar);
    menuView->setObjectName(QStringLiteral("menuView"));
    menuModify = new QMenu(menuBar);
    menuModify->setObjectName(QStringLiteral("menuModify"));
    menuUtilities = new QMenu(menuBar);
    menuUtilities->setObjectName(QStringLiteral("menuUtilities"));
    menuVeltoWorks = new QMenu(menuBar);
    menuVeltoWorks->setObjectName(QStringLiteral("menuVeltoWorks"));
    menuHelp = new QMenu(menuBar);
    menuHelp->setObjectName(QStringLiteral("menuHelp"));
    window->setMenuBar(menuBar);

    // Tool bar.
    mainToolBar = new QToolBar(window);
    // QMainWindow::saveState and restoreState identify tool bars and docks by object name, so
    // changing this name or the dock's makes a stored layout lose track of them.
    mainToolBar->setObjectName(QStringLiteral("mainToolBar"));
    // Prevents, rather than merely omits, the context menu. Otherwise the right click would pass
    // to the main window, whose standard menu can hide tool bars and docks.
    mainToolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    mainToolBar->setIconSize(QSize(16, 16));
    window->addToolBar(Qt::TopToolBarArea, mainToolBar);

    // Dock: the topic catalogue above, the question sets below.
    dockWidget = new QDockWidget(window);
    dockWidget->setObjectName(QStringLiteral("dockWidget"));
    // The closable feature is left out, so the dock has no close button and the user can move or
    // float it but not dismiss it.
    dockWidget->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    // Only the sides are allowed, as the panel is a tall stack of two lists.
    dockWidget->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    dockWidget->setContextMenuPolicy(Qt::PreventContextMenu);
    // Has no parent until dockWidget->setWidget adopts it near the end. That call comes after the
    // layout is installed, as QDockWidget requires for the contents to be visible.
    auto* dockWidgetContents = new QWidget();
    dockWidgetContents->setObjectName(QStringLiteral("dockWidgetContents"));
    auto* verticalLayout_4 = new QVBoxLayout(dockWidgetContents);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    splitter = new QSplitter(Qt::Vertical, dockWidgetContents);
    splitter->setObjectName(QStringLiteral("splitter"));
    // Dragging the handle stops at a pane's minimum size, so neither the topics nor the question
    // sets can be squeezed out of sight.
    splitter->setChildrenCollapsible(false);

    auto* layoutWidget1 = new QWidget(splitter);
    layoutWidget1->setObjectName(QStringLiteral("layoutWidget1"));
    auto* verticalLayout_3 = new QVBoxLayout(layoutWidget1);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    auto* horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    searchFilter = new QLineEdit(layoutWidget1);
    searchFilter->setObjectName(QStringLiteral("searchFilter"));
    searchFilter->setClearButtonEnabled(true);
    // The stretch of 1 gives the filter box the spare width, while the order box keeps its natural
    // size.
    horizontalLayout->addWidget(searchFilter, 1);
    listOrder = new QComboBox(layoutWidget1);
    listOrder->setObjectName(QStringLiteral("listOrder"));
    // Two empty entries to be filled by retranslateUi through indexes 0 and 1. An entry added here
    // needs a text there too. As the entries are not recreated, a new translation keeps the chosen
    // order.
    listOrder->addItem(QString());
    listOrder->addItem(QString());
    horizontalLayout->addWidget(listOrder);
    verticalLayout_3->addLayout(horizontalLayout);
    listWidget = new QListWidget(layoutWidget1);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    verticalLayout_3->addWidget(listWidget);
    // A fixed gap of 4 pixels at the foot of the upper pane. The lower pane starts with the same
    // gap, so the splitter handle has equal room on both sides.
    verticalLayout_3->addSpacerItem(new QSpacerItem(20, 4, QSizePolicy::Minimum, QSizePolicy::Fixed));
    // The pane already belongs to the splitter through its parent. addWidget puts it last among
    // the panes, so the order of the two addWidget calls is what keeps the topics above the
    // question sets.
    splitter->addWidget(layoutWidget1);

    auto* layoutWidget2 = new QWidget(splitter);
    layoutWidget2->setObjectName(QStringLiteral("layoutWidget2"));
    auto* verticalLayout_2 = new QVBoxLayout(layoutWidget2);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout_2->addSpacerItem(new QSpacerItem(20, 4, QSizePolicy::Minimum, QSizePolicy::Fixed));
    groupBox = new QGroupBox(layoutWidget2);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* horizontalLayout_3 = new QHBoxLayout(groupBox);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    // This stretch and the one added after verticalLayout_5 share the spare width equally, which
    // keeps the page count and its buttons centred in the box.
    horizontalLayout_3->addStretch();
    auto* verticalLayout_5 = new QVBoxLayout();
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    auto* horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    // With no spacing the three buttons sit edge to edge. The only gap in the row is the fixed 12
    // pixels added after the label.
    horizontalLayout_2->setSpacing(0);
    statusNumPagesLabel = new QLabel(groupBox);
    statusNumPagesLabel->setObjectName(QStringLiteral("statusNumPagesLabel"));
    statusNumPagesLabel->setAlignment(Qt::AlignCenter);
    horizontalLayout_2->addWidget(statusNumPagesLabel);
    horizontalLayout_2->addSpacerItem(new QSpacerItem(12, 4, QSizePolicy::Fixed, QSizePolicy::Minimum));
    onePageShorter = newLengthButton(groupBox, "onePageShorter", QStringLiteral("Make Shorter"));
    onePageLonger = newLengthButton(groupBox, "onePageLonger", QStringLiteral("Make Longer"));
    respaceWithinEachPage = newLengthButton(groupBox, "respaceWithinEachPage", QStringLiteral("Dist Dead Space"));
    horizontalLayout_2->addWidget(onePageShorter);
    horizontalLayout_2->addWidget(onePageLonger);
    horizontalLayout_2->addWidget(respaceWithinEachPage);
    verticalLayout_5->addLayout(horizontalLayout_2);
    statusNumQuestionsLabel = new QLabel(groupBox);
    statusNumQuestionsLabel->setObjectName(QStringLiteral("statusNumQuestionsLabel"));
    verticalLayout_5->addWidget(statusNumQuestionsLabel);
    horizontalLayout_3->addLayout(verticalLayout_5);
    horizontalLayout_3->addStretch();
    verticalLayout_2->addWidget(groupBox);
    statusNumSetsLabel = new QLabel(layoutWidget2);
    statusNumSetsLabel->setObjectName(QStringLiteral("statusNumSetsLabel"));
    verticalLayout_2->addWidget(statusNumSetsLabel);
    currentGenerators = new QListWidget(layoutWidget2);
    currentGenerators->setObjectName(QStringLiteral("currentGenerators"));
    currentGenerators->setAcceptDrops(true);
    currentGenerators->setDragEnabled(true);
    // Rows can be dragged only within this list, to reorder it. The widget moves the row by
    // itself, and MainWindow::onSetDragAndDrop then has to make the same move in the document.
    currentGenerators->setDragDropMode(QAbstractItemView::InternalMove);
    // A drop moves the row by default; a copy would put the same set in the list twice.
    currentGenerators->setDefaultDropAction(Qt::MoveAction);
    verticalLayout_2->addWidget(currentGenerators);
    splitter->addWidget(layoutWidget2);

    verticalLayout_4->addWidget(splitter);
    dockWidget->setWidget(dockWidgetContents);
    window->addDockWidget(Qt::LeftDockWidgetArea, dockWidget);

    // The order of these calls is the order in the bar from left to right. The titles are still
    // empty here and are set by retranslateUi.
    menuBar->addAction(menu_File->menuAction());
    menuBar->addAction(menuEdit->menuAction());
    menuBar->addAction(menuView->menuAction());
    menuBar->addAction(menuModify->menuAction());
    menuBar->addAction(menuUtilities->menuAction());
    menuBar->addAction(menuVeltoWorks->menuAction());
    menuBar->addAction(menuHelp->menuAction());
    // From here on, the order of the calls is the order on screen, and separators mark the groups.
    // Moving an entry needs no change to its slot, because the connection belongs to the action
    // and not to its place.
    menu_File->addAction(actionNew);
    menu_File->addAction(actionOpen);
    menu_File->addAction(actionMerge);
    menu_File->addAction(actionSave);
    menu_File->addAction(actionSaveAs);
    menu_File->addSeparator();
    menu_File->addAction(actionPrint);
    menu_File->addAction(actionPrint_to_PDF);
    menu_File->addAction(actionPageSetup);
    menu_File->addSeparator();
    menu_File->addAction(actionExit);
    menuEdit->addAction(actionUndo);
    menuEdit->addAction(actionRedo);
    menuView->addAction(actionToggleAnswers);
    menuView->addAction(actionPunchHoles);
    menuView->addSeparator();
    menuView->addAction(actionPresentation_View);
    menuView->addSeparator();
    menuView->addAction(actionLargeToolbarIcons);
    menuView->addAction(actionResetLayout);
    menuModify->addAction(actionModifyHeading);
    menuModify->addAction(actionScale);
    menuModify->addAction(actionStartingNumber);
    menuModify->addSeparator();
    menuModify->addAction(actionRegenerateAll);
    menuModify->addAction(actionAllFreeResponse);
    menuModify->addAction(actionAllMultipleChoice);
    menuModify->addAction(actionScrambleQuestions);
    menuModify->addAction(actionScrambleChoices);
    menuModify->addSeparator();
    menuModify->addAction(actionPreferences);
    menuUtilities->addAction(actionGraphAndGraphPaper);
    // A new QAction is enabled, so signing in and signing out are both available until
    // MainWindow::updateLumoSignedInStatus is called, which leaves just one of them usable.
    menuVeltoWorks->addAction(actionLumoSignIn);
    menuVeltoWorks->addAction(actionLumoPostAssignment);
    menuVeltoWorks->addAction(actionLumoSignOut);
    menuVeltoWorks->addAction(actionAboutVeltoWorks);
    menuHelp->addAction(actionHelp);
    menuHelp->addSeparator();
    menuHelp->addAction(actionCheckForUpdates);
    menuHelp->addAction(actionFeedback);
    menuHelp->addSeparator();
    menuHelp->addAction(actionAbout);

    // These are the same objects as in the menus, so disabling one greys out both places. Each
    // action placed here was given an icon above; one without an icon would show its text among
    // the pictures.
    mainToolBar->addAction(actionNew);
    mainToolBar->addAction(actionOpen);
    mainToolBar->addAction(actionSave);
    mainToolBar->addAction(actionMerge);
    mainToolBar->addAction(actionPrint);
    mainToolBar->addSeparator();
    mainToolBar->addAction(actionUndo);
    mainToolBar->addAction(actionRedo);
    mainToolBar->addSeparator();
    mainToolBar->addAction(actionScale);
    mainToolBar->addAction(actionModifyHeading);
    mainToolBar->addAction(actionStartingNumber);
    mainToolBar->addSeparator();
    mainToolBar->addAction(actionToggleAnswers);
    mainToolBar->addAction(actionScrambleChoices);
    mainToolBar->addAction(actionRegenerateAll);
    mainToolBar->addAction(actionAllMultipleChoice);
    mainToolBar->addAction(actionAllFreeResponse);
    mainToolBar->addAction(actionPresentation_View);
    mainToolBar->addAction(actionPunchHoles);
    mainToolBar->addSeparator();
    mainToolBar->addAction(actionHelp);

    // Has to come after all widgets and combo box entries exist, because it uses them without
    // checking.
    retranslateUi(window);
    // Connects the window's slots named on_<object>_<signal> to the children that exist and are
    // named at this moment, so it must stay last. Anything created later has to be connected by
    // hand, and a second call would make the slots run twice.
    QMetaObject::connectSlotsByName(window);
}

// Sets every visible text, so it is also the place to add one for a new widget. A repeated call
// overwrites what other code has written to the window title, the action texts and the status
// labels, so those must be filled in again afterwards.
void MainWindowUi::retranslateUi(QMainWindow* window)
{
    // A fixed placeholder title, to be replaced with the real one after this call.
    window->setWindowTitle(tr("MainWindow"));
    const struct
    {
        QAction* action;
        const char* text;
        // Null leaves the tool tip to Qt, which derives it from the action's text.
        const char* toolTip;
        // Null means that this function does not touch the shortcut. For F, M, C and Q, Alt+Shift
        // acts on the whole assignment where Alt alone acts on the current set in
        // createQuestionSetActions. Keep new keys distinct from both groups, as Qt triggers
        // neither action when a shortcut is ambiguous.
        const char* shortcut;
    } actions[] = {
        {actionNew, "New", "New", nullptr},
        {actionOpen, "Open...", "Open", nullptr},
        {actionMerge, "Merge...", "Merge assignments into this one", "Ctrl+M"},
        {actionSave, "Save", "Save", nullptr},
        {actionSaveAs, "Save As...", "Save as...", nullptr},
        {actionPrint, "Print...", nullptr, "Ctrl+P"},
        {actionPrint_to_PDF, "Print to PDF...", nullptr, nullptr},
        {actionPageSetup, "Page setup...", "Choose the paper size and set the margins", "Ctrl+Shift+P"},
        {actionExit, "E&xit", nullptr, nullptr},
        {actionUndo, "Undo", "Undo", nullptr},
        {actionRedo, "Redo", "Redo", nullptr},
        {actionToggleAnswers, "Show/hide answers", "Show/hide the answers", "Ctrl+A"},
        {actionPunchHoles, "Show/hide punch holes", "Show/hide punch hole locations", nullptr},
        {actionPresentation_View, "Presentation View", nullptr, "F11"},
        {actionLargeToolbarIcons, "Large toolbar icons", "Use large toolbar icons", nullptr},
        {actionResetLayout, "Reset window layout", nullptr, nullptr},
        {actionModifyHeading, "Heading...", "Modify the heading", "Ctrl+H"},
        {actionScale, "Scale assignment...", "Proportionally make the assignment longer or shorter", "Ctrl+L"},
        {actionStartingNumber, "Starting number...", "Change the number of the first question", "Ctrl+T"},
        {actionRegenerateAll, "Regenerate all questions", "Regenerate all", "Alt+Shift+Space"},
        {actionAllFreeResponse, "Change all to free response", "Change to free response", "Alt+Shift+F"},
        {actionAllMultipleChoice, "Change all to multiple choice", "Change to multiple-choice", "Alt+Shift+M"},
        {actionScrambleQuestions, "Scramble questions", nullptr, nullptr},
        {actionScrambleChoices, "Scramble all choices", "Scramble all choices", "Alt+Shift+C"},
        {actionScrambleQuestionsBySet, "Scramble questions within each set   ",
         "Scramble the questions within each question set", "Alt+Shift+Q"},
        {actionScrambleQuestionsAll, "Scramble all questions in assignment", "Scramble all questions in the assignment",
         nullptr},
        {actionScrambleQuestionsByDirections, "Scramble questions by directions",
         "Scramble questions with the same directions", nullptr},
        {actionConsolidateQuestionSets, "Consolidate identical question sets", "Merge equivalent question sets",
         nullptr},
        {actionRegroupByDirections, "Regroup by directions", "Reorder question sets by their directions", nullptr},
        {actionPreferences, "Preferences...", nullptr, nullptr},
        {actionGraphAndGraphPaper, "Graph and graph paper...", "Create and print graphs", nullptr},
        {actionHelp, "Help", nullptr, nullptr},
        {actionCheckForUpdates, "Check for updates...", nullptr, nullptr},
        {actionFeedback, "Send feedback...", nullptr, nullptr},
        {actionAbout, "About %1...", "About %1", nullptr},
        {actionLumoSignIn, "Sign in...", nullptr, nullptr},
        {actionLumoPostAssignment, "Post assignment...", nullptr, nullptr},
        {actionLumoSignOut, "Sign out", nullptr, nullptr},
        {actionAboutVeltoWorks, "Using Velto Works...", nullptr, nullptr},
    };
    // The texts are used as they stand, so the %1 in the entry for actionAbout is still there
    // afterwards and has to be filled in by later code.
    for (const auto& entry : actions) {
        entry.action->setText(tr(entry.text));
        if (entry.toolTip)
            entry.action->setToolTip(tr(entry.toolTip));
        // The key names pass through translation too, so a catalogue can assign other keys for a
        // language.
        if (entry.shortcut)
            entry.action->setShortcut(QKeySequence(tr(entry.shortcut)));
    }
    // This context and the priority below equal QAction's defaults: F11 works while the window is
    // active, whichever of its widgets has the focus.
    actionPresentation_View->setShortcutContext(Qt::WindowShortcut);
    actionPresentation_View->setPriority(QAction::NormalPriority);

    menu_File->setTitle(tr("&File"));
    menuEdit->setTitle(tr("Edit"));
    menuView->setTitle(tr("View"));
    menuModify->setTitle(tr("Modify"));
    menuUtilities->setTitle(tr("Utilities"));
    menuVeltoWorks->setTitle(tr("Velto Works"));
    menuHelp->setTitle(tr("Help"));

    searchFilter->setPlaceholderText(tr("Filter"));
    // The filter has no label beside it, only placeholder text, so this is the name that screen
    // readers announce. The lists and the order box get theirs for the same reason.
    searchFilter->setAccessibleName(tr("Topic Filter"));
    listOrder->setItemText(0, tr("Index Order"));
    listOrder->setItemText(1, tr("Suggested Order"));
    listOrder->setAccessibleName(tr("Topic Order"));
    listWidget->setAccessibleName(tr("Topics"));
    // An empty title makes the group box draw only its frame.
    groupBox->setTitle(QString());
    // The numbers in this label and the next two are sample text that does not come from the
    // document; they stand until real counts are written over them.
    statusNumPagesLabel->setText(tr("1.98 pages"));
    statusNumQuestionsLabel->setText(tr("18 questions"));
    statusNumSetsLabel->setText(tr("Current question sets (2):"));
    currentGenerators->setAccessibleName(tr("Current question sets"));
    const struct
    {
        QToolButton* button;
        const char* text;
    } lengthButtons[] = {
        {onePageShorter, "Shorten the assignment"},
        {onePageLonger, "Lengthen the assignment"},
        {respaceWithinEachPage, "Distribute space at bottom of each page"},
    };
    for (const auto& entry : lengthButtons) {
        // The buttons show just their icons, so the user reads this wording in the tool tip, which
        // is given the same text.
        entry.button->setText(tr(entry.text));
        entry.button->setToolTip(tr(entry.text));
    }
}
