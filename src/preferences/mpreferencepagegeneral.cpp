/*
 * Edits the general preferences and shows two of them at once: a chosen colour scheme is applied
 * immediately, and a chosen line thickness redraws a sample graph. loadControls() sets the combo
 * boxes through showComboIndex(), so that their slots run whether or not the widget reports its
 * own changes. Those slots can ask for a redraw before the preview widget exists, which
 * updatePreview() tolerates. Scheme changes come back through updateColors(), which redraws the
 * link and the graph.
 */
#include "mpreferencepagegeneral.h"

#include "mexpression.h"
#include "mgeometrygraph.h"
#include "mpreferences.h"
#include "mprintablewidget.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "preferencehooks.h"
#include "ui_mpreferencepagegeneral.h"
#include "widgetrefresh.h"

#include <QKeyEvent>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The three line thicknesses of the "lineBoldness" items, in item order.
constexpr double generalThicknesses[] = {1.0, 1.4, 2.0};

// Equal within a few units in the last place of their sum, or within 1e-13.
bool generalNearlyEqual(double a, double b)
{
    // For the thicknesses used here the fixed 1e-13 decides: 1.4 against 1.4 gives a relative
    // bound of only about 2.5e-15. The relative bound takes over once the sum exceeds roughly 112.
    const double difference = std::fabs(a - b);
    return difference < std::max(1e-13, 4 * std::numeric_limits<double>::epsilon() * std::fabs(a + b))
        || difference < std::numeric_limits<double>::min();
}

} // namespace

// A bound combo box reports a changed index through its slot; an unbound node is made to do the same.
void MPreferencePageGeneral::showComboIndex(const char* name, int index)
{
    OvxWidget* combo = node(name);
    // Remembered so that an index that does not move, or that the box refuses, triggers no event.
    const int before = combo->currentIndex();
    combo->setCurrentIndex(index);
    // A bound box has already run its slot by itself; forwarding the event as well would run it
    // twice.
    if (!combo->isBound() && combo->currentIndex() != before)
        onFormEvent(combo, 0);
}

MPreferencePageGeneral::MPreferencePageGeneral(MPreferences* edited, QWidget* parent) : MPreferencePage(edited, parent)
{
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MPreferencePageGeneral"),
                       uicFormFactory<Ui::MPreferencePageGeneral, QWidget>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/preferences/mpreferencepagegeneral.ui"));

    // The form may bring its own preview widget; one is created, with the page as its parent, only
    // if it does not.
    m_preview = findChild<MPrintableWidget*>(QStringLiteral("diagramPreview"));
    if (!m_preview) {
        m_preview = new MPrintableWidget(this);
        m_preview->setObjectName(QStringLiteral("diagramPreview"));
    }
    m_preview->setMargin(10);
    m_preview->updateGeometry();
    m_preview->setLightMode(0);

    // Hidden from the user, yet its preference is still loaded and restored with the others.
    node("showNotifications")->setVisible(false);
    loadControls();

    auto* link = findChild<QLabel*>(QStringLiteral("proxySettings"));
    if (link)
        refreshLabelText(link);
    updatePreview();

    // Connected only after the first load, so a scheme applied while loading does not arrive here;
    // the refresh and redraw above already cover it.
    if (MColorSchemeWatcher* watcher = MColorSchemeWatcher::application())
        connect(watcher, &MColorSchemeWatcher::colorSchemeChanged, this, &MPreferencePageGeneral::updateColors);
    // Sends the label's events through eventFilter(), which adds the keyboard route to the proxy
    // dialog.
    if (link)
        link->installEventFilter(this);
}

MPreferencePageGeneral::~MPreferencePageGeneral()
{
    releaseHostForm(m_record);
}

OvxWidget* MPreferencePageGeneral::node(const char* name) const
{
    return m_record->node(QLatin1String(name));
}

// Check boxes are simply set, while combo boxes go through showComboIndex() and may therefore
// write their value back and redraw the preview.
void MPreferencePageGeneral::loadControls()
{
    MPreferences* p = preferences();
    OvxWidget* colorScheme = node("colorSchemeCombo");
    // Without that style the box is held at index 1 and disabled. If this moves the box, its slot
    // also stores 1 as the edited scheme.
    if (!isWindows11Style()) {
        // Only that style can be made dark here.
        showComboIndex("colorSchemeCombo", 1);
        colorScheme->setEnabled(false);
        node("colorSchemeLabel")->setEnabled(false);
    } else {
        // Anything but 1 or 2 shows as index 0, so a stored 7 selects the first item.
        showComboIndex("colorSchemeCombo", p->colorScheme == 1 || p->colorScheme == 2 ? p->colorScheme : 0);
    }

    node("printPageNumbers")->setChecked(p->pageNum != 0);
    node("checkForUpdates")->setChecked(p->autoCheckForUpdates != 0);
    node("showNotifications")->setChecked(p->showNotifications != 0);

    // A thickness that is none of the three leaves the box where it is, and the copy as it is.
    const double thickness = p->lineThickness;
    for (int i = 0; i < 3; ++i) {
        if (generalNearlyEqual(thickness, generalThicknesses[i])) {
            showComboIndex("lineBoldness", i);
            break;
        }
    }

    // A merge method outside 0 to 2 leaves both the box and the stored value alone.
    if (p->mergeMethod >= 0 && p->mergeMethod <= 2)
        showComboIndex("mergeMethodCombo", p->mergeMethod);

    updatePreview();
}

// With 2.0 edited and 1.4 in force the factor is about 1.43, which drawing multiplies by 1.4 to
// reach 2.0. A global thickness of 0 gives infinity, or NaN for 0 over 0, and both fall back to 1.
double MPreferencePageGeneral::previewLineScale(double edited, double global)
{
    const double ratio = edited / global;
    return std::isfinite(ratio) && ratio > 0 ? ratio : 1.0;
}

void MPreferencePageGeneral::updatePreview()
{
    // Built before the first load has run through the combo boxes' slots.
    if (!m_preview)
        return;
    // A new graph is built for every redraw, so neither the width scaling nor the dark colours
    // pile up on those of an earlier one.
    auto graph = std::make_unique<MGeometryGraph>(-8, 8, 0, 8, 5760, 2880, 0, 1, 1, 0, CString(), 1, 1, 0);
    graph->plotFunction(MExpression("e^(2/(1+xx))"), 0x00AA00, 0xFF0000, 1, 1, 1, 1, 0.01, nullptr);
    graph->alignCorner(4);
    // Drawing multiplies widths by the global thickness already.
    graph->scaleLineWidths(previewLineScale(preferences()->lineThickness, MPreferences::global().lineThickness));
    if (platformIsDarkColorScheme()) {
        // The whole graph is coloured first and the named parts afterwards; the other way round,
        // this call would paint over the axes and the curve.
        graph->setColorDeep(0x9B9B9B, nullptr, 1);
        const auto recolour = [&graph](const char* name, int colour) {
            // A part that is not found, or is not an MShape, makes the cast yield null and is
            // skipped.
            if (auto* part = dynamic_cast<MShape*>(MShape::findByName(graph.get(), CString(name), 1)))
                part->setColorDeep(colour, nullptr, 1);
        };
        recolour("X-Axis Group", 0xFFFFFF);
        recolour("Y-Axis Group", 0xFFFFFF);
        recolour("Curve", 0x00AA00);
    }
    // After release() the local pointer no longer owns the graph, so it must not be used below
    // this line.
    m_preview->setGeometryElement(graph.release());
}

// Applies the scheme as soon as it is picked, before the dialog is accepted. An index of -1, no
// selection, is treated as 0.
void MPreferencePageGeneral::on_colorSchemeCombo_currentIndexChanged(int index)
{
    const int scheme = index == 1 || index == 2 ? index : 0;
    preferences()->colorScheme = scheme;
    applyPreferenceColorScheme(scheme);
}

void MPreferencePageGeneral::on_printPageNumbers_clicked(bool checked)
{
    preferences()->pageNum = checked ? 1 : 0;
}

void MPreferencePageGeneral::on_checkForUpdates_clicked(bool checked)
{
    preferences()->autoCheckForUpdates = checked ? 1 : 0;
}

void MPreferencePageGeneral::on_lineBoldness_currentIndexChanged(int index)
{
    // Guards the array access below, which has only the indices 0 to 2; index 1 stores 1.4.
    if (index < 0 || index > 2)
        return;
    preferences()->lineThickness = generalThicknesses[index];
    updatePreview();
}

void MPreferencePageGeneral::on_mergeMethodCombo_currentIndexChanged(int index)
{
    if (index >= 0 && index <= 2)
        preferences()->mergeMethod = index;
}

void MPreferencePageGeneral::on_showNotifications_clicked(bool checked)
{
    preferences()->showNotifications = checked ? 1 : 0;
}

void MPreferencePageGeneral::on_proxySettings_linkActivated(const QString&)
{
    runPreferenceProxyDialog(this);
}

void MPreferencePageGeneral::updateColors(MColorScheme)
{
    if (auto* link = findChild<QLabel*>(QStringLiteral("proxySettings")))
        refreshLabelText(link);
    // The dark colours are written into the graph when it is built, so following the scheme takes
    // a rebuild.
    updatePreview();
}

bool MPreferencePageGeneral::eventFilter(QObject* object, QEvent* event)
{
    // Checking the event type first is what makes the cast to QKeyEvent below valid. The name and
    // parent checks limit this to the page's own link label.
    if (event->type() == QEvent::KeyPress && object->objectName() == QLatin1String("proxySettings")
        && qobject_cast<QLabel*>(object) && object->parent() == this) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            runPreferenceProxyDialog(this);
            // Returning true consumes the key, so the label does not handle it as well.
            return true;
        }
    }
    return QObject::eventFilter(object, event);
}

// The reload runs the combo boxes' slots, so a restored colour scheme that moves its box is also
// applied at once.
void MPreferencePageGeneral::restoreDefaults()
{
    MPreferences defaults;
    defaults.setDefaults();
    MPreferences* p = preferences();
    p->colorScheme = defaults.colorScheme;
    p->pageNum = defaults.pageNum;
    p->autoCheckForUpdates = defaults.autoCheckForUpdates;
    p->showNotifications = defaults.showNotifications;
    p->lineThickness = defaults.lineThickness;
    p->mergeMethod = defaults.mergeMethod;
    loadControls();
}

void MPreferencePageGeneral::onFormEvent(OvxWidget* changed, int)
{
    if (!changed)
        return;
    const QString& name = changed->objectName();
    if (name == QLatin1String("colorSchemeCombo"))
        on_colorSchemeCombo_currentIndexChanged(changed->currentIndex());
    else if (name == QLatin1String("printPageNumbers"))
        on_printPageNumbers_clicked(changed->isChecked());
    else if (name == QLatin1String("checkForUpdates"))
        on_checkForUpdates_clicked(changed->isChecked());
    else if (name == QLatin1String("lineBoldness"))
        on_lineBoldness_currentIndexChanged(changed->currentIndex());
    else if (name == QLatin1String("mergeMethodCombo"))
        on_mergeMethodCombo_currentIndexChanged(changed->currentIndex());
    else if (name == QLatin1String("showNotifications"))
        on_showNotifications_clicked(changed->isChecked());
    else if (name == QLatin1String("proxySettings"))
        on_proxySettings_linkActivated(changed->text());
}
