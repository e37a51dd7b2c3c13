/*
 * Ties the options dialog for word problems on systems of equations to its settings fields. The
 * constructor assembles the form and the destructor releases it. exchangeData pairs form nodes
 * with fields, and optionsChanged runs that transfer, restores a problem type if none is left and
 * then refreshes the examples. The easy, medium and hard presets write fields only and touch no
 * form node.
 */
#include "meqsystemwordproblemsgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_meqsystemwordproblemsoptions.h"

MEqSystemWordProblemsOptions::MEqSystemWordProblemsOptions(QWidget* parent) : MQueryOptions(parent)
{
    // The function-local static registers the factory on the first construction only. Registration
    // stays ahead of assembleHostForm, which builds the form of that name.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MEqSystemWordProblemsOptions"),
                       uicFormFactory<Ui::MEqSystemWordProblemsOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/meqsystemwordproblemsoptions.ui"));
    initCommonControls();
}

MEqSystemWordProblemsOptions::~MEqSystemWordProblemsOptions()
{
    releaseHostForm(m_record);
}

void MEqSystemWordProblemsOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), multipleChoice);
    exchangeRadioIndex(context, node("IDC_INTEGERS"), numberType);
    exchangeCheck(context, node("IDC_TYPE1"), useAnimalsProblems);
    exchangeCheck(context, node("IDC_TYPE2"), usePurchaseProblems);
    exchangeCheck(context, node("IDC_TYPE3"), useTransportationProblems);
    exchangeCheck(context, node("IDC_TYPE4"), usePrintingPressProblems);
    exchangeCheck(context, node("IDC_TYPE5"), useForksAndSpoonsProblems);
    exchangeRadioIndex(context, node("IDC_HALF"), halfPageWide);
}

void MEqSystemWordProblemsOptions::optionsChanged()
{
    transferData(true);
    // One problem type stays checked.
    if (!useAnimalsProblems && !usePurchaseProblems && !useTransportationProblems && !usePrintingPressProblems
        && !useForksAndSpoonsProblems) {
        // Field and check box are set together, so the second transfer finds them in agreement
        // instead of bringing back the cleared state.
        useAnimalsProblems = 1;
        if (OvxWidget* box = findFormNode(QStringLiteral("IDC_TYPE1")))
            box->setChecked(true);
    }
    transferData(true);
    updateExamples();
}

void MEqSystemWordProblemsOptions::setEasyOptions()
{
    // Each preset assigns numberType and the five type flags, zeros included, so nothing lingers
    // from an earlier preset. Question count, answer format and page width keep their values.
    numberType = 0;
    useAnimalsProblems = 1;
    usePurchaseProblems = 1;
    useTransportationProblems = 0;
    usePrintingPressProblems = 0;
    useForksAndSpoonsProblems = 0;
}

void MEqSystemWordProblemsOptions::setMediumOptions()
{
    numberType = 0;
    useAnimalsProblems = 1;
    usePurchaseProblems = 1;
    useTransportationProblems = 1;
    usePrintingPressProblems = 0;
    useForksAndSpoonsProblems = 0;
}

void MEqSystemWordProblemsOptions::setHardOptions()
{
    numberType = 1;
    useAnimalsProblems = 0;
    usePurchaseProblems = 0;
    useTransportationProblems = 0;
    usePrintingPressProblems = 1;
    useForksAndSpoonsProblems = 1;
}
