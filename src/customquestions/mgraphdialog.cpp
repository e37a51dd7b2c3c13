/*
 * Runs a window that plots rows of graph commands on one plane, previews the result, loads
 * ready-made examples and prints. A user's change in the settings or the rows leads to
 * redrawPreview, which has graphList build a new plane and plot every row on it. An example
 * overwrites the settings and row data first, then updates the controls and redraws. Printing
 * builds its own list, measures it and paints it at one or more places on the page. Sizes are in
 * twips, 1440 to the inch, and the history of examples is shared by all windows.
 */
#include "mgraphdialog.h"

#include "displayhelpers.h"
#include "marginunits.h"
#include "mgeometrygraph.h"
#include "mlayoutbox.h"
#include "mlogfile.h"
#include "mmathlist.h"
#include "mpaintcontext.h"
#include "mprintablewidget.h"
#include "musergraphelementwidget.h"
#include "ovxform.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "prompts.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"
#include "ui_mgraphdialog.h"

#include <QAction>
#include <QKeyEvent>
#include <QPrinter>

namespace {

// Colours are packed blue, green, red, the order colorFromBgr expects: 0xAA0000 is a dark blue and
// 0x0505F0 a red.
constexpr int kGraphWindowNewRowColour = 0x0505F0;
constexpr int kGraphWindowRowColours[4] = {0xAA0000, 0x00AA00, 0xBF197F, 0x0505F0};
constexpr int kGraphWindowLaterRowColour = 0x323232;
// Space in twips that graphOrigins reserves between neighbouring copies, about 0.14 inch.
constexpr int kGraphPaperGap = 200;
// 8 inches: 8 * 1440 = 11520.
constexpr int kLandscapeLimit = 11520;
// Draws of an example number before the first allowed one is taken instead.
constexpr int kExampleDrawLimit = 1000;

// Shared by every graph window for the whole run.
int g_lastSimpleExample = 0;
// Zero stands for "none yet". Example numbers start at 1, so a zero bars nothing.
int g_secondLastSimpleExample = 0;
int g_lastAdvancedExample = 0;
int g_secondLastAdvancedExample = 0;

// Rows not given in the table are null, and exampleRowCount relies on that to find the end. The
// thickness goes to the first row only.
struct SimpleGraphExample
{
    const char* rows[4];
    double thickness;
};

const SimpleGraphExample kSimpleGraphExamples[11] = {
    {{"xx - 2"}, 1.0},
    {{"x = (y+2)(y-1)(y-3)/2"}, 1.0},
    {{"y < -x/2 + 1"}, 1.0},
    {{"circle(2, 1, 3)"}, 1.5},
    {{"triangle(4, 4, 5, -5, -3, 3)"}, 1.5},
    {{"(1, 1)", "(2, 1)", "(3, 2)", "(4, 2)"}, 1.0},
    {{"line(-5, -4, 7, 3)"}, 1.0},
    {{"rectangle(-1, -1, 3, 5)"}, 1.5},
    {{"ellipse(2, 2, 4, 2)"}, 1.0},
    {{"system(y < x+1, y >= -2x)"}, 1.0},
    {{"arc(2, 2, 5, 180, 270)"}, 1.0},
};

// Colours and thicknesses run parallel to rows. Width and height are in twips, so 5760 is 4
// inches. Only the x axis has a unit here; the code that loads an example passes 1 for y.
struct AdvancedGraphExample
{
    const char* rows[4];
    int colours[4];
    double thicknesses[4];
    double width, height;
    int xMin, xMax, yMin, yMax;
    int xUnits;
    // labelAxes, drawGrid, squareAspectRatio, labelScale, noFractionalGridlines
    int options[5];
};

// Example number n is entry n - 1. The order matters, because showExample treats number 6
// specially.
const AdvancedGraphExample kAdvancedGraphExamples[9] = {
    {{"e^-xx", "shadebetween(e^-xx, 0, -3, 0)", "shadebetween(e^-xx, 0, 0, 1)", "shadebetween(e^-xx, 0, 1, 3)"},
     {0xAA0000, 0x0000FF, 0x03F2FD, 0x00AA00}, {1.0, 1.0, 1.0, 1.0}, 10368, 3456, -3, 3, 0, 2, 1, {1, 1, 0, 1, 0}},
    {{"x(x+1)(x-2)", "circle(11/4, -5/4, 10^(3/2)/8)", "3(x+1)", "(-1, 0)"},
     {0xAA0000, 0x00AA00, 0x0000FF, 0xAA0000}, {1.5, 0.65, 1.0, 1.5}, 5760, 5760, -4, 8, -7, 6, 1, {1, 1, 1, 1, 1}},
    {{"arc(0, 0, 8, 45, 135)", "line(0, 0, 4sqrt(2), 4sqrt(2))", "line(0, 0, -4sqrt(2), 4sqrt(2))",
      "shadebetween(sqrt(64-xx), abs(x), -4sqrt(2), 4sqrt(2))"},
     {0xAA0000, 0xAA0000, 0xAA0000, 0x03F2FD}, {1.0, 1.0, 1.0, 1.0}, 5760, 5760, -10, 10, -10, 10, 1, {1, 1, 1, 1, 1}},
    {{"system(y <= sqrt(64-xx), y >= sqrt(36 -xx), y > 7x/8, y > -7x/8)",
      "system(y >= -sqrt(64-xx), y <= -sqrt(36 -xx), y < 7x/8, y < -7x/8)"},
     {0xAA0000, 0xAA0000}, {1.0, 1.0}, 5760, 5760, -10, 10, -10, 10, 1, {1, 1, 0, 1, 0}},
    {{"sin(2x)/x"}, {0xAA0000}, {1.0}, 8640, 5760, -12, 12, -1, 3, 3, {1, 1, 0, 1, 0}},
    {{"ellipse(50, 60, 40, 50)", "circle(35, 70, 7)", "circle(65, 70, 7)", "arc(50, 50, 20, 235, 330)"},
     {0x00AA00, 0x00AA00, 0x00AA00, 0x00AA00}, {1.5, 1.5, 1.5, 1.5}, 5760, 4.4 * 1440, 0, 100, 0, 110, 1, {0, 0, 0, 0, 1}},
    {{"1/(1+e^-1.9x)", "1/(1+e^-2.0x)", "1/(1+e^-2.1x)", "1/(1+e^-2.2x)"},
     {0x0000FF, 0x8000FF, 0xFF00FF, 0xFF0080}, {1.5, 1.5, 1.5, 1.5}, 8640, 5760, -4, 4, 0, 1, 1, {1, 1, 0, 1, 0}},
    {{"sin(x)", "x - (x^3)/6 + (x^5)/120", "x - (x^3)/6 + (x^5)/120 - (x^7)/5040",
      "x - (x^3)/6 + (x^5)/120 - (x^7)/5040 + (x^9)/362880"},
     {0x000000, 0xAA0000, 0x00AA00, 0x0505F0}, {1.5, 1.0, 1.0, 1.0}, 8640, 5760, -8, 8, -3, 3, 3, {1, 1, 0, 1, 0}},
    {{"triangle(1, 0, 1, 2,   4, 2)", "triangle(4, 2, 4, 4,   7, 4)", "triangle(7, 4, 7, 6, 10, 6)", "(2/3)(x-1)"},
     {0x0505F0, 0x0505F0, 0x0505F0, 0xAA0000}, {1.5, 1.5, 1.5, 1.5}, 7200, 6192, -2, 12, -4, 8, 1, {1, 1, 1, 1, 1}},
};

// Counts up to the first null. Testing n < 4 first keeps a full set of four from being read past
// its end.
int exampleRowCount(const char* const rows[4])
{
    int n = 0;
    while (n < 4 && rows[n])
        ++n;
    return n;
}

} // namespace

MGraphDialog::MGraphDialog(QWidget* parent)
    : QMainWindow(parent)
    , m_printIcon(QStringLiteral(":/res/Toolbar/Print.svg"))
    , m_printIconDark(QStringLiteral(":/res/Toolbar/Print Dark.svg"))
    , m_printManyIcon(QStringLiteral(":/res/Toolbar/Print Many.svg"))
    , m_printManyIconDark(QStringLiteral(":/res/Toolbar/Print Many Dark.svg"))
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MGraphDialog"), uicFormFactory<Ui::MGraphDialog, QMainWindow>());
        return true;
    }();
    Q_UNUSED(factorySet);
    // The findChild and formNode lookups below depend on the form being assembled here.
    m_record = assembleHostForm(this, QStringLiteral(":/customquestions/mgraphdialog.ui"));
    m_graphElements = findChild<MUserGraphElementListWidget*>(QStringLiteral("graphElements"));
    m_graphPreview = findChild<MPrintableWidget*>(QStringLiteral("graphPreview"));
    m_printOne = findChild<QAction*>(QStringLiteral("actionPrint_one_graph"));
    m_printMany = findChild<QAction*>(QStringLiteral("actionPrint_as_many_as_possible"));

    if (m_graphElements)
        m_graphElements->attachFormNode(formNode(QStringLiteral("graphElements")));
    if (m_graphPreview) {
        m_graphPreview->setMargin(5);
        m_graphPreview->updateGeometry();
    }
    // Restores the unit that the destructor of an earlier window saved.
    formNode(QStringLiteral("physicalUnits"))->setCurrentIndex(readMarginUnits());
    m_settings.setStandardSize(4.0, 4.0);
    m_settings.attachControls(MGraphSettingsControls::fromForm(m_record->form()));
    // 5760 twips are the 4 inches given to setStandardSize above.
    m_settings.setPhysicalSize(5760, 5760);
    m_settings.setRange(-10, 10, -10, 10);
    if (m_graphElements) {
        // Set before a row is added so that the new row takes this colour. It equals the fourth
        // entry of the row colours, so the loop below sets only the first three. That loop needs
        // at least three rows to exist by then.
        m_graphElements->newRowColor = kGraphWindowNewRowColour;
        m_graphElements->addElementWidget();
        for (int i = 0; i < 3; ++i)
            m_graphElements->rows().at(i)->setColor(colorFromBgr(kGraphWindowRowColours[i]));
    }
    // The watcher reports only later changes, so the icons for the present scheme are set by hand.
    updateForDarkLightMode(platformColorScheme());
    if (MColorSchemeWatcher* schemes = MColorSchemeWatcher::application())
        connect(schemes, &MColorSchemeWatcher::colorSchemeChanged, this, &MGraphDialog::updateForDarkLightMode);
    // Connected after the setup above, so the starting values do not cause redraws; the call at
    // the end draws the first preview.
    connect(&m_settings, &MGraphSettings::changedByUser, this, &MGraphDialog::redrawPreview);
    if (m_graphElements)
        connect(m_graphElements, &MUserGraphElementListWidget::changedByUser, this, &MGraphDialog::redrawPreview);

    m_settings.updateControls();
    if (m_graphElements)
        m_graphElements->setFocus(Qt::OtherFocusReason);
    redrawPreview();
}

// The unit must be read before the form is released, because formNode searches the form through
// m_record.
MGraphDialog::~MGraphDialog()
{
    writeMarginUnits(formNode(QStringLiteral("physicalUnits"))->currentIndex());
    releaseHostForm(m_record);
}

void MGraphDialog::onFormEvent(OvxWidget*, int)
{
}

OvxWidget* MGraphDialog::formNode(const QString& name) const
{
    return m_record->form()->findByName(name);
}

// Any index outside 0 to 3, negative ones included, gets the colour for later rows: 3 gives
// 0x0505F0, 4 gives 0x323232.
int MGraphDialog::rowColor(int index)
{
    return index >= 0 && index < 4 ? kGraphWindowRowColours[index] : kGraphWindowLaterRowColour;
}

int MGraphDialog::lastExample(bool advanced)
{
    return advanced ? g_lastAdvancedExample : g_lastSimpleExample;
}

// Makes a new plane from the present settings on each call. The plane lives as long as the
// returned list, so the caller has to keep the list while it uses anything plotted.
MMathList MGraphDialog::graphList()
{
    MGeometryGraph* plane = m_settings.makeGraph();
    if (m_graphElements)
        m_graphElements->elements.plotAll(*plane);
    MMathList list;
    list.appendShape(plane);
    return list;
}

void MGraphDialog::redrawPreview()
{
    // The list, and with it the plane, goes at the end: the rows' last shapes dangle from then on.
    const MMathList list = graphList();
    if (m_graphPreview)
        m_graphPreview->setMathList(list);
    // Has to happen before this method returns, while the shapes plotted for the rows still exist.
    if (m_graphElements)
        m_graphElements->updateControls();
}

// Clears every row, also those past the fourth, so that nothing of an earlier graph mixes with an
// example that fills fewer rows. It changes data only; showExample updates the controls
// afterwards.
void MGraphDialog::resetForExample()
{
    m_settings.setPhysicalSize(5760, 5760);
    m_settings.setRange(-10, 10, -10, 10);
    m_settings.setAxisUnits(1, 1);
    m_settings.setOptions(1, 1, 0, 1, 0);
    if (!m_graphElements)
        return;
    const QList<MUserGraphElementWidget*>& rows = m_graphElements->rows();
    for (int i = 0; i < rows.size(); ++i) {
        MUserGraphElement& element = rows.at(i)->element();
        element.command = CString();
        element.thickness = 1.0;
        element.color = rowColor(i);
    }
}

// Only adds rows and never removes any. Without a row list it ends at once.
void MGraphDialog::ensureRows(int count)
{
    while (m_graphElements && m_graphElements->rows().size() < count)
        m_graphElements->addElementWidget();
}

// number must be 1 to 11, as it is not checked. Rows beyond those of the example keep the blank
// state from resetForExample.
void MGraphDialog::applySimpleExample(int number)
{
    const SimpleGraphExample& example = kSimpleGraphExamples[number - 1];
    const int count = exampleRowCount(example.rows);
    // Only four-row examples make the list grow; shorter ones count on the rows already there.
    if (count == 4)
        ensureRows(4);
    if (!m_graphElements)
        return;
    for (int i = 0; i < count; ++i) {
        MUserGraphElement& element = m_graphElements->rows().at(i)->element();
        element.command = example.rows[i];
        if (i == 0)
            element.thickness = example.thickness;
    }
}

// number must be 1 to 9, as it is not checked. The settings are applied even when there is no row
// list.
void MGraphDialog::applyAdvancedExample(int number)
{
    const AdvancedGraphExample& example = kAdvancedGraphExamples[number - 1];
    const int count = exampleRowCount(example.rows);
    if (count == 4)
        ensureRows(4);
    m_settings.setPhysicalSize(example.width, example.height);
    m_settings.setRange(example.xMin, example.xMax, example.yMin, example.yMax);
    m_settings.setAxisUnits(example.xUnits, 1);
    const int* o = example.options;
    m_settings.setOptions(o[0], o[1], o[2], o[3], o[4]);
    if (!m_graphElements)
        return;
    for (int i = 0; i < count; ++i) {
        MUserGraphElement& element = m_graphElements->rows().at(i)->element();
        element.command = example.rows[i];
        element.color = example.colours[i];
        element.thickness = example.thicknesses[i];
    }
}

// Loads an example into the caller's settings and elements without touching a window's controls or
// the history. A number outside 1 to 9 returns false and leaves both arguments as they were.
bool MGraphDialog::advancedExampleGraph(int number, MGraphSettings& settings, MUserGraphElementList& elements)
{
    if (number < 1 || number > 9)
        return false;
    const AdvancedGraphExample& example = kAdvancedGraphExamples[number - 1];
    settings.setPhysicalSize(example.width, example.height);
    settings.setRange(example.xMin, example.xMax, example.yMin, example.yMax);
    settings.setAxisUnits(example.xUnits, 1);
    const int* o = example.options;
    settings.setOptions(o[0], o[1], o[2], o[3], o[4]);
    // Starts from an empty list, so the result holds the example's rows and no earlier ones.
    elements = MUserGraphElementList();
    for (int i = 0; i < exampleRowCount(example.rows); ++i) {
        auto* element = new MUserGraphElement;
        element->command = example.rows[i];
        element->color = example.colours[i];
        element->thickness = example.thicknesses[i];
        elements.append(element);
    }
    return true;
}

void MGraphDialog::showExample(bool advanced)
{
    resetForExample();
    // References into the shared history, so the assignments below are seen by every window.
    int& last = advanced ? g_lastAdvancedExample : g_lastSimpleExample;
    int& secondLast = advanced ? g_secondLastAdvancedExample : g_secondLastSimpleExample;
    const int count = advanced ? 9 : 11;
    auto allowed = [&](int number) {
        // Bars the last two examples, and also keeps advanced example 6 from being the first one
        // shown. With 3 last and 8 before it, seven of the nine remain.
        return number != last && number != secondLast && !(advanced && number == 6 && last == 0);
    };
    int number = randomInt(1, count);
    for (int draws = 1; !allowed(number); ++draws) {
        // After 1000 draws the lowest allowed number is taken: with 1 and 2 shown last, that is 3.
        // The search ends because at most two numbers are barred at a time.
        if (draws >= kExampleDrawLimit) {
            number = 1;
            while (!allowed(number))
                ++number;
            break;
        }
        number = randomInt(1, count);
    }
    // The older number is saved before it is overwritten: 3 and 8 become 5 and 3 after drawing 5.
    secondLast = last;
    last = number;
    if (advanced)
        applyAdvancedExample(number);
    else
        applySimpleExample(number);
    // The example wrote only to the data, so the settings controls and the rows are brought into
    // line before the redraw.
    m_settings.updateControls();
    if (m_graphElements)
        m_graphElements->updateControls();
    redrawPreview();
}

void MGraphDialog::on_actionSimple_example_triggered()
{
    showExample(false);
}

void MGraphDialog::on_actionAdvanced_example_triggered()
{
    showExample(true);
}

void MGraphDialog::on_actionHelp_triggered()
{
    showHelpPage(this, 4);
}

void MGraphDialog::on_actionPrint_one_graph_triggered()
{
    printGraphs(false);
}

void MGraphDialog::on_actionPrint_as_many_as_possible_triggered()
{
    printGraphs(true);
}

// Serves both the constructor and the scheme watcher. If the single-print action is missing,
// neither icon is set.
void MGraphDialog::updateForDarkLightMode(MColorScheme scheme)
{
    if (!m_printOne)
        return;
    const bool dark = scheme == MColorScheme::Dark;
    m_printOne->setIcon(dark ? m_printIconDark : m_printIcon);
    if (m_printMany)
        m_printMany->setIcon(dark ? m_printManyIconDark : m_printManyIcon);
}

// A main window, unlike a dialog, does not close on Escape by itself. Accepting each key that
// arrives here keeps it from going on to a parent.
void MGraphDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    event->accept();
}

// Turns the page only if the graph is wider than 8 inches and lower than 8 inches. 12000 x 5760
// gives landscape; 12000 x 12000 does not, and neither does a width of exactly 11520.
bool MGraphDialog::wantsLandscape(int width, int height)
{
    return width > kLandscapeLimit && height < kLandscapeLimit;
}

// Both rectangles are in inches, and one under 3 inches either way counts as bad. The one read
// after the print dialog wins, then the one read before it, then a fixed 8 x 10, so the caller
// always gets a size to work with.
QRectF MGraphDialog::choosePaintRect(const QRectF& before, const QRectF& after)
{
    auto usable = [](const QRectF& rect) { return rect.width() >= 3.0 && rect.height() >= 3.0; };
    if (usable(after))
        return after;
    if (usable(before)) {
        MLogFile::application()->add(
            2, "MGraphDialog::printGraphs() - Printer returned a bad paint rect.  Using original value.");
        return before;
    }
    MLogFile::application()->add(
        2, "MGraphDialog::printGraphs() - Printer returned two bad paint rects.  Using generic value.");
    return QRectF(0.25, 0.25, 8.0, 10.0);
}

// y is negative down the page, and the ascent is taken off to get from a graph's top edge to its
// origin. For one graph of 5760 x 5760 on a page of 11520 x 14400, x is 5760 - 2880 = 2880 and the
// top edge is at 2880 - 7200 = -4320, which centres it.
QList<QPoint> MGraphDialog::graphOrigins(const MLayoutBox& box, int pageWidth, int pageHeight, bool asManyAsPossible)
{
    const int w = box.width();
    const int h = box.height();
    const int a = box.ascent();
    if (!asManyAsPossible)
        return {QPoint(pageWidth / 2 - w / 2, h / 2 - pageHeight / 2 - a)};
    // n copies need only n - 1 gaps, so one gap is added to the page before dividing. With 5760 x
    // 5760 on 11520 x 14400, 11720 / 5960 gives 1 column and 14600 / 5960 gives 2 rows. The outer
    // qMax still yields one copy when the graph is larger than the page; the inner one prevents a
    // division by zero.
    const int columns = qMax(1, (pageWidth + kGraphPaperGap) / qMax(1, w + kGraphPaperGap));
    const int rows = qMax(1, (pageHeight + kGraphPaperGap) / qMax(1, h + kGraphPaperGap));
    // The page is shared out evenly and each copy centred in its cell, so spare room is spread
    // around the copies. In the example above each cell is 7200 high, leaving 720 above and below
    // the graph.
    const int cellWidth = pageWidth / columns;
    const int cellHeight = pageHeight / rows;
    QList<QPoint> origins;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r)
            origins.append(QPoint(c * cellWidth + (cellWidth - w) / 2, -(r * cellHeight) - (cellHeight - h) / 2 - a));
    }
    return origins;
}

void MGraphDialog::printGraphs(bool asManyAsPossible, OvxPaintSink* recorder)
{
    MMathList list = graphList();
    const MLayoutBox box = list.measure();
    QPrinter printer(QPrinter::HighResolution);
    // Read before the orientation and the dialog can change the printer, as a fallback for
    // choosePaintRect.
    const QRectF before = printer.pageLayout().paintRect(QPageLayout::Inch);
    // Set before the dialog opens, so that it starts with the suggested orientation.
    if (wantsLandscape(box.width(), box.height()))
        printer.setPageOrientation(QPageLayout::Landscape);
    // Leaves before a paint context is opened on the printer, so a cancelled dialog paints
    // nothing.
    if (!promptPrint(nullptr, &printer, nullptr))
        return;
    MPaintContext ctx(&printer);
    ctx.setupTwipMapping(0, 1.0);
    // A recorder, if given, has to be in place before the first paint call to receive all of them.
    if (recorder)
        ctx.setSink(recorder);
    const QRectF rect = choosePaintRect(before, printer.pageLayout().paintRect(QPageLayout::Inch));
    // From inches to twips: 8.0 becomes 11520, the unit in which the box was measured.
    const int pageWidth = roundToInt(rect.width() * 1440);
    const int pageHeight = roundToInt(rect.height() * 1440);
    // One list is painted again at each origin, so all copies are alike and the plane is built
    // once.
    for (const QPoint& at : graphOrigins(box, pageWidth, pageHeight, asManyAsPossible)) {
        int origin[2] = {at.x(), at.y()};
        list.paint(&ctx, origin, 0);
    }
}
