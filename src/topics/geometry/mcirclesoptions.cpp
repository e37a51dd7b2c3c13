/*
 * Connects the circle settings to their dialog form and keeps the choices consistent. Every change
 * goes through updateControlStates, which reads the form, greys out pairs that would ask for the
 * measure already given and moves an exact answer to tenths when the diagram is to be measured.
 * optionsChanged then reads the form once more and refreshes the examples. The presets only assign
 * fields.
 */
#include "mcirclesgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mcirclesoptions.h"

MCirclesOptions::MCirclesOptions(QWidget* parent) : MQueryOptions(parent)
{
    // Runs once for all dialogs, ahead of the assembleHostForm call that builds the form.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MCirclesOptions"), uicFormFactory<Ui::MCirclesOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mcirclesoptions.ui"));
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 9);
    initCommonControls();
}

MCirclesOptions::~MCirclesOptions()
{
    releaseHostForm(m_record);
}

void MCirclesOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), multipleChoice);
    exchangeRadioIndex(context, node("IDC_SCALE"), given);
    exchangeRadioIndex(context, node("IDC_ROUNDEXACT"), roundTo);
    exchangeRadioIndex(context, node("IDC_FINDAREA"), find);
    exchangeValue(context, node("numRange"), sizeIndex);
}

void MCirclesOptions::updateControlStates()
{
    // Everything below tests the fields, so they have to match the controls first.
    transferData(true);
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    if (OvxWidget* label = node("rangeLabel"))
        label->setText(QString::number(sizeLimitOf(sizeIndex)));
    auto enable = [&node](const char* name, bool on) {
        if (OvxWidget* button = node(name))
            button->setEnabled(on);
    };
    // Nothing is asked that is given.
    enable("IDC_FINDRADIUS", given != 1 && given != 3);
    enable("IDC_FINDDIAMETER", given != 2 && given != 4);
    enable("IDC_FINDCIRCUMFERENCE", given != 5);
    enable("IDC_FINDAREA", given != 6);
    // The same rule from the other side: the asked measure cannot be chosen as given, so find = 2
    // turns off both the radius value and the radius diagram.
    enable("IDC_AREA", find != 0);
    enable("IDC_CIRCUMFERENCE", find != 1);
    enable("IDC_RADIUS", find != 2);
    enable("IDC_RADIUSDIAG", find != 2);
    enable("IDC_DIAMETER", find != 3);
    enable("IDC_DIAMDIAG", find != 3);
    // A measured radius gives no exact answer.
    enable("IDC_ROUNDEXACT", given != 0);
    // Disabling the exact button does not deselect it, so field and buttons are both moved to
    // tenths. Changing the field alone would be undone by the next read of the form.
    if (given == 0 && roundTo == 0) {
        roundTo = 2;
        if (OvxWidget* exact = node("IDC_ROUNDEXACT"))
            exact->setChecked(false);
        if (OvxWidget* tenths = node("IDC_TENTHS"))
            tenths->setChecked(true);
    }
}

void MCirclesOptions::optionsChanged()
{
    updateControlStates();
    transferData(true);
    updateExamples();
}

// The presets leave multipleChoice alone, and each asks for a measure other than the one it gives.
void MCirclesOptions::setEasyOptions()
{
    given = 1;
    roundTo = 2;
    sizeIndex = 3;
    find = 1;
}

void MCirclesOptions::setMediumOptions()
{
    given = 2;
    roundTo = 2;
    sizeIndex = 5;
    find = 0;
}

// Works backwards in terms of π: an area of 25π means a radius of 5 and a circumference of 10π.
void MCirclesOptions::setHardOptions()
{
    given = 6;
    roundTo = 0;
    sizeIndex = 5;
    find = 1;
}
