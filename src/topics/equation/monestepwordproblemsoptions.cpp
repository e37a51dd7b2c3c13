/*
 * Ties a settings form to the option fields of a word problem generator. The constructor registers
 * the form's factory and assembles the form, and the destructor releases it. After that,
 * exchangeData pairs form nodes with fields, and optionsChanged moves the values, repairs an empty
 * choice of number type and refreshes the examples. The three presets only assign fields.
 */
#include "monestepwordproblemsgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_monestepwordproblemsoptions.h"

MOneStepWordProblemsOptions::MOneStepWordProblemsOptions(QWidget* parent) : MQueryOptions(parent)
{
    // A function-local static runs its initializer once, so the factory is registered on the first
    // construction only, ahead of the assembly below.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MOneStepWordProblemsOptions"),
                       uicFormFactory<Ui::MOneStepWordProblemsOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/monestepwordproblemsoptions.ui"));
    initCommonControls();
}

MOneStepWordProblemsOptions::~MOneStepWordProblemsOptions()
{
    releaseHostForm(m_record);
}

void MOneStepWordProblemsOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), multipleChoice);
    exchangeRadioIndex(context, node("IDC_ADDORSUB"), complexity);
    exchangeCheck(context, node("IDC_INTEGERS"), useIntegers);
    exchangeCheck(context, node("IDC_DECIMALS"), useDecimals);
    exchangeCheck(context, node("IDC_FRACTIONS"), useFractions);
}

void MOneStepWordProblemsOptions::optionsChanged()
{
    transferData(true);
    // One number type stays checked.
    if (!useIntegers && !useDecimals && !useFractions) {
        // Field and check box are set together, so the second transfer finds them in agreement.
        useIntegers = 1;
        if (OvxWidget* box = findFormNode(QStringLiteral("IDC_INTEGERS")))
            box->setChecked(true);
    }
    transferData(true);
    updateExamples();
}

void MOneStepWordProblemsOptions::setEasyOptions()
{
    // Question count and answer format keep their values in all three presets.
    complexity = 0;
    useIntegers = 1;
    useDecimals = 0;
    useFractions = 0;
}

void MOneStepWordProblemsOptions::setMediumOptions()
{
    complexity = 2;
    useIntegers = 1;
    useDecimals = 1;
    useFractions = 1;
}

void MOneStepWordProblemsOptions::setHardOptions()
{
    complexity = 2;
    useIntegers = 0;
    useDecimals = 0;
    useFractions = 1;
}
