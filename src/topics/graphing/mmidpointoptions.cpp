/*
 * Connects the midpoint settings to their form and keeps settings that depend on each other in
 * step. optionsChanged has updateControls read the form and apply those dependencies, then reads
 * the form once more and refreshes the examples. The three presets only set fields.
 */
#include "mmidpointgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mmidpointoptions.h"

MMidpointOptions::MMidpointOptions(QWidget* parent) : MQueryOptions(parent)
{
    // A static initialiser runs once, so the form factory is registered a single time and before
    // the first form is assembled.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MMidpointOptions"), uicFormFactory<Ui::MMidpointOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mmidpointoptions.ui"));
    // The same 0 to 10 that midpointCoordinateRange has table entries for.
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 10);
    initCommonControls();
}

MMidpointOptions::~MMidpointOptions()
{
    releaseHostForm(m_record);
}

void MMidpointOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    // Each radio group is named by its button for index 0, so freeResponse stands for
    // p_bMultipleChoice 0.
    exchangeRadioIndex(context, node("freeResponse"), p_bMultipleChoice);
    exchangeValue(context, node("numRange"), p_nSize);
    exchangeRadioIndex(context, node("IDC_INTEGERS"), p_nNumberFormat);
    exchangeRadioIndex(context, node("IDC_EXACT"), p_nAnswerForm);
    exchangeRadioIndex(context, node("IDC_ORDEREDPAIRS"), p_nComplexity);
}

void MMidpointOptions::updateControls()
{
    transferData(true);
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel")))
        label->setText(QString::asprintf("\u00B1%i", midpointCoordinateRange(p_nSize)));
    const bool graph = p_nComplexity == 1;
    if (graph)
        p_nNumberFormat = 0;
    // On a graph the buttons are set as well as the field, because optionsChanged reads the form
    // again and would bring the old format back.
    for (const char* name : {"IDC_INTEGERS", "IDC_FRACTIONS", "IDC_DECIMALS"}) {
        if (OvxWidget* button = findFormNode(QLatin1String(name))) {
            if (graph)
                button->setChecked(QLatin1String(name) == QLatin1String("IDC_INTEGERS"));
            button->setEnabled(!graph);
        }
    }
    const bool decimals = p_nNumberFormat == 2;
    // Decimal endpoints force decimal answers. The new value is written to the form at once, so
    // the second read keeps it.
    if (decimals) {
        p_nAnswerForm = 1;
        transferData(false);
    }
    for (const char* name : {"IDC_EXACT", "IDC_DECIMAL"}) {
        if (OvxWidget* button = findFormNode(QLatin1String(name)))
            button->setEnabled(!decimals);
    }
}

void MMidpointOptions::optionsChanged()
{
    updateControls();
    transferData(true);
    updateExamples();
}

void MMidpointOptions::setEasyOptions()
{
    // On a graph the size bounds only the random wrong pairs, here from -6 to 6.
    p_nSize = 1;
    p_nNumberFormat = 0;
    p_nAnswerForm = 1;
    p_nComplexity = 1;
}

void MMidpointOptions::setMediumOptions()
{
    p_nSize = 4;
    p_nNumberFormat = 2;
    p_nAnswerForm = 1;
    p_nComplexity = 0;
}

void MMidpointOptions::setHardOptions()
{
    p_nSize = 2;
    p_nNumberFormat = 1;
    p_nAnswerForm = 0;
    p_nComplexity = 0;
}
