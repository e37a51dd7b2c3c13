/*
 * Connects the settings of the substitution topic to the controls of its dialog. The constructor
 * registers the form factory, assembles the form and sets the slider's range before the common
 * controls are initialised. After a change, optionsChanged transfers the controls to the settings,
 * adjusts what depends on them and refreshes the examples.
 */
#include "meqsystemsubstitutiongenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_meqsystemsubstitutionoptions.h"

MEqSystemSubstitutionOptions::MEqSystemSubstitutionOptions(QWidget* parent) : MQueryOptions(parent)
{
    // A function-local static is initialised once, so the factory is registered by the first
    // dialog and is in place before the form is assembled below.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MEqSystemSubstitutionOptions"),
                       uicFormFactory<Ui::MEqSystemSubstitutionOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    // The dialog starts at index 3 (limit 10), not at the 2 (limit 8) of the settings struct.
    numberSize = 3;
    m_record = assembleHostForm(this, QStringLiteral(":/topics/meqsystemsubstitutionoptions.ui"));
    // The range matches the nine indexes that eqSystemNumberLimit has a limit for.
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 8);
    initCommonControls();
}

MEqSystemSubstitutionOptions::~MEqSystemSubstitutionOptions()
{
    releaseHostForm(m_record);
}

void MEqSystemSubstitutionOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), multipleChoice);
    exchangeRadioIndex(context, node("IDC_BOTH"), complexity);
    exchangeValue(context, node("numRange"), numberSize);
    exchangeCheck(context, node("IDC_XONLY"), xOnly);
    exchangeCheck(context, node("IDC_INCLUDESPECIAL"), includeSpecialCases);
    exchangeCheck(context, node("IDC_HORIZONTAL"), includeHorizontalLines);
}

void MEqSystemSubstitutionOptions::optionsChanged()
{
    transferData(true);
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel")))
        label->setText(QString::asprintf("\u00B1%i", eqSystemNumberLimit(numberSize)));
    // Both equations solved for y admit no special case.
    if (OvxWidget* special = findFormNode(QStringLiteral("IDC_INCLUDESPECIAL"))) {
        if (complexity == 0) {
            special->setChecked(false);
            special->setEnabled(false);
        } else {
            // Only enabled again, not checked: a box cleared by complexity 0 stays clear until the
            // user checks it.
            special->setEnabled(true);
        }
    }
    // Transferred a second time because the box may just have been cleared, and the examples must
    // be made from the matching includeSpecialCases.
    transferData(true);
    updateExamples();
}

// The presets leave the answer format and xOnly as the user set them. Size index 1 means numbers
// up to 6.
void MEqSystemSubstitutionOptions::setEasyOptions()
{
    complexity = 1;
    numberSize = 1;
    includeSpecialCases = 0;
    includeHorizontalLines = 1;
}

void MEqSystemSubstitutionOptions::setMediumOptions()
{
    complexity = 1;
    numberSize = 2;
    includeSpecialCases = 1;
    includeHorizontalLines = 1;
}

void MEqSystemSubstitutionOptions::setHardOptions()
{
    // Differs from the medium preset in complexity alone: both equations are shown solved for y,
    // and the limit stays 8.
    complexity = 0;
    numberSize = 2;
    includeSpecialCases = 1;
    includeHorizontalLines = 1;
}
