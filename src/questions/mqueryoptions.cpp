/*
 * Runs a generator's options dialog: controls are saved into the dialog's fields, and sample
 * questions made from those settings fill the preview. optionsChanged saves and then calls
 * updateExamples, which gives a copy of the generator to a worker in a pool of its own. The worker
 * queues results in an ExampleRun; collectExamples takes them on the interface thread, and
 * finishRefresh ends the refresh. Starting a refresh drops the run before it, so the dialog
 * listens to one run at most. If the dialog is hidden before the samples are done,
 * settleGeneratedTexts supplies the directions and description on confirmation.
 */
#include "mqueryoptions.h"

#include "colorscheme.h"
#include "mexpquestion.h"
#include "mgenerator.h"
#include "mgeneratorthread.h"
#include "mlogfile.h"
#include "mpreviewwidget.h"
#include "mpaintcontext.h"
#include "msystemwatcher.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "randomfunctions.h"
#include "widgetrefresh.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QMutexLocker>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSlider>
#include <QSpacerItem>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <atomic>
#include <functional>

namespace {

constexpr int MaxQuantity = 99;

// A group box node's nearest enclosing group box node, or null.
OvxWidget* enclosingGroupBox(const OvxWidget* node)
{
    for (OvxWidget* parent = node->parentNode(); parent; parent = parent->parentNode())
        if (parent->kind() == OvxWidget::GroupBox)
            return parent;
    return nullptr;
}

bool isHorizontal(const QBoxLayout* layout)
{
    return layout->direction() == QBoxLayout::LeftToRight || layout->direction() == QBoxLayout::RightToLeft;
}

// Each thread has its own flag; make sets it on a worker for the length of its loop, and
// makingExamples reads it.
thread_local bool examplesThread = false;

QThreadPool* examplePoolInstance = nullptr;

void waitForExampleWorkers()
{
    if (examplePoolInstance)
        examplePoolInstance->waitForDone();
}

void deleteExamplePool()
{
    // A worker still making a question finishes it before the application's objects go.
    delete examplePoolInstance;
    examplePoolInstance = nullptr;
}

// The workers that make the dialogs' examples, apart from the generation pool (its workers park on
// their threads) so that a slow example never holds up a generation.
QThreadPool* examplePool()
{
    if (!examplePoolInstance) {
        examplePoolInstance = new QThreadPool;
        examplePoolInstance->setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
        // Two steps at shutdown: aboutToQuit waits for the workers while the application still
        // exists, and the post routine, which Qt runs as the application object is destroyed,
        // deletes the pool.
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, examplePoolInstance, &waitForExampleWorkers);
        qAddPostRoutine(&deleteExamplePool);
    }
    return examplePoolInstance;
}

} // namespace

// One refresh's examples, shared by the dialog and the worker that makes them. The worker owns
// the copy of the set; what it makes waits in results until the interface thread takes it.
struct MQueryOptions::ExampleRun
{
    // One sample with the texts its generator copy held afterwards. question is null when
    // generation threw or gave nothing; last is set on that result too, so a failed run still
    // reaches finishRefresh.
    struct Result
    {
        MExpQuestion* question = nullptr;
        CString directions;
        CString description;
        bool last = false;
    };

    // Frees the questions nobody took. collectExamples swaps its share out of the list first, so
    // no question is deleted twice.
    ~ExampleRun()
    {
        for (const Result& result : std::as_const(results))
            delete result.question;
    }

    // Worker side: hands a result over (ownership passes); false once the dialog dropped the run.
    bool deliver(const Result& result, const std::shared_ptr<ExampleRun>& self)
    {
        // The test of receiver and the posting of the call share one lock with dropExampleRun. The
        // dialog's destructor goes through dropExampleRun, so the dialog can't vanish between the
        // two; a call already posted to it is discarded by Qt when it is destroyed.
        QMutexLocker lock(&mutex);
        if (!receiver) {
            delete result.question;
            return false;
        }
        results.append(result);
        // One queued call takes whatever has gathered: if three results arrive before the
        // interface thread gets to it, the first posts the call and the other two are just
        // appended. The lambda holds self, so the run outlives the wait.
        if (!collectQueued) {
            collectQueued = true;
            MQueryOptions* dialog = receiver;
            QMetaObject::invokeMethod(
                dialog, [dialog, self] { dialog->collectExamples(self.get()); }, Qt::QueuedConnection);
        }
        return true;
    }

    // A run dropped before its job starts makes nothing, yet still hands back its copy. Otherwise
    // the loop ends on a drop, on a failure or with the last sample, which for a count of 4 is i =
    // 3.
    void make(const std::shared_ptr<ExampleRun>& self, int count, unsigned int seed)
    {
        if (!dropped.load()) {
            examplesThread = true;
            threadSrand(seed);
            MMeasuringContextReuse measuring;
            for (int i = 0; i < count && !dropped.load(); ++i) {
                Result result;
                // No exception may leave a pool job, where nothing would catch it and the program
                // would end. A throw is logged and becomes a null question, which makes this
                // result the last.
                try {
                    result.question = copy->generateCheckedQuestion();
                } catch (...) {
                    logSwallowedGenerationException("Options dialog examples");
                    result.question = nullptr;
                }
                result.directions = copy->directions();
                result.description = copy->description();
                result.last = !result.question || i == count - 1;
                if (!deliver(result, self) || result.last)
                    break;
            }
            examplesThread = false;
        }
        releaseCopy();
    }

    // The copy goes on the interface thread, as the generation pool's clones do: a topic may give
    // it objects that belong there.
    void releaseCopy()
    {
        // The posted lambda does nothing when run; destroying it on the application's thread is
        // what deletes the copy. Without an application object the copy is deleted here, when done
        // goes out of scope.
        std::shared_ptr<MGenerator> done(copy.release());
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [done = std::move(done)] {}, Qt::QueuedConnection);
    }

    // Set by the dialog; the worker stops after the question it is making.
    std::atomic<bool> dropped{false};
    // Worker only, after the start.
    std::unique_ptr<MGenerator> copy;
    QMutex mutex;
    // Guarded by the mutex: the dialog (null once it dropped the run), the results not yet taken,
    // and whether a call to take them is queued.
    MQueryOptions* receiver = nullptr;
    QList<Result> results;
    bool collectQueued = false;
};

bool MQueryOptions::makingExamples()
{
    return examplesThread;
}

// Afterwards the questions are made, but posted collectExamples calls still need the event loop to
// run before the preview shows them.
void MQueryOptions::waitForExamplesDone()
{
    waitForExampleWorkers();
}

// Searches depth first. An item with a widget answers at once, true for the widget itself or one
// that contains it; a spacer gives false. A null item is allowed, so results of itemAt can be
// passed straight in.
bool layoutContainsWidget(QLayoutItem* item, const QWidget* widget)
{
    if (!item || !widget)
        return false;
    if (QWidget* held = item->widget())
        return held == widget || held->isAncestorOf(widget);
    if (QLayout* layout = item->layout()) {
        for (int i = 0; i < layout->count(); ++i)
            if (layoutContainsWidget(layout->itemAt(i), widget))
                return true;
    }
    return false;
}

// The base constructor has already connected accepted to onAccepted, and Qt runs slots in the
// order of connection, so the fields are saved before settleGeneratedTexts copies the settings.
MQueryOptions::MQueryOptions(QWidget* parent)
    : MMFCDialog(parent), m_addAndContinueCaption(tr("Add && Continue"))
{
    m_watcher = new MSystemWatcher(this, this);
    connect(m_watcher, &MSystemWatcher::paletteChanged, this, &MQueryOptions::refreshDirectionsHighlight);
    // After the base has saved the controls.
    connect(this, &QDialog::accepted, this, &MQueryOptions::settleGeneratedTexts);
}

MQueryOptions::~MQueryOptions()
{
    dropExampleRun();
    for (MExpQuestion*& question : m_examples) {
        delete question;
        question = nullptr;
    }
}

// A count out of range becomes MaxExamples, not the nearest bound: -1 gives MaxExamples, while 0
// is kept and makes updateExamples skip the worker.
void MQueryOptions::setExampleCount(int n)
{
    m_exampleCount = (n >= 0 && n <= MaxExamples) ? n : MaxExamples;
}

MExpQuestion* MQueryOptions::example(int index) const
{
    return index >= 0 && index < MaxExamples ? m_examples[size_t(index)] : nullptr;
}

OvxWidget* MQueryOptions::findFormNode(const QString& name) const
{
    OvxForm* form = hostForm(this);
    return form ? form->findByName(name) : nullptr;
}

// Changing the text of a real edit fires textChanged and so runs onDirectionsChanged, which works
// out again whether the text is custom.
void MQueryOptions::setDirectionsText(const QString& text)
{
    if (m_directionsEdit)
        m_directionsEdit->setText(text);
    else if (OvxWidget* node = findFormNode(QStringLiteral("directions")))
        node->setText(text);
}

// Call this once, after the dialog's own controls exist: findChild sees just the children present
// now, and a second call would connect the signals twice. A control missing under its object name
// leaves a null pointer that is tested before use.
void MQueryOptions::initCommonControls()
{
    if (formWidgetsSuppressed() && hostForm(this)) {
        initUnboundControls();
        return;
    }

    m_unbound = false;
    m_quantityEdit = findChild<QLineEdit*>(QStringLiteral("quantity"));
    m_okButton = findChild<QPushButton*>(QStringLiteral("ok"));
    m_addContinueButton = findChild<QPushButton*>(QStringLiteral("addContinue"));
    m_cancelButton = findChild<QPushButton*>(QStringLiteral("cancel"));
    m_moreExamplesLabel = findChild<QLabel*>(QStringLiteral("moreExamples"));
    m_directionsEdit = findChild<QLineEdit*>(QStringLiteral("directions"));

    if (m_moreExamplesLabel) {
        m_moreExamplesLabel->setFocusPolicy(Qt::StrongFocus);
        m_moreExamplesLabel->installEventFilter(this);
        m_moreExamplesLabel->setAccessibleName(tr("More samples"));
    }
    if (m_directionsEdit)
        m_directionsEdit->setAccessibleName(tr("Directions"));
    if (m_quantityEdit) {
        const int width = m_quantityEdit->fontMetrics().horizontalAdvance(QStringLiteral("xxxxxx"));
        m_quantityEdit->setFixedSize(width, m_quantityEdit->sizeHint().height());
        m_quantityEdit->setAccessibleName(tr("Number of questions"));
    }

    if (m_okButton)
        connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    if (m_cancelButton)
        connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    if (m_addContinueButton)
        connect(m_addContinueButton, &QPushButton::clicked, this, &MQueryOptions::addAndContinue);
    if (m_directionsEdit)
        connect(m_directionsEdit, &QLineEdit::textChanged, this, &MQueryOptions::onDirectionsChanged);
    if (m_quantityEdit)
        connect(m_quantityEdit, &QLineEdit::textChanged, this, &MQueryOptions::onQuantityChanged);
    if (m_moreExamplesLabel)
        connect(m_moreExamplesLabel, &QLabel::linkActivated, this, &MQueryOptions::updateExamples);

    if (m_quantityEdit) {
        // 0 is inside the validator's range so that it can be typed, but onQuantityChanged keeps
        // the confirming buttons disabled for it. A third digit that makes 100 is refused and
        // fires inputRejected.
        m_quantityEdit->setValidator(new QIntValidator(0, MaxQuantity, this));
        const QString limit = tr("Enter a whole number of questions, at most %1.").arg(MaxQuantity);
        m_quantityEdit->setToolTip(limit);
        addQuantityLimitLabel();
        // Typed, pasted or dropped: a refused value says why instead of vanishing. The tip goes with
        // the next key; the notice beside the field stays until an accepted change.
        connect(m_quantityEdit, &QLineEdit::inputRejected, this, [this, limit] {
            if (m_quantityLimitLabel) {
                m_quantityLimitLabel->setText(tr("at most %1").arg(MaxQuantity));
                m_quantityLimitLabel->show();
            }
            QToolTip::showText(m_quantityEdit->mapToGlobal(QPoint(0, m_quantityEdit->height())), limit,
                               m_quantityEdit);
        });
    }

    if (auto* rangeLabel = findChild<QLabel*>(QStringLiteral("rangeLabel"))) {
        // Wide enough for the widest range it shows.
        const QString previous = rangeLabel->text();
        rangeLabel->setText(QStringLiteral("(\u00B1100)"));
        rangeLabel->setMinimumSize(rangeLabel->sizeHint());
        rangeLabel->setText(previous);
    }

    if (auto* easy = findChild<QPushButton*>(QStringLiteral("easy")))
        connect(easy, &QPushButton::clicked, this, &MQueryOptions::onEasyClicked);
    if (auto* medium = findChild<QPushButton*>(QStringLiteral("medium")))
        connect(medium, &QPushButton::clicked, this, &MQueryOptions::onMediumClicked);
    if (auto* hard = findChild<QPushButton*>(QStringLiteral("hard")))
        connect(hard, &QPushButton::clicked, this, &MQueryOptions::onHardClicked);

    if (auto* previewArea = findChild<QScrollArea*>(QStringLiteral("preview"))) {
        // Widgets are added in slot order, so slot i of m_examples is shown by widget i. setWidget
        // passes the panel to the scroll area, which owns it from then on.
        auto* preview = new MPreviewWidget(nullptr);
        for (int i = 0; i < MaxExamples; ++i)
            preview->addWidget(new MQuestionWidget(preview));
        if (QLayout* layout = preview->layout())
            layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
        previewArea->setWidget(preview);
        previewArea->setFrameShape(QFrame::NoFrame);
        previewArea->setWidgetResizable(true);
        previewArea->setAccessibleName(tr("Question preview"));
        m_preview = preview;
    }

    // Outer boxes first, so the nearest enclosing box names an inner one last.
    const QList<QGroupBox*> groupBoxes = findChildren<QGroupBox*>();
    // With C inside B inside A, the pass over A names C "A, C" and the later pass over B replaces
    // that with "B, C".
    for (QGroupBox* outer : groupBoxes) {
        const QList<QGroupBox*> inner = outer->findChildren<QGroupBox*>();
        for (QGroupBox* box : inner)
            box->setAccessibleName(outer->title() + QStringLiteral(", ") + box->title());
    }

    retranslateCommonControls();
    // Sized to its content when first shown, as Qt sizes a window no one has resized: dialogs that
    // are never shown (those of sets read from a file) lay nothing out.
    setAttribute(Qt::WA_Resized, false);

    const QList<QSlider*> sliders = findChildren<QSlider*>();
    for (QSlider* slider : sliders) {
        slider->setPageStep(2);
        connect(slider, &QAbstractSlider::actionTriggered, this, &MQueryOptions::onSliderAction);
    }

    watchColorSchemeChanges(this);

    // clicked comes from the user, not from setChecked, so loading fields into check boxes and
    // radio buttons starts no refresh. currentIndexChanged below also fires when code changes the
    // index, which disconnectComboBoxes can stop.
    for (QCheckBox* box : findChildren<QCheckBox*>())
        connect(box, &QAbstractButton::clicked, this, &MQueryOptions::optionsChanged);
    for (QRadioButton* button : findChildren<QRadioButton*>())
        connect(button, &QAbstractButton::clicked, this, &MQueryOptions::optionsChanged);
    for (QSlider* slider : sliders)
        connect(slider, &QAbstractSlider::sliderReleased, this, &MQueryOptions::optionsChanged);
    for (QComboBox* combo : findChildren<QComboBox*>())
        connect(combo, &QComboBox::currentIndexChanged, this, &MQueryOptions::optionsChanged);
    connectTextEdits();
}

void MQueryOptions::addQuantityLimitLabel()
{
    // In the quantity's row after its buttons, where the row's free end takes it without moving them.
    QLayout* row = nullptr;
    // Looks depth first for the layout that holds the field directly, going into nested layouts
    // and into container widgets around the field. The search stops once row is set; a field
    // outside any layout leaves it null and no label is added.
    std::function<void(QLayout*)> find = [&](QLayout* layout) {
        for (int i = 0; layout && !row && i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            if (item->widget() == m_quantityEdit)
                row = layout;
            else if (item->layout())
                find(item->layout());
            else if (item->widget() && item->widget()->isAncestorOf(m_quantityEdit))
                find(item->widget()->layout());
        }
    };
    find(layout());
    if (!row)
        return;
    auto* label = new QLabel(tr("at most %1").arg(MaxQuantity), m_quantityEdit->parentWidget());
    label->setObjectName(QStringLiteral("quantityLimit"));
    label->hide();
    if (auto* box = qobject_cast<QBoxLayout*>(row)) {
        // Puts the label after the last of the field and the three buttons: with the field at 0,
        // OK at 1 and Cancel at 3 it goes to 4. A button in another layout has indexOf -1, giving
        // 0, and changes nothing.
        int index = box->indexOf(m_quantityEdit) + 1;
        for (QWidget* button : {static_cast<QWidget*>(m_okButton), static_cast<QWidget*>(m_addContinueButton),
                                static_cast<QWidget*>(m_cancelButton)}) {
            if (button)
                index = std::max(index, box->indexOf(button) + 1);
        }
        box->insertWidget(index, label);
    } else if (auto* grid = qobject_cast<QGridLayout*>(row)) {
        int quantityRow = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(m_quantityEdit), &quantityRow, &column, &rowSpan, &columnSpan);
        grid->addWidget(label, quantityRow, grid->columnCount());
    }
    m_quantityLimitLabel = label;
}

void MQueryOptions::initUnboundControls()
{
    // The flag sends later work to the form's nodes: onQuantityChanged enables the buttons there,
    // and finishRefresh counts the dialog as fitted without measuring it.
    m_unbound = true;
    if (OvxWidget* quantity = findFormNode(QStringLiteral("quantity"))) {
        quantity->setValidatorRange(0, MaxQuantity);
        quantity->setAccessibleName(tr("Number of questions"));
    }
    if (OvxWidget* directions = findFormNode(QStringLiteral("directions")))
        directions->setAccessibleName(tr("Directions"));
    if (OvxForm* form = hostForm(this)) {
        const QList<OvxWidget*> boxes = form->findAllOfKind(OvxWidget::GroupBox);
        for (OvxWidget* box : boxes)
            if (OvxWidget* outer = enclosingGroupBox(box))
                box->setAccessibleName(outer->text() + QStringLiteral(", ") + box->text());
    }
}

void MQueryOptions::retranslateCommonControls()
{
    if (auto* label = findChild<QLabel*>(QStringLiteral("numQuestionsLabel")))
        label->setText(tr("Number of questions:"));
    if (auto* label = findChild<QLabel*>(QStringLiteral("moreExamples")))
        label->setText(QStringLiteral("<a href=\"More\">") + tr("More samples") + QStringLiteral("</a>"));
    if (auto* box = findChild<QGroupBox*>(QStringLiteral("presetsGroup")))
        box->setTitle(tr("Preset choices"));
    if (auto* box = findChild<QGroupBox*>(QStringLiteral("typeGroup")))
        box->setTitle(tr("Question type"));
    const struct
    {
        const char* name;
        QString text;
    } buttons[] = {
        {"ok", tr("OK")},
        {"addContinue", tr("Add && Continue")},
        {"cancel", tr("Cancel")},
        {"easy", tr("Easy", "Difficulty")},
        {"medium", tr("Medium", "Difficulty")},
        {"hard", tr("Hard", "Difficulty")},
        {"freeResponse", tr("Free response")},
        {"multipleChoice", tr("Multiple choice")},
    };
    for (const auto& entry : buttons)
        if (auto* button = findChild<QAbstractButton*>(QLatin1String(entry.name)))
            button->setText(entry.text);
}

// Works in two stages. The first shortens a dialog taller than the screen, putting its column into
// a scroll area if its minimum height is too large. The second enlarges it so that more samples
// show, then centres it over its parent inside the screen. It needs a shown window, for the
// frame's size, and finished samples, whose sizes sizeForCount adds up; finishRefresh calls it
// when both are there.
void MQueryOptions::fitToScreen()
{
    QRect client = geometry();
    const QRect frame = frameGeometry();
    const int top = client.top() - frame.top();
    const int bottom = frame.bottom() - client.bottom();
    const int left = client.left() - frame.left();
    const int right = frame.right() - client.right();
    QWidget* parent = parentWidget();
    QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    auto* previewArea = findChild<QScrollArea*>(QStringLiteral("preview"));

    if (QLayout* dialogLayout = layout()) {
        const int h = available.height() - top - bottom;
        if (h > 0) {
            if (h < dialogLayout->totalMinimumSize().height()) {
                wrapColumnInScrollArea();
                const int minimumHeight = dialogLayout->totalMinimumSize().height();
                // What the minimum still exceeds is taken from the preview, down to 100: with 700
                // available, a minimum of 780 and a preview minimum of 300, the preview keeps 220.
                if (h < minimumHeight && previewArea && previewArea->minimumHeight() > 100)
                    previewArea->setMinimumHeight(std::max(100, h + previewArea->minimumHeight() - minimumHeight));
                // The layout must apply its changed minimum before resize, or the old one could
                // hold the window at its former height.
                dialogLayout->activate();
                resize(width(), h);
                client = geometry();
            } else if (h < height()) {
                dialogLayout->activate();
                resize(width(), h);
                client = geometry();
            }
        }
    }

    // Growth stops at nine tenths of the screen and at 1.3 times the current height, whichever is
    // less. With 1000 available, 40 of frame and a height of 600, the limits are 860 and 780, so
    // 780 holds. Width has just the screen limit.
    const int maxH = std::min(available.height() * 9 / 10 - top - bottom, client.height() * 13 / 10);
    const int maxW = available.width() * 9 / 10 - left - right;
    const int roomW = std::max(0, maxW - client.width());
    const int roomH = std::max(0, maxH - client.height());
    const QSize hint = sizeHint();
    const int extraW = std::max(0, hint.width() - client.width());
    const int extraH = std::max(0, hint.height() - client.height());

    int dW = 0;
    int dH = 0;
    int growH = extraH;
    if (previewArea && m_preview) {
        const QSize viewport = previewArea->viewport()->size();
        QSize needed[MaxExamples + 1];
        // Counts above m_exampleCount get -1, which can't reach the viewport's height and turns
        // off the step that widens for all samples.
        for (int n = 1; n <= MaxExamples; ++n)
            needed[n] = n <= m_exampleCount ? m_preview->sizeForCount(n) : QSize(-1, -1);
        auto notLower = [&](int n) { return needed[n].height() >= viewport.height(); };
        auto fits = [&](int n) { return roomH >= needed[n].height() - viewport.height(); };
        // Finds the first count whose height reaches the viewport's and shows that many if the
        // growth fits, else one fewer. With a viewport of 300, heights of 150, 290 and 420 and
        // room for 100, the third would need 120, so two are shown and the preview asks for no
        // height. If no count reaches it, the samples fit already.
        int shown = std::max(1, m_exampleCount);
        if (notLower(1))
            shown = 1;
        else if (notLower(2))
            shown = fits(2) ? 2 : 1;
        else if (notLower(3))
            shown = fits(3) ? 3 : 2;
        else if (notLower(4))
            shown = fits(4) ? 4 : 3;
        const QSize target = shown <= MaxExamples ? needed[shown] : needed[MaxExamples];
        const QSize all = needed[MaxExamples];

        dW = std::max(0, target.width() - viewport.width());
        dH = std::max(0, target.height() - viewport.height());
        growH = std::max(extraH, dH);
        // The width for all examples, when it costs at most 25 pixels more.
        const int shortOfAll = all.width() - (viewport.width() + dW);
        if (shortOfAll >= 0 && shortOfAll <= 25 && roomW >= extraW + all.width() - viewport.width())
            dW = all.width() - viewport.width();
        QScrollBar* bar = previewArea->horizontalScrollBar();
        if (dW + extraW < roomW && bar->isVisible() && viewport.width() + dW >= all.width()) {
            // The horizontal scroll bar is going away.
            dH = std::max(0, dH - bar->height());
            growH = std::max(extraH, dH);
        }
    }

    int newWidth = client.width();
    if (dW + extraW > 0)
        newWidth = std::max(client.width(), std::min(client.width() + dW + extraW, maxW));
    int newHeight = client.height();
    if (growH > 0)
        newHeight = std::max(client.height(), std::min(client.height() + growH, maxH));

    if (!parent)
        return;
    const QRect parentRect(parent->mapToGlobal(QPoint(0, 0)), parent->size());
    QRect placed(parentRect.left() + (parentRect.width() - newWidth) / 2,
                 parentRect.top() + (parentRect.height() - newHeight) / 2, newWidth, newHeight);
    // setGeometry takes the client area, hence the frame widths in each test. Top and left are
    // corrected last, so if the window is larger than the screen its title bar and left edge stay
    // visible and the far sides run over.
    if (placed.bottom() + bottom > available.bottom())
        placed.moveBottom(available.bottom() - bottom);
    if (placed.right() + right > available.right())
        placed.moveRight(available.right() - right);
    if (placed.top() < available.top() + top)
        placed.moveTop(available.top() + top);
    if (placed.left() < available.left() + left)
        placed.moveLeft(available.left() + left);
    setGeometry(placed);
}

void MQueryOptions::notifyOptionsChanged()
{
    optionsChanged();
}

void MQueryOptions::setEasyOptions()
{
}

void MQueryOptions::setMediumOptions()
{
}

void MQueryOptions::setHardOptions()
{
}

// Saving comes first because updateExamples copies the settings from the dialog's fields; in the
// other order the samples would show the options as they were before the change.
void MQueryOptions::optionsChanged()
{
    transferData(true);
    updateExamples();
}

void MQueryOptions::onEasyClicked()
{
    applyPreset(&MQueryOptions::setEasyOptions);
}

void MQueryOptions::onMediumClicked()
{
    applyPreset(&MQueryOptions::setMediumOptions);
}

void MQueryOptions::onHardClicked()
{
    applyPreset(&MQueryOptions::setHardOptions);
}

void MQueryOptions::transferData(bool saving)
{
    // An empty field reads as no questions; loading that back must not write "0" into it.
    OvxWidget* node = m_quantityEdit ? nullptr : findFormNode(QStringLiteral("quantity"));
    const bool wasEmpty = m_quantityEdit ? m_quantityEdit->text().isEmpty() : node && node->text().isEmpty();
    MMFCDialog::transferData(saving);
    if (saving || !wasEmpty || m_numQuestions != 0)
        return;
    if (m_quantityEdit)
        m_quantityEdit->clear();
    else if (node)
        node->setText(QString());
}

void MQueryOptions::applyPreset(void (MQueryOptions::*preset)())
{
    // A preset sets the options; the number of questions stays as the teacher left it.
    OvxWidget* node = m_quantityEdit ? nullptr : findFormNode(QStringLiteral("quantity"));
    const QString quantity = m_quantityEdit ? m_quantityEdit->text() : node ? node->text() : QString();
    // Saving first keeps the options a preset doesn't set; loading then shows the result in the
    // controls. The quantity was kept as text, so an empty field comes back empty. The final
    // optionsChanged saves once more, quantity included, and starts the samples.
    transferData(true);
    (this->*preset)();
    transferData(false);
    if (m_quantityEdit && m_quantityEdit->text() != quantity)
        m_quantityEdit->setText(quantity);
    else if (node && node->text() != quantity)
        node->setText(quantity);
    optionsChanged();
}

void MQueryOptions::debugSignals()
{
    optionsChanged();
}

// Qt emits actionTriggered before value() has changed, so a direct call would save the old value;
// the zero timer runs optionsChanged from the event loop, after the slider has moved. The range
// test leaves out SliderMove, which comes after SliderToMaximum.
void MQueryOptions::onSliderAction(int action)
{
    // Steps, pages and jumps to either end; a drag refreshes on release instead.
    if (action >= QAbstractSlider::SliderSingleStepAdd && action <= QAbstractSlider::SliderToMaximum)
        QTimer::singleShot(0, this, &MQueryOptions::optionsChanged);
}

// Saves and settles with calls of its own instead of counting on accepted. settleGeneratedTexts
// must follow done, because done hides the dialog and hideEvent is where m_textsPending is set.
void MQueryOptions::addAndContinue()
{
    transferData(true);
    done(ResultAddAndContinue);
    settleGeneratedTexts();
}

// Acts when hideEvent has cut a refresh short, and clears the flag so that a second call does
// nothing. The question is made from a copy of the settings, on the calling thread, so closing
// waits for it; the generator itself receives just the two texts.
void MQueryOptions::settleGeneratedTexts()
{
    if (!m_textsPending || !m_generator)
        return;
    m_textsPending = false;
    // The directions and description come with the examples; a dialog closed before they came
    // writes them with one question made here.
    std::unique_ptr<MGenerator> copy(m_generator->settingsOnlyCopy(m_generator->dialogSettingsSnapshot()));
    // The question is made for the texts it leaves in the copy and deleted at once. After a throw,
    // whatever texts the copy has by then are still passed on.
    try {
        delete copy->generateCheckedQuestion();
    } catch (...) {
        MLogFile::application()->addFormatted(2, "Options dialog: no question for the set's directions");
    }
    m_generator->takeGeneratedTexts(copy->directions(), copy->description());
}

// Enables the confirming buttons for a number above 0: "7" passes, "0" parses but fails and shows
// "at least 1", and an empty field does not parse, so it fails with no notice. A dialog with no
// quantity control at all counts as valid.
void MQueryOptions::onQuantityChanged()
{
    bool hasText = false;
    QString text;
    if (m_quantityEdit) {
        hasText = true;
        text = m_quantityEdit->text();
    } else if (OvxWidget* node = findFormNode(QStringLiteral("quantity"))) {
        hasText = true;
        text = node->text();
    }
    bool valid = !hasText;
    if (hasText) {
        bool ok = false;
        const int count = text.toInt(&ok, 10);
        valid = ok && count > 0;
        // A refused key leaves the text as it was; any accepted change ends the notice unless the
        // text itself is out of range (0 is accepted while typing, as in "05").
        if (m_quantityLimitLabel) {
            if (ok && count < 1)
                m_quantityLimitLabel->setText(tr("at least 1"));
            else if (ok && count > MaxQuantity)
                m_quantityLimitLabel->setText(tr("at most %1").arg(MaxQuantity));
            m_quantityLimitLabel->setVisible(ok && (count < 1 || count > MaxQuantity));
        }
    }
    if (m_okButton)
        m_okButton->setEnabled(valid);
    if (m_addContinueButton)
        m_addContinueButton->setEnabled(valid);
    if (m_unbound) {
        if (OvxWidget* ok = findFormNode(QStringLiteral("ok")))
            ok->setEnabled(valid);
        if (OvxWidget* addContinue = findFormNode(QStringLiteral("addContinue")))
            addContinue->setEnabled(valid);
    }
}

QString MQueryOptions::directionsHighlightStyle() const
{
    const QString color = platformIsDarkColorScheme() ? QStringLiteral("#0069B4") : QStringLiteral("#FFFAE0");
    return QStringLiteral("QLineEdit{background:%1;}").arg(color);
}

// Text is custom when it differs from the generator's, so typing the generated directions back
// removes both flag and highlight. finishRefresh relies on this: the generated text it writes into
// the edit is not taken for the user's own. Without a generator, the text is compared with a
// default CString.
void MQueryOptions::onDirectionsChanged(const QString& text)
{
    const CString typed(text);
    const CString generated = m_generator ? m_generator->directions() : CString();
    const bool custom = typed != generated;
    m_useCustomDirections = custom ? 1 : 0;
    if (custom) {
        m_customDirections = typed;
        if (m_directionsEdit)
            m_directionsEdit->setStyleSheet(directionsHighlightStyle());
    } else {
        if (m_directionsEdit)
            m_directionsEdit->setStyleSheet(QString());
        m_customDirections = CString();
    }
}

void MQueryOptions::refreshDirectionsHighlight()
{
    if (m_directionsEdit && !m_directionsEdit->styleSheet().isEmpty())
        m_directionsEdit->setStyleSheet(directionsHighlightStyle());
}

// Empties the slots from first on and leaves those before it. The widget must let go of a question
// before it is deleted, since paintEvent draws through that pointer.
void MQueryOptions::clearExamples(int first)
{
    for (int i = first; i < MaxExamples; ++i) {
        if (m_preview)
            m_preview->setQuestion(i, nullptr);
        delete m_examples[size_t(i)];
        m_examples[size_t(i)] = nullptr;
    }
    if (m_preview)
        m_preview->repaint();
}

void MQueryOptions::dropExampleRun()
{
    if (!m_run)
        return;
    // The flag stops the worker after its current question; clearing receiver under the lock ends
    // delivery. Nothing waits for the worker: its own shared_ptr keeps the run alive until make
    // returns, and a collectExamples call still queued finds another m_run and does nothing.
    m_run->dropped.store(true);
    {
        QMutexLocker lock(&m_run->mutex);
        m_run->receiver = nullptr;
    }
    m_run.reset();
}

void MQueryOptions::updateExamples()
{
    dropExampleRun();
    // Counts the slots filled by this run. The old samples stay in view until new ones replace
    // them or finishRefresh clears the rest.
    m_examplesIn = 0;
    if (!m_generator || m_generator->hidesExamples() || m_exampleCount == 0) {
        m_refreshing = true;
        finishRefresh();
        return;
    }

    // The copy carries the settings the controls have just saved into the dialog.
    auto run = std::make_shared<ExampleRun>();
    run->copy.reset(m_generator->settingsOnlyCopy(m_generator->dialogSettingsSnapshot()));
    run->receiver = this;
    m_run = run;
    m_refreshing = true;
    setCursor(Qt::BusyCursor);
    const int count = m_exampleCount;
    const auto seed = static_cast<unsigned int>(threadRand());
    examplePool()->start([run, count, seed] { run->make(run, count, seed); });
}

void MQueryOptions::collectExamples(ExampleRun* run)
{
    if (!m_run || m_run.get() != run)
        return;
    QList<ExampleRun::Result> results;
    {
        QMutexLocker lock(&run->mutex);
        // Taking the list and clearing collectQueued under one lock means a result delivered later
        // queues a new call, so none is left behind. The preview work below runs unlocked and
        // doesn't hold up the worker.
        results.swap(run->results);
        run->collectQueued = false;
    }
    bool ended = false;
    for (ExampleRun::Result& result : results) {
        if (ended || m_examplesIn >= MaxExamples) {
            delete result.question;
            continue;
        }
        if (MExpQuestion* question = result.question) {
            const auto slot = size_t(m_examplesIn++);
            question->setNumber(int(slot) + 1);
            question->setAnswersRevealed(1);
            if (m_preview)
                m_preview->setQuestion(int(slot), question);
            delete m_examples[slot];
            m_examples[slot] = question;
        }
        if (m_generator)
            m_generator->takeGeneratedTexts(result.directions, result.description);
        ended = result.last;
    }
    if (m_preview)
        m_preview->repaint();
    // finishRefresh resets m_run, but run stays valid: the queued lambda that called this holds a
    // reference.
    if (ended)
        finishRefresh();
}

void MQueryOptions::finishRefresh()
{
    dropExampleRun();
    m_textsPending = false;
    // Clears slots the run did not fill: if it ended after two samples, slots 2 and up lose those
    // of the refresh before.
    if (m_generator)
        clearExamples(m_examplesIn);
    m_refreshing = false;
    unsetCursor();

    // A dialog off the screen is fitted after the refresh that its first show starts.
    if (!m_fitted && (m_unbound || isVisible())) {
        if (!m_unbound)
            fitToScreen();
        m_fitted = true;
    }

    if (m_useCustomDirections)
        setDirectionsText(m_customDirections.toQString());
    else if (m_generator)
        setDirectionsText(m_generator->directions().toQString());
    if (m_directionsEdit)
        m_directionsEdit->setCursorPosition(0);
}

void MQueryOptions::hideEvent(QHideEvent* event)
{
    // Examples still being made are of no use to a closed dialog; the texts they would have brought
    // are written when the dialog closes with OK or Add & Continue.
    if (m_refreshing) {
        // QDialog hides itself before it emits accepted, so the flag is set by the time
        // settleGeneratedTexts looks at it.
        m_textsPending = true;
        dropExampleRun();
        m_refreshing = false;
        unsetCursor();
    }
    MMFCDialog::hideEvent(event);
}

void MQueryOptions::showEvent(QShowEvent* event)
{
    MMFCDialog::showEvent(event);
    transferData(false);
    // Called directly because loading a text equal to the one already there emits no textChanged,
    // and the buttons' state must still be set.
    onQuantityChanged();
    if (m_addContinueButton) {
        if (m_offerAddAndContinue)
            m_addContinueButton->setText(m_addAndContinueCaption.toQString());
        m_addContinueButton->setVisible(m_offerAddAndContinue != 0);
    }
    if (m_quantityEdit) {
        if (m_numQuestions > 0)
            m_quantityEdit->selectAll();
        else
            m_quantityEdit->clear();
        m_quantityEdit->setFocus(Qt::OtherFocusReason);
    }
    notifyOptionsChanged();
}

bool MQueryOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (m_moreExamplesLabel && watched == m_moreExamplesLabel && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            updateExamples();
            return true;
        }
    }
    // Applies once wrapColumnInScrollArea has installed this filter on the controls it moved.
    // Focus arriving by keyboard scrolls the control into view with 50 pixels around it; focus
    // from a click does not, as the control is under the pointer already.
    if (m_wrapArea && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        QWidget* content = m_wrapArea->widget();
        if (event->type() == QEvent::FocusIn && content && content->isAncestorOf(widget)) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
                m_wrapArea->ensureWidgetVisible(widget, 50, 50);
        } else if (event->type() == QEvent::Wheel && !widget->hasFocus()
                   && (qobject_cast<QAbstractSlider*>(widget) || qobject_cast<QComboBox*>(widget)
                       || qobject_cast<QAbstractSpinBox*>(widget))) {
            // Let the scroll area scroll instead of changing an unfocused control.
            event->ignore();
            return true;
        }
    }
    return MMFCDialog::eventFilter(watched, event);
}

// Handles one shape of dialog: a horizontal row whose first item is a vertical column, with OK
// inside the column's first item and neither the preview nor the directions in the column. The
// tests all come before the first change, so a false leaves the layout as it was.
bool MQueryOptions::wrapColumnInScrollArea()
{
    if (m_wrapArea)
        return false;
    auto* row = qobject_cast<QBoxLayout*>(layout());
    if (!row || !isHorizontal(row) || row->count() < 2)
        return false;
    auto* column = row->itemAt(0) ? qobject_cast<QBoxLayout*>(row->itemAt(0)->layout()) : nullptr;
    if (!column || column->direction() != QBoxLayout::TopToBottom || column->count() < 2)
        return false;
    if (!m_okButton || !layoutContainsWidget(column->itemAt(0), m_okButton))
        return false;
    auto* previewArea = findChild<QScrollArea*>(QStringLiteral("preview"));
    if ((previewArea && layoutContainsWidget(row->itemAt(0), previewArea))
        || (m_directionsEdit && layoutContainsWidget(row->itemAt(0), m_directionsEdit)))
        return false;

    auto* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    const int spacing = column->spacing();
    contentLayout->setSpacing(spacing);
    contentLayout->setContentsMargins(0, 0, spacing < 1 ? 0 : spacing, 0);
    area->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);

    // Item 0, the part with OK, stays outside the scroll area; the rest is taken from index 1 each
    // time, as takeAt moves later items up. addWidget makes a new item, so the old one is deleted;
    // a layout or spacer is itself the item and moves over whole.
    while (column->count() > 1) {
        const int stretch = column->stretch(1);
        QLayoutItem* item = column->takeAt(1);
        if (QWidget* widget = item->widget()) {
            contentLayout->addWidget(widget, stretch, item->alignment());
            delete item;
        } else if (QLayout* moved = item->layout()) {
            contentLayout->addLayout(moved, stretch);
        } else {
            contentLayout->addItem(item);
            contentLayout->setStretch(contentLayout->count() - 1, stretch);
        }
    }

    area->setWidget(content);
    // The horizontal scroll bar is off, so the width must hold the content and the vertical bar
    // side by side.
    area->setMinimumWidth(area->verticalScrollBar()->sizeHint().width() + content->sizeHint().width());
    column->addWidget(area, 1);
    area->show();
    m_wrapArea = area;

    const QList<QWidget*> inside = content->findChildren<QWidget*>();
    for (QWidget* widget : inside)
        widget->installEventFilter(this);
    return true;
}

// Pairs with disconnectTextEdits: calling this while the edits are still connected would add a
// second connection and refresh twice for each change.
void MQueryOptions::connectTextEdits()
{
    for (QPlainTextEdit* edit : findChildren<QPlainTextEdit*>())
        connect(edit, &QPlainTextEdit::textChanged, this, &MQueryOptions::optionsChanged);
}

// Lets code change the items or indexes of the combo boxes without starting a refresh. disconnect
// returns false for a box that had no such connection, as on a second call; those are counted and
// logged.
void MQueryOptions::disconnectComboBoxes()
{
    const QList<QComboBox*> combos = findChildren<QComboBox*>();
    int failures = 0;
    for (QComboBox* combo : combos)
        if (!disconnect(combo, &QComboBox::currentIndexChanged, this, &MQueryOptions::optionsChanged))
            ++failures;
    if (failures > 0)
        MLogFile::application()->addFormatted(2, "Failed to disconnect signal for %i out of %lli combo boxes", failures,
                                              static_cast<long long>(combos.size()));
}

// Undoes connectTextEdits, so setting an edit's text from code starts no refresh.
void MQueryOptions::disconnectTextEdits()
{
    const QList<QPlainTextEdit*> edits = findChildren<QPlainTextEdit*>();
    int failures = 0;
    for (QPlainTextEdit* edit : edits)
        if (!disconnect(edit, &QPlainTextEdit::textChanged, this, &MQueryOptions::optionsChanged))
            ++failures;
    if (failures > 0)
        MLogFile::application()->addFormatted(2, "Failed to disconnect signal for %i out of %lli plain text edits",
                                              failures, static_cast<long long>(edits.size()));
}
