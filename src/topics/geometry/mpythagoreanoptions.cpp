/*
 * Connects the settings form of the Pythagorean topic to the settings fields: exchangeData pairs
 * each control with its field, optionsChanged refreshes the range label and the examples, and the
 * three presets fill the fields directly.
 */
#include "mpythagoreangenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mpythagoreanoptions.h"

MPythagoreanOptions::MPythagoreanOptions(QWidget* parent) : MQueryOptions(parent)
{
    // The static makes the registration run once, at the first construction, and it has to come
    // before assembleHostForm asks for the form.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MPythagoreanOptions"), uicFormFactory<Ui::MPythagoreanOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mpythagoreanoptions.ui"));
    // The slider positions match the ten entries of the sizeLimitOf table.
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 9);
    initCommonControls();
}

MPythagoreanOptions::~MPythagoreanOptions()
{
    releaseHostForm(m_record);
}

void MPythagoreanOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    // Each radio group is named by the button that stands for 0, such as integers or hypotenuse.
    exchangeRadioIndex(context, node("freeResponse"), multipleChoice);
    exchangeRadioIndex(context, node("IDC_INTEGERS"), numbersGiven);
    exchangeRadioIndex(context, node("IDC_TRIANGLE"), given);
    exchangeRadioIndex(context, node("IDC_HYPOTENUSE"), complexity);
    exchangeValue(context, node("numRange"), sizeIndex);
}

void MPythagoreanOptions::optionsChanged()
{
    transferData(true);
    // Read after the transfer, so the label shows the new limit, 14 for position 4.
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel")))
        label->setText(QString::number(sizeLimitOf(sizeIndex)));
    transferData(true);
    updateExamples();
}

void MPythagoreanOptions::setEasyOptions()
{
    sizeIndex = 2;
    numbersGiven = 0;
    given = 0;
    complexity = 0;
}

void MPythagoreanOptions::setMediumOptions()
{
    sizeIndex = 4;
    numbersGiven = 1;
    given = 0;
    complexity = 2;
}

// Differs from medium in the limit, 50 instead of 14, and in giving measurements without a figure.
void MPythagoreanOptions::setHardOptions()
{
    sizeIndex = 6;
    numbersGiven = 1;
    given = 1;
    complexity = 2;
}
