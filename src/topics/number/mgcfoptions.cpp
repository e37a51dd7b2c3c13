/*
 * Runs the settings dialog for GCF questions: it assembles the form, exchanges the settings
 * through the helper for common-factor topics and fills three presets. The form factory is
 * registered before the form is assembled, and a change reads the widgets before the range label
 * is written from sizeIndex.
 */
#include "mgcfgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mgcfoptions.h"

MGCFOptions::MGCFOptions(QWidget* parent) : MQueryOptions(parent)
{
    // The initializer of a local static runs once per process, so only the first dialog registers
    // the factory.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MGCFOptions"), uicFormFactory<Ui::MGCFOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mgcfoptions.ui"));
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 9);
    initCommonControls();
}

MGCFOptions::~MGCFOptions()
{
    // Gives back the record that assembleHostForm returned in the constructor.
    releaseHostForm(m_record);
}

void MGCFOptions::exchangeData(const ExchangeContext& context)
{
    exchangeCommonFactorSettings(*this, context, static_cast<MGCFSettings&>(*this), m_numQuestions);
}

void MGCFOptions::optionsChanged()
{
    transferData(true);
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel")))
        label->setText(QString::number(commonFactorLargestNumber(sizeIndex)));
    updateExamples();
}

void MGCFOptions::setEasyOptions()
{
    sizeIndex = 2;
    threeNumbers = 0;
    monomials = 0;
}

void MGCFOptions::setMediumOptions()
{
    sizeIndex = 5;
    threeNumbers = 0;
    monomials = 1;
}

void MGCFOptions::setHardOptions()
{
    sizeIndex = 5;
    threeNumbers = 1;
    monomials = 1;
}
