/*
 * Connects the scatter-plot settings to their options dialog and keeps them consistent while the
 * user edits. exchangeData carries values between named form nodes and the inherited fields, and
 * the presets assign those fields directly. optionsChanged reads the widgets, corrects
 * combinations that make no sense, writes corrected fields back and then refreshes the examples.
 */
#include "mscatterplotsgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mscatterplotsoptions.h"

MScatterPlotsZPVOptions::MScatterPlotsZPVOptions(QWidget* parent) : MStandardQueryOptions(parent)
{
    // Registers the form factory a single time, ahead of the first form assembled.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MScatterPlotsZPVOptions"), uicFormFactory<Ui::MScatterPlotsZPVOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mscatterplotsoptions.ui"));
    initCommonControls();
}

MScatterPlotsZPVOptions::~MScatterPlotsZPVOptions()
{
    releaseHostForm(m_record);
}

void MScatterPlotsZPVOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), m_bMultipleChoice);
    // The base keeps its own question type, so it is brought in line with the radio buttons on
    // each exchange.
    m_questionType = m_bMultipleChoice;
    exchangeCheck(context, node("construct"), construct);
    exchangeCheck(context, node("describeCorrelation"), describeCorrelation);
    exchangeCheck(context, node("stateModelType"), describeRelationship);
    exchangeCheck(context, node("fitLine"), fitLine);
    exchangeRadioIndex(context, node("smallSize"), dataSetSize);
    exchangeCheck(context, node("provideGraph"), provideGraph);
    exchangeCheck(context, node("sortData"), sortData);
    exchangeCheck(context, node("checkBoxAllowNonLinear"), allowNonlinear);
}

// Leaves the question count and answer format alone. provideGraph is 0 because optionsChanged
// would clear it anyway when neither construction nor fitting is asked.
void MScatterPlotsZPVOptions::setEasyOptions()
{
    construct = 0;
    describeCorrelation = 1;
    describeRelationship = 0;
    fitLine = 0;
    dataSetSize = 0;
    provideGraph = 0;
    sortData = 0;
    allowNonlinear = 0;
}

void MScatterPlotsZPVOptions::setMediumOptions()
{
    construct = 1;
    describeCorrelation = 1;
    describeRelationship = 0;
    fitLine = 0;
    dataSetSize = 0;
    provideGraph = 1;
    sortData = 1;
    allowNonlinear = 0;
}

void MScatterPlotsZPVOptions::setHardOptions()
{
    construct = 1;
    describeCorrelation = 1;
    describeRelationship = 0;
    fitLine = 0;
    dataSetSize = 1;
    provideGraph = 1;
    sortData = 0;
    allowNonlinear = 0;
}

void MScatterPlotsZPVOptions::optionsChanged()
{
    // The fields must hold the user's latest clicks before the rules below test them.
    transferData(true);
    bool reload = false;
    OvxWidget* graph = findFormNode(QStringLiteral("provideGraph"));
    const bool graphed = construct || fitLine;
    if (graph)
        graph->setEnabled(graphed);
    // The graph option applies to construction and fitting, so it is cleared as well as disabled.
    if (!graphed) {
        provideGraph = 0;
        reload = true;
    }
    if (graph) {
        if (construct)
            graph->setText(tr("Provide a blank graph"));
        else if (fitLine)
            graph->setText(tr("Provide a graph"));
    }
    // A set always asks something.
    if (!construct && !describeCorrelation && !describeRelationship && !fitLine) {
        // Unticking the last box ticks construct again. The earlier step has by then cleared
        // provideGraph, so the graph box comes back enabled but unticked.
        construct = 1;
        reload = true;
        // The plot asked again: its graph box follows.
        if (graph) {
            graph->setEnabled(true);
            graph->setText(tr("Provide a blank graph"));
        }
    }
    // Written back just when a field was corrected, and before the examples are refreshed.
    if (reload)
        transferData(false);
    updateExamples();
}
