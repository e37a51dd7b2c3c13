/*
 * Connects the settings of the proportion question to the controls of its host form. The
 * constructor assembles the form, exchangeData pairs each field with a control, and optionsChanged
 * moves the data, rewrites the range label and then has the examples updated. The presets write
 * fields only and touch no control.
 */
#include "mcheckproportiongenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mcheckproportionoptions.h"

MCheckProportionOptions::MCheckProportionOptions(QWidget* parent) : MQueryOptions(parent)
{
    // The static's initialiser runs once per process, on the first construction, so the factory is
    // registered before assembleHostForm is called.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MCheckProportionOptions"),
                       uicFormFactory<Ui::MCheckProportionOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    // The dialog's own starting values; settingsToDialog replaces them before any use.
    m_nSizeIndex = 0;
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mcheckproportionoptions.ui"));
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 9);
    initCommonControls();
}

MCheckProportionOptions::~MCheckProportionOptions()
{
    releaseHostForm(m_record);
}

void MCheckProportionOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), m_bMultipleChoice);
    exchangeValue(context, node("numRange"), m_nSizeIndex);
    exchangeRadioIndex(context, node("IDC_INTEGERS"), m_nNumberType);
}

void MCheckProportionOptions::optionsChanged()
{
    transferData(true);
    // The cast gives null when generator() is not of this type; the limit then comes from the
    // dialog's own m_nSizeIndex.
    auto* owner = dynamic_cast<MCheckProportionGenerator*>(generator());
    const int limit = owner ? owner->sizeLimit() : sizeLimitOf();
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel")))
        label->setText(QStringLiteral("1 to %1").arg(limit));
    transferData(true);
    updateExamples();
}

void MCheckProportionOptions::setEasyOptions()
{
    m_nSizeIndex = 1;
    m_nNumberType = 0;
}

void MCheckProportionOptions::setMediumOptions()
{
    m_nSizeIndex = 5;
    m_nNumberType = 0;
}

void MCheckProportionOptions::setHardOptions()
{
    // Of the three presets only this one picks decimals; none of them changes the answer format or
    // the quantity.
    m_nSizeIndex = 7;
    m_nNumberType = 1;
}
