/*
 * Ties the exponent topic's options form to the settings fields that the dialog inherits. The
 * constructor gives those fields starting values and assembles the form, and exchangeData pairs
 * each named form node with one field. After a change, optionsChanged reads the form first, then
 * derives the range label, the enabled radios and the fallback property from the fields, and
 * refreshes the examples last. The presets only assign fields and don't touch the form themselves.
 */
#include "mexponentgenerator.h"

#include "ovxexchange.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mexponentoptions.h"

MExponentOptions::MExponentOptions(QWidget* parent) : MQueryOptions(parent)
{
    // The dialog's own starting values; the generator copies its settings in before it is shown.
    variablesIndex = 1;
    useNegativeExponents = 1;
    avoidNegatives = 0;
    // The static's initializer runs once, at the first construction, so the factory is registered
    // before the form is assembled below and isn't registered again by later dialogs.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MExponentOptions"), uicFormFactory<Ui::MExponentOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mexponentoptions.ui"));
    // The slider carries the index numberSize, not the limit itself; numberLimit() turns the index
    // into the number shown in the label.
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 8);
    initCommonControls();
}

MExponentOptions::~MExponentOptions()
{
    releaseHostForm(m_record);
}

void MExponentOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), multipleChoice);
    exchangeValue(context, node("numRange"), numberSize);
    exchangeCheck(context, node("IDC_PRODUCTPROP"), productProperty);
    exchangeCheck(context, node("IDC_QUOTIENTPROP"), quotientProperty);
    exchangeCheck(context, node("IDC_POWERPROP"), powerProperty);
    exchangeRadioIndex(context, node("IDC_1"), variablesIndex);
    exchangeCheck(context, node("IDC_USENEG"), useNegativeExponents);
    exchangeCheck(context, node("IDC_USEZERO"), useZeroExponent);
    exchangeCheck(context, node("IDC_NONEG"), avoidNegatives);
    exchangeRadioIndex(context, node("IDC_NUMERIC"), useVariables);
}

void MExponentOptions::optionsChanged()
{
    transferData(true);
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel")))
        label->setText(QStringLiteral("\u00B1%1").arg(numberLimit()));
    for (const char* name : {"IDC_1", "IDC_2"}) {
        if (OvxWidget* radio = findFormNode(QLatin1String(name)))
            radio->setEnabled(useVariables == 1);
    }
    // Some property or negative exponents must stay on.
    if (!productProperty && !quotientProperty && !powerProperty && !useNegativeExponents) {
        productProperty = 1;
        // The forced tick has to be written to the form before the form is read again. Without
        // this write the next read would fetch the cleared box and undo the assignment.
        transferData(false);
        transferData(true);
    }
    transferData(true);
    updateExamples();
}

void MExponentOptions::setEasyOptions()
{
    numberSize = 1;
    useVariables = 1;
    variablesIndex = 0;
    productProperty = 1;
    quotientProperty = 0;
    useNegativeExponents = 0;
    useZeroExponent = 1;
    avoidNegatives = 1;
}

void MExponentOptions::setMediumOptions()
{
    numberSize = 3;
    useVariables = 1;
    variablesIndex = 1;
    productProperty = 0;
    quotientProperty = 1;
    useNegativeExponents = 0;
    useZeroExponent = 1;
    avoidNegatives = 1;
}

void MExponentOptions::setHardOptions()
{
    numberSize = 3;
    useVariables = 1;
    variablesIndex = 1;
    productProperty = 1;
    quotientProperty = 1;
    useNegativeExponents = 1;
    useZeroExponent = 1;
    avoidNegatives = 0;
}
