/*
 * Builds the options dialog for multiplication questions and keeps its widgets and settings fields
 * in step. The constructor assembles the form and reroutes two check boxes. A click on either box
 * clears the other and then joins the common path through optionsChanged, which moves the form's
 * values into the fields, rewrites the range label and refreshes the examples. The presets only
 * write fields.
 */
#include "mmultiplyrationalgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mmultiplyrationaloptions.h"

#include <QCheckBox>

MMultiplyRationalOptions::MMultiplyRationalOptions(QWidget* parent) : MQueryOptions(parent)
{
    // The initializer of a static runs once per process, so the factory is set a single time,
    // before the first form of this name is assembled.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MMultiplyRationalOptions"), uicFormFactory<Ui::MMultiplyRationalOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mmultiplyrationaloptions.ui"));
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 8);
    initCommonControls();
    // The two boxes that exclude each other run their own slots instead of the common one (the
    // form connects nothing by name, so each click reaches its slot once).
    if (auto* avoid = findChild<QCheckBox*>(QStringLiteral("IDC_AVOIDMULTPOS"))) {
        // Needs initCommonControls to have run, as the common connection is removed here. If it
        // stayed, each click would run optionsChanged twice, since the box's own slot ends by
        // calling it.
        disconnect(avoid, &QAbstractButton::clicked, this, &MQueryOptions::optionsChanged);
        connect(avoid, &QAbstractButton::clicked, this, &MMultiplyRationalOptions::on_IDC_AVOIDMULTPOS_clicked);
    }
    if (auto* positive = findChild<QCheckBox*>(QStringLiteral("IDC_ALLPOSITIVE"))) {
        disconnect(positive, &QAbstractButton::clicked, this, &MQueryOptions::optionsChanged);
        connect(positive, &QAbstractButton::clicked, this, &MMultiplyRationalOptions::on_IDC_ALLPOSITIVE_clicked);
    }
}

MMultiplyRationalOptions::~MMultiplyRationalOptions()
{
    releaseHostForm(m_record);
}

void MMultiplyRationalOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), m_bMultipleChoice);
    exchangeValue(context, node("numRange"), m_nSizeIndex);
    exchangeRadioIndex(context, node("IDC_INTEGERS"), m_nNumberType);
    exchangeRadioIndex(context, node("IDC_MULTX"), m_nProductStyle);
    exchangeCheck(context, node("IDC_AVOIDMULTPOS"), m_bAvoidAllPositives);
    exchangeCheck(context, node("IDC_CANUSEZERO"), m_bCanUseZero);
    exchangeRadioIndex(context, node("IDC_TWONUM"), m_nNumbersInvolved);
    exchangeCheck(context, node("IDC_ALLPOSITIVE"), m_bOnlyPositives);
}

void MMultiplyRationalOptions::on_IDC_AVOIDMULTPOS_clicked()
{
    // Cleared before optionsChanged, whose transfer would otherwise find both boxes ticked.
    if (OvxWidget* positive = findFormNode(QStringLiteral("IDC_ALLPOSITIVE")))
        positive->setChecked(false);
    optionsChanged();
}

void MMultiplyRationalOptions::on_IDC_ALLPOSITIVE_clicked()
{
    if (OvxWidget* avoid = findFormNode(QStringLiteral("IDC_AVOIDMULTPOS")))
        avoid->setChecked(false);
    optionsChanged();
}

void MMultiplyRationalOptions::optionsChanged()
{
    // The transfer comes first because the limit and the label text are both computed from the
    // fields.
    transferData(true);
    // The cast gives null without a generator of this class; the dialog's own settings then supply
    // the limit.
    auto* owner = dynamic_cast<MMultiplyRationalGenerator*>(generator());
    const int limit = owner ? owner->factorLimit() : factorLimitOf();
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel")))
        label->setText(m_bOnlyPositives ? QStringLiteral("0 to %1").arg(limit) : QStringLiteral("\u00B1%1").arg(limit));
    updateExamples();
}

// The presets leave the number type and multiple choice alone, so a type preset by a subclass
// survives them. None sets both of the flags that exclude each other.
void MMultiplyRationalOptions::setEasyOptions()
{
    m_nSizeIndex = 1;
    m_nProductStyle = 0;
    m_bAvoidAllPositives = 0;
    m_bCanUseZero = 0;
    m_nNumbersInvolved = 0;
    m_bOnlyPositives = 1;
}

void MMultiplyRationalOptions::setMediumOptions()
{
    m_nSizeIndex = 6;
    m_nProductStyle = 0;
    m_bAvoidAllPositives = 1;
    m_bCanUseZero = 1;
    m_nNumbersInvolved = 0;
    m_bOnlyPositives = 0;
}

// The size index is lower than in the medium preset; the added difficulty is a third factor (1 +
// 2).
void MMultiplyRationalOptions::setHardOptions()
{
    m_nSizeIndex = 3;
    m_nProductStyle = 0;
    m_bAvoidAllPositives = 1;
    m_bCanUseZero = 0;
    m_nNumbersInvolved = 1;
    m_bOnlyPositives = 0;
}
