/*
 * Ties the statistical model settings to their dialog form. The dialog object inherits the
 * settings, so the form exchange and the presets write straight into its own fields. Each preset
 * only assigns those fields, while a change on the form is first transferred, then checked for at
 * least one asked question, and only then are the examples updated.
 */
#include "mapplyingstatmodelsgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mapplyingstatmodelsoptions.h"

MApplyingStatModelsZPVOptions::MApplyingStatModelsZPVOptions(QWidget* parent) : MStandardQueryOptions(parent)
{
    // The static initializer runs once, at the first construction, so later dialogs don't register
    // the factory again.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MApplyingStatModelsZPVOptions"),
                       uicFormFactory<Ui::MApplyingStatModelsZPVOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MApplyingStatModelsZPVOptions"));
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mapplyingstatmodelsoptions.ui"));
    initCommonControls();
}

MApplyingStatModelsZPVOptions::~MApplyingStatModelsZPVOptions()
{
    releaseHostForm(m_record);
}

void MApplyingStatModelsZPVOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), m_bMultipleChoice);
    // Copied after the radio exchange so that both fields hold the same choice.
    m_questionType = m_bMultipleChoice;
    exchangeCheck(context, node("provideData"), provideData);
    exchangeCheck(context, node("provideScatterPlot"), provideScatterPlot);
    exchangeCheck(context, node("explainSlope"), explainSlope);
    exchangeCheck(context, node("explainYIntercept"), explainYIntercept);
    exchangeCheck(context, node("interpolate"), interpolate);
    exchangeCheck(context, node("extrapolate"), extrapolate);
    exchangeCheck(context, node("approximateXGivenY"), approximateXGivenY);
}

namespace {

// The flags are positional: two for what is shown, then five for what is asked. m_bMultipleChoice
// is left as it was.
void statModelPreset(MApplyingStatModelsSettings& s, int data, int plot, int slope, int intercept, int inside,
                     int outside, int givenY)
{
    s.provideData = data;
    s.provideScatterPlot = plot;
    s.explainSlope = slope;
    s.explainYIntercept = intercept;
    s.interpolate = inside;
    s.extrapolate = outside;
    s.approximateXGivenY = givenY;
}

} // namespace

void MApplyingStatModelsZPVOptions::setEasyOptions()
{
    statModelPreset(*this, 1, 1, 0, 1, 0, 0, 0);
}

void MApplyingStatModelsZPVOptions::setMediumOptions()
{
    statModelPreset(*this, 1, 1, 0, 1, 1, 0, 0);
}

void MApplyingStatModelsZPVOptions::setHardOptions()
{
    // Neither data nor plot is shown; only extrapolation and the x of a given y are asked.
    statModelPreset(*this, 0, 0, 0, 0, 0, 1, 1);
}

void MApplyingStatModelsZPVOptions::optionsChanged()
{
    transferData(true);
    // A set always asks something.
    if (!explainSlope && !explainYIntercept && !interpolate && !extrapolate && !approximateXGivenY) {
        // With all five flags 0, the field and its check box are both set, so form and settings
        // agree.
        explainSlope = 1;
        if (OvxWidget* slope = findFormNode(QStringLiteral("explainSlope")))
            slope->setChecked(true);
    }
    updateExamples();
}
