/*
 * Shows a printable object in a viewer with zoom, bounding box, grid, copy and SVG controls, and
 * prints either that view or one of a set of test pages. The form is built first, then its
 * controls are wired to the printable widget in both directions, so a change on either side shows
 * on the other. Printing starts from the button: the slot prompts for a printer, opens a paint
 * context on it and passes the combo's index to printEntry, which picks the pages. That index is
 * the only link between a combo text and what gets printed.
 */
#include "mprintablewidgetgroup.h"

#include "mathfonts.h"
#include "mpaintcontext.h"
#include "mprintablewidget.h"
#include "printtestpages.h"
#include "prompts.h"
#include "textruns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QSpacerItem>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The style strategies of the sampler's pages, in page order.
constexpr QFont::StyleStrategy samplerStrategies[] = {
    QFont::PreferDefault,       QFont::PreferBitmap,   QFont::PreferDevice,    QFont::PreferOutline,
    QFont::ForceOutline,        QFont::NoAntialias,    QFont::NoSubpixelAntialias, QFont::PreferAntialias,
    QFont::NoFontMerging,       QFont::PreferNoShaping, QFont::PreferMatch,    QFont::PreferQuality,
};

// The position of a text is the number printEntry receives, so the order must match the page
// numbers of printTestPage and the constants CurrentView, AllTests and StyleStrategySampler. For
// example, "MExpression basic size check" is entry 6 and prints test page 6. The macro only marks
// a text for translation; build looks it up with tr when it fills the combo.
const char* const printEntryTexts[] = {
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Current view"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Base font sampler"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Symbol font sampler"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Variable font sampler"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "MNumber size check"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "MTerm size check"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "MExpression basic size check"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "MExpression functions 1 check"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "MExpression functions 2 check"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "MExpression functions 3 check"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "MExpression subscripts"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "MExpression: MMatrix"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "MExpression: MSummation"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "MExpression: MIntegral"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "MExpression: MEvaluation"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "MEquation size check"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "MInequality size check"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "MFancyText size check"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Simple MMathObjects"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "MGraph"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Line graph & compound ineq"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "MShape size check"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "MShape 2 size check"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "MVerticalList size check"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "Geo Graphs check"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "MMathList size check"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "All tests above"),
    QT_TRANSLATE_NOOP("MPrintableWidgetGroup", "StyleStrategy sampler"),
};

} // namespace

// Holds plain pointers to the controls. The widgets are children of the window and the layouts
// hang below its top layout, so Qt deletes them and this struct frees nothing itself.
struct MPrintableWidgetGroup::Form
{
    QHBoxLayout* horizontalLayout_4 = nullptr;
    MPrintableWidget* printableWidget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QSpinBox* zoom = nullptr;
    QToolButton* copyToClipboard = nullptr;
    QToolButton* saveSVG = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QCheckBox* boundingBox = nullptr;
    QCheckBox* grid = nullptr;
    QLabel* size = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QComboBox* printTestCombo = nullptr;
    QToolButton* printButton = nullptr;

    void build(MPrintableWidgetGroup* window);
};

// Creates the controls from the outside in: the printable widget on the left, which takes the
// spare width through its stretch, and a column of control rows on the right. The rows' layouts
// have no parent until addLayout hands them to the enclosing one.
void MPrintableWidgetGroup::Form::build(MPrintableWidgetGroup* window)
{
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("MPrintableWidgetGroup"));
    window->resize(841, 433);

    horizontalLayout_4 = new QHBoxLayout(window);
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    printableWidget = new MPrintableWidget(window);
    printableWidget->setObjectName(QStringLiteral("printableWidget"));
    QSizePolicy preferred(QSizePolicy::Preferred, QSizePolicy::Preferred);
    preferred.setHorizontalStretch(1);
    preferred.setVerticalStretch(1);
    printableWidget->setSizePolicy(preferred);
    horizontalLayout_4->addWidget(printableWidget);

    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    zoom = new QSpinBox(window);
    zoom->setObjectName(QStringLiteral("zoom"));
    zoom->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    zoom->setMinimumWidth(60);
    // A zoom reported by the printable widget passes through these limits too: 1200 would show as
    // 1000, and the spin box would then send 1000 back as the new zoom.
    zoom->setRange(25, 1000);
    zoom->setSingleStep(25);
    // Set before any signal is connected, so it does not change the printable widget's zoom; the
    // constructor later replaces it with the widget's own value.
    zoom->setValue(100);
    zoom->setSuffix(QStringLiteral("%"));
    zoom->setToolTip(MPrintableWidgetGroup::tr("Zoom"));
    zoom->setStatusTip(MPrintableWidgetGroup::tr("Change the zoom level"));
    horizontalLayout->addWidget(zoom);
    copyToClipboard = new QToolButton(window);
    copyToClipboard->setObjectName(QStringLiteral("copyToClipboard"));
    copyToClipboard->setToolTip(MPrintableWidgetGroup::tr("Copy to clipboard as bitmap"));
    horizontalLayout->addWidget(copyToClipboard);
    saveSVG = new QToolButton(window);
    saveSVG->setObjectName(QStringLiteral("saveSVG"));
    saveSVG->setToolTip(MPrintableWidgetGroup::tr("Save as SVG"));
    horizontalLayout->addWidget(saveSVG);
    horizontalLayout->addItem(new QSpacerItem(13, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout);

    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    boundingBox = new QCheckBox(window);
    boundingBox->setObjectName(QStringLiteral("boundingBox"));
    boundingBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    boundingBox->setText(MPrintableWidgetGroup::tr("Bounding box"));
    boundingBox->setToolTip(MPrintableWidgetGroup::tr("Draw the bounding box"));
    boundingBox->setStatusTip(MPrintableWidgetGroup::tr("Draw a bounding box around the number's ascent and descent"));
    horizontalLayout_3->addWidget(boundingBox);
    grid = new QCheckBox(window);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setText(MPrintableWidgetGroup::tr("Grid"));
    horizontalLayout_3->addWidget(grid);
    verticalLayout->addLayout(horizontalLayout_3);

    size = new QLabel(window);
    size->setObjectName(QStringLiteral("size"));
    size->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    size->setMinimumWidth(100);
    size->setToolTip(MPrintableWidgetGroup::tr("Height (ascent / descent) and width"));
    size->setStatusTip(MPrintableWidgetGroup::tr("Displays the Height (ascent / descent) and width"));
    verticalLayout->addWidget(size);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    printTestCombo = new QComboBox(window);
    printTestCombo->setObjectName(QStringLiteral("printTestCombo"));
    printTestCombo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Adds the texts in array order, which makes the combo's index equal to the array's.
    for (const char* text : printEntryTexts)
        printTestCombo->addItem(MPrintableWidgetGroup::tr(text));
    printTestCombo->setCurrentIndex(CurrentView);
    horizontalLayout_2->addWidget(printTestCombo);
    printButton = new QToolButton(window);
    // This name is tied to on_printButton_clicked: connectSlotsByName finds the slot by it, so
    // renaming one without the other leaves the button without effect.
    printButton->setObjectName(QStringLiteral("printButton"));
    horizontalLayout_2->addWidget(printButton);
    verticalLayout->addLayout(horizontalLayout_2);
    // Takes up the spare height so that the control rows stay together at the top.
    verticalLayout->addItem(new QSpacerItem(20, 18, QSizePolicy::Minimum, QSizePolicy::Expanding));

    horizontalLayout_4->addLayout(verticalLayout);

    window->setWindowTitle(MPrintableWidgetGroup::tr("MPrintable Viewer"));
    // A call moves its second widget right behind its first, so the chain runs zoom, boundingBox,
    // printTestCombo, printButton; the copy, save and grid controls come after these.
    QWidget::setTabOrder(zoom, boundingBox);
    QWidget::setTabOrder(boundingBox, printTestCombo);
    QWidget::setTabOrder(printTestCombo, printButton);
    // Has to come last, because it searches the window's children by object name and would miss a
    // control created or named later.
    QMetaObject::connectSlotsByName(window);
}

MPrintableWidgetGroup::MPrintableWidgetGroup(QWidget* parent) : QWidget(parent), m_form(new Form)
{
    // Must run before the connections below, which use the pointers it fills in.
    m_form->build(this);
    MPrintableWidget* widget = m_form->printableWidget;
    connect(m_form->boundingBox, &QCheckBox::toggled, widget, &MPrintableWidget::setDrawBoundingBox);
    connect(m_form->grid, &QCheckBox::toggled, widget, &MPrintableWidget::setDrawGrid);
    connect(m_form->zoom, &QSpinBox::valueChanged, widget, &MPrintableWidget::setZoom);
    connect(m_form->copyToClipboard, &QToolButton::clicked, widget, &MPrintableWidget::copyToClipboard);
    connect(m_form->saveSVG, &QToolButton::clicked, widget, &MPrintableWidget::saveSVG);
    // The connections back from the widget close a loop with those above. It ends by itself
    // because QSpinBox and QCheckBox emit only when their value really changes: a zoom of 150 set
    // in the spin box comes back as 150 and stops there.
    connect(widget, &MPrintableWidget::sizeChanged, m_form->size, &QLabel::setText);
    connect(widget, &MPrintableWidget::zoomChanged, m_form->zoom, &QSpinBox::setValue);
    connect(widget, &MPrintableWidget::drawBoundingBoxChanged, m_form->boundingBox, &QCheckBox::setChecked);
    connect(widget, &MPrintableWidget::drawGridChanged, m_form->grid, &QCheckBox::setChecked);

    // The starting state is taken from the printable widget, so its settings win over the defaults
    // that build gave the controls.
    m_form->boundingBox->setChecked(widget->drawsBoundingBox());
    m_form->grid->setChecked(widget->drawsGrid());
    m_form->zoom->setValue(widget->zoom());

    // build leaves the tool buttons without icons; this first call supplies them, and the signal
    // below repeats it when the scheme changes.
    applyColorScheme(platformColorScheme());
    if (MColorSchemeWatcher* watcher = MColorSchemeWatcher::application())
        connect(watcher, &MColorSchemeWatcher::colorSchemeChanged, this, &MPrintableWidgetGroup::applyColorScheme);
}

// Frees only the struct of pointers; the widgets go afterwards, with the QWidget base.
MPrintableWidgetGroup::~MPrintableWidgetGroup()
{
    delete m_form;
}

MPrintableWidget* MPrintableWidgetGroup::printableWidget() const
{
    return m_form->printableWidget;
}

// The suffix goes into the resource name, so a dark scheme loads ":/res/Toolbar/Print Dark.svg"
// and any other scheme ":/res/Toolbar/Print.svg". An icon added here needs both files.
void MPrintableWidgetGroup::applyColorScheme(MColorScheme colorScheme)
{
    const QString suffix = colorScheme == MColorScheme::Dark ? QStringLiteral(" Dark") : QString();
    m_form->printButton->setIcon(QIcon(QStringLiteral(":/res/Toolbar/Print%1.svg").arg(suffix)));
    m_form->copyToClipboard->setIcon(QIcon(QStringLiteral(":/res/Toolbar/Copy%1.svg").arg(suffix)));
    m_form->saveSVG->setIcon(QIcon(QStringLiteral(":/res/Toolbar/Save SVG%1.svg").arg(suffix)));
}

// Draws the entry with the given combo index on a context that is already open. The current view
// returns early and is drawn without the twip mapping that the test pages are set up with.
void MPrintableWidgetGroup::printEntry(MPaintContext* ctx, int index)
{
    if (index == CurrentView) {
        QSize size;
        m_form->printableWidget->drawPrintable(&size, ctx, true);
        return;
    }
    ctx->setupTwipMapping(0, 1.0);
    if (index >= 1 && index <= printTestCount) {
        printTestPage(ctx, index);
    } else if (index == AllTests) {
        // The page break comes before a test and is skipped for the first, so the job has neither
        // a blank first page nor a blank last one.
        for (int test = 1; test <= printTestCount; ++test) {
            if (test > 1)
                ctx->newPage();
            printTestPage(ctx, test);
        }
    } else if (index == StyleStrategySampler) {
        bool first = true;
        // Prints the same test page once per strategy, so the pages differ only in how the font is
        // rendered: twelve strategies give twelve pages with eleven breaks.
        for (QFont::StyleStrategy strategy : samplerStrategies) {
            if (!first)
                ctx->newPage();
            first = false;
            // Must come before the page is drawn and before the font is fetched below, since both
            // are meant to show this strategy.
            setDefaultMathFontStyleStrategy(strategy);
            printTestPage(ctx, 6);
            // The caption is read back from the default font and not from the loop variable, so it
            // names the strategy the font really carries.
            const QFont& font = *defaultMathFont();
            int point[2] = {6000, -720};
            MLayoutBox box;
            drawTextRun(box, ctx, font,
                        QStringLiteral("Font Style Strategy: ") + styleStrategyText(int(font.styleStrategy())), point,
                        false);
        }
    }
    // "MMathList size check" has no page: the job ends with nothing drawn.
}

// Connected by its name through connectSlotsByName, not by a connect call. When the prompt returns
// false it leaves before a paint context exists, so no job is started.
void MPrintableWidgetGroup::on_printButton_clicked()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!promptPrint(nullptr, &printer, nullptr))
        return;

    // Declared after the printer, so it is destroyed first and can end its painter while the
    // printer still exists.
    MPaintContext ctx(&printer);
    if (ctx.painter() == nullptr || !ctx.painter()->isActive()) {
        // When output goes to a file, the file name tells the user more than the printer's name;
        // the printer's name is used when no file is set.
        const QString target = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        promptMessage(this, QMessageBox::Warning, tr("Print"),
                      tr("Printing could not start: \"%1\" could not be opened.").arg(target), QMessageBox::Ok);
        return;
    }
    printEntry(&ctx, m_form->printTestCombo->currentIndex());
    // The context releases its saved states and ends the painter, which finishes the job.
}
