/*
 * Connects the two-step equation settings to their form. Construction registers the factory,
 * assembles the form and limits the size slider before the common controls are initialized.
 * exchangeData pairs nodes with fields, and optionsChanged transfers them, rewrites the range
 * label and refreshes the examples. The presets change fields only.
 */
#include "mtwostepequationsgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mtwostepequationsoptions.h"

MTwoStepEquationsOptions::MTwoStepEquationsOptions(QWidget* parent) : MQueryOptions(parent)
{
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MTwoStepEquationsOptions"),
                       uicFormFactory<Ui::MTwoStepEquationsOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mtwostepequationsoptions.ui"));
    // The slider's positions are the indexes of the table in twoStepSizeLimit, so the two must
    // change together.
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 8);
    initCommonControls();
}

MTwoStepEquationsOptions::~MTwoStepEquationsOptions()
{
    releaseHostForm(m_record);
}

void MTwoStepEquationsOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), p_bMultipleChoice);
    exchangeValue(context, node("numRange"), p_nSizeIndex);
    exchangeRadioIndex(context, node("IDC_INTEGERS"), p_nNumberFormat);
    exchangeRadioIndex(context, node("IDC_LEFT"), p_nVariableSide);
    exchangeCheck(context, node("IDC_DIVNEG"), p_bNegativeDivisors);
    exchangeCheck(context, node("IDC_BIGDIVISION"), p_bMultiplyFirst);
}

void MTwoStepEquationsOptions::optionsChanged()
{
    // The transfer has to come first, because the label is computed from p_nSizeIndex: index 4
    // shows ±12.
    transferData(true);
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel")))
        label->setText(QString::asprintf("\u00B1%i", twoStepSizeLimit(p_nSizeIndex)));
    updateExamples();
}

void MTwoStepEquationsOptions::setEasyOptions()
{
    // Index 1 limits numbers to ±5, and without multiply-first only forms 1 and 2 are drawn. Like
    // the other presets, this one leaves the number format as it is.
    p_nSizeIndex = 1;
    p_nVariableSide = 0;
    p_bNegativeDivisors = 0;
    p_bMultiplyFirst = 0;
}

void MTwoStepEquationsOptions::setMediumOptions()
{
    // Index 4 means ±12, and (v + b)/d becomes possible.
    p_nSizeIndex = 4;
    p_nVariableSide = 0;
    p_bNegativeDivisors = 0;
    p_bMultiplyFirst = 1;
}

void MTwoStepEquationsOptions::setHardOptions()
{
    // Index 6 means ±20. Divisors may now be negative too.
    p_nSizeIndex = 6;
    p_nVariableSide = 0;
    p_bNegativeDivisors = 1;
    p_bMultiplyFirst = 1;
}
