/*
 * Runs the options dialog for division questions, whose fields are also the settings the generator
 * draws from. A click ends in optionsChanged, which reads the widgets into the fields before it
 * writes the range label and the examples; the slots of the two exclusive boxes clear the partner
 * first and then join the same path. Presets change fields and touch no widget.
 */
#include "mdividerationalgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mdividerationaloptions.h"

#include <QCheckBox>

MDivideRationalOptions::MDivideRationalOptions(QWidget* parent) : MQueryOptions(parent)
{
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MDivideRationalOptions"), uicFormFactory<Ui::MDivideRationalOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mdividerationaloptions.ui"));
    // Positions 0 to 8 match the nine limits in numberLimitOf; a wider slider would yield indexes
    // that fall back to 13.
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 8);
    initCommonControls();
    // The two boxes that exclude each other run their own slots instead of the common one (the
    // form connects nothing by name, so each click reaches its slot once).
    if (auto* avoid = findChild<QCheckBox*>(QStringLiteral("IDC_AVOIDDIVPOS"))) {
        disconnect(avoid, &QAbstractButton::clicked, this, &MQueryOptions::optionsChanged);
        connect(avoid, &QAbstractButton::clicked, this, &MDivideRationalOptions::on_IDC_AVOIDDIVPOS_clicked);
    }
    if (auto* positive = findChild<QCheckBox*>(QStringLiteral("IDC_ALLPOSITIVE"))) {
        disconnect(positive, &QAbstractButton::clicked, this, &MQueryOptions::optionsChanged);
        connect(positive, &QAbstractButton::clicked, this, &MDivideRationalOptions::on_IDC_ALLPOSITIVE_clicked);
    }
}

MDivideRationalOptions::~MDivideRationalOptions()
{
    releaseHostForm(m_record);
}

void MDivideRationalOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), m_bMultipleChoice);
    exchangeValue(context, node("numRange"), m_nSizeIndex);
    exchangeRadioIndex(context, node("IDC_INTEGERS"), m_nNumberType);
    // Index 0 is the fraction line and 1 the division sign, so the order of the buttons in the
    // form must match the values generateQuestion tests.
    exchangeRadioIndex(context, node("IDC_DIVLINE"), m_nDivisionStyle);
    exchangeCheck(context, node("IDC_AVOIDDIVPOS"), m_bAvoidAllPositives);
    exchangeCheck(context, node("IDC_CANUSEZERO"), m_bCanUseZero);
    exchangeCheck(context, node("IDC_ALLPOSITIVE"), m_bOnlyPositives);
}

void MDivideRationalOptions::on_IDC_AVOIDDIVPOS_clicked()
{
    if (OvxWidget* positive = findFormNode(QStringLiteral("IDC_ALLPOSITIVE")))
        positive->setChecked(false);
    optionsChanged();
}

void MDivideRationalOptions::on_IDC_ALLPOSITIVE_clicked()
{
    if (OvxWidget* avoid = findFormNode(QStringLiteral("IDC_AVOIDDIVPOS")))
        avoid->setChecked(false);
    optionsChanged();
}

void MDivideRationalOptions::optionsChanged()
{
    transferData(true);
    auto* owner = dynamic_cast<MDivideRationalGenerator*>(generator());
    // The fields are fresh after transferData, so the limit belongs to the slider position just
    // chosen, such as 10 at position 3.
    const int limit = owner ? owner->numberLimit() : numberLimitOf();
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel")))
        label->setText(m_bOnlyPositives ? QStringLiteral("0 to %1").arg(limit) : QStringLiteral("\u00B1%1").arg(limit));
    updateExamples();
}

void MDivideRationalOptions::setEasyOptions()
{
    // Limit 8. Zero is allowed as a dividend; the divisor is drawn nonzero in any case.
    m_nSizeIndex = 2;
    m_nDivisionStyle = 1;
    m_bAvoidAllPositives = 0;
    m_bCanUseZero = 1;
    m_bOnlyPositives = 1;
}

void MDivideRationalOptions::setMediumOptions()
{
    // Limit 15, now with negative numbers; pairs of two positives still come up.
    m_nSizeIndex = 4;
    m_nDivisionStyle = 1;
    m_bAvoidAllPositives = 0;
    m_bCanUseZero = 1;
    m_bOnlyPositives = 0;
}

void MDivideRationalOptions::setHardOptions()
{
    // Limit 30, and a zero dividend is no longer drawn.
    m_nSizeIndex = 6;
    m_nDivisionStyle = 1;
    m_bAvoidAllPositives = 0;
    m_bCanUseZero = 0;
    m_bOnlyPositives = 0;
}
