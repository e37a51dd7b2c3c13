/*
 * Runs the settings dialog for LCM questions: it assembles the form, exchanges the settings
 * through the helper for common-factor topics and fills three presets. The form factory is
 * registered before the form is assembled, and a change reads the widgets before the range label
 * is written from sizeIndex.
 */
#include "mlcmgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mlcmoptions.h"

MLCMOptions::MLCMOptions(QWidget* parent) : MQueryOptions(parent)
{
    // The initializer of a local static runs once per process, so only the first dialog registers
    // the factory.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MLCMOptions"), uicFormFactory<Ui::MLCMOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mlcmoptions.ui"));
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 9);
    initCommonControls();
}

MLCMOptions::~MLCMOptions()
{
    // Gives back the record that assembleHostForm returned in the constructor.
    releaseHostForm(m_record);
}

void MLCMOptions::exchangeData(const ExchangeContext& context)
{
    exchangeCommonFactorSettings(*this, context, static_cast<MLCMSettings&>(*this), m_numQuestions);
}

void MLCMOptions::optionsChanged()
{
    transferData(true);
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel")))
        label->setText(QString::number(commonFactorLargestNumber(sizeIndex)));
    updateExamples();
}

void MLCMOptions::setEasyOptions()
{
    sizeIndex = 0;
    threeNumbers = 0;
    monomials = 0;
}

void MLCMOptions::setMediumOptions()
{
    sizeIndex = 4;
    threeNumbers = 0;
    monomials = 0;
}

void MLCMOptions::setHardOptions()
{
    sizeIndex = 4;
    threeNumbers = 1;
    monomials = 1;
}
