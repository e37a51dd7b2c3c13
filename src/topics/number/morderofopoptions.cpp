/*
 * Runs the options dialog for order-of-operations questions, with the settings held as fields of
 * the dialog object itself. The constructor builds the form, exchangeData pairs the settings with
 * named widgets, and optionsChanged loads the fields from the widgets, applies the rule about
 * negatives, then refreshes the range label and the examples. The three presets write fields only
 * and leave the question count, number type and answer format alone.
 */
#include "morderofopgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_morderofopoptions.h"

MOrderOfOpOptions::MOrderOfOpOptions(QWidget* parent) : MQueryOptions(parent)
{
    // The static initialiser runs at the first construction only, so the factory is registered
    // once and before assembleHostForm needs a form.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MOrderOfOpOptions"), uicFormFactory<Ui::MOrderOfOpOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/morderofopoptions.ui"));
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 5);
    initCommonControls();
}

MOrderOfOpOptions::~MOrderOfOpOptions()
{
    releaseHostForm(m_record);
}

void MOrderOfOpOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeRadioIndex(context, node("freeResponse"), multipleChoice);
    exchangeRadioIndex(context, node("IDC_INTEGERS"), numberType);
    exchangeRadioIndex(context, node("IDC_MULTX"), multiplicationStyle);
    exchangeRadioIndex(context, node("IDC_DIVLINE"), divisionStyle);
    exchangeCheck(context, node("IDC_NONEG"), avoidNegatives);
    exchangeCheck(context, node("IDC_USEABS"), useAbsoluteValue);
    exchangeRadioIndex(context, node("IDC_NUMERIC"), algebraic);
    exchangeRadioIndex(context, node("IDC_NUMOP2"), stepsIndex);
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeValue(context, node("numRange"), sizeIndex);
    exchangeCheck(context, node("IDC_USEPAREN"), parenthesizeNegatives);
}

void MOrderOfOpOptions::optionsChanged()
{
    // The fields must be current before avoidNegatives is tested, or the rule would act on the
    // previous choice.
    transferData(true);
    OvxWidget* absBox = findFormNode(QStringLiteral("IDC_USEABS"));
    OvxWidget* parenBox = findFormNode(QStringLiteral("IDC_USEPAREN"));
    // Fields and boxes are cleared together, so they agree without another transfer. Turning the
    // option off enables the boxes again but does not bring back their ticks.
    if (avoidNegatives) {
        useAbsoluteValue = 0;
        parenthesizeNegatives = 0;
        for (OvxWidget* box : {absBox, parenBox}) {
            if (box) {
                box->setChecked(false);
                box->setEnabled(false);
            }
        }
    } else {
        for (OvxWidget* box : {absBox, parenBox}) {
            if (box)
                box->setEnabled(true);
        }
    }
    int low = 0;
    int high = 0;
    // The cast also gives null when there is no generator at all, and numberRangeOf then supplies
    // the range.
    if (auto* owner = dynamic_cast<MOrderOfOpGenerator*>(generator())) {
        owner->numberRange(low, high);
    } else {
        numberRangeOf(low, high);
    }
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel")))
        label->setText(QString::asprintf("%i to %i", low, high));
    updateExamples();
}

void MOrderOfOpOptions::setEasyOptions()
{
    multiplicationStyle = 0;
    divisionStyle = 1;
    // With negatives avoided, the two settings that optionsChanged clears have to be 0 here too.
    avoidNegatives = 1;
    useAbsoluteValue = 0;
    algebraic = 0;
    stepsIndex = 0;
    sizeIndex = 1;
    parenthesizeNegatives = 0;
}

void MOrderOfOpOptions::setMediumOptions()
{
    multiplicationStyle = 0;
    divisionStyle = 0;
    avoidNegatives = 0;
    useAbsoluteValue = 0;
    algebraic = 0;
    stepsIndex = 1;
    sizeIndex = 2;
    parenthesizeNegatives = 1;
}

void MOrderOfOpOptions::setHardOptions()
{
    multiplicationStyle = 0;
    divisionStyle = 0;
    avoidNegatives = 0;
    useAbsoluteValue = 1;
    algebraic = 1;
    stepsIndex = 2;
    sizeIndex = 2;
    parenthesizeNegatives = 0;
}
