/*
 * Runs the settings dialog for square root questions and keeps its controls consistent with each
 * other. exchangeData pairs the controls with the inherited fields. optionsChanged reads them,
 * shows the range of radicands, rules out rounding for fractions and reads them again before the
 * examples are updated. The presets only assign fields.
 */
#include "msquarerootgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_msquarerootoptions.h"

MSquareRootOptions::MSquareRootOptions(QWidget* parent) : MQueryOptions(parent)
{
    // The factory is registered once, by the first dialog, before the form is assembled.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MSquareRootOptions"), uicFormFactory<Ui::MSquareRootOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    // The dialog starts at size 0, radicands up to 20, and not at the default size 4 of
    // MSquareRootSettings.
    multipleChoice = 0;
    sizeIndex = 0;
    numberType = 0;
    accuracy = 0;
    useNegative = 0;
    m_record = assembleHostForm(this, QStringLiteral(":/topics/msquarerootoptions.ui"));
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 9);
    initCommonControls();
}

MSquareRootOptions::~MSquareRootOptions()
{
    releaseHostForm(m_record);
}

void MSquareRootOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), multipleChoice);
    exchangeValue(context, node("numRange"), sizeIndex);
    exchangeRadioIndex(context, node("IDC_INTEGERS"), numberType);
    exchangeRadioIndex(context, node("IDC_PERFECT"), accuracy);
    exchangeCheck(context, node("IDC_USENEG"), useNegative);
}

void MSquareRootOptions::optionsChanged()
{
    // The fields must be current first: the label below depends on sizeIndex and the branch on
    // numberType.
    transferData(true);
    // largestRadicand looks up the slider's position, so position 4 shows "0 to 150".
    if (OvxWidget* label = findFormNode(QStringLiteral("rangeLabel")))
        label->setText(QString::asprintf("0 to %i", largestRadicand()));
    OvxWidget* perfect = findFormNode(QStringLiteral("IDC_PERFECT"));
    OvxWidget* whole = findFormNode(QStringLiteral("IDC_WHOLE"));
    OvxWidget* tenths = findFormNode(QStringLiteral("IDC_TENTHS"));
    // Roots of fractions are asked for exactly.
    if (numberType == 1) {
        if (perfect)
            perfect->setChecked(true);
        for (OvxWidget* rounding : {whole, tenths}) {
            if (rounding) {
                // The rounding buttons are cleared as well as disabled, so that neither stays
                // selected beside the exact one.
                rounding->setChecked(false);
                rounding->setEnabled(false);
            }
        }
    } else {
        for (OvxWidget* rounding : {whole, tenths}) {
            if (rounding)
                rounding->setEnabled(true);
        }
    }
    // The buttons may have changed since the first transfer. Without a second one, accuracy could
    // still hold a rounding choice when the examples are made.
    transferData(true);
    updateExamples();
}

// Perfect squares from 0 to 100, since size 3 bounds the root at 10.
void MSquareRootOptions::setEasyOptions()
{
    sizeIndex = 3;
    numberType = 0;
    accuracy = 0;
    useNegative = 0;
}

// Radicands go up to 200, rounded to whole numbers. makeProblem passes over roots whose fraction
// lies from 0.25 to 0.75, so 200 (14.14) can be asked but 182 (13.49) cannot.
void MSquareRootOptions::setMediumOptions()
{
    sizeIndex = 5;
    numberType = 0;
    accuracy = 1;
    useNegative = 1;
}

// Exact roots of fractions: size 6 draws both parts from 1 to 16 and squares them, so neither
// exceeds 256. About half of the questions are negative.
void MSquareRootOptions::setHardOptions()
{
    sizeIndex = 6;
    numberType = 1;
    accuracy = 0;
    useNegative = 1;
}
