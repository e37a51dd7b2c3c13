/*
 * Runs the settings dialog for factoring questions: it assembles the form, moves the settings
 * between widgets and fields, keeps the dependent controls in step and fills three presets. The
 * constructor must register the form factory before it assembles the form, and the later lookups
 * by node name work on that form. After a change the widgets are read first, then the fields are
 * corrected, and the corrected fields go back to the widgets.
 */
#include "mfactoringgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mfactoringoptions.h"

MFactoringOptions::MFactoringOptions(QWidget* parent) : MQueryOptions(parent)
{
    // A local static is initialized once per process, so the factory is registered by the first
    // dialog and later dialogs skip it.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MFactoringOptions"), uicFormFactory<Ui::MFactoringOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mfactoringoptions.ui"));
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 9);
    initCommonControls();
}

MFactoringOptions::~MFactoringOptions()
{
    releaseHostForm(m_record);
}

void MFactoringOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), multipleChoice);
    exchangeRadioIndex(context, node("IDC_NUMBERS"), monomials);
    exchangeRadioIndex(context, node("IDC_ALLFACTORS"), complexity);
    exchangeCheck(context, node("IDC_USENEG"), useNegatives);
    exchangeValue(context, node("numRange"), sizeIndex);
    exchangeCheck(context, node("IDC_USEPRIME"), includePrimes);
}

void MFactoringOptions::optionsChanged()
{
    // Has to come first: the label and the rule below read the fields, which are stale until the
    // widgets are transferred.
    transferData(true);
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel"))) {
        const QString largest = QString::number(largestNumber());
        label->setText(useNegatives ? QString(QChar(0x00B1)) + largest : largest);
    }
    // The list of all factors is asked of numbers only.
    const bool factorChoice = complexity != 0;
    if (!factorChoice)
        monomials = 0;
    for (const char* name : {"IDC_NUMBERS", "IDC_MONOMIAL"}) {
        if (OvxWidget* radio = findFormNode(QLatin1String(name)))
            radio->setEnabled(factorChoice);
    }
    // Here monomials may have been reset behind its radio buttons, so the fields are written back
    // to the widgets.
    if (!factorChoice)
        transferData(false);
    updateExamples();
}

void MFactoringOptions::setEasyOptions()
{
    monomials = 0;
    complexity = 0;
    sizeIndex = 4;
    useNegatives = 0;
    includePrimes = 0;
}

void MFactoringOptions::setMediumOptions()
{
    monomials = 0;
    complexity = 1;
    sizeIndex = 6;
    useNegatives = 0;
    includePrimes = 1;
}

void MFactoringOptions::setHardOptions()
{
    // Monomials need a complexity other than 0; with 0 here, optionsChanged would reset them.
    monomials = 1;
    complexity = 2;
    sizeIndex = 7;
    useNegatives = 1;
    includePrimes = 1;
}
