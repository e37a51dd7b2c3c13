/*
 * Fills the settings dialog for line graphing questions and ties its form nodes to the four
 * settings and the question count. The presets move the complexity only, so the graph and
 * special-line checks keep their state.
 */
#include "mgraphlinegenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mgraphlineoptions.h"

MGraphLineOptions::MGraphLineOptions(QWidget* parent) : MQueryOptions(parent)
{
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MGraphLineOptions"), uicFormFactory<Ui::MGraphLineOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    // The dialog starts at standard form instead of the struct's default of 2, set before the
    // controls are initialised.
    p_nComplexity = 1;
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mgraphlineoptions.ui"));
    initCommonControls();
}

MGraphLineOptions::~MGraphLineOptions()
{
    releaseHostForm(m_record);
}

void MGraphLineOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), p_bMultipleChoice);
    exchangeCheck(context, node("IDC_PROVIDEGRAPH"), p_bProvideGraph);
    exchangeRadioIndex(context, node("IDC_INTERCEPTS"), p_nComplexity);
    exchangeCheck(context, node("IDC_SPECIAL"), p_bSpecialLines);
}

void MGraphLineOptions::setEasyOptions()
{
    // With intercepts chosen, the special-line setting has no effect, since chooseLine reads it
    // only for complexities 1 to 3.
    p_nComplexity = 0;
}

void MGraphLineOptions::setMediumOptions()
{
    p_nComplexity = 2;
}

void MGraphLineOptions::setHardOptions()
{
    p_nComplexity = 3;
}
