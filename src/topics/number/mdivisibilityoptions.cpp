/*
 * Ties the controls of the divisibility dialog to the settings it inherits. The constructor builds
 * the form, exchangeData moves values between controls and fields, and optionsChanged runs that
 * transfer before it refreshes what depends on them. The three presets write fields only and leave
 * the controls as they are.
 */
#include "mdivisibilitygenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mdivisibilityoptions.h"

MDivisibilityOptions::MDivisibilityOptions(QWidget* parent) : MQueryOptions(parent)
{
    // Runs once, for the first dialog, and registers the factory before the form is assembled
    // below.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MDivisibilityOptions"), uicFormFactory<Ui::MDivisibilityOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mdivisibilityoptions.ui"));
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 9);
    initCommonControls();
}

MDivisibilityOptions::~MDivisibilityOptions()
{
    releaseHostForm(m_record);
}

void MDivisibilityOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), multipleChoice);
    exchangeValue(context, node("numRange"), sizeIndex);
    exchangeCheck(context, node("IDC_USE6"), useRuleFor6);
    exchangeCheck(context, node("IDC_USE9"), useRuleFor9);
    exchangeRadioIndex(context, node("IDC_XBYY"), complexity);
}

void MDivisibilityOptions::optionsChanged()
{
    // Must come first, since the label is computed from sizeIndex.
    transferData(true);
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel")))
        label->setText(QString::number(largestNumber()));
    updateExamples();
}

// Numbers up to 50, one divisor out of 2, 3, 5 and 10.
void MDivisibilityOptions::setEasyOptions()
{
    sizeIndex = 1;
    complexity = 0;
    useRuleFor6 = 0;
    useRuleFor9 = 0;
}

// Numbers up to 200, rules for 2, 3, 5, 9 and 10.
void MDivisibilityOptions::setMediumOptions()
{
    sizeIndex = 5;
    complexity = 1;
    useRuleFor6 = 0;
    useRuleFor9 = 1;
}

// Numbers up to 10000, with 6 among the rules as well.
void MDivisibilityOptions::setHardOptions()
{
    sizeIndex = 9;
    complexity = 1;
    useRuleFor6 = 1;
    useRuleFor9 = 1;
}
