/*
 * Connects the slope question's settings to its form, which the constructor assembles and the
 * destructor releases. exchangeData pairs each setting with a form control, and optionsChanged
 * pulls the values in, greys out what the chosen complexity ignores and refreshes the examples.
 * The difficulty presets only write fields.
 */
#include "mslopegenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mslopeoptions.h"

MSlopeOptions::MSlopeOptions(QWidget* parent) : MQueryOptions(parent)
{
    // The static's initialiser runs once per process, so the form factory is registered before the
    // first assembleHostForm call and not again.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MSlopeOptions"), uicFormFactory<Ui::MSlopeOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mslopeoptions.ui"));
    initCommonControls();
}

MSlopeOptions::~MSlopeOptions()
{
    releaseHostForm(m_record);
}

void MSlopeOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), p_bMultipleChoice);
    exchangeRadioIndex(context, node("IDC_STANDARDFORM"), p_nEquationForm);
    exchangeCheck(context, node("IDC_DRAWPOINTS"), p_bDrawPoints);
    exchangeRadioIndex(context, node("IDC_GRAPH"), p_nComplexity);
}

void MSlopeOptions::optionsChanged()
{
    transferData(true);
    if (OvxWidget* drawPoints = findFormNode(QStringLiteral("IDC_DRAWPOINTS")))
        drawPoints->setEnabled(p_nComplexity == 0);
    // The equation form matters only from complexity 2 up, where the line is given by an equation.
    for (const char* name : {"IDC_STANDARDFORM", "IDC_SLOPEINTERCEPT", "IDC_RANDOM"}) {
        if (OvxWidget* button = findFormNode(QLatin1String(name)))
            button->setEnabled(p_nComplexity >= 2);
    }
    updateExamples();
}

void MSlopeOptions::setEasyOptions()
{
    p_nComplexity = 0;
    p_bDrawPoints = 1;
}

void MSlopeOptions::setMediumOptions()
{
    p_nComplexity = 1;
}

void MSlopeOptions::setHardOptions()
{
    p_nEquationForm = 2;
    p_nComplexity = 2;
}
