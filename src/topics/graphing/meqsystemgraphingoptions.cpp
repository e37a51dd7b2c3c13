/*
 * Backs the settings dialog for systems solved by graphing. The constructor builds the form,
 * exchangeData pairs its controls with the inherited settings, and the easy, medium and hard
 * presets overwrite some of those settings. The presets assign fields alone and touch no control
 * themselves.
 */
#include "meqsystemgraphinggenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_meqsystemgraphingoptions.h"

MEqSystemGraphingOptions::MEqSystemGraphingOptions(QWidget* parent) : MQueryOptions(parent)
{
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MEqSystemGraphingOptions"),
                       uicFormFactory<Ui::MEqSystemGraphingOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    // Zeroes all six settings before the form is assembled, replacing the inherited defaults of 1
    // for p_bIncludeSpecial and p_nForm.
    static_cast<MEqSystemGraphingSettings&>(*this) = {0, 0, 0, 0, 0, 0};
    m_record = assembleHostForm(this, QStringLiteral(":/topics/meqsystemgraphingoptions.ui"));
    initCommonControls();
}

MEqSystemGraphingOptions::~MEqSystemGraphingOptions()
{
    releaseHostForm(m_record);
}

void MEqSystemGraphingOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), p_bMultipleChoice);
    exchangeRadioIndex(context, node("IDC_5UNITS"), p_nRange);
    exchangeCheck(context, node("IDC_PROVIDEGRAPH"), p_bProvideGraph);
    exchangeCheck(context, node("IDC_INCLUDESPECIAL"), p_bIncludeSpecial);
    exchangeRadioIndex(context, node("IDC_STANDARDFORM"), p_nForm);
    exchangeCheck(context, node("IDC_XONLY"), p_bXOnly);
}

void MEqSystemGraphingOptions::setEasyOptions()
{
    p_nRange = 0;
    p_bIncludeSpecial = 0;
    p_nForm = 1;
    // Presets switch the x-only answer for multiple choice alone; with free response p_bXOnly
    // keeps its value.
    if (p_bMultipleChoice == 1)
        p_bXOnly = 0;
}

void MEqSystemGraphingOptions::setMediumOptions()
{
    p_nRange = 1;
    p_bIncludeSpecial = 1;
    p_nForm = 1;
    if (p_bMultipleChoice == 1)
        p_bXOnly = 1;
}

void MEqSystemGraphingOptions::setHardOptions()
{
    p_nRange = 1;
    p_bIncludeSpecial = 1;
    // The one difference from medium: any equation (2) in place of slope-intercept form (1).
    p_nForm = 2;
    if (p_bMultipleChoice == 1)
        p_bXOnly = 1;
}
