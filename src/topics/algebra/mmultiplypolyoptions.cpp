/*
 * Connects the form for multiplying polynomials with the settings fields that the dialog inherits.
 * The constructor assembles the form, exchangeData pairs its nodes with the fields, and
 * optionsChanged reads the form before it updates the range label and the examples. The three
 * presets only assign fields.
 */
#include "mmultiplypolygenerator.h"

#include "ovxexchange.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mmultiplypolyoptions.h"

MMultiplyPolyOptions::MMultiplyPolyOptions(QWidget* parent) : MQueryOptions(parent)
{
    // Runs at the first construction only, ahead of the form's assembly below.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MMultiplyPolyOptions"), uicFormFactory<Ui::MMultiplyPolyOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mmultiplypolyoptions.ui"));
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 8);
    initCommonControls();
}

MMultiplyPolyOptions::~MMultiplyPolyOptions()
{
    releaseHostForm(m_record);
}

void MMultiplyPolyOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), questionType);
    exchangeValue(context, node("numRange"), sizeOfNumbers);
    exchangeRadioIndex(context, node("IDC_INTEGERS"), numberFormat);
    exchangeCheck(context, node("IDC_TWOVAR"), twoVariables);
    exchangeCheck(context, node("IDC_DIFFOFSQUARES"), diffOfSquares);
    exchangeCheck(context, node("IDC_PERFECTSQUARES"), perfectSquares);
    exchangeRadioIndex(context, node("IDC_MONOMIAL1"), firstFactor);
    exchangeRadioIndex(context, node("IDC_BINOMIAL2"), secondFactor);
    exchangeCheck(context, node("IDC_LEADCOEFPOS"), leadCoefPositive);
}

void MMultiplyPolyOptions::optionsChanged()
{
    transferData(true);
    // The cast gives null when there is no generator or when it isn't a coefficient size source.
    // The label then takes its limit from the dialog's own size index.
    const auto* topic = dynamic_cast<const MCoefficientSizeSource*>(generator());
    const int limit = topic ? coefficientLimit(*topic) : coefficientLimitOfIndex(sizeOfNumbers);
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel")))
        label->setText(QStringLiteral("\u00B1%1").arg(limit));
    updateExamples();
}

// Asks for a monomial times a binomial; the two square settings have no effect on that shape.
void MMultiplyPolyOptions::setEasyOptions()
{
    sizeOfNumbers = 1;
    twoVariables = 0;
    diffOfSquares = 0;
    perfectSquares = 0;
    firstFactor = 0;
    secondFactor = 0;
    leadCoefPositive = 1;
}

// Asks for a monomial times a trinomial.
void MMultiplyPolyOptions::setMediumOptions()
{
    sizeOfNumbers = 2;
    twoVariables = 0;
    diffOfSquares = 1;
    perfectSquares = 1;
    firstFactor = 0;
    secondFactor = 1;
    leadCoefPositive = 0;
}

// Asks for a binomial times a binomial, the one shape where diffOfSquares and perfectSquares
// matter, so both special products can turn up.
void MMultiplyPolyOptions::setHardOptions()
{
    sizeOfNumbers = 2;
    twoVariables = 0;
    diffOfSquares = 1;
    perfectSquares = 1;
    firstFactor = 1;
    secondFactor = 0;
    leadCoefPositive = 0;
}
