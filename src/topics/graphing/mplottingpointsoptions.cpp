/*
 * Ties the plotting settings to the controls of a Qt form. The constructor assembles the form,
 * exchangeData pairs each setting with its control, and optionsChanged reads the controls, forces
 * the settings that others rule out or require, and refreshes the examples. The presets write the
 * fields alone and touch no control.
 */
#include "mplottingpointsgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mplottingpointsoptions.h"

MPlottingPointsOptions::MPlottingPointsOptions(QWidget* parent) : MQueryOptions(parent)
{
    // The initialiser of a static local runs once, so later dialogs don't register the factory
    // again.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MPlottingPointsOptions"), uicFormFactory<Ui::MPlottingPointsOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mplottingpointsoptions.ui"));
    initCommonControls();
}

MPlottingPointsOptions::~MPlottingPointsOptions()
{
    releaseHostForm(m_record);
}

void MPlottingPointsOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), p_bMultipleChoice);
    // A radio group is named by its first button and stored as an index: IDC_ONE gives
    // p_nPointsChoice 0, IDC_TEN gives 3.
    exchangeRadioIndex(context, node("IDC_FIVEUNITS"), p_nRangeChoice);
    exchangeRadioIndex(context, node("IDC_ONE"), p_nPointsChoice);
    exchangeCheck(context, node("IDC_GIVEGRAPH"), p_bProvideGraph);
    exchangeCheck(context, node("IDC_FIRSTQUADRANTONLY"), p_bFirstQuadrantOnly);
    exchangeRadioIndex(context, node("IDC_STATEQUADRANT"), p_nComplexity);
}

void MPlottingPointsOptions::optionsChanged()
{
    transferData(true);
    const bool single = p_bMultipleChoice == 1;
    // Multiple choice allows a single point, so the count is forced to index 0 and its buttons are
    // locked.
    if (single)
        p_nPointsChoice = 0;
    for (const char* name : {"IDC_ONE", "IDC_THREE", "IDC_FIVE", "IDC_TEN"}) {
        if (OvxWidget* button = findFormNode(QLatin1String(name))) {
            if (single)
                button->setChecked(QLatin1String(name) == QLatin1String("IDC_ONE"));
            button->setEnabled(!single);
        }
    }
    if (OvxWidget* box = findFormNode(QStringLiteral("IDC_NUMBERSTATIC")))
        box->setEnabled(!single);
    if (OvxWidget* firstQuadrant = findFormNode(QStringLiteral("IDC_FIRSTQUADRANTONLY"))) {
        // Within the first quadrant alone, naming the quadrant would have one answer for all
        // points off the axes.
        if (p_nComplexity == 0) {
            p_bFirstQuadrantOnly = 0;
            firstQuadrant->setChecked(false);
        }
        firstQuadrant->setEnabled(p_nComplexity != 0);
    }
    if (OvxWidget* graph = findFormNode(QStringLiteral("IDC_GIVEGRAPH"))) {
        // Coordinates are read off a plane, so the graph can't be switched off here.
        if (p_nComplexity == 2) {
            p_bProvideGraph = 1;
            graph->setChecked(true);
        }
        graph->setEnabled(p_nComplexity != 2);
    }
    transferData(true);
    updateExamples();
}

// Like the other presets, leaves p_bMultipleChoice and the number of questions as they were.
void MPlottingPointsOptions::setEasyOptions()
{
    p_nRangeChoice = 0;
    p_nPointsChoice = 0;
    p_bProvideGraph = 0;
    p_bFirstQuadrantOnly = 0;
    p_nComplexity = 0;
}

void MPlottingPointsOptions::setMediumOptions()
{
    p_nRangeChoice = 1;
    p_nPointsChoice = 2;
    p_bProvideGraph = 1;
    p_bFirstQuadrantOnly = 1;
    p_nComplexity = 1;
}

void MPlottingPointsOptions::setHardOptions()
{
    p_nRangeChoice = 2;
    p_nPointsChoice = 3;
    p_bProvideGraph = 1;
    p_bFirstQuadrantOnly = 0;
    p_nComplexity = 2;
}
