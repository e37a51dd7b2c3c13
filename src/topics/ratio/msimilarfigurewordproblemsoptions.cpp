/*
 * Connects the options form with the settings from which questions are generated. The constructor
 * assembles the form and the destructor releases it. exchangeData ties controls to fields, and
 * optionsChanged runs that exchange on an edit, repairs an empty choice of kinds and refreshes
 * range label and examples. The presets only assign fields, leaving question count and answer
 * format as they were.
 */
#include "msimilarfigurewordproblemsgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_msimilarfigurewordproblemsoptions.h"
#include "wordproblemsteps.h"

MSimilarFigureWordProblemsOptions::MSimilarFigureWordProblemsOptions(QWidget* parent) : MQueryOptions(parent)
{
    // The static makes the factory registration run once, however many dialogs are opened, and it
    // comes before the form is assembled under the same class name.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MSimilarFigureWordProblemsOptions"),
                       uicFormFactory<Ui::MSimilarFigureWordProblemsOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/msimilarfigurewordproblemsoptions.ui"));
    // The slider position is the size index itself, so its range has to match the indexes 0 to 9.
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 9);
    initCommonControls();
}

MSimilarFigureWordProblemsOptions::~MSimilarFigureWordProblemsOptions()
{
    releaseHostForm(m_record);
}

void MSimilarFigureWordProblemsOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), m_bMultipleChoice);
    exchangeRadioIndex(context, node("IDC_INTEGERS"), m_bUseDecimals);
    exchangeCheck(context, node("IDC_TYPE1"), m_bScaleModelProblems);
    exchangeCheck(context, node("IDC_TYPE2"), m_bShadowProblems);
    exchangeCheck(context, node("IDC_TYPE3"), m_bMapProblems);
    exchangeCheck(context, node("IDC_UNITRATIOS"), m_bUnitRatiosOnly);
    exchangeValue(context, node("numRange"), m_nSizeIndex);
}

void MSimilarFigureWordProblemsOptions::optionsChanged()
{
    // Fields are read from the controls first, so that the limit and the check on the kinds work
    // with the latest edit.
    transferData(true);
    const auto* owner = dynamic_cast<const MSimilarFigureWordProblemsGenerator*>(generator());
    const int limit = owner ? owner->maxWordProblemValue() : wordProblemSizeLimit(m_nSizeIndex);
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel")))
        label->setText(QString::asprintf("1 to %i", limit));
    // One kind stays checked.
    if (!m_bScaleModelProblems && !m_bShadowProblems && !m_bMapProblems) {
        m_bScaleModelProblems = 1;
        // The box has to be checked as well as the field, or the second transfer would read the
        // empty box and clear the field again.
        if (OvxWidget* box = findFormNode(QStringLiteral("IDC_TYPE1")))
            box->setChecked(true);
    }
    transferData(true);
    updateExamples();
}

void MSimilarFigureWordProblemsOptions::setEasyOptions()
{
    m_nSizeIndex = 1;
    m_bUseDecimals = 0;
    m_bScaleModelProblems = 0;
    m_bShadowProblems = 1;
    m_bMapProblems = 0;
    m_bUnitRatiosOnly = 1;
}

void MSimilarFigureWordProblemsOptions::setMediumOptions()
{
    m_nSizeIndex = 5;
    m_bUseDecimals = 0;
    m_bScaleModelProblems = 1;
    m_bShadowProblems = 1;
    m_bMapProblems = 1;
    m_bUnitRatiosOnly = 0;
}

void MSimilarFigureWordProblemsOptions::setHardOptions()
{
    m_nSizeIndex = 6;
    m_bUseDecimals = 1;
    m_bScaleModelProblems = 1;
    m_bShadowProblems = 1;
    m_bMapProblems = 1;
    m_bUnitRatiosOnly = 0;
}
