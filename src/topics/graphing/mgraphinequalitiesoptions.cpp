/*
 * Backs the settings dialog for graphing inequalities. exchangeData pairs the controls with the
 * inherited settings, and optionsChanged uses transferData in both directions around its own
 * adjustments, so fields and controls agree afterwards. The presets assign fields alone.
 */
#include "mgraphinequalitiesgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mgraphinequalitiesoptions.h"

namespace {

// The controls that only apply to graphing a given inequality.
const char* const graphIneqGraphingControls[] = {"IDC_GIVEGRAPH", "IDC_INTEGERS", "IDC_FRACTIONS", "IDC_DECIMALS",
                                                 "IDC_LEFT",      "IDC_RIGHT",    "IDC_EITHER",    "IDC_NEVER",
                                                 "IDC_SOMETIMES", "IDC_ALWAYS"};

} // namespace

MGraphInequalitiesOptions::MGraphInequalitiesOptions(QWidget* parent) : MQueryOptions(parent)
{
    // A function-local static is initialised once, so the first dialog registers the factory
    // before assembleHostForm runs and later dialogs skip it.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MGraphInequalitiesOptions"),
                       uicFormFactory<Ui::MGraphInequalitiesOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mgraphinequalitiesoptions.ui"));
    initCommonControls();
}

MGraphInequalitiesOptions::~MGraphInequalitiesOptions()
{
    releaseHostForm(m_record);
}

void MGraphInequalitiesOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), p_bMultipleChoice);
    exchangeRadioIndex(context, node("IDC_INTEGERS"), p_nNumberFormat);
    exchangeRadioIndex(context, node("IDC_LEFT"), p_nVariableSide);
    exchangeRadioIndex(context, node("IDC_NEVER"), p_nNegation);
    exchangeRadioIndex(context, node("IDC_GRAPH"), p_nComplexity);
    exchangeCheck(context, node("IDC_GIVEGRAPH"), p_bProvideGraph);
}

// Writing an inequality for a graph uses integers and none of the graphing options: they are
// disabled (keeping their values) and "Integers" is checked.
void MGraphInequalitiesOptions::optionsChanged()
{
    // The controls are read first because the test below needs the current p_nComplexity. Writing
    // back last shows the forced number format: with decimals (2) chosen, switching to writing
    // stores 0, and switching back enables the buttons but leaves 0, not 2.
    transferData(true);
    const bool writing = p_nComplexity == 1;
    for (const char* name : graphIneqGraphingControls) {
        if (OvxWidget* control = findFormNode(QLatin1String(name)))
            control->setEnabled(!writing);
    }
    if (writing)
        p_nNumberFormat = 0;
    transferData(false);
    updateExamples();
}

void MGraphInequalitiesOptions::setEasyOptions()
{
    p_nNumberFormat = 0;
    p_nVariableSide = 0;
    p_nNegation = 0;
    // Each preset returns to graphing a given inequality, even when writing was selected before.
    p_nComplexity = 0;
}

void MGraphInequalitiesOptions::setMediumOptions()
{
    p_nNumberFormat = 2;
    p_nVariableSide = 2;
    p_nNegation = 0;
    p_nComplexity = 0;
}

void MGraphInequalitiesOptions::setHardOptions()
{
    // Fractions make bound() return 2, so values lie in -2..2 on a line from -3 to 3; negation 1
    // negates the variable in about half the questions.
    p_nNumberFormat = 1;
    p_nVariableSide = 2;
    p_nNegation = 1;
    p_nComplexity = 0;
}
