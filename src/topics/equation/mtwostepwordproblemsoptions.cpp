/*
 * Ties the question settings to a dialog form. The constructor registers the form's factory,
 * assembles the form and then sets up the common controls, while the destructor releases the form
 * record. Edits pass through optionsChanged, which moves values with exchangeData's
 * control-to-field pairing, keeps at least one equation shape on and updates the examples. The
 * presets write fields only.
 */
#include "mtwostepwordproblemsgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mtwostepwordproblemsoptions.h"

MTwoStepWordProblemsOptions::MTwoStepWordProblemsOptions(QWidget* parent) : MQueryOptions(parent)
{
    // The static's initializer runs once per process, so later dialogs reuse the factory; it must
    // come before the form is assembled below.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MTwoStepWordProblemsOptions"),
                       uicFormFactory<Ui::MTwoStepWordProblemsOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mtwostepwordproblemsoptions.ui"));
    initCommonControls();
}

MTwoStepWordProblemsOptions::~MTwoStepWordProblemsOptions()
{
    releaseHostForm(m_record);
}

void MTwoStepWordProblemsOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), p_bMultipleChoice);
    exchangeRadioIndex(context, node("IDC_INTEGERS"), p_nNumberFormat);
    exchangeCheck(context, node("IDC_TYPE1"), p_bIncludeType1);
    exchangeCheck(context, node("IDC_TYPE2"), p_bIncludeType2);
    exchangeCheck(context, node("IDC_TYPE3"), p_bIncludeType3);
    exchangeCheck(context, node("IDC_TYPE4"), p_bIncludeType4);
    exchangeCheck(context, node("IDC_TYPE5"), p_bIncludeType5);
}

void MTwoStepWordProblemsOptions::optionsChanged()
{
    transferData(true);
    // Both the field and the check box are set, so the second transfer finds them agreeing and
    // cannot bring back the empty choice.
    if (!p_bIncludeType1 && !p_bIncludeType2 && !p_bIncludeType3 && !p_bIncludeType4 && !p_bIncludeType5) {
        p_bIncludeType1 = 1;
        if (OvxWidget* first = findFormNode(QStringLiteral("IDC_TYPE1")))
            first->setChecked(true);
    }
    transferData(true);
    updateExamples();
}

// Like the other presets, this leaves the question count and the answer format as they were.
void MTwoStepWordProblemsOptions::setEasyOptions()
{
    p_nNumberFormat = 0;
    p_bIncludeType1 = 1;
    p_bIncludeType2 = 0;
    p_bIncludeType3 = 0;
    p_bIncludeType4 = 0;
    p_bIncludeType5 = 0;
}

void MTwoStepWordProblemsOptions::setMediumOptions()
{
    p_nNumberFormat = 0;
    p_bIncludeType1 = 1;
    p_bIncludeType2 = 1;
    p_bIncludeType3 = 1;
    p_bIncludeType4 = 0;
    p_bIncludeType5 = 1;
}

void MTwoStepWordProblemsOptions::setHardOptions()
{
    p_nNumberFormat = 1;
    p_bIncludeType1 = 0;
    p_bIncludeType2 = 1;
    p_bIncludeType3 = 1;
    p_bIncludeType4 = 1;
    p_bIncludeType5 = 1;
}
