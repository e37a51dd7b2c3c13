/*
 * Ties the inequality settings to the widgets of a dialog form. Values pass between the widgets
 * and the inherited settings fields through one exchange routine, and a change handler refreshes
 * the dependent widgets from those fields. The presets only assign fields and touch no widget
 * themselves.
 */
#include "mmultistepinequalitiesgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mmultistepinequalitiesoptions.h"

MMultiStepInequalitiesOptions::MMultiStepInequalitiesOptions(QWidget* parent) : MQueryOptions(parent)
{
    // The static initialiser runs its lambda on the first construction only; later dialogs reuse
    // the registration.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MMultiStepInequalitiesOptions"),
                       uicFormFactory<Ui::MMultiStepInequalitiesOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mmultistepinequalitiesoptions.ui"));
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 13);
    initCommonControls();
}

MMultiStepInequalitiesOptions::~MMultiStepInequalitiesOptions()
{
    releaseHostForm(m_record);
}

void MMultiStepInequalitiesOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    // Each radio call names the button for value 0, such as IDC_LEFT for variableSide, so the
    // form's button order must match the settings' numbering.
    exchangeRadioIndex(context, node("freeResponse"), multipleChoice);
    exchangeValue(context, node("numRange"), numberSize);
    exchangeRadioIndex(context, node("IDC_LEFT"), variableSide);
    exchangeRadioIndex(context, node("IDC_NODIST"), complexity);
    exchangeRadioIndex(context, node("IDC_ONESIDE"), bothSides);
    exchangeCheck(context, node("IDC_IDENTITYNOSOLUTION"), includeSpecial);
    exchangeRadioIndex(context, node("IDC_INTEGERS"), numberFormat);
    exchangeRadioIndex(context, node("IDC_SOLVEANDGRAPH"), directionsMode);
    exchangeCheck(context, node("IDC_GIVEGRAPH"), provideGraph);
}

void MMultiStepInequalitiesOptions::optionsChanged()
{
    // Comes first because the range label and both enabling rules below read the fields.
    transferData(true);
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel")))
        label->setText(QString::asprintf("\u00B1%i", range()));
    // With bothSides set the side choice is greyed out, but variableSide keeps its value.
    for (const char* name : {"IDC_LEFT", "IDC_RIGHT", "IDC_EITHER"}) {
        if (OvxWidget* side = findFormNode(QLatin1String(name)))
            side->setEnabled(bothSides == 0);
    }
    if (OvxWidget* graph = findFormNode(QStringLiteral("IDC_GIVEGRAPH")))
        graph->setEnabled(directionsMode != 1);
    updateExamples();
}

// Like the other presets, leaves multipleChoice, directionsMode and provideGraph as they were.
void MMultiStepInequalitiesOptions::setEasyOptions()
{
    numberSize = 3;
    numberFormat = 0;
    variableSide = 2;
    complexity = 0;
    bothSides = 0;
    includeSpecial = 0;
}

void MMultiStepInequalitiesOptions::setMediumOptions()
{
    numberSize = 5;
    numberFormat = 0;
    variableSide = 2;
    complexity = 1;
    bothSides = 1;
    includeSpecial = 1;
}

// Differs from medium only in numberSize (8, not 5) and complexity (2, not 1).
void MMultiStepInequalitiesOptions::setHardOptions()
{
    numberSize = 8;
    numberFormat = 0;
    variableSide = 2;
    complexity = 2;
    bothSides = 1;
    includeSpecial = 1;
}
