/*
 * Connects the stored center-and-spread settings to the controls of the dialog's form. The
 * constructor builds the form and keeps it in a record that the destructor releases; exchangeData
 * then ties each setting to a control found by name. The presets only assign fields, while
 * optionsChanged reads the controls, repairs combinations that cannot be used, writes the repairs
 * back and refreshes the examples.
 */
#include "mcenterandspreadgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mcenterandspreadoptions.h"

const char* const MCenterAndSpreadOptions::DisplayControls[DisplayCount] = {
    "list", "table", "dotPlot", "stemAndLeafPlot", "barGraph", "lineGraph", "frequencyTable"};
// The order must match findFlags and the Measure enum, because exchangeData pairs names and flags
// by index: index 3 is range in all three.
const char* const MCenterAndSpreadOptions::MeasureControls[MeasureCount] = {
    "mode", "median", "mean", "range", "lowerQuartile", "upperQuartile", "interquartileRange", "meanAbsoluteDeviation"};

MCenterAndSpreadOptions::MCenterAndSpreadOptions(QWidget* parent) : MStandardQueryOptions(parent)
{
    // A function-local static is initialized once, so only the first dialog made registers the
    // factory.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MCenterAndSpreadOptions"),
                       uicFormFactory<Ui::MCenterAndSpreadOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mcenterandspreadoptions.ui"));
    initCommonControls();
}

MCenterAndSpreadOptions::~MCenterAndSpreadOptions()
{
    releaseHostForm(m_record);
}

void MCenterAndSpreadOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), m_bMultipleChoice);
    // Copies the radio index just exchanged, so it has to stay below that call.
    m_questionType = m_bMultipleChoice;
    exchangeRadioIndex(context, node("smallSize"), sizeIndex);
    exchangeCheck(context, node("sortValues"), sortValues);
    for (int i = 0; i < DisplayCount; ++i)
        exchangeCheck(context, node(DisplayControls[i]), givenFlags[i]);
    for (int i = 0; i < MeasureCount; ++i)
        exchangeCheck(context, node(MeasureControls[i]), findFlags[i]);
}

void MCenterAndSpreadOptions::setEasyOptions()
{
    sizeIndex = 0;
    sortValues = 1;
    givenFlags = {1, 0, 0, 0, 0, 0, 0};
    findFlags = {0, 0, 0, 1, 0, 0, 0, 0};
}

void MCenterAndSpreadOptions::setMediumOptions()
{
    sizeIndex = 1;
    sortValues = 1;
    givenFlags = {1, 1, 1, 1, 1, 1, 0};
    findFlags = {0, 1, 1, 1, 1, 1, 1, 0};
}

void MCenterAndSpreadOptions::setHardOptions()
{
    sizeIndex = 2;
    sortValues = 0;
    givenFlags = {0, 0, 0, 0, 0, 0, 1};
    findFlags = {0, 0, 1, 0, 0, 0, 0, 1};
}

void MCenterAndSpreadOptions::optionsChanged()
{
    transferData(true);
    bool changed = false;
    if (std::none_of(givenFlags.begin(), givenFlags.end(), [](int g) { return g != 0; })) {
        givenFlags[0] = 1;
        changed = true;
    }
    if (checkedMeasures() == 0) {
        findFlags[0] = 1;
        changed = true;
    }
    // A line graph keeps the order of its series.
    const bool lineOnly = lineGraphOnly();
    if (lineOnly)
        sortValues = 0;
    if (OvxWidget* sort = findFormNode(QStringLiteral("sortValues")))
        sort->setEnabled(!lineOnly);
    // Writes back only when a field was overridden here; a lone line graph always counts, since it
    // forces sortValues to 0.
    if (changed || lineOnly)
        transferData(false);
    updateExamples();
}
