#pragma once

#include "mundoredowindow.h"

#include <QIcon>
#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class MDocument;
class MPaintContext;
class MPrintOptionsDlg;
class QPagedPaintDevice;
class MGenerator;
class MScreenAssignment;
class MSystemWatcher;
class MTopicCatalogue;
class MWinUpdateCheckTask;
class MNotificationsTask;
class QAction;
class QCheckBox;
class QComboBox;
class QDockWidget;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollArea;
class QSplitter;
class QToolBar;
class QToolButton;
class QDataStream;

// Rows of the question-set list carry their set; the pointer value travels as raw bytes when a row
// is dragged.
QDataStream& operator<<(QDataStream& out, MGenerator* const& set);
QDataStream& operator>>(QDataStream& in, MGenerator*& set);

// Every widget and action of the main window, built in code.
struct MainWindowUi
{
    QAction* actionNew = nullptr;
    QAction* actionOpen = nullptr;
    QAction* actionMerge = nullptr;
    QAction* actionSave = nullptr;
    QAction* actionSaveAs = nullptr;
    QAction* actionPrint = nullptr;
    QAction* actionPrint_to_PDF = nullptr;
    QAction* actionPageSetup = nullptr;
    QAction* actionExit = nullptr;
    QAction* actionUndo = nullptr;
    QAction* actionRedo = nullptr;
    QAction* actionToggleAnswers = nullptr;
    QAction* actionPunchHoles = nullptr;
    QAction* actionPresentation_View = nullptr;
    QAction* actionLargeToolbarIcons = nullptr;
    QAction* actionResetLayout = nullptr;
    QAction* actionModifyHeading = nullptr;
    QAction* actionScale = nullptr;
    QAction* actionStartingNumber = nullptr;
    QAction* actionRegenerateAll = nullptr;
    QAction* actionAllFreeResponse = nullptr;
    QAction* actionAllMultipleChoice = nullptr;
    QAction* actionScrambleQuestions = nullptr;
    QAction* actionScrambleChoices = nullptr;
    QAction* actionScrambleQuestionsBySet = nullptr;
    QAction* actionScrambleQuestionsAll = nullptr;
    QAction* actionScrambleQuestionsByDirections = nullptr;
    QAction* actionConsolidateQuestionSets = nullptr;
    QAction* actionRegroupByDirections = nullptr;
    QAction* actionPreferences = nullptr;
    QAction* actionGraphAndGraphPaper = nullptr;
    QAction* actionHelp = nullptr;
    QAction* actionCheckForUpdates = nullptr;
    QAction* actionFeedback = nullptr;
    QAction* actionAbout = nullptr;
    QAction* actionLumoSignIn = nullptr;
    QAction* actionLumoPostAssignment = nullptr;
    QAction* actionLumoSignOut = nullptr;
    QAction* actionAboutVeltoWorks = nullptr;

    QWidget* centralWidget = nullptr;
    QScrollArea* scrollArea = nullptr;
    MScreenAssignment* scrollAreaWidgetContents = nullptr;
    QMenuBar* menuBar = nullptr;
    QMenu* menu_File = nullptr;
    QMenu* menuEdit = nullptr;
    QMenu* menuView = nullptr;
    QMenu* menuModify = nullptr;
    QMenu* menuUtilities = nullptr;
    QMenu* menuVeltoWorks = nullptr;
    QMenu* menuHelp = nullptr;
    QToolBar* mainToolBar = nullptr;
    QDockWidget* dockWidget = nullptr;
    QSplitter* splitter = nullptr;
    QLineEdit* searchFilter = nullptr;
    QComboBox* listOrder = nullptr;
    QListWidget* listWidget = nullptr;
    QGroupBox* groupBox = nullptr;
    QLabel* statusNumPagesLabel = nullptr;
    QToolButton* onePageShorter = nullptr;
    QToolButton* onePageLonger = nullptr;
    QToolButton* respaceWithinEachPage = nullptr;
    QLabel* statusNumQuestionsLabel = nullptr;
    QLabel* statusNumSetsLabel = nullptr;
    QListWidget* currentGenerators = nullptr;

    void setupUi(QMainWindow* window);
    void retranslateUi(QMainWindow* window);
};

// The program's main window: the page view in the middle, the topic catalogue and the list of the
// assignment's question sets in a dock, menus and one tool bar. It owns the undo history.
class MainWindow : public MUndoRedoWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    MainWindowUi* ui() const { return m_ui.get(); }
    MScreenAssignment* pageView() const;
    MTopicCatalogue* topicCatalogue() const { return m_catalogue.get(); }

    void setDocChangedSignalConnected(bool connected);
    void updateActions();
    void updateQuestionSetList();
    void updateStatusLabels();

    bool openFile(const QString& path);
    bool saveFile(const QString& path);
    bool maybeSave();
    void setCurrentFile(const QString& path);
    void updateRecentFileActions();
    QString suggestedFileName() const;
    // The name without the characters that file systems reserve (<>:"/\|?*).
    static QString withoutReservedCharacters(const QString& name);
    QString dialogStartFolder() const;
    void saveSettings();

    // Printing (mainwindow_print.cpp): the printer and the PDF writer share this path. Both return
    // false when nothing (or not everything) was printed.
    bool printDocument(QPagedPaintDevice* device, const MPrintOptionsDlg& options, int firstPage, int lastPage);
    bool printVersions(MPaintContext* ctx, QPagedPaintDevice* device, const MPrintOptionsDlg& options, int firstPage,
                       int lastPage);
    // Puts back the document stored before several versions were printed, with its modified flag;
    // one warning, and false, when it cannot be read back.
    bool restoreAfterVersions(const QByteArray& original, bool wasModified);
    void printOneVersion(MPaintContext* ctx, int firstPage, int lastPage, int answerFormat, bool printsAssignment,
                         bool firstVersion);
    // Names the questions that cannot fit inside the margins and asks whether to print anyway;
    // true when every question fits or the teacher chose to print.
    bool questionsFitForPrinting();

    QString currentFile() const { return m_currentFile; }
    QStringList recentFiles() const { return m_recentFiles; }
    bool isFirstRun() const { return m_firstRun; }
    QList<QAction*> recentFileActions() const { return m_recentFileActions; }
    QComboBox* zoomCombo() const { return m_zoomCombo; }
    QComboBox* columnsCombo() const { return m_columnsCombo; }
    QPushButton* desiredLengthButton() const { return m_desiredLengthButton; }
    QToolButton* scrambleButton() const { return m_scrambleButton; }

    // The commands of the question-set list's context menu, in menu order.
    struct SetActions
    {
        QAction* modify = nullptr;
        QAction* regenerate = nullptr;
        QAction* remove = nullptr;
        QAction* changeDirections = nullptr;
        QAction* toFreeResponse = nullptr;
        QAction* toMultipleChoice = nullptr;
        QAction* scrambleQuestions = nullptr;
        QAction* scrambleChoices = nullptr;
        QAction* increaseSpace = nullptr;
        QAction* decreaseSpace = nullptr;
        QAction* moveUp = nullptr;
        QAction* moveDown = nullptr;
        QAction* highlight = nullptr;
    };
    const SetActions& setActions() const { return m_setActions; }
    QMenu* setContextMenu() const { return m_setMenu; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The length that "one page longer" or "one page shorter" fits the assignment to, from its
    // length in pages; 0 when shorter means taking out all spacing.
    static double onePageTarget(double pages, bool longer);

public slots:
    void applicationStartup();
    void completeStartup();
    void selectGenerator(MGenerator* pGenerator);
    void toggleLightDarkMode();
    void saveAssignmentScrollPosition(int type);
    void on_actionToggleAnswers_triggered();
    void on_actionStartingNumber_triggered();
    void on_actionModifyHeading_triggered();
    void on_actionAllFreeResponse_triggered();
    void on_actionAllMultipleChoice_triggered();
    void on_actionNew_triggered();
    bool on_actionSaveAs_triggered();
    bool on_actionSave_triggered();
    void on_actionOpen_triggered();
    void on_actionMerge_triggered();
    void on_actionPrint_triggered();
    void on_actionPrint_to_PDF_triggered();
    void on_actionResetLayout_triggered();
    void on_actionPunchHoles_triggered();
    void on_actionUndo_triggered();
    void on_actionRedo_triggered();
    void onRecentFile_triggered();
    void onZoomComboChanged(int index);
    void onNumColumnsComboChanged(int index);
    void onDocumentChanged(bool doSaveUndoState);
    void onDocumentChanged();
    void loadSettings();
    void updateToolbarIconSize();
    void updateTopicList();
    void on_listWidget_itemActivated(QListWidgetItem* pItem);
    void on_currentGenerators_clicked(const QModelIndex& index);
    void restoreAssignmentScrollPosition();
    void on_actionAbout_triggered();
    void on_actionGraphAndGraphPaper_triggered();
    void on_actionLargeToolbarIcons_triggered(bool checked);
    void on_actionHelp_triggered();
    void on_actionFeedback_triggered();
    void on_actionPreferences_triggered();
    void on_actionPresentation_View_triggered();

    // The online service's commands (mainwindow_service.cpp).
    void on_actionLumoSignIn_triggered();
    void on_actionLumoSignOut_triggered();
    void on_actionLumoPostAssignment_triggered();
    void updateLumoSignedInStatus();
    void on_actionAboutVeltoWorks_triggered();

    // Document commands (mainwindow_commands.cpp).
    void on_actionScrambleChoices_triggered();
    void on_actionScrambleQuestionsBySet_triggered();
    void on_actionScrambleQuestionsAll_triggered();
    void on_actionScrambleQuestionsByDirections_triggered();
    void on_actionConsolidateQuestionSets_triggered();
    void on_actionRegroupByDirections_triggered();
    void on_actionRegenerateAll_triggered();
    void on_actionScale_triggered();
    void on_actionPageSetup_triggered();
    void onDesiredLengthChanged(QAction* pAction);
    void on_onePageShorter_clicked();
    void on_onePageLonger_clicked();
    void on_respaceWithinEachPage_clicked();

    // The question-set list's commands (mainwindow_sets.cpp).
    void onSetModify();
    void onSetRegenerate();
    void onSetDelete();
    void onSetChangeDirections();
    void onSetToFreeResponse();
    void onSetToMultipleChoice();
    void onSetScrambleQuestions();
    void onSetScrambleChoices();
    void onSetIncreaseSpace();
    void onSetDecreaseSpace();
    void onSetMoveUp();
    void onSetMoveDown();
    void onSetDragAndDrop(const QModelIndex& srcParent, int srcStart, int srcEnd, const QModelIndex& destParent,
                          int destStart);
    void onSetHighlight();
    void questionSetContextMenu(const QPoint& pos);

    // Software updates (mainwindow_updates.cpp).
    void updateAvailable();
    void on_actionCheckForUpdates_triggered();
    // Offers to save, then hands the package to the installer launcher, which hashes it again,
    // and closes the program; warns when the installer does not start.
    void closeAndRunInstaller(const QString& msiFileName, const QByteArray& sha256);

    // Notifications (mainwindow_notifications.cpp): shows the notice of a successful check, then
    // lets the task go.
    void notificationsTaskFinished();

public:
    // The check the start-up road started; null when it started none.
    MWinUpdateCheckTask* updateCheckTask() const;
    bool updateCheckStarted() const { return m_updateCheckStarted; }
    // The notifications check the start-up road started, while it runs; null otherwise.
    MNotificationsTask* notificationsTask() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct IconPair
    {
        QIcon light;
        QIcon dark;
        const QIcon& current(bool dark) const { return dark ? this->dark : light; }
    };
    enum IconPairIndex {
        ScrambleQuestionsIcon,
        MakeLongerIcon,
        MakeShorterIcon,
        DistDeadSpaceIcon,
        NewIcon,
        OpenIcon,
        SaveIcon,
        MergeIcon,
        PrintIcon,
        ShowHideIcon,
        ScrambleAnswersIcon,
        MultipleChoiceIcon,
        FreeResponseIcon,
        PresentationViewIcon,
        PunchHolesIcon,
        IconPairCount
    };

    MDocument& document() const;
    // The product's full name: the title of every message box and of the window.
    static QString productName();
    // A warning titled with the product name, with one OK button.
    void warn(const QString& text);
    void addToolBarExtras();
    void buildScrambleMenu();
    void nameToolBarButtons();
    void addToolBarShortcuts();
    void setTabOrder();
    void createRecentFileActions();
    void setStandardShortcuts();
    // The window after undo or redo: no listener heard of the restore. Back at the saved state,
    // the document is unmodified again.
    void refreshAfterRestore();
    // The window after a change of the document that no listener heard of: title, actions, status,
    // set list, columns and pages (no selection, which may name questions gone).
    void refreshAfterQuietChange();
    // Remembers the document as it is now as the saved state when it is unmodified.
    void markSavedPoint();
    void setColumnsComboFromDocument();
    void createQuestionSetActions();
    // The set of the list's current row and that row; null and -1 without one.
    MGenerator* currentSet(int* row = nullptr) const;
    // After a set command that kept its row: the row again, once the listener rebuilt the list.
    void setCurrentSetRow(int row);
    enum SetChangeFlag { RenumberAfterChange = 1, KeepRowAfterChange = 2 };
    using SetChangeFlags = int;
    // Runs change on the current row's set; when it reports a change: renumbering if asked, the
    // document marked modified, and the row (shifted by rowShift) made current again if asked.
    void changeCurrentSet(const std::function<bool(MGenerator*)>& change, SetChangeFlags flags = 0, int rowShift = 0);

    std::unique_ptr<MainWindowUi> m_ui;
    std::int64_t m_docChangedListenerId = 0;
    bool m_confirmOnClose = true;
    QList<QAction*> m_recentFileActions;
    QAction* m_recentFileSeparator = nullptr;
    QString m_currentFile;
    QString m_lastFolder;
    QStringList m_recentFiles;
    bool m_firstRun = false;
    bool m_updateCheckStarted = false;
    // Start-up road of the update check: starts the check when it is on and a week has passed.
    void startUpdateCheckIfDue();
    QPointer<MWinUpdateCheckTask> m_updateCheckTask;
    // Start-up road of the notifications check: starts it unless an update check runs, the option
    // is off or the next check is not due yet.
    void startNotificationsCheckIfDue();
    QPointer<MNotificationsTask> m_notificationsTask;
    QComboBox* m_zoomCombo = nullptr;
    QComboBox* m_columnsCombo = nullptr;
    QPushButton* m_desiredLengthButton = nullptr;
    QToolButton* m_scrambleButton = nullptr;
    QMenu* m_scrambleMenu = nullptr;
    IconPair m_icons[IconPairCount];
    int m_savedScrollPosition = 0;
    // The document's body when it was last opened, saved or started afresh; empty when unknown.
    QByteArray m_savedBody;
    MSystemWatcher* m_watcher = nullptr;
    std::unique_ptr<MTopicCatalogue> m_catalogue;
    SetActions m_setActions;
    QMenu* m_setMenu = nullptr;
};
