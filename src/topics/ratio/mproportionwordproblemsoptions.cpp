/*
 * Builds the dialog for proportion word problems and keeps its controls and the inherited settings
 * fields in step. The constructor assembles the form and the destructor releases it. After a
 * change, optionsChanged reads the controls, shows the largest value allowed, makes sure that one
 * kind of problem is checked and refreshes the examples. The presets write to the fields alone.
 */
#include "mproportionwordproblemsgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mproportionwordproblemsoptions.h"
#include "wordproblemsteps.h"

MProportionWordProblemsOptions::MProportionWordProblemsOptions(QWidget* parent) : MQueryOptions(parent)
{
    // The factory is registered once, on the first construction, and before the form is assembled.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MProportionWordProblemsOptions"),
                       uicFormFactory<Ui::MProportionWordProblemsOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mproportionwordproblemsoptions.ui"));
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 9);
    initCommonControls();
}

MProportionWordProblemsOptions::~MProportionWordProblemsOptions()
{
    releaseHostForm(m_record);
}

void MProportionWordProblemsOptions::exchangeData(const ExchangeContext& context)
{
    // Controls are looked up by name, so these names must match those in the form.
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), m_bMultipleChoice);
    // The radio index serves as the flag: 0 is integers and 1 is decimals.
    exchangeRadioIndex(context, node("IDC_INTEGERS"), m_bUseDecimals);
    exchangeCheck(context, node("IDC_TYPE1"), m_bExchangeRateProblems);
    exchangeCheck(context, node("IDC_TYPE2"), m_bCostProblems);
    exchangeCheck(context, node("IDC_TYPE3"), m_bEnlargementProblems);
    exchangeValue(context, node("numRange"), m_nSizeIndex);
    exchangeCheck(context, node("IDC_UNITRATIOS"), m_bUnitRatesOnly);
}

void MProportionWordProblemsOptions::optionsChanged()
{
    transferData(true);
    const auto* owner = dynamic_cast<const MProportionWordProblemsGenerator*>(generator());
    // Without a word problem generator as owner, the same limit is worked out from this dialog's
    // size index.
    const int limit = owner ? owner->maxWordProblemValue() : wordProblemSizeLimit(m_nSizeIndex);
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel")))
        label->setText(QString::asprintf("1 to %i", limit));
    // One kind stays checked.
    if (!m_bExchangeRateProblems && !m_bCostProblems && !m_bEnlargementProblems) {
        // The field and the box are both set, because the read that follows takes the value from
        // the box and would clear the field again if the box stayed unchecked.
        m_bExchangeRateProblems = 1;
        if (OvxWidget* box = findFormNode(QStringLiteral("IDC_TYPE1")))
            box->setChecked(true);
    }
    transferData(true);
    updateExamples();
}

void MProportionWordProblemsOptions::setEasyOptions()
{
    // Easy asks cost problems alone, from the price of one item, in whole numbers.
    m_nSizeIndex = 1;
    m_bUseDecimals = 0;
    m_bExchangeRateProblems = 0;
    m_bCostProblems = 1;
    m_bEnlargementProblems = 0;
    m_bUnitRatesOnly = 1;
}

void MProportionWordProblemsOptions::setMediumOptions()
{
    // Medium allows every kind and rates for more than one unit.
    m_nSizeIndex = 6;
    m_bUseDecimals = 0;
    m_bExchangeRateProblems = 1;
    m_bCostProblems = 1;
    m_bEnlargementProblems = 1;
    m_bUnitRatesOnly = 0;
}

void MProportionWordProblemsOptions::setHardOptions()
{
    // Hard differs from medium in the decimals alone; the size index is the same.
    m_nSizeIndex = 6;
    m_bUseDecimals = 1;
    m_bExchangeRateProblems = 1;
    m_bCostProblems = 1;
    m_bEnlargementProblems = 1;
    m_bUnitRatesOnly = 0;
}
