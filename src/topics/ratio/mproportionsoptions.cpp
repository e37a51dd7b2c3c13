/*
 * Builds the proportions dialog and moves its values between the controls and the inherited
 * settings fields. The constructor registers the form factory, assembles the form and keeps its
 * record for the destructor to release. After a change, optionsChanged reads the controls, updates
 * the range label, settles the answer format and refreshes the examples. The presets write to the
 * fields alone.
 */
#include "mproportionsgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mproportionsoptions.h"

MProportionsOptions::MProportionsOptions(QWidget* parent) : MQueryOptions(parent)
{
    // A static initializer runs once, for the first dialog built, so later dialogs reuse the
    // registration.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MProportionsOptions"), uicFormFactory<Ui::MProportionsOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mproportionsoptions.ui"));
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 8);
    initCommonControls();
}

MProportionsOptions::~MProportionsOptions()
{
    releaseHostForm(m_record);
}

void MProportionsOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), m_bMultipleChoice);
    exchangeValue(context, node("numRange"), m_nSizeIndex);
    exchangeRadioIndex(context, node("IDC_INTEGERS"), m_nNumberType);
    exchangeRadioIndex(context, node("IDC_ANSFRACTION"), m_nAnswerFormat);
}

void MProportionsOptions::optionsChanged()
{
    transferData(true);
    auto* owner = dynamic_cast<MProportionsGenerator*>(generator());
    // Without a proportions generator as owner, the limit comes from this dialog's own size index.
    const int limit = owner ? owner->termLimit() : termLimitOf();
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel")))
        label->setText(QStringLiteral("\u00B1%1").arg(limit));
    // Decimal numbers always give decimal answers.
    const bool decimals = m_nNumberType == 1;
    for (const char* name : {"IDC_ANSFRACTION", "IDC_ANSDECIMAL"}) {
        if (OvxWidget* radio = findFormNode(QLatin1String(name)))
            radio->setEnabled(!decimals);
    }
    // Switching back to integers enables the radios again but leaves the format at decimals.
    if (decimals)
        m_nAnswerFormat = 1;
    // The forced format has to reach the radios before the next read, which would otherwise bring
    // back the old choice.
    transferData(false);
    transferData(true);
    updateExamples();
}

void MProportionsOptions::setEasyOptions()
{
    // The presets differ in size index and negatives; question count and multiple choice stay as
    // they were.
    m_nSizeIndex = 2;
    m_nNumberType = 0;
    m_nAnswerFormat = 1;
    m_bUseNegatives = 0;
}

void MProportionsOptions::setMediumOptions()
{
    m_nSizeIndex = 4;
    m_nNumberType = 0;
    m_nAnswerFormat = 1;
    m_bUseNegatives = 1;
}

void MProportionsOptions::setHardOptions()
{
    m_nSizeIndex = 6;
    m_nNumberType = 0;
    m_nAnswerFormat = 1;
    m_bUseNegatives = 1;
}
