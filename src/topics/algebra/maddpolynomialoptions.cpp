/*
 * Builds the options dialog of the polynomial sums topic and ties its widgets to the settings
 * fields it inherits. The constructor assembles the form first, since the later lookups by node
 * name search that form. exchangeData pairs each field with its widget, optionsChanged transfers
 * the values before it refreshes the range label and the examples, and the presets write fields
 * without touching a widget.
 */
#include "maddpolynomialgenerator.h"

#include "ovxexchange.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_maddpolynomialoptions.h"

MAddPolynomialOptions::MAddPolynomialOptions(QWidget* parent) : MQueryOptions(parent)
{
    // The initializer of a function-local static runs once per process, so further dialogs skip
    // the registration; it stands before assembleHostForm.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MAddPolynomialOptions"),
                       uicFormFactory<Ui::MAddPolynomialOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    // Until the generator's settings arrive, three terms in the first two addends.
    firstAddendTerms = 1;
    secondAddendTerms = 1;
    m_record = assembleHostForm(this, QStringLiteral(":/topics/maddpolynomialoptions.ui"));
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 8);
    // The item order carries the meaning: the index is stored as degree - 3, so index 1 is "4",
    // the default of maxDegreeIndex.
    if (OvxWidget* degree = findFormNode(QStringLiteral("IDC_MAXDEGREE"))) {
        degree->addItem(tr("3"));
        degree->addItem(tr("4"));
        degree->addItem(tr("5"));
        degree->setCurrentIndex(1);
    }
    initCommonControls();
}

MAddPolynomialOptions::~MAddPolynomialOptions()
{
    releaseHostForm(m_record);
}

void MAddPolynomialOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    // A radio group is named by the button that stands for 0, here free response.
    exchangeRadioIndex(context, node("freeResponse"), questionType);
    exchangeValue(context, node("numRange"), sizeOfNumbers);
    exchangeRadioIndex(context, node("IDC_INTEGERS"), numberFormat);
    exchangeRadioIndex(context, node("IDC_ADDONLY"), operations);
    exchangeCheck(context, node("IDC_LEADCOEFPOS"), leadCoefPositive);
    exchangeCheck(context, node("IDC_USEPAREN"), useParentheses);
    exchangeCheck(context, node("IDC_TWOVAR"), twoVariables);
    exchangeCurrentIndex(context, node("IDC_MAXDEGREE"), maxDegreeIndex);
    exchangeRadioIndex(context, node("IDC_TWOTERMS1"), firstAddendTerms);
    exchangeRadioIndex(context, node("IDC_TWOTERMS2"), secondAddendTerms);
    exchangeRadioIndex(context, node("IDC_NONE"), thirdAddendTerms);
}

void MAddPolynomialOptions::optionsChanged()
{
    transferData(true);
    // The cast gives null for no generator or one without a coefficient size; the limit then comes
    // from the dialog's own index.
    const auto* topic = dynamic_cast<const MCoefficientSizeSource*>(generator());
    const int limit = topic ? coefficientLimit(*topic) : coefficientLimitOfIndex(sizeOfNumbers);
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel")))
        label->setText(QStringLiteral("\u00B1%1").arg(limit));
    updateExamples();
}

// Two binomials up to degree 4. Like the other presets, it leaves questionType and numberFormat as
// the user set them.
void MAddPolynomialOptions::setEasyOptions()
{
    sizeOfNumbers = 1;
    operations = 2;
    leadCoefPositive = 1;
    useParentheses = 1;
    twoVariables = 0;
    maxDegreeIndex = 1;
    firstAddendTerms = 0;
    secondAddendTerms = 0;
    thirdAddendTerms = 0;
}

void MAddPolynomialOptions::setMediumOptions()
{
    sizeOfNumbers = 5;
    operations = 2;
    leadCoefPositive = 0;
    useParentheses = 1;
    twoVariables = 0;
    maxDegreeIndex = 2;
    firstAddendTerms = 1;
    secondAddendTerms = 1;
    thirdAddendTerms = 0;
}

// Three addends of 2, 3 and 2 terms: the third index counts from terms - 1, the first two from
// terms - 2.
void MAddPolynomialOptions::setHardOptions()
{
    sizeOfNumbers = 5;
    operations = 2;
    leadCoefPositive = 0;
    useParentheses = 1;
    twoVariables = 1;
    maxDegreeIndex = 1;
    firstAddendTerms = 0;
    secondAddendTerms = 1;
    thirdAddendTerms = 1;
}
