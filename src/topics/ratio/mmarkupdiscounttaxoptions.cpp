/*
 * Connects the markup, discount and tax settings to the controls of their host form. The
 * constructor assembles the form, exchangeData pairs each field with a control, and optionsChanged
 * moves the data, makes sure one modifier is on and then has the examples updated. The presets add
 * one or two modifiers per level and write fields only.
 */
#include "mmarkupdiscounttaxgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mmarkupdiscounttaxoptions.h"

MMarkupDiscountTaxOptions::MMarkupDiscountTaxOptions(QWidget* parent) : MQueryOptions(parent)
{
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MMarkupDiscountTaxOptions"),
                       uicFormFactory<Ui::MMarkupDiscountTaxOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mmarkupdiscounttaxoptions.ui"));
    initCommonControls();
}

MMarkupDiscountTaxOptions::~MMarkupDiscountTaxOptions()
{
    releaseHostForm(m_record);
}

void MMarkupDiscountTaxOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), m_bMultipleChoice);
    exchangeCheck(context, node("IDC_MARKUP"), m_bMarkup);
    exchangeCheck(context, node("IDC_DISCOUNT"), m_bDiscount);
    exchangeCheck(context, node("IDC_TAX"), m_bTax);
    exchangeCheck(context, node("IDC_USENAMES"), m_bUseNames);
}

void MMarkupDiscountTaxOptions::optionsChanged()
{
    transferData(true);
    // The generator could do without a modifier, but the dialog falls back to the discount, so the
    // question asks for more than the price shown.
    if (!m_bMarkup && !m_bDiscount && !m_bTax) {
        if (OvxWidget* discount = findFormNode(QStringLiteral("IDC_DISCOUNT")))
            discount->setChecked(true);
        // Set even when the form has no such box, and it matches the box at the second transfer.
        m_bDiscount = 1;
    }
    transferData(true);
    updateExamples();
}

void MMarkupDiscountTaxOptions::setEasyOptions()
{
    m_bMarkup = 0;
    m_bDiscount = 1;
    m_bTax = 0;
    m_bUseNames = 1;
}

void MMarkupDiscountTaxOptions::setMediumOptions()
{
    m_bMarkup = 0;
    m_bDiscount = 1;
    m_bTax = 1;
    m_bUseNames = 1;
}

void MMarkupDiscountTaxOptions::setHardOptions()
{
    // The only preset with a markup, which also changes the price label from "Original price" to
    // "Cost".
    m_bMarkup = 1;
    m_bDiscount = 1;
    m_bTax = 1;
    m_bUseNames = 1;
}
