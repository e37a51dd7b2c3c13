#pragma once

#include "mdocument.h"
#include "mexpquestion.h"
#include "mgenerator.h"
#include "mintgeometry.h"
#include "mlistenerregistry.h"
#include "mpageposition.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <cstdint>

class MainWindow;
class MScreenPage;
class QAction;
class QMenu;
class QVBoxLayout;

// The on-screen assignment: the document's pages as a centred column of page widgets at the
// chosen zoom, and the state that spans pages (the question selection, the drag state, the
// question commands with their context menu, the zoom and the registry through which the pages
// hear of zoom changes). GUI thread only.
class MScreenAssignment : public QWidget
{
    Q_OBJECT

public:
    // The question commands, each a child action of the view with its keys.
    struct QuestionActions
    {
        QAction* changeOptions = nullptr;
        QAction* changeDirections = nullptr;
        QAction* edit = nullptr;
        QAction* regenerate = nullptr;
        QAction* moveUp = nullptr;
        QAction* moveDown = nullptr;
        QAction* context = nullptr;
        QAction* remove = nullptr;
        QAction* toFreeResponse = nullptr;
        QAction* toMultipleChoice = nullptr;
        QAction* scrambleChoices = nullptr;
        QAction* increaseSpace = nullptr;
        QAction* decreaseSpace = nullptr;
        QAction* presentation = nullptr;
        QAction* exportImage = nullptr;
        QAction* next = nullptr;
        QAction* previous = nullptr;
    };
    // Twips one space command adds or takes away.
    static constexpr int spaceStep = 144;

    // Binds the application's document and listens to its changes.
    explicit MScreenAssignment(QWidget* parent = nullptr);
    ~MScreenAssignment() override;

    void setMainWindow(MainWindow* window);
    MainWindow* mainWindow() const { return m_mainWindow; }
    MDocument* document() const { return m_document; }

    int zoom() const { return m_zoom; }
    MListenerRegistry& zoomListeners() { return m_zoomListeners; }

    // The selected questions in selection order: the last one is the last selected.
    const QList<MExpQuestion*>& selectedQuestions() const { return m_selection; }
    bool isSelected(const MExpQuestion* question) const;

    const QuestionActions& questionActions() const { return m_actions; }
    // Null until first needed.
    QMenu* contextMenu() const { return m_contextMenu; }
    bool isDragging() const { return m_dragging; }
    MExpQuestion* dragSource() const { return m_dragSource; }

    // Fills the context menu for the selection and enables the commands accordingly.
    void prepareContextMenu();

    // Page widgets of the column; pages count from 1. Null for a page without a widget.
    int pageWidgetCount() const;
    MScreenPage* pageWidget(int page) const;

    // The page is drawn again when next painted; nothing for a page without a widget.
    void redrawPage(int page);

    // A point of the view as a point on the page under it (page -1 and the point unchanged when
    // no page lies there).
    MPagePosition pageAt(int x, int y) const;
    // A twip point of a page as a point of the view; unchanged when the page has no widget.
    MIntPoint logicalToWidget(int page, const MIntPoint& point) const;

public slots:
    void setDocument(MDocument* document);
    // Drops selected questions that left the document, then rebuilds the column; every page is
    // drawn again when next painted.
    void docChanged();

    // Zoom in percent, 1 to 1000; anything else, or the current zoom, is ignored.
    void setZoom(int percent);
    // Every page is drawn again when next painted, the document having changed.
    void redrawAllPages();
    void clearAllOutlineRects();
    void clearAllDragDropIndicatorRects();

    // Scrolls the enclosing scroll area so that a set, a question or a rectangle of the view is
    // in sight, centred vertically where the scroll range allows.
    void ensureVisible(MGenerator* set);
    void ensureVisible(MExpQuestion* question);
    void ensureVisible(const QRect& rect);

    // Selection (mscreenassignment_selection.cpp)
    void clearSelectedQuestions();
    void selectQuestionAdditional(MExpQuestion* question);
    void selectQuestionExclusive(MExpQuestion* question);
    // The selection becomes the list as given; last, when given, is moved to the end.
    void selectQuestionsExclusive(const QList<MExpQuestion*>& questions, MExpQuestion* last = nullptr);
    void selectSetAdditional(MGenerator* set);
    void selectSetExclusive(MGenerator* set);
    // The run of question numbers from the last selected question to this one.
    void selectFromLastToGivenExclusive(MExpQuestion* question);
    void selectFromLastToGivenAdditional(MExpQuestion* question);
    void selectPageAdditional(int page);
    void selectPageExclusive(int page);
    void deselectQuestion(MExpQuestion* question);
    void toggleSelection(MExpQuestion* question);

    // Question commands (mscreenassignment_commands.cpp)
    void contextMenuHidden();
    void onActionQuestionChangeOptions();
    void onActionQuestionChangeDirections();
    void onActionQuestionEdit();
    void onActionQuestionRegen();
    void onActionQuestionMoveUp();
    void onActionQuestionMoveDown();
    void onActionQuestionContext();
    void onActionQuestionDelete();
    void onActionQuestionToFreeResponse();
    void onActionQuestionToMultipleChoice();
    void onActionQuestionScrambleChoices();
    void onActionQuestionIncreaseSpace();
    void onActionQuestionDecreaseSpace();
    void onActionQuestionPresentationMode();
    void onActionQuestionExport();
    void onActionQuestionNext();
    void onActionQuestionPrevious();

signals:
    // Emitted only while the view has a main window, which connects them: make the set the
    // current row of the set list; remember the scroll position (the argument is not used).
    void generatorSelected(MGenerator* set);
    void scrollPositionToSave(int unused);

protected:
    // Mouse gestures (mscreenassignment_mouse.cpp)
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The questions numbered from the last selected one to question; false when there is no run.
    bool runFromLastTo(MExpQuestion* question, QList<MExpQuestion*>& run) const;
    // The seventeen question actions, added to the view.
    void createActions();
    // The page position under the event, that page drawn first when the document changed since
    // it was drawn: drawing records where the directions stand, which the hit tests read.
    MPagePosition drawnPageAt(const QMouseEvent* event);
    void leftButtonPressed(QMouseEvent* event);
    void rightButtonPressed(QMouseEvent* event);
    // The steps of Edit on the one selected question (also the double-click on it).
    void editSelectedQuestion();
    // The heading and directions dialogs of a double-click; the document is marked modified when
    // they change it.
    void editHeading();
    void editDirections(MGenerator* set);
    // Move up or down: the one selected question changes places with its neighbour in its set.
    void moveSelectedQuestion(int step);
    // Next or previous: selects the question numbered step from the first selected one.
    void stepSelection(int step);
    void adjustSelectedSpace(int delta);
    // Every selected question gets the format; sets whose questions are all selected follow.
    void changeSelectedFormat(int format);
    // Selected questions once each, in selection order.
    QList<MExpQuestion*> distinctSelection() const;
    // The selection becomes the list; pages are those of the old selection, collected before any
    // of its questions could be deleted (never read again here).
    void replaceSelection(const QList<MExpQuestion*>& questions, QSet<int> pages);
    // The application override cursor of a drag: pushed once, changed in place, popped once.
    void setDragCursor(Qt::CursorShape shape);
    void restoreDragCursor();
    void notifySetSelected(MExpQuestion* question);
    void saveScrollPosition();
    QWidget* dialogParent();
    // Makes the column hold one widget per page, adding or removing at its end only.
    void updatePageCount();
    // Deletes the page widgets after the first keep, last first.
    void removePagesAfter(int keep);
    void bindDocument(MDocument* document);
    // Removes selected questions that the document no longer holds, comparing pointers only.
    void dropQuestionsNotInDocument();
    void redrawPages(const QSet<int>& pages);
    void addPagesOfSelection(QSet<int>& pages) const;
    // Every question of the set, in set order.
    static QList<MExpQuestion*> questionsOf(MGenerator* set);
    // Scrolls to the box spanned by the corners of the questions' placements.
    void ensureQuestionsVisible(const QList<MExpQuestion*>& questions);

    MainWindow* m_mainWindow = nullptr;
    QVBoxLayout* m_pageColumn = nullptr;
    QPointer<MDocument> m_document;
    QList<MExpQuestion*> m_selection;
    int m_zoom = 100;
    bool m_dragging = false;
    MExpQuestion* m_dragSource = nullptr;
    // Whether the application's top override cursor is the one the view pushed.
    bool m_ownsOverrideCursor = false;
    QuestionActions m_actions;
    QMenu* m_contextMenu = nullptr;
    std::int64_t m_documentListenerId = 0;
    QPointer<MDocument> m_listenedDocument;
    MListenerRegistry m_zoomListeners;
};
