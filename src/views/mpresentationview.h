#pragma once

#include <QIcon>
#include <QMainWindow>

#include <array>
#include <memory>

class MDocument;
class MExpQuestion;
class MGenerator;
class MPaintContext;
class MPresentationViewForm;
class MPresentationViewWidget;
class MSystemWatcher;
class QAction;
class QFrame;
class QLabel;
class QPaintDevice;
class QSlider;
class QSplitter;

// The presentation window: one to four questions of the application's document in large type,
// for a projector. The teacher steps through them by number, reveals answers, shows numbers,
// directions and work lines, zooms, prints what is shown, and can have new questions made like
// the shown ones, then replace the shown ones with them, add them to their sets or discard them.
// Application-modal and maximized; it deletes itself when closed. GUI thread only.
class MPresentationView : public QMainWindow
{
    Q_OBJECT

public:
    // Slot layouts: one question, two left/right, two top/bottom, three, four (any other code
    // shows four with no layout action checked).
    enum ProblemSetup { OneQuestion = 0, TwoLeftRight = 1, TwoTopBottom = 2, ThreeQuestions = 3, FourQuestions = 4 };
    static constexpr int slotCount = 4;
    // Zoom slider steps: zoom = 100 + 25 x value percent.
    static constexpr int maxZoomStep = 24;
    // Attempts of Regenerate per slot to make a question unlike the shown one.
    static constexpr int regenerateTries = 20;

    // Shows from question firstNumber (0: from question 1).
    MPresentationView(QWidget* parent, int firstNumber);
    ~MPresentationView() override;

    // Number of slots a setup shows.
    static int shownCount(int setup);

    int currentNumber() const { return m_currentNumber; }
    int problemSetup() const { return m_problemSetup; }
    int defaultPrintOrientation() const { return m_defaultPrintOrientation; }
    // The question Regenerate made for slot k, or null.
    MExpQuestion* pendingQuestion(int slot) const;
    // Regenerate's questions wait for Replace, Add or Discard: navigation is hidden meanwhile.
    bool isPending() const { return m_pending; }
    bool answersRevealedAtOpen() const { return m_answersRevealedAtOpen; }
    // The widget that shows slot k of the current setup (k from 0; null beyond the four).
    MPresentationViewWidget* slotWidget(int slot) const;
    QSlider* zoomSlider() const { return m_zoomSlider; }
    QLabel* zoomLabel() const { return m_zoomLabel; }

    // Draws the shown slots, scaled together into the page's paint rectangle with separator lines,
    // and under it the footer when the output goes to a file. Nothing on a device without pages.
    void printQuestions(QPaintDevice* device);
    // The footer under a printed page whose paint rectangle is paintRect (device pixels, at the
    // painter's origin): the rights notice at the bottom left and a near-white line at the bottom
    // right, only when the context writes to a file.
    static void drawPrintFooter(MPaintContext* ctx, const QRect& paintRect);

    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onZoomChanged(int value);
    void setProblemSetup(int setup);
    void on_splitterMoved();
    void on_actionPrevious_triggered();
    void on_actionNext_triggered();
    void on_actionShowNumbers_toggled(bool checked);
    void on_actionShowDirections_toggled(bool checked);
    void on_actionShowLines_toggled(bool checked);
    void on_actionJump_triggered();
    void on_actionRegenerate_triggered();
    void on_actionDiscard_triggered();
    void on_actionReplace_triggered();
    void on_actionAdd_triggered();
    void on_actionShowAnswers_toggled(bool checked);
    void onToolbarOrientationChanged(Qt::Orientation orientation);
    void on_actionShowOneQuestion_triggered();
    void on_actionShowTwoQuestionsLeftRight_triggered();
    void on_actionShowTwoQuestionsTopBottom_triggered();
    void on_actionShowThreeQuestions_triggered();
    void on_actionShowFourQuestions_triggered();
    void on_actionPrint_triggered();
    void updateForDarkLightMode();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // One question a slot shows, with its set, taken before the document changes.
    struct SlotTarget
    {
        MExpQuestion* question = nullptr;
        MGenerator* set = nullptr;
    };

    MDocument* document() const;
    static QString productName();
    void showQuestions();
    void updateNavigation();
    void updateRegenerateAction();
    void showNavigation(bool on);
    // Moves to the question numbered target when the document has one, hiding the answers first
    // when auto-hide is on.
    void moveTo(int target);
    void autoHideAnswers();
    // The document question shown in slot k and its set when the set may get new questions (neither
    // read-only nor custom); nulls otherwise.
    SlotTarget regenerableTarget(int slot) const;
    void deletePendingQuestions();
    void stepZoom(int delta);
    void loadSettings();
    void saveSettings();
    QList<QFrame*> frames() const;
    // TL, TR, BL, BR.
    QList<MPresentationViewWidget*> questionWidgets() const;
    QList<QAction*> layoutActions() const;
    QList<QAction*> toolBarActions() const;
    void setUpZoomGroup();
    void setUpToolBarButtons();

    std::unique_ptr<MPresentationViewForm> m_form;
    bool m_answersRevealedAtOpen = false;
    int m_currentNumber = 1;
    int m_problemSetup = OneQuestion;
    int m_defaultPrintOrientation = 0;
    std::array<MExpQuestion*, slotCount> m_pendingQuestions{};
    bool m_pending = false;
    QSlider* m_zoomSlider = nullptr;
    QLabel* m_zoomLabel = nullptr;
    MSystemWatcher* m_watcher = nullptr;

    // Light and dark icons of the six actions that have both.
    enum IconIndex { PrintIcon, ShowAnswersIcon, AutoHideIcon, ShowDirectionsIcon, ShowLinesIcon, ShowNumbersIcon, IconCount };
    std::array<QIcon, IconCount> m_lightIcons;
    std::array<QIcon, IconCount> m_darkIcons;
};
