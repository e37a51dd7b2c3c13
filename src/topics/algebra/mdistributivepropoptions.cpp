/*
 * Assembles the options dialog of the distributive property topic and links its widgets to the
 * inherited settings. User changes go through optionsChanged, which transfers the values,
 * recomputes the coefficient limit shown in the label and then renews the examples. The presets
 * set fields alone.
 */
#include "mdistributivepropgenerator.h"

#include "ovxexchange.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mdistributivepropoptions.h"

MDistributivePropOptions::MDistributivePropOptions(QWidget* parent) : MQueryOptions(parent)
{
    // Registered once per process, ahead of the assembleHostForm call below.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MDistributivePropOptions"),
                       uicFormFactory<Ui::MDistributivePropOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mdistributivepropoptions.ui"));
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 8);
    initCommonControls();
}

MDistributivePropOptions::~MDistributivePropOptions()
{
    releaseHostForm(m_record);
}

void MDistributivePropOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), questionType);
    exchangeValue(context, node("numRange"), sizeOfNumbers);
    exchangeRadioIndex(context, node("IDC_INTEGERS"), numberFormat);
    // The index of the chosen button is the complexity itself, so the buttons have to follow the
    // order 0 to 3, from like terms to distributing twice.
    exchangeRadioIndex(context, node("IDC_ADDLIKETERMS"), complexity);
    exchangeCheck(context, node("IDC_DISTVAR"), distributeVariable);
    exchangeCheck(context, node("IDC_LEFTONLY"), leftOnly);
    exchangeCheck(context, node("IDC_NEG"), alwaysNegative);
}

void MDistributivePropOptions::optionsChanged()
{
    // Comes first because the fallback limit below reads sizeOfNumbers.
    transferData(true);
    const auto* topic = dynamic_cast<const MCoefficientSizeSource*>(generator());
    const int limit = topic ? coefficientLimit(*topic) : coefficientLimitOfIndex(sizeOfNumbers);
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel")))
        label->setText(QStringLiteral("\u00B1%1").arg(limit));
    updateExamples();
}

// Like terms with coefficients up to 10. All three presets return to integers but keep
// questionType.
void MDistributivePropOptions::setEasyOptions()
{
    sizeOfNumbers = 3;
    numberFormat = 0;
    complexity = 0;
    distributeVariable = 0;
    leftOnly = 1;
    alwaysNegative = 0;
}

// Index 2 lowers the limit to 8 while the form grows to one product and a further term.
void MDistributivePropOptions::setMediumOptions()
{
    sizeOfNumbers = 2;
    numberFormat = 0;
    complexity = 2;
    distributeVariable = 0;
    leftOnly = 1;
    alwaysNegative = 0;
}

void MDistributivePropOptions::setHardOptions()
{
    sizeOfNumbers = 2;
    numberFormat = 0;
    complexity = 3;
    distributeVariable = 1;
    leftOnly = 1;
    alwaysNegative = 0;
}
