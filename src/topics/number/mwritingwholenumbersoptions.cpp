/*
 * Runs the options dialog for the numeral and word questions and keeps its controls in step with
 * the inherited settings fields. The constructor assembles the form, fills the two place lists and
 * then connects them to handlers of their own. exchangeData pairs each control with its field, and
 * the context it is given travels through every exchange. The place handlers read the controls
 * first, correct an impossible pair and then announce the change, while the presets write fields
 * only.
 */
#include "mwritingwholenumbersgenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mwritingwholenumbersoptions.h"

#include <QComboBox>

MWritingWholeNumbersOptions::MWritingWholeNumbersOptions(QWidget* parent) : MQueryOptions(parent)
{
    // The dialog's own starting values; settingsToDialog replaces them before it is shown.
    multipleChoice = 0;
    complexity = 5;
    highPlace = 0;
    lowPlace = 0;
    useCommas = 0;
    useSpaces = 0;
    reading = 0;
    // The static initialiser runs once per process, ahead of the first form assembled below; later
    // dialogs reuse the registered factory.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MWritingWholeNumbersOptions"),
                       uicFormFactory<Ui::MWritingWholeNumbersOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mwritingwholenumbersoptions.ui"));
    // These are the ends between which zeroPercent follows its formula.
    if (OvxWidget* slider = findFormNode(QStringLiteral("numRange")))
        slider->setRange(0, 10);
    if (OvxWidget* high = findFormNode(QStringLiteral("IDC_HIGH"))) {
        // The position in the list is the stored highPlace, so the order of the items has to match
        // the cases in wholeDigitsForHighPlace. Clearing first keeps earlier entries from shifting
        // the positions.
        high->clear();
        for (const QString& item : {tr("Trillions"), tr("Billions"), tr("Millions"), tr("Thousands"), tr("Hundreds"),
                                    tr("Tenths")})
            high->addItem(item);
        high->setCurrentIndex(2);
    }
    if (OvxWidget* low = findFormNode(QStringLiteral("IDC_LOW"))) {
        // Here the position is the number of decimals: Thousandths stands at 3 and gives three
        // digits after the point.
        low->clear();
        for (const QString& item :
             {tr("Ones"), tr("Tenths"), tr("Hundredths"), tr("Thousandths"), tr("Ten thousandths"),
              tr("Hundred thousandths"), tr("Millionths"), tr("Ten millionths"), tr("Hundred millionths"),
              tr("Billionths")})
            low->addItem(item);
        low->setCurrentIndex(0);
    }
    initCommonControls();
    // The two places react to each other before the preview follows them.
    disconnectComboBoxes();
    // Each handler ends in optionsChanged, so the change is announced with the corrected pair.
    if (auto* high = findChild<QComboBox*>(QStringLiteral("IDC_HIGH")))
        connect(high, &QComboBox::currentIndexChanged, this, &MWritingWholeNumbersOptions::OnCbnSelchangeHigh);
    if (auto* low = findChild<QComboBox*>(QStringLiteral("IDC_LOW")))
        connect(low, &QComboBox::currentIndexChanged, this, &MWritingWholeNumbersOptions::OnCbnSelchangeLow);
}

MWritingWholeNumbersOptions::~MWritingWholeNumbersOptions()
{
    releaseHostForm(m_record);
}

void MWritingWholeNumbersOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), multipleChoice);
    exchangeValue(context, node("numRange"), complexity);
    exchangeCurrentIndex(context, node("IDC_HIGH"), highPlace);
    exchangeCurrentIndex(context, node("IDC_LOW"), lowPlace);
    exchangeCheck(context, node("IDC_COMMAS"), useCommas);
    exchangeCheck(context, node("IDC_SPACES"), useSpaces);
    exchangeRadioIndex(context, node("IDC_WRITE"), reading);
}

void MWritingWholeNumbersOptions::OnCbnSelchangeHigh(int)
{
    // Brings the new selection into the fields; the test below would otherwise judge the earlier
    // values.
    transferData(true);
    // Choosing Tenths while the lowest place is Ones (0) or Tenths (1) moves the lowest place to
    // Hundredths (2).
    if (highPlace == 5 && lowPlace <= 1) {
        lowPlace = 2;
        // Set quietly so that the other list's handler does not run in turn.
        setCurrentIndexQuietly(findFormNode(QStringLiteral("IDC_LOW")), 2);
    }
    optionsChanged();
}

void MWritingWholeNumbersOptions::OnCbnSelchangeLow(int)
{
    transferData(true);
    // The highest place gives way here, because the lowest is the one just chosen: Ones under
    // Tenths moves the highest place to Hundreds (4).
    if (highPlace >= 5 && lowPlace == 0) {
        highPlace = 4;
        setCurrentIndexQuietly(findFormNode(QStringLiteral("IDC_HIGH")), 4);
    }
    optionsChanged();
}

void MWritingWholeNumbersOptions::setEasyOptions()
{
    // Complexity 1 means 81 % zeros, and thousands as the highest place give four to six digits.
    complexity = 1;
    highPlace = 3;
    lowPlace = 0;
    useCommas = 1;
    useSpaces = 0;
    reading = 1;
}

void MWritingWholeNumbersOptions::setMediumOptions()
{
    // Complexity 5 means 45 % zeros, spread over seven to nine digits.
    complexity = 5;
    highPlace = 2;
    lowPlace = 0;
    useCommas = 1;
    useSpaces = 0;
    reading = 0;
}

void MWritingWholeNumbersOptions::setHardOptions()
{
    complexity = 5;
    highPlace = 2;
    // The one difference from the medium preset: three decimals, the last of them not 0.
    lowPlace = 3;
    useCommas = 1;
    useSpaces = 0;
    reading = 0;
}
