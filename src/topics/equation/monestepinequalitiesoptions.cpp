/*
 * Connects the option form of the one-step inequalities to the settings the dialog inherits. The
 * constructor builds the form, exchangeData ties each named control to a field, and optionsChanged
 * transfers the controls before it refreshes the range label, the graph check box and the
 * examples. The three presets only assign fields.
 */
#include "monestepinequalitiesgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_monestepinequalitiesoptions.h"

MOneStepInequalitiesOptions::MOneStepInequalitiesOptions(QWidget* parent) : MQueryOptions(parent)
{
    // The static initializer runs once however many dialogs are opened, and it registers the
    // factory before the form is assembled below.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MOneStepInequalitiesOptions"),
                       uicFormFactory<Ui::MOneStepInequalitiesOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/monestepinequalitiesoptions.ui"));
    // The slider positions are the indexes 0 to 8 of the table in limit().
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 8);
    initCommonControls();
}

MOneStepInequalitiesOptions::~MOneStepInequalitiesOptions()
{
    releaseHostForm(m_record);
}

void MOneStepInequalitiesOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    // Radio groups are stored as an index, so the order of the buttons must match the values
    // documented for the settings.
    exchangeRadioIndex(context, node("freeResponse"), multipleChoice);
    exchangeValue(context, node("numRange"), numberSize);
    exchangeRadioIndex(context, node("IDC_INTEGERS"), numberFormat);
    exchangeRadioIndex(context, node("IDC_LEFT"), variableSide);
    exchangeRadioIndex(context, node("IDC_ADDORSUB"), complexity);
    exchangeCheck(context, node("IDC_SUBVAR"), constantMinusVariable);
    exchangeCheck(context, node("IDC_NEGPLUSVAR"), negativePlusVariable);
    exchangeCheck(context, node("IDC_SUBNEG"), subtractNegative);
    exchangeCheck(context, node("IDC_ADDNEG"), addNegative);
    exchangeCheck(context, node("IDC_NEGINPAREN"), negativesInParentheses);
    exchangeRadioIndex(context, node("IDC_SOLVEANDGRAPH"), directionsMode);
    exchangeCheck(context, node("IDC_GIVEGRAPH"), provideGraph);
}

void MOneStepInequalitiesOptions::optionsChanged()
{
    // The transfer comes first because the limit and the directionsMode test below depend on the
    // fields.
    transferData(true);
    const auto* owner = dynamic_cast<const MOneStepInequalitiesGenerator*>(generator());
    const int limit = owner ? owner->numberLimit() : MOneStepInequalitiesSettings::limit();
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel")))
        label->setText(QString::asprintf("\u00B1%i", limit));
    // Solve-only questions ignore provideGraph, so its box is disabled while the stored value is
    // kept.
    if (OvxWidget* graph = findFormNode(QStringLiteral("IDC_GIVEGRAPH")))
        graph->setEnabled(directionsMode != 1);
    updateExamples();
}

void MOneStepInequalitiesOptions::setEasyOptions()
{
    // Size 1 means numbers up to 10. The presets leave the answer format, directionsMode and
    // provideGraph as the user set them.
    numberSize = 1;
    numberFormat = 0;
    variableSide = 0;
    complexity = 2;
    constantMinusVariable = 0;
    negativePlusVariable = 0;
    subtractNegative = 0;
    addNegative = 0;
    negativesInParentheses = 1;
}

void MOneStepInequalitiesOptions::setMediumOptions()
{
    // Size 4 means numbers up to 30.
    numberSize = 4;
    numberFormat = 0;
    variableSide = 2;
    complexity = 2;
    constantMinusVariable = 1;
    negativePlusVariable = 1;
    subtractNegative = 1;
    addNegative = 1;
    negativesInParentheses = 1;
}

void MOneStepInequalitiesOptions::setHardOptions()
{
    // Size 7 means numbers up to 100, the only difference from the medium preset.
    numberSize = 7;
    numberFormat = 0;
    variableSide = 2;
    complexity = 2;
    constantMinusVariable = 1;
    negativePlusVariable = 1;
    subtractNegative = 1;
    addNegative = 1;
    negativesInParentheses = 1;
}
