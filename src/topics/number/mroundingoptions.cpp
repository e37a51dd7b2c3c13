/*
 * Runs the options dialog for the rounding and place-naming questions, whose fields are the
 * settings that questions are generated from. exchangeData ties each field to a widget, and
 * optionsChanged loads the fields, repairs combinations that make no sense, and brings fields and
 * widgets back into step before the examples are redrawn. The presets only write fields and leave
 * the question count and answer format untouched.
 */
#include "mroundinggenerator.h"

#include "ovxexchange.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mroundingoptions.h"

namespace {

// The place check boxes, index 0 (billions) to 15 (millionths).
const char* const RoundingPlaceBoxes[MRoundingSettings::PlaceCount] = {
    "IDC_BILLIONS",  "IDC_100MILLION", "IDC_10MILLIONS", "IDC_MILLIONS",      "IDC_100THOUSANDS",   "IDC_10THOUSANDS",
    "IDC_THOUSANDS", "IDC_HUNDREDS",   "IDC_TENS",       "IDC_ONES",          "IDC_TENTHS",         "IDC_HUNDREDTHS",
    "IDC_THOUSANDTHS", "IDC_10THOUSANDTHS", "IDC_100THOUSANDTHS", "IDC_MILLIONTHS",
};

// Both ends are included, and places outside the range are switched off, so nothing of an earlier
// selection remains.
void setRoundingPlaces(MRoundingSettings& s, int firstOn, int lastOn)
{
    for (int i = 0; i < MRoundingSettings::PlaceCount; ++i)
        s.usePlace[i] = i >= firstOn && i <= lastOn ? 1 : 0;
}

} // namespace

MRoundingOptions::MRoundingOptions(QWidget* parent) : MQueryOptions(parent)
{
    // The dialog's own starting values; settingsToDialog replaces them before it is shown.
    useSpaces = 1;
    // Registered once, at the first construction, and before assembleHostForm runs.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MRoundingOptions"), uicFormFactory<Ui::MRoundingOptions, QDialog>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/topics/mroundingoptions.ui"));
    initCommonControls();
}

MRoundingOptions::~MRoundingOptions()
{
    releaseHostForm(m_record);
}

void MRoundingOptions::exchangeData(const ExchangeContext& context)
{
    auto node = [this](const char* name) { return findFormNode(QLatin1String(name)); };
    exchangeTextAsInt(context, node("quantity"), m_numQuestions);
    exchangeRadioIndex(context, node("freeResponse"), questionType);
    // The order of RoundingPlaceBoxes must match the indices of usePlace, as position in the table
    // is the only link between a box and its place.
    for (int i = 0; i < PlaceCount; ++i)
        exchangeCheck(context, node(RoundingPlaceBoxes[i]), usePlace[i]);
    exchangeRadioIndex(context, node("IDC_BYNAME"), indicateBy);
    exchangeCheck(context, node("IDC_COMMAS"), useCommas);
    exchangeCheck(context, node("IDC_SPACES"), useSpaces);
    exchangeRadioIndex(context, node("IDC_NAME"), complexity);
}

void MRoundingOptions::optionsChanged()
{
    // The rules below test fields, so these must first take over what the user just changed.
    transferData(true);
    OvxWidget* byName = findFormNode(QStringLiteral("IDC_BYNAME"));
    OvxWidget* byUnderline = findFormNode(QStringLiteral("IDC_BYUNDERLINE"));
    const bool naming = complexity == 0;
    for (OvxWidget* button : {byName, byUnderline}) {
        if (button)
            button->setEnabled(!naming);
    }
    if (naming) {
        // A place to be named is always shown underlined. The field follows at once, so that
        // loading the fields below keeps the underline.
        if (byUnderline)
            byUnderline->setChecked(true);
        if (byName)
            byName->setChecked(false);
        indicateBy = 1;
    }
    // Clearing the last box brings "Ones" back. The field is set first and then written to the
    // widgets; without that transfer, the load that follows would read the empty boxes and undo
    // it.
    if (!anyWholePlace() && !anyDecimalPlace()) {
        usePlace[9] = 1;
        transferData(false);
    }
    transferData(true);
    updateExamples();
}

void MRoundingOptions::setEasyOptions()
{
    // Naming with all sixteen places on. indicateBy is 1 because optionsChanged forces that for
    // naming anyway.
    setRoundingPlaces(*this, 0, PlaceCount - 1);
    indicateBy = 1;
    complexity = 0;
    useCommas = 1;
    useSpaces = 0;
}

void MRoundingOptions::setMediumOptions()
{
    // Rounding at billions to tens, the same places that the factory of MRoundingIntegersGenerator
    // presets.
    setRoundingPlaces(*this, 0, 8);
    indicateBy = 1;
    complexity = 1;
    useCommas = 1;
    useSpaces = 0;
}

void MRoundingOptions::setHardOptions()
{
    // Differs from the easy preset only in complexity: every place again, but to be rounded to.
    setRoundingPlaces(*this, 0, PlaceCount - 1);
    indicateBy = 1;
    complexity = 1;
    useCommas = 1;
    useSpaces = 0;
}
