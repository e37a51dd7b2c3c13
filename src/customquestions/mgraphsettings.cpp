/*
 * Carries a graph plane's settings between a dialog's controls, an archive and a newly built
 * plane. A user's change arrives as a widget signal, a slot writes it to the fields and
 * changedByUser tells the listener. The other way, updateControls shows the fields with signals
 * blocked, so the slots don't run. Sizes are held in twips while the boxes show inches or
 * centimetres, and units are held as 1 to 3 while the boxes count from 0. Setters, assignment and
 * reading an archive change fields only, so a dialog on show needs updateControls after them.
 */
#include "mgraphsettings.h"

#include "carchive.h"
#include "mexception.h"
#include "mgeometrygraph.h"
#include "ovxwidget.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

namespace {

// Written ahead of the fields. A record with a higher number is refused on reading, so raise this
// when the layout changes.
constexpr qint32 kGraphSettingsVersion = 1;
constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerCentimetre = 1440.0 / 2.54;
// The size boxes take 0.2 to 12, in inches or centimetres; the range boxes a million either way of 0.
constexpr double kSmallestSide = 0.2 * kTwipsPerCentimetre;
// The lower limit is in centimetres and the upper one in inches, so together they span both units:
// about 113.4 to 17280 twips.
constexpr double kLargestSide = 12.0 * kTwipsPerInch;
constexpr int kLargestRange = 1000000;

// A preset's window; the units count from 1 as in the settings, one more than the index in the
// unit box.
struct GraphPresetWindow
{
    int xMin, xMax, xUnits, yMin, yMax, yUnits;
};

// In the order of the menu texts in connectControls, whose actions carry the row index. Windows
// are whole numbers, so the pi presets are rounded outward: 3.14 to 4 and 6.28 to 7.
constexpr GraphPresetWindow kGraphPresetWindows[] = {
    {-5, 5, 1, -5, 5, 1},     {-8, 8, 1, -8, 8, 1},   {-180, 180, 2, -2, 2, 1},
    {-360, 360, 2, -2, 2, 1}, {-4, 4, 3, -2, 2, 1},   {-7, 7, 3, -2, 2, 1},
};

// Sets a control with its signals blocked.
template <typename Setter>
void setQuietly(OvxWidget* node, Setter set)
{
    // A form may lack some controls; theirs are null and are skipped.
    if (!node)
        return;
    // The earlier state is put back rather than false, so a node that was already blocked stays
    // blocked.
    const bool blocked = node->blockSignals(true);
    set(node);
    node->blockSignals(blocked);
}

} // namespace

MGraphSettingsControls MGraphSettingsControls::fromForm(const OvxWidget* root)
{
    MGraphSettingsControls c;
    if (!root)
        return c;
    // These names must match the form's object names: a control renamed on one side only comes
    // back null, and the code below then passes over it without an error.
    auto find = [root](const char* name) { return root->findByName(QLatin1String(name)); };
    c.physicalWidth = find("physicalWidth");
    c.physicalHeight = find("physicalHeight");
    c.physicalUnits = find("physicalUnits");
    c.bigger = find("bigger");
    c.smaller = find("smaller");
    c.resetPhysicalSize = find("resetPhysicalSize");
    c.xMin = find("xMin");
    c.xMax = find("xMax");
    c.xUnits = find("xUnits");
    c.yMin = find("yMin");
    c.yMax = find("yMax");
    c.yUnits = find("yUnits");
    c.logicalSizePresets = find("logicalSizePresets");
    c.labelAxes = find("labelAxes");
    c.labelScale = find("labelScale");
    c.drawGrid = find("drawGrid");
    c.fractionalGridlines = find("fractionalGridlines");
    c.squareAspectRatio = find("squareAspectRatio");
    return c;
}

MGraphSettings::MGraphSettings() = default;

// A QObject can't be copied, so its base starts afresh: the copy has no parent and no connections,
// and its standard size is the default 2 by 2 inches.
MGraphSettings::MGraphSettings(const MGraphSettings& other)
    : QObject(), MGraphSettingsValue(other)
{
}

MGraphSettings& MGraphSettings::operator=(const MGraphSettings& other)
{
    if (this != &other)
        MGraphSettingsValue::operator=(other);
    return *this;
}

MGraphSettings::~MGraphSettings() = default;

void MGraphSettings::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        // The reading half below must take the fields in exactly this order, as the record holds
        // no field names.
        ar.writeInt32(kGraphSettingsVersion);
        ar.writeDouble(physicalWidth);
        ar.writeDouble(physicalHeight);
        for (int value : {xMin, xMax, yMin, yMax, xUnits, yUnits})
            ar.writeInt32(value);
        ar.writeString(xAxisName);
        ar.writeString(yAxisName);
        ar.writeString(graphName);
        for (int value : {labelAxes, drawGrid, squareAspectRatio, labelScale, noFractionalGridlines})
            ar.writeInt32(value);
        return;
    }
    if (ar.readInt32() > kGraphSettingsVersion)
        throwFutureVersionError();
    // Read into locals and checked first, so a damaged size throws before any field has changed.
    // The check is needed because std::clamp lets a NaN through: its comparisons are false.
    const double width = ar.readDouble();
    const double height = ar.readDouble();
    // No dialog makes a size that is not a number: the record is damaged.
    if (!std::isfinite(width) || !std::isfinite(height))
        MArchiveInvalidSchema().throwSelf();
    // Everything else reads into what the dialog allows, as its boxes would clamp it.
    physicalWidth = std::clamp(width, kSmallestSide, kLargestSide);
    physicalHeight = std::clamp(height, kSmallestSide, kLargestSide);
    for (int* field : {&xMin, &xMax, &yMin, &yMax, &xUnits, &yUnits})
        *field = ar.readInt32();
    // The minimum can't rise above 0 nor the maximum fall below it, so a stored window of 5 to 20
    // becomes 0 to 20 and zero stays within the window.
    xMin = std::clamp(xMin, -kLargestRange, 0);
    yMin = std::clamp(yMin, -kLargestRange, 0);
    xMax = std::clamp(xMax, 0, kLargestRange);
    yMax = std::clamp(yMax, 0, kLargestRange);
    // An unknown unit kind becomes decimal, since updateControls turns the kind into a box index
    // by subtracting 1.
    if (xUnits < 1 || xUnits > 3)
        xUnits = 1;
    if (yUnits < 1 || yUnits > 3)
        yUnits = 1;
    ar.readString(xAxisName);
    ar.readString(yAxisName);
    ar.readString(graphName);
    for (int* field : {&labelAxes, &drawGrid, &squareAspectRatio, &labelScale, &noFractionalGridlines})
        *field = ar.readInt32();
}

void MGraphSettings::setPhysicalSize(double width, double height)
{
    physicalWidth = width;
    physicalHeight = height;
}

void MGraphSettings::setStandardSize(double width, double height)
{
    m_standardWidth = width;
    m_standardHeight = height;
}

// Takes both x bounds before the y bounds and stores them unclamped; the limits are applied only
// when reading an archive.
void MGraphSettings::setRange(int xMinimum, int xMaximum, int yMinimum, int yMaximum)
{
    xMin = xMinimum;
    xMax = xMaximum;
    yMin = yMinimum;
    yMax = yMaximum;
}

void MGraphSettings::setAxisUnits(int x, int y)
{
    xUnits = x;
    yUnits = y;
}

// Five ints in a row, so the compiler won't notice a swap. The last is the opposite of its check
// box: 1 means no fractional gridlines.
void MGraphSettings::setOptions(int labelAxesOn, int drawGridOn, int squareAspectRatioOn, int labelScaleOn,
                                int noFractionalGridlinesOn)
{
    labelAxes = labelAxesOn;
    drawGrid = drawGridOn;
    squareAspectRatio = squareAspectRatioOn;
    labelScale = labelScaleOn;
    noFractionalGridlines = noFractionalGridlinesOn;
}

// Keeps the pointers without owning them, and leaves the boxes as they are; updateControls fills
// them.
void MGraphSettings::attachControls(const MGraphSettingsControls& controls)
{
    m_controls = controls;
    connectControls();
}

void MGraphSettings::connectControls()
{
    const MGraphSettingsControls& c = m_controls;
    // A node without a bound widget gives null, the casts below then fail and nothing is
    // connected. The widgets must therefore exist before the controls are attached.
    auto widget = [](OvxWidget* node) { return node ? node->boundWidget() : nullptr; };
    auto connectDouble = [&](OvxWidget* node, void (MGraphSettings::*slot)(double)) {
        if (auto* spin = qobject_cast<QDoubleSpinBox*>(widget(node)))
            connect(spin, &QDoubleSpinBox::valueChanged, this, slot);
    };
    auto connectInt = [&](OvxWidget* node, void (MGraphSettings::*slot)(int)) {
        if (auto* spin = qobject_cast<QSpinBox*>(widget(node)))
            connect(spin, &QSpinBox::valueChanged, this, slot);
    };
    auto connectIndex = [&](OvxWidget* node, void (MGraphSettings::*slot)(int)) {
        if (auto* combo = qobject_cast<QComboBox*>(widget(node)))
            connect(combo, &QComboBox::currentIndexChanged, this, slot);
    };
    auto connectClick = [&](OvxWidget* node, void (MGraphSettings::*slot)()) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget(node)))
            connect(button, &QAbstractButton::clicked, this, slot);
    };
    // Qt emits clicked for a user's click but not for setChecked, and passes the new state along.
    // connectClick uses the same signal with slots that take no argument.
    auto connectCheck = [&](OvxWidget* node, void (MGraphSettings::*slot)(bool)) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget(node)))
            connect(button, &QAbstractButton::clicked, this, slot);
    };
    connectDouble(c.physicalWidth, &MGraphSettings::physicalWidth_valueChanged);
    connectDouble(c.physicalHeight, &MGraphSettings::physicalHeight_valueChanged);
    connectIndex(c.physicalUnits, &MGraphSettings::physicalUnits_currentIndexChanged);
    connectClick(c.bigger, &MGraphSettings::bigger_clicked);
    connectClick(c.smaller, &MGraphSettings::smaller_clicked);
    connectClick(c.resetPhysicalSize, &MGraphSettings::resetPhysicalSize_clicked);
    connectInt(c.xMin, &MGraphSettings::xMin_valueChanged);
    connectInt(c.xMax, &MGraphSettings::xMax_valueChanged);
    connectInt(c.yMin, &MGraphSettings::yMin_valueChanged);
    connectInt(c.yMax, &MGraphSettings::yMax_valueChanged);
    connectIndex(c.xUnits, &MGraphSettings::xUnits_currentIndexChanged);
    connectIndex(c.yUnits, &MGraphSettings::yUnits_currentIndexChanged);
    connectCheck(c.labelAxes, &MGraphSettings::labelAxes_clicked);
    connectCheck(c.labelScale, &MGraphSettings::labelScale_clicked);
    connectCheck(c.drawGrid, &MGraphSettings::drawGrid_clicked);
    connectCheck(c.fractionalGridlines, &MGraphSettings::fractionalGridlines_clicked);
    connectCheck(c.squareAspectRatio, &MGraphSettings::squareAspectRatio_clicked);

    if (auto* button = qobject_cast<QPushButton*>(widget(c.logicalSizePresets))) {
        // As a child of the button, the menu is deleted with it.
        auto* menu = new QMenu(button);
        const char* texts[] = {"\u00B15", "\u00B18", "\u00B1180\u00B0", "\u00B1360\u00B0", "\u00B1\u03C0", "\u00B12\u03C0"};
        // The index goes into the action's data, from where LogicalPresetSize_clicked hands it to
        // applyPreset. A new preset needs a text, a table row, this count and the limit in
        // applyPreset changed together.
        for (int i = 0; i < 6; ++i)
            menu->addAction(QString::fromUtf8(texts[i]))->setData(i);
        button->setMenu(menu);
        connect(menu, &QMenu::triggered, this, &MGraphSettings::LogicalPresetSize_clicked);
    }
}

double MGraphSettings::twipsPerSizeUnit() const
{
    if (!m_controls.physicalUnits)
        return 1.0;
    return m_controls.physicalUnits->currentIndex() == 1 ? kTwipsPerCentimetre : kTwipsPerInch;
}

// Changes what the boxes show and leaves the fields alone; callers that mean a new size follow
// with readSizeControls.
void MGraphSettings::scaleSizeControls(double factor)
{
    for (OvxWidget* node : {m_controls.physicalWidth, m_controls.physicalHeight})
        setQuietly(node, [factor](OvxWidget* n) { n->setValue(n->value() * factor); });
}

// Blocking matters here: the slot of the x unit box reads back all the range and unit boxes, so it
// would overwrite yUnits with the old box value before that box is set below.
void MGraphSettings::updateControls()
{
    const MGraphSettingsControls& c = m_controls;
    // A width of 2880 twips shows as 2 in inches and as 5.08 in centimetres.
    const double f = c.physicalUnits && c.physicalUnits->currentIndex() == 1 ? kTwipsPerCentimetre : kTwipsPerInch;
    setQuietly(c.physicalWidth, [&](OvxWidget* n) { n->setValue(physicalWidth / f); });
    setQuietly(c.physicalHeight, [&](OvxWidget* n) { n->setValue(physicalHeight / f); });
    setQuietly(c.xMin, [&](OvxWidget* n) { n->setValue(xMin); });
    setQuietly(c.xMax, [&](OvxWidget* n) { n->setValue(xMax); });
    setQuietly(c.yMin, [&](OvxWidget* n) { n->setValue(yMin); });
    setQuietly(c.yMax, [&](OvxWidget* n) { n->setValue(yMax); });
    // Kinds 1 to 3 are box entries 0 to 2; with any other kind the box keeps its entry.
    if (xUnits >= 1 && xUnits <= 3)
        setQuietly(c.xUnits, [&](OvxWidget* n) { n->setCurrentIndex(xUnits - 1); });
    if (yUnits >= 1 && yUnits <= 3)
        setQuietly(c.yUnits, [&](OvxWidget* n) { n->setCurrentIndex(yUnits - 1); });
    setQuietly(c.labelAxes, [&](OvxWidget* n) { n->setChecked(labelAxes != 0); });
    setQuietly(c.labelScale, [&](OvxWidget* n) { n->setChecked(labelScale != 0); });
    setQuietly(c.drawGrid, [&](OvxWidget* n) { n->setChecked(drawGrid != 0); });
    setQuietly(c.squareAspectRatio, [&](OvxWidget* n) { n->setChecked(squareAspectRatio != 0); });
    setQuietly(c.fractionalGridlines, [&](OvxWidget* n) { n->setChecked(noFractionalGridlines == 0); });
}

MGeometryGraph* MGraphSettings::makeGraph() const
{
    auto* graph = new MGeometryGraph(graphName);
    // Height comes before width here, the reverse of setPhysicalSize.
    graph->setWindow(xMin, xMax, yMin, yMax, physicalHeight, physicalWidth);
    graph->setXAxisName(xAxisName);
    graph->setYAxisName(yAxisName);
    graph->buildAxes(labelAxes, drawGrid, squareAspectRatio, labelScale, xUnits, yUnits, noFractionalGridlines);
    return graph;
}

// Goes through the boxes: they are set quietly, then readRangeControls copies them into the
// fields, so listeners get one changedByUser instead of one for each box. Preset 2 puts the x unit
// box at index 1, which is read back as 2, degrees.
void MGraphSettings::applyPreset(int number)
{
    if (number < 0 || number > 5)
        number = 1;
    const GraphPresetWindow& w = kGraphPresetWindows[number];
    const MGraphSettingsControls& c = m_controls;
    setQuietly(c.xMin, [&](OvxWidget* n) { n->setValue(w.xMin); });
    setQuietly(c.xMax, [&](OvxWidget* n) { n->setValue(w.xMax); });
    setQuietly(c.xUnits, [&](OvxWidget* n) { n->setCurrentIndex(w.xUnits - 1); });
    setQuietly(c.yMin, [&](OvxWidget* n) { n->setValue(w.yMin); });
    setQuietly(c.yMax, [&](OvxWidget* n) { n->setValue(w.yMax); });
    setQuietly(c.yUnits, [&](OvxWidget* n) { n->setCurrentIndex(w.yUnits - 1); });
    readRangeControls();
    emit changedByUser();
}

void MGraphSettings::readRangeControls()
{
    const MGraphSettingsControls& c = m_controls;
    auto readUnits = [](OvxWidget* node, int& field) {
        if (!node)
            return;
        // With no entry selected a combo box has index -1; the field then keeps its last valid
        // kind.
        const int index = node->currentIndex();
        if (index >= 0 && index <= 2)
            field = index + 1;
    };
    if (c.xMin)
        xMin = c.xMin->intValue();
    if (c.xMax)
        xMax = c.xMax->intValue();
    readUnits(c.xUnits, xUnits);
    if (c.yMin)
        yMin = c.yMin->intValue();
    if (c.yMax)
        yMax = c.yMax->intValue();
    readUnits(c.yUnits, yUnits);
}

// Converts by the unit now selected, so the boxes must already show numbers in that unit.
void MGraphSettings::readSizeControls()
{
    const double f = twipsPerSizeUnit();
    if (m_controls.physicalWidth)
        physicalWidth = m_controls.physicalWidth->value() * f;
    if (m_controls.physicalHeight)
        physicalHeight = m_controls.physicalHeight->value() * f;
}

void MGraphSettings::physicalWidth_valueChanged(double value)
{
    physicalWidth = value * twipsPerSizeUnit();
    emit changedByUser();
}

void MGraphSettings::physicalHeight_valueChanged(double value)
{
    physicalHeight = value * twipsPerSizeUnit();
    emit changedByUser();
}

// The index is the new unit, so the boxes still hold numbers in the old one. Going to centimetres,
// 2 becomes 5.08 while the field stays at 2880 twips; the size itself is unchanged, so
// changedByUser isn't emitted.
void MGraphSettings::physicalUnits_currentIndexChanged(int index)
{
    scaleSizeControls(index != 0 ? 2.54 : 1.0 / 2.54);
}

// The fields are read back from the boxes, so they match what is shown even if a box limits or
// rounds the value. For example, 2 inches becomes 2.2, or 3168 twips.
void MGraphSettings::bigger_clicked()
{
    scaleSizeControls(1.1);
    readSizeControls();
    emit changedByUser();
}

void MGraphSettings::smaller_clicked()
{
    // Dividing by 1.1, not multiplying by 0.9, makes this undo a step of bigger_clicked: 2.2 goes
    // back to 2.
    scaleSizeControls(1.0 / 1.1);
    readSizeControls();
    emit changedByUser();
}

void MGraphSettings::resetPhysicalSize_clicked()
{
    // The standard size is in inches, so it is converted to the unit on show: 2 is set as 5.08 for
    // centimetres, and both read back as 2880 twips.
    const double factor = m_controls.physicalUnits && m_controls.physicalUnits->currentIndex() == 1 ? 2.54 : 1.0;
    setQuietly(m_controls.physicalWidth, [&](OvxWidget* n) { n->setValue(m_standardWidth * factor); });
    setQuietly(m_controls.physicalHeight, [&](OvxWidget* n) { n->setValue(m_standardHeight * factor); });
    readSizeControls();
    emit changedByUser();
}

void MGraphSettings::xMin_valueChanged(int value)
{
    xMin = value;
    emit changedByUser();
}

void MGraphSettings::xMax_valueChanged(int value)
{
    xMax = value;
    emit changedByUser();
}

void MGraphSettings::yMin_valueChanged(int value)
{
    yMin = value;
    emit changedByUser();
}

void MGraphSettings::yMax_valueChanged(int value)
{
    yMax = value;
    emit changedByUser();
}

// The index is ignored because readRangeControls does the shift to 1 to 3 and the range check,
// rereading the other range boxes as well.
void MGraphSettings::xUnits_currentIndexChanged(int)
{
    readRangeControls();
    emit changedByUser();
}

void MGraphSettings::yUnits_currentIndexChanged(int)
{
    readRangeControls();
    emit changedByUser();
}

void MGraphSettings::LogicalPresetSize_clicked(QAction* action)
{
    // The action's data is the table index stored when the menu was made.
    if (action)
        applyPreset(action->data().toInt());
}

void MGraphSettings::labelAxes_clicked(bool checked)
{
    labelAxes = checked ? 1 : 0;
    emit changedByUser();
}

void MGraphSettings::labelScale_clicked(bool checked)
{
    labelScale = checked ? 1 : 0;
    emit changedByUser();
}

void MGraphSettings::drawGrid_clicked(bool checked)
{
    drawGrid = checked ? 1 : 0;
    emit changedByUser();
}

void MGraphSettings::fractionalGridlines_clicked(bool checked)
{
    // Inverted, because the box asks for fractional gridlines while the field turns them off;
    // updateControls inverts it back.
    noFractionalGridlines = checked ? 0 : 1;
    emit changedByUser();
}

// Sets the option only; the size and window fields stay as they are, and the next makeGraph passes
// the option to buildAxes.
void MGraphSettings::squareAspectRatio_clicked(bool checked)
{
    squareAspectRatio = checked ? 1 : 0;
    emit changedByUser();
}
