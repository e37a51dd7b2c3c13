/*
 * Runs the settings dialog for the angle measuring topic, whose fields are the inherited settings
 * themselves. exchangeData moves values between the controls and those fields in either direction.
 * The ray list depends on whether the question draws or measures, so a change in the dialog reads
 * the controls, refills the list, restores its index and reads everything again before the
 * examples are updated. The presets only assign fields.
 */
#include "manglemeasuregenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_manglemeasureoptions.h"

MAngleMeasureOptions::MAngleMeasureOptions(QWidget* parent) : MQueryOptions(parent)
{
    // The dialog's own starting values; settingsToDialog replaces them before it is shown.
    multipleChoice = 0;
    angleMultiple = 2;
    rayLength = 1;
    angleTypes = 2;
    complexity = 0;
    // The static initializer registers the form factory once per program run, before
    // assembleHostForm needs it.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MAngleMeasureOptions"), uicFormFactory<Ui::MAngleMeasureOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/manglemeasureoptions.ui"));
    // False matches the complexity of 0 set above.
    fillRayCombo(false);
    if (OvxWidget* combo = findFormNode(QStringLiteral("IDC_RAYCOMBO")))
        combo->setCurrentIndex(0);
    initCommonControls();
}

MAngleMeasureOptions::~MAngleMeasureOptions()
{
    releaseHostForm(m_record);
}

void MAngleMeasureOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), multipleChoice);
    exchangeRadioIndex(context, node("IDC_ANY"), angleMultiple);
    // The combo's items follow the complexity the fields hold before its index is set.
    if (!context.saving)
        fillRayCombo(complexity == 1);
    // The combo index is the rayLength value itself. On saving, the list is left alone, since a
    // refill would discard the selection about to be read.
    exchangeCurrentIndex(context, node("IDC_RAYCOMBO"), rayLength);
    exchangeRadioIndex(context, node("IDC_ACUTE"), angleTypes);
    exchangeRadioIndex(context, node("IDC_DRAW"), complexity);
}

void MAngleMeasureOptions::fillRayCombo(bool measuring)
{
    OvxWidget* combo = findFormNode(QStringLiteral("IDC_RAYCOMBO"));
    if (!combo)
        return;
    // The earlier blocking state is put back at the end, so a caller that had already blocked the
    // signals keeps them blocked.
    const bool wasBlocked = combo->blockSignals(true);
    combo->clear();
    if (OvxWidget* label = findFormNode(QStringLiteral("IDC_RAYSTATIC")))
        label->setText(measuring ? tr("Angle size:") : tr("Provide a ray:"));
    // The item order must match the table in MAngleMeasureGenerator::rayTwips. Measuring leaves
    // out the fifth entry because it needs a drawn angle.
    if (measuring) {
        for (const QString& item : {tr("2.5 inches"), tr("2 inches"), tr("1.5 inches"), tr("1 inch")})
            combo->addItem(item);
    } else {
        for (const QString& item :
             {tr("2.5 inches long"), tr("2 inches long"), tr("1.5 inches long"), tr("1 inch long"), tr("None")})
            combo->addItem(item);
    }
    combo->blockSignals(wasBlocked);
}

void MAngleMeasureOptions::updateRayControl()
{
    // The controls are read before the refill, which clears the combo and with it the selected
    // index.
    transferData(true);
    OvxWidget* combo = findFormNode(QStringLiteral("IDC_RAYCOMBO"));
    if (!combo)
        return;
    fillRayCombo(complexity == 1);
    // None, index 4, does not exist in the measuring list, so it falls back to 1 inch.
    if (complexity == 1 && rayLength > 3)
        rayLength = 3;
    const bool wasBlocked = combo->blockSignals(true);
    combo->setCurrentIndex(rayLength);
    combo->blockSignals(wasBlocked);
}

void MAngleMeasureOptions::optionsChanged()
{
    updateRayControl();
    // Reads the refilled combo back, so the fields and controls agree when the examples are made.
    transferData(true);
    updateExamples();
}

// Measures multiples of 10 with 2 inch rays; like the other presets it leaves multipleChoice as it
// is.
void MAngleMeasureOptions::setEasyOptions()
{
    angleMultiple = 3;
    rayLength = 1;
    angleTypes = 2;
    complexity = 1;
}

// Switches to drawing, with multiples of 2 on a 1.5 inch ray.
void MAngleMeasureOptions::setMediumOptions()
{
    angleMultiple = 1;
    rayLength = 2;
    angleTypes = 2;
    complexity = 0;
}

// Differs from medium only in allowing any whole degree.
void MAngleMeasureOptions::setHardOptions()
{
    angleMultiple = 0;
    rayLength = 2;
    angleTypes = 2;
    complexity = 0;
}
