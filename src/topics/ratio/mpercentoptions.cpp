/*
 * Connects the percent problem settings to their dialog form. The constructor assembles the form
 * and the destructor releases its record; exchangeData pairs controls with fields, and
 * optionsChanged reads the controls before it updates the range label and the examples. The
 * presets change size, problem kind and the two percent ranges, leaving answer format and units
 * alone.
 */
#include "mpercentgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mpercentoptions.h"

MPercentOptions::MPercentOptions(QWidget* parent) : MQueryOptions(parent)
{
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MPercentOptions"), uicFormFactory<Ui::MPercentOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mpercentoptions.ui"));
    // Index 8 is the last entry of the limits in maxQuantityOf, so both have to change together.
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 8);
    initCommonControls();
}

MPercentOptions::~MPercentOptions()
{
    releaseHostForm(m_record);
}

void MPercentOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), m_bMultipleChoice);
    exchangeValue(context, node("numRange"), m_nSizeIndex);
    // The radio order is the meaning of the field: percent, part, whole, any, as indices 0 to 3.
    exchangeRadioIndex(context, node("IDC_PERCENT"), m_nProblemKind);
    exchangeCheck(context, node("IDC_ABOVE100"), m_bAbove100);
    exchangeCheck(context, node("IDC_BELOW1"), m_bBelow1);
    exchangeCheck(context, node("IDC_USEUNITS"), m_bUseUnits);
}

void MPercentOptions::optionsChanged()
{
    // Has to run first, since the limit below is worked out from the freshly read size.
    transferData(true);
    auto* owner = dynamic_cast<MPercentGenerator*>(generator());
    // Without a generator of this type the dialog falls back to its own copy of the settings.
    const int limit = owner ? owner->maxQuantity() : maxQuantityOf();
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel")))
        label->setText(QStringLiteral("0 to %1").arg(limit));
    updateExamples();
}

void MPercentOptions::setEasyOptions()
{
    // Index 2 draws quantities up to 80.
    m_nSizeIndex = 2;
    m_nProblemKind = 3;
    m_bAbove100 = 0;
    m_bBelow1 = 0;
}

void MPercentOptions::setMediumOptions()
{
    m_nSizeIndex = 4;
    m_nProblemKind = 3;
    m_bAbove100 = 1;
    m_bBelow1 = 1;
}

void MPercentOptions::setHardOptions()
{
    // Only the size differs from medium: up to 500 instead of 200.
    m_nSizeIndex = 5;
    m_nProblemKind = 3;
    m_bAbove100 = 1;
    m_bBelow1 = 1;
}
