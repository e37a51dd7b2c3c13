/*
 * Builds the options dialog for fraction simplifying questions and ties its widgets to the
 * settings fields. A change runs optionsChanged, which transfers the form's values, shows the size
 * limit they lead to and refreshes the examples. The presets only write fields.
 */
#include "msimplifyingnumericfractionsgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_msimplifyingnumericfractionsoptions.h"

MSimplifyingNumericFractionsOptions::MSimplifyingNumericFractionsOptions(QWidget* parent) : MQueryOptions(parent)
{
    // Runs once per process and must come before assembleHostForm, which asks for the form by its
    // resource.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MSimplifyingNumericFractionsOptions"),
                       uicFormFactory<Ui::MSimplifyingNumericFractionsOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/msimplifyingnumericfractionsoptions.ui"));
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 7);
    initCommonControls();
}

MSimplifyingNumericFractionsOptions::~MSimplifyingNumericFractionsOptions()
{
    releaseHostForm(m_record);
}

void MSimplifyingNumericFractionsOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), m_bMultipleChoice);
    exchangeRadioIndex(context, node("IDC_PROPER"), m_nFractionFormat);
    exchangeRadioIndex(context, node("IDC_FEW"), m_nCommonFactors);
    exchangeValue(context, node("numRange"), m_nSizeIndex);
}

void MSimplifyingNumericFractionsOptions::optionsChanged()
{
    // Transferred first, because the limit shown below is computed from the size index field.
    transferData(true);
    auto* owner = dynamic_cast<MSimplifyingNumericFractionsGenerator*>(generator());
    // Without a generator of this class the dialog's own settings give the limit.
    const int limit = owner ? owner->termLimit() : termLimitOf();
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel")))
        label->setText(QString::number(limit));
    updateExamples();
}

// The presets overwrite the fraction format too, so a format preset by a subclass does not survive
// them. Multiple choice is left alone.
void MSimplifyingNumericFractionsOptions::setEasyOptions()
{
    m_nSizeIndex = 0;
    m_nFractionFormat = 0;
    m_nCommonFactors = 0;
}

void MSimplifyingNumericFractionsOptions::setMediumOptions()
{
    m_nSizeIndex = 3;
    m_nFractionFormat = 3;
    m_nCommonFactors = 1;
}

// Size index 5 means a limit of 15, and the factor setting gives three or four common primes.
void MSimplifyingNumericFractionsOptions::setHardOptions()
{
    m_nSizeIndex = 5;
    m_nFractionFormat = 2;
    m_nCommonFactors = 2;
}
