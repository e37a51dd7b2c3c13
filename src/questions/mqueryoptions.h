#pragma once

#include "cstring.h"
#include "mmfcdialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QString>

#include <array>
#include <memory>

#include "mpreviewwidget.h"

class MExpQuestion;
class MGenerator;
class MSystemWatcher;
class OvxWidget;
class QLayoutItem;

// The base of every topic's options dialog: the number of questions with its validation, the
// directions with custom-directions detection, OK, "Add & Continue" (result 909) and Cancel, the
// Easy/Medium/Hard presets, a live preview of example questions made with the current settings on a
// worker thread and refreshed on every change, fitting to the screen, and the texts of the standard
// controls.
//
// A topic dialog constructs this base, sets its option fields, assembles and registers its form,
// adjusts its controls and calls initCommonControls last. It provides exchangeData (the "quantity"
// node with the number of questions first), the three presets and usually optionsChanged.
class MQueryOptions : public MMFCDialog
{
    Q_OBJECT

public:
    // Result of "Add & Continue": add this set and open the dialog again for another.
    static constexpr int ResultAddAndContinue = 909;
    static constexpr int MaxExamples = 4;

    explicit MQueryOptions(QWidget* parent = nullptr);
    // Deletes the example questions.
    ~MQueryOptions() override;

    // Also keeps an empty number-of-questions field empty when no count is loaded into it.
    void transferData(bool saving) override;

    // Sizes and places the dialog on its screen (once, on the first refresh of the examples).
    virtual void fitToScreen();
    virtual void notifyOptionsChanged();
    // The presets: assign the option fields; nothing here.
    virtual void setEasyOptions();
    virtual void setMediumOptions();
    virtual void setHardOptions();

    // Fields the generator writes before running the dialog and reads afterwards.
    MGenerator* generator() const { return m_generator; }
    void setGenerator(MGenerator* generator) { m_generator = generator; }
    int numQuestions() const { return m_numQuestions; }
    void setNumQuestions(int n) { m_numQuestions = n; }
    const CString& customDirections() const { return m_customDirections; }
    void setCustomDirections(const CString& text) { m_customDirections = text; }
    int useCustomDirections() const { return m_useCustomDirections; }
    void setUseCustomDirections(int use) { m_useCustomDirections = use; }
    int offerAddAndContinue() const { return m_offerAddAndContinue; }
    void setOfferAddAndContinue(int offer) { m_offerAddAndContinue = offer; }
    const CString& addAndContinueCaption() const { return m_addAndContinueCaption; }
    void setAddAndContinueCaption(const CString& caption) { m_addAndContinueCaption = caption; }

    // Number of example slots: n when 0 <= n <= 4, else 4.
    int exampleCount() const { return m_exampleCount; }
    void setExampleCount(int n);
    // The example shown in a slot, or null.
    MExpQuestion* example(int index) const;

    MPreviewWidget* previewWidget() const { return m_preview.data(); }
    QScrollArea* wrappingScrollArea() const { return m_wrapArea.data(); }
    bool isUnbound() const { return m_unbound; }
    // True from updateExamples until that refresh's examples are all in (set and read on the
    // interface thread).
    bool isRefreshingExamples() const { return m_refreshing; }
    // True on a thread while it makes an options dialog's example questions.
    static bool makingExamples();
    // Returns once no worker is making examples, those of closed dialogs included (a dropped run
    // finishes the question it is making).
    static void waitForExamplesDone();
    bool isFitted() const { return m_fitted; }

    // Services for topic dialogs.
    // The node of that name in the form registered for this dialog; null without one.
    OvxWidget* findFormNode(const QString& name) const;
    // Into the directions line edit or, without one, the "directions" node.
    void setDirectionsText(const QString& text);
    void connectTextEdits();
    void disconnectComboBoxes();
    void disconnectTextEdits();
    // Moves the lower part of a too tall left column into a scroll area; true when it did.
    bool wrapColumnInScrollArea();
    // Re-colours the custom-directions highlight for the current colour scheme.
    void refreshDirectionsHighlight();

public slots:
    // Starts making the examples for the current settings on a worker and returns; the examples
    // shown stay until new ones replace them one by one. A refresh still running is dropped.
    void updateExamples();
    // Saves the controls and closes with ResultAddAndContinue.
    void addAndContinue();
    void onQuantityChanged();
    void onDirectionsChanged(const QString& text);
    virtual void optionsChanged();
    void onSliderAction(int action);
    void debugSignals();
    virtual void onEasyClicked();
    virtual void onMediumClicked();
    virtual void onHardClicked();

protected:
    // The common wiring of the standard controls; the last step of every topic dialog's constructor.
    void initCommonControls();
    void retranslateCommonControls();

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The generator writes these through the setters; topic dialogs read and write them directly.
    std::array<MExpQuestion*, MaxExamples> m_examples = {};
    int m_exampleCount = MaxExamples;
    MSystemWatcher* m_watcher = nullptr;
    int m_offerAddAndContinue = 0;
    CString m_addAndContinueCaption;
    MGenerator* m_generator = nullptr;
    int m_numQuestions = 0;
    CString m_customDirections;
    int m_useCustomDirections = 0;

    // The standard controls, found by object name (null when the form lacks them).
    QPointer<QLineEdit> m_quantityEdit;
    QPointer<QPushButton> m_okButton;
    QPointer<QPushButton> m_addContinueButton;
    QPointer<QPushButton> m_cancelButton;
    QPointer<QLabel> m_moreExamplesLabel;
    QPointer<QLineEdit> m_directionsEdit;
    QPointer<QLabel> m_quantityLimitLabel;

private:
    struct ExampleRun;

    void initUnboundControls();
    // The "at most 99" notice beside the quantity's buttons, shown when a value was refused.
    void addQuantityLimitLabel();
    void applyPreset(void (MQueryOptions::*preset)());
    // Deletes the examples from slot first on.
    void clearExamples(int first = 0);
    // Takes what the worker of the run has made so far; nothing unless it is the current run.
    void collectExamples(ExampleRun* run);
    // Drops the current run: its results are discarded and the worker stops after its question.
    void dropExampleRun();
    // The end of a refresh: leftover slots cleared, fitting, the directions shown.
    void finishRefresh();
    // Writes the set's directions and description for the saved settings when a refresh was
    // dropped before it brought them.
    void settleGeneratedTexts();
    QString directionsHighlightStyle() const;

    QPointer<MPreviewWidget> m_preview;
    bool m_fitted = false;
    QPointer<QScrollArea> m_wrapArea;
    bool m_unbound = false;
    // A refresh is outstanding: its worker's run and how many of its examples are in.
    bool m_refreshing = false;
    // A refresh was dropped when the dialog closed: the set's directions and description may be
    // those of earlier settings.
    bool m_textsPending = false;
    std::shared_ptr<ExampleRun> m_run;
    int m_examplesIn = 0;
};

// True when the layout item holds the widget or one of its ancestors, searched through nested layouts.
bool layoutContainsWidget(QLayoutItem* item, const QWidget* widget);
