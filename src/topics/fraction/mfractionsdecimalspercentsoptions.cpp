/*
 * Runs the options dialog for converting between fractions, decimals and percents. The settings
 * are inherited as plain fields, and exchangeData alone ties them to named form controls. When an
 * option changes, optionsChanged has applyConversionRules read the controls, settle the
 * combination and write it back before the examples are updated. The three difficulty presets set
 * fields only, so the controls show them after the next transfer out of the fields.
 */
#include "mfractionsdecimalspercentsgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mfractionsdecimalspercentsoptions.h"

MFractionsDecimalsPercentsOptions::MFractionsDecimalsPercentsOptions(QWidget* parent) : MQueryOptions(parent)
{
    // A static initialised by a lambda runs once per process, so the form factory is registered on
    // the first construction only, ahead of the assembly below.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MFractionsDecimalsPercentsOptions"),
                       uicFormFactory<Ui::MFractionsDecimalsPercentsOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    // The dialog's own starting values; settingsToDialog replaces them before any use.
    m_bBigPercents = 1;
    m_bSpecialValues = 0;
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mfractionsdecimalspercentsoptions.ui"));
    initCommonControls();
}

MFractionsDecimalsPercentsOptions::~MFractionsDecimalsPercentsOptions()
{
    releaseHostForm(m_record);
}

void MFractionsDecimalsPercentsOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), m_bMultipleChoice);
    // The named button stands for index 0 of its group, so the buttons must keep the order of the
    // stored values, here 0 repeating decimals to 3 whole percents.
    exchangeRadioIndex(context, node("IDC_REPEATINGDECIMALS"), m_nAccuracy);
    exchangeRadioIndex(context, node("IDC_FROMPERCENTS"), m_nConvertFrom);
    exchangeRadioIndex(context, node("IDC_TOPERCENTS"), m_nConvertTo);
    exchangeCheck(context, node("IDC_BIGPERCENTS"), m_bBigPercents);
    exchangeCheck(context, node("IDC_SMALLPERCENTS"), m_bSmallPercents);
    exchangeCheck(context, node("IDC_SPECIAL"), m_bSpecialValues);
}

void MFractionsDecimalsPercentsOptions::applyConversionRules()
{
    // The controls are read first, since the rules below work on the fields and the closing
    // transfer would otherwise overwrite the user's latest click.
    transferData(true);
    separateForms();

    static const char* const fromRadios[] = {"IDC_FROMPERCENTS", "IDC_FROMDECIMALS", "IDC_FROMFRACTIONS"};
    static const char* const toRadios[] = {"IDC_TOPERCENTS", "IDC_TODECIMALS", "IDC_TOFRACTIONS"};
    auto setEnabled = [this](const char* name, bool enabled) {
        if (OvxWidget* node = findFormNode(QLatin1String(name)))
            node->setEnabled(enabled);
    };
    auto setText = [this](const char* name, const QString& text) {
        if (OvxWidget* node = findFormNode(QLatin1String(name)))
            node->setText(text);
    };
    // Each side disables the form chosen on the other. From percents to fractions, "from
    // fractions" and "to percents" are greyed. As separateForms has already run, the two chosen
    // buttons themselves stay enabled.
    for (int form = 0; form < 3; ++form) {
        setEnabled(fromRadios[form], form != m_nConvertTo);
        setEnabled(toRadios[form], form != m_nConvertFrom);
    }
    setEnabled("IDC_SPECIAL", m_nConvertFrom == ConversionFractions || m_nConvertTo == ConversionFractions);
    // All four accuracies are enabled again first, because an earlier direction may have greyed
    // one that the present direction offers.
    for (const char* name : {"IDC_REPEATINGDECIMALS", "IDC_FRACTIONS", "IDC_TENTHS", "IDC_WHOLE"})
        setEnabled(name, true);

    // Fractions and decimals converted into each other speak of numbers, not percents; rounding
    // speaks of decimal places for them and for percents into decimals.
    const bool percentsIntoDecimals = m_nConvertFrom == ConversionPercents && m_nConvertTo == ConversionDecimals;
    const bool numberMagnitudes = (m_nConvertFrom == ConversionFractions && m_nConvertTo == ConversionDecimals)
                                  || (m_nConvertFrom == ConversionDecimals && m_nConvertTo == ConversionFractions);
    const bool roundingLabelsOfDecimals = percentsIntoDecimals || numberMagnitudes;
    setText("IDC_TENTHS", roundingLabelsOfDecimals ? tr("Round to thousandths") : tr("Round to tenth of a %"));
    setText("IDC_WHOLE", roundingLabelsOfDecimals ? tr("Round to hundredths") : tr("Round to whole %"));
    setText("IDC_BIGPERCENTS", numberMagnitudes ? tr("Use numbers above 1") : tr("Use percents above 100%"));
    setText("IDC_SMALLPERCENTS", numberMagnitudes ? tr("Use numbers below 0.01") : tr("Use percents below 1%"));

    if (percentsIntoDecimals) {
        setEnabled("IDC_REPEATINGDECIMALS", false);
        // Repeating decimals cannot stay selected on a disabled button, so accuracy 0 moves to 2,
        // rounding to thousandths.
        if (m_nAccuracy == 0)
            m_nAccuracy = 2;
    } else if (m_nConvertFrom == ConversionFractions && m_nConvertTo == ConversionDecimals) {
        setEnabled("IDC_FRACTIONS", false);
        // Fractional parts are not offered here, so accuracy 1 falls back to 0, repeating
        // decimals.
        if (m_nAccuracy == 1)
            m_nAccuracy = 0;
    } else if (m_nConvertFrom == ConversionDecimals && m_nConvertTo == ConversionFractions) {
        if (m_nAccuracy == 1)
            m_nAccuracy = 0;
    }
    transferData(false);
}

void MFractionsDecimalsPercentsOptions::optionsChanged()
{
    // The rules must run before the examples are updated, so that these are made from a permitted
    // combination.
    applyConversionRules();
    transferData(true);
    updateExamples();
}

void MFractionsDecimalsPercentsOptions::setEasyOptions()
{
    // The presets leave the number of questions and the multiple choice setting as they are. Each
    // picks two different forms and an accuracy that applyConversionRules leaves unchanged.
    m_nConvertFrom = ConversionDecimals;
    m_nConvertTo = ConversionPercents;
    m_nAccuracy = 2;
    m_bBigPercents = 0;
    m_bSmallPercents = 0;
    m_bSpecialValues = 0;
}

void MFractionsDecimalsPercentsOptions::setMediumOptions()
{
    m_nConvertFrom = ConversionFractions;
    m_nConvertTo = ConversionPercents;
    m_nAccuracy = 1;
    m_bBigPercents = 1;
    m_bSmallPercents = 0;
    m_bSpecialValues = 1;
}

void MFractionsDecimalsPercentsOptions::setHardOptions()
{
    m_nConvertFrom = ConversionPercents;
    m_nConvertTo = ConversionFractions;
    m_nAccuracy = 0;
    m_bBigPercents = 1;
    m_bSmallPercents = 1;
    m_bSpecialValues = 1;
}
