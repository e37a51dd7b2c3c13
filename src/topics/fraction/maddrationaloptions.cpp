/*
 * Runs the options dialog for questions on adding rational numbers. The constructor builds the
 * form and wires its controls; after that a click leads to optionsChanged, which copies the
 * widgets into the settings fields and then refreshes the range label, the like-denominators box
 * and the examples from those fields. exchangeData is the one table that ties a widget to its
 * field. The three presets write fields alone and leave the widgets as they are.
 */
#include "maddrationalgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_maddrationaloptions.h"

#include <QCheckBox>

MAddRationalOptions::MAddRationalOptions(QWidget* parent) : MQueryOptions(parent)
{
    // A function-local static runs its initialiser once, so the first dialog built registers the
    // factory, ahead of assembleHostForm, and later dialogs skip the step.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MAddRationalOptions"), uicFormFactory<Ui::MAddRationalOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/maddrationaloptions.ui"));
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 8);
    initCommonControls();
    // The two boxes that exclude each other run their own slots instead of the common one (the
    // form connects nothing by name, so each click reaches its slot once).
    if (auto* avoid = findChild<QCheckBox*>(QStringLiteral("IDC_AVOIDADDPOS"))) {
        // initCommonControls has to run first, since its connection is the one removed here. If
        // both stayed, one click would run optionsChanged twice.
        disconnect(avoid, &QAbstractButton::clicked, this, &MQueryOptions::optionsChanged);
        connect(avoid, &QAbstractButton::clicked, this, &MAddRationalOptions::on_IDC_AVOIDADDPOS_clicked);
    }
    if (auto* positive = findChild<QCheckBox*>(QStringLiteral("IDC_ALLPOSITIVE"))) {
        disconnect(positive, &QAbstractButton::clicked, this, &MQueryOptions::optionsChanged);
        connect(positive, &QAbstractButton::clicked, this, &MAddRationalOptions::on_IDC_ALLPOSITIVE_clicked);
    }
}

MAddRationalOptions::~MAddRationalOptions()
{
    releaseHostForm(m_record);
}

void MAddRationalOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), m_bMultipleChoice);
    exchangeValue(context, node("numRange"), m_nSizeIndex);
    // A radio group is stored as the index of its checked button, counted from the button named
    // here.
    exchangeRadioIndex(context, node("IDC_INTEGERS"), m_nNumberType);
    exchangeRadioIndex(context, node("IDC_ADDONLY"), m_nOperations);
    exchangeCheck(context, node("IDC_NEGINPAREN"), m_bNegInParen);
    exchangeRadioIndex(context, node("IDC_TWONUM"), m_nNumbersInvolved);
    exchangeCheck(context, node("IDC_AVOIDADDPOS"), m_bAvoidAllPositives);
    exchangeCheck(context, node("IDC_CANUSEZERO"), m_bCanUseZero);
    exchangeCheck(context, node("IDC_ALLPOSITIVE"), m_bOnlyPositives);
    exchangeCheck(context, node("IDC_LIKEDENOM"), m_bLikeDenominators);
}

void MAddRationalOptions::optionsChanged()
{
    transferData(true);
    auto* owner = dynamic_cast<MAddRationalGenerator*>(generator());
    // Without an owner of this type the dialog works out the limit from its own fields. A limit of
    // 10 reads "0 to 10" or "±10".
    const int limit = owner ? owner->termLimit() : termLimitOf();
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel")))
        label->setText(m_bOnlyPositives ? QStringLiteral("0 to %1").arg(limit) : QStringLiteral("\u00B1%1").arg(limit));
    if (OvxWidget* like = findFormNode(QStringLiteral("IDC_LIKEDENOM")))
        like->setEnabled(m_nNumberType >= 2);
    updateExamples();
}

void MAddRationalOptions::on_IDC_ALLPOSITIVE_clicked()
{
    // The other box is cleared before optionsChanged, because that call reads the widgets back; in
    // the reverse order both fields could end up set.
    if (OvxWidget* avoid = findFormNode(QStringLiteral("IDC_AVOIDADDPOS")))
        avoid->setChecked(false);
    optionsChanged();
}

void MAddRationalOptions::on_IDC_AVOIDADDPOS_clicked()
{
    if (OvxWidget* positive = findFormNode(QStringLiteral("IDC_ALLPOSITIVE")))
        positive->setChecked(false);
    optionsChanged();
}

void MAddRationalOptions::setEasyOptions()
{
    // Number type, like denominators, answer format and question count are not touched, so a
    // preset keeps the user's choice of these.
    m_nSizeIndex = 1;
    m_nOperations = 2;
    m_nNumbersInvolved = 0;
    m_bNegInParen = 1;
    m_bAvoidAllPositives = 0;
    m_bCanUseZero = 0;
    m_bOnlyPositives = 1;
}

void MAddRationalOptions::setMediumOptions()
{
    m_nSizeIndex = 5;
    m_nOperations = 2;
    m_nNumbersInvolved = 1;
    m_bNegInParen = 1;
    m_bAvoidAllPositives = 1;
    m_bCanUseZero = 0;
    m_bOnlyPositives = 0;
}

void MAddRationalOptions::setHardOptions()
{
    m_nSizeIndex = 6;
    m_nOperations = 2;
    m_nNumbersInvolved = 2;
    m_bNegInParen = 1;
    m_bAvoidAllPositives = 1;
    m_bCanUseZero = 0;
    m_bOnlyPositives = 0;
}
